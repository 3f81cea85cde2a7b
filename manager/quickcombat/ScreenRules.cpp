#include "manager/quickcombat/ScreenRules.h"

#include <array>

#include "manager/campaign/CampaignDates.h"
#include "manager/maps/MapView.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "manager/quickcombat/FlightTypes.h"
#include "manager/quickcombat/RegionTargets.h"
#include "manager/records/LatLonText.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::quickcombat {

using runtime::ContainsNoCase;

ScreenScale LoadScale(int screenWidth, int screenHeight, int innerWidth) {
  ScreenScale s{static_cast<float>(screenWidth / 1024.0), static_cast<float>(screenHeight / 768.0)};
  if (innerWidth > 1030) {
    s.x = static_cast<float>(screenWidth / 1024.0 * 0.8);
    s.y = static_cast<float>(screenHeight / 768.0 * 0.8);
  }
  return s;
}

ClockTime StartTime(int16_t hour, int16_t minute) {
  ClockTime t{hour, static_cast<int16_t>(runtime::CInt(minute / 5.0) * 5)};
  if (t.minute == 60) {
    t.minute = 0;
    t.hour = static_cast<int16_t>(t.hour + 1);
    if (t.hour == 24) t.hour = 0;
  }
  if (t.minute < 0) t.minute = 0;
  return t;
}

std::optional<std::string> MapPeriod(int16_t year, int16_t month) {
  if (year < 1914 || year > 1918) return std::nullopt;
  return missiongen::PeriodKey(year, month);
}

std::optional<std::string> OwnershipPeriod(int16_t year, int16_t month) {
  if (year == 1917) return std::string("1917+6");
  return MapPeriod(year, month);
}

bool TracerIssued(int16_t year, int16_t month) { return campaign::IncendiaryRoundsIssued(year, month); }

std::optional<TypeSetUp> TypeSetUpOf(int16_t code) {
  const auto& types = FlightTypes();
  if (code < 0 || code >= static_cast<int16_t>(types.size())) return std::nullopt;
  const FlightType& t = types[static_cast<std::size_t>(code)];
  return TypeSetUp{t.text, t.enemySide, t.situationEnabled, t.targetType, t.targetKind};
}

std::optional<int> RegionPosition(std::string_view region) { return RegionIndex(region); }

std::string PilotCaption(const std::string& rank, const std::string& first, const std::string& last) {
  return rank + " " + first + " " + last;
}

std::string SquadronHeading(bool inTraining, const std::string& displayName, const std::string& squadron,
                            const std::string& roleTitle) {
  if (inTraining) return "In Training";
  return (displayName.size() < 20 ? displayName : squadron) + " - " + roleTitle;
}

NationList EnemyNations(std::string_view playerSide, const std::vector<std::string>& allied,
                        int16_t alliedCount, const std::vector<std::string>& central, int16_t centralCount) {
  const bool allies = playerSide == "Allied";
  const std::vector<std::string>& names = allies ? central : allied;
  const int16_t count = allies ? centralCount : alliedCount;
  NationList out;
  for (int16_t k = 0; k < count; ++k) {
    if (static_cast<std::size_t>(k) >= names.size()) {
      out.complete = false;
      break;
    }
    out.names.push_back(names[static_cast<std::size_t>(k)]);
  }
  return out;
}

bool ShowsEnemyNation(std::string_view typeText, std::string_view nationText) {
  return typeText != kFreeFlight && nationText != "Select" && nationText != "None";
}

GroundCovers GroundCoversOf(std::string_view season) {
  if (season == "Winter")
    return {{"Snow by Weather", "No Snow", "Light Snow", "Full Snow"}, "Snow by Weather"};
  if (season == "Autumn") return {{"Snow by Weather", "No Snow", "Light Snow"}, "Snow by Weather"};
  if (season == "Spring" || season == "Summer") return {{"No Snow in this Season"}, "No Snow in this Season"};
  return {{"Snow by Weather"}, "Snow by Weather"};
}

std::optional<int16_t> SeasonMonth(std::string_view season) {
  if (season == "Winter") return int16_t{1};
  if (season == "Spring") return int16_t{4};
  if (season == "Summer") return int16_t{7};
  if (season == "Autumn") return int16_t{10};
  return std::nullopt;
}

std::optional<int16_t> SeasonTypeOf(std::string_view season) {
  if (season == "Winter" || season == "Autumn") return int16_t{1};
  if (season == "Spring" || season == "Summer") return int16_t{0};
  return std::nullopt;
}

std::vector<std::string> FixedWeathers(std::string_view season) {
  const bool cold = season == "Autumn" || season == "Winter";
  const bool warm = season == "Spring" || season == "Summer";
  std::vector<std::string> out{"Auto Weather",       "Good Weather",  "Light Weather",
                               "Reasonable Weather", "Heavy Weather", "Rainy Weather"};
  if (cold) {
    out.emplace_back("Snowy Weather");
    out.emplace_back("Winter Stormy Weather");
  }
  if (warm) out.emplace_back("Summer Stormy Weather");
  out.emplace_back("Morning Foggy Weather");
  return out;
}

std::optional<std::string> WeatherFileEntry(std::string_view fileName, std::string_view season) {
  if (!ContainsNoCase(fileName, "JDX_") || ContainsNoCase(fileName, "Vrt_")) return std::nullopt;
  for (std::string_view word : {"VRTDynamic", "test", "box", "Thick Sky"})
    if (ContainsNoCase(fileName, word)) return std::nullopt;
  if (!ContainsNoCase(fileName, season) && !ContainsNoCase(fileName, "Clear Day")) return std::nullopt;
  std::string entry = runtime::Replace(fileName, "JDX_", "");
  entry = runtime::Replace(entry, ".xml", "");
  return runtime::Replace(entry, ".XML", "");
}

std::string WeatherChoiceOf(std::string_view entry) {
  if (entry.find(" Weather") != std::string_view::npos) return std::string(entry);
  return "JDX_" + std::string(entry) + ".xml";
}

std::optional<ClockTime> FoggyStartTime(std::string_view entry, std::string_view season) {
  if (entry.find("Misty Morning") == std::string_view::npos && entry != "Morning Foggy Weather")
    return std::nullopt;
  if (season == "Spring" || season == "Summer") return ClockTime{5, 0};
  return ClockTime{7, 30};
}

LocationPoint LocationMapPoint(std::string& latitude, std::string& longitude) {
  const double lat = records::SimLatLonToDegrees(latitude, false);
  double lon = records::SimLatLonToDegrees(longitude, false);
  if (longitude.find_first_of("Ww") != std::string::npos) lon = -lon;
  const maps::MapPoint p = maps::DegreesToMapXY(lat, lon);
  return {p.x, p.y};
}

LocationIcon LocationIconOf(std::string_view typeText, bool isSight) {
  if (typeText == "Ground Forces") return {"Troops.bmp", true};
  if (typeText == "Railyards") return {"train.bmp", false};
  if (typeText == "Observation Balloons") return {"balloon.bmp", true};
  if (typeText == "Turkey Shoot" || typeText == "Combat Flight" || typeText == kFreeFlight ||
      typeText == "Airfields")
    return {isSight ? "Factory.bmp" : "Airfield.bmp", true};
  if (typeText == "Factories") return {"Factory.bmp", false};
  if (typeText == "Over The Lines") return {"Troops.bmp", false};
  return {nullptr, true};
}

int LabelShift(std::size_t length, int characterWidth) {
  return runtime::CInt(static_cast<double>(length) / 2.0 * characterWidth);
}

}  // namespace drav::quickcombat
