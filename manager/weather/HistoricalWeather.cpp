#include "manager/weather/HistoricalWeather.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "manager/base/RecordFileReader.h"
#include "manager/base/RequiredHook.h"
#include "manager/base/ShellVars.h"
#include "manager/records/RosterVars.h"
#include "manager/weather/SeasonalData.h"
#include "manager/weather/SnapshotFile.h"
#include "manager/weather/WeatherReport.h"
#include "manager/weather/WeatherVars.h"
#include "platform/runtime/Convert.h"

namespace drav::weather {

namespace {

struct RecordFailure {
  std::string lastLine;
  int record = 0;
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// "None", "Light", "Medium" or "Heavy", the first found in the line in that order; else the line.
std::string Word(const std::string& line) {
  const std::string lower = Lower(line);
  for (const char* word : {"None", "Light", "Medium", "Heavy"})
    if (lower.find(Lower(word)) != std::string::npos) return word;
  return line;
}

const char* OptionLine(int option) {
  switch (option) {
    case 1:
      return "Weather : Good with Clear skies or Few clouds.";
    case 2:
      return "Weather : Scattered or Few clouds.";
    case 3:
      return "Weather : Partial or Scattered cloud cover.";
    case 4:
      return "Weather : Overcast, Broken or Partial cloud Cover.";
    case 5:
      return "Weather : Variable cloud cover with possible rain.";
    case 6:
      return "Weather : Precipitation and heavy cloud cover.";
    default:
      return "Weather : Good.";
  }
}

struct Texts {
  std::array<const char*, 5> openings, closings;
};

Texts TextsOf(const std::string& nation) {
  if (nation == "Germany")
    return {{"Flieger", "Ruhe bitte", "Ihre Aufmerksamkeit, meine Herren", "Before you go", "Ruhe"},
            {"Viel Glueck!", "Gute Jagd!",
             "Seien sie vorsichtig da draussen! Feindliche Aktivitaeten sind sehr hoch!", "Wegtreten!",
             "Meine Herren! Seien sie wachsam und halten sie stets Ausschau nach dem Feind!"}};
  return {{nation == "Britain" ? "Listen Up Chaps" : "Listen Up Men", "Quiet Down Please",
           "Attention Everyone", "Before you go", "Quiet Now"},
          {"Good Luck and God Speed!", "Good Hunting Chaps!",
           "Be careful out there - enemy activity has been particularly heavy of late. ", "Carry On!",
           "Remember Chaps be on a constant look out for the enemy!"}};
}

}  // namespace

bool ChoiceBrief(AppContext& ctx, WeatherVars& w, const std::string& nation,
                 const std::string& weatherChoice) {
  if (weatherChoice == "Auto Weather") return false;
  const auto line = ChoiceReportLine(weatherChoice);
  if (!line) return false;
  const Texts texts = TextsOf(nation);
  const int i = ctx.random.Uniform(0, 5), j = ctx.random.Uniform(0, 5);
  w.Reword(std::string(texts.openings[i]) + "!\r\n Here is the latest from the local Meteorological Unit: " +
           *line + ". \r\n" + texts.closings[j]);
  return true;
}

bool WeatherRead(AppContext& ctx, WeatherVars& w, RosterVars& roster, shell::WeatherDayFields& s,
                 const HistoricalRequest& request, std::string& weatherChoice,
                 drav::CampaignDialogue& dialogue, const WeatherFileSteps& steps) {
  (void)Required(request.confirm, "HistoricalRequest: confirm");
  RequireFileSteps(steps);
  const DayInputs& in = request.day;
  const std::string path = ctx.shell.Shell().GCampaignDataPath + "Weather\\VRTHistoricalWeather" +
                           std::to_string(ctx.shell.Shell().GCampaignYear) + ".txt";
  if (!request.quickCombatScreen) ctx.dialogs->ShowBusy("Checking Historical Weather");
  DrawDayLooks(ctx, w, in.season, in.snapshotWindow);
  w.BeginTheDay();
  s.Groundseason = 0;
  int stage = 0;
  std::string description, precip, snow;
  RecordFileReader reader(ctx);
  try {
    if (!reader.Open(path, false)) throw RecordFailure{};
    stage = 1;
    const auto whole = [&reader](int field) {
      const auto n = runtime::TryCInt(reader.Field(field));
      if (!n) throw RecordFailure{reader.Field(field), reader.RecordNumber()};
      return static_cast<int>(*n);
    };
    if (reader.LinesPerRecord() < 12) throw RecordFailure{reader.CountText()};
    const auto today =
        std::make_tuple(int{ctx.shell.Shell().GCampaignYear}, int{ctx.shell.Shell().GCampaignMonth},
                        int{ctx.shell.Shell().GCampaignDay});
    bool found = false;
    for (int n = 1; n <= reader.Count() && !found; ++n) {
      if (reader.ReadRecord() != RecordRead::kDone || !reader.RecordEndsWell())
        throw RecordFailure{reader.EorCheckLine(), reader.RecordNumber()};
      stage = 2;
      found = std::make_tuple(whole(5), whole(4), whole(3)) >= today;
    }
    if (!found) throw RecordFailure{reader.EorCheckLine(), reader.RecordNumber()};
    stage = 3;
    w.ChooseWeatherOption(static_cast<int16_t>(whole(6)));
    description = reader.Field(7);
    w.TakeAirActivity(static_cast<int16_t>(whole(8)));
    precip = Word(reader.Field(9));
    snow = Word(reader.Field(10));
  } catch (const RecordFailure& failure) {
    const std::string line = "Historical Weather Data File Error EOR Check = " + failure.lastLine +
                             " Record Number " + std::to_string(failure.record);
    CriticalFileErrorFlag(ctx.shell).Raise();
    ctx.runLog->WriteLine("!!!! FATAL ERROR!: SceneryManager WeatherRead : " + line);
    ctx.dialogs->MsgBox("We got to stage:" + std::to_string(stage));
    ctx.dialogs->MsgBox(line, dialogs::MsgButtons::kOk, dialogs::MsgIcon::kCritical);
    ctx.dialogs->MsgBox(path + " Total Records: " + reader.CountText() +
                        " Lines Per Record: " + std::to_string(reader.LinesPerRecord()) +
                        " Try re-installing DRAV to remove this error!");
    w.TakeAirActivity(2);
    return false;
  }
  reader.Close();
  (void)ReadSnapshotFile(ctx, w, roster);
  if (ctx.shell.Shell().GCriticalFileError == -1) return false;

  const bool noDescription = description == "None" || description == "none" || description == "NONE";
  std::string report = std::string(OptionLine(w.Weather().GWeatherOptionNumber)) + "\r\n";
  if (precip == "None") {
    report += "Precipitation Rate : None.";
  } else {
    report += "Precipitation Rate : " + precip +
              (in.season == "Autumn"                            ? " rain or snow."
               : in.season == "Spring" || in.season == "Summer" ? " rain."
                                                                : " snowfalls.");
  }
  if (snow != "None") report += " Snow Cover : " + snow + ".";
  report += "\r\n" + description + ".\r\n";
  w.Report(report, !noDescription && (precip != "None" || snow != "None"));

  const bool bad = w.Weather().GWeatherAirActivity == 0 ||
                   (w.Weather().GWeatherOptionNumber == 6 && request.badWeatherAffectsOps);
  if (bad && request.dutyCheck == 0 && request.statsReport == 0 &&
      request.cancels != BadWeatherCancels::kOff && !request.squadronMoving && in.qcMode == 0 &&
      in.customMissionMode == 0) {
    const bool flyAnyway =
        request.cancels == BadWeatherCancels::kOptional &&
        request.confirm(
            report +
            "Poor Weather is Hampering our Normal Operations - proceed to the briefing room and fly anyway?");
    if (!flyAnyway) CancelFlights(ctx, w, dialogue, report);
  }

  if (in.season == "Spring")
    SetGroundCover(s, GroundCover::kSpring);
  else if (in.season == "Summer")
    SetGroundCover(s, GroundCover::kSummer);
  else if (in.season == "Autumn")
    SetGroundCover(s, snow == "Medium" || snow == "Heavy" ? GroundCover::kAutumnSnow : GroundCover::kAutumn);
  else
    SetGroundCover(s, snow == "Light"    ? GroundCover::kWinterLight
                      : snow == "Medium" ? GroundCover::kWinterMed
                      : snow == "Heavy"  ? GroundCover::kWinterFull
                                         : GroundCover::kWinter);

  s.AIWeatherOptionLast = w.Weather().GWeatherOptionNumber;
  const Texts texts = TextsOf(in.playerNation);
  if (w.Weather().GWeatherReportPending == -1 && in.qcMode == 0 && in.customMissionMode == 0) {
    const int i = ctx.random.Uniform(0, 5), j = ctx.random.Uniform(0, 5);
    w.Reword(std::string(texts.openings[i]) +
             "!\r\nHere is the latest from the local Meteorological Unit: \r\n" + report + "\r\n" +
             texts.closings[j]);
  } else {
    w.WeatherReportShown();
  }
  QuickCombatSnow(s, in);
  s.Seastate = w.Weather().GWeatherOptionNumber >= 5 && w.Weather().GWeatherOptionNumber <= 6
                   ? 4
                   : static_cast<int16_t>(ctx.random.Uniform(1, 3));

  if (weatherChoice.empty()) weatherChoice = "Auto Weather";
  (void)ChoiceBrief(ctx, w, in.playerNation, weatherChoice);
  if (request.dynamicWeather && weatherChoice.find(".xml") == std::string::npos) {
    steps.makeDynamicWeatherFile(request.statsReport, weatherChoice);
  } else {
    steps.establishWeatherFileName();
  }
  return true;
}

}  // namespace drav::weather
