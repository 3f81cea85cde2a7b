#pragma once
// The program's state as quick combat and the scenarios work with it, filled here from the whole
// state, which only the wiring holds.

#include "manager/globals/GlobalVars.h"
#include "manager/quickcombat/QuickCombatState.h"

namespace drav {

inline quickcombat::QuickCombatState QuickCombatStateOf(GlobalVars& g) {
  return {.own = g,
          .squadron = g,
          .pilot = g,
          .screen = g,
          .entry = g,
          .startup = g,
          .campaign = g,
          .options = g,
          .planner = g,
          .world = g,
          .weather = g,
          .evaluation = g,
          .staging = g,
          .roster = g,
          .install = g};
}

}  // namespace drav
