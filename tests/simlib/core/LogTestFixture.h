// Test fixture: the mission log writes into a fresh scratch folder with a fixed clock, fatal
// reports throw, and message boxes and beeps are recorded instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "simlib/core/Log.h"
#include "support/ScratchFolder.h"

using namespace vrt;

class LogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LOG& log = MissionLog();
    saved_ = log.hooks;
    log.hooks = RecordingHooks();
    log.INIT(true, false, LOG::kThrow, LogPath().c_str(), true, false);
  }

  void TearDown() override { MissionLog().hooks = saved_; }

  LogHooks RecordingHooks() {
    LogHooks h = LogHooks::Defaults();
    h.localTime = [] {
      std::tm t{};
      t.tm_year = 2018 - 1900;
      t.tm_mon = 10;
      t.tm_mday = 11;
      t.tm_hour = 11;
      return t;
    };
    h.messageBox = [this](const char* m, const char* c) { boxes_.push_back({m, c}); };
    h.beep = [this](int hz, int ms) { beeps_.push_back(hz * 1000 + ms); };
    h.errorSound = [this] { beeps_.push_back(-1); };
    h.tempFolder = [this] { return KdString((folder_.Path().string() + "/tmp/").c_str()); };
    h.endProcess = [this](bool normal, int code) {
      ended_.push_back({normal, code});
      throw std::runtime_error("process ended");
    };
    return h;
  }

  const std::filesystem::path& Folder() const { return folder_.Path(); }
  std::string LogPath() const { return (folder_.Path() / "mission.log").string(); }

  static std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> LogLines() const { return ReadLines(LogPath()); }
  // True when a line of the mission log holds `text`.
  bool Logged(const std::string& text) const {
    for (const std::string& line : LogLines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // The fatal report the step throws, empty when it passes.
  static std::string FatalOf(const std::function<void()>& step) {
    try {
      step();
    } catch (const KdString& message) {
      return message.CStr();
    }
    return "";
  }

  std::vector<std::pair<std::string, std::string>> boxes_;
  std::vector<int> beeps_;
  std::vector<std::pair<bool, int>> ended_;

 private:
  ScratchFolder folder_;
  LogHooks saved_;
};
