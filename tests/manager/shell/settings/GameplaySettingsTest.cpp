#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "manager/app/ShellReads.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/StartupByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::shell;
using drav::settings::kManagerApp;

namespace {

class GameplaySettingsTest : public ::testing::Test {
 protected:
  GameplaySettingsTest() {
    ShellFieldsByHand(t_.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    s_.Hooks().gameplayClick = [this](std::string_view b) { chosen_.emplace_back(b); };
  }
  std::string Stored(std::string_view key) {
    return t_.settings->GetSetting(kManagerApp, kSettingsSection, key, "<missing>");
  }
  void Store(std::string_view key, std::string_view value) {
    ASSERT_TRUE(t_.settings->SaveSetting(kManagerApp, kSettingsSection, key, value));
  }
  std::vector<std::string> Dump() {
    std::vector<std::string> out;
    for (const std::string& key : t_.settings->GetAllKeys(kManagerApp, kSettingsSection)) {
      out.push_back("Settings/" + key + "=" + Stored(key));
    }
    return out;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at < text.size();) {
      std::size_t end = text.find("\r\n", at);
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }

  ScratchFolder scratch_;
  TestAppContext t_{scratch_.Path()};
  WorkshopSettings s_{t_.ctx, SettingsStateOf(t_.G())};
  std::vector<std::string> chosen_;
};

TEST_F(GameplaySettingsTest, EmptyStoreGivesTheDefaultScreenAndSummary) {
  ASSERT_EQ(s_.Get_Settings2(), ReadOutcome::kRead);
  const GameplayButtons& b = s_.GameplayChoices();
  EXPECT_TRUE(b.CampaignHistorical && b.CampaignAirMedium && b.CampAdvManual && b.GunJamsOn &&
              b.ReconNormal && b.BusyPicturesOff && b.TargetRangeNormal && b.AINeverBacksDownOff &&
              b.PlayerStatsOff && b.LogCampaign && b.PlayerInRank && b.FlightAltHistorical && b.WingmanOff &&
              b.AFGrassOn && b.AirfieldCompHigh && b.EncountersHigh && b.ExtendedMissionTypesOff == false &&
              b.ExtendedMissionEditorOff);
  EXPECT_EQ(s_.Gameplay().View().GAllManeuversOn, -1);
  EXPECT_EQ(s_.Gameplay().View().GSimGrassDensity, 6);
  EXPECT_EQ(s_.Gameplay().View().FMSetting, "Realistic");
  EXPECT_EQ(s_.Gameplay().View().WeaponsSetting, "Normal");
  const std::vector<std::string> expected = {"3rd Party Extended mission Types : Off",
                                             "3rd Party Mission Editor : Off",
                                             "Target Range : Historical",
                                             "Transfers: Reviewed",
                                             "Gun Jams: On",
                                             "Recon: Normal",
                                             "Airfield Facility Grass Setting : On",
                                             "Airfield Facility Grass Density Setting : 6",
                                             "Player Flight Model: Realistic",
                                             "Player Guns (Effectiveness) : Normal",
                                             "Player Main Guns Settings : Normal",
                                             "Player Rear Guns Settings : Normal",
                                             "Player Overall Game Realism : Normal",
                                             "Player Overall Game Promotions : Normal",
                                             "Outcomes : Normal",
                                             "Ground Gunnery : Normal",
                                             "Historical Mission Types : On",
                                             "AI Never Backs Down : Off",
                                             "Limit Axis Fighter Incursion Range : On",
                                             "Limit Allied Fighter Incursion Range : Off",
                                             "Weather Affects Operations : On",
                                             "Weather Cancels Flights : Off",
                                             "Weather Cancels Flights Optional : Off",
                                             "AI Skill Reduced By Damage : On",
                                             "AI Enhanced Skill : Off",
                                             "AI Reduce Vision : Off",
                                             "Random Aircraft Failures : On",
                                             "Aircraft Engine Reliability Normal : On",
                                             "Forced AI Encounters : High",
                                             "Number of Sorties Per Day : Historical",
                                             "Campaign Air Activity : Medium",
                                             "Campaign Time Advance : Manual",
                                             "Player % Stats : Off",
                                             "Player Log Book Settings : Log Only Campaign",
                                             "Player Formation Setting : Position By Rank",
                                             "Flight Altitude : Historical",
                                             "Force Feedback : Off",
                                             "Auto Mixture : Off",
                                             "Unlimited Fuel and Ammo : Off",
                                             "Invincible : Off",
                                             "All Aces : On",
                                             "Wingman : Off",
                                             "Airfield Complexity : High"};
  EXPECT_EQ(Lines(s_.Gameplay().View().GSettingsSummary), expected);

  ASSERT_TRUE(s_.Save_Settings2());
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/tests/manager/shell/settings/fixtures/GameplayStore.txt");
  std::vector<std::string> known;
  for (std::string line; std::getline(in, line);) known.push_back(line);
  EXPECT_EQ(known.size(), 98u);
  EXPECT_EQ(Dump(), known);
}

// The stored air activity choice gives the flights the level the INI file set for it; a stored Very
// Heavy falls back to Medium's level.
TEST_F(GameplaySettingsTest, TheStoredAirActivityGivesTheFlightDensityItsLevel) {
  for (const auto& [key, level] : {std::pair{"CampaignAirHeavy", 7}, std::pair{"CampaignAirVeryLight", 3},
                                   std::pair{"CampaignAirVeryHeavy", 5}}) {
    SCOPED_TRACE(key);
    TestAppContext t;
    drav::startup::StartupFieldsByHand(t.G()).GAirActivityVeryLight = 3;
    drav::startup::StartupFieldsByHand(t.G()).GAirActivityLight = 4;
    drav::startup::StartupFieldsByHand(t.G()).GAirActivityMedium = 5;
    drav::startup::StartupFieldsByHand(t.G()).GAirActivityHeavy = 7;
    drav::startup::StartupFieldsByHand(t.G()).GAirActivityVeryHeavy = 8;
    WorkshopSettings s(t.ctx, SettingsStateOf(t.G()));
    ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, kSettingsSection, "CampaignAirMedium", "False"));
    ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, kSettingsSection, key, "True"));
    ASSERT_EQ(s.Get_Settings2(), ReadOutcome::kRead);
    EXPECT_EQ(t.G().Plan().GCampaignAirDensity, level);
  }
}

