// Each loop alone on a one-line model of its quantity: the figures are the loops' stated
// responses with the built-in gains (a speed error, an elevation above the nose, an azimuth).
#include <gtest/gtest.h>

#include "AutopilotTestSupport.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt::test {
namespace {

class AutopilotLoopsTest : public AutopilotFixture {};

TEST_F(AutopilotLoopsTest, SpeedErrorAndAccelerationMoveTheThrottle) {
  struct Case {
    double tooSlow_mps, accel_mps2, rate_pctps;
  } cases[] = {{10.0, 0.0, 6.25}, {0.0, 1.0, -6.25}, {-20.0, 0.0, -12.5}, {10.0, 1.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tooSlow_mps);
    set->speed.SetDesiredSpeed(200.0);
    set->speed.settingsSource = 1;
    set->speed.stallSafetyOff = 0;
    SetAirspeed(200.0 - c.tooSlow_mps);
    state().apAccel_mps2 = c.accel_mps2;
    SetAllThrottles_pct(fd(), 50.0);
    set->Update();
    EXPECT_NEAR(set->speed.controlMove_frac * 100.0, c.rate_pctps, 1e-9);
    EXPECT_NEAR(Throttle_pct(fd(), 0), 50.0 + c.rate_pctps / 16.0, 0.01);
  }
}

TEST_F(AutopilotLoopsTest, SpeedFloorsAndTheClosedThrottleTarget) {
  set->speed.SetDesiredSpeed(1500.0);
  EXPECT_EQ(set->speed.desSpeed, 1000.0);
  // Below the slow safe speed the loop holds the slow safe speed.
  set->speed.SetDesiredSpeed(1.0);
  set->speed.settingsSource = 1;
  SetAirspeed(SlowSafeSpeed_mps(fd()));
  state().apAccel_mps2 = 0;
  set->Update();
  EXPECT_NEAR(set->speed.deltaSpeed, 0.0, 1e-9);
  // Exactly 0 closes the throttle at the full rate.
  SetAllThrottles_pct(fd(), 50.0);
  set->speed.SetDesiredSpeed(0.0);
  set->Update();
  EXPECT_NEAR(Throttle_pct(fd(), 0), 43.75, 0.01);
}

TEST_F(AutopilotLoopsTest, RangeKeepingOpensTheThrottleForAStationAheadAndDampsItsRates) {
  // The own aircraft heads north at the fixture's position; the leader flies 50 m north of it.
  state().apHeading_deg = state().apPitch_deg = state().apBank_deg = 0.0;
  TestFlight leaderFlight("SE5_Sqd", 1000.0, 50.0);
  Aircraft leader;
  leader.fd = leaderFlight.fd.get();
  const KdVec3 own = fd().GetPosition_met();
  struct Case {
    const char* name;
    KdVec3 leaderAt;  // east, up, north of the own aircraft
    double leaderTrack_deg;
    KdVec3 offset;  // right, up, forward of the leader's track
    double range_m;
  } cases[] = {
      {"ahead", {0.0, 0.0, 50.0, 0.0}, 0.0, {0.0, 0.0, -40.0, 0.0}, 10.0},
      {"behind", {0.0, 0.0, 50.0, 0.0}, 0.0, {0.0, 0.0, -60.0, 0.0}, -10.0},
      {"abeam", {80.0, 0.0, 0.0, 0.0}, 0.0, {0.0, 0.0, 0.0, 0.0}, 0.0},
      // Right of an eastbound leader is south of him.
      {"turned with the track", {0.0, 0.0, 30.0, 0.0}, 90.0, {10.0, 0.0, 0.0, 0.0}, 20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    leaderFlight.fd->SetPosition_met(own + c.leaderAt);
    const double t = c.leaderTrack_deg * kRadPerDeg;
    leaderFlight.fd->vel_world_ft = KdVec3{std::sin(t), 0.0, std::cos(t), 0.0} * (50.0 * kFeetPerMetre);
    set->range.Reset();
    set->range.SetTarget(&leader, c.offset);
    set->range.settingsSource = 1;
    set->range.stallSafetyOff = 0;
    SetAllThrottles_pct(fd(), 50.0);
    set->Update();
    EXPECT_NEAR(set->range.currRange, c.range_m, 1e-3);
    // The first step after engaging has no rate terms.
    EXPECT_NEAR(set->range.controlMove_frac * 100.0, c.range_m, 1e-3);
  }
  // The station drawing ahead at 1 m/s adds 12 percent per second.
  leaderFlight.fd->SetPosition_met(own + KdVec3{0.0, 0.0, 50.0, 0.0});
  leaderFlight.fd->vel_world_ft = KdVec3{0.0, 0.0, 50.0 * kFeetPerMetre, 0.0};
  set->range.Reset();
  set->range.SetTarget(&leader, KdVec3{0.0, 0.0, -40.0, 0.0});
  set->range.settingsSource = 1;
  set->range.stallSafetyOff = 0;
  set->Update();
  leaderFlight.fd->SetPosition_met(own + KdVec3{0.0, 0.0, 50.0 + kWorldStep, 0.0});
  set->Update();
  EXPECT_NEAR(set->range.currRangeRate, 1.0, 1e-3);
  EXPECT_NEAR(set->range.controlMove_frac * 100.0, 10.0 + kWorldStep + 12.0, 1e-2);
  // Below the floor speed the loop never closes the throttle, but it still opens it.
  set->range.stallSafetyOff = 2;
  SetAirspeed(0.9 * SlowSafeSpeed_mps(fd()));
  for (double forward : {-60.0, -40.0}) {
    SCOPED_TRACE(forward);
    set->range.Reset();
    set->range.SetTarget(&leader, KdVec3{0.0, 0.0, forward, 0.0});
    set->range.settingsSource = 1;
    SetAllThrottles_pct(fd(), 50.0);
    set->Update();
    EXPECT_GE(Throttle_pct(fd(), 0), 50.0 - 0.01);
    EXPECT_EQ(set->range.controlMove_frac > 0.0, forward > -50.0);
  }
}

TEST_F(AutopilotLoopsTest, TheClimbsHeightTermThinsAboveTheMiddleBandAndItsStallSafetyPushes) {
  const FlightModel& fm = *fd().flightModel;
  const KdVec3 here = fd().GetPosition_met();
  struct Case {
    const char* name;
    double altitude_m;
    bool scalingOff;
    double factor;  // of the plain height term
  } cases[] = {
      {"above the high band", fm.HighAltitude_met() + 100.0, false, 0.125},
      {"at the middle band", fm.MidAltitude_met(), false, 1.0},
      {"scaling off", fm.HighAltitude_met() + 100.0, true, 1.0},
  };
  fd().alpha_deg = 0.0;
  fd().densityRatio = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fd().SetPosition_met(KdVec3{here.x, c.altitude_m, here.z, 0.0});
    set->altitudeGainScalingOff = c.scalingOff;
    set->altitude.SetDesiredAltitude(c.altitude_m + 500.0, 1.0, 0.0);
    set->ascent.settingsSource = 1;
    set->Update();
    EXPECT_NEAR(set->ascent.altitudeFactor, 0.05 * 25.0 * c.factor, 1e-6);
  }
  set->altitudeGainScalingOff = false;
  // Near the stall the climb never pulls; beyond it the nose goes down at the full rate.
  const double amax = fm.stallAlpha_deg;
  for (double alpha : {amax - 2.0, amax + 1.0}) {
    SCOPED_TRACE(alpha);
    fd().alpha_deg = alpha;
    set->Update();
    if (alpha > amax)
      EXPECT_EQ(set->ascent.controlMove_frac, -1.0);
    else
      EXPECT_LE(set->ascent.controlMove_frac, 0.0);
  }
}

TEST_F(AutopilotLoopsTest, ElevationAboveTheNoseMovesTheElevator) {
  struct Case {
    double elevation_deg, pitchRate_dps, rate_pctps;
  } cases[] = {{5.0, 0.0, 65.0}, {30.0, 0.0, 195.0}, {-30.0, 0.0, -195.0}, {0.0, 1.0, 10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elevation_deg);
    set->pitchLoop.SetDesiredElevation(c.elevation_deg);
    set->pitchLoop.settingsSource = 1;
    fd().angRates_rad.x = c.pitchRate_dps * kRadPerDeg;
    SetElevator_pct(fd(), 0.0);
    set->Update();
    EXPECT_NEAR(set->pitchLoop.controlMove_frac * 100.0, c.rate_pctps, 1e-6);
    // The mover caps the rate at 100 % per second.
    EXPECT_NEAR(Elevator_pct(fd()), std::clamp(c.rate_pctps, -100.0, 100.0) / 16.0, 0.01);
  }
}

TEST_F(AutopilotLoopsTest, WorldPitchTargetsBecomeBodyElevations) {
  set->pitchLoop.SetDesiredPitch(-10.0);
  set->pitchLoop.settingsSource = 1;
  set->Update();
  EXPECT_NEAR(set->pitchLoop.targetElevation, 10.0, 1e-9);
  // Banked 90 degrees a pitch target lies beside the nose, not above it.
  state().apBank_deg = 90.0;
  set->pitchLoop.SetDesiredPitch(-10.0);
  set->Update();
  EXPECT_NEAR(set->pitchLoop.targetElevation, 0.0, 1e-9);
}

TEST_F(AutopilotLoopsTest, PitchStallSafetyNeverPullsNearTheStall) {
  const double amax = fd().flightModel->stallAlpha_deg;
  set->pitchLoop.SetDesiredElevation(10.0);
  set->pitchLoop.stallSafetyOn = true;
  fd().alpha_deg = amax - 2.0;
  set->Update();
  EXPECT_LE(set->pitchLoop.controlMove_frac, 0.0);
  EXPECT_TRUE(set->pitchLoop.noseMustNotGoUp);
  fd().alpha_deg = amax + 1.0;
  set->Update();
  EXPECT_EQ(set->pitchLoop.controlMove_frac, -1.0);
  // Giving the target again switches the safety off.
  set->pitchLoop.SetDesiredPitch(0.0);
  EXPECT_FALSE(set->pitchLoop.stallSafetyOn);
}

TEST_F(AutopilotLoopsTest, HeadingTermSaturatesAtTheEffortsShareOfTheLimit) {
  struct Case {
    double azimuth_deg, effort, factor;
  } cases[] = {{5.0, 0.75, 1.75}, {11.25, 0.75, 3.9375}, {40.0, 0.75, 3.9375}, {-40.0, 0.5, -2.625}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.azimuth_deg);
    set->heading.SetDesiredAzimuth(c.azimuth_deg, c.effort, false, false);
    set->heading.settingsSource = 1;
    set->Update();
    EXPECT_NEAR(set->heading.clampedPositiveFactors, c.factor, 1e-9);
  }
}

