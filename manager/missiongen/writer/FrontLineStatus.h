#pragma once
// The player's mission rated against the front line: whether the target lies in enemy territory,
// how far the target and Waypoint 1 are from the front, and whether home field, target and
// waypoint lie within the near and the far range. The builders of the enemy flights read the flags.

#include <cstdint>
#include <functional>
#include <string>

#include "manager/missiongen/writer/MissionWriterVars.h"

namespace drav {
class RunLog;
}  // namespace drav

namespace drav::missiongen {

// The nearest front-line point's number (below 1 when none was found) and its distance in whole
// miles, as the records' nearest-front search leaves them (GNearestFrontIndex, GNearestFrontMiles).
struct NearestFront {
  int16_t index = 0;
  int16_t miles = 0;
};
using NearestFrontSearch = std::function<NearestFront(const std::string& lat, const std::string& lon)>;

struct FrontLineValues {
  std::string TargetTerritory;  // "Enemy" or "Friendly"
  std::string GTargetLat;
  std::string GTargetLon;
  std::string EscortAttachLat;
  std::string EscortAttachLon;
  int16_t PlayerFlightEscorts = 0;
  int16_t PlayerEscorted = 0;
  int16_t NoMissionTarget = 0;
  int16_t GSquadronSecondType = 0;
  int16_t GFrontDistanceMiles = 0;  // home field to the nearest front point
  int16_t GFrontNearMiles = 0;      // near range
  int16_t GScrambleRangeMiles = 0;  // far range
};

// Rates the mission into `out`. Waypoint 1 (the briefing's texts) becomes the escort attach point
// when the flight both escorts and is escorted.
void TargetFrontLineStatus(const FrontLineValues& values, std::string& waypoint1Lat,
                           std::string& waypoint1Lon, const NearestFrontSearch& nearestFront, RunLog& log,
                           MissionWriterVars& out);

}  // namespace drav::missiongen
