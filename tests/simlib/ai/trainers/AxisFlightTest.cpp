// The roll- and pitch-axis drones flying a sample fighter on the stand-in host's flight model:
// the roll test reaches both banks, the pitch test follows its ramps (the airship's reaches its
// six targets), the rate tests take their rates in order; a trained band's record holds the
// gains of its best X; and the middle band's steepest dive finds its gains over the ground.
#include <gtest/gtest.h>

#include "TrainingRunStart.h"

#include <cmath>

#include "simlib/ai/trainers/AxisTrainers.h"
#include "simlib/aircraft/PhysicsTestSupport.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"

namespace vrt::test {
namespace {

constexpr const char* kType = "SE5_Sqd";

class AxisFlightTest : public FlightFixture {
 protected:
  // A flight model of its own, loaded afresh: the records other tests train into the shared
  // sample model change how every loop flies.
  FlightModel* Fm() {
    if (!fm_) fm_.reset(FlightModel::CreateAndLoad(DRAV_SOURCE_DIR "/data/host", kType, 0, 0, 0, 0, 0));
    return fm_.get();
  }
  AP_InitialConditions Band(int32_t altitudeWord, int32_t speedWord) {
    AP_InitialConditions c;
    c.SetupInitialConditions(kType, Fm(), altitudeWord, speedWord, 0);
    return c;
  }