TEST_F(AutopilotLoopsTest, AHardPullWithFullAileronNeverTurnsTheHeadingCommandRound) {
  SetAileron_pct(fd(), 100.0);
  fd().angRates_rad.x = 20.0 * kRadPerDeg;
  set->heading.SetDesiredAzimuth(10.0, 0.75, false, false);
  set->heading.settingsSource = 1;
  set->Update();
  EXPECT_NEAR(set->heading.pitchEffortFactor, -0.6, 1e-9);
  EXPECT_EQ(set->heading.positiveFactorLimit, 0.0);
  EXPECT_EQ(set->heading.clampedPositiveFactors, 0.0);
  // A nose-down pitch rate enlarges both the term and its limit.
  fd().angRates_rad.x = -20.0 * kRadPerDeg;
  set->heading.SetDesiredAzimuth(10.0, 0.75, false, false);
  set->Update();
  EXPECT_GT(set->heading.pitchEffortFactor, 1.0);
  EXPECT_GT(set->heading.clampedPositiveFactors, 3.5);
}

TEST_F(AutopilotLoopsTest, HeadingTargetBehindKeepsItsSide) {
  set->heading.SetDesiredHeading(170.0, 0.75, false, false);
  set->heading.settingsSource = 1;
  set->Update();
  EXPECT_NEAR(set->heading.desiredAzimuth, 170.0, 1e-9);
  set->heading.SetDesiredHeading(190.0, 0.75, false, false);
  set->Update();
  EXPECT_NEAR(set->heading.desiredAzimuth, 179.9, 1e-9);
}

