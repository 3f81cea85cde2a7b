#pragma once
// The campaign hub's logic: what the hub screen shows (date line, labels, roster, pictures, the
// command pictures and their light, the covers and the clock hands) and every handler of the
// screen. The view draws the HubView and forwards clicks, hovers and timer ticks. One busy state
// covers a refresh, a set-up, an advance, a box and a hand-over: ticks do nothing and clicks are
// refused meanwhile. The logic never runs the event loop.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/base/InfoPrompts.h"
#include "manager/campaign/CampaignClock.h"
#include "manager/campaign/HubNews.h"
#include "manager/campaign/LeaveAndEvents.h"
#include "manager/campaign/NarrativeReads.h"
#include "manager/campaign/NextMissionDay.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/options/OptionsVars.h"
#include "manager/records/RosterVars.h"

namespace drav::campaign {

enum class HubButton {
  kGoDutyRoom,
  kGoMapRoom,
  kReplayMission,
  kExits,
  kGoMission2,
  kLoneWolf,
  kNextMission,
  kNextEvent,
  kRequestLeave,
  kTodaysNews,
  kMap,
  kClaimsPending,
  kTransferRequestActive,
  kHourCycle,
  kGoTraining,
  kExitTraining,
};
inline constexpr int kHubButtonCount = 16;

// The hub's other controls that take a click or light a frame under the mouse.
enum class HubItem {
  kPlayerCraftIcon,
  kAircraftName,
  kRegionMapDisplay,
  kBrowsePilotStats,
  kSquadPilotList,
  kDutyRosterListA,
  kDutyRosterListB,
  kWorkshops,
  kTransferRequestCancel,
  kButtonBar,  // lights nothing; reaching it closes the open sheets
};
inline constexpr int kHubItemCount = 10;

// The screens of other rooms that the hub opens; the program shows each.
enum class HubScreen {
  kDutyRoom,
  kMapRoom,
  kReplay,
  kLocalMap,         // the home airfield on the period map
  kAircraftSheet,    // the player's machine
  kDossier,          // the active pilot's dossier at its current page
  kDossierClaims,    // the same, two pages on: the claims
  kDossierSquadron,  // four pages on: the squadron details
  kFlightListA,
  kFlightListB,
  kWorkshops,
  kSquadronMembers,
  kNews,
};
// A file name part taken from data (a nation, a squadron, a region) that stays in its folder: no
// separators, no drive, no parent step.
bool SafeNamePart(const std::string& part);

// The control names of the idle pictures, by button.
const char* HubButtonName(HubButton button);

struct HubButtonState {
  bool visible = true;
  bool enabled = true;
};

// The squadron page's captions as the squadron procedures leave them for the day.
struct HubSquadronPage {
  std::string playerId, status, squadronHeading;
  // The squadron's name, home field, region, machine and role, and its airmen's totals.
  std::string squadronName, airfieldName, regionOfOps, aircraftName, activeAirmen, manpowerStatus;
  std::string squadronStatus, squadronRating, craftInventory, repairCraft, squadNotes;
  // The training page's status panel: where the trainee is, on what and at which phase.
  std::string trainingStatus;
  std::array<std::string, 26> pilots;
  // Each list line's colour: true for a pilot with a machine allocated.
  std::array<bool, 26> allocated{};
  // The squadron may fly a lone-wolf mission today.
  bool loneWolf = false;
};

// What the hub shows.
struct HubView {
  std::array<HubButtonState, kHubButtonCount> buttons{};
  std::optional<HubButton> lit;
  std::optional<HubItem> highlighted;          // the highlight frame shown
  bool transferCancel = false;                 // TransferRequestCancel
  std::string dateLine;                        // DispCurrentDate: date, time and season
  std::string titleDate;                       // Date
  std::string rosterHeading;                   // DutyRosterLabel
  std::string activeAirmen = "Active Airmen";  // ActiveAirmen
  std::string squadronOps;
  std::string rosterA, rosterB;
  std::string trainingRoster;  // DutyRosterListB2: the training flight of a pilot in training
  std::array<std::string, 26> pilots;
  std::string squadronName, squadronStatus, regionOfOps, aircraftName;
  // The hidden AirfieldName and ManpowerStatus.
  std::string airfieldName, manpowerStatus;
  // PlayerID, Status, CurrentSquadronHeading, SquadronRating, CraftInventory, RepairCraft, SquadNotes.
  std::string playerId, status, squadronHeading, squadronRating, craftInventory, repairCraft, squadNotes;
  std::array<bool, 26> pilotAllocated{};
  // Pictures by manager path; empty when none could be found.
  std::string banner, background, emblem, craftProfile, regionMap, trainingCamo;
  bool training = false;
  // The training page: the status panel, the four exercise columns and their ticks.
  std::string trainingStatus;
  std::array<std::string, 4> trainingColumns;
  std::array<bool, 4> trainingTicks{};
  // The collation worker at work: the ground crew (the lit one blinks) and its bar's caption.
  bool groundCrewLit = false, groundCrewUnlit = false, progress = false;
  std::string progressCaption;
  bool busyCover = false;     // Picture2
  bool advanceCover = false;  // Picture3
  bool deathCover = false;    // Picture1
  bool deadMessage = false;   // DeadMsg on Picture1: the pilot died on the last flight
  bool visible = false;
  // Clock hands in degrees clockwise from twelve.
  double hourAngle = 0, minuteAngle = 0, secondAngle = 0;
};

enum class Work { kIdle, kRefresh, kSetUp, kAdvance, kBox, kHandOver };

// What the hub needs of its neighbours; an empty hook is skipped.
struct HubHooks {
  // The day's state read for the refresh (nations, squadron, pilots, order of battle): false when
  // a reader failed (the readers tell the player themselves).
  std::function<bool()> ReadDay;
  // The squadron page's captions and the pilots' list with its colours, read after the refresh.
  std::function<HubSquadronPage()> SquadronPage;
  // The duty roster for the day; it calls RequestLostDay when the day is lost and the player did
  // not press Escape on its notice.
  std::function<void()> DutyRoster;
  std::function<bool()> SavePilotDossier;
  // The clock moved on (before the save that follows): the last flight's day is no longer today's.
  std::function<void()> ClockMovedOn;
  std::function<void()> SaveSettings;
  std::function<void()> SaveDailySettings;
  std::function<void()> ShowMenu;
  std::function<bool()> SetPeriod;
  // The time-advance box, shown modally: true when the clock is to move.
  std::function<bool()> AskTimeAdvance;
  // Opens another room's screen.
  std::function<void(HubScreen)> Show;
  // Closes the squadron members browser, the flight personnel sheet and the workshops sheet.
  std::function<void()> CloseSheets;
  // Appends the pending squadron-log entry to the pilot's squadron log.
  std::function<void()> ProcessSquadLog;
  // Plays the intro video over the hub and returns when it has ended or the player skipped it.
  std::function<void()> IntroVideo;
  // Keeps the hour and minute that a box advance reached (the settings' next-flight time).
  std::function<void(int16_t, int16_t)> StoreNextFlight;
  // Plays a sound of the shell's music folder ("button1.wav").
  std::function<void(const std::string&)> PlaySound;
  // Replaces every line of simulation.xml holding the key with the line.
  std::function<void(const std::string& key, const std::string& line)> PokeSimulationSettings;
  // The hub's nation list in its order (the aces files of the news).
  std::function<std::vector<std::string>()> NationNames;
  MissionDayHooks day;
};

// The state the hub works with beside the clock's own, filled by its maker: the structs whose
// operations it calls (the career's time, wound and transfer request; the squadron's log entries,
// training and fate; the entry's date texts and flags; the season; the lone-wolf request; the next
// event's search and stop; the squadrons screen's hand-over), and what it only reads (the roster's
// flight sizes, the historical videos option, the period staging for the status texts). The shell's
// state it reaches through the context.
struct HubNeighbours {
  PilotVars& pilot;
  SquadronStateVars& squadron;
  entry::EntryVars& entry;
  ScreenVars& screen;
  planner::PlannerVars& planner;
  world::WorldVars& world;
  startup::StartupVars& startup;
  const RosterVars& roster;
  // Its message flag the hub raises while it opens the dossier over itself.
  options::OptionsVars& options;
  const missiongen::StagingVars& staging;
};

class HubLogic {
 public:
  // `c` is the clock's own state, which the hub shares with `clock`.
  HubLogic(AppContext& ctx, CampaignVars& c, CampaignClock& clock, const HubNeighbours& neighbours);
  HubHooks& Hooks() { return hooks_; }
  const HubView& View() const { return view_; }
  Work Busy() const { return work_; }
  bool Locked() const { return locked_; }

