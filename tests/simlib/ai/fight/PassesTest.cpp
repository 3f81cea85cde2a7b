// The manoeuvres that close with the opponent, on air-started S.E.5s in the library's world: the
// pursuit's pitch floor low over the ground, its feed-forward from the gun sight, its lead and its
// speed; the intercept's smoothing; the head-on's crossing and turn back; the wide pass's side.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/GunSight.h"
#include "simlib/core/UnitConstants.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

using namespace fight;

constexpr double kDeg = 57.29577951308232;

// A gun sight whose points the test sets, for `own` alone: the rounds' point straight ahead of it
// at the aiming distance, the target point beside it by `right_met` and above by `up_met`.
class FakeSight {
 public:
  explicit FakeSight(const Aircraft& own) : saved_(TheGunSightServices()) {
    TheGunSightServices().firstStationSight = [this, &own](const Aircraft& a, KdVec3& aimPoint,
                                                           KdVec3& targetPoint, double& distance_met) {
      if (&a != &own) return false;
      const KdVec3 here = a.GetPosition_met();
      aimPoint = here + a.orientation.RotateByColumns(KdVec3::FromXYZ(0.0, 0.0, distance));
      targetPoint = here + a.orientation.RotateByColumns(KdVec3::FromXYZ(right_met, up_met, distance));
      distance_met = distance;
      return true;
    };
  }
  ~FakeSight() { TheGunSightServices() = saved_; }
  FakeSight(const FakeSight&) = delete;
  FakeSight& operator=(const FakeSight&) = delete;
  double right_met = 0.0, up_met = 0.0, distance = 100.0;

 private:
  GunSightServices saved_;
};

class PassesTest : public ::testing::Test {
 protected:
  // Ours at `alt` heading north, the other `east`, `north` and `dy` metres from it with its heading.
  // Each placing is 20 km east of the last, clear of the aircraft placed before.
  void Place(double east, double north, double heading, double alt = 2000.0, double dy = 0.0) {
    FighterPairStart start;
    start.first = KdVec3{200000 + 20000.0 * placed_++, alt, 5600000, 0};
    // He holds his course and speed.
    start.beforeSteps = [heading](Aircraft& him) {
      AP_ControllerSet& his = *dynamic_cast<FullAIPilot*>(him.ai.get())->autopilot;
      his.heading.SetDesiredHeading(heading, 1.0, false, true);
      his.pitchLoop.SetDesiredPitch(0.0);
      his.speed.SetDesiredSpeed(48.0);
    };
    std::tie(own_, other_) = PlaceFighterPair(world_, east, north, heading, dy, start);
    tactic_ = std::make_unique<TacticsA2A>(own_->ai.get());
    tactic_->SetOpponent(own_, other_);
    Assess();
  }
  void Assess() {
    tactic_->UpdateGeometry(true);
    tactic_->AssessSituations();
    tactic_->ChooseActs();
  }
  void Step() {
    world_.world().Tick();
    Assess();
  }
  FullAIPilot& Pilot() { return *dynamic_cast<FullAIPilot*>(own_->ai.get()); }
  AP_ControllerSet& Ap() { return *Pilot().autopilot; }
  ManeuverPursuit& Pursuit() { return *static_cast<ManeuverPursuit*>(tactic_->Maneuver(MVR_PURSUIT)); }

  FlightWorld world_;
  Aircraft* own_ = nullptr;
  Aircraft* other_ = nullptr;
  std::unique_ptr<TacticsA2A> tactic_;
  int placed_ = 0;
};

