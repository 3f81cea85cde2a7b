#include "manager/handover/FlightHandOver.h"

#include "manager/evaluation/OutcomesReader.h"
#include "manager/handover/FlightResources.h"
#include "manager/handover/GraphicsOverrides.h"
#include "platform/runtime/Dates.h"

namespace drav::handover {

namespace {

constexpr int16_t kTrue = -1;
constexpr const char* kCrLf = "\r\n";

std::string OutcomesFile(const GlobalVars& g) { return g.GAppDataPath + "\\Outcomes.xml"; }
std::string EventTable(const GlobalVars& g) { return g.GAppDataPath + "\\vrtData.dat"; }

}  // namespace

bool PrepareHostFiles(AppContext& ctx, HandoverVars& own, const WorldPreparation& prepare) {
  return Setup_SimXml(ctx, own, prepare) && SetupConfigOverridesSettings(ctx, ctx.g);
}

bool DeleteLastOutcomes(AppContext& ctx) {
  for (const std::string& path : {OutcomesFile(ctx.g), EventTable(ctx.g)}) {
    if (!ctx.files.FileExists(path)) continue;
    // A read-only file stays, as it would on the player's system.
    const files::FileStatus status = ctx.files.DeleteFile(path);
    if (status) continue;
    const std::string shown = ctx.files.ShownPath(path);
    ctx.runLog->WriteLine("!!Campaign: the last flight's file " + shown +
                          " cannot be deleted: " + status.Message());
    ctx.dialogs->MsgBox("The last flight's file " + shown +
                            " cannot be deleted, so this flight cannot start: its results could be taken "
                            "for the old ones." +
                            kCrLf + "Make the file deletable and fly again.",
                        dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    return false;
  }
  return true;
}

std::string HostReturnFault(AppContext& ctx, const missiongen::ToolRun& host,
                            const missiongen::ToolOutcome& outcome) {
  const std::string who = "the host simulator (" + host.program.string() + ") ";
  if (!outcome.Succeeded()) return who + outcome.Describe();
  if (!ctx.files.FileExists(OutcomesFile(ctx.g)))
    return who + "ended without writing the outcomes file " + ctx.files.ShownPath(OutcomesFile(ctx.g));
  if (!evaluation::EventTableShowsMissionEnded(ctx, EventTable(ctx.g)))
    return who + "ended before the flight did: the event table " + ctx.files.ShownPath(EventTable(ctx.g)) +
           " does not show \"MissionEnded\"";
  return {};
}

FlightHandOver::FlightHandOver(AppContext& ctx, HandOverNeighbours& hub, missiongen::ToolRunner& runner,
                               missiongen::ToolRun host)
    : ctx_(ctx), hub_(hub), runner_(runner), host_(std::move(host)) {}

void FlightHandOver::Log(const std::string& line) { ctx_.runLog->WriteLine(line); }

HandOverResult FlightHandOver::LeaveHub() {
  ctx_.g.GCampaignFlightFlown = 0;
  hub_.HubExit();
  return HandOverResult::kStopped;
}

HandOverResult FlightHandOver::Stop(const std::string& cause) {
  // Nothing flew: the flight may be started again once the cause is mended.
  ctx_.g.GCampaignFlightFlown = 0;
  if (!cause.empty()) {
    Log("!!Campaign: the flight did not start: " + cause);
    ctx_.dialogs->MsgBox("The flight did not start: " + cause, dialogs::MsgButtons::kOk,
                         dialogs::MsgIcon::kCritical);
  }
  hub_.ShowExitOnly();
  return HandOverResult::kStopped;
}

HandOverResult FlightHandOver::GoVED3() {
  GlobalVars& g = ctx_.g;
  hub_.ShowCover(true);
  if (g.GMissionAccepted != kTrue) {
    ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, std::string(kNotAccepted));
    hub_.ShowCover(false);
    return HandOverResult::kNotAccepted;
  }
  hub_.LockHub();
  hub_.ProcessEvents();
  if (g.GCampaignFlightFlown == kTrue) return HandOverResult::kAlreadyUnderway;
  g.GCampaignFlightFlown = kTrue;
  Log(std::string(kGoingToHangar));

  // A file the flight needs failed earlier and was reported then: the host would fly without it.
  if (g.GCriticalFileError == kTrue) return LeaveHub();
  if (!DeleteOutcomesFiles()) return Stop({});
  // Every launch copies the campaign mode's set.
  if (!FileSetup(ctx_, "Campaign")) return LeaveHub();
  if (g.GPlayerCraftEngineType.empty()) g.GPlayerCraftEngineType = "Rotary";
  const int n = ctx_.random.Uniform(1, 3);
  hub_.PlaySound((g.GPlayerNation == "Germany" ? "Germany-" : "Britain-") + g.GPlayerCraftEngineType +
                 "-Intro" + std::to_string(n) + ".wav");

  if (host_.program.empty()) return Stop("the host simulator's installation folder cannot be found");
  settings::SettingsStore& store = *ctx_.settings;
  // Until the commit, this record tells a later start that a flight may wait for its evaluation.
  if (!store.SaveSetting(settings::kManagerApp, kFlightSection, kSentOutKey, "1"))
    return Stop("the settings store cannot be written (" + store.Location(settings::kManagerApp) + ")");
  KeepPlanTexts();
  (void)store.SaveSetting(settings::kManagerApp, "Patch", "fileToPatch", g.GSimExePath);

  Log("File to patch will be... " + g.GSimExePath);
  Log(runtime::GeneralDate(ctx_.clock->Now()) + " ....calling DRAV dll....... ");
  // The busy box goes before the host runs: the hub behind it shows its cover meanwhile.
  ctx_.dialogs->CloseBusy();
  hub_.ProcessEvents();
  g.GSimRunning = kTrue;
  const missiongen::ToolOutcome outcome = runner_.Run(host_);
  g.GSimRunning = 0;
  Log(runtime::GeneralDate(ctx_.clock->Now()) +
      " DRAV dll/patcher has exited. Buffer this run is: " + outcome.Describe());

  const std::string fault = HostReturnFault(ctx_, host_, outcome);
  if (!fault.empty()) {
    Log(std::string(kHostFatal) + " " + fault);
    ctx_.dialogs->MsgBox("The flight did not come back complete: " + fault + "." + kCrLf +
                             "Nothing has been judged or saved; the host's files stay as it left them in " +
                             ctx_.files.ShownPath(g.GAppDataPath) + ".",
                         dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    hub_.ShowExitOnly();
    return HandOverResult::kHostFailed;
  }
  return EvaluateReturnedFlight();
}

bool FlightHandOver::FlightAwaitingEvaluation() const {
  return ctx_.settings->GetSetting(settings::kManagerApp, kFlightSection, kSentOutKey) == "1" &&
         ctx_.files.FileExists(OutcomesFile(ctx_.g));
}

// The plan's texts the debrief names, kept with the flight so that a flight judged after a restart
// (whose plan is gone) is told as it was briefed.
void FlightHandOver::KeepPlanTexts() {
  const GlobalVars& g = ctx_.g;
  settings::SettingsStore& store = *ctx_.settings;
  (void)store.SaveSetting(settings::kManagerApp, kFlightSection, "Brief", g.GMissionBrief);
  (void)store.SaveSetting(settings::kManagerApp, kFlightSection, "EscortCraft", g.GEscortCraftName);
  (void)store.SaveSetting(settings::kManagerApp, kFlightSection, "EscortSquadron", g.GEscortSquadron);
}

void FlightHandOver::RestorePlanTexts() {
  GlobalVars& g = ctx_.g;
  if (!g.GMissionBrief.empty()) return;
  settings::SettingsStore& store = *ctx_.settings;
  g.GMissionBrief = store.GetSetting(settings::kManagerApp, kFlightSection, "Brief");
  g.GEscortCraftName = store.GetSetting(settings::kManagerApp, kFlightSection, "EscortCraft");
  g.GEscortSquadron = store.GetSetting(settings::kManagerApp, kFlightSection, "EscortSquadron");
}

HandOverResult FlightHandOver::EvaluateReturnedFlight() {
  GlobalVars& g = ctx_.g;
  RestorePlanTexts();
  g.GCampaignFlightFlown = 0;
  g.GMissionAccepted = 0;
  // The evaluation and the save report their own failures; the flight stays sent out.
  if (!hub_.Evaluate() || !hub_.SaveDossier()) {
    Log("!!Campaign: the returned flight was not saved; its files stay for another evaluation");
    hub_.ShowExitOnly();
    return HandOverResult::kNotCommitted;
  }
  (void)ctx_.settings->DeleteSetting(settings::kManagerApp, kFlightSection, kSentOutKey);
  if (g.GCraftNotInstalled == kTrue) {
    hub_.HubExit();
    return HandOverResult::kLeftHub;
  }
  if (g.GPlayerDied != kTrue && g.GPlayerCaptured != kTrue) {
    Log(std::string(kReturning));
    g.GNewDay = 0;
    hub_.ShowReturnedHub();
    return HandOverResult::kReturned;
  }
  std::string shown;
  if (g.GPlayerDied == kTrue) {
    shown = g.GPilotStatus;
    g.GPilotStatus = "Deceased";
  }
  if (g.GPlayerCaptured == kTrue) {
    shown = g.GPilotStatus;
    g.GPilotStatus = "Captured";
  }
  hub_.ProcessClaims();
  (void)hub_.SaveDossier();
  hub_.EndCampaign();
  hub_.ShowCareerOver(shown);
  return HandOverResult::kCareerOver;
}

}  // namespace drav::handover
