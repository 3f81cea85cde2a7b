// The trainer runs over aircraft types: the mission log pointed at a type's own trainer file and
// put back, the autopilot file saved, the crash-tape settings of the all-aircraft run, and the
// names the runs visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DevTestsSupport.h"
#include "simlib/ai/trainers/Training.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Storage.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/program/BundledWholeAircraft.h"
#include "simlib/program/Program.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace {

using vrt::test::DevHost;
using vrt::test::ReadText;

class TrainerRunsTest : public vrt::test::DevTestsFixture {
 protected:
  void SetUp() override {
    DevTestsFixture::SetUp();
    DevTrainerRuns& runs = TheDevTrainerRuns();
    saved_ = runs;
    runs.takeoffTrainer = [this](const KdString& name, FlightModel& fm) {
      LOG& log = MissionLog();
      trained_.push_back(name.CStr());
      fileDuringRun_ = log.FileName().CStr();
      actionDuringRun_ = log.exceptionAction;
      EXPECT_STRCASEEQ(fm.aircraftName.CStr(), name.CStr());
      log.Write((KdString("trained ") + name).CStr());
      if (failIn_ == name.CStr()) log.Exception("trainer failed");
    };
    runs.airLaunchEnvelope = [this](const KdString& name, FlightModel& fm, bool quiet) {
      EXPECT_STRCASEEQ(fm.aircraftName.CStr(), name.CStr());
      launched_.push_back(name.CStr());
      EXPECT_FALSE(quiet);
    };
  }
  void TearDown() override {
    TheDevTrainerRuns() = saved_;
    DevTestsFixture::TearDown();
  }
  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::filesystem::path TrainerFile(const std::string& name) {
    return DevHost::Instance().Root() / "aircraft" / name / "xfm" / "TrainerWIP2.log";
  }

  DevTrainerRuns saved_;
  std::vector<std::string> trained_, launched_;
  std::string fileDuringRun_;
  int32_t actionDuringRun_ = -1;
  std::string failIn_;
};

TEST_F(TrainerRunsTest, OneTypeRunsIntoItsOwnFileAndTheMissionLogIsPutBack) {
  LOG& log = MissionLog();
  log.exceptionAction = LOG::kExit;
  log.beep = true;
  log.messageBoxes = true;
  StorageTraceSwitch() = true;
  std::filesystem::create_directories(TrainerFile("SE5_Sqd").parent_path());
  std::ofstream(TrainerFile("SE5_Sqd")) << "a line of an earlier run\n";
  const std::filesystem::path vav = DevHost::Instance().Root() / "aircraft/SE5_Sqd/SE5_Sqd.vav";
  ASSERT_NE(ReadText(vav).find("<AP Date=\"2018/06/01 12:00:00.000Z\""), std::string::npos);

  TrainerWIP("SE5_Sqd");

  EXPECT_EQ(trained_, std::vector<std::string>{"SE5_Sqd"});
  EXPECT_EQ(fileDuringRun_, "aircraft\\SE5_Sqd\\xfm\\TrainerWIP2.log");
  EXPECT_EQ(actionDuringRun_, LOG::kThrow);
  EXPECT_FALSE(StorageTraceSwitch());
  // The trainer file holds this run alone.
  const std::vector<std::string> trainer = EntriesOf(TrainerFile("SE5_Sqd").string());
  EXPECT_EQ(trainer, std::vector<std::string>{"trained SE5_Sqd"});
  // The autopilot file was stamped anew and saved.
  EXPECT_EQ(ReadText(vav).find("<AP Date=\"2018/06/01 12:00:00.000Z\""), std::string::npos);
  EXPECT_NE(ReadText(vav).find("<AP Date=\""), std::string::npos);

  EXPECT_STREQ(log.FileName().CStr(), LogPath().c_str());
  EXPECT_EQ(log.exceptionAction, LOG::kExit);
  EXPECT_TRUE(log.beep);
  EXPECT_TRUE(log.messageBoxes);
  log.Write("after the run");
  EXPECT_EQ(Entries(),
            (std::vector<std::string>{"TrainerWIP begins .. see aircraft\\SE5_Sqd\\xfm\\TrainerWIP2.log",
                                      "after the run"}));
}

TEST_F(TrainerRunsTest, AFatalReportOfTheTrainerPassesOnWithTheMissionLogPutBack) {
  failIn_ = "SE5_Sqd";
  EXPECT_EQ(FatalOf([] { TrainerWIP("SE5_Sqd"); }), "trainer failed");
  EXPECT_STREQ(MissionLog().FileName().CStr(), LogPath().c_str());
  MissionLog().Write("still the mission log");
  EXPECT_TRUE(Logged("still the mission log"));
  EXPECT_NE(ReadText(TrainerFile("SE5_Sqd")).find("EXCEPTION trainer failed"), std::string::npos);
}

