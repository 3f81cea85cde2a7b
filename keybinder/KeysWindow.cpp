#include "keybinder/KeysWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "keybinder/KeyNames.h"
#include "platform/files/Win1252.h"

namespace drav::keys {

namespace {

using files::ToQString;

// Positions are in twips, 15 to the pixel at the designed size; the main window is laid out at a
// smaller scale where the screen is narrower than its design.
double twipScale = 1.0;
// 7 points of the designed 8.25: the smallest the window's places are laid out at.
constexpr double kSmallestScale = 7.0 / 8.25;
// The smallest face a word is drawn in, 7.5 points (10 pixels): below it the letters of a list run
// together.
constexpr double kSmallestPoints = 7.5;
// The desktop's title bar above the window.
constexpr int kTitleBarRoom = 32;

QRect Twips(int left, int top, int width, int height) {
  const auto px = [](int twips) { return static_cast<int>(twips * twipScale / 15.0); };
  return {px(left), px(top), px(width), px(height)};
}

QFont BoldFont(double points = 8.25) {
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setPointSizeF(std::max(points * twipScale, kSmallestPoints));
  f.setBold(true);
  return f;
}

template <class W>
W* Place(W* w, const char* name, int left, int top, int width, int height, double points = 8.25) {
  w->setObjectName(name);
  w->setGeometry(Twips(left, top, width, height));
  w->setFont(BoldFont(points));
  w->setFocusPolicy(Qt::NoFocus);
  return w;
}

QLabel* Label(const char* text, const char* name, QWidget* parent, int l, int t, int w, int h,
              double points = 8.25, Qt::Alignment align = Qt::AlignLeft) {
  auto* label = Place(new QLabel(QString::fromLatin1(text), parent), name, l, t, w, h, points);
  label->setAlignment(align | Qt::AlignVCenter);
  // Only the dialogs' taller labels carry more than one line.
  label->setWordWrap(h >= 400);
  return label;
}

QListWidget* List(const char* name, QWidget* parent, int l, int t, int w, int h, const QColor& colour,
                  const char* tip = nullptr) {
  auto* list = Place(new QListWidget(parent), name, l, t, w, h);
  QPalette p = list->palette();
  p.setColor(QPalette::Text, colour);
  list->setPalette(p);
  if (tip) list->setToolTip(QString::fromLatin1(tip));
  return list;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent, int l, int t, int w, int h,
                    const char* tip = nullptr) {
  auto* b = Place(new QPushButton(QString::fromLatin1(text), parent), name, l, t, w, h);
  if (tip) b->setToolTip(QString::fromLatin1(tip));
  return b;
}

const QColor kBlue(0, 0, 192), kGreen(0, 128, 0), kDarkRed(192, 0, 0);
// With no controller connected the controller bindings take the colour of an active window's
// border, which this tool fixes at the desktop's usual grey.
const QColor kActiveBorder(180, 180, 180);

// Width and height a one-line caption needs in `font`, and the room its control gives it; zero
// need for what shows no caption or wraps its lines.
struct CaptionRoom {
  QSize need, have;
};

CaptionRoom Room(const QWidget* w, const QFont& font) {
  const QFontMetrics fm(font);
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->wordWrap() || label->text().isEmpty()) return {};
    return {fm.boundingRect(QRect(0, 0, 100000, 100000), 0, label->text()).size(),
            label->contentsRect().size()};
  }
  if (const auto* button = qobject_cast<const QPushButton*>(w)) {
    // A push button draws its caption inside a 2-pixel bevel on each side.
    return {{fm.horizontalAdvance(button->text()) + 4, fm.height()}, button->size()};
  }
  if (const auto* list = qobject_cast<const QListWidget*>(w)) {
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
      widest = std::max(widest, fm.horizontalAdvance(list->item(i)->text()));
    // Leave room for the scroll bar a long list shows.
    const int bar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {{widest + 4, fm.height()}, {list->contentsRect().width() - bar, list->contentsRect().height()}};
  }
  return {};
}

