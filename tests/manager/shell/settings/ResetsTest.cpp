#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "manager/app/ShellReads.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::shell;
using drav::dialogs::DialogAnswer;
using drav::dialogs::MsgIcon;
using drav::settings::kManagerApp;

namespace {

class ResetsTest : public ::testing::Test {
 protected:
  ResetsTest() {
    t_.ctx.shell.SetInstallFolder("C:\\Sim");
    ShellFieldsByHand(t_.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    s_.Hooks().playClick = [this] { ++clicks_; };
    std::filesystem::create_directories(scratch_.Path() / "Data" / "Pilots");
  }
  std::string Stored(std::string_view key, std::string_view section = kSettingsSection) {
    return t_.settings->GetSetting(kManagerApp, section, key, "<missing>");
  }
  void Store(std::string_view key, std::string_view value) {
    ASSERT_TRUE(t_.settings->SaveSetting(kManagerApp, kSettingsSection, key, value));
  }
  void Pilot(const std::string& name) { scratch_.Write("Data/Pilots/" + name, "x\r\n"); }
  bool Exists(const std::string& name) {
    return std::filesystem::exists(scratch_.Path() / "Data/Pilots" / name);
  }

  ScratchFolder scratch_;
  TestAppContext t_{scratch_.Path()};
  WorkshopSettings s_{t_.ctx, SettingsStateOf(t_.G())};
  int clicks_ = 0;
};

TEST_F(ResetsTest, DefaultsDeclinedChangesNothing) {
  for (DialogAnswer answer : {DialogAnswer::No(), DialogAnswer::Cancel()}) {
    Store("GEngineSL", "33");
    s_.Get_Settings();
    t_.dialogs->Clear();
    int writes = t_.settings->WriteCount();
    t_.dialogs->Queue(answer);
    s_.Defaults_Click();
    EXPECT_EQ(t_.dialogs->Texts(),
              std::vector<std::string>{"Set Workshop and all DRAV Settings to Default?"});
    EXPECT_EQ(t_.settings->WriteCount(), writes);
    EXPECT_EQ(s_.Vars().GEngineSL, 33);
  }
}

TEST_F(ResetsTest, DefaultsKeepThePatchLevelsAndTheActivePilot) {
  Store("GVRT6Patch", "901010");
  Store("GVRT4Patch", "junk");
  Store("GEngineSL", "33");
  Store("SoundsOn", "False");
  Store("SoundsOff", "True");
  Store("GCampaignStarted", "True");
  Store("GCampaignPilotID", "4");
  Store("QCFriendlyNation", "France");
  s_.Get_Settings();
  s_.CM_GetSettings();
  ASSERT_EQ(t_.G().Squadron().GCampaignPilotID, 4);
  int shown = 0;
  s_.Hooks().settingsReset = [&] { ++shown; };
  ASSERT_TRUE(s_.Buttons().SoundsOff);
  SquadronFieldsByHand(t_.G()).GSoundsOn = 0;

  s_.Defaults_Click();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(t_.dialogs->Texts(),
            (std::vector<std::string>{"Set Workshop and all DRAV Settings to Default?",
                                      "You may need to exit DRAV to make this change take full effect"}));
  EXPECT_EQ(Stored("GVRT6Patch"), "901010");
  EXPECT_EQ(Stored("GVRT4Patch"), "0");
  EXPECT_EQ(Stored("GVRT5Patch"), "0");
  EXPECT_EQ(Stored("GEngineSL"), "20");
  EXPECT_EQ(Stored("SoundsOn"), "True");
  // The active pilot stays active; the other keys of other screens go.
  EXPECT_EQ(Stored("GCampaignStarted"), "True");
  EXPECT_EQ(Stored("GCampaignPilotID"), "4");
  EXPECT_EQ(Stored("QCFriendlyNation"), "<missing>");
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Stored("fileToPatch", kPatchSection), "C:\\Sim\\VED3.exe");
  EXPECT_TRUE(s_.Buttons().SoundsOn);
  EXPECT_FALSE(s_.Buttons().SoundsOff);
  EXPECT_EQ(s_.Vars().GEngineSL, 20);
}

// The hub's two keys as stored: a fresh store and damaged texts read as no campaign and no pilot.
TEST_F(ResetsTest, CampaignKeysRead) {
  struct Case {
    const char* started;
    const char* pilot;
    int16_t wantStarted;
    int16_t wantPilot;
  };
  for (const Case& c : {Case{nullptr, nullptr, 0, 0}, Case{"True", "7", -1, 7}, Case{"False", "12", 0, 12},
                        Case{"junk", "x7", 0, 0}, Case{"True", "70000", -1, 0}}) {
    t_.settings->DeleteSetting(kManagerApp, kSettingsSection);
    if (c.started) Store("GCampaignStarted", c.started);
    if (c.pilot) Store("GCampaignPilotID", c.pilot);
    SquadronFieldsByHand(t_.G()).GCampaignPilotID = 99;
    s_.CM_GetSettings();
    EXPECT_EQ(s_.Vars().GCampaignStarted, c.wantStarted) << (c.started ? c.started : "fresh");
    EXPECT_EQ(t_.G().Squadron().GCampaignPilotID, c.wantPilot) << (c.pilot ? c.pilot : "fresh");
  }
}

TEST_F(ResetsTest, NoClickSoundWhileSoundsAreOn) {
  SquadronFieldsByHand(t_.G()).GSoundsOn = -1;
  t_.dialogs->Queue(DialogAnswer::No());
  s_.Defaults_Click();
  EXPECT_EQ(clicks_, 0);
}

TEST_F(ResetsTest, DeleteAllPilots) {
  Pilot("Pilot1Dossier.txt");
  Pilot("Pilot1Log.txt");
  Pilot("Pilot1Claims.txt");
  Pilot("Pilot12Squads.txt");
  Pilot("Pilot2Dossier.txt");
  Pilot("Roster.txt");
  // A dossier that cannot be deleted is passed over without a word.
  std::filesystem::permissions(scratch_.Path() / "Data/Pilots/Pilot2Dossier.txt",
                               std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  SquadronFieldsByHand(t_.G()).GCampaignPilotID = 12;
  s_.SetCampaignStarted(true);

  s_.PilotClear_Click();
  EXPECT_EQ(t_.dialogs->Texts(), (std::vector<std::string>{"Delete All Pilots?", "All pilots erased"}));
  EXPECT_EQ(Stored("GCampaignStarted"), "False");
  EXPECT_EQ(Stored("GCampaignPilotID"), "0");
  EXPECT_EQ(t_.G().Squadron().GCampaignPilotID, 0);
  EXPECT_FALSE(Exists("Pilot1Dossier.txt") || Exists("Pilot1Log.txt") || Exists("Pilot1Claims.txt") ||
               Exists("Pilot12Squads.txt"));
  EXPECT_TRUE(Exists("Pilot2Dossier.txt"));
  EXPECT_TRUE(Exists("Roster.txt"));
}

TEST_F(ResetsTest, DeleteAllPilotsWithNoPilotFiles) {
  std::filesystem::remove_all(scratch_.Path() / "Data");
  s_.PilotClear_Click();
  EXPECT_EQ(t_.dialogs->Last().text, "All pilots erased");
  EXPECT_EQ(Stored("GCampaignStarted"), "False");
  EXPECT_EQ(Stored("GCampaignPilotID"), "0");
}

TEST_F(ResetsTest, DeleteAllPilotsDeclinedWritesTheCampaignKeysUnchanged) {
  Pilot("Pilot3Dossier.txt");
  SquadronFieldsByHand(t_.G()).GCampaignPilotID = 3;
  s_.SetCampaignStarted(true);
  t_.dialogs->Queue(DialogAnswer::No());
  s_.PilotClear_Click();
  EXPECT_EQ(t_.dialogs->Texts(), std::vector<std::string>{"Delete All Pilots?"});
  EXPECT_EQ(Stored("GCampaignStarted"), "True");
  EXPECT_EQ(Stored("GCampaignPilotID"), "3");
  EXPECT_TRUE(Exists("Pilot3Dossier.txt"));
}

TEST_F(ResetsTest, DeleteAllPilotsStopsWhenTheCampaignKeysCannotBeWritten) {
  Pilot("Pilot3Dossier.txt");
  s_.SetLastCopyDestination("C:\\Data\\Default\\");
  t_.settings->SetFailWrites(true);
  s_.PilotClear_Click();
  // The player is shown the folder as it is on disk.
  const std::string shown = t_.dialogs->Last().text;
  EXPECT_EQ(shown.rfind("Error deleting Pilots!: " + (scratch_.Path() / "Data" / "Default").string(), 0), 0u)
      << shown;
  EXPECT_EQ(shown.find('\\'), std::string::npos) << shown;
  EXPECT_EQ(t_.dialogs->Last().icon, MsgIcon::kCritical);
  EXPECT_TRUE(Exists("Pilot3Dossier.txt"));
}

TEST_F(ResetsTest, RebuildClearsBothSectionsAndClearAsksFirst) {
  Store("GVRT6Patch", "901010");
  ASSERT_TRUE(t_.settings->SaveSetting(kManagerApp, kPatchSection, "fileToPatch", "X"));
  s_.Rebuild_Registry_Settings();
  EXPECT_EQ(Stored("GVRT6Patch"), "<missing>");
  EXPECT_EQ(Stored("fileToPatch", kPatchSection), "GetFromVRT");
  EXPECT_EQ(Stored("GEngineSL"), "20");
  EXPECT_TRUE(t_.dialogs->Texts().empty());

  t_.dialogs->Queue(DialogAnswer::No());
  s_.Clear_Registry_Settings();
  EXPECT_EQ(Stored("GEngineSL"), "20");
  s_.Clear_Registry_Settings();
  EXPECT_EQ(Stored("GEngineSL"), "<missing>");
  EXPECT_EQ(t_.dialogs->Texts(),
            (std::vector<std::string>{"Clear all registry settings?", "Clear all registry settings?"}));
}

TEST_F(ResetsTest, ResetProgram) {
  t_.ctx.shell.SetAppDataFolder("C:\\User");
  scratch_.Write("Data/Default/Master Copy of uisel.xml", "master");
  scratch_.Write("Data/Default/ViewUI.xml", "view");
  scratch_.Write("User/uisel.xml", "old");
  scratch_.Write("User/ConfigOverrides.xml", "x");
  scratch_.Write("Sim/terrains/a.zx", "z");
  scratch_.Write("Sim/vector/b.ZX", "z");
  scratch_.Write("Sim/terrains/keep.txt", "k");
  Pilot("Pilot1Log.txt");
  Pilot("Pilot1Dossier.txt");
  Pilot("Pilot1Claims.txt");
  Store("GEngineSL", "33");
  SquadronFieldsByHand(t_.G()).GCampaignPilotID = 1;
  int configRuns = 0;
  s_.Hooks().runConfigBat = [&] { ++configRuns; };

  s_.Reset_Program();
  EXPECT_EQ(t_.dialogs->Last().text, "All pilots erased, DRAV reset and all *.ZX files deleted!");
  EXPECT_EQ(configRuns, 1);
  EXPECT_EQ(scratch_.Read("User/uisel.xml"), "master");
  EXPECT_EQ(scratch_.Read("User/ViewUI.xml"), "view");
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "User/ConfigOverrides.xml"));
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "Sim/terrains/a.zx"));
  EXPECT_FALSE(std::filesystem::exists(scratch_.Path() / "Sim/vector/b.ZX"));
  EXPECT_TRUE(std::filesystem::exists(scratch_.Path() / "Sim/terrains/keep.txt"));
  EXPECT_FALSE(Exists("Pilot1Log.txt") || Exists("Pilot1Dossier.txt"));
  EXPECT_TRUE(Exists("Pilot1Claims.txt"));
  EXPECT_EQ(Stored("GCampaignStarted"), "False");
  EXPECT_EQ(Stored("GCampaignPilotID"), "0");
  EXPECT_EQ(Stored("GEngineSL"), "33");

  // Without the master copy nothing is deleted.
  std::filesystem::remove(scratch_.Path() / "Data/Default/Master Copy of uisel.xml");
  Pilot("Pilot2Log.txt");
  s_.Reset_Program();
  EXPECT_EQ(t_.dialogs->Last().text,
            "Error deleting Pilots And Resetting DRAV data files - try uninstalling and re-installing DRAV");
  EXPECT_EQ(t_.dialogs->Last().icon, MsgIcon::kCritical);
  EXPECT_TRUE(Exists("Pilot2Log.txt"));
  EXPECT_EQ(configRuns, 1);
}

TEST_F(ResetsTest, SetInitialStateResetsChecksAndAsksAboutPilots) {
  Store("GEngineSL", "33");
  Pilot("Pilot1Log.txt");
  int checks = 0;
  s_.Hooks().integrityCheck = [&] { ++checks; };
  t_.dialogs->Queue(DialogAnswer::Yes());
  t_.dialogs->Queue(DialogAnswer::No());
  s_.Set_Initial_State();
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(Stored("GEngineSL"), "20");
  EXPECT_EQ(Stored("fileToPatch", kPatchSection), "GetFromVRT");
  EXPECT_TRUE(Exists("Pilot1Log.txt"));
  EXPECT_EQ(t_.dialogs->Texts(),
            (std::vector<std::string>{
                "Manually Set DRAV to Initial New Loaded state? Note you will also be prompted if "
                "you want to delete all Pilots",
                "Delete All Pilots?", "You may need to exit DRAV to make this change take full effect"}));
}

}  // namespace
