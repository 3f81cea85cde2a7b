// The scenario screen: its layout and opening, the scenario and weather lists, the nation's
// pictures, the delete, help and exit buttons, the two option toggles, the craft profile with its
// data sheet and the hover lights.

#include "manager/quickcombat/scenario/VRTPeriodSet.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include "manager/quickcombat/QuickCombatList.h"
#include "manager/quickcombat/ScreenRules.h"
#include "manager/quickcombat/scenario/MissionFilePoke.h"
#include "manager/quickcombat/scenario/ScenarioCraft.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/PlaceholderArt.h"
#include "manager/shell/forms/Screenstretch.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/files/Win1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::scenario {

using quickcombat::QCList;
using namespace drav::runtime;

namespace {

const QColor kGold(225, 199, 128);
constexpr const char* kNoScenarios = "No Scenarios Available for this Pilot Nation!";

// A design place in twips, as the screen is drawn, in pixels.
QRect Twips(int x, int y, int w, int h) {
  constexpr int t = forms::kTwipsPerPixel;
  return {x / t, y / t, w / t, h / t};
}

void Gold(QWidget* w) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, kGold);
  p.setColor(QPalette::Text, kGold);
  w->setPalette(p);
}

QFont Arial(double points, bool bold = true, bool italic = true) {
  QFont f("Arial");
  f.setPointSizeF(points);
  f.setBold(bold);
  f.setItalic(italic);
  return f;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text, QRect rect, double points,
                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setGeometry(rect);
  l->setFont(Arial(points));
  l->setAlignment(align);
  l->setWordWrap(true);
  l->setMouseTracking(true);
  Gold(l);
  return l;
}

QCList* List(QWidget* parent, const char* name, QRect rect, double points, const char* back) {
  auto* l = new QCList(parent, name);
  l->setGeometry(rect);
  l->setFont(Arial(points, true, false));
  l->setStyleSheet(QString("QComboBox { background: %1; color: rgb(225, 199, 128); }").arg(back));
  return l;
}

QLineEdit* Field(QWidget* parent, const char* name, QRect rect) {
  auto* f = new QLineEdit(parent);
  f->setObjectName(name);
  f->setGeometry(rect);
  f->setFont(Arial(11.25, true, false));
  f->setAlignment(Qt::AlignCenter);
  f->setReadOnly(true);
  f->setStyleSheet("QLineEdit { background: rgb(116, 94, 69); color: rgb(225, 199, 128); }");
  return f;
}

}  // namespace

VRTPeriodSet::VRTPeriodSet(AppContext& ctx, const quickcombat::QuickCombatState& state, ScenarioVars& vars,
                           PeriodSetHooks& hooks, QWidget* parent)
    : forms::ReleasedWhileHidden<QWidget>(parent), ctx_(ctx), st_(state), v_(vars), hooks_(hooks) {
  setObjectName("VRTPeriodSet");
  setWindowTitle("Scenarios");
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
  setGeometry(0, 0, forms::kDesignWidth, forms::kDesignHeight);
  setMouseTracking(true);
  setCursor(Qt::ArrowCursor);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::black);
  setPalette(p);
  Build();
  Form_Load();
  buttons_.RefuseButtonsWithoutAnAction(objectName());
}

VRTPeriodSet::~VRTPeriodSet() = default;

// ---------------------------------------------------------------- layout

