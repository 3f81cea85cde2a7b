#pragma once
// Message boxes and the manager's own dialog boxes, behind one interface so that tests answer
// them from a script and never block on a window. Texts are Windows-1252 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace drav::dialogs {

// The toolkit's plain message box.
enum class MsgIcon { None, Critical, Exclamation, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

// The manager's dialog boxes, by form.
enum class DialogKind {
  MsgBox,         // plain message box
  Message,        // VRTMessage: OK box
  MessageLarge,   // VRTMessageLarge
  MessageSmall,   // VRTMessageSmall
  Confirm,        // VRTConfirm: yes / no
  DataInput,      // VRTDataInput: text entry
  ListSelect,     // VRTListSelect
  Busy,           // VRTDialogue: busy box, not blocking
  Wait,           // VRTDialogue2: please-wait panel, not blocking
};

const char* kindName(DialogKind kind);

// What an answer box leaves in GResponseYes / GResponseNo / GResponseCancel (-1 or 0) and
// GDataInputText. A yes/no box closed by losing the focus leaves all three 0.
struct DialogAnswer {
  int16_t responseYes = 0;
  int16_t responseNo = 0;
  int16_t responseCancel = 0;
  std::string dataInputText;
  std::optional<int> listIndex;  // ListSelect: the entry chosen (0-based), if any

  static DialogAnswer yes() { return {-1, 0, 0, {}, {}}; }
  static DialogAnswer no() { return {0, -1, 0, {}, {}}; }
  static DialogAnswer cancel() { return {0, 0, -1, {}, {}}; }
  static DialogAnswer none() { return {}; }
  static DialogAnswer input(std::string text) { return {-1, 0, 0, std::move(text), {}}; }
  static DialogAnswer choose(int index) { return {-1, 0, 0, {}, index}; }
};

class DialogService {
 public:
  virtual ~DialogService() = default;

  virtual MsgResult MsgBox(const std::string& text, MsgButtons buttons = MsgButtons::Ok,
                           MsgIcon icon = MsgIcon::None, const std::string& title = {}) = 0;

  // Modal answer boxes. `kind` of showMessage is Message, MessageLarge or MessageSmall.
  virtual DialogAnswer showMessage(DialogKind kind, const std::string& text) = 0;
  virtual DialogAnswer confirm(const std::string& text) = 0;
  virtual DialogAnswer dataInput(const std::string& text, const std::string& defaultData) = 0;
  virtual DialogAnswer listSelect(const std::string& text, const std::vector<std::string>& entries) = 0;

  // Boxes that show themselves without blocking; a second show replaces the text.
  virtual void showBusy(const std::string& text) = 0;
  virtual void closeBusy() = 0;
  virtual void showWait(const std::string& text) = 0;
  virtual void closeWait() = 0;
};

}  // namespace drav::dialogs
