// The fight's aiming and shared pieces on air-started S.E.5s: steering directions between the
// world and the body, the time limit and the altitude hold of every manoeuvre, the guns' lead and
// drop against a crossing opponent, the aim at an act's aim point and its blend into the guns, the
// nose-up limit near the stall, the climbing-turn test and the aim point's geometries.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GunSight.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

constexpr double kDeg = 57.29577951308232;

TEST(SteerDirectionTest, WorldAndBodyPairsOfKnownDirections) {
  // Level, heading east.
  const KdMatrix4 east(0.0, 0.0, 90.0);
  const SteerDirection a = SteerDirection::FromWorld(east, 10.0, 120.0);
  EXPECT_NEAR(a.elevation_deg, -10.0, 1e-9);
  EXPECT_NEAR(a.azimuth_deg, 30.0, 1e-9);
  // Off the tail the body azimuth wraps to the other side.
  EXPECT_NEAR(SteerDirection::FromWorld(east, 0.0, 300.0).azimuth_deg, -150.0, 1e-9);
  // Straight off the left wing and 20 degrees up: north, climbing.
  const SteerDirection b = SteerDirection::FromLocal(east, 20.0, -90.0);
  EXPECT_NEAR(b.heading_deg, 0.0, 1e-9);
  EXPECT_NEAR(b.depression_deg, -20.0, 1e-9);
  // Banked 90 degrees left wing down, heading north: above the nose plane is out to the west.
  const KdMatrix4 banked(0.0, 90.0, 0.0);
  const SteerDirection c = SteerDirection::FromLocal(banked, 30.0, 0.0);
  EXPECT_NEAR(c.heading_deg, -30.0, 1e-9);
  EXPECT_NEAR(c.depression_deg, 0.0, 1e-9);
  // A new world pitch keeps the heading and derives the body pair again.
  SteerDirection d = a;
  d.SetWorldPitch(east, -5.0);
  EXPECT_EQ(d.heading_deg, 120.0);
  EXPECT_NEAR(d.elevation_deg, 5.0, 1e-9);
  EXPECT_NEAR(d.azimuth_deg, 30.0, 1e-9);
}

// A manoeuvre that counts the switches to its recovery.
class Probe : public ManeuverBase {
 public:
  Probe() : ManeuverBase(MVR_SNAP) {}
  void BeginRecoveryNow() override { ++recoveries; }
  int recoveries = 0;
};

TEST(ManeuverTimeLimitTest, TheMaximumEndsTheManeuverOnTheStepThatReachesIt) {
  TacticsA2ABase tactic(nullptr, TACS_A2A);
  Probe p;
  p.SetTimeLimits(0.0, 5.0);
  p.elapsed_secs = 4.0;
  p.InitBase(tactic, true, 0);
  // The start gives fresh limits: none at all.
  EXPECT_TRUE(p.turnLeft);
  EXPECT_EQ(p.elapsed_secs, 0.0);
  EXPECT_EQ(p.minTime_secs, 0.0);
  EXPECT_EQ(p.maxTime_secs, 3.4028234663852886e38);
  EXPECT_EQ(p.recoveryLimit_secs, 10.0);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(p.CheckTimeLimit());
  // Equality is enough: a maximum of one step ends on the first.
  p.SetTimeLimits(0.0, kWorldStep);
  p.elapsed_secs = 0.0;
  EXPECT_TRUE(p.CheckTimeLimit());
  EXPECT_EQ(p.recoveries, 1);
  p.SetTimeLimits(0.0, 0.25);
  p.elapsed_secs = 0.0;
  int steps = 1;
  while (!p.CheckTimeLimit()) ++steps;
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(p.recoveries, 2);
}

