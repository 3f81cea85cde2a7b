#include "manager/app/WeatherWiring.h"

#include "manager/app/CampaignFlight.h"
#include "manager/globals/GlobalVars.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "manager/weather/DynamicWeather.h"
#include "manager/weather/HistoricalWeather.h"
#include "manager/weather/MissionWeatherFile.h"
#include "manager/weather/PrecipAnimations.h"
#include "manager/weather/WeatherClasses.h"
#include "manager/weather/WeatherDay.h"
#include "manager/weather/WeatherReport.h"

namespace drav::app {

weather::DynamicWeatherHooks DynamicWeatherHooksFor(shell::WorkshopSettings& settings,
                                                    drav::CampaignDialogue& dialogue) {
  weather::DynamicWeatherHooks hooks;
  hooks.saveSettings = [&settings] { return settings.Save_Settings() && settings.Save_Settings2(); };
  hooks.dialogue = &dialogue;
  return hooks;
}

WeatherCalls ConnectWeather(AppContext& ctx, shell::WorkshopSettings& settings, CampaignFlight& flight,
                            campaign::MissionDayHooks& day, drav::CampaignDialogue& dialogue) {
  const auto build = [&ctx, &settings, &dialogue](int16_t report, const std::string& weatherType) {
    weather::DynamicWeatherRequest request;
    request.report = report;
    request.weatherType = weatherType;
    return weather::MakeDynamicWeatherFile(ctx, DynamicWeatherStateOf(ctx.g), settings.Vars(), request,
                                           DynamicWeatherHooksFor(settings, dialogue));
  };
  weather::WeatherFileSteps steps;
  steps.makeDynamicWeatherFile = [build, &flight](int16_t report, const std::string& type) {
    if (build(report, type) && report != 0) flight.NameWeatherFile(weather::kMissionWeatherFileName);
  };
  // A chosen weather XML is the mission's weather file as it stands.
  const auto establish = [&ctx, &settings, &flight, &dialogue] {
    GlobalVars& g = ctx.g;
    const auto chosen = weather::EstablishWeatherFileName(ctx, g, settings.Vars(), g.GWeatherChoice,
                                                          g.GWeatherStatOn == -1, dialogue);
    if (!chosen) return false;
    g.GWeatherPrecip = chosen->fileClass.weatherClass;
    settings.Vars().CampaignDayLast = g.GCampaignDay;
    (void)(settings.Save_Settings() && settings.Save_Settings2());
    flight.NameWeatherFile(chosen->weatherFileName);
    return true;
  };
  steps.establishWeatherFileName = [establish] { (void)establish(); };
  flight.establishWeatherFile = establish;
  const auto dayInputs = [&ctx] {
    weather::DayInputs in;
    in.season = ctx.g.GSeason;
    in.playerNation = ctx.g.GPlayerNation;
    in.qcMode = ctx.g.GQCMode;
    in.customMissionMode = ctx.g.GCustomMissionMode;
    in.snapshotWindow = ctx.g.GSnapShotWindow;
    return in;
  };
  // The day's cycle once per day (GWeatherType 0 marks a new day): the regions' weather is decided
  // now, the file itself at the Fly of the planned flight.
  // The generator's day: the season's looks first, then the cycle and the file step.
  const auto generate = [&ctx, &settings, steps, dayInputs](int16_t statsReport) {
    GlobalVars& g = ctx.g;
    weather::DrawDayLooks(ctx, g, g.GSeason, g.GSnapShotWindow);
    weather::WeatherGen(settings.Vars(), g, dayInputs(), ctx.random, g.GWeatherChoice, statsReport, true,
                        steps);
  };
  const auto dayWeather = [&ctx, generate] {
    GlobalVars& g = ctx.g;
    generate(0);
    g.GWeatherType = g.GWeatherOptionNumber;
    g.GWeatherState = g.GWeatherOptionNumber;
  };
  day.WeatherGen = dayWeather;
  // The historical weather of the day, which may call the day's flying off unless `dutyCheck` or
  // `statsReport` is -1.
  const auto readHistoricalWith = [&ctx, &settings, &dialogue, dayInputs](
                                      int16_t dutyCheck, int16_t statsReport,
                                      const weather::WeatherFileSteps& fileSteps) {
    GlobalVars& g = ctx.g;
    const shell::GameplayVars& play = settings.Gameplay();
    weather::HistoricalRequest request;
    request.day = dayInputs();
    request.dutyCheck = dutyCheck;
    request.statsReport = statsReport;
    request.cancels = play.GWeatherCancelsFlightsOptional == -1 ? weather::BadWeatherCancels::kOptional
                      : play.GWeatherCancelsFlights == -1       ? weather::BadWeatherCancels::kOn
                                                                : weather::BadWeatherCancels::kOff;
    request.badWeatherAffectsOps = play.GBadWeatherAffectsOps == -1;
    request.squadronMoving = g.GSquadronInTransit == -1;
    request.confirm = [&ctx](const std::string& question) {
      const dialogs::DialogAnswer a = ctx.dialogs->Confirm(question);
      return a.responseNo != -1 && a.responseCancel != -1;
    };
    if (!weather::WeatherRead(ctx, g, g, settings.Vars(), request, g.GWeatherChoice, dialogue, fileSteps))
      return false;
    g.GWeatherType = g.GWeatherOptionNumber;
    g.GWeatherState = g.GWeatherOptionNumber;
    g.GFlyingWeather = g.GWeatherPermitsFlying;
    return true;
  };
  const auto readHistorical = [readHistoricalWith, steps](int16_t dutyCheck, int16_t statsReport) {
    (void)readHistoricalWith(dutyCheck, statsReport, steps);
  };
  const auto historicalWeather = [readHistorical] { readHistorical(0, 0); };
  day.WeatherRead = historicalWeather;
  // Fly settles the flight's weather again: the historical records are read once more, never asking
  // or cancelling (their brief, or the chosen category's); the day's cycle keeps the weather the
  // next mission drew (a day that never had one draws it now) and takes the category's brief. The
  // file is built once, after.
  flight.buildWeather = [&flight, build, dayWeather, readHistoricalWith, &ctx] {
    GlobalVars& g = ctx.g;
    if (g.GWeatherAffectsOps[0] == -1) {
      if (!readHistoricalWith(0, -1, weather::NoFileStep())) return false;
    } else {
      if (g.GWeatherOptionNumber == 0) dayWeather();
      if (g.GWeatherChoice.empty()) g.GWeatherChoice = "Auto Weather";
      (void)weather::ChoiceBrief(ctx, g, g.GPlayerNation, g.GWeatherChoice);
    }
    if (!build(-1, g.GWeatherChoice)) return false;
    flight.NameWeatherFile(weather::kMissionWeatherFileName);
    return true;
  };

  WeatherCalls calls;
  calls.rosterGenerate = dayWeather;
  calls.rosterReadHistorical = [readHistorical] { readHistorical(-1, 0); };
  // The launch builds the file now: a weather XML as chosen, a category generated or read from the
  // year's records by the campaign's weather option.
  calls.quickCombatLaunch = [&ctx, generate, readHistorical] {
    GlobalVars& g = ctx.g;
    const bool xml = g.GWeatherChoice.find(".xml") != std::string::npos;
    const bool category = g.GWeatherChoice.find(" Weather") != std::string::npos;
    if (xml || (category && g.GWeatherAffectsOps[0] == 0)) {
      generate(-1);
      if (xml) {
        weather::WeatherClasses classes(ctx);
        weather::PrecipAnimations animations(ctx, classes);
        g.GSnowAnimationSet = "Light Snow";
        g.GRainAnimationSet = "Rain";
        (void)animations.DeterminePrecipAnimType(g, g.GWeatherChoice);
      }
    } else if (category) {
      readHistorical(-1, -1);
    }
  };
  calls.quickCombatSave = [&ctx, generate, readHistorical] {
    const GlobalVars& g = ctx.g;
    if (g.GWeatherChoice != "None" && g.GQCMode == -1) generate(0);
    if (g.GWeatherChoice == "None" && g.GWeatherAffectsOps[0] == -1) readHistorical(0, 0);
  };
  calls.scenarioWeatherRead = [readHistorical] { readHistorical(0, 0); };
  // The scenario's weather is made where it starts, with no planned target of the campaign's.
  calls.scenarioDynamicWeather = [&ctx, &settings, &dialogue, &flight](const std::string& type,
                                                                       const std::string& lat,
                                                                       const std::string& lon) {
    weather::DynamicWeatherRequest request;
    request.report = -1;
    request.weatherType = type;
    request.home = {lat, lon};
    request.target = {lat, lon};
    if (weather::MakeDynamicWeatherFile(ctx, DynamicWeatherStateOf(ctx.g), settings.Vars(), request,
                                        DynamicWeatherHooksFor(settings, dialogue)))
      flight.NameWeatherFile(weather::kMissionWeatherFileName);
  };
  calls.scenarioWeatherFile = steps.establishWeatherFileName;
  return calls;
}

}  // namespace drav::app