TEST_F(GameplaySettingsTest, FallBacksOnReading) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> stored;
    const char* key;       // checked after a save
    const char* expected;  // its stored text
  };
  const Case cases[] = {
      {{{"CampaignAirMedium", "False"}, {"CampaignAirVeryHeavy", "True"}}, "CampaignAirMedium", "True"},
      {{{"CampaignAirMedium", "False"}, {"CampaignAirUltraHeavy", "1"}}, "CampaignAirUltraHeavy", "False"},
      {{{"CampaignAirMedium", "False"}, {"CampaignAirHeavy", "1"}}, "CampaignAirHeavy", "True"},
      {{{"GFMLevel", "7"}}, "GFMLevel", "2"},
      {{{"GFMLevel", "1"}}, "GFMLevel", "1"},
      {{{"GWeaponsLevel", "-3"}}, "GWeaponsLevel", "2"},
      {{{"AINeverBacksDownOn", "True"}, {"AINeverBacksDownOff", "False"}}, "AINeverBacksDownOn", "False"},
      {{{"AINeverBacksDownOn", "True"}, {"AINeverBacksDownOff", "False"}}, "AINeverBacksDownOff", "False"},
      {{{"GExtendedMissionTypesOn", "True"}}, "GExtendedMissionTypesOn", "False"},
      {{{"PlayerStatsOn", "True"}}, "PlayerStatsOFF", "False"},
      {{{"PlayerStatsOff", "False"}}, "PlayerStatsOFF", "False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.stored.front().first);
    TestAppContext t;
    WorkshopSettings s(t.ctx, SettingsStateOf(t.G()));
    for (auto [key, value] : c.stored)
      ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, kSettingsSection, key, value));
    s.Get_Settings();
    ASSERT_EQ(s.Get_Settings2(), ReadOutcome::kRead);
    ASSERT_TRUE(s.Save_Settings2());
    EXPECT_EQ(t.settings->GetSetting(kManagerApp, kSettingsSection, c.key), c.expected);
    EXPECT_TRUE(t.dialogs->Texts().empty());
  }
}

TEST_F(GameplaySettingsTest, ExtendedMissionTypesNeedTheirFolder) {
  std::filesystem::create_directories(scratch_.Path() / "Data" / "MissionTypes");
  Store("GExtendedMissionTypesOn", "True");
  s_.Get_Settings2();
  EXPECT_TRUE(s_.GameplayChoices().ExtendedMissionTypesOn);
  EXPECT_EQ(s_.Gameplay().View().GExtendedMissionTypesOn, -1);
  EXPECT_EQ(Lines(s_.Gameplay().View().GSettingsSummary).front(), "3rd Party Extended mission Types : On");
}

TEST_F(GameplaySettingsTest, EncountersAllOffChooseNothing) {
  Store("GEncountersHigh", "False");
  s_.Get_Settings2();
  EXPECT_EQ(s_.Gameplay().View().GEncountersHigh + s_.Gameplay().View().GEncountersRealistic +
                s_.Gameplay().View().GEncountersOff,
            0);
  EXPECT_FALSE(s_.GameplayChoices().EncountersHigh);
  for (const std::string& line : Lines(s_.Gameplay().View().GSettingsSummary)) {
    EXPECT_EQ(line.find("Forced AI Encounters"), std::string::npos);
  }
}

