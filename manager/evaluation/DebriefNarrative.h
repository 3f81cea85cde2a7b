#pragma once
// The commanding officer's debrief of a campaign flight: how far the player's flight got along its
// route, what the day's mission achieved, and now and then headquarters' order to fly it again.

#include <functional>

namespace drav {

struct EvaluationVars;
struct PilotVars;
struct ShellVars;
struct SquadronStateVars;

}  // namespace drav

namespace drav::planner {

struct PlannerVars;

}  // namespace drav::planner

namespace drav::evaluation {

// Writes GDebriefText, GDebriefReport and the route and objective scores into the judgement, and
// the re-fly order and counters into the career, from the outcome record, the squadron's role and
// commander (read from `squad`), the day's mission (read from `mission`) and the campaign's nation
// and year (from `shell`). `draw` gives uniform draws in [0, 1).
void DetermineMissionResults(EvaluationVars& judged, PilotVars& career, const SquadronStateVars& squad,
                             const planner::PlannerVars& mission, const ShellVars& shell,
                             const std::function<float()>& draw);

}  // namespace drav::evaluation
