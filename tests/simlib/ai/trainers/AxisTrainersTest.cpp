// The roll- and pitch-axis trainers on drones whose series are scripted: the banks and targets of
// a band, the failure codes and settling scores worked out by hand, the records, the rows, and the
// rate trainers' three bands with a rate never reached.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TrainerFixture.h"
#include "simlib/ai/trainers/AxisTrainers.h"
#include "simlib/flightmodel/AutopilotDocument.h"

namespace vrt::test {
namespace {

// A drone whose segments are given series by series; a series without segments has as many as
// the roll series, all converged.
class SegmentDrone : public TrainerDrone {
 public:
  explicit SegmentDrone(const AP_InitialConditions& c) : TrainerDrone(c) {}
  void RunTest() override { totalSteps = 640; }
  SegmentView Segment(DroneSeries series, int index) const override {
    auto it = segments.find(series);
    if (it != segments.end() && index < static_cast<int>(it->second.size())) return it->second[index];
    SegmentView v;
    v.state = kSegConverged;
    return v;
  }
  int SegmentCount(DroneSeries series) const override {
    auto it = segments.find(series);
    return it == segments.end() ? count : static_cast<int>(it->second.size());
  }
  double CurrentValue(DroneSeries) const override { return 29.5; }

  std::map<DroneSeries, std::vector<SegmentView>> segments;
  int count = 1;
  double tracking = 0;
  AxisRates rates;
};

SegmentView Seg(int32_t state, int32_t samples = 0, int32_t turns = 0, double minValue = 0,
                double maxValue = 0, double last = 0) {
  SegmentView v;
  v.state = state;
  v.samples = samples;
  v.turns = turns;
  v.minValue = minValue;
  v.maxValue = maxValue;
  v.lastValue = last;
  return v;
}

// Every trainer here flies the next scripted drone.
template <class Base>
class Scripted : public Base {
 public:
  explicit Scripted(FlightModel* fm) : Base("Scout", fm, nullptr) {}
  std::unique_ptr<SegmentDrone> next;
  AP_InitialConditions Band(int a, int s) {
    AP_InitialConditions c;
    c.SetupInitialConditions("Scout", this->flightModel, a, s, 0);
    return c;
  }

 protected:
  std::unique_ptr<TrainerDrone> MakeDrone(const AP_InitialConditions& c, TrainerDrone*) override {
    if (!next) next = std::make_unique<SegmentDrone>(c);
    next->conditions = c;
    return std::move(next);
  }
};

class RollTrainer : public Scripted<AP_RollTrainer> {
 public:
  using Scripted::Scripted;

 protected:
  void LoadLevels(TrainerDrone&, const XId&) override {}
};

class PitchTrainer : public Scripted<AP_PitchTrainer> {
 public:
  using Scripted::Scripted;
  double TrackingError(const TrainerDrone& d) const override {
    return static_cast<const SegmentDrone&>(d).tracking;
  }

