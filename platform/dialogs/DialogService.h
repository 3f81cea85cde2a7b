#pragma once
// Message boxes and the manager's own dialog boxes, behind one interface so that tests answer
// them from a script and never block on a window. Texts are Windows-1252 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drav::dialogs {

// The toolkit's plain message box.
enum class MsgIcon { kNone, kCritical, kExclamation, kInformation, kQuestion };
enum class MsgButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class MsgResult { kOk, kCancel, kYes, kNo };

// The manager's dialog boxes, by form.
enum class DialogKind {
  kMsgBox,        // plain message box
  kMessage,       // VRTMessage: OK box
  kMessageLarge,  // VRTMessageLarge
  kMessageSmall,  // VRTMessageSmall
  kConfirm,       // VRTConfirm: yes / no
  kDataInput,     // VRTDataInput: text entry
  kListSelect,    // VRTListSelect
  kBusy,          // VRTDialogue: busy box, not blocking
  kWait,          // VRTDialogue2: please-wait panel, not blocking
};

const char* KindName(DialogKind kind);

// What an answer box leaves in GResponseYes / GResponseNo / GResponseCancel (-1 or 0) and
// GDataInputText. A yes/no box closed by losing the focus leaves all three 0.
struct DialogAnswer {
  int16_t responseYes = 0;
  int16_t responseNo = 0;
  int16_t responseCancel = 0;
  std::string dataInputText;
  std::optional<int> listIndex;  // ListSelect: the entry chosen (0-based), if any

  static DialogAnswer Yes() { return {-1, 0, 0, {}, {}}; }
  static DialogAnswer No() { return {0, -1, 0, {}, {}}; }
  static DialogAnswer Cancel() { return {0, 0, -1, {}, {}}; }
  static DialogAnswer None() { return {}; }
  static DialogAnswer Input(std::string text) { return {-1, 0, 0, std::move(text), {}}; }
  static DialogAnswer Choose(int index) { return {-1, 0, 0, {}, index}; }
};

class DialogService {
 public:
  virtual ~DialogService() = default;

  virtual MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::kOk,
                           MsgIcon icon = MsgIcon::kNone, const std::string& title = {}) = 0;

  // Modal answer boxes. `kind` of showMessage is Message, MessageLarge or MessageSmall.
  virtual DialogAnswer ShowMessage(DialogKind kind, const std::string& text) = 0;
  virtual DialogAnswer Confirm(const std::string& text) = 0;
  virtual DialogAnswer DataInput(const std::string& text, const std::string& defaultData) = 0;
  virtual DialogAnswer ListSelect(const std::string& text, const std::vector<std::string>& entries) = 0;

  // Boxes that show themselves without blocking; a second show replaces the text.
  virtual void ShowBusy(const std::string& text) = 0;
  virtual void CloseBusy() = 0;
  virtual void ShowWait(const std::string& text) = 0;
  virtual void CloseWait() = 0;

  // A long wait told in steps: from here until EndBusySteps the busy box shows, under whatever
  // prompt its callers give it, "Step <step> of <steps>" and a bar of the steps done before it.
  // The count outlives the busy box's closes and reopenings inside the wait.
  virtual void ShowBusyStep(int step, int steps) = 0;
  virtual void EndBusySteps() = 0;
};

// The step text of a wait told in steps: "Step 2 of 5".
std::string BusyStepText(int step, int steps);

// A wait of `steps` steps told through the busy box for as long as the object lives, however
// its owner leaves.
class BusySteps {
 public:
  BusySteps(DialogService& dialogs, int steps) : dialogs_(dialogs), steps_(steps) {}
  ~BusySteps() { dialogs_.EndBusySteps(); }
  BusySteps(const BusySteps&) = delete;
  BusySteps& operator=(const BusySteps&) = delete;
  void Step(int step) { dialogs_.ShowBusyStep(step, steps_); }

 private:
  DialogService& dialogs_;
  int steps_;
};

// The busy box shown with `text` for as long as the object lives: closed however its owner leaves,
// so that no box is left over a screen once the wait is done.
class BusyBox {
 public:
  BusyBox(DialogService& dialogs, const std::string& text) : dialogs_(dialogs) { dialogs_.ShowBusy(text); }
  ~BusyBox() { dialogs_.CloseBusy(); }
  BusyBox(const BusyBox&) = delete;
  BusyBox& operator=(const BusyBox&) = delete;

 private:
  DialogService& dialogs_;
};

}  // namespace drav::dialogs
