// The quick-combat screen's entry and exit, its stored choices in the lists, the nations and their
// pictures, the season, ground cover and weather, and the pilot record and replay buttons.

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include "manager/base/Calendar.h"
#include "manager/campaign/CampaignDates.h"
#include "manager/quickcombat/CraftCatalogues.h"
#include "manager/quickcombat/ScreenRules.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/shell/forms/DialogBoxes.h"
#include "manager/shell/forms/ShellSounds.h"
#include "platform/files/Win1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/VbArray.h"
#include "platform/system/KeyState.h"

namespace drav::quickcombat {

void VRTQuickCombat::Step(const std::function<void()>& step) {
  if (step) step();
}

bool VRTQuickCombat::LoadPictureInto(QLabel* label, const std::string& path) {
  const QPixmap picture = forms::LoadPicture(ctx_, path);
  if (picture.isNull()) return false;
  label->setStyleSheet({});
  label->setPixmap(picture);
  return true;
}

// ---------------------------------------------------------------- entry

void VRTQuickCombat::Form_Preload() {
  if (st_.pilot.Career().GCampaignFlightFlown == -1) return;
  f_.TypeClickBlocked = -1;
  bool busy = false;
  const auto yield = [this] {
    if (hooks_.YieldToUi) hooks_.YieldToUi();
  };
  try {
    Get_Settings();
    ctx_.dialogs->ShowBusy("Loading QC Systems....");
    busy = true;
    yield();
    if (hooks_.PokeSimulationSettings) {
      const std::string pad(16, ' ');
      for (const char* key : {"ALLIED_INCURSION_RANGE_met", "AXIS_INCURSION_RANGE_met"})
        hooks_.PokeSimulationSettings(key, pad + key + "=\"-1\"");
    }
    st_.entry.KeepCampaignDate(ctx_.shell.Shell().GCampaignYear, ctx_.shell.Shell().GCampaignMonth,
                               ctx_.shell.Shell().GCampaignDay);
    q_.ChooseMonth(ctx_.shell.Shell().GCampaignMonth);
    QuickCombatChoices& c = q_.fields_.GQCChoices;
    EnemyDistanceDisplay->setText(QString::fromStdString(runtime::CStr(c.GQCEnemyCraftDistance)));
    TargetDistanceDisplay->setText(QString::fromStdString(runtime::CStr(c.GQCEnemyTargetDistance)));
    st_.startup.MarkDialogueDone();

    PlayerID->setText(
        files::ToQString(PilotCaption(ctx_.shell.Shell().GPlayerRank, ctx_.shell.Shell().GPlayerFirstName,
                                      ctx_.shell.Shell().GPlayerLastName)));
    Status->setText("Active");
    Date->setText(files::ToQString(st_.entry.Entry().GCampaignDateText));
    CurrentSquadronHeading->setText(files::ToQString(SquadronHeading(
        st_.squadron.Squadron().GPilotInTraining != 0, st_.squadron.Squadron().GSquadronDisplayName,
        st_.squadron.Squadron().GPlayerSquadron, st_.squadron.Squadron().GPilotRoleTitle)));

    SeasonsList->SetText(st_.screen.Screen().GSeason);
    InitChoiceLists();
    EnemyCraftProfile->setEnabled(true);
    EnemyCraftProfile->show();
    EnemyIconLabel->show();
    SetUpType(c.GQCMissionType);
    f_.TypeClickBlocked = 0;

    EnemyAircraftList->Clear();
    Step(pickers_.FillPlayerCraftLists);
    // Entry rule of the stored player craft: the list shows the campaign craft until then.
    const std::string shown = TakeUpPlayerCraft(c, ctx_.shell.Shell().GPlayerNation, AircraftList->Text());
    if (shown != AircraftList->Text()) {
      AircraftList->SetText(shown);
      st_.squadron.ChooseCraft(shown);
    }
    Step(pickers_.UserAircraftData);
    GetNations();
    DisplayPlayerNation();
    Step(pickers_.FillPayloadList);
    Step(pickers_.FillPlayerSkinList);

    FuelPercent->setText(QString::number(st_.pilot.Career().GFlightFuelPct));
    AmmoPercent->setText(QString::number(st_.pilot.Career().GFlightAmmoPct));
    q_.TakeFlightLoads(st_.pilot.Career().GFlightFuelPct, st_.pilot.Career().GFlightAmmoPct);

    if (TakeUpEnemyNation(c, ctx_.shell.Shell().GPlayerNation)) Against->setText("Against:");
    NationsList->SetText(c.GQCEnemyNation);
    DisplayEnemyNation();
    Step(pickers_.FillEnemyCraftList);
    EnemyCoverAircraftList->SetText(std::string(kRandomAircraft));
    q_.fields_.GQCEnemyCoverCraft = std::string(kRandomAircraft);
    Step(pickers_.FillEnemyCoverCraftList);

    if (const auto enemy = TakeUpEnemyCraft(c)) EnemyAircraftList->SetText(*enemy);
    Step(pickers_.EnemyAircraftData);
    Step(pickers_.FillEnemyPayloadList);

    NationsList->SetText(QCType->Text() == kFreeFlight ? std::string("None") : c.GQCEnemyNation);
    EnemyAircraftList->SetText(c.GEnemyCraft);
    Step(pickers_.FillEnemySkinList);

    FillGroundCoverList(st_.screen.Screen().GSeason);
    q_.fields_.GQCGroundCover = "None";
    if (const auto type = SeasonTypeOf(st_.screen.Screen().GSeason)) q_.fields_.GSeasonType = *type;
    FillWeatherList();
    WeatherList->Select(0);
    st_.screen.ChooseAutoWeather();

    if (const auto region = RegionPosition(st_.squadron.Squadron().GPlayerRegion)) {
      RegionList->Select(*region);
      Step(pickers_.FillOwnAirfieldList);
      RegionList->Select(*region);
      Step(pickers_.FindHomeField);
      Step(pickers_.FillSituationList);
      Step(pickers_.RegionListClick);
    }

    f_.LocationLat = st_.squadron.Squadron().GCoordLat;
    f_.LocationLon = st_.squadron.Squadron().GCoordLon;
    Step(pickers_.AirfieldListClick);

    TopCoverNumWingmen->SetText("None");
    q_.ChooseFlightSize(SizeList::kTopCoverNumWingmen, 1);
    TopCoverNumEnemyWingmen->SetText("None");
    q_.ChooseFlightSize(SizeList::kTopCoverNumEnemyWingmen, 1);
    ctx_.dialogs->CloseBusy();
  } catch (const std::runtime_error& e) {
    // Data failures of the steps (conversions, bounds, unreadable positions) end the entry; the
    // menu still shows the screen as far as it was prepared.
    ctx_.runLog->WriteLine(std::string("!!Error Preloading VRTQuickCombat: ") + e.what());
    if (busy) ctx_.dialogs->CloseBusy();
    ctx_.dialogs->MsgBox("Error Preloading VRTQuickCombat", dialogs::MsgButtons::kOk,
                         dialogs::MsgIcon::kCritical);
  }
}

void VRTQuickCombat::SetUpType(int16_t code) {
  const std::optional<TypeSetUp> type = TypeSetUpOf(code);
  if (!type) return;
  QCType->Select(code);
  const bool enemy = type->enemyEnabled;
  for (QWidget* w : std::initializer_list<QWidget*>{
           EnemyAircraftList, EnemyYearFilterList, EnemyTypeFilterList, NumEnemyWingmen, EnemySkinList,
           Against, EnemyPilotSkillList, NationsList, EnemyDistanceDisplay, EnemyDistanceUp, EnemyDistanceDn,
           QCEnemyAltitude})
    w->setEnabled(enemy);
  if (!enemy) {
    for (QWidget* w : std::initializer_list<QWidget*>{EnemyCoverYearFilterList, EnemyCoverTypeFilterList,
                                                      EnemyCoverAircraftList, TopCoverNumEnemyWingmen})
      w->setEnabled(false);
    NationsList->SetText("None");
  }
  SituationList->setEnabled(type->situationEnabled);
  for (QWidget* w : std::initializer_list<QWidget*>{TargetDistanceDisplay, TargetDistanceUp, TargetDistanceDn,
                                                    Label3[22], Label3[21]})
    w->setVisible(type->targetDistanceShown);
  f_.TargetKindText = std::string(type->targetKind);
  Against->setText("Against:");
  if (code == 0) {
    for (QWidget* w : std::initializer_list<QWidget*>{EnemyTopCoverIconLabel, EnemyTopCoverCraftProfile,
                                                      EnemyIconLabel, EnemyCraftProfile, Shape6, Label3[25],
                                                      QCEnemyAltitude, EnemyAltUp, EnemyAltDn})
      w->hide();
    Button("EnemyTopCover")->SetOffered(false);
    Button("EnemyNoTopCover")->SetOffered(true);
  }
}

// The nineteen stored choices, with the two altitude lists' texts.
void VRTQuickCombat::Get_Settings() {
  QuickCombatChoices stored = q_.QuickCombat().GQCChoices;
  for (const std::string& key : quickcombat::Get_Settings(*ctx_.settings, stored))
    ctx_.runLog->WriteLine("!!Quick combat setting unreadable, first-visit value taken: " + key);
  q_.TakeStoredChoices(std::move(stored));
  LocationList->SetText(q_.QuickCombat().GQCChoices.LocationList);
  QCEnemyAltitude->SetText(q_.QuickCombat().GQCChoices.QCEnemyAltitude);
}

bool VRTQuickCombat::Save_Settings() {
  q_.fields_.GQCChoices.LocationList = LocationList->Text();
  q_.fields_.GQCChoices.QCEnemyAltitude = QCEnemyAltitude->Text();
  return quickcombat::Save_Settings(*ctx_.settings, q_.QuickCombat().GQCChoices);
}

void VRTQuickCombat::InitChoiceLists() {
  const QuickCombatChoices& c = q_.QuickCombat().GQCChoices;
  q_.fields_.GQCMissionDate = st_.campaign.Campaign().GCampaignDateNumeric;
  if (st_.pilot.Career().GCampaignFlightFlown == 0) {
    const std::string season = SeasonName(ctx_.shell.Shell().GCampaignMonth);
    if (!season.empty()) {
      st_.screen.ChooseSeason(season);
      if (const auto type = SeasonTypeOf(season)) q_.fields_.GSeasonType = *type;
    }
    SeasonsList->SetText(st_.screen.Screen().GSeason);
  }
  if (c.GQCSituationType >= 0 && c.GQCSituationType <= 2) SituationList->Select(c.GQCSituationType);
  if (const auto w = WingmenWord(c.GQCNumWingmen)) NumWingmen->SetText(*w);
  if (const auto w = EnemyWingmenWord(c.GQCEnemyNumWingmen)) NumEnemyWingmen->SetText(*w);
  if (const auto w = SkillWord(c.GEnemyPilotSkillType)) EnemyPilotSkillList->SetText(*w);
  if (const auto w = SkillWord(c.GPilotSkillType)) PilotSkillList->SetText(*w);
}

// ---------------------------------------------------------------- exit

void VRTQuickCombat::Exits_Click() {
  // Every step runs even when one before it failed.
  const auto each = [this](const char* step, const std::function<void()>& run) {
    try {
      run();
    } catch (const std::runtime_error& e) {
      ctx_.runLog->WriteLine(std::string("!!Quick combat exit, ") + step + " failed: " + e.what());
    }
  };
  each("sound", [this] { ClickSound(); });
  each("settings", [this] {
    if (!Save_Settings()) ctx_.runLog->WriteLine("!!Quick combat exit: the choices could not be saved");
  });
  ctx_.runLog->WriteLine("--Missions and QC: Exiting");
  each("daily settings", [this] {
    if (hooks_.SaveDailySettings) hooks_.SaveDailySettings();
  });
  st_.entry.LeaveQuickCombat();
  q_.TakeMapPoint({}, {});
  st_.campaign.SetMissionAccepted(false);
  each("menu", [this] {
    if (hooks_.ShowMenu) hooks_.ShowMenu();
  });
  st_.squadron.ClearPlayerFate();
  st_.pilot.ClearWound();
  each("hub settings", [this] {
    if (hooks_.CMSaveSettings) hooks_.CMSaveSettings();
  });
  st_.squadron.ChooseCraft(st_.entry.Entry().GSavedCraftFriendlyName);
  st_.squadron.SetPlayerCraft(st_.entry.Entry().GSavedPlayerCraft);
  each("dossier", [this] {
    if (hooks_.SavePilotDossier) hooks_.SavePilotDossier();
  });
  q_.fields_.GQCGroundCover = "None";
  st_.screen.ChooseAutoWeather();
  q_.ChoosePilotNeverDies(false);
  ctx_.shell.SetCampaignDate(st_.entry.Entry().GSavedCampaignYear, st_.entry.Entry().GSavedCampaignMonth,
                             st_.entry.Entry().GSavedCampaignDay);
  f_.EnemySkinListCraft.clear();
  f_.PlayerSkinListCraft.clear();
  each("season and date", [this] {
    if (hooks_.SeasonAndDate) hooks_.SeasonAndDate();
  });
  each("campaign dialogue", [this] {
    if (hooks_.UnloadCampaignDialogue) hooks_.UnloadCampaignDialogue();
  });
  each("yield", [this] {
    if (hooks_.YieldToUi) hooks_.YieldToUi();
  });
  MapPicture->DragTimer().stop();
  hide();
  if (hooks_.Unloaded) hooks_.Unloaded();
}

// The Esc that closed a screen over this one is not taken as a new press.
void VRTQuickCombat::Form_GotFocus() {
  if (!ctx_.keys) return;
  while (ctx_.keys->DownOrPressed(sys::Key::kEscape)) {
    if (hooks_.YieldToUi)
      hooks_.YieldToUi();
    else
      QCoreApplication::processEvents();
  }
}

void VRTQuickCombat::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Form_GotFocus();
}

