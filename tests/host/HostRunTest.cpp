// Runs the stand-in host with the library in a copy of the bundled host folder and reads the
// mission log it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simlib/core/UnitConstants.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

struct HostRun {
  int exitCode = -1;
  std::vector<std::string> lines;  // without time stamps
  std::string text;
  std::string out;  // the host's standard output
};

class HostRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    install_ = scratch_.Path() / "JDXWW1 Brellmoor";
    fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/host", install_, fs::copy_options::recursive);
    const fs::path user = scratch_.Path() / "AppData/JDX_Games/JDXWW1 Brellmoor";
    fs::create_directories(user);
    fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/user", user, fs::copy_options::recursive);
  }

  // `program` is the build's bin/VED3 (the customer build), bin/developer/VED3 (the developer
  // build) or a developer tool.
  HostRun Start(const std::string& arguments, const std::string& program = "VED3") {
    const std::string command = "cd '" + install_.string() + "' && DRAV_HOME='" + scratch_.Path().string() +
                                "' DRAV_SETTINGS_DIR='" + (scratch_.Path() / "settings").string() +
                                "' TMPDIR='" + scratch_.Path().string() + "' '" + DRAV_BINARY_DIR + "/bin/" +
                                program + "' " + arguments + " >'" + (scratch_.Path() / "out.txt").string() +
                                "' 2>/dev/null";
    HostRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(scratch_.Path() / "out.txt");
    std::ifstream in(scratch_.Path() / "logs/mission.log", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    run.text = text.str();
    std::string line;
    while (std::getline(text, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // "yyyy/mm/dd hh:mm:ss " stamps.
      run.lines.push_back(line.size() > 20 ? line.substr(20) : line);
    }
    return run;
  }

  // The steps and time of the run's closing line "\tworld steps N time T"; false without one.
  static bool Summary(const HostRun& run, int& steps, double& time) {
    const std::string key = "\tworld steps ";
    const auto at = run.text.find(key);
    if (at == std::string::npos) return false;
    std::istringstream in(run.text.substr(at + key.size()));
    std::string word;
    in >> steps >> word >> time;
    return !in.fail() && word == "time";
  }

  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static int IndexOf(const HostRun& run, const std::string& line, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < run.lines.size(); ++i)
      if (run.lines[i] == line) return static_cast<int>(i);
    return -1;
  }

  ScratchFolder scratch_;
  fs::path install_;
};

TEST_F(HostRunTest, FliesUntilTheWindowIsClosed) {
  const HostRun run = Start("-window -1024 --frames 240");
  EXPECT_EQ(run.exitCode, 0) << run.text;
  int at = 0;
  for (const char* expected :
       {"SIM VRTDLL_PROCESS_ATTACH 4.2.4.9", "SIM MAIN", "args[0] -window", "args[1] -1024", "Args ok",
        "PrepareSim done", "MsgLoop begins", "MissionEnded", "MsgLoop ended"}) {
    const int next = IndexOf(run, expected, at);
    ASSERT_GE(next, at) << expected << "\n" << run.text;
    at = next + 1;
  }
  int steps = 0;
  double time = 0.0;
  ASSERT_TRUE(Summary(run, steps, time)) << run.text;
  EXPECT_EQ(time, steps * vrt::kWorldStep);
  // The world's first second, flown while the render delay lasted, then the flight's 240 frames
  // at 60 per second: four seconds of real time, within a step.
  EXPECT_NEAR(steps, 80, 1);
}

// The render delay at the flight's start (simulation.xml's 300 frames, five seconds at 60 frames a
// second): the world flies its first second and holds there until the delay ends, and the host
// counts the flight's frames from its end. Without the delay, the same frames fly a second less.
TEST_F(HostRunTest, TheWorldHoldsAtItsFirstSecondWhileTheRenderDelayLasts) {
  int delayedSteps = 0, steps = 0;
  double time = 0.0;
  const HostRun delayed = Start("-window --frames 240");
  ASSERT_TRUE(Summary(delayed, delayedSteps, time)) << delayed.text;
  std::string simulation = ReadFile(install_ / "simulation.xml");
  const std::string shipped = "renderDelay_frames=\"300\"";
  ASSERT_NE(simulation.find(shipped), std::string::npos);
  simulation.replace(simulation.find(shipped), shipped.size(), "renderDelay_frames=\"0\"");
  std::ofstream(install_ / "simulation.xml", std::ios::binary) << simulation;
  const HostRun undelayed = Start("-window --frames 240");
  ASSERT_TRUE(Summary(undelayed, steps, time)) << undelayed.text;
  EXPECT_EQ(delayed.exitCode, 0);
  EXPECT_EQ(undelayed.exitCode, 0);
  EXPECT_NEAR(delayedSteps - steps, 16, 1);
}

