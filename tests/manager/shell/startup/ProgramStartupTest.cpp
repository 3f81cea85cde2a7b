#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "manager/app/ProgramHooks.h"
#include "manager/options/VRTSceneryManager.h"
#include "manager/shell/RunLog.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/settings/SettingsTable.h"
#include "manager/shell/startup/Startup.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Registry.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

// The system's font configuration library keeps a cache for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;
namespace fs = std::filesystem;

namespace {

QApplication& EnsureApp() {
  static int argc = 1;
  static char name[] = "program_startup_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = QApplication::instance() != nullptr ? nullptr : new QApplication(argc, argv);
  (void)app;
  return *static_cast<QApplication*>(QApplication::instance());
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The bundled sample installation as the build lays it out (installation folder, per-user root,
// scenery store), copied to a scratch drive C:.
struct SampleInstallation {
  ScratchFolder scratch{"program-startup"};
  // Survives the runs, as the store on disk does.
  std::unique_ptr<settings::MemorySettingsStore> store = std::make_unique<settings::MemorySettingsStore>();
  // Changes the program-wide variables once the menu is up (as a screen not yet built would).
  std::function<void(GlobalVars&)> atMenuVars;

  SampleInstallation() {
    EnsureApp();
    const fs::path built = fs::path(DRAV_BINARY_DIR) / "data";
    for (const char* folder : {"JDXWW1 Brellmoor", "AppData", "DRAVScenery"})
      fs::copy(built / folder, scratch.Path() / folder, fs::copy_options::recursive);
    // A value the start-up must put back.
    std::string sim = scratch.Read("JDXWW1 Brellmoor/simulation.xml");
    sim = runtime::Replace(sim, "AIEventRadius_met=\"75000\"", "AIEventRadius_met=\"5000\"");
    scratch.Write("JDXWW1 Brellmoor/simulation.xml", sim);
    settings::Registry reg(*store);
    reg.WriteString(settings::RegistryRoot::kCurrentUser, "Software\\Quentaro\\Velmoradin", "VRTPath",
                    "C:\\JDXWW1 Brellmoor");
    reg.WriteString(settings::RegistryRoot::kCurrentUser, settings::kShellFoldersKey, "AppData",
                    "C:\\AppData");
  }

  struct Run {
    startup::StartupOutcome outcome;
    bool exitedInOrder;
    int quits;
    std::vector<std::string> dialogs;
    std::string caption;
  };
  // One start of the program up to the menu and its exit entry.
  Run StartAndExit(const std::function<void(app::ProgramHooks&)>& atMenu = {}) {
    TestAppContext t{scratch.Path()};
    t.ctx.settings = std::move(store);
    t.ctx.runLog = std::make_unique<FileRunLog>(t.ctx.files);
    t.keys->Tap(sys::Key::kSpace);  // past the splash at once
    Run run{};
    {
      app::ProgramHooks hooks(t.ctx, [&run] { ++run.quits; });
      startup::InstanceLock lock(scratch.Path() / "DRAV.lock");
      run.outcome = startup::RunStartup(t.ctx, hooks, {1024, 768}, lock);
      run.caption = t.ctx.g.versionCaption;
      if (run.outcome == startup::StartupOutcome::kMenuShown) {
        EXPECT_TRUE(hooks.Menu()->isVisible());
        EXPECT_NE(hooks.Workshop(), nullptr);
        if (atMenuVars) atMenuVars(t.ctx.g);
        if (atMenu) atMenu(hooks);
        hooks.Exits_Click();
      }
      run.exitedInOrder = hooks.ExitedInOrder();
    }
    for (const auto& shown : t.dialogs->Shown()) run.dialogs.push_back(shown.text);
    store.reset(static_cast<settings::MemorySettingsStore*>(t.ctx.settings.release()));
    return run;
  }

  std::vector<std::string> LogLines() {
    return runtime::Split(scratch.Read("Logs/" + std::string(kRunLogFileName)), "\r\n");
  }
  std::string User(const std::string& rel) { return "AppData/JDX_Games/JDXWW1 Brellmoor/" + rel; }
};

std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(ProgramStartupTest, SampleInstallationStartsToTheMenuAndExitsInOrder) {
  SampleInstallation inst;
  const auto run = inst.StartAndExit();
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown) << runtime::Join(run.dialogs, "\n");
  EXPECT_TRUE(run.exitedInOrder);
  EXPECT_EQ(run.quits, 1);
  EXPECT_TRUE(run.dialogs.empty()) << runtime::Join(run.dialogs, "\n");

  // The run log, line by line in its order.
  const auto lines = inst.LogLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].rfind(RunLogHeaderLine(run.caption, ""), 0), 0u) << lines[0];
  const std::vector<std::string> milestones = {
      "Main Menu Screen Starts to Load!",
      "Variables Initialisation: DRAV TessivarII Settings-1 will now be read... ",
      "DRAV TessivarII Settings-1 read done!",
      "Main Summary...... Critical Paths:",
      "INI Settings Follow....",
      "Variables Initialisation: DRAV TessivarII Settings-2 Will Now Be Read... ",
      "DRAV TessivarII Settings-2 read done!",
      "Enhanced Shaders : DX9",
      "Initialization Complete.",
      "Manager Initialized!",
      "Opening Splash Video Done!",
      "Attempting to Load DRAV Campaign Manager!",
      "DRAV Campaign Manager Loaded!",
      "Menu Startup All Done!",
      std::string(startup::kExitNormally),
  };
  std::size_t previous = 0;
  for (const auto& m : milestones) {
    const std::size_t at = IndexOf(lines, m);
    ASSERT_LT(at, lines.size()) << "missing: " << m;
    EXPECT_GE(at, previous) << "out of order: " << m;
    previous = at;
  }
  // The exit line ends the log (a trailing empty piece after the last line break).
  auto last = lines.end() - 1;
  while (last != lines.begin() && last->empty()) --last;
  EXPECT_EQ(*last, startup::kExitNormally);
  // The settings summary blocks carry the INI values and the gameplay settings.
  const auto ini =
      runtime::Split(inst.scratch.Read("JDXWW1 Brellmoor/Campaigns/CampaignData/VRTINI.txt"), "\r\n");
  ASSERT_GE(ini.size(), 23u);
  EXPECT_NE(IndexOf(lines, "Game Start Year : " + ini[22]), lines.size());
  EXPECT_NE(IndexOf(lines, "--Campaign Path: C:\\JDXWW1 Brellmoor\\Campaigns\\CampaignData\\"), lines.size());

