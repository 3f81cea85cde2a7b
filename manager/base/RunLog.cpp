#include "manager/base/RunLog.h"

namespace drav {

void RunLog::WriteFatal(std::string_view component, std::string_view procedure, std::string_view text) {
  WriteLine(FatalLogLine(component, procedure, text));
}

std::string FatalLogLine(std::string_view component, std::string_view procedure, std::string_view text) {
  std::string line(kFatalLinePrefix);
  line.append(component).append(" ").append(procedure).append(" : ").append(text);
  return line;
}

std::string RunLogHeaderLine(std::string_view versionCaption, std::string_view dateTimeText) {
  std::string line("--DRAV TessivarII Runtime Log Started for Ostrel 5 ");
  line.append(versionCaption).append(" : ").append(dateTimeText);
  return line;
}

std::string RunLogFailureHeaderLine(std::string_view versionCaption, std::string_view dateTimeText) {
  std::string line("--DRAV Runtime Log Started for Ostrel 4 ");
  line.append(versionCaption).append(" : ").append(dateTimeText);
  return line;
}

drav::files::FileStatus FileRunLog::Start(std::string_view logsPath) {
  Close();
  written_ = 0;
  header_.clear();
  fatal_.clear();
  path_ = std::string(logsPath) + "\\" + std::string(kRunLogFileName);
  oldPath_ = std::string(logsPath) + "\\" + std::string(kOldRunLogFileName);
  for (const std::string& path : {path_, oldPath_}) {
    if (!files_.FileExists(path)) continue;
    if (auto st = files_.DeleteFile(path, true); !st.Ok()) return st;
    if (files_.FileExists(path)) return {drav::files::FileError::kAccessDenied, "cannot delete " + path};
  }
  return files_.CreateTextFile(path_, writer_, drav::files::TextWriter::Mode::kCreate);
}

void FileRunLog::WriteLine(std::string_view line) {
  if (!writer_.IsOpen()) return;
  if (written_ > 0 && written_ + line.size() + 2 > mostBytes_) MoveToOld();
  if (header_.empty() && written_ == 0) header_ = line;
  // Enough to show what stopped the run; more would be the same failure again.
  constexpr std::size_t kMostFatalLines = 50;
  if (line.rfind(kFatalLinePrefix, 0) == 0 && fatal_.size() < kMostFatalLines) fatal_.emplace_back(line);
  Put(line);
}

void FileRunLog::Put(std::string_view line) {
  if (!writer_.IsOpen()) return;
  // A log that cannot be written must not stop the manager.
  (void)writer_.WriteLine(line);
  (void)writer_.Flush();
  written_ += line.size() + 2;
}

void FileRunLog::MoveToOld() {
  (void)writer_.Close();
  if (files_.FileExists(oldPath_)) (void)files_.DeleteFile(oldPath_, true);
  // A file that cannot be moved is started again: the log stays bounded either way.
  if (!files_.MoveFile(path_, oldPath_).Ok()) (void)files_.DeleteFile(path_, true);
  written_ = 0;
  if (!files_.CreateTextFile(path_, writer_, drav::files::TextWriter::Mode::kCreate).Ok()) return;
  Put(header_);
  Put("--Run log continued: the earlier lines of this run are in " + files_.ShownPath(oldPath_));
  for (const std::string& line : fatal_) Put(line);
}

void FileRunLog::Close() {
  if (writer_.IsOpen()) (void)writer_.Close();
}

}  // namespace drav
