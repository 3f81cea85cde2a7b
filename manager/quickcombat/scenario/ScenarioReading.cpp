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

constexpr const char* kDynamicWeather = "VRTDynamicMissionWeather.xml";

}  // namespace

void VRTPeriodSet::ReadingFailed() {
  Year->SetText(CStr(ctx_.shell.Shell().GCampaignYear));
  Month->SetText(CStr(ctx_.shell.Shell().GCampaignMonth));
  Day->SetText(CStr(ctx_.shell.Shell().GCampaignDay));
  for (QLabel* caption : {Missionname, MissionDescription, MissionOverview, MissionDate}) caption->clear();
}

void VRTPeriodSet::MissionList_Click() {
  ScenarioWeatherFile.clear();
  v_.f_.GScenarioLatitude.clear();
  v_.f_.GScenarioLongitude.clear();
  ScenarioValid = -1;
  for (QLabel* caption : {Missionname, MissionDescription, MissionOverview}) caption->clear();
  ScenarioFilePath = ChosenScenarioPath();
  v_.f_.GMissionFileName = MissionList->Text() + ".xml";

  const auto read = ctx_.files.ReadLines(ScenarioFilePath);
  if (!read.status) {
    ReadingFailed();
    return;
  }
  const ScenarioFile file = ReadScenarioFile(read.value);
  if (file.hasPlayer) {
    st_.squadron.SetPlayerCraft(file.player.craft);
    v_.f_.GPlayerPayloadIdx = file.player.payload;
  }
  if (file.hasWaypoint) {
    v_.f_.GScenarioLatitude = file.waypoint.lat;
    v_.f_.GScenarioLongitude = file.waypoint.lon;
  }
  if (file.otherFormat) {
    MissionOverview->setText(" This is not a DRAV/Q7 compatible Mission!! ");
    ScenarioValid = 0;
    return;
  }
  if (file.damaged) {
    ReadingFailed();
    return;
  }
  try {
    Missionname->setText(files::ToQString(file.title));
    std::string description = file.subtitle;
    MissionDescription->setText(files::ToQString(description));
    MissionOverview->setText(files::ToQString(file.overview));

    // The date, month/day/year; an impossible one is shown, then the reading fails.
    bool dateError = false;
    Day->SetText(CStr(file.day));
    dateError = dateError || file.day > 31;
    Month->SetText(CStr(file.month));
    v_.f_.GScenarioMonth = file.month;
    st_.screen.ChooseSeason(SeasonOfMonth(file.month).value_or("Spring"));
    dateError = dateError || file.month > 12;
    FillWeatherList();
    const int16_t year = file.year, month = file.month;
    Year->SetText(CStr(year));
    MissionDate->setText(files::ToQString(file.date.day + "/" + file.date.month + "/" + file.date.year));
    if (year > 1918 || year < 1914) {
      dateError = true;
      Year->SetText("1917");
    }
    if (year == 1918 && month > 11) {
      dateError = true;
      Month->SetText("11");
    }
    const bool tracer = quickcombat::TracerIssued(CInt(Year->Text()), CInt(Month->Text()));
    st_.campaign.LoadIncendiaryAmmo(tracer);
    if (tracer)
      ShowToggle("IncendiaryOn", "IncendiaryOff");
    else
      ShowToggle("IncendiaryOff", "IncendiaryOn");

    const bool night = IsNightHour(file.hour);
    v_.f_.GNightFacilities = VbFlag(night);
    if (hooks_.SetNightFlight) hooks_.SetNightFlight(night);

    // A scenario without a weather file of its own gets the generated one, in the file too.
    ScenarioWeatherFile = file.weather;
    if (ScenarioWeatherFile.empty() || !ContainsNoCase(ScenarioWeatherFile, ".xml")) {
      ScenarioWeatherFile = kDynamicWeather;
      Poke_Mission_File(kWeatherKeyStart, kWeatherKeyEnd, ScenarioWeatherFile);
    }
    description += "\r\n Scenario Weather: " + WeatherDisplayName(ScenarioWeatherFile);
    MissionDescription->setText(files::ToQString(description));

    UserAircraftData();
    // The player's guns by the date the launch flies.
    quickcombat::MissionFlight(ctx_, st_.own, st_.squadron, {CInt(Year->Text()), CInt(Month->Text())});
    if (dateError) ReadingFailed();
  } catch (const VbError&) {
    ReadingFailed();
  }
}

}  // namespace drav::scenario