// The forms were laid out for a narrow face; where the desktop substitutes a wider or taller one,
// a caption is drawn a little smaller rather than cut off.
void FitCaption(QWidget* w) {
  QFont font = w->font();
  const QVariant design = w->property("designPoints");
  if (design.isValid())
    font.setPointSizeF(design.toDouble());
  else
    w->setProperty("designPoints", font.pointSizeF());
  for (;;) {
    const CaptionRoom r = Room(w, font);
    const bool fits = r.need.width() <= r.have.width() && r.need.height() <= r.have.height();
    if (fits || font.pointSizeF() <= kSmallestPoints) break;
    font.setPointSizeF(font.pointSizeF() - 0.25);
  }
  if (font != w->font()) w->setFont(font);
}

void FitCaptions(QWidget* form) {
  for (QWidget* w : form->findChildren<QWidget*>()) FitCaption(w);
}

void SetText(QLabel* label, const std::string& text) {
  const QString q = ToQString(text);
  if (label->text() == q) return;
  label->setText(q);
  FitCaption(label);
}

// A narrow count box: its number is centred, so a two-digit count shows whole.
QLineEdit* CountBox(const char* name, QWidget* parent, int left, int count) {
  auto* box = Place(new QLineEdit(QString::number(count), parent), name, left, 375, 420, 300);
  box->setAlignment(Qt::AlignCenter);
  box->setTextMargins(0, 0, 0, 0);
  return box;
}

int VirtualKey(const QKeyEvent* event) {
  return VirtualKeyOf(event->key(), (event->modifiers() & Qt::KeypadModifier) != 0);
}

}  // namespace

void SetItems(QListWidget* list, const std::vector<std::string>& items) {
  bool same = list->count() == static_cast<int>(items.size());
  for (int i = 0; same && i < list->count(); ++i)
    same = list->item(i)->text() == ToQString(items[static_cast<std::size_t>(i)]);
  if (same) return;
  const QSignalBlocker block(list);
  list->clear();
  for (const std::string& s : items) list->addItem(ToQString(s));
}

QPushButton* LabelButton(const QString& text, const char* name, QWidget* parent, int left, int top, int width,
                         int height) {
  auto* b = Place(new QPushButton(text, parent), name, left, top, width, height);
  b->setFlat(true);
  b->setAutoFillBackground(true);
  b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(224,224,224); border: none; }"));
  return b;
}

// ------------------------------------------------------------------ dialogs

ToolDialog::ToolDialog(BindingTool& tool, MainWindow& main, std::function<void()> cancel,
                       std::function<bool()> open)
    : QDialog(&main, Qt::Tool), tool_(tool), main_(main), cancel_(std::move(cancel)), open_(std::move(open)) {
  setModal(false);
}

QPushButton* ToolDialog::Act(const char* text, const char* name, int left, int top, int width, int height,
                             std::function<void()> operation) {
  QPushButton* b = LabelButton(QString::fromLatin1(text), name, this, left, top, width, height);
  connect(b, &QPushButton::clicked, this, [this, operation = std::move(operation)] {
    operation();
    main_.Refresh();
  });
  return b;
}

void ToolDialog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) {
    wasActive_ = true;
  } else if (wasActive_ && QApplication::activeWindow() == &main_) {
    // Clicking into the main window closes the dialog without a change.
    wasActive_ = false;
    cancel_();
    main_.Refresh();
  }
}

void ToolDialog::closeEvent(QCloseEvent* event) {
  if (open_()) cancel_();
  QDialog::closeEvent(event);
  main_.Refresh();
}

