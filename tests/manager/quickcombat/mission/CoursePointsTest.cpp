#include <gtest/gtest.h>

#include <array>
#include <string>

#include "manager/app/QuickCombatStateOf.h"
#include "manager/quickcombat/mission/CoursePoints.h"
#include "manager/records/LatLonText.h"
#include "tests/manager/quickcombat/mission/QCLookUpsSupport.h"
#include "tests/support/TestAppContext.h"

using namespace drav;
using namespace drav::quickcombat;

namespace {

struct Points {
  std::array<std::string, 4> lat, lon;
};

Points Of(const QCMissionState& s) {
  return {{s.CourseLat1, s.CourseLat2, s.CourseLat3, s.CourseLat4},
          {s.CourseLon1, s.CourseLon2, s.CourseLon3, s.CourseLon4}};
}

void ExpectPoints(const QCMissionState& s, const Points& want) {
  const Points got = Of(s);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(got.lat[k], want.lat[k]) << "point " << k + 1;
    EXPECT_EQ(got.lon[k], want.lon[k]) << "point " << k + 1;
  }
}

struct Fixture {
  TestAppContext t;
  QCMissionState state;
  QCScreenView screen;
  handover::HandoverVars own;
  QCMissionRun run{
      t.ctx, QuickCombatStateOf(t.G()), state, screen, own, FindsNoCraftButTheEnemys(t.ctx, screen)};

  Fixture(const std::string& lat, const std::string& lon, double a, double o) {
    state.StartLat = lat;
    state.StartLon = lon;
    state.LatOffset = a;
    state.LonOffset = o;
  }
};

}  // namespace

