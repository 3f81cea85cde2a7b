#pragma once
// The quick-combat screen's Save as the program wires it: the mission built as the Fly builds it,
// with the weather of the day settled but no weather file made, and stored as a scenario
// (quickcombat::SaveMission_Click with these hooks).

#include <functional>

#include "manager/base/AppContext.h"
#include "manager/handover/HandoverVars.h"
#include "manager/quickcombat/mission/QCLaunch.h"
#include "manager/quickcombat/mission/ScenarioSave.h"

namespace drav::app {

// The save's hooks over the loaded screen; `own` is the hand-over's values the writers read (the
// weather file's name, the season).
quickcombat::ScenarioSaveHooks QuickCombatSaveHooks(AppContext& ctx, quickcombat::VRTQuickCombat& screen,
                                                    handover::HandoverVars& own,
                                                    const std::function<void()>& weatherStep);

}  // namespace drav::app
