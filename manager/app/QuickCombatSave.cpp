#include "manager/app/QuickCombatSave.h"

#include <QApplication>

#include "manager/quickcombat/QuickCombatPickers.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/quickcombat/mission/ScenarioSave.h"

namespace drav::app {

quickcombat::ScenarioSaveHooks QuickCombatSaveHooks(AppContext& ctx, quickcombat::VRTQuickCombat& screen,
                                                    handover::HandoverVars& own,
                                                    const std::function<void()>& weatherStep) {
  quickcombat::QuickCombatPickers* pickers = nullptr;
  for (QObject* child : screen.children())
    if (auto* p = dynamic_cast<quickcombat::QuickCombatPickers*>(child)) pickers = p;
  quickcombat::ScenarioSaveHooks hooks;
  hooks.WeatherStep = weatherStep;
  hooks.YieldToUi = [] { QApplication::processEvents(); };
  hooks.BuildMission = [&ctx, &screen, &own, pickers](quickcombat::QCMissionState& mission) {
    quickcombat::QCScreenView view = quickcombat::ReadScreen(screen, pickers);
    mission.StartLat = screen.Form().LocationLat;
    mission.StartLon = screen.Form().LocationLon;
    mission.TargetName = screen.Form().LocationName;
    quickcombat::QCMissionRun run{
        ctx,     screen.State(),
        mission, view,
        own,     quickcombat::LookUpsFromRecords(ctx, screen.State().squadron, view)};
    quickcombat::BuildMissionText(run);
    // The params writer may have put the campaign's season into the list.
    if (view.SeasonsList != screen.SeasonsList->Text()) screen.SeasonsList->SetText(view.SeasonsList);
  };
  return hooks;
}

}  // namespace drav::app
