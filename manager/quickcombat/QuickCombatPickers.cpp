#include "manager/quickcombat/QuickCombatPickers.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "manager/quickcombat/CraftCatalogues.h"
#include "manager/quickcombat/CraftChoice.h"
#include "manager/quickcombat/FlightSizes.h"
#include "manager/quickcombat/FormationPicker.h"
#include "manager/quickcombat/Steppers.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/records/MakerSkinList.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/files/Win1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::quickcombat {

namespace {

std::string TextOf(const QLineEdit* box) { return files::FromQString(box->text()); }
void Show(QLineEdit* box, const std::string& text) { box->setText(files::ToQString(text)); }

// A list's entries and text as the form shows them.
void PullList(const QCList* from, PickList& to) {
  to.entries = from->Items();
  to.text = from->Text();
}

void PushList(const PickList& from, QCList* to) {
  if (to->Items() != from.entries) {
    to->Clear();
    to->AddItems(from.entries);
  }
  to->SetText(from.text);
  to->setEnabled(from.enabled);
}

}  // namespace

QuickCombatPickers* InstallPickers(AppContext& ctx, VRTQuickCombat& screen) {
  return new QuickCombatPickers(ctx, screen);
}

PickerInstaller PickersFor(AppContext& ctx, QuickCombatPickers** installed) {
  return [&ctx, installed](VRTQuickCombat& screen) {
    QuickCombatPickers* pickers = InstallPickers(ctx, screen);
    if (installed) *installed = pickers;
    return pickers->Steps();
  };
}

QuickCombatPickers::QuickCombatPickers(AppContext& ctx, VRTQuickCombat& screen)
    : QObject(&screen), ctx_(ctx), s_(screen), st_(screen.State()), places_(ctx, *this) {
  Wire();
}

QuickCombatPickers::~QuickCombatPickers() = default;

void QuickCombatPickers::Click(const char* sound) { forms::ShellSounds(ctx_, st_.screen).Click(sound); }

// ---- The place reactions, mirrored into the form.

void QuickCombatPickers::PullPlaces() {
  if (pushing_ > 0) return;
  QuickCombatFormVars& f = s_.Form();
  PullList(s_.QCType, places_.QCType);
  PullList(s_.SituationList, places_.SituationList);
  PullList(s_.RegionList, places_.RegionList);
  PullList(s_.AirfieldList, places_.AirfieldList);
  PullList(s_.LocationList, places_.LocationList);
  places_.SituationList.enabled = s_.SituationList->isEnabled();
  // The entry sets the type's controls itself; the model starts from what the form shows.
  places_.enemyEnabled = s_.EnemyAircraftList->isEnabled();
  places_.enemyShown = !s_.QCEnemyAltitude->isHidden();
  places_.targetDistanceShown = !s_.TargetDistanceDisplay->isHidden();
  places_.attackPictureShown = !s_.TargetToAttackProfile->isHidden();
  places_.defendPictureShown = !s_.TargetToDefendProfile->isHidden();
  places_.TypeClickBlocked = f.TypeClickBlocked;
  places_.FirstRegionRefresh = f.FirstRegionRefresh;
  places_.TargetKindText = f.TargetKindText;
  places_.LocationLat = f.LocationLat;
  places_.LocationLon = f.LocationLon;
  places_.LocationName = f.LocationName;
  places_.LocationOwner = f.LocationOwner;
  places_.LocationNationality = f.LocationNationality;
  places_.LocationIsSight = f.LocationIsSight;
  places_.LocationInBattle = f.LocationInBattle;
  places_.GQCMissionType = st_.own.QuickCombat().GQCChoices.GQCMissionType;
  places_.GQCSituationType = st_.own.QuickCombat().GQCChoices.GQCSituationType;
  places_.aircraftListText = s_.AircraftList->Text();
  PlaceContext& in = places_.in;
  in.playerNation = ctx_.shell.Shell().GPlayerNation;
  in.playerRegion = st_.squadron.Squadron().GPlayerRegion;
  in.homeField = st_.squadron.Squadron().GHomeField;
  in.homeAirbaseId = st_.squadron.Squadron().GHomeAirbaseID;
  in.enemyNation = st_.own.QuickCombat().GQCChoices.GQCEnemyNation;
  in.period = f.PeriodFolder;
  in.playerCeiling = st_.squadron.Squadron().GPlayerCraftCeiling;
  in.playerCeilingText = runtime::CStr(st_.squadron.Squadron().GPlayerCraftCeiling);
  in.battles.raging = st_.staging.Staging().GBattleRaging != 0;
  in.battles.picture = st_.staging.Staging().GBattlePicture;
  in.battles.regionsAndNames.clear();
  for (std::size_t i = 1; i < st_.staging.Staging().GBattleSectorList.size() &&
                          static_cast<int>(i) <= st_.staging.Staging().GBattleCount;
       ++i)
    in.battles.regionsAndNames.emplace_back(st_.staging.Staging().GBattleSectorList[i],
                                            st_.staging.Staging().GBattleNameList[i]);
}

