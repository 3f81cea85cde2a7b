// The debrief notice's view.

#include "manager/aftermission/VRTMissionDebrief.h"

#include <algorithm>

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "manager/aftermission/ScreenParts.h"
#include "manager/base/AppContext.h"
#include "manager/base/NationCaptions.h"
#include "manager/base/RequiredHook.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::aftermission {

namespace {

const QColor kGold(225, 199, 128);

LabelStyle Palatino(double points, bool italic = true) {
  return {"Palatino Linotype", points, true, italic, kGold, Qt::AlignHCenter | Qt::AlignTop};
}

QLabel* Picture(QWidget* parent, const char* name, const QRect& r, bool bordered) {
  QLabel* p = forms::MakePicture(parent, name, r.x(), r.y(), r.width(), r.height());
  if (bordered) p->setStyleSheet("border: 1px solid rgb(225, 199, 128);");
  forms::KeepShape(p);
  return p;
}

QFrame* Ring(QWidget* parent, const char* name, const QRect& r) {
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setGeometry(r);
  f->setAttribute(Qt::WA_TransparentForMouseEvents);
  f->setStyleSheet(
      QString("border: 2px solid rgb(225, 199, 128); border-radius: %1px; background: transparent;")
          .arg(r.width() / 2));
  f->hide();
  return f;
}

}  // namespace

