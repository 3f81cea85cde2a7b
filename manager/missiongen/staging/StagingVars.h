#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace drav::missiongen {

// The order of battle for the campaign date, as the day's record gives it. Flags are -1 (true) and
// 0 (false); the battle lists are 1-based (entry 0 unused).
struct OrderOfBattleDay {
  using Text = std::string;
  static constexpr std::size_t kMaxBattles = 4;

  // GAllegiance is WorldVars', GFriendlyAceActivity is RosterVars' (their first readers).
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
};

// Program-wide variables of the period staging, the flying-craft lists, the player facility and the
// order of battle.
struct StagingFields : OrderOfBattleDay {
  // Flying-craft lists: whether any nation's aircraft file holds a zeppelin or a Gotha.
  int16_t GZeppelinListed = 0;
  int16_t GGothaListed = 0;

  // Player facility: the model name the home airfield had before it became the player facility.
  Text GHomeFieldFacilityName;

  // -1 when a battle in the player's region lies within the look-ahead days.
  int16_t GBattleAhead = 0;
};

// The staging changes its fields only through the named operations; everyone reads them through
// Staging().
class StagingVars {
 public:
  using Text = std::string;
  static constexpr std::size_t kMaxBattles = OrderOfBattleDay::kMaxBattles;

  const StagingFields& Staging() const { return f_; }

  // The day's order of battle as its reading left it (whole, or as far as a damaged record let it
  // go).
  void TakeOrderOfBattle(const OrderOfBattleDay& day) { static_cast<OrderOfBattleDay&>(f_) = day; }

  // The look-ahead for a battle in the player's region starts with none and marks one found.
  void ClearBattleAhead() { f_.GBattleAhead = 0; }
  void MarkBattleAhead() { f_.GBattleAhead = -1; }

  // A new writing of the flying-craft lists starts with neither raider and marks each one found.
  void ClearRaidersListed() { f_.GZeppelinListed = f_.GGothaListed = 0; }
  void MarkZeppelinListed() { f_.GZeppelinListed = -1; }
  void MarkGothaListed() { f_.GGothaListed = -1; }

  // The model name the home airfield had before it became the player facility.
  void KeepHomeFieldFacilityName(std::string name) { f_.GHomeFieldFacilityName = std::move(name); }

 private:
  StagingFields f_;
};

}  // namespace drav::missiongen