TEST_F(TrainerRunsTest, ListRunsInOrderAndStopsAtATypeWithoutUnitData) {
  KdArray<KdString> names;
  TrainerWIPList(names);
  EXPECT_TRUE(Entries().empty());
  for (const char* n : {"BristolF2B_Sqd", "SE5_Sqd", "no_such_type", "DFWC5_Sqd"}) names.Append(n);
  EXPECT_EQ(FatalOf([&] { TrainerWIPList(names); }), "No unit data for 'no_such_type'");
  EXPECT_EQ(trained_, (std::vector<std::string>{"BristolF2B_Sqd", "SE5_Sqd"}));
}

TEST_F(TrainerRunsTest, AllAircraftSetsTheCrashTapeAndRunsEveryTypeThatClonesNone) {
  DevRecord& dev = SimulationXML().dev;
  const DevRecord before = dev;
  dev.crashTape = XmlTrue();
  dev.crashTapePlayer = XmlBool{};
  dev.crashTapeAI = XmlBool{0, 0};
  dev.crashTapeFreq_secs = 1.0;

  TrainerWIPAllAircraft();

  EXPECT_FALSE(dev.crashTape.IsTrue());
  EXPECT_TRUE(dev.crashTape.IsSet());
  EXPECT_TRUE(dev.crashTapePlayer.IsTrue());
  EXPECT_TRUE(dev.crashTapeAI.IsTrue());
  EXPECT_EQ(dev.crashTapeFreq_secs, kWorldStep);
  // The fifteen sample types, the German squadron and school slots and each type's pupil and solo
  // units, by the unit data's names; the skin slots clone them.
  EXPECT_EQ(Sorted(trained_), vrt::test::BundledWholeAircraft());
  dev = before;
}

TEST_F(TrainerRunsTest, AirLaunchSkipsGothaNamesInAnyCase) {
  KdArray<KdString> names;
  for (const char* n : {"gotha_g5", "GOTHA_GIV", "Gotha_x", "SE5_Sqd", "BristolF2B_Sqd"}) names.Append(n);
  AirLaunchEnvelopeAll(names);
  EXPECT_EQ(launched_, (std::vector<std::string>{"SE5_Sqd", "BristolF2B_Sqd"}));
  // A name with "gotha_" further on is run: here it has no flight model.
  KdArray<KdString> later;
  later.Append("my_gotha_x");
  EXPECT_EQ(FatalOf([&] { AirLaunchEnvelopeAll(later); }), "GetFM(my_gotha_x) type not found");
}

TEST_F(TrainerRunsTest, RunsWithoutTheirTrainerAreFatal) {
  TheDevTrainerRuns() = DevTrainerRuns{};
  EXPECT_EQ(FatalOf([] { TrainerWIP("SE5_Sqd"); }), "TrainerWIP: no take-off trainer is linked in");
  EXPECT_STREQ(MissionLog().FileName().CStr(), LogPath().c_str());
  EXPECT_EQ(FatalOf([] { AirLaunchEnvelopePass("SE5_Sqd"); }),
            "AirLaunchEnvelopePass: no air-launch trainer is linked in");
}

// The program's own wiring: the envelope pass makes the type's air-launch trainer through the
// trainers' factories (the airship's for an airship) and runs it loudly; a stand-in trainer here
// records the run, as a real pass flies for minutes.
TEST_F(TrainerRunsTest, TheProgramsEnvelopePassRunsTheTypesAirLaunchTrainer) {
  struct Stage : vrt::AirLaunchStage {
    explicit Stage(std::vector<std::string>& runs, std::string kind) : runs(runs), kind(std::move(kind)) {}
    void TrainAirLaunch(bool quiet) override { runs.push_back(kind + (quiet ? " quiet" : " loud")); }
    vrt::TrainerDrone* PatternDrone(int32_t, int32_t, int32_t) override { return nullptr; }
    std::vector<std::string>& runs;
    std::string kind;
  };
  const vrt::TrainerRuns savedRuns = vrt::TheTrainerRuns();
  vrt::PlugTrainers();
  std::vector<std::string> runs;
  vrt::TheTrainerRuns().makeAirLaunch = [&](const vrt::KdString& type,
                                            vrt::FlightModel&) -> std::unique_ptr<vrt::AirLaunchStage> {
    return std::make_unique<Stage>(runs, std::string("aeroplane ") + type.CStr());
  };
  vrt::TheTrainerRuns().makeAirLaunchAirship =
      [&](const vrt::KdString& type, vrt::FlightModel&) -> std::unique_ptr<vrt::AirLaunchStage> {
    return std::make_unique<Stage>(runs, std::string("airship ") + type.CStr());
  };
  ASSERT_TRUE(vrt::TheDevTrainerRuns().airLaunchEnvelope);
  vrt::AirLaunchEnvelopePass("SE5_Sqd");
  vrt::FlightModel* fm = vrt::GetFM("SE5_Sqd");
  ASSERT_NE(fm, nullptr);
  fm->isAirship = true;
  vrt::AirLaunchEnvelopePass("SE5_Sqd");
  fm->isAirship = false;
  vrt::TheTrainerRuns() = savedRuns;
  EXPECT_EQ(runs, (std::vector<std::string>{"aeroplane SE5_Sqd loud", "airship SE5_Sqd loud"}));
}

}  // namespace
