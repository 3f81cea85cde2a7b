#include "manager/quickcombat/mission/QCLaunch.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "manager/handover/FlightHandOver.h"
#include "manager/handover/LineReplace.h"
#include "manager/quickcombat/QuickCombatPickers.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/quickcombat/mission/GunSetup.h"
#include "manager/records/NoticePhoto.h"
#include "manager/shell/forms/ShellSounds.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "platform/runtime/Convert.h"

namespace drav::quickcombat {

namespace {

constexpr int16_t kTrue = -1;

// Clears a flag for the length of a scope: a second click that arrives while the launch lets the
// screen's events run finds the launch under way.
class Running {
 public:
  explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
  ~Running() { flag_ = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  bool& flag_;
};

}  // namespace

QCLaunch::QCLaunch(AppContext& ctx, VRTQuickCombat& screen, QuickCombatPickers* pickers,
                   QCLaunchNeighbours& program, HostFlight& flight)
    : ctx_(ctx), s_(screen), qc_(screen.State()), pickers_(pickers), program_(program), flight_(flight) {}

QCScreenView ReadScreen(VRTQuickCombat& screen, QuickCombatPickers* pickers) {
  QCScreenView v;
  v.QCType = screen.QCType->Text();
  v.SituationList = screen.SituationList->Text();
  v.NationsList = screen.NationsList->Text();
  v.SeasonsList = screen.SeasonsList->Text();
  v.AircraftList = screen.AircraftList->Text();
  v.EnemyAircraftList = screen.EnemyAircraftList->Text();
  v.EnemyCoverAircraftList = screen.EnemyCoverAircraftList->Text();
  v.CoverAircraftList = screen.CoverAircraftList->Text();
  v.PayloadList = screen.PayloadList->Text();
  v.EnemyPayloadList = screen.EnemyPayloadList->Text();
  v.LocationList = screen.LocationList->Text();
  v.QCEnemyAltitude = screen.QCEnemyAltitude->Text();
  v.PlayerSkinList = screen.PlayerSkinList->Text();
  v.EnemySkinList = screen.EnemySkinList->Text();
  // A top cover is on while its button offers to switch it off.
  const auto offered = [&screen](const char* name) {
    const forms::PictureButton* b = screen.Button(name);
    return b && b->Offered();
  };
  v.FriendlyTopCoverVisible = offered("FriendlyTopCover");
  v.EnemyTopCoverVisible = offered("EnemyTopCover");
  v.EnemyRandomCraft = v.EnemyAircraftList == "A Random Aircraft";
  v.EnemyCoverRandomCraft = v.EnemyCoverAircraftList == "A Random Aircraft";
  v.EnemyDistanceDisplay = screen.EnemyDistanceDisplay->text().toStdString();
  if (pickers) {
    if (const auto& enemy = pickers->EnemyCraft()) v.EnemyCraftRole = enemy->role;
    v.EnemyCraftNames = pickers->EnemyCraftNames();
    v.EnemyCoverCraftNames = pickers->EnemyCoverCraftNames();
    v.PlayerSkinPrefix = pickers->PlayerSkins().stem;
    v.EnemySkinPrefix = pickers->EnemySkins().stem;
    v.PlayerSkinsListed = pickers->PlayerSkins().found == kTrue;
    v.EnemySkinsListed = pickers->EnemySkins().found == kTrue;
    v.FriendlyFormationType = pickers->OwnFormation();
    v.EnemyFormationType = pickers->EnemyFormation();
  }
  return v;
}

void BuildScreenMission(AppContext& ctx, VRTQuickCombat& screen, QuickCombatPickers* pickers,
                        handover::HandoverVars& own, QCMissionState& mission) {
  QCScreenView view = ReadScreen(screen, pickers);
  mission.StartLat = screen.Form().LocationLat;
  mission.StartLon = screen.Form().LocationLon;
  mission.TargetName = screen.Form().LocationName;
  QCMissionRun run{
      ctx, screen.State(), mission, view, own, LookUpsFromRecords(ctx, screen.State().squadron, view)};
  BuildMissionText(run);
  // The params writer may have put the campaign's season into the list.
  if (view.SeasonsList != screen.SeasonsList->Text()) screen.SeasonsList->SetText(view.SeasonsList);
  // The player flight redraws the enemy distance for a random enemy craft.
  screen.EnemyDistanceDisplay->setText(QString::fromStdString(view.EnemyDistanceDisplay));
}

QCScreenView QCLaunch::ScreenView() const { return ReadScreen(s_, pickers_); }

// ---------------------------------------------------------------- the screen around the launch

void QCLaunch::Cover() {
  s_.BlankScreen->show();
  s_.BlankScreen->raise();
  program_.ShowLoading(true);
  if (!cursorSet_) QApplication::setOverrideCursor(Qt::WaitCursor);
  cursorSet_ = true;
  program_.ProcessEvents();
}

void QCLaunch::RestoreScreen() {
  s_.BlankScreen->hide();
  program_.ShowLoading(false);
  if (cursorSet_) QApplication::restoreOverrideCursor();
  cursorSet_ = false;
  program_.ProcessEvents();
}

void QCLaunch::EnableButton(const char* name, bool enabled) {
  if (forms::PictureButton* b = s_.Button(name)) {
    b->Unlit()->setEnabled(enabled);
    b->LitFace()->setEnabled(enabled);
  }
}

void QCLaunch::LockScreen(bool locked) {
  if (locked)
    s_.setCursor(Qt::WaitCursor);
  else
    s_.unsetCursor();
  for (const char* name : {"Exits", "ReplayMission"}) EnableButton(name, !locked);
  s_.BrowsePilotStats->setEnabled(!locked);
  program_.MenuMusicTimer(!locked);
  program_.ProcessEvents();
}

std::string QCLaunch::Heading() const {
  return ctx_.shell.Shell().GPlayerNation == "Germany" ? "INFORMATIONEN" : "INFORMATION";
}

std::string QCLaunch::KilledPhoto() {
  return records::PickExistingPhoto(ctx_, ctx_.shell.Shell().GPlayerNation, "Killed", 10);
}

// ---------------------------------------------------------------- the launch

QCLaunchResult QCLaunch::VRTGoQC_Click() {
  // A second click while a launch lets events run, or while a flight is out, does nothing.
  if (running_ || qc_.pilot.Career().GCampaignFlightFlown == kTrue) return QCLaunchResult::kAlreadyUnderway;
  Running running(running_);
  return Launch();
}

QCLaunchResult QCLaunch::Launch() {
  Cover();
  QCFlight(ctx_, qc_.own, qc_.squadron);
  // 21:00 to 02:59 is night.
  const bool night = qc_.own.QuickCombat().GQCHour > 20 || qc_.own.QuickCombat().GQCHour < 3;
  program_.SetNightFlight(night);
  qc_.entry.KeepCampaignDate(ctx_.shell.Shell().GCampaignYear, ctx_.shell.Shell().GCampaignMonth,
                             ctx_.shell.Shell().GCampaignDay);
  state_ = {};
  state_.PlayerCraftName = s_.AircraftList->Text();
  state_.EnemyCraftName = s_.EnemyAircraftList->Text();
  const std::string type = s_.QCType->Text();
  if ((type == "Over The Lines" || type == "Combat Flight") &&
      (s_.NationsList->Text() == "Select" || s_.EnemyAircraftList->Text() == "Select")) {
    ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, std::string(kEnemyDataIncomplete));
    RestoreScreen();
    return QCLaunchResult::kRefused;
  }
  if (qc_.squadron.Squadron().GSoundsOn == 0)
    forms::ShellSounds(ctx_, qc_.screen).PlaySoundOpening("button1.wav");
  // The set-up before the host flies, told in its steps as the campaign's flight tells them: the
  // weather, the mission file, then the host's files; the count ends when the host takes off.
  dialogs::BusySteps steps(*ctx_.dialogs, kQCFlySteps);
  steps.Step(1);
  program_.LaunchWeather();
  if (ctx_.shell.Shell().GCriticalFileError == kTrue) {
    RestoreScreen();
    return QCLaunchResult::kRefused;
  }
  steps.Step(2);
  ctx_.dialogs->ShowBusy("Setting Up QC Flight....");
  program_.ProcessEvents();

