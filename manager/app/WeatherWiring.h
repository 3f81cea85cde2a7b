#pragma once
// The day's weather where the program needs it: the hub's next-mission day runs the day's cycle and
// decides the regions' weather, and the briefing's Fly builds the mission weather file for the
// planned flight and names it to the host.

#include <functional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/base/CampaignDialogue.h"
#include "manager/campaign/NextMissionDay.h"
#include "manager/globals/GlobalVars.h"
#include "manager/weather/DynamicWeather.h"

namespace drav::shell {
class WorkshopSettings;
}

namespace drav::app {

class CampaignFlight;

// The weather calls of the other roads to a flight: the duty roster's (no report, no cancellation),
// a quick combat's launch (the file of the chosen category or weather XML, around the screen's
// place, with its ground cover) and a scenario's launch: the day's historical weather settled (no
// duty check, no report), then either the weather file of a category generated around the
// scenario's first waypoint, or the chosen weather file (GWeatherChoice) named. A quick combat's
// save as a scenario settles the day without building a weather file or showing its statistics.
struct WeatherCalls {
  std::function<void()> rosterGenerate, rosterReadHistorical, quickCombatLaunch, quickCombatSave;
  std::function<void()> scenarioWeatherRead;
  std::function<void(const std::string& weatherType, const std::string& lat, const std::string& lon)>
      scenarioDynamicWeather;
  std::function<void()> scenarioWeatherFile;
};

// The generator's hooks at each build of a weather file: the settings stored, the statistics in the
// campaign dialogue box.
weather::DynamicWeatherHooks DynamicWeatherHooksFor(shell::WorkshopSettings& settings,
                                                    drav::CampaignDialogue& dialogue);

// The program's state as a weather build works on it.
inline weather::DynamicWeatherState DynamicWeatherStateOf(GlobalVars& g) {
  return {.own = g,
          .roster = g,
          .world = g,
          .planner = g,
          .options = g,
          .campaign = g,
          .screen = g,
          .squadron = g,
          .entry = g,
          .quickCombat = g};
}

// Fills the next-mission day's weather hook and the fly path's weather hook; returns the calls of
// the roster, the quick combats and the scenarios.
WeatherCalls ConnectWeather(AppContext& ctx, shell::WorkshopSettings& settings, CampaignFlight& flight,
                            campaign::MissionDayHooks& day, drav::CampaignDialogue& dialogue);

}  // namespace drav::app
