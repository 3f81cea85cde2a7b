// What the benchmarks that fly the stand-in host share: a scratch installation of the bundled host
// and user folders with a mission of their own, and the host's command line over it.
#pragma once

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

}  // namespace drav::bench
