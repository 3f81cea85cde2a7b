#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "manager/app/ShellReads.h"
#include "manager/shell/settings/SettingsTable.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "platform/settings/IniSettingsStore.h"
#include "support/CommaLocale.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::shell;
using drav::dialogs::DialogAnswer;
using drav::dialogs::MsgIcon;
using drav::settings::kManagerApp;

namespace {

constexpr const char* kInstallFolder = "C:\\Games\\JDXWW1 Brellmoor";
constexpr const char* kInstall = "C:\\Games\\JDXWW1 Brellmoor\\";

class WorkshopSettingsTest : public ::testing::Test {
 protected:
  WorkshopSettingsTest() {
    t_.ctx.shell.SetInstallFolder(kInstallFolder);
    t_.ctx.shell.SetAppDataFolder("C:\\Users\\AppData\\JDX_Games\\JDXWW1 Brellmoor");
    s_.Hooks().workshopClick = [this](std::string_view b) { clicks_.emplace_back(b); };
  }
  std::string Stored(std::string_view key, std::string_view section = kSettingsSection) {
    return t_.settings->GetSetting(kManagerApp, section, key, "<missing>");
  }
  void Store(std::string_view key, std::string_view value, std::string_view section = kSettingsSection) {
    ASSERT_TRUE(t_.settings->SaveSetting(kManagerApp, section, key, value));
  }
  // Every key of both sections as "Section/Key=Value", in stored order.
  std::vector<std::string> Dump() {
    std::vector<std::string> out;
    for (std::string_view section : {kSettingsSection, kPatchSection}) {
      for (const std::string& key : t_.settings->GetAllKeys(kManagerApp, section)) {
        out.push_back(std::string(section) + "/" + key + "=" + Stored(key, section));
      }
    }
    return out;
  }
  int Warnings(std::string_view text) {
    int n = 0;
    for (const std::string& shown : t_.dialogs->Texts()) n += shown == text;
    return n;
  }

