// The key names' table: the key IDs of the controls file, without Qt, for the file's reader too.

#include <array>
#include <initializer_list>

#include "keybinder/KeyNames.h"

namespace drav::keys {

namespace {

// Runs of consecutive codes with their names in code order.
struct Run {
  int first;
  std::initializer_list<const char*> names;
};

const std::array<Run, 25>& Runs() {
  static const std::array<Run, 25> runs = {{
      {0, {"None"}},
      {1,
       {"Left mouse button", "Right mouse button", "Control+Break", "Middle mouse button", "X1 mouse button",
        "X2 mouse button"}},
      {8, {"Backspace", "Tab"}},
      {12, {"Clear", "Enter"}},
      {16, {"Shift", "Control"}},
      {21, {"IME"}},
      {32,
       {"Space", "Page Up", "Page Down", "End", "Home", "Left", "Up", "Right", "Down", "Select", "Print",
        "Execute"}},
      {45, {"Insert", "Delete", "Help"}},
      {106, {"NumPadStar", "NumPadPlus", "NumPadSeperator", "NumPadMinus", "NumPadPeriod", "NumPadSlash"}},
      {160, {"Left Shift", "Right Shift", "Left CTRL", "Right CTRL", "Left Menu", "Right Menu"}},
      {166,
       {"Browser Back", "Browser Forward", "Browser Refresh", "Browser Stop", "Browser Search",
        "Browser Favorites", "Browser Start"}},
      {173,
       {"Volume Mute", "Volume Down", "Volume Up", "Next Track", "Previous Track", "Stop", "Pause",
        "Start Mail", "Select", "Start App 1", "Start App 2"}},
      {186, {"SemiColon", "Plus", "Comma", "Minus", "Period", "Slash", "Tilde"}},
      {219, {"LSquare", "Backslash", "RSquare", "Quote", "OEM8"}},
      {225, {"OEM9", "Backslash", "OEM10", "OEM11", "IME Process", "OEM12", "Packet"}},
      {246, {"Attn", "CrSel", "ExSel", "Erase EOF", "Play", "Zoom"}},
      {253, {"PA1", "Clear"}},
      // Keys without a name.
      {18, {"", "", ""}},
      {23, {"", "", ""}},
      {27, {"", "", "", "", ""}},
      {44, {""}},
      {91, {"", "", ""}},
      {95, {""}},
      {144, {"", ""}},
      {-1, {}},
  }};
  return runs;
}

}  // namespace

std::string GetKeyName(int code) {
  if ((code >= 48 && code <= 57) || (code >= 65 && code <= 90))
    return std::string(1, static_cast<char>(code));
  if (code >= 96 && code <= 105) return "NumPad" + std::to_string(code - 96);
  if (code >= 112 && code <= 135) return "F" + std::to_string(code - 111);
  if (code >= 146 && code <= 150) return "OEM " + std::to_string(code - 146);
  if (code >= 233 && code <= 245) return "OEM " + std::to_string(code - 220);
  for (const Run& r : Runs()) {
    if (r.first < 0 || code < r.first || code >= r.first + static_cast<int>(r.names.size())) continue;
    return *(r.names.begin() + (code - r.first));
  }
  return "Undefined";
}

bool IsKeyName(std::string_view id) {
  for (int code = 0; code < 256; ++code)
    if (!id.empty() && GetKeyName(code) == id) return true;
  return false;
}

}  // namespace drav::keys
