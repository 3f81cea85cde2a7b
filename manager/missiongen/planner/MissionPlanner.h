#pragma once
// The mission planner of the briefing: the day's mission type and its acceptance, the training
// lesson, the squad's mission file family, the target and the points near it, the altitudes of the
// course and the map positions of the home field and the centre of operations. Results lie in the
// planner's own variables (PlannerVars), in other subsystems' through their owners' hand-overs, and
// in the briefing screen's plan state (BriefPlanForm).

#include <cstdint>
#include <functional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/missiongen/planner/BriefPlanForm.h"
#include "manager/missiongen/planner/PlannerReads.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/writer/FrontLineStatus.h"

namespace drav {
class RecordFileReader;
}  // namespace drav

namespace drav::missiongen {
class MissionWriterVars;
}  // namespace drav::missiongen

namespace drav::records {
class DistanceFailureRun;
}  // namespace drav::records

namespace drav::shell {
class WorkshopSettings;
}  // namespace drav::shell

namespace drav::world {
class MissionWorld;
class BriefFormVars;
class DeployedCraftLedger;
}  // namespace drav::world

namespace drav::planner {

// The escort partner's height over the home field for a flight at `altitudeMetres`: half of it,
// in feet and metres ("(at approx. 4950ft./1500m)").
std::string EscortAboveFieldText(double altitudeMetres);

// What the acceptance rules decide for a drawn mission-type record.
enum class Acceptance {
  kAccept,
  kReject,
  kUndefinedRole,  // no rule table fits the pilot's role: the choice ends without a mission
};

// What the planner needs of its neighbours that are not built as plain services: the mission
// scripts' checks and the aircraft display-name look-up of the mission results. An empty hook is
// skipped (no script today; the display name "Unknown").
struct PlannerHooks {
  std::function<void()> AIScriptCheck;
  std::function<void()> PlayerScriptCheck;
  // The display name of `model`.
  std::function<std::string(const std::string& nation, const std::string& model)> AircraftFriendlyName;
  // The records' nearest front-line point: leaves GNearestFrontIndex (0: none), GNearestFrontMiles,
  // GNearestFrontLat and GNearestFrontLon.
  std::function<void(const std::string& lat, const std::string& lon)> NearestFrontLinesPos;

  // The briefing screen around a re-planning (the optional flight): whether the screen is shown,
  // closing the flight personnel sheet and the planning room, the hub's squadron transfer check,
  // letting pending events run, the map's redraw and the back button. An empty hook is skipped.
  std::function<bool()> BriefingVisible;
  std::function<void()> UnloadFlightRooms;
  std::function<void()> SquadronTransferCheck;
  std::function<void()> DoEvents;
  std::function<void()> RedrawMap;
  std::function<void()> BackClick;
  // The re-planning began (true) or ended (false): the screen shows the buttons' states the plan
  // holds and the busy pointer, so no click that waits in the events let run mid-plan can fly or
  // re-plan a half-made day.
  std::function<void(bool busy)> ShowBusy;
  // The click sound of the screen's buttons (the shell's ShellSounds::Click).
  std::function<void()> PlayClick;
};

// Where enemy flights can meet the player's mission, as the enemy flight builders read it: -1 when
// enemy fighters (bombers) can appear at the home field, the waypoint or the target.
struct EnemyReachFlags {
  int16_t GEnemyFightersReachHomeField = 0;
  int16_t GEnemyFightersReachWaypoint = 0;
  int16_t GEnemyFightersReachTarget = 0;
  int16_t GEnemyBombersReachHomeField = 0;
  int16_t GEnemyBombersReachWaypoint = 0;
  int16_t GEnemyBombersReachTarget = 0;
};
// Fighters reach what lies within the far (scramble) range of the front, bombers what lies within
// the near range; a target in enemy territory is within both.
EnemyReachFlags EnemyReachFromFrontStatus(const missiongen::MissionWriterVars& status);

// The display word of a target type in the briefing's action line.
std::string ActionTargetWord(const std::string& targetType);
// The type word of the briefing notes' destination line.
std::string DestinationTypeWord(const std::string& targetType);

// The waypoint editor's step: whole 500 feet (`feet`) or the 200-metre grid, at least `minimum`
// (a value below it is raised by a step and snapped again).
int16_t SnapWaypointAltitude(int16_t metres, bool feet, int16_t minimum);

class MissionPlanner {
 public:
  // The planner writes its own variables and, through the hand-overs, what it leaves in others'.
  MissionPlanner(AppContext& ctx, PlannerVars& own, const PlannerReads& reads, PlannerHandOvers handOvers,
                 BriefPlanForm& form, shell::WorkshopSettings& settings, world::MissionWorld& world,
                 world::BriefFormVars& worldForm, world::DeployedCraftLedger& ledger);

