// The training run mode: the slices of the aircraft list, a type whose training fails, the
// training log, the stage order of an aeroplane and an airship, the preliminary stage, a filter
// that stops the training and a fatal report inside a stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TrainerFixture.h"
#include "simlib/ai/trainers/Training.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/UnitConstants.h"

namespace vrt::test {
namespace {

class TrainingRunTest : public TrainerFixture {
 protected:
  void SetUp() override {
    TrainerFixture::SetUp();
    fm->autopilotSettings->filePath = "Scout.vav";
    TrainerRuns& r = TheTrainerRuns();
    saved_ = r;
    r = TrainerRuns{};
    r.lookUpFlightModel = [this](const KdString& type) {
      if (!type.Equals("Scout", kNoCase))
        MissionLog().Exception(KdString("GetFM(") + type + ") type not found");
      return fm;
    };
    const auto record = [this](const char* name) {
      return [this, name](const KdString&, FlightModel&, PatternDroneSource* source) {
        calls.push_back(std::string(name) + (source ? " pattern" : ""));
        MissionLog().Write(name);
      };
    };
    for (auto [slot, name] :
         std::initializer_list<std::pair<TrainerRun*, const char*>>{{&r.diveSpeed, "dive"},
                                                                    {&r.speed, "speed"},
                                                                    {&r.pitch, "pitch"},
                                                                    {&r.roll, "roll"},
                                                                    {&r.coordination, "coord"},
                                                                    {&r.ascent, "ascent"},
                                                                    {&r.descent, "descent"},
                                                                    {&r.alpha, "alpha"},
                                                                    {&r.rollLimits, "rollLimits"},
                                                                    {&r.heading, "heading"},
                                                                    {&r.glideSlope, "glide"},
                                                                    {&r.range, "range"},
                                                                    {&r.turnRadius, "turn"},
                                                                    {&r.rollRate, "rollRate"},
                                                                    {&r.pitchRate, "pitchRate"},
                                                                    {&r.maneuvers, "maneuvers"},
                                                                    {&r.airshipSpeed, "aSpeed"},
                                                                    {&r.airshipPitch, "aPitch"},
                                                                    {&r.yaw, "yaw"},
                                                                    {&r.airshipTurnRadius, "aTurn"}})
      *slot = record(name);
    r.speedPrelim = [this](const KdString&, FlightModel&, PatternDroneSource* source, int32_t a, int32_t s) {
      calls.push_back("speed prelim " + std::to_string(a) + std::to_string(s) + (source ? " pattern" : ""));
    };
    r.makeAirLaunch = [this](const KdString&, FlightModel&) {
      return std::unique_ptr<AirLaunchStage>(new Launch(calls, "launch"));
    };
    r.makeAirLaunchAirship = [this](const KdString&, FlightModel&) {
      return std::unique_ptr<AirLaunchStage>(new Launch(calls, "airship launch"));
    };
    r.climbTests = [this](const KdString&, FlightModel&, double&, double&) { calls.push_back("icarus"); };
    r.airshipClimbTests = [this](const KdString&, FlightModel&, double&, double&) {
      calls.push_back("airship icarus");
    };
  }
  void TearDown() override {
    TheTrainerRuns() = saved_;
    TrainingStageFilter() = nullptr;
    GlobalBuildCfg().airLaunchNeedsBasicGains = XmlBool{};
    TrainerFixture::TearDown();
  }

  struct Launch : AirLaunchStage {
    Launch(std::vector<std::string>& c, std::string n) : calls(c), name(std::move(n)) {}
    ~Launch() override { calls.push_back(name + " deleted"); }
    void TrainAirLaunch(bool quiet) override { calls.push_back(name + (quiet ? " quiet" : "")); }
    TrainerDrone* PatternDrone(int32_t, int32_t, int32_t) override { return nullptr; }
    std::vector<std::string>& calls;
    std::string name;
  };

  std::vector<std::string> TrainingLog() const {
    return ReadLines((Folder() / "aircraft" / "Scout" / "xfm" / "training.log").string());
  }

