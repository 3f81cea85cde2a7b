// The trainer drone and the single-loop trainers flying a sample fighter on the stand-in host's
// flight model: phase 0 settles the band, each trainer's test flies its manoeuvre and scores
// it; and the scores on series set by hand, against figures worked out from the score rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/AirLaunchTrainer.h"
#include "simlib/ai/trainers/AlphaTrainer.h"
#include "simlib/ai/trainers/ClimbTrainers.h"
#include "simlib/ai/trainers/DiveSpeedTrainer.h"
#include "simlib/ai/trainers/DiveSurveys.h"
#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/RollLimitsTrainer.h"
#include "simlib/ai/trainers/SpeedTrainer.h"
#include "simlib/ai/trainers/TrainerText.h"
#include "simlib/ai/trainers/Training.h"
#include "simlib/ai/trainers/TurnRadiusTrainer.h"
#include "simlib/ai/trainers/YawTrainers.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"

#include "SampleFlightFixture.h"
#include "SeriesTestSupport.h"

namespace vrt::test {
namespace {

class TrainerFlightTest : public SampleFlightFixture {};

TEST_F(TrainerFlightTest, ADroneSettlesAtItsBandThenTimesOutInAPhaseNobodyEnds) {
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  DRONE d(kType, c);
  d.RunTest();
  ASSERT_EQ(d.speed.SegmentCount(), 2);
  EXPECT_EQ(d.alt.segments[0].state, kSegConverged);
  EXPECT_EQ(d.speed.segments[0].state, kSegConverged);
  EXPECT_NEAR(d.speed.segments[0].last, c.tgtSpeed, 1.0);
  EXPECT_NEAR(d.alt.segments[0].last, c.LaunchAlt(), 100.0);
  EXPECT_EQ(d.speed.segments[1].state, kSegTimeOut);
  EXPECT_EQ(d.alt.segments[1].state, kSegTimeOut);
  // Angle of attack and sideslip are not judged on the phase's time.
  EXPECT_NE(d.aoa.segments[1].state, kSegTimeOut);
  EXPECT_EQ(d.speed.segments[1].steps, kPhaseBudget + 1);
  EXPECT_EQ(d.totalSteps, d.speed.segments[0].steps + kPhaseBudget + 1);
}

// A drone row of the air-launch trainer on a drone whose first segments are set by hand: the note
// and score, the altitude segment's duration, state, swings and last value, the speed segment's
// state, swings and last value, the slow-safe and stall speeds at the final altitude, then the
// markers of the speed word; without a drone the note alone, or "no result".
TEST_F(TrainerFlightTest, TheLaunchRowGivesTheFirstAltitudeAndSpeedSegmentsAndTheSpeedWordsMarkers) {
  AP_AirLaunchTrainer trainer(kType, Fm());
  AP_InitialConditions fast = Band(vavHighAlt, vavFastSpeed);
  DRONE d(kType, fast);
  d.alt.segments[0].steps = 160;
  d.alt.segments[0].state = kSegConverged;
  d.alt.segments[0].nX = 3;
  d.alt.segments[0].last = 2999.6;
  d.speed.segments[0].state = kSegConverged;
  d.speed.segments[0].nX = 1;
  d.speed.segments[0].last = 20.004;
  trainer.PrintLaunchRow(&d, fast, 7, "RunOneICSimple ok");
  const double slow = Fm()->EstimateSlowSpeed_mps(2999.6, fast.wt_lbs);
  const double stall = Fm()->StallSpeed_mps(2999.6, fast.wt_lbs);
  ASSERT_GT(slow, 20.004);
  char tail[200];
  std::snprintf(tail, sizeof tail, "\tRunOneICSimple ok\t7\t10.0000\t%d\t3\t3000\t%d\t1\t20.00\t%.2f\t%.2f",
                kSegConverged, kSegConverged, slow, stall);
  const std::string lead = std::string("\t") + kType + "\tAL" + fast.LogRow().CStr();
  std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(lines.back().ends_with(lead + tail + "\tfastSpeed\tslow>max\tmaxAlt\t\t\t")) << lines.back();
  AP_InitialConditions slowBand = Band(vavMidAlt, vavSlowSpeed);
  slowBand.speedRaised = true;
  trainer.PrintLaunchRow(&d, slowBand, 0, "not safe (2), but accepted");
  lines = LogLines();
  EXPECT_TRUE(lines.back().ends_with("\tslowSpeed\tmin>slow\t\t\t")) << lines.back();
  EXPECT_NE(lines.back().find("\tnot safe (2), but accepted\t0\t10.0000\t"), std::string::npos)
      << lines.back();
  trainer.PrintLaunchRow(nullptr, fast, 0, "");
  EXPECT_TRUE(LogLines().back().ends_with(lead + "\tno result")) << LogLines().back();
  trainer.PrintLaunchRow(nullptr, fast, 3, "RunOneICSimple failed");
  EXPECT_TRUE(LogLines().back().ends_with(lead + "\tRunOneICSimple failed")) << LogLines().back();
}

// The developer's envelope test of the sample fighter from 1100 m: the drone header, the three
// trial launches with their drone rows and the envelope table, flown with the crash tape off and
// its player and AI recording on every 1/16 s (as the log's first line sees them); the four
// settings are back afterwards, a setting that read as neither yes nor no as off. The dump of the
// nine envelope records then shows the speeds the table was made of.
TEST_F(TrainerFlightTest, TheEnvelopeTestFliesWithItsOwnCrashTapeSettingsAndPutsThemBack) {
  // The test stores the envelope it learns in the type's records.
  struct Reload {
    ~Reload() { ReloadSampleTypeAfter(kType); }
  } reload;
  DevRecord& dev = SimulationXML().dev;
  const DevRecord before = dev;
  dev.crashTape = XmlBool{1, 0};
  dev.crashTapePlayer = XmlBool{0, 0};
  dev.crashTapeAI = XmlBool{0, 1};  // unset
  dev.crashTapeFreq_secs = 0.5;
  std::vector<std::string> during;
  LogHooks& hooks = MissionLog().hooks;
  const auto clock = hooks.localTime;
  hooks.localTime = [&during, &dev, clock] {
    during.push_back(std::to_string(dev.crashTape.IsTrue()) + std::to_string(dev.crashTapePlayer.IsTrue()) +
                     std::to_string(dev.crashTapeAI.IsTrue()) +
                     FormatText("%.4f", dev.crashTapeFreq_secs).CStr());
    return clock();
  };
  AirLaunchEnvelopeTest(kType, *Fm(), 1100.0);
  hooks.localTime = clock;
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(during.front(), "0110.0625");
  EXPECT_EQ(during.back(), "0110.0625");
  EXPECT_TRUE(dev.crashTape.IsTrue());
  EXPECT_FALSE(dev.crashTapePlayer.IsTrue());
  EXPECT_EQ(dev.crashTapeAI.unset, 0);
  EXPECT_FALSE(dev.crashTapeAI.IsTrue());
  EXPECT_EQ(dev.crashTapeFreq_secs, 0.5);
  std::vector<std::string> lines = LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(
      lines.front().ends_with("\tnote\tscore\taltDur\taltState\talt_nX\talt_final\tspeedState"
                              "\tspeed_nX\tspeed_final\tslowsafe\tstall"))
      << lines.front();
  int launches = 0;
  std::string ceiling;
  for (const std::string& line : lines) {
    launches += line.find("\tTrialLaunch(") != std::string::npos;
    if (line.find("\tAI ceiling\t1100\t") != std::string::npos) ceiling = line;
  }
  EXPECT_EQ(launches, 3);
  ASSERT_FALSE(ceiling.empty());
  AP_AirLaunchTrainer::PrintEnvelopeRecords(*Fm(), kType);
  lines = LogLines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_TRUE(
      lines[lines.size() - 4].ends_with(std::string("\t") + kType + "\tmax light\tmax heavy\tmin heavy"));
  EXPECT_NE(lines[lines.size() - 2].find("\tmid\t"), std::string::npos);
  EXPECT_NE(lines[lines.size() - 1].find("\tlow\t"), std::string::npos);
  // The table's light, fast and slow-safe speeds at the ceiling are the high band's records.
  const std::string& high = lines[lines.size() - 3];
  const size_t at = high.find("\thigh\t");
  ASSERT_NE(at, std::string::npos);
  double light = 0, heavy = 0, slow = 0, tLight = 0, tHeavy = 0, tMid = 0, tSlow = 0;
  ASSERT_EQ(std::sscanf(high.c_str() + at, "\thigh\t%lf\t%lf\t%lf", &light, &heavy, &slow), 3) << high;
  ASSERT_EQ(std::sscanf(ceiling.c_str() + ceiling.find("\tAI ceiling\t1100\t") + 17, "%lf\t%lf\t%lf\t%lf",
                        &tLight, &tHeavy, &tMid, &tSlow),
            4)
      << ceiling;
  EXPECT_NEAR(light, tLight, 0.006);
  EXPECT_NEAR(heavy, tHeavy, 0.006);
  EXPECT_NEAR(slow, tSlow, 0.006);
  dev = before;
}

TEST_F(TrainerFlightTest, AStageFilterThatSaysStopEndsTheFlightAtItsFirstStep) {
  StageFilter saved = TrainingStageFilter();
  TrainingStageFilter() = [](const char* label) { return std::string(label) != "keepAlive"; };
  DRONE d(kType, Band(vavMidAlt, vavMidSpeed));
  d.RunTest();
  TrainingStageFilter() = saved;
  EXPECT_EQ(d.speed.sampleCount, 0);
  EXPECT_EQ(d.totalSteps, 0);
}

TEST_F(TrainerFlightTest, ADiveBandEndsItsFirstPhaseBelowTheBandOnlyOnceTheDiveIsEstablished) {
  const AP_InitialConditions c = Band(vavMidAlt, vavDive15Speed);
  DRONE d(kType, c);
  d.RunTest();
  ASSERT_GE(d.pitch.SegmentCount(), 2);
  EXPECT_GT(d.pitch.segments[0].steps, 192);
  EXPECT_LT(d.alt.segments[0].last, c.cmdAlt);
  EXPECT_EQ(d.pitch.segments[1].state, kSegTimeOut);
}

TEST_F(TrainerFlightTest, ATurnRecordsItsRadiusRateAndLegsForEveryBand) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  Fm()->ClearTurnRadiusRecords();
  AP_TurnRadiusTrainer t(kType, Fm(), nullptr);
  t.RunBands();
  ASSERT_EQ(doc.turnRadiusRecords.size(), 9u);
  const int32_t order[9][2] = {{1, 3}, {1, 2}, {1, 1}, {2, 3}, {2, 2}, {2, 1}, {3, 3}, {3, 2}, {3, 1}};
  int turned = 0;
  for (int i = 0; i < 9; ++i) {
    const TurnRadiusRecord& r = *doc.turnRadiusRecords[i];
    EXPECT_EQ(r.altitudeWord, order[i][0]);
    EXPECT_EQ(r.speedWord, order[i][1]);
    EXPECT_DOUBLE_EQ(r.alt_met, t.Xs()[i].drone->conditions.LaunchAlt());
    const auto& d = static_cast<const DroneTurnRadius&>(*t.Xs()[i].drone);
    ASSERT_EQ(d.hdg.SegmentCount(), 2) << i;
    // A band whose turn did not settle keeps what it measured so far.
    if (d.hdg.segments[1].state != kSegConverged) continue;
    ++turned;
    // A steady turn's radius is its speed over its rate of turn.
    const double radius = d.speed_mps / (r.rot90_deg * std::numbers::pi / 180.0);
    EXPECT_NEAR(r.radius180_met, radius, 0.15 * radius) << i;
    EXPECT_GT(r.distanceIn_met, 0.5 * radius) << i;
    EXPECT_GT(r.distanceOut_met, 0.5 * radius) << i;
    EXPECT_LT(d.time90, d.time135) << i;
  }
  EXPECT_GE(turned, 5);
}

TEST_F(TrainerFlightTest, CoordinationScoresTellWhereAndWhyTheTestStopped) {
  AP_CoordinationTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  {
    // Stopped in the bank: sideslip oscillating for 10 s, the last swing 2.5 degrees.
    DroneCoordination d(kType, c);
    SetSegment(d.betaData, 1, kSegOscillated, 160, 31, 2.5);
    EXPECT_EQ(t.ScoreCoordination(d), 41000000 + 400000 - 10 + 2);
  }
  {
    // Both phases settled: the steps and the squared turning points of every beta segment.
    DroneCoordination d(kType, c);
    SetSegment(d.betaData, 0, kSegConverged, 800, 1);
    SetSegment(d.betaData, 1, kSegConverged, 300, 4);
    SetSegment(d.betaData, 2, kSegConverged, 200, 3);
    EXPECT_EQ(t.ScoreCoordination(d), 800 + 1 + 300 + 16 + 200 + 9);
  }
  {
    // The roll-out missed: the sideslip settled away from zero.
    DroneCoordination d(kType, c);
    SetSegment(d.betaData, 2, kSegMissed, 200);
    EXPECT_EQ(t.ScoreCoordination(d), 31000000 + 300000);
  }
  {
    DroneCoordination d(kType, c);
    SetSegment(d.betaData, 1, kSegStalled, 10);
    EXPECT_ANY_THROW(t.ScoreCoordination(d));
  }
}

TEST_F(TrainerFlightTest, AYawTestThatStopsEarlyScoresTheTargetsItDidNotReach) {
  AP_YawTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  for (int k = 1; k <= 6; ++k) {
    DroneYaw d(kType, c);
    for (int i = 1; i <= k; ++i) {
      SetSegment(d.hdg, i, kSegConverged, 100);
      SetSegment(d.rudder, i, kSegNotComplete, 100, 9);
    }
    // Stopped in segment k with no series failing.
    // Finished: the settling steps and the rudder's turning points beyond 7, cubed.
    const int32_t expected = k == 6 ? 6 * (100 + 8) : (7 - k) * 10000000 + 2000000;
    EXPECT_EQ(t.ScoreYaw(d), expected) << k;
    d.hdg.segments[k].state = kSegMissed;
    EXPECT_GT(t.ScoreYaw(d), (7 - k) * 10000000 + 1000000) << k;
  }
}

TEST_F(TrainerFlightTest, ABankHeldWithoutAFailingSeriesScoresZero) {
  AP_RollLimitsTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  DroneRollLimits held(kType, c, 30.0);
  for (DroneData* s : {static_cast<DroneData*>(&held.roll), &held.alt, &held.aileron}) {
    SetSegment(*s, 1, kSegConverged, 200);
    SetSegment(*s, 2, kSegNotComplete, 480);
  }
  // The bank must have settled again in the hold: an unfinished roll segment counts.
  EXPECT_EQ(t.ScoreRollLimits(held), 31000000 + 900000);
  held.roll.segments[2].state = kSegConverged;
  EXPECT_EQ(t.ScoreRollLimits(held), 0);
  // Stopped in the roll-in without a failure: not held.
  DroneRollLimits rollIn(kType, c, 30.0);
  SetSegment(rollIn.roll, 1, kSegNotComplete, 200);
  EXPECT_GE(t.ScoreRollLimits(rollIn), 40000000);
}

TEST_F(TrainerFlightTest, TheDescentCostsLeastAtAQuarterThrottleAndTheClimbRewardsItsRate) {
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  AP_DescentTrainer descent(kType, Fm(), nullptr);
  struct Case {
    double throttle;
    int32_t extra;
  } cases[] = {{25.0, 0}, {5.0, (20 + 100) * 100}, {45.0, 2000}};
  for (const Case& k : cases) {
    DroneDescent d(kType, c);
    for (DroneData* s : {&d.alt, &d.speed, static_cast<DroneData*>(&d.pitch)})
      SetSegment(*s, 2, kSegConverged, 0);
    d.throttle = k.throttle;
    // Steps of the level-off only: 0.
    EXPECT_EQ(descent.ScoreClimb(d), k.extra) << k.throttle;
  }
  // The vertical-speed term in ft/min: -4 m/s is about -787.
  DroneDescent d(kType, c);
  for (DroneData* s : {&d.alt, &d.speed, static_cast<DroneData*>(&d.pitch)})
    SetSegment(*s, 2, kSegConverged, 0);
  d.throttle = 25.0;
  d.ROC = -4.0;
  EXPECT_EQ(descent.ScoreClimb(d), -787);
  AP_AscentTrainer ascent(kType, Fm(), nullptr);
  DroneAscent a(kType, c);
  for (DroneData* s : {&a.alt, &a.speed, static_cast<DroneData*>(&a.pitch)})
    SetSegment(*s, 2, kSegConverged, 0);
  a.ROC = 4.0;
  EXPECT_EQ(ascent.ScoreClimb(a), -787);
  // Stopped in the steady phase with nothing failing: above the edge.
  DroneDescent stopped(kType, c);
  SetSegment(stopped.alt, 1, kSegNotComplete, 100);
  SetSegment(stopped.pitch, 1, kSegNotComplete, 100);
  SetSegment(stopped.speed, 1, kSegConverged, 100);
  EXPECT_EQ(descent.ScoreClimb(stopped), 4400000);
}

TEST_F(TrainerFlightTest, TheDescentAndClimbTestsStartWhereTheirBandsSayAndFlyTowardTheirTargets) {
  // The low fast band's descent starts 750 m up, the high band's climb 500 m down.
  const AP_InitialConditions low = Band(vavLowAlt, vavFastSpeed);
  AP_DescentTrainer descent(kType, Fm(), nullptr);
  descent.DeallocateXs();
  AP_InitialConditions c = low;
  const auto& d = static_cast<const DroneDescent&>(*descent.GetX(descent.RunExperiment(XId{}, c))->drone);
  EXPECT_DOUBLE_EQ(d.conditions.LaunchAlt(), low.LaunchAlt() + 750.0);
  EXPECT_DOUBLE_EQ(d.conditions.cmdAlt, low.cmdAlt + 750.0);
  ASSERT_GE(d.alt.SegmentCount(), 2);
  EXPECT_EQ(d.alt.segments[0].state, kSegConverged);
  EXPECT_NEAR(d.alt.segments[0].last, d.conditions.LaunchAlt(), 100.0);
  EXPECT_LT(d.alt.segments[1].last, d.alt.segments[0].last - 10.0);
  const AP_InitialConditions high = Band(vavHighAlt, vavMidSpeed);
  AP_AscentTrainer ascent(kType, Fm(), nullptr);
  ascent.DeallocateXs();
  c = high;
  const auto& a = static_cast<const DroneAscent&>(*ascent.GetX(ascent.RunExperiment(XId{}, c))->drone);
  EXPECT_DOUBLE_EQ(a.conditions.LaunchAlt(), high.LaunchAlt() - 500.0);
  ASSERT_GE(a.alt.SegmentCount(), 2);
  EXPECT_EQ(a.roc.SegmentCount(), a.alt.SegmentCount());
  // The climb loop always sees its full error: the target 250 m over the aircraft.
  EXPECT_GT(a.alt.segments[1].steps, 16);
  EXPECT_NEAR(a.climbTarget_met, a.alt_met + 250.0, 2.0);
}

TEST_F(TrainerFlightTest, TheAltitudeSweepClimbsFiveHundredMetresAtATimeUntilAnAltitudeFindsNoGoodGains) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  const size_t records = doc.ascentRecords.size();
  AP_AscentTrainer t(kType, Fm(), nullptr);
  t.SweepAltitudes();
  EXPECT_EQ(doc.ascentRecords.size(), records);
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : Rows(LogLines(), "A"))
    if (row.size() > 4 && row[1] != "alt") rows.push_back(row);
  // The low mid-speed band first, then 700 m, 1200 m, ... with the words of the document's
  // 5000 m ceiling (low below 1250 m, high from 3750 m) and the band's launch speed there.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], "LowAlt");
  EXPECT_EQ(rows[0][2], "MidSpeed");
  const double weight = Fm()->weights->grossWeight_lbs;
  for (size_t k = 1; k < rows.size(); ++k) {
    const double h = 700.0 + 500.0 * static_cast<double>(k - 1);
    EXPECT_EQ(std::stod(rows[k][4]), h) << k;
    EXPECT_EQ(std::stod(rows[k][5]), h) << k;
    EXPECT_EQ(rows[k][1], h < 1250 ? "LowAlt" : h < 3750 ? "MidAlt" : "HighAlt") << k;
    EXPECT_EQ(rows[k][2], "MidSpeed") << k;
    const double fast = Fm()->VavSpeedToValue(vavFastSpeed, h, weight);
    const double slow = Fm()->VavSpeedToValue(vavSlowSpeed, h, weight);
    const double share = h < 3750 ? 0.75 : 0.95;
    EXPECT_NEAR(std::stod(rows[k][7]), share * fast + (1 - share) * slow, 0.006) << k;
  }
  // Every altitude after the first band found good gains but the last, which ends the sweep.
  const auto score = [](const std::vector<std::string>& row) {
    return row.size() > 22 && row[23] == "best" ? std::stoi(row[22]) : -1;
  };
  for (size_t k = 1; k + 1 < rows.size(); ++k) EXPECT_LE(score(rows[k]), kScoreEdge) << k;
  const int32_t last = score(rows.back());
  EXPECT_TRUE(last == -1 || last > kScoreEdge) << last;
}