  // The hub's date texts, the weather window and the title and date labels. Leaves the critical
  // file error flag as it stands.
  void SeasonAndDate();
  // Rebuilds the hub from the program-wide variables; false when a reader failed.
  bool DataRefresh();
  // Brings the hub up on the campaign's entry (or the briefing's Back); false when the campaign
  // cannot go on (the hub was left).
  bool Preload();
  // The entry's busy cover comes down once the day's roster is built.
  void Uncover() { view_.busyCover = false; }
  // The busy cover behind the squadron's messages about its machines.
  void ShowBusyCover(bool shown) { view_.busyCover = shown; }
  // The duty roster's two lists and the training page's flight as the roster left them.
  void SetRoster(const std::string& a, const std::string& b, const std::string& training) {
    view_.rosterA = a, view_.rosterB = b, view_.trainingRoster = training;
  }
  // The squadron page's heading with the pilot's title, as the squadron state composes it again.
  void ShowSquadronHeading(const std::string& heading) { view_.squadronHeading = heading; }
  // The player's aircraft profile and the machine's caption as the squadron page holds it (after
  // the workshops changed his machine).
  void ShowPlayerCraft();
  // The collation worker's bar, as it reports it.
  void ShowProgress(const std::string& caption) { view_.progressCaption = caption; }
  // The worker is held (the map room): its ground crew and bar go.
  void HideCollationIndicators() { view_.groundCrewLit = view_.groundCrewUnlit = view_.progress = false; }

