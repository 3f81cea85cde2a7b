#pragma once

#include <cstdint>
#include <string>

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
struct WeatherVars {
  // The day's weather: 1 clear ... 6 precipitation and heavy cloud; 0 not yet decided today.
  int16_t GWeatherOptionNumber = 0;
  int16_t GWeatherPermitsFlying = -1;
  int16_t GWeatherAirActivity = 2;
  std::string GWeatherReport;
  int16_t GWeatherReportPending = 0;
  // The day's weather report has been shown (or a weather file replaces it).
  void WeatherReportShown() { GWeatherReportPending = 0; }
  std::string GPrecipIntensity{"Normal"};
  // The season's cloud base under precipitation, in metres, which flights stay below on a day of
  // rain or snow.
  int16_t GPrecipCloudbaseAlt = 0;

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
  // A mission's own weather starts from the default snow and rain animations.
  void DefaultPrecipAnimations() {
    GSnowAnimationSet = "Light Snow";
    GRainAnimationSet = "Rain";
  }

  // Sea state and the day's wind.
  std::string GSeaStateKey{"Sea_LightBreeze"};
  std::string GSeaStateName{"Light Breeze"};
  int16_t GWindMph = 0;
  double GGrassSwaySpeed = 1.0, GGrassSwayAmp = 1.0;

  // The day's looks for the shader settings: the season's sky colours ("R;G;B") and fog layer.
  std::string GSkyboxColour, GSolidSkyboxColour;
  FogLayerValues GFogLayer;
};

}  // namespace drav::weather
