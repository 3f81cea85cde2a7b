#pragma once

#include <memory>

#include "manager/base/FileUnscrambler.h"
#include "manager/base/RunLog.h"
#include "manager/globals/GlobalVars.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileSystem.h"
#include "platform/settings/SettingsStore.h"
#include "platform/system/Clock.h"
#include "platform/system/KeyState.h"
#include "platform/system/Random.h"
#include "platform/system/SoundSink.h"

namespace drav {

// Everything a screen or a reader of the manager reaches: the program-wide variables and the
// services behind which the machine sits. The program builds one; tests build a fresh one per case
// (see tests/support/TestAppContext.h).
struct AppContext {
  GlobalVars g;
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