  TestAppContext t_;
  WorkshopSettings s_{t_.ctx, SettingsStateOf(t_.G())};
  std::vector<std::string> clicks_;
};

std::vector<std::string> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/tests/manager/shell/settings/fixtures/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// A first start on an empty store: every key that the saves write, in order, with the texts
// worked out from the key tables.
TEST_F(WorkshopSettingsTest, EmptyStoreSavesEveryKeyAtItsDefault) {
  EXPECT_EQ(s_.Get_Settings(), ReadOutcome::kRead);
  EXPECT_EQ(s_.Vars().fileToPatch, "GetFromVRT");
  s_.UseSimExecutable(std::string(kInstall) + "VED3.exe");
  ASSERT_TRUE(s_.Save_Settings());
  EXPECT_EQ(Dump(), ReadFixture("FirstStartStore.txt"));
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

TEST_F(WorkshopSettingsTest, EmptyStoreSelectsEachFramesDefaultButton) {
  WorkshopButtons shown;
  shown.SoundsOn = true;  // the screen's initial state: no handler for a button already selected
  s_.TakeWorkshopValues(s_.Vars(), shown);
  s_.Get_Settings();
  for (const ButtonFrame& frame : WorkshopButtonFrames()) {
    int selected = 0;
    for (auto member : frame.buttons) selected += s_.Buttons().*member;
    EXPECT_EQ(selected, 1) << frame.caption;
  }
  EXPECT_TRUE(s_.Buttons().SkinsHi);
  EXPECT_TRUE(s_.Buttons().MapLarge);
  EXPECT_TRUE(s_.Buttons().HealthVisRedOn);
  EXPECT_EQ(clicks_.size(), WorkshopButtonFrames().size() - 1);
  EXPECT_EQ(std::count(clicks_.begin(), clicks_.end(), "SoundsOn"), 0);
  EXPECT_EQ(clicks_.front(), "SkinsHi");
}

TEST_F(WorkshopSettingsTest, MalformedValueWarnsOnceAndResetsToDefaults) {
  struct Case {
    const char* key;
    const char* value;
    const char* reset;  // stored after the reset
  };
  for (const Case c : {Case{"SkinsHi", "yes", "True"}, Case{"SoundsOn", "", "True"},
                       Case{"GEngineSL", "40000", "20"}, Case{"Seastate", "abc", "2"},
                       Case{"GLabelDistanceFactor", "x", "1"}, Case{"GPrecipOff", "on", "False"}}) {
    SCOPED_TRACE(c.key);
    TestAppContext t;
    t.ctx.shell.SetInstallFolder(kInstallFolder);
    WorkshopSettings s(t.ctx, SettingsStateOf(t.G()));
    ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, kSettingsSection, "GVRT6Patch", "901010"));
    ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, kSettingsSection, "GEffectsSL", "55"));
    ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, kSettingsSection, "QCEnemyNation", "German"));
    ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, kSettingsSection, c.key, c.value));

    EXPECT_EQ(s.Get_Settings(), ReadOutcome::kResetDone);
    ASSERT_EQ(t.dialogs->Texts(), std::vector<std::string>{ResetWarningText(1, *t.settings)});
    EXPECT_EQ(t.dialogs->Last().icon, MsgIcon::kNone);
    auto stored = [&](std::string_view key, std::string_view section = kSettingsSection) {
      return t.settings->GetSetting(kManagerApp, section, key, "<missing>");
    };
    EXPECT_EQ(stored("GVRT6Patch"), "901010");
    EXPECT_EQ(stored("GEffectsSL"), "100");
    EXPECT_EQ(stored(c.key), c.reset);
    EXPECT_EQ(stored("QCEnemyNation"), "<missing>");
    EXPECT_EQ(stored("SkinsHi"), "True");
    EXPECT_EQ(stored("CampaignHistorical"), "True");  // the gameplay settings were saved too
    EXPECT_EQ(stored("fileToPatch", kPatchSection), std::string(kInstall) + "VED3.exe");
    EXPECT_EQ(s.Vars().GEngineSL, 20);
    EXPECT_TRUE(s.Buttons().SkinsHi);

    // The next start reads what the reset wrote: no warning again.
    t.dialogs->Clear();
    EXPECT_EQ(s.Get_Settings(), ReadOutcome::kRead);
    EXPECT_TRUE(t.dialogs->Texts().empty());
  }
}

// A store that can be neither cleared nor written keeps its malformed value: the reset reads
// defaults in its place instead of starting itself again.
TEST_F(WorkshopSettingsTest, MalformedValueInAStoreThatCannotBeWrittenResetsOnce) {
  Store("GEngineSL", "abc");
  Store("GCockpitSL", "60");
  t_.settings->SetFailWrites(true);
  EXPECT_EQ(s_.Get_Settings(), ReadOutcome::kResetDone);
  EXPECT_EQ(Warnings(ResetWarningText(1, *t_.settings)), 1);
  EXPECT_EQ(Warnings(kSaveErrorText), 1);
  EXPECT_EQ(s_.Vars().GEngineSL, 20);
  EXPECT_EQ(s_.Vars().GCockpitSL, 60);
  EXPECT_EQ(Stored("GEngineSL"), "abc");
}

TEST_F(WorkshopSettingsTest, NumbersAndTruthValuesOnReading) {
  Store("GEngineSL", "2.5");
  Store("GEffectsSL", "3.5");
  Store("GDotsMaxRange", "-32768");  // a row without a range of its own keeps what it reads
  Store("GHeadshakeOn", "-1");
  Store("GPrecipOff", "2");
  Store("GFlightAltUnitsFeet", "fALSE");
  Store("GLabelDistanceFactor", "1.25");
  Store("SimInCloudTurbulenceSetting", "3");
  ASSERT_EQ(s_.Get_Settings(), ReadOutcome::kRead);
  EXPECT_EQ(s_.Vars().GEngineSL, 2);
  EXPECT_EQ(s_.Vars().GEffectsSL, 4);
  EXPECT_EQ(s_.Vars().GDotsMaxRange, -32768);
  EXPECT_EQ(s_.Vars().GHeadshakeOn, -1);
  EXPECT_EQ(s_.Vars().GPrecipOff, -1);
  EXPECT_EQ(s_.Vars().GFlightAltUnitsFeet, 0);
  EXPECT_EQ(s_.Vars().GLabelDistanceFactor, 1.25);
  EXPECT_EQ(s_.Vars().SimInCloudTurbulenceSetting, 3);
}