TEST_F(TrainerFlightTest, AnOwnSeriesOutOfStepWithTheDronesIsFatal) {
  DroneCoordination d(kType, Band(vavMidAlt, vavMidSpeed));
  d.betaData.NewSegment();
  EXPECT_ANY_THROW(d.EndSegment());
}

TEST_F(TrainerFlightTest, TheBestCoordinationGainsGoIntoTheBandsRecord) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  AP_CoordinationTrainer t(kType, Fm(), nullptr);
  t.DeallocateXs();
  AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  XResult best;
  best.id = MakeXId(-2, 2);
  t.UpdateVavData(best, c);
  const CoordinationRecord* r = FindAPRecord(doc.coordinationRecords, vavMidAlt, vavMidSpeed, 0, true);
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->bg, -0.5 * 0.5, 1e-12);
  EXPECT_NEAR(r->brg, 0.2 * 2.0, 1e-12);
  EXPECT_DOUBLE_EQ(r->alt_met, c.LaunchAlt());
  EXPECT_DOUBLE_EQ(r->speed_met, c.tgtSpeed);
}

TEST_F(TrainerFlightTest, ASpeedTestReachesBothSpeedsAndScoresItsSettling) {
  AP_SpeedTrainer t(kType, Fm(), nullptr);
  t.DeallocateXs();
  AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const int32_t i = t.RunExperiment(MakeXId(0, 0), c);
  const auto& d = static_cast<const DroneSpeed&>(*t.GetX(i)->drone);
  // A mid band steps up a third of the way to the fast speed, then down to a third of the way
  // to the slow one.
  const double fast = Fm()->VavSpeedToValue(vavFastSpeed, c.cmdAlt, c.wt_lbs);
  const double mid = Fm()->VavSpeedToValue(vavMidSpeed, c.cmdAlt, c.wt_lbs);
  const double slow = Fm()->VavSpeedToValue(vavSlowSpeed, c.cmdAlt, c.wt_lbs);
  EXPECT_DOUBLE_EQ(d.firstSpeed, fast / 3 + 2 * mid / 3);
  EXPECT_DOUBLE_EQ(d.secondSpeed, 2 * mid / 3 + slow / 3);
  ASSERT_EQ(d.speed.SegmentCount(), 3);
  EXPECT_EQ(d.speed.segments[2].state, kSegConverged);
  EXPECT_NEAR(d.speed.segments[1].last, d.firstSpeed, 1.0);
  EXPECT_NEAR(d.speed.segments[2].last, d.secondSpeed, 1.0);
  int32_t settling = 0;
  for (const DroneDataSegment& seg : d.speed.segments) settling += seg.steps + seg.nX * seg.nX * seg.nX;
  EXPECT_EQ(t.GetX(i)->score, settling);
  EXPECT_LT(settling, kScoreEdge);
}