  // Per-user folders and default files.
  for (const char* sub : {"Campaigns", "Missions", "QuickCom", "Weather"})
    EXPECT_TRUE(fs::is_directory(inst.scratch.Path() / inst.User(sub))) << sub;
  for (const char* file : {"DRAVKeys.xca", "Uisel.xml", "ConfigOverrides.xml", "ViewUI.xml"})
    EXPECT_TRUE(fs::is_regular_file(inst.scratch.Path() / inst.User(file))) << file;

  // The simulation settings lines are poked back; the player effects line is written once.
  const std::string sim = inst.scratch.Read("JDXWW1 Brellmoor/simulation.xml");
  EXPECT_EQ(Count(sim, "                AIEventRadius_met=\"75000\"\r\n") +
                Count(sim, "                AIEventRadius_met=\"75000\"\n"),
            1);
  EXPECT_EQ(Count(sim, "AIEventRadius_met=\"5000\""), 0);
  EXPECT_EQ(Count(sim, "finalStatusDataSet=\"playersField\"/>"), 1);
  const std::string ui = inst.scratch.Read("JDXWW1 Brellmoor/ui.xml");
  EXPECT_EQ(Count(ui, "    <PlayerEffects gTolerance=\""), 1);
  EXPECT_EQ(Count(ui, "hasCamera"), 0);

  // Every key of the settings table is in the store after the run.
  const auto stored = inst.store->GetAllKeys("VRTManager4", "Settings");
  auto has = [&stored](std::string_view key) {
    return std::any_of(stored.begin(), stored.end(),
                       [&](const std::string& s) { return runtime::EqualsNoCase(s, key); });
  };
  for (const auto& row : shell::MainSettingsTable()) {
    if (!row.saved) continue;
    EXPECT_TRUE(has(row.key)) << row.key;
  }
  EXPECT_TRUE(has("GDRAV2022Work"));
  EXPECT_EQ(inst.store->GetSetting("VRTManager4", "Patch", "fileToPatch", ""),
            "C:\\JDXWW1 Brellmoor\\VED3.exe");
}

