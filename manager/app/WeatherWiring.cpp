#include "manager/app/WeatherWiring.h"

#include "manager/app/CampaignFlight.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/weather/DynamicWeather.h"
#include "manager/weather/HistoricalWeather.h"
#include "manager/weather/MissionWeatherFile.h"
#include "manager/weather/WeatherDay.h"

namespace drav::app {

void ConnectWeather(AppContext& ctx, shell::WorkshopSettings& settings, CampaignFlight& flight,
                    campaign::MissionDayHooks& day, drav::CampaignDialogue& dialogue) {
  const auto build = [&ctx, &settings, &dialogue](int16_t report, const std::string& weatherType) {
    weather::DynamicWeatherRequest request;
    request.report = report;
    request.weatherType = weatherType;
    weather::DynamicWeatherHooks hooks;
    hooks.saveSettings = [&settings] { return settings.Save_Settings() && settings.Save_Settings2(); };
    hooks.dialogue = &dialogue;
    return weather::MakeDynamicWeatherFile(ctx, settings.Vars(), request, hooks);
  };
  weather::WeatherFileSteps steps;
  steps.makeDynamicWeatherFile = [build](int16_t report, const std::string& type) {
    (void)build(report, type);
  };
  const auto dayInputs = [&ctx] {
    weather::DayInputs in;
    in.season = ctx.g.GSeason;
    in.playerNation = ctx.g.GPlayerNation;
    in.qcMode = ctx.g.GQCMode;
    in.customMissionMode = ctx.g.GCustomMissionMode;
    return in;
  };
  // The day's cycle once per day (GWeatherType 0 marks a new day): the regions' weather is decided
  // now, the file itself at the Fly of the planned flight.
  const auto dayWeather = [&ctx, &settings, steps, dayInputs] {
    GlobalVars& g = ctx.g;
    weather::WeatherGen(settings.Vars(), g, dayInputs(), ctx.random, g.GWeatherChoice, 0, true, steps);
    g.GWeatherType = g.GWeatherOptionNumber;
    g.GWeatherState = g.GWeatherOptionNumber;
  };
  day.WeatherGen = dayWeather;
  // The historical weather of the day, which may call the day's flying off.
  const auto historicalWeather = [&ctx, &settings, &dialogue, steps, dayInputs] {
    GlobalVars& g = ctx.g;
    const shell::GameplayVars& play = settings.Gameplay();
    weather::HistoricalRequest request;
    request.day = dayInputs();
    request.cancels = play.GWeatherCancelsFlightsOptional == -1 ? weather::BadWeatherCancels::kOptional
                      : play.GWeatherCancelsFlights == -1       ? weather::BadWeatherCancels::kOn
                                                                : weather::BadWeatherCancels::kOff;
    request.badWeatherAffectsOps = play.GBadWeatherAffectsOps == -1;
    request.squadronMoving = g.GSquadronInTransit == -1;
    request.confirm = [&ctx](const std::string& question) {
      const dialogs::DialogAnswer a = ctx.dialogs->Confirm(question);
      return a.responseNo != -1 && a.responseCancel != -1;
    };
    if (!weather::WeatherRead(ctx, settings.Vars(), request, g.GWeatherChoice, dialogue, steps)) return;
    g.GWeatherType = g.GWeatherOptionNumber;
    g.GWeatherState = g.GWeatherOptionNumber;
    g.GFlyingWeather = g.GWeatherPermitsFlying;
  };
  day.WeatherRead = historicalWeather;
  // A flight on a day whose weather was never made (no next-mission day ran) makes it first.
  flight.buildWeather = [&flight, build, dayWeather, historicalWeather, &ctx] {
    if (ctx.g.GWeatherOptionNumber == 0) {
      if (ctx.g.GWeatherAffectsOps[0] == -1)
        historicalWeather();
      else
        dayWeather();
    }
    return build(-1, ctx.g.GWeatherChoice) && flight.UseWeatherFile(weather::kMissionWeatherFileName);
  };
}

}  // namespace drav::app
