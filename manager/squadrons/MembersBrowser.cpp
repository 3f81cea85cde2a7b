#include "manager/squadrons/MembersBrowser.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QLabel>
#include <QPainter>

#include "manager/base/AppContext.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/squadrons/DutyRoster.h"
#include "manager/squadrons/RoomPieces.h"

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

bool ObserversCarried(const GlobalVars& g) {
  return g.GSquadronObserversNum >= 1 &&
         (g.GSquadronRole == "Reconnaissance" || g.GSquadronRole == "Bomber" || g.GHomeDefenceDuty == -1);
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

int MemberCount(const AppContext& ctx) {
  const GlobalVars& g = ctx.g;
  const int aces = std::clamp<int>(g.GSquadAcesNum, 0, 10),
            pilots = std::clamp<int>(g.GSquadronPilotsNum, 0, 16);
  return aces + pilots + (ObserversCarried(g) ? std::clamp<int>(g.GSquadronObserversNum, 0, 16) : 0);
}

MemberCard CardOf(AppContext& ctx, int member) {
  const GlobalVars& g = ctx.g;
  const int aces = std::clamp<int>(g.GSquadAcesNum, 0, 10),
            pilots = std::clamp<int>(g.GSquadronPilotsNum, 0, 16);
  MemberCard c;
  if (member <= aces) {
    const auto a = static_cast<std::size_t>(member);
    const int victories = CountAceVictories(ctx, g.GSquadAceNames[a], g.GSquadAceLastNames[a]).count;
    c = {g.GSquadAceRank[a] + " (" + g.GAirmanTitle + (victories >= 6 ? " - Ace)" : ")"),
         g.GSquadAceNames[a],
         g.GSquadAceLastNames[a],
         "--",
         std::to_string(victories),
         std::string(AceRemark(victories, member)) + " " + g.GSquadAceStatus[a] + ".",
         "N/A",
         "N/A",
         "N/A",
         "N/A"};
  } else if (member <= aces + pilots) {
    const auto j = static_cast<std::size_t>(member - aces);
    c = {g.GSquadPilotRank[j] + " (" + g.GAirmanTitle + ")",
         g.GSquadPilotFirstName[j],
         g.GSquadPilotLastName[j],
         std::to_string(g.GSquadPilotClaims[j]),
         std::to_string(g.GSquadPilotKills[j]),
         g.GSquadPilotBio[j] + " " + g.GSquadPilotStatus[j] + ".",
         std::to_string(g.GSquadPilotMissions[j]),
         Hours(g.GSquadPilotFlyingMinutes[j]),
         g.GSquadPilotEnlistDate[j],
         g.GSquadPilotBirthPlace[j]};
  } else {
    const auto k = static_cast<std::size_t>(member - aces - pilots);
    c = {
        g.GSquadObserverRank[k] + " (" + g.GObserverTitle + ")",
        g.GSquadObserverFirstName[k],
        g.GSquadObserverLastName[k] + (static_cast<int>(k) == g.GPlayerObserverIndex ? " (With Player)" : ""),
        "N/A",
        "N/A",
        g.GSquadObserverBio[k] + " " + g.GSquadObserverStatus[k] + ".",
        std::to_string(g.GSquadObserverMissions[k]),
        Hours(g.GSquadObserverFlyingMinutes[k]),
        g.GSquadObserverEnlistDate[k],
        g.GSquadObserverBirthPlace[k]};
  }
  return c;
}

MembersBrowser::MembersBrowser(AppContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), ctx_(ctx) {
  setObjectName("VRTAIBrowser");
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  MainDesktop = forms::MakePicture(this, "MainDesktop", 112, 90, 800, 580);
  Banner = forms::MakePicture(this, "Banner", 0, 0, 1024, 70);
  PilotPhoto = forms::MakePicture(this, "PilotPhoto", 160, 140, 130, 160);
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
  buttons_.clickSound = [] {};
  buttons_.Add(this, "PrevPilot", "<", {30, 330, 70, 70})->clicked = [this] { Page(-1); };
  buttons_.Add(this, "NextPilot", ">", {924, 330, 70, 70})->clicked = [this] { Page(1); };
  buttons_.Add(this, "Close", "Close", {30, 696, 186, 64})->clicked = [this] {
    hide();
    if (closed) closed();
  };
  forms::StandardLayout(this, ctx_.g);
}

forms::PictureButton* MembersBrowser::Button(const QString& name) const {
  return ButtonNamed(buttons_, name);
}

void MembersBrowser::Load() {
  const GlobalVars& g = ctx_.g;
  std::string heading = (g.GPlayerNation == "Germany" ? "Angehörige der Staffel " : "Squadron Members ") +
                        g.GDossierSquadronName;
  if (g.GDossierSquadronName != g.GPlayerSquadron) heading += " (" + g.GPlayerSquadron + ")";
  Heading->setText(Q(heading));
  if (!g.GPlayerNation.empty()) {
    const std::string nations = g.GCampaignDataPath + "Nations\\" + g.GPlayerNation;
    forms::ShowPictureOrWord(ctx_, Banner, nations + " Blank banner.bmp", "Banner");
    forms::ShowPictureOrWord(ctx_, MainDesktop, nations + " AI Log.bmp", "Record Card");
  }
  member_ = 1;
  Show();
}

void MembersBrowser::Page(int by) {
  member_ = std::clamp(member_ + by, 1, std::max(1, MemberCount(ctx_)));
  RoomClick(ctx_, "Turnpage.wav");
  Show();
}

void MembersBrowser::Show() {
  const int count = MemberCount(ctx_);
  Button("PrevPilot")->SetOffered(member_ > 1);
  Button("NextPilot")->SetOffered(member_ < count);
  if (count == 0) return;
  const MemberCard c = CardOf(ctx_, member_);
  AIRank->setText(Q(c.rank));
  AIFirstName->setText(Q(c.firstName));
  AILastName->setText(Q(c.lastName));
  AITotalClaims->setText(Q(c.claims));
  AIConfirmedKills->setText(Q(c.kills));
  AIBio->setText(Q(c.bio));
  AIMissionsFlown->setText(Q(c.missions));
  AIFlyingHours->setText(Q(c.hours));
  AIDOE->setText(Q(c.enlisted));
  AIPOB->setText(Q(c.birthPlace));
  AIPilotNum->setText(QString::number(member_));
  forms::ShowPictureOrWord(ctx_, PilotPhoto, "", "Photo");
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
