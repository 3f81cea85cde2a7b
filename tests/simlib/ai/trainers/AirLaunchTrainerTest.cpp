// The air-launch trainer's verdict on settled speeds and the records a trial launch leaves, on
// the hand-built aeroplane.
#include <gtest/gtest.h>

#include <string>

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
  for (const Case& c : {Case{49.2, 1, "ok"}, Case{49.2, 2, "ok"}, Case{48.0, 1, "not safe (2)"},
                        Case{48.0, 3, "not safe (2)"}, Case{52.5, 3, "no range"}, Case{52.5, 1, "ok"},
                        Case{56.0, 3, "ok"}})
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

}  // namespace
}  // namespace vrt::test
