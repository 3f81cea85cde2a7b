// Where the ground attack meets the flights: every AI pilot's attack tactic, the flight's start
// of an attack at its attack waypoints, and the player's orders to his flight.
#include <memory>
#include <new>

#include "simlib/ai/attack/Escort.h"
#include "simlib/ai/attack/Orders.h"
#include "simlib/ai/attack/TacticsA2S.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/core/Log.h"
#include "simlib/mission/MissionRecords.h"

namespace vrt {

void RegisterGroundAttack() {
  ThePilotTacticFactories().a2s = [](AIPilot* owner) {
    std::unique_ptr<TacticsBase> made(new (std::nothrow) TacticsA2S(owner));
    if (!made) MissionLog().Exception("TacticsA2SFactory: out of storage");
    return made;
  };
  TheFlightAttackServices().attackWaypoint = [](AI_Formation& f, AirWaypointRecord& w) {
    aif::InitA2S(f, w.type, w.XMLID_target, 0, w.outerDistance_met, w.duration_secs, w.passes, &w);
  };
  TheFlightAttackServices().soloAttack = [](AI_Formation& f, Aircraft& aircraft) {
    aif::InitA2S_Solo(f, aircraft);
  };
  TheFlightAttackServices().ownAttackEntry = [](AI_Formation& f, Aircraft& aircraft) {
    aif::PushOwnA2S(f, aircraft);
  };
  TheFlightAttackServices().runInDistance_met = [](AI_Formation& f, AirWaypointRecord& w) {
    FullAIPilot* leader = aif::PilotOf(f.ac_leader);
    auto* attack = leader ? static_cast<TacticsA2S*>(leader->tacsA2S.get()) : nullptr;
    return attack ? attack->DestinationQuery(w) : 0.0;
  };
  RegisterEscort();
  TheAircraftServices().flightCommands = [](Aircraft& aircraft) { return MakeFlightCommandTarget(aircraft); };
}

}  // namespace vrt
