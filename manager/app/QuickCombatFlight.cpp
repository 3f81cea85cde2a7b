#include "manager/app/QuickCombatFlight.h"

#include <QApplication>
#include <QTimer>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/app/FlightWorld.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/app/WholeState.h"
#include "manager/handover/HostLauncher.h"
#include "manager/quickcombat/QuickCombatPickers.h"
#include "manager/shell/forms/SimpleScreens.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::app {

QuickCombatFlight::QuickCombatFlight(CampaignWiring& wiring, const QuickCombatFlightParts& parts)
    : w_(wiring), p_(parts) {}

QuickCombatFlight::~QuickCombatFlight() = default;

quickcombat::QCLaunchResult QuickCombatFlight::Fly() {
  AppContext& ctx = p_.ctx;
  quickcombat::VRTQuickCombat* screen = w_.QuickCombatScreen();
  if (!screen) {
    ctx.dialogs->ShowMessage(dialogs::DialogKind::kMessage, "This part of DRAV is not available yet.");
    return quickcombat::QCLaunchResult::kRefused;
  }
  // The host's selections of the quick combat: skills, situation, time of day, the wingmen and the
  // enemy.
  GlobalVars& g = WholeState::Of(ctx);
  handover::HandoverVars& own = p_.flight.HandOverVars();
  const quickcombat::QuickCombatChoices& c = g.QuickCombat().GQCChoices;
  own.ChoosePlayerPayload(g.Picks().GPayloadIdx);
  own.TakeQuickCombatSelection({.flakSkill = c.GFlakSkillType,
                                .groundSkill = c.GEnemyGroundSkillType,
                                .pilotSkill = c.GEnemyPilotSkillType,
                                .situation = c.GQCSituationType,
                                .timeOfDay = c.GQCTODType,
                                .wingmen = c.GQCNumWingmen,
                                .enemyWingmen = c.GQCEnemyNumWingmen,
                                .enemyCraft = g.Picks().GQCEnemyCraftSimName});
  // The world as the campaign's flight stages it, with the night facilities of a night flight.
  const auto prepareWorld = [this] { return PrepareFlightWorld(p_.ctx, p_.settings, night_); };
  quickcombat::HostFlight flight{own, prepareWorld, runner_,
                                 handover::HostRunFromSettings(ctx, p_.flight.ManagerFolder())};
  // The pickers are the screen's own child (a plain QObject, so found by its type).
  quickcombat::QuickCombatPickers* pickers = nullptr;
  for (QObject* child : screen->children())
    if (auto* p = dynamic_cast<quickcombat::QuickCombatPickers*>(child)) pickers = p;
  quickcombat::QCLaunch launch(ctx, *screen, pickers, *this, flight);
  return launch.VRTGoQC_Click();
}

void QuickCombatFlight::LaunchWeather() {
  if (p_.weather.quickCombatLaunch) p_.weather.quickCombatLaunch();
}

void QuickCombatFlight::ShowLoading(bool shown) { w_.ShowLoadingScreen(shown); }

// Laid out for the screen at each showing, on a form of its own (a second layout of one form would
// stretch it twice).
void QuickCombatFlight::ShowBackdrop(bool shown) {
  if (!shown) {
    backdrop_.reset();
    return;
  }
  if (!backdrop_) {
    backdrop_ = std::make_unique<forms::VRTBlankBackground>(p_.ctx, WholeState::Of(p_.ctx));
    backdrop_->Form_Load();
  }
  backdrop_->show();
}

void QuickCombatFlight::ProcessEvents() { QApplication::processEvents(); }

void QuickCombatFlight::MenuMusicTimer(bool enabled) {
  if (QTimer* timer = p_.menu.MusicTimer) {
    if (enabled)
      timer->start();
    else
      timer->stop();
  }
}

void QuickCombatFlight::SetNightFlight(bool night) {
  p_.flight.SetCampaignNightFlight(night);
  night_ = night;
}

void QuickCombatFlight::SquadronTransferCheck() { w_.SquadronTransferCheck(0); }

void QuickCombatFlight::GetPilotDossier(int16_t pilotId) { w_.GetPilotDossier(pilotId); }

void QuickCombatFlight::SetPeriod() { w_.SetPeriod(); }

bool QuickCombatFlight::Evaluate() { return w_.EvaluateFlight(); }

bool QuickCombatFlight::SaveDossier() { return p_.stats.SavePilotDossier(); }

void QuickCombatFlight::ClearCampaignStarted() {
  p_.settings.SetCampaignStarted(false);
  w_.ClearCampaignStarted();
}

void QuickCombatFlight::CMSaveSettings() { (void)p_.settings.WriteCampaignKeys(); }

void QuickCombatFlight::ShowDialogue(const std::string& heading, const std::string& text,
                                     const std::string& photo) {
  p_.dialogue.DisplayDialogueData(heading, text, "", photo, 0, "");
  p_.dialogue.ShowModal();
}

void QuickCombatFlight::InstallSkins() {
  if (quickcombat::VRTQuickCombat* screen = w_.QuickCombatScreen())
    quickcombat::InstallQuickCombatSkins(p_.ctx, *screen, skinPaths_);
}

void QuickCombatFlight::RestoreSkins() {
  quickcombat::RestoreQuickCombatSkins(p_.ctx, QuickCombatStateOf(WholeState::Of(p_.ctx)), skinPaths_);
}

void QuickCombatFlight::OpenPilotsForChoice() {
  if (w_.openDossier) w_.openDossier(campaign::HubScreen::kDossier);
}

}  // namespace drav::app
