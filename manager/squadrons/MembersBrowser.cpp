#include "manager/squadrons/MembersBrowser.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "manager/base/AppContext.h"
#include "manager/base/Calendar.h"
#include "manager/base/RequiredHook.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/squadrons/DutyRoster.h"
#include "manager/squadrons/RoomPieces.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/VbError.h"

namespace drav::squadrons {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* AceRemark(int victories, int member) {
  static const char* unproven[15] = {"A respectable flyer that holds some promise.",
                                     "Shows respectable self control - should progress well.",
                                     "A confident flyer with good self control.",
                                     "A respectable marksman and shows promising tactics.",
                                     "Shows good control of the machine and nerve - should do well.",
                                     "A great flyer that holds lots of promise.",
                                     "Shows respectable self control and excellent gunnery skills.",
                                     "An excellent flyer with good situational awareness.",
                                     "A good marksman with brilliant air tactics.",
                                     "Shows excellent control of the machine and strong nerve.",
                                     "A respectable flyer that has a unique grip on combat situations.",
                                     "Shows respectable self control and masterly control of the machine.",
                                     "A confident flyer with excellent situational awareness.",
                                     "An excellent marksman and shows good tactics.",
                                     "Shows reasonable control of the machine and with good nerve."};
  if (victories <= 0) return unproven[std::clamp(member, 1, 15) - 1];
  if (victories == 1) return "A good marksman that holds great promise.";
  if (victories == 2) return "A great hunter and tactician - should do well.";
  if (victories <= 4) return "A great all-rounder with great situational awareness.";
  if (victories == 5) return "An excellent marksman and tactician that has proven his worth.";
  if (victories <= 9) return "An excellent leader, flyer and marksman with brilliant tactics.";
  if (victories <= 19) return "An excellent survivor and brilliant tactician, displays superb marksmanship.";
  if (victories <= 39) return "Few airmen will ever be as great as this Ace of fliers.";
  return "Redefines the true meaning of the word 'Ace'.";
}

std::string Hours(double minutes) { return std::to_string(static_cast<int>(std::nearbyint(minutes / 60.0))); }

bool ObserversCarried(const RoomReads& reads) {
  return reads.squadron.Squadron().GSquadronObserversNum >= 1 &&
         (reads.squadron.Squadron().GSquadronRole == "Reconnaissance" ||
          reads.squadron.Squadron().GSquadronRole == "Bomber" ||
          reads.campaign.Campaign().GHomeDefenceDuty == -1);
}

struct BirthDate {
  const std::string &day, &month, &year;
};

// A pilot's or observer's date of birth, medals and photograph on his card.
void AirmanItems(MemberCard& c, const ShellVars& shell, const BirthDate& birth,
                 std::vector<std::string> medals, int16_t medalCount, int16_t photo) {
  c.birthDayMonth = birth.day + " " + ShortMonthName(runtime::CInt(birth.month));
  c.birthYear = std::to_string(runtime::CInt(birth.year));
  c.medalCount = std::to_string(medalCount);
  c.medals = std::move(medals);
  c.photo = shell.Shell().GCampaignDataPath + "PilotPhotos\\" + shell.Shell().GPlayerNation + "\\Pilot" +
            std::to_string(photo) + ".bmp";
}

// Medal slots 1..6 of airman n, up to his medal count.
std::vector<std::string> MedalsOf(
    const std::array<std::string, SquadronStateVars::kMedals * SquadronStateVars::kMaxAirmen + 1>& table,
    std::size_t n, int count) {
  std::vector<std::string> medals;
  for (std::size_t s = 1; s <= SquadronStateVars::kMedals && static_cast<int>(s) <= count; ++s)
    medals.push_back(table[(s - 1) * SquadronStateVars::kMaxAirmen + n]);
  return medals;
}

QLabel* Entry(QWidget* parent, const char* name, const QRect& r, double points = 10) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(r);
  QFont font("Palatino Linotype");
  font.setPointSizeF(points);
  l->setFont(font);
  l->setWordWrap(true);
  l->setStyleSheet("color: rgb(40, 30, 20); background: transparent;");
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

}  // namespace

