#pragma once
// The captions that screens show in the player's own language: a German pilot's screens are
// captioned in German throughout, every other nation's in English. The screens take their captions
// from here, and the looks test holds a German screen to showing none of the English ones.

#include <string>

namespace drav {

struct NationCaption {
  const char* english;
  const char* german;
};

inline constexpr NationCaption kNationCaptions[] = {
    {"Active Airmen", "Aktive Flieger"},
    {"out of", "von"},
    {"Loadouts and Fuel", "Ladung und Treibstoff"},
    {"Player Flight", "eigener Schwarm"},
};

// The caption `english` in the language of a pilot of `nation`; a caption not in the table as it is.
inline std::string Captioned(const std::string& english, const std::string& nation) {
  if (nation != "Germany") return english;
  for (const NationCaption& c : kNationCaptions)
    if (english == c.english) return c.german;
  return english;
}

}  // namespace drav
