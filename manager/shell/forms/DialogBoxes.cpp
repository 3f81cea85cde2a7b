#include "manager/shell/forms/DialogBoxes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "manager/base/AppContext.h"
#include "manager/base/NationCaptions.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/dialogs/QtDialogs.h"
#include "platform/files/Win1252.h"

namespace drav::forms {

using drav::dialogs::DialogAnswer;
using drav::dialogs::DialogKind;
using drav::files::ShownText;
using drav::files::ToQString;
using drav::sys::Key;

namespace {

const char* kGoldStyle = "color: rgb(225, 199, 128); background: transparent;";
const QColor kGold(225, 199, 128);
const QColor kNoRing(150, 40, 30);
// Pixels kept free between a box and the screen's edge when the box has to shrink.
constexpr int kScreenMargin = 8;

struct BoxLayout {
  int width;
  int height;
  const char* picture;
  QRect prompt;
  double promptPoints;
  QRect yes;
  QRect yesFrame;
  bool circular;
};

BoxLayout LayoutOf(DialogKind kind) {
  switch (kind) {
    case DialogKind::kConfirm:
      return {700, 210, "Confirm.bmp", {137, 7, 556, 128}, 12, {220, 151, 45, 45}, {214, 146, 55, 55}, true};
    case DialogKind::kMessageLarge:
      return {
          1220, 440, "MessageLarge.bmp", {139, 7, 1001, 423}, 14.25, {1153, 376, 43, 43}, {1148, 373, 54, 54},
          false};
    case DialogKind::kMessageSmall:
      return {
          580, 180, "MessageSmall.bmp", {145, 14, 340, 124}, 14.25, {509, 118, 43, 39}, {504, 111, 53, 53},
          true};
    case DialogKind::kDataInput:
      return {1000, 180, "ListSelect.bmp", {148, 14, 724, 72}, 14.25, {889, 101, 50, 50}, {886, 97, 55, 55},
              true};
    case DialogKind::kMessage:
    default:
      return {1000, 180, "ListSelect.bmp", {141, 5, 828, 162}, 12, {891, 102, 44, 43}, {887, 98, 53, 53},
              true};
  }
}

QFont PromptFont(double points) {
  QFont font("Palatino Linotype");
  font.setPointSizeF(points);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

void BlackBackground(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, Qt::black);
  w->setPalette(pal);
}

QLabel* MakePrompt(QWidget* parent, const QRect& rect, double points) {
  auto* prompt = new QLabel(parent);
  prompt->setObjectName("PromptMessage");
  prompt->setGeometry(rect);
  prompt->setFont(PromptFont(points));
  // A short notice stands in the middle of its box, not as a line along its top edge.
  prompt->setAlignment(Qt::AlignCenter);
  prompt->setWordWrap(true);
  prompt->setStyleSheet(kGoldStyle);
  prompt->setCursor(Qt::ForbiddenCursor);
  prompt->setMouseTracking(true);
  return prompt;
}

}  // namespace

QPixmap LoadPicture(const AppContext& ctx, const std::string& path) {
  auto real = ctx.files.RealPath(path);
  if (!real) return {};
  QImageReader reader(QString::fromStdString(real.value.string()));
  return QPixmap::fromImage(reader.read());
}

void ShowPictureOrWord(const AppContext& ctx, QLabel* label, const std::string& path, const char* word) {
  const QPixmap picture = path.empty() ? QPixmap() : LoadPicture(ctx, path);
  if (!picture.isNull()) {
    label->setStyleSheet({});
    label->setText({});
    label->setPixmap(picture);
    return;
  }
  label->setPixmap(QPixmap());
  label->setText(word);
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(
      "color: rgb(90, 70, 40); background: rgb(222, 208, 170); border: 1px solid rgb(120, 100, 60);");
}

void DrawPlainBox(QPainter& p, const QRect& box, const QList<QLabel*>& labels) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kGold, 3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box.adjusted(1, 1, -2, -2));
  for (const QLabel* label : labels) {
    if (label->objectName() == "PromptMessage" || !label->isVisible()) continue;
    p.setPen(QPen(label->objectName() == "ResponseNo" ? kNoRing : kGold, 2));
    const QRect ring = label->geometry().adjusted(1, 1, -1, -1);
    if (label->objectName() == "Download")
      p.drawRoundedRect(ring, 10, 10);
    else
      p.drawEllipse(ring);
  }
}

