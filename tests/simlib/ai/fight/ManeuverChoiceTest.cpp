// The choice of a manoeuvre from an act's candidates: the order of tries from the drawn start,
// the substitution by rating (morale, skill, wounds) and by the pilot's chance, the switch of the
// running manoeuvre and the in-progress test.
#include <gtest/gtest.h>

#include <vector>

#include "simlib/ai/fight/Decisions.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/config/ManeuverRecords.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

// A manoeuvre that records when it is asked to start and accepts or refuses as told.
class Scripted : public ManeuverBase {
 public:
  Scripted(int32_t code, bool accepts, std::vector<const Scripted*>& tries)
      : ManeuverBase(code), accepts_(accepts), tries_(tries) {}
  bool InitMvr(TacticsA2ABase&, bool) override {
    tries_.push_back(this);
    return accepts_;
  }

 private:
  bool accepts_;
  std::vector<const Scripted*>& tries_;
};

class ManeuverChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const KdVec3 here{200000, 2000, 5600000, 0}, there{200000, 2000, 5600600, 0};
    own_ = AirStartAt(FighterUnit(), SE5(), here, 0.0);
    other_ = AirStartAt(FighterUnit(), SE5(), there, 180.0);
    for (Aircraft* a : {own_, other_}) {
      a->SetPosition_met(a == own_ ? here : there);
      a->unitTypeMask = {0x200, 0};
      world_.world().Spawn(a);
    }
    world_.world().Tick();
    own_->aur = &unit_;
    tactic_ = std::make_unique<TacticsA2A>(own_->ai.get());
    tactic_->SetOpponent(own_, other_);
    tactic_->UpdateGeometry(true);
    savedDamage_ = SimulationXML().ai.damage.skillReducedByDamage;
  }
  void TearDown() override {
    SimulationXML().ai.damage.skillReducedByDamage = savedDamage_;
    own_->aur = nullptr;
    if (own_->fd) own_->fd->damageEntries_0472 = nullptr;
  }
  void SetSkill(int32_t skill) { dynamic_cast<FullAIPilot*>(own_->ai.get())->skill = skill; }
  // The pilot system's entry of the host's damage table at `percent`.
  void WoundPilot(int16_t percent) {
    static int32_t systemMap[86];
    static int16_t entries[4] = {0, 0, 0, 0};
    for (int32_t& e : systemMap) e = -1;
    systemMap[9 + 11] = 0;
    entries[1] = percent;
    own_->fd->systemMap_2D70 = systemMap;
    own_->fd->damageEntries_0472 = entries;
  }

  FlightWorld world_;
  AirUnitRecord unit_;
  Aircraft* own_ = nullptr;
  Aircraft* other_ = nullptr;
  std::unique_ptr<TacticsA2A> tactic_;
  XmlBool savedDamage_;
};

TEST_F(ManeuverChoiceTest, TriesEachCandidateOnceFromTheDrawnStartAndWrapsRound) {
  std::vector<const Scripted*> tries;
  Scripted a(MVR_ORBIT, false, tries), b(MVR_ORBIT, false, tries), c(MVR_ORBIT, true, tries);
  // Seed 99: the first draw is 23162 of 32768, so RandomInt(0, 2) starts at the third.
  TheLcgRand().Seed(99);
  EXPECT_TRUE(tactic_->ManeuverInit({&a, &b, &c}, false, false));
  EXPECT_EQ(tries, (std::vector<const Scripted*>{&c}));
  EXPECT_EQ(tactic_->maneuver, &c);
  EXPECT_EQ(tactic_->current.maneuver, &c);

  // The drawn start refuses: the ones after it, then from the front.
  tries.clear();
  TheLcgRand().Seed(99);
  EXPECT_TRUE(tactic_->ManeuverInit({&b, &c, &a}, false, false));
  EXPECT_EQ(tries, (std::vector<const Scripted*>{&a, &b, &c}));
  EXPECT_EQ(tactic_->maneuver, &c);

  // Every one refuses: each is tried once and the choice fails.
  tries.clear();
  TheLcgRand().Seed(99);
  EXPECT_FALSE(tactic_->ManeuverInit({&a, &b, &a}, false, false));
  EXPECT_EQ(tries, (std::vector<const Scripted*>{&a, &a, &b}));
}

