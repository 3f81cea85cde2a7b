#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "WeatherTestFiles.h"
#include "manager/weather/SeaState.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::weather;
using namespace drav::weather::testing;

namespace {

// An installation with the sea state file and the shader settings.
struct SeaFixture : ::testing::Test {
  ScratchFolder folder{"drav-weather-sea"};
  TestAppContext t{folder.Path()};
  WeatherVars w;
  std::filesystem::path state = folder.Path() / "VED3/effects/fxtextures/state.txt";
  std::filesystem::path shaders = folder.Path() / "Store/Shaders/d3d8.ini";
  SeaFixture() {
    t.ctx.shell.SetInstallFolder("C:\\VED3");
    t.ctx.shell.SetSceneryStore("C:\\Store");
    WriteText(state, "LightBreeze\r\n");
    WriteText(shaders, "[Shaders]\r\nSeaState=LightBreeze\r\nGamma=1\r\nWriteLog=0\r\n");
  }
};

TEST(SeaState, KnotsGiveTheBeaufortBands) {
  struct Case {
    int knots;
    const char* key;
    const char* name;
  } cases[] = {{0, "Sea_Calm", "Calm"},
               {4, "Sea_LightAir", "Light Air"},
               {5, "Sea_LightBreeze", "Light Breeze"},
               {12, "Sea_GentleBreeze", "Gentle Breeze"},
               {13, "Sea_ModerateBreeze", "Moderate Breeze"},
               {24, "Sea_FreshBreeze", "Fresh Breeze"},
               {31, "Sea_StrongBreeze", "Strong Breeze"},
               {32, "Sea_StrongBreeze", "Strong Breeze"},
               {60, "Sea_StrongBreeze", "Strong Breeze"},
               {-5, "Sea_LightBreeze", "Light Breeze"}};
  for (const Case& c : cases) {
    const SeaStateChoice s = SeaStateForKnots(c.knots);
    EXPECT_EQ(s.key, c.key) << c.knots;
    EXPECT_EQ(s.name, c.name) << c.knots;
  }
}

TEST(SeaState, RandomStatesReachGlassOnlyThatWay) {
  sys::Random random(8);
  std::set<std::string> seen;
  for (int i = 0; i < 400; ++i) {
    const SeaStateChoice s = RandomSeaState(random);
    seen.insert(s.key + "/" + s.name);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Sea_Glass/Glassy", "Sea_Calm/Calm", "Sea_LightAir/Light",
                                         "Sea_LightBreeze/Light Breeze", "Sea_GentleBreeze/Gentle Breeze",
                                         "Sea_ModerateBreeze/Moderate Breeze", "Sea_FreshBreeze/Fresh Breeze",
                                         "Sea_StrongBreeze/Strong Breeze"}));
}

TEST_F(SeaFixture, CalmIsWrittenToTheStateFileAndTheShaderLine) {
  SetSeaState(t.ctx, w, 0);
  EXPECT_EQ(w.Weather().GSeaStateKey, "Calm");
  EXPECT_EQ(w.Weather().GSeaStateName, "Calm");
  EXPECT_EQ(ReadText(state), "Calm\r\n");
  EXPECT_EQ(ReadText(shaders), "[Shaders]\r\nSeaState=Calm\r\nGamma=1\r\nWriteLog=0\r\n");
  EXPECT_TRUE(t.log->lines.empty());
}

TEST_F(SeaFixture, AMissingStateFileIsLoggedNotCreatedAndTheShaderLineStillSet) {
  std::filesystem::remove(state);
  SetSeaState(t.ctx, w, 20);
  EXPECT_FALSE(std::filesystem::exists(state));
  ASSERT_EQ(t.log->lines.size(), 1u);
  EXPECT_EQ(
      t.log->lines[0],
      "Sea State Text file C:\\VED3\\effects\\fxtextures\\state.txt could not be written to!! Make sure you "
      "are an Admin User and also that your Anti Virus is not blocking access to files!!");
  EXPECT_NE(ReadText(shaders).find("SeaState=FreshBreeze\r\n"), std::string::npos);
  EXPECT_TRUE(t.dialogs->Shown().empty());
}

TEST(WindWords, DirectionsNameWhereTheWindComesFrom) {
  struct Case {
    int degrees;
    const char* words;
  } cases[] = {{0, "from the South"},
               {90, "from the West"},
               {180, "from the North"},
               {270, "from the East"},
               {11, "from the South"},
               {12, "SSW"},
               {33, "SSW"},
               {34, "SW"},
               {348, "SSE"},
               {349, "from the South"},
               {-10, "from the South"},
               {400, "from the South"},
               {147, "NNW"},
               {146, "NW"},
               {303, "ESE"},
               {304, "SE"}};
  for (const Case& c : cases) EXPECT_EQ(WindDirectionText(c.degrees), c.words) << c.degrees;
}

TEST(WindWords, TheDaysWindFigures) {
  sys::Random random(4);
  // 15 m/s: 34 mph, 30 knots.
  WindFigures f = MakeWindFigures(15, 90, true, random);
  EXPECT_EQ(f.maxWindSpeed, 15);
  EXPECT_EQ(f.mph, 34);
  EXPECT_EQ(f.knots, 30);
  EXPECT_EQ(f.text, " strong breeze from the West");
  EXPECT_EQ(f.grassSwaySpeed, 1.4);
  EXPECT_EQ(f.grassSwayAmp, 1.6);
  // 16 m/s: 36 mph, 31 knots; 17 m/s: 38 mph, 33 knots.
  EXPECT_EQ(MakeWindFigures(16, 0, true, random).text, " strong breeze from the South");
  f = MakeWindFigures(17, 0, true, random);
  EXPECT_EQ(f.knots, 33);
  EXPECT_EQ(f.text, " moderate gale from the South");
  EXPECT_EQ(f.grassSwayAmp, 1.8);
  // 3 m/s: 7 mph, 6 knots: light breeze, sway drawn.
  f = MakeWindFigures(3, 90, true, random);
  EXPECT_EQ(f.knots, 6);
  EXPECT_EQ(f.text, " light breeze from the West");
  EXPECT_GE(f.grassSwaySpeed, 0.6);
  EXPECT_LE(f.grassSwayAmp, 1.0);
  // Wind off: zeros and calm.
  f = MakeWindFigures(17, 200, false, random);
  EXPECT_EQ(f.maxWindSpeed, 0);
  EXPECT_EQ(f.mph, 0);
  EXPECT_EQ(f.knots, 0);
  EXPECT_EQ(f.text, " calm from the South");
}

TEST(WindWords, BeaufortWords) {
  EXPECT_EQ(BeaufortWords(0), " calm ");
  EXPECT_EQ(BeaufortWords(9), " gentle breeze ");
  EXPECT_EQ(BeaufortWords(31), " strong breeze ");
  EXPECT_EQ(BeaufortWords(32), " moderate gale ");
}

}  // namespace
