#pragma once
// The mission planner of the briefing: the day's mission type and its acceptance, the training
// lesson, the squad's mission file family, the target and the points near it, the altitudes of the
// course and the map positions of the home field and the centre of operations. Results lie in the
// program-wide variables (ctx.g) and in the briefing screen's plan state (BriefPlanForm).

#include <cstdint>
#include <functional>
#include <string>

#include "manager/missiongen/planner/BriefPlanForm.h"
#include "manager/shell/AppContext.h"

namespace drav::shell {
class WorkshopSettings;
}  // namespace drav::shell

namespace drav::world {
class MissionWorld;
struct BriefFormVars;
class DeployedCraftLedger;
}  // namespace drav::world

namespace drav::planner {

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
  // Leaves the display name of `model` in GCraftFriendlyNameResult.
  std::function<void(const std::string& nation, const std::string& model)> AircraftFriendlyName;
  // The records' nearest front-line point: leaves GNearestFrontIndex (0: none), GNearestFrontMiles,
  // GNearestFrontLat and GNearestFrontLon.
  std::function<void(const std::string& lat, const std::string& lon)> NearestFrontLinesPos;
};

class MissionPlanner {
 public:
  MissionPlanner(AppContext& ctx, BriefPlanForm& form, shell::WorkshopSettings& settings,
                 world::MissionWorld& world, world::BriefFormVars& worldForm,
                 world::DeployedCraftLedger& ledger);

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

  float Draw();

 private:
  int16_t RoundToUnit(int16_t metres) const;
  void MissionTypeFileError(const std::string& path);
  void FailFrontPoint();
  void NotebookRecommended();
  void TargetFileError(const std::string& path);
  void BombLoadoutFlightB(bool checkSeats, bool markSpecial);
  void BombLoadoutFlightA();
  void LoadoutCaption(const std::string& loadoutName);
  const std::string& LoadoutName(int16_t index) const;
  // Searches the partner squadron with the world's squadron choice; false when none was found.
  bool FindEscortPartner(bool bomber);
  bool FeetShown() const;

  AppContext& ctx_;
  GlobalVars& g_;
  BriefPlanForm& form_;
  shell::WorkshopSettings& settings_;
  world::MissionWorld& world_;
  world::BriefFormVars& worldForm_;
  world::DeployedCraftLedger& ledger_;
  PlannerHooks hooks_;
  std::string weatherText_;
  std::function<float()> draw_;
};

}  // namespace drav::planner
