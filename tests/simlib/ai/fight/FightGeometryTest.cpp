// The fight's geometry, situations and act starts on air-started S.E.5s in the library's world:
// head-on, astern and abeam, and the acts starting their manoeuvres.
#include <gtest/gtest.h>

#include <cmath>

#include "simlib/ai/fight/Fight.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

using namespace fight;

class FightGeometryTest : public ::testing::Test {
 protected:
  // Two S.E.5s at 2000 m: ours at the origin heading north, the other at (east, north) with its
  // heading.
  void Place(double east, double north, double heading, double dy = 0.0) {
    const KdVec3 here{200000, 2000, 5600000, 0}, there{200000 + east, 2000 + dy, 5600000 + north, 0};
    own_ = AirStartAt(FighterUnit(), SE5(), here, 0.0);
    other_ = AirStartAt(FighterUnit(), SE5(), there, heading);
    own_->SetPosition_met(here);
    other_->SetPosition_met(there);
    for (Aircraft* a : {own_, other_}) {
      a->unitTypeMask = {0x200, 0};
      world_.world().Spawn(a);
    }
    for (int i = 0; i < 3; ++i) world_.world().Tick();
    tactic_ = std::make_unique<TacticsA2A>(own_->ai.get());
    tactic_->SetOpponent(own_, other_);
    tactic_->UpdateGeometry(true);
    tactic_->AssessSituations();
    tactic_->ChooseActs();
  }
  FlightWorld world_;
  Aircraft* own_ = nullptr;
  Aircraft* other_ = nullptr;
  std::unique_ptr<TacticsA2A> tactic_;
};

TEST_F(FightGeometryTest, HeadOnTheTwoFaceEachOther) {
  Place(0, 600, 180);
  // Two steps of 1/16 s after joining the world, at about 48 m/s each, closed the 600 m a little.
  EXPECT_NEAR(tactic_->geoNow.range_met, 600 - 2 * 0.0625 * 96, 3.0);
  EXPECT_NEAR(tactic_->geoNow.azimuth_deg, 0, 1.0);
  EXPECT_NEAR(std::fabs(tactic_->geoNow.aspect_deg), 0, 1.0);
  // Closing at about twice the air-start speed.
  EXPECT_NEAR(tactic_->geoPlus1.closureRate_mps, 96, 10);
  EXPECT_NEAR(tactic_->geoPlus1.timeToClose_secs,
              tactic_->geoNow.range_met / tactic_->geoPlus1.closureRate_mps, 1e-9);
  EXPECT_EQ(tactic_->now.range, RANGE_MUST_RESPOND);
  EXPECT_EQ(tactic_->now.opportunity, OPP_INTERCEPT);
  EXPECT_TRUE(tactic_->interceptOk);
  ASSERT_TRUE(tactic_->StartAct(ACT_F2F));
  EXPECT_EQ(tactic_->maneuver->code, MVR_HEAD_ON);
}

TEST_F(FightGeometryTest, AsternOfTheOpponentItIsAPursuit) {
  Place(0, 150, 0);
  EXPECT_NEAR(std::fabs(tactic_->geoNow.aspect_deg), 180, 1.0);
  EXPECT_EQ(tactic_->now.range, RANGE_GUNS);
  EXPECT_EQ(tactic_->now.angles, ANGLES_ADVANTAGE);
  EXPECT_EQ(tactic_->now.opportunity, OPP_PURSUIT_GUNS);
  EXPECT_EQ(tactic_->now.act, ACT_pursue);
  ASSERT_TRUE(tactic_->StartAct(tactic_->now.act));
  EXPECT_EQ(tactic_->maneuver->code, MVR_PURSUIT);
  // The same seen from the opponent: pursued with guns.
  TacticsA2A theirs(other_->ai.get());
  theirs.SetOpponent(other_, own_);
  theirs.UpdateGeometry(true);
  OpponentState attacked{true, false};
  theirs.now.Classify(theirs.geoNow, attacked, theirs.gunsRange_met, theirs.mustRespondRange_met);
  EXPECT_EQ(theirs.now.danger, DANGER_PURSUIT_GUNS);
  EXPECT_EQ(ChooseAct(theirs.now, OpponentKind::kFighter), ACT_gunsD);
}

TEST_F(FightGeometryTest, AFarHigherOpponentIsFarBelow) {
  Place(400, 1500, 90, 600);
  EXPECT_EQ(tactic_->now.alt, ALT_BELOW);
  EXPECT_EQ(tactic_->now.act, ACT_farBelow);
  EXPECT_EQ(tactic_->plus3.act, ACT_farBelow);
  EXPECT_TRUE(tactic_->geoNow.azimuth_deg > 0);
}

TEST_F(FightGeometryTest, TheActsStartTheirOwnManoeuvresAndARecoveryInLevelFlightFallsBack) {
  Place(0, 150, 0);
  // A bomber opponent near and level asks for pursuit B, which starts under and ahead of him.
  other_->unitTypeMask = {0x10, 0};
  tactic_->ChooseActs();
  EXPECT_EQ(tactic_->now.act, ACT_pursueB);
  ASSERT_TRUE(tactic_->StartAct(ACT_pursueB));
  EXPECT_EQ(tactic_->maneuver->code, MVR_PURSUIT_B);
  EXPECT_STREQ(tactic_->maneuver->StateText().CStr(), "B_lead");
  // Wings level and nose level: nothing to recover from, so the act flies the pursuit.
  ASSERT_TRUE(tactic_->StartAct(ACT_recover));
  EXPECT_EQ(tactic_->maneuver->code, MVR_PURSUIT);
  // At 2000 m every out-of-control manoeuvre may start, each with its own time limits.
  ManeuverBase* snap = tactic_->Maneuver(MVR_SNAP);
  ASSERT_TRUE(snap->InitMvr(*tactic_, true));
  EXPECT_STREQ(snap->StateText().CStr(), "snap|init");
  EXPECT_GE(snap->maxTime_secs, 4.0);
  EXPECT_LE(snap->maxTime_secs, 7.0);
  ManeuverBase* vrille = tactic_->Maneuver(MVR_VRILLE);
  ASSERT_TRUE(vrille->InitMvr(*tactic_, false));
  EXPECT_GE(vrille->maxTime_secs, 11.0);
  EXPECT_LE(vrille->maxTime_secs, 16.0);
  ManeuverBase* reverse = tactic_->Maneuver(MVR_REVERSE_UNDER);
  ASSERT_TRUE(reverse->InitMvr(*tactic_, true));
  EXPECT_EQ(reverse->minTime_secs, 15.0);
  EXPECT_EQ(reverse->maxTime_secs, 15.0);
  for (int32_t code : {MVR_BOOM, MVR_PURSUIT_A, MVR_STALL, MVR_SIDE_SLIP, MVR_STAGGER})
    EXPECT_TRUE(tactic_->Maneuver(code)->InitMvr(*tactic_, false)) << ManeuverName(code).CStr();
}

}  // namespace
}  // namespace vrt::test
