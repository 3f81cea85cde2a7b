// The fight decisions at the bundled simulation.xml's weights and thresholds, and the sighting
// chance's terms against figures worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "simlib/ai/fight/Decisions.h"
#include "simlib/ai/fight/Sighting.h"
#include "simlib/config/SimulationXML.h"

namespace vrt::fight {
namespace {

class BundledSettings : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(SimulationXML().LoadDocument(DRAV_SOURCE_DIR "/data/host/simulation.xml", true));
  }
  const AIRecord& ai() const { return SimulationXML().ai; }
  int32_t twoSeater() const { return SimulationXML().weapons.twoseaterfightThreshold; }
};

SoloFightInputs Fighter(double acDamage, double morale, int32_t rating = 12) {
  SoloFightInputs in;
  in.factors.acDamage = acDamage;
  in.factors.morale = morale;
  in.rating = rating;
  in.totalFuel_lbs = 100;
  in.fullFuel_lbs = 200;
  return in;
}

TEST_F(BundledSettings, ALoneFighterWeighsItsFactorsAgainstTheThresholds) {
  // Every weight 1, fight above 0, withdraw above -1, two-seaters at rating 5.
  ASSERT_EQ(twoSeater(), 5);
  struct Case {
    double acDamage, morale;
    int32_t rating, code;
  } cases[] = {
      {-1, 1.5, 12, A2A_SF_FIGHT},    {-2, 2, 12, A2A_SF_WITHDRAW},  // equal to the fight threshold: no fight
      {-2.5, 2, 12, A2A_SF_WITHDRAW}, {-3, 2, 12, A2A_SF_RUN_AWAY},  // equal to the withdraw threshold: run
      {-9, 1, 5, A2A_SF_WITHDRAW},                                   // a two-seater's rating never runs
      {-9, 1, 3, A2A_SF_WITHDRAW},    {5, 3, 2, A2A_SF_NO_OPPONENT},  // too poor a rating to fight at all
  };
  for (const Case& c : cases) {
    const SoloFightAnswer a = DecideSoloFight(Fighter(c.acDamage, c.morale, c.rating), ai(), twoSeater());
    EXPECT_EQ(a.code, c.code) << c.acDamage << " " << c.morale << " " << c.rating;
  }
  EXPECT_STREQ(DecideSoloFight(Fighter(5, 3, 2), ai(), twoSeater()).ratingLine.CStr(),
               "\tA2A_ManeuverRating Forces No A2A\t2");
}

TEST_F(BundledSettings, FuelWreckChaseAndLinesEndTheFightFirst) {
  SoloFightInputs in = Fighter(0, 3);
  in.totalFuel_lbs = 10;  // exactly 5 percent
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_FIGHT);
  in.totalFuel_lbs = 9.99;
  SoloFightAnswer a = DecideSoloFight(in, ai(), twoSeater());
  EXPECT_EQ(a.code, A2A_SF_RUN_AWAY);
  EXPECT_STREQ(a.note.CStr(), "\tLOW_FUEL");
  in.fullFuel_lbs = 0;  // no full load known: not low
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_FIGHT);

  in = Fighter(0, 3);
  in.opponentDamageStage = 5;
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_FIGHT);
  in.opponentDamageStage = 6;
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_NO_OPPONENT);
  in.opponentGunnerFires = true;  // a wreck whose gunner can still fire is fought on
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_FIGHT);

  in = Fighter(0, 3);
  in.cannotCatch = true;
  EXPECT_STREQ(DecideSoloFight(in, ai(), twoSeater()).note.CStr(), "\tA2A_SF_NO_OPPONENT (Can't Catch)");
  in = Fighter(0, 3);
  in.notClosing = true;
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_NO_OPPONENT);
  EXPECT_STREQ(DecideSoloFight(in, ai(), twoSeater()).note.CStr(), "\tA2A_SF_NO_OPPONENT (Not Closing)");

  in = Fighter(0, 3);
  in.factors.location = -1;
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_WITHDRAW);
  in.ownIsFighter = false;  // the factors decide: 0 - 1 + 3 > 0
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_FIGHT);
}