TEST_F(ManeuverChoiceTest, FifteenPursuitsAndOneChandelleStartWithTheChandelleOneTimeInSixteen) {
  std::vector<const Scripted*> tries;
  Scripted chandelle(MVR_ORBIT, false, tries), pursuit(MVR_ORBIT, true, tries);
  std::vector<ManeuverBase*> list(15, &pursuit);
  list.push_back(&chandelle);
  int32_t chandelleFirst = 0;
  TheLcgRand().Seed(7);
  for (int i = 0; i < 1600; ++i) {
    tries.clear();
    ASSERT_TRUE(tactic_->ManeuverInit(list, false, false));
    if (tries.front() == &chandelle) {
      ++chandelleFirst;
      // It refuses; the pursuit after it (from the front) takes over.
      EXPECT_EQ(tries, (std::vector<const Scripted*>{&chandelle, &pursuit}));
    }
  }
  EXPECT_NEAR(chandelleFirst, 100, 30);
}

TEST_F(ManeuverChoiceTest, TheChoiceDoesNotReseedTheWorldsGenerator) {
  std::vector<const Scripted*> tries;
  Scripted a(MVR_ORBIT, true, tries);
  TheLcgRand().Seed(1234);
  LcgRand expected;
  expected.Seed(1234);
  ASSERT_TRUE(tactic_->ManeuverInit({&a, &a}, false, true));
  expected.RandomInt(0, 1);
  EXPECT_EQ(TheLcgRand().RandomInt(0, 32767), expected.RandomInt(0, 32767));
}

// The rating substitution: the record's rating at or above the aircraft type's rating adjusted
// for morale (above 7: +1, below 6: -1), skill (ace +1, novice -1) and, when the setting is on,
// ten times the pilot's wounds, truncated.
TEST_F(ManeuverChoiceTest, RatingSubstituteByMoraleSkillAndWounds) {
  struct Case {
    int32_t morale, skill;
    int16_t woundPercent;
    bool woundsCount;
    int32_t adjustment;
  };
  const Case cases[] = {
      {6, 2, 0, false, 0},  {7, 2, 0, false, 0},  {8, 2, 0, false, 1}, {5, 2, 0, false, -1},
      {10, 3, 0, false, 2}, {1, 1, 0, false, -2}, {6, 4, 0, false, 0}, {6, 2, 39, true, -3},
      {6, 2, 39, false, 0}, {8, 3, 99, true, -7}, {6, 2, 5, true, 0},
  };
  const int32_t base = ManeuverRating(*own_);
  ManeuverBase* pursuit = tactic_->Maneuver(MVR_PURSUIT);
  ManeuverBase* goRound = tactic_->Maneuver(MVR_GO_ROUND);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "morale " << c.morale << " skill " << c.skill << " wounds "
                                    << c.woundPercent << (c.woundsCount ? " counted" : ""));
    unit_.morale = c.morale;
    SetSkill(c.skill);
    WoundPilot(c.woundPercent);
    SimulationXML().ai.damage.skillReducedByDamage = XmlBool{static_cast<uint8_t>(c.woundsCount), 0};
    ManeuverSelectionRecord record;
    record.maneuversubstitute = MVR_GO_ROUND;
    record.maneuverrating = base + c.adjustment;
    EXPECT_EQ(tactic_->ManeuverSubstitute(record, pursuit), goRound);
    record.maneuverrating = base + c.adjustment - 1;
    EXPECT_EQ(tactic_->ManeuverSubstitute(record, pursuit), pursuit);
  }
}

TEST_F(ManeuverChoiceTest, TheFlightsFightRatesTheAircraftAlone) {
  tactic_->formationFight = true;
  unit_.morale = 10;
  SetSkill(3);
  ManeuverSelectionRecord record;
  record.maneuversubstitute = MVR_PURSUIT_F;
  record.maneuverrating = ManeuverRating(*own_);
  ManeuverBase* boomF = tactic_->Maneuver(MVR_BOOM_F);
  EXPECT_EQ(tactic_->ManeuverSubstitute(record, boomF), tactic_->Maneuver(MVR_PURSUIT_F));
  record.maneuverrating = ManeuverRating(*own_) - 1;
  EXPECT_EQ(tactic_->ManeuverSubstitute(record, boomF), boomF);
  // A lone fight's manoeuvre is no substitute in the flight's fight.
  record.maneuverrating = ManeuverRating(*own_);
  record.maneuversubstitute = MVR_PURSUIT;
  EXPECT_EQ(tactic_->ManeuverSubstitute(record, boomF), boomF);
}