TEST_F(TrainerFlightTest, ASlowSpeedLoopRunsOutOfTheFirstStepsTime) {
  // A mid band whose launch and target speeds are close gets 16 x 75 steps, doubled below the
  // high band; this gain pair does not settle the first speed in that time.
  AP_SpeedTrainer t(kType, Fm(), nullptr);
  t.DeallocateXs();
  AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  ASSERT_LT(std::fabs(c.launchSpeed - c.tgtSpeed), 7.5);
  const int32_t i = t.RunExperiment(MakeXId(-4, 4), c);
  const auto& d = static_cast<const DroneSpeed&>(*t.GetX(i)->drone);
  ASSERT_EQ(d.speed.SegmentCount(), 2);
  EXPECT_EQ(d.speed.segments[1].state, kSegTimeOut);
  EXPECT_EQ(d.speed.segments[1].steps, 16 * 75 * 2 + 1);
  EXPECT_EQ(t.GetX(i)->score, 41000000 + 800000);
}

TEST_F(TrainerFlightTest, ASpeedBandSearchWritesTheBestGainsIntoTheBandsRecord) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  AP_SpeedTrainer t(kType, Fm(), nullptr);
  AP_InitialConditions c;
  XResult best;
  ASSERT_TRUE(t.RunFirst(vavLowAlt, vavMidSpeed, c, 0, 0, best));
  EXPECT_LT(best.score, kScoreEdge);
  const SpeedRecord* r = FindAPRecord(doc.speedRecords, vavLowAlt, vavMidSpeed, 0, true);
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(r->sg, t.variables[0].ValueAt(best.id[0]));
  EXPECT_DOUBLE_EQ(r->srg, t.variables[1].ValueAt(best.id[1]));
  // No X of the search did better.
  for (const TrainerX& x : t.Xs()) EXPECT_GE(x.score, best.score);
}

