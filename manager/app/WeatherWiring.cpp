#include "manager/app/WeatherWiring.h"

#include "manager/app/CampaignFlight.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/weather/DynamicWeather.h"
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
  // The day's cycle once per day (GWeatherType 0 marks a new day): the regions' weather is decided
  // now, the file itself at the Fly of the planned flight.
  const auto dayWeather = [&ctx, &settings, build] {
    GlobalVars& g = ctx.g;
    weather::DayInputs in;
    in.season = g.GSeason;
    in.playerNation = g.GPlayerNation;
    in.qcMode = g.GQCMode;
    in.customMissionMode = g.GCustomMissionMode;
    weather::WeatherFileSteps steps;
    steps.makeDynamicWeatherFile = [build](int16_t report, const std::string& type) {
      (void)build(report, type);
    };
    weather::WeatherGen(settings.Vars(), g, in, ctx.random, g.GWeatherChoice, 0, true, steps);
    g.GWeatherType = g.GWeatherOptionNumber;
    g.GWeatherState = g.GWeatherOptionNumber;
  };
  day.WeatherGen = dayWeather;
  // A flight on a day whose weather was never made (the historical reader off and no cycle run)
  // makes it first.
  flight.buildWeather = [&flight, build, dayWeather, &ctx] {
    if (ctx.g.GWeatherOptionNumber == 0) dayWeather();
    return build(-1, ctx.g.GWeatherChoice) && flight.UseWeatherFile(weather::kMissionWeatherFileName);
  };
}

}  // namespace drav::app
