#pragma once

#include <memory>

#include "manager/base/FileUnscrambler.h"
#include "manager/base/RunLog.h"
#include "manager/base/ShellVars.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/system/Clock.h"
#include "platform/system/KeyState.h"
#include "platform/system/Random.h"
#include "platform/system/SoundSink.h"

namespace drav {

// The program-wide variables of every subsystem (manager/globals/GlobalVars.h). The services
// below know the bag by name only, so that the lowest layer includes no subsystem's state.
struct GlobalVars;

// Everything a screen or a reader of the manager reaches: the program-wide variables and the
// services behind which the machine sits. The program builds one; tests build a fresh one per case
// (see tests/support/TestAppContext.h).
struct AppContext {
  // Made and destroyed where the bag's type is whole (manager/globals/ContextState.cpp).
  AppContext();
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

 private:
  std::unique_ptr<GlobalVars> state_;

 public:
  // The program-wide variables; a file that reads or writes them includes
  // manager/globals/GlobalVars.h.
  GlobalVars& g;
  // The base services' own share of them, for the services' layer.
  ShellVars& shell;
  // The squadron state's sound switch (-1 on), which every screen's sounds obey.
  const int16_t& soundsOn;
  std::unique_ptr<RunLog> runLog;
  std::unique_ptr<drav::dialogs::DialogService> dialogs;
  std::unique_ptr<drav::sys::SoundSink> sound;
  std::unique_ptr<drav::sys::Clock> clock;
  std::unique_ptr<drav::sys::KeyState> keys;
  std::unique_ptr<drav::settings::SettingsStore> settings;
  drav::files::FileSystem files;
  // Scrambled files, unscrambled once while their bytes stay the same (see RecordFileReader).
  UnscrambledFiles unscrambled;
  drav::sys::Random random;
};

}  // namespace drav
