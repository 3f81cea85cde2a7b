#include <gtest/gtest.h>

#include <filesystem>

#include "RecordingHost.h"
#include "manager/options/WorkshopModel.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"
#include "support/WorkshopChoices.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::options;

namespace {

struct ModelFixture : ::testing::Test {
  TestAppContext t;
  OptionsVars v;
  RecordingHost host;
  WorkshopModel model{t.ctx, v, t.G(), host};
  ModelFixture() { SquadronFieldsByHand(t.G()).GSoundsOn = 0; }
};

TEST_F(ModelFixture, SlidersStepAndWrap) {
  struct Case {
    const char* control;
    int16_t OptionsFields::*var;
    int16_t shell::WorkshopValueFields::*stored;  // its home in the store
    int16_t from;
    int16_t to;
    bool sound;
  };
  const Case cases[] = {
      {"AircraftDetailChange", &OptionsFields::GSimAircraftDetail,
       &shell::WorkshopValueFields::SimAircraftDetail, 5, 1, true},
      {"AircraftDetailChange", &OptionsFields::GSimAircraftDetail,
       &shell::WorkshopValueFields::SimAircraftDetail, 4, 5, true},
      {"TerrainShadowsChange", &OptionsFields::GSimTerrainShadows,
       &shell::WorkshopValueFields::SimTerrainShadows, 3, 0, true},
      {"BumpMapChange", &OptionsFields::GSimTerrainBumpMap, &shell::WorkshopValueFields::SimTerrainBumpMap, 1,
       0, true},
      {"DynamicLightsValChange", &OptionsFields::GSimDynamicLights,
       &shell::WorkshopValueFields::SimDynamicLights, 1, 0, true},
      {"TerrainDistanceValChange", &OptionsFields::GSimTerrainRenderDistance,
       &shell::WorkshopValueFields::SimTerrainRenderDistance, 150, 50, true},
      {"TerrainDistanceValChange", &OptionsFields::GSimTerrainRenderDistance,
       &shell::WorkshopValueFields::SimTerrainRenderDistance, 125, 150, true},
      {"CloudDensityValChange", &OptionsFields::GSimCloudDensity,
       &shell::WorkshopValueFields::SimCloudDensity, 10, 1, true},
      {"CloudShadowQualityChange", &OptionsFields::GSimCloudShadowQuality,
       &shell::WorkshopValueFields::SimCloudShadowQuality, 4, 1, false},
      {"CloudShadowQualityChange", &OptionsFields::GSimCloudShadowQuality,
       &shell::WorkshopValueFields::SimCloudShadowQuality, 3, 4, false},
      {"ModelsDiffuseChange", &OptionsFields::GSimModelsDiffuseVal,
       &shell::WorkshopValueFields::SimModelsDiffuseVal, 10, 1, false},
      {"CloudShadowScaleChange", &OptionsFields::GSimCloudShadowScale,
       &shell::WorkshopValueFields::SimCloudShadowScale, 10, 0, true},
      {"EnvironReflectionsChange", &OptionsFields::GSimEnvironmentReflections,
       &shell::WorkshopValueFields::SimEnvironmentReflections, 9, 1, true},
      {"WindChange", &OptionsFields::GSimWindSetting, &shell::WorkshopValueFields::SimWindSetting, 10, 0,
       true},
      {"InCloudTurbChange", &OptionsFields::GSimInCloudTurbulenceSetting,
       &shell::WorkshopValueFields::SimInCloudTurbulenceSetting, 3, 4, true},
      {"WeatherSysSizeChange", &OptionsFields::GSimWeatherSystemSize,
       &shell::WorkshopValueFields::SimWeatherSystemSize, 3, 1, false},
      {"WeatherSysSizeChange", &OptionsFields::GSimWeatherSystemSize,
       &shell::WorkshopValueFields::SimWeatherSystemSize, 2, 3, false},
  };
  for (const Case& c : cases) {
    ReadWorkshopValues(v, [&c](shell::WorkshopValueFields& s) { s.*c.stored = c.from; });
    host.sounds.clear();
    model.ClickSlider(c.control);
    EXPECT_EQ(v.Options().*c.var, c.to) << c.control << " from " << c.from;
    EXPECT_EQ(host.sounds.size(), c.sound ? 1u : 0u) << c.control;
  }
  // The slider steps during start-up too (no guard); with the menu music on it is silent.
  v.SetManagerLoading(true);
  SquadronFieldsByHand(t.G()).GSoundsOn = -1;
  host.sounds.clear();
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.SimSeaAnimScale = 6; });
  model.ClickSlider("SeaAnimScaleValChange");
  EXPECT_EQ(v.Options().GSimSeaAnimScale, 1);
  EXPECT_EQ(v.Options().GWaterDetailScale, 1);
  EXPECT_TRUE(host.sounds.empty());
}

