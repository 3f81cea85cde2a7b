#include "simlib/program/UnitServices.h"

#include <set>

#include "simlib/combat/BreakRules.h"
#include "simlib/combat/Effects.h"
#include "simlib/config/Country.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

namespace {

int CountryIndexOf(const KdString& name) { return GlobalCountryXML().FindCountryIndex(name); }

// The flight models of the list's aircraft types, built from the type's files below the
// installation folder with the type's own gun, ammunition and heaviest-loadout weights. Each
// type's climb fit waits until the type is first looked up: a mission flies a few of them.
void AttachFlightModels(StartupUnitData& data, const KdString& root) {
  KdString simFolder = root;
  while (!simFolder.IsEmpty() && (simFolder.EndsWith("\\", 0) || simFolder.EndsWith("/", 0)))
    simFolder = simFolder.Mid(0, simFolder.Length() - 1);
  for (UnitDefinition* unit : data.list->Units()) {
    if (!unit->IsAircraft()) continue;
    FlightModelPtr fm;
    KdString failure;
    {
      // The start-up's log ends the process on a fatal report; a type whose flight model cannot
      // be built must cost only that type, so its report is thrown here and the type left out.
      LogThrowMode oneType;
      try {
        fm.reset(FlightModel::CreateAndLoad(simFolder, KdString(unit->fileName.c_str()), 0, 0,
                                            MaxLoadoutWeight_lbs(*unit), GunWeight_lbs(*unit),
                                            AmmoWeight_lbs(*unit), true));
      } catch (const KdString& message) {
        failure = message;
      }
    }
    if (!fm) {
      MissionLog().Error("flight model of '" + KdString(unit->fileName.c_str()) + "' not built: " + failure +
                         "; the type is left out");
      continue;
    }
    AttachFlightModel(unit, fm.get());
    data.aircraftFlightModels.push_back(std::move(fm));
  }
}

}  // namespace

const HostEffect* HostEffectLibrary::Lookup(const KdString& name) { return LookupEffect(name, true); }
int HostEffectLibrary::TypeIndex(int32_t effectType) const { return EffectSlotGroup(effectType); }
int HostEffectLibrary::TypeSubindex(int32_t effectType) const { return EffectSlotOrder(effectType); }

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

StartupUnitData& TheStartupUnitData() { return CurrentLibraryState<StartupUnitData>(); }

UnitDataMasterList& LoadUnitData(const KdString& root) {
  StartupUnitData& data = TheStartupUnitData();
  UnitLoadServices services;
  services.models = &data.models;
  services.effects = &data.effects;
  services.flightModels = &data.flightModels;
  services.defaultTracer = data.effects.Lookup("fx_tracer_s");
  services.countryIndex = &CountryIndexOf;
  services.resolveBreakRules = &ResolveBreakRuleParts;
  data.defaultGroundUnit = nullptr;
  // The world's look-ups and new objects must never reach the list being replaced.
  SetUnitDataMasterList(nullptr);
  SetDefaultUnitData(nullptr);
  if (data.list) {
    for (UnitDefinition* unit : data.list->Units()) AttachFlightModel(unit, nullptr);
  }
  data.aircraftFlightModels.clear();
  data.models = M3DModelReader();
  data.list = std::make_unique<UnitDataMasterList>(services);
  data.defaultGroundUnit = data.list->LoadFolders(root);
  SetUnitDataMasterList(data.list.get());
  SetDefaultUnitData(data.defaultGroundUnit);
  AttachFlightModels(data, root);
  return *data.list;
}

std::vector<KdString> TrainingAircraftList() {
  std::vector<KdString> names;
  const auto& list = TheStartupUnitData().list;
  if (!list) return names;
  // A clone shares the document of the type it copies, which comes before it in the list.
  std::set<const UnitDataRecord*> documents;
  for (const UnitDefinition* unit : list->Units()) {
    if ((unit->category.low & 0x3FF) == 0) continue;
    if (unit->unitDataRecord && !documents.insert(unit->unitDataRecord.get()).second) continue;
    names.push_back(unit->fileName.c_str());
  }
  return names;
}

}  // namespace vrt
