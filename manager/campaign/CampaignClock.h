#pragma once
// The campaign clock: one pass that moves the campaign date and time (after a flight, by the
// time-advance box's choice, for leave, an event jump, a lost day, hospital or captivity, and the
// arrival at a new field), and the advance around it that runs the day's processing through the
// neighbours' hooks. The pass is a pure function of the clock's state, its steering and the draws.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/campaign/CampaignDates.h"
#include "manager/campaign/CampaignVars.h"
#include "manager/evaluation/EvaluationVars.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/staging/StagingVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/records/RosterVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/forms/ScreenVars.h"
#include "manager/shell/startup/StartupVars.h"

namespace drav::campaign {

// The gameplay option "Number of Sorties Per Day".
enum class Sorties { kNone, kLight, kMedium, kHeavy, kHistorical };

// What a pass moves.
struct ClockState {
  CampaignDate date;
  int16_t hour = 0;
  int16_t minute = 0;
  int16_t daysSinceLeave = 0;
  int16_t fieldDays = 0;
  int16_t fieldCountdown = 0;
  std::array<int16_t, 3> fieldLayout{5, 6, 7};
  bool operator==(const ClockState&) const = default;
};

// What steers a pass: the callers' flags and the squadron's state, read as they stand.
struct ClockSteer {
  bool nextEventPending = false;
  CampaignDate nextEvent;
  bool leaveGranted = false;
  bool advanceChosen = false, nextFlight = false, oneDay = false, oneWeek = false, oneMonth = false;
  bool flyingWeather = true;
  bool noFlightToday = false, noFlightNotice = false;
  bool wounded = false, escaped = false;
  int hospitalDays = 0, captivityDays = 0;
  bool quickCombat = false, customMission = false, logAll = false;
  Sorties sorties = Sorties::kHistorical;
  std::string freqOfOps;
  bool inTraining = false;
  std::string season, role, serviceFileType;
  bool homeDefenceDuty = false;
  double missionMinutes = 0;
  bool battleTomorrow = false, scriptEventToday = false;
  bool transferring = false, inTransit = false, byRoad = false;
  bool playerDied = false, playerCaptured = false;
};

enum class Arrival {
  kNone,
  kJourneyEnds,  // the road journey (or the crossing to England) ends today
  kMoved,        // the squadron moved to its new field today
};

struct ClockPass {
  ClockState state;
  // false: a quick combat or custom mission that moves no campaign time, or a career that ended in
  // the last flight
  bool moved = true;
  bool newDay = false;
  bool advanceChosen = false;           // a box advance, also the day the weather grounded
  bool stateOnlyTransferCheck = false;  // a week or a month passed: the transfer's silent check runs
  Arrival arrival = Arrival::kNone;
  bool backFromAbsence = false;
  int leaveDays = 0, absenceDays = 0, extraDays = 0;
  // Back from hospital or captivity: the calendar days from the date before the advance to the
  // new one (the absence and the day the flight's own interval passed into).
  int awayDays = 0;
  int16_t firstFlightHour = 0, lastFlightHour = 0;
  std::vector<std::string> log;
};

// The first and last flight hours of a day (the heavy bombers' late start is drawn).
std::pair<int16_t, int16_t> FlightWindow(const ClockSteer& steer, const CampaignDate& date,
                                         const std::function<float()>& draw);
// The field data of a new home field: days 0, a layout order of 5, 6, 7 and a countdown.
void DrawFieldData(ClockState& state, const std::function<float()>& draw);
// One move of the clock.
ClockPass AdvanceClock(const ClockState& start, const ClockSteer& steer, const std::function<float()>& draw);

// The claims briefing after the home office judged the pending claims: its heading (a "FINAL " one
// at the war's end) and its message.
std::string ClaimsBriefingHeading(const std::string& nation, const std::string& commanderTitle,
                                  bool warEnded);
std::string ClaimsBriefingText(const std::string& claimsResult, bool warEnded);

// What the advance needs of its neighbours; an empty hook is skipped (a reader hook that is empty
// succeeds).
struct ClockHooks {
  std::function<void()> TransferFull;
  std::function<bool()> TransferStateOnly;  // true when the squadron's history moves it today
  // A notice: heading, text and photo kind ("Transfer", "Logged", "Success").
  std::function<void(const std::string&, const std::string&, const std::string&)> Notice;
  std::function<void()> ScriptChecks;
  // An entry of the active pilot's squadron log, appended to it at once.
  std::function<void(const std::string&)> SquadLogEntry;
  std::function<void()> CheckHistoricalDates;  // sets GWarEnded and may set the date back
  std::function<bool()> SetPeriod;
  std::function<bool()> PeriodInstalled;  // the store holds a period for the campaign date
  std::function<bool()> SquadronReload;
  std::function<void()> LastSortieReport;
  // The squadron's days over the advance, with the leave and absence days it added.
  std::function<void(int leaveDays, int absenceDays)> DailyOperations;
  std::function<void(int awayDays)> WelcomeBack;
  std::function<void()> MorningBriefing;
  std::function<void()> Claims;
  std::function<void()> CheckForNews;
  std::function<bool()> SavePilotDossier;
  std::function<void()> DataRefresh;
  // Each advance clears the day's flight set-up, a flag the settings store owns.
  std::function<void()> ClearFlightSetup;
  std::string newFieldName;
};

struct AdvanceOutcome {
  bool ok = true;
  std::string failedStep;  // the day step that failed; the date and counters are as before the advance
  bool newDay = false;
  bool warEnded = false;
  bool nextFlightStored = false;
  int16_t nextFlightHour = 0, nextFlightMins = 0;
};

// The campaign date and time in words, with the month's short name they use, for the entry and
// the hub to show.
// (`shell` keeps the month's name, `entry` the texts.)
void WordCampaignDate(ShellVars& shell, entry::EntryVars& entry, const CampaignDate& date, int16_t hour,
                      int16_t minute);

// The other subsystems' state the clock works with, filled by the wiring: the career, the
// judgement, the entry's texts and the start-up's squadrons-screen flags, which an advance reads
// and changes through their owners' operations, and the squadron state, the duty roster's result
// and the screens' season, which it only reads. The shell's date it reads and sets through the
// context.
struct ClockNeighbours {
  PilotVars& pilot;
  EvaluationVars& judgement;
  entry::EntryVars& entry;
  startup::StartupVars& startup;
  const SquadronStateVars& squadron;
  const RosterVars& roster;
  const ScreenVars& screen;
  // A battle in the region within the next days (the order of battle's look-ahead), and the
  // squadron's mission file family (the planner's).
  const missiongen::StagingVars& staging;
  const planner::PlannerVars& planner;
};

class CampaignClock {
 public:
  // `c` is the clock's own state.
  CampaignClock(AppContext& ctx, CampaignVars& c, const ClockNeighbours& neighbours);
  ClockHooks& Hooks() { return hooks_; }
  void SetDrawSource(std::function<float()> draw) { draw_ = std::move(draw); }

