// The ballistic aiming record: the predicted flight of a round or a bomb, its closest approach to
// the aim point, the aiming window by closure and the aim direction each weapon kind takes.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "simlib/aircraft/AimingData.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt::test {
namespace {

class AimingDataTest : public FlightFixture {
 protected:
  // A round fired north from the origin at 500 m/s, living `lifetime_secs`, at a target
  // standing `north_m` away.
  bool FireNorthAt(double north_m, double lifetime_secs) {
    target.SetPosition_met(KdVec3::FromXYZ(0.0, 0.0, north_m));
    aim.SetTarget(&target, KdVec3{}, KdVec3{});
    aim.lastPredictTime = kAimUnsetTime;
    return aim.PredictGunRound(KdVec3::FromXYZ(0.0, 0.0, 1.0), 500.0, lifetime_secs, -1e9);
  }

  WorldObject target;
  AimingData aim;
};

TEST_F(AimingDataTest, TheClosestApproachOfAPredictedRound) {
  // Passing the aim point: closest two seconds out, dropped by the fall of those two seconds.
  EXPECT_TRUE(FireNorthAt(1000.0, 4.0));
  EXPECT_NEAR(aim.closestTime_secs, 2.0, 0.01);
  EXPECT_NEAR(aim.closestPoint.z, 1000.0, 1.0);
  EXPECT_NEAR(aim.closestPoint.y, -0.5 * 9.81 * 2.0 * 2.0, 1.0);
  // Behind the muzzle: no approach, time 0, the point as far ahead of the start as the aim
  // point lies behind it.
  EXPECT_FALSE(FireNorthAt(-100.0, 4.0));
  EXPECT_EQ(aim.closestTime_secs, 0.0);
  EXPECT_NEAR(aim.closestPoint.z, 100.0, 0.01);
  // A round that dies short: the last segment brackets it and the point lies beyond its end.
  EXPECT_TRUE(FireNorthAt(1000.0, 1.0));
  EXPECT_EQ(aim.closestIdx1, static_cast<int32_t>(aim.trajectory.size()) - 1);
  EXPECT_GT(aim.closestPoint.z, aim.trajectory.back().z + 400.0);
  // A second prediction in the same step keeps the trajectory but measures the approach to the
  // aim point of the present impact update.
  FireNorthAt(1000.0, 4.0);
  const size_t points = aim.trajectory.size();
  const KdVec3 last = aim.trajectory.back();
  target.SetPosition_met(KdVec3::FromXYZ(0.0, 0.0, 600.0));
  aim.UpdateImpactPoint(0.0);
  aim.PredictGunRound(KdVec3::FromXYZ(1.0, 0.0, 0.0), 300.0, 4.0, -1e9);
  EXPECT_EQ(aim.trajectory.size(), points);
  EXPECT_EQ(aim.trajectory.back().x, last.x);
  EXPECT_NEAR(aim.closestTime_secs, 1.2, 0.01);
}

TEST_F(AimingDataTest, ABombFallsToTheFloorWithinTheSpeedLimit) {
  TheOrdnanceParameters().bombSpeedLimit_mps = 60.0;
  aim.PredictOrdnance(KdVec3::FromXYZ(0.0, 2000.0, 0.0), KdVec3::FromXYZ(0.0, 0.0, 1.0), 50.0, 0.0);
  TheOrdnanceParameters().bombSpeedLimit_mps = 0.0;
  ASSERT_GT(aim.trajectory.size(), 2u);
  for (size_t i = 1; i < aim.trajectory.size(); ++i)
    EXPECT_LE((aim.trajectory[i] - aim.trajectory[i - 1]).Length() / kWorldStep, 60.0 + 1e-6) << i;
  EXPECT_NEAR(aim.impactPoint.y, 0.0, 1e-6);
  EXPECT_LT(aim.trajectory[aim.trajectory.size() - 2].y, 2000.0);
  // Released below the floor it still takes its first step.
  aim.lastPredictTime = kAimUnsetTime;
  aim.PredictOrdnance(KdVec3::FromXYZ(0.0, -5.0, 0.0), KdVec3::FromXYZ(0.0, 0.0, 1.0), 50.0, 0.0);
  EXPECT_EQ(aim.trajectory.size(), 2u);
}

TEST_F(AimingDataTest, TheWindowFollowsTheClosureAndEachKindAimsItsOwnWay) {
  WorldObject shooter;
  target.SetPosition_met(KdVec3::FromXYZ(0.0, 0.0, 500.0));
  aim.weaponKind = 1;
  aim.SetTarget(&target, KdVec3{}, KdVec3{});
  struct Case {
    double closing_mps, window_m;
  } cases[] = {{20.0, 200.0}, {100.0, 300.0}, {5.0, 100.0}, {0.0, 100.0}, {-30.0, 100.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closing_mps);
    shooter.velocity = KdVec3::FromXYZ(0.0, 0.0, c.closing_mps);
    aim.UpdateClosureRate(shooter, 100.0);
    EXPECT_NEAR(aim.closure_mps, c.closing_mps, 1e-6);
    EXPECT_NEAR(aim.window_met, c.window_m, 1e-6);
  }
  // A large target widens the window to three minimum windows.
  UnitDefinition large(UnitKind::kVehicle, 0, KdString("hangar"));
  large.modelRadius_met = 120.0f;
  target.unitData = &large;
  aim.UpdateClosure(shooter, 100.0);
  EXPECT_NEAR(aim.window_met, 300.0, 1e-6);
  target.unitData = nullptr;

  // A predicted miss of 20 m to the east: fixed guns within the window and 15 degrees of the
  // line of fire aim the miss off in full; a trainable gun and level bombs aim straight.
  aim.closestPoint = KdVec3::FromXYZ(20.0, 0.0, 500.0);
  const KdVec3 north = KdVec3::FromXYZ(0.0, 0.0, 1.0);
  struct Kind {
    int32_t kind;
    double window_m, east_m;
  } kinds[] = {{1, 500.0, -20.0}, {3, 500.0, -20.0}, {2, 500.0, 0.0}, {4, 500.0, 0.0}, {1, 100.0, 0.0}};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.kind);
    aim.weaponKind = k.kind;
    aim.window_met = k.window_m;
    aim.UpdateAimVector(north);
    EXPECT_NEAR(aim.missDist_met, 20.0, 1e-6);
    EXPECT_NEAR(aim.aimDir.x, k.east_m, 1e-6);
  }
}

}  // namespace
}  // namespace vrt::test
