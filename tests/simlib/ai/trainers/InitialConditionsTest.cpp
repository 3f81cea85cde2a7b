// The start conditions of a band on the fixture's aeroplane: the two set-ups, the relaxations and
// their limits, the reuse test and the log row, against figures worked out by hand.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "TrainerFixture.h"
#include "simlib/ai/trainers/InitialConditions.h"
#include "simlib/config/BuildCfg.h"
#include "support/CommaLocale.h"

namespace vrt::test {
namespace {

class InitialConditionsTest : public TrainerFixture {
 protected:
  void TearDown() override {
    GlobalBuildCfg().WWII = XmlBool{};
    TrainerFixture::TearDown();
  }
  AP_InitialConditions Band(int a, int s, int w = 0) {
    AP_InitialConditions c;
    c.SetupInitialConditions("Scout", fm, a, s, w);
    return c;
  }
};

TEST_F(InitialConditionsTest, BandSetUpFromTheFlightModel) {
  struct Case {
    int a, s, w;
    int weightWord;
    double wt, cmdAlt, launchAlt, launchSpeed, tgt, divePitch;
    bool gear;
  } cases[] = {
      {2, 2, 0, 2, 2000, 1624, 1624, 45, 40, 0, false},  {1, 1, 0, 2, 2000, 200, 200, 45, 30, 0, true},
      {3, 3, 2, 2, 2000, 3048, 3048, 49, 50, 0, false},  {1, 3, 1, 1, 1500, 200, 200, 52.5, 60, 0, false},
      {2, 4, 0, 2, 2000, 1624, 2124, 45, 70, 15, false}, {2, 5, 0, 2, 2000, 1624, 2624, 45, 80, 30, false},
      {3, 6, 0, 2, 2000, 3048, 4048, 49, 90, 45, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << "," << k.s << "," << k.w);
    const AP_InitialConditions c = Band(k.a, k.s, k.w);
    EXPECT_EQ(c.weightWord, k.weightWord);
    EXPECT_DOUBLE_EQ(c.wt_lbs, k.wt);
    EXPECT_DOUBLE_EQ(c.cmdAlt, k.cmdAlt);
    EXPECT_DOUBLE_EQ(c.LaunchAlt(), k.launchAlt);
    EXPECT_DOUBLE_EQ(c.launchSpeed, k.launchSpeed);
    EXPECT_DOUBLE_EQ(c.tgtSpeed, k.tgt);
    EXPECT_DOUBLE_EQ(c.cmdSpeed, k.tgt);
    EXPECT_DOUBLE_EQ(c.divePitch, k.divePitch);
    EXPECT_EQ(c.lowerGear, k.gear);
    EXPECT_DOUBLE_EQ(c.launchHdg, 0);
  }
  // The newer build never lowers the gear.
  GlobalBuildCfg().WWII = XmlTrue();
  EXPECT_FALSE(Band(1, 1).lowerGear);
}

TEST_F(InitialConditionsTest, SetUpAtAnAltitudeKeepsTheWeightWordAndAimsPastAnySpeed) {
  AP_InitialConditions c;
  c.SetupInitialConditions("Scout", fm, 3, 2500.0, 3, 55.0, 0);
  const double slow = fm->EstimateSlowSpeed_mps(2500, 2000);
  EXPECT_EQ(c.weightWord, 0);
  EXPECT_DOUBLE_EQ(c.wt_lbs, 2000);
  EXPECT_DOUBLE_EQ(c.LaunchAlt(), 2500);
  EXPECT_DOUBLE_EQ(c.cmdSpeed, 55);
  EXPECT_DOUBLE_EQ(c.tgtSpeed, 999);
  EXPECT_DOUBLE_EQ(c.launchSpeed, 0.95 * 55 + 0.05 * slow);
  c.SetupInitialConditions("Scout", fm, 1, 300.0, 2, 55.0, 1);
  const double lightSlow = fm->EstimateSlowSpeed_mps(300, 1500);
  EXPECT_DOUBLE_EQ(c.tgtSpeed, (lightSlow + 55) / 2);
  EXPECT_EQ(FatalOf([&] { c.SetupInitialConditions("Scout", fm, 1, 300.0, 4, 55.0, 1); }),
            "SetupInitialConditions: speedWord==vavMissingSpeed");
}

TEST_F(InitialConditionsTest, MissingWordsAndModelAreFatal) {
  AP_InitialConditions c;
  EXPECT_EQ(FatalOf([&] { c.SetupInitialConditions("Scout", fm, 0, 2, 0); }),
            "SetupInitialConditions: altitudeWord==vavMissingAlt");
  EXPECT_EQ(FatalOf([&] { c.SetupInitialConditions("Scout", fm, 2, 0, 0); }),
            "SetupInitialConditions: speedWord==vavMissingSpeed");
  EXPECT_EQ(FatalOf([&] { c.SetupInitialConditions("Scout", nullptr, 2, 2, 0); }),
            "SetupInitialConditions: fm==NULL");
  EXPECT_EQ(FatalOf([&] { c.SetupInitialConditions("Scout", nullptr, 2, 1000.0, 2, 50.0, 0); }),
            "SetupInitialConditions: fm==NULL");
}

TEST_F(InitialConditionsTest, HighFastBandLowersItsLaunchAnEighthOfTheGapUntilNearMidAlt) {
  AP_InitialConditions c = Band(3, 3);
  // (3048 - 1624) / 8 = 178 m a step; 1.03 x 1624 = 1672.72 is the floor.
  for (int step = 1; step <= 7; ++step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(c.Relax());
    EXPECT_DOUBLE_EQ(c.LaunchAlt(), 3048 - 178.0 * step);
  }
  EXPECT_TRUE(c.altLowered);
  EXPECT_FALSE(c.Relax());
  EXPECT_DOUBLE_EQ(c.LaunchAlt(), 1624);
  EXPECT_DOUBLE_EQ(c.cmdAlt, 3048);
  EXPECT_TRUE(Logged("trying lower alt 2870.00  speed % 50.00"));
  EXPECT_TRUE(Logged("lower alt 1624.00 past limit"));
}

TEST_F(InitialConditionsTest, SlowBandRaisesItsTargetAQuarterOfTheGapAndStopsAtTheMidSpeed) {
  AP_InitialConditions c = Band(1, 1);
  EXPECT_TRUE(c.Relax());
  EXPECT_DOUBLE_EQ(c.tgtSpeed, 32.5);
  EXPECT_TRUE(c.Relax());
  EXPECT_TRUE(c.Relax());
  EXPECT_FALSE(c.Relax());
  EXPECT_DOUBLE_EQ(c.tgtSpeed, 40);
  EXPECT_TRUE(c.speedRaised);
  EXPECT_TRUE(Logged("trying faster speed 37.50"));
  EXPECT_TRUE(Logged("faster speed 40.00 past limit"));

  const auto before = LogLines().size();
  AP_InitialConditions mid = Band(1, 2), dive = Band(2, 5);
  EXPECT_FALSE(mid.Relax());
  EXPECT_FALSE(dive.Relax());
  EXPECT_EQ(LogLines().size(), before);
  // At HighAlt the middle band is eased toward the fast one.
  AP_InitialConditions highMid = Band(3, 2);
  EXPECT_TRUE(highMid.Relax());
  EXPECT_DOUBLE_EQ(highMid.tgtSpeed, 42.5);
}

TEST_F(InitialConditionsTest, FreshRunWhenTheBandDiffersOrTheTargetFellBelowTheLastOne) {
  const AP_InitialConditions lowFast = Band(1, 3), lowSlow = Band(1, 1);
  AP_InitialConditions midMid = Band(2, 2), dive = Band(1, 4), lowMid = Band(1, 2);
  EXPECT_TRUE(midMid.NeedsFreshRun(Band(2, 2)));
  EXPECT_TRUE(dive.NeedsFreshRun(Band(1, 4)));
  EXPECT_TRUE(lowMid.NeedsFreshRun(Band(2, 2)));
  // 0.97 x 50 > 40: the earlier gains were found for a faster target.
  EXPECT_TRUE(lowMid.NeedsFreshRun(lowFast));
  // 0.97 x 30 <= 40.
  EXPECT_FALSE(lowMid.NeedsFreshRun(lowSlow));
  AP_InitialConditions raised = lowFast;
  raised.speedRaised = true;
  EXPECT_FALSE(lowMid.NeedsFreshRun(raised));

  // At HighAlt a lowered launch altitude is taken over.
  AP_InitialConditions highFast = Band(3, 3);
  highFast.Relax();
  AP_InitialConditions highMid = Band(3, 2);
  EXPECT_TRUE(highMid.NeedsFreshRun(highFast));
  EXPECT_DOUBLE_EQ(highMid.LaunchAlt(), 2870);
  EXPECT_TRUE(highMid.altLowered);
}

TEST_F(InitialConditionsTest, LogRowLinesUpUnderTheHeaderWhateverTheLocale) {
  const bool comma = MakeCommaLocaleAvailable();
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (comma) std::setlocale(LC_NUMERIC, kCommaLocale);
  const std::string row = Band(2, 4).LogRow().CStr();
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(row, "\tMidAlt\tDive15Speed\tHeavyWt\t1624\t2124\t70.00\t45.00\t70.00\t2000\t15");
  EXPECT_EQ(std::string(AP_InitialConditions::LogHeader().CStr()),
            "\talt\tspeed\twt\tcmdAlt\tlaunchAlt\tcmdSpeed\tlaunchSpeed\ttgtSpeed\twt_lbs\tdivePitch");
}

}  // namespace
}  // namespace vrt::test