int MemberCount(const RoomReads& reads) {
  const int aces = std::clamp<int>(reads.squadron.Squadron().GSquadAcesNum, 0, 10),
            pilots = std::clamp<int>(reads.squadron.Squadron().GSquadronPilotsNum, 0, 16);
  return aces + pilots +
         (ObserversCarried(reads) ? std::clamp<int>(reads.squadron.Squadron().GSquadronObserversNum, 0, 16)
                                  : 0);
}

MemberCard CardOf(AppContext& ctx, const RoomReads& reads, int member) {
  const int aces = std::clamp<int>(reads.squadron.Squadron().GSquadAcesNum, 0, 10),
            pilots = std::clamp<int>(reads.squadron.Squadron().GSquadronPilotsNum, 0, 16);
  MemberCard c;
  if (member <= aces) {
    const auto a = static_cast<std::size_t>(member);
    const AceVictories found =
        CountAceVictories(ctx, reads.squadron, reads.squadron.Squadron().GSquadAceNames[a],
                          reads.squadron.Squadron().GSquadAceLastNames[a]);
    const int victories = found.count;
    c.Texts() = {
        reads.squadron.Squadron().GSquadAceRank[a] + " (" + reads.pilot.Career().GAirmanTitle +
            (victories >= 6 ? " - Ace)" : ")"),
        reads.squadron.Squadron().GSquadAceNames[a],
        reads.squadron.Squadron().GSquadAceLastNames[a],
        "--",
        std::to_string(victories),
        std::string(AceRemark(victories, member)) + " " + reads.squadron.Squadron().GSquadAceStatus[a] + ".",
        "N/A",
        "N/A",
        "N/A",
        "N/A"};
    if (found.result != AceVictories::Result::kNotFound) c.photo = AcePicturePath(ctx, found.picture);
  } else if (member <= aces + pilots) {
    const auto j = static_cast<std::size_t>(member - aces);
    const bool twoSeater = reads.squadron.Squadron().GSquadronRole == "Reconnaissance" ||
                           reads.squadron.Squadron().GSquadronRole == "Bomber";
    const bool wingman = static_cast<int>(j) == reads.squadron.Squadron().GWingmanSquadIndex && !twoSeater;
    c.Texts() = {
        reads.squadron.Squadron().GSquadPilotRank[j] + " (" + reads.pilot.Career().GAirmanTitle + ")",
        reads.squadron.Squadron().GSquadPilotFirstName[j],
        reads.squadron.Squadron().GSquadPilotLastName[j] +
            (wingman ? " (" + reads.pilot.Career().GWingmanTitle + ")" : ""),
        std::to_string(reads.squadron.Squadron().GSquadPilotClaims[j]),
        std::to_string(reads.squadron.Squadron().GSquadPilotKills[j]),
        reads.squadron.Squadron().GSquadPilotBio[j] + " " + reads.squadron.Squadron().GSquadPilotStatus[j] +
            ".",
        std::to_string(reads.squadron.Squadron().GSquadPilotMissions[j]),
        Hours(reads.squadron.Squadron().GSquadPilotFlyingMinutes[j]),
        reads.squadron.Squadron().GSquadPilotEnlistDate[j],
        reads.squadron.Squadron().GSquadPilotBirthPlace[j]};
    AirmanItems(
        c, ctx.shell,
        {reads.squadron.Squadron().GSquadPilotBirthDay[j], reads.squadron.Squadron().GSquadPilotBirthMonth[j],
         reads.squadron.Squadron().GSquadPilotBirthYear[j]},
        MedalsOf(reads.squadron.Squadron().GSquadPilotMedals, j,
                 reads.squadron.Squadron().GSquadPilotMedalsNum[j]),
        reads.squadron.Squadron().GSquadPilotMedalsNum[j], reads.squadron.Squadron().GSquadPilotPhotoNum[j]);
  } else {
    const auto k = static_cast<std::size_t>(member - aces - pilots);
    c.Texts() = {
        reads.squadron.Squadron().GSquadObserverRank[k] + " (" + reads.pilot.Career().GObserverTitle + ")",
        reads.squadron.Squadron().GSquadObserverFirstName[k],
        reads.squadron.Squadron().GSquadObserverLastName[k] +
            (static_cast<int>(k) == reads.squadron.Squadron().GPlayerObserverIndex ? " (With Player)" : ""),
        "N/A",
        "N/A",
        reads.squadron.Squadron().GSquadObserverBio[k] + " " +
            reads.squadron.Squadron().GSquadObserverStatus[k] + ".",
        std::to_string(reads.squadron.Squadron().GSquadObserverMissions[k]),
        Hours(reads.squadron.Squadron().GSquadObserverFlyingMinutes[k]),
        reads.squadron.Squadron().GSquadObserverEnlistDate[k],
        reads.squadron.Squadron().GSquadObserverBirthPlace[k]};
    AirmanItems(c, ctx.shell,
                {reads.squadron.Squadron().GSquadObserverBirthDay[k],
                 reads.squadron.Squadron().GSquadObserverBirthMonth[k],
                 reads.squadron.Squadron().GSquadObserverBirthYear[k]},
                MedalsOf(reads.squadron.Squadron().GSquadObserverMedals, k,
                         reads.squadron.Squadron().GSquadObserverMedalsNum[k]),
                reads.squadron.Squadron().GSquadObserverMedalsNum[k],
                reads.squadron.Squadron().GSquadObserverPhotoNum[k]);
  }
  return c;
}