TEST_F(WorkshopSettingsTest, RepairsOnReading) {
  struct Case {
    const char* key;
    const char* stored;
    std::string SettingsVars::*home;
    const char* read;
  };
  const Case cases[] = {
      {"GPlayerFormationType", "Fingertip", &SettingsVars::GPlayerFormationType, "Chevron"},
      {"GPlayerFormationType", "Vic", &SettingsVars::GPlayerFormationType, "Chevron"},
      {"GPlayerFormationType", "fingertip", &SettingsVars::GPlayerFormationType, "fingertip"},
      {"GPlayerFormationType", "Line", &SettingsVars::GPlayerFormationType, "Line"},
      {"GFriendlyFormationType", "Diamond", &SettingsVars::GFriendlyFormationType, "Chevron"},
      {"GEnemyFormationType", "Vic", &SettingsVars::GEnemyFormationType, "Chevron"},
      {"GQCEnemyFormationType", "Vic", &SettingsVars::GQCEnemyFormationType, "Vic"},
      {"SimResolution", "", &SettingsVars::SimResolution, "Not Set"},
      {"SimBitDepth", "", &SettingsVars::SimBitDepth, "32"},
      {"GMapPath", "", &SettingsVars::GMapPath, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    TestAppContext t;
    WorkshopSettings s(t.ctx, SettingsStateOf(t.G()));
    ASSERT_TRUE(t.settings->SaveSetting(kManagerApp, kSettingsSection, c.key, c.stored));
    s.Get_Settings();
    EXPECT_EQ(s.Vars().*c.home, c.read);
  }
}

TEST_F(WorkshopSettingsTest, OptionFramesFollowTheReadingOrder) {
  Store("SkinsHi", "True");
  Store("SkinsLow", "True");
  Store("HistoricalVidsOn", "False");
  Store("HistoricalVidsOff", "False");
  s_.Get_Settings();
  EXPECT_FALSE(s_.Buttons().SkinsHi);
  EXPECT_TRUE(s_.Buttons().SkinsLow);
  EXPECT_FALSE(s_.Buttons().HistoricalVidsOn);
  EXPECT_FALSE(s_.Buttons().HistoricalVidsOff);
  EXPECT_EQ(std::count(clicks_.begin(), clicks_.end(), "SkinsLow"), 1);
  EXPECT_EQ(std::count(clicks_.begin(), clicks_.end(), "HistoricalVidsOn"), 0);

  Store("SkinsHi", "False");
  Store("SkinsLow", "False");
  WorkshopSettings again(t_.ctx, SettingsStateOf(t_.G()));
  clicks_.clear();
  again.Get_Settings();
  EXPECT_FALSE(again.Buttons().SkinsHi || again.Buttons().SkinsNormal || again.Buttons().SkinsLow);
  ASSERT_TRUE(again.Save_Settings());
  EXPECT_EQ(Stored("SkinsHi") + Stored("SkinsNormal") + Stored("SkinsLow"), "FalseFalseFalse");
}

TEST_F(WorkshopSettingsTest, LowWoodsButtonKeepsItsOwnKeySpelling) {
  Store("TerraindetailLow", "True");
  Store("TerrainDetailNormal", "False");
  s_.Get_Settings();
  EXPECT_TRUE(s_.Buttons().TerrainDetailLow);
  EXPECT_EQ(std::count(clicks_.begin(), clicks_.end(), "TerrainDetailLow"), 1);
  ASSERT_TRUE(s_.Save_Settings());
  auto keys = t_.settings->GetAllKeys(kManagerApp, kSettingsSection);
  EXPECT_NE(std::find(keys.begin(), keys.end(), "TerraindetailLow"), keys.end());
}

TEST_F(WorkshopSettingsTest, PatchSectionIsRebuiltAtEveryRead) {
  Store("windowSizeValue", "1600", kPatchSection);
  Store("runStockGame", "1", kPatchSection);
  Store("fileToPatch", "D:\\Other\\VED3.exe", kPatchSection);
  s_.Get_Settings();
  EXPECT_EQ(s_.Vars().windowSizeValue, "1280");
  EXPECT_EQ(s_.Vars().runStockGame, "0");
  EXPECT_EQ(s_.Vars().fileToPatch, "GetFromVRT");
  EXPECT_EQ(Stored("windowSizeValue", kPatchSection), "<missing>");
}

TEST_F(WorkshopSettingsTest, SaveFailureShowsOneCriticalMessage) {
  s_.Get_Settings();
  Store("GEngineSL", "33");
  t_.settings->SetFailWrites(true);
  EXPECT_FALSE(s_.Save_Settings());
  ASSERT_EQ(t_.dialogs->Texts(), std::vector<std::string>{std::string(kSaveErrorText)});
  EXPECT_EQ(t_.dialogs->Last().icon, MsgIcon::kCritical);
  EXPECT_EQ(Stored("GEngineSL"), "33");
}

// Non-default values survive two save-read cycles, and the second save stores the same texts.
TEST_F(WorkshopSettingsTest, RoundTripOverTwoCycles) {
  s_.Get_Settings();
  WorkshopValueFields v = s_.Vars();
  v.GEngineSL = 70;
  v.GLabelDistanceFactor = 0.75;
  v.GHeadshakeOn = -1;
  v.SimResolution = "1920x1080";
  v.GMultiCentre = -1;
  WorkshopButtons b = s_.Buttons();
  b.SoundsOn = false;
  b.SoundsOff = true;
  s_.TakeWorkshopValues(v, b);
  s_.SetMapPaths("Maps\\1917\\", s_.Vars().GBriefingMapPath);
  s_.SetPlayerFormation("Line");
  s_.WeatherDay().WThawing = -1;
  s_.WeatherDay().SpFrontDay = 9;
  ASSERT_TRUE(s_.Save_Settings());
  std::vector<std::string> first = Dump();

  WorkshopSettings second(t_.ctx, SettingsStateOf(t_.G()));
  second.Get_Settings();
  ASSERT_TRUE(second.Save_Settings());
  EXPECT_EQ(Dump(), first);
  WorkshopSettings third(t_.ctx, SettingsStateOf(t_.G()));
  third.Get_Settings();
  EXPECT_EQ(third.Vars().GEngineSL, 70);
  EXPECT_EQ(third.Vars().GLabelDistanceFactor, 0.75);
  EXPECT_EQ(third.Vars().GMapPath, "Maps\\1917\\");
  EXPECT_EQ(third.Vars().SimResolution, "1920x1080");
  EXPECT_EQ(third.Vars().WThawing, -1);
  EXPECT_EQ(third.Vars().SpFrontDay, 9);
  EXPECT_EQ(third.Vars().GPlayerFormationType, "Line");
  EXPECT_EQ(third.Vars().GMultiCentre, -1);
  EXPECT_TRUE(third.Buttons().SoundsOff);
  EXPECT_FALSE(third.Buttons().SoundsOn);
}

TEST_F(WorkshopSettingsTest, NumbersArePointDecimalUnderACommaLocale) {
  if (!MakeCommaLocaleAvailable()) GTEST_SKIP() << "no comma locale";
  const std::string before = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, kCommaLocale);
  Store("GLabelDistanceFactor", "1.5");
  Store("GEngineSL", "2.5");
  s_.Get_Settings();
  WorkshopValueFields v = s_.Vars();
  v.GLabelDistanceFactor = 2.25;
  s_.TakeWorkshopValues(v, s_.Buttons());
  bool saved = s_.Save_Settings();
  std::setlocale(LC_ALL, before.c_str());
  ASSERT_TRUE(saved);
  EXPECT_EQ(s_.Vars().GEngineSL, 2);
  EXPECT_EQ(Stored("GLabelDistanceFactor"), "2.25");
}

