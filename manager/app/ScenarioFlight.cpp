#include "manager/app/ScenarioFlight.h"

#include <QApplication>
#include <QTimer>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/app/FlightWorld.h"
#include "manager/base/Calendar.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/handover/HostLauncher.h"
#include "manager/handover/LineReplace.h"
#include "manager/shell/forms/ShellSounds.h"
#include "manager/shell/forms/SimpleScreens.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::app {

ScenarioFlight::ScenarioFlight(CampaignWiring& wiring) : w_(wiring) {}

ScenarioFlight::~ScenarioFlight() = default;

scenario::ScenarioLaunchResult ScenarioFlight::Fly() {
  scenario::VRTPeriodSet* screen = w_.periodSet_.data();
  if (!screen || !w_.settings_ || !w_.flight_) {
    w_.ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "This part of DRAV is not available yet.");
    return scenario::ScenarioLaunchResult::kRefused;
  }
  return scenario::Accept_Click(w_.ctx_, *screen, w_.scenarioVars_, *this);
}

// ---------------------------------------------------------------- the launch's side

void ScenarioFlight::ShowLoading(bool shown) {
  if (!shown) {
    if (loading_) loading_->hide();
    return;
  }
  if (!loading_) loading_ = std::make_unique<forms::VRTLoadingScreen>(w_.ctx_, w_.ctx_.g);
  loading_->show();
  loading_->raise();
}

void ScenarioFlight::ProcessEvents() { QApplication::processEvents(); }

void ScenarioFlight::PokeSimulationSettings(const std::string& key, const std::string& line) {
  handover::Poke_Simulation_Settings(w_.ctx_, key, line, /*firstOnly=*/0);
}

void ScenarioFlight::SetPeriod() { w_.SetPeriod(); }

void ScenarioFlight::MenuMusicTimer(bool enabled) {
  if (QTimer* timer = w_.menu_.MusicTimer) {
    if (enabled)
      timer->start();
    else
      timer->stop();
  }
  w_.SetPointer(enabled ? entry::Pointer::kNormal : entry::Pointer::kHourglass);
}

void ScenarioFlight::WeatherRead() {
  if (w_.weatherCalls_.scenarioWeatherRead) w_.weatherCalls_.scenarioWeatherRead();
}

void ScenarioFlight::MakeDynamicWeatherFile(const std::string& weatherChoice) {
  const scenario::ScenarioVars& v = w_.scenarioVars_;
  if (w_.weatherCalls_.scenarioDynamicWeather)
    w_.weatherCalls_.scenarioDynamicWeather(weatherChoice, v.GScenarioLatitude, v.GScenarioLongitude);
}

void ScenarioFlight::EstablishWeatherFileName() {
  if (w_.weatherCalls_.scenarioWeatherFile) w_.weatherCalls_.scenarioWeatherFile();
}

// The host flies the scenario file itself: the selection names it under the nation's scenarios.
scenario::ScenarioFlightResult ScenarioFlight::FlyScenario(const scenario::ScenarioVars& vars) {
  AppContext& ctx = w_.ctx_;
  handover::HandoverVars& own = w_.flight_->HandOverVars();
  own.GSelectedMissionFile = vars.GMissionFileName;
  own.GPlayerPayloadIdx = vars.GPlayerPayloadIdx;
  const bool night = vars.GNightFacilities == -1;
  const auto prepareWorld = [this, night] { return PrepareFlightWorld(w_.ctx_, *w_.settings_, night); };
  quickcombat::HostFlight flight{own, prepareWorld, runner_,
                                 handover::HostRunFromSettings(ctx, w_.flight_->ManagerFolder())};
  switch (quickcombat::FlyPreparedFlight(ctx, *this, flight)) {
    case quickcombat::HostFlightResult::kStopped:
      return scenario::ScenarioFlightResult::kStopped;
    case quickcombat::HostFlightResult::kHostFailed:
      return scenario::ScenarioFlightResult::kHostFailed;
    case quickcombat::HostFlightResult::kNotJudged:
      return scenario::ScenarioFlightResult::kNotJudged;
    case quickcombat::HostFlightResult::kReturned:
      break;
  }
  return scenario::ScenarioFlightResult::kReturned;
}

void ScenarioFlight::CheckHistoricalDates() { drav::CheckHistoricalDates(w_.ctx_.g, w_.dialogue_, *w_.ctx_.dialogs); }

void ScenarioFlight::ClearCampaignStarted() {
  w_.settings_->Vars().GCampaignStarted = 0;
  w_.ClearCampaignStarted();
}

void ScenarioFlight::CMSaveSettings() { (void)w_.settings_->WriteCampaignKeys(); }

void ScenarioFlight::ShowDialogue(const std::string& heading, const std::string& text, const std::string& photo) {
  w_.dialogue_.DisplayDialogueData(heading, text, "", photo, 0, "");
  w_.dialogue_.ShowModal();
}

// ---------------------------------------------------------------- the hand-over's side

bool ScenarioFlight::AfterHostFiles() {
  forms::ShellSounds(w_.ctx_, w_.ctx_.g).PlaySoundX("HangarFadeMusic.wav");
  return handover::DeleteLastOutcomes(w_.ctx_);
}

void ScenarioFlight::HostEnded() {
  ShowLoading(false);
  ProcessEvents();
}

// The screen goes under the black backdrop while the flight is judged.
void ScenarioFlight::ShowBackdrop(bool shown) {
  scenario::VRTPeriodSet* screen = w_.periodSet_.data();
  if (shown) {
    if (!backdrop_) backdrop_ = std::make_unique<forms::VRTBlankBackground>(w_.ctx_, w_.ctx_.g);
    backdrop_->show();
    ProcessEvents();
    if (screen) screen->hide();
    return;
  }
  if (screen) screen->show();
  if (backdrop_) backdrop_->hide();
}

bool ScenarioFlight::Evaluate() { return w_.EvaluateFlight(); }

bool ScenarioFlight::SaveDossier() { return w_.stats_.SavePilotDossier(); }

}  // namespace drav::app
