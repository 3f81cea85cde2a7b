// The air-launch trainer's verdict on settled speeds and the records a trial launch leaves, on
// the hand-built aeroplane.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TrainerFixture.h"
#include "simlib/ai/trainers/AirLaunchTrainer.h"
#include "simlib/flightmodel/APRecords.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"

namespace vrt::test {
namespace {

TEST(SpeedVerdictTest, SlowSpeedOfFiftyMetresPerSecond) {
  struct Case {
    double v;
    int32_t speedWord;
    const char* verdict;
  };
  for (const Case& c :
       {Case{49.2, 1, "ok"}, Case{49.2, 2, "ok"}, Case{48.0, 1, "not safe (2)"},
        Case{48.0, 3, "not safe (2)"}, Case{52.5, 3, "no range"}, Case{52.5, 1, "ok"}, Case{56.0, 3, "ok"}})
    EXPECT_STREQ(SpeedVerdict(c.v, 50.0, c.speedWord), c.verdict) << c.v << " " << c.speedWord;
}

class AirLaunchTrainerTest : public TrainerFixture {
 protected:
  EnvelopeHandOver HighLaunch() {
    EnvelopeHandOver e;
    e.alt_met = 3000;
    e.altitudeWord = vavHighAlt;
    e.fastHeavy.SetupInitialConditions("Scout", fm, vavHighAlt, 3, 2);
    e.fastLight.SetupInitialConditions("Scout", fm, vavHighAlt, 3, 1);
    e.slowHeavy.SetupInitialConditions("Scout", fm, vavHighAlt, 1, 2);
    return e;
  }
  const MaxSpeedRecord* MaxOf(int weight, int alt) { return fm->envelope.maxSpeedRecs[weight - 1][alt - 1]; }
  const MinSpeedRecord* MinOf(int alt) { return fm->envelope.minSpeedRecs[alt - 1]; }
};

TEST_F(AirLaunchTrainerTest, HighLaunchFillsEveryBandUntilTheLowerLaunchesReplaceThem) {
  AP_AirLaunchTrainer t("Scout", fm);
  EnvelopeHandOver e = HighLaunch();
  const double highAlt = e.fastHeavy.LaunchAlt();
  const double estimated = fm->EstimateSlowSpeed_mps(e.slowHeavy.LaunchAlt(), e.slowHeavy.wt_lbs);
  e.fastHeavy_mps = 55.0;
  t.StoreEnvelope(e);
  EXPECT_DOUBLE_EQ(fm->autopilotSettings->maxAltitude.maxAltitude_met, 3000.0);
  for (int a = vavLowAlt; a <= vavHighAlt; ++a) {
    ASSERT_NE(MaxOf(2, a), nullptr);
    ASSERT_NE(MaxOf(1, a), nullptr);
    ASSERT_NE(MinOf(a), nullptr);
    EXPECT_DOUBLE_EQ(MaxOf(2, a)->maxSpeed_met, 55.0);
    // Until the fast-light drone has flown the light records carry the heavy speed.
    EXPECT_DOUBLE_EQ(MaxOf(1, a)->maxSpeed_met, 55.0);
    EXPECT_EQ(MaxOf(1, a)->weightWord, 1);
    EXPECT_DOUBLE_EQ(MaxOf(1, a)->weight_lbs, e.fastHeavy.wt_lbs);
    // No slow speed measured yet: the estimate everywhere.
    EXPECT_DOUBLE_EQ(MinOf(a)->minSpeed_met, estimated);
  }
  EXPECT_DOUBLE_EQ(MaxOf(2, vavHighAlt)->alt_met, highAlt);
  EXPECT_DOUBLE_EQ(MaxOf(2, vavMidAlt)->alt_met, highAlt / 2);
  EXPECT_DOUBLE_EQ(MaxOf(2, vavLowAlt)->alt_met, 200.0);
  EXPECT_DOUBLE_EQ(MinOf(vavMidAlt)->alt_met, e.slowHeavy.LaunchAlt() / 2);

  e.fastLight_mps = 61.0;
  e.slowHeavy_mps = 33.0;
  t.StoreEnvelope(e);
  EXPECT_DOUBLE_EQ(MaxOf(1, vavHighAlt)->maxSpeed_met, 61.0);
  EXPECT_DOUBLE_EQ(MinOf(vavHighAlt)->minSpeed_met, 33.0);
  EXPECT_DOUBLE_EQ(MinOf(vavLowAlt)->minSpeed_met, estimated);

  // The low launch replaces the low band's records only; one record per band and weight stays.
  EnvelopeHandOver low;
  low.alt_met = 200;
  low.altitudeWord = vavLowAlt;
  low.fastHeavy.SetupInitialConditions("Scout", fm, vavLowAlt, 3, 2);
  low.slowHeavy.SetupInitialConditions("Scout", fm, vavLowAlt, 1, 2);
  low.fastHeavy_mps = 50.5;
  low.fastLight_mps = 58.5;
  low.slowHeavy_mps = 29.5;
  t.StoreEnvelope(low);
  EXPECT_DOUBLE_EQ(MaxOf(2, vavLowAlt)->maxSpeed_met, 50.5);
  EXPECT_DOUBLE_EQ(MaxOf(1, vavLowAlt)->maxSpeed_met, 58.5);
  EXPECT_DOUBLE_EQ(MinOf(vavLowAlt)->minSpeed_met, 29.5);
  EXPECT_DOUBLE_EQ(MaxOf(2, vavHighAlt)->maxSpeed_met, 55.0);
  EXPECT_DOUBLE_EQ(fm->autopilotSettings->maxAltitude.maxAltitude_met, 3000.0);
  EXPECT_EQ(fm->autopilotSettings->maxSpeedRecords.size(), 6u);
  EXPECT_EQ(fm->autopilotSettings->minSpeedRecords.size(), 3u);
}

// Launches scripted by altitude: the full-power drone fails above `highestWorking`, the settled
// drones settle at their target speed (full power: 50 m/s) and the middle or low band may fail.
class ScriptedLaunch : public AP_AirLaunchTrainer {
 public:
  ScriptedLaunch(FlightModel* model, double highestWorking)
      : AP_AirLaunchTrainer("Scout", model), top(highestWorking) {}
  double CalcEnv_LearnMaxSpeed_met(AP_InitialConditions c, bool, bool) override {
    learnt.push_back(c.LaunchAlt());
    if (c.altitudeWord == failingWord) return 0;
    return c.LaunchAlt() <= top + 1e-6 ? 52.0 : 0.0;
  }
  double SettledSpeed_mps(const AP_InitialConditions& c, bool, bool) override {
    settled.push_back(c);
    return c.tgtSpeed >= 999 ? 50.0 : c.tgtSpeed;
  }
  double top;
  int32_t failingWord = 0;
  std::vector<double> learnt;
  std::vector<AP_InitialConditions> settled;
};

TEST_F(AirLaunchTrainerTest, CeilingComesDownByHundredsUntilTheHighLaunchWorks) {
  ScriptedLaunch t(fm, 2600.0);
  const double ceiling = t.CalcEnvelope(3000.0, true, true, true, true);
  // 3000, 2900, 2800, 2700 fail; 2600 works; then the middle and the low band.
  ASSERT_EQ(t.learnt.size(), 7u);
  EXPECT_DOUBLE_EQ(t.learnt[0], 3000.0);
  EXPECT_DOUBLE_EQ(t.learnt[4], 2600.0);
  EXPECT_DOUBLE_EQ(fm->autopilotSettings->maxAltitude.maxAltitude_met, 2600.0);
  EXPECT_DOUBLE_EQ(ceiling, fm->HighAltitude_met());
  EXPECT_DOUBLE_EQ(ceiling, 2600.0);
  // Each working band flies fast-heavy, slow-heavy and fast-light, launched between the
  // full-power speed and the slow speed: 0.95 / 0.05 at the ceiling, 0.75 / 0.25 below.
  ASSERT_EQ(t.settled.size(), 9u);
  const AP_InitialConditions& highSlow = t.settled[1];
  EXPECT_EQ(highSlow.speedWord, 1);
  const double s = fm->SlowSpeed_mps(2600.0, highSlow.wt_lbs);
  EXPECT_DOUBLE_EQ(highSlow.tgtSpeed, s);
  EXPECT_DOUBLE_EQ(t.settled[0].launchSpeed, 0.95 * 52.0 + 0.05 * s);
  const AP_InitialConditions& lowFast = t.settled[6];
  EXPECT_EQ(lowFast.altitudeWord, vavLowAlt);
  const double sLow = fm->SlowSpeed_mps(200.0, lowFast.wt_lbs);
  EXPECT_DOUBLE_EQ(lowFast.launchSpeed, 0.75 * 52.0 + 0.25 * sLow);
  // The settled speeds are in the records.
  EXPECT_DOUBLE_EQ(fm->envelope.maxSpeedRecs[1][vavHighAlt - 1]->maxSpeed_met, 50.0);
  EXPECT_DOUBLE_EQ(fm->envelope.minSpeedRecs[vavHighAlt - 1]->minSpeed_met, s);
}

TEST_F(AirLaunchTrainerTest, NoHighLaunchStillTriesTheLowerBandsAndAFailedBandGivesZero) {
  {
    ScriptedLaunch t(fm, 0.0);
    t.top = 0;
    // Nothing works at all: the high band is tried down to 1000 m, then the middle band fails.
    EXPECT_EQ(t.CalcEnvelope(1500.0, true, true, true, true), 0.0);
    ASSERT_EQ(t.learnt.size(), 7u);  // 1500 ... 1000, then the middle band
    EXPECT_DOUBLE_EQ(t.learnt[5], 1000.0);
    int lines = 0;
    for (const std::string& line : LogLines())
      lines += line.ends_with("\tScout\tCalcEnvelope TrialLaunch failed\tMidAlt\t" +
                              std::to_string(static_cast<int>(std::lround(fm->MidAltitude_met()))) + "met");
    EXPECT_EQ(lines, 1);
  }
  {
    // The high band never works but the lower ones do: the stored ceiling comes back.
    ScriptedLaunch t(fm, 1700.0);
    t.failingWord = vavHighAlt;
    EXPECT_DOUBLE_EQ(t.CalcEnvelope(1200.0, true, true, true, false), fm->HighAltitude_met());
  }
  {
    ScriptedLaunch t(fm, 5000.0);
    t.failingWord = vavLowAlt;
    EXPECT_EQ(t.CalcEnvelope(3000.0, true, true, true, true), 0.0);
  }
}

// A drone that has settled where it was launched.
class SettledDrone : public TrainerDrone {
 public:
  explicit SettledDrone(const AP_InitialConditions& c) : TrainerDrone(c) {}
  void RunTest() override {}
  SegmentView Segment(DroneSeries, int) const override { return {}; }
  int SegmentCount(DroneSeries) const override { return 1; }
  double CurrentValue(DroneSeries s) const override {
    if (s == kSeriesAlt) return conditions.LaunchAlt();
    return conditions.tgtSpeed >= 999 ? 50.0 : conditions.tgtSpeed;
  }
};

// Pattern drones made without flying, settled at their target speed; one band may never settle.
class ScriptedPatterns : public ScriptedLaunch {
 public:
  using ScriptedLaunch::ScriptedLaunch;
  std::unique_ptr<TrainerDrone> RunOneICSimple(AP_InitialConditions c, bool, bool, bool) override {
    ++flown;
    if (c.altitudeWord == failingAlt && c.speedWord == failingSpeed) return nullptr;
    return std::make_unique<SettledDrone>(c);
  }
  int32_t failingAlt = 0, failingSpeed = 0;
  int flown = 0;
};

TEST_F(AirLaunchTrainerTest, StageKeepsAllThirtySixPatternDrones) {
  ScriptedPatterns t(fm, 5000.0);
  try {
    t.TrainAirLaunch(true);
  } catch (const KdString& e) {
    FAIL() << e.CStr();
  }
  for (int w = 1; w <= 2; ++w)
    for (int a = 1; a <= 3; ++a)
      for (int s = 1; s <= 6; ++s) {
        ASSERT_NE(t.Cell(s, a, w), nullptr) << a << s << w;
        EXPECT_EQ(t.Cell(s, a, w)->conditions.speedWord, s);
        EXPECT_EQ(t.Cell(s, a, w)->conditions.weightWord, w);
      }
  EXPECT_EQ(t.PatternDrone(2, 3, 2), t.Cell(3, 2, 2));
  EXPECT_EQ(t.PatternDrone(2, 3, 1), t.Cell(3, 2, 1));
  EXPECT_EQ(t.flown, 36);
  // Quiet: no report row, since none failed.
  for (const std::string& line : LogLines()) EXPECT_EQ(line.find("\tType\tAL\tWt"), std::string::npos);
}

TEST_F(AirLaunchTrainerTest, ABandWithoutPatternDroneLowersTheCeilingUntilTheStageFails) {
  ScriptedPatterns t(fm, 5000.0);
  t.failingAlt = vavMidAlt;
  t.failingSpeed = 1;
  try {
    t.TrainAirLaunch(true);
    FAIL() << "no exception";
  } catch (const KdString& e) {
    EXPECT_NE(std::string(e.CStr()).find("AirLaunchTrainer: CreatePatternDrones failed"), std::string::npos)
        << e.CStr();
  }
  // The envelope was learnt again from 100 m below each ceiling, down to the last one tried
  // above 1100 m.
  EXPECT_LT(fm->autopilotSettings->maxAltitude.maxAltitude_met, 1200.0);
  EXPECT_GE(fm->autopilotSettings->maxAltitude.maxAltitude_met, 1100.0);
  EXPECT_DOUBLE_EQ(t.learnt.front(), 3048.0);
}

// An airship's launches scripted: full power gives 52 m/s, a settled drone flies its target speed
// (full power: 50 m/s), the slowest-speed drone 27 m/s; one band's slowest drone may fail.
class ScriptedAirship : public AP_AirLaunchTrainer_Airship {
 public:
  explicit ScriptedAirship(FlightModel* model) : AP_AirLaunchTrainer_Airship("Scout", model) {}
  double CalcEnv_LearnMaxSpeed_met(AP_InitialConditions, bool, bool) override { return 52.0; }
  std::unique_ptr<TrainerDrone> SettleAtStart(AP_InitialConditions c, bool, bool) override {
    settled.push_back(c);
    if (c.speedWord == 3) c.tgtSpeed = 999;
    return std::make_unique<SettledDrone>(c);
  }
  std::unique_ptr<TrainerDrone> CalcEnv_LearnMinSpeed(AP_InitialConditions c, bool) override {
    ++slowest;
    if (c.altitudeWord == failingAlt && c.speedWord == failingSpeed) return nullptr;
    c.tgtSpeed = 27.0;
    return std::make_unique<SettledDrone>(c);
  }
  std::vector<AP_InitialConditions> settled;
  int slowest = 0;
  int32_t failingAlt = 0, failingSpeed = 0;
};

TEST_F(AirLaunchTrainerTest, AnAirshipsLightFastRecordTakesItsOwnSpeedAndItsSlowRecordTheSlowestFlown) {
  ScriptedAirship t(fm);
  ASSERT_TRUE(t.TrialLaunch(3000.0, vavHighAlt, true, true, true));
  const double estimated = fm->EstimateSlowSpeed_mps(3000.0, fm->weights->grossWeight_lbs);
  for (int a = vavLowAlt; a <= vavHighAlt; ++a) {
    EXPECT_DOUBLE_EQ(MaxOf(2, a)->maxSpeed_met, 52.0) << a;
    // The light records keep the learnt speed until the band's own fast-light drone has flown.
    EXPECT_DOUBLE_EQ(MaxOf(1, a)->maxSpeed_met, a == vavHighAlt ? 50.0 : 52.0) << a;
    EXPECT_DOUBLE_EQ(MinOf(a)->minSpeed_met, a == vavHighAlt ? 27.0 : estimated) << a;
  }
  // Only the fast-heavy and fast-light drones are settled by speed.
  ASSERT_EQ(t.settled.size(), 2u);
  EXPECT_EQ(t.settled[0].weightWord, 2);
  EXPECT_EQ(t.settled[1].weightWord, 1);
  EXPECT_EQ(t.slowest, 1);
  // The high band launches at 0.95 of the learnt speed and 0.05 of the slower slow speed.
  EXPECT_GT(t.settled[0].launchSpeed, 0.95 * 52.0);
  EXPECT_LT(t.settled[0].launchSpeed, 52.0);
}

TEST_F(AirLaunchTrainerTest, AnAirshipKeepsEighteenPatternDronesAndStopsAtTheFirstFailure) {
  {
    ScriptedAirship t(fm);
    ASSERT_TRUE(t.CreatePatternDrones());
    EXPECT_EQ(t.slowest, 18);
    for (int w = 1; w <= 2; ++w)
      for (int a = 1; a <= 3; ++a)
        for (int s = 1; s <= 6; ++s) EXPECT_EQ(t.Cell(s, a, w) != nullptr, s <= 3) << a << s << w;
    // A dive band asks for a pattern drone the airship does not keep.
    EXPECT_EQ(t.PatternDrone(vavMidAlt, 4, 2), nullptr);
  }
  ScriptedAirship t(fm);
  t.failingAlt = vavMidAlt;
  t.failingSpeed = 2;
  EXPECT_FALSE(t.CreatePatternDrones());
  // Heavy: high 3, 2, 1, then mid 3 and the failing mid 2.
  EXPECT_EQ(t.slowest, 5);
  EXPECT_NE(t.Cell(3, vavMidAlt, 2), nullptr);
  EXPECT_EQ(t.Cell(1, vavMidAlt, 2), nullptr);
}

TEST_F(AirLaunchTrainerTest, AnAirshipsStageReportsEvenWhenAskedToBeQuietAndHasNoStallColumn) {
  ScriptedAirship t(fm);
  t.TrainAirLaunch(true);
  int reports = 0;
  for (const std::string& line : LogLines()) {
    if (line.find("\tType\tAL\tWt") != std::string::npos) {
      ++reports;
      EXPECT_TRUE(line.ends_with("\tacSlow\tslow\tnotes\tdiffFast\tdiffMid\tdiffSlow")) << line;
    }
    EXPECT_EQ(line.find("slowsafe"), std::string::npos) << line;
    EXPECT_EQ(line.find("\tstall"), std::string::npos) << line;
  }
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace vrt::test
