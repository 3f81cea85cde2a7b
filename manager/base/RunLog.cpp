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
  const std::string path = std::string(logsPath) + "\\" + std::string(kRunLogFileName);
  if (files_.FileExists(path)) {
    if (auto st = files_.DeleteFile(path, true); !st.Ok()) return st;
    if (files_.FileExists(path)) return {drav::files::FileError::kAccessDenied, "cannot delete " + path};
  }
  return files_.CreateTextFile(path, writer_, drav::files::TextWriter::Mode::kCreate);
}

void FileRunLog::WriteLine(std::string_view line) {
  if (!writer_.IsOpen()) return;
  // A log that cannot be written must not stop the manager.
  (void)writer_.WriteLine(line);
  (void)writer_.Flush();
}

void FileRunLog::Close() {
  if (writer_.IsOpen()) (void)writer_.Close();
}

}  // namespace drav
