#pragma once
// The warnings about flying near a battle that the morning briefing and the deployment narrative
// share: low flying over the battlefield, the sectors' AA fire, the MG nests, and getting back over
// friendly lines when hit.

namespace drav::campaign {

inline constexpr const char* kBattleWarnings[] = {
    "Be extremely careful out there, flying low for too long over a battle field is ill advised as soldiers "
    "have taken to shooting aircraft for sport.",
    "Be extremely careful out there, AA fire can be particularly heavy in the battle sectors.",
    "Be extremely careful out there, reports are in that enemy MG nests have been taking a toll on low "
    "flying "
    "aircraft over the front lines.",
    "Be extremely careful out there, and if hit always strive to get back over friendly lines before trying "
    "to "
    "find a suitable landing spot."};

}  // namespace drav::campaign
