// libFuzzer target: arbitrary bytes as the commit record of a cut commit of two files, finished
// as the manager finishes one before it loads or saves a pilot. Both targets hold their old
// content and a temporary with their new content; a bystander file beside them has a temporary
// too. A finding is a crash, a sanitizer report, an escaping exception, a finish reported done
// that leaves the record, a target holding other bytes than its old or new content, a record not
// written whole that changes a target or leaves a temporary of one, or a whole record that names
// both targets and leaves either unchanged. Bit 0 of the first byte adds a second finish, which
// must then change nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileSystem.h"
#include "support/FuzzScratch.h"

using namespace drav;

namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "commit_record_fuzz", what); }

const fuzzing::ScratchDrive& Drive() {
  static const fuzzing::ScratchDrive drive("drav-commit-record-fuzz");
  return drive;
}

// Whether the record is one a commit writes: "DRAV commit", paths, "end", as the file layer reads
// lines (each ends at LF, a CR before it dropped).
bool WrittenWhole(std::string_view bytes, std::vector<std::string>& listed) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    const bool fed = end != std::string_view::npos;
    if (!fed) end = bytes.size();
    std::string line(bytes.substr(start, end - start));
    // A last line without its line feed keeps its CR: a record cut there was not written whole.
    if (fed && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  if (lines.size() < 2 || lines.front() != "DRAV commit" || lines.back() != "end") return false;
  listed.assign(lines.begin() + 1, lines.end() - 1);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fs::path folder = Drive().root / "Pilots";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string_view record(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* const names[] = {"Pilot1Dossier.txt", "Pilot1Log.txt", "Other.txt"};
  for (const char* name : names) {
    fuzzing::WriteBytes(folder / name, std::string("old ") + name);
    fuzzing::WriteBytes(folder / ("." + std::string(name) + ".commit"), std::string("new ") + name);
  }
  fuzzing::WriteBytes(folder / "Pilot1Commit.txt", record);

  files::FileSystem files;
  files.Resolver().AddMapping("C:\\", Drive().root);
  const std::vector<std::string> targets = {"C:\\Pilots\\Pilot1Dossier.txt", "C:\\Pilots\\Pilot1Log.txt"};
  const std::string recordPath = "C:\\Pilots\\Pilot1Commit.txt";
  const files::FileStatus done = files.FinishCommit(recordPath, targets);
  std::vector<std::string> listed;
  const bool whole = WrittenWhole(record, listed);
  if (!done) {
    Check(!done.Message().empty(), "a finish failed without a word");
    return 0;
  }
  Check(!fs::exists(folder / "Pilot1Commit.txt"), "a finished record is left");
  bool listsBoth = true;
  for (const std::string& t : targets)
    listsBoth = listsBoth && std::find(listed.begin(), listed.end(), t) != listed.end();
  for (int i = 0; i < 2; ++i) {
    const std::string now = fuzzing::ReadBytes(folder / names[i]);
    const bool temp = fs::exists(folder / ("." + std::string(names[i]) + ".commit"));
    Check(now == std::string("old ") + names[i] || now == std::string("new ") + names[i],
          "a target holds bytes of neither content");
    if (!whole) {
      Check(now == std::string("old ") + names[i], "a record not written whole changed a target");
      Check(!temp, "a record not written whole left a temporary");
    } else if (listsBoth) {
      Check(now == std::string("new ") + names[i] && !temp, "a whole record left a target unchanged");
    }
  }
  if (data[0] & 1) {
    std::vector<std::string> before;
    for (const char* name : names) before.push_back(fuzzing::ReadBytes(folder / name));
    Check(files.FinishCommit(recordPath, targets).Ok(), "a second finish failed");
    for (size_t i = 0; i < 3; ++i)
      Check(fuzzing::ReadBytes(folder / names[i]) == before[i], "a second finish changed a file");
  }
  return 0;
}
