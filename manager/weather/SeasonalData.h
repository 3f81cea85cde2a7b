#pragma once
// The seasonal weather data (the campaign data's Weather\SeasonalWeather.txt): read once into its
// key lines, then asked by kind. A value that is missing or malformed is the file's failure: the
// critical box, the run-log line and GCriticalFileError.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::weather {

// A pick between min and max as the whole generator makes it: min + round-half-even((max - min) r
// + 1) when max > min, else min; so the result can exceed max by one.
int RangeDraw(sys::Random& random, int min, int max);

struct IntRange {
  int16_t min = -1, max = -1;
};

// "SeasonWeatherGeneral" for a season and a snapshot time window (0 to 11).
struct SeasonGeneral {
  std::string skyboxColour, solidSkyboxColour;  // "R;G;B"
  IntRange prevailingWindDirection;
  int16_t fogTODValue = -1, stormTODValue = -1;
  int16_t clearAirTurbulenceMax = -1, inCloudTurbulenceMax = -1, precipCloudbaseAlt = -1;
};

// "SeasonWeatherClass" for a season and a weather class.
struct SeasonClass {
  double fogDensityMin = -1.0, fogDensityMax = -1.0;
  std::string fogColour;
  IntRange windSpeed, windDirection;  // metres per second, degrees
};

// "FogLayer": a range the file leaves out keeps the caller's old values.
struct FogLayerRanges {
  IntRange fadeInStart{0, 0}, fadeInRange{0, 0}, fadeOutStart{0, 0}, fadeOutRange{0, 0};
};

// The class name the data is keyed by: "SPrecip" and "WPrecip" read the "Heavy" keys.
std::string DataClassName(const std::string& weatherClass);

class SeasonalData {
 public:
  // Reads GCampaignDataPath + "Weather\SeasonalWeather.txt"; false (reported) when it cannot.
  bool Load(AppContext& ctx);
  const std::string& Path() const { return path_; }

  // Each reports the failure and returns nothing when a value is missing or malformed.
  std::optional<SeasonGeneral> General(AppContext& ctx, const std::string& season, int snapshotWindow) const;
  std::optional<SeasonClass> Class(AppContext& ctx, const std::string& season,
                                   const std::string& weatherClass) const;
  void FogLayer(FogLayerRanges& ranges) const;
  // `kind` is one of Storms, Overcast, Fog, Clear, Few, Scattered, Partial, Broken, Rain.
  std::optional<int16_t> SuperCellSize(AppContext& ctx, const std::string& kind,
                                       int16_t weatherSystemSize) const;
  // The weather cell's edge in minutes of arc: 60 with cloud variability 1, else 30.
  static int16_t CellMinutes(int16_t cloudVariability) { return cloudVariability == 1 ? 60 : 30; }

 private:
  // The value of the last key line holding `key` (and not `unless`), between the first ":" and
  // the next.
  std::optional<std::string> Value(const std::string& key, const std::string& unless = {}) const;
  void Fail(AppContext& ctx) const;

  std::string path_;
  std::vector<std::string> lines_;  // the key lines, comments and headings left out
  std::string lastLine_;            // the file's last line, shown in the failure box
};

}  // namespace drav::weather
