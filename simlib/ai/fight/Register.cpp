// Where the fight meets the flights and the pilots: the flight's fight factory, each pilot's own
// fight tactic and its periodic searches, and the ground attack's way back into its flight.
#include <memory>
#include <new>

#include "simlib/ai/attack/Orders.h"
#include "simlib/ai/attack/TacticsA2S.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/PilotServices.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/core/Log.h"

namespace vrt {

void RegisterFightTactics() {
  TheFormationTacticFactories().a2af = [](AI_Formation* flight) -> TacticsBase* {
    TacticsBase* made = new (std::nothrow) TacticsA2AF(flight);
    if (!made) MissionLog().Exception("TacticsA2AFFactory: out of storage");
    return made;
  };
  ThePilotTacticFactories().a2a = [](AIPilot* owner) {
    return std::unique_ptr<TacticsBase>(new TacticsA2A(owner));
  };
  ThePilotTacticFactories().a2ad = [](AIPilot* owner) {
    return std::unique_ptr<TacticsBase>(new TacticsA2AD(owner));
  };
  ThePilotServices().searchForStuff = [](FullAIPilot& pilot) { SearchForStuff(pilot); };
  // The ground attack, below the fight, ends as a fight does: level off, then form up.
  GroundAttackServices& attack = TheGroundAttackServices();
  attack.levelOffAfterAction = [](FullAIPilot& pilot) { LevelOffAfterAction(pilot); };
  attack.formUpAfterActionInit = [](FullAIPilot& pilot, bool neverContinue) {
    return FormUpAfterAction_Init(pilot, neverContinue);
  };
  attack.formUpAfterActionThink = [](FullAIPilot& pilot) { return FormUpAfterAction_Think(pilot); };
  RegisterFightDrones();
  ThePilotServices().bulletStrike = [](FullAIPilot& pilot, uint32_t shooter) {
    OnBulletStrike(pilot, shooter);
  };
  FlightOrderServices& orders = TheFlightOrderServices();
  orders.airAttack = [](AI_Formation& flight, Aircraft& enemy) { return aif::AttackOrder(flight, enemy); };
  orders.endFormationFight = [](AI_Formation& flight) { aif::EndFormationFight(flight); };
  orders.endSoloFights = [](AI_Formation& flight) { aif::EndSoloFights(flight); };
}

}  // namespace vrt
