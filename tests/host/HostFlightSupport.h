// Flights of the stand-in host over a scratch copy of the bundled installation: the mission it
// flies, its exit code, its mission log without time stamps and its standard output.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

struct HostRun {
  int exitCode = -1;
  std::vector<std::string> log;  // mission log lines without time stamps
  std::vector<std::string> out;  // the host's standard output
};

inline std::vector<std::string> Lines(const fs::path& path, size_t skip) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.size() > skip ? line.substr(skip) : (skip ? "" : line));
  }
  return lines;
}

class HostFlightFixture : public ::testing::Test {
 protected:
  // The installation with `mission` as the mission that simulation.xml names, flown in the folder
  // `run` (laid out afresh over what a run before left) for `frames` frames with the further
  // arguments `args`; `edit` may change the laid-out installation before the flight.
  HostRun Fly(const fs::path& mission, const std::string& args = "", const std::string& run = "",
              int frames = 20, const std::function<void(const fs::path& install)>& edit = nullptr) {
    const fs::path root = scratch_.Path() / run;
    const fs::path install = root / "JDXWW1 Brellmoor";
    fs::create_directories(root);
    const auto again = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/host", install, again);
    fs::copy_file(mission, install / "missions/Missions/Campaign/campaign.mis",
                  fs::copy_options::overwrite_existing);
    const fs::path user = root / "AppData/JDX_Games/JDXWW1 Brellmoor";
    fs::create_directories(user);
    fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/user", user, again);
    if (edit) edit(install);
    const fs::path out = root / "out.txt";
    const std::string command = "cd '" + install.string() + "' && DRAV_HOME='" + root.string() +
                                "' DRAV_SETTINGS_DIR='" + (root / "settings").string() + "' '" +
                                DRAV_BINARY_DIR + "/bin/VED3' -window --frames " + std::to_string(frames) +
                                " " + args + " >'" + out.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    HostRun result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.log = Lines(root / "logs/mission.log", 20);
    result.out = Lines(out, 0);
    return result;
  }
  static int Find(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  static std::string Text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
  }

  ScratchFolder scratch_;
};
