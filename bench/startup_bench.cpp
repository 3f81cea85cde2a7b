// Times the headless start-up to the menu on a small installation tree in a temporary folder:
// settings in memory, a real run log, the splash wait ended by a key.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "manager/app/ShellReads.h"
#include "manager/app/WholeState.h"
#include "manager/shell/startup/Startup.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/settings/Registry.h"

namespace {

using namespace drav;

void StartupToMenu(benchmark::State& state) {
  const auto root =
      std::filesystem::temp_directory_path() / ("drav-startup-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Games/JDXWW1 Brellmoor/Campaigns/CampaignData");
  std::filesystem::create_directories(root / "AppData");
  {
    std::ofstream ini(root / "Games/JDXWW1 Brellmoor/Campaigns/CampaignData/VRTINI.txt", std::ios::binary);
    for (const char* line : {"5",    "3",  "4", "5", "7", "6", "9", "1", "1",  "1",  "1",
                             "1",    "1",  "1", "1", "1", "1", "1", "1", "80", "70", "RGB(200,180,120)",
                             "1916", "10", "1", "4", "0"})
      ini << line << "\r\n";
  }
  for (auto _ : state) {
    AppContext ctx;
    ctx.files.Resolver().AddMapping("C:\\", root);
    ctx.runLog = std::make_unique<FileRunLog>(ctx.files);
    ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
    ctx.sound = std::make_unique<sys::SilentSoundSink>();
    ctx.clock = std::make_unique<sys::FakeClock>();
    auto keys = std::make_unique<sys::FakeKeyState>();
    keys->Tap(sys::Key::kSpace);
    ctx.keys = std::move(keys);
    ctx.settings = std::make_unique<settings::MemorySettingsStore>();
    settings::Registry reg(*ctx.settings);
    reg.WriteString(settings::RegistryRoot::kCurrentUser, "Software\\Quentaro\\Velmoradin", "VRTPath",
                    "C:\\Games\\JDXWW1 Brellmoor");
    reg.WriteString(settings::RegistryRoot::kCurrentUser, settings::kShellFoldersKey, "AppData",
                    "C:\\AppData");
    startup::StartupHooks hooks;
    startup::InstanceLock lock(root / "DRAV.lock");
    if (startup::RunStartup(ctx, StartupStateOf(WholeState::Of(ctx)), hooks, {1920, 1080}, lock) !=
        startup::StartupOutcome::kMenuShown)
      state.SkipWithError("start-up failed");
    startup::ExitsClick(ctx, StartupStateOf(WholeState::Of(ctx)), hooks);
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(StartupToMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
