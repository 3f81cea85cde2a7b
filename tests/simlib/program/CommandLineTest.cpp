#include <gtest/gtest.h>

#include <string>

#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/program/CommandLine.h"
#include "simlib/program/FakeHost.h"
#include "simlib/program/FrameWork.h"

using namespace vrt;

namespace {

struct Parsed {
  int32_t mode = -1;
  int32_t width = 0;
  int32_t height = 0;
  bool fullScreen = false;
  int32_t n = -1;
  int32_t m = -1;
  std::string fatal;
};

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { SetHost(&host_); }
  void TearDown() override {
    SimulationXML().dev.customer = XmlBool{};
    SetHost(nullptr);
  }

  static Parsed Parse(const char* line, bool developer) {
    SimulationXML().dev.customer = developer ? XmlBool{0, 0} : XmlBool{1, 0};
    FrameWork* frameWork = FrameWork::Create();
    Parsed p;
    KdString mission("x");
    {
      LogThrowMode quiet;
      try {
        ParseCommandLine(line, *frameWork, p.mode, mission, p.n, p.m);
      } catch (const KdString& message) {
        p.fatal = message.CStr();
      }
    }
    EXPECT_TRUE(mission.IsEmpty());
    p.width = frameWork->width;
    p.height = frameWork->height;
    p.fullScreen = frameWork->fullScreen;
    FrameWork::Destroy(frameWork);
    return p;
  }

  FakeHost host_;
};

TEST_F(CommandLineTest, DisplaySwitchesInEveryConfiguration) {
  struct Case {
    const char* line;
    int32_t width, height;
    bool fullScreen;
  };
  const Case cases[] = {
      {"", 800, 600, true},
      {"-window -1024", 1024, 768, false},
      {"-1024 -full", 1024, 768, true},
      {"-1600 -800 -1280", 1280, 960, true},
      {"-FULL -Window", 800, 600, false},
      {"-window -full", 800, 600, true},
  };
  for (const bool developer : {false, true}) {
    for (const Case& c : cases) {
      const Parsed p = Parse(c.line, developer);
      EXPECT_EQ(p.mode, kRunFly) << c.line;
      EXPECT_EQ(p.width, c.width) << c.line;
      EXPECT_EQ(p.height, c.height) << c.line;
      EXPECT_EQ(p.fullScreen, c.fullScreen) << c.line;
      EXPECT_EQ(p.n, 1);
      EXPECT_EQ(p.m, 0);
      EXPECT_EQ(p.fatal, "");
    }
  }
}

TEST_F(CommandLineTest, ModeSwitchesOutsideDeveloperModeAreIgnored) {
  for (const char* line :
       {"-trainer", "-dev", "-m3dv", "-xfm", "-controlOptions", "-trainer_0_4", "\"-window x\""}) {
    const Parsed p = Parse(line, false);
    EXPECT_EQ(p.mode, kRunFly) << line;
    EXPECT_TRUE(p.fullScreen) << line;
    EXPECT_EQ(p.fatal, "") << line;
  }
}

TEST_F(CommandLineTest, DeveloperModes) {
  struct Case {
    const char* line;
    int32_t mode;
    int32_t n, m;
    const char* fatal;
  };
  const Case cases[] = {
      {"-trainer_0_4", kRunTrainer, 4, 0, ""},
      {"-trainer -full", kRunTrainer, 1, 0, ""},
      {"-trainer_4_4", -1, -1, -1, "bad -trainer arg '-trainer_4_4'"},
      {"-trainer_1_0", -1, -1, -1, "bad -trainer arg '-trainer_1_0'"},
      {"-trainer_a_2", -1, -1, -1, "bad -trainer arg '-trainer_a_2'"},
      {"-trainer_-1_2", -1, -1, -1, "bad -trainer arg '-trainer_-1_2'"},
      {"-trainer_1", -1, -1, -1, "bad -trainer_m_n arg '-trainer_1'"},
      {"-trainer_1_2_3", -1, -1, -1, "bad -trainer_m_n arg '-trainer_1_2_3'"},
      {"-m3dv -dev", -1, -1, -1, "-m3dv and -dev are mutually exclusive"},
      {"-trainer -dev", -1, -1, -1, "-vav and -dev are mutually exclusive"},
      {"-dev -m3dv", kRunModelView, 1, 0, ""},
      {"-xfm -dev", kRunDevConsole, 1, 0, ""},
      {"-dev", kRunDevConsole, 1, 0, ""},
      {"-dev -xfm", -1, -1, -1, "-dev and -xfm are mutually exclusive"},
      {"-m3dv -xfm", -1, -1, -1, "-m3dv and -xfm are mutually exclusive"},
      {"-trainer -xfm", -1, -1, -1, "-vav and -xfm are mutually exclusive"},
      {"-m3dv -trainer", -1, -1, -1, "-m3dv and -trainer are mutually exclusive"},
      {"-dev -trainer", -1, -1, -1, "-dev and -trainer are mutually exclusive"},
      {"-dev -controlOptions", -1, -1, -1, "-dev and -controlOptions are mutually exclusive"},
      {"-m3dv -controlOptions", -1, -1, -1, "-m3dv and -controlOptions are mutually exclusive"},
      {"-trainer -controlOptions", -1, -1, -1, "-trainer and -controlOptions are mutually exclusive"},
      {"-controlOptions -full", kRunControlOptions, 1, 0, ""},
      {"-xfm", kRunTerrainSetup, 1, 0, ""},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.line, true);
    EXPECT_EQ(p.fatal, c.fatal) << c.line;
    if (*c.fatal) continue;
    EXPECT_EQ(p.mode, c.mode) << c.line;
    EXPECT_EQ(p.n, c.n) << c.line;
    EXPECT_EQ(p.m, c.m) << c.line;
    if (c.mode != kRunFly && c.mode != kRunDevConsole) {
      EXPECT_FALSE(p.fullScreen) << c.line;
    }
  }
}

}  // namespace