  // Timers: the visible clock every second, the buttons every 1.5 s.
  void ClockTick();
  void ButtonsTick();
  // The squadron update the clock asked for, handed to the squadron worker (every 3 s while the
  // hub is visible and has the focus).
  void SquadUpdateTick();
  void SetFocus(bool focused) { focused_ = focused; }
  void Hover(std::optional<HubButton> over);
  void HoverItem(HubItem over);
  // A click on a lit command (the transfer request's also with the right button); false when
  // refused (busy, locked, hidden).
  bool Click(HubButton button, bool rightButton = false);
  bool ClickItem(HubItem item);
  // Whether the claims and the transfer explanations are shown once more, as the settings store
  // counts them (its keys); the hub's own counters until then.
  void UsePromptCounts(std::function<bool()> claims, std::function<bool()> transfer) {
    claimsPrompt_ = std::move(claims), transferPrompt_ = std::move(transfer);
  }
  // The campaign hour at which the day's date display was last set.
  int16_t DayStartHour() const { return dayStartHour_; }

  // The clock with the day's roster; while the roster reports a lost day, one more day passes and
  // the roster runs again. Asked for while the roster or an advance runs, the day is counted
  // instead (no recursion). False when the clock failed (the hub was left).
  bool TimeAdvance();
  // The duty roster lost the day and the player wants time to pass.
  void RequestLostDay() { lostDayRequested_ = true; }
  // The day's duty roster, then (with `passLostDays`) the lost days it asked for, one at a time.
  void DutyRoster(bool passLostDays = true);