  // The player's craft as the list shows it: the dossier's reading during an earlier flight puts
  // the campaign's craft into the same variables.
  qc_.squadron.ChooseCraft(s_.AircraftList->Text());
  if (pickers_) pickers_->UserAircraftData();
  QCScreenView view = ScreenView();
  state_.StartLat = s_.Form().LocationLat;
  state_.StartLon = s_.Form().LocationLon;
  state_.TargetName = s_.Form().LocationName;
  QCMissionRun run{ctx_, qc_, state_, view, flight_.own, LookUpsFromRecords(ctx_, qc_.squadron, view)};
  BuildMissionText(run);
  // The params writer may have put the campaign's season into the list.
  if (view.SeasonsList != s_.SeasonsList->Text()) s_.SeasonsList->SetText(view.SeasonsList);
  // The player flight redraws the enemy distance for a random enemy craft.
  s_.EnemyDistanceDisplay->setText(QString::fromStdString(view.EnemyDistanceDisplay));
  if (state_.MissionFileError != kTrue) WriteMissionFile(run);
  if (state_.MissionFileError == kTrue) {
    ctx_.dialogs->MsgBox(std::string(kMissionFileFailed));
    ctx_.runLog->WriteLine("??Fatal error setting up player QC Mission File!");
    ctx_.dialogs->CloseBusy();
    RestoreScreen();
    return QCLaunchResult::kRefused;
  }