TEST_F(ModelFixture, SliderSideEffects) {
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.SimTerrainDetail = 2; });
  model.ClickSlider("TerrainDetailChange");
  EXPECT_EQ(host.cacheDeletes, 1);
  EXPECT_EQ(v.Options().GDetailOverlaysHigh, -1);
  EXPECT_EQ(v.Options().GDetailOverlaysNormal, 0);
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.SimTerrainDetail = 5; });
  model.ClickSlider("TerrainDetailChange");
  EXPECT_EQ(v.Options().GDetailOverlaysHigh, 0);
  EXPECT_EQ(v.Options().GDetailOverlaysNormal, -1);
  model.ClickSlider("SceneryDensityChange");
  EXPECT_EQ(host.cacheDeletes, 3);

  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.SimTerrainRenderDistance = 100; });
  model.ClickSlider("TerrainDistanceValChange");
  EXPECT_EQ(host.renderReads, (std::vector<int16_t>{125}));

  // A grid step pulls an oversized weather system down to the maximum.
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) {
    s.SimWeatherSystemSize = 5;
    s.SimCloudVariability = 1;
  });
  model.ClickSlider("CloudVariabilityChange");
  EXPECT_EQ(v.Options().GSimCloudVariability, 2);
  EXPECT_EQ(v.Options().GSimWeatherSystemSize, 3);
}

TEST_F(ModelFixture, SeasonalBrightnessWrapsBothWays) {
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.SimWinterTerrainDiffuseAdd = 10; });
  model.SeasonalMouseDown("WinterDiffuseChange", MouseButton::kLeft);
  EXPECT_EQ(v.Options().GSimWinterTerrainDiffuseAdd, -10);
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.SimSpringObjectsDiffuseAdd = -10; });
  model.SeasonalMouseDown("SpringObjectsDiffuseChange", MouseButton::kRight);
  EXPECT_EQ(v.Options().GSimSpringObjectsDiffuseAdd, 10);
  model.SeasonalMouseDown("SpringObjectsDiffuseChange", MouseButton::kOther);
  EXPECT_EQ(v.Options().GSimSpringObjectsDiffuseAdd, 10);
  model.SeasonalMouseDown("SpringObjectsDiffuseChange", MouseButton::kRight);
  EXPECT_EQ(v.Options().GSimSpringObjectsDiffuseAdd, 9);
  EXPECT_EQ(host.sounds.size(), 4u);
}

TEST_F(ModelFixture, CountersWrapAndGogglesRewriteTheirColour) {
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.SimHeadMovVal = 10; });
  model.ClickCounter("HeadShakeMovChange");
  EXPECT_EQ(v.Options().GSimHeadMovVal, 1);
  EXPECT_TRUE(host.pokes.empty());

  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.GGogglesGlassOpacity = 3; });
  model.ClickCounter("GoggleGlassVisibilityChange");
  EXPECT_EQ(v.Options().GGogglesGlassOpacity, 4);
  EXPECT_EQ(v.Options().GGogglesGlassColour, "0x66050505");
  ASSERT_EQ(host.pokes.size(), 1u);
  EXPECT_EQ(host.pokes[0].first, "<PlayerEffects");
  EXPECT_NE(host.pokes[0].second.find(R"(gogglesglassColour="0x66050505")"), std::string::npos);

  // Guarded during start-up.
  v.SetManagerLoading(true);
  model.ClickCounter("GoggleFrameVisibilityChange");
  EXPECT_EQ(v.Options().GGogglesFrameOpacity, 10);
  EXPECT_EQ(host.pokes.size(), 1u);
}