// Stands in for the gun code: one fixed gun with its muzzle 2 m ahead of and 1 m above the
// aircraft's centre along its own axes, 800 m/s rounds falling freely, a first station of 300 m.
class FakeGun {
 public:
  FakeGun() : saved_(TheGunSightServices()) {
    GunSightServices& s = TheGunSightServices();
    s.fixedGun = [this](const Aircraft& a, FixedGunSight& out) {
      if (!armed) return false;
      out.muzzle = a.GetPosition_met() + a.orientation.RotateByColumns(KdVec3{0.0, 1.0, 2.0, 0.0});
      out.axes = a.orientation;
      out.muzzleSpeed_mps = 800.0;
      out.solutionTarget = solutionTarget;
      out.solutionRange_met = solutionRange_met;
      out.solutionTime_secs = solutionTime_secs;
      return true;
    };
    s.fixedGunDrop_met = [](const Aircraft&, double range) {
      const double t = range / 800.0;
      return -0.5 * 9.81 * t * t;
    };
    s.firstStationRange_met = [this](const Aircraft&, double& range) {
      range = 300.0;
      return armed;
    };
  }
  ~FakeGun() { TheGunSightServices() = saved_; }
  FakeGun(const FakeGun&) = delete;
  FakeGun& operator=(const FakeGun&) = delete;

  bool armed = true;
  const WorldObject* solutionTarget = nullptr;
  double solutionRange_met = 0.0, solutionTime_secs = 0.0;

 private:
  GunSightServices saved_;
};

class AimingTest : public ::testing::Test {
 protected:
  // Ours at 2000 m heading north at the origin; the other `north` metres ahead, `dy` higher,
  // heading east across our nose.
  void Place(double north, double dy = 0.0, double alt = 2000.0) {
    tactic_ = Pair(0.0, north, dy, alt, own_, other_);
  }
  // The same pair `east` metres east of the origin, with its veteran's fight.
  std::unique_ptr<TacticsA2A> Pair(double east, double north, double dy, double alt, Aircraft*& own,
                                   Aircraft*& other) {
    const KdVec3 here{200000 + east, alt, 5600000, 0}, there{200000 + east, alt + dy, 5600000 + north, 0};
    own = AirStartAt(FighterUnit(), SE5(), here, 0.0);
    other = AirStartAt(FighterUnit(), SE5(), there, 90.0);
    for (Aircraft* a : {own, other}) {
      a->SetPosition_met(a == own ? here : there);
      a->unitTypeMask = {0x200, 0};
      dynamic_cast<FullAIPilot*>(a->ai.get())->skill = 2;
      world_.world().Spawn(a);
    }
    for (int i = 0; i < 3; ++i) world_.world().Tick();
    auto tactic = std::make_unique<TacticsA2A>(own->ai.get());
    tactic->SetOpponent(own, other);
    tactic->UpdateGeometry(true);
    tactic->AssessSituations();
    return tactic;
  }
  // The direction from the own position to a world point, in the own body axes.
  SteerDirection Toward(const KdVec3& point, const KdVec3& from) const {
    const KdVec3 b = own_->orientation.RotateByRows(point - from);
    return SteerDirection::FromLocal(own_->orientation, std::atan2(b.y, std::hypot(b.x, b.z)) * kDeg,
                                     std::atan2(b.x, b.z) * kDeg);
  }
  KdVec3 Muzzle() const { return own_->GetPosition_met() + own_->orientation.RotateByColumns({0, 1, 2, 0}); }

  FlightWorld world_;
  Aircraft* own_ = nullptr;
  Aircraft* other_ = nullptr;
  std::unique_ptr<TacticsA2A> tactic_;
};

