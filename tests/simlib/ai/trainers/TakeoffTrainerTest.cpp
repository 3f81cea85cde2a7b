// The take-off trainer's grid, best choice, record and rows, its take-offs scripted by a function
// of the settings; and its score on hand-set series.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TrainerFixture.h"
#include "simlib/ai/trainers/TakeoffTrainer.h"
#include "simlib/flightmodel/APRecords.h"

namespace vrt::test {
namespace {

struct Flown {
  TakeoffSettings s;
  bool liftTail = false;
  double lowerPitch = 0;
  bool crashTape = false;
  // What the record held when the take-off flew.
  double recordEffort = 0;
  uint8_t recordUseWep = 0, recordNoWep = 0, recordLiftTail = 0;
};

class ScriptedTakeoff : public TacsTakeoffTrainer {
 public:
  using Score = std::function<int32_t(const TakeoffSettings&, double& runway)>;
  ScriptedTakeoff(FlightModel* model, Score score)
      : TacsTakeoffTrainer("Scout", model),
        record(model->autopilotSettings->tacsTakeoff),
        score_(std::move(score)) {}
  int32_t RunTakeoffExperiment(const TakeoffSettings& s, bool liftTail, double lowerPitch_deg, double& runway,
                               const AP_InitialConditions&, bool, bool crashTape) override {
    flown.push_back({s, liftTail, lowerPitch_deg, crashTape, record.climbEffort, record.useWEP.value,
                     record.useWEP.unset, record.liftTail.value});
    return score_(s, runway);
  }
  TacsTakeoffRecord& record;
  std::vector<Flown> flown;