VRTMissionDebrief::VRTMissionDebrief(AppContext& ctx, const NoticeState& state,
                                     std::function<void()> showMissionDetails, QWidget* parent)
    : forms::ReleasedWhileHidden<QDialog>(parent, Qt::FramelessWindowHint | Qt::Tool),
      ctx_(ctx),
      state_(state),
      showMissionDetails_(Required(std::move(showMissionDetails), "VRTMissionDebrief: showMissionDetails")) {
  setObjectName("VRTMissionDebrief");
  setWindowTitle("Debrief");
  resize(forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  setStyleSheet("QDialog { background: black; }");
  forms::WaitForKeyRelease(ctx_);
  DialogueBoxFrame = Picture(this, "DialogueBoxFrame", {0, 0, 1024, 768}, false);
  SquadronEmblem = Picture(this, "SquadronEmblem", {12, 13, 150, 172}, true);
  Squadron = MakeLabel(this, "Squadron", {10, 211, 162, 31}, Palatino(15.75));
  Heading = MakeLabel(this, "Heading", {177, 15, 756, 34}, Palatino(17.25));
  Message = MakeLabel(this, "Message", {181, 49, 752, 375}, Palatino(12.75));
  Picture1 = Picture(this, "Picture1", {294, 448, 437, 269}, true);
  MedalBack = Picture(this, "MedalBack", {276, 432, 471, 288}, false);
  MedalBack->hide();
  MedalPic = Picture(this, "MedalPic", {448, 454, 134, 215}, true);
  Medal1Desc = MakeLabel(this, "Medal1Desc", {316, 676, 379, 31}, Palatino(12, false));
  MedalAwardImage = Picture(this, "MedalAwardImage", {113, 3, 810, 671}, true);
  MedalAwardImage->hide();
  Accept = Picture(this, "Accept", {9, 693, 64, 64}, false);
  Details = Picture(this, "Details", {93, 695, 64, 64}, false);
  DetailsLabel = MakeLabel(this, "DetailsLabel", {66, 674, 122, 31}, Palatino(12));
  DetailsLabel->setText("Details");
  DetailsLabel->hide();
  Abort = Picture(this, "Abort", {947, 694, 64, 64}, false);
  AcceptHighlight = Ring(this, "AcceptHighlight", {15, 698, 53, 53});
  DetailsHighlight = Ring(this, "DetailsHighlight", {99, 700, 53, 53});
  AbortHighlight = Ring(this, "AbortHighlight", {953, 698, 53, 53});
  for (QWidget* w : std::initializer_list<QWidget*>{DialogueBoxFrame, MedalBack, MedalPic, Medal1Desc, Accept,
                                                    Details, Abort, Message, Picture1})
    w->installEventFilter(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(150);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

  forms::StandardLayout(this, state_.screen);
  laidOut_ = {Heading->geometry(), Message->geometry(), Picture1->geometry()};
  const auto music = std::clamp(static_cast<int>(runtime::RoundHalfEven(ctx_.random.Rnd() * 4 + 1)), 1, 4);
  forms::ShellSounds(ctx_, state_.screen)
      .PlayLoopSoundX(std::string(ctx_.shell.Shell().GPlayerNation == "Germany"
                                      ? "MissionDebriefMusicCentral"
                                      : "MissionDebriefMusicAllies") +
                      std::to_string(music) + ".wav");
  DisplayPlayerNationImages();
  DisplaySquadEmblem();
  state_.startup.SetDialogueDone(false);
  state_.entry.ClearScenarioLaunched();
  Timer1->start();
}

void VRTMissionDebrief::DisplayPlayerNationImages() {
  const ShellVars& shell = ctx_.shell;
  const std::string nations = shell.Shell().GCampaignDataPath + "Nations\\";
  const std::pair<QLabel*, std::string> pictures[] = {
      {DialogueBoxFrame, nations + shell.Shell().GPlayerNation + "CampaignDialogue.bmp"},
      {Accept, nations + "Controls\\" + shell.Shell().GPlayerNation + "Accept.bmp"},
      {Details, nations + "Controls\\" + shell.Shell().GPlayerNation + "Details.bmp"},
      {Abort, nations + "Controls\\" + shell.Shell().GPlayerNation + "Decline.bmp"},
      {MedalBack, shell.Shell().GCampaignDataPath + "Medals\\AIMedalBackBlue.bmp"}};
  for (const auto& [label, path] : pictures)
    if (!LoadInto(ctx_, label, path)) {
      ctx_.dialogs->MsgBox(kNationPictureMissing + path);
      return;
    }
}

void VRTMissionDebrief::DisplaySquadEmblem() {
  const ShellVars& shell = ctx_.shell;
  // Called once, on the laid-out face; a longer name is drawn smaller rather than cut.
  const QFont laidOut = Squadron->font();
  Squadron->setText(QString::fromStdString(state_.squadron.Squadron().GSquadronDisplayName));
  forms::FitOneLine(Squadron, laidOut);
  const std::string path = PlayerSquadronEmblemPath(ctx_, state_.squadron);
  if (!LoadInto(ctx_, SquadronEmblem, path))
    ctx_.dialogs->MsgBox(kDebriefEmblemMissing + (path.empty()
                                                      ? shell.Shell().GCampaignDataPath + "Squadrons\\" +
                                                            shell.Shell().GPlayerNation + "blank.bmp"
                                                      : path));
}

void VRTMissionDebrief::DisplayData(const std::string& heading, const std::string& message,
                                    const std::string& second, const std::string& medalName,
                                    int16_t medalShown, const std::string& picture, int16_t confirmMode) {
  const ShellVars& shell = ctx_.shell;
  const std::string& nation = shell.Shell().GPlayerNation;
  Heading->setText(QString::fromStdString(CaptionedLine(heading, nation)));
  Message->setText(ShownText(CaptionedLine(message + "\r\n" + second, nation)));
  medalName_ = medalName;
  const bool debrief =
      runtime::ContainsNoCase(heading, "DEBRIEF") || runtime::ContainsNoCase(heading, "BERICHT");
  Details->setVisible(debrief && shell.Shell().GWarEnded != -1);
  DetailsLabel->setVisible(debrief);
  MedalPic->hide();
  Medal1Desc->hide();
  confirmMode_ = confirmMode == -1 ? -1 : 0;
  Abort->setVisible(confirmMode_ == -1);
  SetOnSheet(!picture.empty() && medalShown == 0);
  if (!picture.empty() && medalShown == 0) {
    LoadInto(ctx_, Picture1, picture);
    Picture1->show();
    MedalBack->hide();
  }
  if (medalShown == -1) {
    Picture1->hide();
    MedalBack->show();
    MedalPic->clear();
    if (medalName == "Null") return;
    LoadInto(ctx_, MedalPic,
             shell.Shell().GCampaignDataPath + "Medals\\(" + shell.Shell().GPlayerNation + ") " + medalName +
                 ".bmp");
    Medal1Desc->setText(QString::fromStdString(medalName));
    MedalPic->show();
    Medal1Desc->show();
    MedalPic->raise();
    Medal1Desc->raise();
  }
}

// A notice with a photograph is set as one sheet: the heading, the message and the photograph one
// under the other, the three together in the middle of the screen above the buttons. A medal keeps
// the laid-out places of its backdrop.
void VRTMissionDebrief::SetOnSheet(bool photograph) {
  const auto [heading, message, photo] = laidOut_;
  Heading->setGeometry(heading);
  Message->setGeometry(message);
  Picture1->setGeometry(photo);
  if (!photograph) return;
  const int gap = std::max(8, photo.height() / 22);
  const int needed = Message->heightForWidth(message.width());
  const int text = needed > 0 ? std::min(needed, message.height()) : message.height();
  const int block = heading.height() + gap + text + 2 * gap + photo.height();
  const int room = Accept->y() - gap - heading.y();
  const int top = heading.y() + std::max(0, (room - block) / 2);
  Heading->move(heading.x(), top);
  Message->setGeometry(message.x(), top + heading.height() + gap, message.width(), text);
  Picture1->move(photo.x(), Message->geometry().bottom() + 1 + 2 * gap);
}

void VRTMissionDebrief::ShowModal() {
  exec();
  if (details_) showMissionDetails_();
}

void VRTMissionDebrief::Close() {
  Timer1->stop();
  done(QDialog::Accepted);
}

void VRTMissionDebrief::Accept_Click() {
  forms::ShellSounds(ctx_, state_.screen).Click();
  state_.startup.SetDialogueDone(true);
  if (confirmMode_ == -1) state_.entry.MarkScenarioLaunched();
  Close();
}

void VRTMissionDebrief::Abort_Click() {
  forms::ShellSounds(ctx_, state_.screen).Click();
  state_.startup.SetDialogueDone(true);
  state_.entry.ClearScenarioLaunched();
  Close();
}

void VRTMissionDebrief::Details_Click() {
  forms::ShellSounds(ctx_, state_.screen).Click();
  details_ = true;
  Close();
}

// Space and Esc decline; Esc is also the box's cancel answer.
void VRTMissionDebrief::Timer1_Timer() {
  if (!ctx_.keys || !isActiveWindow()) return;
  const bool esc = ctx_.keys->DownOrPressed(sys::Key::kEscape);
  const bool space = ctx_.keys->DownOrPressed(sys::Key::kSpace);
  if (!esc && !space) return;
  state_.screen.SetCancelAnswer(esc);
  Abort_Click();
}

void VRTMissionDebrief::Light(QFrame* highlight) {
  for (QFrame* f : {AcceptHighlight, DetailsHighlight, AbortHighlight}) f->setVisible(f == highlight);
  if (highlight) highlight->raise();
}

bool VRTMissionDebrief::eventFilter(QObject* watched, QEvent* event) {
  const bool move = event->type() == QEvent::MouseMove, release = event->type() == QEvent::MouseButtonRelease;
  if (!move && !release) return QDialog::eventFilter(watched, event);
  if (watched == Accept) move ? Light(AcceptHighlight) : Accept_Click();
  if (watched == Details) move ? Light(DetailsHighlight) : Details_Click();
  if (watched == Abort) move ? Light(AbortHighlight) : Abort_Click();
  if (move && watched == DialogueBoxFrame) {
    Light(nullptr);
    MedalAwardImage->hide();
  }
  if (move && (watched == MedalPic || watched == Medal1Desc)) {
    const ShellVars& shell = ctx_.shell;
    LoadInto(ctx_, MedalAwardImage,
             shell.Shell().GCampaignDataPath + "Medals\\(" + shell.Shell().GPlayerNation + ") " + medalName_ +
                 " and paper.jpg");
    MedalAwardImage->show();
    MedalAwardImage->raise();
  }
  if (move && watched == MedalBack) MedalAwardImage->hide();
  // A move over a button or the medal is its own; the form behind does not put the light out.
  return move && (watched == Accept || watched == Details || watched == Abort || watched == MedalPic ||
                  watched == Medal1Desc);
}

void VRTMissionDebrief::mouseMoveEvent(QMouseEvent* event) {
  QDialog::mouseMoveEvent(event);
  Light(nullptr);
}

void VRTMissionDebrief::keyPressEvent(QKeyEvent* event) {
  // Keys answer through the key poll.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace drav::aftermission
