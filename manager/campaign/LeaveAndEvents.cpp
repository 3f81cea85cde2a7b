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

}  // namespace drav::campaign
