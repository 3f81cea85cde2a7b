// A flight's shared state at work: the member queries, the trace lines, the tactics stack and
// going home, the leader check and hand-over, leaving and disbanding, the escorts, the route with
// its loops, and the set-ups that put the members on their tactics. Every member's AI pilot
// reaches its flight as `ac->afr->aiFormation`; only the flight's leader runs its formation
// tactics.
#pragma once

#include <cstdint>
#include <functional>

#include "simlib/aircraft/FormationAI.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;
class AirWaypointRecord;
class AirfieldMgr;
class FullAIPilot;
class TacticsBase;

// Go-home modes.
inline constexpr int32_t GO_HOME_NONE = 0;
inline constexpr int32_t GO_HOME_NORMAL_FORM_UP = 1;
inline constexpr int32_t GO_HOME_NORMAL = 2;
inline constexpr int32_t GO_HOME_RUN = 4;
inline constexpr int32_t GO_HOME_CLIMB = 5;
inline constexpr int32_t GO_HOME_DESCEND = 6;
KdString GoHomeModeToText(int32_t mode);

// The take-off and landing halves of the flight's set-ups, filled by the take-off and landing
// tactics. Empty: a take-off or landing is logged and not flown.
struct FlightLandingServices {
  // Starts every member's take-off at the current (Takeoff) waypoint; false when it could not.
  std::function<bool(AI_Formation& flight)> initTakeoff;
  // Finds the field for the current Landing waypoint and starts the landing; false when there is
  // no field to land at.
  std::function<bool(AI_Formation& flight)> initLanding;
  // The landing destination's approach point for a Landing waypoint.
  std::function<bool(AI_Formation& flight, const AirWaypointRecord& landing, KdVec3& point)>
      landingDestination;
  // The field the pilot's take-off tactic took off from (null when none).
  std::function<AirfieldMgr*(FullAIPilot& pilot)> takeoffField;
};
FlightLandingServices& TheFlightLandingServices();

// The escort tactic's side of a flight escorting another, filled by the escort work. Empty: no
// flight escorts, and a rendezvous that would start an escort sends the flight home.
struct FlightEscortServices {
  // Starts the escort of the escorted flight; the escort adds itself to that flight's escorts.
  std::function<void(AI_Formation& escort, AirFormationRecord& escorted)> initEscort;
  std::function<void(AI_Formation& escort, const KdVec3& waypoint)> onEscortNewWaypt;
  std::function<void(AI_Formation& escort)> onEscortReleased;
  // Whether the flight's escort tactic is attached; its end with a reason (3 the escorted flight
  // lands, 5 abandoned).
  std::function<bool(AI_Formation& escort)> attached;
  std::function<void(AI_Formation& escort, int32_t reason)> terminated;
  // The flight the flight's escort tactic escorts (null when none).
  std::function<AirFormationRecord*(AI_Formation& escort)> escorted;
};
FlightEscortServices& TheFlightEscortServices();

// The ground attack's side of a flight, filled by the ground-attack work. Empty: an attack
// waypoint is flown past as a turn point.
struct FlightAttackServices {
  // The flight reached an attack waypoint: its members start their attacks.
  std::function<void(AI_Formation& flight, AirWaypointRecord& waypoint)> attackWaypoint;
  // One aircraft of the flight (a follower that has become its leader) starts a ground attack
  // from the flight's top entry.
  std::function<void(AI_Formation& flight, Aircraft& aircraft)> soloAttack;
  // A new leader already in its own ground attack puts that attack on the flight's stack.
  std::function<void(AI_Formation& flight, Aircraft& aircraft)> ownAttackEntry;
  // The run-in distance the leader's attack at the waypoint needs before it, metres (empty: 0).
  std::function<double(AI_Formation& flight, AirWaypointRecord& waypoint)> runInDistance_met;
};
FlightAttackServices& TheFlightAttackServices();

