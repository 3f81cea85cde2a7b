#pragma once
// The mission results table: the heading line and the sixteen columns of crews of the player's
// squadron after a flight, one line per row in every column, from the outcome record, the squadron
// roster and the day's observer pairings. Aces' casualties are softened in the outcome record
// itself before the rows are laid out.

#include <array>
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

}  // namespace drav::aftermission
