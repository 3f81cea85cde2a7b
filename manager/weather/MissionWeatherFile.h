#pragma once
// The mission weather file, the installation's Weather\VRTDynamicMissionWeather.xml: one weather
// object per occupied cell of the grid, with the cloud layers of the weather files the cells
// name. Built whole in memory and written through a temporary file, so a failed build leaves the
// old file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/weather/CloudAltitudes.h"
#include "manager/weather/WeatherClasses.h"
#include "manager/weather/WeatherGrid.h"

namespace drav::weather {

inline constexpr const char* kMissionWeatherFileName = "VRTDynamicMissionWeather.xml";
inline constexpr std::size_t kMaxMissionWeatherLines = 64000;

// The value of `attribute` (a name followed by "=" and a double quote) in one XML line: the text
// after it up to the next double quote or the end of the line; nothing when the line lacks it.
std::optional<std::string> ReadXmlVariable(const std::string& line, const std::string& attribute);
// The line with that value replaced by a whole number; nothing when the line lacks it.
std::optional<std::string> PokeXmlVariable(const std::string& line, const std::string& attribute, long value);

struct MissionWeatherInputs {
  std::string season;
  std::string backgroundFogColour;  // the home class's fog colour
  bool windOn = true;
  int16_t windSetting = 10;   // 0 to 10: the share of the cells' wind that blows
  int16_t cloudDensity = 10;  // 1 to 10: the share of the files' cloud counts
  // The altitude band of a cloud type, drawn for a layer's cloud file (CloudAltitudes::Draw for
  // the season). Required: the build refuses an empty one (std::logic_error) before it starts.
  std::function<CloudBand(const std::string& weatherFile, const std::string& cloudFile)> cloudAltitudes;
};

// The failure of a build (GCriticalFileError, run-log line and box), naming the weather file opened
// last, or the mission weather file.
void ReportWeatherBuildFailure(AppContext& ctx, const std::string& path);

// Builds the lines of the file from the grid; nothing (reported: GCriticalFileError, box and
// run-log line) when a weather, class or group file fails or the file would grow past 64000 lines.
std::optional<std::vector<std::string>> BuildMissionWeatherLines(AppContext& ctx, const WeatherGrid& grid,
                                                                 const MissionWeatherInputs& in,
                                                                 WeatherClasses& classes);

// Builds and writes GInstallPath + "Weather\VRTDynamicMissionWeather.xml" (which must exist).
// False, with the old file as it was, on any failure.
bool WriteMissionWeatherFile(AppContext& ctx, const WeatherGrid& grid, const MissionWeatherInputs& in,
                             WeatherClasses& classes);

}  // namespace drav::weather