void QuickCombatPickers::PushPlaces() {
  QuickCombatFormVars& f = s_.Form();
  ++pushing_;
  PushList(places_.QCType, s_.QCType);
  PushList(places_.SituationList, s_.SituationList);
  PushList(places_.RegionList, s_.RegionList);
  PushList(places_.AirfieldList, s_.AirfieldList);
  PushList(places_.LocationList, s_.LocationList);
  f.TypeClickBlocked = places_.TypeClickBlocked;
  f.FirstRegionRefresh = places_.FirstRegionRefresh;
  f.TargetKindText = places_.TargetKindText;
  f.LocationLat = places_.LocationLat;
  f.LocationLon = places_.LocationLon;
  f.LocationName = places_.LocationName;
  f.LocationOwner = places_.LocationOwner;
  f.LocationNationality = places_.LocationNationality;
  f.LocationIsSight = places_.LocationIsSight;
  f.LocationInBattle = places_.LocationInBattle;
  f.BattleLocationText = places_.BattleLocationText;
  f.BattleNameText = places_.BattleNameText;
  st_.own.fields_.GQCChoices.GQCMissionType = places_.GQCMissionType;
  st_.own.fields_.GQCChoices.GQCSituationType = places_.GQCSituationType;
  st_.own.p_.GQCLocation = places_.GQCLocation;
  st_.pilot.KeepQCPlace(places_.GQCRegion, places_.GQCLocation);  // the pilot's flight log names them
  st_.own.p_.GQCPlaceLat = places_.GQCPlaceLat;
  st_.own.p_.GQCPlaceLon = places_.GQCPlaceLon;
  s_.FacilityStatus->setText(files::ToQString(places_.FacilityStatusText));
  for (QWidget* w :
       {static_cast<QWidget*>(s_.EnemyAircraftList), static_cast<QWidget*>(s_.EnemyYearFilterList),
        static_cast<QWidget*>(s_.EnemyTypeFilterList), static_cast<QWidget*>(s_.NumEnemyWingmen),
        static_cast<QWidget*>(s_.EnemySkinList), static_cast<QWidget*>(s_.EnemyPilotSkillList),
        static_cast<QWidget*>(s_.NationsList), static_cast<QWidget*>(s_.Against),
        static_cast<QWidget*>(s_.EnemyDistanceDisplay), static_cast<QWidget*>(s_.EnemyDistanceUp),
        static_cast<QWidget*>(s_.EnemyDistanceDn), static_cast<QWidget*>(s_.QCEnemyAltitude)})
    w->setEnabled(places_.enemyEnabled);
  for (QWidget* w : {static_cast<QWidget*>(s_.EnemyIconLabel), static_cast<QWidget*>(s_.EnemyCraftProfile),
                     static_cast<QWidget*>(s_.Shape6), static_cast<QWidget*>(s_.QCEnemyAltitude),
                     static_cast<QWidget*>(s_.EnemyAltUp), static_cast<QWidget*>(s_.EnemyAltDn)})
    w->setVisible(places_.enemyShown);
  if (s_.Label3[25]) s_.Label3[25]->setVisible(places_.enemyShown);
  for (QWidget* w : {static_cast<QWidget*>(s_.TargetDistanceDisplay),
                     static_cast<QWidget*>(s_.TargetDistanceUp), static_cast<QWidget*>(s_.TargetDistanceDn)})
    w->setVisible(places_.targetDistanceShown);
  for (int item : {21, 22})
    if (s_.Label3[static_cast<std::size_t>(item)])
      s_.Label3[static_cast<std::size_t>(item)]->setVisible(places_.targetDistanceShown);
  s_.TargetToAttackProfile->setVisible(places_.attackPictureShown);
  s_.TargetToAttackIconLabel->setVisible(places_.attackPictureShown);
  s_.TargetToDefendProfile->setVisible(places_.defendPictureShown);
  s_.TargetToDefendIconLabel->setVisible(places_.defendPictureShown);
  if (places_.enemyTopCoverOff) {
    places_.enemyTopCoverOff = false;
    if (!places_.enemyShown) {
      s_.Button("EnemyTopCover")->SetOffered(false);
      s_.Button("EnemyNoTopCover")->SetOffered(true);
      for (QWidget* w :
           {static_cast<QWidget*>(s_.EnemyTopCoverIconLabel),
            static_cast<QWidget*>(s_.EnemyTopCoverCraftProfile), static_cast<QWidget*>(s_.Shape10)})
        w->hide();
      for (QWidget* w : {static_cast<QWidget*>(s_.EnemyCoverAircraftList),
                         static_cast<QWidget*>(s_.TopCoverNumEnemyWingmen),
                         static_cast<QWidget*>(s_.EnemyCoverYearFilterList),
                         static_cast<QWidget*>(s_.EnemyCoverTypeFilterList)})
        w->setEnabled(false);
    }
  }
  --pushing_;
}

template <class Reaction>
void QuickCombatPickers::RunPlaces(Reaction reaction) {
  // A reaction run from inside another works on the model the outer one holds.
  if (pushing_ > 0 || depth_ > 0) {
    reaction();
    return;
  }
  ++depth_;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PullPlaces();
  reaction();
  PushPlaces();
  QApplication::restoreOverrideCursor();
  --depth_;
}

void QuickCombatPickers::CorrectionSound() { Click("button2.wav"); }

void QuickCombatPickers::ShowMessage(const std::string& text) {
  PushPlaces();
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, text);
}

void QuickCombatPickers::ShowBox(const std::string& text) { ctx_.dialogs->MsgBox(text); }

void QuickCombatPickers::RefreshEnemyCraft() {
  EnemyAircraftData();
  FillEnemyPayloadList();
  FillEnemySkinList();
}

void QuickCombatPickers::DisplayEnemyNation() {
  PushPlaces();
  s_.DisplayEnemyNation();
}

void QuickCombatPickers::ShowNationsText(const std::string& text) { s_.NationsList->SetText(text); }

void QuickCombatPickers::SetLocationMapPoint(std::string& lat, std::string& lon) {
  QuickCombatFormVars& f = s_.Form();
  f.LocationLat = lat;
  f.LocationLon = lon;
  s_.SetLocationMapPoint();
  lat = f.LocationLat;
  lon = f.LocationLon;
}

void QuickCombatPickers::RedrawMap() {
  PushPlaces();
  s_.RedrawMap();
  const int16_t showing = st_.options.Options().GMessageShowing;
  st_.options.SetMessageShowing(true);
  s_.CentreMapOnLocation();
  st_.options.SetMessageShowing(showing == -1);
}

void QuickCombatPickers::DisplayTargetPicture(bool attack, const std::string& type) {
  const std::string& data = ctx_.shell.Shell().GCampaignDataPath;
  const auto path = TargetPicturePath(data, TargetPicture(type, attack, ctx_.shell.Shell().GPlayerNation),
                                      [&](const std::string& p) { return ctx_.files.FileExists(p); });
  const QPixmap picture = path ? forms::LoadPicture(ctx_, *path) : QPixmap();
  if (picture.isNull()) {
    ctx_.dialogs->MsgBox("Display Player Craft Profile File Error");
    return;
  }
  (attack ? s_.TargetToAttackProfile : s_.TargetToDefendProfile)->setPixmap(picture);
  (attack ? s_.TargetToAttackIconLabel : s_.TargetToDefendIconLabel)->setText(files::ToQString(type));
}

// ---- Wiring.