TEST_F(TrainerFlightTest, TheDiveTableWritesAFastestSpeedForEveryBandThrottleAndAngle) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  // Through the model, which lets go of its grids over the records too.
  Fm()->ClearDiveSpeedRecords();
  AP_DiveSpeedTrainer t(kType, Fm(), nullptr);
  t.RunDiveTable();
  ASSERT_EQ(doc.diveSpeedRecords.size(), 36u);
  const double highAlt = Fm()->VavAltitudeToValue(vavHighAlt);
  for (const auto& r : doc.diveSpeedRecords) EXPECT_DOUBLE_EQ(r->alt_met, highAlt);
  const auto speedOf = [&](int32_t altitudeWord, double throttle, double pitch) {
    const DiveSpeedRecord* r = doc.FindDiveSpeedRecord(altitudeWord, throttle, pitch, true);
    return r ? r->diveSpeed_met : -1.0;
  };
  for (double angle : {15.0, 30.0, 45.0, 60.0}) {
    // Every dive, the steepest too, reaches the floor: each band has a speed.
    for (int32_t a : {vavLowAlt, vavMidAlt, vavHighAlt})
      EXPECT_GT(speedOf(a, 0.0, angle), 30.0) << angle << a;
    // Full throttle dives no slower than a closed one.
    EXPECT_GT(speedOf(vavLowAlt, 100.0, angle), speedOf(vavLowAlt, 0.0, angle) - 0.5) << angle;
  }
  EXPECT_GT(speedOf(vavLowAlt, 100.0, 15.0), speedOf(vavLowAlt, 0.0, 15.0) + 5.0);
  // Steeper is faster.
  EXPECT_GT(speedOf(vavLowAlt, 0.0, 45.0), speedOf(vavLowAlt, 0.0, 15.0));
}

