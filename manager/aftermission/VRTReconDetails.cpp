// The reconnaissance results page's view.

#include "manager/aftermission/VRTReconDetails.h"

#include <QEvent>
#include <QLabel>

#include "manager/aftermission/ScreenParts.h"
#include "manager/aftermission/VRTMissionDebrief.h"
#include "manager/base/AppContext.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/ShellSounds.h"

namespace drav::aftermission {

namespace {

const QColor kGrey(128, 128, 128), kLight(224, 224, 224), kGold(225, 199, 128);

}  // namespace

VRTReconDetails::VRTReconDetails(AppContext& ctx, const PageState& page, const evaluation::JudgedView& view,
                                 QWidget* parent)
    : forms::ReleasedWhileHidden<QDialog>(parent, Qt::FramelessWindowHint | Qt::Tool),
      ctx_(ctx),
      page_(page),
      view_(view) {
  setObjectName("VRTReconDetails");
  resize(forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  setStyleSheet("QDialog { background: black; }");
  forms::WaitForKeyRelease(ctx_);
  Banner = forms::MakePicture(this, "Banner", 4, 2, 1019, 37);
  MainBackground = forms::MakePicture(this, "MainBackground", 2, 38, 1017, 653);
  SquadronEmblem = forms::MakePicture(this, "SquadronEmblem", 4, 40, 57, 70);
  forms::KeepShape(SquadronEmblem);
  SquadronEmblem->hide();
  const LabelStyle head{"Arial", 9, true, false, kLight};
  PilotName = MakeLabel(this, "PilotName", {131, 13, 194, 21}, head);
  CurrentStatus = MakeLabel(this, "CurrentStatus", {453, 13, 69, 21}, head);
  Squadron = MakeLabel(this, "Squadron", {579, 13, 217, 25}, head);
  PilotDate = MakeLabel(this, "PilotDate", {842, 13, 101, 25}, head);
  ReconConditions = MakeLabel(this, "ReconConditions", {32, 52, 960, 22},
                              {"Palatino Linotype", 10, true, true, kGold, Qt::AlignHCenter | Qt::AlignTop});
  // The columns under the titles the background carries.
  const LabelStyle column{"Arial", 8.25, true, true, kGrey, Qt::AlignHCenter | Qt::AlignTop};
  const std::pair<QLabel**, std::pair<const char*, QRect>> columns[] = {
      {&Crew, {"Crew", {20, 108, 170, 300}}},
      {&NotesTaken, {"NotesTaken", {192, 108, 140, 300}}},
      {&PhotosTaken, {"PhotosTaken", {334, 108, 140, 300}}},
      {&MessagesSent, {"MessagesSent", {476, 108, 140, 300}}},
      {&Remarks, {"Remarks", {618, 108, 250, 300}}},
      {&TotalNotes, {"TotalNotes", {870, 108, 34, 300}}},
      {&TotalPhotos, {"TotalPhotos", {906, 108, 34, 300}}},
      {&TotalRadioMessages, {"TotalRadioMessages", {942, 108, 34, 300}}},
      {&TotalDrops, {"TotalDrops", {978, 108, 34, 300}}}};
  const LabelStyle title{"Arial", 7, true, false, kGold, Qt::AlignHCenter | Qt::AlignBottom};
  const char* const titles[] = {
      "Crew", "Notes Taken", "Plates Exposed", "Messages Sent", "Remarks", "Notes", "Plates", "R/T", "Drops"};
  std::size_t n = 0;
  for (const auto& [label, place] : columns) {
    *label = MakeLabel(this, place.first, place.second, column);
    MakeLabel(this, "ColumnTitle", {place.second.x(), 72, place.second.width(), 28}, title)
        ->setText(titles[n++]);
  }
  ReconPhoto = forms::MakePicture(this, "ReconPhoto", 362, 420, 300, 240);
  forms::KeepShape(ReconPhoto);
  ReconPhoto->setStyleSheet("border: 1px solid rgb(225, 199, 128);");
  ReconPhoto->hide();
  PlateLabel = MakeLabel(this, "PlateLabel", {712, 420, 280, 250}, {"Arial", 8.25, true, false, kLight});
  PlateLabel->hide();
  ButtonBar = forms::MakePicture(this, "ButtonBar", 0, 688, 1024, 50);
  Back = AddLitPair(buttons_, this, ctx_, "Back", "Back", {12, 697, 93, 32}, "Back");
  Prev = AddLitPair(buttons_, this, ctx_, "Prev", "Prev", {420, 697, 80, 32}, "Prev");
  Nexxt = AddLitPair(buttons_, this, ctx_, "Nexxt", "Next", {524, 697, 80, 32}, "Next");
  Prev->SetOffered(false);
  Nexxt->SetOffered(false);
  buttons_.clickSound = [this] { forms::ShellSounds(ctx_, page_.screen).Click(); };
  // Paging plays its click only when it turns a page.
  Nexxt->sounds = Prev->sounds = false;
  Back->clicked = [this] { Back_Click(); };
  Nexxt->clicked = [this] { Nexxt_Click(); };
  Prev->clicked = [this] { Prev_Click(); };
  for (QWidget* w : std::initializer_list<QWidget*>{ButtonBar, Banner, MainBackground})
    w->installEventFilter(this);

  LoadInto(ctx_, MainBackground,
           view_.rest.shell.Shell().GCampaignDataPath + kScreensFolder + "ReconBackground.bmp");
  LoadInto(ctx_, ButtonBar, view_.rest.shell.Shell().GCampaignDataPath + kScreensFolder + "ResultsBar.bmp");
  forms::StandardLayout(this, page_.screen);
  forms::Correct43(ReconPhoto, page_.screen);
  ReconPhoto->resize(ReconPhoto->width(), static_cast<int>(std::lround(ReconPhoto->width() / 5.0 * 4)));
  PlateLabel->move(ReconPhoto->geometry().right() + 50, PlateLabel->y());
  variants_ = PlateVariantOrder(ctx_.random.Rnd());
  if (view_.squadron.Squadron().GCampaignPilotID != 0) {
    const std::string banner = view_.rest.shell.Shell().GCampaignDataPath + "Nations\\" +
                               view_.rest.shell.Shell().GPlayerNation + " Reduced banner.jpg";
    if (!LoadInto(ctx_, Banner, banner)) ctx_.dialogs->MsgBox(kNationPictureMissing + banner);
  }
  if (!LoadInto(ctx_, SquadronEmblem, PlayerSquadronEmblemPath(ctx_, view_.squadron)))
    ctx_.dialogs->MsgBox(EmblemMissingText(ctx_));
  DisplayReconDetails();
  buttons_.RefuseButtonsWithoutAnAction(objectName());
}

void VRTReconDetails::DisplayReconDetails() {
  table_ = BuildReconTable(
      view_, [this](const std::string& kind) { return PickReconPicture(ctx_, kind, ctx_.random.Rnd()); });
  const ReconTable& t = table_;
  PilotName->setText(QString::fromStdString(t.pilotName));
  CurrentStatus->setText(QString::fromStdString(t.currentStatus));
  Squadron->setText(QString::fromStdString(t.squadron));
  forms::FitOneLine(Squadron, Squadron->font());
  PilotDate->setText(QString::fromStdString(t.pilotDate));
  ReconConditions->setText(QString::fromStdString(t.conditions));
  Crew->setText(ShownText(t.crew));
  NotesTaken->setText(ShownText(t.notesTaken));
  PhotosTaken->setText(ShownText(t.photosTaken));
  MessagesSent->setText(ShownText(t.messagesSent));
  Remarks->setText(ShownText(t.remarks));
  TotalNotes->setText(QString::fromStdString(t.totalNotes));
  TotalPhotos->setText(QString::fromStdString(t.totalPhotos));
  TotalRadioMessages->setText(QString::fromStdString(t.totalRadioMessages));
  TotalDrops->setText(QString::fromStdString(t.totalDrops));
  if (t.failed) ctx_.dialogs->MsgBox(kReconDetailsError);
  if (t.pictureShown && !t.picturePath.empty()) {
    if (!LoadInto(ctx_, ReconPhoto, t.picturePath))
      ctx_.dialogs->MsgBox((t.picturePath.find("Radio") != std::string::npos
                                ? "Display Radio Images Warning: File Missing: "
                                : "Display Note Images Warning: File Missing: ") +
                           t.picturePath);
    ReconPhoto->show();
  }
  if (!t.failed && t.plates >= 1) {
    ReconPhoto->show();
    DisplayReconImages(1);
    PlateLabel->show();
    Nexxt->SetOffered(t.plates >= 2);
  }
}

void VRTReconDetails::DisplayReconImages(int plate) {
  plateShown_ = plate;
  const PlatePage page = BuildPlatePage(view_, plate, variants_);
  if (!LoadInto(ctx_, ReconPhoto, page.picturePath)) {
    ctx_.dialogs->MsgBox("Display Recon Images Warning: File Missing: " + page.picturePath);
    return;
  }
  PlateLabel->setText(ShownText(page.caption));
}

void VRTReconDetails::Nexxt_Click() {
  if (plateShown_ >= table_.plates) {
    Nexxt->SetOffered(false);
    return;
  }
  forms::ShellSounds(ctx_, page_.screen).Click();
  DisplayReconImages(plateShown_ + 1);
  Prev->SetOffered(true);
}

void VRTReconDetails::Prev_Click() {
  if (plateShown_ < 2) {
    Prev->SetOffered(false);
    return;
  }
  forms::ShellSounds(ctx_, page_.screen).Click();
  DisplayReconImages(plateShown_ - 1);
  Nexxt->SetOffered(true);
}

void VRTReconDetails::Back_Click() {
  page_.startup.SetDialogueDone(true);
  hide();
  if (isModal()) done(QDialog::Accepted);
}

bool VRTReconDetails::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) buttons_.PutOutAll();
  return QDialog::eventFilter(watched, event);
}

void VRTReconDetails::mouseMoveEvent(QMouseEvent* event) {
  QDialog::mouseMoveEvent(event);
  buttons_.PutOutAll();
}

}  // namespace drav::aftermission
