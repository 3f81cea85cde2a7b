#pragma once
// The optional skin lists of the quick combat's own and enemy craft: the skins folder's files
// that carry the craft's search text (and no marker of another variant), rebuilt only when the
// craft changes so that a choice survives repeated fills.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drav::quickcombat {

enum class SkinSide { kPlayer, kEnemy };

inline constexpr const char* kNoOptionalSkins = "None Available - Only Default";
inline constexpr const char* kDefaultSkin = "Default Skin";

// One list with what the screen keeps of it.
struct SkinList {
  std::vector<std::string> entries;
  std::string text;
  std::string builtFor;  // the craft list's text the list was built for
  std::string stem;      // prefix + craft stem, as the launcher rebuilds a file name from it
  int16_t found = 0;     // -1 when an optional skin is listed
};

struct SkinFillInputs {
  std::string craftText;  // the craft list's text
  std::string model;      // the craft's model name (record line 1)
  // The skins folder's file names in listing order; nullopt when it cannot be read.
  std::optional<std::vector<std::string>> files;
  // Whether the craft's skins carry the maker's prefix; nullopt when that cannot be told. Required:
  // FillSkinList refuses an empty one (std::logic_error) before it touches the list.
  std::function<std::optional<bool>(const std::string& model)> makerPrefix;
};

// Rebuilds `list` unless it was built for this craft. Returns the error message to show when the
// fill failed; the list then keeps what it held at that moment.
std::optional<std::string> FillSkinList(SkinSide side, SkinList& list, const SkinFillInputs& in);

}  // namespace drav::quickcombat
