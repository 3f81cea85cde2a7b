#pragma once
// The program's state as the hand-over reads and changes it: each view names the structs its user
// takes, filled here from the whole state, which only the wiring holds.

#include "manager/globals/GlobalVars.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/handover/MissionSelection.h"

namespace drav {

inline handover::SelectionReads SelectionReadsOf(const GlobalVars& g) {
  return {.entry = g, .squadron = g, .pilot = g, .install = g};
}
inline handover::HandOverState HandOverStateOf(GlobalVars& g) {
  return {.pilot = g, .campaign = g, .screen = g, .squadron = g, .planner = g, .roster = g};
}

}  // namespace drav