 private:
  Score score_;
};

class TakeoffTrainerTest : public TrainerFixture {
 protected:
  int Count(const std::string& text) {
    int n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(TakeoffTrainerTest, PlainAircraftFliesTwentySevenRunsWithoutWep) {
  // Lowest score at effort 0.9, height 1 and speed fraction 0.125. The reference run scores 777
  // on 321 m.
  ScriptedTakeoff t(fm, [](const TakeoffSettings& s, double& runway) {
    runway = 300 + 10 * s.climbOutMinAGL_met;
    if (s.climbOutMinSpeed_frac == 0.1) {
      runway = 321;
      return 777;
    }
    const bool best = std::fabs(s.climbEffort - 0.9) < 1e-9 && s.climbOutMinAGL_met == 1 &&
                      s.climbOutMinSpeed_frac == 0.125;
    return best ? 50 : 400;
  });
  AP_InitialConditions ic;
  const TakeoffSearchResult r = t.Search(false, false, 14.0, ic, t.record);
  EXPECT_EQ(r.gridRuns, 27);
  ASSERT_EQ(t.flown.size(), 29u);  // reference, 27 grid runs, the crash-tape run
  EXPECT_TRUE(t.flown[0].liftTail);
  EXPECT_EQ(t.flown[0].recordLiftTail, 1);
  EXPECT_DOUBLE_EQ(t.flown[0].lowerPitch, -14.0);
  std::vector<double> efforts;
  for (size_t i = 1; i < 28; ++i) {
    EXPECT_EQ(t.flown[i].s.wepWord, kTakeoffNoWep);
    EXPECT_FALSE(t.flown[i].liftTail);
    EXPECT_EQ(t.flown[i].recordLiftTail, 0);
    EXPECT_DOUBLE_EQ(t.flown[i].recordEffort, t.flown[i].s.climbEffort);
    EXPECT_EQ(t.flown[i].lowerPitch, kUnsetDouble);
    if (i <= 3) efforts.push_back(t.flown[i].s.climbEffort);
  }
  ASSERT_EQ(efforts.size(), 3u);
  EXPECT_NEAR(efforts[0], 0.8, 1e-9);
  EXPECT_NEAR(efforts[1], 0.9, 1e-9);
  EXPECT_NEAR(efforts[2], 1.0, 1e-9);
  EXPECT_TRUE(t.flown[28].crashTape);
  EXPECT_EQ(r.score, 50);
  EXPECT_NEAR(t.record.climbEffort, 0.9, 1e-9);
  EXPECT_DOUBLE_EQ(t.record.climbOutMinAGL_met, 1.0);
  EXPECT_DOUBLE_EQ(t.record.climbOutMinSpeed_frac, 0.125);
  EXPECT_DOUBLE_EQ(t.record.flaps_frac, 0.0);
  EXPECT_DOUBLE_EQ(t.record.minRunway_met, 310.0);
  // No WEP stored as "off", marked present.
  EXPECT_EQ(t.record.useWEP.value, 0);
  EXPECT_EQ(t.record.useWEP.unset, 0);
  EXPECT_EQ(t.record.liftTail.value, 0);
  EXPECT_EQ(Count("\tScout\tTO\t0.000000\tNo "
                  "Wep\t1.000000\t0.125000\t0.900000\t310.000000\t321.000000\t50\t777\tbest"),
            1);
}

TEST_F(TakeoffTrainerTest, FlapsAndWepFlyOneHundredSixtyTwoRunsWithTheirOwnEfforts) {
  ScriptedTakeoff t(fm, [](const TakeoffSettings& s, double& runway) {
    runway = 250;
    // Best: WEP on, effort 1.25, flaps 0.25, whatever the climb-out height and speed: the first
    // of the nine equal runs (height 0, speed fraction 0) stays best.
    return (s.UseWep() && s.climbEffort == 1.25 && s.flaps_frac == 0.25) ? 10 : 900;
  });
  AP_InitialConditions ic;
  const TakeoffSearchResult r = t.Search(true, true, 14.0, ic, t.record);
  EXPECT_EQ(r.gridRuns, 162);
  for (size_t i = 1; i + 1 < t.flown.size(); ++i) {
    const TakeoffSettings& s = t.flown[i].s;
    EXPECT_FALSE(s.NoWep());
    if (s.UseWep())
      EXPECT_TRUE(s.climbEffort == 1.0 || s.climbEffort == 1.25 || s.climbEffort == 1.5) << s.climbEffort;
    else
      EXPECT_TRUE(s.climbEffort >= 0.8 - 1e-9 && s.climbEffort <= 1.0 + 1e-9) << s.climbEffort;
  }
  EXPECT_EQ(t.record.useWEP.value, 1);
  EXPECT_EQ(t.record.useWEP.unset, 0);
  EXPECT_DOUBLE_EQ(t.record.flaps_frac, 0.25);
  EXPECT_DOUBLE_EQ(t.record.climbEffort, 1.25);
  EXPECT_DOUBLE_EQ(t.record.climbOutMinAGL_met, 0.0);
  EXPECT_DOUBLE_EQ(t.record.climbOutMinSpeed_frac, 0.0);
  EXPECT_EQ(Count("\tWEP on\t"), 1);
  // The header only before the first search of the process.
  const int headers = Count("\ttype\tTO\tflaps_frac");
  t.Search(false, false, 14.0, ic, t.record);
  EXPECT_EQ(Count("\ttype\tTO\tflaps_frac"), headers);
  EXPECT_LE(headers, 1);
}

TEST_F(TakeoffTrainerTest, NoCleanRunLeavesTheRecordUnset) {
  ScriptedTakeoff t(fm, [](const TakeoffSettings&, double& runway) {
    runway = 0;
    return 0x7FFFFFFF;
  });
  AP_InitialConditions ic;
  t.Search(false, false, 14.0, ic, t.record);
  EXPECT_EQ(t.record.climbEffort, kUnsetDouble);
  EXPECT_EQ(t.record.minRunway_met, kUnsetDouble);
}

TEST_F(TakeoffTrainerTest, ScoreAddsRunwayPitchSwingsStepsAndTheClimbOutMiss) {
  ScriptedTakeoff t(fm, [](const TakeoffSettings&, double&) { return 0; });
  TakeoffRun run;
  for (SegmentView* v : {&run.pitch, &run.speed, &run.alt}) {
    v->state = kSegConverged;
    v->samples = 400;
  }
  run.pitch.turns = 3;
  run.pitch.maxAmplitude = 1.5;
  run.alt.lastValue = 112.0;
  run.climbOutDesAlt_met = 100.0;
  run.runway_met = 350.0;
  // 350 + 300 + 150 + 400 + (12 - 5)^2
  EXPECT_EQ(t.ScoreTakeoff(run), 1249);
  // Within 5 m of the climb-out altitude nothing is added; a run that never reached 15 m adds no
  // runway.
  run.alt.lastValue = 96.0;
  run.runway_met = 0;
  EXPECT_EQ(t.ScoreTakeoff(run), 850);
  // A failed series scores on the failure scale, the pitch first.
  run.speed.state = kSegTimeOut;
  EXPECT_GE(t.ScoreTakeoff(run), 2000000);
  EXPECT_LT(t.ScoreTakeoff(run), 3000000);
  run.pitch.state = kSegStalled;
  EXPECT_GE(t.ScoreTakeoff(run), 1000000);
  EXPECT_LT(t.ScoreTakeoff(run), 2000000);
}

}  // namespace
}  // namespace vrt::test
