// The ground-level probe over a terrain stand-in: when it samples anew and when it only advances,
// what it reports as the highest and the steepest ground ahead, and the highest ground around a
// point.
#include <gtest/gtest.h>

#include <cmath>

#include "PilotTestSupport.h"
#include "simlib/ai/pilot/GroundLevel.h"

namespace vrt::test {
namespace {

class GroundLevelTest : public PilotFixture {};

constexpr double kStart = 20000.0;  // east and north of the runs (host positions hold no negative east)

TEST_F(GroundLevelTest, StaysResetUntilTheTerrainAnswers) {
  GroundLevel probe;
  terrain.available = false;
  probe.Update(KdVec3::FromXYZ(kStart, 500, kStart), 0, 1600);
  EXPECT_TRUE(probe.Unset());
  EXPECT_FALSE(probe.ready);
  EXPECT_DOUBLE_EQ(probe.Highest_met(), 0.0);
  EXPECT_EQ(terrain.heightQueries, 0);
  terrain.available = true;
  probe.Update(KdVec3::FromXYZ(kStart, 500, kStart), 0, 1600);
  EXPECT_TRUE(probe.ready);
  EXPECT_EQ(terrain.heightQueries, 48);
}

TEST_F(GroundLevelTest, SamplesAnewAfterATurnOrANewDistanceAndOtherwiseAdvances) {
  GroundLevel probe;
  const KdVec3 start = KdVec3::FromXYZ(kStart, 500, kStart);
  probe.Update(start, 90, 1600);  // stations 100 m apart
  EXPECT_EQ(terrain.heightQueries, 48);
  struct Case {
    const char* what;
    double east, heading, distance;
    int queries;
  } cases[] = {
      {"not yet a step on", 99, 90, 1600, 0},
      {"a step on: one station", 101, 90, 1600, 3},
      {"4 degrees off: still advancing", 202, 94, 1600, 3},
      {"6 degrees off: anew", 202, 96, 1600, 48},
      {"9 % farther: kept", 202, 96, 1744, 0},
      {"11 % farther: anew", 202, 96, 1776, 48},
  };
  for (const Case& c : cases) {
    terrain.heightQueries = 0;
    probe.Update(KdVec3::FromXYZ(kStart + c.east, 500, kStart), c.heading, c.distance);
    EXPECT_EQ(terrain.heightQueries, c.queries) << c.what;
  }
}

TEST_F(GroundLevelTest, ReportsTheHighestAndTheSteepestGroundAhead) {
  // A hill 300 m high on the centre line, 1000 m east of the start; a 200 m tower 45 degrees to
  // the right of the first stations is seen by the side line.
  terrain.ground = [](double east, double north) {
    const double x = east - kStart, z = north - kStart;
    if (std::abs(x - 1000) < 60 && std::abs(z) < 10) return 300.0;
    if (std::abs(x - 71) < 5 && std::abs(z + 71) < 5) return 200.0;
    return 20.0;
  };
  GroundLevel probe;
  probe.Update(KdVec3::FromXYZ(kStart, 600, kStart), 90, 1600);  // heading east, stations 100 m apart
  EXPECT_DOUBLE_EQ(probe.Highest_met(), 300.0);
  // Stations at 100 .. 1600 m: 1000 m is station 9, 1100 m lies outside the hill; ties report the nearer.
  EXPECT_NEAR(probe.highestPoint.x, kStart + 1000, 1e-6);
  EXPECT_NEAR(probe.highestDistance_met, 900, 1e-6);
  EXPECT_NEAR(probe.highestRise_met, 300 - 200, 1e-9);  // station 0 stands by the tower
  EXPECT_DOUBLE_EQ(probe.heights[0], 200.0);
  // The steepest climb from station 0 is to the hill (the tower makes station 0 high).
  EXPECT_NEAR(probe.steepAngle_deg, std::atan2(-100.0, 900.0) * 180 / 3.14159265358979, 1e-9);
  EXPECT_NEAR(probe.steepRise_met, 100, 1e-9);

  // Ground rising ahead at 30 degrees from under station 0: every station lies on the slope, and
  // the farthest one counts.
  terrain.ground = [](double east, double) {
    return 20.0 + std::max(0.0, east - kStart) * std::tan(3.14159265358979 / 6);
  };
  GroundLevel slope;
  slope.Update(KdVec3::FromXYZ(kStart, 600, kStart), 90, 1600);
  EXPECT_NEAR(slope.steepAngle_deg, -30.0, 1e-9);
  EXPECT_GT(slope.steepRise_met, 0.0);
  // Flat ground: no rise, angle 0.
  terrain.ground = [](double, double) { return 20.0; };
  GroundLevel flat;
  flat.Update(KdVec3::FromXYZ(kStart, 600, kStart), 0, 1000);
  EXPECT_DOUBLE_EQ(flat.steepAngle_deg, 0.0);
  EXPECT_DOUBLE_EQ(flat.steepRise_met, 0.0);
  EXPECT_DOUBLE_EQ(flat.highestRise_met, 0.0);
}

TEST_F(GroundLevelTest, AdvancingShiftsTheStationsAndSamplesTheFarthest) {
  terrain.ground = [](double east, double) { return east - kStart >= 1650 ? 400.0 : 20.0; };
  GroundLevel probe;
  probe.Update(KdVec3::FromXYZ(kStart, 600, kStart), 90, 1600);
  EXPECT_DOUBLE_EQ(probe.Highest_met(), 20.0);
  probe.Update(KdVec3::FromXYZ(kStart + 101, 600, kStart), 90, 1600);
  // Station 15 now lies 1700 m out.
  EXPECT_DOUBLE_EQ(probe.Highest_met(), 400.0);
  EXPECT_NEAR(probe.samplePoints[15].x, kStart + 1700, 1e-6);
  EXPECT_NEAR(probe.samplePoints[0].x, kStart + 200, 1e-6);
}

TEST_F(GroundLevelTest, HighestGroundAroundAPoint) {
  // A peak on the 100 m grid 300 m north; a higher one just outside the radius.
  terrain.ground = [](double east, double north) {
    const double x = east - kStart, z = north - kStart;
    if (std::abs(x) < 1 && std::abs(z - 300) < 1) return 250.0;
    if (std::abs(x - 400) < 1 && std::abs(z - 100) < 1) return 900.0;  // 412 m away
    return 30.0;
  };
  EXPECT_DOUBLE_EQ(MaxTerrainHeightAround_met(KdVec3::FromXYZ(kStart, 0, kStart), 400), 250.0);
  EXPECT_DOUBLE_EQ(MaxTerrainHeightAround_met(KdVec3::FromXYZ(kStart, 0, kStart), 420), 900.0);
  // The centre's altitude counts against the radius: from 300 m up the peak lies 424 m off.
  EXPECT_DOUBLE_EQ(MaxTerrainHeightAround_met(KdVec3::FromXYZ(kStart, 300, kStart), 400), 30.0);
  // Over the sea (below 0) the answer is 0.
  terrain.ground = [](double, double) { return -4.0; };
  EXPECT_DOUBLE_EQ(MaxTerrainHeightAround_met(KdVec3::FromXYZ(kStart, 0, kStart), 500), 0.0);
}

}  // namespace
}  // namespace vrt::test