  // What the writing of the planned day reads and leaves: the planner's own state, its views and the
  // hand-overs of the target and of a failed step.
  PlannerVars& Own() { return own_; }
  const PlannerVars& Own() const { return own_; }
  const PlannerReads& Reads() const { return reads_; }
  world::PlannedTargetHandOver& TargetHandOver() { return target_; }
  world::NextEventStop& NextEvent() { return nextEvent_; }

  PlannerHooks& Hooks() { return hooks_; }

  // Random draws come from the program's one generator; a test may put fixed values in its place.
  void SetDrawSource(std::function<float()> draw) { draw_ = std::move(draw); }

  // --- Altitudes. SetMissionAltitude draws the flight's altitude and derives the waypoints' from it;
  // RoundMissionAltitudes rounds them to the unit shown and snaps them to the editor's steps.
  void SetMissionAltitude();
  void RoundMissionAltitudes();
  // The waypoint editor's step: whole 500 feet (feet shown) or 200 metres, at least GMinWaypointAlt.
  void SnapAltitude(int16_t& metres);

  // --- Map positions on the period map image. A position text that cannot be read throws
  // records::LatLonTextError, with the outputs not yet written left as they were.
  void HomeFieldCoords();
  void CentreOfOperationsCoords();

  // --- The training lesson of the day.
  void ChooseTrainingMissionType();

  // --- The squad's mission file family (GSquadMissionsFileType and the two form flags).
  void ServiceFileTypes();

  // --- The day's mission type: scripted, re-flown, requested or drawn and accepted, with its
  // texts, loadouts and escort pairing.
  void ChooseMissionType();
  // The briefing texts, loadouts and escort request of the accepted record.
  void MissionTexts();
  // The partner flight of an escort pairing. False when no partner was found: the choice then
  // skips the briefing controls.
  bool EscortPairing();

  // --- The acceptance rules for the record just taken by the mission-type choice.
  Acceptance ApplyAcceptanceRules();
  // The equipment recommendations that the rules apply (two-seaters only, poor weather aside).
  void ArtilleryRecommendation(bool recceRules);
  void ReconnaissanceRecommendation();

  // --- Targets. MissionTarget chooses the player's primary target of the day.
  void MissionTarget();
  void CheckRaidDay();
  void ClosestTargetOfType(const std::string& targetType);
  // Leaves FrontLinesPosLat/Lon and GFrontPatrolPointMiles; `miles` grows with every widening.
  void GetAFrontLinesPos(std::string& lat, std::string& lon, int16_t& miles);
  // The same search for an AI flight: the point found is handed back in `lat` and `lon`, and the
  // player's own front point and its distance stay as they were.
  void AIFlightFrontLinesPos(std::string& lat, std::string& lon, int16_t& miles);

  // --- The historical scripts of the day (the roster, the clock and the mission-type choice call
  // them). Each leaves its flag (GScriptFlightSizes, GAIScriptActive) and the record's values.
  void PlayerScriptCheck();
  void AIScriptCheck();

  // --- The player's course, the briefing texts and the captions.
  void PlotPlayerCourse();
  void BuildBriefingNotes();
  void FlightCaptions();
  void TrainingFlightCaptions();
  // The commanding officer's objective message, shown in the large message box.
  std::string MissionObjectiveText() const;
  void ShowMissionObjective();
  // The briefing screen's first activation for a mission: an air-worthiness test or a Lone Wolf
  // mission has no objective briefing (NoObjectiveBriefing -1); any other shows it.
  void ObjectiveOnFirstActivation();
  // A click on the mission detail panel repeats the objective, when the mission has one.
  void MissiondetailClick();

