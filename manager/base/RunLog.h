#pragma once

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

// The run log on disk, as 8-bit text with CR LF line ends. Each line is flushed as it is written,
// so a crash keeps everything logged before it.
class FileRunLog final : public RunLog {
 public:
  explicit FileRunLog(drav::files::FileSystem& files) : files_(files) {}

  // Deletes the log file (forced) and creates it anew: logsPath is the logs folder as the
  // manager builds it (no trailing backslash). Fails when an old file cannot be deleted.
  drav::files::FileStatus Start(std::string_view logsPath);
  bool IsOpen() const { return writer_.IsOpen(); }
  void WriteLine(std::string_view line) override;  // nothing happens while closed
  void Close();

 private:
  drav::files::FileSystem& files_;
  drav::files::TextWriter writer_;
};

// In-memory run log for tests.
class MemoryRunLog final : public RunLog {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

}  // namespace drav
