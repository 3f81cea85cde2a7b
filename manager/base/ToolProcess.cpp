#include "manager/base/ToolProcess.h"

#include <fcntl.h>

#include <algorithm>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace drav::missiongen {

std::string ToolOutcome::Describe() const {
  switch (kind) {
    case Kind::kFinished:
      return "exit code " + std::to_string(exitCode) + (errorText.empty() ? "" : ": " + errorText);
    case Kind::kNotStarted:
      return "could not be started: " + errorText;
    case Kind::kTimedOut:
      return "did not finish in time and was stopped";
    case Kind::kCrashed:
      return "ended abnormally" + (errorText.empty() ? std::string() : ": " + errorText);
  }
  return {};
}

std::vector<std::string> SplitArgumentLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

ToolOutcome ProcessToolRunner::Run(const ToolRun& run) {
  ToolOutcome outcome;
  QProcess process;
  QStringList args;
  for (const std::string& a : run.arguments) args << QString::fromStdString(a);
  process.setProgram(QString::fromStdString(run.program.string()));
  process.setArguments(args);
  process.setWorkingDirectory(QString::fromStdString(run.workingFolder.string()));
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardOutputFile(QProcess::nullDevice());
  if (const int fd = run.inheritedFd; fd >= 0)
    process.setChildProcessModifier([fd] { ::fcntl(fd, F_SETFD, 0); });
  process.start();
  if (!process.waitForStarted(run.timeoutMs)) {
    outcome.kind = ToolOutcome::Kind::kNotStarted;
    outcome.errorText = process.errorString().toStdString();
    return outcome;
  }
  QElapsedTimer clock;
  clock.start();
  bool finished = false;
  while (!finished) {
    const int left = run.timeoutMs - static_cast<int>(clock.elapsed());
    if (left <= 0) break;
    finished = process.waitForFinished(run.whileRunning ? std::min(left, kToolTickMs) : left) ||
               process.state() == QProcess::NotRunning;
    if (!finished && run.whileRunning) run.whileRunning(static_cast<int>(clock.elapsed()));
  }
  if (!finished) {
    outcome.kind = ToolOutcome::Kind::kTimedOut;
    process.kill();
    process.waitForFinished(5000);
    return outcome;
  }
  outcome.errorText = QString::fromLocal8Bit(process.readAllStandardError()).trimmed().toStdString();
  if (process.exitStatus() == QProcess::CrashExit) {
    outcome.kind = ToolOutcome::Kind::kCrashed;
    return outcome;
  }
  outcome.kind = ToolOutcome::Kind::kFinished;
  outcome.exitCode = process.exitCode();
  return outcome;
}

bool ProcessToolRunner::Start(const ToolRun& run) {
  QStringList args;
  for (const std::string& a : run.arguments) args << QString::fromStdString(a);
  return QProcess::startDetached(QString::fromStdString(run.program.string()), args,
                                 QString::fromStdString(run.workingFolder.string()));
}

}  // namespace drav::missiongen