 protected:
  void LoadLevels(TrainerDrone&, const XId&) override {}
};

class RollRateTrainer : public Scripted<AP_RollRateTrainer> {
 public:
  using Scripted::Scripted;
  AxisRates Rates(const TrainerDrone& d) const override { return static_cast<const SegmentDrone&>(d).rates; }
  void Extras(const TrainerDrone&, double& theory, double& finalRoll, double& q,
              double& clDaQ) const override {
    theory = 120;
    finalRoll = -80;
    q = 25.5;
    clDaQ = 0.125;
  }
};

class PitchRateTrainer : public Scripted<AP_PitchRateTrainer> {
 public:
  using Scripted::Scripted;
  AxisRates Rates(const TrainerDrone& d) const override { return static_cast<const SegmentDrone&>(d).rates; }
};

class AxisTrainersTest : public TrainerFixture {
 protected:
  std::unique_ptr<SegmentDrone> Drone(const AP_InitialConditions& c) {
    return std::make_unique<SegmentDrone>(c);
  }
};

TEST_F(AxisTrainersTest, SlowAndHighBandsRollGentlyAndTheToleranceIsATenthWithinLimits) {
  RollTrainer t(fm);
  struct Case {
    int a, s;
    double first, second;
  } cases[] = {{1, 1, 20.0 / 3, 20}, {2, 1, 20.0 / 3, 20}, {3, 1, 20.0 / 3, 20}, {3, 2, 20.0 / 3, 20},
               {3, 3, 10, 30},       {2, 2, 10, 30},       {1, 3, 10, 30},       {2, 5, 10, 30}};
  for (const Case& c : cases) {
    t.ChooseBanks(t.Band(c.a, c.s));
    EXPECT_DOUBLE_EQ(t.firstBank, c.first) << c.a << "," << c.s;
    EXPECT_DOUBLE_EQ(t.secondBank, c.second) << c.a << "," << c.s;
  }
  EXPECT_DOUBLE_EQ(AP_RollTrainer::BankTolerance(5), 1);
  EXPECT_DOUBLE_EQ(AP_RollTrainer::BankTolerance(15), 1.5);
  EXPECT_DOUBLE_EQ(AP_RollTrainer::BankTolerance(30), 2.5);
}

TEST_F(AxisTrainersTest, RollScoresByTheLastSegmentFlownAndTheSettling) {
  RollTrainer t(fm);
  const AP_InitialConditions c = t.Band(2, 2);
  t.ChooseBanks(c);
  auto score = [&](std::vector<SegmentView> roll, std::vector<SegmentView> aileron = {}) {
    auto d = Drone(c);
    d->segments[kSeriesRoll] = std::move(roll);
    if (!aileron.empty()) d->segments[kSeriesAileron] = std::move(aileron);
    return t.ScoreX(*d, XId{});
  };
  // Only the start segment: its failure (none here).
  EXPECT_EQ(score({Seg(kSegConverged)}), 0);
  EXPECT_EQ(score({Seg(kSegConverged), Seg(kSegMissed)}), 41300000);
  // 32 samples are 2 s; no swing recorded.
  EXPECT_EQ(score({Seg(kSegConverged), Seg(kSegConverged)}, {Seg(kSegConverged), Seg(kSegDiverged, 32)}),
            42499998);
  EXPECT_EQ(score({Seg(kSegConverged), Seg(kSegNotComplete)}), 41900000);
  EXPECT_EQ(score({Seg(kSegConverged), Seg(kSegConverged)}), 49000000);
  EXPECT_EQ(score({Seg(kSegConverged), Seg(kSegConverged), Seg(kSegTimeOut)}), 31800000);
  // 101; + 208 = 309, + 100 x 11/10 = 419, + 10 x 100 x 0.5 / 1 = 919; + 327 = 1246,
  // + 100 x 22/30 = 1319, + 10 x 100 x 1 / 2.5 = 1719.
  EXPECT_EQ(score({Seg(kSegConverged, 100, 1), Seg(kSegConverged, 200, 2, 0, 11, 10.5),
                   Seg(kSegConverged, 300, 3, 9, 31, 29)}),
            1719);
}

TEST_F(AxisTrainersTest, PitchScoresByTheLastSegmentFlownAndTheSettling) {
  PitchTrainer t(fm);
  const AP_InitialConditions c = t.Band(2, 2);
  auto drone = [&](std::vector<SegmentView> pitch) {
    auto d = Drone(c);
    d->segments[kSeriesPitch] = std::move(pitch);
    return d;
  };
  EXPECT_EQ(t.ScoreX(*drone({Seg(kSegConverged), Seg(kSegConverged)}), XId{}), 52000000);
  EXPECT_EQ(t.ScoreX(*drone({Seg(kSegConverged), Seg(kSegConverged), Seg(kSegMissed)}), XId{}), 41300000);
  EXPECT_EQ(t.ScoreX(*drone({Seg(kSegConverged), Seg(kSegConverged), Seg(kSegConverged)}), XId{}), 42000000);
  auto d =
      drone({Seg(kSegConverged), Seg(kSegConverged, 100), Seg(kSegConverged, 200), Seg(kSegConverged, 300)});
  d->segments[kSeriesElevator] = {Seg(kSegConverged), Seg(kSegConverged, 0, 5), Seg(kSegConverged, 0, 2),
                                  Seg(kSegConverged, 0, 4)};
  d->tracking = 12.7;
  // 100 + 2^2 = 104; + 200 + 12.7 = 316; + 300 + 12.7 = 628, + 1^2 = 629.
  EXPECT_EQ(t.ScoreX(*d, XId{}), 629);
}

TEST_F(AxisTrainersTest, AnAirshipsPitchScoreCountsTheTargetsItDidNotReach) {
  AP_PitchTrainer_Airship t("Scout", fm, nullptr);
  AP_InitialConditions c;
  c.SetupInitialConditions("Scout", fm, 2, 2, 0);
  auto drone = [&](int segments, int32_t lastState) {
    auto d = Drone(c);
    std::vector<SegmentView> pitch(segments, Seg(kSegConverged, 100));
    pitch.back().state = lastState;
    d->segments[kSeriesPitch] = pitch;
    std::vector<SegmentView> elevator(segments, Seg(kSegConverged, 0, 3));
    if (segments > 1) elevator[1].turns = 9;
    d->segments[kSeriesElevator] = elevator;
    return d;
  };
  // Stopped in segment 2: five targets not reached, then the missed one.
  EXPECT_EQ(t.ScoreX(*drone(3, kSegMissed), XId{}), 50000000 + 1000000 + 300000);
  EXPECT_EQ(t.ScoreX(*drone(4, kSegConverged), XId{}), 40000000 + 2000000);
  // All six: 6 x 100 steps, and (9 - 7)^3 for the first target's elevator.
  EXPECT_EQ(t.ScoreX(*drone(7, kSegConverged), XId{}), 608);
}

TEST_F(AxisTrainersTest, PitchTargetsAndRampsOfLevelAndDiveBands) {
  PitchTrainer t(fm);
  const PitchTargets level = PitchTargets::ForBand(t.Band(2, 2));
  EXPECT_EQ(std::vector<double>(level.t, level.t + 5), (std::vector<double>{-10, 20, 0, -30, 0}));
  const PitchTargets dive = PitchTargets::ForBand(t.Band(2, 5));
  EXPECT_EQ(std::vector<double>(dive.t, dive.t + 5), (std::vector<double>{25, 40, 30, 15, 30}));
  EXPECT_DOUBLE_EQ(PitchSegment2Command(level, 0), 20);
  EXPECT_DOUBLE_EQ(PitchSegment2Command(level, 24), 20);
  EXPECT_NEAR(PitchSegment2Command(level, 56), 20 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(PitchSegment2Command(level, 88), 0, 1e-9);
  EXPECT_DOUBLE_EQ(PitchSegment2Command(level, 89), 0);
  EXPECT_DOUBLE_EQ(PitchSegment3Command(level, 0), -30);
  EXPECT_DOUBLE_EQ(PitchSegment3Command(level, 1), -30);
  EXPECT_NEAR(PitchSegment3Command(level, 17), -30 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(PitchSegment3Command(level, 33), 0, 1e-9);
  EXPECT_DOUBLE_EQ(PitchSegment3Command(dive, 34), 30);
}

TEST_F(AxisTrainersTest, GainRecordsReplaceTheirBandWithTheLevelsValues) {
  RollTrainer roll(fm);
  const AP_InitialConditions c = roll.Band(1, 2);
  roll.UpdateVavData(XResult{MakeXId(2, -2), 5, 0}, c);
  roll.UpdateVavData(XResult{MakeXId(0, 0), 5, 0}, roll.Band(1, 3));
  roll.UpdateVavData(XResult{MakeXId(2, -2), 5, 0}, c);
  auto& rolls = fm->autopilotSettings->rollRecords;
  ASSERT_EQ(rolls.size(), 2u);
  const RollRecord& r = *rolls.back();
  EXPECT_EQ(r.altitudeWord, 1);
  EXPECT_EQ(r.speedWord, 2);
  EXPECT_NEAR(r.rg, -2.0, 1e-12);
  EXPECT_NEAR(r.rrg, 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(r.alt_met, 200);
  EXPECT_DOUBLE_EQ(r.speed_met, 40);
  PitchTrainer pitch(fm);
  pitch.UpdateVavData(XResult{MakeXId(-2, 4), 5, 0}, c);
  ASSERT_EQ(fm->autopilotSettings->pitchRecords.size(), 1u);
  EXPECT_NEAR(fm->autopilotSettings->pitchRecords[0]->pg, 0.065, 1e-12);
  EXPECT_NEAR(fm->autopilotSettings->pitchRecords[0]->prg, 0.4, 1e-12);
}

TEST_F(AxisTrainersTest, RollRowsUnderTheirHeader) {
  RollTrainer t(fm);
  EXPECT_TRUE(Logged(AP_RollTrainer::Header().CStr()));
  AP_InitialConditions c = t.Band(2, 2);
  t.DeallocateXs();
  auto d = Drone(c);
  d->segments[kSeriesRoll] = {Seg(kSegConverged, 160, 1, -1, 2), Seg(kSegMissed, 32, 3, 0, 12.5)};
  t.next = std::move(d);
  const int32_t index = t.RunExperiment(MakeXId(1, 0), c);
  t.PrintResult(index, c, "bad");
  t.PrintResult(-1, c, "best same");
  t.PrintResult(-1, c, "");
  const std::string band =
      "\tScout\tR\tMidAlt\tMidSpeed\tHeavyWt\t1624\t1624\t40.00\t45.00\t40.00\t2000\t0\t10.00";
  EXPECT_TRUE(Logged(band + "\t0\t640\t1\t640\t1,0,0,0,0,0,0,0,0,0\t-1.4142\t0.4000\t\t\t41300000\tbad"
                            "\t1\t10.0000\t1\t-1.0000\t2.0000\t2\t2.0000\t3\t29.5000\t0.0000\t12.5000"));
  EXPECT_TRUE(Logged(band + "\tbest same"));
  EXPECT_TRUE(Logged(band + "\tno result"));
}

TEST_F(AxisTrainersTest, RateTrainersMeasureLowAltFastMidSlowAndKeepAnUnreachedRateUnset) {
  RollRateTrainer roll(fm);
  for (int i = 0; i < 3; ++i) {
    auto d = Drone(roll.Band(1, 3));
    d->rates = AxisRates{10.0 * (i + 1), 20, 30, i == 2 ? 3137339579.0 : 40};
    roll.next = std::move(d);
    roll.RunBand(1, 3 - i);
  }
  const auto& rates = fm->autopilotSettings->rollRateRecords;
  ASSERT_EQ(rates.size(), 3u);
  EXPECT_EQ(rates[0]->speedWord, 3);
  EXPECT_EQ(rates[2]->speedWord, 1);
  EXPECT_DOUBLE_EQ(rates[1]->rollRate025_deg, 20);
  EXPECT_DOUBLE_EQ(rates[2]->rollRate100_deg, 3137339579.0);
  EXPECT_TRUE(
      Logged("\tScout\tRR\tLowAlt\tFastSpeed\tHeavyWt\t200\t200\t50.00\t45.00\t50.00\t2000\t0"
             "\t10.0000\t20.0000\t30.0000\t40.0000\t120.0000\t-80.0000\t25.5000\t0.1250"));

  PitchRateTrainer pitch(fm);
  auto d = Drone(pitch.Band(1, 2));
  d->rates = AxisRates{-5, -10, -15, -20};
  pitch.next = std::move(d);
  pitch.RunBand(1, 2);
  ASSERT_EQ(fm->autopilotSettings->pitchRateRecords.size(), 1u);
  EXPECT_DOUBLE_EQ(fm->autopilotSettings->pitchRateRecords[0]->pitchRate100_deg, 20);
  EXPECT_TRUE(
      Logged("\tScout\tPR\tLowAlt\tMidSpeed\tHeavyWt\t200\t200\t40.00\t45.00\t40.00\t2000\t0"
             "\t5.0000\t10.0000\t15.0000\t20.0000"));
}

}  // namespace
}  // namespace vrt::test
