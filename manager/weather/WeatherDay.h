#pragma once
// The daily weather cycle: per season, quiet days, a front forecast two days ahead, days under the
// front and, in autumn and winter, a thaw. Its state lives in the settings store's weather keys
// (shell::WeatherDayFields), so it survives restarts; the day's results land in WeatherVars.

#include <cstdint>
#include <functional>
#include <string>

#include "manager/shell/settings/SettingsVars.h"
#include "manager/weather/WeatherVars.h"
#include "platform/system/Random.h"

namespace drav::weather {

// The eight ground covers (Groundseason 1 to 8).
enum class GroundCover : int16_t {
  kSpring = 1,
  kSummer,
  kAutumn,
  kAutumnSnow,
  kWinter,
  kWinterLight,
  kWinterMed,
  kWinterFull
};

// Sets Groundseason and the fifteen scenery and texture flags of the cover.
void SetGroundCover(shell::WeatherDayFields& s, GroundCover cover);
// "Spring", "Summer", "Autumn", "Autumn + Snow", "Winter", "Winter Light", "Winter Med",
// "Winter Full"; empty for another number.
std::string GroundCoverText(int16_t groundseason);

// What the day's call reads besides the cycle state.
struct DayInputs {
  std::string season;  // "Spring", "Summer", "Autumn"; anything else runs winter
  std::string playerNation;
  int16_t qcMode = 0;
  int16_t customMissionMode = 0;
  std::string qcSnowCover{"None"};  // "None", "No Snow", "Light Snow", "Medium Snow", "Full Snow"
  int16_t snapshotWindow = 0;       // the campaign's, which picks the seasonal data's sky and fog
};

// Advances the season's cycle by one day: the option number, the ground cover, the sea state, the
// air activity and, when something changes, the forecast and the report. Every draw comes from
// `random`, which the program seeds once.
void AdvanceWeatherDay(shell::WeatherDayFields& s, WeatherVars& w, const DayInputs& in, sys::Random& random);

// The quick combat's chosen snow cover (in quick-combat mode only, and only where the season
// allows it: winter any of the four, autumn none or light).
void QuickCombatSnow(shell::WeatherDayFields& s, const DayInputs& in);

// Zeroes the twenty cycle counters and flags (a new pilot's weather starts over).
void WeatherResetNow(shell::WeatherDayFields& s);

// Where the day's weather goes next: the mission weather file builder for a generated choice, the
// chosen-file path for a weather XML file name. Both are required: WeatherGen and WeatherRead refuse
// an empty one (std::logic_error naming it) before they change anything.
struct WeatherFileSteps {
  std::function<void(int16_t report, const std::string& weatherType)> makeDynamicWeatherFile;
  std::function<void()> establishWeatherFileName;
};
// The steps of a day whose file is built afterwards, once (the Fly's settling): neither runs.
inline WeatherFileSteps NoFileStep() {
  return {[](int16_t, const std::string&) {}, [] {}};
}
// Throws std::logic_error naming the first empty step.
void RequireFileSteps(const WeatherFileSteps& steps);

// The whole day call: advances the cycle, then settles the weather file. `weatherChoice` is the
// chosen weather (GWeatherChoice: "Auto Weather", a category such as "Rainy Weather", "None" or a
// weather XML file name); an empty choice becomes "Auto Weather". `statsReport` -1 asks the builder
// for the file now.
void WeatherGen(shell::WeatherDayFields& s, WeatherVars& w, const DayInputs& in, sys::Random& random,
                std::string& weatherChoice, int16_t statsReport, bool dynamicWeather,
                const WeatherFileSteps& steps);

}  // namespace drav::weather
