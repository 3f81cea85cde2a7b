#include "manager/pilots/AircraftSheet.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include "manager/base/AppContext.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"

namespace drav::pilots {

namespace {

QLabel* Caption(QWidget* parent, const char* name, const QRect& r, double points, const char* design) {
  auto* l = new QLabel(design, parent);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont font("Arial");
  font.setPointSizeF(points);
  l->setFont(font);
  l->setStyleSheet("color: rgb(64, 64, 64); background: transparent;");
  l->setMouseTracking(true);
  return l;
}

}  // namespace

AircraftSheet::AircraftSheet(AppContext& ctx, ScreenVars& screen, const SquadronStateVars& squadron,
                             AircraftSheetClosing closing, QWidget* parent)
    : forms::ReleasedWhileHidden<QDialog>(parent, Qt::FramelessWindowHint | Qt::Tool),
      ctx_(ctx),
      logic_(ctx, screen, squadron, std::move(closing)) {
  setObjectName("VRTAircraftStats");
  setFixedSize(920, 575);
  setMouseTracking(true);
  setStyleSheet("QDialog { background: rgb(64, 64, 64); }");
  Frame = forms::MakePicture(this, "Frame", 0, 0, 919, 575);
  AircraftSnapshot = forms::MakePicture(this, "AircraftSnapshot", 4, 5, 912, 566);
  PaperBacking = forms::MakePicture(this, "PaperBacking", 5, 5, 282, 566);
  // Without a paper picture the panel is plain paper, so the dark figures stay readable.
  PaperBacking->setStyleSheet("background: rgb(226, 214, 182);");
  AircraftName = Caption(this, "AircraftName", {7, 62, 270, 27}, 11.25, "AircraftName");
  AircraftName->setAlignment(Qt::AlignCenter);
  AircraftStats = Caption(this, "AircraftStats", {13, 97, 267, 40}, 8.25, "RoleType");
  Crew = Caption(this, "Crew", {13, 135, 252, 14}, 8.25, "Crew");
  MaxSpeed = Caption(this, "MaxSpeed", {13, 154, 267, 14}, 8.25, "MaxSpeed");
  MaxAlt = Caption(this, "MaxAlt", {13, 174, 267, 14}, 8.25, "MaxAlt");
  MaxRange = Caption(this, "MaxRange", {13, 193, 267, 14}, 8.25, "MaxRange");
  Powerplant = Caption(this, "Powerplant", {13, 211, 272, 39}, 8.25, "Powerplant");
  Arms = Caption(this, "Arms", {13, 249, 265, 42}, 8.25, "Arms");
  General = Caption(this, "General", {13, 296, 264, 251}, 8.25, "General");
  ExitsButton = forms::MakePicture(this, "ExitsButton", 896, 5, 20, 20);
  Exits = forms::MakePicture(this, "Exits", 896, 5, 20, 20);
  for (QLabel* b : {ExitsButton, Exits}) {
    b->setText("X");
    b->setAlignment(Qt::AlignCenter);
  }
  ExitsButton->setStyleSheet("color: rgb(64, 64, 64); background: rgb(226, 214, 182);");
  Exits->setStyleSheet("color: rgb(226, 214, 182); background: rgb(64, 64, 64);");
  Exits->hide();
  for (QLabel* w : {AircraftSnapshot, AircraftName, AircraftStats, ExitsButton, Exits})
    w->installEventFilter(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(150);
  connect(Timer1, &QTimer::timeout, this, [this] {
    if (isActiveWindow()) logic_.Tick();
    Sync();
  });
}

void AircraftSheet::ShowAircraftStats(const std::string& nation, const std::string& craft,
                                      const std::string& reader) {
  logic_.Show(nation, craft, reader);
  const AircraftSheetView& v = logic_.View();
  Frame->setPixmap(forms::LoadPicture(ctx_, v.framePath));
  AircraftSnapshot->setPixmap(v.snapshotPath.empty() ? QPixmap() : forms::LoadPicture(ctx_, v.snapshotPath));
  const std::pair<QLabel*, const std::string*> texts[] = {{AircraftName, &v.name},
                                                          {AircraftStats, &v.introduction},
                                                          {Crew, &v.crew},
                                                          {MaxSpeed, &v.maxSpeed},
                                                          {MaxAlt, &v.maxAlt},
                                                          {MaxRange, &v.maxRange},
                                                          {Powerplant, &v.powerplant},
                                                          {Arms, &v.arms},
                                                          {General, &v.general}};
  for (const auto& [label, text] : texts) label->setText(QString::fromStdString(*text).replace("\r\n", "\n"));
  Timer1->start();
  Sync();
}

void AircraftSheet::Sync() {
  Exits->setVisible(logic_.View().exitLit);
  if (!logic_.View().open && isVisible()) {
    Timer1->stop();
    done(QDialog::Accepted);
  }
}

bool AircraftSheet::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    logic_.HoverExit(watched == ExitsButton || watched == Exits);
  } else if (event->type() == QEvent::MouseButtonRelease) {
    logic_.Close();
  } else {
    return QDialog::eventFilter(watched, event);
  }
  Sync();
  return true;
}

void AircraftSheet::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
    logic_.LostFocus();
    Sync();
  }
}

void AircraftSheet::mouseMoveEvent(QMouseEvent* event) {
  QDialog::mouseMoveEvent(event);
  logic_.HoverExit(false);
  Sync();
}

void AircraftSheet::keyPressEvent(QKeyEvent* event) {
  // Keys close the sheet through the key poll; the dialog's own Esc handling stays off.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace drav::pilots
