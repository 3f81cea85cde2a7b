// Reading a record file of 500 records end to end, as the squadron searches do for every lookup,
// plain (argument 0, about 56 KB) and scrambled (argument 1, about 196 KB), beside reading the same
// file's bytes and nothing more (open, read, close). The second argument 1 reads a settled file,
// which the file system keeps in memory after its first read, as a day reads its record files; 0
// reads it from disk every time, as a file just written. Reports records and bytes per second.
// BM_RecordReadVsBytes reads the file both ways by turns in one run and reports the ratio of the
// record read's time to the bytes' read (x_bytes), the figure a record read is held to, and the
// same ratio of the fastest of each (x_bytes_fastest), which a busy machine disturbs less.

#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "manager/base/AppContext.h"
#include "manager/base/RecordFileReader.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/globals/GlobalVars.h"
#include "platform/dialogs/ScriptedDialogs.h"

using namespace drav;

namespace {

constexpr int kRecords = 500;
constexpr int kLinesPerRecord = 12;

std::filesystem::path WriteRecordFiles() {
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
  std::ofstream(folder / "PlainSquadrons.txt", std::ios::binary) << plain;
  return folder;
}

const char* FileName(int64_t scrambled) { return scrambled ? "BenchSquadrons.txt" : "PlainSquadrons.txt"; }

// Only what the reader touches: the test support context lives under tests/ and stays there. A
// settled file is waited for; else the files are never kept.
void PrepareContext(AppContext& ctx, const std::filesystem::path& driveC, bool settled) {
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<drav::dialogs::ScriptedDialogs>();
  ctx.files.Resolver().AddMapping("C:\\", driveC);
  if (settled)
    std::this_thread::sleep_for(files::KeptFiles::kDefaultSettleTime + std::chrono::milliseconds(100));
  else
    ctx.files.Kept().SetSettleTime(std::chrono::hours(24 * 365 * 100));
}

// Open, read and close: the bytes into memory, nothing more. False when the file did not read whole.
bool ReadBytes(const std::filesystem::path& path, std::string& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::size_t done = 0;
  ssize_t n = 0;
  while (fd >= 0 && (n = ::read(fd, buffer.data() + done, buffer.size() - done)) > 0)
    done += static_cast<std::size_t>(n);
  if (fd >= 0) ::close(fd);
  return done + 1 == buffer.size();
}

void BM_ReadRecordFile(benchmark::State& state) {
  const auto folder = WriteRecordFiles();
  AppContext ctx;
  PrepareContext(ctx, folder, state.range(1) == 1);
  const bool scrambled = state.range(0) == 1;
  const std::string path = std::string("C:\\") + FileName(state.range(0));
  int64_t records = 0;
  for (auto _ : state) {
    RecordFileReader reader(ctx);
    if (!reader.Open(path, scrambled, "BenchSquadrons")) {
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
    benchmark::DoNotOptimize(ctx.shell.Shell().GRecordLines[0].data());
  }
  state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(
                                                   folder / FileName(state.range(0)))));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadRecordFile)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The floor a record read is measured against: the file's bytes into memory, nothing more.
void BM_ReadFileBytes(benchmark::State& state) {
  const auto folder = WriteRecordFiles();
  const auto path = folder / FileName(state.range(0));
  std::string buffer(std::filesystem::file_size(path) + 1, '\0');
  for (auto _ : state) {
    if (!ReadBytes(path, buffer)) {
      state.SkipWithError("cannot read the generated file");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size() - 1));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadFileBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RecordReadVsBytes(benchmark::State& state) {
  const auto folder = WriteRecordFiles();
  AppContext ctx;
  PrepareContext(ctx, folder, state.range(1) == 1);
  const bool scrambled = state.range(0) == 1;
  const std::string path = std::string("C:\\") + FileName(state.range(0));
  const auto real = folder / FileName(state.range(0));
  std::string buffer(std::filesystem::file_size(real) + 1, '\0');
  using Clock = std::chrono::steady_clock;
  Clock::duration recordTime{}, bytesTime{};
  Clock::duration recordFastest = Clock::duration::max(), bytesFastest = Clock::duration::max();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    RecordFileReader reader(ctx);
    bool whole = reader.Open(path, scrambled, "BenchSquadrons");
    for (int r = 1; whole && r <= reader.Count(); ++r)
      whole = reader.ReadRecord() == RecordRead::kDone && reader.RecordEndsWell();
    reader.Close();
    const Clock::time_point read = Clock::now();
    whole = ReadBytes(real, buffer) && whole;
    const Clock::time_point end = Clock::now();
    if (!whole) {
      state.SkipWithError("the generated file did not read back");
      break;
    }
    benchmark::DoNotOptimize(buffer.data());
    recordTime += read - start;
    bytesTime += end - read;
    recordFastest = std::min(recordFastest, read - start);
    bytesFastest = std::min(bytesFastest, end - read);
  }
  const auto us = [&](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
  };
  state.counters["record_us"] = us(recordTime);
  state.counters["bytes_us"] = us(bytesTime);
  state.counters["x_bytes"] = us(recordTime) / us(bytesTime);
  state.counters["x_bytes_fastest"] = std::chrono::duration<double>(recordFastest).count() /
                                      std::chrono::duration<double>(bytesFastest).count();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_RecordReadVsBytes)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
