#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "manager/weather/SeasonalData.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::weather;

namespace {

struct SeasonalFixture : ::testing::Test {
  ScratchFolder folder{"drav-weather-seasonal"};
  TestAppContext t{folder.Path()};
  SeasonalData data;
  const std::string fatal = "Seasonal Weather file " +
                            (folder.Path() / "Data/Weather/SeasonalWeather.txt").string() +
                            " could not be read!!";
  explicit SeasonalFixture(
      const std::string& source = std::string(DRAV_SOURCE_DIR) +
                                  "/tests/manager/weather/fixtures/SeasonalWeather.txt") {
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    std::filesystem::create_directories(folder.Path() / "Data/Weather");
    std::filesystem::copy_file(source, folder.Path() / "Data/Weather/SeasonalWeather.txt");
    EXPECT_TRUE(data.Load(t.ctx));
  }
  void ExpectFailed() {
    EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
    ASSERT_FALSE(t.log->lines.empty());
    EXPECT_EQ(t.log->lines.back(), fatal);
    ASSERT_FALSE(t.dialogs->Shown().empty());
    EXPECT_EQ(t.dialogs->Shown().back().text.rfind("Seasonal Weather file ", 0), 0u);
    EXPECT_NE(t.dialogs->Shown().back().text.find(
                  " could not be read correctly or a value is not set!! Check Syntax: "),
              std::string::npos);
    drav::CriticalFileErrorFlag(t.ctx.shell).Clear();
    t.log->lines.clear();
  }
};

TEST_F(SeasonalFixture, GeneralValuesOfTheSeasonAndWindow) {
  const auto g = data.General(t.ctx, "Winter", 3);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->skyboxColour, "170;175;185");
  EXPECT_EQ(g->solidSkyboxColour, "140;145;160");
  EXPECT_EQ(g->prevailingWindDirection.min, 250);
  EXPECT_EQ(g->prevailingWindDirection.max, 330);
  EXPECT_EQ(g->fogTODValue, 4);
  EXPECT_EQ(g->stormTODValue, 3);
  EXPECT_EQ(g->clearAirTurbulenceMax, 2);
  EXPECT_EQ(g->inCloudTurbulenceMax, 5);
  EXPECT_EQ(g->precipCloudbaseAlt, 500);  // halves to even
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
  // An eight-element fog curve fails for window 8; a colour part above 255 shows its box.
  EXPECT_TRUE(data.General(t.ctx, "Winter", 7));
  EXPECT_FALSE(data.General(t.ctx, "Winter", 8));
  ExpectFailed();
  EXPECT_FALSE(data.General(t.ctx, "Summer", 0));
  ASSERT_GE(t.dialogs->Shown().size(), 2u);
  EXPECT_EQ(t.dialogs->Shown()[t.dialogs->Shown().size() - 2].text,
            "Skybox Colour must be R;G;B where each colour is between 0 and 255");
  ExpectFailed();
  EXPECT_FALSE(data.General(t.ctx, "Spring", 0));  // no keys at all
  ExpectFailed();
}

TEST_F(SeasonalFixture, ClassValuesTakeTheLastLineOfTheirOwnPrefix) {
  const auto c = data.Class(t.ctx, "Winter", "Good");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->fogDensityMin, 0.25);
  EXPECT_EQ(c->fogDensityMax, 0.6);
  EXPECT_EQ(c->fogColour, "0.75,0.8,0.9");
  EXPECT_EQ(c->windSpeed.min, 1);
  EXPECT_EQ(c->windSpeed.max, 4);
  EXPECT_EQ(c->windDirection.max, 270);
  EXPECT_EQ(DataClassName("SPrecip"), "Heavy");
  EXPECT_EQ(DataClassName("WPrecip"), "Heavy");
  EXPECT_EQ(DataClassName("Medium"), "Medium");
  // "Heavy" (also through "SPrecip"): its direction line carries a comment and so is missing.
  EXPECT_FALSE(data.Class(t.ctx, "Winter", "SPrecip"));
  ExpectFailed();
  EXPECT_FALSE(data.Class(t.ctx, "Winter", "Bad"));  // a wind value of -1 counts as missing
  ExpectFailed();
}

