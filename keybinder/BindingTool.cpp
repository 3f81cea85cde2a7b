#include "keybinder/BindingTool.h"

#include <algorithm>
#include <charconv>

#include "keybinder/KeyNames.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Registry.h"

namespace drav::keys {

namespace {

using dialogs::MsgButtons;
using dialogs::MsgIcon;
using dialogs::MsgResult;
using runtime::ContainsNoCase;

constexpr const char* kProduct = "JDXWW1 Brellmoor";

std::string BackslashForm(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

int Number(const std::string& text) {
  int v = 0;
  const char* b = text.data();
  if (!text.empty() && text[0] == '+') ++b;
  auto [end, ec] = std::from_chars(b, text.data() + text.size(), v);
  return ec == std::errc() && end == text.data() + text.size() ? v : 0;
}

// Throttle and Rudder are shown as the axes Z and Rz.
std::string ShownId(const Entry& e) {
  if (e.kind != Kind::kAxis) return e.id;
  if (e.id == "Throttle") return "Z";
  if (e.id == "Rudder") return "Rz";
  return e.id;
}

std::string KeyText(const Entry& e) { return e.mod.empty() ? e.id : e.mod + "+" + e.id; }

std::string BeforeSeparator(const std::string& text) {
  const std::size_t at = text.find(" : ");
  return at == std::string::npos ? text : text.substr(0, at);
}

std::string TrimBlanks(std::string s, int times) {
  for (int i = 0; i < times && !s.empty() && s.back() == ' '; ++i) s.pop_back();
  for (int i = 0; i < times && !s.empty() && s.front() == ' '; ++i) s.erase(0, 1);
  return s;
}

const AxisFunction* FindAxisFunction(const std::string& text) {
  for (const auto* list : {&PilotAxisFunctions(), &GunnerAxisFunctions()})
    for (const AxisFunction& f : *list)
      if (text == f.text) return &f;
  return nullptr;
}

}  // namespace

ToolPaths PathsFromSettings(settings::SettingsStore& store) {
  ToolPaths p;
  std::string install = store.GetSetting(settings::kManagerApp, "Settings", "VED3Path");
  if (install.empty()) install = BackslashForm((settings::Registry::HomeFolder() / kProduct).string());
  while (install.size() > 1 && install.back() == '\\') install.pop_back();
  p.installFolder = install;
  p.defaultFolder = install + "\\campaigns\\CampaignData\\Default";
  std::size_t at = install.find(std::string(kProduct) + "\\");
  const std::string product(kProduct);
  if (at == std::string::npos && install.size() >= product.size() &&
      install.compare(install.size() - product.size(), product.size(), product) == 0)
    at = install.size() - product.size();
  const std::string parent =
      at != std::string::npos ? install.substr(0, at) : install.substr(0, install.find_last_of('\\') + 1);
  p.logFolder = (parent.empty() ? std::string() : parent.substr(0, parent.size() - 1)) + "\\Logs";
  const std::string appData = BackslashForm(settings::Registry(store).ReadString(
      settings::RegistryRoot::kCurrentUser, settings::kShellFoldersKey, "AppData"));
  p.dataFolder = appData + "\\JDX_Games\\" + kProduct;
  return p;
}

BindingTool::BindingTool(ToolServices services, ToolPaths paths, ControllerBackend& backend)
    : s_(services), paths_(std::move(paths)), backend_(backend) {}

void BindingTool::Tell(const std::string& text) {
  s_.dialogs.MsgBox(text, MsgButtons::kOk, MsgIcon::kNone, kTitle);
}

bool BindingTool::Ask(const std::string& text, const std::string& title) {
  return s_.dialogs.MsgBox(text, MsgButtons::kYesNo, MsgIcon::kNone, title) != MsgResult::kNo;
}

bool BindingTool::Start() {
  DetectControllers();
  const ReadOutcome o = ReadFile(paths_.ControlsFile());
  if (o.readFailed) return false;
  if (!connected_.empty()) SelectController(0);
  return true;
}

void BindingTool::DetectControllers() {
  infos_ = backend_.Enumerate();
  if (infos_.size() > kMaxControllers) infos_.resize(kMaxControllers);
  connected_.clear();
  selector_.clear();
  selectorController_.clear();
  invalidCount_ = 0;
  joystickLines_.clear();
  if (infos_.empty()) {
    joystickLines_ = {"None Detected"};
    selector_ = {"None To Select"};
    selectedRow_ = 0;
    joystickId_ = 0;
    buttonLines_.clear();
    hatLines_.clear();
    axisLines_.clear();
    // The window shows it beside itself: it must not hold up a tool that is usable by keyboard.
    if (!noControllerWarned_) {
      notice_ = std::string("No Controller detected! If you have one, Exit ") +
                "Brellmoor Function Bindings, plug in the Controller, configure it in your system's "
                "controller settings, then Restart Brellmoor Function Bindings!";
      noControllerWarned_ = true;
    }
    captureText_ = "Press a Key on Keyboard";
    return;
  }
  for (std::size_t i = 0; i < infos_.size(); ++i) {
    const ControllerInfo& info = infos_[i];
    const std::string n = std::to_string(i + 1);
    s_.log.Write("**DRAVKEYS Connected USB Device " + n + " Cleaning Name! DXName:'" + info.name + "'");
    Controller c;
    c.dxName = NameToXml(TrimBlanks(info.name, 10));
    c.displayName = NameToDisplay(c.dxName);
    for (std::size_t a = 0; a < kAxisSlots; ++a)
      if (info.axisPresent[a]) c.axisNames.push_back(AxisNames()[a].id);
    for (int b = 1; b <= std::min(info.buttons, static_cast<int>(kMaxButtons)); ++b)
      c.buttonNames.push_back(std::to_string(b));
    c.povCount = info.hats;
    s_.log.Write("**DRAVKEYS Connected USB Device " + n + " Name Cleaned! DXName:'" + c.dxName + "'");
    s_.log.Write("**DRAVKEYS Connected USB Device " + n + " Display Name:'" + c.displayName + "'");
    if (std::find(selector_.begin(), selector_.end(), c.displayName) != selector_.end()) {
      ++invalidCount_;
      s_.log.Write("!!DRAVKEYS Connected USB Device " + n +
                   " Duplicated Hardware OEM Name CANNOT BE USED! DXName:'" + c.dxName + "'");
      s_.dialogs.MsgBox("Duplicated Controller found: " + c.dxName +
                            "\r\nThis Device cannot be used in DRAV!\r\n"
                            "Note this programme will not work correctly with duplicated devices!",
                        MsgButtons::kOk, MsgIcon::kCritical, kTitle);
    } else {
      selector_.push_back(c.displayName);
      selectorController_.push_back(static_cast<int>(i));
    }
    connected_.push_back(std::move(c));
  }
  selectedRow_ = 0;
  joystickId_ = selectorController_.empty() ? 1 : selectorController_.front() + 1;
  s_.log.Write("**DRAVKEYS Dumping All Devices...Detected: " + std::to_string(connected_.size()));
  for (std::size_t i = 0; i < connected_.size(); ++i)
    s_.log.Write("**DRAVKEYS Connected USB Device " + std::to_string(i + 1) + " DXName:'" +
                 connected_[i].dxName + "'");
}

ReadOutcome BindingTool::ReadFile(const std::string& path, bool skipDevices,
                                  const std::vector<std::string>* lines) {
  // The tables read stay until an operation that reloads a file clears the flag first.
  if (xcaLoaded_) return {};
  const ReadOutcome o =
      ReadXcaFile(s_.fs, s_.dialogs, s_.log, {path, paths_.defaultFolder, skipDevices, devicesReset_, lines},
                  connected_, tables_);
  if (!o.loaded) return o;
  xcaLoaded_ = true;
  tablesRead_ = true;
  devicesAdded_ = o.devicesAdded;
  addedDevices_ = o.addedDevices;
  if (o.changesMade) changesMade_ = true;
  if (o.deviceNum > 0) deviceNum_ = o.deviceNum;
  category_ = "None";
  selectedKeyRow_ = -1;
  selectedBindingRow_ = -1;
  return o;
}

// ------------------------------------------------------------------ lists

std::vector<std::string> BindingTool::KeyLines() const {
  std::vector<std::string> lines;
  for (const Entry& e : tables_.keyboardPlayer) lines.push_back(e.desc + " : " + KeyText(e));
  return lines;
}

std::vector<std::string> BindingTool::FilteredLines() const {
  std::vector<std::string> lines;
  if (category_ == "None") return lines;
  for (const Entry& e : tables_.keyboardPlayer) {
    const std::string joined = JoinedEntry(e);
    if (category_ == "All" || (ContainsNoCase(joined, "O4Use=y") && ContainsNoCase(joined, category_)))
      lines.push_back(e.desc + " : " + KeyText(e));
  }
  return lines;
}

void BindingTool::SetCategory(const std::string& category) { category_ = category; }

std::vector<std::string> BindingTool::ControllerLines() const {
  std::vector<std::string> lines;
  if (deviceNum_ < 1 || deviceNum_ > static_cast<int>(tables_.devices.size())) return lines;
  for (const Entry& e : tables_.devices[static_cast<std::size_t>(deviceNum_ - 1)].player) {
    const std::string head = std::string(KindWord(e.kind)) + " " + ShownId(e) + " : ";
    if (e.kind == Kind::kAxis)
      lines.push_back(e.desc.empty()
                          ? head
                          : head + e.desc + "  (Scale:" + e.scale + ")" + "  (NullZone:" + e.nullzone + ")");
    else if (e.kind == Kind::kButton)
      lines.push_back(
          e.desc.empty() ? head : head + e.desc + "  (Repeat:" + (e.repCnt.empty() ? "0" : e.repCnt) + ")");
    else if (e.kind == Kind::kPov)
      lines.push_back(head + e.desc);
  }
  return lines;
}

std::vector<std::string> BindingTool::GunnerLines() const {
  std::vector<std::string> lines;
  if (deviceNum_ < 1 || deviceNum_ > static_cast<int>(tables_.devices.size())) return lines;
  for (const Entry& e : tables_.devices[static_cast<std::size_t>(deviceNum_ - 1)].gunner) {
    if (e.kind != Kind::kAxis) continue;
    const std::string head = "Axis " + ShownId(e) + " : ";
    lines.push_back(e.desc.empty()
                        ? head
                        : head + e.desc + "  (Scale:" + e.scale + ")" + "  (NullZone:" + e.nullzone + ")");
  }
  return lines;
}

std::vector<std::string> BindingTool::AxisSummary() const {
  std::vector<std::string> rows;
  for (const AxisFunction& f : PilotAxisFunctions()) {
    std::string row;
    for (const Device& d : tables_.devices) {
      for (const Entry& e : d.player) {
        if ((e.kind != Kind::kAxis && e.kind != Kind::kPov) || e.desc.empty() || e.desc != f.text ||
            e.action.empty())
          continue;
        if (!row.empty()) row += " ; ";
        row += NameToDisplay(d.type) + (e.kind == Kind::kAxis ? " Axis: " : " Pov: ") + ShownId(e);
      }
    }
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> BindingTool::GunnerSummary() const {
  std::vector<std::string> rows;
  for (const AxisFunction& f : GunnerAxisFunctions()) {
    std::string row;
    for (const Device& d : tables_.devices) {
      for (const Entry& e : d.gunner) {
        if (e.kind != Kind::kAxis || e.desc.empty() || e.desc != f.text || e.action.empty()) continue;
        if (!row.empty()) row += " ; ";
        row += NameToDisplay(d.type) + " Axis: " + ShownId(e);
      }
    }
    rows.push_back(row);
  }
  return rows;
}

std::string BindingTool::SelectedName() const {
  if (selectedRow_ < 0 || selectedRow_ >= static_cast<int>(selector_.size())) return {};
  return selector_[static_cast<std::size_t>(selectedRow_)];
}

std::string BindingTool::DeviceHeading() const { return SelectedName() + " - All  Controller Bindings"; }

void BindingTool::SelectController(int row) {
  selectedBindingRow_ = -1;
  if (connected_.empty() || row < 0 || row >= static_cast<int>(selector_.size())) return;
  buttonLines_.clear();
  hatLines_.clear();
  axisLines_.clear();
  selectedRow_ = row;
  const std::string xml = NameToXml(selector_[static_cast<std::size_t>(row)]);
  for (std::size_t d = 0; d < tables_.devices.size(); ++d)
    if (tables_.devices[d].type == xml) deviceNum_ = static_cast<int>(d + 1);
  joystickId_ = selectorController_[static_cast<std::size_t>(row)] + 1;
  if (deviceNum_ == 0) deviceNum_ = 1;
  PollControllers();
}

// ------------------------------------------------------------------ capture

void BindingTool::PollControllers() {
  // Until a file has been read whole with its device checks, the controllers are not read.
  if (!xcaLoaded_) return;
  std::vector<ControllerState> states(infos_.size());
  for (std::size_t i = 0; i < infos_.size(); ++i) {
    if (!backend_.Read(i, states[i])) states[i] = ControllerState{};
  }
  for (const CaptureEvent& e : capture_.Pass(infos_, states, bindKind_)) {
    if (e.refused) {
      change_.errorNote = RefusalNote(bindKind_);
      errorNoteCountdown_ = kErrorNotePasses;
    } else {
      captureText_ = e.text;
      capturedKind_ = e.kind;
      capturedId_ = e.id;
      captureDevice_ = static_cast<int>(e.controller) + 1;
      bindDevice_ = BindDevice::kJoystick;
      joyXmlName_ = connected_[e.controller].dxName;
      change_.errorNote.clear();
      if (e.kind == Kind::kButton) change_.goThereShown = false;
    }
    s_.beeper.Beep(kCaptureBeepHz);
  }
  if (joystickId_ < 1 || joystickId_ > static_cast<int>(states.size())) return;
  const ControllerState& s = states[static_cast<std::size_t>(joystickId_ - 1)];
  const ControllerInfo& info = infos_[static_cast<std::size_t>(joystickId_ - 1)];
  buttonLines_.clear();
  for (std::size_t b = 0;
       b < std::min({s.buttons.size(), kMaxButtons, static_cast<std::size_t>(info.buttons)}); ++b)
    buttonLines_.push_back("Button " + std::to_string(b + 1) + (s.buttons[b] ? ": Down " : ": Up "));
  hatLines_.clear();
  for (std::size_t h = 0; h < std::min({s.hats.size(), kMaxHats, static_cast<std::size_t>(info.hats)}); ++h)
    hatLines_.push_back("POV " + std::to_string(h + 1) + " : " + std::to_string(s.hats[h]));
  axisLines_.clear();
  for (std::size_t a = 0; a < kAxisSlots; ++a)
    if (info.axisPresent[a]) axisLines_.push_back(AxisNames()[a].label + std::to_string(s.axes[a]));
}

void BindingTool::MainKeyDown(int vk, bool shift, bool control, bool alt) {
  if (alt || vk == kVkShift || vk == kVkControl) return;
  const std::string name = GetKeyName(vk);
  if (name.empty()) return;
  std::string prefix = "Keyboard: ";
  if (shift && control)
    prefix = "Keyboard: Control+Shift+";
  else if (shift)
    prefix = "Keyboard: Shift+";
  else if (control)
    prefix = "Keyboard: Control+";
  captureText_ = prefix + name;
  s_.beeper.Beep(kCaptureBeepHz);
}

// ------------------------------------------------------------------ change-function dialog

void BindingTool::CloseChange() {
  captureText_.clear();
  change_ = ChangeDialogState{};
}

void BindingTool::CheckIfActionBound(const std::string& desc) {
  actionBound_ = false;
  boundTo_.clear();
  thisAction_ = desc;
  ResolveDevice();
  if (deviceNum_ >= 1 && deviceNum_ <= static_cast<int>(tables_.devices.size())) {
    for (const Entry& e : Mode(gameMode_)) {
      if (e.desc != desc || e.kind == Kind::kNone) continue;
      if (!boundTo_.empty()) boundTo_ += " ; ";
      boundTo_ += std::string(KindWord(e.kind)) + " " + ShownId(e);
      actionBound_ = true;
    }
  }
  actionChecked_ = true;
}

void BindingTool::ClickKeyFunction(int row, bool filtered) {
  selectedBindingRow_ = -1;
  actionBound_ = false;
  boundTo_.clear();
  actionChecked_ = false;
  if (bindingBusy_) return;
  CloseChange();
  int index = row;
  if (filtered) {
    const std::vector<std::string> lines = FilteredLines();
    if (row < 0 || row >= static_cast<int>(lines.size())) return;
    // The filtered line's function: the first entry whose fields hold its description.
    const std::string desc = BeforeSeparator(lines[static_cast<std::size_t>(row)]);
    index = -1;
    for (std::size_t i = 0; i < tables_.keyboardPlayer.size() && index < 0; ++i)
      if (ContainsNoCase(JoinedEntry(tables_.keyboardPlayer[i]), desc + ";")) index = static_cast<int>(i);
    if (index < 0) {
      Tell("Function Type not found in Keyboard List!");
      return;
    }
  }
  if (index < 0 || index >= static_cast<int>(tables_.keyboardPlayer.size())) return;
  bindDevice_ = BindDevice::kKeyboard;
  bindKind_ = Kind::kButton;
  gameMode_ = GameMode::kPlayer;
  selKeyIndex_ = index;
  selectedKeyRow_ = index;
  const Entry& e = tables_.keyboardPlayer[static_cast<std::size_t>(index)];
  selFunctionDesc_ = e.desc;
  change_.open = true;
  change_.heading = e.desc + " : " + KeyText(e);
  change_.prompt = "Select a New Key or Controller Button";
  change_.unbindShown = !(e.mod.empty() && e.id.empty());
}

void BindingTool::ClickAxisFunction(const std::string& text, GameMode mode) {
  actionBound_ = false;
  boundTo_.clear();
  actionChecked_ = false;
  if (bindingBusy_) return;
  CloseChange();
  if (mode == GameMode::kPlayer) SelectController(selectedRow_);
  bindDevice_ = BindDevice::kJoystick;
  gameMode_ = mode;
  selAxisFunction_ = text;
  const std::string name = SelectedName();
  change_.joystickOnly = true;
  change_.requiredDevice = joystickId_;
  if (mode == GameMode::kPlayer && ContainsNoCase(text, "Head POV")) {
    bindKind_ = Kind::kPov;
    change_.povOnly = true;
    change_.heading = text + " POV HAT on : \r\n" + name;
    change_.prompt = "Move the POV HAT that you want to bind to : \r\n" + text;
  } else {
    bindKind_ = Kind::kAxis;
    change_.heading = text + " AXIS on : \r\n" + name;
    change_.prompt = "Move the Controller Axis that you want to bind to : \r\n" + text;
  }
  joyXmlName_ = NameToXml(name);
  CheckIfActionBound(text);
  change_.open = true;
  if (actionBound_) {
    s_.beeper.Beep(kWarningBeepHz);
    change_.currentBound = thisAction_ + " is Currently Bound To: \r\n" + boundTo_;
    change_.currentBoundShown = true;
  }
}

void BindingTool::DialogKeyDown(int vk, bool shift, bool control, bool alt) {
  if (!change_.open || alt || vk == kVkShift || vk == kVkControl) return;
  const std::string name = GetKeyName(vk);
  if (name.empty()) return;
  std::string mod;
  if (shift && control)
    mod = "Control+Shift";
  else if (shift)
    mod = "Shift";
  else if (control)
    mod = "Control";
  captureText_ = mod.empty() ? name : mod + "+" + name;
  change_.keyMod = mod;
  change_.keyName = name;
  bindDevice_ = BindDevice::kKeyboard;
  s_.beeper.Beep(kCaptureBeepHz);
}

void BindingTool::DialogPass() {
  if (!change_.open) return;
  if (errorNoteCountdown_ > 0) {
    if (change_.okShown) errorNoteCountdown_ = 0;
    if (errorNoteCountdown_ > 0) change_.errorNoteShown = true;
    if (--errorNoteCountdown_ <= 0) {
      errorNoteCountdown_ = 0;
      change_.errorNote.clear();
      change_.errorNoteShown = false;
    }
  }
  if (bindDevice_ == BindDevice::kKeyboard && !change_.keyName.empty() && !change_.keyHandled)
    CheckKeyboardInput();
  if (!captureText_.empty() && bindDevice_ == BindDevice::kJoystick) CheckControllerInput();
  if (bindDevice_ == BindDevice::kKeyboard &&
      (change_.handledKeyMod != change_.keyMod || change_.handledKeyName != change_.keyName))
    CheckKeyboardInput();
}

void BindingTool::CheckKeyboardInput() {
  ChangeDialogState& c = change_;
  c.buttonAccepted = false;
  c.keyAssigned = false;
  c.assignedKeyIndex = 0;
  c.okShown = false;
  c.goThereShown = false;
  if (c.joystickOnly) {
    c.newFunction =
        c.povOnly ? "Only Controller POVs can be assigned!" : "Only Controller Axes can be assigned!";
    c.analogAccepted = false;
    return;
  }
  c.errorNote.clear();
  const std::string text = c.keyMod.empty() ? c.keyName : c.keyMod + "+" + c.keyName;
  for (std::size_t i = 0; i < tables_.keyboardPlayer.size() && !c.keyAssigned; ++i) {
    if (KeyText(tables_.keyboardPlayer[i]) == text) {
      c.keyAssigned = true;
      c.assignedKeyIndex = static_cast<int>(i + 1);
    }
  }
  c.handledKeyName = c.keyName;
  c.handledKeyMod = c.keyMod;
  c.keyHandled = true;
  if (c.keyAssigned) {
    c.goThereShown = true;
    c.keyAccepted = false;
    c.newFunction = captureText_ + " Key is Already Assigned to Function:" +
                    tables_.keyboardPlayer[static_cast<std::size_t>(c.assignedKeyIndex - 1)].desc;
    s_.beeper.Beep(kWarningBeepHz);
    return;
  }
  c.newFunction = text;
  c.keyAccepted = true;
  c.okShown = true;
}

void BindingTool::CheckControllerInput() {
  ChangeDialogState& c = change_;
  c.keyAccepted = false;
  bindDevice_ = BindDevice::kJoystick;
  // The captured input's own kind decides, not words in the controller's name.
  if (!c.joystickOnly) {
    if (capturedKind_ != Kind::kButton) {
      c.newFunction = "Only Controller Buttons can be assigned to Digital Functions";
      c.buttonAccepted = false;
      c.okShown = false;
      return;
    }
    gameMode_ = GameMode::kPlayer;
    if (!actionChecked_) {
      CheckIfActionBound(selFunctionDesc_);
      c.currentBoundShown = actionBound_;
      if (actionBound_) {
        s_.beeper.Beep(kWarningBeepHz);
        c.currentBound = selFunctionDesc_ + " is Currently Bound To: \r\n" + boundTo_;
      }
    }
    c.newFunction = captureText_;
    c.okShown = true;
    c.unbindShown = false;
    c.buttonAccepted = true;
    return;
  }
  if (c.requiredDevice != captureDevice_) {
    c.newFunction = "Incorrect Controller!";
    c.analogAccepted = false;
    c.okShown = false;
  } else if (capturedKind_ == Kind::kAxis && c.povOnly) {
    c.newFunction = "Only Controller POVs can be assigned to Head POV";
    c.analogAccepted = false;
    c.okShown = false;
  } else if ((capturedKind_ == Kind::kAxis && !c.povOnly) || (capturedKind_ == Kind::kPov && c.povOnly)) {
    c.newFunction = captureText_;
    c.okShown = true;
    c.analogAccepted = true;
  }
}

void BindingTool::DialogOk() {
  if (!change_.open) return;
  changesMade_ = true;
  const ChangeDialogState& c = change_;
  if (bindDevice_ == BindDevice::kKeyboard && !c.keyName.empty() && c.keyAccepted) {
    BindKey(c.keyName, c.keyMod);
    CloseChange();
    return;
  }
  const bool controller = bindDevice_ == BindDevice::kJoystick && (c.buttonAccepted || c.analogAccepted);
  if (!controller) {
    CloseChange();
    return;
  }
  if (c.buttonAccepted) gameMode_ = GameMode::kPlayer;
  if (CheckIfFunctionBound()) {
    BindController();
    CloseChange();
    return;
  }
  // A declined replacement keeps the dialog capturing with a cleared state.
  ChangeDialogState kept = change_;
  CloseChange();
  change_.open = true;
  change_.heading = kept.heading;
  change_.prompt = kept.prompt;
  change_.joystickOnly = kept.joystickOnly;
  change_.povOnly = kept.povOnly;
  change_.requiredDevice = kept.requiredDevice;
  change_.unbindShown = kept.unbindShown;
}

void BindingTool::DialogUnbind() {
  if (!change_.open) return;
  changesMade_ = true;
  BindKey("", "");
  CloseChange();
}

void BindingTool::DialogGoThere() {
  const int index = change_.assignedKeyIndex - 1;
  CloseChange();
  if (index >= 0) ClickKeyFunction(index, false);
}

void BindingTool::DialogCancel() { CloseChange(); }

void BindingTool::ResolveDevice() {
  const auto& devices = tables_.devices;
  if (deviceNum_ >= 1 && deviceNum_ <= static_cast<int>(devices.size()) &&
      devices[static_cast<std::size_t>(deviceNum_ - 1)].type == joyXmlName_)
    return;
  for (std::size_t d = 0; d < devices.size(); ++d)
    if (devices[d].type == joyXmlName_) deviceNum_ = static_cast<int>(d + 1);
}

std::vector<Entry>& BindingTool::Mode(GameMode mode) {
  noEntries_.clear();
  if (deviceNum_ < 1 || deviceNum_ > static_cast<int>(tables_.devices.size())) return noEntries_;
  Device& d = tables_.devices[static_cast<std::size_t>(deviceNum_ - 1)];
  return mode == GameMode::kGunner ? d.gunner : d.player;
}

Entry* BindingTool::EntryAt(GameMode mode, int row) {
  std::vector<Entry>& list = Mode(mode);
  if (mode == GameMode::kGunner) {
    // The gunner list shows axis entries only.
    int shown = -1;
    for (Entry& e : list)
      if (e.kind == Kind::kAxis && ++shown == row) return &e;
    return nullptr;
  }
  return row >= 0 && row < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(row)] : nullptr;
}

bool BindingTool::CheckIfFunctionBound() {
  ResolveDevice();
  const char* word = capturedKind_ == Kind::kPov ? "POV" : KindWord(capturedKind_);
  Entry shown;
  shown.kind = capturedKind_;
  shown.id = capturedId_;
  for (const Entry& e : Mode(gameMode_)) {
    if (e.kind != capturedKind_ || e.id != capturedId_ || e.action.empty()) continue;
    if (!Ask(std::string(word) + " " + ShownId(shown) + " is already Bound to " + e.desc + " Continue?"))
      return false;
  }
  return true;
}

bool BindingTool::BindController() {
  bindingBusy_ = true;
  struct Done {
    BindingTool& t;
    ~Done() {
      t.bindKind_ = Kind::kNone;
      t.bindingBusy_ = false;
    }
  } done{*this};
  ResolveDevice();
  const bool slot = deviceNum_ >= 1 && deviceNum_ <= static_cast<int>(tables_.devices.size()) &&
                    tables_.devices[static_cast<std::size_t>(deviceNum_ - 1)].type == joyXmlName_;
  if (!slot) {
    Tell("Binding Failed - Ensure you do not have duplicated Controller Devices!!");
    return false;
  }
  if (capturedKind_ == Kind::kButton) {
    const int n = Number(capturedId_);
    if (n < 1 || n > static_cast<int>(kMaxButtons)) {
      Tell("Binding Failed - Only 32 Buttons Supported!!");
      return false;
    }
  }
  std::vector<Entry>& list = Mode(gameMode_);
  Entry e;
  std::size_t index = list.size();
  if (gameMode_ == GameMode::kGunner) {
    index = selAxisFunction_ == "Elevate Gun" ? 1 : 0;
    if (index > list.size()) index = list.size();
  } else {
    for (std::size_t j = 0; j < list.size(); ++j) {
      if (list[j].kind == capturedKind_ && list[j].id == capturedId_) {
        index = j;
        break;
      }
    }
  }
  if (index < list.size()) e = list[index];
  // A new entry is refused before it is added, so the list rows stay in step with the entries.
  if (index == list.size() && list.size() >= kMaxModeEntries) {
    Tell("Binding Failed - no more than 200 bindings in one game mode!!");
    return false;
  }
  e.kind = capturedKind_;
  e.id = capturedId_;
  if (e.o4Use.empty()) e.o4Use = "O4Use=y";
  if (capturedKind_ == Kind::kButton) {
    const Entry& f = tables_.keyboardPlayer[static_cast<std::size_t>(selKeyIndex_)];
    e.action = f.action;
    e.desc = f.desc;
    e.category = f.category;
    if (e.repCnt.empty()) e.repCnt = "0";
  } else {
    const AxisFunction* f = FindAxisFunction(selAxisFunction_);
    if (!f) return false;
    e.action = f->action;
    e.desc = f->text;
    e.category = f->category;
    e.scale = capturedKind_ == Kind::kAxis ? f->scale : "";
    e.nullzone = capturedKind_ == Kind::kAxis ? f->nullzone : "";
  }
  if (index < list.size())
    list[index] = e;
  else
    list.push_back(e);
  selectedBindingRow_ = static_cast<int>(index);
  for (int r = 0; r < static_cast<int>(selector_.size()); ++r)
    if (selectorController_[static_cast<std::size_t>(r)] + 1 == captureDevice_) selectedRow_ = r;
  return true;
}

void BindingTool::BindKey(const std::string& key, const std::string& mod) {
  if (selKeyIndex_ < 0 || selKeyIndex_ >= static_cast<int>(tables_.keyboardPlayer.size())) return;
  Entry& e = tables_.keyboardPlayer[static_cast<std::size_t>(selKeyIndex_)];
  e.id = key;
  e.mod = mod;
  selectedKeyRow_ = selKeyIndex_;
  bindKind_ = Kind::kNone;
}

// ------------------------------------------------------------------ advanced options dialog

void BindingTool::CloseAdvanced() { advanced_ = AdvancedDialogState{}; }

void BindingTool::ClickBinding(int row, GameMode mode) {
  if (connected_.empty() || row < 0 || bindingBusy_) return;
  gameMode_ = mode;
  Entry* e = EntryAt(mode, row);
  if (!e || e->action.empty() || (mode == GameMode::kGunner && e->kind == Kind::kPov)) return;
  CloseChange();
  CloseAdvanced();
  selectedBindingRow_ = row;
  advancedMode_ = mode;
  advancedRow_ = row;
  AdvancedDialogState& a = advanced_;
  a.open = true;
  const std::string head = std::string(KindWord(e->kind)) + " " + e->id + ": " + e->desc;
  if (e->kind == Kind::kButton) {
    a.values = AdvancedDialogState::Values::kCount;
    a.repCnt = Number(e->repCnt);
    a.heading = head + "\r\nCurrent Repeat Rate : " + (e->repCnt.empty() ? "0" : e->repCnt);
    a.newFunction = "Set the New Repeat Value for this Button 0,1 or 2";
  } else if (e->kind == Kind::kAxis) {
    a.values = AdvancedDialogState::Values::kScale;
    a.scale = Number(e->scale);
    a.nullzone = Number(e->nullzone);
    a.heading = head + "\r\nCurrent Scale Value : " + std::to_string(a.scale) +
                "\r\nCurrent NullZone Value : " + std::to_string(a.nullzone);
    a.newFunction = "Set the New Scale and Nullzone Values\r\nfor this Axis (0-200)";
  } else {
    a.heading = head;
  }
}

void BindingTool::AdvancedStep(Step step) {
  AdvancedDialogState& a = advanced_;
  if (!a.open) return;
  // Single steps move a value towards its range and stop at the bound; fast steps clamp.
  auto single = [&a](int& v, int delta, int low, int high) {
    if ((delta > 0 && v < high) || (delta < 0 && v > low)) {
      v += delta;
      a.okShown = true;
    }
  };
  auto fast = [&a](int& v, int delta, int low, int high) {
    v += delta;
    if (delta > 0 && v > high) v = high;
    if (delta < 0 && v < low) v = low;
    a.okShown = true;
  };
  // The null zone is a width and stays 0 to 200; the scale's sign inverts the axis.
  constexpr int kScaleLow = -200, kHigh = 200, kNullLow = 0;
  switch (step) {
    case Step::kUp:
      single(a.repCnt, 1, 0, 2);
      break;
    case Step::kDown:
      single(a.repCnt, -1, 0, 2);
      break;
    case Step::kScUp:
      single(a.scale, 1, kScaleLow, kHigh);
      break;
    case Step::kScDown:
      single(a.scale, -1, kScaleLow, kHigh);
      break;
    case Step::kScUpF:
      fast(a.scale, 10, kScaleLow, kHigh);
      break;
    case Step::kScDownF:
      fast(a.scale, -10, kScaleLow, kHigh);
      break;
    case Step::kNzUp:
      single(a.nullzone, 1, kNullLow, kHigh);
      break;
    case Step::kNzDown:
      single(a.nullzone, -1, kNullLow, kHigh);
      break;
    case Step::kNzUpF:
      fast(a.nullzone, 10, kNullLow, kHigh);
      break;
    case Step::kNzDownF:
      fast(a.nullzone, -10, kNullLow, kHigh);
      break;
    case Step::kInvert:
      a.scale = -a.scale;
      a.okShown = true;
      break;
  }
}

void BindingTool::AdvancedOk() {
  if (!advanced_.open) return;
  changesMade_ = true;
  if (Entry* e = EntryAt(advancedMode_, advancedRow_)) {
    if (advanced_.values == AdvancedDialogState::Values::kCount) e->repCnt = std::to_string(advanced_.repCnt);
    if (advanced_.values == AdvancedDialogState::Values::kScale) {
      e->scale = std::to_string(advanced_.scale);
      e->nullzone = std::to_string(advanced_.nullzone);
    }
  }
  CloseAdvanced();
}

void BindingTool::AdvancedUnbind() {
  if (!advanced_.open) return;
  changesMade_ = true;
  if (Entry* e = EntryAt(advancedMode_, advancedRow_)) {
    e->action.clear();
    e->desc.clear();
    if (e->kind == Kind::kButton) {
      e->repCnt = "0";
      e->category = "KeyCategory";
    } else if (e->kind == Kind::kPov) {
      e->category = "KeyCategory";
    }
  }
  CloseAdvanced();
}

void BindingTool::AdvancedCancel() { CloseAdvanced(); }

// ------------------------------------------------------------------ file functions

bool BindingTool::WriteFiles(const std::vector<std::string>& targets) {
  if (!tablesRead_) {
    s_.log.Write("!!DRAVKEYS Not saved: no controls file was read");
    s_.dialogs.MsgBox(
        "Not Saved! No key file could be read, so there are no bindings to save; the files on disk are as "
        "they were.",
        MsgButtons::kOk, MsgIcon::kCritical, kTitle);
    return false;
  }
  const WriteResult w = WriteControlsFile(tables_);
  if (!w.Ok()) {
    s_.log.Write("!!DRAVKEYS Not saved: " + w.error);
    s_.dialogs.MsgBox("Not Saved! " + w.error, MsgButtons::kOk, MsgIcon::kCritical, kTitle);
    return false;
  }
  for (const std::string& target : targets) {
    const std::string folder = target.substr(0, target.find_last_of('\\'));
    (void)s_.fs.CreateFolders(folder);
    const files::FileStatus st = s_.fs.WriteLinesAtomic(target, w.lines);
    if (st.Ok()) {
      s_.log.Write("**DRAVKEYS Written: " + s_.fs.ShownPath(target));
      continue;
    }
    s_.log.Write("!!DRAVKEYS Could not write " + s_.fs.ShownPath(target) + ": " + st.Message());
    // The log copy is only a copy: the controls file itself decides whether the save worked.
    if (target == paths_.LogCopy()) continue;
    s_.dialogs.MsgBox(
        "Not Saved! " + s_.fs.ShownPath(target) +
            " could not be written; the file there is as it was. Check that you may write to it.",
        MsgButtons::kOk, MsgIcon::kCritical, kTitle);
    return false;
  }
  return true;
}

void BindingTool::Save() {
  if (!Ask("Save Settings?")) return;
  if (!WriteFiles({paths_.ControlsFile(), paths_.LogCopy()})) return;
  Tell("Saved!");
  changesMade_ = false;
  devicesAdded_ = false;
}

void BindingTool::Backup() {
  if (!Ask("Backup Settings?")) return;
  if (WriteFiles({paths_.Backup()})) Tell("Backed Up!");
}

void BindingTool::ReadAgain(const std::string& path, const char* question, const char* confirmation,
                            const std::string& missing) {
  if (!Ask(question)) return;
  // A file that is not there is told as such, with what the player can do, not as a read error.
  if (!s_.fs.FileExists(path)) {
    s_.log.Write("!!DRAVKEYS Nothing read: " + s_.fs.ShownPath(path) + " does not exist");
    s_.dialogs.MsgBox(missing + " Your bindings are as they were.", MsgButtons::kOk, MsgIcon::kExclamation,
                      kTitle);
    return;
  }
  selectedBindingRow_ = -1;
  xcaLoaded_ = false;
  if (!ReadFile(path).loaded) {
    Tell("Nothing was read: the bindings are as they were.");
    return;
  }
  Tell(confirmation);
  changesMade_ = true;
}

void BindingTool::Retrieve() {
  ReadAgain(paths_.Backup(), "Retrieve Backup?", "Retrieved!",
            "There is no backup to retrieve: " + s_.fs.ShownPath(paths_.Backup()) +
                " has not been made yet. Press Backup to keep a copy of the bindings you have now; "
                "Retrieve then brings that copy back.");
}

void BindingTool::ResetAll() {
  ReadAgain(paths_.Defaults(), "Reset Everything to Default?", "All Bindings have been Reset to Default!",
            "The default bindings cannot be read: " + s_.fs.ShownPath(paths_.Defaults()) +
                " is missing. Install DRAVKeys again to bring it back.");
}

void BindingTool::ResetControllersOnly() {
  if (!Ask("Reset All Bindings on All Controllers (Note: Keyboard Bindings will not be reset)")) return;
  devicesReset_ = true;
  NewControllersCheck();
  // The keyboard bindings on screen stay, saved or not; only the controllers are renewed.
  const std::vector<Entry> player = tables_.keyboardPlayer, m3d = tables_.keyboardM3D;
  selectedBindingRow_ = -1;
  xcaLoaded_ = false;
  devicesReset_ = true;
  const ReadOutcome o = ReadFile(paths_.ControlsFile(), true);
  devicesReset_ = false;
  if (!o.loaded) {
    Tell("Nothing was read: the bindings are as they were.");
    return;
  }
  tables_.keyboardPlayer = player;
  tables_.keyboardM3D = m3d;
  Tell("All Controller Bindings other than the Keyboard Bindings have been Reset!");
  changesMade_ = true;
}

void BindingTool::NewControllersCheck() {
  const std::size_t before = connected_.size();
  DetectControllers();
  if (connected_.size() != before) {
    xcaLoaded_ = false;
    // Unsaved changes are kept: the bindings on screen are fitted to the controllers anew.
    const bool keep = changesMade_;
    const WriteResult onScreen = WriteControlsFile(tables_);
    ReadFile(paths_.ControlsFile(), false, keep && onScreen.Ok() ? &onScreen.lines : nullptr);
    if (keep) changesMade_ = true;
    if (!connected_.empty()) SelectController(0);
  } else if (!devicesReset_) {
    Tell("No New Controllers found!");
  }
  devicesReset_ = false;
}

void BindingTool::Help() {
  Tell(
      "Select the Joystick/Controller you want to configure in the pull down List.\r\n"
      "To Bind a Gunner/Pilot Axis Function to a Controller Axis, click on the Function in the Gunner or "
      "Pilot Axis "
      "Function List - (Blue Items).\r\n"
      "To Bind a Control Function to a Controller Button, click on the Function in the Control Function List "
      "or "
      "Filtered List - (Blue Items).\r\n"
      "To Edit or UnBind an existing Controller Axis or Button assignment, click on the Axis or Button in "
      "the Current "
      "Selected Controller - All Controller Bindings List - (Green Items).\r\n"
      "If using Multiple Joysticks/Controllers always ensure you UnBind Axis and Button Bindings not "
      "required!");
}

void BindingTool::Close() {
  bool save = false;
  if (changesMade_) {
    save = Ask("Save Changes?", "Warning");
  } else if (devicesAdded_) {
    std::string text = "Save Additional Device(s): \r\n";
    for (const std::string& n : addedDevices_) text += n + "\r\n";
    save = Ask(text, "Warning");
  }
  if (save && WriteFiles({paths_.ControlsFile(), paths_.LogCopy()})) {
    Tell("Saved!");
    changesMade_ = false;
    devicesAdded_ = false;
  }
}

}  // namespace drav::keys
