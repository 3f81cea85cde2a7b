#pragma once
// The mission types as the player reads them. The stored type names (the mission type files, the
// planner's and the judging's tests of them) keep their own spelling, "Reconnaisance"; what a
// screen or a report shows spells it right.

#include <string>

namespace drav {

inline std::string ShownMissionWords(std::string text) {
  static const std::string stored = "Reconnaisance";
  for (std::size_t at = text.find(stored); at != std::string::npos; at = text.find(stored, at))
    text.replace(at, stored.size(), "Reconnaissance");
  return text;
}

}  // namespace drav
