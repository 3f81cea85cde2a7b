#include <gtest/gtest.h>

#include <filesystem>

#include "manager/shell/install/IntegrityCheck.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::install;
namespace fs = std::filesystem;

namespace {

// A fresh installation and user account on a scratch drive C:.
struct Tree {
  ScratchFolder folder{"drav-install"};
  TestAppContext t{folder.Path()};
  std::string startupText;
  int16_t missionSetInitialized = -1;
  IntegrityHooks hooks;
  std::vector<std::string> keysAdded;
  bool keysTaken = true;  // what the controls file's edit answers
  std::vector<std::string> prompts;

  Tree() {
    folder.Write("Games/JDXWW1 Brellmoor/Campaigns/CampaignData/Default/DefaultKeys.xca", "keys");
    folder.Write("Games/JDXWW1 Brellmoor/Campaigns/CampaignData/Default/Uisel.xml", "uisel");
    folder.Write("Games/JDXWW1 Brellmoor/Campaigns/CampaignData/Default/DefaultOverrides.xml", "overrides");
    folder.Write("Games/DRAVScenery/ViewUI/Default/ViewUI.xml", "default view");
    folder.Write("Games/DRAVScenery/ViewUI/HardCore/ViewUI.xml", "hard core view");
    fs::create_directories(folder.Path() / "Games/JDXWW1 Brellmoor/assets/WW1Texture");
    fs::create_directories(folder.Path() / "Users/AppData");
    hooks.GetInstallPath = [] { return std::string("C:\\Games\\JDXWW1 Brellmoor"); };
    hooks.GetAppDataFolder = [] { return std::string("C:\\Users\\AppData"); };
    hooks.Add_Key_Settings = [this](const std::string& key, const std::string&, const std::string& newText) {
      keysAdded.push_back(key + newText);
      startupText += "K;";
      return keysTaken;
    };
    hooks.SetSplashPrompt = [this](const std::string& p) { prompts.push_back(p); };
    hooks.forgetMissionSet = [this] { missionSetInitialized = 0; };
  }
  fs::path User(const std::string& rel) const {
    return folder.Path() / "Users/AppData/JDX_Games/JDXWW1 Brellmoor" / rel;
  }
};

struct IntegrityFixture : ::testing::Test, Tree {};

TEST_F(IntegrityFixture, FirstStartCreatesAndCopiesSecondStartOnlyReports) {
  const IntegrityResult first = Integrity_Check(t.ctx, startupText, hooks);
  ASSERT_TRUE(first.ok) << first.lastAction;
  EXPECT_EQ(t.ctx.shell.Shell().GInstallPath, "C:\\Games\\JDXWW1 Brellmoor\\");
  EXPECT_EQ(t.ctx.shell.Shell().GCampaignDataPath, "C:\\Games\\JDXWW1 Brellmoor\\Campaigns\\CampaignData\\");
  EXPECT_EQ(t.ctx.shell.Shell().GAppDataPath, "C:\\Users\\AppData\\JDX_Games\\JDXWW1 Brellmoor");
  EXPECT_EQ(t.ctx.shell.Shell().GSceneryStorePath, "C:\\Games\\DRAVScenery");
  for (const char* sub : {"Campaigns", "Missions", "QuickCom", "Weather"})
    EXPECT_TRUE(fs::is_directory(User(sub))) << sub;
  EXPECT_EQ(folder.Read("Users/AppData/JDX_Games/JDXWW1 Brellmoor/ViewUI.xml"), "default view");
  EXPECT_EQ(folder.Read("Users/AppData/JDX_Games/JDXWW1 Brellmoor/DRAVKeys.xca"), "keys");
  EXPECT_EQ(folder.Read("Users/AppData/JDX_Games/JDXWW1 Brellmoor/Uisel.xml"), "uisel");
  EXPECT_EQ(folder.Read("Users/AppData/JDX_Games/JDXWW1 Brellmoor/ConfigOverrides.xml"), "overrides");
  EXPECT_EQ(folder.Read("Users/AppData/JDX_Games/JDXWW1 Brellmoor/DefaultOverrides.xml"), "overrides");
  for (const char* asset :
       {"WW1Autumn", "WW1Scenery Sheet", "WW1Texture/Autumn Tex", "WW1Texture/Win Full Tex"}) {
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Games/JDXWW1 Brellmoor/assets" / asset)) << asset;
  }
  EXPECT_EQ(startupText,
            "Integrity Check :Getting Paths......Done!\r\n"
            "Checking Default Files......Done!\r\n"
            "Integrity Check :Checking Assets Folders......Done!\r\n"
            "Integrity Check :Checking DRAVKeys...K;K;K;K;K;K;K;\r\n"
            "... Integrity Check Done!\r\n");
  ASSERT_EQ(keysAdded.size(), 7u);
  EXPECT_EQ(
      keysAdded[3],
      R"(<Key ID="P" Mod="Shift" Action="SPOILERS_SET" FriendlyDesc="Take Recon Photo" Category="CombatControl" O4Use="y"/>)");
  EXPECT_EQ(t.settings->GetSetting("VRTManager4", "Settings", "GDRAV2022Work"), "True");
  EXPECT_EQ(prompts, (std::vector<std::string>{"Loading", "Loading Complete"}));
  EXPECT_EQ(missionSetInitialized, 0);
  EXPECT_TRUE(t.dialogs->Shown().empty());

  // Second start: a changed per-user file stays, the keys are not added again.
  folder.Write("Users/AppData/JDX_Games/JDXWW1 Brellmoor/Uisel.xml", "player's own");
  startupText.clear();
  ASSERT_TRUE(Integrity_Check(t.ctx, startupText, hooks).ok);
  EXPECT_EQ(folder.Read("Users/AppData/JDX_Games/JDXWW1 Brellmoor/Uisel.xml"), "player's own");
  EXPECT_EQ(keysAdded.size(), 7u);
  EXPECT_EQ(startupText,
            "Integrity Check :Getting Paths......Done!\r\n"
            "Checking Default Files......Done!\r\n"
            "Integrity Check :Checking Assets Folders......Done!\r\n"
            "\r\n... Integrity Check Done!\r\n");
}

// A controls file that cannot take the key additions (damaged, missing) gets them at the next start.
TEST_F(IntegrityFixture, KeysTheControlsFileCouldNotTakeAreAddedAtTheNextStart) {
  keysTaken = false;
  ASSERT_TRUE(Integrity_Check(t.ctx, startupText, hooks).ok);
  EXPECT_EQ(keysAdded.size(), 7u);
  EXPECT_EQ(t.settings->GetSetting("VRTManager4", "Settings", "GDRAV2022Work", "0"), "0");
  keysTaken = true;
  ASSERT_TRUE(Integrity_Check(t.ctx, startupText, hooks).ok);
  EXPECT_EQ(keysAdded.size(), 14u);
  EXPECT_EQ(t.settings->GetSetting("VRTManager4", "Settings", "GDRAV2022Work"), "True");
}

TEST_F(IntegrityFixture, MissingViewUiFollowsTheHudChoice) {
  hooks.hardCoreHud = true;
  ASSERT_TRUE(Integrity_Check(t.ctx, startupText, hooks).ok);
  EXPECT_EQ(folder.Read("Users/AppData/JDX_Games/JDXWW1 Brellmoor/ViewUI.xml"), "hard core view");
}

TEST(IntegrityCheck, FailuresShowBothBoxesWithTheLastAction) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> arrange;
    std::string lastAction;
  };
  const std::vector<Case> cases = {
      {"install path without the product folder",
       [](Tree& f) {
         fs::create_directories(f.folder.Path() / "Games/Other");
         f.hooks.GetInstallPath = [] { return std::string("C:\\Games\\Other"); };
       },
       "This Product Data Application Path...C:\\Users\\AppData\\JDX_Games\\JDXWW1 Brellmoor"},
      {"installation folder not found", [](Tree& f) { f.hooks.GetInstallPath = nullptr; }, "Root Path..."},
      {"texture folder missing",
       [](Tree& f) { fs::remove_all(f.folder.Path() / "Games/JDXWW1 Brellmoor/assets/WW1Texture"); },
       "Checking Assets..."},
      {"default file missing",
       [](Tree& f) {
         fs::remove(f.folder.Path() / "Games/JDXWW1 Brellmoor/Campaigns/CampaignData/Default/Uisel.xml");
       },
       "Getting Paths...Weather"},
  };
  for (const Case& c : cases) {
    Tree f;
    c.arrange(f);
    const IntegrityResult r = Integrity_Check(f.t.ctx, f.startupText, f.hooks);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.lastAction, c.lastAction) << c.name;
    ASSERT_EQ(f.t.dialogs->Shown().size(), 2u) << c.name;
    EXPECT_EQ(f.t.dialogs->Shown()[0].text, std::string(kIntegrityFatalText));
    EXPECT_EQ(f.t.dialogs->Shown()[0].icon, drav::dialogs::MsgIcon::kCritical);
    EXPECT_EQ(f.t.dialogs->Shown()[1].text, "Last Integrity Check Action: " + c.lastAction) << c.name;
    EXPECT_EQ(f.t.dialogs->Shown()[1].icon, drav::dialogs::MsgIcon::kNone);
    EXPECT_TRUE(f.keysAdded.empty()) << c.name;
  }
}

TEST_F(IntegrityFixture, SimulationSettingsCopiedBesideTheRunLog) {
  t.ctx.shell.SetInstallFolder("C:\\Games\\JDXWW1 Brellmoor");
  drav::ShellFieldsByHand(t.ctx.shell).GLogsPath = "C:\\Logs";
  fs::create_directories(folder.Path() / "Logs");
  Log_Simulation_Settings(t.ctx);  // no simulation.xml: ignored
  EXPECT_FALSE(fs::exists(folder.Path() / "Logs/ParamsLog.txt"));
  folder.Write("Games/JDXWW1 Brellmoor/simulation.xml", "<Simulation/>");
  folder.Write("Logs/ParamsLog.txt", "old");
  Log_Simulation_Settings(t.ctx);
  EXPECT_EQ(folder.Read("Logs/ParamsLog.txt"), "<Simulation/>");
}

}  // namespace
