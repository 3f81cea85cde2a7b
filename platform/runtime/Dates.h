#pragma once
// The toolkit's Date: a double counting days from 30 December 1899 (day 0), the fraction being
// the time of day. Campaign dates are well after 1899, but earlier dates work too (their time
// part is stored as a positive fraction, as the toolkit stores it).

#include <optional>
#include <string>
#include <string_view>

namespace drav::runtime {

using Date = double;

enum class DateInterval { kDay, kMonth, kYear };

// Out-of-range months and days roll over into the neighbouring months and years (month 13 is
// January of the next year, day 0 the last day of the month before). Years 0-29 mean 2000-2029
// and 30-99 mean 1930-1999. Results outside the years 100-9999 raise InvalidProcedureCall.
Date DateSerial(int year, int month, int day);
Date TimeSerial(int hour, int minute, int second);

int Year(Date date);
int Month(Date date);
int Day(Date date);
// 1 = Sunday ... 7 = Saturday, as with the toolkit's default first day of the week.
int Weekday(Date date);
int Hour(Date date);
int Minute(Date date);
int Second(Date date);

// A month or year step keeps the day when the target month has it, else takes its last day.
Date DateAdd(DateInterval interval, double number, Date date);
// Whole days between the two dates' calendar days (later minus earlier: positive when date2 is
// later).
long DateDiffDays(Date date1, Date date2);
bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int daysInMonth(int year, int month);

// Format with the codes d, dd, ddd, dddd, m, mm, mmm, mmmm, yy, yyyy, h, hh, n, nn, s, ss (English
// names); any other character is copied ("dd/mm/yyyy" gives "05/04/1917").
std::string FormatDate(Date date, std::string_view pattern);
// The general date and time form: "dd/mm/yyyy hh:mm:ss", without the time when it is midnight
// and without the date when it is day 0.
std::string GeneralDate(Date date);
// "d/m/yyyy" with optional " h:mm[:ss]", one- or two-digit day and month. nullopt when not a date.
std::optional<Date> ParseDate(std::string_view text);

}  // namespace drav::runtime
