#include "simlib/core/program/UnitServices.h"

#include "simlib/config/Country.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/Log.h"
#include "simlib/world/UnitDataLookups.h"
#include "simlib/world/WorldObject.h"

namespace vrt {

namespace {

int CountryIndexOf(const KdString& name) { return GlobalCountryXML().FindCountryIndex(name); }

}  // namespace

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
  // The world's look-ups and new objects must never reach the list being replaced.
  SetUnitDataMasterList(nullptr);
  SetDefaultUnitData(nullptr);
  data.models = M3DModelReader();
  data.list = std::make_unique<UnitDataMasterList>(services);
  data.defaultGroundUnit = data.list->LoadFolders(root);
  SetUnitDataMasterList(data.list.get());
  SetDefaultUnitData(data.defaultGroundUnit);
  return *data.list;
}

}  // namespace vrt
