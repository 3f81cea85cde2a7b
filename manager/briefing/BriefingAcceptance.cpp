#include "manager/briefing/BriefingAcceptance.h"

#include "platform/runtime/Strings.h"

namespace drav::briefing {

namespace {

constexpr int16_t kTrue = -1;
constexpr int kPhotoDraws = 200;

bool CountsAsBombs(const SquadronStateVars& squadron, int16_t code) {
  if (code == 0 || code == squadron.Squadron().GPlayerCraftLoadoutB) return false;
  if (code == squadron.Squadron().GPlayerCraftLoadoutA) return true;
  // Entries 3 to 9 of the loadout table carry codes 1 to 7 of GCraftLoadoutIds.
  for (std::size_t j = 1; j < squadron.Squadron().GCraftLoadoutIds.size(); ++j)
    if (squadron.Squadron().GCraftLoadoutIds[j] == code &&
        !runtime::ContainsNoCase(squadron.Squadron().GCraftLoadouts[j + 2], "Bomb"))
      return false;
  return true;
}

}  // namespace

bool AllCarryBombs(const SquadronStateVars& squadron, const planner::PlannerVars& planner,
                   const RosterVars& roster) {
  if (!CountsAsBombs(squadron, planner.Plan().GPlayerLoadout[0])) return false;
  if (roster.Roster().GRosterPlayerExtra[0] == kTrue &&
      !CountsAsBombs(squadron, planner.Plan().GPlayerLoadout[1]))
    return false;
  const int n = std::min<int>(roster.Roster().GFlightSize[1],
                              static_cast<int>(planner.Plan().GFlightLoadouts.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (!CountsAsBombs(squadron, planner.Plan().GFlightLoadouts[i])) return false;
  return true;
}

BriefingAcceptance::BriefingAcceptance(AppContext& ctx, const BriefingState& state, BriefingVars& own,
                                       BriefingScreen& screen)
    : ctx_(ctx), b_(state), own_(own), screen_(screen) {}

void BriefingAcceptance::Log(const std::string& line) { ctx_.runLog->WriteLine(line); }

void BriefingAcceptance::ShowWeatherBrief() {
  if (b_.weather.Weather().GWeatherReportPending != kTrue) return;
  std::string photo;
  for (int draw = 0; draw < kPhotoDraws; ++draw) {
    const int n = static_cast<int>(ctx_.random.Rnd() * 10.0f + 1.0f);
    photo = ctx_.shell.Shell().GCampaignDataPath + "Nations\\Photos\\" + ctx_.shell.Shell().GPlayerNation +
            "Logged" + std::to_string(n) + ".jpg";
    if (ctx_.files.FileExists(photo)) break;
    if (draw + 1 == kPhotoDraws) ctx_.dialogs->MsgBox("Cannot Find Photo Of Type " + photo);
  }
  DialogueHeadingHandOver(ctx_.shell)
      .Set(ctx_.shell.Shell().GPlayerNation == "Germany" ? "WETTERBERICHT" : "WEATHER BRIEF");
  screen_.ShowDialogue(ctx_.shell.Shell().GDialogueText, b_.weather.Weather().GWeatherReport, photo);
  b_.weather.WeatherReportShown();
}

FlyResult BriefingAcceptance::Fly() {
  // Only what this Fly's own steps raise stops it; each step's failure stops the flight.
  CriticalFileErrorFlag(ctx_.shell).Clear();
  const auto failed = [this](bool ok) { return !ok || ctx_.shell.Shell().GCriticalFileError == kTrue; };
  const auto close = [this] {
    screen_.ShowLoading(false);
    screen_.Cover(false);
  };
  screen_.PlayClick();
  screen_.Cover(true);
  screen_.ProcessEvents();
  screen_.UnloadSideForms();

  // The set-up before the host flies, told in its four steps: the day's weather, the mission file,
  // the host's world and files, the hand-over; the count ends when the host takes off.
  dialogs::BusySteps steps(*ctx_.dialogs, kFlySteps);
  steps.Step(1);
  if (b_.screen.Screen().GWeatherChoice.empty()) b_.screen.ChooseAutoWeather();
  bool weather = false;
  if (b_.screen.Screen().GWeatherChoice.find(".xml") != std::string::npos) {
    weather = screen_.UseWeatherFile(b_.screen.Screen().GWeatherChoice);
    b_.weather.WeatherReportShown();
  } else {
    weather = screen_.BuildWeather();
  }
  if (failed(weather)) {
    Log("!!Briefing: " + std::string(kWeatherFailed));
    ctx_.dialogs->MsgBox(std::string(kWeatherFailed));
    close();
    return FlyResult::kWeatherFailed;
  }
  if (b_.squadron.Squadron().GPilotInTraining != kTrue) ShowWeatherBrief();
  ctx_.dialogs->CloseBusy();
  screen_.ShowLoading(true);

  // A decimal comma of the local number format must not reach the mission file.
  for (CoursePoint& p : own_.course) {
    std::replace(p.lat.begin(), p.lat.end(), ',', '.');
    std::replace(p.lon.begin(), p.lon.end(), ',', '.');
  }
  const auto trace = [this](const char* label, const std::string& lat, const std::string& lon) {
    Log(std::string("**Waypoint ") + label + " LatLon: " + lat + " ; " + lon + "**");
  };
  const auto& c = own_.course;
  trace("Circle Up", c[kCircleUp].lat, c[kCircleUp].lon);
  trace("1", c[kWaypoint1].lat, c[kWaypoint1].lon);
  trace("Primary Target", b_.world.World().GTargetLat, b_.world.World().GTargetLon);
  trace("2", c[kWaypoint2].lat, c[kWaypoint2].lon);
  trace("Circle Down", c[kCircleDown].lat, c[kCircleDown].lon);
  trace("Escort Attach", c[kEscortAttach].lat, c[kEscortAttach].lon);
  trace("Escort Detach", c[kEscortDetach].lat, c[kEscortDetach].lon);
  trace("Escort Waypoint 2", c[kEscortWaypoint2].lat, c[kEscortWaypoint2].lon);

  if (own_.BombsRequired == kTrue && !AllCarryBombs(b_.squadron, b_.planner, b_.roster)) {
    ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, std::string(kBombsRequired));
    if (b_.squadron.Squadron().GSoundsOn == 0 && b_.options.Options().GMessageShowing == 0)
      screen_.PlayClick();
    screen_.OpenPlanningRoom();
    close();
    return FlyResult::kBombsMissing;
  }

  steps.Step(2);
  ctx_.dialogs->ShowBusy("Create Mission File");
  if (failed(screen_.CreateMissionFile()) || b_.world.World().GNextEventAdvance == kTrue) {
    ctx_.dialogs->MsgBox(std::string(kGeneratorFailed));
    Log(std::string(kGeneratorFailed));
    Back();
    screen_.ShowLoading(false);
    return FlyResult::kGeneratorFailed;
  }
  const bool written = screen_.WriteMissionFile();
  if (screen_.MissionEditorOn() && !failed(written)) {
    ctx_.dialogs->ShowBusy("Waiting for Mission Editing");
    ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessageLarge,
                              "Run your mission editor now! Click when done to proceed....");
    screen_.ShowLoading(true);
  }
  screen_.LockBriefing();
  own_.GSeasonSetShowsHub = kTrue;
  b_.campaign.SetMissionAccepted(true);
  screen_.QCCraftSetup();
  if (failed(written) || b_.world.World().GNextEventAdvance == kTrue) {
    ctx_.dialogs->MsgBox(std::string(kMissionNotWritten));
    Log(std::string(kMissionNotWrittenLog));
    b_.campaign.SetMissionAccepted(false);
    screen_.ReopenAfterWriteFailure();
    close();
    return FlyResult::kMissionNotWritten;
  }

  const bool night = b_.pilot.Career().GCampaignHour > 20 || b_.pilot.Career().GCampaignHour < 3;
  own_.GNightAssets = night ? kTrue : 0;
  screen_.SetCampaignNightFlight(night);
  steps.Step(3);
  ctx_.dialogs->ShowBusy("Compiling Mission");
  const bool prepared = screen_.PrepareHost();
  screen_.ShowHub();
  if (failed(prepared)) {
    // The set-up's own reports name the file; no flight.
    CriticalFileErrorFlag(ctx_.shell).Raise();
    Log("!!Briefing: " + std::string(kHostNotPrepared));
    screen_.UnloadBriefing();
    ctx_.dialogs->CloseBusy();
    screen_.ShowLoading(false);
    return FlyResult::kHostNotPrepared;
  }
  b_.campaign.SetMissionUnflown(true);
  steps.Step(4);
  screen_.HandOver();
  screen_.Cover(false);
  own_.ActivatedOnce = 0;
  screen_.UnloadBriefing();
  screen_.ShowLoading(false);
  return FlyResult::kFlown;
}

void BriefingAcceptance::Back() {
  screen_.PlayClick();
  Log("--Briefing: Exiting");
  screen_.HideHubMissionButtons();
  screen_.ProcessEvents();
  screen_.UnloadSideForms();
  b_.squadron.ForgetSquadronLoadErrors();
  screen_.HubPreload();
  screen_.ResetAirStart();
  own_.GAirStart = 0;
  own_.ActivatedOnce = 0;
  screen_.HideHubPicture2();
  screen_.UnloadBriefing();
}

}  // namespace drav::briefing