TEST_F(AimingTest, TheGunsLeadACrossingOpponentByTheRoundsTimeOfFlightAndAimAboveForItsFall) {
  Place(300.0);
  const KdVec3 v = other_->GetVelocity_mps();
  ASSERT_GT(v.x, 30.0);
  {
    // No gun: straight at him.
    FakeGun gun;
    gun.armed = false;
    const SteerDirection a = tactic_->GunAimAngles(*own_, *other_);
    const SteerDirection straight = Toward(other_->GetPosition_met(), own_->GetPosition_met());
    EXPECT_NEAR(a.azimuth_deg, straight.azimuth_deg, 1e-9);
    EXPECT_NEAR(a.elevation_deg, straight.elevation_deg, 1e-9);
  }
  FakeGun gun;
  // The meeting time of a round at 800 m/s with a target crossing at speed v, 300 m off:
  // |(v t, 300)| = 800 t.
  const KdVec3 off = other_->GetPosition_met() - Muzzle();
  const double speed = std::hypot(v.x, v.z);
  const double t = off.Length() / std::sqrt(800.0 * 800.0 - speed * speed);
  const double fall = 0.5 * 9.81 * t * t;
  const SteerDirection a = tactic_->GunAimAngles(*own_, *other_);
  const SteerDirection expected =
      Toward(other_->GetPosition_met() + v * t + KdVec3{0.0, fall, 0.0, 0.0}, Muzzle());
  EXPECT_NEAR(a.azimuth_deg, expected.azimuth_deg, 0.01);
  EXPECT_NEAR(a.elevation_deg, expected.elevation_deg, 0.01);
  EXPECT_GT(a.azimuth_deg, 3.0);
  // The standard aim with no aim offset is the guns' solution itself.
  const SteerDirection standard = tactic_->AimDirection(-1.0);
  EXPECT_EQ(standard.azimuth_deg, a.azimuth_deg);
  EXPECT_EQ(standard.elevation_deg, a.elevation_deg);
  EXPECT_EQ(tactic_->AimDirection(3137339579.0).azimuth_deg, a.azimuth_deg);

  // A solution the gun's aiming record holds on him gives the lead time and the fall's range.
  gun.solutionTarget = other_;
  gun.solutionTime_secs = 1.0;
  gun.solutionRange_met = 400.0;
  const SteerDirection held = tactic_->GunAimAngles(*own_, *other_);
  const double fall400 = 0.5 * 9.81 * 0.25;
  const SteerDirection heldExpected =
      Toward(other_->GetPosition_met() + v * 1.0 + KdVec3{0.0, fall400, 0.0, 0.0}, Muzzle());
  EXPECT_NEAR(held.azimuth_deg, heldExpected.azimuth_deg, 1e-9);
  EXPECT_NEAR(held.elevation_deg, heldExpected.elevation_deg, 1e-9);
  // On another target it is no solution for him.
  gun.solutionTarget = own_;
  EXPECT_NEAR(tactic_->GunAimAngles(*own_, *other_).azimuth_deg, a.azimuth_deg, 1e-9);
}

TEST_F(AimingTest, TheAimGoesForTheActsAimPointWithTheLeadAsked) {
  Place(300.0);
  // 100 m behind him on his track (he heads east): west of him.
  tactic_->aimOffset = KdVec3{0.0, 0.0, -100.0, 0.0};
  tactic_->UpdateGeometry(true);
  const KdVec3 him = other_->GetPosition_met(), v = other_->GetVelocity_mps();
  const double track = std::atan2(v.x, v.z);
  const KdVec3 point = him - KdVec3{std::sin(track), 0.0, std::cos(track), 0.0} * 100.0;
  EXPECT_NEAR((tactic_->geoAim.targetPos - point).Length(), 0.0, 1e-6);
  const SteerDirection now = tactic_->AimDirection(0.0);
  EXPECT_NEAR(now.azimuth_deg, Toward(point, own_->GetPosition_met()).azimuth_deg, 1e-9);
  EXPECT_NEAR(now.azimuth_deg, std::atan2(-100.0, 300.0) * kDeg, 1.5);
  const SteerDirection ahead = tactic_->AimDirection(2.0);
  const SteerDirection expected = Toward(point + v * 2.0, own_->GetPosition_met());
  EXPECT_NEAR(ahead.azimuth_deg, expected.azimuth_deg, 1e-9);
  EXPECT_NEAR(ahead.elevation_deg, expected.elevation_deg, 1e-9);
  // On the intercept point the aim point keeps its place on his track.
  EXPECT_NEAR((tactic_->geoAimIntercept.targetPos -
               (tactic_->geoIntercept.targetPos - KdVec3{std::sin(track), 0.0, std::cos(track), 0.0} * 100.0))
                  .Length(),
              0.0, 1.0);
  // Without an aim offset the aim geometries are the opponent's own.
  tactic_->aimOffset = KdVec3{};
  tactic_->UpdateGeometry(true);
  EXPECT_EQ(tactic_->geoAim.targetPos.x, tactic_->geoNow.targetPos.x);
  EXPECT_EQ(tactic_->geoAim.azimuth_deg, tactic_->geoNow.azimuth_deg);
  EXPECT_EQ(tactic_->geoAimIntercept.targetPos.z, tactic_->geoIntercept.targetPos.z);
  EXPECT_EQ(tactic_->geoAimIntercept.range_met, tactic_->geoIntercept.range_met);
}