MembersBrowser::MembersBrowser(AppContext& ctx, ScreenVars& screen, const RoomReads& reads,
                               std::function<void()> closed, QWidget* parent)
    : forms::ReleasedWhileHidden<QWidget>(parent, Qt::FramelessWindowHint | Qt::Tool),
      closed_(Required(std::move(closed), "MembersBrowser: closed")),
      ctx_(ctx),
      screen_(screen),
      reads_(reads) {
  setObjectName("VRTAIBrowser");
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  MainDesktop = forms::MakePicture(this, "MainDesktop", 112, 90, 800, 580);
  Banner = forms::MakePicture(this, "Banner", 0, 0, 1024, 70);
  PilotPhoto = forms::MakePicture(this, "PilotPhoto", 160, 140, 130, 160);
  forms::KeepShape(PilotPhoto);
  Heading = Entry(this, "Heading", {160, 100, 700, 30}, 13);
  AIRank = Entry(this, "AIRank", {320, 140, 540, 24});
  AIFirstName = Entry(this, "AIFirstName", {320, 170, 260, 24});
  AILastName = Entry(this, "AILastName", {590, 170, 300, 24});
  AITotalClaims = Entry(this, "AITotalClaims", {320, 210, 120, 24});
  AIConfirmedKills = Entry(this, "AIConfirmedKills", {460, 210, 120, 24});
  AIMissionsFlown = Entry(this, "AIMissionsFlown", {600, 210, 120, 24});
  AIFlyingHours = Entry(this, "AIFlyingHours", {740, 210, 120, 24});
  AIDOE = Entry(this, "AIDOE", {320, 250, 260, 24});
  AIPOB = Entry(this, "AIPOB", {590, 250, 300, 24});
  AIBio = Entry(this, "AIBio", {160, 320, 700, 200});
  AIPilotNum = Entry(this, "AIPilotNum", {820, 620, 60, 24});
  AIDOB = Entry(this, "AIDOB", {320, 280, 150, 24});
  AIDOBYear = Entry(this, "AIDOBYear", {480, 280, 100, 24});
  AIMedals = Entry(this, "AIMedals", {600, 280, 120, 24});
  CurrentDate = Entry(this, "CurrentDate", {160, 620, 300, 24});
  CurrentSquad = Entry(this, "CurrentSquad", {480, 620, 320, 24});
  MedalsHighlight = new QWidget(this);
  MedalsHighlight->setObjectName("MedalsHighlight");
  MedalsHighlight->setGeometry(AIMedals->geometry().adjusted(-4, -2, 4, 2));
  MedalsHighlight->setAttribute(Qt::WA_StyledBackground);
  MedalsHighlight->setAttribute(Qt::WA_TransparentForMouseEvents);
  MedalsHighlight->setStyleSheet(
      "#MedalsHighlight { border: 2px solid rgb(225, 199, 128); background: transparent; }");
  MedalsHighlight->hide();
  // An empty label over the count opens the medals.
  MedalBrowse = new QLabel(this);
  MedalBrowse->setObjectName("MedalBrowse");
  MedalBrowse->setGeometry(AIMedals->geometry());
  MedalBrowse->setMouseTracking(true);
  MedalBrowse->installEventFilter(this);
  AIMedalBox = forms::MakePicture(this, "AIMedalBox", 300, 330, 440, 150);
  AIMedalBox->setMouseTracking(true);
  AIMedalBox->installEventFilter(this);
  AIMedalBox->hide();
  for (int i = 0; i < kMedalSlots; ++i) {
    Medal[i] = forms::MakePicture(this, "Medal", 315 + 70 * i, 350, 60, 110);
    Medal[i]->setMouseTracking(true);
    Medal[i]->installEventFilter(this);
    Medal[i]->hide();
  }
  MedalHistInfoImage = forms::MakePicture(this, "MedalHistInfoImage", 51, 0, 922, 768);
  MedalHistInfoImage->setAttribute(Qt::WA_TransparentForMouseEvents);
  MedalHistInfoImage->hide();
  buttons_.clickSound = [] {};
  buttons_.Add(this, "PrevPilot", "<", {30, 330, 70, 70})->clicked = [this] { Page(-1); };
  buttons_.Add(this, "NextPilot", ">", {924, 330, 70, 70})->clicked = [this] { Page(1); };
  buttons_.Add(this, "Close", "Close", {30, 696, 186, 64})->clicked = [this] { Leave(); };
  forms::StandardLayout(this, screen_);
  buttons_.RefuseButtonsWithoutAnAction(objectName());
}