void VRTPeriodSet::Build() {
  Image1 = forms::MakePicture(this, "Image1", 0, 0, 1024, 675);
  Image1->setScaledContents(true);
  NationRoundel = forms::MakePicture(this, "NationRoundel", 7, 5, 145, 113);
  forms::KeepShape(NationRoundel);
  NationRoundel->setScaledContents(true);
  NationRoundel->setFrameShape(QFrame::Box);
  Heading = Caption(this, "Heading", "Nation", Twips(3195, 45, 8700, 495), 14.25, Qt::AlignCenter);
  Message =
      Caption(this, "Message", "Label1", Twips(2310, 480, 10410, 1275), 9, Qt::AlignHCenter | Qt::AlignTop);
  PlayerCraftProfile = forms::MakePicture(this, "PlayerCraftProfile", 868, 39, 145, 78);
  forms::KeepShape(PlayerCraftProfile);
  PlayerCraftProfile->setScaledContents(true);
  PlayerCraftProfile->setFrameShape(QFrame::Box);
  PlayerCraftProfile->installEventFilter(this);
  CraftHighlight = new QFrame(this);
  CraftHighlight->setObjectName("CraftHighlight");
  CraftHighlight->setGeometry(Twips(12915, 510, 2415, 1350));
  CraftHighlight->setAttribute(Qt::WA_TransparentForMouseEvents);
  CraftHighlight->setStyleSheet(
      "QFrame#CraftHighlight { border: 2px solid rgb(225, 199, 128); border-radius: 8px; background: "
      "transparent; }");
  CraftHighlight->hide();

  Label1 = Caption(this, "Label1", "Scenario Selection:", Twips(120, 1935, 3075, 495), 14.25);
  MissionList = List(this, "MissionList", Twips(3000, 1905, 9810, 450), 12, "rgb(33, 30, 25)");
  MissionList->setToolTip("Select Mission");
  MissionDate = Caption(this, "MissionDate", "Date", Twips(6015, 2385, 3075, 495), 14.25, Qt::AlignCenter);
  Missionname =
      Caption(this, "Missionname", "Mission Name", Twips(630, 2760, 13830, 645), 14.25, Qt::AlignCenter);
  MissionDescription = Caption(this, "MissionDescription", "Mission Description",
                               Twips(645, 3300, 13800, 1035), 9.75, Qt::AlignHCenter | Qt::AlignTop);
  MissionOverview = Caption(this, "MissionOverview", "Mission Overview", Twips(585, 4440, 13860, 3015), 9.75,
                            Qt::AlignHCenter | Qt::AlignTop);

  Label2 = Caption(this, "Label2", "Day", Twips(6420, 7590, 1350, 345), 9.75, Qt::AlignCenter);
  Label3 = Caption(this, "Label3", "Month", Twips(7935, 7590, 1350, 345), 9.75, Qt::AlignCenter);
  Label4 = Caption(this, "Label4", "Year", Twips(9525, 7590, 1350, 345), 9.75, Qt::AlignCenter);
  Label5 = Caption(this, "Label5", "Current Pilot Date", Twips(3405, 7950, 3060, 345), 9.75);
  Day1 = Field(this, "Day1", Twips(6420, 7935, 1350, 375));
  Month1 = Field(this, "Month1", Twips(7935, 7935, 1350, 375));
  Year1 = Field(this, "Year1", Twips(9525, 7935, 1350, 375));
  Day = List(this, "Day", Twips(6420, 9120, 1350, 375), 9.75, "rgb(116, 94, 69)");
  Month = List(this, "Month", Twips(7950, 9120, 1350, 375), 9.75, "rgb(116, 94, 69)");
  Year = List(this, "Year", Twips(9540, 9120, 1350, 375), 9.75, "rgb(116, 94, 69)");
  Year->AddItems({"1914", "1915", "1916", "1917", "1918"});
  Label6 = Caption(this, "Label6", "This Scenario Date", Twips(3345, 9180, 3060, 345), 9.75);
  for (QWidget* w : std::initializer_list<QWidget*>{Day, Month, Year, Label6}) {
    w->hide();
    w->setEnabled(false);
  }
  Label8 = Caption(this, "Label8", "Scenario Weather", Twips(3405, 8565, 3060, 345), 9.75);
  WeatherList = List(this, "WeatherList", Twips(6420, 8505, 4335, 435), 11.25, "rgb(116, 94, 69)");
  WeatherList->setToolTip("Select Weather Type");
  Label7 = Caption(this, "Label7", "Pilot Never Dies:", Twips(11355, 7950, 1650, 345), 9.75);
  Label9 = Caption(this, "Label9", "Tracer Rounds:", Twips(11160, 8415, 1905, 345), 9.75);

  ButtonBar = forms::MakePicture(this, "ButtonBar", 0, 683, 1024, 45);
  ButtonBar->setPixmap(forms::BarPicture(QSize(1024, 45)));
  BuildButtons();

  Picture2 = forms::MakePicture(this, "Picture2", 0, 0, 1030, 768);
  Picture2->setStyleSheet("background: black;");
  Picture2->hide();

  MissionList->click = [this] { MissionList_Click(); };
  WeatherList->click = [this] { WeatherList_Click(); };
  for (QCList* date : {Day, Month, Year}) date->click = quickcombat::ReadWhenFlown;
  quickcombat::RefuseListsWithoutAReaction(*this);
  buttons_.alsoPutOut = [this] { CraftHighlight->hide(); };
}

