#pragma once
// The mission replay's player: reads the last flight's event table ("vrtData.dat") row by row and
// turns each row into marks on the period map, the sentence of the action line and entries of the
// narrative lists shown in the summary panel; it halts at notable rows until the user continues or
// the auto-continue countdown ends.
//
// The player is event driven: the screen calls Tick every 50 ms while it runs, and each tick reads
// rows up to the next player row (the pace of the replay) or a halt, or turns the pause loop once.
// The screen's buttons change the flags (Pause, Continue, Stop, redraw requests) between ticks,
// which the player observes before every row and in every turn of its pause loop. The marks are
// kept in map pixels, so every cut of the view paints them again.

#include <array>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/forms/ScreenVars.h"

namespace drav::replay {

// The flags the screen and the player share.
struct ReplayFlags {
  bool ReplayRunning = false;
  bool ReplayPaused = false;
  bool UserPause = false;
  bool EventPause = false;
  bool ReplayStarted = false;
  bool RestartRequested = false;
  bool RedrawPending = false;
  bool Redrawing = false;
  double RowsRead = 0;
  double RedrawToRow = 0;
  // Filters and pacing, ticked on the screen.
  bool ShowAllUnits = false;
  bool PlayerSquadOnly = false;
  bool AllAirUnits = false;
  bool PlayThrough = false;
  bool AutoContinue = false;
};

// Which buttons of the bar show their unlit face.
struct ReplayBar {
  bool play = true;
  bool pause = false;
  bool cont = false;
  bool stop = false;
  bool redraw = false;
};

// One drawing on the map, in map pixels.
struct ReplayMark {
  enum class Kind { kSprite, kTrail, kRing, kNumber };
  Kind kind = Kind::kSprite;
  std::string sprite, mask;  // under the campaign data folder ("Sprites\Target.bmp")
  double x = 0, y = 0;       // the point (a trail's end at the player)
  double x2 = 0, y2 = 0;     // a trail's start
  int width = 2;             // a trail's line width
  std::string text;          // a number's text
};

// The last flight's event table in the per-user data folder.
std::string EventTablePath(const ShellVars& shell);

// What a row whose fields cannot be read raises; the pass ends with the decoding error.
struct DecodeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the player asks of the screen it plays on.
struct ReplayScreenCalls {
  // Centre the view on (centreX, centreY) at a zoom of at least 50.
  std::function<void()> centreMap;
  // Before the player shows a box and waits for it: the screen shows what it says so far.
  std::function<void()> beforeBox;
  // The system beep of an unknown row.
  std::function<void()> beep;
};
// The calls of a player on no screen (the tests' and the fuzzer's): nothing is shown or heard.
inline ReplayScreenCalls NoReplayScreen() {
  return {[] {}, [] {}, [] {}};
}

class ReplayEngine {
 public:
  static constexpr int kListSize = 500;
  static constexpr int kAutoContinueTurns = 60;

  // The screens' state is the click sound's; the squadron's state it reads (its name, the sounds
  // option, the aircraft look-up's display name). Every call of the screen is required (an empty
  // one throws std::logic_error).
  ReplayEngine(AppContext& ctx, ScreenVars& screens, const SquadronStateVars& squadron,
               ReplayScreenCalls screen);

  // --- The screen's commands.
  // Play: starts a pass from the first row (the start of a call).
  void Play();
  // One step of the running player; does nothing while it is not running.
  void Tick();
  bool Active() const { return state_ != State::kIdle; }
  // In the pause loop (halted at a row, paused by the user, or at the mission's end).
  bool InPauseLoop() const { return state_ == State::kPaused || state_ == State::kSpaceRelease; }
  void Pause();
  void Continue();
  void Stop();
  // The Redraw button.
  void RedrawClick();
  // A zoom or a centring changed the view.
  void ViewChanged();
  // The drag moved the pan (a redraw only while paused).
  void Dragged();

  // --- What the user sees.
  ReplayFlags flags;
  ReplayBar bar;
  std::string action;                  // the action line
  std::string status = "Not Started";  // the status line
  std::string killList;                // the summary panel, lines ended by CR LF
  std::vector<ReplayMark> marks;       // drawn since the map was last cleared
  bool marksChanged = false;           // the map must be painted again
  // The map pixel centring brings into view, and the home field's.
  double centreX = 0, centreY = 0;
  double homeX = 0, homeY = 0;
  // The view's zoom, which sets the trail's width.
  int zoomPercent = 80;

  // The run state a test reads.
  const std::string& PlayerUnitId() const { return playerUnitId_; }
  int16_t PlayerSpeedMph() const { return speedMph_; }
  int16_t PlayerAltitudeFt() const { return altitudeFt_; }
  int DestroyedCount() const { return destroyedCount_; }
  const std::vector<std::string>& TakeoffList() const { return takeoffs_.items; }
  const std::vector<std::string>& LandedList() const { return landings_.items; }
  const std::vector<std::string>& PlayerActionList() const { return playerActions_.items; }
  const std::vector<std::string>& SquadActionList() const { return squadActions_.items; }
  const std::vector<std::string>& DestroyedList() const { return destroyed_.items; }

