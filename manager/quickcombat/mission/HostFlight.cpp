#include "manager/quickcombat/mission/HostFlight.h"

#include "manager/globals/GlobalVars.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/handover/FlightResources.h"
#include "manager/handover/GraphicsOverrides.h"
#include "platform/runtime/Dates.h"

namespace drav::quickcombat {

namespace {

constexpr int16_t kTrue = -1;

}  // namespace

HostFlightResult FlyPreparedFlight(AppContext& ctx, HostFlightNeighbours& launch, HostFlight& flight) {
  GlobalVars& g = ctx.g;
  const auto critical = [&g] { return g.GCriticalFileError == kTrue; };
  const auto step = [&flight](int k) {
    if (flight.steps) flight.steps->Step(flight.firstStep + k);
  };
  step(0);
  if (!launch.BeforeHostFiles() || critical()) return HostFlightResult::kStopped;
  if (!handover::Setup_SimXml(ctx, {g, g, g, g}, flight.own, flight.prepareWorld) || critical())
    return HostFlightResult::kStopped;
  step(1);
  if (!handover::SetupConfigOverridesSettings(ctx, g) || critical()) return HostFlightResult::kStopped;
  // Every road to the host copies the campaign mode's set.
  if (!handover::FileSetup(ctx, "Campaign") || critical()) return HostFlightResult::kStopped;
  step(2);
  if (!launch.AfterHostFiles() || critical()) return HostFlightResult::kStopped;

  settings::SettingsStore& store = *ctx.settings;
  if (!store.SaveSetting(settings::kManagerApp, "Patch", "fileToPatch", g.GSimExePath)) {
    ctx.runLog->WriteLine("!!Flight: the settings store cannot be written (" +
                          store.Location(settings::kManagerApp) + ")");
    CriticalFileErrorFlag(g).Raise();
  }
  if (flight.host.program.empty()) {
    const std::string text =
        "The flight did not start: the host simulator's installation folder cannot be found";
    ctx.runLog->WriteLine("!!" + text);
    ctx.dialogs->MsgBox(text, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    CriticalFileErrorFlag(g).Raise();
  }
  if (critical()) return HostFlightResult::kStopped;
  // The flight's own mark: the campaign entry then never takes its outcomes for a campaign flight's.
  (void)handover::MarkFlightSentOut(ctx, g,
                                    g.GQCMode == kTrue ? handover::kQuickCombatMode : handover::kScenarioMode,
                                    g.GInstallPath + "Missions\\" + flight.own.GMissionXMLFile);

  ctx.runLog->WriteLine("File to patch will be... " + g.GSimExePath);
  ctx.runLog->WriteLine(runtime::GeneralDate(ctx.clock->Now()) + " ....calling DRAV dll....... ");
  ctx.dialogs->CloseBusy();
  g.SetSimRunning(true);
  const missiongen::ToolOutcome outcome =
      handover::RunHostFlight(ctx, flight.runner, flight.host, [&launch] { launch.ProcessEvents(); });
  g.SetSimRunning(false);
  launch.HostEnded();
  ctx.runLog->WriteLine(runtime::GeneralDate(ctx.clock->Now()) +
                        " DRAV dll/patcher has exited. Buffer this run is: " + outcome.Describe());
  if (const std::string fault = handover::HostReturnFault(ctx, flight.host, outcome); !fault.empty()) {
    ctx.runLog->WriteLine(std::string(kPatcherFailed) + " " + fault);
    ctx.dialogs->MsgBox("The flight did not come back complete: " + fault + ".\r\n" +
                            "Nothing has been judged or saved; the host's files stay as it left them in " +
                            ctx.files.ShownPath(g.GAppDataPath) + ".",
                        dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    return HostFlightResult::kHostFailed;
  }

  // The flight's date was the mission's: the pilot's own comes back before anything is judged.
  g.SetCampaignDate(g.GSavedCampaignYear, g.GSavedCampaignMonth, g.GSavedCampaignDay);
  launch.SetPeriod();
  g.SetFlightFlown(false);
  launch.ShowBackdrop(true);
  launch.ProcessEvents();
  const bool judged = launch.Evaluate() && launch.SaveDossier();
  if (judged)
    (void)ctx.settings->DeleteSetting(settings::kManagerApp, handover::kFlightSection, handover::kSentOutKey);
  launch.ShowBackdrop(false);
  launch.ProcessEvents();
  return judged ? HostFlightResult::kReturned : HostFlightResult::kNotJudged;
}

}  // namespace drav::quickcombat
