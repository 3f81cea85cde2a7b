/*
 * Places the extra points of the player's course on the form: circling points near home and
 * target, and the escort's meeting and parting points. Each routine tests the plan first, then
 * adds its list items and fills its point from home and target degrees. A point whose conditions
 * fail keeps its earlier contents.
 */
#include "manager/missiongen/writer/EscortPoints.h"

#include "manager/records/LatLonText.h"
#include "platform/system/Random.h"

namespace drav::missiongen {
namespace {

// The placement steps in degrees, kept as the course plot derives them.
constexpr double kLatStep = 70.0 / 80.0 - 0.02;
// Comes to -0.67, against +0.855 for latitude. The minus sign reverses the longitude shift: from
// home 50, 2 to target 51, 3, the circle-up point lies at 50.0855, 1.933.
constexpr double kLonStep = -70.0 / 100.0 + 0.03;

// A fraction in [0.2, 0.4) of the way out.
double LegFraction(sys::Random& random) { return (2.0 * random.Rnd() + 2.0) / 10.0; }

}  // namespace

void CircleUpPoint(CourseForm& form, const CoursePlanValues& p) {
  if (p.GSquadronTransferring != 0 || !p.HasTarget || p.GPoorWeatherPlayerFlight != 0) return;
  form.WaypointList.push_back("Circle Up Waypoint U");
  form.WaypointList.push_back("Circle Up Waypoint U Alt");
  const double lat = OffsetInCourseDirection(p.HomeLat, p.HomeLat, p.TargetLat, kLatStep / 10);
  const double lon = OffsetInCourseDirection(p.HomeLon, p.HomeLon, p.TargetLon, kLonStep / 10);
  form.CircleUp = CoursePointFromDegrees(form.Frame, lat, lon);
}

void CircleDownPoint(CourseForm& form, const CoursePlanValues& p) {
  // Cleared before the tests, so plotting again with a plan that no longer qualifies drops the
  // earlier -1.
  form.CircleDownPlanned = 0;
  const bool groundAttack = p.GMissionType == "Railyard Attack" || p.GMissionType == "Airfield Attack" ||
                            p.GMissionType == "Ground Forces Attack" || p.GMissionType == "Close Air Support";
  if (!groundAttack || p.GCraftSeats != "Single Seater" || p.GPlayerRole == "Bomber" ||
      p.PlayerFlightEscorts != 0)
    return;
  form.CircleDownPlanned = -1;
  form.WaypointList.push_back("Circle Down Waypoint D");
  form.WaypointList.push_back("Circle Down Waypoint D Alt");
  const double lat = OffsetInCourseDirection(p.TargetLat, p.HomeLat, p.TargetLat, kLatStep / 12);
  const double lon = OffsetInCourseDirection(p.TargetLon, p.HomeLon, p.TargetLon, kLonStep / 12);
  form.CircleDown = CoursePointFromDegrees(form.Frame, lat, lon);
}

void EscortPoints(CourseForm& form, const CoursePlanValues& p, sys::Random& random) {
  if (p.PlayerFlightEscorts != -1 || p.GSquadronTransferring != 0) return;

  if (p.GMissionType == "Reconnaisance") {
    form.WaypointList.push_back("Escort Waypoint 2");
    form.WaypointList.push_back("Escort Waypoint 2 Alt");
    // Here the texts are the source and the degrees are read from them, the reverse of
    // CoursePointFromDegrees, so the front point's text is kept exactly. Both texts must be
    // present, otherwise the point is set off from the target.
    if (p.TargetType1 == "frontsectors" && !form.FrontPointLat.empty() && !form.FrontPointLon.empty()) {
      CoursePoint& w = form.EscortWaypoint2;
      w.Lat = form.FrontPointLat;
      w.Lon = form.FrontPointLon;
      w.LatDeg = records::SimLatLonToDegrees(w.Lat, false);
      w.LonDeg = records::SimLatLonToDegrees(w.Lon, true);
      const MapPoint m = MapPosition(form.Frame, w.LatDeg, w.LonDeg);
      w.MapX = m.x;
      w.MapY = m.y;
    } else {
      const double lat = OffsetInCourseDirection(p.TargetLat, p.HomeLat, p.TargetLat, kLatStep / 6);
      const double lon = OffsetInCourseDirection(p.TargetLon, p.HomeLon, p.TargetLon, kLonStep / 6);
      form.EscortWaypoint2 = CoursePointFromDegrees(form.Frame, lat, lon);
    }
  }

  form.WaypointList.push_back("Escort Attach Waypoint A");
  form.WaypointList.push_back("Escort Attach Waypoint A Alt");
  // A draw of 0.5 gives 0.3 of the way; with home latitude 50 and target 52 that is 50.6, plus an
  // offset of 0.005.
  const double f = LegFraction(random);
  form.EscortAttach =
      CoursePointFromDegrees(form.Frame, PointAlongLeg(p.HomeLat, p.TargetLat, f, 2.0 / 80 - 0.02),
                             PointAlongLeg(p.HomeLon, p.TargetLon, f, -3.0 / 100 + 0.03));
  // Waypoint 1 takes over the attach point's texts, so both name the same place.
  form.Waypoint1Lat = form.EscortAttach.Lat;
  form.Waypoint1Lon = form.EscortAttach.Lon;

  form.WaypointList.push_back("Escort Detach Waypoint D");
  form.WaypointList.push_back("Escort Detach Waypoint D Alt");
  // A fresh draw from the same range, so the detach point may lie nearer home than the attach
  // point.
  const double g = LegFraction(random);
  form.EscortDetach =
      CoursePointFromDegrees(form.Frame, PointAlongLeg(p.HomeLat, p.TargetLat, g, -3.0 / 80 - 0.02),
                             PointAlongLeg(p.HomeLon, p.TargetLon, g, 2.0 / 100 + 0.03));
}

}  // namespace drav::missiongen