// A pilot whose wounds bleed breaks off whatever his machine, his rating, his opponent or his
// never-back-down setting, so that he is soon down; only want of fuel is told first.
TEST_F(BundledSettings, ABleedingPilotBreaksOffAnyFight) {
  AIRecord never = ai();
  never.individual_fighter_v_fighter.neverBackDown = XmlTrue();
  for (const OpponentClass opponent :
       {OpponentClass::kFighter, OpponentClass::kOther, OpponentClass::kAirship})
    for (const int32_t rating : {12, 2}) {
      SoloFightInputs in = Fighter(0, 3, rating);
      in.opponent = opponent;
      in.bleeding = true;
      const SoloFightAnswer a = DecideSoloFight(in, ai(), twoSeater());
      EXPECT_EQ(a.code, A2A_SF_RUN_AWAY) << rating;
      EXPECT_STREQ(a.note.CStr(), "\tA2A_SF_RUN_AWAY (Bleeding)");
      EXPECT_EQ(DecideSoloFight(in, never, twoSeater()).code, A2A_SF_RUN_AWAY);
      in.bleeding = false;
      EXPECT_NE(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_RUN_AWAY);
    }
  SoloFightInputs in = Fighter(0, 3);
  in.bleeding = true;
  in.totalFuel_lbs = 9;
  EXPECT_STREQ(DecideSoloFight(in, ai(), twoSeater()).note.CStr(), "\tLOW_FUEL");
}

TEST_F(BundledSettings, NeverBackDownFightsWhateverTheFactors) {
  AIRecord record = ai();
  record.individual_fighter_v_fighter.neverBackDown = XmlTrue();
  EXPECT_EQ(DecideSoloFight(Fighter(-10, 1), record, twoSeater()).code, A2A_SF_FIGHT);
  // Not past the rating test.
  EXPECT_EQ(DecideSoloFight(Fighter(-10, 1, 2), record, twoSeater()).code, A2A_SF_NO_OPPONENT);
}

TEST_F(BundledSettings, ABomberOpponentCountsThePursuitsProgress) {
  SoloFightInputs in = Fighter(-1, 1.5);
  in.opponent = OpponentClass::kOther;
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_FIGHT);
  in.pursuitTerms = true;
  in.restartsWithoutProgress = 3;  // -1 with weight 1
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_WITHDRAW);
  in.opponent = OpponentClass::kAirship;  // weight 0.2: 0.5 - 0.2 > 0
  EXPECT_EQ(DecideSoloFight(in, ai(), twoSeater()).code, A2A_SF_FIGHT);
}

TEST(FightRating, SkillMoraleAndWoundsMoveTheRating) {
  EXPECT_EQ(AdjustedRating(12, 3, 8, true, 0.0), 14);
  EXPECT_EQ(AdjustedRating(12, 1, 5, true, 0.0), 10);
  EXPECT_EQ(AdjustedRating(12, 2, 6, true, 0.35), 9);
  EXPECT_EQ(AdjustedRating(12, 2, 6, false, 0.35), 12);
}

FormationFightInputs Flight(FlightClass own, FlightClass enemy, int32_t domain, double strength) {
  FormationFightInputs in;
  in.own = own;
  in.enemy = enemy;
  in.domain = domain;
  in.factors.strength = strength;
  in.rating = 12;
  in.membersInPlay = 2;
  return in;
}

