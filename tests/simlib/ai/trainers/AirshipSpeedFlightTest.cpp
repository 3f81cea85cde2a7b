// The airship's speed trainer: its test flown on the stand-in host's flight model (which flies
// an airship as an aeroplane: the sample fighter stands in for one), its scores on series set by
// hand against figures worked out from the score rules, and a band search into the record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SampleFlightFixture.h"
#include "SeriesTestSupport.h"
#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/AirLaunchTrainer.h"
#include "simlib/ai/trainers/AxisTrainers.h"
#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/LoopTrainerRuns.h"
#include "simlib/ai/trainers/SpeedTrainer.h"
#include "simlib/ai/trainers/Training.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt::test {
namespace {

class AirshipSpeedFlightTest : public SampleFlightFixture {};

TEST_F(AirshipSpeedFlightTest, ItsTestHoldsEachSpeedOfItsListInTurnAndScoresTheSettlingTime) {
  AP_SpeedTrainer_Airship t(kType, Fm(), nullptr);
  t.DeallocateXs();
  AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const int32_t i = t.RunExperiment(MakeXId(0, 0), c);
  const auto& d = static_cast<const DroneSpeed_Airship&>(*t.GetX(i)->drone);
  const double fast = Fm()->VavSpeedToValue(vavFastSpeed, c.cmdAlt, c.wt_lbs);
  const double mid = Fm()->VavSpeedToValue(vavMidSpeed, c.cmdAlt, c.wt_lbs);
  const double slow = Fm()->VavSpeedToValue(vavSlowSpeed, c.cmdAlt, c.wt_lbs);
  ASSERT_EQ(d.segmentSpeeds.size(), 3u);
  EXPECT_EQ(d.segmentSpeeds[0], 0.0);
  EXPECT_DOUBLE_EQ(d.segmentSpeeds[1], fast / 3 + 2 * mid / 3);
  EXPECT_DOUBLE_EQ(d.segmentSpeeds[2], 2 * mid / 3 + slow / 3);
  ASSERT_EQ(d.speed.SegmentCount(), 3);
  for (int k = 1; k <= 2; ++k) {
    EXPECT_EQ(d.speed.segments[k].state, kSegConverged) << k;
    EXPECT_NEAR(d.speed.segments[k].last, d.segmentSpeeds[k], 1.0) << k;
    EXPECT_LE(d.speed.segments[k].steps, 2400) << k;
  }
  int32_t settling = 0;
  for (int k = 1; k <= 2; ++k) {
    const int32_t extra = std::max(0, d.throttles.segments[k].nX - 3);
    settling += d.speed.segments[k].steps + extra * extra * extra;
  }
  EXPECT_EQ(t.GetX(i)->score, settling);
  EXPECT_LT(settling, kScoreEdge);
}

// An air launch of the same machine as an airship and as an aeroplane: the airship's flies on its
// speed loop alone and samples neither roll nor ailerons. (The stand-in flies the hull as an
// aeroplane, which without its pitch loop does not hold the band's speed.)
TEST_F(AirshipSpeedFlightTest, AnAirshipsAirLaunchFliesOnItsSpeedLoopAlone) {
  FlightModel& fm = *Fm();
  for (const bool airship : {true, false}) {
    SCOPED_TRACE(airship ? "airship" : "aeroplane");
    fm.isAirship = airship;
    DRONE d(kType, Band(vavLowAlt, vavMidSpeed));
    d.workingForAirLaunch = true;
    const int r = d.RunSeg0();
    fm.isAirship = false;
    const int32_t steps = d.hdg.segments[0].steps;
    EXPECT_GT(steps, 16);
    EXPECT_EQ(d.throttles.segments[0].steps, steps);
    EXPECT_EQ(d.roll.segments[0].steps, airship ? 0 : steps);
    EXPECT_EQ(d.aileron.segments[0].steps, airship ? 0 : steps);
    EXPECT_EQ(d.Ap().pitchLoop.active, !airship);
    if (!airship) {
      EXPECT_EQ(r, kDroneNextSegment);
    }
  }
}

// The world's airships answer no slow speed; once a test drone flies the model, its slow speed is
// the model's own.
TEST_F(AirshipSpeedFlightTest, ATestDroneGivesTheAirshipItsSlowSpeed) {
  FlightModel& fm = *Fm();
  fm.isAirship = true;
  const AP_InitialConditions c = Band(vavLowAlt, vavMidSpeed);
  const bool before = fm.isTrainerDrone;
  fm.isTrainerDrone = false;
  EXPECT_EQ(fm.SlowSpeed_mps(c.cmdAlt, c.wt_lbs), 0.0);
  DRONE d(kType, c);
  d.workingForAirLaunch = true;
  (void)d.RunSeg0();
  EXPECT_GT(fm.SlowSpeed_mps(c.cmdAlt, c.wt_lbs), 0.0);
  fm.isAirship = false;
  fm.isTrainerDrone = before;
}

// The airship's trial launches write a launch that failed with their log flag and one that
// worked with their spare flag, which the lower bands' launches get off.
TEST_F(AirshipSpeedFlightTest, AnAirshipsTrialLaunchWritesItsSettledDronesOnlyWithItsSpareFlag) {
  FlightModel& fm = *Fm();
  // The launches store envelope records into the sample type, which later tests fly by.
  AutopilotSettings& doc = *fm.autopilotSettings;
  const auto savedMax = doc.maxSpeedRecords;
  const auto savedMin = doc.minSpeedRecords;
  const MaxAltitudeRecord savedCeiling = doc.maxAltitude;
  const EnvelopeBindings savedBindings = fm.envelope;
  fm.isAirship = true;
  const auto okRows = [&](bool spare) {
    AP_AirLaunchTrainer_Airship t(kType, &fm);
    const size_t before = LogLines().size();
    (void)t.TrialLaunch(fm.MidAltitude_met(), vavMidAlt, true, true, spare);
    const std::vector<std::string> lines = LogLines();
    int ok = 0;
    for (size_t i = before; i < lines.size(); ++i)
      ok += lines[i].find("\tRunOneICSimple ok") != std::string::npos;
    return ok;
  };
  const int withSpare = okRows(true);
  const int withoutSpare = okRows(false);
  fm.isAirship = false;
  doc.maxSpeedRecords = savedMax;
  doc.minSpeedRecords = savedMin;
  doc.maxAltitude = savedCeiling;
  fm.envelope = savedBindings;
  EXPECT_GT(withSpare, 0);
  EXPECT_EQ(withoutSpare, 0);
}

TEST_F(AirshipSpeedFlightTest, ScoresCountTheSpeedsNotReachedAndTheThrottleSwings) {
  AP_SpeedTrainer_Airship t(kType, Fm(), nullptr);
  const AP_InitialConditions c = Band(vavMidAlt, vavMidSpeed);
  const auto drone = [&] {
    auto d = std::make_unique<DroneSpeed_Airship>(kType, c);
    d->InitSegmentSpeeds();
    SetSegment(d->speed, 0, kSegConverged, 500);
    SetSegment(d->alt, 0, kSegConverged, 500);
    SetSegment(d->pitch, 0, kSegConverged, 500);
    return d;
  };
  {
    // Out of time in the first speed: two speeds not reached, the series' time-out score, and
    // the million of a failed series.
    auto d = drone();
    SetSegment(d->speed, 1, kSegTimeOut, 2401);
    EXPECT_EQ(t.ScoreSpeedAirship(*d), 20000000 + 800000 + 1000000);
  }
  {
    // The first speed held, the run stopped before the second.
    auto d = drone();
    SetSegment(d->speed, 1, kSegConverged, 300);
    EXPECT_EQ(t.ScoreSpeedAirship(*d), 20000000 + 2000000);
  }
  {
    // Both held: the steps of both, and the cube of the throttle swings past three in the first.
    auto d = drone();
    SetSegment(d->speed, 1, kSegConverged, 300);
    SetSegment(d->speed, 2, kSegConverged, 400);
    SetSegment(d->throttles, 1, kSegConverged, 300, 5);
    SetSegment(d->throttles, 2, kSegConverged, 400, 2);
    EXPECT_EQ(t.ScoreSpeedAirship(*d), 300 + 8 + 400);
  }
}

TEST_F(AirshipSpeedFlightTest, ABandSearchOnHalfOctaveStepsWritesTheBandsSpeedRecord) {
  AutopilotSettings& doc = *Fm()->autopilotSettings;
  const auto saved = doc.speedRecords;
  AP_SpeedTrainer_Airship t(kType, Fm(), nullptr);
  EXPECT_EQ(t.timeOutPassLimit, 0);
  EXPECT_DOUBLE_EQ(t.variables[0].ValueAt(2), 2 * t.variables[0].ValueAt(0));
  AP_InitialConditions c;
  XResult best;
  const bool trained = t.RunFirst(vavLowAlt, vavMidSpeed, c, 0, 0, best);
  const SpeedRecord* r = FindAPRecord(doc.speedRecords, vavLowAlt, vavMidSpeed, 0, true);
  ASSERT_TRUE(trained);
  ASSERT_NE(r, nullptr);
  EXPECT_DOUBLE_EQ(r->sg, t.variables[0].ValueAt(best.id[0]));
  EXPECT_DOUBLE_EQ(r->srg, t.variables[1].ValueAt(best.id[1]));
  // The framework's first coarse plan: levels in steps of 4 around the centre.
  EXPECT_NE(t.FindX(MakeXId(-4, 4)), -1);
  EXPECT_EQ(t.FindX(MakeXId(-8, 8)), -1);
  for (const TrainerX& x : t.Xs()) EXPECT_GE(x.score, best.score);
  doc.speedRecords = saved;
}

TEST_F(AirshipSpeedFlightTest, TheRunModesPlugsLeaveNoStageOfAnAeroplaneOrAnAirshipWithoutItsTrainer) {
  TrainerRuns runs;
  PlugLoopTrainers(runs);
  PlugAxisTrainers(runs);
  PlugAirLaunchTrainer(runs);
  const std::pair<const TrainerRun*, const char*> stages[] = {{&runs.diveSpeed, "diveSpeed"},
                                                              {&runs.speed, "speed"},
                                                              {&runs.pitch, "pitch"},
                                                              {&runs.roll, "roll"},
                                                              {&runs.coordination, "coordination"},
                                                              {&runs.ascent, "ascent"},
                                                              {&runs.descent, "descent"},
                                                              {&runs.alpha, "alpha"},
                                                              {&runs.rollLimits, "rollLimits"},
                                                              {&runs.heading, "heading"},
                                                              {&runs.glideSlope, "glideSlope"},
                                                              {&runs.range, "range"},
                                                              {&runs.turnRadius, "turnRadius"},
                                                              {&runs.rollRate, "rollRate"},
                                                              {&runs.pitchRate, "pitchRate"},
                                                              {&runs.maneuvers, "maneuvers"},
                                                              {&runs.airshipSpeed, "airshipSpeed"},
                                                              {&runs.airshipPitch, "airshipPitch"},
                                                              {&runs.yaw, "yaw"},
                                                              {&runs.airshipTurnRadius, "airshipTurnRadius"}};
  for (const auto& [run, name] : stages) EXPECT_TRUE(static_cast<bool>(*run)) << name;
  for (const BandRun* prelim :
       {&runs.speedPrelim, &runs.pitchPrelim, &runs.rollPrelim, &runs.coordinationPrelim})
    EXPECT_TRUE(static_cast<bool>(*prelim));
  EXPECT_TRUE(runs.makeAirLaunch && runs.makeAirLaunchAirship && runs.climbTests && runs.airshipClimbTests);
}

}  // namespace
}  // namespace vrt::test