TEST_F(AutopilotLoopsTest, TrackCaptureHoldsWhileTheSameTrackIsGiven) {
  const KdVec3 origin{0, 1000, -500, 0}, north{0, 0, 1, 0};
  set->heading.SetDesiredTrack(origin, north, 200.0, 0.75, false, false);
  set->Update();
  EXPECT_TRUE(set->heading.onBeam);
  set->heading.SetDesiredTrack(origin, north, 200.0, 0.75, false, false);
  EXPECT_TRUE(set->heading.onBeam);
  set->heading.SetDesiredTrack(origin, north, 300.0, 0.75, false, false);
  EXPECT_FALSE(set->heading.onBeam);
}

// The rate term damps what the loop steers: the nose's yaw rate for a heading or a direction, the
// turning of the flight path for a track (the nose yawing 8 degrees a second while the path turns 2).
TEST_F(AutopilotLoopsTest, TheHeadingRateTermOfATrackIsThePathsTurnRate) {
  fd().angRates_rad.y = 8.0 * kRadPerDeg;
  state().apTrackRate_dps = 2.0;
  const KdVec3 origin{0, 1000, -500, 0}, north{0, 0, 1, 0};
  set->heading.SetDesiredTrack(origin, north, 200.0, 0.75, false, false);
  set->heading.settingsSource = 1;
  set->Update();
  EXPECT_NEAR(set->heading.headingRateFactor, -0.6 * 2.0, 1e-9);
  set->heading.SetDesiredHeading(0.0, 0.75, false, false);
  set->Update();
  EXPECT_NEAR(set->heading.headingRateFactor, -0.6 * 8.0, 1e-9);
}

