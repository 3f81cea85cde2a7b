#include "platform/dialogs/ScriptedDialogs.h"

#include <stdexcept>

namespace drav::dialogs {

const char* kindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::MsgBox: return "MsgBox";
    case DialogKind::Message: return "VRTMessage";
    case DialogKind::MessageLarge: return "VRTMessageLarge";
    case DialogKind::MessageSmall: return "VRTMessageSmall";
    case DialogKind::Confirm: return "VRTConfirm";
    case DialogKind::DataInput: return "VRTDataInput";
    case DialogKind::ListSelect: return "VRTListSelect";
    case DialogKind::Busy: return "VRTDialogue";
    case DialogKind::Wait: return "VRTDialogue2";
  }
  return "?";
}

std::vector<std::string> ScriptedDialogs::texts() const {
  std::vector<std::string> out;
  for (const auto& d : shown_) out.push_back(d.text);
  return out;
}

const ShownDialog& ScriptedDialogs::last() const {
  if (shown_.empty()) throw std::logic_error("no dialog was shown");
  return shown_.back();
}

DialogAnswer ScriptedDialogs::next(DialogAnswer fallback) {
  if (!answers_.empty()) {
    DialogAnswer a = std::move(answers_.front());
    answers_.pop_front();
    return a;
  }
  if (strict_) throw std::logic_error("unscripted dialog: " + shown_.back().text);
  return fallback;
}

MsgResult ScriptedDialogs::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon, const std::string& title) {
  shown_.push_back({DialogKind::MsgBox, text, title, icon, buttons, {}, {}, false});
  if (!msgBoxAnswers_.empty()) {
    const MsgResult r = msgBoxAnswers_.front();
    msgBoxAnswers_.pop_front();
    return r;
  }
  if (strict_) throw std::logic_error("unscripted message box: " + text);
  return (buttons == MsgButtons::Ok || buttons == MsgButtons::OkCancel) ? MsgResult::Ok : MsgResult::Yes;
}

DialogAnswer ScriptedDialogs::showMessage(DialogKind kind, const std::string& text) {
  shown_.push_back({kind, text, {}, MsgIcon::None, MsgButtons::Ok, {}, {}, false});
  return next(DialogAnswer::yes());
}

DialogAnswer ScriptedDialogs::confirm(const std::string& text) {
  shown_.push_back({DialogKind::Confirm, text, {}, MsgIcon::None, MsgButtons::YesNo, {}, {}, false});
  return next(DialogAnswer::yes());
}

DialogAnswer ScriptedDialogs::dataInput(const std::string& text, const std::string& defaultData) {
  shown_.push_back({DialogKind::DataInput, text, {}, MsgIcon::None, MsgButtons::Ok, defaultData, {}, false});
  return next(DialogAnswer::input(defaultData));
}

DialogAnswer ScriptedDialogs::listSelect(const std::string& text, const std::vector<std::string>& entries) {
  shown_.push_back({DialogKind::ListSelect, text, {}, MsgIcon::None, MsgButtons::Ok, {}, entries, false});
  return next(DialogAnswer::yes());
}

void ScriptedDialogs::showBusy(const std::string& text) {
  shown_.push_back({DialogKind::Busy, text, {}, MsgIcon::None, MsgButtons::Ok, {}, {}, false});
  busyOpen_ = true;
}

void ScriptedDialogs::closeBusy() {
  busyOpen_ = false;
  for (auto& d : shown_)
    if (d.kind == DialogKind::Busy) d.closed = true;
}

void ScriptedDialogs::showWait(const std::string& text) {
  shown_.push_back({DialogKind::Wait, text, {}, MsgIcon::None, MsgButtons::Ok, {}, {}, false});
  waitOpen_ = true;
}

void ScriptedDialogs::closeWait() {
  waitOpen_ = false;
  for (auto& d : shown_)
    if (d.kind == DialogKind::Wait) d.closed = true;
}

}  // namespace drav::dialogs
