// Support for the developer routines' tests: a copy of the bundled host (the trainer runs save
// autopilot files and write trainer logs into it) whose sample fighter has climb gains that differ
// by band, its unit data loaded as the start-up loads it, and the mission log read back as
// entries without their time stamps.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simlib/config/Formations.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/program/UnitServices.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt::test {

// The climb gains written into the copy's sample fighter: altitude word a, speed word s (1..3).
inline double SampleARG(int a, int s) { return -0.1 * a - 0.01 * s; }
inline double SamplePRG(int a, int s) { return 0.2 * a + 0.03 * s; }

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The host copy, made and loaded once per test program and removed when it ends.
// `line` with every attribute that starts with `opening` (its name, '=' and the opening quote)
// replaced, up to its closing quote, by `attribute`.
inline std::string Replaced(std::string line, const std::string& opening, const std::string& attribute) {
  for (size_t at = line.find(opening); at != std::string::npos;
       at = line.find(opening, at + attribute.size())) {
    const size_t close = line.find('"', at + opening.size());
    if (close == std::string::npos) break;
    line.replace(at, close + 1 - at, attribute);
  }
  return line;
}

class DevHost {
 public:
  static DevHost& Instance() {
    static DevHost host;
    return host;
  }
  const std::filesystem::path& Root() const { return root_; }
  void Reload() {
    LoadUnitData((root_.string() + "/").c_str());
    FormationLayouts().LoadDocument((root_.string() + "/formations.xml").c_str(), true);
  }
  ~DevHost() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

 private:
  DevHost() {
    root_ = std::filesystem::temp_directory_path() / ("drav-devtests-host-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/host", root_,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path vav = root_ / "aircraft/SE5_Sqd/SE5_Sqd.vav";
    std::string text = ReadText(vav);
    const char* alt[3] = {"LowAlt", "MidAlt", "HighAlt"};
    const char* speed[3] = {"SlowSpeed", "MidSpeed", "FastSpeed"};
    for (int a = 1; a <= 3; ++a) {
      for (int s = 1; s <= 3; ++s) {
        const std::string head =
            std::string("Altitude=\"") + alt[a - 1] + "\" Speed=\"" + speed[s - 1] + "\"";
        size_t at = text.find("<AscentRecord ");
        while (at != std::string::npos &&
               text.substr(at, text.find('\n', at) - at).find(head) == std::string::npos)
          at = text.find("<AscentRecord ", at + 1);
        if (at == std::string::npos) continue;
        const size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        char arg[64], prg[64];
        std::snprintf(arg, sizeof arg, "ARG=\"%.2f\"", SampleARG(a, s));
        std::snprintf(prg, sizeof prg, "PRG=\"%.2f\"", SamplePRG(a, s));
        line = Replaced(line, "ARG=\"", arg);
        line = Replaced(line, " PRG=\"", std::string(" ") + prg);
        text.replace(at, end - at, line);
      }
    }
    std::ofstream(vav, std::ios::binary) << text;
  }
  std::filesystem::path root_;
};

// The mission log in a scratch file, the host copy loaded once and the working folder the copy
// (the trainer runs write below it).
class DevTestsFixture : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    static bool loaded = false;
    if (!loaded) {
      DevHost::Instance().Reload();
      loaded = true;
      // The start-up's own lines are not the routines'.
      std::filesystem::resize_file(LogPath(), 0);
    }
    cwd_ = std::filesystem::current_path();
    std::filesystem::current_path(DevHost::Instance().Root());
  }
  void TearDown() override {
    std::filesystem::current_path(cwd_);
    LogFixture::TearDown();
  }

  // The mission log's entries, time stamps removed; a many-line entry keeps its line breaks.
  std::vector<std::string> Entries() const { return EntriesOf(LogPath()); }
  static std::vector<std::string> EntriesOf(const std::string& path) {
    std::vector<std::string> entries;
    for (const std::string& line : ReadLines(path)) {
      if (line.size() >= kStamp && line[4] == '/' && line[7] == '/' && line[13] == ':' && line[19] == ' ')
        entries.push_back(line.substr(kStamp));
      else if (!entries.empty())
        entries.back() += "\n" + line;
    }
    return entries;
  }
  // The tab-separated fields of a line; the text before the first tab is field 0.
  static std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
      const size_t tab = line.find('\t', from);
      out.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) return out;
      from = tab + 1;
    }
  }
  static double Number(const std::string& field) { return std::strtod(field.c_str(), nullptr); }

  static constexpr size_t kStamp = 20;
  std::filesystem::path cwd_;
};

}  // namespace vrt::test
