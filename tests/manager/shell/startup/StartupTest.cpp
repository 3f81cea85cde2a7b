#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "manager/app/ShellReads.h"
#include "manager/shell/startup/Startup.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/settings/Registry.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/StartupByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::startup;

namespace {

std::vector<std::string> IniLines() {
  std::vector<std::string> lines = {
      "5",    "3",  "4", "5", "7", "6", "9", "1", "1",  "1",  "1",
      "1",    "1",  "1", "1", "1", "1", "1", "1", "80", "70", "RGB(200,180,120)",
      "1916", "10", "1", "4", "0"};
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

// Records the calls into the other parts, in order.
struct RecordingHooks : StartupHooks {
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, std::string>> simPokes;
  std::vector<std::pair<std::string, std::string>> uiPokes;
  bool throwAtHub = false;
  bool throwAtSave = false;
  WorkshopOptions workshop;
  // The desktop size the workshop has when it lists the display modes.
  const GlobalVars* vars = nullptr;
  std::pair<int, int> modesDesktop{};
  void GetModes() override {
    if (vars) modesDesktop = {vars->Options().GScreenResWidth, vars->Options().GScreenResHeight};
  }
  void GetSettings() override { calls.push_back("GetSettings"); }
  void SaveSettings() override {
    if (throwAtSave) throw std::runtime_error("save");
    calls.push_back("SaveSettings");
  }
  void GetSettings2() override { calls.push_back("GetSettings2"); }
  void SaveSettings2() override { calls.push_back("SaveSettings2"); }
  void PokeSimulationSettings(const std::string& key, const std::string& line) override {
    simPokes.emplace_back(key, line);
  }
  void PokeUISettings(const std::string& key, const std::string& line) override {
    uiPokes.emplace_back(key, line);
  }
  std::string LoadWorkshop() override { return "v4.0"; }
  WorkshopOptions ReadWorkshopOptions() override { return workshop; }
  void PlaySoundOpening(const std::string& wav) override { calls.push_back("Opening " + wav); }
  void PlaySoundX(const std::string& wav) override { calls.push_back("X " + wav); }
  void LoadHub() override {
    if (throwAtHub) throw std::runtime_error("hub");
    calls.push_back("LoadHub");
  }
  void UnloadWorkshop() override { calls.push_back("UnloadWorkshop"); }
};

// A fixture installation: C:\Games\JDXWW1 Brellmoor with its INI file, the per-user folder under
// C:\AppData, and the run log as a real file.
struct Installation {
  ScratchFolder scratch{"startup"};
  TestAppContext t{scratch.Path()};
  GlobalVars& v = t.G();
  RecordingHooks hooks;
  InstanceLock lock{scratch.Path() / "lock" / "DRAV.lock"};
  std::string installFolder = "C:\\Games\\JDXWW1 Brellmoor";

  explicit Installation(const std::vector<std::string>& ini = IniLines()) {
    scratch.Write("Games/JDXWW1 Brellmoor/Campaigns/CampaignData/VRTINI.txt", Joined(ini));
    std::filesystem::create_directories(scratch.Path() / "AppData");
    t.ctx.runLog = std::make_unique<FileRunLog>(t.ctx.files);
    SquadronFieldsByHand(t.G()).GCampaignPilotID = 3;
  }
  void Register() {
    settings::Registry reg(*t.ctx.settings);
    reg.WriteString(settings::RegistryRoot::kCurrentUser, "Software\\Quentaro\\Velmoradin", "VRTPath",
                    installFolder);
    reg.WriteString(settings::RegistryRoot::kCurrentUser, settings::kShellFoldersKey, "AppData",
                    "C:\\AppData");
  }
  StartupOutcome Run(ScreenSize screen = {1024, 768}) {
    Register();
    return RunStartup(t.ctx, StartupStateOf(t.G()), hooks, screen, lock);
  }
  std::vector<std::string> LogLines() const {
    std::string text = scratch.Read("Games/Logs/VRTLog.txt");
    auto lines = runtime::Split(text, "\r\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  bool LogExists() const { return std::filesystem::exists(scratch.Path() / "Games/Logs/VRTLog.txt"); }
};

// The workshop learns from the start-up whether the desktop as read is wider than three screens (it
// then offers the monitor choice) and that the system is not Windows 7 (the bit depth is hidden).
TEST(StartupTest, TheWorkshopKnowsAWideDesktopAndTheSystem) {
  for (const ScreenSize screen : {ScreenSize{5760, 1080}, ScreenSize{1920, 1080}}) {
    Installation inst;
    ASSERT_EQ(inst.Run(screen), StartupOutcome::kMenuShown);
    EXPECT_EQ(inst.v.Options().GWideDesktop, screen.width == 5760 ? -1 : 0) << screen.width;
    EXPECT_EQ(inst.v.Options().GNotWindows7, -1);
  }
}

// A first run sets the simulator to the desktop's size: the workshop lists the modes with it.
TEST(StartupTest, TheWorkshopListsTheModesWithTheDesktopSize) {
  for (const ScreenSize screen : {ScreenSize{1920, 1080}, ScreenSize{1024, 768}, ScreenSize{2560, 1440}}) {
    Installation inst;
    inst.hooks.vars = &inst.v;
    ASSERT_EQ(inst.Run(screen), StartupOutcome::kMenuShown);
    EXPECT_EQ(inst.hooks.modesDesktop, std::make_pair(screen.width, screen.height));
  }
}

TEST(StartupTest, RunsToTheMenuAndExitsInOrder) {
  Installation inst;
  ASSERT_EQ(inst.Run(), StartupOutcome::kMenuShown);
  EXPECT_EQ(inst.v.Screen().GStartingUp, 0);
  EXPECT_EQ(inst.v.Startup().GStartupFailed, 0);
  EXPECT_EQ(inst.v.Screen().GMenuMusicNum, 1);
  ExitsClick(inst.t.ctx, StartupStateOf(inst.t.G()), inst.hooks);
  const auto log = inst.LogLines();
  const std::string s = "C:\\Games\\JDXWW1 Brellmoor\\";
  // Header with the version caption and the fake clock's date.
  ASSERT_GT(log.size(), 60u);
  EXPECT_EQ(log[0], "--DRAV TessivarII Runtime Log Started for Ostrel 5 v4.0 : 01/04/1917");
  const std::vector<std::string> head = {
      "Main Menu Screen Starts to Load!",
      "Attempting to gain access to Windows File System for the First Time........Done!",
      "Getting Screen Res X and Y via System Metrics........Done!",
      "Desktop Res:1024 x 768",
      "Setting Screen Global Res Variables........Done!",
      "Attempting To Resize Main Menu To Res........Done!",
      "Application Screen Top Left:0",
      "Blank Background Loaded!",
      "",
      "Variables Initialisation: DRAV TessivarII Settings-1 will now be read... ",
      "DRAV TessivarII Settings-1 read done!",
      "DRAV Path read... " + s,
      "File to patch set... " + s + "VED3.exe",
      "Assets Path set... C:\\Games\\JDXWW1 Brellmoor\\assets",
      "Campaign Path set... " + s + "Campaigns\\CampaignData\\",
      "Application Data Path set... C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor",
      "DRAVScenery Path set... C:\\Games\\DRAVScenery",
      "Main Log Path set... C:\\Games\\Logs",
  };
  for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(log[i + 1], head[i]) << i;
  // The machine's enclosure, or plainly unknown where the system publishes none.
  EXPECT_EQ(log[head.size() + 1].rfind("Computer Type: ", 0), 0u) << log[head.size() + 1];
  std::size_t i = head.size() + 2;
  EXPECT_EQ(log[i++], "");  // end of the summary block
  EXPECT_EQ(log[i++], "Main Summary...... Critical Paths:");
  EXPECT_EQ(log[i++], "--File To Patch: " + s + "VED3.exe");
  EXPECT_EQ(log[i++], "--Assets Path: C:\\Games\\JDXWW1 Brellmoor\\assets");
  EXPECT_EQ(log[i++], "--Campaign Path: " + s + "Campaigns\\CampaignData\\");
  EXPECT_EQ(log[i++], "--App Data Path: C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor");
  EXPECT_EQ(log[i++], "ScreenRes: 1024 x 768");
  EXPECT_EQ(log[i].rfind("OS: ", 0), 0u);
  EXPECT_NE(log[i++].find(" or greater."), std::string::npos);
  EXPECT_EQ(log[i++], "");
  EXPECT_EQ(log[i++], "Window adjusted. ");
  EXPECT_EQ(log[i++], "Validating DRAV GPU Res Modes... ");
  EXPECT_EQ(log[i++], "");
  const std::vector<std::string> rest = {
      "INI Settings Follow....",
      "GCraftCruiseSpeedModifier : 0",
      "Global Promotion Value : 3",
      "Global Light Aircraft Activity Value : 4",
      "Global Med Aircraft Activity Value : 5",
      "Global Heavy Aircraft Activity Value : 7",
      "Global Circle the Field Value : 0.06",
      "Global Circle the Target Value : 0.09",
      "AI Max Altitude Safety Factor Fighters (%) : 80",
      "AI Max Altitude Safety Factor Bombers and Recce/Bombers (%) : 70",
      "Map Text RGB : RGB(200,180,120)",
      "Game Start Year : 1916",
      "Wind Safety Margin : 10",
      "",
      "",
      "Variables Initialisation: DRAV TessivarII Settings-2 Will Now Be Read... ",
      "DRAV TessivarII Settings-2 read done!",
      "",
      "",
      "Enhanced Shaders : DX9",
  };
  for (std::size_t k = 0; k < rest.size(); ++k) EXPECT_EQ(log[i + k], rest[k]) << k;
  const auto at = [&log](const std::string& line) {
    return std::find(log.begin(), log.end(), line) - log.begin();
  };
  EXPECT_LT(at("Cockpit Visual Damage Effects Setting : On"), at("Initialization Complete."));
  EXPECT_EQ(at("Initialization Complete.") + 2, at("Manager Initialized!"));
  const std::vector<std::string> tail = {"Manager Initialized!",
                                         "Opening Splash Video Done!",
                                         "Attempting to Load DRAV Campaign Manager!",
                                         "DRAV Campaign Manager Loaded!",
                                         "Pilot Dossier Loaded: 3",
                                         "Menu Startup All Done!",
                                         "--DRAV: Exit normally"};
  std::size_t t0 = static_cast<std::size_t>(at("Manager Initialized!"));
  ASSERT_EQ(t0 + tail.size(), log.size());
  for (std::size_t k = 0; k < tail.size(); ++k) EXPECT_EQ(log[t0 + k], tail[k]);

  // Calls into the other parts, in order, and the saves of stage 16 and of the shutdown.
  const std::vector<std::string> calls = {"GetSettings",     "GetSettings2",        "SaveSettings",
                                          "SaveSettings2",   "Opening Splash.wav",  "LoadHub",
                                          "X MenuMusic.wav", "Opening button1.wav", "UnloadWorkshop"};
  EXPECT_EQ(inst.hooks.calls, calls);
  ASSERT_EQ(inst.hooks.simPokes.size(), 4u);
  EXPECT_EQ(inst.hooks.simPokes[1].second, std::string(16, ' ') + "finalStatusDataSet=\"playersField\"/>");
  ASSERT_EQ(inst.hooks.uiPokes.size(), 1u);
  EXPECT_EQ(inst.hooks.uiPokes[0].second,
            "    <PlayerEffects gTolerance=\"4\" healthEffect=\"y\" healthTexture=\"Health\" "
            "healthColour=\"0xFF7F0000\" "
            "gogglesframeEffect=\"n\" gogglesframeTexture=\"GogglesFrame\" gogglesframeColour=\"0xFF050505\" "
            "gogglesglassEffect=\"n\" gogglesglassTexture=\"GogglesGlass\" gogglesglassColour=\"0xFF050505\" "
            "rainFramesNum=\"25\" rainRate=\"0\" isDirty=\"n\"/>");
  EXPECT_EQ(inst.t.settings->GetSetting(settings::kManagerApp, "Patch", "fileToPatch"), s + "VED3.exe");
  // The splash waited its 60 passes without a key; the shutdown paused twice.
  EXPECT_EQ(inst.t.clock->Sleeps().size(), 62u);
  // INI values and the clamps.
  EXPECT_EQ(inst.v.Startup().GAirActivityVeryLight, 3);
  EXPECT_EQ(inst.v.Startup().GAirActivityUltraHeavy, 9);
  EXPECT_DOUBLE_EQ(inst.v.Startup().GWindSafetyMargin, 1.1);
  EXPECT_DOUBLE_EQ(inst.v.Startup().GCircleFieldFactorWide, 0.06 * 1.3);
  EXPECT_EQ(inst.v.Startup().GEnglandRegionOn, -1);
  EXPECT_EQ(inst.v.Startup().GMapTextRed, 200);
  EXPECT_EQ(inst.v.Startup().GMapTextBlue, 120);
  EXPECT_EQ(inst.v.Startup().GMapWaypoints, "y");
  EXPECT_EQ(inst.v.Options().GGogglesRainFrames, 25);
}

// Each subsystem's share as the start-up sets it up: the folders, the INI file's AI factors, the
// stored workshop's looks and the first gun variants.
TEST(StartupTest, SetsUpEachSubsystemsShare) {
  Installation inst;
  drav::ShellFieldsByHand(inst.v).GDossierScrambled = 0;
  SquadronFieldsByHand(inst.v).GCraftCruiseSpeedModifier = 7;
  WorkshopOptions& w = inst.hooks.workshop;
  w.soundsOn = false;
  w.skins = WorkshopOptions::Skins::kLow;
  w.bulletDecalsOn = false;
  w.cloudFogOn = true;
  w.windOn = false;
  w.historicalVidsOn = false;
  w.terrainDetailVal = "3";
  w.health = WorkshopOptions::Health::kBlack;
  w.gogglesOn = true;
  w.gogglesGlassOn = true;
  w.GGogglesFrameOpacity = 5;
  w.GGogglesGlassOpacity = 3;
  ASSERT_EQ(inst.Run(), StartupOutcome::kMenuShown);
  const GlobalVars& v = inst.v;
  const std::string s = "C:\\Games\\JDXWW1 Brellmoor\\";
  EXPECT_EQ(v.Shell().GDossierScrambled, -1);
  EXPECT_EQ(v.Shell().GInstallPath, s);
  EXPECT_EQ(v.Shell().GToolboxPath, "C:\\Games\\Toolbox\\");
  EXPECT_EQ(v.Shell().GSimExePath, s + "VED3.exe");
  EXPECT_EQ(v.Shell().GSimMPExePath, s + "VED3MP.exe");
  EXPECT_EQ(v.Shell().GCampaignDataPath, s + "Campaigns\\CampaignData\\");
  EXPECT_EQ(v.Shell().GAppDataPath, "C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor");
  EXPECT_EQ(v.Shell().GSceneryStorePath, "C:\\Games\\DRAVScenery");
  EXPECT_EQ(v.Shell().GLogsPath, "C:\\Games\\Logs");
  EXPECT_EQ(v.Squadron().GCraftCruiseSpeedModifier, 0);
  EXPECT_EQ(v.Squadron().GAIAltitudeSafetyFighter, 80);
  EXPECT_EQ(v.Squadron().GAIAltitudeSafetyOther, 70);
  EXPECT_EQ(v.Options().GPlayerGTolerance, "4");
  EXPECT_EQ(v.Squadron().GSoundsOn, 0);
  EXPECT_EQ(std::vector<int16_t>({v.Options().GSkinsHi, v.Options().GSkinsNormal, v.Options().GSkinsLow}),
            std::vector<int16_t>({0, 0, -1}));
  EXPECT_EQ(v.Options().GBulletDecalsOn, 0);
  EXPECT_EQ(v.Options().GBulletDecalsOff, -1);
  EXPECT_EQ(v.Options().GCloudFogOn, -1);
  EXPECT_FALSE(v.Options().GWindOn);
  EXPECT_EQ(v.Options().GHistoricalVidsOn, 0);
  EXPECT_EQ(v.Options().GTerrainDetailNormal, 0);
  EXPECT_EQ(v.Options().GHealthEffect, "y");
  EXPECT_EQ(v.Options().GHealthColour, "0xFF000000");
  EXPECT_EQ(v.Options().GGogglesFrameEffect, "y");
  EXPECT_EQ(v.Options().GGogglesFrameColour, "0x7F050505");
  EXPECT_EQ(v.Options().GGogglesGlassOn, -1);
  EXPECT_EQ(v.Options().GGogglesGlassEffect, "y");
  EXPECT_EQ(v.Options().GGogglesGlassColour, "0x4C050505");
  EXPECT_EQ(
      std::vector<int16_t>({v.Squadron().GLewisRof9, v.Squadron().GLewisRof12, v.Squadron().GVickersRof6,
                            v.Squadron().GGunRofVariantA, v.Squadron().GGunRofVariantB,
                            v.Squadron().GSpandau1917, v.Squadron().GSpandau1916}),
      std::vector<int16_t>({-1, 0, 0, -1, 0, -1, 0}));
  ASSERT_EQ(inst.hooks.uiPokes.size(), 1u);
  EXPECT_NE(inst.hooks.uiPokes[0].second.find("healthColour=\"0xFF000000\" gogglesframeEffect=\"y\""),
            std::string::npos);
}

TEST(StartupTest, SpaceEndsTheSplashAtOnceWithTheClickSound) {
  Installation inst;
  inst.t.keys->Tap(sys::Key::kSpace);
  ASSERT_EQ(inst.Run(), StartupOutcome::kMenuShown);
  EXPECT_TRUE(inst.t.clock->Sleeps().empty());
  EXPECT_EQ(inst.hooks.calls[4], "Opening Splash.wav");
  EXPECT_EQ(inst.hooks.calls[5], "Opening button1.wav");
}

// The failure table: what the user is shown, what the run log holds. The message names the file
// on disk and says what is wrong with it.
TEST(StartupTest, UnusableIniFileFailsAtStageThirteenNamingTheFile) {
  struct Case {
    const char* name;
    std::function<void(Installation&)> damage;
    std::string detail;  // after the real path
  };
  auto shorter = [](Installation& inst) {
    auto lines = IniLines();
    lines.pop_back();
    inst.scratch.Write("Games/JDXWW1 Brellmoor/Campaigns/CampaignData/VRTINI.txt", Joined(lines));
  };
  auto badLine6 = [](Installation& inst) {
    auto lines = IniLines();
    lines[5] = "abc";
    inst.scratch.Write("Games/JDXWW1 Brellmoor/Campaigns/CampaignData/VRTINI.txt", Joined(lines));
  };
  auto missing = [](Installation& inst) {
    std::filesystem::remove(inst.scratch.Path() / "Games/JDXWW1 Brellmoor/Campaigns/CampaignData/VRTINI.txt");
  };
  const Case cases[] = {
      {"26 lines", shorter, " has 26 lines; it needs 27."},
      {"line 6", badLine6, " has no number on line 6: \"abc\""},
      {"missing", missing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Installation inst;
    c.damage(inst);
    EXPECT_EQ(inst.Run(), StartupOutcome::kFailed);
    EXPECT_EQ(inst.v.Startup().GStartupFailed, -1);
    const std::string real =
        (inst.scratch.Path() / "Games/JDXWW1 Brellmoor/Campaigns/CampaignData/VRTINI.txt").string();
    // A file that cannot be read is named in the file layer's own report.
    const std::string detail =
        c.detail.empty()
            ? "The manager INI file cannot be read: " +
                  inst.t.ctx.files
                      .ReadLines("C:\\Games\\JDXWW1 Brellmoor\\Campaigns\\CampaignData\\VRTINI.txt")
                      .status.Message()
            : "The manager INI file " + real + c.detail;
    if (c.detail.empty()) {
      EXPECT_NE(detail.find(real), std::string::npos) << detail;
    }
    const auto texts = inst.t.dialogs->Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Initialisation Fail After Stage : 13");
    EXPECT_EQ(texts[1].rfind("DRAV: Fatal Error Reading INI File! DRAV will now exit!\r\n" + detail +
                                 "\r\nMain Menu Screen Starts to Load!",
                             0),
              0u)
        << texts[1];
    EXPECT_EQ(inst.t.dialogs->Last().icon, dialogs::MsgIcon::kCritical);
    const auto log = inst.LogLines();
    ASSERT_GT(log.size(), 4u);
    EXPECT_EQ(log[0], "--DRAV Runtime Log Started for Ostrel 4 v4.0 : 01/04/1917");
    EXPECT_EQ(log[1], "Initialisation Fail After Stage : 13");
    EXPECT_EQ(log[2], "DRAV: Fatal Error Reading INI File! DRAV will now exit!");
    EXPECT_EQ(log[3], detail);
    EXPECT_EQ(log[4], "Main Menu Screen Starts to Load!");
    // Nothing was saved.
    EXPECT_EQ(std::count(inst.hooks.calls.begin(), inst.hooks.calls.end(), "SaveSettings"), 0);
  }
}

TEST(StartupTest, BadIniValuesFailAtStageThirteen) {
  for (int line : {1, 6, 19, 27}) {
    auto lines = IniLines();
    lines[static_cast<std::size_t>(line - 1)] = line == 1 ? "40000" : "abc";
    Installation inst(lines);
    EXPECT_EQ(inst.Run(), StartupOutcome::kFailed) << line;
    EXPECT_EQ(inst.t.dialogs->Texts().at(0), "Initialisation Fail After Stage : 13") << line;
  }
}

TEST(StartupTest, SecondInstanceIsRefusedWithoutWritingAnything) {
  Installation first;
  InstanceLock other(first.scratch.Path() / "lock" / "DRAV.lock");
  ASSERT_TRUE(other.TryLock());
  EXPECT_EQ(first.Run(), StartupOutcome::kAlreadyRunning);
  EXPECT_EQ(first.t.dialogs->Texts(), std::vector<std::string>{"Brellmoor is already running!"});
  EXPECT_FALSE(first.LogExists());
  EXPECT_FALSE(std::filesystem::exists(first.scratch.Path() / "Games/Logs"));
  EXPECT_TRUE(first.hooks.calls.empty());
}

// A failure after the INI file was read shows the player the paths as they are on disk; the run log
// keeps them as the manager builds them.
TEST(StartupTest, LateFailureShowsThePathsOnDisk) {
  Installation inst;
  inst.hooks.throwAtSave = true;
  EXPECT_EQ(inst.Run(), StartupOutcome::kFailed);
  const auto texts = inst.t.dialogs->Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Initialisation Fail After Stage : 16");
  const std::string install = (inst.scratch.Path() / "Games" / "JDXWW1 Brellmoor").string();
  EXPECT_EQ(texts[1].rfind(
                "DRAV: Fatal Error setting up system paths...DRAV will now exit... DRAVPath: " + install, 0),
            0u)
      << texts[1];
  EXPECT_EQ(texts[1].find('\\'), std::string::npos) << texts[1];
  const std::string log = inst.scratch.Read("Games/Logs/VRTLog.txt");
  EXPECT_NE(log.find("DRAVPath: C:\\Games\\JDXWW1 Brellmoor"), std::string::npos) << log;
}

TEST(StartupTest, InstallationPathWithoutTheProductFolderFailsAtStageFour) {
  for (std::string folder : {"C:\\Games\\Brellmoor", "C:\\Games\\jdxww1 brellmoor"}) {
    Installation inst;
    inst.installFolder = folder;
    EXPECT_EQ(inst.Run(), StartupOutcome::kFailed);
    const auto texts = inst.t.dialogs->Texts();
    ASSERT_EQ(texts.size(), 2u) << folder;
    EXPECT_EQ(texts[0], "Initialisation Fail After Stage : 4");
    EXPECT_EQ(texts[1].rfind("DRAV: Fatal Error Initialising DRAV! DRAV will now exit! Main Menu", 0), 0u);
    EXPECT_FALSE(inst.LogExists());
  }
}

TEST(StartupTest, UnwritableLogFolderFailsAtStageFiveWithoutALog) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  Installation inst;
  const auto logs = inst.scratch.Path() / "Games/Logs";
  std::filesystem::create_directories(logs);
  ::chmod(logs.c_str(), 0500);
  EXPECT_EQ(inst.Run(), StartupOutcome::kFailed);
  ::chmod(logs.c_str(), 0700);
  EXPECT_EQ(inst.t.dialogs->Texts().at(0), "Initialisation Fail After Stage : 5");
  EXPECT_FALSE(inst.LogExists());
}

TEST(StartupTest, LogHeldByADirectoryFailsAtStageFive) {
  // A run log that cannot be deleted: the fatal path cannot delete it either and writes nothing.
  Installation inst;
  std::filesystem::create_directories(inst.scratch.Path() / "Games/Logs/VRTLog.txt/held");
  EXPECT_EQ(inst.Run(), StartupOutcome::kFailed);
  EXPECT_EQ(inst.t.dialogs->Texts().at(0), "Initialisation Fail After Stage : 5");
  EXPECT_TRUE(std::filesystem::is_directory(inst.scratch.Path() / "Games/Logs/VRTLog.txt"));
}

TEST(StartupTest, FailureWhileTheHubLoadsReportsStepEighteen) {
  Installation inst;
  inst.hooks.throwAtHub = true;
  EXPECT_EQ(inst.Run(), StartupOutcome::kFailed);
  EXPECT_EQ(
      inst.t.dialogs->Last().text,
      "VRTMan: Fatal Error Loading Menu! DRAV will now exit! - Try un-installing and re-installing DRAV! "
      "Failed At Point: 18");
  ExitsClick(inst.t.ctx, StartupStateOf(inst.t.G()), inst.hooks);
  EXPECT_EQ(inst.t.dialogs->Last().text,
            "VRTMan: A fatal non recoverable error has occured starting up DRAV - it is recommended that you "
            "un-install and re-install DRAV!");
  EXPECT_NE(inst.LogLines().back(), "--DRAV: Exit normally");
}

TEST(StartupTest, DamagedSettingsReportsReachTheRunLog) {
  // The memory store with a damaged-file report waiting.
  struct ReportingStore : settings::SettingsStore {
    settings::MemorySettingsStore inner;
    std::vector<std::string> reports{"The settings file x is damaged"};
    std::string GetSetting(std::string_view a, std::string_view s, std::string_view k,
                           std::string_view d) override {
      return inner.GetSetting(a, s, k, d);
    }
    bool SaveSetting(std::string_view a, std::string_view s, std::string_view k,
                     std::string_view v) override {
      return inner.SaveSetting(a, s, k, v);
    }
    bool DeleteSetting(std::string_view a, std::string_view s, std::string_view k) override {
      return inner.DeleteSetting(a, s, k);
    }
    std::vector<std::string> GetAllKeys(std::string_view a, std::string_view s) override {
      return inner.GetAllKeys(a, s);
    }
    std::vector<std::string> TakeReports() override { return std::exchange(reports, {}); }
  };
  Installation inst;
  auto store = std::make_unique<ReportingStore>();
  inst.t.ctx.settings = std::move(store);
  ASSERT_EQ(inst.Run(), StartupOutcome::kMenuShown);
  const auto log = inst.LogLines();
  EXPECT_NE(std::find(log.begin(), log.end(), "!!The settings file x is damaged"), log.end());
  // The player is told once too.
  int told = 0;
  for (const auto& shown : inst.t.dialogs->Shown()) told += shown.text == "The settings file x is damaged";
  EXPECT_EQ(told, 1);
}

// After the start-up a settings file opened later is reported as it is read: each report reaches
// the run log, the player is told once per file.
TEST(StartupTest, LaterSettingsReportsReachTheRunLogAndThePlayerOncePerFile) {
  Installation inst;
  const auto folder = inst.scratch.Path() / "settings";
  std::filesystem::create_directories(folder);
  inst.t.ctx.settings = std::make_unique<settings::IniSettingsStore>(folder);
  ASSERT_EQ(inst.Run(), StartupOutcome::kMenuShown);
  ReportSettingsAsTheyHappen(inst.t.ctx);
  const auto damage = [&](std::size_t junk) {
    inst.scratch.Write("settings/Later.ini",
                       std::string("[Keys]\r\nFire=1\r\n\x01\x02") + std::string(junk, '\x7F') + "\r\n");
    EXPECT_EQ(inst.t.ctx.settings->GetSetting("Later", "Keys", "Fire"), "1");
  };
  const auto count = [](const std::vector<std::string>& lines, const std::string& start) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.rfind(start, 0) == 0; });
  };
  const std::string report = "The settings file " + (folder / "Later.ini").string() + " is damaged";
  damage(3000);
  damage(4000);  // damaged again later: logged again, not shown again
  EXPECT_EQ(count(inst.LogLines(), "!!" + report), 2);
  std::vector<std::string> shown;
  for (const auto& s : inst.t.dialogs->Shown()) shown.push_back(s.text);
  EXPECT_EQ(count(shown, report), 1);
}

TEST(StartupTest, MapTextColour) {
  struct Case {
    const char* text;
    int r, g, b;
  };
  for (const Case& c : {Case{"RGB(200,180,120)", 200, 180, 120}, Case{"(1,2,3,4)", 1, 2, 3},
                        Case{"200,180,120", 55, 55, 255}, Case{"RGB(200,180)", 55, 55, 255},
                        Case{"RGB(256,0,0)", 55, 55, 255}, Case{"RGB(a,0,0)", 55, 55, 255}}) {
    StartupFields v;
    v.GMapTextRGB = c.text;
    ParseMapTextColour(v);
    EXPECT_EQ(v.GMapTextRed, c.r) << c.text;
    EXPECT_EQ(v.GMapTextGreen, c.g) << c.text;
    EXPECT_EQ(v.GMapTextBlue, c.b) << c.text;
  }
}

TEST(StartupTest, IniClampsAndDefaults) {
  auto lines = IniLines();
  lines[2] = "1";   // light 1: very light 0 clamped to 1
  lines[4] = "9";   // heavy 9: very heavy 10, ultra heavy 11 clamped to 10
  lines[5] = "0";   // circle the field 0: 0.04
  lines[6] = "0";   // route offset 0: 0.07
  lines[24] = "2";  // England region unchanged
  Installation inst(lines);
  drav::startup::StartupFieldsByHand(inst.v).GEnglandRegionOn = 0;
  ASSERT_EQ(inst.Run(), StartupOutcome::kMenuShown);
  EXPECT_EQ(inst.v.Startup().GAirActivityVeryLight, 1);
  EXPECT_EQ(inst.v.Startup().GAirActivityVeryHeavy, 10);
  EXPECT_EQ(inst.v.Startup().GAirActivityUltraHeavy, 10);
  EXPECT_DOUBLE_EQ(inst.v.Startup().GCircleFieldFactor, 0.04);
  EXPECT_DOUBLE_EQ(inst.v.Startup().GCircleFieldFactorWide, 0.052);
  EXPECT_DOUBLE_EQ(inst.v.Startup().GAIRouteOffset, 0.07);
  EXPECT_EQ(inst.v.Startup().GEnglandRegionOn, 0);
}

}  // namespace
