#pragma once
// The unit data master list of the start-up, with what the unit loader asks of the world: the
// M3D model reader (a missing or damaged model file leaves its unit the default box), the host's
// effect records by name, and a flight-model source that builds no flight model but loads each
// aircraft type's autopilot and AI-preference files, as building its flight model does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simlib/core/KdString.h"
#include "simlib/flightmodel/AIPreferences.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/models/M3DModel.h"
#include "simlib/units/UnitDataMasterList.h"

namespace vrt {

// The host effect manager's records, each looked up by name and made ready (null for the empty
// name or one the host does not hold); effect types are ordered by the effect slot table.
class HostEffectLibrary : public EffectLibrary {
 public:
  const HostEffect* Lookup(const KdString& name) override;
  int TypeIndex(int32_t effectType) const override;
  int TypeSubindex(int32_t effectType) const override;
};

// The documents an aircraft type's flight model owns.
struct AircraftTypeDocuments {
  AutopilotSettings autopilot;
  AIPreferences aiPreferences;
};

// Builds no flight model (the unit keeps its own contact points, fuel and type), but loads the
// type's "<name>.vav" and "<name>.xai" beside its unit file, both optional, and keeps them for
// the run. A file that is present but broken is fatal to the unit's load.
class DocumentsOnlyFlightModels : public FlightModelSource {
 public:
  bool Build(const UnitDefinition& aircraft, FlightModelFacts& out) override;
  // Null for a type that was never built.
  const AircraftTypeDocuments* Documents(const std::string& unitName) const;

 private:
  std::map<std::string, std::unique_ptr<AircraftTypeDocuments>> documents_;
};

// The start-up's unit data: the services above, the master list loaded through them and the
// flight models of its aircraft types.
struct StartupUnitData {
  M3DModelReader models;
  HostEffectLibrary effects;
  DocumentsOnlyFlightModels flightModels;
  std::unique_ptr<UnitDataMasterList> list;
  UnitDefinition* defaultGroundUnit = nullptr;
  std::vector<FlightModelPtr> aircraftFlightModels;
};

StartupUnitData& TheStartupUnitData();

// Loads the unit folders below `root` (a folder path ending in a back-slash) into a new master
// list, replacing any earlier one; a broken unit is left out with its log lines. Then builds the
// flight model of every aircraft type and attaches it to its unit; a type whose flight model
// cannot be built keeps none (its aircraft cannot fly) and the failure is logged. Returns the
// list.
UnitDataMasterList& LoadUnitData(const KdString& root);

// The aircraft the training run mode trains: the loaded aircraft types (type bits 0 to 9) with a
// flight model of their own, not clones sharing another type's document, in the list's order.
std::vector<KdString> TrainingAircraftList();

}  // namespace vrt
