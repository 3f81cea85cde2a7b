// Fixture of the configuration document tests: the mission log of LogFixture (fatal reports
// throw), a scratch folder for broken files, and the bundled host folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "simlib/core/KdString.h"
#include "simlib/core/Log.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

class ConfigDocsTest : public LogFixture {
 protected:
  static std::string HostFile(const std::string& name) {
    return std::string(DRAV_SOURCE_DIR) + "/data/host/" + name;
  }
  static std::string UserFile(const std::string& name) {
    return std::string(DRAV_SOURCE_DIR) + "/data/user/" + name;
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Scratch(const std::string& name, const std::string& text) const {
    std::string path = (Folder() / name).string();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string ScratchPath(const std::string& name) const { return (Folder() / name).string(); }

  // The fatal report of fn, or "" when it ran through.
  template <class Fn>
  static std::string FatalOf(Fn fn) {
    LogThrowMode guard;
    try {
      fn();
    } catch (const KdString& message) {
      return message.CStr();
    }
    return "";
  }

  // Log lines of the given category ("WARNING", "ERROR", "EXCEPTION", "TellUser").
  std::vector<std::string> LinesOf(const std::string& category) const {
    std::vector<std::string> out;
    for (const std::string& l : LogLines())
      if (l.find(" " + category + " ") != std::string::npos) out.push_back(l);
    return out;
  }
  bool LogHasFinding() const {
    return !LinesOf("WARNING").empty() || !LinesOf("ERROR").empty() || !LinesOf("EXCEPTION").empty() ||
           !LinesOf("TellUser").empty();
  }
};

// Replaces every ui.xml line that holds `key` (outside comments) with `newLine`, up to the line
// "</UI>", and rewrites the file with CR LF line ends: the campaign manager's line editor.
// With keepOpen, a line that was an open start tag (children follow) stays open: the rule both
// sides need once an element the manager rewrites has children.
inline void ManagerPokeUiLine(const std::string& path, const std::string& key, const std::string& newLine,
                              bool keepOpen = false) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.find(key) != std::string::npos && l.find("<!--") == std::string::npos &&
        l.find("/-->") == std::string::npos) {
      bool oldOpen = l.size() >= 1 && l.back() == '>' && l.find("/>") == std::string::npos;
      std::string replacement = newLine;
      if (keepOpen && oldOpen && replacement.size() >= 2 &&
          replacement.compare(replacement.size() - 2, 2, "/>") == 0)
        replacement = replacement.substr(0, replacement.size() - 2) + ">";
      l = replacement;
    }
    lines.push_back(l);
    if (l == "</UI>") break;
  }
  in.close();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& l : lines) out << l << "\r\n";
}
