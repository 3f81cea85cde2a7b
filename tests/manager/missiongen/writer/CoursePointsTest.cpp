#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/missiongen/writer/CoursePoints.h"
#include "manager/missiongen/writer/EscortPoints.h"
#include "manager/records/LatLonText.h"
#include "platform/system/Random.h"

using namespace drav::missiongen;

TEST(CoursePoints, MapPositionOfThePlannersFrame) {
  const MapFrame frame;
  const MapPoint p = MapPosition(frame, 48.0, 3.5);
  EXPECT_DOUBLE_EQ(p.x, 4070.0);
  EXPECT_DOUBLE_EQ(p.y, 4060.0);
  const MapPoint outside = MapPosition(frame, 56.0, -8.0);  // not clipped
  EXPECT_LT(outside.x, 0);
  EXPECT_LT(outside.y, 0);
}

TEST(CoursePoints, PointAlongLegAndOffsetInCourseDirection) {
  struct Case {
    double h, t, f, o, expected;
  } along[] = {
      {50.0, 51.0, 0.25, 0.0, 50.25},  // target north: outward is up
      {51.0, 50.0, 0.25, 0.0, 50.75},  // target south: outward is down
      {2.0, 3.0, 0.5, -0.1, 2.4},      // offset added after
      {2.0, 2.0, 0.5, 0.05, 2.05},     // same coordinate: only the offset
  };
  for (const Case& c : along) EXPECT_NEAR(PointAlongLeg(c.h, c.t, c.f, c.o), c.expected, 1e-12);
  EXPECT_DOUBLE_EQ(OffsetInCourseDirection(10.0, 1.0, 2.0, 0.5), 10.5);
  EXPECT_DOUBLE_EQ(OffsetInCourseDirection(10.0, 2.0, 1.0, 0.5), 9.5);
  EXPECT_DOUBLE_EQ(OffsetInCourseDirection(10.0, 2.0, 2.0, 0.5), 9.5);  // equal counts as not less
  EXPECT_DOUBLE_EQ(OffsetInCourseDirection(10.0, 1.0, 2.0, -0.5), 9.5);
}

TEST(CoursePoints, PointsCarryTextsDegreesAndMapPosition) {
  const CoursePoint p = CoursePointFromDegrees(MapFrame{}, 50.5, -1.25);
  EXPECT_EQ(p.Lat, "N50*30'0");
  EXPECT_EQ(p.Lon, "W1*15'0");
  EXPECT_DOUBLE_EQ(p.MapX, (-1.25 + 7.0) / 21.0 * 8140);
  EXPECT_DOUBLE_EQ(p.MapY, (55.0 - 50.5) / 14.0 * 8120);
}

namespace {

// Home at 50 N 2 E, target north-east of it at 50.5 N 3 E.
CoursePlanValues Plan() {
  CoursePlanValues p;
  p.HomeLat = 50.0;
  p.HomeLon = 2.0;
  p.TargetLat = 50.5;
  p.TargetLon = 3.0;
  p.GMissionType = "Close Air Support";
  p.GCraftSeats = "Single Seater";
  p.GPlayerRole = "Fighter";
  return p;
}

}  // namespace

TEST(EscortPoints, CircleUpLiesBesideHomeTowardsTheTargetAndAwayInLongitude) {
  CourseForm form;
  CircleUpPoint(form, Plan());
  EXPECT_EQ(form.WaypointList,
            (std::vector<std::string>{"Circle Up Waypoint U", "Circle Up Waypoint U Alt"}));
  EXPECT_NEAR(form.CircleUp.LatDeg, 50.0855, 1e-12);
  EXPECT_NEAR(form.CircleUp.LonDeg, 2.0 - 0.067, 1e-12);  // away from an eastern target
  EXPECT_EQ(form.CircleUp.Lat, drav::records::DegreesToSimLat(form.CircleUp.LatDeg));

  CoursePlanValues level = Plan();
  level.TargetLat = 50.0;  // same latitude: the step is subtracted
  CourseForm f2;
  CircleUpPoint(f2, level);
  EXPECT_NEAR(f2.CircleUp.LatDeg, 50.0 - 0.0855, 1e-12);

  for (auto change : {+[](CoursePlanValues& p) { p.GSquadronTransferring = -1; },
                      +[](CoursePlanValues& p) { p.HasTarget = false; },
                      +[](CoursePlanValues& p) { p.GPoorWeatherPlayerFlight = -1; }}) {
    CoursePlanValues p = Plan();
    change(p);
    CourseForm none;
    CircleUpPoint(none, p);
    EXPECT_TRUE(none.WaypointList.empty());
  }
}