TEST_F(AimingTest, InsideFiringRangeTheSteeringBlendsIntoTheGunsByRange) {
  Place(300.0);
  FakeGun gun;
  TacticsA2A& t = *tactic_;
  t.fireRange_met = 400.0;
  t.gunRange_met = 200.0;
  const SteerDirection aim = t.AimDirection(-1.0);
  // A direction on the far side of the aim heading: the blend goes the shorter way round.
  const double heading = WrapAngle180(aim.heading_deg + 170.0);
  const SteerDirection d = SteerDirection::FromWorld(own_->orientation, 8.0, heading);
  struct Case {
    double range, fraction;
  };
  for (const Case& c : {Case{450.0, 0.0}, Case{400.0, 0.0}, Case{300.0, 0.5}, Case{250.0, 0.75},
                        Case{200.0, 1.0}, Case{50.0, 1.0}}) {
    SCOPED_TRACE(c.range);
    t.geoNow.range_met = c.range;
    const SteerDirection b = t.BlendTowardGuns(d);
    EXPECT_NEAR(b.depression_deg, 8.0 + c.fraction * (aim.depression_deg - 8.0), 1e-9);
    EXPECT_NEAR(WrapAngle180(b.heading_deg - heading), -170.0 * c.fraction, 1e-9);
  }
  // Without a gun station the direction is kept at any range.
  gun.armed = false;
  t.geoNow.range_met = 100.0;
  EXPECT_EQ(t.BlendTowardGuns(d).heading_deg, d.heading_deg);
}

TEST_F(AimingTest, TheNoseUpLimitFallsToNothingNearTheStallSpeedAndWithTheHeightToClimb) {
  Place(300.0);
  FlightData& fd = *own_->fd;
  const double amax = fd.flightModel->stallAlpha_deg;
  ASSERT_GT(amax, 5.0);
  fd.alpha_deg = 2.0;
  fd.alphaRate = 0.0;
  fd.autopilotSet.apAccel_mps2 = 0.0;
  // A veteran keeps a margin of 1 degree to the stall angle.
  const double room = amax - 2.0 - 1.0;
  // Nothing to climb to: straight up from the horizon, less the nose's own pitch up.
  const double pitch0_deg = fd.pitch_rad * kDeg;
  ASSERT_LT(pitch0_deg, 0.0);
  EXPECT_NEAR(tactic_->StallSafeElevation_deg(0.0), 90.0 + pitch0_deg, 1e-9);
  EXPECT_NEAR(tactic_->StallSafeElevation_deg(-500.0), 90.0 + pitch0_deg, 1e-9);
  // The climb limit is above the horizon: the nose already 20 degrees up (pitch is positive nose
  // down) leaves 20 degrees less of body elevation; level it is the limit itself.
  const double heading_deg = fd.heading_rad * kDeg;
  for (double pitch_deg : {0.0, -20.0}) {
    SCOPED_TRACE(pitch_deg);
    fd.SetAttitude_deg(pitch_deg, 0.0, heading_deg);
    EXPECT_NEAR(tactic_->StallSafeElevation_deg(1e5), amax + room + pitch_deg, 1e-9);
  }
  fd.SetAttitude_deg(0.0, 0.0, heading_deg);
  // The angle of attack near the stall angle: the room to it is all there is.
  fd.alpha_deg = amax - 0.5;
  EXPECT_NEAR(tactic_->StallSafeElevation_deg(0.0), -0.5, 1e-9);
  // Slowing into the stall: nothing above the nose.
  fd.alpha_deg = 2.0;
  fd.autopilotSet.apAccel_mps2 = -200.0;
  EXPECT_EQ(tactic_->StallSafeElevation_deg(0.0), 0.0);
}

