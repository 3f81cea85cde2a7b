// The manager's objects, made once and in the order each needs the others. The start-up's own
// forms (the workshop and its gameplay page, the blank background, the splash) are made by the
// start-up stage that loads them; screens are made at each opening.

#include <QEvent>
#include <QWidget>

#include "manager/app/CampaignFlight.h"
#include "manager/app/CampaignWiring.h"
#include "manager/app/PilotsWiring.h"
#include "manager/app/ProgramHooks.h"
#include "manager/app/WholeState.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "manager/options/VRTSceneryManager.h"
#include "manager/pilots/DossierBook.h"
#include "manager/shell/forms/ShellSounds.h"
#include "manager/shell/forms/VRTMenuScreen.h"
#include "manager/shell/install/InstalledAircraft.h"
#include "manager/weather/WeatherDay.h"

namespace drav::app {

namespace {

// The hub window's own close (its title bar, the window manager) leaves the campaign as the hub's
// Exit does, so the player is back at the menu with the pilot saved; while the hub is at work the
// window stays.
class HubCloseAsExit final : public QObject {
 public:
  HubCloseAsExit(QObject* window, std::function<bool()> exit) : QObject(window), exit_(std::move(exit)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close && !exit_()) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool()> exit_;
};

}  // namespace

void ProgramHooks::AssembleManager() {
  // The shell's sounds, over the squadron state's sound switch.
  sounds_ = std::make_unique<forms::ShellSounds>(ctx_, WholeState::Of(ctx_));

  // The menu: the screen, options and squadron state, with this object as its actions.
  menu_ = std::make_unique<forms::VRTMenuScreen>(ctx_, WholeState::Of(ctx_), WholeState::Of(ctx_),
                                                 WholeState::Of(ctx_), *this);

  // The campaign hub's window: a plain hidden window, full screen as every other screen, with no
  // frame to push it past the screen's edge. Its close is the hub's Exit; false keeps it open.
  hub_ = std::make_unique<QWidget>();
  hub_->setObjectName("VRTCampaignHub");
  hub_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  hub_->hide();
  hub_->installEventFilter(new HubCloseAsExit(hub_.get(), [this] {
    if (exiting_ || !campaign_->Hub().View().visible) return true;
    if (campaign_->Hub().Locked()) return false;
    campaign_->Exits_Click();
    return true;
  }));

  // The campaign over the menu, the hub window and the settings object: its dossier, squadron,
  // roster, entry, clock, hub logic, the day's world and planner, and the fly path.
  campaign_ = std::make_unique<CampaignWiring>(ctx_, *menu_, *hub_, settings_);
  campaign_->clearCampaignStarted = [this] { settings_.SetCampaignStarted(false); };
  campaign_->hideWorkshop = [this] {
    if (workshop_) workshop_->hide();
  };
  campaign_->stageTargets = [this] {
    missiongen::MissionBriefStaging(ctx_, WholeState::Of(ctx_), WholeState::Of(ctx_), WholeState::Of(ctx_),
                                    PeriodStagingHooks())
        .SetTargets();
  };
  campaign_->stagePeriod = [this] {
    missiongen::MissionBriefStaging(ctx_, WholeState::Of(ctx_), WholeState::Of(ctx_), WholeState::Of(ctx_),
                                    PeriodStagingHooks())
        .SetPeriod();
  };
  campaign_->openDossier = [this](campaign::HubScreen screen) {
    const pilots::Spread spread = screen == campaign::HubScreen::kDossierClaims ? pilots::Spread::kClaims
                                  : screen == campaign::HubScreen::kDossierSquadron
                                      ? pilots::Spread::kSquads
                                      : pilots::Spread::kSummary;
    // Back returns to the screen the book was opened over: quick combat's, the duty room, or the
    // hub.
    QWidget* over = hub_.get();
    for (QWidget* screen :
         {static_cast<QWidget*>(campaign_->QuickCombatScreen()), campaign_->DutyRoomScreen()})
      if (over == hub_.get() && screen != nullptr && screen->isVisible()) over = screen;
    pilots_->ShowBookAt(spread, over);
  };

  // The dossier book's wiring over the settings object, with this object's menu entries.
  pilots_ = std::make_unique<PilotsWiring>(ctx_, settings_, *this, menu_.get());
  // The staging leaves its busy box up for its caller, who closes it once the period is staged.
  pilots_->stagePeriod = [this] {
    missiongen::MissionBriefStaging(ctx_, WholeState::Of(ctx_), WholeState::Of(ctx_), WholeState::Of(ctx_),
                                    PeriodStagingHooks())
        .SetPeriod();
    ctx_.dialogs->CloseBusy();
  };
  pilots_->startEnlistment = [this] { OpenFinder(); };
  pilots_->weatherResetNow = [this] { weather::WeatherResetNow(settings_.WeatherDay()); };
  // The change of the active pilot waits for a flown mission's debrief; once it goes ahead, the
  // old pilot's outcomes (and the mark of his flight) go, the new pilot's settings are written
  // and his day and quick-combat craft are set.
  pilots_->flightAwaitsEvaluation = [this] { return campaign_->Flight()->FlightAwaitsEvaluation(); };
  pilots_->resetPreviousCampaign = [this] {
    WholeState::Of(ctx_).SetMissionAccepted(false);
    WholeState::Of(ctx_).SetMissionUnflown(false);
    (void)handover::DeleteLastOutcomes(ctx_);
  };
  // The menu's pictures follow the nation of the pilot who became active; the store keeps it.
  pilots_->saveNationSettings = [this](const std::string& nation) {
    WholeState::Of(ctx_).SelectNation(nation);
    settings_.SetLastNationSelected(nation);
    SaveMainSettings();
    // The gameplay page's values are written only once they were read.
    if (settings2_) SaveSettings2();
  };
  // The squadron's day leaves its busy box up for the hub, which is not open here: it is closed
  // once the day is read, or it would cover the pilots' screen for good.
  pilots_->dataRefresh = [this] {
    campaign_->DataRefresh();
    ctx_.dialogs->CloseBusy();
  };
  pilots_->qcCraftSetup = [this] { install::QCCraftSetup(ctx_, WholeState::Of(ctx_)); };
}

}  // namespace drav::app
