#pragma once
// The briefing's Fly and Back as logic over the briefing screen and its neighbours. Fly settles the
// weather, checks a bombing sortie's loadouts, has the mission written, prepares the host's files
// and hands the flight over; any step that fails stops the flight there, says so and starts no host.
// Back leaves the briefing for the hub without flying.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "manager/base/AppContext.h"
#include "manager/briefing/BriefingState.h"

namespace drav::briefing {

inline constexpr std::string_view kBombsRequired =
    "This Sortie requires that all Aircraft carry Bombs! - Adjust your Aircraft Loadouts Accordingly, or use "
    "the Armament Officer's recommendations!";
inline constexpr std::string_view kGeneratorFailed =
    "DRAV database or critical file error - DRAV cannot proceed !";
inline constexpr std::string_view kMissionNotWritten =
    "There was a Mission creation error - this mission cannot be flown! - Try Un-installing and "
    "Re-Installing "
    "DRAV!";
inline constexpr std::string_view kMissionNotWrittenLog =
    "!!Campaign Mission Mission creation error - this mission cannot be flown!!";
inline constexpr std::string_view kWeatherFailed =
    "The weather for this mission could not be prepared - the mission cannot be flown!";
inline constexpr std::string_view kHostNotPrepared =
    "The simulator's files for this mission could not be prepared - the mission cannot be flown!";

// The course points' texts the mission file receives, in the order of the run log's trace lines:
// circle up, waypoint 1, waypoint 2, circle down, escort attach, escort detach, escort waypoint 2.
struct CoursePoint {
  std::string lat, lon;
};
enum Course {
  kCircleUp,
  kWaypoint1,
  kWaypoint2,
  kCircleDown,
  kEscortAttach,
  kEscortDetach,
  kEscortWaypoint2
};

// The briefing's own variables and the program-wide ones no other subsystem declares yet.
// Flags are -1/0.
struct BriefingVars {
  std::array<CoursePoint, 7> course;
  // The planner gave the sortie a bomb loadout: every machine must carry bombs.
  int16_t BombsRequired = 0;
  int16_t ActivatedOnce = 0;
  int16_t GSeasonSetShowsHub = 0;
  int16_t GNightAssets = 0;
  int16_t GAirStart = 0;
};

// The briefing screen and what it calls. Each step that can fail says whether it succeeded; one
// that fails has reported its own cause (the acceptance adds what it means for the flight).
class BriefingScreen {
 public:
  virtual ~BriefingScreen() = default;
  virtual void PlayClick() = 0;  // "button1.wav", whatever the sounds option
  virtual void Cover(bool shown) = 0;
  virtual void ShowLoading(bool shown) = 0;
  virtual void ProcessEvents() {}
  // The planning room, the flight personnel sheet and the large message box unloaded.
  virtual void UnloadSideForms() = 0;
  // A weather file chosen on the briefing made the mission's, or the day's weather built.
  virtual bool UseWeatherFile(const std::string& file) = 0;
  virtual bool BuildWeather() = 0;
  // The campaign dialogue box, modal.
  virtual void ShowDialogue(const std::string& heading, const std::string& text,
                            const std::string& photo) = 0;
  virtual void OpenPlanningRoom() = 0;
  // The planner's mission built, then written; false when it could not be.
  virtual bool CreateMissionFile() = 0;
  virtual bool WriteMissionFile() = 0;
  // The briefing's Fly, its target choices and its map locked; after a failed write, Fly's lit copy
  // and the optional flight opened again with Back.
  virtual void LockBriefing() = 0;
  virtual void ReopenAfterWriteFailure() = 0;
  virtual void QCCraftSetup() {}
  // The settings' outside-editor option, and their night-flight flag (the settings own both).
  virtual bool MissionEditorOn() { return false; }
  virtual void SetCampaignNightFlight(bool night) = 0;
  // The host's selection, simulation and override files; false after a reported failure.
  virtual bool PrepareHost() = 0;
  virtual void ShowHub() = 0;
  // The hub's hand-over (the host's run and the evaluation); the hub lock is cleared first.
  virtual void HandOver() = 0;
  virtual void UnloadBriefing() = 0;
  // Back's neighbours on the hub.
  virtual void HideHubMissionButtons() = 0;
  virtual void HubPreload() = 0;
  virtual void ResetAirStart() = 0;
  virtual void HideHubPicture2() = 0;
};

enum class FlyResult {
  kFlown,              // handed over (the hand-over tells its own outcome)
  kWeatherFailed,      // the briefing stays
  kBombsMissing,       // the briefing stays with the planning room open
  kGeneratorFailed,    // back at the hub
  kMissionNotWritten,  // the briefing stays, partly locked
  kHostNotPrepared,    // the hub stays in front; no flight
};

// The steps the busy box counts while Fly sets the flight up.
inline constexpr int kFlySteps = 4;

// Whether every machine of the player's flight carries bombs (the player, the extra airman when
// there is one, then the flight's airmen in roster order).
bool AllCarryBombs(const SquadronStateVars& squadron, const planner::PlannerVars& planner,
                   const RosterVars& roster);

class BriefingAcceptance {
 public:
  BriefingAcceptance(AppContext& ctx, const BriefingState& state, BriefingVars& own, BriefingScreen& screen);

  FlyResult Fly();
  void Back();
  // Shows the weather's pending brief (GWeatherReportPending, GWeatherReport: what the day's
  // weather left for the flight) with a photo of the nation's, and clears it.
  void ShowWeatherBrief();

 private:
  void Log(const std::string& line);

  AppContext& ctx_;
  BriefingState b_;
  BriefingVars& own_;
  BriefingScreen& screen_;
};

}  // namespace drav::briefing
