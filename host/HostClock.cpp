#include "host/HostClock.h"

#include <strings.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace drav::host {

namespace {

namespace fs = std::filesystem;

// Whole files read for their first element attributes only; a mission larger than this is not
// read for its date.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

bool ReadInt(std::string_view text, int& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool ValidDate(int year, int month, int day) {
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month != 2 || day <= 28 || leap;
}

bool ValidTime(int hour, int minute, int second) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// Splits `text` at `separator`.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::optional<std::string> ReadText(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMaxFileBytes || ec) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of attribute `name` of the first element `tag` in `text`, names without regard to
// case; nothing when absent.
std::optional<std::string> Attribute(const std::string& text, const char* tag, const char* name) {
  const std::string open = std::string("<") + tag;
  for (std::size_t at = 0; at + open.size() <= text.size(); ++at) {
    if (strncasecmp(text.c_str() + at, open.c_str(), open.size()) != 0) continue;
    const char next = text[at + open.size()];
    if (next != ' ' && next != '\t' && next != '\r' && next != '\n') continue;
    const std::size_t end = text.find('>', at);
    const std::string element = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const std::size_t nameLength = std::char_traits<char>::length(name);
    for (std::size_t i = 0; i + nameLength < element.size(); ++i) {
      const char before = i ? element[i - 1] : ' ';
      if ((before != ' ' && before != '\t' && before != '\r' && before != '\n') ||
          strncasecmp(element.c_str() + i, name, nameLength) != 0)
        continue;
      std::size_t j = i + nameLength;
      while (j < element.size() && element[j] == ' ') ++j;
      if (j >= element.size() || element[j] != '=') continue;
      ++j;
      while (j < element.size() && element[j] == ' ') ++j;
      if (j >= element.size() || (element[j] != '"' && element[j] != '\'')) continue;
      const std::size_t close = element.find(element[j], j + 1);
      if (close == std::string::npos) return std::nullopt;
      return element.substr(j + 1, close - j - 1);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// `relative` (back-slashes or slashes) below `base`, each part matched without regard to case as
// the installation's file names are.
std::optional<fs::path> FindNoCase(const fs::path& base, const std::string& relative) {
  std::string text = relative;
  std::replace(text.begin(), text.end(), '\\', '/');
  fs::path at = base;
  for (std::string_view part : Split(text, '/')) {
    if (part.empty() || part == ".") continue;
    std::error_code ec;
    if (fs::exists(at / part, ec)) {
      at /= part;
      continue;
    }
    std::optional<fs::path> match;
    for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (name.size() == part.size() && strncasecmp(name.c_str(), part.data(), part.size()) == 0) {
        match = it->path();
        break;
      }
    }
    if (!match) return std::nullopt;
    at = *match;
  }
  return at;
}

}  // namespace

int64_t CalendarSeconds(int year, int month, int day, int hour, int minute, int second) {
  // Days from 1970-01-01 of a Gregorian date (era-based count of March-first years).
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yearOfEra = y - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const int64_t days = static_cast<int64_t>(era) * 146097 + dayOfEra - 719468;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::optional<int64_t> ParseClock(const std::string& text) {
  int64_t seconds = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec == std::errc() && ptr == text.data() + text.size()) return seconds;
  const std::vector<std::string_view> dateTime = Split(text, 'T');
  if (dateTime.size() > 2) return std::nullopt;
  const std::vector<std::string_view> date = Split(dateTime[0], '-');
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (date.size() != 3 || date[0].size() != 4 || !ReadInt(date[0], year) || !ReadInt(date[1], month) ||
      !ReadInt(date[2], day) || !ValidDate(year, month, day))
    return std::nullopt;
  if (dateTime.size() == 2) {
    const std::vector<std::string_view> time = Split(dateTime[1], ':');
    if (time.size() < 2 || time.size() > 3 || !ReadInt(time[0], hour) || !ReadInt(time[1], minute) ||
        (time.size() == 3 && !ReadInt(time[2], second)) || !ValidTime(hour, minute, second))
      return std::nullopt;
  }
  return CalendarSeconds(year, month, day, hour, minute, second);
}

std::optional<int64_t> MissionClock(const std::string& installFolder, const std::string& userFolder) {
  const std::optional<fs::path> simulationPath = FindNoCase(installFolder, "simulation.xml");
  if (!simulationPath) return std::nullopt;
  const std::optional<std::string> simulation = ReadText(*simulationPath);
  if (!simulation) return std::nullopt;
  std::string named = Attribute(*simulation, "Simulation", "missionXMLFile").value_or("");
  named.erase(0, named.find_first_not_of("\"'"));
  named.erase(named.find_last_not_of("\"'") + 1);
  std::optional<fs::path> missionPath;
  if (named.empty()) {
    missionPath = FindNoCase(userFolder, "missions/_mission.xml");
  } else if (named.front() == '/') {
    missionPath = fs::path(named);
  } else if (named.size() < 2 || named[1] != ':') {
    if (fs::path(named).extension().empty() && named.find('.') == std::string::npos) named += ".xml";
    missionPath = FindNoCase(installFolder, "missions/" + named);
  }
  if (!missionPath) return std::nullopt;
  const std::optional<std::string> mission = ReadText(*missionPath);
  if (!mission) return std::nullopt;
  const std::optional<std::string> dateText = Attribute(*mission, "Params", "Date");
  const std::optional<std::string> timeText = Attribute(*mission, "Params", "Time");
  if (!dateText || !timeText) return std::nullopt;
  const std::vector<std::string_view> date = Split(*dateText, '/');
  const std::vector<std::string_view> time = Split(*timeText, ':');
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  if (date.size() != 3 || time.size() != 2 || !ReadInt(date[0], month) || !ReadInt(date[1], day) ||
      !ReadInt(date[2], year) || !ReadInt(time[0], hour) || !ReadInt(time[1], minute) ||
      !ValidDate(year, month, day) || !ValidTime(hour, minute, 0))
    return std::nullopt;
  return CalendarSeconds(year, month, day, hour, minute, 0);
}

}  // namespace drav::host
