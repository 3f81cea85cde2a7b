#pragma once
// Texts of times and dates, and the library's wall clock.

#include <ctime>

#include "simlib/core/KdString.h"

namespace vrt {

// "62:05" for 3725 s: minutes are not wrapped at the hour.
KdString SecondsToMMSS(int seconds);
// "1:02:05".
KdString SecondsToHMS(int seconds);
// "1:02" (seconds dropped).
KdString SecondsToHM(int seconds);
// yyyymmdd as "m/d/yyyy".
KdString DateNumberText(int dateNumber);
// "1918/11/11 12:00:00.000Z".
KdString TimestampText(const std::tm& t);
KdString UtcTimestamp();

// The wall clock behind UtcTimestamp; a test or the stand-in host installs its own.
using WallClockFn = std::time_t (*)();
void SetWallClock(WallClockFn clock);
std::time_t WallClockNow();

}  // namespace vrt
