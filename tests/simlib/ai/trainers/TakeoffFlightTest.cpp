// The take-off trainer's drone flying a sample fighter's take-off on the stand-in host's flight
// model through the AI take-off tactic, and the trainer's search over such take-offs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SampleFlightFixture.h"
#include "simlib/ai/landing/Takeoff.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tape/CrashTape.h"
#include "simlib/ai/trainers/AirLaunchTrainer.h"
#include "simlib/ai/trainers/TakeoffTrainer.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/APRecords.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"

namespace vrt::test {
namespace {

using TakeoffFlightTest = SampleFlightFixture;

// The take-off record holds `s` while the test runs, then its own values again.
struct RecordHeld {
  TacsTakeoffRecord& record;
  TacsTakeoffRecord saved;
  RecordHeld(TacsTakeoffRecord& r, const TakeoffSettings& s) : record(r), saved(r) {
    WriteTakeoffSettings(record, s, false);
  }
  ~RecordHeld() { record = saved; }
};

// A climb-out from 1 m at 1.125 times the stall speed at full effort.
TakeoffSettings ClimbOutSettings() {
  TakeoffSettings s;
  s.climbOutMinAGL_met = 1;
  s.climbOutMinSpeed_frac = 0.125;
  s.climbEffort = 1.0;
  return s;
}

TEST_F(TakeoffFlightTest, ATakeoffStandsStartsRollsAndLiftsOffMeasuringItsRunwayAtFifteenMetres) {
  FlightModel& fm = *Fm();
  RecordHeld held(fm.autopilotSettings->tacsTakeoff, ClimbOutSettings());
  const AP_InitialConditions c = TakeoffStartConditions(kType, &fm);
  EXPECT_EQ(c.launchSpeed, 0.0);
  EXPECT_EQ(c.LaunchAlt(), 0.0);
  DroneTacsTakeoff d(kType, c, kUnsetDouble);
  EXPECT_DOUBLE_EQ(d.pitch.lowerBound, -30.0);
  EXPECT_DOUBLE_EQ(d.pitch.upperBound, 2.0);
  d.Pilot().aiFlies = 1;
  d.Takeoff().InitTakeoffTrainer(c.launchPos, 0.0);
  d.RunTest();
  // It stood on its wheels until the roll at 10 s, then ran to its lift-off speed.
  const TakeoffRun run = d.Run();
  EXPECT_GT(run.speed.samples, 10 * 16);
  EXPECT_LT(run.alt.minValue, 2.0);
  EXPECT_GE(d.Takeoff().state, TacticsTakeoff::kClimbOut);
  // The record's climb-out speed fraction reached the tactic (the stall speed falls a little
  // as the fuel burns).
  EXPECT_NEAR(d.Takeoff().liftOffSpeed_mps, 1.125 * StallSpeed_mps(d.Fd()), 0.5);
  // The climb-out aims at 200 m over the flat ground; it passed 15 m after a run of a few
  // hundred metres.
  EXPECT_DOUBLE_EQ(run.climbOutDesAlt_met, 200.0);
  EXPECT_GT(run.alt.maxValue, 15.0);
  EXPECT_GT(run.runway_met, 100.0);
  EXPECT_LT(run.runway_met, 1000.0);
  // The flight ended on one of its series, scored on the failure scale, or finished clean.
  const int32_t score = TacsTakeoffTrainer(kType, &fm).ScoreTakeoff(run);
  EXPECT_GT(score, static_cast<int32_t>(run.runway_met));
  EXPECT_LT(score, 4000000);
}

// The Nieuport has no brakes and its wheels and skid stand far apart for its yaw inertia: with
// its engine running before the roll it must still stand, not shake from side to side at every
// sub-step until its speed series counts the shakes as turns.
TEST_F(TakeoffFlightTest, TheNieuportStandsStillWithoutBrakesUntilItsRoll) {
  FlightModel& fm = *SampleType("Nieuport17_Sqd");
  RecordHeld held(fm.autopilotSettings->tacsTakeoff, ClimbOutSettings());
  const AP_InitialConditions c = TakeoffStartConditions("Nieuport17_Sqd", &fm);
  DroneTacsTakeoff d("Nieuport17_Sqd", c, kUnsetDouble);
  d.Pilot().aiFlies = 1;
  d.Takeoff().InitTakeoffTrainer(c.launchPos, 0.0);
  d.RunTest();
  const TakeoffRun run = d.Run();
  EXPECT_FALSE(SegFailed(run.speed.state)) << run.speed.state;
  EXPECT_GT(run.speed.samples, 10 * 16);
  EXPECT_GT(run.runway_met, 100.0);
}

TEST_F(TakeoffFlightTest, TheSearchFliesTwentySevenTakeoffsAndStoresTheLowestScoringOne) {
  FlightModel& fm = *Fm();
  ASSERT_FALSE(fm.hasFlaps);
  ASSERT_EQ(fm.emergency_boost_type, 0);
  TacsTakeoffRecord& record = fm.autopilotSettings->tacsTakeoff;
  RecordHeld held(record, TakeoffSettings{});
  const TakeoffSearchResult r = TrainTakeoffParameters(kType, fm);
  EXPECT_EQ(r.gridRuns, 27);
  EXPECT_LT(r.score, r.liftTailScore + 1000000);
  EXPECT_GT(r.liftTailRunway_met, 100.0);
  EXPECT_TRUE(record.read);
  EXPECT_DOUBLE_EQ(record.minRunway_met, r.runway_met);
  EXPECT_DOUBLE_EQ(record.climbEffort, r.best.climbEffort);
  EXPECT_DOUBLE_EQ(record.climbOutMinAGL_met, r.best.climbOutMinAGL_met);
  EXPECT_DOUBLE_EQ(record.climbOutMinSpeed_frac, r.best.climbOutMinSpeed_frac);
  EXPECT_EQ(record.useWEP.value, 0);
  EXPECT_EQ(record.liftTail.value, 0);
  int best = 0;
  for (const std::string& line : LogLines())
    best += line.find("\tSE5_Sqd\tTO\t0.000000\tNo Wep\t") != std::string::npos &&
            line.find(KdString(r.score, "\t%d\t").CStr()) != std::string::npos && line.size() > 5 &&
            line.compare(line.size() - 5, 5, "\tbest") == 0;
  EXPECT_EQ(best, 1);
}

// The crash tape's lines written while `fly` runs with the AI's tape on at every step.
template <typename Fly>
std::vector<std::string> CrashTapeLines(const std::filesystem::path& folder, Fly fly) {
  DevRecord& dev = SimulationXML().dev;
  const DevRecord saved = dev;
  dev.crashTapeFreq_secs = kWorldStep;
  dev.crashTapeAI = XmlTrue();
  dev.crashTapeStart_secs = 0.0;
  dev.crashTapeStop_secs = 999999.0;
  std::filesystem::create_directories(folder / "logs");
  SetLogFolder((folder.string() + "/logs/").c_str());
  TheCrashTape().log = LOG();
  fly();
  dev = saved;
  SetLogFolder("..\\logs\\");
  TheCrashTape().log = LOG();
  std::ifstream in(folder / "logs/mission.ct");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The header, then one row a step: every row as wide as the header.
void ExpectRowsOfEveryStep(const std::vector<std::string>& lines, size_t steps) {
  ASSERT_GT(lines.size(), steps);
  const auto columns = [](const std::string& line) { return std::count(line.begin(), line.end(), '\t'); };
  for (size_t i = 1; i < lines.size(); ++i) ASSERT_EQ(columns(lines[i]), columns(lines[0])) << i;
}

TEST_F(TakeoffFlightTest, TheCrashTapeRunWritesARowOfTheDroneAircraftAtEveryStep) {
  FlightModel& fm = *Fm();
  TakeoffSettings s;
  s.climbEffort = 1.0;
  RecordHeld held(fm.autopilotSettings->tacsTakeoff, s);
  const std::vector<std::string> lines = CrashTapeLines(Folder(), [&] {
    TacsTakeoffTrainer t(kType, &fm);
    double runway = 0;
    t.RunTakeoffExperiment(s, false, kUnsetDouble, runway, TakeoffStartConditions(kType, &fm), true, true);
  });
  // Rows from the moment the aircraft has settled on its wheels, for 20 s at least.
  ExpectRowsOfEveryStep(lines, 16u * 20u);
}

TEST_F(TakeoffFlightTest, AnAirLaunchAskedForTheCrashTapeWritesARowAtEveryStepAndNoneOtherwise) {
  FlightModel& fm = *Fm();
  AP_InitialConditions c;
  c.SetupInitialConditions(kType, &fm, vavLowAlt, 2, 1);
  for (const bool tape : {false, true}) {
    std::filesystem::remove(Folder() / "logs/mission.ct");
    const std::vector<std::string> lines = CrashTapeLines(Folder(), [&] {
      AP_AirLaunchTrainer t(kType, &fm);
      EXPECT_NE(t.RunOneICSimple(c, false, false, tape), nullptr);
    });
    if (tape)
      ExpectRowsOfEveryStep(lines, 16u * 10u);
    else
      EXPECT_TRUE(lines.empty());
  }
}

}  // namespace
}  // namespace vrt::test
