#include "manager/campaign/NextMissionDay.h"

#include <algorithm>
#include <cmath>

#include "manager/base/NationCaptions.h"
#include "platform/runtime/Convert.h"

namespace drav::campaign {

std::string ShortageNotice(const std::array<int16_t, 6>& flags) {
  static constexpr std::array<const char*, 5> kItems{" machines,", " pilots,", " observers,", " ammunition,",
                                                     " aviation fuel,"};
  std::string text = "We have insufficient ";
  bool named = false;
  for (std::size_t i = 0; i < kItems.size(); ++i)
    if (flags[i] == -1) text += kItems[i], named = true;
  // A day called off with nothing short was called off for the player's own machine, as the duty
  // roster said.
  if (!named) text = "Player has no Machine";
  return text +
         " to fly today. Time will now advance by a day! (Press Escape if you want to stop auto advance!)";
}

int16_t ForfeitedPoints(int16_t points) { return static_cast<int16_t>(std::min(32000, points + 150)); }

int16_t RegionAltitudeFloor(const std::string& region) {
  static constexpr std::pair<const char*, int16_t> kFloors[] = {
      {"Flanders", 300}, {"Marne", 600},   {"Verdun", 1150},  {"Alsace", 1400},
      {"North", 1100},   {"England", 600}, {"Germany", 1100}, {"Denmark", 1100}};
  for (const auto& [name, floor] : kFloors)
    if (region == name) return floor;
  return 500;
}

WindVerdict JudgeWind(int cruise, int stall, double safetyFactor, int maxWind) {
  WindVerdict v;
  v.margin = static_cast<int>(runtime::RoundHalfEven(stall * safetyFactor));
  v.cancelled = cruise - maxWind < v.margin;
  v.gusting = !v.cancelled && maxWind >= 12;
  return v;
}

std::string WindCancelledText(const std::string& wind) {
  return "Unfortunately due to a strong wind (" + wind +
         "), operations for today have been called off - ALL FLIGHTS FOR TODAY ARE CANCELLED!";
}

std::string GustText(const std::string& wind) {
  return "Due to a gusting wind (" + wind +
         "), formation keeping for you and your flight today may prove difficult - if the wind gets too high "
         "you "
         "are instructed to return to the field! Remember the machines must be preserved at all costs!";
}

std::string BriefingMusic(bool german, float draw) {
  const int track = std::clamp(static_cast<int>(runtime::RoundHalfEven(draw * 3.0 + 1.0)), 1, 3);
  return std::string(german ? "MissionBriefMusicCentral" : "MissionBriefMusicAllies") +
         std::to_string(track) + ".wav";
}

namespace {

bool Advance(const MissionDayHooks& hooks) { return !hooks.TimeAdvance || hooks.TimeAdvance(); }

// A lost day's advance is saved, so that the dossier keeps the date the hub now shows: unsaved, a
// program stopped before the next save began the career again on the lost day.
DayOutcome LoseDay(const MissionDayHooks& hooks) {
  if (!Advance(hooks)) return DayOutcome::kFailed;
  if (hooks.SavePilotDossier) hooks.SavePilotDossier();
  return DayOutcome::kDayLost;
}

}  // namespace

DayOutcome SetupMissionDay(AppContext& ctx, const MissionDayState& s, const MissionDayHooks& hooks) {
  const bool german = ctx.shell.Shell().GPlayerNation == "Germany";
  RunLog& log = *ctx.runLog;

  if (s.roster.Roster().GNoFlightPossible == -1) {
    const std::string heading = german ? "STAFFEL INFORMATIONEN" : "SQUADRON INFORMATION";
    if (hooks.Notice && !hooks.Notice(heading, ShortageNotice(s.roster.Roster().GShortageFlags), "Transfer"))
      return DayOutcome::kStopped;
    if (hooks.SavePilotDossier && !hooks.SavePilotDossier()) return DayOutcome::kFailed;
    return LoseDay(hooks);
  }

  s.planner.SetRegionFloor(RegionAltitudeFloor(s.squadron.Squadron().GPlayerRegion));
  s.planner.SetTargetRadius(s.squadron.Squadron().GSquadronReachMiles);
  if (s.campaign.Campaign().GMissionUnflown == -1) {
    // The question goes to the box as the pilot reads it: the box shows its text as given.
    if (hooks.Confirm &&
        !hooks.Confirm(CaptionedLine("Forfeit current mission?", ctx.shell.Shell().GPlayerNation)))
      return DayOutcome::kStopped;
    s.campaign.SetMissionUnflown(false);
    s.pilot.SetPointsAtLastPromotion(ForfeitedPoints(s.pilot.Career().GPointsAtLastPromotion));
  }
  // A new flight day: no mission accepted or flown yet, and the day's events run again.
  s.campaign.SetMissionAccepted(false);
  s.pilot.SetFlightFlown(false);
  world::NextEventStop(s.world).Lift();

  if (hooks.CheckHistoricalDates) hooks.CheckHistoricalDates();
  if (ctx.shell.Shell().GWarEnded == -1) {
    if (!Advance(hooks)) return DayOutcome::kFailed;
    if (hooks.SavePilotDossier) hooks.SavePilotDossier();
    ctx.shell.SetCampaignDate(1918, 11, 11);
    if (hooks.SeasonAndDate) hooks.SeasonAndDate();
    return DayOutcome::kWarOver;
  }

  if (s.squadron.Squadron().GPilotInTraining != -1 && hooks.SquadronTransfer) hooks.SquadronTransfer();
  if (s.campaign.Campaign().GSquadronInTransit == -1) return LoseDay(hooks);

  if (s.startup.Startup().GWeatherAffectsOps[0] == 0 && s.campaign.Campaign().GWeatherType == 0 &&
      hooks.WeatherGen)
    hooks.WeatherGen();
  if (s.startup.Startup().GWeatherAffectsOps[0] == -1) {
    if (hooks.WeatherRead) hooks.WeatherRead();
    if (s.campaign.Campaign().GFlyingWeather == 0) return LoseDay(hooks);
  }

  log.WriteLine("**Max Wind Speed Is : " + std::to_string(s.world.World().GMaxWindSpeed));
  log.WriteLine("**Player Craft Cruise Speed Is : " +
                std::to_string(s.squadron.Squadron().GPlayerCraftCruiseSpeed));
  log.WriteLine("**Player Craft Stall Speed Is : " +
                std::to_string(s.squadron.Squadron().GPlayerCraftStallSpeed));
  log.WriteLine("**Wind Stall Speed Safety Factor Is : " +
                runtime::CStr(s.startup.Startup().GWindSafetyMargin));
  const WindVerdict wind =
      JudgeWind(s.squadron.Squadron().GPlayerCraftCruiseSpeed, s.squadron.Squadron().GPlayerCraftStallSpeed,
                s.startup.Startup().GWindSafetyMargin, s.world.World().GMaxWindSpeed);
  if (wind.cancelled) {
    log.WriteLine("!!Wind Stall Speed Safety Factor Exceeded Flight Cancelled!");
    s.campaign.KeepWeatherBriefText(WindCancelledText(s.planner.Plan().GWindDescription));
    if (hooks.Notice)
      hooks.Notice(german ? "WETTERBERICHT: All Flights Cancelled for 24 to 48 hours!"
                          : "WEATHER BRIEF: All Flights Cancelled for 24 to 48 hours!",
                   s.campaign.Campaign().GWeatherBriefText, "Success");
    return LoseDay(hooks);
  }
  if (wind.gusting) {
    log.WriteLine("!!Wind Speed Gusting - Formation keeping may be difficult!");
    s.campaign.KeepWeatherBriefText(GustText(s.planner.Plan().GWindDescription));
    if (hooks.Notice)
      hooks.Notice(german ? "WETTERBERICHT: Gusting Winds!" : "WEATHER Warning: Gusting Winds!",
                   s.campaign.Campaign().GWeatherBriefText, "Success");
  }
  if (ctx.shell.Shell().GCriticalFileError == -1) return DayOutcome::kFailed;

  bool databaseError = false;
  if (s.startup.Startup().GSquadronsScreenDone != -1 && s.squadron.Squadron().GPilotInTraining != -1) {
    log.WriteLine("DRAV Squadron Database has not been updated correctly - DRAV cannot proceed !");
    if (hooks.Message) hooks.Message("Fatal Error Squads are not Updated!");
    databaseError = true;
  }
  if (hooks.SetupFlights) hooks.SetupFlights();
  if (databaseError || s.world.World().GNextEventAdvance == -1) {
    const std::string text = "DRAV database or critical file error - DRAV cannot proceed !";
    if (hooks.Message) hooks.Message(text);
    log.WriteLine(text);
    return DayOutcome::kRefused;
  }
  // The music is drawn once the day is planned, so that the plan's draws are those of a day
  // without it.
  if (hooks.PlayLoop) hooks.PlayLoop(BriefingMusic(german, ctx.random.Rnd()));
  if (hooks.ShowBriefing) hooks.ShowBriefing();
  log.WriteLine("--Briefing: Entering State");
  return DayOutcome::kBriefing;
}

}  // namespace drav::campaign
