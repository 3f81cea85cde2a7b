#include "host/HostMission.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace drav::host {

namespace {

constexpr double kMetresPerLongitudeUnit = 0.006232854952280997;
constexpr double kMetresPerNorthUnit = 1.0 / 128.0;

struct Flat {
  double east;
  double north;
};

Flat PointAt(const int32_t* p) { return Flat{p[1] * kMetresPerLongitudeUnit, p[0] * kMetresPerNorthUnit}; }

// The line's end segment from `inner` through `end`, carried on far beyond the end.
Flat Prolonged(const Flat& inner, const Flat& end) {
  constexpr double kFar_met = 1.0e8;
  const double de = end.east - inner.east, dn = end.north - inner.north;
  const double length = std::hypot(de, dn);
  if (length == 0.0) return end;
  return Flat{end.east + de / length * kFar_met, end.north + dn / length * kFar_met};
}

}  // namespace

// A ray due west from the point crosses the prolonged line an even number of times on the western
// side. Counting crossings, rather than asking which side of its nearest segment the point lies,
// keeps a line that doubles back (a salient) from giving the ground beside the bend to the other side.
int32_t FrontLineSideOf(const int32_t* line, std::size_t pointCount, const int32_t* at) {
  if (line == nullptr || at == nullptr || pointCount < 2) return -1;
  const Flat p = PointAt(at);
  std::vector<Flat> points;
  points.reserve(pointCount + 2);
  points.push_back(Prolonged(PointAt(line + 3), PointAt(line)));
  for (std::size_t i = 0; i < pointCount; ++i) points.push_back(PointAt(line + 3 * i));
  points.push_back(Prolonged(PointAt(line + 3 * (pointCount - 2)), PointAt(line + 3 * (pointCount - 1))));
  bool east = false;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Flat& a = points[i];
    const Flat& b = points[i + 1];
    if ((a.north > p.north) == (b.north > p.north)) continue;
    const double crossing = a.east + (p.north - a.north) * (b.east - a.east) / (b.north - a.north);
    if (crossing <= p.east) east = !east;
  }
  return east ? 1 : 0;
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
