// Reading and writing a controls file of about 1,500 lines (the writer's limit): the keyboard's two
// game modes full and eleven controllers, as a start-up read and a save do. Reports lines per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "keybinder/ControlsFile.h"
#include "keybinder/KeyNames.h"
#include "platform/files/FileSystem.h"
#include "tests/keybinder/KeyNameList.h"

using namespace drav;
using namespace drav::keys;

namespace {

// Tables the tool could have written: every key name with each modifier in turn, and controllers
// with all their buttons, hats and axes bound.
Bindings FullTables() {
  const std::vector<std::string> names = DistinctKeyNames();
  const char* const mods[] = {"", "Shift", "Control", "Control+Shift"};
  Bindings b;
  for (std::size_t i = 0; i < 200; ++i) {
    const std::string& id = names[i % names.size()];
    const char* mod = mods[i / names.size()];
    b.keyboardPlayer.push_back(
        {Kind::kKey, id, mod, "GEAR_PUMP", "0", "", "", "Gear Pump", "AircraftControl", "O4Use=y"});
    b.keyboardM3D.push_back({Kind::kKey, id, mod, "VIEW_UP", "0", "", "", "View Up", "ViewControl", ""});
  }
  const char* const axes[] = {"X", "Y", "Throttle", "Rx", "Ry", "Rudder", "Slider0", "Slider1"};
  for (int d = 0; d < 11; ++d) {
    Device dev{"Stick &#038; Co " + std::to_string(d), {}, {}, {}};
    for (int j = 1; j <= 32; ++j) {
      const Entry button{Kind::kButton, std::to_string(j), "",       "FIRE_GUNS", j % 2 ? "1" : "0", "", "",
                         "Fire Guns",   "WeaponControl",   "O4Use=y"};
      dev.player.push_back(button);
      dev.m3d.push_back(button);
    }
    for (int h = 1; h <= 4; ++h) {
      dev.player.push_back(BlankEntry(Kind::kPov, std::to_string(h)));
      dev.m3d.push_back(BlankEntry(Kind::kPov, std::to_string(h)));
    }
    for (const char* axis : axes) {
      dev.player.push_back({Kind::kAxis, axis, "", "Set_Bank", "0", "64", "36", "Bank Control (Ailerons)",
                            "AircraftControl", ""});
      dev.gunner.push_back(
          {Kind::kAxis, axis, "", "TraverseGun", "0", "64", "36", "Traverse Gun", "WeaponControl", ""});
    }
    b.devices.push_back(dev);
  }
  return b;
}

void BM_ReadAndWriteControlsFile(benchmark::State& state) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("drav-keys-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "DRAVKeys.xca").string();
  files::FileSystem fs;
  const WriteResult first = WriteControlsFile(FullTables());
  if (!first.Ok() || !fs.WriteLinesAtomic(path, first.lines).Ok()) {
    state.SkipWithError("could not write the file");
    return;
  }
  std::size_t lines = 0;
  for (auto _ : state) {
    auto read = fs.ReadLines(path);
    ParseResult parsed = ParseControlsFile(read.value);
    if (!parsed.Ok()) {
      state.SkipWithError(parsed.error.c_str());
      break;
    }
    const WriteResult w = WriteControlsFile(parsed.bindings);
    if (!fs.WriteLinesAtomic(path, w.lines).Ok()) state.SkipWithError("could not save");
    lines += w.lines.size();
  }
  state.counters["lines"] = static_cast<double>(first.lines.size());
  state.SetItemsProcessed(static_cast<int64_t>(lines));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadAndWriteControlsFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