// The fixed pattern: 1 (lat+a, lon-o), 2 (lat+a, lon+o), 3 (lat-a, lon), 4 (lat+2a, lon+2o), with
// seconds read as the decimals they are written with ("5.5" is five and a half seconds).
TEST(QCCoursePoints, FixedPatternAroundTheStart) {
  struct Case {
    const char* name;
    const char* lat;
    const char* lon;
    double a, o;
    Points want;
  };
  const Case cases[] = {
      {"three-decimal start, half seconds",
       "N51*57'33.287",
       "E3*10'5.5",
       0.003,
       0.003,
       {{"N51*57'44.087", "N51*57'44.087", "N51*57'22.487", "N51*57'54.887"},
        {"E3*9'54.7", "E3*10'16.3", "E3*10'5.5", "E3*10'27.1"}}},
      // A sum on a whole minute comes out as the minute before and 60 seconds.
      {"sums on whole minutes",
       "N50*30'0.000",
       "E2*45'0.000",
       0.05,
       0.05,
       {{"N50*32'60", "N50*32'60", "N50*27'0", "N50*36'0"}, {"E2*42'0", "E2*47'60", "E2*45'0", "E2*51'0"}}},
      // Just west of Greenwich: "W", zero degrees, positive minutes and seconds.
      {"west of Greenwich, negative offset",
       "N50*55'12.000",
       "W0*2'0.000",
       0.07,
       -0.07,
       {{"N50*59'24", "N50*59'24", "N50*50'60", "N51*3'36"}, {"E0*2'12", "W0*6'12", "W0*2'0", "W0*10'24"}}},
      {"no offsets: the start re-formatted",
       "N50*30'15.250",
       "E2*5'0.500",
       0,
       0,
       {{"N50*30'15.25", "N50*30'15.25", "N50*30'15.25", "N50*30'15.25"},
        {"E2*5'0.5", "E2*5'0.5", "E2*5'0.5", "E2*5'0.5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.lat, c.lon, c.a, c.o);
    CoursePointsAroundHomeField(f.run);
    ExpectPoints(f.state, c.want);
    EXPECT_EQ(f.state.LatOffset, c.a);
    EXPECT_EQ(f.state.LonOffset, c.o);
  }
}

// Decimal commas in the start texts are read as points and stay mended in the state.
TEST(QCCoursePoints, DecimalCommasAreMendedInTheStartTexts) {
  Fixture f("N51*57'33,287", "E3*10'5,500", 0.003, 0.003);
  CoursePointsAroundHomeField(f.run);
  EXPECT_EQ(f.state.StartLat, "N51*57'33.287");
  EXPECT_EQ(f.state.StartLon, "E3*10'5.500");
  EXPECT_EQ(f.state.CourseLat1, "N51*57'44.087");
  EXPECT_EQ(f.state.CourseLon3, "E3*10'5.5");
}

// An unreadable start fails before any course text is written: the points of the call before stay.
TEST(QCCoursePoints, UnreadableStartLeavesThePreviousPoints) {
  Fixture f("N50*30'0.000", "E2*45'0.000", 0.05, 0.05);
  CoursePointsAroundHomeField(f.run);
  const Points before = Of(f.state);
  for (const char* bad : {"N50 30 0", "N50*x'0", "N99999*0'0"}) {
    SCOPED_TRACE(bad);
    f.state.StartLat = bad;
    f.state.LatOffset = 0.01;
    EXPECT_THROW(CoursePointsAroundHomeField(f.run), records::LatLonTextError);
    EXPECT_THROW(RandomCoursePointsAroundHomeField(f.run), records::LatLonTextError);
    ExpectPoints(f.state, before);
  }
}

// Outside "Free Flight" the points lie at 1, 2, 3 and 8 offsets along one line and no draw is taken.
TEST(QCCoursePoints, StretchedLineTakesNoDraws) {
  for (const char* type : {"Combat Flight", "Turkey Shoot", "free flight"}) {
    SCOPED_TRACE(type);
    Fixture f("N50*30'0.000", "E2*45'0.000", 0.01, 0.02);
    f.screen.QCType = type;
    drav::sys::Random same(1);
    RandomCoursePointsAroundHomeField(f.run);
    ExpectPoints(f.state, {{"N50*30'36", "N50*31'12", "N50*31'48", "N50*34'48"},
                           {"E2*46'12", "E2*47'24", "E2*48'36", "E2*54'36"}});
    const Points first = Of(f.state);
    RandomCoursePointsAroundHomeField(f.run);
    ExpectPoints(f.state, first);
    EXPECT_EQ(f.t.ctx.random.Rnd(), same.Rnd());
  }
}

// "Free Flight": three coordinates drawn (degrees as drawn, not scaled), the first point's
// longitude west of the start for a German pilot.
TEST(QCCoursePoints, FreeFlightDrawsThreeCoordinates) {
  const std::array<float, 4> draws{0.25f, 0.5f, 0.125f, 0.75f};
  for (const char* nation : {"Britain", "Germany"}) {
    SCOPED_TRACE(nation);
    Fixture f("N50*30'0.000", "E2*45'0.000", 0.003, 0.003);
    FreeFlightCoursePoints(f.state, nation, draws);
    ExpectPoints(f.state, {{"N50*30'10.8", "N51*0'0", "N49*45'0", "N50*30'54"},
                           {std::string(nation) == "Germany" ? "E2*30'0" : "E3*0'0", "E2*45'10.8", "E2*37'30",
                            "E2*45'54"}});
  }
}

// The launch's call takes the next four values of the shared generator, in order.
TEST(QCCoursePoints, FreeFlightTakesFourDrawsInOrder) {
  Fixture f("N50*30'0.000", "E2*45'0.000", 0.003, 0.003);
  f.screen.QCType = "Free Flight";
  f.t.ctx.random.Randomize(7);
  drav::sys::Random same(7);
  std::array<float, 4> draws{};
  for (float& d : draws) d = same.Rnd();
  RandomCoursePointsAroundHomeField(f.run);
  Fixture g("N50*30'0.000", "E2*45'0.000", 0.003, 0.003);
  FreeFlightCoursePoints(g.state, "", draws);
  ExpectPoints(f.state, Of(g.state));
  EXPECT_EQ(f.t.ctx.random.Rnd(), same.Rnd());
}
