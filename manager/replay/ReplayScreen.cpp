// The mission replay screen: layout, buttons and tick boxes, the map's home field and the replay's
// marks, and the timer on which the player runs.

#include "manager/replay/ReplayScreen.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>

#include "manager/base/RequiredHook.h"
#include "manager/campaign/RegionCollation.h"
#include "manager/maps/MapRoom.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "manager/records/LatLonText.h"
#include "manager/shell/forms/PlaceholderArt.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/ShellSounds.h"

namespace drav::replay {

namespace {

constexpr int kBarTop = 635, kBarHeight = 98;
const char* const kKillListNote =
    "Mission Summary\n\nWhat was destroyed, your own and your squadron's actions, and the take-offs and "
    "landings are listed here as the replay reaches them.\n\nPress Play to begin.";
const QColor kGold(225, 199, 128);

QLabel* Caption(QWidget* parent, const char* name, const QString& text, QRect rect, double points, bool bold,
                bool italic, Qt::Alignment align) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(rect);
  QFont f("DejaVu Serif");
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  l->setFont(f);
  l->setAlignment(align);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kGold);
  l->setPalette(p);
  return l;
}

QString Shown(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace("\r\n", "\n");
  return s;
}

}  // namespace

MissionReplay::MissionReplay(AppContext& ctx, const ReplayReads& reads, std::function<void()> leave,
                             QWidget* parent)
    : forms::ReleasedWhileHidden<QWidget>(parent),
      ctx_(ctx),
      reads_(reads),
      leave_(Required(std::move(leave), "MissionReplay: leave")),
      engine_(ctx, reads.screen, reads.squadron,
              {.centreMap =
                   [this] {
                     map_->Geometry().CentreX = engine_.centreX;
                     map_->Geometry().CentreY = engine_.centreY;
                     map_->SecondCentre();
                   },
               .beforeBox = [this] { Sync(); },
               .beep = [] { QApplication::beep(); }}) {
  setObjectName("VRTMissionReplay");
  setWindowTitle("Mission Replay");
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  Build();
  buttons_.RefuseButtonsWithoutAnAction(objectName());
}

