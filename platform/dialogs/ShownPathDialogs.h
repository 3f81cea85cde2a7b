#pragma once
// Message texts as the player reads them: every manager path in a text ("C:\JDXWW1 Brellmoor\...")
// is shown as his own system names the file. The boxes themselves are another service's.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/DialogService.h"

namespace drav::dialogs {

// The real name of one manager path, as written when it has none; and whether a file or folder
// of that path exists.
using PathShower = std::function<std::string(std::string_view managerPath)>;
using PathExists = std::function<bool(std::string_view managerPath)>;

// `text` with each manager path ("X:\" and its components) replaced by what `shown` gives for it.
// A component before a backslash may hold spaces. The last one ends at a quote or a punctuation
// mark, and at the first space unless a longer name up to a later space exists; a full stop that
// ends a sentence is not part of it.
std::string ShowPathsIn(std::string_view text, const PathShower& shown, const PathExists& exists);

class ShownPathDialogs final : public DialogService {
 public:
  ShownPathDialogs(std::unique_ptr<DialogService> inner, PathShower shown, PathExists exists)
      : inner_(std::move(inner)), shown_(std::move(shown)), exists_(std::move(exists)) {}

  DialogService& Inner() { return *inner_; }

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
  std::string Shown(const std::string& text) const { return ShowPathsIn(text, shown_, exists_); }

  std::unique_ptr<DialogService> inner_;
  PathShower shown_;
  PathExists exists_;
};

}  // namespace drav::dialogs