TEST_F(AimingTest, AClimbingTurnPaysLowDownOrWithTheOpponentWhereTheTableWantsHim) {
  struct Case {
    double alt, dy;
    bool belowTable, worthwhile;
  };
  // Two of a kind climb alike: the climb term is a little below 0 (a ratio of 1 between 0.75 and
  // 1.33); 50 m above the ground gives 2 points, 500 m none.
  const Case cases[] = {{50.0, 0.0, true, true},     {500.0, 0.0, true, false},
                        {500.0, -200.0, true, true}, {500.0, -200.0, false, false},
                        {500.0, 200.0, false, true}, {500.0, 50.0, true, false}};
  std::vector<std::unique_ptr<TacticsA2A>> fights;
  for (const Case& c : cases) {
    Aircraft *own = nullptr, *other = nullptr;
    fights.push_back(Pair(5000.0 * static_cast<double>(fights.size()), 300.0, c.dy, c.alt, own, other));
  }
  for (size_t i = 0; i < fights.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << c.alt << " " << c.dy << " " << c.belowTable);
    ASSERT_NEAR(fights[i]->own->GetAGL_met(), c.alt, 5.0);
    EXPECT_EQ(fights[i]->ChandelleWorthwhile(c.belowTable), c.worthwhile);
  }
}

TEST_F(AimingTest, AnOpponentAsFastAsWeIsNoEasyTargetAnAirshipAlwaysIs) {
  Place(300.0);
  ASSERT_GT(other_->GetSpeed_mps(), 0.5 * tactic_->CombatSpeed_mps());
  // Even the highest draw (2) cannot make up for his speed.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(tactic_->OpponentEasyTarget());
  // One of a kind: neither out-climbs the other.
  EXPECT_FALSE(tactic_->OutclimbsOpponent());
  FlightModel& fm = *other_->fd->flightModel;
  const bool wasAirship = fm.isAirship;
  fm.isAirship = true;
  const bool easy = tactic_->OpponentEasyTarget();
  fm.isAirship = wasAirship;
  EXPECT_TRUE(easy);
}

TEST_F(AimingTest, TheHeldAltitudeOnlyRisesOverConsecutiveStepsAndStartsAfreshAfterAGap) {
  Place(300.0);
  ManeuverBase& m = *tactic_->Maneuver(MVR_PURSUIT);
  const SteerDirection below = SteerDirection::FromWorld(own_->orientation, 20.0, 45.0);
  const SteerDirection above = SteerDirection::FromWorld(own_->orientation, -20.0, 45.0);
  // Not needed (the direction climbs): unchanged.
  const SteerDirection kept = m.ApplyAltitudeHold(*tactic_, fight::OPP_NEUTRAL, above);
  EXPECT_EQ(m.holdActive, 0);
  EXPECT_EQ(kept.depression_deg, above.depression_deg);
  struct Step {
    int ticks;
    double alt, held;
  };
  for (const Step& s : {Step{1, 2000.0, 2000.0}, Step{1, 1990.0, 2000.0}, Step{1, 2010.0, 2010.0},
                        Step{1, 2005.0, 2010.0}, Step{2, 1950.0, 1950.0}}) {
    SCOPED_TRACE(s.alt);
    for (int i = 0; i < s.ticks; ++i) world_.world().Tick();
    tactic_->ownPos.y = s.alt;
    const SteerDirection d = m.ApplyAltitudeHold(*tactic_, fight::OPP_NEUTRAL, below);
    EXPECT_EQ(m.holdActive, 1);
    EXPECT_EQ(m.holdAlt_met, s.held);
    EXPECT_NEAR(d.heading_deg, 45.0, 1e-9);
    EXPECT_NEAR(d.depression_deg, CalcPitchToAltitude_deg(s.held, *own_->fd), 1e-9);
  }
}