TEST_F(WorkshopSettingsTest, DailySaveWritesTheDayStateAlone) {
  WeatherDayFields& day = s_.WeatherDay();
  day.WThawing = -1;
  day.Groundseason = 3;
  day.SpPrecip = -1;
  day.Seastate = 4;
  ASSERT_TRUE(s_.Save_Daily_Settings());
  EXPECT_EQ(Dump(), ReadFixture("DailyStore.txt"));
  t_.settings->SetFailWrites(true);
  EXPECT_FALSE(s_.Save_Daily_Settings());
  EXPECT_TRUE(t_.dialogs->Texts().empty());
}

}  // namespace

namespace {

// The real store on disk: a first start, then two more starts, each reading what the one before
// saved, give the same file; a malformed value written into the file resets once.
TEST(WorkshopSettingsOnDisk, StartsOverTwoCyclesKeepTheStore) {
  ScratchFolder scratch;
  auto run = [&](const std::function<void(WorkshopSettings&)>& change) {
    TestAppContext t;
    t.ctx.shell.SetInstallFolder(kInstallFolder);
    t.ctx.settings = std::make_unique<drav::settings::IniSettingsStore>(scratch.Path());
    WorkshopSettings s(t.ctx, SettingsStateOf(t.G()));
    ReadOutcome outcome = s.Get_Settings();
    s.Get_Settings2();
    s.SetFileToPatch();
    change(s);
    EXPECT_TRUE(s.Save_Settings());
    EXPECT_TRUE(s.Save_Settings2());
    return std::pair{outcome, t.dialogs->Texts()};
  };
  run([](WorkshopSettings& s) {
    WorkshopValueFields v = s.Vars();
    v.GLabelDistanceFactor = 1.75;
    v.SimInCloudTurbulenceSetting = 6;
    WorkshopButtons b = s.Buttons();
    b.MapLarge = false;
    b.MapSmall = true;
    s.TakeWorkshopValues(v, b);
  });
  const std::string file = scratch.Read("VRTManager4.ini");
  ASSERT_FALSE(file.empty());
  EXPECT_NE(file.find("GLabelDistanceFactor=1.75"), std::string::npos);
  EXPECT_NE(file.find("fileToPatch=C:\\\\Games\\\\JDXWW1 Brellmoor\\\\VED3.exe"), std::string::npos) << file;
  for (int cycle = 0; cycle < 2; ++cycle) {
    auto [outcome, texts] = run([](WorkshopSettings& s) {
      EXPECT_EQ(s.Vars().GLabelDistanceFactor, 1.75);
      EXPECT_EQ(s.Vars().SimInCloudTurbulenceSetting, 6);
      EXPECT_TRUE(s.Buttons().MapSmall);
    });
    EXPECT_EQ(outcome, ReadOutcome::kRead);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(scratch.Read("VRTManager4.ini"), file) << cycle;
  }
}

// The reset warning tells the player which file and folder on disk must be writable.
TEST(WorkshopSettingsOnDisk, ResetWarningNamesTheSettingsFileOnDisk) {
  ScratchFolder scratch;
  TestAppContext t;
  t.ctx.shell.SetInstallFolder(kInstallFolder);
  t.ctx.settings = std::make_unique<drav::settings::IniSettingsStore>(scratch.Path());
  ASSERT_TRUE(t.ctx.settings->SaveSetting(kManagerApp, kSettingsSection, "GEngineSL", "abc"));
  WorkshopSettings s(t.ctx, SettingsStateOf(t.G()));
  EXPECT_EQ(s.Get_Settings(), ReadOutcome::kResetDone);
  ASSERT_FALSE(t.dialogs->Texts().empty());
  const std::string warning = t.dialogs->Texts().front();
  const std::string file = (scratch.Path() / "VRTManager4.ini").string();
  EXPECT_NE(warning.find("the settings file " + file + " and its folder " + scratch.Path().string() + ","),
            std::string::npos)
      << warning;
  EXPECT_EQ(warning.find("Admin"), std::string::npos);
  EXPECT_EQ(warning.rfind("Warning1: Auto Resetting Registry Settings to Default", 0), 0u);
}

}  // namespace
