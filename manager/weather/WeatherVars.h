#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace drav::weather {

// The day's four fog layer values, drawn from the season's ranges.
struct FogLayerValues {
  int fadeInStart = 0, fadeInRange = 0, fadeOutStart = 0, fadeOutRange = 0;
};

// Program-wide variables of the weather generator under their own names, one share of the program's state.
// Flags hold -1 / 0. What others already name is written under their names: the weather choice
// (GWeatherChoice, the screens'), the day's wind at the base (GMaxWindSpeed, the mission world's),
// its knots and words (GWindKnots and GWindDescription, the planner's), the home class
// (GWeatherPrecip, the roster's) and the mission's weather file and its name (GWeatherFileName and
// GWeatherName, the hand-over's, which the fly path sets from the built file).
struct WeatherFields {
  // The day's weather: 1 clear ... 6 precipitation and heavy cloud; 0 not yet decided today.
  int16_t GWeatherOptionNumber = 0;
  int16_t GWeatherPermitsFlying = -1;
  int16_t GWeatherAirActivity = 2;
  std::string GWeatherReport;
  int16_t GWeatherReportPending = 0;
  std::string GPrecipIntensity{"Normal"};

  // The target region's weather and the two regions' report texts of the last build.
  int16_t GTargetWeatherOptionNumber = 0;
  std::string GTargetWeatherPrecip;
  std::string GHomeWeatherText, GTargetWeatherText;
  // The cover text of the last build's statistics.
  std::string GSeasonalCoverText;

  // The precipitation animations of the mission's weather.
  std::string GPrecipAnimType{"Rain"};
  std::string GSnowAnimationSet{"Light Snow"};
  std::string GRainAnimationSet{"Rain"};

  // Sea state and the day's wind.
  std::string GSeaStateKey{"Sea_LightBreeze"};
  std::string GSeaStateName{"Light Breeze"};
  int16_t GWindMph = 0;
  double GGrassSwaySpeed = 1.0, GGrassSwayAmp = 1.0;

  // The day's looks for the shader settings: the season's sky colours ("R;G;B") and fog layer.
  std::string GSkyboxColour, GSolidSkyboxColour;
  FogLayerValues GFogLayer;
  // The season's cloud base under precipitation, in metres: flights in poor weather keep below it.
  int16_t GPrecipCloudbaseAlt = 0;
};

// The weather's code changes these only through the named operations; everyone reads them through
// Weather().
class WeatherVars {
 public:
  const WeatherFields& Weather() const { return f_; }

  // ---- The day's weather and its report.
  // A new day starts with normal precipitation, flying allowed and no report to show.
  void BeginTheDay() {
    f_.GPrecipIntensity = "Normal";
    f_.GWeatherPermitsFlying = -1;
    f_.GWeatherReportPending = 0;
  }
  // The day's weather option (1 clear ... 6), of the home region or of the target region.
  void ChooseWeatherOption(int16_t option) { f_.GWeatherOptionNumber = option; }
  void ChooseTargetWeatherOption(int16_t option) { f_.GTargetWeatherOptionNumber = option; }
  // The day's air activity (0 none, 1 reduced, 2 normal).
  void TakeAirActivity(int16_t activity) { f_.GWeatherAirActivity = activity; }
  // The day's report, to be shown at the next briefing or not.
  void Report(std::string text, bool toBeShown) {
    f_.GWeatherReport = std::move(text);
    f_.GWeatherReportPending = toBeShown ? -1 : 0;
  }
  // The report in other words (framed with an opening and a closing, or the chosen weather's line).
  void Reword(std::string text) { f_.GWeatherReport = std::move(text); }
  // The day's weather report is not (or no longer) to be shown: it has been shown, a weather file
  // replaces it, or the day has nothing to tell.
  void WeatherReportShown() { f_.GWeatherReportPending = 0; }
  // The weather cancels the day's flights, with the report that says so.
  void CancelFlights(std::string report) {
    f_.GWeatherPermitsFlying = 0;
    f_.GWeatherReport = std::move(report);
  }

  // ---- The day's looks.
  // The season's sky colours and its cloud base under precipitation.
  void TakeSeasonLooks(std::string skybox, std::string solidSkybox, int16_t precipCloudbaseAlt) {
    f_.GSkyboxColour = std::move(skybox);
    f_.GSolidSkyboxColour = std::move(solidSkybox);
    f_.GPrecipCloudbaseAlt = precipCloudbaseAlt;
  }
  void TakeFogLayer(FogLayerValues fog) { f_.GFogLayer = fog; }
  // The precipitation of the weather file the flight flies, and the grass's sway under its wind.
  void TakePrecipIntensity(std::string intensity) { f_.GPrecipIntensity = std::move(intensity); }
  void TakeGrassSway(double speed, double amp) {
    f_.GGrassSwaySpeed = speed;
    f_.GGrassSwayAmp = amp;
  }

  // ---- The regions of the mission's weather.
  // The target region's weather class.
  void TakeTargetWeatherClass(std::string weatherClass) { f_.GTargetWeatherPrecip = std::move(weatherClass); }
  // A region's class and report text: the target's, or the home region's text and precipitation.
  void TakeTargetWeather(std::string weatherClass, std::string text) {
    f_.GTargetWeatherPrecip = std::move(weatherClass);
    f_.GTargetWeatherText = std::move(text);
  }
  void TakeHomeWeather(std::string text, std::string intensity) {
    f_.GHomeWeatherText = std::move(text);
    f_.GPrecipIntensity = std::move(intensity);
  }
  // Storms or morning fog drawn for the home region add to its text.
  void AddToHomeWeatherText(const std::string& words) { f_.GHomeWeatherText += words; }
  void TakeSeasonalCoverText(std::string text) { f_.GSeasonalCoverText = std::move(text); }
  // The day's wind at the base in miles an hour.
  void TakeWindMph(int16_t mph) { f_.GWindMph = mph; }
  // The sea state drawn for the wind, then the word the host reads for it.
  void TakeSeaState(std::string key, std::string name) {
    f_.GSeaStateKey = std::move(key);
    f_.GSeaStateName = std::move(name);
  }
  void TakeSeaStateWord(std::string word) { f_.GSeaStateKey = std::move(word); }

  // ---- The precipitation animations.
  // A mission's own weather starts from the default snow and rain animations.
  void DefaultPrecipAnimations() {
    f_.GSnowAnimationSet = "Light Snow";
    f_.GRainAnimationSet = "Rain";
  }
  // A weather file's snow or rain animation set.
  void ChooseSnowAnimations(std::string set) {
    f_.GPrecipAnimType = "Snow";
    f_.GSnowAnimationSet = std::move(set);
  }
  void ChooseRainAnimations(std::string set) {
    f_.GPrecipAnimType = "Rain";
    f_.GRainAnimationSet = std::move(set);
  }
  // The animations forced to one type with the default sets.
  void ForceAnimations(bool snow) {
    f_.GPrecipAnimType = snow ? "Snow" : "Rain";
    DefaultPrecipAnimations();
  }

 private:
  WeatherFields f_;
};

}  // namespace drav::weather