  std::vector<std::string> calls;

 private:
  TrainerRuns saved_;
};

TEST_F(TrainingRunTest, SlicesHoldTheRemainderInTheFirstOnes) {
  struct Case {
    int count, n, m, first, size;
  } cases[] = {{10, 3, 0, 0, 4},  {10, 3, 1, 4, 3}, {10, 3, 2, 7, 3},
               {10, 1, 0, 0, 10}, {2, 4, 1, 1, 1},  {2, 4, 3, 2, 0}};
  for (const Case& c : cases) {
    const TrainingSlice s = SliceOf(c.count, c.n, c.m);
    EXPECT_EQ(s.first, c.first) << c.count << " " << c.n << " " << c.m;
    EXPECT_EQ(s.size, c.size) << c.count << " " << c.n << " " << c.m;
  }
}

TEST_F(TrainingRunTest, ASliceIsTrainedTypeByTypeAndAFailedTypeDoesNotStopTheNext) {
  AIPilotTraining(3, 1, {"A", "B", "C", "D", "Ghost", "Scout", "Bee", "H", "I", "J"});
  for (const char* line :
       {"AIPilotTraining in progress", "0 0 4", "1 4 3", "2 7 3", "trainerID 1 acIx 4 acLast 7",
        "Ghost begins", "Ghost training failed", "Ghost ends", "Scout begins", "Scout ends",
        "Bee training failed", "AIPilotTraining is complete"})
    EXPECT_TRUE(Logged(line)) << line;
  EXPECT_FALSE(Logged("D begins"));
  EXPECT_FALSE(Logged("H begins"));
  // The types' own lines went to their training log, the mission log has the run's lines.
  EXPECT_FALSE(Logged("patternDrones retained"));
  EXPECT_TRUE(Logged("TrainAC ends"));
  EXPECT_TRUE(Logged("TrainAC begins .. see aircraft\\Scout\\xfm\\training.log"));
  bool retained = false;
  for (const std::string& line : TrainingLog())
    retained |= line.find("\tpatternDrones retained") != std::string::npos;
  EXPECT_TRUE(retained);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Scout.vav"));
}

TEST_F(TrainingRunTest, AnAeroplaneRunsTheStagesInTheirOrderWithThePatternDrones) {
  double heavy = 0, light = 0;
  TrainAC("Scout", nullptr, &heavy, &light, true);
  // The climb tests run before the end deletes the air-launch trainer.
  EXPECT_EQ(calls, (std::vector<std::string>{"launch",
                                             "dive pattern",
                                             "speed pattern",
                                             "pitch pattern",
                                             "roll pattern",
                                             "coord pattern",
                                             "dive pattern",
                                             "speed pattern",
                                             "pitch pattern",
                                             "roll pattern",
                                             "coord pattern",
                                             "ascent pattern",
                                             "descent pattern",
                                             "alpha pattern",
                                             "rollLimits pattern",
                                             "heading pattern",
                                             "glide pattern",
                                             "range pattern",
                                             "turn pattern",
                                             "rollRate pattern",
                                             "pitchRate pattern",
                                             "maneuvers pattern",
                                             "icarus",
                                             "launch deleted"}));
  // The maximum safe dive was set after the dive-speed stage (no dive records: 15 degrees).
  EXPECT_DOUBLE_EQ(fm->maxSafeDive_deg, 15);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Scout.vav"));
  // The stages' lines are in the training log, not in the mission log.
  EXPECT_FALSE(Logged("maneuvers"));
  bool inTraining = false;
  for (const std::string& line : TrainingLog()) inTraining |= line.find("maneuvers") != std::string::npos;
  EXPECT_TRUE(inTraining);
  // Without the climb addresses no climb tests.
  calls.clear();
  TrainAC("Scout", nullptr, nullptr, nullptr, true);
  EXPECT_EQ(calls.back(), "launch deleted");
}

TEST_F(TrainingRunTest, AnAirshipGetsItsFiveStagesAndItsPitchRecordsSurviveTheYawStage) {
  fm->isAirship = true;
  auto pitch = std::make_shared<PitchRecord>();
  pitch->altitudeWord = 2;
  TheTrainerRuns().airshipPitch = [&](const KdString&, FlightModel& model, PatternDroneSource*) {
    calls.push_back("aPitch");
    model.autopilotSettings->pitchRecords.push_back(pitch);
  };
  double heavy = 0, light = 0;
  TrainAC("Scout", nullptr, &heavy, &light, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"airship launch", "aSpeed pattern", "aPitch", "yaw pattern",
                                             "aTurn pattern", "pitchRate pattern", "airship icarus",
                                             "airship launch deleted"}));
  EXPECT_EQ(fm->autopilotSettings->pitchRecords.size(), 1u);
}