TEST_F(BundledSettings, AFlightDecidesByWhatMeetsWhat) {
  using FC = FlightClass;
  struct Case {
    FC own, enemy;
    int32_t domain;
    double strength;
    bool opponentGoingHome;
    int32_t code;
    const char* record;
  } cases[] = {
      // Fighters on fighters: fight above 1 (under attack adds 1), else carry on.
      {FC::kFighters, FC::kFighters, TD_airOffense, 1.5, false, AIF_FIGHT, "Formation_fighter_v_fighter"},
      {FC::kFighters, FC::kFighters, TD_airOffense, 1, false, AIF_CONTINUE_ON, "Formation_fighter_v_fighter"},
      {FC::kFighters, FC::kFighters, TD_airFormationDefense, 0, false, AIF_GO_HOME, ""},
      {FC::kFighters, FC::kFighters, TD_airFormationDefense, -2, false, AIF_RUN_AWAY, ""},
      {FC::kFighters, FC::kFighters, TD_airSelfDefense, -5, false, AIF_FIGHT, ""},
      {FC::kFighters, FC::kFighters, TD_airSelfDefense, -5, true, AIF_CONTINUE_ON, ""},
      // Fighters on bombers: fight above 0.
      {FC::kFighters, FC::kTactical, TD_airOffense, 0.5, false, AIF_FIGHT, "Formation_fighter_v_bomber"},
      {FC::kFighters, FC::kTactical, TD_airOffense, 0, false, AIF_CONTINUE_ON, ""},
      // Tactical bombers on fighters: carry on above 0, home above -2, else run; avoid when attacked.
      {FC::kTactical, FC::kFighters, TD_airOffense, 0.5, false, AIF_CONTINUE_ON,
       "Formation_tactical_v_fighter"},
      {FC::kTactical, FC::kFighters, TD_airOffense, 0, false, AIF_GO_HOME, ""},
      {FC::kTactical, FC::kFighters, TD_airOffense, -2, false, AIF_RUN_AWAY, ""},
      {FC::kTactical, FC::kFighters, TD_airSelfDefense, 9, false, AIF_AVOID, ""},
      // Heavy bombers: carry on above -5, else home.
      {FC::kHeavy, FC::kFighters, TD_airOffense, -4.5, false, AIF_CONTINUE_ON, "Formation_heavy_v_fighter"},
      {FC::kHeavy, FC::kFighters, TD_airOffense, -5, false, AIF_GO_HOME, ""},
  };
  for (const Case& c : cases) {
    FormationFightInputs in = Flight(c.own, c.enemy, c.domain, c.strength);
    in.opponentGoingHome = c.opponentGoingHome;
    const FormationFightAnswer a = DecideFormationFight(in, ai(), twoSeater());
    EXPECT_EQ(a.code, c.code) << FormationDecisionText(c.code) << " " << c.strength << " " << c.domain;
    if (*c.record) {
      EXPECT_STREQ(a.record, c.record);
    }
  }
}

TEST_F(BundledSettings, ASelfDefenceWhoseLeadersMachineWithdrawsFightsOnlyOnItsScore) {
  struct Case {
    int32_t domain;
    double strength;
    bool leaderWithdraws, runningHome;
    int32_t code;
  } cases[] = {
      // A poor score: the leader's machine that would withdraw runs, going home already or not.
      {TD_airSelfDefense, -5, true, false, AIF_RUN_AWAY},
      {TD_airUrgentSelfDefense, -5, true, false, AIF_RUN_AWAY},
      {TD_airSelfDefense, -5, true, true, AIF_RUN_AWAY},
      {TD_airSelfDefense, -5, false, true, AIF_FIGHT},  // a machine that can fight still turns
      // A score above the threshold (1.5 and 1 under attack) fights whatever the leader's machine.
      {TD_airUrgentSelfDefense, 1.5, true, false, AIF_FIGHT},
  };
  for (const Case& c : cases) {
    FormationFightInputs in = Flight(FlightClass::kFighters, FlightClass::kFighters, c.domain, c.strength);
    in.leaderWithdraws = c.leaderWithdraws;
    in.runningHome = c.runningHome;
    EXPECT_EQ(DecideFormationFight(in, ai(), twoSeater()).code, c.code)
        << c.domain << " " << c.strength << " " << c.leaderWithdraws << " " << c.runningHome;
  }
}