ChangeFunctionDialog::ChangeFunctionDialog(BindingTool& tool, MainWindow& main)
    : ToolDialog(
          tool, main, [&tool] { tool.DialogCancel(); }, [&tool] { return tool.Change().open; }) {
  setObjectName("ChangeFunction");
  setWindowTitle(QStringLiteral("Re Assign Binding"));
  setFixedSize(5280 / 15, 3555 / 15);
  FunctionBinding = Label("", "FunctionBinding", this, 60, 15, 5175, 675, 8.25, Qt::AlignHCenter);
  NewFunction = Label("", "NewFunction", this, 15, 735, 5175, 405, 8.25, Qt::AlignHCenter);
  ErrorNote = Label("", "ErrorNote", this, 45, 1215, 5175, 405, 8.25, Qt::AlignHCenter);
  CurrentBoundList = Label("", "CurrentBoundList", this, 60, 1695, 5175, 645, 8.25, Qt::AlignHCenter);
  CurrentBoundList->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
  CapturePrompt = Label("Select a Key or Joystick Button", "CapturePrompt", this, 60, 2445, 5175, 675, 9.75,
                        Qt::AlignHCenter);
  OK = Act("Bind", "OK", 225, 3210, 975, 255, [&tool] { tool.DialogOk(); });
  Unbind = Act("UnBind", "Unbind", 1470, 3210, 975, 255, [&tool] { tool.DialogUnbind(); });
  GoToAssignedKey =
      Act("Go There", "GoToAssignedKey", 2715, 3210, 975, 255, [&tool] { tool.DialogGoThere(); });
  Cancel = Act("Cancel", "Cancel", 3960, 3210, 975, 255, [&tool] { tool.DialogCancel(); });
  setFocusPolicy(Qt::StrongFocus);
  FitCaptions(this);
}

void ChangeFunctionDialog::Refresh() {
  const ChangeDialogState& c = tool_.Change();
  SetText(FunctionBinding, c.heading);
  SetText(NewFunction, c.newFunction);
  SetText(ErrorNote, c.errorNote);
  SetText(CurrentBoundList, c.currentBound);
  SetText(CapturePrompt, c.prompt);
  ErrorNote->setVisible(c.errorNoteShown);
  CurrentBoundList->setVisible(c.currentBoundShown);
  OK->setVisible(c.okShown);
  Unbind->setVisible(c.unbindShown);
  GoToAssignedKey->setVisible(c.goThereShown);
}

void ChangeFunctionDialog::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers m = event->modifiers();
  tool_.DialogKeyDown(VirtualKey(event), (m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0,
                      (m & Qt::AltModifier) != 0);
  tool_.DialogPass();
  Refresh();
}

// ------------------------------------------------------------------ advanced options dialog

AdvancedOptionsDialog::AdvancedOptionsDialog(BindingTool& tool, MainWindow& main)
    : ToolDialog(
          tool, main, [&tool] { tool.AdvancedCancel(); }, [&tool] { return tool.Advanced().open; }) {
  setObjectName("AdvancedOptions");
  setWindowTitle(QStringLiteral("Edit Options"));
  setFixedSize(5280 / 15, 3090 / 15);
  FunctionBinding = Label("", "FunctionBinding", this, 75, 120, 5175, 615, 8.25, Qt::AlignHCenter);
  NewFunction = Label("", "NewFunction", this, 45, 1110, 5175, 465, 9.75, Qt::AlignHCenter);
  ScaleLabel = Label("Scale", "ScaleLabel", this, 435, 1710, 1395, 225);
  ScValueToBeChanged = Label("00", "ScValueToBeChanged", this, 930, 2130, 435, 225);
  ValueToBeChanged = Label("00", "ValueToBeChanged", this, 2175, 2130, 495, 225);
  NullZoneLabel = Label("NullZone", "NullZoneLabel", this, 3360, 1680, 1395, 225);
  NzValueToBeChanged = Label("00", "NzValueToBeChanged", this, 3810, 2130, 555, 225);
  using S = BindingTool::Step;
  auto step = [this](const char* text, const char* name, int l, int t, S s) {
    QPushButton* b = LabelButton(QString::fromLatin1(text), name, this, l, t, 645, 255);
    connect(b, &QPushButton::clicked, this, [this, s] {
      tool_.AdvancedStep(s);
      Refresh();
    });
    return b;
  };
  ScUpF = step("UpF", "ScUpF", 180, 1905, S::kScUpF);
  ScDownF = step("DownF", "ScDownF", 180, 2310, S::kScDownF);
  ScUp = step("Up", "ScUp", 1440, 1920, S::kScUp);
  ScDown = step("Down", "ScDown", 1440, 2310, S::kScDown);
  Up = step("Up", "Up", 2700, 1920, S::kUp);
  Down = step("Down", "Down", 2700, 2310, S::kDown);
  NzUpF = step("UpF", "NzUpF", 3090, 1920, S::kNzUpF);
  NzDownF = step("DownF", "NzDownF", 3090, 2310, S::kNzDownF);
  NzUp = step("Up", "NzUp", 4380, 1890, S::kNzUp);
  NzDown = step("Down", "NzDown", 4380, 2280, S::kNzDown);
  Invert = LabelButton(QStringLiteral("Invert"), "Invert", this, 165, 2700, 975, 255);
  connect(Invert, &QPushButton::clicked, this, [this] {
    tool_.AdvancedStep(S::kInvert);
    Refresh();
  });
  Unbind = Act("UnBind", "Unbind", 1515, 2700, 975, 255, [&tool] { tool.AdvancedUnbind(); });
  OK = Act("OK", "OK", 2820, 2700, 975, 255, [&tool] { tool.AdvancedOk(); });
  Cancel = Act("Cancel", "Cancel", 4050, 2700, 975, 255, [&tool] { tool.AdvancedCancel(); });
  FitCaptions(this);
}

