#include "manager/squadrons/DutyRoom.h"

#include <QFont>
#include <QLabel>
#include <QPainter>

#include "manager/base/AppContext.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/squadrons/DutyRoster.h"
#include "manager/squadrons/MembersBrowser.h"
#include "manager/squadrons/RoomPieces.h"

namespace drav::squadrons {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QLabel* Text(QWidget* parent, const char* name, const QRect& r, const char* family, double points, bool bold,
             bool italic, const char* colour) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(r);
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  l->setFont(font);
  l->setStyleSheet(QString("color: %1; background: transparent;").arg(colour));
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  return l;
}

}  // namespace

DutyRoom::DutyRoom(AppContext& ctx, ScreenVars& screen, const RoomReads& reads,
                   DutyRoomNeighbours& neighbours, QWidget* parent)
    : forms::ReleasedWhileHidden<QWidget>(parent, Qt::FramelessWindowHint | Qt::Tool),
      ctx_(ctx),
      screen_(screen),
      reads_(reads),
      nb_(neighbours) {
  setObjectName("VRTDutyRoom");
  setWindowTitle("Duty Room");
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  MainBackground = forms::MakePicture(this, "MainBackground", 0, 0, 1024, 768);
  Banner = forms::MakePicture(this, "Banner", 0, 0, 1024, 70);
  SquadronEmblem = forms::MakePicture(this, "SquadronEmblem", 880, 80, 110, 126);
  forms::KeepShape(SquadronEmblem);
  SquadronEmblem->hide();
  const char* grey = "rgb(200, 200, 200)";
  SquadronHeader =
      Text(this, "SquadronHeader", {40, 80, 820, 22}, "Palatino Linotype", 9.75, true, false, grey);
  PilotName = Text(this, "PilotName", {40, 106, 400, 20}, "Arial", 9.75, true, false, grey);
  CurrentStatus = Text(this, "CurrentStatus", {450, 106, 120, 20}, "Arial", 9.75, true, false, grey);
  Squadron = Text(this, "Squadron", {40, 128, 400, 20}, "Arial", 9.75, true, false, grey);
  PilotDate = Text(this, "PilotDate", {450, 128, 300, 20}, "Arial", 9.75, true, false, grey);
  static const char* names[5] = {"SquadronMembersName", "Kills", "PilotStatus", "Notes", "Claims"};
  // The five columns stand on the roster board (x 92 to 932 of the room's picture) under their
  // headings, in dark ink: the board is cream paper.
  static const char* headings[5] = {"Airman", "Victories", "Status", "Post", "Claims"};
  // The airmen's names stand wholly on the board, clear of its left edge.
  static const int lefts[5] = {98, 330, 400, 560, 860}, widths[5] = {232, 70, 160, 300, 70};
  for (int c = 0; c < 5; ++c) {
    Headings[c] = Text(this, headings[c], {lefts[c], 164, widths[c], 20}, "Palatino Linotype", 9, true, false,
                       "rgb(70, 40, 20)");
    Headings[c]->setText(headings[c]);
    Headings[c]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Columns[c] = Text(this, names[c], {lefts[c], 188, widths[c], 492}, "Palatino Linotype", 8.25, true, true,
                      "rgb(52, 40, 28)");
    Columns[c]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  buttons_.clickSound = [this] { ClickSound(); };
  buttons_.Add(this, "Back", "Back", {30, 696, 186, 64})->clicked = [this] {
    hide();
    nb_.LeaveDutyRoom();
  };
  buttons_.Add(this, "BrowsePilotStats", "Dossier", {864, 8, 150, 56})->clicked = [this] {
    setCursor(Qt::WaitCursor);
    nb_.OpenDutyRoomDossier();
    setCursor(Qt::ArrowCursor);
  };
  buttons_.Add(this, "BrowseMembers", "Members", {808, 696, 186, 64})->clicked = [this] {
    if (!members_) {
      // `closed` is a deliberate no-op: the browser only reads, so leaving it changes nothing in
      // the room.
      members_ = std::make_unique<MembersBrowser>(ctx_, screen_, reads_, [] {});
    }
    members_->Load();
    members_->show();
    members_->raise();
  };
  forms::StandardLayout(this, screen_);
  buttons_.RefuseButtonsWithoutAnAction(objectName());
}

DutyRoom::~DutyRoom() = default;

forms::PictureButton* DutyRoom::Button(const QString& name) const { return ButtonNamed(buttons_, name); }

void DutyRoom::Preload() {
  const ShellVars& shell = ctx_.shell;
  const SquadronStateVars& s = reads_.squadron;
  const std::string nations = shell.Shell().GCampaignDataPath + "Nations\\";
  if (s.Squadron().GCampaignPilotID != 0) {
    forms::ShowPictureOrWord(ctx_, Banner, nations + shell.Shell().GPlayerNation + " banner.jpg", "Banner");
    forms::ShowPictureOrWord(ctx_, MainBackground,
                             nations + "DutyRoom_" + shell.Shell().GPlayerNation + ".bmp", "Duty Room");
  }
  forms::ShowPictureOrWord(ctx_, SquadronEmblem, PlayerSquadronEmblemPath(ctx_, s), "Emblem");
  SquadronHeader->setText(Q(DutyRoomHeader(reads_)));
  PilotDate->setText(Q(reads_.entry.Entry().GCampaignDateText));
  Squadron->setText(Q(s.Squadron().GSquadronDisplayName));
  PilotName->setText(Q(shell.Shell().GPlayerRank + " " + shell.Shell().GPlayerFirstName + " " +
                       shell.Shell().GPlayerLastName));
  CurrentStatus->setText("Active");
  QString text[5];
  for (const RosterRow& row : BuildDutyRoster(ctx_, reads_)) {
    const std::string* cells[5] = {&row.name, &row.kills, &row.status, &row.notes, &row.claims};
    for (int c = 0; c < 5; ++c) text[c] += Q(*cells[c]) + "\n";
  }
  for (int c = 0; c < 5; ++c) Columns[c]->setText(text[c]);
}

void DutyRoom::ClickSound() { RoomClick(ctx_, screen_, reads_.squadron); }

void DutyRoom::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  buttons_.PutOutAll();
}

void DutyRoom::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter(this).fillRect(rect(), QColor(20, 18, 16));
}

}  // namespace drav::squadrons