// The stored workshop choices reach the start-up's summary, the splash's patch number and the
// scrambler.
TEST(ProgramStartupTest, StoredChoicesReachTheStartUp) {
  struct Case {
    const char* low;
    const char* high;
    const char* line;
  };
  for (const Case& c : {Case{"1", "0", "Terrain Object Density Setting : Low"},
                        Case{"0", "1", "Terrain Object Density Setting : High"}}) {
    SampleInstallation inst;
    inst.store->SaveSetting("VRTManager4", "Settings", "TerraindetailLow", c.low);
    inst.store->SaveSetting("VRTManager4", "Settings", "TerrainDetailNormal", "0");
    inst.store->SaveSetting("VRTManager4", "Settings", "TerraindetailHigh", c.high);
    inst.store->SaveSetting("VRTManager4", "Settings", "GVRT6Patch", "901021");
    inst.store->SaveSetting("VRTManager4", "Data", "ScramblerKeyText", "Zq8W2mRt9XbL4vNc8HpZ3");
    int16_t patch = -1;
    std::string key;
    inst.atMenuVars = [&patch, &key](GlobalVars& g) {
      patch = g.GVRT6Patch;
      key = g.GScramblerKeyStore;
    };
    ASSERT_EQ(inst.StartAndExit().outcome, startup::StartupOutcome::kMenuShown);
    const auto lines = inst.LogLines();
    EXPECT_NE(IndexOf(lines, c.line), lines.size()) << c.line;
    EXPECT_EQ(IndexOf(lines, "Terrain Object Density Setting : Normal"), lines.size());
    EXPECT_EQ(patch, 21);
    EXPECT_EQ(key, "Zq8W2mRt9XbL4vNc8HpZ3");
  }
}

TEST(ProgramStartupTest, ControlsFileKeysAreAddedOnce) {
  SampleInstallation inst;
  const std::string before =
      inst.scratch.Read("JDXWW1 Brellmoor/Campaigns/CampaignData/Default/DefaultKeys.xca");
  ASSERT_EQ(inst.StartAndExit().outcome, startup::StartupOutcome::kMenuShown);
  const std::string first = inst.scratch.Read(inst.User("DRAVKeys.xca"));
  EXPECT_NE(first, before);
  EXPECT_EQ(Count(first, "Action=\"SPOILERS_SET\""), Count(before, "Action=\"SPOILERS_SET\"") + 1);

  const auto second = inst.StartAndExit();
  ASSERT_EQ(second.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_TRUE(second.exitedInOrder);
  EXPECT_EQ(inst.scratch.Read(inst.User("DRAVKeys.xca")), first);
  // The second run's log is a new log of its own.
  EXPECT_EQ(IndexOf(inst.LogLines(), "Manager Initialized!") < inst.LogLines().size(), true);
}

TEST(ProgramStartupTest, MenuEntriesOpenTheWorkshopOrSayTheScreenIsNotThereYet) {
  SampleInstallation inst;
  bool workshopShown = false;
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    ASSERT_FALSE(hooks.Workshop()->isVisible());
    hooks.Menu()->Workshops_Click();
    workshopShown = hooks.Workshop()->isVisible();
    hooks.Workshop()->Settings2Button->click();
    hooks.Menu()->Pilots_Click();
    hooks.Menu()->Campaigns_Click();
    hooks.Menu()->QCMission_Click();
    hooks.Menu()->CustomMission_Click();
  });
  ASSERT_EQ(run.outcome, startup::StartupOutcome::kMenuShown);
  EXPECT_TRUE(workshopShown);
  // The gameplay options and the dossier book say they are not there yet; without an active pilot
  // the campaign entry opens the dossier book instead, which says so too.
  EXPECT_EQ(run.dialogs, std::vector<std::string>(5, std::string(app::kNotAvailableYet)));
  EXPECT_TRUE(run.exitedInOrder);
  const auto lines = inst.LogLines();
  EXPECT_EQ(IndexOf(lines, "--Campaign: Entering State"), lines.size());
}

// The sample installation holds no squadron aircraft folder, so the sample pilot's squadron
// cannot fly: the entry stages, the squadron load says so, and the menu stays usable.
// The sample pilot's squadron flies the bundled S.E.5; one of its aces flies a type that is not
// installed, which takes that ace's own machine but must not stop the entry.
TEST(ProgramStartupTest, CampaignEntryWithTheSamplePilotReachesTheHub) {
  SampleInstallation inst;
  inst.atMenuVars = [](GlobalVars& g) { g.GCampaignPilotID = 1; };
  bool hubShown = false, menuShown = true;
  const auto run = inst.StartAndExit([&](app::ProgramHooks& hooks) {
    hooks.Menu()->Campaigns_Click();
    hubShown = hooks.Hub()->isVisible();
    menuShown = hooks.Menu()->isVisible();
  });
  EXPECT_TRUE(hubShown);
  EXPECT_FALSE(menuShown);
  for (const auto& text : run.dialogs) EXPECT_EQ(text.find("not available yet"), std::string::npos) << text;
  const auto lines = inst.LogLines();
  const auto stats = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("--Campaign Player Stats: 56Sqn in Flanders", 0) == 0;
  });
  ASSERT_NE(stats, lines.end());
  const auto at = static_cast<std::size_t>(stats - lines.begin());
  EXPECT_LT(IndexOf(lines, "--Campaign: Entering State"), at);
  EXPECT_LT(IndexOf(lines, "**MissionBrief SetPlayerFacility - Global Layer gsl.lib created ok!"), at);
}

}  // namespace
