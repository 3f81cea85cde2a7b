#pragma once

#include <cstdint>
#include <string>

namespace drav::missiongen {

// Program-wide variables that the mission writer sets: the front-line status of the player's
// mission, which the builders of the enemy flights read. Flags are -1/0; distances whole miles.
struct MissionWriterVars {
  int16_t GTargetInEnemyTerritory = 0;
  int16_t GTargetFrontDistanceMiles = 0;
  int16_t GWaypointFrontDistanceMiles = 0;
  int16_t GHomeFieldNearFront = 0;
  int16_t GHomeFieldInFrontRange = 0;
  int16_t GTargetNearFront = 0;
  int16_t GTargetInFrontRange = 0;
  int16_t GWaypointNearFront = 0;
  int16_t GWaypointInFrontRange = 0;
  // The model of the last machine of the player's squadron that the flight writers gave the
  // squadron's skin. It outlives the mission: an ace of the squadron gets his own slot once a
  // machine has been written since the program started.
  std::string GAIUnitCraft;
};

// The one way the mission planner leaves the target's distance from the front (whole miles) that
// its own front-line search found.
class TargetFrontDistanceHandOver {
 public:
  explicit TargetFrontDistanceHandOver(MissionWriterVars& vars) : vars_(vars) {}
  void Miles(int16_t miles) { vars_.GTargetFrontDistanceMiles = miles; }

 private:
  MissionWriterVars& vars_;
};

}  // namespace drav::missiongen
