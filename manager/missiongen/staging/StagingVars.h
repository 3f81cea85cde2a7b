#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drav::missiongen {

// Program-wide variables of the period staging, the flying-craft lists, the player facility and the
// order of battle. Flags are -1 (true) and 0 (false); the battle lists are 1-based (entry 0 unused).
struct StagingVars {
  using Text = std::string;
  static constexpr std::size_t kMaxBattles = 4;

  // Flying-craft lists: whether any nation's aircraft file holds a zeppelin or a Gotha.
  int16_t GZeppelinListed = 0;
  int16_t GGothaListed = 0;

  // Player facility: the model name the home airfield had before it became the player facility.
  Text GHomeFieldFacilityName;

  // Order of battle for the campaign date. GAllegiance is WorldVars', GFriendlyAceActivity is
  // RosterVars' (their first readers).
  int16_t GFriendlyAirActivity = 0;
  int16_t GEnemyAirActivity = 0;
  int16_t GEnemyAceActivity = 0;
  int16_t GFriendlyRegularsMax = 0;
  int16_t GEnemyRegularsMax = 0;
  int16_t GFriendlyRegularsMin = 0;
  int16_t GEnemyRegularsMin = 0;
  int16_t GFriendlyBombersNum = 0;
  int16_t GEnemyBombersNum = 0;
  int16_t GFriendlyBombersMin = 0;
  int16_t GEnemyBombersMin = 0;
  Text GAirwarName;
  int16_t GAirwarOn = 0;
  Text GSectorActivity;
  Text GBattlePicture;
  int16_t GBattleRaging = 0;
  int16_t GBattleCount = 0;
  std::array<Text, kMaxBattles + 1> GBattleSectorList{};
  std::array<Text, kMaxBattles + 1> GBattleNameList{};
  Text GBattleSectors;
  Text GBattleNames;
  Text GBattleReport;
  int16_t GBattleInitiative = 0;
  // -1 when one of today's battles is in the player's region.
  int16_t GOOBActivity = 0;
  int16_t GBattleDistance = 0;
  int16_t GAlliedAttitude = 0;
  int16_t GGermanAttitude = 0;
  // The enemy's attitude (1-10) as the mission planner reads it.
  int16_t EnemyAttitude = 0;
  int16_t GEnemyFighterIncursionMiles = 0;
  int16_t GEnemyIncursionMiles = 0;
  int16_t GPlayerMaxIncursionMiles = 0;
  // -1 when a battle in the player's region lies within the look-ahead days.
  int16_t GBattleAhead = 0;
};

}  // namespace drav::missiongen
