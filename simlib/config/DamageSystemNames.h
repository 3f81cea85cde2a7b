// Names of the damage systems as the configuration files write them, and their codes: 1 to 74
// are aircraft and object systems, 100 and 101 the gunner states.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

// `path` ends in the attribute name and "." ("...BreakRule.systemID."). Names match ignoring
// letter case. "invalid" gives kBadInt; "missing" gives kUnsetInt without a report; an empty text
// gives kUnsetInt after the fatal "<path> not found" when required; any other text is fatal
// ("<path> '<name>' not valid"), required or not.
int32_t DamageSystemFromName(const KdString& path, const KdString& name, bool required);
// "invalid" for kBadInt, "missing" for any code outside the table.
KdString DamageSystemToName(int32_t code);

inline constexpr int32_t kDamageSystemPilot = 9;

}  // namespace vrt
