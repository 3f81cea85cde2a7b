#pragma once
// Building blocks of the mission XML text: value escaping, the waypoint type words that the library's mission
// reader accepts, and the failure that a flight writer raises when a value cannot go into the file.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace drav::missiongen {

// A flight or document section that cannot be written as asked (a pattern word that is no waypoint
// type, a counter past its range). The writer that raised it reports it; nothing half-built of that
// section reaches the mission text.
class MissionWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Line end of every line of the mission text.
inline constexpr std::string_view kCrLf = "\r\n";

// A value for an attribute between double quotes: '&', '<', '>' and '"' become entities (the
// apostrophe stays, as the minutes mark of every position needs no escaping there), and tab, CR and
// LF become character references so that every element stays on its own line. Other control
// characters, which XML does not allow, become '?'. Windows-1252 letters pass unchanged.
std::string XmlAttr(std::string_view value);
// Element text (title, overview): '&', '<' and '>' escaped; line breaks are kept as the text has them.
std::string XmlText(std::string_view value);

// Whether `word` names a waypoint type of the library's reader (letter case ignored, no blanks
// trimmed). The reader's placeholders "invalid" and "missing" are not types a route may use.
bool IsWaypointType(std::string_view word);
// The waypoint type words, in the library's table order (codes 2 to 33).
std::span<const std::string_view> WaypointTypeWords();

// A mission type's waypoint pattern as the data files store it, double quotes included
// ("\"startloop\""): the word between the quotes when it is a waypoint type, or empty for "\"\""
// (no such waypoint). A word without quotes is taken as it stands. Throws MissionWriteError for
// anything else, naming the word.
std::string CheckedPatternWord(std::string_view pattern);

}  // namespace drav::missiongen
