#pragma once
// The day's weather from the historical records of the campaign year (the campaign data's
// Weather\VRTHistoricalWeather<year>.txt): the option number, the briefing's report, the day's
// cancellation by bad weather, the ground cover and the sea state, then the weather file.

#include <cstdint>
#include <functional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/base/CampaignDialogue.h"
#include "manager/shell/settings/SettingsVars.h"
#include "manager/weather/WeatherDay.h"
#include "manager/weather/WeatherReport.h"

namespace drav {

struct RosterVars;

}  // namespace drav

namespace drav::weather {

enum class BadWeatherCancels { kOff, kOn, kOptional };

struct HistoricalRequest {
  DayInputs day;
  int16_t dutyCheck = 0;    // -1: never ask or cancel (the duty roster, the quick-combat launch)
  int16_t statsReport = 0;  // -1: the weather file now, and no cancellation
  BadWeatherCancels cancels = BadWeatherCancels::kOff;
  bool badWeatherAffectsOps = true;
  bool squadronMoving = false;
  bool dynamicWeather = true;
  // The quick-combat screen is up: it shows its own progress, so no busy box.
  bool quickCombatScreen = false;
  // The optional cancellation's question: true flies anyway. Required: WeatherRead refuses an empty
  // one (std::logic_error) before it reads anything.
  std::function<bool(const std::string& question)> confirm;
};

// A weather category chosen for the flight (not "Auto Weather") makes the brief describe it:
// GWeatherReport becomes the category's report in the nation's words. False for any other choice.
bool ChoiceBrief(AppContext& ctx, WeatherVars& w, const std::string& nation,
                 const std::string& weatherChoice);

// Reads the record of the campaign date (GCampaignYear, GCampaignMonth, GCampaignDay) and settles
// the day as the request says, into the weather's own state (the snapshot file sets the roster's
// home cell class); `weatherChoice` is GWeatherChoice. False, with GCriticalFileError
// and the three messages, when the file or the date's record is missing or malformed: then no
// cover, report or weather file is made.
bool WeatherRead(AppContext& ctx, WeatherVars& w, RosterVars& roster, shell::WeatherDayFields& s,
                 const HistoricalRequest& request, std::string& weatherChoice,
                 drav::CampaignDialogue& dialogue, const WeatherFileSteps& steps);

}  // namespace drav::weather