void MissionReplay::Build() {
  map_ = new maps::MapView(ctx_, {reads_.screen, reads_.options, reads_.squadron}, maps::MapScreen::kReplay,
                           maps::KeepThePan(), this);
  map_->setObjectName("MapPicture");
  map_->setGeometry(52, 54, 926, 581);
  map_->setMouseTracking(true);
  map_->installEventFilter(this);
  map_->AddPainter([this](maps::MapCanvas& c) { PlotMapIcons(c); });
  map_->AddPainter([this](maps::MapCanvas& c) { PlotMarks(c); });
  QObject::connect(&map_->DragTimer(), &QTimer::timeout, this, [this] {
    engine_.Dragged();
    Sync();
  });
  KillList = new QTextEdit(map_);
  KillList->setObjectName("KillList");
  KillList->setGeometry(2, 1, 274, 546);
  KillList->setReadOnly(true);
  KillList->setLineWrapMode(QTextEdit::NoWrap);
  KillList->setStyleSheet("QTextEdit#KillList { background: rgb(191, 196, 168); color: black; }");
  QFont listFont("DejaVu Serif");
  listFont.setPointSizeF(6);
  KillList->setFont(listFont);
  KillListNote = Caption(map_, "KillListNote", kKillListNote, {14, 14, 250, 240}, 10, true, true,
                         Qt::AlignHCenter | Qt::AlignTop);
  KillListNote->setWordWrap(true);
  KillListNote->setAttribute(Qt::WA_TransparentForMouseEvents);
  QPalette ink = KillListNote->palette();
  ink.setColor(QPalette::WindowText, QColor(70, 52, 34));
  KillListNote->setPalette(ink);

  MapControls = new QLabel(this);
  MapControls->setObjectName("MapControls");
  MapControls->setGeometry(258, 650, 168, 72);
  MapControls->setStyleSheet(
      "QLabel#MapControls { background: rgb(45, 38, 30); border: 2px solid rgb(120, 100, 60); "
      "border-radius: 10px; }");
  Action = Caption(this, "Action", "", {432, 643, 333, 81}, 8.25, false, false, Qt::AlignCenter);
  Action->setFrameStyle(QFrame::Box | QFrame::Plain);
  Action->setWordWrap(true);
  ReplayStatus =
      Caption(this, "ReplayStatus", "Not Started", {339, 733, 311, 25}, 10, true, true, Qt::AlignCenter);
  MapData = Caption(this, "MapData", "", {1, 731, 396, 34}, 12, true, true, Qt::AlignCenter);
  CurrentZoom = Caption(this, "CurrentZoom", "", {724, 730, 396, 35}, 12, true, true, Qt::AlignLeft);
  CurrentZoom->hide();
  Caption(this, "AllUnitsLabel", "All Units:", {69, 644, 99, 25}, 8.25, true, true,
          Qt::AlignRight | Qt::AlignVCenter);
  Caption(this, "PlayerSquadLabel", "Player Squad:", {69, 675, 99, 25}, 8.25, true, true,
          Qt::AlignRight | Qt::AlignVCenter);
  Caption(this, "AllAirLabel", "All Air Units:", {70, 704, 98, 25}, 8.25, true, true,
          Qt::AlignRight | Qt::AlignVCenter);
  Caption(this, "AutoContinueLabel", "Auto Continue:", {777, 697, 105, 22}, 8.25, true, true,
          Qt::AlignRight | Qt::AlignVCenter);
  Caption(this, "PlayThroughLabel", "Play Through:", {900, 697, 93, 22}, 8.25, true, true,
          Qt::AlignRight | Qt::AlignVCenter);

  buttons_.clickSound = [] {};  // each handler plays its own
  struct Face {
    const char* name;
    const char* unlit;  // the unlit face's name where it is not name + "Button"
    const char* word;
    QRect rect;
    std::function<void()> click;
  };
  const Face faces[] = {
      {"Back", nullptr, "Back", {4, 680, 68, 28}, [this] { Back_Click(); }},
      {"StopButton", "StopButtonUnlit", "Stop", {767, 643, 47, 47}, [this] { StopButton_Click(); }},
      {"PlayButton", "PlayButtonUnlit", "Play", {818, 643, 47, 47}, [this] { PlayButton_Click(); }},
      {"PauseButton", "PauseButtonUnlit", "Pause", {869, 643, 47, 47}, [this] { PauseButton_Click(); }},
      {"ContinueButton",
       "ContinueButtonUnlit",
       "Continue",
       {921, 643, 47, 47},
       [this] { ContinueButton_Click(); }},
      {"Redraw", "RedrawUnlit", "Redraw", {973, 642, 47, 47}, [this] { Redraw_Click(); }},
      {"MCZoomIn",
       "ZoomIn",
       "Zoom In",
       {258, 650, 80, 22},
       [this] { ZoomZone(&maps::MapView::ZoomInClick, false); }},
      {"MCZoomMax",
       "ZoomMax",
       "Max",
       {346, 650, 80, 22},
       [this] { ZoomZone(&maps::MapView::ZoomMaxClick, false); }},
      {"MCCentre",
       "Centre",
       "Centre",
       {302, 673, 80, 22},
       [this] { ZoomZone(&maps::MapView::CentreClick, true); }},
      {"MCZoomOut",
       "ZoomOut",
       "Zoom Out",
       {258, 696, 80, 22},
       [this] { ZoomZone(&maps::MapView::ZoomOutClick, false); }},
      {"MCZoomMin",
       "ZoomMin",
       "Min",
       {346, 696, 80, 22},
       [this] { ZoomZone(&maps::MapView::ZoomMinClick, false); }},
  };
  for (const Face& f : faces) {
    forms::PictureButton* b = buttons_.Add(this, f.name, f.word, f.rect);
    b->clicked = f.click;
    if (f.unlit) {
      // The face's look is keyed to its name: made again under the new one.
      b->Unlit()->setObjectName(f.unlit);
      forms::MakeButtonFace(b->Unlit(), QString::fromUtf8(f.word), false);
    }
    b->Unlit()->setToolTip(f.word);
    b->LitFace()->setToolTip(f.word);
  }
  AddTick("AllUnitsTick", "NotAllUnitsTick", {172, 644, 23, 23}, &ReplayFlags::ShowAllUnits);
  AddTick("PlayerSquadOnlyTick", "NotPlayerSquadOnlyTick", {172, 675, 23, 23}, &ReplayFlags::PlayerSquadOnly);
  AddTick("OnlyAirTick", "NotOnlyAir", {172, 704, 23, 23}, &ReplayFlags::AllAirUnits);
  AddTick("AutoContinueTick", "NotAutoContinue", {884, 696, 23, 23}, &ReplayFlags::AutoContinue);
  AddTick("PlayThroughTick", "NotPlayThrough", {995, 696, 23, 23}, &ReplayFlags::PlayThrough);

  tick_.setInterval(50);
  QObject::connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
  Sync();
}

