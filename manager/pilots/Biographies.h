#pragma once

#include <string>
#include <vector>

#include "manager/pilots/PilotsVars.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::pilots {

// Writes the biographies of members[first..last] (0-based): a sentence that fits the airman's
// skill from "<role>SkillBios.txt", a blank, and one that fits his morale from
// "<role>MoraleBios.txt" (both in the campaign data folder). A sentence file is a run of blocks:
// the value it serves, the number n of sentences, then n sentences; the first three skill blocks
// and the first ten morale blocks are examined. Each airman's sentences follow his own skill and
// morale. False after the two failure boxes; biographies written before the failure stay.
bool GetSkillMorale(AppContext& ctx, const std::string& role, std::vector<Airman>& members, std::size_t first,
                    std::size_t last);

// A text made safe for a ";"-separated field of a line-based file: CR, LF and ";" become blanks
// and commas.
std::string FieldSafe(std::string text);

}  // namespace drav::pilots