TEST_F(TrainingRunTest, BasicGainsFirstTrainTheMiddleBandWithoutPatternDrones) {
  GlobalBuildCfg().airLaunchNeedsBasicGains = XmlTrue();
  TrainAC("Scout", nullptr, nullptr, nullptr, true);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "speed prelim 22");
  EXPECT_EQ(calls[1], "launch");
  // The stages this build has no function for are reported and skipped.
  bool reported = false;
  for (const std::string& line : TrainingLog())
    reported |= line.find("ERROR PitchTrainer prelim: no trainer for this stage") != std::string::npos;
  EXPECT_TRUE(reported);
  // A document with stages missing is not saved over the aircraft's file.
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Scout.vav"));
  bool notSaved = false;
  for (const std::string& line : TrainingLog())
    notSaved |=
        line.find("ERROR Save vav file: not saved, 3 stage(s) without a trainer") != std::string::npos;
  EXPECT_TRUE(notSaved);
}

TEST_F(TrainingRunTest, AFilterThatSaysStopEndsTheTrainingWithoutSaving) {
  std::vector<std::string> asked;
  TrainAC(
      "Scout",
      [&](const char* label) {
        asked.push_back(label);
        return std::string(label) != "SpeedTrainer2/2";
      },
      nullptr, nullptr, true);
  EXPECT_EQ(asked.back(), "SpeedTrainer2/2");
  EXPECT_EQ(asked[0], "AirLaunchTrainer");
  EXPECT_EQ(asked[1], "DiveSpeedTrainer 1/2");
  EXPECT_EQ(asked[2], "SpeedTrainer1/2");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Scout.vav"));
  EXPECT_EQ(calls.back(), "launch deleted");
  EXPECT_TRUE(TrainingStageFilter());
}

TEST_F(TrainingRunTest, AFatalReportInAStageRestoresTheLogAndCrashTapeAndIsPassedOn) {
  DevRecord& dev = SimulationXML().dev;
  dev.crashTape = XmlTrue();
  dev.crashTapePlayer = XmlBool{0, 0};
  dev.crashTapeAI = XmlBool{};
  TheTrainerRuns().roll = [&](const KdString&, FlightModel&, PatternDroneSource*) {
    EXPECT_FALSE(SimulationXML().dev.crashTape.IsTrue());
    EXPECT_TRUE(SimulationXML().dev.crashTapeAI.IsTrue());
    MissionLog().Exception("roll stage broke");
  };
  const KdString missionLog = MissionLog().FileName();
  EXPECT_EQ(FatalOf([&] { TrainAC("Scout", nullptr, nullptr, nullptr, true); }), "roll stage broke");
  EXPECT_STREQ(MissionLog().FileName().CStr(), missionLog.CStr());
  EXPECT_TRUE(dev.crashTape.IsTrue());
  EXPECT_TRUE(dev.crashTapePlayer.IsSet() && !dev.crashTapePlayer.IsTrue());
  // The setting that did not parse is kept as off.
  EXPECT_TRUE(dev.crashTapeAI.IsSet() && !dev.crashTapeAI.IsTrue());
  EXPECT_DOUBLE_EQ(dev.crashTapeFreq_secs, kWorldStep);
  EXPECT_EQ(calls.back(), "launch deleted");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Scout.vav"));
}

}  // namespace
}  // namespace vrt::test
