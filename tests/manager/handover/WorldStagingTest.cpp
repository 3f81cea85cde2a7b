// The world staging of a flight on the bundled scenery store and installation: what lands in the
// host for a summer and a winter flight, the failure paths (no store, a missing host folder, a
// missing source), and the season's lighting with the document's own figures.

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>
#include <string>
#include <vector>

#include "manager/handover/WorldStaging.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;
using namespace drav::handover;

class WorldStagingTest : public ::testing::Test {
 protected:
  WorldStagingTest() {
    const fs::path data = fs::path(DRAV_BINARY_DIR) / "data";
    const auto all = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(data / "DRAVScenery", driveC.Path() / "Store", all);
    fs::copy(data / "JDXWW1 Brellmoor", driveC.Path() / "Sim", all);
    t.ctx.shell.SetSceneryStore("C:\\Store");
    t.ctx.shell.SetInstallFolder("C:\\Sim");
  }
  bool Stage() { return Copy_Assets_Files(t.ctx, t.G(), t.G(), in, out); }
  std::string Failure() const { return t.dialogs->Texts().empty() ? "" : t.dialogs->Texts().back(); }
  // The store folder a staged placeholder came from (each holds its folder's name).
  std::string From(const std::string& hostFile) const {
    std::string text = driveC.Read("Sim/" + hostFile);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  }

  ScratchFolder driveC{"world-staging"};
  drav::TestAppContext t{driveC.Path()};
  WorldStagingInputs in;
  WorldStagingResult out;
  // The progress texts the busy box showed, in order.
  std::vector<std::string> Prompts() const {
    std::vector<std::string> texts;
    for (const drav::dialogs::ShownDialog& d : t.dialogs->Shown())
      if (d.kind == drav::dialogs::DialogKind::kBusy) texts.push_back(d.text);
    return texts;
  }
};

