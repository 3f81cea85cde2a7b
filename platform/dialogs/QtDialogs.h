#pragma once
// Plain Qt stand-ins for the dialog boxes (QMessageBox, QInputDialog) for the real program, until
// a screen provides its own look. Never constructed by tests that could block.

#include <memory>

#include "platform/dialogs/DialogService.h"

class QWidget;
class QLabel;

namespace drav::dialogs {

class QtDialogs final : public DialogService {
 public:
  explicit QtDialogs(QWidget* parent = nullptr);
  ~QtDialogs() override;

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
  void ShowBusyText();
  QWidget* parent_;
  std::string busyText_;
  int step_ = 0, steps_ = 0;
  std::unique_ptr<QLabel> busy_;
  std::unique_ptr<QLabel> wait_;
};

}  // namespace drav::dialogs
