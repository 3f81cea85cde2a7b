#include "manager/campaign/LeaveAndEvents.h"

#include "manager/base/RecordFileReader.h"
#include "manager/campaign/ClockHandOver.h"
#include "manager/campaign/HubLogic.h"
#include "platform/runtime/Convert.h"

namespace drav::campaign {

LeaveAnswer AnswerLeave(int16_t daysSinceLeave, int n) {
  if (daysSinceLeave > 45) return LeaveAnswer::kFiveDays;
  if (n <= 5 && daysSinceLeave <= 30) return LeaveAnswer::kDenied;
  return LeaveAnswer::kPass;
}

std::string LeaveMessage(LeaveAnswer answer) {
  switch (answer) {
    case LeaveAnswer::kFiveDays:
      return "You have been awarded 5 Days Leave!";
    case LeaveAnswer::kPass:
      return "You have been awarded a 48 hour Pass!";
    case LeaveAnswer::kDenied:
      break;
  }
  return "Leave Denied - Dismissed!";
}

std::string ScriptFilePath(const GlobalVars& g, int year) {
  if (!SafeNamePart(g.GPlayerRegion)) return {};
  return g.GCampaignDataPath + "Scripts\\AI" + g.GPlayerRegion + std::to_string(year) + ".txt";
}

NextEvent FindNextEvent(AppContext& ctx, const CampaignDate& after) {
  GlobalVars& g = ctx.g;
  NextEvent found;
  for (int year = after.year; year <= 1918; ++year) {
    const std::string path = ScriptFilePath(g, year);
    if (path.empty() || !ctx.files.FileExists(path)) return found;
    RecordFileReader reader(ctx);
    bool ok = reader.Open(path, true, "AI" + g.GPlayerRegion + std::to_string(year));
    for (int r = 0; ok && r < reader.Count(); ++r) {
      const RecordRead read = reader.ReadRecord();
      if (read == RecordRead::kEndOfData) break;
      if (read == RecordRead::kFailed || !reader.RecordEndsWell()) {
        ok = false;
        break;
      }
      const auto day = runtime::TryCInt(reader.Field(6)), month = runtime::TryCInt(reader.Field(7)),
                 eventYear = runtime::TryCInt(reader.Field(8));
      // A record whose date does not read is damaged: the file is refused rather than read on.
      if (!day || !month || !eventYear) {
        ok = false;
        break;
      }
      const CampaignDate date{*day, *month, *eventYear};
      if (*eventYear != year || reader.Field(20) != g.GServiceFileType || CompareDates(date, after) <= 0)
        continue;
      if (!found.date || CompareDates(date, *found.date) < 0) found.date = date;
    }
    if (!ok) {
      const std::string text = "AI Script Data Check File Error EOR Check = " + reader.EorCheckLine();
      ctx.runLog->WriteLine(text);
      reader.ReportFailure(RecordFailureReport::Plain("AI Script Data Check File Error EOR Check = "));
      DayHandOver(g).DataFileError();
      found.failed = true;
      found.date.reset();
      return found;
    }
    if (found.date) return found;
  }
  return found;
}

TrainingRoster BuildTrainingRoster(const GlobalVars& g) {
  TrainingRoster t;
  struct Column {
    const char* heading;
    const char* run;
    int16_t count;
    const PilotVars::Array<std::string>* results;
  };
  const Column columns[] = {
      {"Take-off Runs", "Take-off Run ", g.GTrainingTakeoffs, &g.GTrainingTakeoffResults},
      {"Circuits", "Circuit Run ", g.GTrainingCircuits, &g.GTrainingCircuitResults},
      {"Navigation Exercises", "Navigation Run ", g.GTrainingNavigation, &g.GTrainingNavigationResults},
      {"Free Flight Hours", "Free Flight Run ", g.GTrainingFreeFlights, &g.GTrainingFreeFlightResults},
  };
  t.phase = "Take-off Runs";
  if (g.GTrainingTakeoffs >= 4) {
    t.done[0] = true, t.phase = "Circuits";
    if (g.GTrainingCircuits >= 4) {
      t.done[1] = true, t.phase = "Navigation Exercises";
      if (g.GTrainingNavigation >= 2) t.done[2] = true, t.phase = "Free Flight Hours - Gain Solo Experience";
    }
  }
  const double hours = runtime::RoundHalfEven(g.GPilotFlyingMinutes / 60.0 * 100.0) / 100.0;
  t.complete = g.GTrainingFreeFlights >= 2 && hours > 1.0;
  t.done[3] = t.complete;
  for (std::size_t k = 0; k < 4; ++k) {
    const Column& c = columns[k];
    std::string text = std::string(c.heading) + "\r\n\r\n";
    if (c.count <= 0) text += k == 0 ? "In Progress" : "Not Started";
    for (int i = 1; i <= c.count && i <= c.results->UBound(); ++i)
      text += c.run + std::to_string(i) + " - " + (*c.results)[i] + "\r\n";
    if (k == 3 && c.count >= 1) text += " At least 1 hour total flying time and 2 flights are needed!";
    t.columns[k] = text;
  }
  return t;
}

}  // namespace drav::campaign