TEST_F(TrainerFlightTest, TheEarliestControlProblemOfADiveDecidesItsScore) {
  AP_DiveSpeedTrainer t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavHighAlt, vavDive15Speed);
  struct Case {
    int yawIn, controlIn;  // segment, or -1
    int32_t score;
  } cases[] = {{-1, -1, 0}, {2, -1, 31000000}, {0, 2, 51000000}, {-1, 1, 42000000}, {1, 0, 52000000}};
  for (const Case& k : cases) {
    DroneDiveSpeed d(kType, c, 15.0, 0.0, 0.1);
    for (DroneData* s : {&d.speed, &d.alt, static_cast<DroneData*>(&d.pitch)})
      SetSegment(*s, 2, kSegNotComplete, 10);
    if (k.yawIn >= 0) d.yawProblem[k.yawIn] = true;
    if (k.controlIn >= 0) d.controlProblem[k.controlIn] = true;
    EXPECT_EQ(t.ScoreDive(d), k.score) << k.yawIn << " " << k.controlIn;
  }
}

TEST_F(TrainerFlightTest, TheDiveLimitSurveyNamesTheSteepestDiveWithoutProblems) {
  PrintDiveLimitsHeader();
  SurveyDiveLimits(kType, Fm(), nullptr);
  const auto rows = Rows(LogLines(), "DiveLimits");
  ASSERT_EQ(rows.size(), 4u);  // the header and the high, mid and low rows
  const size_t columns = rows[0].size();
  EXPECT_EQ(columns, 27u);
  EXPECT_EQ(rows[1][2], "high");
  EXPECT_EQ(rows[2][2], "mid");
  EXPECT_EQ(rows[1].size(), columns - 4);
  const std::vector<std::string>& low = rows[3];
  ASSERT_EQ(low.size(), columns);
  EXPECT_EQ(low[2], "low");
  EXPECT_TRUE(low[6] == "E" || low[6] == "A" || low[6] == "R") << low[6];
  const std::string problems = low[columns - 3];
  ASSERT_EQ(problems.size(), 8u);
  int steepest = 0;
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(problems[2 * k] == 'Y' || problems[2 * k] == '_');
    EXPECT_TRUE(problems[2 * k + 1] == 'C' || problems[2 * k + 1] == '_');
    if (problems.substr(2 * k, 2) == "__") steepest = 15 * (k + 1);
  }
  EXPECT_EQ(low[columns - 2], std::to_string(steepest));
  EXPECT_EQ(low[columns - 1], kType);
}

TEST_F(TrainerFlightTest, TheYawProblemSurveyWritesOneLineAtTheFirstProblemAngle) {
  SurveyYawProblem(kType, Fm(), nullptr);
  const auto rows = Rows(LogLines(), "YawProblem");
  ASSERT_EQ(rows.size(), 1u);
  const int angle = std::stoi(rows[0][2]);
  EXPECT_EQ(angle % 5, 0);
  EXPECT_GE(angle, 45);
  EXPECT_LE(angle, 90);
  const std::string verdict = rows[0][3];
  EXPECT_TRUE(verdict == "Control" || verdict == "Yaw" || (verdict == "ok" && angle == 90)) << verdict;
  EXPECT_EQ(rows[0].size(), 4u + 5u + 6u + 5u);
}

}  // namespace
}  // namespace vrt::test