forms::PictureButton* MembersBrowser::Button(const QString& name) const {
  return ButtonNamed(buttons_, name);
}

void MembersBrowser::Load() {
  const ShellVars& shell = ctx_.shell;
  std::string heading =
      (shell.Shell().GPlayerNation == "Germany" ? "Angehörige der Staffel " : "Squadron Members ") +
      reads_.pilot.Career().GDossierSquadronName;
  if (reads_.pilot.Career().GDossierSquadronName != reads_.squadron.Squadron().GPlayerSquadron)
    heading += " (" + reads_.squadron.Squadron().GPlayerSquadron + ")";
  Heading->setText(Q(heading));
  if (!shell.Shell().GPlayerNation.empty()) {
    // A missing banner is said and the backdrop left as it is; a missing backdrop is said too.
    const std::string nations = shell.Shell().GCampaignDataPath + "Nations\\" + shell.Shell().GPlayerNation;
    for (auto [label, path] : {std::pair{Banner, nations + " Blank banner.bmp"},
                               std::pair{MainDesktop, nations + " AI Log.bmp"}}) {
      const QPixmap picture = forms::LoadPicture(ctx_, path);
      if (picture.isNull()) {
        ctx_.dialogs->MsgBox("Display Player Nation Images Warning: File Missing: " + path);
        break;
      }
      label->setPixmap(picture);
    }
  }
  member_ = 1;
  Show();
}

void MembersBrowser::Page(int by) {
  member_ = std::clamp(member_ + by, 1, std::max(1, MemberCount(reads_)));
  RoomClick(ctx_, screen_, reads_.squadron, "Turnpage.wav");
  CloseMedalBox();
  Show();
}

void MembersBrowser::Leave() {
  CloseMedalBox();
  hide();
  closed_();
}