void AdvancedOptionsDialog::Refresh() {
  const AdvancedDialogState& a = tool_.Advanced();
  SetText(FunctionBinding, a.heading);
  SetText(NewFunction, a.newFunction);
  const bool count = a.values == AdvancedDialogState::Values::kCount;
  const bool scale = a.values == AdvancedDialogState::Values::kScale;
  SetText(ValueToBeChanged, std::to_string(a.repCnt));
  SetText(ScValueToBeChanged, std::to_string(a.scale));
  SetText(NzValueToBeChanged, std::to_string(a.nullzone));
  for (QWidget* w :
       {static_cast<QWidget*>(Up), static_cast<QWidget*>(Down), static_cast<QWidget*>(ValueToBeChanged)})
    w->setVisible(count);
  for (QWidget* w :
       std::initializer_list<QWidget*>{ScUpF, Invert, ScDownF, ScUp, ScDown, ScaleLabel, ScValueToBeChanged,
                                       NzUpF, NzDownF, NzUp, NzDown, NullZoneLabel, NzValueToBeChanged})
    w->setVisible(scale);
  OK->setVisible(a.okShown);
}

// ------------------------------------------------------------------ diagnostics dialog

DiagnosticsDialog::DiagnosticsDialog(BindingTool& tool, MainWindow& main)
    : QDialog(&main, Qt::Tool), tool_(tool) {
  setObjectName("Diagnostics");
  setWindowTitle(QStringLiteral("Diagnostics"));
  setFixedSize(7410 / 15, 8970 / 15);
  setModal(false);
  CurrentDevice = Label("This Controller", "CurrentDevice", this, 255, 150, 3525, 180);
  const QColor grey(128, 128, 128);
  auto greyList = [this, grey](const char* name, int l, int t, int w, int h) {
    QListWidget* list = List(name, this, l, t, w, h, Qt::black);
    QPalette p = list->palette();
    p.setColor(QPalette::Base, grey);
    list->setPalette(p);
    return list;
  };
  lstButton = greyList("lstButton", 195, 510, 1545, 8250);
  lstAxis = greyList("lstAxis", 1965, 510, 2610, 3375);
  lstHat = greyList("lstHat", 4800, 510, 2100, 3375);
  Joysticks = greyList("Joysticks", 2100, 6165, 4935, 2205);
  Done = LabelButton(QStringLiteral("Done"), "Done", this, 6300, 8565, 975, 255);
  connect(Done, &QPushButton::clicked, this, [this] {
    hide();
    close();
  });
  FitCaptions(this);
}

void DiagnosticsDialog::Refresh() {
  SetText(CurrentDevice, tool_.SelectedName());
  SetItems(lstButton, tool_.ButtonLines());
  SetItems(lstAxis, tool_.AxisLines());
  SetItems(lstHat, tool_.HatLines());
  SetItems(Joysticks, tool_.JoystickLines());
}

// ------------------------------------------------------------------ main window

