#pragma once
// The binding tool without its screens: the connected controllers, the binding tables, the pending
// binding, the change-function and advanced options dialogs' state, the binding operations and the
// file functions. The Qt window and its dialogs show this state and forward clicks and keys to it;
// a timer feeds it controller snapshots (PollControllers) and runs the change dialog's passes.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "keybinder/Beeper.h"
#include "keybinder/Capture.h"
#include "keybinder/ControllerBackend.h"
#include "keybinder/ControlsFile.h"
#include "keybinder/ControlsReader.h"
#include "platform/dialogs/DialogService.h"
#include "platform/files/FileSystem.h"
#include "platform/settings/SettingsStore.h"

namespace drav::keys {

inline constexpr const char* kVersion = "V2.4";
inline constexpr const char* kCaption = "Brellmoor Function Bindings V2.4";

struct ToolPaths {
  std::string installFolder;  // VED3Path
  std::string dataFolder, defaultFolder, logFolder;
  std::string ControlsFile() const { return dataFolder + "\\DRAVKeys.xca"; }
  std::string LogCopy() const { return logFolder + "\\DRAVKeys.log"; }
  std::string Backup() const { return defaultFolder + "\\DRAVBackupKeys.xca"; }
  std::string Defaults() const { return defaultFolder + "\\DefaultKeys.xca"; }
};

// The folders from the settings store: the install folder the manager stores ("VED3Path"), the
// per-user folder under the roaming application data folder, the log folder beside the install
// folder.
ToolPaths PathsFromSettings(settings::SettingsStore& store);

struct ToolServices {
  files::FileSystem& fs;
  dialogs::DialogService& dialogs;
  KeysLog& log;
  Beeper& beeper;
};

// The category list's items after the file's categories (kFileCategories).
inline constexpr const char* kCategoryFilters[] = {"All", "None"};

enum class GameMode { kPlayer, kGunner };
enum class BindDevice { kNone, kKeyboard, kJoystick };

// The change-function dialog ("Re Assign Binding").
struct ChangeDialogState {
  bool open = false;
  std::string heading, prompt, newFunction, errorNote, currentBound;
  bool unbindShown = false, okShown = false, goThereShown = false, errorNoteShown = false,
       currentBoundShown = false;
  bool joystickOnly = false, povOnly = false;
  int requiredDevice = 0;
  std::string keyMod, keyName, handledKeyName, handledKeyMod;
  bool keyHandled = false, keyAssigned = false, keyAccepted = false, buttonAccepted = false,
       analogAccepted = false;
  int assignedKeyIndex = 0;  // 1-based
};

// The advanced options dialog ("Edit Options").
struct AdvancedDialogState {
  bool open = false;
  std::string heading, newFunction;
  enum class Values { kNone, kCount, kScale } values = Values::kNone;
  int repCnt = 0, scale = 0, nullzone = 0;
  bool okShown = false;
};

class BindingTool {
 public:
  BindingTool(ToolServices services, ToolPaths paths, ControllerBackend& backend);

  // Start: the controllers, then the controls file. False when no file could be read (the tool
  // then ends).
  bool Start();
  void DetectControllers();
  // Reads a file into the tables (scratch, swapped on success); the main lists follow. Returns at
  // once, reading nothing, while a file read before is loaded.
  ReadOutcome ReadFile(const std::string& path, bool skipDevices = false,
                       const std::vector<std::string>* lines = nullptr);

  // --- the main window's lists
  std::vector<std::string> KeyLines() const;
  std::vector<std::string> FilteredLines() const;
  std::vector<std::string> ControllerLines() const;  // JoyBindings
  std::vector<std::string> GunnerLines() const;      // JoyBindingsGunner
  std::vector<std::string> AxisSummary() const;
  std::vector<std::string> GunnerSummary() const;
  std::string DeviceHeading() const;

  void SelectController(int row);  // JoystickSelect_Click
  void SetCategory(const std::string& category);

  // --- capture
  // Reads every controller and feeds the capture machine; refreshes the diagnostics lines. Does
  // nothing until a file has been loaded.
  void PollControllers();
  // Main window key press (virtual-key code).
  void MainKeyDown(int vk, bool shift, bool control, bool alt);

  // --- opening the change-function dialog
  void ClickKeyFunction(int row, bool filtered);  // Keys_Click, FilteredKeys_Click
  void ClickAxisFunction(const std::string& text, GameMode mode);
  // --- the change-function dialog
  void DialogKeyDown(int vk, bool shift, bool control, bool alt);
  void DialogPass();  // one polling pass
  void DialogOk();
  void DialogUnbind();
  void DialogGoThere();
  void DialogCancel();  // also the loss of focus

  // --- controller binding list click and the advanced options dialog
  void ClickBinding(int row, GameMode mode);
  enum class Step { kUp, kDown, kScUp, kScDown, kScUpF, kScDownF, kNzUp, kNzDown, kNzUpF, kNzDownF, kInvert };
  void AdvancedStep(Step step);
  void AdvancedOk();
  void AdvancedUnbind();
  void AdvancedCancel();

