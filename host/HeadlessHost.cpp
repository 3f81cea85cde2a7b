#include "host/HeadlessHost.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "simlib/host/HostCommands.h"

namespace drav::host {

namespace {

// The stand-in's graphics device's texture memory.
constexpr uint64_t kTextureMemoryBytes = 256ull << 20;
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

std::string EnvOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : fallback;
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

std::string UserDataFolderFromSettings() {
  std::string appData = StoredAppData();
  if (appData.empty()) {
    const std::string data = EnvOr("XDG_DATA_HOME", EnvOr("HOME", ".") + "/.local/share");
    appData = EnvOr("DRAV_HOME", data + "/DRAV") + "/AppData";
  }
  return appData + kUserFolderText;
}

HeadlessHost::HeadlessHost(int64_t frameBudget, int32_t framesPerSecond, std::vector<ScriptEvent> script)
    : frameBudget_(frameBudget),
      ticksPerFrame_(kFrequency / std::max(1, framesPerSecond)),
      script_(std::move(script)),
      userFolder_(UserDataFolderFromSettings()) {}

HeadlessHost::~HeadlessHost() {
  for (auto& [id, payload] : payloads_) payload->OnGone(nullptr);
}

void HeadlessHost::ForgetPayload(uint32_t objectId) {
  auto found = payloads_.find(objectId);
  if (found == payloads_.end()) return;
  // A payload the host no longer knows must not reach back into the host when it goes.
  found->second->OnGone(nullptr);
  payloads_.erase(found);
}

void HeadlessHost::ObjectRekeyed(uint32_t newId, uint32_t oldId) {
  objects_.Rekeyed(newId, oldId);
  auto found = payloads_.find(oldId);
  if (found == payloads_.end()) return;
  AircraftPayload* payload = found->second;
  payloads_.erase(found);
  ForgetPayload(newId);
  payloads_[newId] = payload;
}

std::unique_ptr<vrt::HostPayload> HeadlessHost::MakePayload(uint32_t objectId,
                                                            const vrt::HostLoadouts& loadouts) {
  auto payload = std::make_unique<AircraftPayload>(loadouts);
  payload->OnGone([this](const AircraftPayload* gone) {
    std::erase_if(payloads_, [gone](const auto& entry) { return entry.second == gone; });
  });
  ForgetPayload(objectId);
  payloads_[objectId] = payload.get();
  return payload;
}

std::unique_ptr<vrt::HostGunManager> HeadlessHost::MakeGunManager(
    uint32_t, const std::vector<vrt::HostGunRecord>& records) {
  return std::make_unique<AircraftGuns>(records);
}

void HeadlessHost::AircraftCommand(uint32_t objectId, int32_t command, uintptr_t, int32_t) {
  if (command != vrt::CMD_TOGGLE_BOMB_BAY) return;
  auto found = payloads_.find(objectId);
  if (found != payloads_.end()) found->second->ToggleBombBay();
}

void HeadlessHost::AircraftTraceLine(const char* line) {
  std::printf("TRACE\t%s\n", line);
  std::fflush(stdout);
}

void HeadlessHost::FlightContactRoutine(vrt::HostFlightData& fd, int32_t routine, int32_t point, double) {
  if (routine != vrt::kHostSurfaceSubStep) return host::FlightContactRoutine(fd, routine, point);
  const TerrainCheck deepest = CheckContactTerrain(fd, world_);
  if (deepest.depth_met > 0.25)
    std::printf("INSIDE\t%lld\t%.1f\t%.1f\t%.2f\n", static_cast<long long>(frames_), deepest.east,
                deepest.north, deepest.depth_met);
}

void HeadlessHost::PlaceEffect(const char* effect, double north, double longitude, double altitude) {
  std::printf("EFFECT\t%s\t%.1f\t%.1f\t%.1f\n", effect, longitude * kWorldLongitudeUnit_met, north / 128.0,
              altitude / 128.0);
  std::fflush(stdout);
}

void HeadlessHost::PlaceGroundMark(const char* model, double north, double longitude, double altitude, double,
                                   double) {
  // The stand-in draws no scenery: the mark is shown in the output, where it lies.
  std::printf("GROUNDMARK\t%s\t%.1f\t%.1f\t%.1f\n", model, longitude * kWorldLongitudeUnit_met, north / 128.0,
              altitude / 128.0);
  std::fflush(stdout);
}

int32_t HeadlessHost::AdapterModeCount(int32_t adapter) { return adapter == 0 ? 3 : 0; }

vrt::HostDisplayMode HeadlessHost::AdapterMode(int32_t adapter, int32_t mode) {
  return adapter == 0 && mode >= 0 && mode < 3 ? kModes[mode] : vrt::HostDisplayMode{};
}

void HeadlessHost::WaitSeconds(double seconds) {
  counter_ += static_cast<int64_t>(seconds * static_cast<double>(kFrequency));
}

vrt::MutexResult HeadlessHost::CreateNamedMutex(const char* name) {
  const std::string path = EnvOr("TMPDIR", "/tmp") + "/" + name + ".lock";
  mutexFd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (mutexFd_ < 0) return vrt::MutexResult::kFailed;
  // Held until the process ends.
  return flock(mutexFd_, LOCK_EX | LOCK_NB) == 0 ? vrt::MutexResult::kCreated
                                                 : vrt::MutexResult::kAlreadyExists;
}

void HeadlessHost::TerminateProcess(int code) {
  if (hooks_) {
    std::printf("VED3: hooks called:");
    for (const std::string& name : hooks_->Called()) std::printf(" %s", name.c_str());
    std::printf("\n");
  }
  std::fflush(nullptr);
  std::_Exit(code);
}

void HeadlessHost::FlightForceFeedback(int32_t command, double values[2]) {
  if (!forceFeedbackAsked_) {
    forceFeedbackAsked_ = true;
    std::string why = "force feedback is off in the selections";
    if (forceFeedbackChosen_) forceFeedback_ = OpenForceFeedback(why);
    if (forceFeedback_)
      std::printf("VED3: force feedback on %s\n", forceFeedback_->Name().c_str());
    else
      std::printf("VED3: %s; the flight goes on without force feedback\n", why.c_str());
  }
  if (command == 1) values[0] = values[1] = forceFeedback_ ? 1.0 : 0.0;
  if (command == 3 && forceFeedback_) forceFeedback_->Play(ForceOfLoads(values[0], values[1]));
}

void HeadlessHost::RunHostStartup() {
  gameSettings_ = ReadPilotChoices(userFolder_ + "/uisel.xml");
  forceFeedbackChosen_ = ReadForceFeedbackChoice(userFolder_ + "/uisel.xml");
  if (hooks_) hooks_->GameCtor(gameStorage_);
}

bool HeadlessHost::BuildPlayerUI() {
  // The label display's box around the selected target, when the installation has its picture.
  if (vrt::HostTexture* box = textures_.Find("target_box.dds", 0)) {
    textures_.Load(*box);
    recorder_.targetBoxTexture = box;
  }
  if (hooks_) playerUI_ = hooks_->PlayerUIFactory();
  return true;
}

void HeadlessHost::Post(uint32_t message, uintptr_t wParam) {
  if (hooks_) hooks_->MessageCreated();
  queue_.push_back({message, wParam, 0});
}

bool HeadlessHost::TakeMessage(vrt::HostMessage& message) {
  if (queue_.empty()) return false;
  message = queue_.front();
  queue_.pop_front();
  if (hooks_) {
    hooks_->MessageProcessed();
    if (message.message == vrt::kWmKeyUp) hooks_->ButtonUp(static_cast<int32_t>(message.wParam));
  }
  return true;
}

uintptr_t HeadlessHost::CreateMainWindow(const char*, const char*, const vrt::HostRect& rect,
                                         bool fullScreen) {
  clientLeft_ = fullScreen ? rect.left : 0;
  clientTop_ = fullScreen ? rect.top : 0;
  return 1;
}

bool HeadlessHost::CursorClientPosition(uintptr_t, int32_t& x, int32_t& y) {
  if (!hasCursor_) return false;
  x = cursorX_ - clientLeft_;
  y = cursorY_ - clientTop_;
  return true;
}

void HeadlessHost::GameMousePosition(int32_t x, int32_t y) {
  if (gameHasCursor_ && x == gameCursorX_ && y == gameCursorY_) return;
  gameHasCursor_ = true;
  gameCursorX_ = x;
  gameCursorY_ = y;
  std::printf("VED3: game cursor %d %d\n", x, y);
  std::fflush(stdout);
}

uint64_t HeadlessHost::AvailableTextureMemory() {
  const uint64_t used = textures_.LoadedBytes();
  return used < kTextureMemoryBytes ? kTextureMemoryBytes - used : 0;
}

bool HeadlessHost::LoadWeather(const std::string& path) {
  Console();
  ReportWeather(path);
  if (hooks_) hooks_->CreateCloudBump();
  return true;
}

void HeadlessHost::AfterMissionObjects() {
  const std::vector<uint32_t> ids = objects_.Ids();
  if (hooks_)
    for (uint32_t id : ids)
      if (const void* object = objects_.Find(id)) hooks_->DamageData(object);
  Console();
  ReportObjects(ids);
}

void HeadlessHost::ApplyDamageEvent(const ScriptEvent& event) {
  const void* object = objects_.Find(event.target);
  void* damage = (object && hooks_) ? hooks_->DamageData(object) : nullptr;
  if (damage == nullptr) {
    std::fprintf(stderr, "VED3: no damage state for object %u; the script line is skipped\n", event.target);
    return;
  }
  // The damage is scored as the host scores what it started: cause 0 for a set damage, 1 for a
  // round; the shooter (the object itself for a set damage) as destroyer.
  if (event.kind == ScriptEvent::Kind::kDamage) {
    hooks_->SetDamageForSystem(damage, event.system.c_str(), static_cast<float>(event.amount));
    hooks_->OverallScoring(damage,
                           {0, 0, static_cast<int32_t>(event.target), static_cast<int32_t>(event.target)});
  } else {
    // The hit is told first, as a message on the object hit, so that it is recorded before the
    // damage it does. A round is scored once before its box points too, so that the library
    // knows whose round set off what the points do (an exploding balloon), then once after them.
    hooks_->HitMessage(event.target, 1, event.shooter, 0);
    const std::array<int32_t, 4> round{1, static_cast<int32_t>(event.amount),
                                       static_cast<int32_t>(event.shooter),
                                       static_cast<int32_t>(event.shooter)};
    hooks_->OverallScoring(damage, round);
    hooks_->BoxHitChoose(damage, event.box, static_cast<float>(event.amount));
    hooks_->OverallScoring(damage, round);
  }
}

void HeadlessHost::ResponseText(uint32_t, const char* text) {
  std::printf("VED3: response %s\n", text ? text : "");
  std::fflush(stdout);
}

void HeadlessHost::FrameRendered() {
  // The host's own world loop runs after the frame's world steps, before the frame is drawn and
  // its time passes: the library reduces it to a clock reading.
  if (hooks_) hooks_->ShouldRunWorldLoop();
  ++frames_;
  if (hudPeriod_ > 0) {
    if (frames_ % hudPeriod_ == 0)
      for (const std::string& line : recorder_.Describe())
        std::printf("HUD\t%lld\t%s\n", static_cast<long long>(frames_), line.c_str());
    recorder_.Clear();
  }
  counter_ += ticksPerFrame_;
  while (!script_.empty() && script_.front().frame <= frames_) {
    const ScriptEvent event = script_.front();
    script_.erase(script_.begin());
    switch (event.kind) {
      case ScriptEvent::Kind::kClose:
        closing_ = true;
        Post(vrt::kWmClose, 1);
        break;
      case ScriptEvent::Kind::kKey:
        Post(vrt::kWmKeyDown, static_cast<uintptr_t>(event.value));
        Post(vrt::kWmKeyUp, static_cast<uintptr_t>(event.value));
        break;
      case ScriptEvent::Kind::kFreeze:
        counter_ += event.value * (kFrequency / 1000);
        break;
      case ScriptEvent::Kind::kActivate:
        Post(vrt::kWmActivateApp, event.value != 0 ? 1 : 0);
        break;
      case ScriptEvent::Kind::kDamage:
      case ScriptEvent::Kind::kHit:
        ApplyDamageEvent(event);
        break;
      case ScriptEvent::Kind::kTarget:
        selectedTarget_ = event.target;
        break;
      case ScriptEvent::Kind::kStation:
        atBombSight_ = event.value != 0;
        break;
      case ScriptEvent::Kind::kCursor:
        hasCursor_ = true;
        cursorX_ = event.box;
        cursorY_ = static_cast<int32_t>(event.value);
        break;
      case ScriptEvent::Kind::kCommand:
        if (!hooks_ || hooks_->PlayerCommand(event.command, static_cast<int32_t>(event.value)) == 0)
          std::fprintf(stderr, "VED3: no player aircraft for command 0x%X; the script line is skipped\n",
                       static_cast<unsigned>(event.command));
        break;
      case ScriptEvent::Kind::kInterface:
        if (hooks_ && playerUI_)
          hooks_->PlayerUICommand(playerUI_, event.command, static_cast<uintptr_t>(event.value));
        break;
      case ScriptEvent::Kind::kThrow:
        if (hooks_) hooks_->GameException(static_cast<int32_t>(event.value), "scripted game exception");
        break;
    }
  }
  // The budget spent, the window is closed as a user would: the close box, then Return to the
  // question whether to end the mission.
  if (!closing_ && frames_ >= frameBudget_) {
    closing_ = true;
    Post(vrt::kWmClose, 0);
    Post(vrt::kWmKeyDown, vrt::kVkReturn);
  }
  if (frames_ >= frameBudget_ + 1000) {
    std::fprintf(stderr, "VED3: the library did not end the mission after the window was closed\n");
    TerminateProcess(3);
  }
}

}  // namespace drav::host
