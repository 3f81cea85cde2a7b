#include "host/HostMission.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace drav::host {

namespace {

constexpr double kMetresPerLongitudeUnit = 0.006232854952280997;
constexpr double kMetresPerNorthUnit = 1.0 / 128.0;

struct Flat {
  double east;
  double north;
};

Flat PointAt(const int32_t* p) { return Flat{p[1] * kMetresPerLongitudeUnit, p[0] * kMetresPerNorthUnit}; }

double DistanceToSegment(const Flat& p, const Flat& a, const Flat& b) {
  const double de = b.east - a.east;
  const double dn = b.north - a.north;
  const double length2 = de * de + dn * dn;
  double t = length2 > 0.0 ? ((p.east - a.east) * de + (p.north - a.north) * dn) / length2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return std::hypot(p.east - (a.east + t * de), p.north - (a.north + t * dn));
}

}  // namespace

int32_t FrontLineSideOf(const int32_t* line, std::size_t pointCount, const int32_t* at) {
  if (line == nullptr || at == nullptr || pointCount < 2) return -1;
  const Flat p = PointAt(at);
  double best = std::numeric_limits<double>::max();
  std::size_t nearest = 0;
  for (std::size_t i = 0; i + 1 < pointCount; ++i) {
    const double d = DistanceToSegment(p, PointAt(line + 3 * i), PointAt(line + 3 * (i + 1)));
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  Flat a = PointAt(line + 3 * nearest);
  Flat b = PointAt(line + 3 * (nearest + 1));
  if (b.north < a.north) std::swap(a, b);
  const double cross = (b.east - a.east) * (p.north - a.north) - (b.north - a.north) * (p.east - a.east);
  return cross > 0.0 ? 0 : 1;
}

void ReportDateTime(int year, int month, int day, int hour, int minute) {
  std::printf("VED3: date %04d-%02d-%02d %02d:%02d\n", year, month, day, hour, minute);
}

void ReportViewRange(int32_t range, int32_t half, int32_t threeQuarters) {
  std::printf("VED3: view range %d %d %d\n", range, half, threeQuarters);
}

void ReportMissionText(const std::string& text) {
  std::printf("VED3: mission text %zu bytes\n", text.size());
}

void ReportWeather(const std::string& path) { std::printf("VED3: weather %s\n", path.c_str()); }

void ReportObjects(const std::vector<uint32_t>& ids) {
  std::printf("VED3: objects %zu:", ids.size());
  for (uint32_t id : ids) std::printf(id >= 0x04010000u ? " 0x%08X" : " %u", id);
  std::printf("\n");
}

}  // namespace drav::host
