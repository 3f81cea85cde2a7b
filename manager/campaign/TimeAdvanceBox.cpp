#include "manager/campaign/TimeAdvanceBox.h"

#include <QEvent>
#include <QFont>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "manager/base/NationCaptions.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/ShellSounds.h"

namespace drav::campaign {

namespace {

constexpr const char* kGoldStyle = "color: rgb(225, 199, 128); background: transparent;";

QPixmap LoadPicture(const AppContext& ctx, const std::string& path) {
  auto real = ctx.files.RealPath(path);
  if (!real) return {};
  QImageReader reader(QString::fromStdString(real.value.string()));
  return QPixmap::fromImage(reader.read());
}

QFrame* Frame(QWidget* parent, const char* name, const QRect& r, int border, bool round) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setGeometry(r);
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  f->setStyleSheet(QString("border: %1px solid rgb(225, 199, 128); background: transparent;%2")
                       .arg(border)
                       .arg(round ? QString(" border-radius: %1px;").arg(r.width() / 2) : QString()));
  f->hide();
  return f;
}

QLabel* Label(QWidget* parent, const char* name, const char* text, const QRect& r, double points) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setAlignment(Qt::AlignCenter);
  QFont font("Palatino Linotype");
  font.setPointSizeF(points);
  font.setBold(true);
  font.setItalic(true);
  l->setFont(font);
  l->setStyleSheet(kGoldStyle);
  l->setMouseTracking(true);
  return l;
}

constexpr AdvanceChoice kChoices[4] = {AdvanceChoice::kNextFlight, AdvanceChoice::kDay, AdvanceChoice::kWeek,
                                       AdvanceChoice::kMonth};
constexpr BoxHover kChoiceHovers[4] = {BoxHover::kNextFlight, BoxHover::kDay, BoxHover::kWeek,
                                       BoxHover::kMonth};

}  // namespace

