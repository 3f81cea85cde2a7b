#pragma once
// The bundled sample installation started as the program starts it (its own start-up hooks, the
// menu), and the menu's buttons clicked as a player clicks them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QtTest/QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "manager/app/ProgramHooks.h"
#include "manager/app/ShellReads.h"
#include "manager/base/RunLog.h"
#include "manager/handover/HostLauncher.h"
#include "manager/pilots/EnlistmentForm.h"
#include "manager/shell/forms/FormsTestSupport.h"
#include "manager/shell/forms/PictureButton.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/startup/Startup.h"
#include "manager/shell/support/BoxAnswerer.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Registry.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace drav::programtest {

namespace fs = std::filesystem;
using ScreenSizeTest = startup::ScreenSize;

// Moves the mouse over a menu button as a player does, then clicks what lies there: its lit face.
inline void ClickMenuButton(forms::VRTMenuScreen& menu, forms::MenuButton button) {
  QLabel* face = menu.UnlitFace(button);
  const QPoint at = face->mapTo(&menu, face->rect().center());
  // From elsewhere first: a move to where the pointer already is would not reach the button.
  QTest::mouseMove(&menu, QPoint(1, 1));
  QTest::mouseMove(&menu, at);
  QApplication::processEvents();
  ASSERT_TRUE(menu.rect().contains(at)) << "the button lies outside the menu";
  QWidget* top = menu.childAt(at);
  ASSERT_EQ(top, menu.LitFace(button));
  QTest::mouseClick(top, Qt::LeftButton, Qt::NoModifier, top->mapFrom(&menu, at));
}

// Lets the program run until `done` holds; false when `ms` milliseconds passed first.
inline bool WaitUntil(const std::function<bool()>& done, int ms) {
  for (int waited = 0; !done(); waited += 10) {
    if (waited >= ms) return false;
    QTest::qWait(10);
  }
  return true;
}

// Whether the hub offers the day's flight: the day's squadron tables are collated first (a pilot in
// training needs none), which on a loaded machine can take many seconds, then a button tick or two
// brings the command up.
inline bool WaitForFlightOffer(const GlobalVars& g, const std::function<bool()>& offered) {
  WaitUntil([&] { return g.Startup().GSquadronsScreenDone == -1 || offered(); }, 60000);
  return WaitUntil(offered, 1000);
}