  // --- The day's plan: mission type (or lesson), target, altitude, course, front-line status and
  // the take-off, action and arrival texts. Sets GFlightSetup at its normal end. A position text
  // that cannot be read fails only the step that met it: one report for the day, and the
  // critical-error flag GNextEventAdvance set.
  void SetupFlights();
  // The take-off, action and arrival texts of the plan (the last step of SetupFlights).
  void SetPlanTexts();
  // The front-line status of the plan (the writer's rating) and the enemy reach that follows.
  void TargetFrontLineStatus();
  // The plan's nearest front-line point search (NearestFrontLinesPos), as the writer's rating
  // takes it: none found without the hook.
  missiongen::NearestFront NearestFrontPoint(const std::string& lat, const std::string& lon);
  const EnemyReachFlags& EnemyReach() const { return reach_; }
  // The enemy reach of the front-line status as it stands (the assembly rates it again before the
  // flights are built).
  void FollowFrontStatus() { reach_ = EnemyReachFromFrontStatus(reads_.writer); }

  // --- The briefing's optional flight and secondary target buttons.
  void OptionalFlightClick();
  void SecondaryTargetOptionClick();

  float Draw();

  // Defined only by the build check that shows a write into another subsystem's state refused.
  struct OwnershipProbe;

 private:
  // SetupFlights' steps, with the day's distance report.
  void PlanDay(records::DistanceFailureRun& distances);
  bool OpenScript(RecordFileReader& reader, const std::string& fileName);
  bool ReadScriptRecord(RecordFileReader& reader);
  void SetScriptStartTime(const std::string& startText);
  void ScriptFailure(const std::string& prefix);
  void PlotCourse();
  int16_t RoundToUnit(int16_t metres) const;
  void MissionTypeFileError(const std::string& path);
  void FailFrontPoint();
  void NotebookRecommended();
  void TargetFileError(const std::string& path);
  // MissionTarget's steps: the search radius's rule table, the target's side and region, the target
  // file, a candidate picked and filtered, the closest record taken, the result published.
  struct TargetRecord;
  struct TargetSearchRun;
  enum class CandidatePick { kPicked, kAgain, kStop };
  void SearchRadiusRules(TargetSearchRun& r);
  bool TargetSideAndRegion(TargetSearchRun& r);
  const std::string& TargetTypeAt(int index) const;
  bool ChooseTargetFile(TargetSearchRun& r);
  CandidatePick PickCandidate(TargetSearchRun& r);
  void TakeTarget(const TargetRecord& t);
  // True when the search ends with the candidate taken (or with the closest to be taken).
  bool FilterCandidate(TargetSearchRun& r);
  bool TakeClosestTarget(TargetSearchRun& r);
  void PublishTarget(TargetSearchRun& r);
  void BombLoadoutFlightB(bool checkSeats, bool markSpecial);
  void BombLoadoutFlightA();
  void LoadoutCaption(const std::string& loadoutName);
  const std::string& LoadoutName(int16_t index) const;
  // Searches the partner squadron with the world's squadron choice; false when none was found.
  bool FindEscortPartner(bool bomber);
  bool FeetShown() const;

  AppContext& ctx_;
  // The planner writes only its own variables (their fields, as their owner); the rest of the
  // program's state it reads.
  PlannerVars& own_;
  PlannerFields& p_;
  const PlannerReads reads_;
  // What the planner leaves in other subsystems' state, each through its owner's hand-over.
  world::NextEventStop nextEvent_;
  world::PlannedTargetHandOver target_;
  world::AIScriptHandOver aiScript_;
  FlightLogTarget flightLog_;
  PlannedDayHandOver day_;
  PlannedFlightsHandOver flights_;
  records::LookupResultsHandOver lookups_;
  CriticalFileErrorFlag criticalFile_;
  missiongen::TargetFrontDistanceHandOver frontDistance_;
  // Reading the squadron's stored positions mends their texts in place.
  records::SquadronPositionsRead positions_;
  missiongen::MissionWriterVars& frontStatus_;
  BriefPlanForm& form_;
  shell::WorkshopSettings& settings_;
  world::MissionWorld& world_;
  world::BriefFormVars& worldForm_;
  world::DeployedCraftLedger& ledger_;
  PlannerHooks hooks_;
  std::string weatherText_;
  std::function<float()> draw_;
  EnemyReachFlags reach_;
};

}  // namespace drav::planner
