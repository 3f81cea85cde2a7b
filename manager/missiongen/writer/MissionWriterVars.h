#pragma once

#include <cstdint>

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
};

}  // namespace drav::missiongen
