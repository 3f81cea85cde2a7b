#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/Strings.h"

namespace drav::world {

// `s` with its first `find` (letter case ignored) replaced by `with`.
inline std::string ReplaceFirstNoCase(const std::string& s, const std::string& find,
                                      const std::string& with) {
  const long at = runtime::InStr(s, find, runtime::Compare::kText);
  if (at == 0) return s;
  const auto start = static_cast<std::size_t>(at - 1);
  return s.substr(0, start) + with + s.substr(start + find.size());
}

// Skill and morale of an AI flight from its squadron's quality and morale trend (texts tested
// without regard to case, a later hit overriding); the outer distance of a waiting flight's
// ground-alert waypoint goes with the quality and stays as it was when no quality word is found.
struct FlightRating {
  int16_t skill = 2;
  int16_t morale = 5;
};

inline FlightRating RateQuality(const std::string& quality, const std::string& trend,
                                int16_t* outerDistance = nullptr) {
  struct Level {
    const char* word;
    int16_t morale, skill, outer;
  };
  static constexpr Level kLevels[] = {
      {"poor", 5, 1, 4000}, {"average", 6, 2, 5000}, {"good", 7, 3, 6000}, {"elite", 8, 3, 7000}};
  FlightRating r;
  for (const Level& level : kLevels) {
    if (!runtime::ContainsNoCase(quality, level.word)) continue;
    r.morale = level.morale;
    r.skill = level.skill;
    if (outerDistance != nullptr) *outerDistance = level.outer;
  }
  if (runtime::ContainsNoCase(trend, "poor")) --r.morale;
  if (runtime::ContainsNoCase(trend, "good")) ++r.morale;
  return r;
}

}  // namespace drav::world