QLabel* MakeWordButton(QWidget* parent, const char* name, const char* word, const QRect& rect) {
  auto* button = new QLabel(QString::fromUtf8(word), parent);
  button->setObjectName(name);
  button->setGeometry(rect);
  QFont font("Palatino Linotype");
  font.setBold(true);
  font.setPixelSize(std::max(8, rect.height() * 9 / 25));
  button->setFont(font);
  button->setAlignment(Qt::AlignCenter);
  button->setStyleSheet(kGoldStyle);
  button->setCursor(Qt::ArrowCursor);
  button->setMouseTracking(true);
  return button;
}

std::string NationPicturePath(const AppContext& ctx, const std::string& pictureName) {
  const std::string nation =
      ctx.shell.Shell().GPlayerNation.empty() ? std::string("France") : ctx.shell.Shell().GPlayerNation;
  return ctx.shell.Shell().GCampaignDataPath + "Nations\\" + nation + pictureName;
}

void WaitForKeyRelease(AppContext& ctx) {
  if (!ctx.keys) return;
  while (ctx.keys->IsDown(Key::kSpace) || ctx.keys->IsDown(Key::kEscape)) QApplication::processEvents();
  // A press that ended before the box came up must not answer it.
  ctx.keys->DownOrPressed(Key::kSpace);
  ctx.keys->DownOrPressed(Key::kEscape);
}

// ---- answer boxes