void VRTPeriodSet::BuildButtons() {
  buttons_.clickSound = [] {};  // each click plays its own
  struct Face {
    const char* name;
    const char* word;
    QRect rect;
    void (VRTPeriodSet::*click)();
  };
  const Face faces[] = {
      {"PilotDies", "Can Die", Twips(13065, 7920, 1080, 345), &VRTPeriodSet::PilotDies_Click},
      {"PilotNeverDies", "Never Dies", Twips(13065, 7455, 1080, 345), &VRTPeriodSet::PilotNeverDies_Click},
      {"IncendiaryOn", "Tracer", Twips(13065, 8400, 1080, 345), &VRTPeriodSet::IncendiaryOn_Click},
      {"IncendiaryOff", "No Tracer", Twips(13065, 8400, 1080, 345), &VRTPeriodSet::IncendiaryOff_Click},
      {"Exits", "Exit", Twips(0, 10365, 1095, 420), &VRTPeriodSet::Exits_Click},
      {"Delete", "Delete", Twips(4665, 10365, 1095, 420), &VRTPeriodSet::Delete_Click},
      {"Help", "Help", Twips(9855, 10380, 1095, 420), &VRTPeriodSet::Help_Click},
      {"Accept", "Fly", Twips(13695, 10380, 1095, 420), nullptr},
  };
  for (const Face& f : faces) {
    forms::PictureButton* b = buttons_.Add(this, f.name, f.word, f.rect);
    if (f.click != nullptr) {
      const auto click = f.click;
      b->clicked = [this, click] { (this->*click)(); };
    }
  }
  Button("Accept")->clicked = [this] {
    if (hooks_.Accept) hooks_.Accept();
  };
  // The toggles' words on one line, laid out in the smallest caption face; FitControls fits them
  // to their stretched faces.
  for (const char* name : {"PilotDies", "PilotNeverDies", "IncendiaryOn", "IncendiaryOff"}) {
    for (QLabel* face : {Button(name)->Unlit(), Button(name)->LitFace()}) {
      QFont font = face->font();
      font.setPixelSize(forms::kSmallestCaptionPx);
      face->setFont(font);
    }
  }
  Button("PilotNeverDies")->SetOffered(false);
  Button("IncendiaryOff")->SetOffered(false);
}

forms::PictureButton* VRTPeriodSet::Button(const QString& name) const {
  for (const auto& b : buttons_.Buttons())
    if (b->LitFace()->objectName() == name) return b.get();
  return nullptr;
}

// Pictures keep their proportions on wide screens; each pair of toggles is stacked on one place; the bar's
// buttons take the control scale's size, centred on the bar.
void VRTPeriodSet::FitControls() {
  const double aspect = st_.screen.Screen().GAspect43Factor, layoutX = st_.startup.Startup().GLayoutScaleX,
               control = st_.startup.Startup().GControlScale;
  for (QWidget* w : std::initializer_list<QWidget*>{NationRoundel, PlayerCraftProfile}) {
    const QRect r = w->geometry();
    w->setGeometry(static_cast<int>(r.x() * layoutX), r.y(), static_cast<int>(r.width() * aspect),
                   r.height());
  }
  const QRect h = CraftHighlight->geometry();
  CraftHighlight->setGeometry(h.x(), h.y(), static_cast<int>(h.width() * aspect), h.height());
  for (const auto& [first, second] :
       {std::pair{"PilotDies", "PilotNeverDies"}, {"IncendiaryOn", "IncendiaryOff"}}) {
    const QRect r = Button(first)->Unlit()->geometry();
    const int width = static_cast<int>(r.width() * aspect);
    for (const char* name : {first, second}) {
      forms::PictureButton* b = Button(name);
      b->SetGeometry({r.x(), r.y(), width, r.height()});
      const QFont font = forms::ButtonCaptionFace(*b->Unlit(), b->Unlit()->font().pixelSize());
      b->Unlit()->setFont(font);
      b->LitFace()->setFont(font);
    }
  }
  const QRect bar = ButtonBar->geometry();
  const int w = static_cast<int>(186 * control), hgt = static_cast<int>(64 * control);
  for (const char* name : {"Exits", "Accept", "Help", "Delete"}) {
    forms::PictureButton* b = Button(name);
    b->SetGeometry({b->Unlit()->x(), bar.y() + bar.height() / 2 - hgt / 2, w, hgt});
  }
}