MainWindow::MainWindow(BindingTool& tool, QWidget* parent) : QWidget(parent, Qt::Window), tool_(tool) {
  setObjectName("UI");
  setWindowTitle(QString::fromLatin1(kCaption));
  // The window is designed for 1509 x 990 pixels. On a smaller screen it is laid out smaller to fit
  // the screen, its words no smaller than 7 points; on a screen smaller still it scrolls, so that
  // every button can still be reached.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize designedRoom(22635 / 15, 14850 / 15 + kTitleBarRoom);
  const QSize room = screen ? screen->availableGeometry().size() : designedRoom;
  twipScale = std::clamp(std::min(static_cast<double>(room.width()) / designedRoom.width(),
                                  static_cast<double>(room.height()) / designedRoom.height()),
                         kSmallestScale, 1.0);
  auto* canvas = new QWidget;
  canvas->setObjectName("Canvas");
  canvas->setFixedSize(Twips(0, 0, 22635, 14850).size());
  auto* area = new QScrollArea(this);
  area->setObjectName("CanvasArea");
  area->setFocusPolicy(Qt::NoFocus);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(canvas);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  setFixedSize(canvas->size().boundedTo(room - QSize(0, kTitleBarRoom)));
  setFont(BoldFont());
  setFocusPolicy(Qt::StrongFocus);

  Place(new QGroupBox(QStringLiteral("Control Functions"), canvas), "Frame2", 75, 75, 8985, 14610);
  auto* frame3 =
      Place(new QGroupBox(QStringLiteral("File Functions"), canvas), "Frame3", 9135, 75, 13380, 975);
  auto* frame1 =
      Place(new QGroupBox(QStringLiteral("Axis Functions"), canvas), "Frame1", 9150, 1080, 13395, 13590);
  auto* frame2 = findChild<QGroupBox*>("Frame2");

  Label("Keyboard and Control Function Bindings", "Label3", frame2, 1650, 210, 5640, 345, 12,
        Qt::AlignHCenter);
  Label("All Control Functions", "Label4", frame2, 1350, 930, 2490, 465);
  Label("Filter Control Functions", "Label7", frame2, 5760, 450, 2490, 450);
  Label("Click a Function in the lists to change the Bindings", "Label2", frame2, 1432, 13680, 6000, 255,
        8.25, Qt::AlignHCenter)
      ->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));
  Label("to either a new Keyboard key or a Joystick Button", "Label5", frame2, 1432, 13920, 6000, 255, 8.25,
        Qt::AlignHCenter)
      ->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));
  KeyboardType = Label("Keyboard Type :", "KeyboardType", frame2, 2745, 14205, 3195, 345);

  Capture = Label("Press a Function on Controller or a Key on  Keyboard", "Capture", canvas, 1830, 7980, 7905,
                  225, 8.25, Qt::AlignHCenter);
  // The function lists cover it; only a fragment of its text would show between them.
  Capture->hide();
  const char* tip = "Click a Function in the lists to change the Bindings";
  Keys = List("Keys", canvas, 180, 1290, 4365, 12345, kBlue, tip);
  FilteredKeys = List("FilteredKeys", canvas, 4620, 1305, 4305, 12345, kBlue, tip);
  Category = Place(new QComboBox(canvas), "Category", 4665, 915, 4245, 315);
  for (const char* c : kFileCategories) Category->addItem(QString::fromLatin1(c));
  for (const char* c : kCategoryFilters) Category->addItem(QString::fromLatin1(c));
  Category->setCurrentIndex(9);

  Save = Button("Save", "Save", frame3, 495, 285, 1515, 495, "Saves Current Changes");
  Place(new QGroupBox(QStringLiteral("Backup"), frame3), "Frame4", 2550, 90, 4575, 780)->lower();
  Place(new QGroupBox(QStringLiteral("Reset"), frame3), "Frame5", 7800, 105, 5145, 750)->lower();
  Backup = Button("Backup", "Backup", frame3, 3045, 285, 1515, 495, "Saves a Backup");
  Retrieve = Button("Retrieve", "Retrieve", frame3, 5145, 285, 1515, 495, "Retrieves a Backup");
  ResetDevices = Button("Reset Controllers Only", "ResetDevices", frame3, 7950, 285, 2400, 495,
                        "Clears all Joystick/Device settings");
  Reset = Button("Reset All To Default", "Reset", frame3, 10440, 285, 2400, 495, "Resets Everything");

  Label("Current Selected Controller", "Axis", frame1, 165, 210, 3510, 315, 9.75);
  JoystickSelect = Place(new QComboBox(frame1), "JoystickSelect", 150, 465, 4935, 315);
  Test = Button("Diagnostics", "Test", frame1, 5205, 300, 1470, 435);
  Label("No. of Controllers", "Label6_9", frame1, 7395, 150, 1900, 225);
  Label("Valid:", "Label6_2", frame1, 7050, 420, 675, 225);
  // The counts show from the first paint, also behind a start-up message, never a placeholder.
  NumberOfDevices = CountBox("NumberOfDevices", frame1, 7680, tool_.ValidCount());
  Label("Non Valid:", "Label6_5", frame1, 8160, 420, 1170, 225);
  NumberOfInvalidDevices = CountBox("NumberOfInvalidDevices", frame1, 9120, tool_.InvalidCount());
  NumberOfInvalidDevices->setToolTip(QStringLiteral("Duplicated Devices"));
  NewControllersCheck =
      Button("Scan For New Controllers", "NewControllersCheck", frame1, 9600, 300, 2700, 435);
  Label("Axis Bindings Summary - All Controllers", "Label6_1", frame1, 3360, 915, 6150, 315, 12,
        Qt::AlignHCenter);
  Label("Gunner Axis Function", "Label6_4", frame1, 195, 1050, 2700, 225)
      ->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
  GunnerBoundList = List("GunnerBoundList", frame1, 3030, 1245, 10170, 450, Qt::black, "All Devices Summary");
  Label("Pilot Axis Function", "Label6_3", frame1, 195, 1740, 2700, 225)
      ->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
  BindAxisFunctions = List("BindAxisFunctions", frame1, 165, 1965, 2850, 3960, kBlue,
                           "Click on Pilot Axis Function to Bind to any Joystick Axis");
  for (const AxisFunction& f : PilotAxisFunctions()) BindAxisFunctions->addItem(QString::fromLatin1(f.text));
  AxisBoundList = List("AxisBoundList", frame1, 3030, 1965, 10185, 3960, Qt::black, "All Devices Summary");
  Label("Click Axis To Bind", "Label6_0", frame1, 435, 5985, 1785, 225)
      ->setStyleSheet(QStringLiteral("color: rgb(0,0,192);"));
  DeviceBindingsHeading = Label("All Current Selected Controller Bindings", "DeviceBindingsHeading", frame1,
                                165, 6240, 13005, 300, 12, Qt::AlignHCenter);
  Label("Gunner", "Label6_7", frame1, 195, 6345, 825, 225)
      ->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
  Label("Pilot", "Label6_8", frame1, 225, 6990, 825, 225)
      ->setStyleSheet(QStringLiteral("color: rgb(192,0,0);"));
  JoyBindings = List("JoyBindings", frame1, 195, 7200, 13035, 5910, kGreen, "Click to Edit");
  Label("Click Item to Edit or Unbind", "Label6_6", frame1, 4815, 13290, 3750, 225, 8.25, Qt::AlignHCenter)
      ->setStyleSheet(QStringLiteral("color: rgb(0,128,0);"));
  // Placed on the window's canvas itself, over the Axis Functions frame, as designed.
  BindAxisFunctionsGunner = List("BindAxisFunctionsGunner", canvas, 9315, 2325, 2115, 450, kBlue,
                                 "Click on Gunner Axis Function to Bind to any Joystick Axis");
  for (const AxisFunction& f : GunnerAxisFunctions())
    BindAxisFunctionsGunner->addItem(QString::fromLatin1(f.text));
  JoyBindingsGunner = List("JoyBindingsGunner", canvas, 9330, 7635, 13020, 450, kGreen, "Click To Edit");
  Help = Button("Help", "Help", canvas, 21480, 1380, 1065, 435);
  // Leaving from the window itself, through the same save questions as its title bar's close: a
  // desktop may draw the window without a title bar.
  Exit = Button("Exit", "Exit", canvas, 21480, 1860, 1065, 435, "Closes Brellmoor Function Bindings");

  // The dialogs are small: they keep their designed size.
  twipScale = 1.0;
  changeDialog = new ChangeFunctionDialog(tool_, *this);
  advancedDialog = new AdvancedOptionsDialog(tool_, *this);
  diagnosticsDialog = new DiagnosticsDialog(tool_, *this);

  auto after = [this](auto action) {
    return [this, action](auto&&...) {
      action();
      Refresh();
    };
  };
  connect(Keys, &QListWidget::itemClicked, this,
          after([this] { tool_.ClickKeyFunction(Keys->currentRow(), false); }));
  connect(FilteredKeys, &QListWidget::itemClicked, this,
          after([this] { tool_.ClickKeyFunction(FilteredKeys->currentRow(), true); }));
  connect(BindAxisFunctions, &QListWidget::itemClicked, this, after([this] {
            if (tool_.ConnectedCount() > 0 && BindAxisFunctions->currentItem())
              tool_.ClickAxisFunction(files::FromQString(BindAxisFunctions->currentItem()->text()),
                                      GameMode::kPlayer);
          }));
  connect(BindAxisFunctionsGunner, &QListWidget::itemClicked, this, after([this] {
            if (tool_.ConnectedCount() > 0 && BindAxisFunctionsGunner->currentItem())
              tool_.ClickAxisFunction(files::FromQString(BindAxisFunctionsGunner->currentItem()->text()),
                                      GameMode::kGunner);
          }));
  connect(JoyBindings, &QListWidget::itemClicked, this,
          after([this] { tool_.ClickBinding(JoyBindings->currentRow(), GameMode::kPlayer); }));
  connect(JoyBindingsGunner, &QListWidget::itemClicked, this,
          after([this] { tool_.ClickBinding(JoyBindingsGunner->currentRow(), GameMode::kGunner); }));
  connect(Category, &QComboBox::currentIndexChanged, this, [this](int) {
    if (refreshing_) return;
    tool_.SetCategory(files::FromQString(Category->currentText()));
    Refresh();
  });
  connect(JoystickSelect, &QComboBox::currentIndexChanged, this, [this](int row) {
    if (refreshing_) return;
    tool_.SelectController(row);
    Refresh();
  });
  connect(Save, &QPushButton::clicked, this, after([this] { tool_.Save(); }));
  connect(Backup, &QPushButton::clicked, this, after([this] { tool_.Backup(); }));
  connect(Retrieve, &QPushButton::clicked, this, after([this] { tool_.Retrieve(); }));
  connect(Reset, &QPushButton::clicked, this, after([this] { tool_.ResetAll(); }));
  connect(ResetDevices, &QPushButton::clicked, this, after([this] { tool_.ResetControllersOnly(); }));
  connect(NewControllersCheck, &QPushButton::clicked, this, after([this] { tool_.NewControllersCheck(); }));
  connect(Test, &QPushButton::clicked, this, after([this] {
            diagnosticsDialog->hide();
            tool_.SelectController(tool_.SelectedRow());
            diagnosticsDialog->Refresh();
            Centre(diagnosticsDialog);
            diagnosticsDialog->show();
          }));
  connect(Help, &QPushButton::clicked, this, [this] { tool_.Help(); });
  connect(Exit, &QPushButton::clicked, this, [this] { close(); });

  poll = new QTimer(this);
  poll->setInterval(10);
  connect(poll, &QTimer::timeout, this, [this] { Tick(); });
  FitCaptions(this);
}

