#pragma once
// The AI flights of the planned day: the builders' day values, the day's AI script and the
// services they call, taken from the plan, the settings and the briefing's state, and the writing
// of the day's mission with every AI flight builder plugged in.

#include <string>

#include "manager/missiongen/aiflights/AiBuilders.h"
#include "manager/missiongen/aiflights/ScriptedRaids.h"
#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/missiongen/planner/PlanToMission.h"

namespace drav::planner {

// The builders' day: the order of battle and the weather (AIFlightDayFromGlobals), the briefing's
// air start, the settings' formation types and encounter level, the enemy reach of the plan, the
// player's target kind and territory, and the aces' skill.
aiflights::AIFlightDay AIFlightDayFromPlan(const MissionPlanner& planner, const BriefPlanForm& form,
                                           shell::WorkshopSettings& settings);

// The day's AI script as the script check left it (meaningful when GAIScriptActive is set).
aiflights::AIScriptValues AIScriptFromPlan(const PlannerFields& p);

// WritePlannedMission with the AI flight builders in the writers' hooks: their context lives for
// the call, the front-line point search is the planner's and the scripted raids fly on a day that
// the AI script check took. Hooks already set in `extras.aiWriters` are replaced.
bool WritePlannedMissionWithAIFlights(AppContext& ctx, missiongen::WriterState& writer,
                                      MissionPlanner& planner, BriefPlanForm& form,
                                      shell::WorkshopSettings& settings, world::MissionWorld& world,
                                      world::BriefFormVars& worldForm, world::DeployedCraftLedger& ledger,
                                      PlannedMissionExtras extras, missiongen::MissionForm& mission,
                                      const std::string& missionsFolder);

}  // namespace drav::planner