TEST(EscortPoints, CircleDownOnlyForSingleSeatGroundAttackWithoutEscort) {
  CourseForm form;
  CircleDownPoint(form, Plan());
  EXPECT_EQ(form.CircleDownPlanned, -1);
  EXPECT_EQ(form.WaypointList,
            (std::vector<std::string>{"Circle Down Waypoint D", "Circle Down Waypoint D Alt"}));
  EXPECT_NEAR(form.CircleDown.LatDeg, 50.5 + 0.07125, 1e-12);
  EXPECT_NEAR(form.CircleDown.LonDeg, 3.0 - 0.67 / 12, 1e-12);

  for (auto change : {+[](CoursePlanValues& p) { p.GCraftSeats = "Two Seater"; },
                      +[](CoursePlanValues& p) { p.GPlayerRole = "Bomber"; },
                      +[](CoursePlanValues& p) { p.PlayerFlightEscorts = -1; },
                      +[](CoursePlanValues& p) { p.GMissionType = "Offensive Patrol"; }}) {
    CoursePlanValues p = Plan();
    change(p);
    CourseForm none;
    none.CircleDownPlanned = -1;
    CircleDownPoint(none, p);
    EXPECT_EQ(none.CircleDownPlanned, 0);
    EXPECT_TRUE(none.WaypointList.empty());
  }
  CoursePlanValues moving = Plan();
  moving.GSquadronTransferring = -1;  // moving airfield does not stop the circle-down point
  CourseForm f;
  CircleDownPoint(f, moving);
  EXPECT_EQ(f.CircleDownPlanned, -1);
}

TEST(EscortPoints, AttachAndDetachLieOneFifthToTwoFifthsOut) {
  CoursePlanValues p = Plan();
  p.PlayerFlightEscorts = -1;
  p.GMissionType = "Offensive Patrol";
  drav::sys::Random random(7);
  drav::sys::Random replay(7);
  const double f = (2.0 * replay.Rnd() + 2.0) / 10.0;
  const double g = (2.0 * replay.Rnd() + 2.0) / 10.0;
  CourseForm form;
  EscortPoints(form, p, random);
  EXPECT_EQ(form.WaypointList,
            (std::vector<std::string>{"Escort Attach Waypoint A", "Escort Attach Waypoint A Alt",
                                      "Escort Detach Waypoint D", "Escort Detach Waypoint D Alt"}));
  EXPECT_NEAR(form.EscortAttach.LatDeg, 50.0 + 0.5 * f + 0.005, 1e-12);
  EXPECT_NEAR(form.EscortAttach.LonDeg, 2.0 + 1.0 * f, 1e-12);
  EXPECT_NEAR(form.EscortDetach.LatDeg, 50.0 + 0.5 * g - 0.0575, 1e-12);
  EXPECT_NEAR(form.EscortDetach.LonDeg, 2.0 + 1.0 * g + 0.05, 1e-12);
  EXPECT_GE(f, 0.2);
  EXPECT_LT(f, 0.4);
  EXPECT_EQ(form.Waypoint1Lat, form.EscortAttach.Lat);
  EXPECT_EQ(form.Waypoint1Lon, form.EscortAttach.Lon);
}

TEST(EscortPoints, ReconnaissanceEscortGetsWaypointTwoOnTheFrontPoint) {
  CoursePlanValues p = Plan();
  p.PlayerFlightEscorts = -1;
  p.GMissionType = "Reconnaisance";
  p.TargetType1 = "frontsectors";
  drav::sys::Random random(1);
  CourseForm form;
  form.FrontPointLat = "N50*30'15,5";
  form.FrontPointLon = "E2*45'0";
  EscortPoints(form, p, random);
  EXPECT_EQ(form.WaypointList.front(), "Escort Waypoint 2");
  EXPECT_EQ(form.EscortWaypoint2.Lat, "N50*30'15.5");  // the copy is mended, the front point is not
  EXPECT_EQ(form.FrontPointLat, "N50*30'15,5");
  EXPECT_NEAR(form.EscortWaypoint2.LatDeg, 50.5 + 15.5 / 3600, 1e-9);
  EXPECT_NEAR(form.EscortWaypoint2.LonDeg, 2.75, 1e-12);

  p.TargetType1 = "Railyards";  // no front point: stepped past the target
  CourseForm stepped;
  EscortPoints(stepped, p, random);
  EXPECT_NEAR(stepped.EscortWaypoint2.LatDeg, 50.5 + 0.1425, 1e-12);
  EXPECT_NEAR(stepped.EscortWaypoint2.LonDeg, 3.0 - 0.67 / 6, 1e-12);

  p.GMissionType = "Reconnaissance";  // spelt otherwise: no escort waypoint 2
  CourseForm other;
  EscortPoints(other, p, random);
  EXPECT_EQ(other.WaypointList.front(), "Escort Attach Waypoint A");

  p.GSquadronTransferring = -1;
  CourseForm moving;
  EscortPoints(moving, p, random);
  EXPECT_TRUE(moving.WaypointList.empty());
}
