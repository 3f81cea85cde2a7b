#include "manager/app/WeatherWiring.h"

#include "manager/app/CampaignFlight.h"
#include "manager/app/WholeState.h"
#include "manager/base/NationCaptions.h"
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

namespace {

// The dynamic weather option: on from start-up, and nothing turns it off. The day's cycle and the
// historical read both make the dynamic weather file while it is on.
constexpr bool kDynamicWeatherOn = true;

// Where a build's two regions lie. A quick combat is flown at the screen's place: the home region is
// the place as the map shows it, the target region the place as its target file gives it; a quick
// combat without a place, and a scenario, have no target, so the campaign's planned target never
// lends them its weather.
void PlaceRegions(const GlobalVars& g, weather::DynamicWeatherRequest& request) {
  if (g.Entry().GQCMode == -1) {
    request.home = {g.QuickCombat().GQCMapPointLat, g.QuickCombat().GQCMapPointLon};
    request.target = {g.Picks().GQCPlaceLat, g.Picks().GQCPlaceLon};
    request.noTarget = g.Picks().GQCPlaceLat.empty() || g.Picks().GQCPlaceLon.empty();
  } else if (g.Entry().GCustomMissionMode == -1) {
    request.noTarget = true;
  }
}

}  // namespace

weather::DynamicWeatherHooks DynamicWeatherHooksFor(shell::WorkshopSettings& settings,
                                                    drav::CampaignDialogue& dialogue) {
  weather::DynamicWeatherHooks hooks;
  hooks.saveSettings = [&settings] { return settings.Save_Settings() && settings.Save_Settings2(); };
  hooks.dialogue = &dialogue;
  return hooks;
}