  install::VRTCraftCertify(qc_.squadron, qc_.install, qc_.own.Picks().GPlayerCraftModelName);
  if (qc_.squadron.Squadron().GCraftNotInstalled == kTrue) {
    DialogueHeadingHandOver(ctx_.shell).Set(Heading());
    const std::string photo = KilledPhoto();
    ctx_.dialogs->CloseBusy();
    RestoreScreen();
    program_.ShowDialogue(ctx_.shell.Shell().GDialogueText, std::string(kNotCertified), photo);
    return QCLaunchResult::kRefused;
  }

  (void)handover::Poke_Simulation_Settings(ctx_, "flyForPlayer", std::string(16, ' ') + "flyForPlayer=\"n\"",
                                           0);
  LockScreen(true);
  qc_.pilot.SetFlightFlown(true);
  ctx_.runLog->WriteLine("--QC : Going to Hangar");
  if (qc_.squadron.Squadron().GPilotInTraining == 0) program_.SquadronTransferCheck();
  if (!s_.Save_Settings()) ctx_.runLog->WriteLine("!!QC: the quick combat's choices could not be saved");
  program_.ProcessEvents();
  // The dossier's reading clears the player's machine; the host's selections name the one the
  // mission flies.
  handOverCraft_ = qc_.squadron.Squadron().GPlayerCraft;
  program_.GetPilotDossier(qc_.squadron.Squadron().GCampaignPilotID);
  if (qc_.pilot.Career().GDossierMissing == kTrue) {
    qc_.pilot.SetFlightFlown(false);
    DossierMissing();
    return ReturnToScreen(QCLaunchResult::kNoDossier);
  }

