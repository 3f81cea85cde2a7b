#include "manager/campaign/CampaignClock.h"

#include <algorithm>
#include <cmath>

#include "manager/base/Calendar.h"
#include "manager/shell/startup/StartupVars.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"

namespace drav::campaign {

namespace {

int Rounded(double v) { return static_cast<int>(runtime::RoundHalfEven(v)); }

bool ContainsNoCase(std::string text, std::string word) {
  auto lower = [](std::string& s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  };
  lower(text);
  lower(word);
  return text.find(word) != std::string::npos;
}

int16_t Add16(int16_t a, int b) { return static_cast<int16_t>(std::clamp(a + b, -32768, 32767)); }

// One pass's working state: the clock state, the flight window and the draws.
struct Pass {
  ClockPass out;
  ClockState& s = out.state;
  const ClockSteer& steer;
  const std::function<float()>& draw;
  int16_t F = 0, L = 0;

  Pass(const ClockState& start, const ClockSteer& st, const std::function<float()>& d) : steer(st), draw(d) {
    out.state = start;
  }

  void PassDays(int n) {
    s.date.day = Add16(s.date.day, n);
    s.daysSinceLeave = Add16(s.daysSinceLeave, n);
    s.fieldDays = Add16(s.fieldDays, n);
    CountDown(n);
  }
  void CountDown(int n) {
    if (s.fieldCountdown > 0) s.fieldCountdown = static_cast<int16_t>(std::max(0, s.fieldCountdown - n));
  }
  void Normalise() { s.date = NormaliseDate(s.date); }
  // Exactly one sorties option is set, so one draw is made: F - 1, F or F + 1.
  void DrawFlightHour() {
    if (steer.sorties != Sorties::kNone) s.hour = static_cast<int16_t>(F - 1 + Rounded(2.0 * draw()));
  }
  void MinuteRule() { s.minute = s.hour == F ? 40 : 0; }
  void NewDay() { out.newDay = true; }
  // A box day, a lost day and the day of a step of one day.
  void OneDay() {
    PassDays(1);
    Normalise();
    NewDay();
    DrawFlightHour();
    MinuteRule();
  }
};

}  // namespace

std::pair<int16_t, int16_t> FlightWindow(const ClockSteer& steer, const CampaignDate& date,
                                         const std::function<float()>& draw) {
  const bool late = steer.role == "Recce" || steer.role == "Bomber";
  int16_t F = 0, L = 0;
  if (steer.season == "Spring" || steer.season == "Summer") {
    F = late ? 7 : 5;
    L = 16;
  } else if (steer.season == "Autumn") {
    F = late ? 10 : 8;
    L = 15;
  } else if (steer.season == "Winter") {
    F = late ? 11 : 9;
    L = 15;
  }
  if (steer.serviceFileType == "HomeDefence" && steer.homeDefenceDuty) L = 23;
  if (steer.serviceFileType == "HeavyBomber" &&
      (date.year > 1917 || (date.year == 1917 && date.month >= 9))) {
    const int k = Rounded(5.0 * draw());
    const bool warm = steer.season == "Spring" || steer.season == "Summer";
    F = static_cast<int16_t>((warm ? 17 : 15) + k);
    L = 23;
  }
  return {F, L};
}

void DrawFieldData(ClockState& state, const std::function<float()>& draw) {
  state.fieldDays = 0;
  static constexpr std::array<std::array<int16_t, 3>, 7> kLayouts{
      {{5, 6, 7}, {7, 6, 5}, {5, 7, 6}, {6, 5, 7}, {6, 7, 5}, {7, 5, 6}, {7, 5, 6}}};
  const int k = Rounded(6.0 * draw() + 1);
  state.fieldLayout = kLayouts[static_cast<std::size_t>(std::clamp(k, 1, 7) - 1)];
  state.fieldCountdown = 0;
  if (Rounded(10.0 * draw() + 1) > 5)
    state.fieldCountdown = static_cast<int16_t>(static_cast<int>(std::floor(3.0 * draw() + 1)) + 2);
}

ClockPass AdvanceClock(const ClockState& start, const ClockSteer& steer, const std::function<float()>& draw) {
  Pass p(start, steer, draw);
  ClockPass& out = p.out;
  ClockState& s = p.s;
  std::tie(p.F, p.L) = FlightWindow(steer, s.date, draw);
  out.firstFlightHour = p.F;
  out.lastFlightHour = p.L;
  out.log.push_back(" Advancing Time!");
  out.advanceChosen = steer.advanceChosen;
  // A pilot killed or taken for good in the last flight has no next day: his career ends on the day
  // of that flight, and the dossier keeps it.
  if (steer.playerDied || steer.playerCaptured) {
    out.moved = false;
    out.state = start;
    out.log.push_back(" The career ended in the last flight: the clock stays on its day");
    return out;
  }
  bool oneDay = steer.oneDay, nextFlight = steer.nextFlight;
  bool transferring = steer.transferring;

  if (steer.nextEventPending) {
    s.date = steer.nextEvent;
    p.DrawFlightHour();
    p.MinuteRule();
    p.NewDay();
  } else if (steer.leaveGranted) {
    const int n = s.daysSinceLeave <= 45 ? 2 : 5;
    s.date.day = Add16(s.date.day, n);
    s.fieldDays = Add16(s.fieldDays, n);
    p.CountDown(n);
    out.leaveDays = n;
    p.Normalise();
    p.DrawFlightHour();
    p.MinuteRule();
    p.NewDay();
  } else {
    int interval = 0;
    bool undeterminable = false;
    const bool grounded = !steer.flyingWeather && !steer.advanceChosen;
    if (grounded) {
      // The weather grounds the squadron and nobody chose a span: the day passes as a box day.
      oneDay = true;
      nextFlight = false;
      out.advanceChosen = true;
    } else if (!steer.logAll && (steer.quickCombat || steer.customMission)) {
      out.moved = false;
      out.state = start;
      return out;
    } else {
      const double D = steer.missionMinutes;
      auto set = [&](double minutes, const char* line) {
        interval = Rounded(D + minutes);
        if (line != nullptr) out.log.push_back(std::string(line) + std::to_string(interval));
      };
      if (steer.sorties == Sorties::kLight) set(900, " Freq of Ops is Light ;");
      if (steer.sorties == Sorties::kMedium) set(330, " Freq of Ops is Medium ;");
      if (steer.sorties == Sorties::kHeavy) set(220, " Freq of Ops is Heavy ;");
      if (steer.inTraining) set(1400, nullptr);
      if (steer.sorties == Sorties::kHistorical) {
        if (ContainsNoCase(steer.freqOfOps, "High")) {
          set(220, " Freq of Ops is Historical ; High ;");
        } else if (ContainsNoCase(steer.freqOfOps, "Medium")) {
          set(330, " Freq of Ops is Historical ; Medium ;");
        } else if (ContainsNoCase(steer.freqOfOps, "None") || ContainsNoCase(steer.freqOfOps, "Low")) {
          set(900, " Freq of Ops is Historical ; Low or None ;");
        } else {
          set(620, nullptr);
          undeterminable = true;
          out.log.push_back(
              " Freq of Ops is Historical ; Non Determinable Squad Setting!!! USING DEFAULT MEDIUM ; "
              "620mins");
        }
      }
    }

    bool toNextFlight = true;
    if (out.advanceChosen) {
      const bool boxWeekOrMonth = steer.oneWeek || steer.oneMonth;
      if (nextFlight) {
        s.minute = s.hour == p.F ? 40 : 0;
        out.log.push_back(" Advance to the next flight");
      }
      if (oneDay) {
        p.OneDay();
        toNextFlight = false;
      } else if (boxWeekOrMonth) {
        transferring = false;
        if (steer.oneWeek) {
          p.PassDays(7);
        } else {
          s.date.month = static_cast<int16_t>(s.date.month + 1);
          s.daysSinceLeave = Add16(s.daysSinceLeave, 30);
          s.fieldDays = Add16(s.fieldDays, 30);
          p.CountDown(30);
        }
        p.Normalise();
        out.stateOnlyTransferCheck = true;
        p.NewDay();
        p.DrawFlightHour();
        p.MinuteRule();
        toNextFlight = false;
      }
    }

    if (toNextFlight) {
      if (steer.noFlightNotice && steer.noFlightToday) {
        p.OneDay();
      } else {
        if (steer.quickCombat || steer.customMission) interval = Rounded(steer.missionMinutes + 15);
        int extra = 0;
        if (steer.sorties == Sorties::kHistorical)
          extra = std::max(0, Rounded((1918 - s.date.year + (undeterminable ? 1 : 0)) * draw()));
        s.minute = Add16(s.minute, interval);
        if (extra > 1 && steer.battleTomorrow) extra = 1;
        if (extra > 0) {
          p.NewDay();
          p.PassDays(extra);
        }
        out.extraDays = extra;
        while (s.minute >= 60) {
          s.minute = static_cast<int16_t>(s.minute - 60);
          ++s.hour;
        }
        while (s.hour > 23) {
          s.hour = static_cast<int16_t>(s.hour - 24);
          s.date.day = Add16(s.date.day, 1);
          p.DrawFlightHour();
          s.daysSinceLeave = Add16(s.daysSinceLeave, 1);
          s.fieldDays = Add16(s.fieldDays, 1);
          p.CountDown(1);
          s.minute = 0;
          p.NewDay();
        }
        if (steer.scriptEventToday) {
          // A day with a scripted event has no second flight.
          p.PassDays(1);
          p.NewDay();
          p.DrawFlightHour();
          s.minute = 45;
        }
        if (s.hour > p.L) {
          p.PassDays(1);
          p.NewDay();
          p.DrawFlightHour();
          s.minute = 45;
        }
        if (s.hour < p.F - 1) {
          p.DrawFlightHour();
          s.minute = 45;
        }
        p.Normalise();
      }
    }

    // Arrival at a new field.
    const bool career =
        !steer.playerDied && !steer.playerCaptured && !steer.quickCombat && !steer.customMission;
    const bool arrives = (transferring && career) ||
                         (transferring && !steer.flyingWeather && steer.sorties == Sorties::kHistorical &&
                          !steer.quickCombat && !steer.customMission) ||
                         (steer.inTransit && career);
    if (arrives) {
      if (!out.newDay) {
        p.PassDays(1);
        p.NewDay();
      }
      p.Normalise();
      out.arrival = steer.inTransit ? Arrival::kJourneyEnds : Arrival::kMoved;
      if (out.arrival == Arrival::kMoved) DrawFieldData(s, draw);
    }
  }

  // Hospital and captivity, added once.
  if (steer.wounded || steer.escaped) {
    const int a = steer.hospitalDays + steer.captivityDays;
    out.backFromAbsence = true;
    s.date.day = Add16(s.date.day, a);
    s.fieldDays = Add16(s.fieldDays, a);
    p.CountDown(a);
    out.absenceDays = a;
    p.NewDay();
    p.Normalise();
    out.awayDays = static_cast<int>(
        runtime::DateDiffDays(runtime::DateSerial(start.date.year, start.date.month, start.date.day),
                              runtime::DateSerial(s.date.year, s.date.month, s.date.day)));
  }
  if (s.daysSinceLeave > 90) s.daysSinceLeave = 90;
  return out;
}

// ---------------------------------------------------------------- the advance

CampaignClock::CampaignClock(AppContext& ctx, CampaignVars& c, const ClockNeighbours& neighbours)
    : ctx_(ctx), shell_(ctx.shell), o_(neighbours), c_(c), draw_([&ctx] { return ctx.random.Rnd(); }) {}

ClockState CampaignClock::State() const {
  ClockState s;
  s.date = {shell_.Shell().GCampaignDay, shell_.Shell().GCampaignMonth, shell_.Shell().GCampaignYear};
  s.hour = o_.pilot.Career().GCampaignHour;
  s.minute = o_.pilot.Career().GCampaignMinute;
  s.daysSinceLeave = o_.pilot.Career().GDaysSinceLeave;
  s.fieldDays = o_.pilot.Career().GFieldDataAge;
  s.fieldCountdown = o_.pilot.Career().GFieldExtraDays;
  for (std::size_t k = 0; k < 3; ++k)
    s.fieldLayout[k] = o_.pilot.Career().GPlayerFieldData[static_cast<long>(k + 1)];
  return s;
}

ClockSteer CampaignClock::Steer() const {
  ClockSteer st;
  st.nextEventPending = c_.Campaign().GNextEventPending == -1;
  st.nextEvent = {c_.Campaign().GNextEventDay, c_.Campaign().GNextEventMonth, c_.Campaign().GNextEventYear};
  st.leaveGranted = c_.Campaign().GLeaveGranted == -1;
  st.advanceChosen = c_.Campaign().GAdvanceChosen == -1;
  st.nextFlight = c_.Campaign().GAdvanceNextFlight == -1;
  st.oneDay = c_.Campaign().GAdvanceOneDay == -1;
  st.oneWeek = c_.Campaign().GAdvanceOneWeek == -1;
  st.oneMonth = c_.Campaign().GAdvanceOneMonth == -1;
  st.flyingWeather = c_.Campaign().GFlyingWeather == -1;
  st.noFlightToday = o_.roster.Roster().GNoFlightPossible == -1;
  st.noFlightNotice = c_.Campaign().GNoFlightNotice == -1;
  st.wounded = o_.pilot.Career().GPlayerWounded == -1;
  st.escaped = o_.judgement.Judgement().GPlayerEscaped == -1;
  st.hospitalDays = o_.judgement.Judgement().GHospitalDays;
  st.captivityDays = o_.judgement.Judgement().GCaptivityDays;
  st.quickCombat = o_.entry.Entry().GQCMode == -1;
  st.customMission = o_.entry.Entry().GCustomMissionMode == -1;
  st.logAll = o_.pilot.Career().GLogAll == -1;
  st.sorties = c_.Campaign().GCampaignLight == -1               ? Sorties::kLight
               : c_.Campaign().GCampaignMedium == -1            ? Sorties::kMedium
               : c_.Campaign().GCampaignHeavy == -1             ? Sorties::kHeavy
               : o_.squadron.Squadron().GHistoricalOps[0] == -1 ? Sorties::kHistorical
                                                                : Sorties::kNone;
  st.freqOfOps = c_.Campaign().GFreqOfOpsText;
  st.inTraining = o_.squadron.Squadron().GPilotInTraining == -1;
  st.season = o_.screen.Screen().GSeason;
  st.role = o_.squadron.Squadron().GPlayerRole;
  st.serviceFileType = o_.planner.Plan().GSquadMissionsFileType;
  st.homeDefenceDuty = c_.Campaign().GHomeDefenceDuty == -1;
  st.missionMinutes = o_.pilot.Career().GMissionDurationMinutes;
  st.battleTomorrow = o_.staging.Staging().GBattleAhead == -1;
  st.scriptEventToday = c_.Campaign().GScriptEventToday == -1;
  st.transferring = c_.Campaign().GSquadronTransferring == -1;
  st.inTransit = c_.Campaign().GSquadronInTransit == -1;
  st.byRoad = c_.Campaign().GTransferByRoad == -1;
  st.playerDied = o_.squadron.Squadron().GPlayerDied == -1;
  st.playerCaptured = o_.squadron.Squadron().GPlayerCaptured == -1;
  return st;
}

void WordCampaignDate(ShellVars& shell, entry::EntryVars& entry, const CampaignDate& date, int16_t hour,
                      int16_t minute) {
  DetShortMonth(shell, date.month);
  entry.KeepCampaignDateTexts(DateText(date, shell.Shell().GShortMonthName), TimeText(hour, minute));
}

void CampaignClock::Apply(const ClockState& s) {
  ctx_.shell.SetCampaignDate(s.date.year, s.date.month, s.date.day);
  o_.pilot.SetCampaignTime(s.hour, s.minute);
  o_.pilot.KeepDayCounters(s.daysSinceLeave, s.fieldDays, s.fieldCountdown, s.fieldLayout);
}

void CampaignClock::DrawNewFieldData() {
  ClockState s = State();
  DrawFieldData(s, draw_);
  Apply(s);
}

void CampaignClock::WriteTexts() {
  const CampaignDate date{shell_.Shell().GCampaignDay, shell_.Shell().GCampaignMonth,
                          shell_.Shell().GCampaignYear};
  WordCampaignDate(ctx_.shell, o_.entry, date, o_.pilot.Career().GCampaignHour,
                   o_.pilot.Career().GCampaignMinute);
  c_.KeepDateNumeric(NumericDateText(date));
}

void CampaignClock::ClearBoxFlags() { c_.ClearAdvanceFlags(); }

AdvanceOutcome CampaignClock::Fail(const ClockState& before, const std::string& step) {
  // Nothing of a failed advance may reach the dossier: the day before stays the campaign's date.
  Apply(before);
  WriteTexts();
  ctx_.runLog->WriteLine("!!!! FATAL ERROR!: TimeAdvance : " + step);
  AdvanceOutcome o;
  o.ok = false;
  o.failedStep = step;
  return o;
}

AdvanceOutcome CampaignClock::PeriodFailure(const ClockState& before) {
  // The installed periods end before the new date: the date is real and stays, so that the day
  // before is not flown again; the staging has said so.
  if (hooks_.PeriodInstalled && !hooks_.PeriodInstalled())
    return Stop("no campaign period is installed for the new date");
  return Fail(before, "staging the period of the new date");
}

void CampaignClock::EndOnTheRecordsLastDay(const ClockState& before) {
  const int32_t last = o_.squadron.Squadron().GRecordsLastDay;
  const CampaignDate end = UnpackDate(last);
  // No day past the records is lived, and none before the advance is lived again: on the day the
  // advance started from, the clock stands as that day left it, its hour too.
  if (last <= 0 || CompareDates(end, before.date) <= 0) {
    Apply(before);
  } else if (CompareDates(end, State().date) < 0) {
    ctx_.shell.SetCampaignDate(end.year, end.month, end.day);
  }
}

AdvanceOutcome CampaignClock::Stop(const std::string& step) {
  ctx_.runLog->WriteLine("!!TimeAdvance : the campaign stops: " + step);
  AdvanceOutcome o;
  o.ok = false;
  o.failedStep = step;
  return o;
}

bool CampaignClock::StagePeriod() {
  // The period follows the month: it is staged only when the month has changed since the last time.
  const long month = shell_.Shell().GCampaignYear * 100L + shell_.Shell().GCampaignMonth;
  if (month == stagedMonth_) return true;
  if (hooks_.SetPeriod && !hooks_.SetPeriod()) return false;
  stagedMonth_ = month;
  return true;
}

AdvanceOutcome CampaignClock::Advance() {
  const ClockState before = State();
  ClockSteer steer = Steer();
  o_.pilot.TakeTimeAdvance();
  c_.DayGoesOn();
  if (hooks_.ClearFlightSetup) hooks_.ClearFlightSetup();

  // A box day or the next flight runs the squadron's move first, and the move's own notice.
  const bool boxTransfer = steer.advanceChosen && steer.transferring && !steer.nextEventPending &&
                           !steer.leaveGranted &&
                           (steer.oneDay || (steer.nextFlight && !steer.oneWeek && !steer.oneMonth));
  if (boxTransfer && hooks_.TransferFull) {
    hooks_.TransferFull();
    steer = Steer();
  }

  const ClockPass pass = AdvanceClock(before, steer, draw_);
  for (const std::string& line : pass.log) ctx_.runLog->WriteLine(line);
  if (!pass.moved) {
    o_.judgement.ClearAbsence();
    return {};
  }
  ClockState after = pass.state;
  if (pass.advanceChosen) {
    c_.MarkAdvanceChosen();
    o_.pilot.EndRefly();
  }
  if (!steer.nextEventPending && !steer.leaveGranted) c_.ClearScriptEventToday();
  if (pass.stateOnlyTransferCheck) {
    c_.EndSquadronTransfer();
    // The week's or month's move is made without a notice: only the new field's data is drawn.
    if (hooks_.TransferStateOnly && hooks_.TransferStateOnly()) {
      DrawFieldData(after, draw_);
      c_.EndSquadronTransfer();
    }
  }
  if (steer.nextEventPending) c_.ClearNextEvent();
  Apply(after);
  if (pass.newDay) c_.MarkNewDay();
  if (pass.backFromAbsence) c_.MarkBackFromAbsence();

  if (pass.arrival != Arrival::kNone) {
    c_.EndSquadronTransfer();
    const std::string& field = hooks_.newFieldName;
    std::string text;
    if (pass.arrival == Arrival::kJourneyEnds) {
      text = steer.byRoad ? "Welcome to " + field +
                                "! We managed to travel safely by road and our aircraft have arrived intact!"
                          : "Welcome to " + field + "! You are now based in England!";
      c_.SquadronArrived();
    } else {
      text = steer.flyingWeather ? "Welcome to " + field + "!"
                                 : "Welcome to " + field +
                                       "! Because of the bad weather we had to travel by road - our aircraft "
                                       "will be delivered by truck tomorrow!";
      if (hooks_.SquadLogEntry) hooks_.SquadLogEntry("New Home Field: " + field);
    }
    if (hooks_.Notice)
      hooks_.Notice(shell_.Shell().GPlayerNation == "Germany" ? "WILKOMMEN!" : "WELCOME!", text, "Transfer");
  }

  AdvanceOutcome outcome;
  outcome.newDay = pass.newDay;
  if (pass.newDay) {
    if (o_.startup.Startup().GEnglandRegionOn == -1 && o_.squadron.Squadron().GSquadronOperational == -1 &&
        hooks_.ScriptChecks)
      hooks_.ScriptChecks();
    c_.ChooseWeatherType(0);
  }
  WriteTexts();
  ctx_.runLog->WriteLine("--Campaign Player Stats: " + o_.squadron.Squadron().GPlayerSquadron + " Date: " +
                         o_.entry.Entry().GCampaignDateText + " Time: " + o_.entry.Entry().GCampaignTimeText);

  const bool offCareer = o_.entry.Entry().GQCMode == -1 || o_.entry.Entry().GCustomMissionMode == -1;
  if (o_.squadron.Squadron().GSquadronDataError != -1 && c_.Campaign().GBackFromAbsence != -1 &&
      shell_.Shell().GWarEnded != -1 && c_.Campaign().GAdvanceChosen != -1 && !offCareer &&
      hooks_.LastSortieReport)
    hooks_.LastSortieReport();

  if (pass.newDay && o_.squadron.Squadron().GSquadronDataError != -1 && shell_.Shell().GWarEnded != -1 &&
      o_.squadron.Squadron().GPlayerDied != -1 && o_.squadron.Squadron().GPlayerCaptured != -1 &&
      !offCareer) {
    if (hooks_.CheckHistoricalDates) hooks_.CheckHistoricalDates();
    if (shell_.Shell().GWarEnded == -1) {
      ClearBoxFlags();
    } else {
      if (!StagePeriod()) return PeriodFailure(before);
      const bool read = !hooks_.SquadronReload || hooks_.SquadronReload();
      // The squadron's own record for the day names only types that are not installed: the day
      // is real and stays, so that the pilot is not flown again on the day before.
      if (o_.squadron.Squadron().GCraftNotInstalled == -1)
        return Stop("the squadron flies no installed type on the new date");
      // The squadron's records end before the new date: the career is over (the reading has said
      // so), which is no failed advance. The claims still pending are judged before the end; the
      // caller's save after the stop writes the end, on the records' last day.
      if (o_.squadron.Squadron().GPilotStatus == kCareerEndStatus) {
        EndOnTheRecordsLastDay(before);
        WriteTexts();
        if (hooks_.Claims) hooks_.Claims();
        return Stop("the squadron's records end before the new date");
      }
      if (!read || shell_.Shell().GCriticalFileError == -1)
        return Fail(before, "reading the squadron for the new date");
      if (hooks_.DailyOperations) hooks_.DailyOperations(pass.leaveDays, pass.absenceDays);
      if (hooks_.WelcomeBack) hooks_.WelcomeBack(pass.awayDays);
      if (hooks_.MorningBriefing) hooks_.MorningBriefing();
    }
  }
  if (c_.Campaign().GAdvanceChosen == -1) {
    outcome.nextFlightStored = true;
    outcome.nextFlightHour = o_.pilot.Career().GCampaignHour;
    outcome.nextFlightMins = o_.pilot.Career().GCampaignMinute;
    ClearBoxFlags();
  }

  // Claims, and the end of the war with its final claims and save.
  for (int round = 0; round < 2; ++round) {
    if ((pass.newDay && !offCareer) || shell_.Shell().GWarEnded == -1) {
      if (hooks_.Claims) hooks_.Claims();
      if (!offCareer && shell_.Shell().GWarEnded != -1 && hooks_.CheckForNews) hooks_.CheckForNews();
      if (shell_.Shell().GWarEnded == -1) {
        outcome.warEnded = true;
        if (hooks_.SavePilotDossier && !hooks_.SavePilotDossier())
          return Fail(before, "saving the dossier at the war's end");
        return outcome;
      }
    }
    if (round == 1) break;
    if (!StagePeriod()) return PeriodFailure(before);
    if (hooks_.CheckHistoricalDates) hooks_.CheckHistoricalDates();
    if (shell_.Shell().GWarEnded != -1) break;
  }

  if (hooks_.DataRefresh) hooks_.DataRefresh();
  if (shell_.Shell().GCriticalFileError == -1) return Fail(before, "refreshing the hub for the new date");
  c_.ClearNoFlightNotice();
  ctx_.runLog->WriteLine(" Advancing Time Done!");
  c_.LoadIncendiaryAmmo(IncendiaryRoundsIssued(shell_.Shell().GCampaignYear, shell_.Shell().GCampaignMonth));
  // Yesterday's squadron tables are no longer the day's: the briefing waits for the new pass.
  if (pass.newDay) startup::SquadronsScreenHandOver(o_.startup).Clear();
  if (pass.newDay && o_.squadron.Squadron().GPlayerDied != -1 && !offCareer) {
    c_.RequestSquadUpdate();
    ctx_.runLog->WriteLine("!!Time Advance...A New Squad Update Will Be Needed!");
  }
  return outcome;
}

std::string ClaimsBriefingHeading(const std::string& nation, const std::string& commanderTitle,
                                  bool warEnded) {
  return std::string(warEnded ? "FINAL " : "") +
         (nation == "Germany" ? "SPECIAL STAFFEL Briefing From The "
                              : "SPECIAL SQUADRON Briefing From The ") +
         commanderTitle;
}

std::string ClaimsBriefingText(const std::string& claimsResult, bool warEnded) {
  return warEnded ? "The Great War has ended, here are your final claims results: \r\n" + claimsResult
                  : claimsResult;
}

}  // namespace drav::campaign
