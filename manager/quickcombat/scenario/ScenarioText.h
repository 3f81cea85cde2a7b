#pragma once
// The text rules of a scenario file as the scenario screen reads it: the file is a mission file of
// one element per line, read as text with marker searches and position arithmetic between two
// markers on one line (no XML parsing, so a designer's hand-made file is read as the writers' own).
// Each function takes one line; a marker that is missing or out of order throws runtime::VbError,
// which ends the reading as a damaged file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drav::scenario {

// The parameters line of the one format the screen flies: `<Params Version="4.0"`.
bool IsCurrentVersion(std::string_view paramsLine);

// The text of an element that opens on the line: after the first ">", up to the next ">" or "<".
std::string ElementText(std::string_view line);
// A further line of the overview: before its first "<", then before its first ">"; a loadout line
// is introduced as the player's own.
std::string OverviewPiece(std::string_view line);

// The player's unit line: the craft's base name (quotes and the copy suffixes removed) and the
// one-digit payload.
struct PlayerUnit {
  std::string craft;
  int16_t payload = 0;
  bool operator==(const PlayerUnit&) const = default;
};
PlayerUnit PlayerUnitOf(std::string_view line);

// The first waypoint's position texts, without their seconds mark.
struct WaypointPosition {
  std::string lat, lon;
  bool operator==(const WaypointPosition&) const = default;
};
WaypointPosition WaypointPositionOf(std::string_view line);

// The quoted value of the attribute `name` (such as "Date=") of the parameters line, read up to
// the attribute `next` that follows it.
std::string ParamsValue(std::string_view line, std::string_view name, std::string_view next);

// The parameters' date, month/day/year, as its three texts.
struct DateTexts {
  std::string month, day, year;
  bool operator==(const DateTexts&) const = default;
};
DateTexts DateTextsOf(std::string_view value);
// The hour of a time "hour:minute" (both must be whole numbers).
int16_t HourOf(std::string_view value);
// Before 04:00 and from 21:00 a flight is flown at night.
bool IsNightHour(int16_t hour);

// The season of a month; nullopt outside 1 to 12.
std::optional<std::string> SeasonOfMonth(int month);

// How the screen names a weather file: "VRTDynamicMissionWeather.xml" is "VRT Dynamic Mission
// Weather", "JDX_Clear Day Spring.xml" is "JDX Clear Day Spring".
std::string WeatherDisplayName(std::string_view file);

// A line with the text between `keyStart` and the character before the `keyEnd` that follows it
// replaced by `text`; nullopt when the line lacks a key (or `keyEnd` stands only before
// `keyStart`), is a comment line, or the text between is not one quoted value (a quote in it, or
// none right before `keyEnd`).
std::optional<std::string> PokedLine(std::string_view line, std::string_view keyStart,
                                     std::string_view keyEnd, std::string_view text);

// What the scenario screen reads of a whole scenario file, before anything is shown. The reading
// looks at the first 100 lines up to the first waypoint, and not past a "</Mission>" line; a file
// of another format stops at its parameters line (`otherFormat`). A file without its opening lines
// or with a damaged one is `damaged`; the player's unit and the waypoint met before the damage are
// kept, as the screen uses them either way.
struct ScenarioFile {
  bool damaged = false;
  bool otherFormat = false;
  bool hasPlayer = false;  // the last unit line marked IsPlayer
  PlayerUnit player;
  bool hasWaypoint = false;
  WaypointPosition waypoint;
  std::string title, subtitle, overview;
  DateTexts date;
  int16_t day = 0, month = 0, year = 0, hour = 0;
  std::string weather;  // the Weather attribute as it stands
  bool operator==(const ScenarioFile&) const = default;
};
ScenarioFile ReadScenarioFile(const std::vector<std::string>& file);

// The weather edit of a whole file: every parameters line ("<Params") that holds both keys poked, the file
// ending at its "</Mission>" line. `closed` is false when that line is missing within `maxLines` lines
// (`tooLong` when the file ran past them); `changed` lists the poked lines as they became.
struct PokedFile {
  std::vector<std::string> lines, changed;
  bool closed = false, tooLong = false;
};
PokedFile PokedMissionLines(const std::vector<std::string>& file, std::string_view keyStart,
                            std::string_view keyEnd, std::string_view text, std::size_t maxLines);

}  // namespace drav::scenario
