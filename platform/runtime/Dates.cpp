#include "platform/runtime/Dates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/runtime/VbError.h"

namespace drav::runtime {

namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// Days from 1970-01-01 of a proleptic Gregorian date (month 1-12).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

struct Civil {
  long y;
  unsigned m, d;
};
Civil CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

const long kEpochOffset = DaysFromCivil(1899, 12, 30);  // serial 0

long DayPart(Date date) { return static_cast<long>(std::trunc(date)); }
// Seconds into the day, rounded to the second as the toolkit shows them.
long SecondsOfDay(Date date) {
  const double frac = std::fabs(date - std::trunc(date));
  long s = std::lround(frac * 86400.0);
  return s >= 86400 ? 86399 : s;
}
Civil civil(Date date) { return CivilFromDays(DayPart(date) + kEpochOffset); }

Date SerialOf(long year, long month0, long day) {
  // month0 may be any value: carry whole years out of it.
  long y = year + (month0 >= 0 ? month0 / 12 : -((11 - month0) / 12));
  long m = month0 - (y - year) * 12;
  if (y < 100 || y > 9999)
    throw VbError(VbErrorCode::kInvalidProcedureCall, "Invalid procedure call or argument");
  const long serial = DaysFromCivil(y, static_cast<unsigned>(m + 1), 1) - kEpochOffset + (day - 1);
  const Civil c = CivilFromDays(serial + kEpochOffset);
  if (c.y < 100 || c.y > 9999)
    throw VbError(VbErrorCode::kInvalidProcedureCall, "Invalid procedure call or argument");
  return static_cast<Date>(serial);
}

// Day part and time part joined the toolkit's way: before day 0 the time still counts forward.
Date Combine(long days, double timeFraction) { return days >= 0 ? days + timeFraction : days - timeFraction; }

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

Date DateSerial(int year, int month, int day) {
  if (year >= 0 && year <= 29)
    year += 2000;
  else if (year >= 30 && year <= 99)
    year += 1900;
  return SerialOf(year, static_cast<long>(month) - 1, day);
}

Date TimeSerial(int hour, int minute, int second) {
  return (static_cast<double>(hour) * 3600 + minute * 60 + second) / 86400.0;
}

int Year(Date date) { return static_cast<int>(civil(date).y); }
int Month(Date date) { return static_cast<int>(civil(date).m); }
int Day(Date date) { return static_cast<int>(civil(date).d); }
int Weekday(Date date) {
  // Day 0 (30 December 1899) was a Saturday.
  long w = (DayPart(date) + 6) % 7;
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}
int Hour(Date date) { return static_cast<int>(SecondsOfDay(date) / 3600); }
int Minute(Date date) { return static_cast<int>(SecondsOfDay(date) / 60 % 60); }
int Second(Date date) { return static_cast<int>(SecondsOfDay(date) % 60); }

Date DateAdd(DateInterval interval, double number, Date date) {
  const long n = static_cast<long>(std::trunc(number));
  const double time = std::fabs(date - std::trunc(date));
  if (interval == DateInterval::kDay) {
    const long days = DayPart(date) + n;
    return Combine(days, time);
  }
  const Civil c = civil(date);
  const long months = (interval == DateInterval::kMonth ? n : n * 12) + static_cast<long>(c.m) - 1;
  const Date first = SerialOf(c.y, months, 1);
  const Civil target = CivilFromDays(static_cast<long>(first) + kEpochOffset);
  const long day = std::min<long>(c.d, daysInMonth(static_cast<int>(target.y), static_cast<int>(target.m)));
  return Combine(static_cast<long>(first) + day - 1, time);
}

long DateDiffDays(Date date1, Date date2) { return DayPart(date2) - DayPart(date1); }

std::string FormatDate(Date date, std::string_view pattern) {
  const Civil c = civil(date);
  std::string out;
  auto two = [](long v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02ld", v);
    return std::string(b);
  };
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char ch = pattern[i];
    std::size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == ch) ++run;
    switch (ch) {
      case 'd':
        if (run == 1)
          out += std::to_string(c.d);
        else if (run == 2)
          out += two(c.d);
        else if (run == 3)
          out += std::string(kDayNames[Weekday(date) - 1]).substr(0, 3);
        else
          out += kDayNames[Weekday(date) - 1];
        break;
      case 'm':
        if (run == 1)
          out += std::to_string(c.m);
        else if (run == 2)
          out += two(c.m);
        else if (run == 3)
          out += std::string(kMonthNames[c.m - 1]).substr(0, 3);
        else
          out += kMonthNames[c.m - 1];
        break;
      case 'y':
        if (run <= 2)
          out += two(c.y % 100);
        else
          out += std::to_string(c.y);
        break;
      case 'h':
        out += run == 1 ? std::to_string(Hour(date)) : two(Hour(date));
        break;
      case 'n':
        out += run == 1 ? std::to_string(Minute(date)) : two(Minute(date));
        break;
      case 's':
        out += run == 1 ? std::to_string(Second(date)) : two(Second(date));
        break;
      default:
        out.append(run, ch);
        break;
    }
    i += run;
  }
  return out;
}

std::string GeneralDate(Date date) {
  const bool hasTime = SecondsOfDay(date) != 0;
  if (DayPart(date) == 0 && hasTime) return FormatDate(date, "hh:nn:ss");
  return hasTime ? FormatDate(date, "dd/mm/yyyy hh:nn:ss") : FormatDate(date, "dd/mm/yyyy");
}

std::optional<Date> ParseDate(std::string_view text) {
  int d = 0, m = 0, y = 0, h = 0, n = 0, s = 0, used = 0;
  const std::string t(text);
  const int got = std::sscanf(t.c_str(), " %2d/%2d/%4d%n", &d, &m, &y, &used);
  if (got != 3) return std::nullopt;
  std::string_view rest = text.substr(static_cast<std::size_t>(used));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  if (!rest.empty()) {
    const std::string r(rest);
    int used2 = 0;
    if (std::sscanf(r.c_str(), "%2d:%2d:%2d%n", &h, &n, &s, &used2) != 3) {
      s = 0;
      if (std::sscanf(r.c_str(), "%2d:%2d%n", &h, &n, &used2) != 2) return std::nullopt;
    }
    std::string_view tail = rest.substr(static_cast<std::size_t>(used2));
    while (!tail.empty() && tail.front() == ' ') tail.remove_prefix(1);
    if (!tail.empty() || h > 23 || n > 59 || s > 59 || h < 0 || n < 0 || s < 0) return std::nullopt;
  }
  if (y < 100 || m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return std::nullopt;
  return DateSerial(y, m, d) + TimeSerial(h, n, s);
}

}  // namespace drav::runtime
