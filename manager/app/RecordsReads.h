#pragma once
// The program's state as the records' procedures read and change it: each view names the structs
// its user takes, filled here from the whole state, which only the wiring holds.

#include "manager/globals/GlobalVars.h"
#include "manager/records/DutyRoster.h"
#include "manager/records/PilotStats.h"

namespace drav {

inline records::DossierState DossierStateOf(GlobalVars& g) {
  return {.career = g, .squadron = g, .entry = g};
}
inline records::RosterReads RosterReadsOf(const GlobalVars& g) {
  return {.squadron = g, .pilot = g, .planner = g, .startup = g, .screen = g};
}
inline records::RosterHandOvers RosterHandOversOf(GlobalVars& g) {
  return {.loadouts = planner::RosterLoadoutsHandOver(g),
          .flightUnit = FlightUnitHandOver(g),
          .cancel = DialogCancelReset(g)};
}

}  // namespace drav
