// The family of mission-type files the player's squadron draws its missions from.

#include "manager/globals/GlobalVars.h"
#include "manager/missiongen/planner/MissionPlanner.h"

namespace drav::planner {

void MissionPlanner::ServiceFileTypes() {
  const std::string& role = g_.GPlayerRole;
  form_.FighterTypesForBomberSquad = 0;
  form_.BomberTypesForDualSquad = 0;
  std::string word = role;
  if (role == "Recce") word = "Bomber";
  if (g_.GSquadronSecondType == -1) word = "HeavyBomber";
  if (role == "Escort") word = "Fighter";
  if (role == "GroundAttack") word = "Fighter";

  // A home-defence squadron flying both seatings with both flights up: the bomber types.
  const bool dualCandidate = role != "Bomber" && role != "Recce" && role != "Reconnaissance" &&
                             g_.GSquadronDefence == -1 && g_.GFlightAFlies == -1 && g_.GSquadronMoving == 0;
  if (dualCandidate && ((g_.GCraftSeats == "Single Seater" && g_.GFlightASeats == "Two Seater") ||
                        (g_.GCraftSeats == "Two Seater" && g_.GFlightASeats == "Single Seater"))) {
    word = "Bomber";
    form_.BomberTypesForDualSquad = -1;
  }
  if ((role == "Bomber" || role == "Recce") && word != "Fighter" && g_.GSquadronDefence == -1 &&
      g_.GCraftSeats == "Single Seater" && g_.GFlightAFlies == 0 && g_.GSquadronMoving == 0) {
    word = "Fighter";
    form_.FighterTypesForBomberSquad = -1;
  }
  if (g_.GPlayerRegion == "Germany" || g_.GPlayerRegion == "England") word = "HomeDefence";
  p_.GSquadMissionsFileType = word;
}

}  // namespace drav::planner
