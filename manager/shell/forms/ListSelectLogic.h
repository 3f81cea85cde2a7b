#pragma once
// Screen-free rules of the list selection box: the skin search text of an aircraft, the skins and
// weather lists and what choosing an entry changes.

#include <optional>
#include <string>
#include <vector>

#include "manager/shell/forms/ScreenVars.h"

namespace drav {
struct AppContext;
}

namespace drav::forms {

// The token of the skins search for an aircraft base name ("_Pup_", "_camel_bentley_", ...).
std::string SkinSearchToken(const std::string& playerCraft);
// Prefix ("JDX" when the craft's skins carry the maker's prefix, else "VRT") + token.
std::string SkinSearchText(const std::string& playerCraft, bool makerPrefix);
// Whether a skin file of the folder is offered for the search text.
bool SkinFileMatches(const std::string& fileName, const std::string& searchText);
// The entry shown for an offered skin file.
std::string SkinEntryText(const std::string& fileName, const std::string& searchText);

struct ListFill {
  std::vector<std::string> entries;
  std::string text;                  // the list's text after filling
  std::optional<std::string> error;  // the report when the fill failed (what was listed stays)
};

inline constexpr const char* kSkinsListError =
    "Warning (Non Fatal): Player Optional Campaign Skins could not be found - make sure you have skins "
    "in \\Campaigns\\CampaignData\\skins and or that you have installed any skins packs";
inline constexpr const char* kWeatherListError = "Weather List Creation error";

// `skinFiles` / `weatherFiles` are the folders' file names in listing order; nullopt when the
// folder cannot be read.
ListFill FillSkinsList(const ScreenVars& sv, const std::string& playerCraft,
                       const std::optional<std::vector<std::string>>& skinFiles);
ListFill FillWeatherList(const ScreenVars& sv, const std::string& playerNation,
                         const std::optional<std::vector<std::string>>& weatherFiles);

// Applies a clicked entry; returns whether the kind's tick mark is shown afterwards.
bool ApplySkinChoice(ScreenVars& sv, const std::string& entry, const std::string& playerCraft);
bool ApplyWeatherChoice(ScreenVars& sv, const std::string& entry);

}  // namespace drav::forms
