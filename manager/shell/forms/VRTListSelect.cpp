#include "manager/shell/forms/VRTListSelect.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "manager/base/AppContext.h"
#include "manager/base/NationCaptions.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/ListSelectLogic.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/files/Win1252.h"

namespace drav::forms {

using drav::files::FromQString;
using drav::files::ToQString;

namespace {

QFont BoxFont() {
  QFont font("Palatino Linotype");
  font.setPointSizeF(14.25);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

}  // namespace

VRTListSelect::VRTListSelect(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron, QWidget* parent)
    : forms::ReleasedWhileHidden<QWidget>(parent, Qt::Window | Qt::FramelessWindowHint),
      ctx_(ctx),
      sv_(sv),
      squadron_(squadron) {
  setObjectName("VRTListSelect");
  setFixedSize(1000, 180);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setMouseTracking(true);
  PromptMessage = new QLabel(this);
  PromptMessage->setObjectName("PromptMessage");
  PromptMessage->setGeometry(155, 21, 724, 72);
  PromptMessage->setFont(BoxFont());
  PromptMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  PromptMessage->setWordWrap(true);
  PromptMessage->setStyleSheet("color: rgb(225, 199, 128); background: transparent;");
  PromptMessage->setMouseTracking(true);
  PromptMessage->installEventFilter(this);
  SelectList = new QComboBox(this);
  SelectList->setObjectName("SelectList");
  SelectList->setGeometry(157, 110, 707, 33);
  SelectList->setFont(BoxFont());
  SelectList->setEditable(true);
  SelectList->setInsertPolicy(QComboBox::NoInsert);
  SelectList->setStyleSheet("background: rgb(33, 30, 25); color: rgb(225, 199, 128);");
  SelectList->setToolTip("Select an Alternative Skin");
  SelectList->setEditText("List");
  SelectList->setCursor(Qt::WaitCursor);
  connect(SelectList, qOverload<int>(&QComboBox::activated), this,
          [this](int index) { SelectList_Click(index); });
  AcceptHighlight = new QFrame(this);
  AcceptHighlight->setObjectName("AcceptHighlight");
  AcceptHighlight->setGeometry(887, 98, 53, 53);
  AcceptHighlight->setStyleSheet(
      "QFrame#AcceptHighlight { border: 2px solid rgb(225, 199, 128); border-radius: 26px; background: "
      "transparent; }");
  AcceptHighlight->setAttribute(Qt::WA_TransparentForMouseEvents);
  AcceptHighlight->hide();
  ResponseYes = MakeWordButton(this, "ResponseYes", BoxWord("OK", ctx_.shell.Shell().GPlayerNation).c_str(),
                               QRect(889, 103, 46, 43));
  ResponseYes->installEventFilter(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(150);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void VRTListSelect::DisplayMessage(const std::string& promptString, const std::string& dataType) {
  CentreBox(this, sv_);
  squadron_.SetDialogAnswer(false);
  sv_.SetBoxAnswers(false, false);
  dataType_ = dataType;
  QImageReader reader;
  if (auto real = ctx_.files.RealPath(NationPicturePath(ctx_, "ListSelect.bmp"))) {
    reader.setFileName(QString::fromStdString(real.value.string()));
    const QImage image = reader.read();
    picture_ = image.isNull() ? nullptr : std::make_unique<QPixmap>(QPixmap::fromImage(image));
  }
  show();
  // A window of its own: over the full-screen window that opened it, also when that one was raised
  // since the box last showed.
  raise();
  activateWindow();
  Timer1->start();
  PromptMessage->setText("Getting List Data.....");
  setCursor(Qt::WaitCursor);
  QApplication::processEvents();
  if (dataType == "Weather") {
    FillWeatherList();
    PromptMessage->setText(drav::files::ShownText(promptString));
  } else if (dataType == "Skins") {
    FillSkinsList();
    PromptMessage->setText(drav::files::ShownText(promptString));
  }
  setCursor(Qt::ArrowCursor);
}

namespace {

void Show(QComboBox* list, const ListFill& fill) {
  list->clear();
  for (const std::string& entry : fill.entries) list->addItem(ToQString(entry));
  list->setEditText(ToQString(fill.text));
  list->setCursor(Qt::ArrowCursor);
}

}  // namespace

void VRTListSelect::FillSkinsList() {
  filling_ = true;
  if (CheckJDXSkins) CheckJDXSkins(squadron_.Squadron().GPlayerCraft);
  auto files = ctx_.files.ListFiles(ctx_.shell.Shell().GCampaignDataPath + "Skins");
  std::optional<std::vector<std::string>> names;
  if (files) names = files.value;
  const ListFill fill = drav::forms::FillSkinsList(sv_, squadron_.Squadron().GPlayerCraft, names);
  Show(SelectList, fill);
  filling_ = false;
  if (fill.error) ctx_.dialogs->MsgBox(*fill.error);
}

void VRTListSelect::FillWeatherList() {
  filling_ = true;
  auto files = ctx_.files.ListFiles(ctx_.shell.Shell().GInstallPath + "weather\\");
  std::optional<std::vector<std::string>> names;
  if (files) names = files.value;
  const ListFill fill = drav::forms::FillWeatherList(sv_, ctx_.shell.Shell().GPlayerNation, names);
  if (!ctx_.shell.Shell().GPlayerNation.empty()) Show(SelectList, fill);
  filling_ = false;
  if (fill.error) ctx_.dialogs->MsgBox(*fill.error);
}

void VRTListSelect::SelectList_Click(int index) {
  if (filling_ || index < 0) return;
  const std::string entry = FromQString(SelectList->itemText(index));
  if (dataType_ == "Skins") {
    const bool tick = ApplySkinChoice(sv_, entry, squadron_.Squadron().GPlayerCraft);
    if (SetSkinTick) SetSkinTick(tick);
  } else if (dataType_ == "Weather") {
    const bool tick = ApplyWeatherChoice(sv_, entry);
    if (SetWeatherTick) SetWeatherTick(tick);
  }
}

void VRTListSelect::ResponseYes_Click() {
  ShellSounds(ctx_, sv_).Click("button1.wav");
  squadron_.SetDialogAnswer(true);
  Close();
}

void VRTListSelect::Timer1_Timer() {
  if (!isActiveWindow() || !ctx_.keys) return;
  if (ctx_.keys->DownOrPressed(drav::sys::Key::kEscape)) {
    ShellSounds(ctx_, sv_).Click("button2.wav");
    sv_.SetCancelAnswer(true);
    Close();
  }
}

void VRTListSelect::Close() {
  Timer1->stop();
  hide();
  picture_.reset();
}

void VRTListSelect::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
    // The list's own drop-down takes the activation while it is open.
    if (SelectList->view() != nullptr && SelectList->view()->isVisible()) return;
    squadron_.SetDialogAnswer(true);
    Close();
  }
}

void VRTListSelect::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter p(this);
  if (picture_) {
    p.drawPixmap(0, 0, *picture_);
    return;
  }
  DrawPlainBox(p, rect(), findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
}

bool VRTListSelect::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    AcceptHighlight->setVisible(watched == ResponseYes);
    return true;
  } else if (event->type() == QEvent::MouseButtonRelease && watched == ResponseYes) {
    ResponseYes_Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace drav::forms
