#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace drav::world {

// The briefing form's variables through which the world services and the flight builders hand
// one AI flight's data to each other: route offsets and points, the AI squadron's field and
// target, the squadron choice's counters and the mission's deployed-flights lists. They outlive
// the form's window, as form variables do; the briefing form owns one.
struct BriefFormVars {
  using Text = std::string;
  static constexpr int kMaxDeployedFlights = 500;
  static constexpr int kRaidFlights = 8;

  // Route offsets in degrees (set by the caller before each pattern) and the last points.
  double CourseLatDelta = 0;
  double CourseLonDelta = 0;
  Text CoursePoint1Lat, CoursePoint1Lon;
  Text CoursePoint2Lat, CoursePoint2Lon;
  Text CoursePoint3Lat, CoursePoint3Lon;
  Text PlayerWaypointLat, PlayerWaypointLon;  // the briefing's "Waypoint 1"
  Text RandomPointLat, RandomPointLon;
  // Air-start points of a raid's flights 1 to 8 (entry 0 unused).
  std::array<Text, kRaidFlights + 1> RaidStartLat{};
  std::array<Text, kRaidFlights + 1> RaidStartLon{};

  // Fields of the AI squadrons.
  Text OtherFriendlyFieldName;
  Text OtherFriendlyFieldLat, OtherFriendlyFieldLon;
  Text OtherFriendlyFieldLat2, OtherFriendlyFieldLon2;
  int16_t OtherFriendlyFieldNotFound = 0;
  Text OtherEnemyFieldLat, OtherEnemyFieldLon;
  Text OtherEnemyFieldLat2, OtherEnemyFieldLon2;
  int16_t OtherEnemyFieldNotFound = 0;
  Text ScriptFieldLat, ScriptFieldLon;
  int16_t ScriptFieldNotFound = 0;

  // The squadron choice.
  int16_t AICraftSlot = 0;
  Text AICraftSlotText;
  int16_t AISquadFlightCount = 0;
  int16_t AIGroundStartAllowed = -1;
  int16_t AISearchTries = 0;
  int16_t AIRangeTries = 0;
  Text AISquadAttitude;
  Text AISquadActivities;
  Text AISquadMoraleTrend;
  int16_t FriendlyFlightSkill = 0;
  int16_t FriendlyFlightMorale = 0;
  int16_t EnemyFlightSkill = 0;
  int16_t EnemyFlightMorale = 0;
  // One entry per AI flight already written into the mission, at 1 to the count (entry 0 unused):
  // "squadron;distance;model;Number of machines:n;home field;start word;builder".
  std::vector<Text> FriendlyFlightsDeployed = std::vector<Text>(kMaxDeployedFlights + 1);
  int16_t FriendlyFlightsDeployedNum = 0;
  std::vector<Text> EnemyFlightsDeployed = std::vector<Text>(kMaxDeployedFlights + 1);
  int16_t EnemyFlightsDeployedNum = 0;

  // The scripted squadron.
  int16_t ScriptSquadFailed = 0;
  int16_t ScriptFlightSkill = 0;
  int16_t ScriptFlightMorale = 0;

  // The AI flights' targets.
  int16_t FriendlyTargetNotFound = 0;
  int16_t FriendlyFlightAttacking = 0;
  int16_t FriendlyFlightDefending = 0;
  Text FriendlyTargetName, FriendlyTargetID, FriendlyTargetLat, FriendlyTargetLon;
  int16_t EnemyTargetNotFound = 0;
  int16_t EnemyFlightAttacking = 0;
  int16_t EnemyFlightDefending = 0;
  Text EnemyTargetName, EnemyTargetID, EnemyTargetLat, EnemyTargetLon;
  std::vector<Text> AISquadActivityList;
  Text AIFlightActivity;
  Text AIFlightTaskText;
  Text AIFlightTargetCategory;
  int16_t AITargetDistanceToPlayerTarget = 0;
  int16_t AITargetDistanceToPlayerWaypoint = 0;
  Text AIFlightTargetReport;

  // Scripted targets.
  Text PlayerTargetID;
  Text ScriptTargetID, ScriptTargetLat, ScriptTargetLon;
  int16_t ScriptTargetNotFound = 0;
  Text ScriptSecondaryTargetLat, ScriptSecondaryTargetLon;
  int16_t ScriptSecondaryTargetNotFound = 0;
};

}  // namespace drav::world