TEST_F(WorldStagingTest, ASummerFlightStagesTheBundledStore) {
  driveC.Write("Sim/assets/WW1Summer/old.dds", "last flight's");
  ASSERT_TRUE(Stage()) << Failure();
  EXPECT_FALSE(fs::exists(driveC.Path() / "Sim/assets/WW1Summer/old.dds"));
  EXPECT_EQ(From("assets/WW1Summer/placeholder.dds"), "Seasons/Summer");
  EXPECT_EQ(From("assets/WW1Autumn/placeholder.dds"), "Seasons/Autumn/Autumn");
  EXPECT_EQ(From("assets/TerrainState.txt"), "Seasons/Summer");
  EXPECT_EQ(From("terrains/placeholder.zip"), "Seasons/PrecompiledTextures/NoSnow");
  EXPECT_EQ(From("assets/WW1Scenery Sheet/placeholder.dds"), "Scenery/Summer Spring");
  EXPECT_EQ(From("assets/WW1Texture/Sum Spring Tex/placeholder.dds"), "Textures/Sum Spring Tex");
  EXPECT_EQ(From("facilities/placeholder.txt"), "Facilities/Infrastructure/Day");
  EXPECT_EQ(From("sounds/placeholder.txt").rfind("Sounds/", 0), 0u);
  // The shaders rewritten with the summer's lighting and brought into the host.
  const std::string ini = driveC.Read("Sim/d3d8.ini");
  EXPECT_NE(ini.find("TerrainDiffuse=1.1\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("TerrainBumpFactor=1.5,2.5,-4.5\r\n"), std::string::npos) << ini;
  EXPECT_TRUE(fs::exists(driveC.Path() / "Sim/Shaders30/Fog.fx"));
  // The guns the library loads are whole gun files.
  EXPECT_EQ(driveC.Read("Sim/guns/vickers.xdp"),
            driveC.Read("Store/Difficulty/Normal/playerguns/vickers.xdp"));
  const std::vector<std::string> prompts = Prompts();
  ASSERT_FALSE(prompts.empty());
  EXPECT_EQ(prompts.front(), "Setting Seasonal Textures");
  EXPECT_EQ(prompts.back(), "Staging Battles");
  // The host's settings files the staging wrote into still read whole.
  for (const char* file : {"simulation.xml", "ui.xml"}) {
    TiXmlDocument document((driveC.Path() / "Sim" / file).string().c_str());
    EXPECT_TRUE(document.LoadFile()) << file << ": " << document.ErrorDesc();
  }
  EXPECT_EQ(out.precipAnimSnow, "Light Snow");
  EXPECT_EQ(out.precipAnimRain, "Rain");
}

// A winter flight with the medium snow: the light-snow textures, sheet and texture set, the winter
// texture flags rewritten to the light set alone, lighting row 5, the night set before 6 o'clock.
TEST_F(WorldStagingTest, AWinterMorningWithMediumSnow) {
  in.season = "Winter";
  in.variants = SeasonVariants{};
  in.variants.summer = in.variants.autumn = false;
  in.variants.spring = in.variants.winterMed = true;
  in.textures = {false, false, false, true, false, false, true};
  in.night.season = "Winter";
  in.night.campaignHour = 5;
  in.precipAnimSnow = "Heavy Snow";
  ASSERT_TRUE(Stage()) << Failure();
  EXPECT_EQ(out.precipAnimSnow, "Heavy Snow");
  EXPECT_EQ(From("assets/WW1WinterLight/placeholder.dds"), "Seasons/Winter/WinterLight");
  EXPECT_EQ(From("assets/TerrainState.txt"), "Seasons/Winter/WinterLight");
  EXPECT_EQ(From("assets/WW1Scenery Sheet/placeholder.dds"), "Scenery/Winter Light");
  EXPECT_EQ(From("assets/WW1Texture/Win Light Tex/placeholder.dds"), "Textures/Win Light Tex");
  EXPECT_EQ(From("assets/WW1Texture/Win Light Tex/grass.dds"), "Textures/Autumn Tex");
  EXPECT_EQ(out.textures, (TextureSets{false, false, false, false, true, false, false}));
  EXPECT_DOUBLE_EQ(out.lighting.terrainDiffuse, 2.5);
  EXPECT_EQ(From("facilities/placeholder.txt"), "Facilities/Infrastructure/Night");
  EXPECT_EQ(From("sounds/placeholder.txt").rfind("Sounds/", 0), 0u);
}

// A quick combat after dark: the facilities keep the day set outside the campaign's night flights,
// while the ambient sounds follow the hour.
TEST_F(WorldStagingTest, AQuickCombatAfterDarkHearsTheNight) {
  driveC.Write("Store/Sounds/Night/ambient_night.wav", "night");
  driveC.Write("Store/Sounds/Day/ambient_day.wav", "day");
  in.night.quickCombat = true;
  in.night.season = "Summer";
  in.night.campaignHour = 22;
  ASSERT_TRUE(Stage()) << Failure();
  EXPECT_EQ(From("facilities/placeholder.txt"), "Facilities/Infrastructure/Day");
  EXPECT_TRUE(fs::exists(driveC.Path() / "Sim/sounds/ambient_night.wav"));
  EXPECT_FALSE(fs::exists(driveC.Path() / "Sim/sounds/ambient_day.wav"));
}

TEST_F(WorldStagingTest, FailuresStopBeforeAnythingIsCopied) {
  driveC.Write("Sim/assets/WW1Summer/old.dds", "last flight's");
  // A missing host folder is named as the destination.
  fs::remove_all(driveC.Path() / "Sim/assets/WW1Texture/Win Med Tex");
  EXPECT_FALSE(Stage());
  EXPECT_NE(Failure().find("Destination: C:\\Sim\\assets\\WW1Texture\\Win Med Tex"), std::string::npos)
      << Failure();
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_TRUE(fs::exists(driveC.Path() / "Sim/assets/WW1Summer/old.dds"));
  fs::create_directories(driveC.Path() / "Sim/assets/WW1Texture/Win Med Tex");

  // A missing source variant.
  fs::remove_all(driveC.Path() / "Store/TerrainDetail/HighTrees");
  EXPECT_FALSE(Stage());
  EXPECT_NE(Failure().find("Source: C:\\Store\\TerrainDetail\\HighTrees\\*.sm"), std::string::npos)
      << Failure();
  EXPECT_NE(t.log->lines.back().find("!!!! FATAL ERROR!: SceneryManager Copy_Assets_Files"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(driveC.Path() / "Sim/assets/WW1Summer/old.dds"));

  // No store at all: its own message and nothing else.
  const size_t lines = t.log->lines.size();
  fs::remove_all(driveC.Path() / "Store");
  EXPECT_FALSE(Stage());
  EXPECT_EQ(Failure(), "Your \\DRAVScenery Folder is missing : re-install DRAV!!");
  EXPECT_EQ(t.log->lines.size(), lines);
}

// The season's lighting rows, with the brightness steps and the light curve's divisor.
TEST(SeasonalLighting, RowsFollowTheSeasonAndItsVariant) {
  SeasonBrightness b;
  b.summerTerrain = 5;
  SeasonVariants summer;
  EXPECT_DOUBLE_EQ(SeasonalLightingFor("Summer", summer, b).terrainDiffuse, 2.1);
  b.divisor = 10;
  EXPECT_DOUBLE_EQ(SeasonalLightingFor("Summer", summer, b).terrainDiffuse, 1.6);
  b = SeasonBrightness{};
  b.autumnObjects = 4;
  b.winterTerrain = -5;
  struct Case {
    const char* season;
    SeasonVariants v;
    double terrain, gloss, bump0, scenery, facility, grass, specular0;
  };
  SeasonVariants autumn{false, false, true, false, false, false, false, false};
  SeasonVariants autumnLight{false, false, true, true, false, false, false, false};
  SeasonVariants winter{false, false, false, false, true, false, false, false};
  SeasonVariants winterLight{false, false, false, false, false, true, false, false};
  SeasonVariants winterFull{false, false, false, false, false, false, true, true};
  const Case cases[] = {
      {"Autumn", autumn, 1.4, 3, 1, 1.5, 1.3, 0.8, -0.4},
      {"Autumn", autumnLight, 1.4, 3, 1.5, 1.1, 1.1, 0.8, -8.4},
      {"Winter", winter, 0.4, 3, 1.5, 1.1, 1.1, 0.8, -8.4},
      {"Winter", winterLight, 1.4, 3, 1, 1.1, 1.1, 1, -8.4},
      {"Winter", winterFull, 2.5, 8, 0.125, 1.1, 1.1, 1.5, -8.4},
      {"Summer", autumn, 1.1, 4, 1, 1.1, 1.1, 0.8, -8.4},  // no row: the default
  };
  for (const Case& c : cases) {
    const SeasonalLighting l = SeasonalLightingFor(c.season, c.v, b);
    EXPECT_DOUBLE_EQ(l.terrainDiffuse, c.terrain) << c.season;
    EXPECT_DOUBLE_EQ(l.glossiness, c.gloss) << c.season;
    EXPECT_DOUBLE_EQ(l.bumpFactor[0], c.bump0) << c.season;
    EXPECT_DOUBLE_EQ(l.sceneryDiffuse, c.scenery) << c.season;
    EXPECT_DOUBLE_EQ(l.facilityBrightness, c.facility) << c.season;
    EXPECT_DOUBLE_EQ(l.grassBrightness, c.grass) << c.season;
    EXPECT_DOUBLE_EQ(l.specular[0], c.specular0) << c.season;
  }
}

TEST(NightFacilities, TheHourAndSeasonDecideOutsideNightFlights) {
  struct Case {
    const char* season;
    int hour;
    bool quick, night;
  };
  const Case cases[] = {{"Winter", 5, false, true},   {"Winter", 6, false, false},
                        {"Autumn", 19, false, true},  {"Summer", 4, false, false},
                        {"Summer", 3, false, true},   {"Spring", 20, false, true},
                        {"Summer", 19, false, false}, {"Winter", 5, true, false}};
  for (const Case& c : cases) {
    NightChoice choice;
    choice.season = c.season;
    choice.campaignHour = c.hour;
    choice.quickCombat = c.quick;
    EXPECT_EQ(NightFacilities(choice), c.night) << c.season << " " << c.hour;
  }
  NightChoice flight;
  flight.campaignNightFlight = flight.nightFlightActive = flight.quickCombat = true;
  EXPECT_TRUE(NightFacilities(flight));
}

}  // namespace
