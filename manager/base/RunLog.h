#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileSystem.h"

namespace drav {

// The manager's run log: one text file, recreated at every start, written line by line through
// one stream that stays open until the shutdown. Lines carry a tag: "--" milestone or setting,
// "**" trace, "!!" survivable warning or error, "??" a search that found nothing, and
// "!!!! FATAL ERROR!: " for a failure on a data file.
class RunLog {
 public:
  virtual ~RunLog() = default;
  virtual void WriteLine(std::string_view line) = 0;

  // "!!!! FATAL ERROR!: " + component + " " + procedure + " : " + text
  void WriteFatal(std::string_view component, std::string_view procedure, std::string_view text);
};

inline constexpr std::string_view kRunLogFileName = "VRTLog.txt";
inline constexpr std::string_view kFatalLinePrefix = "!!!! FATAL ERROR!: ";

std::string FatalLogLine(std::string_view component, std::string_view procedure, std::string_view text);
// The header of a normal start, and the one written after an initialisation failure.
std::string RunLogHeaderLine(std::string_view versionCaption, std::string_view dateTimeText);
std::string RunLogFailureHeaderLine(std::string_view versionCaption, std::string_view dateTimeText);

// The earlier part of a long run's log.
inline constexpr std::string_view kOldRunLogFileName = "VRTLog.old.txt";

// The run log on disk, as 8-bit text with CR LF line ends. Each line is flushed as it is written,
// so a crash keeps everything logged before it. A long session keeps it bounded: a line that
// would take the file past `mostBytes` first moves the file to VRTLog.old.txt (replacing an older
// one), and the new file starts with the run's header line, a line naming the old file and the
// fatal lines logged so far.
class FileRunLog final : public RunLog {
 public:
  static constexpr std::uintmax_t kMostBytes = 2u << 20;
  explicit FileRunLog(drav::files::FileSystem& files, std::uintmax_t mostBytes = kMostBytes)
      : files_(files), mostBytes_(mostBytes) {}

  // Deletes the log file and an old part (forced) and creates it anew: logsPath is the logs
  // folder as the manager builds it (no trailing backslash). Fails when an old file cannot be
  // deleted.
  drav::files::FileStatus Start(std::string_view logsPath);
  bool IsOpen() const { return writer_.IsOpen(); }
  void WriteLine(std::string_view line) override;  // nothing happens while closed
  void Close();

 private:
  void Put(std::string_view line);
  void MoveToOld();

  drav::files::FileSystem& files_;
  drav::files::TextWriter writer_;
  std::uintmax_t mostBytes_;
  std::uintmax_t written_ = 0;  // bytes in the present file
  std::string path_, oldPath_;
  std::string header_;              // the run's first line
  std::vector<std::string> fatal_;  // the run's fatal lines, up to a bound
};

// In-memory run log for tests.
class MemoryRunLog final : public RunLog {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace drav