void MissionReplay::AddTick(const char* ticked, const char* unticked, const QRect& rect,
                            bool ReplayFlags::*flag) {
  forms::PictureButton* on = buttons_.Add(this, ticked, QString::fromUtf8("\u2714"), rect);
  forms::PictureButton* off = buttons_.Add(this, unticked, " ", rect);
  on->sounds = off->sounds = false;
  on->SetOffered(false);
  on->clicked = [this, on, off, flag] {
    buttons_.PutOutAll();
    engine_.flags.*flag = false;
    on->SetOffered(false);
    off->SetOffered(true);
  };
  off->clicked = [this, on, off, flag] {
    buttons_.PutOutAll();
    engine_.flags.*flag = true;
    off->SetOffered(false);
    on->SetOffered(true);
  };
}

forms::PictureButton* MissionReplay::Button(const QString& name) const {
  for (const auto& b : buttons_.Buttons()) {
    if (b->LitFace()->objectName() == name) return b.get();
  }
  return nullptr;
}

void MissionReplay::Open() {
  const ShellVars& shell = ctx_.shell;
  const SquadronStateVars& squadron = reads_.squadron;
  const forms::LayoutFactors f = forms::StandardLayout(this, reads_.screen);
  map_->SetStretch(f.x, f.y);
  LayOutBar(f.y);
  const std::string picture =
      shell.Shell().GSceneryStorePath + "\\Period\\" +
      missiongen::PeriodKey(shell.Shell().GCampaignYear, shell.Shell().GCampaignMonth) +
      "\\map\\map_background.jpg";
  if (!map_->LoadMapPicture(picture)) {
    ctx_.dialogs->MsgBox("VRTMissionReplay Load Map File Error " + shell.Shell().GSceneryStorePath +
                             "\\Period\\Battlemaps\\zoommap.bmp",
                         dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  }
  maps::MapPoint home{engine_.homeX, engine_.homeY};
  bool found = records::FieldData(ctx_, reads_.regions, squadron.Squadron().GHomeAirbaseID,
                                  shell.Shell().GPlayerNation, squadron.Squadron().GPlayerRegion);
  if (found) {
    std::string lat = reads_.regions.GFieldDataLat, lon = reads_.regions.GFieldDataLon;
    try {
      home = maps::LatLonToMapXY(lat, lon);
    } catch (const records::LatLonTextError&) {
      found = false;
    }
  }
  if (!found) {
    ctx_.dialogs->MsgBox("HomeField Not Found! " + squadron.Squadron().GHomeAirbaseID,
                         dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
  }
  engine_.homeX = engine_.centreX = home.x;
  engine_.homeY = engine_.centreY = home.y;
  map_->Start(home.x, home.y);
  Sync();
  show();
}

void MissionReplay::LayOutBar(float stretchY) {
  const double scale = reads_.startup.Startup().GControlScale,
               aspect = reads_.screen.Screen().GAspect43Factor;
  const int barTop = static_cast<int>(kBarTop * stretchY),
            barHeight = static_cast<int>(kBarHeight * stretchY);
  const auto onBar = [&](int height) { return barTop + barHeight / 2 - height / 2; };
  // Back keeps its stretched size, clear of the tick boxes' captions beside it.
  forms::PictureButton* back = Button("Back");
  const QRect br = back->Unlit()->geometry();
  back->SetGeometry({br.x(), onBar(br.height()), br.width(), br.height()});
  // Tick boxes and playback buttons keep their squares on wide screens.
  for (const auto& b : buttons_.Buttons()) {
    const QString name = b->LitFace()->objectName();
    if (name.startsWith("MC") || name == "Back") continue;
    const QRect r = b->Unlit()->geometry();
    b->SetGeometry({r.x(), r.y(), static_cast<int>(r.width() * aspect), r.height()});
  }
  // The left tick boxes' captions stand between Back and their boxes, their text made narrower,
  // then smaller, where it would not fit there whole.
  const int captionLeft = back->Unlit()->geometry().right() + 4;
  for (const auto& [caption, tick] :
       {std::pair{"AllUnitsLabel", "NotAllUnitsTick"},
        std::pair{"PlayerSquadLabel", "NotPlayerSquadOnlyTick"}, std::pair{"AllAirLabel", "NotOnlyAir"}}) {
    auto* label = findChild<QLabel*>(caption);
    forms::PictureButton* box = Button(tick);
    if (label == nullptr || box == nullptr) continue;
    const QRect r = label->geometry();
    const int right = std::min(r.right(), box->Unlit()->geometry().left() - 4);
    label->setGeometry(captionLeft, r.y(), std::max(1, right - captionLeft + 1), r.height());
    forms::FitNarrowed(label, label->font());
  }
  // The right caption between the tick box before it and its own.
  if (auto* label = findChild<QLabel*>("PlayThroughLabel"); label && Button("NotAutoContinue")) {
    const QRect r = label->geometry();
    const int from = std::max(r.left(), Button("NotAutoContinue")->Unlit()->geometry().right() + 4);
    label->setGeometry(from, r.y(), std::max(1, r.right() - from + 1), r.height());
    forms::FitNarrowed(label, label->font());
  }
  // The zoom panel's buttons large enough to hit and to read, within the bar; the action box
  // beside the panel, clear of it.
  const double zoomScale = std::min(barHeight * 0.85 / 128.0, std::max(scale, 0.62 * stretchY));
  maps::LayOutZoomPanel(MapControls, onBar(0), zoomScale,
                        {Button("MCZoomIn"), Button("MCZoomMax"), Button("MCCentre"), Button("MCZoomOut"),
                         Button("MCZoomMin")});
  const QRect action = Action->geometry();
  const int actionLeft = std::max(action.left(), MapControls->geometry().right() + 8);
  Action->setGeometry(actionLeft, action.y(), std::max(1, action.right() - actionLeft + 1), action.height());
  // Captions sized to their faces, the longest word within the face's width.
  for (const auto& b : buttons_.Buttons()) {
    const int letters = std::max<int>(1, static_cast<int>(b->Unlit()->text().size()));
    const QFont font = forms::ButtonCaptionFace(
        *b->Unlit(), std::min(b->Unlit()->height() * 2 / 5, b->Unlit()->width() * 8 / (letters * 5)));
    b->Unlit()->setFont(font);
    b->LitFace()->setFont(font);
  }
}

void MissionReplay::ClickSound() {
  if (reads_.squadron.Squadron().GSoundsOn == 0)
    forms::ShellSounds(ctx_, reads_.screen).PlaySoundOpening("button1.wav");
}

void MissionReplay::PlayButton_Click() {
  engine_.Play();
  Sync();
  if (engine_.Active()) tick_.start();
}

void MissionReplay::PauseButton_Click() {
  engine_.Pause();
  ClickSound();
  Sync();
}

void MissionReplay::ContinueButton_Click() {
  ClickSound();
  engine_.Continue();
  Sync();
}

void MissionReplay::StopButton_Click() {
  engine_.Stop();
  ClickSound();
  Sync();
}

void MissionReplay::Redraw_Click() {
  engine_.RedrawClick();
  Sync();
}

void MissionReplay::Back_Click() {
  engine_.Stop();
  map_->DragTimer().stop();
  tick_.stop();
  ClickSound();
  hide();
  leave_();
}

void MissionReplay::ZoomZone(void (maps::MapView::*click)(), bool always) {
  const int16_t zoom = map_->Geometry().ZoomPercent;
  map_->Geometry().CentreX = engine_.centreX;
  map_->Geometry().CentreY = engine_.centreY;
  (map_->*click)();
  if (!always && map_->Geometry().ZoomPercent == zoom) return;
  engine_.ViewChanged();
  Sync();
}

void MissionReplay::Tick() {
  // A modal box shown by the player runs the timer too: the player is not entered twice.
  if (ticking_) return;
  ticking_ = true;
  engine_.Tick();
  ticking_ = false;
  Sync();
  if (!engine_.Active()) tick_.stop();
}

void MissionReplay::Sync() {
  const ReplayBar& bar = engine_.bar;
  Button("PlayButton")->SetOffered(bar.play);
  Button("PauseButton")->SetOffered(bar.pause);
  Button("ContinueButton")->SetOffered(bar.cont);
  Button("StopButton")->SetOffered(bar.stop);
  Button("Redraw")->SetOffered(bar.redraw);
  Action->setText(Shown(engine_.action));
  ReplayStatus->setText(Shown(engine_.status));
  if (engine_.killList != shownPanel_) {
    shownPanel_ = engine_.killList;
    KillList->setPlainText(Shown(shownPanel_));
    KillList->verticalScrollBar()->setValue(0);
  }
  KillListNote->setVisible(shownPanel_.empty());
  engine_.zoomPercent = map_->Geometry().ZoomPercent;
  CurrentZoom->setText("Current Zoom : " + QString::number(engine_.zoomPercent));
  if (engine_.marksChanged) {
    engine_.marksChanged = false;
    map_->Redraw();
  }
}

void MissionReplay::PlotMapIcons(maps::MapCanvas& c) {
  const ShellVars& shell = ctx_.shell;
  const QPointF p = c.At(engine_.homeX, engine_.homeY);
  const std::string nation =
      shell.Shell().GPlayerNation == "Britain" || shell.Shell().GPlayerNation == "France" ||
              shell.Shell().GPlayerNation == "USA" || shell.Shell().GPlayerNation == "Belgium"
          ? shell.Shell().GPlayerNation
          : "Germany";
  const auto sprite =
      ctx_.files.RealPath(shell.Shell().GCampaignDataPath + "Sprites\\" + nation + "Airfield.bmp");
  const auto mask = ctx_.files.RealPath(shell.Shell().GCampaignDataPath + "Sprites\\mask.bmp");
  std::shared_ptr<const QImage> picture;
  if (sprite && mask) picture = maps::MapPictures::Sprite(sprite.value.string(), mask.value.string());
  if (picture) {
    c.Sprite(*picture, QPointF(maps::NInt32(p.x() - 16), maps::NInt32(p.y() - 16)));
  } else if (!plotErrorShown_) {
    // Said once: every cut of the view draws the icon again.
    plotErrorShown_ = true;
    ctx_.dialogs->MsgBox("Error plotting waypoint or icons on Map", dialogs::MsgButtons::kOk,
                         dialogs::MsgIcon::kCritical);
  }
  c.painter.setPen(QPen(QColor(255, 255, 0), 1));
  c.painter.drawEllipse(p, 1.0, 1.0);
  QFont font("DejaVu Sans");
  font.setPointSize(10);
  font.setBold(true);
  c.painter.setFont(font);
  c.painter.setPen(Qt::black);
  const int ascent = QFontMetrics(font).ascent();
  const std::string squadron = maps::FieldLabel(reads_.pilot.Career().GDossierSquadronName,
                                                reads_.squadron.Squadron().GPlayerSquadron);
  c.painter.drawText(
      QPointF(p.x() - maps::NInt32(reads_.squadron.Squadron().GHomeField.size() * 4.0), p.y() - 34 + ascent),
      QString::fromStdString(reads_.squadron.Squadron().GHomeField));
  c.painter.drawText(QPointF(p.x() - maps::NInt32(squadron.size() * 4.0), p.y() + 14 + ascent),
                     QString::fromStdString(squadron));
}

void MissionReplay::PlotMarks(maps::MapCanvas& c) {
  const std::string& data = ctx_.shell.Shell().GCampaignDataPath;
  QFont font("DejaVu Sans");
  font.setPointSize(10);
  font.setBold(true);
  const int ascent = QFontMetrics(font).ascent();
  for (const ReplayMark& m : engine_.marks) {
    const QPointF p = c.At(m.x, m.y);
    switch (m.kind) {
      case ReplayMark::Kind::kSprite: {
        const auto sprite = ctx_.files.RealPath(data + m.sprite);
        const auto mask = ctx_.files.RealPath(data + m.mask);
        if (!sprite || !mask) break;
        const auto picture = maps::MapPictures::Sprite(sprite.value.string(), mask.value.string());
        // A marker's middle stands on its point (a 9 x 9 marker 4 pixels up and left of it).
        if (picture)
          c.Sprite(*picture, QPointF(maps::NInt32(p.x() - picture->width() / 2),
                                     maps::NInt32(p.y() - picture->height() / 2)));
        break;
      }
      case ReplayMark::Kind::kTrail:
        c.painter.setPen(QPen(QColor(130, 30, 0), m.width));
        c.painter.drawLine(p, c.At(m.x2, m.y2));
        break;
      case ReplayMark::Kind::kRing:
        c.painter.setPen(QPen(QColor(255, 255, 0), 2));
        c.painter.setBrush(Qt::NoBrush);
        c.painter.drawEllipse(p, 8.0, 8.0);
        break;
      case ReplayMark::Kind::kNumber:
        c.painter.setPen(Qt::black);
        c.painter.setFont(font);
        c.painter.drawText(QPointF(p.x() - 5, p.y() + 16 + ascent), QString::fromStdString(m.text));
        break;
    }
  }
}

void MissionReplay::mouseMoveEvent(QMouseEvent* event) {
  buttons_.PutOutAll();
  QWidget::mouseMoveEvent(event);
}

bool MissionReplay::eventFilter(QObject* watched, QEvent* event) {
  if (watched != map_ || rightPress_ || event->type() != QEvent::MouseButtonPress ||
      static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
    return QWidget::eventFilter(watched, event);
  // The view centres on the point the replay last moved the centre to, as the Centre zone does,
  // and the tracks drawn so far are asked for again on the new view.
  map_->Geometry().CentreX = engine_.centreX;
  map_->Geometry().CentreY = engine_.centreY;
  rightPress_ = true;
  QCoreApplication::sendEvent(map_, event);
  rightPress_ = false;
  engine_.ViewChanged();
  Sync();
  return true;
}

void MissionReplay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(58, 46, 34));
  const double sy = height() / 768.0;
  p.drawPixmap(QRect(0, static_cast<int>(kBarTop * sy), width(), static_cast<int>(kBarHeight * sy)),
               forms::BarPicture(QSize(1029, kBarHeight)));
}

}  // namespace drav::replay