// ---------------------------------------------------------------- opening

void VRTPeriodSet::Form_Load() {
  st_.screen.BeginFormLoad();
  const forms::LayoutFactors f = forms::StandardLayoutFactors(st_.screen, width());
  forms::StretchForm(f.x, f.y, this, st_.screen);
  st_.screen.EndFormLoad();
  move(forms::FullScreenLeft(st_.screen), 0);
  FitControls();

  for (int m = 1; m <= 12; ++m) Month->AddItem(std::to_string(m));
  const auto campaignDate = [this] {
    Year->SetText(CStr(ctx_.shell.Shell().GCampaignYear));
    Month->SetText(CStr(ctx_.shell.Shell().GCampaignMonth));
    Day->SetText(CStr(ctx_.shell.Shell().GCampaignDay));
  };
  campaignDate();
  Year1->setText(QString::number(ctx_.shell.Shell().GCampaignYear));
  Month1->setText(QString::number(ctx_.shell.Shell().GCampaignMonth));
  Day1->setText(QString::number(ctx_.shell.Shell().GCampaignDay));

  v_.f_.GMissionFileName.clear();
  Missionname->clear();
  MissionDescription->clear();

  FillScenarioList();
  ShowNationPictures();

  st_.own.ChoosePilotNeverDies(false);
  if (hooks_.OutcomesEasy && hooks_.OutcomesEasy())
    ShowToggle("PilotNeverDies", "PilotDies");
  else
    ShowToggle("PilotDies", "PilotNeverDies");
  FillWeatherList();
  st_.screen.ChooseWeather({});
}

void VRTPeriodSet::DisplayData(const std::string& heading, const std::string& message, const std::string&) {
  Heading->setText(files::ToQString(heading));
  Message->setText(files::ToQString(message));
}

void VRTPeriodSet::ShowToggle(const char* on, const char* off) {
  Button(off)->SetOffered(false);
  Button(on)->SetOffered(true);
}

std::string VRTPeriodSet::ChosenScenarioPath() const {
  return ctx_.shell.Shell().GInstallPath + "missions\\scenarios\\" + ctx_.shell.Shell().GPlayerNation + "\\" +
         MissionList->Text() + ".xml";
}

// ---------------------------------------------------------------- lists

void VRTPeriodSet::FillScenarioList() {
  const std::string folder =
      ctx_.shell.Shell().GInstallPath + "missions\\scenarios\\" + ctx_.shell.Shell().GPlayerNation + "\\";
  MissionList->Clear();
  const auto listed = ctx_.files.ListFiles(folder);
  if (!listed.status) {
    // Nothing can be flown: the list says so, and the launch refuses it as an empty list.
    MissionList->SetText(kNoScenarios);
    ctx_.dialogs->MsgBox(
        "Custom Missions File Error - ensure DRAV \\missions folder and subfolders exist or try re-install "
        "DRAV!");
    return;
  }
  for (const std::string& name : listed.value) {
    const long at = InStr(name, ".xml", Compare::kText);
    if (at == 0) continue;
    MissionList->AddItem(Left(name, at - 1) + Mid(name, at + 4));
  }
  if (MissionList->Count() == 0) {
    MissionList->SetText(kNoScenarios);
    return;
  }
  MissionList->SetText(MissionList->Item(0));
  MissionList_Click();
}