TEST_F(PassesTest, LowOverTheGroundThePursuitNeverDivesAtATargetAbeamOrBehind) {
  struct Case {
    const char* name;
    double east, north, agl;
    bool floored;
    double floor;  // the steepest depression allowed
  };
  // The opponent 150 m below: the aim itself asks for a dive.
  const Case cases[] = {
      {"abeam at 300 m", 300, -40, 300, true, -1.0}, {"behind at 300 m", 100, -300, 300, true, -1.0},
      {"abeam at 250 m", 300, -40, 250, true, -2.0}, {"abeam at 100 m", 300, -40, 100, true, -2.0},
      {"abeam at 350 m", 300, -40, 350, true, 0.0},  {"abeam at 400 m", 300, -40, 400, false, 0.0},
      {"ahead at 300 m", 100, 300, 300, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(c.east, c.north, 0.0, 2000.0, -150.0);
    ManeuverPursuit& p = Pursuit();
    ASSERT_TRUE(p.InitMvr(*tactic_, false));
    own_->fd->heightAboveGround_ft = c.agl * kFeetPerMetre;
    ASSERT_TRUE(p.Perform(*tactic_));
    if (c.floored) {
      EXPECT_LE(p.limitedVec.depression_deg, c.floor + 1e-9);
      EXPECT_NEAR(p.limitedVec.heading_deg, p.heldVec.heading_deg, 1e-6);
    } else {
      EXPECT_EQ(p.limitedVec.depression_deg, p.heldVec.depression_deg);
    }
    // What the vector loop was given is the steering direction.
    EXPECT_EQ(Ap().vector.desElevation, p.steerVec.elevation_deg);
    EXPECT_EQ(Ap().vector.desAzimuth, p.steerVec.azimuth_deg);
  }
}

TEST_F(PassesTest, TheSightFeedsTheLoopsForwardOnlyAfterASampleOneStepOld) {
  // Astern of him and a little above in a pursuit: neither the hold, nor the floor, nor the stall
  // limit touches the aim.
  Place(0, 300, 0, 2000.0, -10.0);
  FakeSight sight(*own_);
  ManeuverPursuit& p = Pursuit();
  ASSERT_TRUE(p.InitMvr(*tactic_, false));
  sight.right_met = 1.0;
  sight.up_met = -2.0;
  ASSERT_TRUE(p.Perform(*tactic_));
  ASSERT_EQ(p.holdActive, 0);
  // The first sample only stores the errors.
  EXPECT_EQ(Ap().pitchLoop.rateFeedForward_dps, 0.0);
  EXPECT_EQ(Ap().heading.rateFeedForward_dps, 0.0);
  EXPECT_NEAR(p.bulletError_right_deg, std::atan(0.01) * kDeg, 1e-9);

  // One step on, the target point has moved 0.1 m right and 0.2 m up at 100 m: 0.9166 and
  // 1.8328 degrees a second.
  Step();
  sight.right_met = 1.1;
  sight.up_met = -1.8;
  ASSERT_TRUE(p.Perform(*tactic_));
  EXPECT_NEAR(p.bulletErrorRate_right_dps, 0.91663, 1e-4);
  EXPECT_NEAR(p.bulletErrorRate_up_dps, 1.83280, 1e-4);
  const KdVec3& rates = own_->fd->angRates_rad;
  EXPECT_NEAR(Ap().pitchLoop.rateFeedForward_dps, -rates.x * kDeg + 1.83280, 1e-4);
  EXPECT_NEAR(Ap().heading.rateFeedForward_dps, -(rates.y * kDeg + 0.91663), 1e-4);

  // After a step without the pursuit the first step only stores the sample again.
  Step();
  Step();
  sight.right_met = 5.0;
  ASSERT_TRUE(p.Perform(*tactic_));
  EXPECT_EQ(Ap().pitchLoop.rateFeedForward_dps, 0.0);
  EXPECT_EQ(Ap().heading.rateFeedForward_dps, 0.0);
  EXPECT_EQ(p.bulletError_lastUse_secs, TheObjectWorld().gameClock);

  // Nor does a held aim feed forward: in a neutral situation with him below the nose.
  Step();
  tactic_->now.opportunity = OPP_NEUTRAL;
  other_->SetPosition_met(other_->GetPosition_met() + KdVec3::FromXYZ(0.0, -100.0, 0.0));
  Assess();
  tactic_->now.opportunity = OPP_NEUTRAL;
  ASSERT_TRUE(p.Perform(*tactic_));
  EXPECT_EQ(p.holdActive, 1);
  EXPECT_EQ(Ap().pitchLoop.rateFeedForward_dps, 0.0);
  EXPECT_EQ(Ap().heading.rateFeedForward_dps, 0.0);
}

TEST_F(PassesTest, ThePursuitsLeadAndSpeed) {
  Place(0, 1200, 0);
  ManeuverPursuit& p = Pursuit();
  ASSERT_TRUE(p.InitMvr(*tactic_, false));
  EXPECT_TRUE(p.standardLead);
  // A lead given to the pursuit is kept; the standard lead asked for afterwards discards it.
  p.SetLead_secs(1.5);
  ASSERT_TRUE(p.Perform(*tactic_));
  EXPECT_EQ(p.lead_secs, 1.5);
  p.SetStandardLead();
  ASSERT_TRUE(p.Perform(*tactic_));
  EXPECT_EQ(p.lead_secs, kUnsetDouble);
  // The act's hand-over gives the kept lead; a fresh start flies the standard one again.
  tactic_->pursueLead_secs = 0.75;
  ASSERT_TRUE(tactic_->SwitchToPursuitWithLead());
  EXPECT_FALSE(p.standardLead);
  EXPECT_EQ(p.lead_secs, 0.75);
  ASSERT_TRUE(p.InitMvr(*tactic_, false));
  EXPECT_TRUE(p.standardLead);

  // Beyond firing range it closes at one and a half times the fast speed.
  ASSERT_GT(tactic_->geoNow.range_met, tactic_->fireRange_met);
  ASSERT_TRUE(p.Perform(*tactic_));
  EXPECT_TRUE(Ap().speed.active);
  EXPECT_NEAR(Ap().speed.desSpeed, 1.5 * FastSpeed_mps(*own_->fd), 1e-9);
  // Inside it, it keeps station behind him at the follow distance.
  other_->SetPosition_met(own_->GetPosition_met() + KdVec3::FromXYZ(0.0, 0.0, 200.0));
  Assess();
  ASSERT_LT(tactic_->geoNow.range_met, tactic_->fireRange_met);
  ASSERT_TRUE(p.Perform(*tactic_));
  EXPECT_TRUE(Ap().range.active);
  EXPECT_FALSE(Ap().speed.active);
  EXPECT_EQ(Ap().range.target, other_);
  EXPECT_EQ(Ap().range.offset.z, -tactic_->followDistance_met);
  EXPECT_EQ(Ap().range.offset.x, 0.0);
}

TEST_F(PassesTest, TheInterceptFollowsItsPointWithoutLagOnlyAtTheStationsGunRange) {
  struct Case {
    const char* name;
    double east, north;
    bool lagged;
  };
  // Both beyond firing range (no blend into the guns) and a little above (no altitude hold); the
  // near one within the reach of a long-ranged gun station.
  const Case cases[] = {{"far", 900, 2500, true}, {"within the station's gun range", 300, 400, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Place(c.east, c.north, 90.0, 2000.0, 30.0);
    const auto longGun = [&] {
      if (!c.lagged) tactic_->stationGunRange_met = 600.0;
    };
    ManeuverBase* intercept = tactic_->Maneuver(MVR_INTERCEPT);
    ASSERT_TRUE(intercept->InitMvr(*tactic_, false));
    for (int i = 0; i < 4; ++i) {
      longGun();
      ASSERT_TRUE(intercept->Perform(*tactic_));
      Step();
    }
    longGun();
    ASSERT_GT(tactic_->geoNow.range_met, tactic_->fireRange_met);
    ASSERT_TRUE(intercept->Perform(*tactic_));
    const double wanted = tactic_->geoIntercept.azimuth_deg;
    ASSERT_GT(std::fabs(wanted), 5.0);
    if (c.lagged)
      EXPECT_LT(std::fabs(Ap().vector.desAzimuth), 0.5 * std::fabs(wanted));
    else
      EXPECT_NEAR(Ap().vector.desAzimuth, wanted, 1e-9);
    EXPECT_NEAR(Ap().speed.desSpeed, FastSpeed_mps(*own_->fd), 1e-9);
  }
}

TEST_F(PassesTest, AfterTheCrossingANoviceFliesOnAndAnyOtherTurnsBackThroughTheVirage) {
  for (int32_t skill : {1, 2}) {
    SCOPED_TRACE(skill);
    // Nose to nose, 40 m apart sideways.
    Place(40, 900, 180);
    Pilot().skill = skill;
    ManeuverBase* headOn = tactic_->Maneuver(MVR_HEAD_ON);
    ASSERT_TRUE(tactic_->AttemptMvrSwitch(headOn));
    EXPECT_STREQ(headOn->StateText().CStr(), "head|infront");
    bool going = true;
    int steps = 0;
    while (going && headOn->state != 4 && steps++ < 400) {
      tactic_->now.act = ACT_F2F;  // the act flown stays face to face
      going = headOn->Perform(*tactic_);
      if (going && headOn->state != 4) Step();
    }
    ASSERT_LT(steps, 400);
    if (skill == 1) {
      EXPECT_FALSE(going);
      EXPECT_EQ(headOn->state, 5);
      EXPECT_EQ(tactic_->maneuver, headOn);
    } else {
      EXPECT_TRUE(going);
      EXPECT_STREQ(headOn->StateText().CStr(), "head|reverse");
      auto* virage = static_cast<ManeuverVirage*>(tactic_->Maneuver(MVR_VIRAGE));
      ASSERT_EQ(tactic_->maneuver, virage);
      EXPECT_TRUE(virage->pitchControl);
      EXPECT_TRUE(virage->deltaHeadingTarget);
      EXPECT_FALSE(virage->headingControl);
      EXPECT_FALSE(virage->useRanger);
    }
    // He is past: behind us, or about to be.
    EXPECT_TRUE(std::fabs(tactic_->geoNow.azimuth_deg) > 90.0 || tactic_->geoPlus3.timeToClose_secs < 1.5);
    // About to be means within 1.25 s of the pass, closing at some 96 m/s and 40 m apart sideways:
    // no more than about 130 m away (the turn back does not start in front of him).
    EXPECT_LT(tactic_->geoNow.range_met, 135.0);
  }
}

TEST_F(PassesTest, TheWidePassGoesByOnTheNearerSideAndEndsOncePast) {
  // He comes head-on 100 m to the east: the pass goes by west of him, between the two.
  Place(100, 1500, 180);
  ManeuverBase* pass = tactic_->Maneuver(MVR_WIDE_PASS);
  ASSERT_TRUE(tactic_->AttemptMvrSwitch(pass));
  EXPECT_TRUE(tactic_->ManeuverIs(pass, MVR_WIDE_PASS, true));
  double nearest = 1e9;
  bool going = true;
  int steps = 0;
  while (going && steps++ < 800) {
    tactic_->now.act = ACT_F2F;
    going = pass->Perform(*tactic_);
    nearest = std::fmin(nearest, tactic_->geoNow.range_met);
    if (going) Step();
  }
  ASSERT_FALSE(going);
  // Once past him the pass is over, and no longer counts as in progress.
  EXPECT_FALSE(tactic_->ManeuverIs(pass, MVR_WIDE_PASS, true));
  EXPECT_TRUE(tactic_->ManeuverIs(pass, MVR_WIDE_PASS, false));
  EXPECT_GT(std::fabs(tactic_->geoNow.azimuth_deg), 90.0);
  EXPECT_LT(own_->GetPosition_met().x, other_->GetPosition_met().x);
  // Past him, not into him.
  EXPECT_GT(nearest, 15.0);
}

}  // namespace
}  // namespace vrt::test
