#pragma once
// The quick combat's craft catalogues: the craft of a nation's aircraft record file that the four
// craft lists offer, by the lists' year and type filters. Values in, values out: the screen puts
// the entries into its lists and shows the text these give.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "manager/shell/install/InstallVars.h"

namespace drav {
struct AppContext;
}

namespace drav::quickcombat {

inline constexpr std::string_view kRandomAircraft = "A Random Aircraft";

// The year filters' word for no filter: the lists show every year's craft.
inline constexpr std::string_view kAllYears = "All";

// The year a year filter word gives: kAllYears 0, "1915" to "1918" that year; nullopt for any other
// text (the filter keeps its year).
std::optional<int16_t> YearFilterWord(std::string_view word);

struct PlayerCatalogue {
  std::vector<std::string> own;    // flyable craft, in list order
  std::vector<std::string> cover;  // flyable and computer-flown craft, in list order
  bool complete = true;            // false after a failure: the entries read until then
};

struct EnemyCatalogue {
  std::vector<std::string> entries;  // in list order, "A Random Aircraft" among them when complete
  std::vector<std::string> names;    // the craft listed, in file order: the random choice's pool
  std::vector<std::string> held;     // every craft of the nation the host holds, whatever the filters
  bool complete = true;
};

// The own lists of `nation` with the year filter (0 none). Nullopt for an empty nation (the
// lists stay as they are). A failure shows its two boxes and gives what was read until then.
// Only the craft `installed` names are listed.
std::optional<PlayerCatalogue> FillPlayerCraftLists(AppContext& ctx, const install::InstallVars& installed,
                                                    const std::string& nation, int16_t year);
// An enemy list of `nation`, `type` the text the type filter shows ("All", "Fighter",
// "2 Seater"). An empty nation gives an empty catalogue that is not complete.
EnemyCatalogue FillEnemyCraftList(AppContext& ctx, const install::InstallVars& installed,
                                  const std::string& nation, std::string_view type, int16_t year);

// The text the enemy list shows after its fill; `enemyCraft` becomes "A Random Aircraft" when
// it is empty or names a random craft.
std::string EnemyShownText(std::string& enemyCraft);
// The text the enemy top-cover list shows: the cover craft, or for a random or empty one the
// first entry of the enemy craft list.
std::string EnemyCoverShownText(const std::string& coverCraft, const std::vector<std::string>& enemyEntries);

// Lists' order: by text without regard to letter case.
void SortAsList(std::vector<std::string>& entries);

}  // namespace drav::quickcombat