WeatherCalls ConnectWeather(AppContext& ctx, shell::WorkshopSettings& settings, CampaignFlight& flight,
                            campaign::MissionDayHooks& day, drav::CampaignDialogue& dialogue) {
  // `savingScenario`: the quick-combat screen is saving its mission as a scenario, and so shows no
  // weather statistics.
  const auto build = [&ctx, &settings, &dialogue](int16_t report, const std::string& weatherType,
                                                  bool savingScenario) {
    weather::DynamicWeatherRequest request;
    request.report = report;
    request.weatherType = weatherType;
    PlaceRegions(WholeState::Of(ctx), request);
    request.savingScenario = savingScenario;
    return weather::MakeDynamicWeatherFile(ctx, DynamicWeatherStateOf(WholeState::Of(ctx)),
                                           settings.WeatherDay(), request,
                                           DynamicWeatherHooksFor(settings, dialogue));
  };
  // A chosen weather XML is the mission's weather file as it stands.
  const auto establish = [&ctx, &settings, &flight, &dialogue](bool savingScenario) {
    GlobalVars& g = WholeState::Of(ctx);
    const auto chosen =
        weather::EstablishWeatherFileName(ctx, g, settings.Vars(), g.Screen().GWeatherChoice,
                                          g.Options().GWeatherStatOn == -1 && !savingScenario, dialogue);
    if (!chosen) return false;
    g.SetHomeWeatherClass(chosen->fileClass.weatherClass);
    settings.WeatherDay().CampaignDayLast = g.Shell().GCampaignDay;
    (void)(settings.Save_Settings() && settings.Save_Settings2());
    flight.NameWeatherFile(chosen->weatherFileName);
    return true;
  };
  const auto stepsFor = [build, establish, &flight](bool savingScenario) {
    weather::WeatherFileSteps steps;
    steps.makeDynamicWeatherFile = [build, &flight, savingScenario](int16_t report, const std::string& type) {
      if (build(report, type, savingScenario) && report != 0)
        flight.NameWeatherFile(weather::kMissionWeatherFileName);
    };
    steps.establishWeatherFileName = [establish, savingScenario] { (void)establish(savingScenario); };
    return steps;
  };
  const weather::WeatherFileSteps steps = stepsFor(false);
  const weather::WeatherFileSteps savingSteps = stepsFor(true);
  flight.establishWeatherFile = [establish] { return establish(false); };
  const auto dayInputs = [&ctx] {
    weather::DayInputs in;
    in.season = WholeState::Of(ctx).Screen().GSeason;
    in.playerNation = WholeState::Of(ctx).Shell().GPlayerNation;
    in.qcMode = WholeState::Of(ctx).Entry().GQCMode;
    in.customMissionMode = WholeState::Of(ctx).Entry().GCustomMissionMode;
    in.qcSnowCover = WholeState::Of(ctx).QuickCombat().GQCGroundCover;
    in.snapshotWindow = WholeState::Of(ctx).Campaign().GSnapShotWindow;
    return in;
  };
  // The day's cycle once per day (GWeatherType 0 marks a new day): the regions' weather is decided
  // now, the file itself at the Fly of the planned flight.
  // The generator's day: the season's looks first, then the cycle and the file step. The busy box
  // tells the check, as the historical read's does, except over the quick-combat screen
  // (`quickCombatScreen`), which shows its own progress.
  const auto generate = [&ctx, &settings, dayInputs](int16_t statsReport,
                                                     const weather::WeatherFileSteps& fileSteps,
                                                     bool quickCombatScreen) {
    GlobalVars& g = WholeState::Of(ctx);
    if (!quickCombatScreen) ctx.dialogs->ShowBusy("Checking Weather");
    weather::DrawDayLooks(ctx, g, g.Screen().GSeason, g.Campaign().GSnapShotWindow);
    // The generator names the automatic weather when none is chosen; the screens keep the choice.
    std::string choice = g.Screen().GWeatherChoice;
    weather::WeatherGen(settings.WeatherDay(), g, dayInputs(), ctx.random, choice, statsReport,
                        kDynamicWeatherOn, fileSteps);
    g.ChooseWeather(choice);
  };
  const auto dayWeather = [&ctx, generate, steps] {
    GlobalVars& g = WholeState::Of(ctx);
    generate(0, steps, false);
    g.ChooseWeatherType(g.Weather().GWeatherOptionNumber);
    g.TakeWeatherState(g.Weather().GWeatherOptionNumber);
  };
  day.WeatherGen = dayWeather;
  // The historical weather of the day, which may call the day's flying off unless `dutyCheck` or
  // `statsReport` is -1. `quickCombatScreen`: the quick-combat screen is up and shows its own
  // progress.
  const auto readHistoricalWith = [&ctx, &settings, &dialogue, dayInputs](
                                      int16_t dutyCheck, int16_t statsReport,
                                      const weather::WeatherFileSteps& fileSteps, bool quickCombatScreen) {
    GlobalVars& g = WholeState::Of(ctx);
    const shell::GameplayFields& play = settings.Gameplay().View();
    weather::HistoricalRequest request;
    request.day = dayInputs();
    request.dutyCheck = dutyCheck;
    request.statsReport = statsReport;
    request.dynamicWeather = kDynamicWeatherOn;
    request.quickCombatScreen = quickCombatScreen;
    request.cancels = play.GWeatherCancelsFlightsOptional == -1 ? weather::BadWeatherCancels::kOptional
                      : play.GWeatherCancelsFlights == -1       ? weather::BadWeatherCancels::kOn
                                                                : weather::BadWeatherCancels::kOff;
    request.badWeatherAffectsOps = play.GBadWeatherAffectsOps == -1;
    // A squadron flying to its new field today, or travelling by road, keeps its day whatever the weather.
    request.squadronMoving =
        g.Campaign().GSquadronTransferring == -1 || g.Campaign().GSquadronInTransit == -1;
    request.confirm = [&ctx](const std::string& question) {
      const dialogs::DialogAnswer a =
          ctx.dialogs->Confirm(CaptionedLine(question, ctx.shell.Shell().GPlayerNation));
      return a.responseNo != -1 && a.responseCancel != -1;
    };
    std::string choice = g.Screen().GWeatherChoice;
    const bool read =
        weather::WeatherRead(ctx, g, g, settings.WeatherDay(), request, choice, dialogue, fileSteps);
    g.ChooseWeather(choice);
    if (!read) return false;
    g.ChooseWeatherType(g.Weather().GWeatherOptionNumber);
    g.TakeWeatherState(g.Weather().GWeatherOptionNumber);
    g.KeepFlyingWeather(g.Weather().GWeatherPermitsFlying);
    return true;
  };
  const auto readHistorical = [readHistoricalWith, steps](int16_t dutyCheck, int16_t statsReport) {
    (void)readHistoricalWith(dutyCheck, statsReport, steps, false);
  };
  const auto historicalWeather = [readHistorical] { readHistorical(0, 0); };
  day.WeatherRead = historicalWeather;
  // Fly settles the flight's weather again: the historical records are read once more, never asking
  // or cancelling (their brief, or the chosen category's); the day's cycle keeps the weather the
  // next mission drew (a day that never had one draws it now) and takes the category's brief. The
  // file is built once, after.
  flight.buildWeather = [&flight, build, dayWeather, readHistoricalWith, &ctx] {
    GlobalVars& g = WholeState::Of(ctx);
    if (g.Startup().GWeatherAffectsOps[0] == -1) {
      if (!readHistoricalWith(0, -1, weather::NoFileStep(), false)) return false;
    } else {
      if (g.Weather().GWeatherOptionNumber == 0) dayWeather();
      if (g.Screen().GWeatherChoice.empty()) g.ChooseAutoWeather();
      (void)weather::ChoiceBrief(ctx, g, g.Shell().GPlayerNation, g.Screen().GWeatherChoice);
    }
    if (!build(-1, g.Screen().GWeatherChoice, false)) return false;
    flight.NameWeatherFile(weather::kMissionWeatherFileName);
    return true;
  };

  WeatherCalls calls;
  calls.rosterGenerate = dayWeather;
  calls.rosterReadHistorical = [readHistorical] { readHistorical(-1, 0); };
  // The launch builds the file now: a weather XML as chosen, a category generated or read from the
  // year's records by the campaign's weather option.
  calls.quickCombatLaunch = [&ctx, generate, readHistoricalWith, steps] {
    GlobalVars& g = WholeState::Of(ctx);
    const bool xml = g.Screen().GWeatherChoice.find(".xml") != std::string::npos;
    const bool category = g.Screen().GWeatherChoice.find(" Weather") != std::string::npos;
    if (xml || (category && g.Startup().GWeatherAffectsOps[0] == 0)) {
      generate(-1, steps, true);
      if (xml) {
        weather::WeatherClasses classes(ctx);
        weather::PrecipAnimations animations(ctx, classes);
        g.DefaultPrecipAnimations();
        (void)animations.DeterminePrecipAnimType(g, g.Screen().GWeatherChoice);
      }
    } else if (category) {
      (void)readHistoricalWith(-1, -1, steps, true);
    }
  };
  calls.quickCombatSave = [&ctx, generate, readHistoricalWith, savingSteps] {
    const GlobalVars& g = WholeState::Of(ctx);
    if (g.Screen().GWeatherChoice != "None" && g.Entry().GQCMode == -1) generate(0, savingSteps, true);
    if (g.Screen().GWeatherChoice == "None" && g.Startup().GWeatherAffectsOps[0] == -1)
      (void)readHistoricalWith(0, 0, savingSteps, true);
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
    request.noTarget = true;
    if (weather::MakeDynamicWeatherFile(ctx, DynamicWeatherStateOf(WholeState::Of(ctx)),
                                        settings.WeatherDay(), request,
                                        DynamicWeatherHooksFor(settings, dialogue)))
      flight.NameWeatherFile(weather::kMissionWeatherFileName);
  };
  calls.scenarioWeatherFile = steps.establishWeatherFileName;
  return calls;
}

}  // namespace drav::app
