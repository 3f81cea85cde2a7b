// The mission judged against the installed world: the unit types and facilities it names, the
// duties its fighters and airships are given, the aircraft's sound files and loadouts, and the
// airfields and take-off lanes of its flights. Each rule repairs with a WARNING or refuses with an
// ERROR finding; any ERROR ends the run with the whole text of its group.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/mission/MissionCheck.h"

namespace vrt {

class MissionXML;
class AirFormationRecord;

struct PlacementSettings {
  // correctMissionErrors: repair what may be repaired; otherwise refuse.
  bool repair = true;
  // Sound files and loadouts are judged only when buildCfg's JEX_XDP is present and false.
  bool soundAndLoadouts = false;
  // The simulation folder (the working folder of the run).
  KdString simFolder;

  static PlacementSettings FromSimulation();
};

// Weapon requirement of a waypoint type (0: none) and the text of a weapon mask.
uint32_t WeaponMaskForWaypointType(int32_t type);
KdString WeaponMaskToText(uint32_t mask);
// The services' airfield kind of the type; 0 when no service is installed.
int AirfieldKindOf(const KdString& type);

// At least one aircraft is the player's.
bool IsPlayerFormation(const AirFormationRecord& formation);
// At least one aircraft's type flies as an airship.
bool IsAirshipFormation(const AirFormationRecord& formation);

// The rules. Each appends its findings; the repairs change the mission's records.
void ValidateUnitTypes(const MissionXML& mission, MissionFindings& out);
void ValidateFighterDuties(MissionXML& mission, const PlacementSettings& s, MissionFindings& out);
void ValidateAirships(MissionXML& mission, const PlacementSettings& s, MissionFindings& out);
void ValidateDrones(const MissionXML& mission, MissionFindings& out);
// The Params' home airbase: a field of the global layer or a facility of the mission.
void ValidateAirbase(const MissionXML& mission, const PlacementSettings& s, MissionFindings& out);
void ValidateSound(const MissionXML& mission, const PlacementSettings& s, MissionFindings& out);
void ValidateLoadouts(const MissionXML& mission, const PlacementSettings& s, MissionFindings& out);
// Where loadouts are not judged: a Payload other than the standard load 0 that the type lacks.
void ValidatePayloads(const MissionXML& mission, const PlacementSettings& s, MissionFindings& out);
// After the airfield search: flights with no field where they take off or land.
void CheckTakeoffFields(MissionXML& mission, const PlacementSettings& s, MissionFindings& out);
// After the lanes were given out: take-off flights with an aircraft that got no lane.
void CheckFieldPlacement(MissionXML& mission, const PlacementSettings& s, MissionFindings& out);

// The start-up group: unit types first (an ERROR ends the run before the other rules run), then
// fighter duties, airships, drones, the home airbase, and sound and loadouts when asked for,
// else the payload numbers. The start-up and the mission check tool both judge by it.
void PlacementFindings(MissionXML& mission, const PlacementSettings& s, MissionFindings& findings);
// The group at start-up: any ERROR is fatal; other findings are logged, and also shown to the
// user when refusing.
void CheckMission(MissionXML& mission, const PlacementSettings& s);
// Aircraft preparation's two passes: any ERROR is fatal; warnings are shown to the user.
void ReportTakeoffFields(MissionXML& mission, const PlacementSettings& s);
void ReportFieldPlacement(MissionXML& mission, const PlacementSettings& s);

}  // namespace vrt
