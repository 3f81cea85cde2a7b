#pragma once
// Runs a host tool (such as the global-layer compiler) as a child process from an argument list,
// never through a shell, and waits for it with a time-out; or starts a program (the key binding
// tool) that runs on its own.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace drav::missiongen {

struct ToolRun {
  std::filesystem::path program;
  std::vector<std::string> arguments;
  std::filesystem::path workingFolder;
  int timeoutMs = 60000;
  // Told the milliseconds gone about every kToolTickMs while the program runs, so that a screen
  // can say how long the wait has been; the runner lets no other events run meanwhile.
  std::function<void(int elapsedMs)> whileRunning{};
  // A descriptor the program inherits open (the flight's lock, so that it is held as long as the
  // program runs, whatever becomes of the manager); every other one closes on exec. -1: none.
  int inheritedFd = -1;
};
inline constexpr int kToolTickMs = 250;

struct ToolOutcome {
  enum class Kind { kFinished, kNotStarted, kTimedOut, kCrashed };
  Kind kind = Kind::kNotStarted;
  int exitCode = -1;
  // What the tool wrote to its error stream, or why it could not be started.
  std::string errorText;

  bool Succeeded() const { return kind == Kind::kFinished && exitCode == 0; }
  // One line for the run log: "exit code 2: <error text>", "timed out after N ms", ...
  std::string Describe() const;
};

class ToolRunner {
 public:
  virtual ~ToolRunner() = default;
  virtual ToolOutcome Run(const ToolRun& run) = 0;
  // Starts the program and returns at once (its time-out is not used); false when it could not
  // be started.
  virtual bool Start(const ToolRun& /*run*/) { return false; }
};

// The real runner: a child process started by its own id, killed (by that id) on a time-out.
class ProcessToolRunner final : public ToolRunner {
 public:
  ToolOutcome Run(const ToolRun& run) override;
  bool Start(const ToolRun& run) override;
};

// Words of a command's argument line split at blanks (the lines the manager passes hold no quoted
// words).
std::vector<std::string> SplitArgumentLine(const std::string& line);

}  // namespace drav::missiongen
