#pragma once

#include <cstdint>
#include <string>

namespace drav::weather {

// Program-wide variables of the weather generator under their own names. Flags hold -1 / 0.
// Meant to be composed into GlobalVars (the weather entries take it by reference until then).
struct WeatherVars {
  // The day's weather: 1 clear ... 6 precipitation and heavy cloud; 0 not yet decided today.
  int16_t GWeatherOptionNumber = 0;
  int16_t GWeatherPermitsFlying = -1;
  int16_t GWeatherAirActivity = 2;
  std::string GWeatherReport;
  int16_t GWeatherReportPending = 0;
  std::string GPrecipIntensity{"Normal"};

  // Sea state and the day's wind (GMaxWindSpeed and GWindKnots live with the mission world and the
  // planner, which read them).
  std::string GSeaStateKey{"Sea_LightBreeze"};
  std::string GSeaStateName{"Light Breeze"};
  std::string GWindText;
  int16_t GWindMph = 0;
  double GGrassSwaySpeed = 1.0, GGrassSwayAmp = 1.0;
};

}  // namespace drav::weather