  flight_.steps = &steps;
  flight_.firstStep = 3;
  const HostFlightResult flown = FlyPreparedFlight(ctx_, qc_, *this, flight_);
  flight_.steps = nullptr;
  switch (flown) {
    case HostFlightResult::kStopped:
      // Nothing flew: the launch may be tried again once the cause is mended.
      qc_.pilot.SetFlightFlown(false);
      program_.RestoreSkins();
      ctx_.dialogs->CloseBusy();
      RestoreScreen();
      LockScreen(false);
      s_.Exits_Click();
      return QCLaunchResult::kLeftScreen;
    case HostFlightResult::kHostFailed:
      // The host has ended and nothing waits to be judged: the skins go back and the next Fly may
      // start (a guard left raised would refuse every flight until the program restarts).
      qc_.pilot.SetFlightFlown(false);
      program_.RestoreSkins();
      EnableButton("Exits", true);
      RestoreScreen();
      return QCLaunchResult::kHostFailed;
    case HostFlightResult::kNotJudged:
    case HostFlightResult::kReturned:
      break;
  }
  if (qc_.squadron.Squadron().GPlayerDied == kTrue || qc_.squadron.Squadron().GPlayerCaptured == kTrue)
    return CareerOver();
  return ReturnToScreen(QCLaunchResult::kReturned);
}

bool QCLaunch::BeforeHostFiles() {
  if (!handover::DeleteLastOutcomes(ctx_)) return false;
  program_.InstallSkins();
  dossierCraft_ = qc_.squadron.Squadron().GPlayerCraft;
  qc_.squadron.SetPlayerCraft(handOverCraft_);
  return true;
}

bool QCLaunch::AfterHostFiles() {
  // The flight is judged and saved with the machine as the dossier's reading left it.
  qc_.squadron.SetPlayerCraft(dossierCraft_);
  qc_.squadron.DefaultEngineType();
  const int n = ctx_.random.Uniform(1, 3);
  forms::ShellSounds(ctx_, qc_.screen)
      .PlaySoundX((ctx_.shell.Shell().GPlayerNation == "Germany" ? "Germany-" : "Britain-") +
                  qc_.squadron.Squadron().GPlayerCraftEngineType + "-Intro" + std::to_string(n) + ".wav");
  return true;
}

void QCLaunch::HostEnded() {
  program_.ShowLoading(false);
  program_.ProcessEvents();
}

QCLaunchResult QCLaunch::CareerOver() {
  DialogueHeadingHandOver(ctx_.shell).Set(Heading());
  qc_.squadron.CloseCareer();
  program_.ClearCampaignStarted();
  program_.CMSaveSettings();
  // 1 comes with a sixth of the draws, 2 with a third, 3 with half.
  int16_t track = runtime::CInt(static_cast<double>(ctx_.random.Rnd()) * 3.0 + 1.0);
  track = std::clamp<int16_t>(track, 1, 3);
  forms::ShellSounds(ctx_, qc_.screen).PlayLoopSoundX("DefeatMusic" + std::to_string(track) + ".wav");
  const std::string photo = KilledPhoto();
  program_.RestoreSkins();
  RestoreScreen();
  LockScreen(false);
  program_.ShowDialogue(ctx_.shell.Shell().GDialogueText, std::string(kCareerEnded), photo);
  s_.Exits_Click();
  return QCLaunchResult::kCareerOver;
}

void QCLaunch::DossierMissing() {
  ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, std::string(kDossierMissing));
  program_.ClearCampaignStarted();
  qc_.screen.ChoosePilotStatsMode("select");
  program_.OpenPilotsForChoice();
}

QCLaunchResult QCLaunch::ReturnToScreen(QCLaunchResult result) {
  s_.WeatherList_Click();
  program_.RestoreSkins();
  qc_.squadron.ChooseCraft(s_.AircraftList->Text());
  ctx_.runLog->WriteLine("--QC: Returning from DRAV....Getting User Aircraft Data");
  if (pickers_) pickers_->UserAircraftData();
  ctx_.runLog->WriteLine("--QC: Returning from DRAV....Setting Skins");
  if (pickers_) {
    pickers_->FillEnemySkinList();
    pickers_->FillPlayerSkinList();
  }
  qc_.pilot.SetFlightFlown(false);
  ctx_.dialogs->CloseBusy();
  LockScreen(false);
  s_.Date->setText(QString::fromStdString(qc_.entry.Entry().GCampaignDateText));
  RestoreScreen();
  if (ctx_.shell.Shell().GWarEnded == kTrue) s_.Exits_Click();
  return result;
}

}  // namespace drav::quickcombat