// ---------------------------------------------------------------- nations

void VRTQuickCombat::GetNations() {
  NationsList->Clear();
  NationsList->SetText("Select");
  const auto names = [](const runtime::VbArray<std::string>& held) {
    std::vector<std::string> out;
    for (long k = 0; k <= held.UBound(); ++k) out.push_back(held[k]);
    return out;
  };
  const NationList nations =
      EnemyNations(ctx_.shell.Shell().GPlayerSide, names(ctx_.shell.Shell().GAlliedNations),
                   ctx_.shell.Shell().GAlliedNationsNum, names(ctx_.shell.Shell().GCPNations),
                   ctx_.shell.Shell().GCPNationsNum);
  NationsList->AddItems(nations.names);
  if (!nations.complete)
    ctx_.dialogs->MsgBox("Get Nations Error", dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
}

void VRTQuickCombat::NationsList_Click() {
  Against->setText("Against:");
  q_.fields_.GQCChoices.GEnemyCraft.clear();
  Step(pickers_.FillEnemyCraftList);
  Step(pickers_.FillEnemyCoverCraftList);
  Step(pickers_.EnemyAircraftData);
  Step(pickers_.FillEnemyPayloadList);
  if (Button("EnemyTopCover")->Offered()) {
    EnemyTopCoverCraftProfile->show();
    EnemyTopCoverIconLabel->show();
    Shape10->show();
    EnemyCoverAircraftList->setEnabled(true);
    Step(pickers_.EnemyCoverAircraftListClick);
    Step(pickers_.EnemyCoverAircraftData);
  }
  Step(pickers_.FillEnemySkinList);
  q_.fields_.GQCChoices.GQCEnemyNation = NationsList->Text();
  DisplayEnemyNation();
  Step(pickers_.RegionListClick);
}

void VRTQuickCombat::DisplayPlayerNation() {
  const std::string nations = ctx_.shell.Shell().GCampaignDataPath + "Nations\\";
  for (const auto& [label, path] :
       {std::pair{Banner, nations + ctx_.shell.Shell().GPlayerNation + " banner.jpg"},
        std::pair{PlayerImage, nations + "QC Player " + ctx_.shell.Shell().GPlayerNation + ".jpg"}}) {
    if (!LoadPictureInto(label, path)) {
      ctx_.dialogs->MsgBox("Display Player Nation Image Warning: File Missing: " + path);
      return;
    }
  }
}

void VRTQuickCombat::DisplayEnemyNation() {
  const std::string nation = NationsList->Text();
  const std::string path = ctx_.shell.Shell().GCampaignDataPath + "Nations\\QC Enemy " +
                           (ShowsEnemyNation(QCType->Text(), nation) ? nation : std::string("None")) + ".jpg";
  if (!LoadPictureInto(EnemyImage, path))
    ctx_.dialogs->MsgBox("Display Enemy Nation Image Warning: File Missing: " + path);
}

// ---------------------------------------------------------------- season and weather

void VRTQuickCombat::FillGroundCoverList(const std::string& season) {
  const GroundCovers covers = GroundCoversOf(season);
  SeasonTypeList->Clear();
  SeasonTypeList->AddItems(covers.entries);
  SeasonTypeList->SetText(covers.shown);
  q_.fields_.GQCGroundCover = "None";
}

void VRTQuickCombat::SeasonsList_Click() {
  st_.screen.ChooseSeason(SeasonsList->Text());
  FillGroundCoverList(st_.screen.Screen().GSeason);
  if (const auto month = SeasonMonth(st_.screen.Screen().GSeason)) q_.ChooseMonth(*month);
  if (const auto type = SeasonTypeOf(st_.screen.Screen().GSeason)) q_.fields_.GSeasonType = *type;
  FillWeatherList();
}

void VRTQuickCombat::SeasonTypeList_Click() { q_.fields_.GQCGroundCover = SeasonTypeList->Text(); }

void VRTQuickCombat::FillWeatherList() {
  if (ctx_.shell.Shell().GPlayerNation.empty()) return;
  WeatherList->Clear();
  WeatherList->AddItems(FixedWeathers(st_.screen.Screen().GSeason));
  const auto folder = ctx_.files.RealPath(ctx_.shell.Shell().GInstallPath + "weather");
  QDir dir;
  if (folder) dir = QDir(QString::fromStdString(folder.value.string()));
  if (!folder || !dir.exists()) {
    ctx_.dialogs->MsgBox("Weather List Creation error");
    return;
  }
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
    if (const auto entry = WeatherFileEntry(files::FromQString(name), st_.screen.Screen().GSeason))
      WeatherList->AddItem(*entry);
  WeatherList->SetText("Auto Weather");
}

void VRTQuickCombat::WeatherList_Click() {
  const std::string entry = WeatherList->Text();
  st_.screen.ChooseWeather(WeatherChoiceOf(entry));
  if (const auto fog = FoggyStartTime(entry, st_.screen.Screen().GSeason)) {
    q_.ChooseStartTime(fog->hour, fog->minute);
    Minute->setText(QString::number(q_.QuickCombat().GQCMinute));
    Hour->setText(QString::number(q_.QuickCombat().GQCHour));
    st_.campaign.SnapShotAt(q_.QuickCombat().GQCHour);
  }
}

// ---------------------------------------------------------------- pilot record and replay

void VRTQuickCombat::BrowsePilotStats_Click() {
  if (hooks_.UnloadCampaignDialogue) hooks_.UnloadCampaignDialogue();
  if (st_.squadron.Squadron().GPlayerDied == -1 || st_.squadron.Squadron().GCampaignPilotID == 0) {
    ctx_.dialogs->ShowMessage(
        dialogs::DialogKind::kMessage,
        "Your Pilot is no longer current - you can view his history in the Pilots section");
    return;
  }
  ClickSound();
  st_.options.SetMessageShowing(true);
  setCursor(Qt::WaitCursor);
  if (hooks_.YieldToUi) hooks_.YieldToUi();
  st_.screen.ChoosePilotStatsMode("current open");
  if (hooks_.OpenPilotStats) hooks_.OpenPilotStats();
  unsetCursor();
  st_.options.SetMessageShowing(false);
}

void VRTQuickCombat::ReplayMission_Click() {
  ClickSound();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  BlankScreen->show();
  BlankScreen->raise();
  if (hooks_.YieldToUi) hooks_.YieldToUi();
  if (hooks_.OpenReplay) hooks_.OpenReplay();
  QApplication::restoreOverrideCursor();
  unsetCursor();
  BlankScreen->hide();
}

}  // namespace drav::quickcombat
