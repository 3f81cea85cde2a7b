// The shader settings writers: the number texts, d3d8.ini's value lines and the effect files.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "manager/handover/ShaderSettings.h"
#include "manager/options/RenderDistance.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "support/WorkshopChoices.h"

using namespace drav;
using namespace drav::handover;

namespace {

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

class ShaderSettingsTest : public ::testing::Test {
 protected:
  ShaderSettingsTest() {
    t_.ctx.shell.SetInstallFolder("C:\\Sim");
    t_.ctx.shell.SetSceneryStore("C:\\Store");
    scratch_.Write("Sim/Shaders30/keep.txt", "");
  }
  // The render distances of 100 km as the campaign data's RenderDistance.txt gives them.
  void ReadRenderDistances(const std::string& text) {
    ShellFieldsByHand(t_.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    scratch_.Write("Data/RenderDistance.txt", text);
    ASSERT_TRUE(drav::options::ReadRenderDistanceData(t_.ctx, t_.G(), 100));
  }
  ScratchFolder scratch_;
  TestAppContext t_{scratch_.Path()};
};

TEST(ShaderNumberTexts, DecimalsAndColours) {
  EXPECT_EQ(ConvertToString(1, 4), "1.");
  EXPECT_EQ(ConvertToString(0.85, 4), "0.85");
  EXPECT_EQ(ConvertToString(0.00036, 4), "0.0004");
  EXPECT_EQ(ColourText("255;128;0"), "1,0.502,0");
  EXPECT_EQ(ColourText("200"), ",,");
}

TEST_F(ShaderSettingsTest, IniValuesAreWrittenInOneRewrite) {
  scratch_.Write("Store/Shaders/d3d8.ini",
                 Join({"[Shaders]", ";VSyncMode=5", "SolidSkybox=0,0,0", "VSyncMode=5", "DitherFoliage=0",
                       "TerrainSpecular=0", "CloudShadowDistance=1", "SeaState =3", "OffsetScale=0", "",
                       "WriteLog=0", "after"}));
  ReadWorkshopValues(t_.G(), [](drav::shell::WorkshopValueFields& s) {
    s.SimVSyncOn = -1;
    s.SimVSyncOff = -1;
    s.SimHeadMovVal = 5;
  });
  ReadRenderDistances(
      Join({"[100]", "FogStartDist = 1000", "BackClipDist = 100000", "HorizonDistance = 95000",
            "CloudRenderDistance = 20000", "CloudShadowDistance = 2500.5"}));
  t_.G().ChooseSeason("Winter");
  ShaderDay day;
  day.solidSkyboxColour = "255;128;0";
  day.terrainSpecular = {0.5, 1, -4.5};
  day.winter = 0;  // a light or full snow variant: foliage stays dithered
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = before ? before : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma where the machine has it
  ASSERT_TRUE(Set_ShadersIni_Settings(t_.ctx, t_.G(), t_.G(), day));
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(scratch_.Read("Store/Shaders/d3d8.ini"),
            Join({"[Shaders]", ";VSyncMode=5", "SolidSkybox=1,0.502,0", "VSyncMode=-1", "DitherFoliage=1",
                  "TerrainSpecular=0.5,1,-4.5", "CloudShadowDistance=2500.5", "SeaState =3", "OffsetScale=50",
                  "", "WriteLog=0"}));

  // Without a WriteLog line the file stays and the flight's staging is stopped.
  const std::string noEnd = Join({"VSyncMode=5", ";WriteLog=0"});
  scratch_.Write("Store/Shaders/d3d8.ini", noEnd);
  EXPECT_FALSE(Set_ShadersIni_Settings(t_.ctx, t_.G(), t_.G(), day));
  EXPECT_EQ(scratch_.Read("Store/Shaders/d3d8.ini"), noEnd);
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(t_.log->lines.back().rfind("!!!! FATAL ERROR!: SceneryManager Set_ShadersIni_Settings", 0), 0u);
}

TEST_F(ShaderSettingsTest, EffectFilesAreFilledFromTheTemplatesEachTime) {
  scratch_.Write("Store/Shaders/ShadersFX/Fog.fx",
                 Join({"d=#FogDensity#; h=#HorizonDistance#", "#fogdensity# #FogDensity#"}));
  scratch_.Write("Store/Shaders/ShadersFX/Skybox.fx", Join({"#FogDensity#", "c=#SkyShadingColor#"}));
  scratch_.Write("Store/Shaders/ShadersFX/Models.fx", Join({"#ModelBrightness#", "#GrassBrightness#"}));
  scratch_.Write("Store/Shaders/ShadersFX/Light.fx", Join({"#diffuselimitvalue#"}));
  ReadWorkshopValues(t_.G(), [](drav::shell::WorkshopValueFields& s) { s.SimModelsDiffuseVal = 1; });
  ReadRenderDistances(
      Join({"[100]", "FogStartDist = 1000", "BackClipDist = 100000", "HorizonDistance = 32000",
            "CloudRenderDistance = 20000", "CloudShadowDistance = 9000"}));
  ClickWorkshopOption(t_.ctx, t_.G(), drav::options::OptionGroup::kLightBellCurve, 0);
  ShaderDay day;
  day.fogDensityMin = day.fogDensityMax = 0.00036;
  day.grassBrightness = 1;
  day.skyboxColour = "0;0;255";
  ShaderTexts texts;
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(Set_ShadersFX_Settings(t_.ctx, t_.G(), day, texts));
    EXPECT_EQ(scratch_.Read("Sim/Shaders30/Fog.fx"), Join({"d=0.0004; h=32000", "0.0004 #FogDensity#"}));
    EXPECT_EQ(scratch_.Read("Sim/Shaders30/Skybox.fx"), Join({"0.0004", "c=0,0,1"}));
    EXPECT_EQ(scratch_.Read("Sim/Shaders30/Models.fx"), Join({"0.80", "1.0"}));
    EXPECT_EQ(scratch_.Read("Sim/Shaders30/Light.fx"), Join({"1"}));
  }
  // A lower bound above the upper gives the upper.
  day.fogDensityMin = 0.5;
  day.fogDensityMax = 0.25;
  ASSERT_TRUE(Set_ShadersFX_Settings(t_.ctx, t_.G(), day, texts));
  EXPECT_EQ(texts.GFogDensityText, "0.25");

  // A missing template writes none of the files.
  std::filesystem::remove(scratch_.Path() / "Store/Shaders/ShadersFX/Light.fx");
  scratch_.Write("Sim/Shaders30/Fog.fx", "old");
  EXPECT_FALSE(Set_ShadersFX_Settings(t_.ctx, t_.G(), day, texts));
  EXPECT_EQ(scratch_.Read("Sim/Shaders30/Fog.fx"), "old");
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
}

}  // namespace
