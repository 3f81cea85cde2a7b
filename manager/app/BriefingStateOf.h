#pragma once
// The program's state as the briefing's screen, its acceptance and the mission's skin copiers work
// with it, filled here from the whole state, which only the wiring holds.

#include "manager/briefing/BriefingState.h"
#include "manager/briefing/Skins.h"
#include "manager/globals/GlobalVars.h"

namespace drav {

inline briefing::BriefingState BriefingStateOf(GlobalVars& g) { return {g, g, g, g, g, g, g, g, g, g, g, g}; }
inline briefing::SkinsState SkinsStateOf(GlobalVars& g) { return {g, g, g, g, g, g}; }

}  // namespace drav
