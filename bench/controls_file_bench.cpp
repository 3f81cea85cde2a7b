// Reading and writing a controls file of about 1,500 lines (the writer's limit): the keyboard's two
// game modes full and six controllers, as a start-up read and a save do. Reports lines per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "keybinder/ControlsFile.h"
#include "platform/files/FileSystem.h"

using namespace drav;
using namespace drav::keys;

namespace {

Bindings FullTables() {
  Bindings b;
  for (int i = 0; i < 200; ++i) {
    b.keyboardPlayer.push_back({Kind::kKey, "K" + std::to_string(i), i % 3 ? "" : "Shift",
                                "ACTION_" + std::to_string(i), "0", "", "", "Function " + std::to_string(i),
                                "AircraftControl", "O4Use=y"});
    b.keyboardM3D.push_back(
        {Kind::kKey, "M" + std::to_string(i), "", "VIEW", "0", "", "", "View", "ViewControl", ""});
  }
  for (int d = 0; d < 6; ++d) {
    Device dev{"Stick &#038; Co " + std::to_string(d), {}, {}, {}};
    for (int j = 0; j < 140; ++j)
      dev.player.push_back({Kind::kButton, std::to_string(j % 32 + 1), "", "FIRE", j % 2 ? "1" : "0", "", "",
                            "Fire", "WeaponControl", "O4Use=y"});
    for (int j = 0; j < 30; ++j) dev.m3d.push_back(BlankEntry(Kind::kPov, "1"));
    dev.gunner.push_back(
        {Kind::kAxis, "X", "", "TraverseGun", "0", "64", "36", "Traverse Gun", "WeaponControl", ""});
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