// The chance substitution: the skill's chance of flying the manoeuvre itself (ace-plus only for
// an ace at morale 10); chance 0 always flies the substitute, chance 1 never.
TEST_F(ManeuverChoiceTest, ChanceSubstituteBySkill) {
  struct Case {
    int32_t skill, morale;
  };
  // Only the chance of the skill's own class is 0.
  const Case cases[] = {{1, 6}, {2, 6}, {3, 10}, {3, 9}, {4, 10}, {4, 9}};
  ManeuverBase* reverse = tactic_->Maneuver(MVR_REVERSE_UNDER);
  ManeuverBase* goRound = tactic_->Maneuver(MVR_GO_ROUND);
  TheLcgRand().Seed(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skill " << c.skill << " morale " << c.morale);
    SetSkill(c.skill);
    unit_.morale = c.morale;
    ManeuverSelectionRecord zero, one;
    zero.substitute = one.substitute = MVR_GO_ROUND;
    one.novice = one.veteran = one.ace = one.acePlus = 1.0;
    zero.novice = zero.veteran = zero.ace = zero.acePlus = 1.0;
    double& own = c.skill == 1                     ? zero.novice
                  : c.skill == 2                   ? zero.veteran
                  : c.skill == 3 && c.morale == 10 ? zero.acePlus
                                                   : zero.ace;
    own = 0.0;
    for (int i = 0; i < 50; ++i) {
      EXPECT_EQ(tactic_->ManeuverSubstitute(zero, reverse), goRound);
      EXPECT_EQ(tactic_->ManeuverSubstitute(one, reverse), reverse);
    }
  }
}

TEST_F(ManeuverChoiceTest, AChanceBetweenFliesTheSubstituteAboutThatOften) {
  SetSkill(2);
  ManeuverSelectionRecord record;
  record.substitute = MVR_GO_ROUND;
  record.veteran = 0.25;
  record.novice = record.ace = record.acePlus = 1.0;
  ManeuverBase* reverse = tactic_->Maneuver(MVR_REVERSE_UNDER);
  int32_t substituted = 0;
  TheLcgRand().Seed(11);
  for (int i = 0; i < 2000; ++i)
    if (tactic_->ManeuverSubstitute(record, reverse) != reverse) ++substituted;
  EXPECT_NEAR(substituted, 1500, 80);
}

TEST_F(ManeuverChoiceTest, ASelectedCandidateFliesItsSubstitute) {
  // The settings' reverse-under gives way to the goRound at a veteran's chance of 0.5; with the
  // chance 0 it always does, and the goRound is what starts.
  ManeuverSelectionRecord& record = SimulationXML().ai.maneuvers.reverseUnder;
  const ManeuverSelectionRecord saved = record;
  record.substitute = MVR_GO_ROUND;
  record.maneuversubstitute = kUnsetInt;
  record.veteran = 0.0;
  SetSkill(2);
  EXPECT_TRUE(tactic_->ManeuverInit({tactic_->Maneuver(MVR_REVERSE_UNDER)}, false, true));
  EXPECT_EQ(tactic_->maneuver, tactic_->Maneuver(MVR_GO_ROUND));
  record = saved;
}

TEST_F(ManeuverChoiceTest, ARefusedSwitchLeavesTheRunningManeuver) {
  std::vector<const Scripted*> tries;
  Scripted running(MVR_ORBIT, true, tries), refusing(MVR_ORBIT, false, tries), taking(MVR_ORBIT, true, tries);
  ASSERT_TRUE(tactic_->ManeuverInit({&running}, false, false));
  tactic_->current.act = fight::ACT_neutral;
  EXPECT_FALSE(tactic_->AttemptMvrSwitch(&refusing));
  EXPECT_EQ(tactic_->maneuver, &running);
  EXPECT_EQ(tactic_->current.maneuver, &running);
  EXPECT_EQ(tactic_->current.act, fight::ACT_neutral);
  EXPECT_TRUE(tactic_->AttemptMvrSwitch(&taking));
  EXPECT_EQ(tactic_->maneuver, &taking);
}

TEST_F(ManeuverChoiceTest, InProgressEndsAtEachManeuversDoneState) {
  struct Case {
    int32_t code, state;
    bool inProgress;
  };
  const Case cases[] = {{MVR_VIRAGE, 3, false},    {MVR_VIRAGE, 2, true},     {MVR_PURSUIT, 99, true},
                        {MVR_SNAP, 4, true},       {MVR_SNAP, 5, false},      {MVR_BOOM, 7, false},
                        {MVR_PURSUIT_B, 8, false}, {MVR_SIDE_SLIP, 4, false}, {MVR_ORBIT, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " state " << c.state);
    ManeuverBase* m = tactic_->Maneuver(c.code);
    m->state = c.state;
    EXPECT_TRUE(tactic_->ManeuverIs(m, c.code, false));
    EXPECT_EQ(tactic_->ManeuverIs(m, c.code, true), c.inProgress);
  }
  EXPECT_FALSE(tactic_->ManeuverIs(nullptr, MVR_PURSUIT, false));
  EXPECT_FALSE(tactic_->ManeuverIs(tactic_->Maneuver(MVR_PURSUIT), MVR_VIRAGE, false));
}

}  // namespace
}  // namespace vrt::test
