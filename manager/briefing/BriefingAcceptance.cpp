#include "manager/briefing/BriefingAcceptance.h"

#include "manager/globals/GlobalVars.h"
#include "platform/runtime/Strings.h"

namespace drav::briefing {

namespace {

constexpr int16_t kTrue = -1;
constexpr int kPhotoDraws = 200;

bool CountsAsBombs(const GlobalVars& g, int16_t code) {
  if (code == 0 || code == g.GPlayerCraftLoadoutB) return false;
  if (code == g.GPlayerCraftLoadoutA) return true;
  // Entries 3 to 9 of the loadout table carry codes 1 to 7 of GCraftLoadoutIds.
  for (std::size_t j = 1; j < g.GCraftLoadoutIds.size(); ++j)
    if (g.GCraftLoadoutIds[j] == code && !runtime::ContainsNoCase(g.GCraftLoadouts[j + 2], "Bomb"))
      return false;
  return true;
}

}  // namespace

bool AllCarryBombs(const GlobalVars& g) {
  if (!CountsAsBombs(g, g.GPlayerLoadout[0])) return false;
  if (g.GRosterPlayerExtra[0] == kTrue && !CountsAsBombs(g, g.GPlayerLoadout[1])) return false;
  const int n = std::min<int>(g.GFlightSize[1], static_cast<int>(g.GFlightLoadouts.size()) - 1);
  for (int i = 1; i <= n; ++i)
    if (!CountsAsBombs(g, g.GFlightLoadouts[i])) return false;
  return true;
}

BriefingAcceptance::BriefingAcceptance(AppContext& ctx, BriefingVars& own, BriefingScreen& screen)
    : ctx_(ctx), own_(own), screen_(screen) {}

void BriefingAcceptance::Log(const std::string& line) { ctx_.runLog->WriteLine(line); }

void BriefingAcceptance::ShowWeatherBrief() {
  GlobalVars& g = ctx_.g;
  if (g.GWeatherReportPending != kTrue) return;
  std::string photo;
  for (int draw = 0; draw < kPhotoDraws; ++draw) {
    const int n = static_cast<int>(ctx_.random.Rnd() * 10.0f + 1.0f);
    photo =
        g.GCampaignDataPath + "Nations\\Photos\\" + g.GPlayerNation + "Logged" + std::to_string(n) + ".jpg";
    if (ctx_.files.FileExists(photo)) break;
    if (draw + 1 == kPhotoDraws) ctx_.dialogs->MsgBox("Cannot Find Photo Of Type " + photo);
  }
  DialogueHeadingHandOver(g).Set(g.GPlayerNation == "Germany" ? "WETTERBERICHT" : "WEATHER BRIEF");
  screen_.ShowDialogue(g.GDialogueText, g.GWeatherReport, photo);
  g.WeatherReportShown();
}

FlyResult BriefingAcceptance::Fly() {
  GlobalVars& g = ctx_.g;
  // Only what this Fly's own steps raise stops it; each step's failure stops the flight.
  CriticalFileErrorFlag(g).Clear();
  const auto failed = [&g](bool ok) { return !ok || g.GCriticalFileError == kTrue; };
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
  if (g.GWeatherChoice.empty()) g.ChooseAutoWeather();
  bool weather = false;
  if (g.GWeatherChoice.find(".xml") != std::string::npos) {
    weather = screen_.UseWeatherFile(g.GWeatherChoice);
    g.WeatherReportShown();
  } else {
    weather = screen_.BuildWeather();
  }
  if (failed(weather)) {
    Log("!!Briefing: " + std::string(kWeatherFailed));
    ctx_.dialogs->MsgBox(std::string(kWeatherFailed));
    close();
    return FlyResult::kWeatherFailed;
  }
  if (g.GPilotInTraining != kTrue) ShowWeatherBrief();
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
  trace("Primary Target", g.GTargetLat, g.GTargetLon);
  trace("2", c[kWaypoint2].lat, c[kWaypoint2].lon);
  trace("Circle Down", c[kCircleDown].lat, c[kCircleDown].lon);
  trace("Escort Attach", c[kEscortAttach].lat, c[kEscortAttach].lon);
  trace("Escort Detach", c[kEscortDetach].lat, c[kEscortDetach].lon);
  trace("Escort Waypoint 2", c[kEscortWaypoint2].lat, c[kEscortWaypoint2].lon);

  if (own_.BombsRequired == kTrue && !AllCarryBombs(g)) {
    ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage, std::string(kBombsRequired));
    if (g.GSoundsOn == 0 && g.GMessageShowing == 0) screen_.PlayClick();
    screen_.OpenPlanningRoom();
    close();
    return FlyResult::kBombsMissing;
  }

  steps.Step(2);
  ctx_.dialogs->ShowBusy("Create Mission File");
  if (failed(screen_.CreateMissionFile()) || g.GNextEventAdvance == kTrue) {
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
  g.SetMissionAccepted(true);
  screen_.QCCraftSetup();
  if (failed(written) || g.GNextEventAdvance == kTrue) {
    ctx_.dialogs->MsgBox(std::string(kMissionNotWritten));
    Log(std::string(kMissionNotWrittenLog));
    g.SetMissionAccepted(false);
    screen_.ReopenAfterWriteFailure();
    close();
    return FlyResult::kMissionNotWritten;
  }

  const bool night = g.GCampaignHour > 20 || g.GCampaignHour < 3;
  own_.GNightAssets = night ? kTrue : 0;
  screen_.SetCampaignNightFlight(night);
  steps.Step(3);
  ctx_.dialogs->ShowBusy("Compiling Mission");
  const bool prepared = screen_.PrepareHost();
  screen_.ShowHub();
  if (failed(prepared)) {
    // The set-up's own reports name the file; no flight.
    CriticalFileErrorFlag(g).Raise();
    Log("!!Briefing: " + std::string(kHostNotPrepared));
    screen_.UnloadBriefing();
    ctx_.dialogs->CloseBusy();
    screen_.ShowLoading(false);
    return FlyResult::kHostNotPrepared;
  }
  own_.GMissionPending = kTrue;
  steps.Step(4);
  screen_.HandOver();
  own_.GMissionPending = 0;
  screen_.Cover(false);
  own_.ActivatedOnce = 0;
  screen_.UnloadBriefing();
  screen_.ShowLoading(false);
  return FlyResult::kFlown;
}

void BriefingAcceptance::Back() {
  GlobalVars& g = ctx_.g;
  screen_.PlayClick();
  Log("--Briefing: Exiting");
  screen_.HideHubMissionButtons();
  screen_.ProcessEvents();
  screen_.UnloadSideForms();
  g.ForgetSquadronLoadErrors();
  screen_.HubPreload();
  screen_.ResetAirStart();
  own_.GAirStart = 0;
  own_.ActivatedOnce = 0;
  screen_.HideHubPicture2();
  screen_.UnloadBriefing();
}

}  // namespace drav::briefing
