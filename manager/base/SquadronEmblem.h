#pragma once
// The squadron emblem a screen shows: the first picture under the campaign data's "Squadrons\"
// that exists, in one order for every screen.

#include <string>

namespace drav {

struct AppContext;
struct SquadronStateVars;

// The record's emblem file, "<squadron>.bmp", "<display name>.bmp", "<nation>blank.bmp"; empty
// names are skipped; empty when none exists.
std::string SquadronEmblemPath(const AppContext& ctx, const std::string& emblem, const std::string& squadron,
                               const std::string& displayName, const std::string& nation);
// The same for the player's squadron as its state holds it, in the player's nation.
std::string PlayerSquadronEmblemPath(const AppContext& ctx, const SquadronStateVars& s);
// The player's squadron as a screen names it: its full name ("No. 56 Squadron"), its short key only
// when it has none.
std::string SquadronShownName(const SquadronStateVars& s);
// The warning for a missing emblem, naming the emblems' folder as the player's system shows it.
std::string EmblemMissingText(const AppContext& ctx);

}  // namespace drav
