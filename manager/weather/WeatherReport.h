#pragma once
// What the player reads of the day's weather and the chosen-file path: the weather brief and the
// cancellation in the campaign dialogue box, the statistics box, the report line of a chosen
// weather, the day's fog layer values and the weather class of a weather file.

#include <cstdint>
#include <optional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/base/CampaignDialogue.h"
#include "manager/shell/settings/SettingsVars.h"
#include "manager/weather/SeasonalData.h"
#include "manager/weather/WeatherVars.h"

namespace drav::weather {

// The pending weather report in the campaign dialogue box: "WEATHER BRIEF" ("WETTERBERICHT" for
// Germany) with a Logged photo. Clears GWeatherReportPending. False when the box cannot be shown.
bool ShowWeatherBrief(AppContext& ctx, WeatherVars& w, drav::CampaignDialogue& dialogue);

// The day's flights called off by the weather: GWeatherPermitsFlying 0, the report wrapped with an
// opening and shown as "WEATHER BRIEF: All Flights Cancelled!" with a Success photo.
void CancelFlights(AppContext& ctx, WeatherVars& w, drav::CampaignDialogue& dialogue,
                   const std::string& reportText);

// The report line of a chosen weather category ("Rainy Weather" ...); nothing for another choice.
std::optional<std::string> ChoiceReportLine(const std::string& weatherChoice);

// The day's four fog layer values drawn from the seasonal ranges (no upper clamp).
FogLayerValues DetermineFogSpriteData(sys::Random& random, const FogLayerRanges& ranges);

// What each day's weather reads first from the seasonal data of `season` for the campaign's
// snapshot window: the sky colours (GSkyboxColour, GSolidSkyboxColour), the fog layer (GFogLayer)
// and the cloud base under precipitation (GPrecipCloudbaseAlt), a range the data leaves out keeping the old
// value. Data that cannot be read or a bad colour is reported by the reader and leaves the values as they
// were.
void DrawDayLooks(AppContext& ctx, WeatherVars& w, const std::string& season, int snapshotWindow);

// The weather class of a weather file from the campaign data's Weather\FogDensity.txt, and the
// precipitation intensity it implies. Nothing (reported) when the file cannot be read; class
// "Good" with a box when no line names the file.
struct WeatherFileClass {
  std::string weatherClass{"Good"};
  std::string precipIntensity{"Normal"};
};
std::optional<WeatherFileClass> GetWeatherClass(AppContext& ctx, const std::string& weatherFileName);

// The chosen-file path: the chosen weather XML becomes the mission's weather file with a random
// sea state; the statistics box when `statsOn`. Returns the file's class; nothing on a failure.
struct ChosenWeather {
  std::string weatherFileName, weatherChoiceName;
  WeatherFileClass fileClass;
};
std::optional<ChosenWeather> EstablishWeatherFileName(AppContext& ctx, WeatherVars& w,
                                                      const shell::WeatherDayFields& s,
                                                      const std::string& weatherChoice, bool statsOn,
                                                      drav::CampaignDialogue& dialogue);

}  // namespace drav::weather