  // The flight's hand-over states: the main commands (duty room, map room, replay, exit, go
  // mission, lone wolf, next mission) shown only when listed, until the day is read again (the
  // buttons' timer leaves them), and the full-screen black cover.
  void ShowCommandsOnly(std::initializer_list<HubButton> shown);
  // A flight come back: the listed commands shown, and go mission and lone wolf left to the
  // buttons' timer, which offers them as soon as the day's squadron tables allow a flight.
  void ShowReturnedCommands(std::initializer_list<HubButton> shown) {
    ShowCommandsOnly(shown);
    commandsHeld_ = false;
  }
  void ShowFlightCover(bool shown) { view_.deathCover = shown, view_.deadMessage = false; }
  // The career is over: the black cover, with the death message when the pilot died.
  // The career's end: the cover over the hub, and the player's line of the airmen's list saying his
  // fate instead of the machine he flew.
  void ShowCareerEnd(bool died);
  // A click on the cover takes it away.
  void Picture1Click() { view_.deathCover = false, view_.deadMessage = false; }
  // The briefing's Back: the lone-wolf and go-briefing commands hidden until the day is read again.
  void HideMissionButtons() {
    ShowButton(HubButton::kLoneWolf, false);
    ShowButton(HubButton::kGoMission2, false);
  }
  void LockHubControls() { locked_ = true; }
  void UnlockHubControls() { locked_ = false; }
  void Exits();

  // The news of today (the clock's advance asks for it); the news button stays only with news.
  void CheckForNews();
  // Shows the prepared news page once per search.
  void DisplayNews();
  const HubNews& News() const { return news_; }
  HubNews& News() { return news_; }
  // Flight school ended at the last refresh: the pilot is posted to his squadron.
  bool TrainingJustCompleted() const { return trainingJustCompleted_; }

 private:
  class BusyScope;
  // The war is over: the clock moves once and the dossier is saved; true when the command ends.
  bool ArmisticeGuard();
  void NextMissionClick();
  void RequestLeave();
  void NextEventClick();
  void HourCycle();
  void ClaimsPendingClick();
  void TransferMouseDown(bool rightButton);
  void RetractTransfer();
  void MapRoomClick();
  void TodaysNewsClick();
  // The training page's columns; posts the pilot to his squadron once flight school is over.
  void UpdateTrainingRoster();
  // The status narrative of the pilot's arrival at his squadron, then the day's news.
  void ShowDeploymentNarrative();
  void ShowStatus(const StatusNarrative& n);
  void Open(HubScreen screen);
  void UpdateNextEventButton();
  bool Ask(const std::string& question);
  void Tell(const std::string& text);
  bool AdvanceAndSave();
  void RunRoster();
  // A click, or a refusal, while GSoundsOn is 0.
  void ClickSound(const char* file);
  void MissionDay();
  void ShowButton(HubButton b, bool visible) { view_.buttons[static_cast<int>(b)].visible = visible; }
  HubButtonState& Button(HubButton b) { return view_.buttons[static_cast<int>(b)]; }
  std::string FirstExisting(std::initializer_list<std::string> paths) const;
  void Hands(int wallSecond);

  AppContext& ctx_;
  const HubNeighbours n_;
  // What the status texts read.
  const NarrativeReads reads_;
  CampaignVars& c_;
  CampaignClock& clock_;
  HubHooks hooks_;
  HubNews news_;
  HubView view_;
  Work work_ = Work::kIdle;
  bool locked_ = false;
  bool lostDayRequested_ = false;
  bool inRoster_ = false;
  bool loneWolfAllowed_ = false;
  bool commandsHeld_ = false;
  bool focused_ = true;
  bool trainingJustCompleted_ = false;
  int16_t dayStartHour_ = 0;
  int16_t ownClaimsPrompts_ = 0, ownTransferPrompts_ = 0;
  std::function<bool()> claimsPrompt_, transferPrompt_;
};

}  // namespace drav::campaign