TEST_F(GameplaySettingsTest, BothAirfieldComplexitiesStayAndHighEndsChosen) {
  Store("GAirfieldCompLow", "True");
  s_.Get_Settings2();
  EXPECT_EQ(s_.Gameplay().View().GAirfieldCompLow, -1);
  EXPECT_EQ(s_.Gameplay().View().GAirfieldCompHigh, -1);
  EXPECT_TRUE(s_.GameplayChoices().AirfieldCompHigh);
  EXPECT_FALSE(s_.GameplayChoices().AirfieldCompLow);
  auto lines = Lines(s_.Gameplay().View().GSettingsSummary);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
            (std::vector<std::string>{"Airfield Complexity : Low", "Airfield Complexity : High"}));
}

TEST_F(GameplaySettingsTest, MalformedValueWarnsOnceAndResets) {
  Store("GFMLevel", "abc");
  Store("InvincibleOn", "True");
  Store("GVRT6Patch", "901003");
  EXPECT_EQ(s_.Get_Settings2(), ReadOutcome::kResetDone);
  EXPECT_EQ(t_.dialogs->Texts(), std::vector<std::string>{ResetWarningText(2, *t_.settings)});
  EXPECT_EQ(Stored("GFMLevel"), "2");
  EXPECT_EQ(Stored("InvincibleOn"), "False");
  EXPECT_EQ(Stored("GVRT6Patch"), "901003");
  t_.dialogs->Clear();
  EXPECT_EQ(s_.Get_Settings2(), ReadOutcome::kRead);
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(GameplaySettingsTest, RoundTripOverTwoCycles) {
  Store("FlightAltLow", "True");
  Store("FlightAltHistorical", "False");
  Store("SimGrassDensity", "3");
  Store("GWingmanOn", "True");
  Store("LogAll", "True");
  Store("LogCampaign", "False");
  s_.Get_Settings2();
  EXPECT_EQ(t_.G().Squadron().GFlightAltMaxMetres, 1500);
  EXPECT_EQ(t_.G().Squadron().GFlightAltMinMetres, 1000);
  EXPECT_TRUE(s_.GameplayChoices().WingmanOn);
  ASSERT_TRUE(s_.Save_Settings2());
  auto first = Dump();
  WorkshopSettings second(t_.ctx, SettingsStateOf(t_.G()));
  second.Get_Settings2();
  ASSERT_TRUE(second.Save_Settings2());
  EXPECT_EQ(Dump(), first);
  EXPECT_EQ(Stored("SimGrassDensity"), "3");
  EXPECT_EQ(Stored("LogAll"), "True");
  EXPECT_EQ(Stored("GWingmanOn"), "True");
}

}  // namespace

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bundled simulation.xml already holds the default choices' lines: a first reading leaves it
// byte for byte; other choices rewrite exactly their lines.
TEST_F(GameplaySettingsTest, SimulationLinesFollowTheChoices) {
  const std::string bundled = ReadFile(std::string(DRAV_SOURCE_DIR) + "/data/host/simulation.xml");
  scratch_.Write("Sim/simulation.xml", bundled);
  ShellFieldsByHand(t_.ctx.shell).GInstallPath = "C:\\Sim\\";
  s_.Get_Settings2();
  EXPECT_EQ(scratch_.Read("Sim/simulation.xml"), bundled);
  EXPECT_TRUE(t_.log->lines.empty());

  for (auto [key, value] : {std::pair{"GunJamsOn", "False"},
                            {"GunJamsOff", "True"},
                            {"AIEnhancedOn", "True"},
                            {"AIEnhancedOff", "False"},
                            {"EngineReliabilityNormal", "False"},
                            {"EngineReliabilityHigh", "True"},
                            {"RandomFailuresOn", "False"},
                            {"RandomFailuresOff", "True"},
                            {"AINeverBacksDownOn", "True"},
                            {"AINeverBacksDownOff", "False"}}) {
    Store(key, value);
  }
  s_.Get_Settings2();
  std::string expected = bundled;
  auto swap = [&](const std::string& from, const std::string& to, int times) {
    for (int i = 0; i < times; ++i) {
      std::size_t at = expected.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      expected.replace(at, from.size(), to);
    }
  };
  swap("gunsJam=\"y\"", "gunsJam=\"n\"", 1);
  swap("acePlusFactor=\"1.25\"", "acePlusFactor=\"1.5\"", 1);
  swap("aceFactor=\"1.0\"", "aceFactor=\"1.5\"", 1);
  swap("veteranFactor=\"0.9\"", "veteranFactor=\"1.0\"", 1);
  swap("noviceFactor=\"0.75\"", "noviceFactor=\"0.8\"", 1);
  swap("\"engine_one\" average_hrs=\"15\"", "\"engine_one\" average_hrs=\"90\"", 1);
  swap("\"engine_two\" average_hrs=\"15\"", "\"engine_two\" average_hrs=\"90\"", 1);
  swap("masterdisable=\"n\"", "masterdisable=\"y\"", 1);
  EXPECT_EQ(scratch_.Read("Sim/simulation.xml"), expected);
}

}  // namespace
