#pragma once
// The player's decoration after confirmed victories: the award table of his nation and the
// campaign year gives at most one medal into the dossier's next free medal slot (lines 19 to 27),
// dated with the campaign date, and the award notice for the home office's message.

#include <string>
#include <vector>

namespace drav {

struct AppContext;

}  // namespace drav

namespace drav::records {

class PilotStats;

}  // namespace drav::records

namespace drav::evaluation {

// Runs the award pass and, after an award, the dating step. A medal counts as held when a slot
// holds exactly its name (letter case aside).
void AwardPlayerMedal(AppContext& ctx, records::PilotStats& stats);
// Every medal the award table of `nation` can give in any year, each named once, in table order;
// the screens show each by its pictures of that name.
std::vector<std::string> AwardableMedals(const std::string& nation);

}  // namespace drav::evaluation
