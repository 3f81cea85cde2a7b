#include "manager/quickcombat/mission/CoursePoints.h"

#include "manager/records/LatLonText.h"

namespace drav::quickcombat {
namespace {

struct Degrees {
  double lat = 0;
  double lon = 0;
};

// The start location in degrees; mends decimal commas in the state's texts first.
Degrees Start(QCMissionState& s) {
  const double lat = records::SimLatLonToDegrees(s.StartLat, false);
  const double lon = records::SimLatLonToDegrees(s.StartLon, true);
  return {lat, lon};
}

// All eight texts at once, after every value is known, so a failed reading changes none of them.
void Put(QCMissionState& s, const std::array<Degrees, 4>& p) {
  std::string* lats[] = {&s.CourseLat1, &s.CourseLat2, &s.CourseLat3, &s.CourseLat4};
  std::string* lons[] = {&s.CourseLon1, &s.CourseLon2, &s.CourseLon3, &s.CourseLon4};
  for (std::size_t k = 0; k < p.size(); ++k) {
    *lats[k] = records::DegreesToSimLat(p[k].lat);
    *lons[k] = records::DegreesToSimLon(p[k].lon);
  }
}

// Points at 1, 2, 3 and 8 offsets along one line away from the start.
void StretchedLine(QCMissionState& s) {
  const Degrees o = Start(s);
  const double a = s.LatOffset, n = s.LonOffset;
  Put(s, {{{o.lat + a, o.lon + n},
           {o.lat + 2 * a, o.lon + 2 * n},
           {o.lat + 3 * a, o.lon + 3 * n},
           {o.lat + 8 * a, o.lon + 8 * n}}});
}

// Three coordinates drawn at random around the start; the draws are degrees as they come, not
// scaled by the offsets.
void FreeFlight(QCMissionState& s, const Degrees& o, const std::string& nation,
                const std::array<float, 4>& r) {
  const double a = s.LatOffset, n = s.LonOffset;
  const double r1 = r[0], r2 = r[1], r3 = r[2], r4 = r[3];
  const double lon1 = nation == "Germany" ? o.lon - r1 : o.lon + r1;
  Put(s, {{{o.lat + a, lon1},
           {o.lat + r2, o.lon + n},
           {o.lat - r4, o.lon - r3},
           {o.lat + 5 * a, o.lon + 5 * n}}});
}

}  // namespace

void CoursePointsAroundHomeField(QCMissionRun& run) {
  QCMissionState& s = run.state;
  const Degrees o = Start(s);
  const double a = s.LatOffset, n = s.LonOffset;
  Put(s,
      {{{o.lat + a, o.lon - n}, {o.lat + a, o.lon + n}, {o.lat - a, o.lon}, {o.lat + 2 * a, o.lon + 2 * n}}});
}

void FreeFlightCoursePoints(QCMissionState& s, const std::string& nation, const std::array<float, 4>& r) {
  FreeFlight(s, Start(s), nation, r);
}

void RandomCoursePointsAroundHomeField(QCMissionRun& run) {
  QCMissionState& s = run.state;
  if (run.screen.QCType != "Free Flight") {
    StretchedLine(s);
    return;
  }
  // The start is read before the draws, so an unreadable text takes none of them.
  const Degrees o = Start(s);
  std::array<float, 4> draws{};
  for (float& d : draws) d = run.ctx.random.Rnd();
  FreeFlight(s, o, run.ctx.shell.Shell().GPlayerNation, draws);
}

}  // namespace drav::quickcombat
