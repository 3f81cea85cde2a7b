// Building the mission weather file for the whole theatre grid (30-minute cells, every cell
// occupied, each with a two-layer weather file and cloud altitudes drawn per layer), written
// through a temporary file. 100 builds per run; reports the time per build.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "manager/weather/CloudAltitudes.h"
#include "manager/weather/MissionWeatherFile.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/ShellByHand.h"

using namespace drav;
using namespace drav::weather;

namespace {

void BM_BuildMissionWeatherFile(benchmark::State& state) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("drav-bench-weather-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "Data");
  std::filesystem::create_directories(folder / "VED3");
  std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/host/Weather", folder / "VED3/Weather");
  std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Weather", folder / "Data/Weather");
  AppContext ctx;
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<drav::dialogs::ScriptedDialogs>();
  ctx.files.Resolver().AddMapping("C:\\", folder);
  ctx.random.Randomize(40);
  ctx.shell.SetInstallFolder("C:\\VED3");
  ShellFieldsByHand(ctx.shell).GCampaignDataPath = "C:\\Data\\";
  (void)ctx.files.WriteAllAtomic("C:\\VED3\\Weather\\VRTDynamicMissionWeather.xml", "");

  WeatherGrid grid(30);
  grid.Background().weatherFile = "Clear01.xml";
  for (int c = 1; c <= grid.Columns(); ++c)
    for (int r = 1; r <= grid.Rows(); ++r)
      grid.At(c, r) = {"S1", "Heavy", "Overcast", "Overcast01.xml", "NoRain", "0.6,0.6,0.6", "0.4", 5, 250};
  MissionWeatherInputs in;
  in.season = "Summer";
  in.backgroundFogColour = "0.6,0.62,0.7";
  int64_t builds = 0;
  for (auto _ : state) {
    WeatherClasses classes(ctx);
    CloudAltitudes clouds(ctx);
    in.cloudAltitudes = [&](const std::string& file, const std::string& cloud) {
      return clouds.Draw(in.season, file, cloud);
    };
    if (!WriteMissionWeatherFile(ctx, grid, in, classes)) {
      state.SkipWithError("the build failed");
      break;
    }
    ++builds;
  }
  state.counters["builds"] = benchmark::Counter(static_cast<double>(builds), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BuildMissionWeatherFile)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