  // --- file functions
  void Save();
  void Backup();
  void Retrieve();
  void ResetAll();
  void ResetControllersOnly();
  void NewControllersCheck();
  void Help();
  // The window closes: the save questions.
  void Close();

  // --- state the views show
  const Bindings& Tables() const { return tables_; }
  const ToolPaths& Paths() const { return paths_; }
  const std::vector<std::string>& SelectorItems() const { return selector_; }
  int SelectedRow() const { return selectedRow_; }
  int ValidCount() const { return static_cast<int>(connected_.size()) - invalidCount_; }
  int InvalidCount() const { return invalidCount_; }
  std::size_t ConnectedCount() const { return connected_.size(); }
  const std::string& CaptureText() const { return captureText_; }
  const std::string& Category() const { return category_; }
  bool ChangesMade() const { return changesMade_; }
  bool DevicesAdded() const { return devicesAdded_; }
  const ChangeDialogState& Change() const { return change_; }
  const AdvancedDialogState& Advanced() const { return advanced_; }
  int SelectedKeyRow() const { return selectedKeyRow_; }
  int SelectedBindingRow() const { return selectedBindingRow_; }
  // Diagnostics: the selected controller's lines.
  const std::vector<std::string>& ButtonLines() const { return buttonLines_; }
  const std::vector<std::string>& HatLines() const { return hatLines_; }
  const std::vector<std::string>& AxisLines() const { return axisLines_; }
  const std::vector<std::string>& JoystickLines() const { return joystickLines_; }
  std::string SelectedName() const;
  // A note that needs no answer, for the window to show without blocking itself; empty once taken.
  std::string TakeNotice() { return std::exchange(notice_, {}); }

  // Passes for which a refusal note stays up.
  static constexpr int kErrorNotePasses = 200;

 private:
  Entry* EntryAt(GameMode mode, int row);
  std::vector<Entry>& Mode(GameMode mode);
  void ResolveDevice();
  void CheckKeyboardInput();
  void CheckControllerInput();
  bool CheckIfFunctionBound();
  void CheckIfActionBound(const std::string& desc);
  bool BindController();
  void BindKey(const std::string& key, const std::string& mod);
  void CloseChange();
  void CloseAdvanced();
  bool WriteFiles(const std::vector<std::string>& targets);
  void Tell(const std::string& text);
  bool Ask(const std::string& text, const std::string& title = kTitle);
  void ReadAgain(const std::string& path, const char* question, const char* confirmation,
                 const std::string& missing);

  ToolServices s_;
  ToolPaths paths_;
  ControllerBackend& backend_;
  CaptureMachine capture_;

  std::vector<ControllerInfo> infos_;
  std::vector<Controller> connected_;
  std::vector<std::string> selector_;
  std::vector<int> selectorController_;  // row -> 0-based controller
  int selectedRow_ = -1;
  int invalidCount_ = 0;
  int joystickId_ = 0;  // 1-based connected controller of the selection
  bool noControllerWarned_ = false;
  std::string notice_;

  Bindings tables_;
  int deviceNum_ = 0;  // 1-based slot of the selected controller
  // A file was read whole with its device checks: the gate between the start-up reading (or a
  // reload) and polling the controllers.
  bool xcaLoaded_ = false;
  // Some file was read whole: until then the tables hold nothing of the user's, and no save may
  // write them over a file.
  bool tablesRead_ = false;
  bool changesMade_ = false;
  bool devicesAdded_ = false;
  bool devicesReset_ = false;
  std::vector<std::string> addedDevices_;
  std::string category_ = "None";

  // The pending binding.
  std::string captureText_;
  Kind capturedKind_ = Kind::kNone;
  std::string capturedId_;
  int captureDevice_ = 0;  // 1-based
  std::string joyXmlName_;
  BindDevice bindDevice_ = BindDevice::kNone;
  Kind bindKind_ = Kind::kNone;
  GameMode gameMode_ = GameMode::kPlayer;
  std::string selAxisFunction_;
  std::string selFunctionDesc_;
  int selKeyIndex_ = -1;  // 0-based keyboard entry being edited
  int selectedKeyRow_ = -1;
  int selectedBindingRow_ = -1;
  bool actionBound_ = false, actionChecked_ = false;
  std::string boundTo_, thisAction_;
  int errorNoteCountdown_ = 0;
  bool bindingBusy_ = false;
  // The entry the advanced dialog edits.
  GameMode advancedMode_ = GameMode::kPlayer;
  int advancedRow_ = -1;

  ChangeDialogState change_;
  AdvancedDialogState advanced_;
  std::vector<Entry> noEntries_;  // what Mode gives while no controller slot is selected
  std::vector<std::string> buttonLines_, hatLines_, axisLines_, joystickLines_;
};

}  // namespace drav::keys