// A picture button clicked as a player clicks it: the mouse moves onto its face, which lights it,
// and the lit face takes the click.
inline void ClickPicture(forms::PictureButton* b) {
  const QPointF centre = b->Unlit()->rect().center();
  QMouseEvent move(QEvent::MouseMove, centre, b->Unlit()->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(b->Unlit(), &move);
  QTest::mouseClick(b->LitFace(), Qt::LeftButton, Qt::NoModifier, b->LitFace()->rect().center());
}

// A new pilot's names typed into the enlistment form as a player types them.
inline void TypeNewPilot(pilots::EnlistmentForm& form) {
  for (auto [input, text] :
       {std::pair{form.PlayerFirstName, "John"}, std::pair{form.PlayerLastName, "Smith"},
        std::pair{form.PlayerPlaceOfBirth, "Leeds"}, std::pair{form.PlayerDateOfBirth, "3/4/1897"}}) {
    input->selectAll();
    QTest::keyClicks(input, text);
  }
}

// The bundled sample installation as the build lays it out (installation folder, per-user root,
// scenery store), copied to a scratch drive C:.
struct SampleInstallation {
  ScratchFolder scratch{"program-startup"};
  // Survives the runs, as the store on disk does.
  std::unique_ptr<settings::MemorySettingsStore> store = std::make_unique<settings::MemorySettingsStore>();
  // Changes the program-wide variables once the menu is up (as a screen not yet built would).
  std::function<void(GlobalVars&)> atMenuVars;
  // The run's context while a start runs.
  TestAppContext* live = nullptr;
  // Replaces the key press that ends the splash at once.
  std::function<void(TestAppContext&)> beforeStart;
  // The desktop the start-up is told of; tests that click the menu use the screen it is shown on.
  ScreenSizeTest screen{1024, 768};
  void UseTheScreen() {
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    screen = {geometry.width(), geometry.height()};
  }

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

  // DRAV_KEEP_INSTALL names a folder that keeps the installation as each test left it (under the
  // test's name), so that two builds' runs can be compared file by file.
  ~SampleInstallation() {
    const char* keep = std::getenv("DRAV_KEEP_INSTALL");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!keep || !*keep || !test) return;
    const fs::path to = fs::path(keep) / (std::string(test->test_suite_name()) + "." + test->name());
    std::error_code ec;
    fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    fs::copy(scratch.Path(), to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  }
  SampleInstallation(const SampleInstallation&) = delete;
  SampleInstallation& operator=(const SampleInstallation&) = delete;

  struct Run {
    startup::StartupOutcome outcome;
    bool exitedInOrder;
    int quits;
    std::vector<std::string> dialogs;
    std::vector<std::string> soundsAtMenu;  // played before the exit entry
    std::string caption;
  };
  // One start of the program up to the menu and its exit entry.
  Run StartAndExit(const std::function<void(app::ProgramHooks&)>& atMenu = {}) {
    TestAppContext t{scratch.Path()};
    live = &t;
    t.ctx.settings = std::move(store);
    t.ctx.runLog = std::make_unique<FileRunLog>(t.ctx.files);
    if (beforeStart)
      beforeStart(t);
    else
      t.keys->Tap(sys::Key::kSpace);  // past the splash at once
    Run run{};
    {
      app::ProgramHooks hooks(t.ctx, [&run] { ++run.quits; });
      startup::InstanceLock lock(scratch.Path() / "DRAV.lock");
      run.outcome =
          startup::RunStartup(t.ctx, StartupStateOf(t.G()), hooks, {screen.width, screen.height}, lock);
      run.caption = t.G().Startup().versionCaption;
      if (run.outcome == startup::StartupOutcome::kMenuShown) {
        EXPECT_TRUE(hooks.Menu()->isVisible());
        EXPECT_NE(hooks.Workshop(), nullptr);
        if (atMenuVars) atMenuVars(t.G());
        if (atMenu) atMenu(hooks);
        for (const auto& played : t.sound->PlayedSounds()) run.soundsAtMenu.push_back(played.path);
        hooks.Exits_Click();
      }
      run.exitedInOrder = hooks.ExitedInOrder();
    }
    for (const auto& shown : t.dialogs->Shown()) run.dialogs.push_back(shown.text);
    store.reset(static_cast<settings::MemorySettingsStore*>(t.ctx.settings.release()));
    return run;
  }

  // The campaign's flights go to the built VED3 with a short frame budget, the sample pilot active,
  // on the screen the tests are shown on.
  void FlyInVED3() {
    const fs::path home = scratch.Path();
    // VED3 finds the per-user folder as the manager does.
    setenv("DRAV_HOME", home.c_str(), 1);
    setenv("DRAV_SETTINGS_DIR", (home / "settings").c_str(), 1);
    // The host's one-copy lock lives in the temporary folder: one of its own beside other flights.
    fs::create_directories(home / "tmp");
    setenv("TMPDIR", (home / "tmp").c_str(), 1);
    auto host = [this](std::string_view key, const std::string& value) {
      store->SaveSetting(settings::kManagerApp, handover::kHostSection, key, value);
    };
    host(handover::kHostProgramKey, (fs::path(DRAV_BINARY_DIR) / "bin/VED3").string());
    host(handover::kHostFrameBudgetKey, "160");
    host(handover::kHostTimeoutKey, "60");
    store->SaveSetting(settings::kManagerApp, "Settings", "GCampaignPilotID", "1");
    UseTheScreen();
  }

  std::string Stored(std::string_view key) {
    return store->GetSetting("VRTManager4", "Settings", key, "<missing>");
  }
  std::vector<std::string> LogLines() {
    return runtime::Split(scratch.Read("Logs/" + std::string(kRunLogFileName)), "\r\n");
  }
  std::string User(const std::string& rel) { return "AppData/JDX_Games/JDXWW1 Brellmoor/" + rel; }
};

// One start of the program whose player clicks the menu's Campaign button; what is shown after it.
struct CampaignClick {
  SampleInstallation::Run run;
  bool hubShown = false;
  bool menuShown = false;
  bool campaignLit = false;   // the Campaign button once the player is back at the menu
  bool busyLeftOpen = false;  // a busy box still up over the hub
};
inline CampaignClick ClickCampaign(SampleInstallation& inst) {
  inst.UseTheScreen();
  CampaignClick click;
  click.run = inst.StartAndExit([&click, &inst](app::ProgramHooks& hooks) {
    // The entry's status box is accepted as the player would.
    BoxAnswerer boxes(inst.live->G());
    boxes.Start();
    ClickMenuButton(*hooks.Menu(), forms::MenuButton::kCampaigns);
    click.hubShown = hooks.Hub()->isVisible();
    click.menuShown = hooks.Menu()->isVisible();
    click.campaignLit = hooks.Menu()->LitFace(forms::MenuButton::kCampaigns)->isVisible();
    // Once the squadron's day is read, no busy box stays over the hub.
    click.busyLeftOpen = !WaitUntil([&inst] { return !inst.live->dialogs->BusyOpen(); }, 5000);
  });
  EXPECT_EQ(click.run.outcome, startup::StartupOutcome::kMenuShown);
  return click;
}

}  // namespace drav::programtest