TEST_F(HostRunTest, StartUpLoadsTheUnitDataAndSettlesTheDisplayMode) {
  const HostRun run = Start("-window --frames 30");
  EXPECT_EQ(run.exitCode, 0) << run.text;
  int at = 0;
  // ConfigOverrides.xml asks for mode 12, which the headless adapter does not have; the bundled
  // simulation.xml trusts the configuration and asks for the diagnostic device start.
  for (const char* expected :
       {"GlobalLayerList::LoadData done", "UnitDataMasterList done",
        "adapter[0] modeStuff[0] mode[2] 1920x1080 X8R8G8B8",
        "adapter[0] \tmonitor native rect L R T B\t0\t1920\t0\t1080",
        "ERROR Configured graphics mode '12' is not valid. Using 1920x1080 X8R8G8B8 60Hz",
        "\tDX about to start", "\t\tgd.mode_0008\t2", "\tCalcPresentParms results",
        "\t\tBackBufferWidth\t1920", "\tCreateDevice", "\tDX started", "MsgLoop ended"}) {
    const int next = IndexOf(run, expected, at);
    ASSERT_GE(next, at) << expected << "\n" << run.text;
    at = next + 1;
  }
  EXPECT_EQ(run.text.find("Done error."), std::string::npos) << run.text;
  EXPECT_EQ(run.text.find("AP: can't access file"), std::string::npos) << run.text;
  // Every bundled unit reads its model file.
  EXPECT_EQ(run.text.find("the unit takes the default box"), std::string::npos) << run.text;
}

TEST_F(HostRunTest, AnUntrustedModeTakesTheDesktopsAndTheHostStartsTheDevice) {
  const fs::path simulation = install_ / "simulation.xml";
  std::string text = ReadFile(simulation);
  for (const char* attribute : {"trustGraphicsConfig=\"y\"", "dxDiagnosticStart=\"y\""}) {
    const auto where = text.find(attribute);
    ASSERT_NE(where, std::string::npos) << attribute;
    text.replace(text.find("\"y\"", where), 3, "\"n\"");
  }
  fs::remove(simulation);
  scratch_.Write(fs::relative(simulation, scratch_.Path()).string(), text);
  const HostRun run = Start("-window --frames 30");
  EXPECT_EQ(run.exitCode, 0) << run.text;
  const int start = IndexOf(run, "\tDX about to start");
  ASSERT_GE(start, 0) << run.text;
  EXPECT_EQ(IndexOf(run, "\t\tgd.mode_0008\t2", start), start + 3) << run.text;
  EXPECT_EQ(run.text.find("Configured graphics mode"), std::string::npos) << run.text;
  EXPECT_EQ(run.text.find("CalcPresentParms"), std::string::npos) << run.text;
  EXPECT_GE(IndexOf(run, "\tDX started"), start) << run.text;
}

TEST_F(HostRunTest, ABrokenUnitIsLeftOutAndTheRunGoesOn) {
  struct Case {
    const char* file;  // below the installation folder
    const char* unitFile;
  };
  // The failed unit as this system names it.
  for (const Case c : {Case{"vehicles/lorry/lorry.xdp", "/vehicles/lorry/lorry.xdp"},
                       Case{"aircraft/SE5_Sqd/SE5_Sqd.vav", "/aircraft/SE5_Sqd/SE5_Sqd.xdp"}}) {
    const fs::path file = install_ / c.file;
    fs::rename(file, install_ / "aside");
    scratch_.Write(fs::relative(file, scratch_.Path()).string(), "<AP><Broken");
    const HostRun run = Start("-window --frames 30");
    fs::remove(file);
    fs::rename(install_ / "aside", file);
    EXPECT_EQ(run.exitCode, 0) << c.file << "\n" << run.text;
    const std::string expected = "UnitDataX::Load(" + install_.string() + c.unitFile + ") Done error.";
    const int failed = IndexOf(run, expected);
    EXPECT_GE(failed, 0) << expected << "\n" << run.text;
    EXPECT_GT(IndexOf(run, "UnitDataMasterList done", failed), failed) << run.text;
    EXPECT_GE(IndexOf(run, "MsgLoop ended"), 0) << run.text;
    // No line names a file of the installation half in this system's form, half in the library's.
    EXPECT_EQ(run.text.find(install_.string() + "\\"), std::string::npos) << run.text;
  }
}

