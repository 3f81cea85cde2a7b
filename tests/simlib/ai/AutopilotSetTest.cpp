// The loop set: which loop drives each control group, what engaging a loop and the direct
// setters switch off, the glide slope without its record, and gains from the trained records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AutopilotTestSupport.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt::test {
namespace {

class AutopilotSetTest : public AutopilotFixture {};

TEST_F(AutopilotSetTest, EveryLoopStartsOffAndEngagingSwitchesOffItsRivals) {
  for (const AP_Controller* l :
       {static_cast<AP_Controller*>(&set->speed), static_cast<AP_Controller*>(&set->heading),
        static_cast<AP_Controller*>(&set->altitude), static_cast<AP_Controller*>(&set->flaps)})
    EXPECT_FALSE(l->active);
  EXPECT_EQ(fd().autopilotSet.controllers, set.get());

  set->range.SetTarget(nullptr, KdVec3{});
  set->speed.SetDesiredSpeed(60.0);
  EXPECT_FALSE(set->range.active);

  set->rollLoop.SetDesiredRoll(20.0);
  EXPECT_FALSE(set->heading.active);
  set->heading.SetDesiredHeading(90.0, 0.75, false, true);
  EXPECT_FALSE(set->rollLoop.active);
  EXPECT_TRUE(set->coordination.active);
  // With the rudder the heading loop runs beside the bank loop.
  set->rollLoop.SetDesiredRoll(20.0);
  set->heading.SetDesiredHeading(90.0, 0.75, true, false);
  EXPECT_TRUE(set->rollLoop.active);
  EXPECT_TRUE(set->headingByRudder);
  EXPECT_FALSE(set->coordination.active);
}

TEST_F(AutopilotSetTest, HeadingByRudderRunsInTheYawGroupAndLeavesTheAilerons) {
  set->heading.SetDesiredHeading(90.0, 0.75, true, false);
  SetAileron_pct(fd(), 0.0);
  SetRudder_pct(fd(), 0.0);
  set->Update();
  EXPECT_EQ(Aileron_pct(fd()), 0.0);
  EXPECT_GT(Rudder_pct(fd()), 0.0);
  EXPECT_EQ(set->yaw.mode, 1);
  EXPECT_NEAR(set->yaw.desHdg, 90.0, 1e-9);
}

TEST_F(AutopilotSetTest, AnAirshipHoldsItsFirstAltitudeStepsPitchAndTurnsOnTheRudder) {
  // The sample type is shared by the tests of this program: it is an aeroplane again after.
  struct PutBack {
    FlightModel& fm;
    ~PutBack() { fm.isAirship = false; }
  } putBack{*fd().flightModel};
  putBack.fm.isAirship = true;
  const KdVec3 here = fd().GetPosition_met();
  // 300 m too high: the pitch loop takes the nose down by atan(300 / 1500).
  set->altitude.SetDesiredAltitude(here.y - 300.0, 1.0, 0.0);
  set->Update();
  const double first = std::atan2(300.0, 1500.0) / kRadPerDeg;
  EXPECT_FALSE(set->altitude.active);
  EXPECT_TRUE(set->pitchLoop.active);
  EXPECT_NEAR(set->pitchLoop.targetPitch, first, 0.01);
  // Engaged only once, it keeps that pitch as the height changes.
  fd().SetPosition_met(KdVec3{here.x, here.y - 200.0, here.z, 0.0});
  set->Update();
  EXPECT_NEAR(set->pitchLoop.targetPitch, first, 0.01);
  // A heading without rudder mode still steers with the rudder and leaves the ailerons.
  SetAileron_pct(fd(), 0.0);
  SetRudder_pct(fd(), 0.0);
  set->heading.SetDesiredHeading(90.0, 0.75, false, true);
  EXPECT_TRUE(set->headingByRudder);
  EXPECT_FALSE(set->coordination.active);
  set->Update();
  EXPECT_EQ(Aileron_pct(fd()), 0.0);
  EXPECT_GT(Rudder_pct(fd()), 0.0);
}

TEST_F(AutopilotSetTest, CoordinationIsNotRunOnTheGround) {
  set->coordination.Engage(false);
  fd().beta_rad = 0.1;
  SetRudder_pct(fd(), 0.0);
  fd().onGround = 1;
  set->Update();
  EXPECT_EQ(Rudder_pct(fd()), 0.0);
  fd().onGround = 0;
  set->Update();
  EXPECT_NE(Rudder_pct(fd()), 0.0);
}

TEST_F(AutopilotSetTest, ClosingTheThrottleSwitchesOffEveryThrottleLoop) {
  set->range.SetTarget(nullptr, KdVec3{});
  set->CloseThrottle();
  EXPECT_FALSE(set->range.active);
  EXPECT_EQ(Throttle_pct(fd(), 0), 0.0);
  EXPECT_EQ(fd().engineBlock[0].mixture_frac, 0.0);
  set->speed.SetDesiredSpeed(60.0);
  set->CloseThrottle();
  EXPECT_FALSE(set->speed.active);
  set->SetThrottle(150.0);
  EXPECT_EQ(Throttle_pct(fd(), 0), 100.0);
}

TEST_F(AutopilotSetTest, DirectSettersMoveTheirControlAndReleaseItsLoops) {
  set->altitude.SetDesiredAltitude(1200.0, 1.0, 0.0);
  set->SetElevator(100.0, 50.0);
  EXPECT_FALSE(set->altitude.active);
  EXPECT_NEAR(Elevator_pct(fd()), 3.125, 0.01);
  set->rollLoop.SetDesiredRoll(10.0);
  set->SetAilerons(-100.0, 100.0);
  EXPECT_FALSE(set->rollLoop.active);
  EXPECT_NEAR(Aileron_pct(fd()), -6.25, 0.01);
  set->yaw.SetDesiredYaw(10.0, 1.0);
  set->SetRudder(0.0, 100.0);
  EXPECT_FALSE(set->yaw.active);
}

TEST_F(AutopilotSetTest, GlideSlopeWithoutItsRecordRefusesAndSaysSoOncePerType) {
  AutopilotSettings* a = fd().flightModel->autopilotSettings;
  ASSERT_NE(a, nullptr);
  const bool wasRead = a->glideSlope.read;
  a->glideSlope.read = false;
  set->speed.SetDesiredSpeed(60.0);
  EXPECT_FALSE(set->glideSlope.SetSlope(KdVec3{0, 100, 0, 0}, KdVec3{0, -0.05, 1, 0}));
  EXPECT_FALSE(set->glideSlope.SetSlope(KdVec3{0, 100, 0, 0}, KdVec3{0, -0.05, 1, 0}));
  EXPECT_FALSE(set->glideSlope.active);
  EXPECT_TRUE(set->speed.active);
  int lines = 0;
  for (const std::string& line : LogLines())
    if (line.find("no GlideSlope record for") != std::string::npos) ++lines;
  a->glideSlope.read = true;
  EXPECT_TRUE(set->glideSlope.SetSlope(KdVec3{0, 100, 0, 0}, KdVec3{0, -0.05, 1, 0}));
  EXPECT_FALSE(set->speed.active);
  EXPECT_EQ(lines, 1);
  // Gains set by a trainer fly without the record: the trainer is making it.
  a->glideSlope.read = false;
  set->glideSlope.Reset();
  set->speed.SetDesiredSpeed(60.0);
  set->glideSlope.settingsSource = 2;
  EXPECT_TRUE(set->glideSlope.SetSlope(KdVec3{0, 100, 0, 0}, KdVec3{0, -0.05, 1, 0}));
  EXPECT_FALSE(set->speed.active);
  a->glideSlope.read = wasRead;
}

TEST_F(AutopilotSetTest, GlideSlopeTargetStaysAboveTheAimPoint) {
  AP_GlideSlope& g = set->glideSlope;
  g.aimPoint = KdVec3{0, 100, 0, 0};
  g.slopeDirection = KdVec3{0, 0.05, 1, 0};
  g.UpdateTarget(KdVec3{0, 50, -1000, 0});
  EXPECT_NEAR(g.touchdownRange, -1000.0, 1e-9);
  EXPECT_NEAR(g.targetPosn.y, 100.0, 1e-9);
  g.followBelowAim = true;
  g.UpdateTarget(KdVec3{0, 50, -1000, 0});
  EXPECT_NEAR(g.targetPosn.y, 50.0, 1e-9);
}

// On the line and sinking with it the loop asks for nothing: its rate term damps the sink
// relative to the line's, so the line, not a height above it, is where the throttle rests.
TEST_F(AutopilotSetTest, GlideSlopeRateTermDampsTheSinkRelativeToTheLines) {
  AP_GlideSlope& g = set->glideSlope;
  g.settingsSource = 2;
  g.altitudeGain = 4.0;
  g.altitudeRateGain = -24.0;
  g.speedRateGain = 0.0;
  // A line heading east and falling 1 in 10, aimed at 100 m. Its target moves along its unit
  // direction as far as the aircraft runs along the direction's horizontal part, so the point
  // abeam drops dy dh per metre east and, at 40 m/s east, sinks at 40 dy dh.
  const double n = std::hypot(1.0, 0.1), dh = 1.0 / n, dy = -0.1 / n;
  const double lineSink_mps = 40.0 * dh * dy;
  ASSERT_TRUE(g.SetSlope(KdVec3{0, 100, 0, 0}, KdVec3{dh, dy, 0.0, 0.0}));
  g.followBelowAim = false;
  const auto fly = [&](double east_met, double alt_met, double sinkBeyondLine_mps) {
    SetPosition_met(fd(), KdVec3{east_met, alt_met, 0.0, 0.0});
    fd().vel_world_ft = KdVec3{40.0, lineSink_mps - sinkBeyondLine_mps, 0.0, 0.0} * kFeetPerMetre;
    g.Update();
  };
  const double onLine = 100.0 - 1000.0 * dh * dy;
  fly(-1000.0, onLine, 0.0);
  EXPECT_NEAR(g.lineAltitudeRate, lineSink_mps, 1e-9);
  EXPECT_NEAR(g.deltaAltitude, 0.0, 0.01);
  EXPECT_NEAR(g.altitudeRateFactor, 0.0, 1e-9);
  EXPECT_NEAR(g.controlMove_frac, 0.0, 1e-3);
  // Sinking 2 m/s faster than the line opens the throttle by the rate gain's share.
  fly(-1000.0, onLine, 2.0);
  EXPECT_NEAR(g.altitudeRateFactor, 48.0, 1e-9);
  // Past the aim point the target is held at its height and the whole sink is damped.
  fly(500.0, 100.0, 0.0);
  EXPECT_EQ(g.lineAltitudeRate, 0.0);
  EXPECT_NEAR(g.altitudeRateFactor, -24.0 * lineSink_mps, 1e-9);
  // Unless the target may follow the line below the aim point.
  g.followBelowAim = true;
  fly(500.0, 100.0 + 500.0 * dh * dy, 0.0);
  EXPECT_NEAR(g.altitudeRateFactor, 0.0, 1e-9);
}

TEST_F(AutopilotSetTest, GainsComeFromTheRecordOfTheBandThatHoldsAllTheWeight) {
  const AutopilotSettings* a = fd().flightModel->autopilotSettings;
  ASSERT_NE(a, nullptr);
  const SpeedRecord* mid = FindAPRecord(a->speedRecords, 2, 2, 0, false);
  ASSERT_NE(mid, nullptr);
  fd().envWeights.Clear();
  fd().envWeights.weights[kWtMidAlt] = 1.0;
  fd().envWeights.weights[kWtMidSpeed] = 1.0;
  set->speed.SetDesiredSpeed(60.0);
  set->speed.BlendGains();
  EXPECT_DOUBLE_EQ(set->speed.speedGain, mid->sg);
  // Defaults on request, and a trainer's gains are left alone.
  set->speed.settingsSource = 1;
  set->speed.BlendGains();
  EXPECT_EQ(set->speed.speedGain, 0.00625);
  set->speed.settingsSource = 2;
  set->speed.speedGain = 0.5;
  set->speed.BlendGains();
  EXPECT_EQ(set->speed.speedGain, 0.5);
}

// In a dive the bank loop flies the gains of the dive bands it lies between, as it flies a level
// band's own: the fast band's gains are not added on top of theirs.
TEST_F(AutopilotSetTest, ADiveBlendsTheBankGainsOfItsOwnDiveBandsAlone) {
  FlightModel* fm = fd().flightModel;
  AutopilotSettings* a = fm->autopilotSettings;
  ASSERT_NE(a, nullptr);
  // The sample type is shared by the tests of this program: its records are put back.
  struct PutBack {
    XmlRecordList<RollRecord>& list;
    XmlRecordList<RollRecord> kept;
    ~PutBack() { list = kept; }
  } putBack{a->rollRecords, a->rollRecords};
  // The middle band's dives get gains of their own, in place of any the type's file holds.
  a->rollRecords.erase(std::remove_if(a->rollRecords.begin(), a->rollRecords.end(),
                                      [](const auto& r) {
                                        return r->altitudeWord == vavMidAlt && r->speedWord >= vavDive15Speed;
                                      }),
                       a->rollRecords.end());
  struct Band {
    int speedWord;
    double rg, rrg;
  };
  for (const Band& b : {Band{vavDive15Speed, -0.3, 0.15}, Band{vavDive30Speed, -0.2, 0.1},
                        Band{vavDive45Speed, -0.12, 0.07}}) {
    auto r = std::make_shared<RollRecord>();
    r->altitudeWord = vavMidAlt;
    r->speedWord = b.speedWord;
    r->rg = b.rg;
    r->rrg = b.rrg;
    a->rollRecords.push_back(r);
  }
  set->rollLoop.LoadGainRecords();
  const RollRecord* fast = FindAPRecord(a->rollRecords, vavMidAlt, vavFastSpeed, 0, false);
  ASSERT_NE(fast, nullptr);
  const double mid = fm->MidAltitude_met(), weight = fd().currWeight_lbs;
  const double d15 = fm->DiveSpeed_mps(mid, 100, 15), d30 = fm->DiveSpeed_mps(mid, 100, 30),
               d45 = fm->DiveSpeed_mps(mid, 100, 45), f = fm->FastSpeed_mps(mid, weight);
  ASSERT_LT(f, d15);
  ASSERT_LT(d15, d30);
  ASSERT_LT(d30, d45);
  struct Case {
    double speed, rg, rrg;
  } cases[] = {
      {(f + d15) / 2, (fast->rg - 0.3) / 2, (fast->rrg + 0.15) / 2},  // fast to 15 degrees
      {d15, -0.3, 0.15},                                              // the 15-degree band's own
      {0.25 * d15 + 0.75 * d30, 0.25 * -0.3 + 0.75 * -0.2, 0.25 * 0.15 + 0.75 * 0.1},
      {d30, -0.2, 0.1},  // the 30-degree band's own
      {(d30 + d45) / 2, (-0.2 - 0.12) / 2, (0.1 + 0.07) / 2},
      {d45, -0.12, 0.07},  // the 45-degree band's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    fm->MakeEnvelopeWeightsWithDive(fd().envWeights, fd().envWeightsDive, mid, c.speed, weight);
    set->rollLoop.BlendGains();
    EXPECT_NEAR(set->rollLoop.rollGain, c.rg, 1e-6);
    EXPECT_NEAR(set->rollLoop.rollRateGain, c.rrg, 1e-6);
  }
  // The low band has no dive bands: diving low, the loop flies the middle band's dive gains,
  // whatever a low-band record of a dive speed holds.
  auto low = std::make_shared<RollRecord>();
  low->altitudeWord = vavLowAlt;
  low->speedWord = vavDive45Speed;
  low->rg = -0.9;
  low->rrg = 0.9;
  a->rollRecords.push_back(low);
  set->rollLoop.LoadGainRecords();
  fm->MakeEnvelopeWeightsWithDive(fd().envWeights, fd().envWeightsDive, 0.0, fm->DiveSpeed_mps(0.0, 100, 45),
                                  weight);
  ASSERT_EQ(fd().envWeightsDive.weights[kWtLowAlt], 1.0);
  set->rollLoop.BlendGains();
  EXPECT_NEAR(set->rollLoop.rollGain, -0.12, 1e-6);
  EXPECT_NEAR(set->rollLoop.rollRateGain, 0.07, 1e-6);
}

}  // namespace
}  // namespace vrt::test