TEST_F(AutopilotLoopsTest, BankYawAndCoordinationTerms) {
  set->rollLoop.SetDesiredRoll(170.0);
  set->rollLoop.settingsSource = 1;
  state().apBank_deg = -170.0;
  set->Update();
  EXPECT_NEAR(set->rollLoop.deltaRoll, -20.0, 1e-9);

  set->yaw.SetDesiredAzimuth(40.0, 0.0);
  set->yaw.settingsSource = 1;
  set->Update();
  EXPECT_NEAR(set->yaw.yawFactor, 1.4 * 15.0, 1e-9);
}

TEST_F(AutopilotLoopsTest, ClimbAndDescentChoiceAndTheirErrorLimits) {
  struct Case {
    double above_m;
    bool descending;
    double error_m;
  } cases[] = {{1.0, false, -1.0}, {1.01, true, -1.01}, {-500.0, false, 25.0}, {500.0, true, -100.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.above_m);
    set->altitude.SetDesiredAltitude(1000.0 - c.above_m, 1.0, 0.0);
    set->Update();
    EXPECT_EQ(set->altitude.descending, c.descending);
    EXPECT_NEAR(c.descending ? set->descent.deltaAltitude : set->ascent.deltaAltitude, c.error_m, 1e-6);
  }
  set->altitude.SetDesiredAltitude(-20.0, 1.0, 0.0);
  EXPECT_EQ(set->altitude.desAlt, 0.0);
  set->alpha.SetDesiredAlpha(60.0, 1.0, 0.0);
  EXPECT_EQ(set->alpha.desAlpha, 45.0);
}

TEST_F(AutopilotLoopsTest, InterruptedRampedDescentRestartsAtATenth) {
  set->descent.rampOn = true;
  set->altitude.SetDesiredAltitude(500.0, 1.0, 0.0);
  for (int i = 0; i < 16; ++i) {
    set->Update();
    TheObjectWorld().gameClock += kWorldStep;
  }
  EXPECT_NEAR(set->descent.gainRamp, 0.1 + 15 * 0.045 * kWorldStep, 1e-9);
  TheObjectWorld().gameClock += kWorldStep;
  set->Update();
  EXPECT_NEAR(set->descent.gainRamp, 0.1, 1e-12);
}

TEST_F(AutopilotLoopsTest, FlapNotchesFollowTheRequestAndTheSpeedLimit) {
  FlapSystem four;
  four.type = 1;
  four.positionCount = 4;
  set->flaps.flapsSystem = &four;
  const double vs = StallSpeed_mps(fd());
  struct Case {
    double fraction, speedOverStall;
    int desired, allowed;
  } cases[] = {{1.0, 1.075, 4, 3}, {1.0, 1.3, 4, 0}, {1.0, 2.0, 4, 0}, {0.6, 1.0, 2, 2}, {1.0, 1.15, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speedOverStall);
    SetAirspeed(c.speedOverStall * vs);
    set->flaps.SetFlaps_frac(c.fraction);
    EXPECT_EQ(set->flaps.desiredNotch, c.desired);
    EXPECT_EQ(set->flaps.allowedNotch, c.allowed);
  }
}

TEST_F(AutopilotLoopsTest, VectorSteeringCapsTheClimbNearTheStall) {
  const double amax = fd().flightModel->stallAlpha_deg;
  // No stall danger: the climb is capped by twice the angle-of-attack margin.
  SetAirspeed(100.0);
  fd().alpha_deg = amax / 1.25 - 1.0;
  ASSERT_EQ(StallDangerNow(fd()), 0.0);
  set->vector.SetBodyVector(20.0, 0.0, false, false, true);
  EXPECT_NEAR(set->pitchLoop.targetElevation, (amax - fd().alpha_deg) / 0.5, 1e-9);
  EXPECT_TRUE(set->vector.climbLimited);
  // Full stall danger: minus the pitch loop's limit.
  fd().alpha_deg = amax;
  set->vector.SetBodyVector(20.0, 0.0, false, false, true);
  EXPECT_NEAR(set->pitchLoop.targetElevation, -15.0, 1e-9);
  // Straight ahead of the nose is elevation and azimuth 0.
  state().apHeading_deg = 30.0;
  state().apPitch_deg = -5.0;
  set->vector.SetVector(-5.0, 30.0, false, false, false);
  EXPECT_NEAR(set->vector.desElevation, 0.0, 1e-9);
  EXPECT_NEAR(set->vector.desAzimuth, 0.0, 1e-9);
}

TEST_F(AutopilotLoopsTest, ALoopOutputThatIsNotANumberIsLoggedOnceAndTheControlHeld) {
  SetAllThrottles_pct(fd(), 40.0);
  set->speed.SetDesiredSpeed(100.0);
  state().apAccel_mps2 = std::nan("");
  set->Update();
  set->Update();
  EXPECT_NEAR(Throttle_pct(fd(), 0), 40.0, 0.01);
  int lines = 0;
  for (const std::string& line : LogLines())
    if (line.find("AP_Speed: control move is not a number") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace vrt::test