void MembersBrowser::Show() {
  const int count = MemberCount(reads_);
  Button("PrevPilot")->SetOffered(member_ > 1);
  Button("NextPilot")->SetOffered(member_ < count);
  MedalsHighlight->hide();
  AIPilotNum->setText(QString::number(member_));
  CurrentDate->setText(Q(reads_.entry.Entry().GCampaignDateText));
  CurrentSquad->setText(Q(reads_.squadron.Squadron().GPlayerSquadron));
  if (count == 0) return;
  try {
    card_ = CardOf(ctx_, reads_, member_);
  } catch (const runtime::VbError&) {
    // The card keeps what it showed.
    ctx_.dialogs->MsgBox("Error displaying AI data!");
    return;
  }
  const MemberCard& c = card_;
  AIRank->setText(Q(c.rank));
  AIFirstName->setText(Q(c.firstName));
  AILastName->setText(Q(c.lastName));
  // The sample card is plain ruled paper: each figure says what it counts.
  const auto labelled = [](const char* word, const std::string& value) { return Q(word + (": " + value)); };
  AITotalClaims->setText(labelled("Claims", c.claims));
  AIConfirmedKills->setText(labelled("Victories", c.kills));
  AIBio->setText(Q(c.bio));
  AIMissionsFlown->setText(labelled("Missions", c.missions));
  AIFlyingHours->setText(labelled("Hours", c.hours));
  AIDOE->setText(labelled("Enlisted", c.enlisted));
  AIPOB->setText(labelled("Born at", c.birthPlace));
  AIDOB->setText(labelled("Born", c.birthDayMonth));
  AIDOBYear->setText(Q(c.birthYear));
  AIMedals->setText(labelled("Medals", c.medalCount));
  MedalsHighlight->setVisible(!c.medals.empty());
  PilotPhoto->setPixmap(c.photo.empty() ? QPixmap() : forms::LoadPicture(ctx_, c.photo));
}

// Each medal picture that loads is shown; one that does not keeps its place and its last picture.
void MembersBrowser::OpenMedalBox() {
  if (card_.medals.empty() || AIMedalBox->isVisible()) return;
  const std::string medals = ctx_.shell.Shell().GCampaignDataPath + "Medals\\";
  medalInfoShown_ = 0;
  AIMedalBox->setPixmap(forms::LoadPicture(
      ctx_, medals + (ctx_.shell.Shell().GPlayerNation == "Germany" ? "AIMedalBackBlue.bmp"
                                                                    : "AIMedalBackRed.bmp")));
  AIMedalBox->show();
  AIMedalBox->raise();
  for (std::size_t s = 0; s < card_.medals.size() && s < kMedalSlots; ++s) {
    const QPixmap picture = forms::LoadPicture(
        ctx_, medals + "(" + ctx_.shell.Shell().GPlayerNation + ") " + card_.medals[s] + ".bmp");
    if (!picture.isNull()) Medal[s]->setPixmap(picture);
    Medal[s]->show();
    Medal[s]->raise();
  }
}

void MembersBrowser::CloseMedalBox() {
  for (QLabel* m : Medal) m->hide();
  AIMedalBox->hide();
  MedalHistInfoImage->hide();
  medalInfoShown_ = 0;
}

void MembersBrowser::ShowMedalInfo(int slot) {
  if (slot > static_cast<int>(card_.medals.size()) || medalInfoShown_ == slot) return;
  const QPixmap picture = forms::LoadPicture(
      ctx_, ctx_.shell.Shell().GCampaignDataPath + "Medals\\(" + ctx_.shell.Shell().GPlayerNation + ") " +
                card_.medals[static_cast<std::size_t>(slot - 1)] + " and info.jpg");
  if (!picture.isNull()) MedalHistInfoImage->setPixmap(picture);
  MedalHistInfoImage->show();
  MedalHistInfoImage->raise();
  medalInfoShown_ = slot;
}

bool MembersBrowser::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Enter || type == QEvent::MouseMove) {
    if (watched == MedalBrowse) OpenMedalBox();
    if (watched == AIMedalBox) {
      MedalHistInfoImage->hide();
      medalInfoShown_ = 0;
    }
    for (int i = 0; i < kMedalSlots; ++i)
      if (watched == Medal[i]) ShowMedalInfo(i + 1);
    return watched == MedalBrowse || watched == AIMedalBox ||
           std::find(std::begin(Medal), std::end(Medal), watched) != std::end(Medal);
  }
  if (type == QEvent::MouseButtonPress && watched == AIMedalBox) {
    CloseMedalBox();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void MembersBrowser::keyPressEvent(QKeyEvent* event) {
  // A key still held from the screen before repeats; only a fresh press closes the card.
  if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Escape) && !event->isAutoRepeat()) {
    Leave();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MembersBrowser::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  CloseMedalBox();
}

void MembersBrowser::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  buttons_.PutOutAll();
}

void MembersBrowser::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter(this).fillRect(rect(), QColor(20, 18, 16));
}

}  // namespace drav::squadrons
