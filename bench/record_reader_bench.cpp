// Reading a scrambled record file of 500 records end to end, as the squadron searches do for every
// lookup. Reports records per second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "manager/base/AppContext.h"
#include "manager/base/RecordFileReader.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "platform/dialogs/ScriptedDialogs.h"

using namespace drav;

namespace {

constexpr int kRecords = 500;
constexpr int kLinesPerRecord = 12;

std::filesystem::path WriteScrambledFile() {
  std::string plain = std::to_string(kRecords) + "\r\n" + std::to_string(kLinesPerRecord) + "\r\n";
  for (int r = 1; r <= kRecords; ++r) {
    plain += "No. " + std::to_string(r) + " Squadron RFC\r\n01/04/1917\r\n30/06/1917\r\nVert Galand\r\n";
    plain += "N50*10'12.000\r\nE02*43'05.500\r\nS.E.5a;Sopwith Camel F.1\r\nFighter\r\nNull\r\n";
    plain += "Arras;Cambrai\r\n" + std::to_string(r % 7) + "\r\nEOR\r\n";
  }
  const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
  const ScrambleResult scrambled = EncodeFile(plain, ScrambledKind::kRecord, "BenchSquadrons", keys);
  const auto folder = std::filesystem::temp_directory_path() / ("drav-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "BenchSquadrons.txt", std::ios::binary) << scrambled.bytes;
  return folder;
}

// Only what the reader touches: the test support context lives under tests/ and stays there.
void PrepareContext(AppContext& ctx, const std::filesystem::path& driveC) {
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<drav::dialogs::ScriptedDialogs>();
  ctx.files.Resolver().AddMapping("C:\\", driveC);
}

void BM_ReadScrambledRecordFile(benchmark::State& state) {
  const auto folder = WriteScrambledFile();
  AppContext ctx;
  PrepareContext(ctx, folder);
  int64_t records = 0;
  for (auto _ : state) {
    RecordFileReader reader(ctx);
    if (!reader.Open("C:\\BenchSquadrons.txt", true, "BenchSquadrons")) {
      state.SkipWithError("cannot open the generated file");
      break;
    }
    for (int r = 1; r <= reader.Count(); ++r) {
      if (reader.ReadRecord() != RecordRead::kDone || !reader.RecordEndsWell()) {
        state.SkipWithError("generated file did not read back");
        break;
      }
      ++records;
    }
    benchmark::DoNotOptimize(ctx.g.GRecordLines[0].data());
  }
  state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadScrambledRecordFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
