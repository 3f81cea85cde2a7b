#include "manager/campaign/LeaveAndEvents.h"

#include <algorithm>

#include "manager/base/RecordFileReader.h"
#include "manager/campaign/BattlePhrases.h"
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

std::string ScriptFilePath(const ShellVars& shell, const SquadronStateVars& s, int year) {
  if (!SafeNamePart(s.Squadron().GPlayerRegion)) return {};
  return shell.Shell().GCampaignDataPath + "Scripts\\AI" + s.Squadron().GPlayerRegion + std::to_string(year) +
         ".txt";
}

NextEvent FindNextEvent(AppContext& ctx, const planner::PlannerVars& planner, const SquadronStateVars& s,
                        world::WorldVars& world, const CampaignDate& after) {
  NextEvent found;
  for (int year = after.year; year <= 1918; ++year) {
    const std::string path = ScriptFilePath(ctx.shell, s, year);
    if (path.empty() || !ctx.files.FileExists(path)) return found;
    RecordFileReader reader(ctx);
    bool ok = reader.Open(path, true, "AI" + s.Squadron().GPlayerRegion + std::to_string(year));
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
      if (*eventYear != year || reader.Field(20) != planner.Plan().GSquadMissionsFileType ||
          CompareDates(date, after) <= 0)
        continue;
      if (!found.date || CompareDates(date, *found.date) < 0) found.date = date;
    }
    if (!ok) {
      const std::string text = "AI Script Data Check File Error EOR Check = " + reader.EorCheckLine();
      ctx.runLog->WriteLine(text);
      reader.ReportFailure(RecordFailureReport::Plain("AI Script Data Check File Error EOR Check = "));
      world::NextEventStop(world).Stop();
      found.failed = true;
      found.date.reset();
      return found;
    }
    if (found.date) return found;
  }
  return found;
}

