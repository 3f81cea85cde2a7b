#pragma once
// The binding tool's main window and its three modeless dialogs: thin views over BindingTool. A
// timer polls the controllers and runs the change dialog's passes; every click or key goes to the
// tool, and the views are refreshed from its state afterwards.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "keybinder/BindingTool.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QPushButton;
class QTimer;

namespace drav::keys {

class MainWindow;

// A button drawn as the dialogs' light grey label buttons.
QPushButton* LabelButton(const QString& text, const char* name, QWidget* parent, int left, int top, int width,
                         int height);

// A modeless dialog of the tool: it closes itself without a change when the main window is
// clicked, and its label buttons run one operation of the tool each.
class ToolDialog : public QDialog {
 public:
  ToolDialog(BindingTool& tool, MainWindow& main, std::function<void()> cancel, std::function<bool()> open);

 protected:
  QPushButton* Act(const char* text, const char* name, int left, int top, int width, int height,
                   std::function<void()> operation);
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

  BindingTool& tool_;
  MainWindow& main_;

 private:
  std::function<void()> cancel_;
  std::function<bool()> open_;
  bool wasActive_ = false;
};

class ChangeFunctionDialog final : public ToolDialog {
 public:
  ChangeFunctionDialog(BindingTool& tool, MainWindow& main);
  void Refresh();

  QLabel *FunctionBinding, *NewFunction, *ErrorNote, *CurrentBoundList, *CapturePrompt;
  QPushButton *OK, *Unbind, *GoToAssignedKey, *Cancel;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class AdvancedOptionsDialog final : public ToolDialog {
 public:
  AdvancedOptionsDialog(BindingTool& tool, MainWindow& main);
  void Refresh();

  QLabel *FunctionBinding, *NewFunction, *ScaleLabel, *ScValueToBeChanged, *ValueToBeChanged, *NullZoneLabel,
      *NzValueToBeChanged;
  QPushButton *ScUpF, *ScDownF, *ScUp, *ScDown, *Up, *Down, *NzUpF, *NzDownF, *NzUp, *NzDown, *Invert,
      *Unbind, *OK, *Cancel;
};

class DiagnosticsDialog final : public QDialog {
 public:
  DiagnosticsDialog(BindingTool& tool, MainWindow& main);
  void Refresh();

  QLabel* CurrentDevice;
  QListWidget *lstButton, *lstAxis, *lstHat, *Joysticks;
  QPushButton* Done;

 private:
  BindingTool& tool_;
};

class MainWindow final : public QWidget {
 public:
  explicit MainWindow(BindingTool& tool, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The first showing: the keyboard layout, the controllers, the controls file. False when no
  // controls file could be read; the window then closes.
  bool Activate();
  // Refreshes every list and text from the tool.
  void Refresh();
  // One timer step: poll, the change dialog's pass, the views.
  void Tick();
  // Opens or closes the dialogs as the tool's state says.
  void FollowDialogs();

  QListWidget *Keys, *FilteredKeys, *BindAxisFunctionsGunner, *JoyBindingsGunner, *GunnerBoundList,
      *BindAxisFunctions, *AxisBoundList, *JoyBindings;
  QComboBox *Category, *JoystickSelect;
  QPushButton *Help, *Exit, *Save, *Backup, *Retrieve, *ResetDevices, *Reset, *Test, *NewControllersCheck;
  QLabel *Capture, *KeyboardType, *DeviceBindingsHeading;
  QLineEdit *NumberOfDevices, *NumberOfInvalidDevices;
  ChangeFunctionDialog* changeDialog = nullptr;
  AdvancedOptionsDialog* advancedDialog = nullptr;
  DiagnosticsDialog* diagnosticsDialog = nullptr;
  // The no-controller note, shown beside the window once it is asked for.
  QMessageBox* notice = nullptr;
  QTimer* poll = nullptr;
  // Runs when the window has closed: the program ends.
  std::function<void()> onClosed;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Centre(QWidget* dialog);
  // Shows the tool's pending note, if any, without blocking the window.
  void ShowNotice();
  BindingTool& tool_;
  bool refreshing_ = false;
};

void SetItems(QListWidget* list, const std::vector<std::string>& items);

}  // namespace drav::keys
