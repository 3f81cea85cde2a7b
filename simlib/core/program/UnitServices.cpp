#include "simlib/core/program/UnitServices.h"

#include <cmath>

#include "simlib/config/Country.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"

namespace vrt {

namespace {

class DefaultModel : public UnitModel {
 public:
  ModelBounds Bounds() const override {
    ModelBounds bounds;
    bounds.radius = static_cast<float>(std::sqrt(3.0));
    return bounds;
  }
  KdMatrix4 RootTransform() const override {
    KdMatrix4 m;
    m.SetIdentity();
    return m;
  }
  bool PartTransform(int32_t /*partCode*/, KdMatrix4& /*out*/) const override { return false; }
  bool NodeTransform(const char* /*nodeName*/, KdMatrix4& /*out*/) const override { return false; }
};

int CountryIndexOf(const KdString& name) { return GlobalCountryXML().FindCountryIndex(name); }

}  // namespace

std::unique_ptr<UnitModel> DefaultModelReader::Open(const KdString& /*path*/) {
  if (!warned_) {
    warned_ = true;
    MissionLog().Warning("M3D: model files are not loaded; every unit model takes the default box");
  }
  return std::make_unique<DefaultModel>();
}

const HostEffect* EmptyEffectLibrary::Lookup(const KdString& /*name*/) { return nullptr; }
int EmptyEffectLibrary::TypeIndex(int32_t /*effectType*/) const { return -1; }
int EmptyEffectLibrary::TypeSubindex(int32_t /*effectType*/) const { return -1; }

bool DocumentsOnlyFlightModels::Build(const UnitDefinition& aircraft, FlightModelFacts& /*out*/) {
  if (!aircraft.unitDataRecord) return false;
  const KdPathParts parts(aircraft.unitDataRecord->filePath);
  const KdString base = parts.Folder() + parts.name;
  auto documents = std::make_unique<AircraftTypeDocuments>();
  documents->autopilot.LoadDocument(base + ".vav", false);
  documents->aiPreferences.LoadDocument(base + ".xai", false);
  documents_[aircraft.fileName] = std::move(documents);
  return false;
}

const AircraftTypeDocuments* DocumentsOnlyFlightModels::Documents(const std::string& unitName) const {
  auto found = documents_.find(unitName);
  return found == documents_.end() ? nullptr : found->second.get();
}

StartupUnitData& TheStartupUnitData() {
  static StartupUnitData data;
  return data;
}

UnitDataMasterList& LoadUnitData(const KdString& root) {
  StartupUnitData& data = TheStartupUnitData();
  UnitLoadServices services;
  services.models = &data.models;
  services.effects = &data.effects;
  services.flightModels = &data.flightModels;
  services.defaultTracer = data.effects.Lookup("fx_tracer_s");
  services.countryIndex = &CountryIndexOf;
  data.defaultGroundUnit = nullptr;
  data.models = DefaultModelReader();
  data.list = std::make_unique<UnitDataMasterList>(services);
  data.defaultGroundUnit = data.list->LoadFolders(root);
  return *data.list;
}

}  // namespace vrt