 private:
  FlightModelPtr fm_;
};

TEST_F(AxisFlightTest, TheBestRollGainsOfABandReachBothBanksAndGoIntoItsRecord) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearRollRecords();
  AP_RollTrainer t(kType, Fm(), nullptr);
  AP_InitialConditions c;
  XResult best;
  ASSERT_TRUE(t.RunFirst(vavMidAlt, vavMidSpeed, c, 0, 3, best));
  const auto& d = static_cast<const DroneRoll&>(*t.GetX(best.index)->drone);
  ASSERT_EQ(d.roll.SegmentCount(), 3);
  EXPECT_EQ(d.roll.segments[1].state, kSegConverged);
  EXPECT_EQ(d.roll.segments[2].state, kSegConverged);
  EXPECT_NEAR(d.roll.segments[1].last, 10, 1.0);
  EXPECT_NEAR(d.roll.segments[2].last, 30, 2.5);
  EXPECT_LT(best.score, kScoreEdge);
  // Oscillating ailerons end a test in the first bank with their own code.
  bool ailerons = false;
  for (const TrainerX& x : t.Xs()) ailerons |= x.score / 1000000 == 42;
  EXPECT_TRUE(ailerons);
  ASSERT_EQ(doc.rollRecords.size(), 1u);
  const RollRecord& r = *doc.rollRecords[0];
  EXPECT_EQ(r.altitudeWord, vavMidAlt);
  EXPECT_DOUBLE_EQ(r.rg, t.variables[0].ValueAt(best.id[0]));
  EXPECT_DOUBLE_EQ(r.rrg, t.variables[1].ValueAt(best.id[1]));
}

TEST_F(AxisFlightTest, ThePitchTestFollowsItsRampsWithinADegree) {
  DronePitch d(kType, Band(vavMidAlt, vavMidSpeed));
  d.RunTest();
  ASSERT_EQ(d.pitch.SegmentCount(), 4);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(d.pitch.segments[i].state, kSegConverged) << i;
  EXPECT_NEAR(d.pitch.segments[1].last, -10, 1.0);
  EXPECT_NEAR(d.pitch.segments[3].last, 0, 1.0);
  EXPECT_GT(d.trackingError, 0);
  AP_PitchTrainer t(kType, Fm(), nullptr);
  EXPECT_LT(t.ScoreX(d, XId{}), kScoreEdge);
}

TEST_F(AxisFlightTest, TheMiddleBandsSteepDivesFindTheirGainsAboveTheGround) {
  StartAsTheTrainingRunDoes(kType, Fm());
  Fm()->ClearPitchRecords();
  for (int32_t speedWord : {vavDive30Speed, vavDive45Speed}) {
    const AP_InitialConditions band = Band(vavMidAlt, speedWord);
    AP_PitchTrainer t(kType, Fm(), nullptr);
    ExpectTheBandsGainsFoundOverTheGround(t, band, 4, [&](AP_InitialConditions& c, XResult& best) {
      return t.RunFirst(vavMidAlt, speedWord, c, 1, 2, best);
    });
    // The record keeps the band's own launch altitude.
    ASSERT_FALSE(Fm()->autopilotSettings->pitchRecords.empty());
    EXPECT_DOUBLE_EQ(Fm()->autopilotSettings->pitchRecords.back()->alt_met, band.LaunchAlt());
  }
}

TEST_F(AxisFlightTest, TheLowCeilingTypesSteepestDiveFindsItsBankGainsAboveTheGround) {
  // The F.E.2b's middle band lies at about 1,400 m.
  constexpr const char* kPusher = "FE2b_Sqd";
  FlightModelPtr fm(FlightModel::CreateAndLoad(DRAV_SOURCE_DIR "/data/host", kPusher, 0, 0, 0, 0, 0));
  StartAsTheTrainingRunDoes(kPusher, fm.get());
  AP_InitialConditions band;
  band.SetupInitialConditions(kPusher, fm.get(), vavMidAlt, vavDive45Speed, 0);
  AP_RollTrainer t(kPusher, fm.get(), nullptr);
  ExpectTheBandsGainsFoundOverTheGround(t, band, 3, [&](AP_InitialConditions& c, XResult& best) {
    return t.RunFirst(vavMidAlt, vavDive45Speed, c, 1, 2, best);
  });
}

TEST_F(AxisFlightTest, TheAirshipsPitchTestReachesItsSixTargetsInTurn) {
  // The stand-in host flies an airship as an aeroplane: the sample fighter stands in for one.
  DronePitch_Airship d(kType, Band(vavMidAlt, vavMidSpeed));
  d.RunTest();
  const double targets[] = {-15, 15, -5, 2.5, -1.25, 0};
  ASSERT_EQ(d.pitch.SegmentCount(), 7);
  for (int i = 1; i < 7; ++i) {
    EXPECT_EQ(d.pitch.segments[i].state, kSegConverged) << i;
    EXPECT_NEAR(d.pitch.segments[i].last, targets[i - 1], 1.0) << i;
    EXPECT_LE(d.pitch.segments[i].steps, 2400) << i;
  }
  AP_PitchTrainer_Airship t(kType, Fm(), nullptr);
  const int32_t score = t.ScoreX(d, XId{});
  int32_t steps = 0;
  for (int i = 1; i < 7; ++i) steps += d.pitch.segments[i].steps;
  EXPECT_GE(score, steps);
  EXPECT_LT(score, kScoreEdge);
}

TEST_F(AxisFlightTest, RateTestsTakeTheirRatesAsTheControlPassesEachQuarter) {
  DroneRollRate roll(kType, Band(vavLowAlt, vavMidSpeed));
  roll.RunTest();
  EXPECT_LT(roll.rates.rate100, 1000.0);
  EXPECT_GT(roll.rates.rate100, 0.0);
  EXPECT_LT(roll.rates.rate025, roll.rates.rate100);
  EXPECT_GT(roll.q, 0.0);
  EXPECT_GT(roll.theory100, 0.0);

  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearPitchRateRecords();
  AP_PitchRateTrainer t(kType, Fm(), nullptr);
  t.RunBands();
  ASSERT_EQ(doc.pitchRateRecords.size(), 3u);
  EXPECT_EQ(doc.pitchRateRecords[0]->speedWord, 3);
  EXPECT_EQ(doc.pitchRateRecords[2]->speedWord, 1);
  for (const auto& r : doc.pitchRateRecords) {
    EXPECT_GT(r->pitchRate025_deg, 0.0);
    EXPECT_LT(r->pitchRate025_deg, 1000.0);
  }
}

}  // namespace
}  // namespace vrt::test
