#pragma once
// The mission generator's world services, as the briefing form offers them to the mission planner
// and the AI flight builders: mission distances, course and random points, waypoint patterns,
// aircraft data, airfields, aces, squadrons and targets for AI flights, scripted squadrons and
// script targets. Each answer lies in the world's own program-wide variables (WorldVars) or in the
// briefing form's variables (BriefFormVars) and is read by the caller at once, before the next
// question.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/missiongen/world/BriefFormVars.h"
#include "manager/missiongen/world/DeployedCraftLedger.h"
#include "manager/missiongen/world/SideView.h"
#include "manager/missiongen/world/WorldReads.h"
#include "manager/missiongen/world/WorldVars.h"

namespace drav {
class RecordFileReader;
}  // namespace drav

namespace drav::world {

// What the world services need of the campaign hub and the forms toolkit.
class WorldNeighbours {
 public:
  virtual ~WorldNeighbours() = default;
  // The hub's ace craft look-up: leaves GAceCraftName, GAceCraftModel and GAceCraftSkin (each empty
  // when nothing usable was found).
  virtual void GetAceCraft(const std::string& aceId, const std::string& firstName,
                           const std::string& lastName, const std::string& fileCode) = 0;
  // Lets pending interface events run (the squadron choice's attempts).
  virtual void YieldToUi() {}
};

// Whether the AI machine last looked up (GAICraftRole, GAIBomberCount) may fly fighter duty: intercept
// and search-intercept waypoints, a take-off that waits to scramble (an outer distance) or an escort.
// The library changes those waypoints of any other machine to turns, since its unit data must call
// the type a fighter with a fixed gun; the aircraft records say the same with the role "Fighter" and
// a fixed gun, so both sides send the same types.
inline bool FliesFighterDuty(const WorldFields& w) {
  return w.GAICraftRole == "Fighter" && w.GAIBomberCount[0] >= 1;
}

class MissionWorld {
 public:
  // The world writes its own variables and, through the two hand-overs, the flight log's target and
  // the script squadron's dates; the rest it reads.
  MissionWorld(AppContext& ctx, WorldVars& own, const WorldReads& reads, FlightLogTarget flightLog,
               records::CheckDatesHandOver checkDates, BriefFormVars& form, DeployedCraftLedger& ledger,
               WorldNeighbours& neighbours);

  // Random draws come from the program's one generator; a test may put fixed values in its place.
  void SetDrawSource(std::function<float()> draw) { draw_ = std::move(draw); }

  // --- Mission distances: whole miles into GSquadMaxRangeMiles; a position that cannot be read
  // gives 0, the member's message box and run-log line, and GNextEventAdvance -1.
  void MissionDistance();
  void FriendlyMissionDistance();
  void FriendlyFlightMissionDistance();
  void EnemyMissionDistance();

  // --- Course points around a reference position (offsets CourseLatDelta / CourseLonDelta) into
  // CoursePoint1..3. A reference that cannot be read throws LatLonTextError to the caller, with no
  // point written.
  void CoursePointsAroundHomeField();
  void CoursePointsAroundTarget();
  void CoursePointsAroundFlightPoint();
  // Reads (and so normalises) the two texts; writes no point.
  void CoursePointsAroundPoint(std::string& lat, std::string& lon);

  // --- Random points in a square around a reference into RandomPointLat / RandomPointLon; two
  // draws, longitude first. A reference that cannot be read throws, with nothing drawn.
  void RandomPointNearTarget();
  void RandomPointNearFlightPoint();
  void RandomPointNearHomeField();

  // --- Waypoint patterns; each traps its own failures (two message boxes) and returns normally.
  void PatrolAnArea(std::string& centreLat, std::string& centreLon);
  void RaidAirStart(std::string& startLat, std::string& startLon);
  void StraightBombATarget(std::string& targetLat, std::string& targetLon, int16_t& heading);
  // The compass point a heading snaps to (0, 45, ... 315).
  static int16_t SnapHeading(int16_t heading);

  // --- Aircraft data of an AI flight's craft into the GAI* variables.
  void EnemyAircraftData(const std::string& craftName);
  void FriendlyAircraftData(const std::string& craftName);

  // --- Airfield look-ups into the form's field variables and not-found flags.
  void OtherFriendlyFieldData();
  void OtherEnemyFieldData();
  void ScriptFieldData();

  // --- The living aces of the chosen squadron.
  void GetFriendlyAcesNames();
  void GetEnemyAcesNames();

  // --- Squadron choice for an AI flight; an empty GFriendlySquadName / GEnemySquadName means none.
  void GetFriendlySquadronDataLocal(const std::string& flightType, const std::string& capability,
                                    const std::string& searchKind, const std::string& searchValue,
                                    const std::string& region, const std::string& range,
                                    const std::string& craftSlot);
  void GetFriendlySquadronDataInRegion(const std::string& flightType, const std::string& capability,
                                       const std::string& searchKind, const std::string& searchValue,
                                       const std::string& region, const std::string& range,
                                       const std::string& craftSlot);
  void GetEnemySquadronDataLocal(const std::string& flightType, const std::string& capability,
                                 const std::string& searchKind, const std::string& searchValue,
                                 const std::string& region, const std::string& range,
                                 const std::string& craftSlot);
  void GetEnemySquadronDataInRegion(const std::string& flightType, const std::string& capability,
                                    const std::string& searchKind, const std::string& searchValue,
                                    const std::string& region, const std::string& range,
                                    const std::string& craftSlot);

