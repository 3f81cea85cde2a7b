#include "platform/dialogs/ScriptedDialogs.h"

#include <stdexcept>

namespace drav::dialogs {

std::string BusyStepText(int step, int steps) {
  return "Step " + std::to_string(step) + " of " + std::to_string(steps);
}

const char* KindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::kMsgBox:
      return "MsgBox";
    case DialogKind::kMessage:
      return "VRTMessage";
    case DialogKind::kMessageLarge:
      return "VRTMessageLarge";
    case DialogKind::kMessageSmall:
      return "VRTMessageSmall";
    case DialogKind::kConfirm:
      return "VRTConfirm";
    case DialogKind::kDataInput:
      return "VRTDataInput";
    case DialogKind::kListSelect:
      return "VRTListSelect";
    case DialogKind::kBusy:
      return "VRTDialogue";
    case DialogKind::kWait:
      return "VRTDialogue2";
  }
  return "?";
}

std::vector<std::string> ScriptedDialogs::Texts() const {
  std::vector<std::string> out;
  for (const auto& d : shown_) out.push_back(d.text);
  return out;
}

const ShownDialog& ScriptedDialogs::Last() const {
  if (shown_.empty()) throw std::logic_error("no dialog was shown");
  return shown_.back();
}

DialogAnswer ScriptedDialogs::Next(DialogAnswer fallback) {
  for (const auto& [part, answer] : rules_)
    if (shown_.back().text.find(part) != std::string::npos) return answer;
  if (!answers_.empty()) {
    DialogAnswer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
  }
  if (strict_) throw std::logic_error("unscripted dialog: " + shown_.back().text);
  return fallback;
}

MsgResult ScriptedDialogs::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::string& title) {
  shown_.push_back({DialogKind::kMsgBox, text, title, icon, buttons, {}, {}, false});
  if (!msgBoxAnswers_.empty()) {
    const MsgResult r = msgBoxAnswers_.front();
    msgBoxAnswers_.pop_front();
    return r;
  }
  if (strict_) throw std::logic_error("unscripted message box: " + text);
  return (buttons == MsgButtons::kOk || buttons == MsgButtons::kOkCancel) ? MsgResult::kOk : MsgResult::kYes;
}

DialogAnswer ScriptedDialogs::ShowMessage(DialogKind kind, const std::string& text) {
  shown_.push_back({kind, text, {}, MsgIcon::kNone, MsgButtons::kOk, {}, {}, false});
  return Next(DialogAnswer::Yes());
}

DialogAnswer ScriptedDialogs::Confirm(const std::string& text) {
  shown_.push_back({DialogKind::kConfirm, text, {}, MsgIcon::kNone, MsgButtons::kYesNo, {}, {}, false});
  return Next(DialogAnswer::Yes());
}

DialogAnswer ScriptedDialogs::DataInput(const std::string& text, const std::string& defaultData) {
  shown_.push_back(
      {DialogKind::kDataInput, text, {}, MsgIcon::kNone, MsgButtons::kOk, defaultData, {}, false});
  return Next(DialogAnswer::Input(defaultData));
}

DialogAnswer ScriptedDialogs::ListSelect(const std::string& text, const std::vector<std::string>& entries) {
  shown_.push_back({DialogKind::kListSelect, text, {}, MsgIcon::kNone, MsgButtons::kOk, {}, entries, false});
  return Next(DialogAnswer::Yes());
}

void ScriptedDialogs::ShowBusy(const std::string& text) {
  shown_.push_back({DialogKind::kBusy,
                    text,
                    {},
                    MsgIcon::kNone,
                    MsgButtons::kOk,
                    {},
                    {},
                    false,
                    step_.first,
                    step_.second});
  busyOpen_ = true;
}

void ScriptedDialogs::CloseBusy() {
  busyOpen_ = false;
  for (auto& d : shown_)
    if (d.kind == DialogKind::kBusy) d.closed = true;
}

void ScriptedDialogs::ShowWait(const std::string& text) {
  shown_.push_back({DialogKind::kWait, text, {}, MsgIcon::kNone, MsgButtons::kOk, {}, {}, false});
  waitOpen_ = true;
}

void ScriptedDialogs::CloseWait() {
  waitOpen_ = false;
  for (auto& d : shown_)
    if (d.kind == DialogKind::kWait) d.closed = true;
}

void ScriptedDialogs::ShowBusyStep(int step, int steps) {
  step_ = {step, steps};
  busySteps_.push_back(step_);
}

void ScriptedDialogs::EndBusySteps() {
  if (step_ == std::pair{0, 0}) return;
  step_ = {0, 0};
  busySteps_.push_back(step_);
}

}  // namespace drav::dialogs