TEST(DetermineAlpha, TheTenLevels) {
  const char* expected[] = {"19", "33", "4C", "66", "7F", "99", "B2", "CC", "E6", "FF"};
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(DetermineAlpha(level), expected[level - 1]) << level;
}

TEST_F(ModelFixture, SteppersClampAndUseTypedText) {
  struct Case {
    Stepper stepper;
    bool up;
    const char* shown;
    const char* result;
  };
  const Case cases[] = {
      {Stepper::kExtCamFOV, true, "80", "80"},   {Stepper::kExtCamFOV, false, "15", "15"},
      {Stepper::kExtCamFOV, true, "75", "80"},   {Stepper::kExtCamFOV, false, "20", "15"},
      {Stepper::kEngineSL, true, "100", "100"},  {Stepper::kEngineSL, false, "0", "0"},
      {Stepper::kCockpitSL, true, "55", "65"},   {Stepper::kUserInterfaceSL, false, "5", "0"},
      {Stepper::kEffectsSL, true, "abc", "100"},  // not a number: the stored 100 steps
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.ClickStepper(c.stepper, c.up, c.shown), c.result) << c.shown;
  }
  EXPECT_EQ(v.Options().GCockpitSL, 65);
  EXPECT_EQ(v.Options().GUserInterfaceSL, 0);
  EXPECT_TRUE(host.pokes.empty());
}

TEST_F(ModelFixture, DistanceFactorDownRaisesTheDotRange) {
  ReadWorkshopValues(v, [](shell::WorkshopValueFields& s) { s.GDotsMaxRange = 2600; });
  EXPECT_EQ(model.ClickStepper(Stepper::kLabelDistanceFactor, false, "1"), "0.9");
  EXPECT_EQ(model.FullLabelDistance(), 630);
  EXPECT_EQ(model.IDLabelDistance(), 1260);
  EXPECT_EQ(model.MinLabelDistance(), 2520);
  EXPECT_EQ(v.Options().GDotsMaxRange, 2720);
  ASSERT_EQ(host.pokes.size(), 2u);
  EXPECT_EQ(host.pokes[0].first, "<Labels");
  EXPECT_EQ(
      host.pokes[1],
      (std::pair<std::string, std::string>{
          "<Dots",
          R"(        <Dots on="y" symbol="." colour="0xFF505050" fontSize="VerySmall" backgroundScreen="n" dropShadow="n" maxRange_met="2720"/>)"}));

  // Ten steps up from 3.5 stop at 4 without drift; the dot range is clamped at 20000.
  std::string shown = "3.5";
  for (int i = 0; i < 10; ++i) shown = model.ClickStepper(Stepper::kLabelDistanceFactor, true, shown);
  EXPECT_EQ(shown, "4");
  EXPECT_EQ(model.ClickStepper(Stepper::kDotLabelDistance, true, "19900"), "20000");
  EXPECT_EQ(model.ClickStepper(Stepper::kDotLabelDistance, false, "11300"), "11400");  // minimum 11200 + 200
  v.SetManagerLoading(true);
  const auto pokes = host.pokes.size();
  EXPECT_EQ(model.ClickStepper(Stepper::kDotLabelDistance, true, "5000"), "5000");
  EXPECT_EQ(host.pokes.size(), pokes);
}

TEST_F(ModelFixture, UiLinesKnownAnswers) {
  EXPECT_EQ(
      LabelsLine(v),
      R"(    <Labels mode="Identity" distanceFactor="1" fontSize="VerySmall" backgroundScreen="y" dropShadow="n">)");
  EXPECT_EQ(
      PlayerEffectsLine(v),
      R"(    <PlayerEffects gTolerance="8" healthEffect="y" healthTexture="Health" healthColour="0xFF7F0000" )"
      R"(gogglesframeEffect="y" gogglesframeTexture="GogglesFrame" gogglesframeColour="0xFF050505" )"
      R"(gogglesglassEffect="y" gogglesglassTexture="GogglesGlass" gogglesglassColour="0xFF050505" )"
      R"(rainFramesNum="25" rainRate="0" isDirty="n"/>)");
  model.ClickOption(OptionGroup::kMapWaypoints, 1);
  EXPECT_EQ(
      MapLine(v),
      R"(    <Map show="n" showRoute="n" showBackGroundImage="y" backGroundImage="map_background.dds" )"
      R"(showOverlays="y" showFrontLine="y" frontLineColour="0xFF000000" frontLineWeight_pix="3" )"
      R"(frontLineStep_pix="3" currRange_met="64000" minRange_met="32000" maxRange_met="256000" )"
      R"(maximizeOnScreen="y" fontSize="Small" generateWaterBackGround="n" waterColour="0xFF98A6B1"/>)");
}