  // --- The squadron that an AI script names. An airship flies from the script's own base, the
  // field GAIScriptAirbaseID in the airfield list of `airshipBaseRegion`.
  void GetScriptSquadronData(const std::string& squadronName, const std::string& airshipBaseRegion);

  // --- Target search for an AI flight ("Fighter" or "Bomber").
  void FindFriendlyFlightTarget(const std::string& flightType);
  void FindEnemyFlightTarget(const std::string& flightType);

  // --- Script target look-ups.
  void FindPlayerScriptTarget(const std::string& nation, const std::string& region,
                              const std::string& category, const std::string& name);
  void FindScriptTarget(const std::string& nation, const std::string& region, const std::string& category,
                        const std::string& name);
  void FindScriptSecondaryTarget(const std::string& nation, const std::string& region,
                                 const std::string& category, const std::string& name);

  // The ledger's ace slot of the player's flight into GSkinSlot (and GFriendlyAceSlotCount).
  void PickPlayerFlightAceSlot(const DeployedCraftLedger& ledger, const std::string& craft) {
    ledger.PickPlayerFlightAceSlot(w_, craft);
  }
  // What the AI flight builders read of the world (its answers and its views of the rest) and the
  // hand-over through which they leave values in it.
  const WorldFields& Vars() const { return w_; }
  const WorldReads& Reads() const { return reads_; }
  AiFlightHandOver AiFlightOut() { return AiFlightHandOver(reads_, w_); }

  // The next value of the random sequence, uniform in [0, 1).
  float Draw();
  // A draw of k: the whole number nearest to k times a fresh value, halves to even (0..k).
  int DrawOf(int k);

  // What differs between the members of the squadron choice.
  struct Choice;
  // Defined only by the build check that shows a write into another subsystem's state refused.
  struct OwnershipProbe;

 private:
  void DistanceMember(records::PositionTexts from, records::PositionTexts to, const std::string& failureText);
  void CoursePoints(std::string& refLat, std::string& refLon);
  void RandomPointNear(std::string& refLat, std::string& refLon, double spread);
  void AircraftData(const std::string& craftName, bool enemy);
  void FieldData(int member);
  void AcesNames(bool enemy);
  void SquadronChoice(const Choice& choice, const std::string& flightType, const std::string& capability,
                      const std::string& searchKind, const std::string& searchValue,
                      const std::string& region, const std::string& range, const std::string& craftSlot);
  struct ChoiceRun;
  // A squadron-choice step's outcome: the candidate passes, another is tried, or the choice ends.
  enum class Verdict { kPass, kRetry, kStop };
  void BeginAttempt(ChoiceRun& r);
  bool PickCandidate(ChoiceRun& r);
  Verdict TestCandidate(ChoiceRun& r);
  Verdict CountSquadFlights(ChoiceRun& r);
  void LoadCandidate(ChoiceRun& r);
  Verdict TestCraftAndRole(ChoiceRun& r);
  Verdict TestFieldSearch(ChoiceRun& r);
  void RateSquadron(ChoiceRun& r);
  bool FindSquadField(ChoiceRun& r);
  void SquadTargetDistance(ChoiceRun& r);
  Verdict TestRange(ChoiceRun& r);
  Verdict TestAcesAndQuality(ChoiceRun& r);
  Verdict TestCraftData(ChoiceRun& r);
  Verdict ReserveSkinSlot(ChoiceRun& r);
  void PublishAirmen(ChoiceRun& r);
  void FlightTarget(bool enemy, const std::string& flightType);
  struct TargetRun;
  void HomeRegionTask(TargetRun& r);
  void MendActivities(TargetRun& r);
  void ApplyTypeRules(TargetRun& r);
  void ChooseActivity(TargetRun& r);
  void FighterTask(TargetRun& r, bool defensive);
  std::string BomberTask(TargetRun& r, bool defensive);
  bool DrawTarget(TargetRun& r, RecordFileReader& reader);
  void TakeClosestTarget(TargetRun& r, RecordFileReader& reader);
  void PublishTarget(TargetRun& r);
  void ScriptTargetLookUp(int member, const std::string& nation, const std::string& region,
                          const std::string& category, const std::string& name);

  AppContext& ctx_;
  // The world services write only their own variables; the rest of the program's state they read.
  WorldFields& w_;
  const WorldReads reads_;
  FlightLogTarget flightLog_;
  records::CheckDatesHandOver checkDates_;
  BriefFormVars& form_;
  DeployedCraftLedger& ledger_;
  WorldNeighbours& nb_;
  std::function<float()> draw_;
  // The aces of the lists already logged as dead: each is logged once, not at every flight built.
  std::set<std::string> deadAcesLogged_;
  // The aces logged as away from the squadron that lists them, once each.
  std::set<std::string> awayAcesLogged_;
};

}  // namespace drav::world
