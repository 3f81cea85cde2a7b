#include "manager/quickcombat/scenario/ScenarioText.h"

#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::scenario {

using namespace drav::runtime;

namespace {

// Position (from 1) of `marker` at or after `start`, in any letter case; a missing marker is a
// damaged line.
long Find(std::string_view line, std::string_view marker, long start = 1) {
  const long at = InStr(start, line, marker, Compare::kText);
  if (at == 0) throw VbError(VbErrorCode::kInvalidProcedureCall, "missing " + std::string(marker));
  return at;
}

// Item `i` of a split text; a text without it is damaged.
const std::string& Piece(const std::vector<std::string>& parts, std::size_t i) {
  if (i >= parts.size()) throw VbError(VbErrorCode::kSubscriptOutOfRange, "missing item");
  return parts[i];
}

void RemoveFirstNoCase(std::string& text, std::string_view part) {
  const long at = InStr(text, part, Compare::kText);
  if (at > 0) text.erase(static_cast<std::size_t>(at - 1), part.size());
}

// The text before the first `mark`, or the whole text without one.
std::string Before(std::string_view text, std::string_view mark) {
  const long at = InStr(text, mark);
  return at > 0 ? Left(text, at - 1) : std::string(text);
}

}  // namespace

bool IsCurrentVersion(std::string_view paramsLine) {
  return InStr(paramsLine, "<Params Version=\"4.0\"", Compare::kText) > 0;
}

std::string ElementText(std::string_view line) {
  const long open = Find(line, ">");
  std::string text = Mid(line, open + 1);
  const long close = InStr(text, ">"), next = InStr(text, "<");
  long cut = 0;
  if (close > 0 && next > 0)
    cut = std::min(close, next);
  else
    cut = close > 0 ? close : next;
  return cut > 0 ? Left(text, cut - 1) : text;
}

std::string OverviewPiece(std::string_view line) {
  std::string piece = Before(Before(line, "<"), ">");
  if (piece.find("Loadout") != std::string::npos) piece = "You will be flying: " + piece;
  return piece;
}

PlayerUnit PlayerUnitOf(std::string_view line) {
  const long type = Find(line, "Type=");
  const long isPlayer = Find(line, "IsPlayer=");
  PlayerUnit unit;
  unit.craft = Replace(Mid(line, type + 6, isPlayer - 2 - (type + 6) + 1), "\"", "");
  for (std::string_view suffix :
       {"_Sqd", "_QC1", "_SQ1", "_SQ2", "_SQ3", "_SQ4", "_AC1", "_AC2", "_AC3", "_AC4"})
    RemoveFirstNoCase(unit.craft, suffix);
  unit.payload = CInt(Mid(line, Find(line, "Payload=") + 9, 1));
  return unit;
}

WaypointPosition WaypointPositionOf(std::string_view line) {
  WaypointPosition p;
  const long lat = Find(line, "Lat=") + 5;
  p.lat = Mid(line, lat, Find(line, "&quot;\" Lon=", lat) - lat);
  const long lon = Find(line, "Lon=") + 5;
  long end = 0;
  for (std::string_view ending : {"&quot;\" Alt=", "&quot;\"/>", "&quot;\" FormUp="}) {
    end = InStr(lon, line, ending, Compare::kText);
    if (end > 0) break;
  }
  if (end == 0) throw VbError(VbErrorCode::kInvalidProcedureCall, "waypoint without its longitude's end");
  p.lon = Mid(line, lon, end - lon);
  return p;
}

std::string ParamsValue(std::string_view line, std::string_view name, std::string_view next) {
  const long from = Find(line, name);
  const long to = Find(line, next, from);
  return Piece(Split(Mid(line, from, to - from), "\""), 1);
}

DateTexts DateTextsOf(std::string_view value) {
  const std::vector<std::string> parts = Split(value, "/");
  return {Piece(parts, 0), Piece(parts, 1), Piece(parts, 2)};
}

int16_t HourOf(std::string_view value) {
  const std::vector<std::string> parts = Split(value, ":");
  const int16_t hour = CInt(Piece(parts, 0));
  (void)CInt(Piece(parts, 1));
  return hour;
}

bool IsNightHour(int16_t hour) { return hour > 20 || hour < 4; }

std::optional<std::string> SeasonOfMonth(int month) {
  if (month >= 4 && month <= 6) return "Spring";
  if (month >= 7 && month <= 9) return "Summer";
  if (month >= 10 && month <= 12) return "Autumn";
  if (month >= 1 && month <= 3) return "Winter";
  return std::nullopt;
}

std::string WeatherDisplayName(std::string_view file) {
  std::string name = Replace(file, ".xml", "");
  name = Replace(name, "_", " ");
  name = Replace(name, "VRT", "VRT ");
  name = Replace(name, "Mission", " Mission ");
  return Replace(name, "Vrt", "");
}

