#include "manager/weather/WeatherReport.h"

#include <vector>

#include "manager/base/ShellVars.h"
#include "manager/records/NoticePhoto.h"
#include "manager/weather/SeaState.h"
#include "manager/weather/WeatherDay.h"
#include "platform/runtime/Convert.h"

namespace drav::weather {

namespace {

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

void ShowBox(AppContext& ctx, drav::CampaignDialogue& dialogue, const std::string& heading,
             const std::string& text, const std::string& photo) {
  DialogueHeadingHandOver(ctx.shell).Set(heading);
  if (dialogue.DisplayDialogueData(heading, text, "", photo, 0, "")) dialogue.ShowModal();
}

}  // namespace

bool ShowWeatherBrief(AppContext& ctx, WeatherVars& w, drav::CampaignDialogue& dialogue) {
  const std::string nation = ctx.shell.Shell().GPlayerNation;
  const std::string heading = nation == "Germany" ? "WETTERBERICHT" : "WEATHER BRIEF";
  DialogueHeadingHandOver(ctx.shell).Set(heading);
  w.WeatherReportShown();
  return dialogue.DisplayDialogueData(heading, w.Weather().GWeatherReport, "",
                                      records::PickExistingPhoto(ctx, nation, "Logged", 20), 0, "") &&
         dialogue.ShowModal();
}

void CancelFlights(AppContext& ctx, WeatherVars& w, drav::CampaignDialogue& dialogue,
                   const std::string& reportText) {
  static const char* const kOpenings[][5] = {
      {"Flieger", "Ruhe bitte", "Ihre Aufmerksamkeit, meine Herren", "Before you go", "Ruhe"},
      {"Listen Up Chaps", "Quiet Down Please", "Attention Everyone", "Before you go", "Quiet Now"},
      {"Listen Up Men", "Quiet Down Please", "Attention Everyone", "Before you go", "Quiet Now"}};
  const std::string& nation = ctx.shell.Shell().GPlayerNation;
  const int table = nation == "Germany" ? 0 : nation == "Britain" ? 1 : 2;
  w.CancelFlights(std::string(kOpenings[table][ctx.random.Uniform(0, 5)]) +
                  "! Here is the latest from the local Meteorological Unit: \r\n" + reportText);
  ShowBox(
      ctx, dialogue,
      nation == "Germany" ? "WETTERBERICHT: All Flights Cancelled!" : "WEATHER BRIEF: All Flights Cancelled!",
      w.Weather().GWeatherReport, records::PickExistingPhoto(ctx, nation, "Success", 10));
  w.WeatherReportShown();
}

std::optional<std::string> ChoiceReportLine(const std::string& weatherChoice) {
  static const std::pair<const char*, const char*> kLines[] = {
      {"Good Weather", "Clear or Few Clouds"},
      {"Light Weather", "Scattered or Few Clouds"},
      {"Reasonable Weather", "Partial or Scattered Cloud Cover"},
      {"Heavy Weather", "Overcast, Broken or Partial Cloud Cover"},
      {"Rainy Weather", "Overcast, Broken or Partial Cloud Cover and Rain in places"},
      {"Snowy Weather", "Overcast, Broken or Partial Cloud Cover and Snow in places"},
      {"Winter Stormy Weather",
       "Overcast, Broken or Partial Cloud Cover and Snow/Rain in places with Lighting"},
      {"Summer Stormy Weather", "Overcast, Broken or Partial Cloud Cover and Rain in places with Lighting"},
      {"Morning Foggy Weather", "Morning Fog Patches in places"}};
  for (const auto& [choice, line] : kLines)
    if (weatherChoice == choice) return line;
  return std::nullopt;
}

FogLayerValues DetermineFogSpriteData(sys::Random& random, const FogLayerRanges& r) {
  return {RangeDraw(random, r.fadeInStart.min, r.fadeInStart.max),
          RangeDraw(random, r.fadeInRange.min, r.fadeInRange.max),
          RangeDraw(random, r.fadeOutStart.min, r.fadeOutStart.max),
          RangeDraw(random, r.fadeOutRange.min, r.fadeOutRange.max)};
}

void DrawDayLooks(AppContext& ctx, WeatherVars& w, const std::string& season, int snapshotWindow) {
  const FogLayerValues& old = w.Weather().GFogLayer;
  const auto same = [](int v) { return IntRange{static_cast<int16_t>(v), static_cast<int16_t>(v)}; };
  FogLayerRanges ranges{same(old.fadeInStart), same(old.fadeInRange), same(old.fadeOutStart),
                        same(old.fadeOutRange)};
  SeasonalData data;
  if (data.Load(ctx)) {
    if (const auto general = data.General(ctx, season, snapshotWindow)) {
      w.TakeSeasonLooks(general->skyboxColour, general->solidSkyboxColour, general->precipCloudbaseAlt);
    }
    data.FogLayer(ranges);
  }
  w.TakeFogLayer(DetermineFogSpriteData(ctx.random, ranges));
}

std::optional<WeatherFileClass> GetWeatherClass(AppContext& ctx, const std::string& weatherFileName) {
  const std::string path = ctx.shell.Shell().GCampaignDataPath + "Weather\\FogDensity.txt";
  auto read = ctx.files.ReadLines(path);
  if (!read) {
    CriticalFileErrorFlag(ctx.shell).Raise();
    ctx.dialogs->MsgBox("!!!! FATAL ERROR!: SceneryManager Dynamic Weather Read Fog Density File Error:" +
                        path);
    ctx.runLog->WriteLine("!!!! FATAL ERROR!: SceneryManager Dynamic Weather ReadFog Density File Error: " +
                          path);
    return std::nullopt;
  }
  WeatherFileClass result;
  std::string current;
  for (const std::string& line : read.value) {
    if (line.empty() || Holds(line, "[Fog Haze Density") || Holds(line, "//") || line[0] == '\'') continue;
    if (Holds(line, "[")) {
      for (const char* c : {"Heavy", "Medium", "Light", "Good"})
        if (Holds(line, std::string("[") + c + "]")) current = c;
      if (Holds(line, "[Heavy]")) result.precipIntensity = "Overcast";
      continue;
    }
    const bool matches = Holds(line, ".xml") ? weatherFileName == line : Holds(weatherFileName, line);
    if (!matches) continue;
    result.weatherClass = current;
    if (Holds(weatherFileName, "Rain") || Holds(weatherFileName, "Snow") || Holds(weatherFileName, "Thunder"))
      result.precipIntensity = "Heavy";
    return result;
  }
  ctx.dialogs->MsgBox("Fog Density File Error: Unspecified Weather.xml: " + weatherFileName +
                      " - no Class Found will use 'Good'");
  return result;
}

std::optional<ChosenWeather> EstablishWeatherFileName(AppContext& ctx, WeatherVars& w,
                                                      const shell::WeatherDayFields& s,
                                                      const std::string& weatherChoice, bool statsOn,
                                                      drav::CampaignDialogue& dialogue) {
  ChosenWeather chosen;
  chosen.weatherFileName = weatherChoice;
  chosen.weatherChoiceName = weatherChoice;
  for (std::size_t at; (at = chosen.weatherChoiceName.find(".xml")) != std::string::npos;)
    chosen.weatherChoiceName.erase(at, 4);
  SetSeaState(ctx, w, -1);
  if (statsOn) {
    std::string cover = GroundCoverText(s.Groundseason) + "\r\n";
    if (s.WPrecip) cover += " Front: Snowing\r\n";
    if (s.APrecip) cover += " Front: Sleet\r\n";
    if (s.SPrecip) cover += " Front: Raining\r\n";
    if (s.SpPrecip) cover += " Front: Raining\r\n";
    ShowBox(ctx, dialogue,
            ctx.shell.Shell().GPlayerNation == "Germany" ? "WETTERREPORT" : "WEATHER STATISTICS",
            "Weather File: " + chosen.weatherFileName + "\r\n Sea State: " + w.Weather().GSeaStateName +
                "\r\n Seasonal Cover Type: " + cover,
            records::PickExistingPhoto(ctx, ctx.shell.Shell().GPlayerNation, "Success", 20));
  }
  auto fileClass = GetWeatherClass(ctx, chosen.weatherFileName);
  if (!fileClass) return std::nullopt;
  chosen.fileClass = *fileClass;
  w.TakePrecipIntensity(fileClass->precipIntensity);
  const double swaySpeed = runtime::RoundHalfEven(4 * ctx.random.Rnd() + 6) / 10;
  const double swayAmp = runtime::RoundHalfEven(4 * ctx.random.Rnd() + 6) / 10;
  w.TakeGrassSway(swaySpeed, swayAmp);
  return chosen;
}

}  // namespace drav::weather