MainWindow::~MainWindow() = default;

bool MainWindow::Activate() {
  const QString layout = QGuiApplication::inputMethod()->locale().name();
  KeyboardType->setText(QStringLiteral("Keyboard Type : ") + layout);
  const bool ok = tool_.Start();
  Refresh();
  if (ok) poll->start();
  return ok;
}

void MainWindow::Tick() {
  tool_.PollControllers();
  tool_.DialogPass();
  Refresh();
}

void MainWindow::Refresh() {
  refreshing_ = true;
  SetItems(Keys, tool_.KeyLines());
  SetItems(FilteredKeys, tool_.FilteredLines());
  SetItems(JoyBindings, tool_.ControllerLines());
  QPalette bindings = JoyBindings->palette();
  bindings.setColor(QPalette::Text, tool_.ConnectedCount() == 0 ? kActiveBorder : kGreen);
  JoyBindings->setPalette(bindings);
  SetItems(JoyBindingsGunner, tool_.GunnerLines());
  SetItems(AxisBoundList, tool_.AxisSummary());
  SetItems(GunnerBoundList, tool_.GunnerSummary());
  if (tool_.SelectedKeyRow() >= 0 && Keys->currentRow() != tool_.SelectedKeyRow())
    Keys->setCurrentRow(tool_.SelectedKeyRow());
  if (tool_.SelectedBindingRow() >= 0 && JoyBindings->currentRow() != tool_.SelectedBindingRow() &&
      tool_.SelectedBindingRow() < JoyBindings->count())
    JoyBindings->setCurrentRow(tool_.SelectedBindingRow());
  const int category = Category->findText(ToQString(tool_.Category()));
  if (category >= 0 && Category->currentIndex() != category) Category->setCurrentIndex(category);
  QStringList selector;
  for (const std::string& s : tool_.SelectorItems()) selector << ToQString(s);
  QStringList now;
  for (int i = 0; i < JoystickSelect->count(); ++i) now << JoystickSelect->itemText(i);
  if (now != selector) {
    JoystickSelect->clear();
    JoystickSelect->addItems(selector);
  }
  if (JoystickSelect->currentIndex() != tool_.SelectedRow())
    JoystickSelect->setCurrentIndex(tool_.SelectedRow());
  NumberOfDevices->setText(QString::number(tool_.ValidCount()));
  NumberOfInvalidDevices->setText(QString::number(tool_.InvalidCount()));
  SetText(Capture, tool_.CaptureText().empty() ? "Press a Function on Controller or a Key on  Keyboard"
                                               : tool_.CaptureText());
  SetText(DeviceBindingsHeading, tool_.DeviceHeading());
  BindAxisFunctions->setEnabled(tool_.ConnectedCount() > 0);
  BindAxisFunctionsGunner->setEnabled(tool_.ConnectedCount() > 0);
  refreshing_ = false;
  FollowDialogs();
  ShowNotice();
}