 private:
  enum class State { kIdle, kReading, kPaused, kSpaceRelease };
  enum class After { kNext, kSame };  // where reading goes on after the pause loop
  struct NarrativeList {
    std::vector<std::string> items;
    int shown = 0;
    // Raises the counter and stores the entry; the 501st is a decoding error.
    void Add(const std::string& entry);
    int Count() const { return static_cast<int>(items.size()); }
  };
  // One row under decoding: its fields and its whole text.
  struct Row {
    std::vector<std::string> fields;
    std::string line;
    const std::string& F(std::size_t i) const;
    std::size_t Size() const { return fields.size(); }
    bool Holds(const char* word) const;  // ignoring case
  };
  enum class Handled { kSkipped, kTail, kNoTail };

  void RestartSetUp();
  void ClearPass();
  void ReadRows();
  // One turn of the pause loop; true when the loop is left.
  bool PauseTurn();
  void EnterPause(After after);
  void LeavePause();
  void EndOfReplay();
  void ReportDecodingError();
  // Steps 6 on of the reading loop for the line read last.
  void HandleLine();
  void CommonTail(const Row& row);
  void RequestRedraw(bool closeDialogue);
  void RestartIfPaused();

  Handled Dispatch(Row& row);
  bool RepeatSkips(const Row& row);
  bool UnitFilterSkips(const std::string& unitId, const std::string& squadron) const;
  bool InPlayerSquadron(const std::string& squadron) const;
  std::string PlayerFullName() const;
  std::string UnitLabel(const std::string& name, const std::string& id) const;
  // The map pixel of a position pair, into (eventX_, eventY_).
  void ParseSimLatLon(std::string latitude, std::string longitude);
  // A box the player waits for: the message box (plain) or the program's message form.
  void Box(const std::string& text, bool plain = false);
  void Marker(const char* sprite, const char* mask);
  void Trail();
  void Ring();
  // The player's trail reaches the event's point.
  void TrailToEvent();
  void CentreOnEvent();
  void Blit() { marksChanged = true; }
  std::string CraftName(const std::string& typeName);

  Handled MissionStart(const Row& row);
  Handled PlayerRow(const Row& row);
  Handled MovementRow(const Row& row);
  Handled ReleaseRow(const Row& row);
  Handled CollisionRow(const Row& row);
  Handled HitRow(const Row& row);
  Handled DestroyedRow(const Row& row);
  Handled FriendlyFireRow(const Row& row);
  Handled ForcedDownOrFatalRow(const Row& row);
  Handled CrewReportRow(const Row& row);
  void MissionEndedRow(const Row& row);
  void PlayerIdentification(const std::string& id, const std::string& typeName, const std::string& squadron,
                            int16_t altitudeFt, bool playerHitTarget);
  void RebuildSummaries(const Row& row);

  AppContext& ctx_;
  ScreenVars& screens_;
  const SquadronStateVars& squadron_;
  ReplayScreenCalls screen_;
  evaluation::AircraftNames names_;
  State state_ = State::kIdle;
  After after_ = After::kNext;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;  // the line read next
  std::string current_;   // the row being handled, for the decoding error
  bool paced_ = false;    // the line was a player row: the tick ends after it

  // Run state of one call.
  std::string playerUnitId_, playerCraftName_, playerSquadronText_;
  std::string clockText_, rowSquadron_, unitLabel_, rowNarrative_, destroyedText_;
  std::array<std::string, 3> startClock_;
  bool pauseAfterRow_ = false, titlesSeen_ = false, firstPeriodicDone_ = false, missionEndSeen_ = false;
  int16_t speedMph_ = 0, altitudeFt_ = 0, autoContinueCount_ = 0;
  double lowFuelLevel_ = 100;
  double trailFromX_ = 0, trailFromY_ = 0;
  double playerX_ = 0, playerY_ = 0;
  double eventX_ = 0, eventY_ = 0;
  int lineWidth_ = 2;
  int destroyedCount_ = 0;
  NarrativeList takeoffs_, landings_, playerActions_, squadActions_, destroyed_;
  // Repeat filters and the fields they keep.
  bool repeatPlayerIsHit_ = false, repeatPlayerRelease_ = false, repeatPlayerHitTarget_ = false;
  bool repeatUnitRelease_ = false, repeatAIHitAI_ = false;
  std::array<std::string, 3> keptIsHit_, keptHitTarget_, keptAIHitAI_;
  std::string keptReleaseUnit_;
};

}  // namespace drav::replay
