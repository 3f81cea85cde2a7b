#pragma once
// The commanding officer's debrief of a campaign flight: how far the player's flight got along its
// route, what the day's mission achieved, and now and then headquarters' order to fly it again.

#include <functional>

namespace drav {

struct GlobalVars;

}  // namespace drav

namespace drav::evaluation {

// Writes GDebriefText, GDebriefReport, the route and objective scores and the re-fly order and
// counters from the outcome record and the day's mission. `draw` gives uniform draws in [0, 1).
void DetermineMissionResults(GlobalVars& g, const std::function<float()>& draw);

}  // namespace drav::evaluation
