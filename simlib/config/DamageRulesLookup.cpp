#include "simlib/config/DamageRulesLookup.h"

namespace vrt {

BreakRuleRecord* FindBreakRule(const DamageRulesRecord& rules, int32_t systemID) {
  for (const auto& rule : rules.breakRules.rules)
    if (rule->systemID == systemID) return rule.get();
  return nullptr;
}

DamageRampRecord* FindDamageRamp(const DamageRulesRecord& rules, int32_t systemID) {
  for (const auto& ramp : rules.damageRamps) {
    if (ramp->systemID != systemID) continue;
    if (ramp->points.IsEmpty()) {
      for (const auto& item : ramp->xmlTable) ramp->points.Append(DamageRampPoint{item->x, item->y});
    }
    return ramp.get();
  }
  return nullptr;
}

}  // namespace vrt
