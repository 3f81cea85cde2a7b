#include "host/HostFiles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace drav::host {

namespace {

constexpr const char* kUserFolderText = "/JDX_Games/JDXWW1 Brellmoor";
constexpr const char* kShellFoldersSection =
    "HKEY_CURRENT_USER:Software:Microsoft:Windows:CurrentVersion:Explorer:Shell Folders";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// Undoes the percent escapes the settings files use in names.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    int value = 0;
    if (s[i] == '%' && i + 2 < s.size() &&
        std::from_chars(s.data() + i + 1, s.data() + i + 3, value, 16).ptr == s.data() + i + 3) {
      out += static_cast<char>(value);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool ParseInt(const std::string& text, int64_t& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// A decimal number, point-decimal whatever the locale.
bool ParseNumber(const std::string& text, double& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// A whole number, decimal or "0x" hexadecimal (damage box codes are written in hex).
bool ParseCode(const std::string& text, int64_t& out) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    const auto [ptr, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), out, 16);
    return ec == std::errc() && ptr == text.data() + text.size();
  }
  return ParseInt(text, out);
}

std::string SettingsFolder() {
  const std::string home = EnvOr("HOME", ".");
  return EnvOr("DRAV_SETTINGS_DIR", EnvOr("XDG_CONFIG_HOME", home + "/.config") + "/DRAV");
}

// The stored "AppData" value of the shell-folders key in Registry.ini; empty when absent.
std::string StoredAppData() {
  std::ifstream in(SettingsFolder() + "/Registry.ini");
  if (!in) return {};
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      inSection = Lower(Unescape(line.substr(1, line.size() - 2))) == Lower(kShellFoldersSection);
      continue;
    }
    const auto eq = line.find('=');
    if (!inSection || eq == std::string::npos) continue;
    if (Lower(Unescape(Trim(line.substr(0, eq)))) != "appdata") continue;
    std::string value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

}  // namespace

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
}

