#pragma once
// Sets the quick combat's stored choices the way the screen's entry takes them from the settings:
// the choices as they stand, changed by the test, taken whole.

#include <utility>

#include "manager/quickcombat/QuickCombatVars.h"

namespace drav::quickcombat {

template <class Change>
void TakeChoices(QuickCombatVars& q, Change change) {
  QuickCombatChoices choices = q.QuickCombat().GQCChoices;
  change(choices);
  q.TakeStoredChoices(std::move(choices));
}

}  // namespace drav::quickcombat
