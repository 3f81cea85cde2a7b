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

// The one door to the whole bag, declared for the program's wiring only (manager/app/WholeState.h).
struct WholeState;

// Everything a screen or a reader of the manager reaches: the base services' share of the
// program-wide variables and the services behind which the machine sits. The program builds one;
// tests build a fresh one per case (see tests/support/TestAppContext.h).
struct AppContext {
  // Made and destroyed where the bag's type is whole (manager/globals/ContextState.cpp).
  AppContext();
  ~AppContext();
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

 private:
  std::unique_ptr<GlobalVars> state_;
  // The program-wide variables, every subsystem's struct: a subsystem is handed its own struct and
  // views of the rest by the wiring, never the whole bag.
  GlobalVars& g;
  friend struct WholeState;

 public:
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
