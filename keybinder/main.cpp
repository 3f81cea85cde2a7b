#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "keybinder/ControlsReader.h"
#include "keybinder/KeysWindow.h"
#include "keybinder/SdlBackend.h"
#include "platform/dialogs/QtDialogs.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/system/QtSoundSink.h"

namespace {

using namespace drav;

bool HasVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasVariable("QT_QPA_PLATFORM") && !HasVariable("DISPLAY") && !HasVariable("WAYLAND_DISPLAY")) {
    std::fputs(
        "DRAVKeys needs a display: start it from a desktop session, or set QT_QPA_PLATFORM=offscreen.\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  // Message boxes are windows of their own: the program ends when the main window closes, not when
  // the last box does.
  QApplication::setQuitOnLastWindowClosed(false);
  settings::IniSettingsStore store(settings::IniSettingsStore::DefaultFolder());
  std::filesystem::create_directories(store.Folder());
  QLockFile lock(QString::fromStdString((store.Folder() / "DRAVKeys.lock").string()));
  if (!lock.tryLock(0)) {
    QMessageBox::critical(nullptr, QStringLiteral("DRAVKeys"),
                          QStringLiteral("DRAVKeys is already running!"));
    return 1;
  }
  files::FileSystem fs;
  const keys::ToolPaths paths = keys::PathsFromSettings(store);
  // The log folder lies beside the installation; a fresh one may not have it yet.
  (void)fs.CreateFolders(paths.logFolder);
  keys::FileKeysLog log;
  const auto logFile = fs.RealPath(paths.logFolder + "\\DRAVKEYSLog.txt");
  if (!logFile || !log.Open(logFile.value)) {
    QMessageBox::critical(nullptr, QStringLiteral("DRAVKeys"),
                          QStringLiteral("The log of DRAVKeys cannot be written in ") +
                              QString::fromStdString(fs.ShownPath(paths.logFolder)) +
                              QStringLiteral(": check that the folder can be written to."));
    return 1;
  }
  log.Write(std::string("--DRAVKEYS ") + keys::kVersion + " Runtime Log Started : " +
            QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString());

  dialogs::QtDialogs dialogs;
  sys::QtSoundSink sink;
  keys::SoundBeeper beeper(sink, QDir::tempPath().toStdString());
  keys::SdlBackend backend;
  if (!backend.Ok())
    log.Write("!!DRAVKEYS The controller layer could not be started: no controllers are read");
  keys::BindingTool tool({fs, dialogs, log, beeper}, paths, backend);
  keys::MainWindow window(tool);
  window.onClosed = [&app] { QTimer::singleShot(0, &app, &QCoreApplication::quit); };
  window.show();
  QTimer::singleShot(0, &window, [&window] {
    if (!window.Activate()) window.close();
  });
  const int status = app.exec();
  log.Write("**DRAVKEYS Closed");
  return status;
}
