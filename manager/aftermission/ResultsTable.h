#pragma once
// The mission results table: the heading line and the sixteen columns of crews of the player's
// squadron after a flight, one line per row in every column, from the outcome record, the squadron
// roster and the day's observer pairings. Aces' casualties are softened in the outcome record
// itself before the rows are laid out.

#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "manager/evaluation/JudgedState.h"

namespace drav::aftermission {

inline constexpr const char* kResultsTableError = "Display Mission Details error....";

enum Column {
  kCrew,
  kAircraft,
  kFinalState,
  kHealthPilot,
  kHealthObserver,
  kStatusRepair,
  kBulletsExpended,
  kBulletsHit,
  kRocketsExpended,
  kRocketsHit,
  kBombsExpended,
  kBombsHit,
  kClaimsAircraft,
  kClaimsGroundUnits,
  kClaimsBalloons,
  kBulletDamage,
  kColumnCount
};

struct ResultsTable {
  std::string pilotDate, squadron, currentStatus, pilotName;
  std::array<std::string, kColumnCount> columns;
  bool failed = false;  // the build stopped at a bad pairing or too many crews
};

// `realismNormal`: claims go through the claim button, so the player's claims columns say "N/A".
ResultsTable BuildResultsTable(const evaluation::JudgedState& v, bool realismNormal);

// The width of `text` in column `column`'s type.
using CellWidth = std::function<int(std::size_t column, const std::string& text)>;

// The table's columns (lines ended by "\r\n", one per row) laid out for columns `room` wide: a cell
// wider than its column is wrapped at its spaces onto further lines of its row, a sign or a
// one-letter unit kept with the word before ("Light Dmg ;", "2 d"); every cell of that row takes as
// many lines, blank under its own, so that each crew's cells stay level across the columns. A word
// wider than its column keeps a line of its own.
std::array<std::string, kColumnCount> WrapRows(const std::array<std::string, kColumnCount>& columns,
                                               const std::array<int, kColumnCount>& room,
                                               const CellWidth& width);

}  // namespace drav::aftermission