TEST_F(ModelFixture, OptionGroupsSetTheirVariablesAndLines) {
  model.ClickOption(OptionGroup::kInjuryColour, 1);
  EXPECT_EQ(v.Options().GHealthEffect, "y");
  EXPECT_EQ(v.Options().GHealthColour, "0xFF000000");
  model.ClickOption(OptionGroup::kInjuryColour, 2);
  EXPECT_EQ(v.Options().GHealthEffect, "n");
  EXPECT_EQ(v.Options().GHealthColour, "0xFF7F0000");
  ASSERT_EQ(host.pokes.size(), 2u);
  EXPECT_NE(host.pokes[1].second.find(R"(healthEffect="n" healthTexture="Health" healthColour="0xFF7F0000")"),
            std::string::npos);

  model.ClickOption(OptionGroup::kGogglesGlass, 1);
  EXPECT_EQ(v.Options().GGogglesGlassOn, 0);
  EXPECT_FALSE(model.GogglesGlassVisibilityEnabled());
  EXPECT_NE(host.pokes.back().second.find(R"(gogglesglassEffect="n")"), std::string::npos);

  model.ClickOption(OptionGroup::kGogglesRain, 2);
  EXPECT_EQ(v.Options().GGogglesStaticRainOn, 0);
  EXPECT_EQ(v.Options().GGogglesDynamicRainOn, 0);
  EXPECT_EQ(model.SelectedOption(OptionGroup::kGogglesRain), 2);
  model.ClickOption(OptionGroup::kSkinRes, 2);
  EXPECT_EQ(model.SelectedOption(OptionGroup::kSkinRes), 2);
  EXPECT_EQ(v.Options().GSkinsHi, 0);
  model.ClickOption(OptionGroup::kRainAndSnow, 1);
  EXPECT_EQ(v.Options().GPrecipOff, -1);
  model.ClickOption(OptionGroup::kMenuMusic, 1);
  EXPECT_EQ(t.G().Squadron().GSoundsOn, 0);
  model.ClickOption(OptionGroup::kLightBellCurve, 1);
  EXPECT_EQ(v.Options().GLightBellCurveFlatten, 0);
  EXPECT_EQ(v.Options().GLightBellCurveValue, 10);
  model.ClickOption(OptionGroup::kMapSize, 1);
  EXPECT_EQ(host.pokes.back().first, "<Map");
  EXPECT_NE(host.pokes.back().second.find(R"(maximizeOnScreen="n")"), std::string::npos);
}

TEST_F(ModelFixture, DuringStartUpOnlyUnguardedGroupsWrite) {
  v.SetManagerLoading(true);
  model.ClickOption(OptionGroup::kInjuryColour, 1);
  model.ClickOption(OptionGroup::kMapWaypoints, 1);
  model.ClickOption(OptionGroup::kHeadshake, 0);
  EXPECT_TRUE(host.pokes.empty());
  EXPECT_EQ(v.Options().GHealthColour, "0xFF000000");  // the texts follow the stored choice, unwritten
  EXPECT_EQ(v.Options().GMapShowRoute, "n");
  EXPECT_EQ(v.Options().GHeadshakeOn, 0);
  EXPECT_EQ(model.SelectedOption(OptionGroup::kHeadshake), 0);  // the button shows the choice
  model.ClickOption(OptionGroup::kGogglesFrame, 0);
  model.ClickOption(OptionGroup::kGogglesGlass, 0);
  EXPECT_EQ(host.pokes.size(), 2u);
}

