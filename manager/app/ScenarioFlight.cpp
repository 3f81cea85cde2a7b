#include "manager/app/ScenarioFlight.h"

#include <QApplication>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/app/FlightWorld.h"
#include "manager/app/QuickCombatFlight.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/app/WholeState.h"
#include "manager/base/Calendar.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/handover/HostLauncher.h"
#include "manager/handover/LineReplace.h"
#include "manager/shell/forms/ShellSounds.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::app {

ScenarioFlight::ScenarioFlight(CampaignWiring& wiring, const ScenarioFlightParts& parts)
    : w_(wiring), p_(parts) {}

ScenarioFlight::~ScenarioFlight() = default;

scenario::ScenarioLaunchResult ScenarioFlight::Fly() {
  scenario::VRTPeriodSet* screen = w_.ScenarioScreen();
  if (!screen) {
    p_.ctx.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "This part of DRAV is not available yet.");
    return scenario::ScenarioLaunchResult::kRefused;
  }
  return scenario::Accept_Click(p_.ctx, *screen, p_.scenario, *this);
}

// ---------------------------------------------------------------- the launch's side

void ScenarioFlight::ShowLoading(bool shown) { p_.quickCombat.ShowLoading(shown); }

void ScenarioFlight::ProcessEvents() { QApplication::processEvents(); }

void ScenarioFlight::PokeSimulationSettings(const std::string& key, const std::string& line) {
  handover::Poke_Simulation_Settings(p_.ctx, key, line, /*firstOnly=*/0);
}

void ScenarioFlight::SetPeriod() { p_.quickCombat.SetPeriod(); }

void ScenarioFlight::MenuMusicTimer(bool enabled) {
  p_.quickCombat.MenuMusicTimer(enabled);
  w_.SetPointer(enabled ? entry::Pointer::kNormal : entry::Pointer::kHourglass);
}

void ScenarioFlight::WeatherRead() {
  if (p_.weather.scenarioWeatherRead) p_.weather.scenarioWeatherRead();
}

void ScenarioFlight::MakeDynamicWeatherFile(const std::string& weatherChoice) {
  const scenario::ScenarioFields& v = p_.scenario.View();
  if (p_.weather.scenarioDynamicWeather)
    p_.weather.scenarioDynamicWeather(weatherChoice, v.GScenarioLatitude, v.GScenarioLongitude);
}

void ScenarioFlight::EstablishWeatherFileName() {
  if (p_.weather.scenarioWeatherFile) p_.weather.scenarioWeatherFile();
}

// The host flies the scenario file itself: the selection names it under the nation's scenarios.
scenario::ScenarioFlightResult ScenarioFlight::FlyScenario(const scenario::ScenarioVars& vars) {
  AppContext& ctx = p_.ctx;
  handover::HandoverVars& own = p_.flight.HandOverVars();
  own.SelectMissionFile(vars.View().GMissionFileName);
  own.ChoosePlayerPayload(vars.View().GPlayerPayloadIdx);
  const bool night = vars.View().GNightFacilities == -1;
  const auto prepareWorld = [this, night] { return PrepareFlightWorld(p_.ctx, p_.settings, night); };
  // The host's files told in their steps, as the campaign's flight tells its set-up.
  dialogs::BusySteps steps(*ctx.dialogs, quickcombat::kHostFlightSteps);
  quickcombat::HostFlight flight{own, prepareWorld, runner_,
                                 handover::HostRunFromSettings(ctx, p_.flight.ManagerFolder()), &steps};
  switch (quickcombat::FlyPreparedFlight(ctx, QuickCombatStateOf(WholeState::Of(ctx)), *this, flight)) {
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

void ScenarioFlight::CheckHistoricalDates() {
  drav::CheckHistoricalDates(WholeState::Of(p_.ctx), p_.dialogue, *p_.ctx.dialogs);
}

void ScenarioFlight::ClearCampaignStarted() { p_.quickCombat.ClearCampaignStarted(); }

void ScenarioFlight::CMSaveSettings() { p_.quickCombat.CMSaveSettings(); }

void ScenarioFlight::ShowDialogue(const std::string& heading, const std::string& text,
                                  const std::string& photo) {
  p_.quickCombat.ShowDialogue(heading, text, photo);
}

// ---------------------------------------------------------------- the hand-over's side

bool ScenarioFlight::AfterHostFiles() {
  forms::ShellSounds(p_.ctx, WholeState::Of(p_.ctx)).PlaySoundX("HangarFadeMusic.wav");
  return handover::DeleteLastOutcomes(p_.ctx);
}

void ScenarioFlight::HostEnded() {
  ShowLoading(false);
  ProcessEvents();
}

// The screen goes under the black backdrop while the flight is judged.
void ScenarioFlight::ShowBackdrop(bool shown) {
  scenario::VRTPeriodSet* screen = w_.ScenarioScreen();
  if (shown) {
    p_.quickCombat.ShowBackdrop(true);
    ProcessEvents();
    if (screen) screen->hide();
    return;
  }
  if (screen) screen->show();
  p_.quickCombat.ShowBackdrop(false);
}

bool ScenarioFlight::Evaluate() { return p_.quickCombat.Evaluate(); }

bool ScenarioFlight::SaveDossier() { return p_.quickCombat.SaveDossier(); }

}  // namespace drav::app