bool ParseScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string frameText, verb;
    words >> frameText >> verb;
    std::vector<std::string> rest;
    for (std::string word; words >> word;) rest.push_back(word);
    ScriptEvent event;
    bool ok = ParseInt(frameText, event.frame) && event.frame >= 0;
    if (verb == "close") {
      event.kind = ScriptEvent::Kind::kClose;
      ok = ok && rest.empty();
    } else if (verb == "throw") {
      event.kind = ScriptEvent::Kind::kThrow;
      ok = ok && rest.size() == 1 && ParseInt(rest[0], event.value);
    } else if (verb == "key" || verb == "freeze" || verb == "activate") {
      event.kind = verb == "key"
                       ? ScriptEvent::Kind::kKey
                       : (verb == "freeze" ? ScriptEvent::Kind::kFreeze : ScriptEvent::Kind::kActivate);
      ok = ok && rest.size() == 1 && ParseInt(rest[0], event.value);
    } else if (verb == "damage") {
      event.kind = ScriptEvent::Kind::kDamage;
      int64_t id = 0;
      ok = ok && rest.size() == 3 && ParseCode(rest[0], id) && id > 0 && id <= UINT32_MAX &&
           ParseNumber(rest[2], event.amount) && event.amount >= 0.0 && event.amount <= 1.0;
      if (ok) {
        event.target = static_cast<uint32_t>(id);
        event.system = rest[1];
      }
    } else if (verb == "hit") {
      event.kind = ScriptEvent::Kind::kHit;
      int64_t shooter = 0, victim = 0, box = 0;
      ok = ok && rest.size() == 4 && ParseCode(rest[0], shooter) && shooter >= 0 && shooter <= UINT32_MAX &&
           ParseCode(rest[1], victim) && victim > 0 && victim <= UINT32_MAX && ParseCode(rest[2], box) &&
           ParseNumber(rest[3], event.amount) && event.amount >= 0.0 && event.amount <= 1e6;
      if (ok) {
        event.shooter = static_cast<uint32_t>(shooter);
        event.target = static_cast<uint32_t>(victim);
        event.box = static_cast<int32_t>(box);
      }
    } else if (verb == "collide") {
      event.kind = ScriptEvent::Kind::kCollide;
      int64_t subject = 0, other = 0;
      ok = ok && rest.size() == 2 && ParseCode(rest[0], subject) && subject > 0 && subject <= UINT32_MAX &&
           ParseCode(rest[1], other) && other >= 0 && other <= UINT32_MAX;
      event.target = static_cast<uint32_t>(subject);
      event.other = static_cast<uint32_t>(other);
    } else if (verb == "blast") {
      event.kind = ScriptEvent::Kind::kBlast;
      int64_t shooter = 0, object = 0, weapon = 0;
      ok = ok && rest.size() == 4 && ParseCode(rest[0], shooter) && shooter >= 0 && shooter <= UINT32_MAX &&
           ParseCode(rest[1], object) && object > 0 && object <= UINT32_MAX && ParseCode(rest[2], weapon) &&
           weapon >= 0 && weapon <= UINT32_MAX && ParseInt(rest[3], event.value) &&
           event.value >= INT32_MIN && event.value <= INT32_MAX;
      event.shooter = static_cast<uint32_t>(shooter);
      event.target = static_cast<uint32_t>(object);
      event.other = static_cast<uint32_t>(weapon);
    } else if (verb == "target") {
      event.kind = ScriptEvent::Kind::kTarget;
      int64_t id = 0;
      ok = ok && rest.size() == 1 && ParseCode(rest[0], id) && id >= 0 && id <= UINT32_MAX;
      event.target = static_cast<uint32_t>(id);
    } else if (verb == "station") {
      event.kind = ScriptEvent::Kind::kStation;
      ok = ok && rest.size() == 1 && (rest[0] == "pilot" || rest[0] == "bomber");
      event.value = ok && rest[0] == "bomber" ? 1 : 0;
    } else if (verb == "cursor") {
      event.kind = ScriptEvent::Kind::kCursor;
      int64_t x = 0, y = 0;
      ok = ok && rest.size() == 2 && ParseInt(rest[0], x) && ParseInt(rest[1], y) && x >= -32768 &&
           x <= 32767 && y >= -32768 && y <= 32767;
      event.box = static_cast<int32_t>(x);
      event.value = y;
    } else if (verb == "ui") {
      event.kind = ScriptEvent::Kind::kInterface;
      int64_t code = 0;
      ok = ok && (rest.size() == 1 || rest.size() == 2) && ParseCode(rest[0], code) && code > 0 &&
           code <= INT32_MAX && (rest.size() == 1 || ParseInt(rest[1], event.value));
      event.command = static_cast<int32_t>(code);
    } else if (verb == "cmd") {
      event.kind = ScriptEvent::Kind::kCommand;
      int64_t code = 0;
      ok = ok && (rest.size() == 1 || rest.size() == 2) && ParseCode(rest[0], code) && code >= 0 &&
           code <= INT32_MAX && (rest.size() == 1 || ParseInt(rest[1], event.value)) &&
           event.value >= INT32_MIN && event.value <= INT32_MAX;
      event.command = static_cast<int32_t>(code);
    } else {
      ok = false;
    }
    if (!ok) {
      error = "script line " + std::to_string(lineNumber) + " not understood: '" + line + "'";
      return false;
    }
    events.push_back(event);
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (ParseScript(text.str(), events, error)) return true;
  error = path + ": " + error;
  return false;
}

std::string UserDataFolderFromSettings() {
  std::string appData = StoredAppData();
  if (appData.empty()) {
    const std::string data = EnvOr("XDG_DATA_HOME", EnvOr("HOME", ".") + "/.local/share");
    appData = EnvOr("DRAV_HOME", data + "/DRAV") + "/AppData";
  }
  return appData + kUserFolderText;
}

}  // namespace drav::host
