#pragma once

#include <filesystem>
#include <memory>

#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/settings/MemorySettingsStore.h"

namespace drav {

// An application context with test doubles, for tests of every subsystem: the run log in memory,
// scripted dialogs, recorded sounds, a fake clock and key state, settings in memory, and the
// manager's drive "C:\" mapped to a scratch folder. Typed pointers reach the doubles.
struct TestAppContext {
  AppContext ctx;
  MemoryRunLog* log;
  drav::dialogs::ScriptedDialogs* dialogs;
  drav::sys::RecordingSoundSink* sound;
  drav::sys::FakeClock* clock;
  drav::sys::FakeKeyState* keys;
  drav::settings::MemorySettingsStore* settings;

  // `driveC` is the real folder that stands for "C:\".
  explicit TestAppContext(const std::filesystem::path& driveC = std::filesystem::temp_directory_path()) {
    log = Install(ctx.runLog, std::make_unique<MemoryRunLog>());
    dialogs = Install(ctx.dialogs, std::make_unique<drav::dialogs::ScriptedDialogs>());
    sound = Install(ctx.sound, std::make_unique<drav::sys::RecordingSoundSink>());
    clock = Install(ctx.clock, std::make_unique<drav::sys::FakeClock>());
    keys = Install(ctx.keys, std::make_unique<drav::sys::FakeKeyState>());
    settings = Install(ctx.settings, std::make_unique<drav::settings::MemorySettingsStore>());
    ctx.files.Resolver().AddMapping("C:\\", driveC);
    ctx.random.Randomize(1);
  }
  TestAppContext(const TestAppContext&) = delete;
  TestAppContext& operator=(const TestAppContext&) = delete;

  // The whole program state, for a case that sets up or reads several subsystems at once; a case of
  // one subsystem reads its views and sets it up through its operations.
  GlobalVars& G() { return WholeState::Of(ctx); }
  const GlobalVars& G() const { return WholeState::Of(ctx); }

 private:
  template <class Base, class T>
  static T* Install(std::unique_ptr<Base>& slot, std::unique_ptr<T> service) {
    T* raw = service.get();
    slot = std::move(service);
    return raw;
  }
};

// The whole program state behind a context that a fixture holds without its test doubles.
inline GlobalVars& WholeStateOf(AppContext& ctx) { return WholeState::Of(ctx); }
inline const GlobalVars& WholeStateOf(const AppContext& ctx) { return WholeState::Of(ctx); }

}  // namespace drav