TrainingRoster BuildTrainingRoster(const PilotVars& g) {
  TrainingRoster t;
  struct Column {
    const char* heading;
    const char* run;
    int16_t count;
    const PilotVars::Array<std::string>* results;
  };
  const Column columns[] = {
      {"Take-off Runs", "Take-off Run ", g.Career().GTrainingTakeoffs, &g.Career().GTrainingTakeoffResults},
      {"Circuits", "Circuit Run ", g.Career().GTrainingCircuits, &g.Career().GTrainingCircuitResults},
      {"Navigation Exercises", "Navigation Run ", g.Career().GTrainingNavigation,
       &g.Career().GTrainingNavigationResults},
      {"Free Flight Hours", "Free Flight Run ", g.Career().GTrainingFreeFlights,
       &g.Career().GTrainingFreeFlightResults},
  };
  t.phase = "Take-off Runs";
  if (g.Career().GTrainingTakeoffs >= 4) {
    t.done[0] = true, t.phase = "Circuits";
    if (g.Career().GTrainingCircuits >= 4) {
      t.done[1] = true, t.phase = "Navigation Exercises";
      if (g.Career().GTrainingNavigation >= 2)
        t.done[2] = true, t.phase = "Free Flight Hours - Gain Solo Experience";
    }
  }
  const double hours = runtime::RoundHalfEven(g.Career().GPilotFlyingMinutes / 60.0 * 100.0) / 100.0;
  t.complete = g.Career().GTrainingFreeFlights >= 2 && hours > 1.0;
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

namespace {

// The battles of the day and what they mean for the squadron's sector; `p` is the phrase draw.
std::string BattleSituation(const missiongen::StagingVars& g, int p) {
  constexpr const char* kCrLf = "\r\n";
  static constexpr const char* kElsewhere[] = {
      " but fortunately our sector is quiet.", " fortunately our sector is relatively peaceful.",
      " but fortunately not near our sector.", " fortunately not in our sector."};
  static constexpr const char* kElsewhereWarnings[] = {
      "There are still frequent barrages and occasional sorties across no mans land to let the enemy know we "
      "are here and mean to stay!",
      "Be extremely careful out there, enemy AA fire is seemingly getting more accurate all the time.",
      kBattleWarnings[2]};
  std::string s = " The " + g.Staging().GBattleNames +
                  (g.Staging().GBattleCount == 1 ? " is currently raging in the region of "
                                                 : " are currently raging in the regions of ") +
                  g.Staging().GBattleSectors + "." + kCrLf;
  const bool local = g.Staging().GOOBActivity == -1;
  if (local)
    s += "The " + g.Staging().GSectorActivity + " is approximately " +
         MilesText(g.Staging().GBattleDistance) + " away,";
  const char* const* phrases = !local                              ? kElsewhere
                               : g.Staging().GBattleDistance >= 20 ? kBattleFar
                                                                   : kBattleNear;
  const int k = std::clamp(p, 1, 4) - 1;
  s += phrases[k];
  s += kCrLf;
  s += k == 3 || local ? kBattleWarnings[k] : kElsewhereWarnings[k];
  return s;
}

}  // namespace

StatusNarrative ComposeDeploymentNarrative(const NarrativeReads& r, const std::function<float()>& draw) {
  StatusNarrative out;
  const bool german = r.shell.Shell().GPlayerNation == "Germany";
  std::string text =
      "You are now in the Great War as an airman! Visit the Duty Room to introduce yourself to your "
      "squadmates, " +
      r.shell.Shell().GPlayerRank + " " + r.shell.Shell().GPlayerFirstName + " " +
      r.shell.Shell().GPlayerLastName + ".";
  text += CareerSentences(r.squadron, r.pilot, "");
  if (r.shell.Shell().GPlayerNation == "Britain" && r.squadron.Squadron().GPlayerRegion == "England") {
    text +=
        " We are currently based in ol' blighty. We now have a chance to freshen up our tactics, fly routine "
        "patrols, repair our battered craft and defend our country.";
  } else if (german && r.squadron.Squadron().GPlayerRegion == "Germany") {
    text +=
        " We are currently refitting in Germany. We now have a chance to freshen up our tactics, fly routine "
        "patrols, repair our battered craft and defend the motherland.";
  } else {
    if (r.staging.Staging().GBattleRaging == -1) {
      if (r.squadron.Squadron().GSoundsOn != 0) {
        const int m = std::clamp(static_cast<int>(4 * draw() + 1), 1, 4);
        out.sound =
            std::string(german ? "battlemusiccentral" : "battlemusicallies") + std::to_string(m) + ".wav";
      } else {
        out.sound = "ambiencebattle.wav";
      }
      const int p = static_cast<int>(runtime::RoundHalfEven(4.0 * draw() + 1));
      text += BattleSituation(r.staging, p) + " Visit the Intelligence Room to learn more about it.";
    } else {
      out.sound = "ambiencepeace.wav";
      text +=
          " Currently ground activity is quite low in our sector and battle action is also relatively quiet "
          "on "
          "the local front.\r\nWe must keep the enemy in check!";
    }
    text += r.staging.Staging().GAirwarOn == -1
                ? " Current air operations are quite dangerous and the airwar has been dubbed " +
                      r.staging.Staging().GAirwarName + "."
                : std::string(" We are presently holding our own.");
  }
  const std::string place = r.squadron.Squadron().GPlayerRegion == "North"
                                ? std::string("Belgium Flanders")
                                : std::string(r.squadron.Squadron().GPlayerRegion);
  text += " The date is " + r.entry.Entry().GCampaignDateText +
          " and there seems to be no sign of the war letting up in the immediate future. This " +
          r.screen.Screen().GSeason + " of " + std::to_string(r.shell.Shell().GCampaignYear) +
          " sees us based at the field of " + r.squadron.Squadron().GHomeField + " in " + place +
          " and our " + r.squadron.Squadron().GCraftFriendlyName +
          " aircraft have been serving us well enough." + (german ? " Viel Glueck!" : " Good Luck");
  out.heading = StatusHeading(german, r.squadron.Squadron().GSquadronDisplayName);
  out.text = text;
  return out;
}

}  // namespace drav::campaign
