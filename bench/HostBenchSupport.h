// What the benchmarks that fly the stand-in host share: a scratch installation of the bundled host
// and user folders with a mission of their own, and the host's command line over it.
#pragma once

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace drav::bench {

// The bundled installation under `root`, `mission` as its campaign mission, each of `switches`
// ("name=\"old\"" to "name=\"new\"") turned in its simulation.xml.
inline void LayOutHostRun(const std::filesystem::path& root, const std::string& mission,
                          const std::vector<std::pair<std::string, std::string>>& switches) {
  namespace fs = std::filesystem;
  const fs::path install = root / "JDXWW1 Brellmoor";
  fs::remove_all(root);
  fs::create_directories(root / "AppData/JDX_Games/JDXWW1 Brellmoor");
  fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/host", install, fs::copy_options::recursive);
  fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/user", root / "AppData/JDX_Games/JDXWW1 Brellmoor",
           fs::copy_options::recursive);
  std::ofstream(install / "missions/Missions/Campaign/campaign.mis") << mission;
  std::ifstream in(install / "simulation.xml");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  for (const auto& [from, to] : switches)
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  std::ofstream(install / "simulation.xml") << text;
}

// The shell command that flies the installation under `root` for `frames` frames at 16 a second
// on the mission's clock, its output dropped.
inline std::string HostRunCommand(const std::filesystem::path& root, int frames) {
  return "cd '" + (root / "JDXWW1 Brellmoor").string() + "' && DRAV_HOME='" + root.string() +
         "' DRAV_SETTINGS_DIR='" + (root / "settings").string() + "' '" + DRAV_BINARY_DIR +
         "/bin/VED3' -window --frames " + std::to_string(frames) +
         " --fps 16 --clock 1917-04-23T14:00 >/dev/null 2>&1";
}

// User and system time of the finished child processes so far.
inline double ChildCpu_secs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs `command` once and adds its wall and processor seconds to `wall` and `cpu` (the processor
// time is the host's own, which other work on the machine does not stretch); false when it failed.
inline bool TimedRun(const std::string& command, double& wall, double& cpu) {
  const auto start = std::chrono::steady_clock::now();
  const double cpuBefore = ChildCpu_secs();
  const bool ran = std::system(command.c_str()) == 0;
  wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  cpu += ChildCpu_secs() - cpuBefore;
  return ran;
}

// The world time a mission log's closing summary line ("world steps N time T") gives, or 0 when
// `line` is not that line. A run that ends early (the player's aircraft lost) flew only this long.
inline double WorldSecondsOf(const std::string& line) {
  const auto at = line.find("\tworld steps ");
  if (at == std::string::npos) return 0.0;
  const auto time = line.find(" time ", at);
  return time == std::string::npos ? 0.0 : std::atof(line.c_str() + time + 6);
}

}  // namespace drav::bench
