#include "simlib/prep/SimulationPrepServices.h"

#include "simlib/core/HookTable.h"
#include "simlib/core/LibraryState.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/TerrainQueries.h"

namespace vrt {

namespace {

constexpr double kFirstLaunchHeight_met = 1000.0;
constexpr double kLaunchHeightStep_met = 100.0;

}  // namespace

MissionPrepServices& TheMissionPrepServices() { return CurrentTable<MissionPrepServices>::Get(); }

std::map<const AirFormationRecord*, FlightFields>& PreparedFlights() {
  return CurrentLibraryState<std::map<const AirFormationRecord*, FlightFields>>();
}

FlightFields& FieldsOf(const AirFormationRecord& formation) { return PreparedFlights()[&formation]; }

struct AirLaunchHeight {
  double value = kFirstLaunchHeight_met;
};
double& NextAirLaunchHeight_met() { return CurrentLibraryState<AirLaunchHeight>().value; }

void ResetAirLaunchHeight() { NextAirLaunchHeight_met() = kFirstLaunchHeight_met; }

void SwitchToAirLaunch(AirFormationRecord& formation, bool airship) {
  if (formation.route.waypoints.empty()) return;
  AirWaypointRecord& first = *formation.route.waypoints.front();
  if (first.type != kWpTakeoff) return;
  double launch = 0.0;
  if (!airship) {
    double& next = NextAirLaunchHeight_met();
    launch = next;
    next += kLaunchHeightStep_met;
  }
  first.type = kWpTurn;
  first.alt_met = TerrainHeightAt_met(first.position) + launch;
  first.position.y = first.alt_met;
  first.speed_pct = airship ? 0.1 : 75.0;
}

void SwitchFormationToAirLaunch(AirFormationRecord& formation, bool airship) {
  const MissionPrepServices& services = TheMissionPrepServices();
  if (services.switchToAirLaunch)
    services.switchToAirLaunch(formation, airship);
  else
    SwitchToAirLaunch(formation, airship);
}

}  // namespace vrt
