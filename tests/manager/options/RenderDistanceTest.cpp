#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "manager/options/RenderDistance.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::options;

namespace {

// The checked-in fixture, laid out as the campaign data's RenderDistance.txt.
struct RenderFixture : ::testing::Test {
  ScratchFolder folder{"drav-options"};
  TestAppContext t{folder.Path()};
  OptionsVars v;
  RenderFixture() {
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    std::filesystem::create_directories(folder.Path() / "Data");
    std::filesystem::copy_file(
        std::string(DRAV_SOURCE_DIR) + "/tests/manager/options/fixtures/RenderDistance.txt",
        folder.Path() / "Data/RenderDistance.txt");
  }
  const std::string error =
      "!!!! FATAL ERROR!: SceneryManager Read Render Distance Data File Error: C:\\Data\\RenderDistance.txt";
};

TEST_F(RenderFixture, ReadsTheSectionOfTheDistance) {
  ASSERT_TRUE(ReadRenderDistanceData(t.ctx, v, 75));
  EXPECT_EQ(v.Options().GFogStartDist, 1500);
  EXPECT_EQ(v.Options().GBackClipDist, 75000);
  EXPECT_EQ(v.Options().GHorizonDistance, 70000.5);
  EXPECT_EQ(v.Options().GCloudRenderDistance, 12);  // halves to even
  EXPECT_EQ(v.Options().GCloudShadowDistance, 9000);
  ASSERT_TRUE(ReadRenderDistanceData(t.ctx, v, 50));
  EXPECT_EQ(v.Options().GFogStartDist, 1000);
  EXPECT_EQ(v.Options().GCloudShadowDistance, 8000);
  EXPECT_TRUE(t.dialogs->Shown().empty());
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, 0);
}

TEST_F(RenderFixture, FailuresKeepWhatWasReadAndReport) {
  struct Case {
    int16_t km;
    double fog;
    int16_t cloudRender;
  };
  // 100: no CloudShadowDistance (13.5 rounds to 14); 125: a unit word after the cloud render
  // distance; 150: no section at all.
  for (const Case& c : {Case{100, 2000, 14}, Case{125, 2500, 0}, Case{150, 0, 0}}) {
    TestAppContext local{folder.Path()};
    ShellFieldsByHand(local.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    EXPECT_FALSE(ReadRenderDistanceData(local.ctx, v, c.km)) << c.km;
    EXPECT_EQ(v.Options().GFogStartDist, c.fog) << c.km;
    EXPECT_EQ(v.Options().GCloudRenderDistance, c.cloudRender) << c.km;
    EXPECT_EQ(v.Options().GCloudShadowDistance, 0) << c.km;
    EXPECT_EQ(local.ctx.shell.Shell().GCriticalFileError, -1);
    EXPECT_EQ(local.dialogs->Texts(), std::vector<std::string>{error});
    EXPECT_EQ(local.log->lines, std::vector<std::string>{error});
  }
  ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Nowhere\\";
  EXPECT_FALSE(ReadRenderDistanceData(t.ctx, v, 50));
  EXPECT_EQ(t.log->lines.size(), 1u);
}

// A distance past a double's range (Val's overflow) is damage like any other: the file is refused
// and told, whichever distance holds it, rather than the overflow escaping the reading.
TEST_F(RenderFixture, ADistanceBeyondRangeRefusesTheFile) {
  for (const char* key : {"FogStartDist", "BackClipDist", "HorizonDistance", "CloudShadowDistance"}) {
    std::string text =
        "[50]\nFogStartDist = 1000\nBackClipDist = 50000\nHorizonDistance = 48000\n"
        "CloudRenderDistance = 20000\nCloudShadowDistance = 8000\n";
    const std::size_t at = text.find(std::string(key) + " = ") + std::string(key).size() + 3;
    text.insert(at, "5E400");
    std::filesystem::remove(folder.Path() / "Data/RenderDistance.txt");
    std::ofstream(folder.Path() / "Data/RenderDistance.txt", std::ios::binary) << text;
    TestAppContext local{folder.Path()};
    ShellFieldsByHand(local.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    EXPECT_FALSE(ReadRenderDistanceData(local.ctx, v, 50)) << key;
    EXPECT_EQ(local.ctx.shell.Shell().GCriticalFileError, -1) << key;
    EXPECT_EQ(local.dialogs->Texts(), std::vector<std::string>{error}) << key;
    EXPECT_EQ(local.log->lines, std::vector<std::string>{error}) << key;
  }
}

}  // namespace