TEST_F(ModelFixture, HudChoiceCopiesItsViewFile) {
  ScratchFolder folder{"drav-options"};
  TestAppContext local{folder.Path()};
  WorkshopModel m{local.ctx, v, local.G(), host};
  local.ctx.shell.SetSceneryStore("C:\\DRAVScenery");
  local.ctx.shell.SetAppDataFolder("C:\\User");
  folder.Write("DRAVScenery/ViewUI/HardCore/ViewUI.xml", "hard");
  folder.Write("User/ViewUI.xml", "old");
  m.ClickOption(OptionGroup::kHudDisplay, 0);
  EXPECT_EQ(folder.Read("User/ViewUI.xml"), "hard");
  EXPECT_EQ(v.Options().GHardCoreHUD, -1);
  m.ClickOption(OptionGroup::kHudDisplay, 1);  // no default variant: the old file stays
  EXPECT_EQ(folder.Read("User/ViewUI.xml"), "hard");
  EXPECT_EQ(v.Options().GHardCoreHUD, 0);
}

TEST_F(ModelFixture, SoundPresets) {
  model.RealisticSounds_Click();
  EXPECT_EQ((std::vector<int>{v.Options().GEngineSL, v.Options().GEffectsSL, v.Options().GCockpitSL,
                              v.Options().GUserInterfaceSL}),
            (std::vector<int>{50, 100, 90, 100}));
  model.HollywoodSounds_Click();
  EXPECT_EQ((std::vector<int>{v.Options().GEngineSL, v.Options().GEffectsSL, v.Options().GCockpitSL,
                              v.Options().GUserInterfaceSL}),
            (std::vector<int>{20, 100, 100, 100}));
  EXPECT_EQ(host.sounds, (std::vector<std::string>{"button1.wav", "button1.wav"}));
}

TEST_F(ModelFixture, VersionCaptionFromThePatchKey) {
  struct Case {
    const char* stored;
    const char* caption;
  };
  for (const Case& c : {Case{nullptr, "DRAV 'Hallowmere' V1.00"}, Case{"901005", "DRAV 'Hallowmere' V1.05"},
                        Case{"901010", "DRAV 'Hallowmere' V1.10"}, Case{"901027", "DRAV 'Hallowmere' V1.27"},
                        Case{"junk", "DRAV 'Hallowmere' V1.00"}}) {
    TestAppContext local;
    if (c.stored) local.settings->SaveSetting("VRTManager4", "Settings", "GVRT6Patch", c.stored);
    EXPECT_EQ(VersionCaption(local.ctx, v), c.caption) << (c.stored ? c.stored : "none");
  }
  EXPECT_EQ(v.Options().GPatchNumber, 0);
}

TEST(KeyDownMessage, F10WithShiftAndControl) {
  EXPECT_EQ(KeyDownMessage(121, true, false), "Shift F10");
  EXPECT_EQ(KeyDownMessage(121, false, true), "Control F10");
  EXPECT_EQ(KeyDownMessage(121, true, true), "Control+Shift F10");
  EXPECT_EQ(KeyDownMessage(121, false, false), "");
  EXPECT_EQ(KeyDownMessage(120, true, true), "");
}

TEST(Label23, CreatesThePerUserFolderOrSaysItExists) {
  ScratchFolder folder{"drav-options"};
  TestAppContext t{folder.Path()};
  OptionsVars v;
  RecordingHost host;
  WorkshopModel model{t.ctx, v, t.G(), host};
  const auto install = [] { return std::string("C:\\Games\\JDXWW1 Brellmoor"); };
  const auto appData = [] { return std::string("C:\\AppData"); };
  model.Label23_Click(install, appData);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "AppData/JDX_Games/JDXWW1 Brellmoor"));
  EXPECT_EQ(t.ctx.shell.Shell().GCampaignDataPath, "C:\\Games\\JDXWW1 Brellmoor\\Campaigns\\CampaignData\\");
  model.Label23_Click(install, appData);
  EXPECT_EQ(t.dialogs->Texts(),
            (std::vector<std::string>{"Created: C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor",
                                      "Exists: C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor"}));
}

}  // namespace
