#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "manager/app/ProgramHooks.h"
#include "manager/app/ShellReads.h"
#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/FontFaces.h"
#include "manager/shell/startup/Startup.h"
#include "platform/media/VideoPlayer.h"
#include "platform/runtime/Convert.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/settings/Registry.h"
#include "platform/system/QtSoundSink.h"

namespace {

// Test runs only: the menu's exit entry runs by itself this many milliseconds after the menu is
// shown, so that a run without a user ends in order.
constexpr const char* kAutoExitVariable = "DRAV_EXIT_AFTER_MENU_MS";

constexpr const char* kNeedsDisplay =
    "DRAV needs a display: start it from a desktop session (DISPLAY or WAYLAND_DISPLAY set), or set "
    "QT_QPA_PLATFORM=offscreen to run it without a screen.\n";

// The window system cannot be reached: say so and end with a failure status instead of the
// toolkit's own abort.
void NoDisplay() {
  std::fputs(kNeedsDisplay, stderr);
  std::_Exit(1);
}

bool HasVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The toolkit ends the process when no platform plugin can start; its fatal message is replaced
// by ours. Other messages keep their usual way.
QtMessageHandler previousHandler = nullptr;
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) NoDisplay();
  if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace drav;
  if (!HasVariable("QT_QPA_PLATFORM") && !HasVariable("DISPLAY") && !HasVariable("WAYLAND_DISPLAY"))
    NoDisplay();
  previousHandler = qInstallMessageHandler(StartupMessages);
  drav::media::PreferOwnBackEnd();
  QApplication app(argc, argv);
  qInstallMessageHandler(previousHandler);
  forms::SubstituteFaces();
  AppContext ctx;
  ctx.runLog = std::make_unique<FileRunLog>(ctx.files);
  ctx.dialogs = std::make_unique<forms::FormDialogs>(ctx, WholeState::Of(ctx), WholeState::Of(ctx));
  ctx.sound = std::make_unique<sys::QtSoundSink>();
  ctx.clock = std::make_unique<sys::SystemClock>();
  auto keys = std::make_unique<sys::QtKeyState>();
  app.installEventFilter(keys.get());
  ctx.keys = std::move(keys);
  auto store = std::make_unique<settings::IniSettingsStore>(settings::IniSettingsStore::DefaultFolder());
  const auto lockFile = store->Folder() / "DRAV.lock";
  // Damaged-file reports wait in the store until the run log exists (the start-up writes them);
  // after the start-up they reach the log and the player as they happen.
  ctx.settings = std::move(store);

  app::ProgramHooks hooks(ctx, [&app] { QTimer::singleShot(0, &app, &QCoreApplication::quit); });
  startup::InstanceLock lock(lockFile);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const auto outcome = startup::RunStartup(ctx, StartupStateOf(WholeState::Of(ctx)), hooks,
                                           {screen.width(), screen.height()}, lock);
  if (outcome != startup::StartupOutcome::kMenuShown) return 1;
  startup::ReportSettingsAsTheyHappen(ctx);

  bool autoExitOk = false;
  const int autoExitMs = qEnvironmentVariableIntValue(kAutoExitVariable, &autoExitOk);
  if (autoExitOk && autoExitMs >= 0) QTimer::singleShot(autoExitMs, &app, [&hooks] { hooks.Exits_Click(); });

  app.exec();
  // A menu closed by the window system still ends in order.
  hooks.Exits_Click();
  return hooks.ExitedInOrder() ? 0 : 1;
}