TEST_F(HostRunTest, ScriptedCloseAndFreeze) {
  scratch_.Write("script.txt", "# close early after a freeze\n30 freeze 3000\n60 close\n");
  const HostRun run =
      Start("-window --frames 600 --script '" + (scratch_.Path() / "script.txt").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.text;
  int steps = 0;
  double time = 0.0;
  ASSERT_TRUE(Summary(run, steps, time)) << run.text;
  // The world's first second, flown while the render delay lasted, then one second of the
  // flight's frames; the three frozen seconds add nothing.
  EXPECT_NEAR(steps, 32, 1);
}

// Escape in the main window is the player interface's pause command: the world holds from the
// press until the next press, and two presses within 0.2 s pause only once. The mission still ends
// at the close box.
TEST_F(HostRunTest, EscapePausesTheWorldUntilPressedAgain) {
  struct Case {
    const char* script;
    int steps;
  };
  for (const Case& c :
       {Case{"60 key 27\n", 32}, Case{"60 key 27\n120 key 27\n", 64}, Case{"60 key 27\n60 key 27\n", 32}}) {
    scratch_.Write("script.txt", c.script);
    const HostRun run =
        Start("-window --frames 240 --script '" + (scratch_.Path() / "script.txt").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << c.script << run.text;
    EXPECT_GE(IndexOf(run, "MissionEnded"), 0) << c.script << run.text;
    int steps = 0;
    double time = 0.0;
    ASSERT_TRUE(Summary(run, steps, time)) << c.script << run.text;
    // The first second flown while the render delay lasted, then 16 steps for each 60 frames the
    // world was not paused, within the frames a press takes to arrive.
    EXPECT_NEAR(steps, c.steps, 2) << c.script;
  }
}

// An inactive window holds the world full screen, or windowed when simulation.xml's runInBackground
// says no, until it is active again; windowed by default the world flies on. A hold of 2 s or more
// is lost to the world rather than caught up. A window left inactive still closes at the end of the
// frame budget.
TEST_F(HostRunTest, AnInactiveWindowHoldsTheWorldUntilItIsActiveAgain) {
  struct Case {
    const char* mode;
    const char* runInBackground;
    const char* script;
    int steps;
  };
  const std::string simulation = ReadFile(install_ / "simulation.xml");
  const std::string shipped = "runInBackground=\"y\"";
  ASSERT_NE(simulation.find(shipped), std::string::npos);
  // The first second flown while the render delay lasted, then 16 steps for each 60 frames' time
  // the window was active.
  for (const Case& c : {Case{"-full", "y", "60 activate 0\n240 activate 1\n", 16 + 16 + 32},
                        Case{"-window", "y", "60 activate 0\n240 activate 1\n", 16 + 96},
                        Case{"-window", "n", "60 activate 0\n240 activate 1\n", 16 + 16 + 32},
                        Case{"-full", "y", "60 activate 0\n", 16 + 16}}) {
    SCOPED_TRACE(std::string(c.mode) + " runInBackground=" + c.runInBackground + " " + c.script);
    std::string text = simulation;
    text.replace(text.find(shipped), shipped.size(),
                 std::string("runInBackground=\"") + c.runInBackground + "\"");
    std::ofstream(install_ / "simulation.xml", std::ios::binary) << text;
    scratch_.Write("script.txt", c.script);
    const HostRun run = Start(std::string(c.mode) + " --frames 360 --script '" +
                              (scratch_.Path() / "script.txt").string() + "'");
    EXPECT_EQ(run.exitCode, 0) << run.text;
    EXPECT_GE(IndexOf(run, "MissionEnded"), 0) << run.text;
    int steps = 0;
    double time = 0.0;
    ASSERT_TRUE(Summary(run, steps, time)) << run.text;
    EXPECT_NEAR(steps, c.steps, 2);
  }
}

TEST_F(HostRunTest, UnknownAndDeveloperOnlyWordsAreIgnored) {
  const HostRun run = Start("-window -bogus -dev \"two words\" --frames 30");
  EXPECT_EQ(run.exitCode, 0) << run.text;
  for (const char* expected : {"ERROR Invalid command line argument '-bogus'. Ignored",
                               "ERROR Invalid command line argument '-dev'. Ignored",
                               "ERROR Invalid command line argument 'two words'. Ignored", "MsgLoop ended"})
    EXPECT_GE(IndexOf(run, expected), 0) << expected << "\n" << run.text;
}

TEST_F(HostRunTest, TheDeveloperBuildHonoursTheDeveloperWordsTheCustomerBuildIgnores) {
  // The bundled simulation.xml says customer="n"; the customer build overrides it.
  const HostRun customer = Start("-window -xfm --frames 30");
  EXPECT_EQ(customer.exitCode, 0) << customer.text;
  EXPECT_GE(IndexOf(customer, "ERROR Invalid command line argument '-xfm'. Ignored"), 0) << customer.text;
  EXPECT_GE(IndexOf(customer, "MsgLoop ended"), 0) << customer.text;
  // A flight's terrain is set up once, by its Game; the developer's terrain modes, which make no
  // Game, have it set up by the start-up.
  const size_t setUp = customer.out.find("VED3: terrain set up");
  EXPECT_NE(setUp, std::string::npos) << customer.out;
  EXPECT_EQ(customer.out.find("VED3: terrain set up", setUp + 1), std::string::npos) << customer.out;

  // Run mode 6 ends the run after the master lists, without a mission.
  const HostRun developer = Start("-window -xfm --frames 30", "developer/VED3");
  EXPECT_EQ(developer.exitCode, 0) << developer.text;
  EXPECT_LT(IndexOf(developer, "ERROR Invalid command line argument '-xfm'. Ignored"), 0) << developer.text;
  EXPECT_GE(IndexOf(developer, "UnitDataMasterList done"), 0) << developer.text;
  EXPECT_LT(IndexOf(developer, "MsgLoop ended"), 0) << developer.text;
  EXPECT_NE(developer.out.find("VED3: terrain set up"), std::string::npos) << developer.out;

  // The trainer's slice words are read: a slice past the count is fatal.
  const HostRun badSlice = Start("-window -trainer_2_1", "developer/VED3");
  EXPECT_NE(badSlice.exitCode, 0) << badSlice.text;
  EXPECT_NE(badSlice.text.find("bad -trainer arg '-trainer_2_1'"), std::string::npos) << badSlice.text;
}

TEST_F(HostRunTest, DeveloperRoutinesRunOrFailWithAMessageAndANonZeroExit) {
  struct Case {
    const char* arguments;
    int exitCode;
    const char* inLog;
  };
  const Case cases[] = {
      // The take-off trainer is plugged in: its trainer file is written.
      {"--log run.log TrainerWIP SE5_Sqd", 0, "TrainerWIP begins"},
      {"--log run.log AirDensityTest SE5_Sqd", 0, "\t0.002378"},
      // Without a name the routine's own type, which the bundled installation lacks.
      {"--log run.log AirDensityTest", 1, "EXCEPTION GetFM(Morane_L_Sqd) type not found"},
      // The envelope test from 1100 m, its trial launches and the type's nine envelope records.
      {"--log run.log AirLaunchEnvelopeTest SE5_Sqd 1100", 0, "\tTrialLaunch(HighAlt,1100.000000)"},
      {"--log run.log AirLaunchEnvelopeTest SE5_Sqd 1100", 0, "\tSE5_Sqd\tmax light\tmax heavy\tmin heavy"},
      {"--log run.log PrintEnvelopeRecords SE5_Sqd", 0, "\tSE5_Sqd\tmax light\tmax heavy\tmin heavy"},
      // The dive surveys, which no training stage calls.
      {"--log run.log SurveyDiveLimits SE5_Sqd", 0, "\tDiveLimits\tSE5_Sqd\thigh"},
      {"--log run.log SurveyYawProblem SE5_Sqd", 0, "\tYawProblem\tSE5_Sqd"},
      {"--log run.log SurveyYawProblem", 3, nullptr},
      {"--log run.log AirLaunchEnvelopeTest SE5_Sqd high", 3, nullptr},
      {"--log run.log AirLaunchEnvelopeTest", 3, nullptr},
      {"--log run.log NoSuchRoutine", 3, nullptr},
      {"--log run.log AngleClassMap extra", 3, nullptr},
  };
  for (const Case& c : cases) {
    const HostRun run = Start(c.arguments, "vrt-devtest");
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
    if (c.inLog) {
      EXPECT_NE(ReadFile(install_ / "run.log").find(c.inLog), std::string::npos) << c.arguments;
    }
  }
  EXPECT_TRUE(fs::exists(install_ / "aircraft/SE5_Sqd/xfm/TrainerWIP2.log"));
  // The take-off trainer's drones flew on the stand-in's flight model: the saved record's runway
  // is one a take-off rolled.
  const std::string vav = ReadFile(install_ / "aircraft/SE5_Sqd/SE5_Sqd.vav");
  const std::string key = "minRunway_met=\"";
  const size_t at = vav.find(key);
  ASSERT_NE(at, std::string::npos) << vav;
  EXPECT_GT(std::stod(vav.substr(at + key.size())), 100.0) << vav.substr(at, 40);
}

// The developer tool answers --help on standard output; the install script goes to the file
// given, else to the log folder, and a file it cannot write is a non-zero exit.
TEST_F(HostRunTest, DeveloperToolHelpAndTheInstallScriptsFile) {
  const fs::path out = scratch_.Path() / "help.txt";
  const std::string help =
      "'" + std::string(DRAV_BINARY_DIR) + "/bin/vrt-devtest' --help >'" + out.string() + "' 2>/dev/null";
  const int status = std::system(help.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile(out).rfind("usage: vrt-devtest ", 0), 0u) << ReadFile(out);

  const std::string entries =
      "Source: aircraft\\SE5_Sqd\\aircraft.cfg; DestDir: {app}\\aircraft\\SE5_Sqd\n"
      "Source: aircraft\\SE5_Sqd\\SE5_Sqd.air; DestDir: {app}\\aircraft\\SE5_Sqd\n"
      "Source: aircraft\\SE5_Sqd\\SE5_Sqd.vav; DestDir: {app}\\aircraft\\SE5_Sqd\n"
      "Source: aircraft\\SE5_Sqd\\SE5_Sqd.xai; DestDir: {app}\\aircraft\\SE5_Sqd\n";
  EXPECT_EQ(Start("--out setup/ac.iss WriteAircraftInstallScript SE5_Sqd", "vrt-devtest").exitCode, 1);
  fs::create_directories(install_ / "setup");
  EXPECT_EQ(Start("--out setup/ac.iss WriteAircraftInstallScript SE5_Sqd", "vrt-devtest").exitCode, 0);
  EXPECT_EQ(ReadFile(install_ / "setup/ac.iss"), entries);
  fs::create_directories(scratch_.Path() / "logs");
  EXPECT_EQ(Start("WriteAircraftInstallScript SE5_Sqd", "vrt-devtest").exitCode, 0);
  EXPECT_EQ(ReadFile(scratch_.Path() / "logs/ac.iss"), entries);
}

TEST_F(HostRunTest, MissingRequiredDocumentsEndTheRun) {
  struct Case {
    const char* file;
    const char* document;
  };
  for (const Case c : {Case{"simulation.xml", "Simulation"}, Case{"formations.xml", "FormationLayouts"}}) {
    fs::rename(install_ / c.file, install_ / "aside");
    const HostRun run = Start("-window");
    fs::rename(install_ / "aside", install_ / c.file);
    EXPECT_NE(run.exitCode, 0) << c.file;
    // The path as this system names it.
    const std::string expected =
        std::string("EXCEPTION ") + c.document + ": can't access file '" + (install_ / c.file).string() + "'";
    EXPECT_GE(IndexOf(run, expected), 0) << expected << "\n" << run.text;
    EXPECT_LT(IndexOf(run, "MsgLoop begins"), 0);
  }
}

// A fatal report raised in flight ends the flight unfinished in a window and full screen alike (where
// the log throws its reports): the mission log says what happened and the host exits with 1, never
// on an uncaught exception. Here the first frame's placement refuses a landing far from any field.
TEST_F(HostRunTest, AFatalReportInFlightEndsItWithExitCodeOneAlsoFullScreen) {
  const fs::path mission = install_ / "missions/Missions/Campaign/campaign.mis";
  std::string text = ReadFile(mission);
  const std::string last = "Alt=\"1500\" Speed=\"100%\"/>";
  const auto at = text.find(last);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + last.size(),
              "<Waypoint Type=\"landing\" Speed=\"35\" Lat=\"N49*00'00\" Lon=\"E4*30'00\" Alt=\"500\"/>");
  std::ofstream(mission, std::ios::binary) << text;
  for (const char* mode : {"-window", "-full"}) {
    SCOPED_TRACE(mode);
    const HostRun run = Start(std::string(mode) + " --frames 60");
    EXPECT_EQ(run.exitCode, 1) << run.text;
    const auto report = run.text.find("EXCEPTION ");
    ASSERT_NE(report, std::string::npos) << run.text;
    EXPECT_NE(run.text.find("No airfield near landing waypoint", report), std::string::npos) << run.text;
    EXPECT_GE(IndexOf(run, "MsgLoop begins"), 0) << run.text;
    EXPECT_EQ(run.text.find("crash:"), std::string::npos) << run.text;
    EXPECT_EQ(run.text.find("MsgLoop ended"), std::string::npos) << run.text;
    if (std::string(mode) == "-full") {
      EXPECT_GE(IndexOf(run, "ERROR the flight ends unfinished on the exception above"), 0) << run.text;
    }
  }
}

}  // namespace
