// The graphics override writer: ConfigOverrides.xml from the workshop's options, loaded by the
// library's reader, and its failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/handover/GraphicsOverrides.h"
#include "manager/options/DisplayModes.h"
#include "manager/options/RenderDistance.h"
#include "simlib/config/ConfigDocsTestSupport.h"
#include "simlib/config/GraphicsOverrides.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "support/WorkshopChoices.h"

namespace {

using namespace drav::handover;

class GraphicsOverridesTest : public ConfigDocsTest {
 protected:
  GraphicsOverridesTest() {
    t_.ctx.shell.SetAppDataFolder("C:\\User");
    ShellFieldsByHand(t_.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    // The distances of the chosen render distance, and the master mode of the 13th resolution.
    Scratch("Data/RenderDistance.txt",
            Join({"[100]", "FogStartDist = 12500.5", "BackClipDist = 40000", "HorizonDistance = 38000",
                  "CloudRenderDistance = 10000", "CloudShadowDistance = 8000"}));
    EXPECT_TRUE(drav::options::ReadRenderDistanceData(t_.ctx, t_.G(), 100));
    ReadWorkshopValues(t_.G(), [](drav::shell::WorkshopValueFields& s) { s.SimModeVal = 12; });
    drav::options::ModeList modes;
    modes.modeCount = 20;
    drav::options::SetMasterModeValue(t_.ctx, t_.G(), modes);
    Scratch("Data/default/DefaultOverrides.xml",
            ReadAll(DRAV_SOURCE_DIR "/data/campaign/Default/DefaultOverrides.xml"));
    std::filesystem::create_directories(ScratchPath("User"));
  }
  std::string Live() const { return ReadAll(ScratchPath("User/ConfigOverrides.xml")); }
  bool Has(const std::string& line) const { return Live().find(line + "\r\n") != std::string::npos; }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }

  drav::TestAppContext t_{Folder()};
};

TEST_F(GraphicsOverridesTest, MissingLiveFileIsMadeFromTheDefaultAndTheLibraryLoadsIt) {
  const std::string defaults = ReadAll(ScratchPath("Data/default/DefaultOverrides.xml"));
  ASSERT_TRUE(SetupConfigOverridesSettings(t_.ctx, t_.G()));
  EXPECT_EQ(ReadAll(ScratchPath("Data/default/DefaultOverrides.xml")), defaults);
  EXPECT_EQ(Live(), ReadAll(DRAV_SOURCE_DIR "/tests/manager/handover/golden/ConfigOverrides.xml"));
  EXPECT_TRUE(Has("        <BackClipDist val=\"40000\"/>") || Has("<BackClipDist val=\"40000\"/>"));
  EXPECT_TRUE(Has("<FogStartDist val=\"12500.5\"/>"));
  EXPECT_TRUE(Has("<MultisampleType val=\"D3DMULTISAMPLE_2_SAMPLES\"/>"));
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, 0);
  EXPECT_EQ(t_.log->lines.back(), std::string(kOverridesDone));

  vrt::GraphicsConfigBase graphics;
  ASSERT_EQ(FatalOf([&] { graphics.LoadDocument(ScratchPath("User/ConfigOverrides.xml").c_str(), true); }),
            "");
  EXPECT_FALSE(LogHasFinding()) << ::testing::PrintToString(LogLines());
  EXPECT_EQ(graphics.Mode.value, 12);

  // A second flight rewrites the file it left, to the same text.
  const std::string first = Live();
  ASSERT_TRUE(SetupConfigOverridesSettings(t_.ctx, t_.G()));
  EXPECT_EQ(Live(), first);
}