void VRTPeriodSet::FillWeatherList() {
  if (ctx_.shell.Shell().GPlayerNation.empty()) return;
  WeatherList->Clear();
  std::vector<std::string> fixed = quickcombat::FixedWeathers(st_.screen.Screen().GSeason);
  // The quick combat's morning fog is no category of a scenario's weather.
  std::erase(fixed, "Morning Foggy Weather");
  WeatherList->AddItems(fixed);
  const auto listed = ctx_.files.ListFiles(ctx_.shell.Shell().GInstallPath + "weather\\");
  if (!listed.status) {
    ctx_.dialogs->MsgBox("Weather List Creation error");
    return;
  }
  for (const std::string& name : listed.value)
    if (const auto entry = quickcombat::WeatherFileEntry(name, st_.screen.Screen().GSeason))
      WeatherList->AddItem(*entry);
  WeatherList->SetText("Default Scenario Weather");
}

void VRTPeriodSet::WeatherList_Click() {
  const std::string text = WeatherList->Text();
  st_.screen.ChooseWeather(text == "Default Scenario Weather" || text.find(" Weather") != std::string::npos
                               ? text
                               : "JDX_" + text + ".xml");
  if (ScenarioWeatherFile.empty()) WeatherList->SetText("Default Scenario Weather");
}

// ---------------------------------------------------------------- pictures

void VRTPeriodSet::ShowNationPictures() {
  for (const auto& [label, file] :
       {std::pair{NationRoundel, std::string(".bmp")}, {Image1, std::string("Camo.jpg")}}) {
    const std::string path =
        ctx_.shell.Shell().GCampaignDataPath + "Nations\\" + ctx_.shell.Shell().GPlayerNation + file;
    const QPixmap picture = forms::LoadPicture(ctx_, path);
    if (picture.isNull()) {
      ctx_.dialogs->MsgBox("Display Nation File Warning: File Missing: " + path);
      return;
    }
    label->setPixmap(picture);
  }
}

void VRTPeriodSet::DisplayPlayerCraftProfile() {
  std::string path =
      ctx_.shell.Shell().GCampaignDataPath + "Profiles\\" + st_.own.Picks().GPlayerCraftModelName + "_M.jpg";
  if (!ctx_.files.FileExists(path))
    path = ctx_.shell.Shell().GCampaignDataPath + "Profiles\\blank_profile.jpg";
  const QPixmap picture = ctx_.files.FileExists(path) ? forms::LoadPicture(ctx_, path) : QPixmap();
  if (picture.isNull()) {
    ctx_.dialogs->MsgBox("Display Player Craft Profile File Error");
    return;
  }
  PlayerCraftProfile->setPixmap(picture);
}

void VRTPeriodSet::UserAircraftData() {
  ScenarioCraftInvalid = 0;
  const int16_t year = TryCInt(Year->Text()).value_or(ctx_.shell.Shell().GCampaignYear);
  const int16_t month = TryCInt(Month->Text()).value_or(ctx_.shell.Shell().GCampaignMonth);
  switch (scenario::UserAircraftData(ctx_, st_, v_, MissionList->Text(), year, month)) {
    case CraftCheck::kAccepted:
      DisplayPlayerCraftProfile();
      return;
    case CraftCheck::kMissing:
      ScenarioCraftInvalid = -1;
      DisplayPlayerCraftProfile();  // the blank profile
      return;
    case CraftCheck::kNotFlyable:
      ScenarioCraftInvalid = -1;
      if (hooks_.YieldToUi) hooks_.YieldToUi();
      return;
    case CraftCheck::kFileError:
      return;
  }
}

void VRTPeriodSet::PlayerCraftProfile_Click() {
  if (st_.own.Picks().GPlayerCraftModelName.empty()) return;
  ClickSound();
  if (hooks_.ShowAircraftStats)
    hooks_.ShowAircraftStats(ctx_.shell.Shell().GPlayerNation, st_.own.Picks().GPlayerCraftModelName);
}

void VRTPeriodSet::Poke_Mission_File(const std::string& keyStart, const std::string& keyEnd,
                                     const std::string& text) {
  (void)scenario::Poke_Mission_File(ctx_, ChosenScenarioPath(), keyStart, keyEnd, text);
}

// ---------------------------------------------------------------- buttons

