// The scenario screen's reading of the chosen scenario file: what the screen shows of it (title,
// subtitle, overview, date and weather), the date the launch flies (the hidden date lists), the
// season, night, tracer rounds, player craft and weather position of the flight, then the
// player's aircraft and the gun set-up.

#include <QLabel>

#include <vector>

#include "manager/quickcombat/QuickCombatList.h"
#include "manager/quickcombat/ScreenRules.h"
#include "manager/quickcombat/mission/GunSetup.h"
#include "manager/quickcombat/scenario/MissionFilePoke.h"
#include "manager/quickcombat/scenario/ScenarioText.h"
#include "manager/quickcombat/scenario/VRTPeriodSet.h"
#include "platform/files/Win1252.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbError.h"

namespace drav::scenario {

using namespace drav::runtime;

namespace {

constexpr std::size_t kReadLines = 100;
constexpr int kOverviewLines = 11;
constexpr const char* kDynamicWeather = "VRTDynamicMissionWeather.xml";

bool Holds(const std::string& line, std::string_view marker) { return ContainsNoCase(line, marker); }

// Where the reading found its lines (from 1; 0 when not met).
struct MarkedLines {
  std::size_t params = 0, title = 0, subtitle = 0, overview = 0, overviewEnd = 0;
};

}  // namespace

void VRTPeriodSet::ReadingFailed() {
  Year->SetText(CStr(g_.GCampaignYear));
  Month->SetText(CStr(g_.GCampaignMonth));
  Day->SetText(CStr(g_.GCampaignDay));
  for (QLabel* caption : {Missionname, MissionDescription, MissionOverview, MissionDate}) caption->clear();
}

void VRTPeriodSet::MissionList_Click() {
  ScenarioWeatherFile.clear();
  v_.GScenarioLatitude.clear();
  v_.GScenarioLongitude.clear();
  ScenarioValid = -1;
  for (QLabel* caption : {Missionname, MissionDescription, MissionOverview}) caption->clear();
  ScenarioFilePath = ChosenScenarioPath();
  v_.GMissionFileName = MissionList->Text() + ".xml";

  const auto read = ctx_.files.ReadLines(ScenarioFilePath);
  if (!read.status) {
    ReadingFailed();
    return;
  }
  const std::vector<std::string>& file = read.value;
  try {
    // The lines up to the first waypoint, which must stand within the first hundred.
    MarkedLines at;
    bool waypoint = false;
    for (std::size_t i = 1; i <= file.size() && i <= kReadLines && !waypoint; ++i) {
      const std::string& line = file[i - 1];
      if (Holds(line, "<Params")) {
        if (!IsCurrentVersion(line)) {
          MissionOverview->setText(" This is not a DRAV/Q7 compatible Mission!! ");
          ScenarioValid = 0;
          return;
        }
        at.params = i;
      }
      if (Holds(line, "<Title")) at.title = i;
      if (Holds(line, "<SubTitle")) at.subtitle = i;
      if (Holds(line, "<Overview")) at.overview = i;
      if (Holds(line, "</Overview")) at.overviewEnd = i;
      if (Holds(line, "IsPlayer")) {
        const PlayerUnit unit = PlayerUnitOf(line);
        g_.GPlayerCraft = unit.craft;
        v_.GPlayerPayloadIdx = unit.payload;
      }
      if (Holds(line, "<Waypoint Type=")) {
        const WaypointPosition p = WaypointPositionOf(line);
        v_.GScenarioLatitude = p.lat;
        v_.GScenarioLongitude = p.lon;
        waypoint = true;
      }
    }
    if (!waypoint || at.params == 0 || at.title == 0 || at.subtitle == 0 || at.overview == 0)
      throw VbError(VbErrorCode::kSubscriptOutOfRange, "scenario file without its opening lines");
    const auto line = [&](std::size_t i) -> const std::string& { return file[i - 1]; };

    Missionname->setText(files::ToQString(ElementText(line(at.title))));
    std::string description = ElementText(line(at.subtitle));
    MissionDescription->setText(files::ToQString(description));
    std::string overview = ElementText(line(at.overview));
    for (std::size_t i = at.overview + 1; i <= at.overviewEnd && i <= at.overview + kOverviewLines; ++i)
      overview += ".  " + OverviewPiece(line(i));
    MissionOverview->setText(files::ToQString(overview));

    // The date, month/day/year; an impossible one is shown, then the reading fails.
    const std::string& params = line(at.params);
    const DateTexts date = DateTextsOf(ParamsValue(params, "Date=", "Time="));
    bool dateError = false;
    const int16_t day = CInt(date.day);
    Day->SetText(CStr(day));
    dateError = dateError || day > 31;
    const int16_t month = CInt(date.month);
    Month->SetText(CStr(month));
    v_.GScenarioMonth = month;
    g_.GSeason = SeasonOfMonth(month).value_or("Spring");
    dateError = dateError || month > 12;
    FillWeatherList();
    const int16_t year = CInt(date.year);
    Year->SetText(CStr(year));
    MissionDate->setText(files::ToQString(date.day + "/" + date.month + "/" + date.year));
    if (year > 1918 || year < 1914) {
      dateError = true;
      Year->SetText("1917");
    }
    if (year == 1918 && month > 11) {
      dateError = true;
      Month->SetText("11");
    }
    const bool tracer = quickcombat::TracerIssued(CInt(Year->Text()), CInt(Month->Text()));
    g_.GIncendiaryAmmo = VbFlag(tracer);
    if (tracer)
      ShowToggle("IncendiaryOn", "IncendiaryOff");
    else
      ShowToggle("IncendiaryOff", "IncendiaryOn");

    const bool night = IsNightHour(HourOf(ParamsValue(params, "Time=", "Weather=")));
    v_.GNightFacilities = VbFlag(night);
    if (hooks_.SetNightFlight) hooks_.SetNightFlight(night);

    // A scenario without a weather file of its own gets the generated one, in the file too.
    ScenarioWeatherFile = ParamsValue(params, "Weather=", "Multiplayer=");
    if (ScenarioWeatherFile.empty() || !ContainsNoCase(ScenarioWeatherFile, ".xml")) {
      ScenarioWeatherFile = kDynamicWeather;
      Poke_Mission_File(kWeatherKeyStart, kWeatherKeyEnd, ScenarioWeatherFile);
    }
    description += "\r\n Scenario Weather: " + WeatherDisplayName(ScenarioWeatherFile);
    MissionDescription->setText(files::ToQString(description));

    UserAircraftData();
    // The player's guns by the date the launch flies.
    quickcombat::MissionFlight(ctx_, {CInt(Year->Text()), CInt(Month->Text())});
    if (dateError) ReadingFailed();
  } catch (const VbError&) {
    ReadingFailed();
  }
}

}  // namespace drav::scenario
