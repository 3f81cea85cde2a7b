// The trainer framework on scripted experiments: levels, the X table, the series scores, the
// searches on a bowl whose lowest point is known, the score edge and the abort, the time-out
// passes, the all-band schedules and the search tables.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TrainerFixture.h"

namespace vrt::test {
namespace {

// Lowest (0) at levels (3, -2), rising by 1000 per squared level away.
int32_t Bowl(const XId& id, const AP_InitialConditions&) {
  const int32_t a = id[0] - 3, b = id[1] + 2;
  return 1000 * (a * a + b * b);
}

class TrainerFrameworkTest : public TrainerFixture {
 protected:
  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  size_t CountLogged(const std::string& text) const {
    size_t n = 0;
    for (const std::string& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(TrainerFrameworkTest, LevelValuesAreIntegerPowersOfTheFactors) {
  AP_Variable v;
  v.upFactor = 1.5;
  v.downFactor = 0.25;
  EXPECT_DOUBLE_EQ(v.ValueAt(0), 0);
  EXPECT_DOUBLE_EQ(v.ValueAt(2), 2.25);
  EXPECT_DOUBLE_EQ(v.ValueAt(-3), 0);
  v.base = 1;
  v.upFactor = std::sqrt(2.0);
  v.downFactor = std::sqrt(0.5);
  EXPECT_NEAR(v.ValueAt(2), 2.0, 1e-12);
  EXPECT_NEAR(v.ValueAt(-2), 0.5, 1e-12);
  v.maximum = 1.9;
  EXPECT_TRUE(v.LevelInRange(1));
  EXPECT_FALSE(v.LevelInRange(2));
  EXPECT_TRUE(v.InLimits(1.9));
}

TEST_F(TrainerFrameworkTest, EveryIdWordTellsXsApartAndAnIdIsEnteredOnce) {
  ScriptedTrainer t(fm, Bowl);
  AP_InitialConditions c;
  t.DeallocateXs();
  XId a{}, b{};
  b[9] = 1;
  const int32_t ia = t.RunExperiment(a, c), ib = t.RunExperiment(b, c);
  EXPECT_NE(ia, ib);
  EXPECT_EQ(t.FindX(a), ia);
  EXPECT_EQ(t.FindX(b), ib);
  EXPECT_EQ(FatalOf([&] { t.AddXToTable(ia); }), "newEx.ID already exists");
  // A fresh table forgets every X.
  t.DeallocateXs();
  EXPECT_EQ(t.FindX(a), -1);
  EXPECT_EQ(t.GetX(0), nullptr);
}

TEST_F(TrainerFrameworkTest, BaseOperationsThatOnlyTrainersHaveAreFatal) {
  AP_TrainerBase base("Base", "Scout", fm, nullptr);
  AP_InitialConditions c;
  EXPECT_EQ(FatalOf([&] { base.DeallocateXs(); }), "AP_TrainerBase::DeallocateXs s/n/b called");
  EXPECT_EQ(FatalOf([&] { base.RunExperiment(XId{}, c); }), "AP_TrainerBase::RunExperiment s/n/b called");
  EXPECT_EQ(FatalOf([&] { base.UpdateVavData(XResult{}, c); }), "AP_TrainerBase::UpdateVavData s/n/b called");
  EXPECT_EQ(FatalOf([&] { base.PrintResult(-1, c, "best"); }), "AP_TrainerBase::PrintResult s/n/b called");
  EXPECT_EQ(base.GetX(0), nullptr);
  EXPECT_EQ(base.HashText("ab"), (5381 * 33 + 'a') * 33 + 'b');
}

TEST_F(TrainerFrameworkTest, SeriesScoresByStateAndSeries) {
  AP_TrainerBase t("Base", "Scout", fm, nullptr);
  // 160 samples are 10 s; the last swing 7, the largest from the third swing on 3.
  SegmentView s;
  s.samples = 160;
  s.hasAmplitude = true;
  s.lastAmplitude = 7;
  s.maxAmplitude = 3;
  s.firstValue = 1000;
  s.lastValue = 500;
  struct Case {
    int32_t state;
    int32_t speed, hdg, alt, pitch, roll;
  } cases[] = {
      {kSegConverged, 0, 0, 0, 0, 0},
      {kSegOobHigh, 699990, 699990, 699990, 699990, 699990},
      {kSegOobLow, 699990, 699990, 699990, 699990, 699990},
      {kSegStalled, 599990, 599997, 600050, 599997, 599997},
      {kSegDiverged, 499997, 499997, 499997, 499999, 499997},
      {kSegOscillated, 399997, 399997, 399997, 399999, 399997},
      {kSegMissed, 300000, 300000, 300000, 300000, 300000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    s.state = k.state;
    EXPECT_EQ(t.ScoreSpeedData(s, true, true), k.speed);
    EXPECT_EQ(t.ScoreHdgData(s, true, true), k.hdg);
    EXPECT_EQ(t.ScoreAltData(s, true, true), k.alt);
    EXPECT_EQ(t.ScorePitchData(s, true, true), k.pitch);
    EXPECT_EQ(t.ScoreRollData(s, true, true), k.roll);
  }
  s.state = kSegNotComplete;
  EXPECT_EQ(t.ScoreHdgData(s, true, false), 900000);
  EXPECT_EQ(t.ScoreHdgData(s, false, true), 0);
  s.state = kSegTimeOut;
  EXPECT_EQ(t.ScoreRollData(s, false, true), 800000);
  EXPECT_EQ(t.ScoreRollData(s, true, false), 0);
  // Without a recorded swing nothing is added.
  s.state = kSegDiverged;
  s.hasAmplitude = false;
  EXPECT_EQ(t.ScoreSpeedData(s, true, true), 499990);

  s.state = kSegDroneFailed;
  EXPECT_EQ(t.ScoreHdgData(s, true, true), 999999);
  EXPECT_EQ(t.ScoreAltData(s, true, true), 999999);
  EXPECT_EQ(FatalOf([&] { t.ScoreSpeedData(s, true, true); }), "invalid ssd.segState");
  EXPECT_EQ(FatalOf([&] { t.ScoreRollData(s, true, true); }), "invalid rollData state");
  s.state = kSegNoFuel;
  EXPECT_EQ(FatalOf([&] { t.ScoreHdgData(s, true, true); }), "invalid hdgData state");
  EXPECT_EQ(FatalOf([&] { t.ScoreAltData(s, true, true); }), "invalid asd.segState");
  EXPECT_EQ(FatalOf([&] { t.ScorePitchData(s, true, true); }), "invalid pitchData state");
}

// A drone whose start segment has failed in one series.
class FailedStartDrone : public ScriptedDrone {
 public:
  FailedStartDrone(const AP_InitialConditions& c, DroneSeries failed, int32_t state)
      : ScriptedDrone(c), failed_(failed), state_(state) {}
  SegmentView Segment(DroneSeries series, int index) const override {
    SegmentView v = ScriptedDrone::Segment(series, index);
    if (series == failed_) v.state = state_;
    return v;
  }

 private:
  DroneSeries failed_;
  int32_t state_;
};

TEST_F(TrainerFrameworkTest, StartSegmentFailuresCarryTheirSeriesInTheMillions) {
  AP_TrainerBase t("Base", "Scout", fm, nullptr);
  AP_InitialConditions level, dive;
  level.SetupInitialConditions("Scout", fm, 2, 2, 0);
  dive.SetupInitialConditions("Scout", fm, 2, 5, 0);
  EXPECT_EQ(t.ScoreDroneFailure(FailedStartDrone(level, kSeriesSpeed, kSegMissed)), 91300000);
  EXPECT_EQ(t.ScoreDroneFailure(FailedStartDrone(level, kSeriesAlt, kSegMissed)), 92300000);
  EXPECT_EQ(t.ScoreDroneFailure(FailedStartDrone(level, kSeriesPitch, kSegMissed)), 93300000);
  // An unfinished speed segment is not counted; an unfinished altitude segment is.
  EXPECT_EQ(t.ScoreDroneFailure(FailedStartDrone(level, kSeriesSpeed, kSegNotComplete)), 0);
  EXPECT_EQ(t.ScoreDroneFailure(FailedStartDrone(level, kSeriesAlt, kSegNotComplete)), 92900000);
  // A dive is judged by its pitch alone, time-outs not counted.
  EXPECT_EQ(t.ScoreDroneFailure(FailedStartDrone(dive, kSeriesPitch, kSegMissed)), 90300000);
  EXPECT_EQ(t.ScoreDroneFailure(FailedStartDrone(dive, kSeriesPitch, kSegTimeOut)), 0);
  EXPECT_EQ(t.ScoreDroneFailure(FailedStartDrone(dive, kSeriesSpeed, kSegMissed)), 0);
}

TEST_F(TrainerFrameworkTest, PlannedSearchFindsTheBowlsLowestPointFlyingEachIdOnce) {
  ScriptedTrainer t(fm, Bowl);
  AP_InitialConditions c;
  c.SetupInitialConditions("Scout", fm, 2, 2, 0);
  t.DeallocateXs();
  XResult best;
  t.SearchByPlans(XId{}, c, 0, best);
  EXPECT_EQ(best.id, MakeXId(3, -2));
  EXPECT_EQ(best.score, 0);
  const std::set<XId> distinct(t.flown.begin(), t.flown.end());
  EXPECT_EQ(distinct.size(), t.flown.size());
  EXPECT_EQ(t.xsRun, static_cast<int32_t>(t.flown.size()));
  EXPECT_EQ(t.totalDroneSteps, 16 * static_cast<int64_t>(t.flown.size()));

  // From near the answer the local search gets there too.
  t.DeallocateXs();
  t.SearchLocal(MakeXId(2, 0), c, 0, best);
  EXPECT_EQ(best.id, MakeXId(3, -2));
}

TEST_F(TrainerFrameworkTest, APenaltyIsStoredWithTheXAndNotAddedTwice) {
  ScriptedTrainer t(fm, [](const XId& id, const AP_InitialConditions&) { return 100 + id[0]; });
  AP_InitialConditions c;
  t.DeallocateXs();
  XResult best;
  // Mode 1 adds distance / step: the X at (2, 0) is 2 levels from the reference, step 2.
  t.SearchBox(XId{}, c, 2, 2, 2, 1, XId{}, best);
  const TrainerX* x = t.GetX(t.FindX(MakeXId(2, 0)));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->score, 103);
  t.SearchBox(XId{}, c, 2, 2, 2, 1, XId{}, best);
  EXPECT_EQ(x->score, 103);
  // Mode 3 multiplies by 1 + 0.1 x distance from the reference (1, 0): 1.5 x 96 = 144,
  // 1.1 x 100 = 110, 1.3 x 104 = 135.
  t.DeallocateXs();
  t.SearchBox(XId{}, c, 4, 0, 4, 3, MakeXId(1, 0), best);
  EXPECT_EQ(t.GetX(t.FindX(MakeXId(-4, 0)))->score, 144);
  EXPECT_EQ(t.GetX(t.FindX(MakeXId(4, 0)))->score, 135);
  EXPECT_EQ(best.id, MakeXId(0, 0));
  EXPECT_EQ(best.score, 110);
}

TEST_F(TrainerFrameworkTest, TheScoreEdgeIsAcceptedOnlyByTheFirstBand) {
  ScriptedTrainer t(fm, [](const XId&, const AP_InitialConditions&) { return kScoreEdge; });
  AP_InitialConditions c;
  XResult best;
  EXPECT_TRUE(t.RunFirst(2, 2, c, 0, 0, best));
  EXPECT_EQ(best.score, kScoreEdge);
  ASSERT_EQ(t.updated.size(), 1u);
  EXPECT_EQ(t.rows.back(), "2,2 best 1000000");
  XResult q;
  EXPECT_FALSE(t.RunAgain(1, 3, c, best.id, 0, 0, q, true));
  EXPECT_EQ(t.updated.size(), 1u);
  EXPECT_TRUE(Logged("ERROR Bowl(Scout,LowAlt,FastSpeed) RunAgain: no result"));
}

TEST_F(TrainerFrameworkTest, AnAbortEndsTheSearchAtOnceAndFailsTheBand) {
  // The abort sits at the fifth X of the first box (the centre).
  ScriptedTrainer t(
      fm, [](const XId& id, const AP_InitialConditions&) { return id == XId{} ? kScoreAbort : 2000000; });
  AP_InitialConditions c;
  XResult best;
  EXPECT_FALSE(t.RunFirst(2, 2, c, 0, 0, best));
  EXPECT_EQ(best.score, kScoreAbort);
  EXPECT_EQ(t.flown.size(), 5u);
  EXPECT_EQ(t.rows.back(), "2,2 bad 99999999");
  EXPECT_TRUE(Logged("ERROR Bowl(Scout) RunFirst: no good solution found"));
}

TEST_F(TrainerFrameworkTest, TimeOutPassesRepeatWhileAQuarterOfTheXsTimedOut) {
  // Every X times out (remainder 800000).
  ScriptedTrainer t(fm, [](const XId&, const AP_InitialConditions&) { return 5800000; });
  AP_InitialConditions c;
  XResult best;
  EXPECT_FALSE(t.RunFirst(2, 2, c, 0, 0, best));
  EXPECT_EQ(CountLogged("timeout_frac"), 0u);
  t.timeOutPassLimit = 2;
  EXPECT_FALSE(t.RunFirst(2, 2, c, 0, 0, best));
  EXPECT_EQ(CountLogged("\tBowl\tScout\ttimeout_frac 1.000000"), 3u);
  EXPECT_EQ(CountLogged("\tBowl\tScout\tbeginning timeoutPass 2"), 1u);
  // Failures of another kind are no time-outs: one pass.
  ScriptedTrainer u(fm, [](const XId&, const AP_InitialConditions&) { return 5700000; });
  u.timeOutPassLimit = 2;
  EXPECT_FALSE(u.RunFirst(2, 2, c, 0, 0, best));
  EXPECT_EQ(CountLogged("timeout_frac 0.000000"), 1u);
}

TEST_F(TrainerFrameworkTest, AllBandsInScheduleOrderWithDiveBandsUpToTheSafeDive) {
  ScriptedTrainer t(fm, Bowl);
  fm->maxSafeDive_deg = 20;
  t.RunAllBands(true, 0, 0, 0, 0);
  std::vector<std::string> bands;
  for (const auto& u : t.updated) bands.push_back(std::to_string(u[0]) + "," + std::to_string(u[1]));
  EXPECT_EQ(bands, (std::vector<std::string>{"2,2", "1,3", "1,2", "1,1", "2,3", "2,1", "3,3", "3,2", "3,1",
                                             "2,4", "3,4"}));
  for (const auto& u : t.updated)
    EXPECT_EQ((std::array<int32_t, 2>{u[2], u[3]}), (std::array<int32_t, 2>{3, -2}));
}

TEST_F(TrainerFrameworkTest, AFailedHighFastBandSkipsTheSlowerHighBands) {
  ScriptedTrainer t(fm, [](const XId& id, const AP_InitialConditions& c) {
    return c.altitudeWord == 3 ? 4000000 : Bowl(id, c);
  });
  t.RunAllBands(false, 0, 0, 0, 0);
  std::vector<std::string> bands;
  for (const auto& u : t.updated) bands.push_back(std::to_string(u[0]) + "," + std::to_string(u[1]));
  EXPECT_EQ(bands, (std::vector<std::string>{"2,2", "1,3", "1,2", "1,1", "2,3", "2,1"}));
  EXPECT_TRUE(Logged("ERROR Bowl(Scout,HighAlt,FastSpeed) RunAgain: no result"));
  EXPECT_FALSE(Logged("HighAlt,MidSpeed"));
  // The launch was lowered step by step on the way.
  EXPECT_TRUE(Logged("lower alt 1624.00 past limit"));
}

TEST_F(TrainerFrameworkTest, AFailedFirstBandEndsTheSchedule) {
  ScriptedTrainer t(fm, [](const XId&, const AP_InitialConditions&) { return 4000000; });
  t.RunAllBands(true, 0, 0, 0, 0);
  EXPECT_TRUE(t.updated.empty());
  EXPECT_EQ(t.rows, (std::vector<std::string>{"2,2 bad 4000000"}));
}

TEST_F(TrainerFrameworkTest, ThreeLevelSearchFindsTheLowestPointOfAThreeLevelBowl) {
  ScriptedTrainer t(fm, [](const XId& id, const AP_InitialConditions&) {
    const int32_t a = id[1] - 5, b = id[2] + 3;
    return 100 * (a * a + b * b) + 10 * std::abs(id[0]);
  });
  AP_InitialConditions c;
  XResult best;
  EXPECT_TRUE(t.RunFirst3(2, 2, c, 2, 0, best));
  EXPECT_EQ(best.id, MakeXId(0, 5, -3));
  EXPECT_EQ(best.score, 0);
  // Mode 5 moves level 0 as well.
  ScriptedTrainer u(fm, [](const XId& id, const AP_InitialConditions&) {
    const int32_t a = id[0] + 2, b = id[1] - 1, d = id[2];
    return 100 * (a * a + b * b + d * d);
  });
  EXPECT_TRUE(u.RunFirst3(2, 2, c, 5, 0, best));
  EXPECT_EQ(best.id, MakeXId(-2, 1, 0));
}

TEST_F(TrainerFrameworkTest, AThreeLevelModeWithoutPlansFindsNoSolution) {
  ScriptedTrainer t(fm, Bowl);
  AP_InitialConditions c;
  XResult best;
  EXPECT_FALSE(t.RunFirst3(2, 2, c, 7, 0, best));
  EXPECT_TRUE(t.flown.empty());
  EXPECT_TRUE(Logged("ERROR Bowl(Scout) RunFirst: no solution found"));
}

TEST_F(TrainerFrameworkTest, ReusingAThreeLevelResultThatDoesNotExistIsFatal) {
  ScriptedTrainer t(fm, Bowl);
  AP_InitialConditions c;
  c.SetupInitialConditions("Scout", fm, 1, 1, 0);
  XResult none;
  // LowAlt SlowSpeed after LowAlt SlowSpeed needs no fresh run.
  EXPECT_EQ(FatalOf([&] { t.RunAgain3(1, 1, c, XId{}, 2, 0, none); }),
            "AP_TrainerBase::RunAgain3: AdaptInitialConditions bad result");
}

TEST_F(TrainerFrameworkTest, SearchTablesOfOneFileAppendAndAnotherFileEmptiesThem) {
  ScriptedTrainer t(fm, [](const XId& id, const AP_InitialConditions&) { return 10 * id[0] + id[1] + 50; });
  AP_InitialConditions c;
  c.SetupInitialConditions("Scout", fm, 2, 2, 0);
  t.DeallocateXs();
  XResult best;
  t.SearchBox(XId{}, c, 1, 1, 2, 0, XId{}, best);
  t.PrintSearchTable(best.index, c, "best");
  const std::string table =
      "2018/11/11 11:00:00 \n\nScout\tBowl\tbest\tMidAlt\tMidSpeed\tbest\t39\t-1,-1,0,0,0,0,0,0,0,0\n\n"
      "\t\t-1\t0\t1\n\t-1\t39\t--\t41\n\t0\t--\t--\t--\n\t1\t59\t--\t61\n\n\n";
  const std::string file = "aircraft/Scout/xfm/Bowl_best_search.txt";
  EXPECT_EQ(ReadFile(file), table);
  t.PrintSearchTable(best.index, c, "best");
  EXPECT_EQ(ReadFile(file), table + table);
  t.PrintSearchTable(-1, c, "failed");
  t.PrintSearchTable(best.index, c, "best");
  EXPECT_EQ(ReadFile(file), table);
  // Empty bounds: no level lines.
  t.DeallocateXs();
  t.PrintSearchTable(-1, c, "no_soln");
  EXPECT_EQ(ReadFile("aircraft/Scout/xfm/Bowl_no_soln_search.txt"),
            "2018/11/11 11:00:00 \n\nScout\tBowl\tno_soln\tMidAlt\tMidSpeed\n\n\t\n\n\n");
}

}  // namespace
}  // namespace vrt::test