// Every level is clamped before any line reads it: a budget line above its level's line writes the
// clamped level's value, so a second flight rewrites the file to the same text.
TEST_F(GraphicsOverridesTest, LevelsAreClampedBeforeAnyLineReadsThem) {
  Scratch("User/ConfigOverrides.xml",
          Join({"<Config>", "<TerrainTriangleBudget val=\"x\"/>", "<TerrainDetail val=\"3\"/>",
                "<TerrainTriangleBudget val=\"x\"/>", "<EffectsQuality val=\"3\"/>",
                "<MaxParticles val=\"1\"/>", "<ZBiasObject val=\"7\"/>", "<ZBiasObjectFar val=\"7\"/>",
                "<ZBiasObjectFar/>", "</Config>", "tail"}));
  ReadWorkshopValues(t_.G(), [](drav::shell::WorkshopValueFields& s) {
    s.SimTerrainDetail = 0;
    s.SimEffectsQuality = 6;
  });
  ASSERT_TRUE(SetupConfigOverridesSettings(t_.ctx, t_.G()));
  EXPECT_EQ(Live(), Join({"<Config>", "<TerrainTriangleBudget val=\"five\"/>", "<TerrainDetail val=\"1\"/>",
                          "<TerrainTriangleBudget val=\"five\"/>", "<EffectsQuality val=\"5\"/>",
                          "<MaxParticles val=\"200000\"/>", "<ZBiasObject val=\"0\"/>",
                          "<ZBiasObjectFar val=\"0\"/>", "<ZBiasObjectFar/>", "</Config>"}));
  EXPECT_EQ(t_.G().Options().GSimTerrainDetail, 1);
  EXPECT_EQ(t_.G().Options().GSimEffectsQuality, 5);
  const std::string first = Live();
  ASSERT_TRUE(SetupConfigOverridesSettings(t_.ctx, t_.G()));
  EXPECT_EQ(Live(), first);
}

TEST_F(GraphicsOverridesTest, ChoicesBetweenFixedLines) {
  struct Case {
    const char* antiAliasing;
    int16_t skinsHi, skinsNormal;
    const char* multisample;
    const char* maxDim;
    const char* budget;
  } cases[] = {{"4 samples", -1, 0, "4", "2048", "8192"},
               {"8 samples", 0, -1, "8", "1024", "4096"},
               {"2 Samples", 0, 0, "2", "512", "2048"},
               {"", 0, 0, "2", "512", "2048"}};
  for (const Case& c : cases) {
    Scratch("User/ConfigOverrides.xml", Join({"<Config>", "<MultisampleType val=\"D3DMULTISAMPLE_NONE\"/>",
                                              "<aircraftmodels Scale=\"1\"/>",
                                              "<CompositeAircraftTextureBudget val=\"1\"/>", "</Config>"}));
    ReadWorkshopValues(t_.G(),
                       [&c](drav::shell::WorkshopValueFields& s) { s.SimAntiAliasing = c.antiAliasing; });
    ClickWorkshopOption(t_.ctx, t_.G(), drav::options::OptionGroup::kSkinRes,
                        c.skinsHi != 0       ? 0
                        : c.skinsNormal != 0 ? 1
                                             : 2);
    ASSERT_TRUE(SetupConfigOverridesSettings(t_.ctx, t_.G()));
    EXPECT_EQ(Live(),
              Join({"<Config>",
                    "<MultisampleType val=\"D3DMULTISAMPLE_" + std::string(c.multisample) + "_SAMPLES\"/>",
                    "<aircraftmodels Scale=\"0\" MaxDim=\"" + std::string(c.maxDim) + "\"/>",
                    "<CompositeAircraftTextureBudget val=\"" + std::string(c.budget) + "\"/>", "</Config>"}))
        << c.antiAliasing;
  }
}

TEST_F(GraphicsOverridesTest, FailuresRaiseTheCriticalErrorAndLeaveTheFile) {
  const std::string unclosed = Join({"<Config>", "<Mode val=\"3\"/>", "  </Config>"});
  Scratch("User/ConfigOverrides.xml", unclosed);
  EXPECT_FALSE(SetupConfigOverridesSettings(t_.ctx, t_.G()));
  EXPECT_EQ(Live(), unclosed);
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(t_.log->lines.back(), "!!!! FATAL ERROR!: " + std::string(kOverridesFatal));
  EXPECT_EQ(t_.dialogs->Last().text, std::string(kOverridesMessage));

  // Two elements on one line: writing either's line would drop the other.
  drav::CriticalFileErrorFlag(t_.ctx.shell).Clear();
  const std::string shared = Join({"<Config>", "<Mode val=\"3\"/><AircraftDetail val=\"2\"/>", "</Config>"});
  Scratch("User/ConfigOverrides.xml", shared);
  EXPECT_FALSE(SetupConfigOverridesSettings(t_.ctx, t_.G()));
  EXPECT_EQ(Live(), shared);
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);

  drav::CriticalFileErrorFlag(t_.ctx.shell).Clear();
  std::filesystem::remove(ScratchPath("User/ConfigOverrides.xml"));
  std::filesystem::remove(ScratchPath("Data/default/DefaultOverrides.xml"));
  EXPECT_FALSE(SetupConfigOverridesSettings(t_.ctx, t_.G()));
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_FALSE(std::filesystem::exists(ScratchPath("User/ConfigOverrides.xml")));
}

}  // namespace