void MainWindow::ShowNotice() {
  const std::string text = tool_.TakeNotice();
  if (text.empty()) return;
  // A box of the window's own, not a modal one: the window stays usable and can be left while it
  // shows, and it goes with the window.
  if (!notice) {
    notice =
        new QMessageBox(QMessageBox::NoIcon, QString::fromLatin1(kTitle), QString(), QMessageBox::Ok, this);
    notice->setObjectName("Notice");
    notice->setWindowModality(Qt::NonModal);
    notice->setAttribute(Qt::WA_QuitOnClose, false);
  }
  notice->setText(ToQString(text));
  notice->show();
}

void MainWindow::Centre(QWidget* dialog) {
  dialog->move(x() + (width() - dialog->width()) / 2, y() + (height() - dialog->height()) / 2);
}

void MainWindow::FollowDialogs() {
  if (tool_.Change().open) {
    changeDialog->Refresh();
    if (!changeDialog->isVisible()) {
      Centre(changeDialog);
      changeDialog->show();
      changeDialog->activateWindow();
    }
  } else if (changeDialog->isVisible()) {
    changeDialog->hide();
  }
  if (tool_.Advanced().open) {
    advancedDialog->Refresh();
    if (!advancedDialog->isVisible()) {
      Centre(advancedDialog);
      advancedDialog->show();
      advancedDialog->activateWindow();
    }
  } else if (advancedDialog->isVisible()) {
    advancedDialog->hide();
  }
  if (diagnosticsDialog->isVisible()) diagnosticsDialog->Refresh();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers m = event->modifiers();
  tool_.MainKeyDown(VirtualKey(event), (m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0,
                    (m & Qt::AltModifier) != 0);
  Refresh();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  poll->stop();
  tool_.Close();
  changeDialog->hide();
  advancedDialog->hide();
  diagnosticsDialog->hide();
  if (notice) notice->hide();
  event->accept();
  if (onClosed) onClosed();
}

}  // namespace drav::keys