TEST_F(BundledSettings, AFlightAloneAndTheComparisonOfLeaders) {
  // A lone tactical bomber loses 2.
  FormationFightInputs in = Flight(FlightClass::kTactical, FlightClass::kFighters, TD_airOffense, 1);
  EXPECT_EQ(DecideFormationFight(in, ai(), twoSeater()).code, AIF_CONTINUE_ON);
  in.membersInPlay = 1;
  EXPECT_EQ(DecideFormationFight(in, ai(), twoSeater()).code, AIF_GO_HOME);
  // The leaders' turn, climb and speed count only for a rating at or below the two-seaters'.
  in = Flight(FlightClass::kFighters, FlightClass::kFighters, TD_airOffense, 1);
  in.factors.turn = 2;
  EXPECT_EQ(DecideFormationFight(in, ai(), twoSeater()).code, AIF_CONTINUE_ON);
  in.rating = 5;
  EXPECT_EQ(DecideFormationFight(in, ai(), twoSeater()).code, AIF_FIGHT);
}

TEST_F(BundledSettings, AFlightThatNeverBacksDownDecidesWithoutItsFactors) {
  AIRecord record = ai();
  record.formation_fighter_v_fighter.neverBackDown = XmlTrue();
  record.formation_tactical_v_fighter.neverBackDown = XmlTrue();
  record.formation_heavy_v_fighter.neverBackDown = XmlTrue();
  using FC = FlightClass;
  struct Case {
    FC own;
    int32_t domain;
    bool leaderCannotManoeuvre;
    int32_t code;
  } cases[] = {
      {FC::kFighters, TD_airOffense, false, AIF_FIGHT},
      {FC::kFighters, TD_airOffense, true, AIF_CONTINUE_ON},  // still on its take-off run or landing
      // Bombers carry on, attacked or not.
      {FC::kTactical, TD_airSelfDefense, false, AIF_CONTINUE_ON},
      {FC::kHeavy, TD_airUrgentSelfDefense, false, AIF_CONTINUE_ON},
  };
  for (const Case& c : cases) {
    FormationFightInputs in = Flight(c.own, FC::kFighters, c.domain, -9);
    in.leaderCannotManoeuvre = c.leaderCannotManoeuvre;
    EXPECT_EQ(DecideFormationFight(in, record, twoSeater()).code, c.code)
        << static_cast<int>(c.own) << " " << c.domain;
  }
}

TEST(FightHeights, AnOpponentTooHighToReach) {
  EXPECT_TRUE(OpponentTooHigh(1000, 1500, 0));
  EXPECT_FALSE(OpponentTooHigh(1000, 1499, 0));
  EXPECT_TRUE(OpponentTooHigh(1000, 3000, 2500));
  EXPECT_FALSE(OpponentTooHigh(1000, 2999, 2500));
  EXPECT_TRUE(OpponentTooHigh(1000, 4500, 9000));
  EXPECT_FALSE(OpponentTooHigh(1000, 1000, 0));
}

SightingInputs Seen(KdVec3 direction, double range, int32_t seats = 1) {
  SightingInputs in;
  in.bodyOffset = direction.Normalised() * range;
  in.range_met = range;
  in.crewSeats = seats;
  in.skill = 2;
  return in;
}

const KdVec3 kPilotLine = KdVec3::FromXYZ(0, std::sin(20 * M_PI / 180), std::cos(20 * M_PI / 180));
const KdVec3 kObserverLine = KdVec3::FromXYZ(0, std::sin(20 * M_PI / 180), -std::cos(20 * M_PI / 180));

