// Look-ups of the damage model in a unit's damage rules, by damage system code.
#pragma once

#include <cstdint>

#include "simlib/config/DamageRules.h"

namespace vrt {

// The first break rule of the system, or null.
BreakRuleRecord* FindBreakRule(const DamageRulesRecord& rules, int32_t systemID);

// The first damage ramp of the system, or null. A ramp's point table is built from its Items on
// the first look-up that finds it empty; copies of the rules share the ramp, so they all see it.
DamageRampRecord* FindDamageRamp(const DamageRulesRecord& rules, int32_t systemID);

}  // namespace vrt
