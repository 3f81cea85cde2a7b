#pragma once
// The battles a new pilot may enlist for: four built-in campaigns, then the battles the order of
// battle names (VRTWW1OOB.txt in the campaign data), each with its date, regions, nations, roles,
// aircraft and, for the order of battle's own battles, up to four positions the search measures
// home fields against.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::squadrons {

struct EnlistBattle {
  std::string name, map, key, description;
  int16_t day = 0, month = 0, year = 0;
  std::string date;     // FormatBattleDate of the battle's date
  std::string regions;  // "region,place;region,place..."; entry k belongs to position k
  std::string nations, roles, aircraft;
  std::array<std::string, 4> lat{}, lon{};  // empty beyond the battle's positions
};

struct BattleTable {
  std::vector<EnlistBattle> battles;  // at most kMaxBattles
  // The whole order of battle was read (the panel's Battle label then says "Battle: Any").
  bool complete = false;
};

inline constexpr std::size_t kMaxBattles = 30;
inline constexpr std::size_t kBuiltInBattles = 4;

// "1 July 1917": day, month name and year; a month outside 1..12 leaves its name empty.
std::string FormatBattleDate(int year, int month, int day);

// The built-in battles, then the order of battle's (a record from 1915 on with a title not
// "NULL", "Null", "None" or empty, and not the title of a battle already listed). A file that
// cannot be read or a damaged record shows "Get OOBBattles OOB error!! Record num:" with the record
// counter and keeps the battles completed before it; so does a 31st battle.
BattleTable GetOOBBattles(AppContext& ctx);

}  // namespace drav::squadrons