  // The period staged for this month already (the hub stages it when the campaign is entered).
  void PeriodStaged() { stagedMonth_ = shell_.Shell().GCampaignYear * 100L + shell_.Shell().GCampaignMonth; }
  // The clock's state and steering as the program-wide variables hold them.
  ClockState State() const;
  ClockSteer Steer() const;
  // One advance: the pass, then the day's processing. Never runs the duty roster or the event loop.
  AdvanceOutcome Advance();
  // New home-field layout values and countdown, drawn as an advance draws them at a new field.
  void DrawNewFieldData();

 private:
  // The build's ownership check writes through the clock's members (never linked).
  struct OwnershipProbe;
  void Apply(const ClockState& state);
  void WriteTexts();
  void ClearBoxFlags();
  AdvanceOutcome Fail(const ClockState& before, const std::string& step);
  // The advance ends where it stands: the new date is the campaign's, and the hub is left.
  AdvanceOutcome Stop(const std::string& step);
  // The squadron's records ran out in the advance from `before`: the career ends on their last day.
  void EndOnTheRecordsLastDay(const ClockState& before);
  AdvanceOutcome PeriodFailure(const ClockState& before);
  bool StagePeriod();

  AppContext& ctx_;
  const ShellVars& shell_;
  ClockNeighbours o_;
  CampaignVars& c_;
  ClockHooks hooks_;
  std::function<float()> draw_;
  long stagedMonth_ = 0;
};

}  // namespace drav::campaign