void VRTPeriodSet::Delete_Click() {
  ClickSound();
  const std::string name = MissionList->Text();
  const dialogs::DialogAnswer answer = ctx_.dialogs->Confirm("Delete Quick Scenario '" + name + "' ?");
  // Only a yes deletes: a box closed without an answer keeps the scenario.
  if (answer.responseYes != -1) return;
  if (!ctx_.files.DeleteFile(ScenarioFilePath)) {
    ctx_.dialogs->MsgBox(
        "Custom Missions File Error could not copy selected mission to Frontend.xml - ensure DRAV \\missions "
        "folder and subfolders exist or try re-install DRAV!");
    return;
  }
  st_.squadron.SetDialogAnswer(false);
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "Scenario File '" + name + "' Deleted!");
  FillScenarioList();
  show();
}

void VRTPeriodSet::Help_Click() {
  ClickSound();
  ctx_.dialogs->ShowMessage(
      dialogs::DialogKind::kMessageLarge,
      "The War Period, and hence the Frontlines Position, Terrain Graphics and Map, is automatically set "
      "based "
      "on the mission date in the mission file!\r"
      "The mission designer must use the corresponding frontlines data as determined by the period/date of "
      "the "
      "mission from the appropriate text file in Missions\\frontlineperiod folder, for the frontline data in "
      "their mission file that they create. This data can simply be copied and pasted into your mission "
      "file!\r"
      "The created missions must reside in the \\missions\\scenarios\\ 'Nation'\\ folder.");
}

void VRTPeriodSet::Exits_Click() {
  st_.startup.MarkDialogueDone();
  ClickSound();
  Picture2->show();
  Picture2->raise();
  ctx_.shell.SetCampaignDate(st_.entry.Entry().GSavedCampaignYear, st_.entry.Entry().GSavedCampaignMonth,
                             st_.entry.Entry().GSavedCampaignDay);
  if (hooks_.SeasonAndDate) hooks_.SeasonAndDate();
  ctx_.dialogs->CloseBusy();
  if (hooks_.BackToMenu) hooks_.BackToMenu();
  st_.entry.LeaveCustomMissions();
  st_.own.ChoosePilotNeverDies(false);
  if (hooks_.YieldToUi) hooks_.YieldToUi();
  hide();
  if (hooks_.Unloaded) hooks_.Unloaded();
  if (hooks_.YieldToUi) hooks_.YieldToUi();
}

void VRTPeriodSet::PilotDies_Click() {
  ClickSound();
  ShowToggle("PilotNeverDies", "PilotDies");
  st_.own.ChoosePilotNeverDies(true);
}

void VRTPeriodSet::PilotNeverDies_Click() {
  if (hooks_.OutcomesEasy && hooks_.OutcomesEasy()) {
    ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage,
                              "You have set Outcomes to 'Easy - Pilot Never Dies' in workshops - change this "
                              "setting if you want to change this function per flight!");
    return;
  }
  ClickSound();
  ShowToggle("PilotDies", "PilotNeverDies");
  st_.own.ChoosePilotNeverDies(false);
}

void VRTPeriodSet::IncendiaryOn_Click() {
  if (st_.options.Options().GMessageShowing == 0) ClickSound();
  ShowToggle("IncendiaryOff", "IncendiaryOn");
  st_.campaign.LoadIncendiaryAmmo(false);
}

void VRTPeriodSet::IncendiaryOff_Click() {
  if (st_.options.Options().GMessageShowing == 0) ClickSound();
  ShowToggle("IncendiaryOn", "IncendiaryOff");
  st_.campaign.LoadIncendiaryAmmo(true);
}

// ---------------------------------------------------------------- hover lights

void VRTPeriodSet::ClearHighlights() {
  buttons_.PutOutAll();
  CraftHighlight->hide();
}

void VRTPeriodSet::mouseMoveEvent(QMouseEvent* event) {
  ClearHighlights();
  QWidget::mouseMoveEvent(event);
}

bool VRTPeriodSet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PlayerCraftProfile) {
    if (event->type() == QEvent::MouseMove) {
      ClearHighlights();
      CraftHighlight->show();
      CraftHighlight->raise();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      PlayerCraftProfile_Click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void VRTPeriodSet::ClickSound() { forms::ShellSounds(ctx_, st_.screen).Click(); }

}  // namespace drav::scenario