TEST_F(BundledSettings, TheSightingChancesTerms) {
  const VisionRecord& v = ai().vis;
  // Along the pilot's sight line, near: seen for sure.
  EXPECT_NEAR(SightingChance(Seen(kPilotLine, 500), v).chance, 1.0, 1e-12);
  // Dead astern of a single-seater: 160 degrees off the sight line, the worst factor.
  EXPECT_NEAR(SightingChance(Seen(KdVec3::FromXYZ(0, 0, -1), 500), v).crew, 0.1, 1e-9);
  // A two-seater's observer sees astern; its pilot part is then 1 - 110 / 130.
  EXPECT_NEAR(SightingChance(Seen(kObserverLine, 500, 2), v).crew, 1.0, 1e-12);
  SightingInputs side = Seen(KdVec3::FromXYZ(1, 0, 0), 500, 2);
  const SightingTerms sideTerms = SightingChance(side, v);
  EXPECT_GT(sideTerms.crew, 0.5);
  // Range: 1250 m perfect to 4750 x 0.9 = 4275 m for a veteran and a 7.5 m target.
  EXPECT_NEAR(SightingChance(Seen(kPilotLine, 2762.5), v).range, 0.5, 1e-9);
  EXPECT_NEAR(SightingChance(Seen(kPilotLine, 4275), v).range, 0.0, 1e-9);
  SightingInputs big = Seen(kPilotLine, 4275);
  big.targetRadius_met = 15;  // the limit doubles to 8550 m
  EXPECT_NEAR(SightingChance(big, v).range, 1.0 - (4275 - 1250) / (8550.0 - 1250), 1e-9);
  SightingInputs ace = Seen(kPilotLine, 4275);
  ace.skill = 3;
  EXPECT_NEAR(SightingChance(ace, v).range, 1.0 - (4275 - 1250) / (4750.0 - 1250), 1e-9);
  // Cloud: 1 - d linear (the bundled setting), none without a host weather.
  SightingInputs cloud = Seen(kPilotLine, 500);
  cloud.hasWeather = true;
  cloud.cloudDensity = 0.4;
  EXPECT_NEAR(SightingChance(cloud, v).weather, 0.6, 1e-12);
  VisionRecord squared = v;
  squared.weatherLinear = XmlFalse();
  EXPECT_NEAR(SightingChance(cloud, squared).weather, 0.84, 1e-12);
  cloud.hasWeather = false;
  EXPECT_EQ(SightingChance(cloud, v).weather, 1.0);
}

TEST_F(BundledSettings, TheTimeOfDayDimsTheFarSighting) {
  const VisionRecord& v = ai().vis;
  struct Case {
    int32_t hour, minute, month;
    double range, term;
  } cases[] = {
      {12, 0, 6, 1000, 0.95}, {21, 0, 6, 1000, 0.525}, {2, 0, 6, 1000, 0.525},
      {23, 30, 6, 1000, 0.1}, {21, 0, 6, 700, 1.0},    {17, 0, 12, 1000, 0.95 - 0.85 / 7},
  };
  for (const Case& c : cases) {
    SightingInputs in = Seen(kPilotLine, c.range);
    in.hour = c.hour;
    in.minute = c.minute;
    in.month = c.month;
    EXPECT_NEAR(SightingChance(in, v).timeOfDay, c.term, 1e-9) << c.hour << ":" << c.minute << " " << c.month;
  }
}

TEST(FightSearch, FilterTextsNameTypesOrSquadrons) {
  EXPECT_EQ(TypeMaskOfFilter(""), 0x3FFu);
  EXPECT_EQ(TypeMaskOfFilter("MISSING_VALUE"), 0x3FFu);
  EXPECT_EQ(TypeMaskOfFilter("level_bomber"), 0x2u);
  EXPECT_EQ(TypeMaskOfFilter("Fighter_Bomber"), 0x200u);
  EXPECT_EQ(TypeMaskOfFilter("tactical_bomber"), 0x10u);
  EXPECT_EQ(TypeMaskOfFilter("56 Squadron"), 0u);
}

}  // namespace
}  // namespace vrt::fight