TEST_F(AimingTest, TheInterceptMeetsACrossingOpponentAndNotOneRunningAwayOutOfReach) {
  Place(1500.0);
  TacticsA2A& t = *tactic_;
  ASSERT_TRUE(t.interceptOk);
  // The point lies on his track where he and we arrive together.
  const fight::Geometry& g = t.geoPlus3;
  const KdVec3 p = t.geoIntercept.targetPos;
  const double time = (p - g.targetPos).Length() / g.targetVel.Length();
  EXPECT_NEAR((p - g.predictedOwnPos).Length() / time, t.interceptSpeed_mps, 0.02 * t.interceptSpeed_mps);
  EXPECT_GT(t.geoIntercept.azimuth_deg, 5.0);
  EXPECT_NEAR(t.interceptAlt_met, 0.5 * (t.ownPos.y + p.y), 1e-9);
  // Level he is met at the fast speed; the steeper the climb to him the slower, down to the slow
  // speed at 20 degrees.
  const FlightModel& fm = *own_->fd->flightModel;
  const double w = own_->fd->currWeight_lbs;
  EXPECT_EQ(t.InterceptSpeed_mps(0.0, 2000.0), fm.FastSpeed_mps(2000.0, w));
  EXPECT_EQ(t.InterceptSpeed_mps(-30.0, 2000.0), fm.SlowSpeed_mps(2000.0, w));
  EXPECT_NEAR(t.InterceptSpeed_mps(-10.0, 2000.0),
              0.5 * (fm.FastSpeed_mps(2000.0, w) + fm.SlowSpeed_mps(2000.0, w)), 1e-9);
  EXPECT_GE(t.InterceptSpeed_mps(30.0, 2000.0), fm.FastSpeed_mps(2000.0, w));

  // 3 km ahead and heading away at the speed we would fly: the equal speeds meet never, and he
  // is out of reach; coming toward us he is met.
  fight::Geometry away;
  away.offset = KdVec3{0.0, 0.0, 3000.0, 0.0};
  away.range_met = 3000.0;
  away.targetPos = t.ownPos + away.offset;
  away.targetVel = KdVec3{0.0, 0.0, 60.0, 0.0};
  t.SolveIntercept(60.0, away);
  EXPECT_FALSE(t.interceptOk);
  away.targetVel.z = -60.0;
  t.SolveIntercept(60.0, away);
  EXPECT_TRUE(t.interceptOk);
  EXPECT_NEAR(t.geoIntercept.targetPos.z - t.ownPos.z, 1500.0, 1e-6);
}

TEST_F(AimingTest, TheGeometryKeepsTheGroundUnderTheTargetAndTheStationRanges) {
  Place(300.0);
  EXPECT_NE(tactic_->geoNow.terrainUnderTarget_met, kUnsetDouble);
  EXPECT_LT(tactic_->geoNow.terrainUnderTarget_met, 1000.0);
  // No gun station: 200 m; the test unit has no box, so the chases keep 30 m.
  EXPECT_EQ(tactic_->stationGunRange_met, 200.0);
  EXPECT_EQ(tactic_->followDistance_met, 30.0);
  FakeGun gun;
  tactic_->UpdateGeometry(false);
  EXPECT_EQ(tactic_->stationGunRange_met, 300.0);
}

}  // namespace
}  // namespace vrt::test
