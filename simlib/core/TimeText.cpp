#include "simlib/core/TimeText.h"

namespace vrt {

namespace {
WallClockFn g_clock = nullptr;
}

void SetWallClock(WallClockFn clock) { g_clock = clock; }

std::time_t WallClockNow() { return g_clock ? g_clock() : std::time(nullptr); }

KdString SecondsToMMSS(int seconds) {
  KdString s;
  s.Format("%02d:%02d", seconds / 60, seconds % 60);
  return s;
}

KdString SecondsToHMS(int seconds) {
  KdString s;
  s.Format("%d:%02d:%02d", seconds / 3600, (seconds / 60) % 60, seconds % 60);
  return s;
}

KdString SecondsToHM(int seconds) {
  KdString s;
  s.Format("%d:%02d", seconds / 3600, (seconds / 60) % 60);
  return s;
}

KdString DateNumberText(int dateNumber) {
  KdString s;
  s.Format("%d/%d/%d", (dateNumber / 100) % 100, dateNumber % 100, dateNumber / 10000);
  return s;
}

KdString TimestampText(const std::tm& t) {
  KdString s;
  s.Format("%04d/%02d/%02d %02d:%02d:%02d.000Z", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
           t.tm_min, t.tm_sec);
  return s;
}

KdString UtcTimestamp() {
  std::time_t now = WallClockNow();
  std::tm t{};
  gmtime_r(&now, &t);
  return TimestampText(t);
}

}  // namespace vrt
