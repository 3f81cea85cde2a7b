#pragma once
// Test double: answers every dialog from a queue and records what was shown, so tests assert
// exact texts. Never opens a window.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialogs/DialogService.h"

namespace drav::dialogs {

struct ShownDialog {
  DialogKind kind;
  std::string text;
  std::string title;                     // MsgBox only
  MsgIcon icon = MsgIcon::kNone;         // MsgBox only
  MsgButtons buttons = MsgButtons::kOk;  // MsgBox only
  std::string defaultData;               // DataInput only
  std::vector<std::string> entries;      // ListSelect only
  bool closed = false;                   // Busy / Wait: closed since
  int step = 0, steps = 0;               // Busy: the wait's step when shown (0 of 0: none)
};

class ScriptedDialogs final : public DialogService {
 public:
  // Queued answers are taken in order, whatever box asks. Without one, a message box answers its
  // first button, an answer box answers yes/OK (the data input with its default text) - unless
  // strict, where an unscripted box throws std::logic_error.
  void QueueMsgBox(MsgResult result) { msgBoxAnswers_.push_back(result); }
  void Queue(DialogAnswer answer) { answers_.push_back(std::move(answer)); }
  // Every answer box whose text holds `part` is answered with `answer`, whatever is queued.
  void AnswerWhenShown(std::string part, DialogAnswer answer) {
    rules_.emplace_back(std::move(part), std::move(answer));
  }
  void SetStrict(bool strict) { strict_ = strict; }

  const std::vector<ShownDialog>& Shown() const { return shown_; }
  std::vector<std::string> Texts() const;  // text of every dialog shown, in order
  const ShownDialog& Last() const;         // throws std::logic_error when none shown
  void Clear() { shown_.clear(); }
  std::size_t pendingAnswers() const { return answers_.size() + msgBoxAnswers_.size(); }
  bool BusyOpen() const { return busyOpen_; }
  bool WaitOpen() const { return waitOpen_; }
  // Every step a wait was told of, in order ({0, 0} for each end), and the step in effect.
  const std::vector<std::pair<int, int>>& BusySteps() const { return busySteps_; }
  std::pair<int, int> BusyStep() const { return step_; }

  MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::kOk,
                   MsgIcon icon = MsgIcon::kNone, const std::string& title = {}) override;
  DialogAnswer ShowMessage(DialogKind kind, const std::string& text) override;
  DialogAnswer Confirm(const std::string& text) override;
  DialogAnswer DataInput(const std::string& text, const std::string& defaultData) override;
  DialogAnswer ListSelect(const std::string& text, const std::vector<std::string>& entries) override;
  void ShowBusy(const std::string& text) override;
  void CloseBusy() override;
  void ShowWait(const std::string& text) override;
  void CloseWait() override;
  void ShowBusyStep(int step, int steps) override;
  void EndBusySteps() override;

 private:
  DialogAnswer Next(DialogAnswer fallback);
  std::deque<DialogAnswer> answers_;
  std::vector<std::pair<std::string, DialogAnswer>> rules_;
  std::deque<MsgResult> msgBoxAnswers_;
  std::vector<ShownDialog> shown_;
  bool strict_ = false;
  bool busyOpen_ = false;
  bool waitOpen_ = false;
  std::vector<std::pair<int, int>> busySteps_;
  std::pair<int, int> step_{0, 0};
};

}  // namespace drav::dialogs