TEST_F(SeasonalFixture, SuperCellSizes) {
  std::set<int> few;
  for (int i = 0; i < 200; ++i) few.insert(*data.SuperCellSize(t.ctx, "Few", 9));
  EXPECT_EQ(few, (std::set<int>{2, 3, 4}));  // the draw can pass the maximum by one
  EXPECT_EQ(data.SuperCellSize(t.ctx, "Clear", 9), 2);
  EXPECT_TRUE(t.dialogs->Shown().empty());
  EXPECT_EQ(data.SuperCellSize(t.ctx, "Storms", 9), 4);
  ASSERT_EQ(t.dialogs->Shown().size(), 2u);
  EXPECT_EQ(t.dialogs->Shown()[0].text, "SuperCellSizeMin greater than 4 is not supported setting to 4");
  EXPECT_EQ(t.dialogs->Shown()[1].text, "SuperCellSizeMax greater than 4 is not supported setting to 4");
  EXPECT_EQ(data.SuperCellSize(t.ctx, "Storms", 3), 2);
  EXPECT_EQ(data.SuperCellSize(t.ctx, "Few", 1), 0);
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
  EXPECT_FALSE(data.SuperCellSize(t.ctx, "Snow", 3));
  ExpectFailed();
  EXPECT_FALSE(data.SuperCellSize(t.ctx, "Rain", 3));  // not in the file
  ExpectFailed();
}

TEST_F(SeasonalFixture, FogLayerKeepsWhatTheFileLeavesOut) {
  FogLayerRanges ranges;
  ranges.fadeInRange = {7, 8};
  data.FogLayer(ranges);
  EXPECT_EQ(ranges.fadeInStart.min, 100);
  EXPECT_EQ(ranges.fadeInStart.max, 300);
  EXPECT_EQ(ranges.fadeInRange.min, 7);
  EXPECT_EQ(ranges.fadeOutRange.max, 600);
  EXPECT_EQ(SeasonalData::CellMinutes(1), 60);
  EXPECT_EQ(SeasonalData::CellMinutes(2), 30);
}

TEST(SeasonalDataFile, AMissingFileIsTheFilesFailure) {
  ScratchFolder folder{"drav-weather-seasonal-missing"};
  TestAppContext t{folder.Path()};
  ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
  SeasonalData data;
  EXPECT_FALSE(data.Load(t.ctx));
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  ASSERT_EQ(t.log->lines.size(), 1u);
  EXPECT_NE(t.log->lines[0].find(" could not be read!!"), std::string::npos);
}

// The shipped data answers every season and class the generator asks for.
struct ShippedSeasonal : SeasonalFixture {
  ShippedSeasonal()
      : SeasonalFixture(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Weather/SeasonalWeather.txt") {}
};

TEST_F(ShippedSeasonal, EverySeasonAndClassIsComplete) {
  for (const char* season : {"Spring", "Summer", "Autumn", "Winter"}) {
    for (int window = 0; window < 12; ++window) EXPECT_TRUE(data.General(t.ctx, season, window)) << season;
    for (const char* c : {"Good", "Light", "Medium", "Heavy", "Bad", "Variable", "SPrecip", "WPrecip"})
      EXPECT_TRUE(data.Class(t.ctx, season, c)) << season << " " << c;
  }
  for (const char* kind :
       {"Storms", "Overcast", "Fog", "Clear", "Few", "Scattered", "Partial", "Broken", "Rain"})
    EXPECT_TRUE(data.SuperCellSize(t.ctx, kind, 3)) << kind;
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
  EXPECT_TRUE(t.dialogs->Shown().empty());
}

}  // namespace
