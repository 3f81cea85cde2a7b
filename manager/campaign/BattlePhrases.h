#pragma once
// What the hub's status texts share: the warnings about flying near a battle (low flying over the
// battlefield, the sectors' AA fire, the MG nests, and getting back over friendly lines when hit),
// how far the local battle feels, the phrase draw and the pilot's career so far.

#include <functional>
#include <string>

#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::campaign {

// The heading of the hub's status box for the player's squadron: the German one, or the other
// nations' with its two blanks after "IN".
inline std::string StatusHeading(bool german, const std::string& squadron) {
  return (german ? "GEGENWAERTIGER STATUS - " : "CURRENT STATUS - IN  ") + squadron;
}

// A distance in the texts' words: "1 mile", "12 miles".
inline std::string MilesText(long miles) { return std::to_string(miles) + (miles == 1 ? " mile" : " miles"); }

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

// How the local battle feels from the field, closer than 20 miles or not, by phrase draw.
inline constexpr const char* kBattleNear[] = {
    " and we are right in the thick of it.", " and it's right on our doorstep.",
    " and we are so close we can hear it day and night.", " and we are so close we are permanently on edge."};
inline constexpr const char* kBattleFar[] = {
    " but at least it's some distance away.", " and whilst it's in our sector, we feel relatively safe.",
    " fortunately we are at a relatively safe distance from the action.",
    " fortunately we are not in direct line of fire."};

// 1 to 4: the phrase of a table of four, from a draw uniform in [0, 1) times 4 plus 1 with halves
// to even (5 shares the last).
int PhraseDraw(const std::function<float()>& draw);

// The missions flown, the flying hours and the praise they earn; nothing before the first mission.
// `sep` goes before each sentence of praise.
std::string CareerSentences(const SquadronStateVars& s, const PilotVars& career, const std::string& sep);

}  // namespace drav::campaign
