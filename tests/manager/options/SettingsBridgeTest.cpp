#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingHost.h"
#include "manager/app/ShellReads.h"
#include "manager/options/SettingsBridge.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::options;

namespace {

// The workshop wired to the settings reader as the start-up wires it: each button the reader
// selects runs the workshop's handler on the values read so far.
struct Wired {
  TestAppContext t;
  OptionsVars v;
  RecordingHost host;
  WorkshopModel model{t.ctx, v, t.G(), host};
  shell::WorkshopSettings settings{t.ctx, SettingsStateOf(t.G())};

  void Read() {
    settings.Hooks().workshopClick = [this](std::string_view key) {
      FromSettings(settings.Vars(), v);
      ClickStoredButton(model, key);
    };
    v.SetManagerLoading(true);
    settings.Get_Settings();
    FromSettings(settings.Vars(), v);
    v.SetManagerLoading(false);
  }
  void Save() {
    ToSettings(model, settings);
    ASSERT_TRUE(settings.Save_Settings());
  }
  std::string Stored(const char* key) {
    return t.settings->GetSetting("VRTManager4", "Settings", key, "(none)");
  }
};

TEST(SettingsBridge, StoredChoicesReachTheWorkshopAndItsChangesTheStore) {
  Wired w;
  w.t.settings->SaveSetting("VRTManager4", "Settings", "HealthVisBlackOn", "True");
  w.t.settings->SaveSetting("VRTManager4", "Settings", "HealthVisRedOn", "False");
  w.t.settings->SaveSetting("VRTManager4", "Settings", "GGogglesGlassOpacity", "4");
  w.t.settings->SaveSetting("VRTManager4", "Settings", "GEngineSL", "60");
  w.Read();
  EXPECT_EQ(w.v.Options().GEngineSL, 60);
  EXPECT_EQ(w.model.SelectedOption(OptionGroup::kInjuryColour), 1);
  // The injury handler is guarded during start-up (its texts follow, unwritten); the goggles
  // handlers are not and write the line.
  EXPECT_EQ(w.v.Options().GHealthColour, "0xFF000000");
  ASSERT_FALSE(w.host.pokes.empty());
  for (const auto& [key, line] : w.host.pokes) EXPECT_EQ(key, "<PlayerEffects");

  w.model.ClickOption(OptionGroup::kSkinRes, 2);
  w.model.ClickStepper(Stepper::kEngineSL, false, "60");
  w.model.ClickSlider("AircraftDetailChange");
  w.Save();
  EXPECT_EQ(w.Stored("SkinsLow"), "True");
  EXPECT_EQ(w.Stored("SkinsHi"), "False");
  EXPECT_EQ(w.Stored("GEngineSL"), "50");
  EXPECT_EQ(w.Stored("SimAircraftDetail"), "1");

  // Two more read-save cycles keep every value.
  for (int cycle = 0; cycle < 2; ++cycle) {
    Wired again;
    for (const std::string& key : w.t.settings->GetAllKeys("VRTManager4", "Settings")) {
      again.t.settings->SaveSetting("VRTManager4", "Settings", key, w.Stored(key.c_str()));
    }
    again.Read();
    EXPECT_EQ(again.model.SelectedOption(OptionGroup::kSkinRes), 2);
    EXPECT_EQ(again.v.Options().GEngineSL, 50);
    EXPECT_EQ(again.v.Options().GSimAircraftDetail, 1);
    EXPECT_EQ(again.v.Options().GGogglesGlassOpacity, 4);
    again.Save();
    EXPECT_EQ(again.Stored("SkinsLow"), "True");
    EXPECT_EQ(again.Stored("HealthVisBlackOn"), "True");
  }
}

// The two wind options are a pair of buttons in the store and one bool in the workshop: a stored
// Off reads as false, a click changes the bool, and the save and the next read keep it.
TEST(SettingsBridge, TheWindOptionsAreOneBoolBetweenTheStoreAndTheWorkshop) {
  Wired w;
  w.Read();
  EXPECT_TRUE(w.v.Options().GWindOn);
  EXPECT_TRUE(w.v.Options().GPWindOn);
  Wired off;
  off.t.settings->SaveSetting("VRTManager4", "Settings", "PWindOn", "False");
  off.t.settings->SaveSetting("VRTManager4", "Settings", "PWindOff", "True");
  off.Read();
  EXPECT_TRUE(off.v.Options().GWindOn);
  EXPECT_FALSE(off.v.Options().GPWindOn);
  EXPECT_EQ(off.model.SelectedOption(OptionGroup::kWindAffectsPlayer), 1);
  off.model.ClickOption(OptionGroup::kWind, 1);
  EXPECT_FALSE(off.v.Options().GWindOn);
  off.Save();
  EXPECT_EQ(off.Stored("WindOn"), "False");
  EXPECT_EQ(off.Stored("WindOff"), "True");
  EXPECT_EQ(off.Stored("PWindOn"), "False");
  EXPECT_EQ(off.Stored("PWindOff"), "True");
  Wired again;
  for (const std::string& key : off.t.settings->GetAllKeys("VRTManager4", "Settings"))
    again.t.settings->SaveSetting("VRTManager4", "Settings", key, off.Stored(key.c_str()));
  again.Read();
  EXPECT_FALSE(again.v.Options().GWindOn);
  EXPECT_FALSE(again.v.Options().GPWindOn);
}

TEST(SettingsBridge, UnknownKeysAreRefused) {
  TestAppContext t;
  OptionsVars v;
  RecordingHost host;
  WorkshopModel model{t.ctx, v, t.G(), host};
  EXPECT_TRUE(ClickStoredButton(model, "skinslow"));
  EXPECT_EQ(v.Options().GSkinsLow, -1);
  EXPECT_FALSE(ClickStoredButton(model, "NoSuchButton"));
  EXPECT_FALSE(ClickStoredButton(model, ""));
}

// Every stored key of the workshop's option groups, spelled as the store keeps it (odd case
// included), with the button it stands for: the key selects that button, and the save writes the
// key, so spelled, as "True".
TEST(SettingsBridge, EachStoredKeySelectsItsButtonAndIsSavedUnderItsOwnSpelling) {
  using G = OptionGroup;
  struct Case {
    const char* key;
    OptionGroup group;
    int index;
  };
  const Case cases[] = {
      {"LightBellCurveFlatten", G::kLightBellCurve, 0},
      {"LightBellCurveRaiseLower", G::kLightBellCurve, 1},
      {"GHeadshakeOn", G::kHeadshake, 0},
      {"GogglesOn", G::kGogglesFrame, 0},
      {"GogglesOff", G::kGogglesFrame, 1},
      {"GogglesGlassOn", G::kGogglesGlass, 0},
      {"GogglesGlassOff", G::kGogglesGlass, 1},
      {"GogglesStaticDirtOn", G::kGogglesDirt, 0},
      {"GogglesDynamicDirtOn", G::kGogglesDirt, 1},
      {"GogglesDirtOff", G::kGogglesDirt, 2},
      {"GogglesStaticRainOn", G::kGogglesRain, 0},
      {"GogglesDynamicRainOn", G::kGogglesRain, 1},
      {"GogglesRainOff", G::kGogglesRain, 2},
      {"HealthVisRedOn", G::kInjuryColour, 0},
      {"HealthVisBlackOn", G::kInjuryColour, 1},
      {"HealthVisOff", G::kInjuryColour, 2},
      {"HealthTunnel", G::kInjuryType, 0},
      {"HealthSplatter", G::kInjuryType, 1},
      {"MapWayOn", G::kMapWaypoints, 0},
      {"MapWayOff", G::kMapWaypoints, 1},
      {"MapLarge", G::kMapSize, 0},
      {"MapSmall", G::kMapSize, 1},
      {"HardCoreF5", G::kHudDisplay, 0},
      {"NormalF5", G::kHudDisplay, 1},
      {"SimVSyncDriver", G::kVSync, 0},
      {"SimVSyncOn", G::kVSync, 1},
      {"SimVSyncOff", G::kVSync, 2},
      {"TerraindetailLow", G::kWoodsDensity, 0},
      {"TerrainDetailNormal", G::kWoodsDensity, 1},
      {"TerraindetailHigh", G::kWoodsDensity, 2},
      {"SkinsHi", G::kSkinRes, 0},
      {"SkinsNormal", G::kSkinRes, 1},
      {"SkinsLow", G::kSkinRes, 2},
      {"BulletDecalsOn", G::kBulletDecals, 0},
      {"BulletDecalsOff", G::kBulletDecals, 1},
      {"CockpitDamageEffectsOn", G::kCockpitDamage, 0},
      {"CockpitDamageEffectsOff", G::kCockpitDamage, 1},
      {"CloudFogOn", G::kCloudFog, 0},
      {"CloudFogOff", G::kCloudFog, 1},
      {"WindOn", G::kWind, 0},
      {"WindOff", G::kWind, 1},
      {"PWindOn", G::kWindAffectsPlayer, 0},
      {"PWindOff", G::kWindAffectsPlayer, 1},
      {"GPrecipOff", G::kRainAndSnow, 1},
      {"WeatherStatOn", G::kWeatherStats, 0},
      {"WeatherStatOff", G::kWeatherStats, 1},
      {"SoundsOn", G::kMenuMusic, 0},
      {"SoundsOff", G::kMenuMusic, 1},
      {"HistoricalVidsOn", G::kCampaignVideos, 0},
      {"HistoricalVidsOff", G::kCampaignVideos, 1},
      {"GEffectsOn", G::kOverGEffects, 0},
      {"GEffectsOff", G::kOverGEffects, 1},
      {"GlareOn", G::kSunGlare, 0},
      {"GlareOff", G::kSunGlare, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Wired w;
    w.Read();
    ASSERT_TRUE(ClickStoredButton(w.model, c.key));
    EXPECT_EQ(w.model.SelectedOption(c.group), c.index);
    w.Save();
    const std::vector<std::string> keys = w.t.settings->GetAllKeys("VRTManager4", "Settings");
    EXPECT_NE(std::find(keys.begin(), keys.end(), c.key), keys.end());
    EXPECT_EQ(w.Stored(c.key), "True");
  }
}

}  // namespace