TimeAdvanceBox::TimeAdvanceBox(AppContext& ctx, const TimeAdvanceState& state, QWidget* parent)
    : forms::ReleasedWhileHidden<QDialog>(parent, Qt::FramelessWindowHint | Qt::Tool),
      ctx_(ctx),
      logic_(ctx, state, [&ctx, &screen = state.screen](const std::string& file) {
        forms::ShellSounds(ctx, screen).PlaySoundOpening(file);
      }) {
  setObjectName("VRTTimeAdvance");
  setFixedSize(700, 210);
  setMouseTracking(true);
  setStyleSheet("QDialog { background: black; }");
  PromptMessage = Label(this, "PromptMessage", "", {195, 5, 445, 27}, 12);
  const char* names[4] = {"SetNextEvent", "SetOneDay", "SetOneWeek", "SetOneMonth"};
  const char* words[4] = {"Next Flight", "A Day", "A Week", "A Month"};
  const std::string& nation = ctx.shell.Shell().GPlayerNation;
  // Wide enough for the desktop's substitute of the bold italic face.
  const QRect places[4] = {{151, 101, 130, 27}, {297, 101, 90, 27}, {414, 101, 90, 27}, {537, 101, 92, 27}};
  const char* tickNames[4] = {"NextEventSet", "OneDaySet", "OneWeekSet", "OneMonthSet"};
  const int tickLefts[4] = {193, 315, 438, 560};
  const char* frameNames[4] = {"NextEventHighlight", "OneDayHighlight", "OneWeekHighlight",
                               "OneMonthHighlight"};
  const QRect frames[4] = {{152, 95, 128, 37}, {298, 95, 88, 37}, {415, 95, 88, 37}, {538, 95, 90, 37}};
  for (int k = 0; k < 4; ++k) {
    Choices[k] = Label(this, names[k], BoxWord(words[k], nation).c_str(), places[k], 12);
    Choices[k]->installEventFilter(this);
    Ticks[k] = new QLabel(this);
    Ticks[k]->setObjectName(tickNames[k]);
    Ticks[k]->setGeometry(tickLefts[k], 46, 48, 48);
    Ticks[k]->setScaledContents(true);
    Ticks[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
    Highlights[k] = Frame(this, frameNames[k], frames[k], 3, false);
  }
  // The rings carry their words, as the shared answer boxes' do: a backdrop paints rings alone.
  ResponseYes = Label(this, "ResponseYes", BoxWord("Yes", nation).c_str(), {217, 150, 50, 46}, 11.25);
  ResponseNo = Label(this, "ResponseNo", BoxWord("No", nation).c_str(), {624, 148, 49, 48}, 11.25);
  ResponseYes->installEventFilter(this);
  ResponseNo->installEventFilter(this);
  PromptMessage->installEventFilter(this);
  AcceptHighlight = Frame(this, "AcceptHighlight", {214, 146, 54, 54}, 2, true);
  DeclineHighlight = Frame(this, "DeclineHighlight", {622, 145, 54, 54}, 2, true);
  Timer1 = new QTimer(this);
  Timer1->setInterval(150);
  connect(Timer1, &QTimer::timeout, this, [this] {
    // The poll acts only while this box is the active window.
    if (isActiveWindow()) logic_.Tick();
    Sync();
  });
}

void TimeAdvanceBox::DisplayPrompt(const std::string& prompt) {
  logic_.Open(prompt);
  PromptMessage->setText(QString::fromStdString(CaptionedLine(prompt, ctx_.shell.Shell().GPlayerNation)));
  backdrop_ = LoadPicture(ctx_, logic_.BackdropPath());
  const QPixmap tick = LoadPicture(ctx_, logic_.TickPath());
  for (QLabel* t : Ticks) {
    if (!tick.isNull())
      t->setPixmap(tick);
    else
      t->setText(QString::fromUtf8("\u2714")), t->setStyleSheet(kGoldStyle), t->setAlignment(Qt::AlignCenter);
  }
  if (QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  Timer1->start();
  Sync();
}

void TimeAdvanceBox::Sync() {
  for (int k = 0; k < 4; ++k) {
    Ticks[k]->setVisible(logic_.Choice() == kChoices[k]);
    Highlights[k]->setVisible(logic_.Hovered() == kChoiceHovers[k]);
  }
  AcceptHighlight->setVisible(logic_.Hovered() == BoxHover::kYes);
  DeclineHighlight->setVisible(logic_.Hovered() == BoxHover::kNo);
  if (!logic_.IsOpen() && isVisible()) {
    Timer1->stop();
    done(logic_.Answer() == BoxAnswer::kYes ? QDialog::Accepted : QDialog::Rejected);
  }
}

bool TimeAdvanceBox::eventFilter(QObject* watched, QEvent* event) {
  const bool move = event->type() == QEvent::MouseMove, release = event->type() == QEvent::MouseButtonRelease;
  if (!move && !release) return QDialog::eventFilter(watched, event);
  for (int k = 0; k < 4; ++k)
    if (watched == Choices[k]) move ? logic_.Hover(kChoiceHovers[k]) : logic_.Choose(kChoices[k]);
  if (watched == ResponseYes) move ? logic_.Hover(BoxHover::kYes) : logic_.Yes();
  if (watched == ResponseNo) move ? logic_.Hover(BoxHover::kNo) : logic_.No();
  if (watched == PromptMessage && move) logic_.Hover(BoxHover::kNone);
  Sync();
  return true;
}

void TimeAdvanceBox::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
    logic_.LostFocus();
    Sync();
  }
}

void TimeAdvanceBox::mouseMoveEvent(QMouseEvent* event) {
  QDialog::mouseMoveEvent(event);
  logic_.Hover(BoxHover::kNone);
  Sync();
}

void TimeAdvanceBox::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  if (!backdrop_.isNull()) {
    p.drawPixmap(rect(), backdrop_);
    return;
  }
  forms::DrawPlainBox(p, rect(), {ResponseYes, ResponseNo});
}

void TimeAdvanceBox::keyPressEvent(QKeyEvent* event) {
  // Keys answer through the key poll; the dialog's own Esc and Enter handling stays off.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace drav::campaign