void QuickCombatPickers::Wire() {
  VRTQuickCombat& s = s_;
  // The fixed lists: the nine types, the eight regions (showing their placeholder until a choice)
  // and the two altitude lists, which keep the texts the stored choices gave them.
  const auto fill = [](QCList* list, const std::vector<std::string>& entries) {
    if (list->Count() != 0) return;
    const std::string shown = list->Text();
    list->AddItems(entries);
    list->SetText(shown);
  };
  fill(s.QCType, places_.QCType.entries);
  fill(s.RegionList, places_.RegionList.entries);
  if (s.RegionList->Text().empty()) s.RegionList->SetText(places_.RegionList.text);
  fill(s.LocationList, places_.LocationList.entries);
  fill(s.QCEnemyAltitude, places_.QCEnemyAltitude.entries);
  s.LocationList->setToolTip("Start Altitude");
  s.QCEnemyAltitude->setToolTip("Enemy Altitude");
  s.QCType->click = [this] { RunPlaces([this] { places_.QCType_Click(); }); };
  s.SituationList->click = [this] { RunPlaces([this] { places_.SituationList_Click(); }); };
  s.RegionList->click = [this] { RunPlaces([this] { places_.RegionList_Click(); }); };
  s.AirfieldList->click = [this] { RunPlaces([this] { places_.AirfieldList_Click(); }); };
  s.LocationList->click = [this] { RunPlaces([this] { places_.LocationList_Click(); }); };
  connect(s.LocationList->lineEdit(), &QLineEdit::editingFinished, this,
          [this] { RunPlaces([this] { places_.LocationList_LostFocus(); }); });
  s.QCEnemyAltitude->click = [this] { QCEnemyAltitude_Click(); };

  PickerSteps& p = steps_;
  p.FillOwnAirfieldList = [this] { RunPlaces([this] { places_.FillOwnAirfieldList(); }); };
  p.FindHomeField = [this] { RunPlaces([this] { places_.FindHomeField(); }); };
  p.FillSituationList = [this] { RunPlaces([this] { places_.FillSituationList(); }); };
  p.RegionListClick = [this] { RunPlaces([this] { places_.RegionList_Click(); }); };
  p.AirfieldListClick = [this] { RunPlaces([this] { places_.AirfieldList_Click(); }); };
  p.FillPlayerCraftLists = [this] { FillPlayerCraftLists(); };
  p.FillEnemyCraftList = [this] { FillEnemyCraftList(); };
  p.FillEnemyCoverCraftList = [this] { FillEnemyCoverCraftList(); };
  p.UserAircraftData = [this] { UserAircraftData(); };
  p.EnemyAircraftData = [this] { EnemyAircraftData(); };
  p.EnemyCoverAircraftData = [this] { EnemyCoverAircraftData(); };
  p.EnemyCoverAircraftListClick = [this] { EnemyCoverAircraftList_Click(); };
  p.FillPayloadList = [this] { FillPayloadList(); };
  p.FillEnemyPayloadList = [this] { FillEnemyPayloadList(); };
  p.FillPlayerSkinList = [this] { FillPlayerSkinList(); };
  p.FillEnemySkinList = [this] { FillEnemySkinList(); };

  const auto on = [this](QToolButton* b, void (QuickCombatPickers::*handler)()) {
    if (b) connect(b, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  on(s.HourDn, &QuickCombatPickers::HourDown_Click);
  on(s.HourUp, &QuickCombatPickers::HourUp_Click);
  on(s.MinuteDn, &QuickCombatPickers::MinuteDown_Click);
  on(s.MinuteUp, &QuickCombatPickers::MinuteUp_Click);
  on(s.EnemyAltDn, &QuickCombatPickers::EnemyAltDn_Click);
  on(s.EnemyAltUp, &QuickCombatPickers::EnemyAltUp_Click);
  on(s.EnemyDistanceDn, &QuickCombatPickers::EnemyDistanceDn_Click);
  on(s.EnemyDistanceUp, &QuickCombatPickers::EnemyDistanceUp_Click);
  on(s.TargetDistanceDn, &QuickCombatPickers::TargetDistanceDn_Click);
  on(s.TargetDistanceUp, &QuickCombatPickers::TargetDistanceUp_Click);
  on(s.FuelPercentDn, &QuickCombatPickers::FuelPercentDn_Click);
  on(s.FuelPercentUp, &QuickCombatPickers::FuelPercentUp_Click);
  on(s.AmmoPercentDn, &QuickCombatPickers::AmmoPercentDn_Click);
  on(s.AmmoPercentUp, &QuickCombatPickers::AmmoPercentUp_Click);

  // The player's altitude stepper beside the start-altitude list.
  const QRect list = s.LocationList->geometry();
  const int h = list.height() / 2;
  playerAltUp_ = new QToolButton(&s);
  playerAltUp_->setObjectName("PlayerAltUp");
  playerAltUp_->setArrowType(Qt::UpArrow);
  playerAltUp_->setGeometry(list.right() + 2, list.top(), 16, h);
  playerAltDn_ = new QToolButton(&s);
  playerAltDn_->setObjectName("PlayerAltDn");
  playerAltDn_->setArrowType(Qt::DownArrow);
  playerAltDn_->setGeometry(list.right() + 2, list.top() + h, 16, list.height() - h);
  on(playerAltDn_, &QuickCombatPickers::PlayerAltDn_Click);
  on(playerAltUp_, &QuickCombatPickers::PlayerAltUp_Click);

  for (int k = 0; k < 4; ++k) {
    QCList* lists[] = {s.NumWingmen, s.NumEnemyWingmen, s.TopCoverNumWingmen, s.TopCoverNumEnemyWingmen};
    lists[k]->Clear();
    std::vector<std::string> words(kWingmenWords.begin(), kWingmenWords.end());
    lists[k]->AddItems(words);
    lists[k]->click = [this, k] { SizeChosen(k); };
  }
  for (QCList* skill : {s.PilotSkillList, s.EnemyPilotSkillList}) {
    skill->Clear();
    skill->AddItems(std::vector<std::string>(kSkillWords.begin(), kSkillWords.end()));
  }
  s.PilotSkillList->click = [this] {
    if (const auto v = SkillOfWord(s_.PilotSkillList->Text()))
      st_.own.fields_.GQCChoices.GPilotSkillType = *v;
  };
  s.EnemyPilotSkillList->click = [this] {
    if (const auto v = SkillOfWord(s_.EnemyPilotSkillList->Text()))
      st_.own.fields_.GQCChoices.GEnemyPilotSkillType = *v;
  };

  const auto button = [this](const char* name, void (QuickCombatPickers::*handler)()) {
    if (forms::PictureButton* b = s_.Button(name)) b->clicked = [this, handler] { (this->*handler)(); };
  };
  button("FriendlyNoTopCover", &QuickCombatPickers::FriendlyNoTopCover_Click);
  button("FriendlyTopCover", &QuickCombatPickers::FriendlyTopCover_Click);
  button("EnemyNoTopCover", &QuickCombatPickers::EnemyNoTopCover_Click);
  button("EnemyTopCover", &QuickCombatPickers::EnemyTopCover_Click);
  button("PilotDies", &QuickCombatPickers::PilotDies_Click);
  button("PilotNeverDies", &QuickCombatPickers::PilotNeverDies_Click);
  button("IncendiaryOff", &QuickCombatPickers::IncendiaryOff_Click);
  button("IncendiaryOn", &QuickCombatPickers::IncendiaryOn_Click);
  if (forms::PictureButton* b = s_.Button("FormationType")) {
    b->clicked = [this] {
      Click();
      auto* picker = new FormationPicker(
          ctx_, st_.screen, FormationSide::kOwn, *ownFormation_,
          [this](std::string f) { chooseFormation_(false, std::move(f)); }, ctx_.shell.Shell().GPlayerNation,
          &s_);
      picker->show();
    };
  }
  if (forms::PictureButton* b = s_.Button("EnemyFormationType")) {
    b->clicked = [this] {
      Click();
      auto* picker = new FormationPicker(
          ctx_, st_.screen, FormationSide::kEnemy, *enemyFormation_,
          [this](std::string f) { chooseFormation_(true, std::move(f)); },
          st_.own.QuickCombat().GQCChoices.GQCEnemyNation, &s_);
      picker->show();
    };
  }

  s.FilterListPlayer->click = [this] {
    if (const auto year = YearFilterWord(s_.FilterListPlayer->Text())) s_.Form().PlayerYearFilter = *year;
    FillPlayerCraftLists();
  };
  s.EnemyYearFilterList->click = [this] {
    QuickCombatFormVars& f = s_.Form();
    if (const auto year = YearFilterWord(s_.EnemyYearFilterList->Text())) f.EnemyYearFilter = *year;
    FillEnemyCraftList();
    s_.EnemyCoverYearFilterList->SetText(s_.EnemyYearFilterList->Text());
    f.EnemyCoverYearFilter = f.EnemyYearFilter;
    FillEnemyCoverCraftList();
  };
  s.EnemyCoverYearFilterList->click = [this] {
    if (const auto year = YearFilterWord(s_.EnemyCoverYearFilterList->Text()))
      s_.Form().EnemyCoverYearFilter = *year;
    FillEnemyCoverCraftList();
  };
  s.EnemyTypeFilterList->click = [this] { FillEnemyCraftList(); };
  s.EnemyCoverTypeFilterList->click = [this] { FillEnemyCoverCraftList(); };
  s.PayloadList->click = [this] { PayloadList_Click(); };
  s.EnemyPayloadList->click = [this] { EnemyPayloadList_Click(); };
  s.AircraftList->click = [this] { AircraftList_Click(); };
  s.CoverAircraftList->click = [this] { CoverAircraftList_Click(); };
  s.EnemyAircraftList->click = [this] { EnemyAircraftList_Click(); };
  s.EnemyCoverAircraftList->click = [this] { EnemyCoverAircraftList_Click(); };
  s.PlayerSkinList->click = ReadWhenFlown;
  s.EnemySkinList->click = ReadWhenFlown;
  RefuseListsWithoutAReaction(s);
  s.Buttons().RefuseButtonsWithoutAnAction(s.objectName());
}

// ---- Steppers.

void QuickCombatPickers::HourDown_Click() {
  Click();
  st_.own.ChooseStartTime(StepHour(st_.own.QuickCombat().GQCHour, StepDirection::kDown),
                          st_.own.QuickCombat().GQCMinute);
  s_.Hour->setText(QString::number(st_.own.QuickCombat().GQCHour));
  st_.campaign.SnapShotAt(st_.own.QuickCombat().GQCHour);
}

void QuickCombatPickers::HourUp_Click() {
  Click();
  st_.own.ChooseStartTime(StepHour(st_.own.QuickCombat().GQCHour, StepDirection::kUp),
                          st_.own.QuickCombat().GQCMinute);
  s_.Hour->setText(QString::number(st_.own.QuickCombat().GQCHour));
  st_.campaign.SnapShotAt(st_.own.QuickCombat().GQCHour);
}

void QuickCombatPickers::MinuteStep(bool up) {
  Click();
  const auto step = quickcombat::StepMinute(st_.own.QuickCombat().GQCMinute,
                                            up ? StepDirection::kUp : StepDirection::kDown);
  if (step.hourStepped) up ? HourUp_Click() : HourDown_Click();
  st_.own.ChooseStartTime(st_.own.QuickCombat().GQCHour, step.minute);
  s_.Minute->setText(QString::number(st_.own.QuickCombat().GQCMinute));
}

void QuickCombatPickers::MinuteDown_Click() { MinuteStep(false); }
void QuickCombatPickers::MinuteUp_Click() { MinuteStep(true); }

void QuickCombatPickers::AltitudeStep(bool player, bool up) {
  QCList* box = player ? s_.LocationList : s_.QCEnemyAltitude;
  const double ceiling = player ? st_.squadron.Squadron().GPlayerCraftCeiling : enemyCeiling_;
  const auto step = StepAltitude(box->Text(), up ? StepDirection::kUp : StepDirection::kDown, ceiling,
                                 runtime::CStr(ceiling));
  if (!step) return;
  Click();
  box->SetText(step->text);
  if (step->capped) Click("button2.wav");
}

void QuickCombatPickers::PlayerAltDn_Click() { AltitudeStep(true, false); }
void QuickCombatPickers::PlayerAltUp_Click() { AltitudeStep(true, true); }
void QuickCombatPickers::EnemyAltDn_Click() { AltitudeStep(false, false); }
void QuickCombatPickers::EnemyAltUp_Click() { AltitudeStep(false, true); }

void QuickCombatPickers::QCEnemyAltitude_Click() {
  if (const auto capped = CapEnemyAltitude(s_.QCEnemyAltitude->Text(), enemyCeiling_)) {
    s_.QCEnemyAltitude->SetText(*capped);
    Click("button2.wav");
  }
}

void QuickCombatPickers::DistanceStep(bool enemyDistance, bool up) {
  Click();
  QToolButton* pair[] = {enemyDistance ? s_.EnemyDistanceUp : s_.TargetDistanceUp,
                         enemyDistance ? s_.EnemyDistanceDn : s_.TargetDistanceDn};
  for (QToolButton* b : pair) b->setEnabled(false);
  double& miles = enemyDistance ? st_.own.fields_.GQCChoices.GQCEnemyCraftDistance
                                : st_.own.fields_.GQCChoices.GQCEnemyTargetDistance;
  miles = StepDistance(miles, up ? StepDirection::kUp : StepDirection::kDown);
  Show(enemyDistance ? s_.EnemyDistanceDisplay : s_.TargetDistanceDisplay, DistanceText(miles));
  for (QToolButton* b : pair) b->setEnabled(true);
}

void QuickCombatPickers::EnemyDistanceDn_Click() { DistanceStep(true, false); }
void QuickCombatPickers::EnemyDistanceUp_Click() { DistanceStep(true, true); }
void QuickCombatPickers::TargetDistanceDn_Click() { DistanceStep(false, false); }
void QuickCombatPickers::TargetDistanceUp_Click() { DistanceStep(false, true); }

void QuickCombatPickers::PercentStep(bool fuel, bool up) {
  Click();
  QLineEdit* box = fuel ? s_.FuelPercent : s_.AmmoPercent;
  const auto step = quickcombat::StepPercent(TextOf(box), up ? StepDirection::kUp : StepDirection::kDown);
  if (!step) return;
  Show(box, step->text);
  const QuickCombatFields& q = st_.own.QuickCombat();
  st_.own.TakeFlightLoads(fuel ? step->percent : q.GQCFuelPct, fuel ? q.GQCAmmoPct : step->percent);
}

void QuickCombatPickers::FuelPercentDn_Click() { PercentStep(true, false); }
void QuickCombatPickers::FuelPercentUp_Click() { PercentStep(true, true); }
void QuickCombatPickers::AmmoPercentDn_Click() { PercentStep(false, false); }
void QuickCombatPickers::AmmoPercentUp_Click() { PercentStep(false, true); }

void QuickCombatPickers::SizeChosen(int list) {
  QCList* lists[] = {s_.NumWingmen, s_.NumEnemyWingmen, s_.TopCoverNumWingmen, s_.TopCoverNumEnemyWingmen};
  const int16_t* values[] = {
      &st_.own.QuickCombat().GQCChoices.GQCNumWingmen, &st_.own.QuickCombat().GQCChoices.GQCEnemyNumWingmen,
      &st_.own.QuickCombat().GQCTopCoverNumWingmen, &st_.own.QuickCombat().GQCTopCoverNumEnemyWingmen};
  const std::string model = list == 1   ? st_.own.p_.GQCEnemyCraftSimName
                            : list == 3 ? st_.own.p_.GQCEnemyCoverSimName
                                        : std::string();
  const SizeChoice c =
      ChooseFlightSize(static_cast<SizeList>(list), lists[list]->Text(), *values[list], model, ctx_.random);
  st_.own.ChooseFlightSize(static_cast<SizeList>(list), c.value);
  lists[list]->SetText(c.text);
  if (c.refused) Click("button2.wav");
}

// ---- Toggles.

void QuickCombatPickers::ShowPlayerTopCover() {
  s_.PlayerTopCoverCraftProfile->show();
  s_.PlayerTopCoverIconLabel->show();
  if (QFrame* frame = s_.Frame("Shape7")) frame->show();
  s_.CoverAircraftList->setEnabled(true);
  s_.TopCoverNumWingmen->setEnabled(true);
  s_.TopCoverNumWingmen->SetText("Three");
  st_.own.ChooseFlightSize(SizeList::kTopCoverNumWingmen, 4);
  CoverAircraftList_Click();
}

void QuickCombatPickers::HidePlayerTopCover() {
  s_.PlayerTopCoverCraftProfile->hide();
  s_.PlayerTopCoverIconLabel->hide();
  if (QFrame* frame = s_.Frame("Shape7")) frame->hide();
  s_.CoverAircraftList->setEnabled(false);
  s_.TopCoverNumWingmen->setEnabled(false);
  s_.TopCoverNumWingmen->SetText("None");
  st_.own.ChooseFlightSize(SizeList::kTopCoverNumWingmen, 1);
}

void QuickCombatPickers::FriendlyNoTopCover_Click() {
  Click();
  s_.Button("FriendlyTopCover")->SetOffered(true);
  s_.Button("FriendlyNoTopCover")->SetOffered(false);
  ShowPlayerTopCover();
}

void QuickCombatPickers::FriendlyTopCover_Click() {
  Click();
  s_.Button("FriendlyTopCover")->SetOffered(false);
  s_.Button("FriendlyNoTopCover")->SetOffered(true);
  HidePlayerTopCover();
}

void QuickCombatPickers::EnemyNoTopCover_Click() {
  const bool on = s_.QCType->Text() != "Free Flight";
  Click(on ? "button1.wav" : "button2.wav");
  for (QWidget* w : {static_cast<QWidget*>(s_.EnemyTopCoverCraftProfile),
                     static_cast<QWidget*>(s_.EnemyTopCoverIconLabel), static_cast<QWidget*>(s_.Shape10)})
    w->setVisible(on);
  for (QWidget* w :
       {static_cast<QWidget*>(s_.EnemyCoverAircraftList), static_cast<QWidget*>(s_.TopCoverNumEnemyWingmen),
        static_cast<QWidget*>(s_.EnemyCoverYearFilterList),
        static_cast<QWidget*>(s_.EnemyCoverTypeFilterList)})
    w->setEnabled(on);
  s_.TopCoverNumEnemyWingmen->SetText(on ? "Three" : "None");
  st_.own.ChooseFlightSize(SizeList::kTopCoverNumEnemyWingmen, on ? 4 : 1);
  if (!on) return;
  EnemyCoverAircraftList_Click();
  s_.Button("EnemyTopCover")->SetOffered(true);
  s_.Button("EnemyNoTopCover")->SetOffered(false);
}

void QuickCombatPickers::EnemyTopCover_Click() {
  Click();
  for (QWidget* w : {static_cast<QWidget*>(s_.EnemyTopCoverCraftProfile),
                     static_cast<QWidget*>(s_.EnemyTopCoverIconLabel), static_cast<QWidget*>(s_.Shape10)})
    w->hide();
  for (QWidget* w :
       {static_cast<QWidget*>(s_.EnemyCoverAircraftList), static_cast<QWidget*>(s_.EnemyCoverYearFilterList),
        static_cast<QWidget*>(s_.EnemyCoverTypeFilterList),
        static_cast<QWidget*>(s_.TopCoverNumEnemyWingmen)})
    w->setEnabled(false);
  s_.TopCoverNumEnemyWingmen->SetText("None");
  st_.own.ChooseFlightSize(SizeList::kTopCoverNumEnemyWingmen, 1);
  s_.Button("EnemyTopCover")->SetOffered(false);
  s_.Button("EnemyNoTopCover")->SetOffered(true);
}

void QuickCombatPickers::PilotDies_Click() {
  Click();
  s_.Button("PilotNeverDies")->SetOffered(true);
  s_.Button("PilotDies")->SetOffered(false);
  st_.own.ChoosePilotNeverDies(true);
}

void QuickCombatPickers::PilotNeverDies_Click() {
  if (s_.Hooks().OutcomesEasy && s_.Hooks().OutcomesEasy()) {
    ctx_.dialogs->ShowMessage(
        dialogs::DialogKind::kMessage,
        "You have set Outcomes to 'Easy - Pilot Never Dies' in workshops - change this setting "
        "if you want to change this function per flight!");
    return;
  }
  Click();
  s_.Button("PilotNeverDies")->SetOffered(false);
  s_.Button("PilotDies")->SetOffered(true);
  st_.own.ChoosePilotNeverDies(false);
}

void QuickCombatPickers::IncendiaryOff_Click() {
  if (st_.options.Options().GMessageShowing == 0) Click();
  s_.Button("IncendiaryOff")->SetOffered(false);
  s_.Button("IncendiaryOn")->SetOffered(true);
  st_.campaign.LoadIncendiaryAmmo(true);
}

void QuickCombatPickers::IncendiaryOn_Click() {
  if (st_.options.Options().GMessageShowing == 0) Click();
  s_.Button("IncendiaryOn")->SetOffered(false);
  s_.Button("IncendiaryOff")->SetOffered(true);
  st_.campaign.LoadIncendiaryAmmo(false);
}

// ---- Payloads and skins.

void QuickCombatPickers::FillPayloadList() {
  const PayloadListFill fill = quickcombat::FillPayloadList(playerSlots_, kPlayerPayloadSlots);
  s_.PayloadList->Clear();
  s_.PayloadList->AddItems(fill.entries);
  s_.PayloadList->SetText(fill.text);
  s_.PayloadList->setEnabled(fill.enabled);
  s_.LoadoutLabel->setEnabled(fill.enabled);
}

void QuickCombatPickers::FillEnemyPayloadList() {
  const PayloadListFill fill = quickcombat::FillPayloadList(enemySlots_, kEnemyPayloadSlots);
  s_.EnemyPayloadList->Clear();
  s_.EnemyPayloadList->AddItems(fill.entries);
  s_.EnemyPayloadList->SetText(fill.text);
  s_.EnemyPayloadList->setEnabled(fill.enabled);
  s_.EnemyLoadoutLabel->setEnabled(fill.enabled);
}

void QuickCombatPickers::PayloadList_Click() {
  const PlayerPayload p = ChoosePlayerPayload(playerSlots_, s_.PayloadList->Text());
  st_.planner.ChoosePlayerLoadout(p.loadout);
  st_.squadron.ChooseCarried(p.carryRadio, p.carryCamera, p.carryNotebook);
  st_.own.p_.GPayloadIdx = p.loadout;
}

void QuickCombatPickers::EnemyPayloadList_Click() {
  st_.own.ChooseEnemyLoadout(
      ChooseEnemyPayload(enemySlots_, s_.EnemyPayloadList->Text(), st_.own.Picks().GEnemyLoadout));
}

namespace {

// Whether a craft's skins carry the maker's prefix, by the maker's skin-usage list. A list that is
// missing or refused tells nothing: the run log says so and the skins are the product's own, as
// the campaign's skin copiers take them.
std::optional<bool> MakerSkins(AppContext& ctx, ScreenVars& screen, const std::string& model) {
  screen.SetSkinsCheck(false);
  const auto crafts = records::ReadMakerSkinList(ctx);
  if (!crafts) {
    ctx.runLog->WriteLine("!!Could Not Determine Skin usage for : " + model +
                          "JDX Skin Usage File: " + records::MakerSkinListPath(ctx));
    return false;
  }
  screen.SetSkinsCheck(crafts->count(model) > 0);
  return screen.Screen().GSkinsCheckOK == -1;
}

}  // namespace

void QuickCombatPickers::FillSkins(SkinSide side) {
  const bool enemy = side == SkinSide::kEnemy;
  QCList* list = enemy ? s_.EnemySkinList : s_.PlayerSkinList;
  SkinList& state = enemy ? enemySkins_ : playerSkins_;
  std::string& builtFor = enemy ? s_.Form().EnemySkinListCraft : s_.Form().PlayerSkinListCraft;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SkinFillInputs in;
  in.craftText = (enemy ? s_.EnemyAircraftList : s_.AircraftList)->Text();
  in.model = enemy ? st_.own.p_.GQCEnemyCraftModel : st_.own.p_.GPlayerCraftModelName;
  if (auto files = ctx_.files.ListFiles(ctx_.shell.Shell().GCampaignDataPath + "Skins"))
    in.files = files.value;
  in.makerPrefix = [this](const std::string& model) { return MakerSkins(ctx_, st_.screen, model); };
  const std::string before = builtFor;
  state.builtFor = before;
  const auto error = FillSkinList(side, state, in);
  builtFor = state.builtFor;
  // An unchanged craft keeps the list, and the user's choice in it.
  if (builtFor != before || error) {
    list->Clear();
    list->AddItems(state.entries);
    list->SetText(state.text);
  }
  QApplication::restoreOverrideCursor();
  if (error) ctx_.dialogs->MsgBox(*error);
}

void QuickCombatPickers::FillPlayerSkinList() { FillSkins(SkinSide::kPlayer); }
void QuickCombatPickers::FillEnemySkinList() { FillSkins(SkinSide::kEnemy); }

// ---- Craft catalogues.

void QuickCombatPickers::FillPlayerCraftLists() {
  const std::string shown = st_.squadron.Squadron().GCraftFriendlyName;
  const auto catalogue = quickcombat::FillPlayerCraftLists(
      ctx_, st_.install, ctx_.shell.Shell().GPlayerNation, s_.Form().PlayerYearFilter);
  if (!catalogue) return;
  for (auto [list, entries] :
       {std::pair{s_.AircraftList, &catalogue->own}, std::pair{s_.CoverAircraftList, &catalogue->cover}}) {
    list->Clear();
    list->AddItems(*entries);
    list->SetText(shown);
  }
}

void QuickCombatPickers::FillEnemyCraftList() {
  // Without an enemy nation there is no file to read: the list keeps what it shows.
  if (s_.NationsList->Text().empty()) {
    enemyCraftNames_.clear();
    return;
  }
  const EnemyCatalogue catalogue = quickcombat::FillEnemyCraftList(
      ctx_, st_.install, s_.NationsList->Text(), s_.EnemyTypeFilterList->Text(), s_.Form().EnemyYearFilter);
  s_.EnemyAircraftList->Clear();
  s_.EnemyAircraftList->AddItems(catalogue.entries);
  // A stored choice of a craft the host no longer holds is drawn at random instead: it could not fly.
  std::string& chosen = st_.own.fields_.GQCChoices.GEnemyCraft;
  if (catalogue.complete && !chosen.empty() && !runtime::ContainsNoCase(chosen, "Random") &&
      std::find(catalogue.held.begin(), catalogue.held.end(), chosen) == catalogue.held.end())
    chosen = std::string(kRandomAircraft);
  // A fill that broke off chooses no shown text: the cleared list shows none.
  if (catalogue.complete) s_.EnemyAircraftList->SetText(EnemyShownText(chosen));
  enemyCraftNames_ = catalogue.names;
}

void QuickCombatPickers::FillEnemyCoverCraftList() {
  if (s_.NationsList->Text().empty()) {
    enemyCoverCraftNames_.clear();
    return;
  }
  const EnemyCatalogue catalogue =
      quickcombat::FillEnemyCraftList(ctx_, st_.install, s_.NationsList->Text(),
                                      s_.EnemyCoverTypeFilterList->Text(), s_.Form().EnemyCoverYearFilter);
  s_.EnemyCoverAircraftList->Clear();
  s_.EnemyCoverAircraftList->AddItems(catalogue.entries);
  if (catalogue.complete)
    s_.EnemyCoverAircraftList->SetText(
        EnemyCoverShownText(st_.own.QuickCombat().GQCEnemyCoverCraft, s_.EnemyAircraftList->Items()));
  enemyCoverCraftNames_ = catalogue.names;
}

// ---- Craft choices and their look-ups.

CraftLookUpRequest QuickCombatPickers::Request(const std::string& nation, const std::string& name) const {
  CraftLookUpRequest r;
  r.nation = nation;
  r.displayName = name;
  r.year = ctx_.shell.Shell().GCampaignYear;
  r.month = ctx_.shell.Shell().GCampaignMonth;
  return r;
}

bool QuickCombatPickers::ShowProfile(const char* control, const char* caption, const std::string& model,
                                     const std::string& name, bool enemy, const char* message) {
  auto* picture = s_.findChild<QLabel*>(control);
  auto* label = s_.findChild<QLabel*>(caption);
  const auto path = ProfilePicturePath(ctx_.shell.Shell().GCampaignDataPath, model, enemy,
                                       [&](const std::string& p) { return ctx_.files.FileExists(p); });
  const QPixmap pixmap = path ? forms::LoadPicture(ctx_, *path) : QPixmap();
  if (pixmap.isNull() || !picture) {
    ctx_.dialogs->MsgBox(message);
    return false;
  }
  picture->setPixmap(pixmap);
  if (label) label->setText(files::ToQString(name));
  return true;
}

void QuickCombatPickers::UserAircraftData() {
  const auto found =
      LookUpCraft(ctx_, Member::kPlayer,
                  Request(ctx_.shell.Shell().GPlayerNation, st_.squadron.Squadron().GCraftFriendlyName));
  if (!found) {
    // The search empties the loadouts before it reads the records, so a failed one offers none.
    playerSlots_ = {};
    st_.squadron.NoSpecialLoadouts();
    return;
  }
  st_.own.p_.GPlayerCraftModelName = found->model;
  st_.pilot.KeepGunVariant(found->model);  // the pilot's flight log and claims name the craft by it
  st_.own.TakePlayerCraftDate(found->year, found->month);
  st_.squadron.TakeCraftLookUp(found->ceiling, found->loadoutA, found->loadoutB, found->engine);
  playerSlots_ = SlotsOf(*found);
  ShowProfile("PlayerCraftProfile", "PlayerIconLabel", found->model,
              st_.squadron.Squadron().GCraftFriendlyName, false, "Display Player Craft Profile File Error");
  st_.squadron.SetPlayerCraft(found->simName);
}

void QuickCombatPickers::UserCoverAircraftData() {
  const auto found = LookUpCraft(ctx_, Member::kPlayerCover,
                                 Request(ctx_.shell.Shell().GPlayerNation, st_.own.p_.GQCPlayerCoverCraft));
  if (!found) return;
  st_.own.p_.GQCPlayerCoverCraftModel = found->model;
  // The cover's look-up shares the own craft's ceiling and leaves it at the record's first figure.
  st_.squadron.KeepCraftCeiling(runtime::CDbl(found->ceilingText));
  ShowProfile("PlayerTopCoverCraftProfile", "PlayerTopCoverIconLabel", found->model,
              st_.own.p_.GQCPlayerCoverCraft, false, "Display Player Cover Craft Profile File Error");
}

void QuickCombatPickers::EnemyAircraftData() {
  std::string& key = st_.own.fields_.GQCChoices.GEnemyCraft;
  CraftLookUpRequest request = Request(s_.NationsList->Text(), key);
  if (key.empty()) request.modelName = st_.world.World().GPlayerCraftModel;
  enemySlots_ = {};
  enemy_ = LookUpCraft(ctx_, Member::kEnemy, request);
  if (enemy_) {
    st_.own.p_.GQCEnemyCraftModel = enemy_->model;
    st_.own.TakeEnemyCraftDate(enemy_->year, enemy_->month);
    key = enemy_->displayName;
    enemyCeiling_ = enemy_->ceiling;
    enemySlots_ = SlotsOf(*enemy_);
    if (st_.own.p_.GQCEnemyCraftModel != std::string(kRandomAircraft) || enemyCraftRandom_ == 0)
      ShowProfile("EnemyCraftProfile", "EnemyIconLabel", st_.own.p_.GQCEnemyCraftModel, key, true,
                  "Display Enemy Craft Profile File Error");
    st_.own.p_.GQCEnemyCraftSimName = enemy_->simName;
    st_.world.ChooseEnemyCraftModel(enemy_->simName);
    if (enemy_->zeppelin) {
      s_.NumEnemyWingmen->SetText("None");
      st_.own.ChooseFlightSize(SizeList::kNumEnemyWingmen, 0);
    }
    return;
  }
  // No record: a random choice stands for the list's first entry.
  if (s_.EnemyAircraftList->Text() == kRandomAircraft) {
    enemyCraftRandom_ = -1;
    key = s_.EnemyAircraftList->Item(0);
    st_.own.p_.GQCEnemyCraftModel = key;
  }
  ShowProfile("EnemyCraftProfile", "EnemyIconLabel", st_.own.p_.GQCEnemyCraftModel, key, true,
              "Display Enemy Craft Profile File Error");
}

void QuickCombatPickers::EnemyCoverAircraftData() {
  std::string& key = st_.own.fields_.GQCEnemyCoverCraft;
  enemyCover_ = LookUpCraft(ctx_, Member::kEnemyCover, Request(s_.NationsList->Text(), key));
  if (enemyCover_) {
    st_.own.p_.GQCEnemyCoverCraftModel = enemyCover_->model;
    enemyCeiling_ = enemyCover_->ceiling;
    if (enemyCoverCraftRandom_ == 0)
      ShowProfile("EnemyTopCoverCraftProfile", "EnemyTopCoverIconLabel", st_.own.p_.GQCEnemyCoverCraftModel,
                  key, true, "Display Enemy Cover Craft Profile File Error");
    st_.own.p_.GQCEnemyCoverSimName = enemyCover_->simName;
    if (enemyCover_->zeppelin) {
      s_.TopCoverNumEnemyWingmen->SetText("None");
      st_.own.EnemyCoverFliesAlone();
    }
    return;
  }
  if (s_.EnemyCoverAircraftList->Text() == kRandomAircraft) {
    enemyCoverCraftRandom_ = -1;
    key = s_.EnemyCoverAircraftList->Item(0);
    st_.own.p_.GQCEnemyCoverCraftModel = key;
  }
  ShowProfile("EnemyTopCoverCraftProfile", "EnemyTopCoverIconLabel", st_.own.p_.GQCEnemyCoverCraftModel, key,
              true, "Display Enemy Cover Craft Profile File Error");
}

void QuickCombatPickers::AircraftList_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool wasGotha = st_.squadron.Squadron().GCraftFriendlyName.find("Gotha") != std::string::npos;
  st_.squadron.ChooseCraft(s_.AircraftList->Text());
  st_.planner.ChoosePlayerLoadout(0);
  st_.squadron.ChooseCarried(0, 0, 0);
  UserAircraftData();
  if (const auto capped =
          CapStartAltitude(s_.LocationList->Text(), st_.squadron.Squadron().GPlayerCraftCeiling,
                           runtime::CStr(st_.squadron.Squadron().GPlayerCraftCeiling)))
    s_.LocationList->SetText(*capped);
  FillPayloadList();
  FillPlayerSkinList();
  if (wasGotha || st_.squadron.Squadron().GCraftFriendlyName.find("Gotha") != std::string::npos)
    RunPlaces([this] { places_.RegionList_Click(); });
  st_.own.fields_.GQCChoices.GQCPlayerSelectedCraft = st_.squadron.Squadron().GCraftFriendlyName;
  QApplication::restoreOverrideCursor();
}

void QuickCombatPickers::CoverAircraftList_Click() {
  st_.own.p_.GQCPlayerCoverCraft = s_.CoverAircraftList->Text();
  UserCoverAircraftData();
}

void QuickCombatPickers::EnemyAircraftList_Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  st_.own.fields_.GQCChoices.GEnemyCraft = s_.EnemyAircraftList->Text();
  st_.own.ChooseEnemyLoadout(0);
  enemyCraftRandom_ = st_.own.QuickCombat().GQCChoices.GEnemyCraft == kRandomAircraft ? -1 : 0;
  EnemyAircraftData();
  if (const auto capped = CapEnemyAltitude(s_.QCEnemyAltitude->Text(), enemyCeiling_))
    s_.QCEnemyAltitude->SetText(*capped);
  FillEnemyPayloadList();
  FillEnemySkinList();
  st_.own.fields_.GQCChoices.GQCEnemySelectedCraft = st_.own.QuickCombat().GQCChoices.GEnemyCraft;
  QApplication::restoreOverrideCursor();
}

void QuickCombatPickers::EnemyCoverAircraftList_Click() {
  enemyCoverCraftRandom_ = s_.EnemyCoverAircraftList->Text() == kRandomAircraft ? -1 : 0;
  st_.own.fields_.GQCEnemyCoverCraft = s_.EnemyCoverAircraftList->Text();
  EnemyCoverAircraftData();
}

}  // namespace drav::quickcombat