namespace aif {

// --- Pieces every formation operation uses.
AI_Formation* Of(const Aircraft* aircraft);
FullAIPilot* PilotOf(const Aircraft* aircraft);
int32_t TacticOf(const Aircraft* aircraft);
KdString Label(const AI_Formation& f);
// "\t" + time, text, label, leader id and leader name: the start of a trace line.
KdString TraceLine(const AI_Formation& f, const char* text);
// "<operation>: ac_leader is NULL" is fatal without a leader.
void RequireLeader(const AI_Formation& f, const char* operation);
KdString TacticsCodeToText(int32_t code);
// The waypoints of the route.
int32_t RouteLength(const AI_Formation& f);
AirWaypointRecord* Waypoint(const AI_Formation& f, int32_t index);

// --- Member queries.
bool InPlay(const AI_Formation& f, Aircraft* aircraft);
std::vector<Aircraft*> MembersInPlay(const AI_Formation& f);
int32_t CountMembersInPlay(const AI_Formation& f);
// The same count, with the first member in play (null when none).
int32_t CountMembersInPlay(const AI_Formation& f, Aircraft*& first);
Aircraft* FirstMemberInPlay(const AI_Formation& f);
Aircraft* MemberAt(const AI_Formation& f, int32_t position);
KdVec3 MeanPosition(const AI_Formation& f);
void CountFollowers(const AI_Formation& f, int32_t& followers, int32_t& inPosition);
void FormationEdges(const AI_Formation& f, double& right, double& left);
bool IsLeadingInPosition(const AI_Formation& f, Aircraft* aircraft);
int32_t CurrentWaypointType(const AI_Formation& f);
KdVec3 CurrentWaypointPosition(const AI_Formation& f);
bool IsValidWayptIx(const AI_Formation& f, int32_t index);
void TellMembers(const AI_Formation& f, const KdString& text);
void AddEscort(AI_Formation& f, AirFormationRecord* record);
void RemoveEscort(AI_Formation& f, AirFormationRecord* record);
int32_t IndexOfEscort(const AI_Formation& f, const AirFormationRecord* record);

// --- Set-ups.
void InitFollowers(AI_Formation& f);
void InitEscort(AI_Formation& f, AirFormationRecord& escorted);
void TellEscorts(AI_Formation& f);
void ReleaseEscorts(AI_Formation& f);
// The flight's own escort tactic, when attached, ends with the reason, after the caller's trace
// line with the note appended (the line keeps the note) is written.
void EndOwnEscort(AI_Formation& f, int32_t reason, KdString& line, const char* note);
void InitLanding(AI_Formation& f);

// --- Tactics stack and going home.
TacsStackEntry& TacsTopEntry(AI_Formation& f);
int32_t TacsTop(const AI_Formation& f);
int32_t TacsFind(const AI_Formation& f, int32_t code);
void TacsChange(AI_Formation& f, int32_t code, int32_t wayptType, const KdString& targetID, double outer_met,
                double time_secs, int32_t passes, AirWaypointRecord* waypt);
void TacsPush(AI_Formation& f, int32_t code, int32_t wayptType, const KdString& targetID, double outer_met,
              double time_secs, int32_t passes, AirWaypointRecord* waypt);
TacticsBase* TacsPop(AI_Formation& f, const char* caller);
// The tactic that flies the flight's stack entry `code` for its leader (null for none).
TacticsBase* FlightTactic(AI_Formation& f, Aircraft* leader, int32_t code);
void InitGoHome(AI_Formation& f, int32_t mode);
void SuspendA2SSearch(AI_Formation& f);
void TerminateA2SSearch(AI_Formation& f);
// The leader's advantages over the enemy leader, m/s (its value less the enemy's).
struct PerformanceComparison {
  double climbRate_mps = 0.0, fastSpeed_mps = 0.0, diveSpeed_mps = 0.0;
};
// The go-home mode of a flight that breaks off from the enemy, applied.
void RunAway_GoStraightHome(AI_Formation& f, Aircraft& enemyLeader, const PerformanceComparison& comparison);
// Bearings from the aircraft's own axes: the point and the other aircraft within 90 degrees of
// each other; the point within 90 degrees of the nose.
bool IsBearingNear(const Aircraft& aircraft, const KdVec3& point, const Aircraft& other);
bool IsPointAhead(const Aircraft& aircraft, const KdVec3& point);

// --- Leader.
Aircraft* Leader(AI_Formation& f);
void NewLeader(AI_Formation& f, Aircraft* aircraft);
Aircraft* NextLeaderCandidate(const AI_Formation& f, const Aircraft* excluded);
AirFormationRecord* LeaveFormation(AI_Formation& f, Aircraft* aircraft, bool tellPlayer);
void DisbandFormation(AI_Formation& f);

// --- Route.
bool InitAIF(AI_Formation& f);
void StartRoute(AI_Formation& f);
void ArrivedAtWaypoint(AI_Formation& f, bool skipWaypt);
void ArrivedAtWaypointIx(AI_Formation& f, int32_t arrivedWayptIx);
bool SetWayptIx(AI_Formation& f, int32_t index, bool check);
bool AdvanceWayptIx(AI_Formation& f);
void GoToNextWaypoint(AI_Formation& f);
void InitTransit(AI_Formation& f, bool startTransit, bool tellEscorts);
void InitNewTransit(AI_Formation& f, int32_t index, bool startTransit, bool tellEscorts);
void SetNextWaypoint(AI_Formation& f, int32_t index, bool tellEscorts);
// Forgets when every StartLoop was last reached (a new mission: the keys are the mission's
// waypoints, whose addresses a later mission's may reuse).
void ForgetReachedLoops();
int32_t NearestWaypoint(const AI_Formation& f, const KdVec3& point, double& distance);

}  // namespace aif

// Fills the formation and pilot tactic factories, mission preparation's flight set-up and start,
// the pilot's leader check and the unattended end of a run; once at start-up.
void RegisterFlightTactics();

// The unattended end: with the developer option that flies for the player on, the mission ends
// without asking 30 s after the player's aircraft is out of action. Run after every world step.
void UnattendedEndStep();
// Forgets a run's pending end (a new mission).
void ResetUnattendedEnd();
// A new mission's flights start from what a fresh library holds: the world generator seeded with
// 0 and the gust field rebuilt from it at its next use, the drone values, the loops' reached
// times and the pending end forgotten; so a mission flown twice in one run is flown alike.
void ResetFlightsForMission();

}  // namespace vrt