std::optional<std::string> PokedLine(std::string_view line, std::string_view keyStart,
                                     std::string_view keyEnd, std::string_view text) {
  // The end key is looked for after the start key: one standing before it would put the kept
  // tail's copy of the value back into the line at every edit.
  const long c = InStr(line, keyStart);
  const long d = c == 0 ? 0 : InStr(c + static_cast<long>(keyStart.size()), line, keyEnd);
  if (c == 0 || d == 0 || InStr(line, "/-->") > 0 || InStr(line, "<!--") > 0) return std::nullopt;
  const long a = static_cast<long>(keyStart.size()), n = static_cast<long>(line.size());
  // Only one attribute's value: the text replaced holds no quote and a quote closes it, so that
  // a line with its attributes run together keeps the ones between the keys.
  if (d - 1 < a + c || line[static_cast<std::size_t>(d - 2)] != '"' ||
      Mid(line, a + c, d - 1 - (a + c)).find('"') != std::string::npos)
    return std::nullopt;
  return Left(line, a + c - 1) + std::string(text) + Right(line, n - d + 2);
}

namespace {

void ReadInto(const std::vector<std::string>& file, ScenarioFile& out) {
  constexpr std::size_t kReadLines = 100, kOverviewLines = 11;
  // Where the reading found its lines (from 1; 0 when not met).
  std::size_t params = 0, title = 0, subtitle = 0, overview = 0, overviewEnd = 0;
  bool waypoint = false;
  for (std::size_t i = 1; i <= file.size() && i <= kReadLines && !waypoint; ++i) {
    const std::string& line = file[i - 1];
    // The mission ends there for the weather edit too, which keeps nothing after it.
    if (line == "</Mission>") break;
    // The markers are met in any letter case; the line is folded once for all of them.
    const std::string folded = LCase(line);
    const auto holds = [&folded](std::string_view marker) {
      return folded.find(marker) != std::string::npos;
    };
    if (holds("<params")) {
      if (!IsCurrentVersion(line)) {
        out.otherFormat = true;
        return;
      }
      params = i;
    }
    if (holds("<title")) title = i;
    if (holds("<subtitle")) subtitle = i;
    if (holds("<overview")) overview = i;
    if (holds("</overview")) overviewEnd = i;
    if (holds("isplayer")) {
      out.player = PlayerUnitOf(line);
      out.hasPlayer = true;
    }
    if (holds("<waypoint type=")) {
      out.waypoint = WaypointPositionOf(line);
      out.hasWaypoint = waypoint = true;
    }
  }
  if (!waypoint || params == 0 || title == 0 || subtitle == 0 || overview == 0)
    throw VbError(VbErrorCode::kSubscriptOutOfRange, "scenario file without its opening lines");
  const auto line = [&](std::size_t i) -> const std::string& { return file[i - 1]; };
  out.title = ElementText(line(title));
  out.subtitle = ElementText(line(subtitle));
  out.overview = ElementText(line(overview));
  for (std::size_t i = overview + 1; i <= overviewEnd && i <= overview + kOverviewLines; ++i)
    out.overview += ".  " + OverviewPiece(line(i));
  const std::string& p = line(params);
  out.date = DateTextsOf(ParamsValue(p, "Date=", "Time="));
  out.day = CInt(out.date.day);
  out.month = CInt(out.date.month);
  out.year = CInt(out.date.year);
  out.hour = HourOf(ParamsValue(p, "Time=", "Weather="));
  out.weather = ParamsValue(p, "Weather=", "Multiplayer=");
}

}  // namespace

ScenarioFile ReadScenarioFile(const std::vector<std::string>& file) {
  ScenarioFile out;
  try {
    ReadInto(file, out);
  } catch (const VbError&) {
    out.damaged = true;
  }
  return out;
}

PokedFile PokedMissionLines(const std::vector<std::string>& file, std::string_view keyStart,
                            std::string_view keyEnd, std::string_view text, std::size_t maxLines) {
  PokedFile out;
  for (const std::string& original : file) {
    if (out.lines.size() == maxLines) {
      out.tooLong = true;
      return out;
    }
    std::string line = original;
    // Only a parameters line: the keys in a title or an overview are that text's own words.
    const auto poked =
        ContainsNoCase(line, "<Params") ? PokedLine(line, keyStart, keyEnd, text) : std::nullopt;
    if (poked) {
      line = *poked;
      out.changed.push_back(line);
    }
    out.lines.push_back(line);
    if (line == "</Mission>") {
      out.closed = true;
      return out;
    }
  }
  out.tooLong = out.lines.size() == maxLines;
  return out;
}

}  // namespace drav::scenario