AnswerBox::AnswerBox(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron, DialogKind kind,
                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      ctx_(ctx),
      sv_(sv),
      squadron_(squadron),
      kind_(kind) {
  setObjectName(drav::dialogs::KindName(kind));
  const BoxLayout layout = LayoutOf(kind);
  setFixedSize(layout.width, layout.height);
  BlackBackground(this);
  setMouseTracking(true);
  PromptMessage = MakePrompt(this, layout.prompt, layout.promptPoints);
  PromptMessage->installEventFilter(this);
  promptFont_ = PromptMessage->font();
  PromptScroll = new QTextEdit(this);
  PromptScroll->setObjectName("PromptScroll");
  PromptScroll->setGeometry(layout.prompt);
  PromptScroll->setReadOnly(true);
  PromptScroll->setFocusPolicy(Qt::NoFocus);
  PromptScroll->setFrameShape(QFrame::NoFrame);
  PromptScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  PromptScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PromptScroll->setStyleSheet("QTextEdit { color: rgb(225, 199, 128); background: transparent; }");
  PromptScroll->viewport()->setAutoFillBackground(false);
  PromptScroll->viewport()->setCursor(Qt::ForbiddenCursor);
  PromptScroll->viewport()->setMouseTracking(true);
  PromptScroll->viewport()->installEventFilter(this);
  PromptScroll->hide();
  AcceptHighlight = AddFrame("AcceptHighlight", layout.yesFrame.x(), layout.yesFrame.y(),
                             layout.yesFrame.width(), layout.yesFrame.height(), layout.circular);
  // The answers in the player's language: the box asks a German pilot in German.
  const std::string yes =
      BoxWord(kind == DialogKind::kConfirm ? "Yes" : "OK", ctx.shell.Shell().GPlayerNation);
  ResponseYes = AddButton("ResponseYes", yes.c_str(), layout.yes.x(), layout.yes.y(), layout.yes.width(),
                          layout.yes.height());
  Timer1 = new QTimer(this);
  Timer1->setInterval(150);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

AnswerBox::~AnswerBox() = default;

QLabel* AnswerBox::AddButton(const char* name, const char* word, int x, int y, int w, int h) {
  QLabel* button = MakeWordButton(this, name, word, QRect(x, y, w, h));
  button->installEventFilter(this);
  return button;
}

QFrame* AnswerBox::AddFrame(const char* name, int x, int y, int w, int h, bool circular) {
  auto* frame = new QFrame(this);
  frame->setObjectName(name);
  frame->setGeometry(x, y, w, h);
  const int radius = circular ? w / 2 : w / 3;
  frame->setStyleSheet(QString("QFrame#%1 { border: 2px solid rgb(225, 199, 128); border-radius: %2px; "
                               "background: transparent; }")
                           .arg(name)
                           .arg(radius));
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame->hide();
  return frame;
}

void AnswerBox::ShowOnlyFrame(QFrame* frame) {
  for (QFrame* f : findChildren<QFrame*>(Qt::FindDirectChildrenOnly)) {
    if (f->objectName().endsWith("HighLight") || f->objectName().endsWith("Highlight"))
      f->setVisible(f == frame);
  }
  if (kind_ == DialogKind::kConfirm) setCursor(Qt::ArrowCursor);
}

void AnswerBox::Form_Load() {
  if (kind_ == DialogKind::kConfirm || kind_ == DialogKind::kMessage) WaitForKeyRelease(ctx_);
  FitToScreen();
  CentreBox(this, sv_);
  squadron_.SetDialogAnswer(false);
  sv_.SetBoxAnswers(false, false);
  if (kind_ == DialogKind::kDataInput) sv_.KeepDataInput("");
  closing_ = false;
  Timer1->start();
}

void AnswerBox::FitToScreen() {
  // A box wider or taller than the screen (the large box on a 1024 x 768 screen) shrinks, text,
  // buttons and picture alike, so that all of it stays on the screen.
  const BoxLayout layout = LayoutOf(kind_);
  const float factor =
      std::min({1.0f, static_cast<float>(sv_.Screen().GScreenRes[0] - 2 * kScreenMargin) / layout.width,
                static_cast<float>(sv_.Screen().GScreenRes[1] - 2 * kScreenMargin) / layout.height});
  if (factor >= 1.0f || fitted_) return;
  fitted_ = true;
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  sv_.EndFormLoad();
  PromptMessage->setFont(promptFont_);
  StretchForm(factor, factor, this, sv_);
  setFixedSize(static_cast<int>(layout.width * factor), static_cast<int>(layout.height * factor));
  scale_ = factor;
  promptFont_ = PromptMessage->font();
}

void AnswerBox::FitPrompt() {
  const bool overflow = !FitLines(PromptMessage, promptFont_);
  PromptMessage->setVisible(!overflow);
  PromptScroll->setVisible(overflow);
  if (!overflow) return;
  PromptScroll->setGeometry(PromptMessage->geometry());
  PromptScroll->setFont(PromptMessage->font());
  PromptScroll->setPlainText(QString(PromptMessage->text()).replace("\r\n", "\n"));
  QTextCursor all(PromptScroll->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  all.mergeBlockFormat(centred);
  PromptScroll->verticalScrollBar()->setValue(0);
}

void AnswerBox::DisplayMessage(const std::string& promptString) {
  PromptMessage->setText(ShownText(promptString));
  FitPrompt();
  hasPicture_ = false;
  picture_.reset();
  if (kind_ == DialogKind::kMessage && ctx_.shell.Shell().GCampaignDataPath.empty()) return;
  QPixmap pixmap = LoadPicture(ctx_, NationPicturePath(ctx_, LayoutOf(kind_).picture));
  if (!pixmap.isNull()) {
    picture_ = std::make_unique<QPixmap>(std::move(pixmap));
    hasPicture_ = true;
  }
  update();
}

void AnswerBox::Finish() {
  if (closing_) return;
  closing_ = true;
  Timer1->stop();
  done(0);
  hide();
}

void AnswerBox::ResponseYes_Click() {
  if (closing_) return;
  ShellSounds(ctx_, sv_).Click("button1.wav");
  if (kind_ == DialogKind::kDataInput) {
    auto* input = findChild<QLineEdit*>("InputData");
    sv_.KeepDataInput(input != nullptr ? drav::files::FromQString(input->text()) : std::string());
  }
  squadron_.SetDialogAnswer(true);
  Finish();
}

void AnswerBox::OnSpace() {
  switch (kind_) {
    case DialogKind::kConfirm:
    case DialogKind::kMessageLarge:
    case DialogKind::kMessageSmall:
      ResponseYes_Click();
      return;
    case DialogKind::kMessage:
      squadron_.SetDialogAnswer(true);
      Finish();
      return;
    default:
      return;
  }
}

void AnswerBox::OnEscape() {
  switch (kind_) {
    case DialogKind::kConfirm:
      sv_.SetCancelAnswer(true);
      ShellSounds(ctx_, sv_).Click("button2.wav");
      break;
    case DialogKind::kMessage:
    case DialogKind::kMessageSmall:
      sv_.SetCancelAnswer(true);
      ShellSounds(ctx_, sv_).Click("button1.wav");
      break;
    case DialogKind::kDataInput:
      sv_.SetCancelAnswer(true);
      ShellSounds(ctx_, sv_).Click("button2.wav");
      sv_.KeepDataInput("");
      break;
    default:
      return;  // the large box does not take Esc
  }
  Finish();
}

void AnswerBox::Timer1_Timer() {
  if (closing_ || !isActiveWindow() || !ctx_.keys) return;
  if (kind_ != DialogKind::kDataInput && ctx_.keys->DownOrPressed(Key::kSpace)) {
    OnSpace();
    return;
  }
  if (ctx_.keys->DownOrPressed(Key::kEscape)) OnEscape();
}

void AnswerBox::Form_Deactivate() {
  if (closing_ || !isVisible()) return;
  if (kind_ == DialogKind::kConfirm) {
    // Losing the window closes a yes/no box without an answer.
    Finish();
    return;
  }
  if (kind_ == DialogKind::kDataInput) {
    auto* input = findChild<QLineEdit*>("InputData");
    sv_.KeepDataInput(input != nullptr ? drav::files::FromQString(input->text()) : std::string());
  }
  squadron_.SetDialogAnswer(true);
  Finish();
}

DialogAnswer AnswerBox::Answer() const {
  DialogAnswer answer;
  answer.responseYes = squadron_.Squadron().GResponseYes;
  answer.responseNo = sv_.Screen().GResponseNo;
  answer.responseCancel = sv_.Screen().GResponseCancel;
  answer.dataInputText = sv_.Screen().GDataInputText;
  return answer;
}

bool AnswerBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    // Handled moves stop here: passed on to the box they would hide the frame again.
    if (watched == ResponseYes) {
      ShowOnlyFrame(AcceptHighlight);
      return true;
    }
    if (watched == PromptMessage || watched == PromptScroll->viewport()) {
      ShowOnlyFrame(nullptr);
      return true;
    }
    if (watched->objectName() == "ResponseNo") {
      ShowOnlyFrame(findChild<QFrame*>("DeclineHighlight"));
      return true;
    }
    if (watched->objectName() == "Download") {
      ShowOnlyFrame(findChild<QFrame*>("DownloadHighLight"));
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == ResponseYes) {
      ResponseYes_Click();
      return true;
    }
    if (watched->objectName() == "ResponseNo") {
      static_cast<VRTConfirm*>(this)->ResponseNo_Click();
      return true;
    }
    if (watched->objectName() == "Download") {
      static_cast<VRTMessageLarge*>(this)->Download_Click();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void AnswerBox::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) Form_Deactivate();
}

void AnswerBox::mouseMoveEvent(QMouseEvent* event) {
  QDialog::mouseMoveEvent(event);
  ShowOnlyFrame(nullptr);
}

void AnswerBox::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  if (picture_) {
    p.drawPixmap(QRect(0, 0, static_cast<int>(picture_->width() * scale_),
                       static_cast<int>(picture_->height() * scale_)),
                 *picture_);
    return;
  }
  // Without its picture (no campaign data yet) the box draws its own edge and button rings, so
  // that it still reads as a box with buttons.
  DrawPlainBox(p, rect(), findChildren<QLabel*>(Qt::FindDirectChildrenOnly));
}

void AnswerBox::keyPressEvent(QKeyEvent* event) {
  // Keys answer through the key poll; the dialog's own Esc and Enter handling stays off.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

VRTConfirm::VRTConfirm(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron, QWidget* parent)
    : AnswerBox(ctx, sv, squadron, DialogKind::kConfirm, parent) {
  DeclineHighlight = AddFrame("DeclineHighlight", 621, 144, 55, 55, true);
  ResponseNo =
      AddButton("ResponseNo", BoxWord("No", ctx.shell.Shell().GPlayerNation).c_str(), 625, 149, 45, 45);
}

void VRTConfirm::ResponseNo_Click() {
  if (closing_) return;
  sv_.SetNoAnswer(true);
  ShellSounds(ctx_, sv_).Click("button2.wav");
  Finish();
}

VRTMessage::VRTMessage(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron, QWidget* parent)
    : AnswerBox(ctx, sv, squadron, DialogKind::kMessage, parent) {}

VRTMessageLarge::VRTMessageLarge(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron,
                                 QWidget* parent)
    : AnswerBox(ctx, sv, squadron, DialogKind::kMessageLarge, parent) {
  DownloadHighLight = AddFrame("DownloadHighLight", 12, 385, 175, 48, false);
  DownloadHighLight->setStyleSheet(
      "QFrame#DownloadHighLight { border: 3px solid rgb(225, 199, 128); border-radius: 10px; background: "
      "transparent; }");
  Download = AddButton("Download", "Download", 9, 389, 176, 46);
  QFont font("Palatino Linotype");
  font.setPointSizeF(21.75);
  font.setBold(true);
  Download->setFont(font);
  Download->setAlignment(Qt::AlignCenter);
  Download->setStyleSheet(kGoldStyle);
  Download->hide();
  OpenUrl = [](const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
  };
}

void VRTMessageLarge::DisplayMessage(const std::string& promptString) {
  AnswerBox::DisplayMessage(promptString);
  const bool newVersion = promptString.find("A New Version") != std::string::npos;
  Download->setVisible(newVersion);
  if (!newVersion) DownloadHighLight->hide();
}

void VRTMessageLarge::Download_Click() {
  if (OpenUrl && kDownloadAddress[0] != '\0') OpenUrl(kDownloadAddress);
}

VRTMessageSmall::VRTMessageSmall(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron,
                                 QWidget* parent)
    : AnswerBox(ctx, sv, squadron, DialogKind::kMessageSmall, parent) {}

VRTDataInput::VRTDataInput(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron, QWidget* parent)
    : AnswerBox(ctx, sv, squadron, DialogKind::kDataInput, parent) {
  InputData = new QLineEdit(this);
  InputData->setObjectName("InputData");
  InputData->setGeometry(169, 117, 669, 26);
  InputData->setAlignment(Qt::AlignCenter);
  QFont font("MS Serif");
  font.setPointSizeF(13.5);
  font.setBold(true);
  InputData->setFont(font);
  InputData->setStyleSheet("background: rgb(46, 26, 19); color: rgb(225, 199, 128);");
}

void VRTDataInput::DisplayMessage(const std::string& promptString, const std::string& defaultData) {
  AnswerBox::DisplayMessage(promptString);
  InputData->setText(ToQString(defaultData));
  InputData->setFocus();
}

// ---- busy box

std::string NextBusyPicture(AppContext& ctx, ScreenVars& sv, int16_t forcechange) {
  auto draw = [&] {
    sv.f_.GBusyPicNum = static_cast<int16_t>(ctx.random.Rnd() * kBusyPictureCount + 1);
    sv.f_.GBusyPicStep = static_cast<int16_t>(ctx.random.Rnd() * 4 + 1);
  };
  if (sv.Screen().GBusyPicNum == 0) draw();
  if (forcechange != -1) return sv.Screen().GBusyPicPath;
  const std::string remembered = sv.Screen().GBusyPicPath;
  for (int attempt = 1; attempt <= kBusyPictureTries; ++attempt) {
    sv.f_.GBusyPicNum = static_cast<int16_t>(sv.f_.GBusyPicNum + sv.f_.GBusyPicStep);
    if (sv.Screen().GBusyPicNum > kBusyPictureCount) draw();
    sv.f_.GBusyPicPath = ctx.shell.Shell().GCampaignDataPath + "Nations\\Busy\\Busy" +
                         std::to_string(sv.Screen().GBusyPicNum) + ".bmp";
    if (sv.Screen().GBusyPicPath != remembered && ctx.files.FileExists(sv.Screen().GBusyPicPath)) break;
  }
  return sv.Screen().GBusyPicPath;
}

VRTDialogue::VRTDialogue(AppContext& ctx, ScreenVars& sv, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ctx_(ctx), sv_(sv) {
  setObjectName("VRTDialogue");
  BlackBackground(this);
  resize(1025, 769);
  BusyImage = new QLabel(this);
  BusyImage->setObjectName("BusyImage");
  BusyImage->setScaledContents(true);
  BusyImage->hide();
  PromptMessage = new QLabel(this);
  PromptMessage->setObjectName("PromptMessage");
  RestoreDesign();
  PromptMessage->setAlignment(Qt::AlignCenter);
  PromptMessage->setStyleSheet("color: rgb(225, 199, 128); background: black;");
  // The count and bar of a wait told in steps, in the prompt's gold on black.
  StepCount = new QLabel(this);
  StepCount->setObjectName("StepCount");
  StepCount->setAlignment(Qt::AlignCenter);
  StepCount->setStyleSheet("color: rgb(225, 199, 128); background: black;");
  StepCount->hide();
  StepBar = new QProgressBar(this);
  StepBar->setObjectName("StepBar");
  StepBar->setTextVisible(false);
  StepBar->setStyleSheet(
      "QProgressBar { border: 1px solid rgb(225, 199, 128); background: black; }"
      "QProgressBar::chunk { background: rgb(225, 199, 128); }");
  StepBar->hide();
  RestoreDesign();
  Timer1 = new QTimer(this);
  Timer1->setInterval(3000);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer2 = new QTimer(this);
  Timer2->setInterval(12000);
  connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
}

VRTDialogue::~VRTDialogue() = default;

void VRTDialogue::RestoreDesign() {
  resize(1025, 769);
  BusyImage->setGeometry(58, 1, 898, 674);
  PromptMessage->setGeometry(4, 737, 1018, 32);
  // 9 points, not the design's 6: a prompt the player reads at a glance across the room.
  PromptMessage->setFont(PromptFont(9));
  if (StepCount == nullptr) return;
  StepCount->setGeometry(362, 691, 300, 24);
  StepCount->setFont(PromptFont(11));
  StepBar->setGeometry(362, 718, 300, 12);
}

void VRTDialogue::ShowSteps(int step, int steps) {
  steps_ = steps;
  StepCount->setVisible(steps > 0);
  StepBar->setVisible(steps > 0);
  if (steps <= 0) return;
  StepCount->setText(ctx_.shell.Shell().GPlayerNation == "Germany"
                         ? QString("Schritt %1 von %2").arg(step).arg(steps)
                         : ToQString(drav::dialogs::BusyStepText(step, steps)));
  StepBar->setRange(0, steps);
  // The bar holds the steps done; the count names the one under way.
  StepBar->setValue(std::clamp(step - 1, 0, steps));
  StepCount->raise();
  StepBar->raise();
  StepBar->repaint();
  StepCount->repaint();
}

void VRTDialogue::Form_Load() {
  setCursor(Qt::WaitCursor);
  RestoreDesign();
  StandardLayout(this, sv_);
  // The design is a pixel larger than the screen; the box covers the screen exactly and its prompt
  // line stays on it.
  resize(sv_.Screen().GScreenRes[0], sv_.Screen().GScreenRes[1]);
  PromptMessage->setGeometry(
      PromptMessage->x(), std::min(PromptMessage->y(), height() - PromptMessage->height()),
      std::min(PromptMessage->width(), width() - PromptMessage->x()), PromptMessage->height());
  // The count and bar stay just above the prompt line and centred on the screen.
  StepBar->move((width() - StepBar->width()) / 2, PromptMessage->y() - StepBar->height() - 6);
  StepCount->move((width() - StepCount->width()) / 2, StepBar->y() - StepCount->height() - 2);
  if (sv_.Screen().GScreenAspect > 1.8) {
    const int width = static_cast<int>(BusyImage->width() * 1.7777 / sv_.Screen().GScreenAspect);
    BusyImage->setGeometry((sv_.Screen().GScreenRes[0] - width) / 2, BusyImage->y(), width,
                           BusyImage->height());
  }
  DisplayImage(-1);
  Timer1->start();
  Timer2->start();
  active_ = -1;
  BusyImage->setVisible(sv_.Screen().GBusyPicturesOn == -1);
  loaded_ = true;
}

void VRTDialogue::DisplayPrompt(const std::string& promptString, int16_t /*forcechange*/) {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active->objectName() == "VRTLoadingScreen") {
    // Nothing covers the loading screen.
    active_ = 0;
    Timer1->stop();
    Timer2->stop();
    loaded_ = false;
    hide();
    return;
  }
  if (!loaded_) Form_Load();
  show();
  raise();
  PromptMessage->setText(ShownText(promptString));
  workingPrompt_ = QString();
  setCursor(Qt::WaitCursor);
  QApplication::processEvents();
}

void VRTDialogue::DisplayImage(int16_t forcechange) {
  const std::string path = NextBusyPicture(ctx_, sv_, forcechange);
  if (forcechange != -1) return;
  const QPixmap pixmap = LoadPicture(ctx_, path);
  if (!pixmap.isNull() && pixmap.height() > 0) {
    const int width = BusyImage->width();
    const int height = static_cast<int>(width / (static_cast<double>(pixmap.width()) / pixmap.height()));
    BusyImage->setGeometry(BusyImage->x(), (sv_.Screen().GScreenRes[1] - height) / 2, width, height);
    BusyImage->setPixmap(pixmap);
  }
  setCursor(Qt::WaitCursor);
  QApplication::processEvents();
}

void VRTDialogue::Timer1_Timer() {
  if (active_ == 0) return;
  // While a box asks the player, nothing is being worked on: no dots pretend otherwise, no
  // hourglass takes the pointer from the box's buttons, and the prompt says the wait is his.
  if (QWidget* asking = QApplication::activeModalWidget(); asking != nullptr && asking != this) {
    if (workingPrompt_.isNull()) {
      workingPrompt_ = PromptMessage->text();
      PromptMessage->setText(
          ctx_.shell.Shell().GPlayerNation == "Germany"
              ? "Es wird auf Sie gewartet: oben den Haken drücken oder antworten, um fortzufahren"
              : "Waiting for you: press the tick above, or answer it, to go on");
    }
    return;
  }
  if (!workingPrompt_.isNull()) PromptMessage->setText(std::exchange(workingPrompt_, QString()));
  PromptMessage->setText(PromptMessage->text() + ".");
  setCursor(Qt::WaitCursor);
  QApplication::processEvents();
}

void VRTDialogue::Timer2_Timer() {
  if (active_ != 0 && QApplication::activeModalWidget() == nullptr) setCursor(Qt::WaitCursor);
}

// The box goes as soon as its wait is over: a close that went on adding dots for three seconds
// held every screen that closes it on dots while nothing loaded.
void VRTDialogue::Form_Unload() {
  if (!loaded_) return;
  active_ = 0;
  Timer1->stop();
  Timer2->stop();
  QApplication::processEvents();
  setCursor(Qt::ArrowCursor);
  hide();
  loaded_ = false;
}

// ---- please-wait panel

VRTDialogue2::VRTDialogue2(AppContext& ctx, ScreenVars& sv, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), ctx_(ctx), sv_(sv) {
  setObjectName("VRTDialogue2");
  BlackBackground(this);
  setFixedSize(700, 210);
  PromptMessage = MakePrompt(this, QRect(170, 22, 486, 144), 14.25);
}

void VRTDialogue2::DisplayPrompt2(const std::string& promptString) {
  CentreBox(this, sv_);
  PromptMessage->setText(ShownText(promptString));
  // A prompt that counts on (a flight's time) is shown anew every second: its picture is read once.
  const std::string path = NationPicturePath(ctx_, "Dialogue2.bmp");
  if (path != picturePath_ || !hasPicture_) {
    picturePath_ = path;
    QPixmap pixmap = LoadPicture(ctx_, path);
    hasPicture_ = !pixmap.isNull();
    picture_ = hasPicture_ ? std::make_unique<QPixmap>(std::move(pixmap)) : nullptr;
  }
  show();
  // Drawn at once: the caller may be waiting on another program without running events.
  repaint();
}

void VRTDialogue2::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter p(this);
  if (picture_) {
    p.drawPixmap(0, 0, *picture_);
    return;
  }
  DrawPlainBox(p, rect(), {});
}

// ---- the service

FormDialogs::FormDialogs(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron, QWidget* parent)
    : ctx_(ctx),
      sv_(sv),
      squadron_(squadron),
      parent_(parent),
      plain_(std::make_unique<drav::dialogs::QtDialogs>(parent)) {}

FormDialogs::~FormDialogs() = default;

drav::dialogs::MsgResult FormDialogs::MsgBox(const std::string& text, drav::dialogs::MsgButtons buttons,
                                             drav::dialogs::MsgIcon icon, const std::string& title) {
  return plain_->MsgBox(text, buttons, icon, title);
}

namespace {

template <class Box, class... Args>
DialogAnswer RunBox(AppContext& ctx, ScreenVars& sv, SquadronStateVars& squadron, QWidget* parent,
                    Args&&... display) {
  Box box(ctx, sv, squadron, parent);
  // A box closing never ends the program, even over a screen that does not count as its window.
  box.setAttribute(Qt::WA_QuitOnClose, false);
  box.Form_Load();
  box.DisplayMessage(std::forward<Args>(display)...);
  QApplication::processEvents();
  box.exec();
  return box.Answer();
}

}  // namespace

DialogAnswer FormDialogs::ShowMessage(DialogKind kind, const std::string& text) {
  switch (kind) {
    case DialogKind::kMessageLarge:
      return RunBox<VRTMessageLarge>(ctx_, sv_, squadron_, parent_, text);
    case DialogKind::kMessageSmall:
      return RunBox<VRTMessageSmall>(ctx_, sv_, squadron_, parent_, text);
    default:
      return RunBox<VRTMessage>(ctx_, sv_, squadron_, parent_, text);
  }
}

DialogAnswer FormDialogs::Confirm(const std::string& text) {
  return RunBox<VRTConfirm>(ctx_, sv_, squadron_, parent_, text);
}

DialogAnswer FormDialogs::DataInput(const std::string& text, const std::string& defaultData) {
  return RunBox<VRTDataInput>(ctx_, sv_, squadron_, parent_, text, defaultData);
}

DialogAnswer FormDialogs::ListSelect(const std::string& text, const std::vector<std::string>& entries) {
  return plain_->ListSelect(text, entries);
}

void FormDialogs::ShowBusy(const std::string& text) {
  if (!busy_) busy_ = std::make_unique<VRTDialogue>(ctx_, sv_);
  busy_->DisplayPrompt(text, 0);
  busy_->ShowSteps(step_, steps_);
}

void FormDialogs::ShowBusyStep(int step, int steps) {
  step_ = step;
  steps_ = steps;
  if (busy_) busy_->ShowSteps(step_, steps_);
}

void FormDialogs::EndBusySteps() { ShowBusyStep(0, 0); }

void FormDialogs::CloseBusy() {
  if (busy_) busy_->Form_Unload();
}

void FormDialogs::ShowWait(const std::string& text) {
  if (!wait_) wait_ = std::make_unique<VRTDialogue2>(ctx_, sv_);
  wait_->DisplayPrompt2(text);
}

void FormDialogs::CloseWait() {
  if (wait_) wait_->hide();
}

}  // namespace drav::forms
