// The route tactics: the waypoint record that flies one aircraft to one waypoint and says when it
// is done, the flight's form-up hold, the follower's station keeping, the join-up, the flight's
// transit and go-home tactics, the end game of a dead pilot or a destroyed machine, the efforts a
// route asks of the autopilot and the transit morale test.
#pragma once

#include <cstdint>

#include "simlib/ai/pilot/SharedRecords.h"
#include "simlib/ai/pilot/Tactics.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"
#include "simlib/mission/MissionRecords.h"

namespace vrt {

class Aircraft;
class AirfieldMgr;
class FullAIPilot;
class FlightModel;
class AP_ControllerSet;

// --- Efforts.
double CalcAltitudeEffort(Aircraft& aircraft);
double CalcHeadingEffort(Aircraft& aircraft, double speed_mps, bool leftTurn);
double TurnEffortForEdges(const FlightModel& fm, double alt_met, double speed_mps, double weight_lbs,
                          double inner_met, double outer_met);

// --- Transit morale test: 0 go on, 1 withdraw, 2 low fuel.
inline constexpr int32_t AI_SC_CONTINUE = 0;
inline constexpr int32_t AI_SC_WITHDRAW = 1;
inline constexpr int32_t AI_SC_RUN_AWAY = 2;
int32_t MoraleShouldContinue(FullAIPilot& pilot);
KdString MoraleAnswerText(int32_t answer);

// --- Waypoint record.
inline constexpr int32_t WAYPT_NONE = 0;
inline constexpr int32_t WAYPT_FLY_TO = 1;
inline constexpr int32_t WAYPT_APPROACH = 2;
inline constexpr int32_t WAYPT_IN_AREA = 3;
inline constexpr int32_t WAYPT_ENGINES_OFF = 4;
inline constexpr int32_t WAYPT_RESTARTING = 5;

class TacticsWaypoint : public TacticsBase {
 public:
  explicit TacticsWaypoint(AIPilot* owner = nullptr) : TacticsBase(owner, TACS_NONE) {}

  void InitWaypoint(Aircraft& aircraft, double radius_met, bool side, bool sideGiven, double effort,
                    int32_t groundCheckFlag);
  void InitTurnToPoint(Aircraft& aircraft, const KdVec3& point, double speedPct, double effort,
                       int32_t groundCheckFlag);
  void InitAtPoint(Aircraft& aircraft, const KdVec3& point, double speedPct, double time_secs,
                   double radius_met, bool side, double effort, int32_t groundCheckFlag,
                   int32_t waypointType);
  void InitFromRecord(Aircraft& aircraft, const AirWaypointRecord& record, double effort,
                      int32_t groundCheckFlag);
  // One step for the aircraft; afterwards `done` says whether the waypoint is complete.
  void Step(Aircraft& aircraft, bool tell);
  KdString StateText(Aircraft& aircraft, bool formingUp) const;
  void CopyState(const TacticsWaypoint& other);
  // The partner flight of a rendezvous once met: it exists, its leader is sighted (a roll each
  // step), and it circles its own rendezvous expecting this flight; null before.
  AirFormationRecord* RendezvousMet(Aircraft& aircraft) const;

  // The waypoint: a copy of the route's record.
  int32_t type = kWpTurn;
  double alt_met = 0.0;
  KdString XMLID_target = kMissingValue;
  double duration_secs = kUnsetDouble;
  KdVec3 position;
  double speed_pct = 75.0;
  // The rate the tactic flying the waypoint asks the aircraft to come down at toward it, m/s
  // (kBleedingDescent_mps for a bleeding pilot's way home); 0, the altitude loop's own. Each
  // initialisation clears it.
  double descentRate_mps = 0.0;

  int32_t state = WAYPT_NONE;
  bool done = false;
  double givenEffort = kUnsetValue;
  double altitudeEffort = kUnsetValue;
  double headingEffort = kUnsetValue;
  SteerOrder steer;
  double holdUntil_secs = 0.0;
  double orbitRadius_met = 0.0;
  bool orbitSide = false;
  bool turnSide = false;
  double floorAlt_met = 0.0;
  int32_t groundCheck = 0;
  KdVec3 orbitPoint;
  KdString rendezvousWith;
  AirFormationRecord* rendezvousPartner = nullptr;
  bool inRendezvousArea = false;
  double lastRampTime_secs = 0.0;
  double climbRamp = 0.0;
  // How far the aircraft has turned on its way to the point, degrees, to the right positive (turns
  // back and forth cancel), and the world time of the heading last taken into it.
  double lastHeading_deg = 0.0;
  double turned_deg = 0.0;
  double lastTurnTime_secs = -1.0;

 private:
  bool CheckArrival(Aircraft& aircraft);
  void LeadFormationSpeed(Aircraft& aircraft);
  void OrbitWaypoint(Aircraft& aircraft);
  int32_t OrbitEntryState(Aircraft& aircraft);
  void InstructPlayer(Aircraft& aircraft, bool tell);
  // `floorAlt_met`: the highest ground the probe finds ahead, looking the turn-in distance over
  // the effort, plus the minimum height.
  void RefreshFloor(Aircraft& aircraft, double effort);
};

double FormUpSpeedPct(Aircraft& aircraft);
double FormUpSpeed_mps(Aircraft& aircraft);
bool AllFollowersInPosition(AI_Formation& flight);
// A slot offset (right, up, ahead) turned by the leader's heading of travel, from its position.
KdVec3 FormationSlotPosition(const KdVec3& leaderPos, const KdVec3& leaderVel, const KdVec3& offset);

// --- Form-up hold of a flight.
class TacticsFormUpF : public TacticsWaypoint {
 public:
  explicit TacticsFormUpF(AI_Formation* flight) : flight(flight) { aif = flight; }
  void InitFormUpF(int32_t mode, const KdVec3& point, double duration_secs);
  void Think() override;
  bool CheckAllFollowersInPosition();
  KdString FormUpStateText() const;

  AI_Formation* flight = nullptr;
  int32_t mode = 0;
  KdVec3 point;
  int32_t formUpState = 0;
  int32_t followersExpected = 0;
  bool finished = false;
  double deadline_secs = 0.0;
};

// The flight's form-up on the way to the point its waypoint record flies to, for as long as the
// leader needs to get there.
void FormUpTowardFlightWaypoint(AI_Formation& flight);

// --- Follower.
class TacticsFollower : public TacticsBase {
 public:
  explicit TacticsFollower(AIPilot* owner) : TacticsBase(owner, TACS_FOLLOWER) {}
  void InitFollower();
  void Think() override;
  bool IsLeadingFormUp() override { return false; }
  KdString Name() const override { return "Follower"; }
  KdString FriendlyName() const override;
  void KeepStation(Aircraft& leader, KdVec3 offset, double altitudeEffort, double headingEffort);
  bool InPosition(double tolerance) const;

  bool inPosition = false;
  KdVec3 slotPos, toSlot;
  double slotDistance_met = 0.0;
  KdVec3 leaderMove, leaderVel, slotAhead, toSlotAhead;
  double closure_mps = 0.0;
  double aimHeading_deg = 0.0;
  double leaderClimb_mps = 0.0;

 private:
  void StationGeometry(Aircraft& leader, KdVec3& offset, double minAGL_met, double headingEffort);
};

// --- Join-up.
class TacticsJoinUp : public TacticsBase {
 public:
  explicit TacticsJoinUp(AIPilot* owner) : TacticsBase(owner, TACS_FOLLOWER) {}
  static bool IsGoodLeader(Aircraft& leader, Aircraft& follower);
  // True when the aircraft became a follower at once.
  bool InitJoinUp(int32_t joinUpType, const KdVec3& point, double limit_secs);
  void Think() override;
  bool IsLeadingFormUp() override { return false; }
  KdString Name() const override { return "JoinUp"; }

  int32_t joinUpType = 0;
  KdVec3 joinPoint;
  double deadline_secs = 0.0;
};

// --- Transit.
class TacticsTransitF : public TacticsBase {
 public:
  explicit TacticsTransitF(AI_Formation* flight) : TacticsBase(flight, TACS_TRANSIT_F) {}
  void InitTransitF(const AirWaypointRecord& waypoint);
  void TransitFormUp();
  void Think() override;
  bool IsLeadingFormUp() override { return transitState == 1; }
  KdString Name() const override;
  KdString FriendlyName() const override;
  AirFormationRecord* AFR_Target() const;

  int32_t transitState = 0;
};

// --- Go home.
inline constexpr int32_t kGoHome = 1;
inline constexpr int32_t kGoFriendly = 2;
inline constexpr int32_t kGoFront = 3;
inline constexpr int32_t kGoSunset = 4;
KdString DestKindText(int32_t kind);

class TacticsGoHome : public TacticsBase {
 public:
  explicit TacticsGoHome(AI_Formation* flight) : TacticsBase(flight, TACS_GO_HOME) {}
  void InitGoHome(int32_t mode);
  void InitState(int32_t mode);
  void CreateNewWaypoint();
  void GoHomeNormalFormUp();
  void CopyState(const TacticsGoHome& other);
  void Think() override;
  KdString Name() const override;
  KdString FriendlyName() const override { return "Going home"; }

  int32_t destKind = 0;
  int32_t mode = 2;
  KdVec3 sunsetDir;
  AirfieldMgr* destField = nullptr;
  // The destination waypoint was laid for a leader whose wounds bleed (nearest field, no climb).
  bool bleedingCourse = false;

 private:
  void InitNewWaypoint(AirWaypointRecord& waypoint);
  void UpdateGoToSunset(AirWaypointRecord& waypoint);
  void PITL_GoHome(const char* suffix);
};
// Where the aircraft would go home to in the mode.
KdVec3 GoHomeDestinationQuery(Aircraft& aircraft, int32_t mode, const char* label);

// --- End game.
class TacticsEndGame : public TacticsBase {
 public:
  explicit TacticsEndGame(AIPilot* owner) : TacticsBase(owner, TACS_END_GAME) {}
  void Begin(int32_t mode) override { InitEndGame(mode); }
  void InitEndGame(int32_t mode);
  void Think() override;
  bool IsLeadingFormUp() override { return false; }
  KdString Name() const override { return "TacticsEndGame"; }
  KdString FriendlyName() const override { return "Dead"; }

  // 0 none, 1 crippled, 2 dead, 3 a living pilot putting his destroyed machine down.
  static constexpr int32_t kEndDead = 2;
  static constexpr int32_t kEndPutDown = 3;
  // The height above the ground from which he holds the nose up for the touch-down.
  static constexpr double kFlareHeight_met = 5.0;
  bool PilotDead() const;
  void PutDown(AP_ControllerSet& set);

  int32_t endMode = 0;
  bool rollForever = false;
  double rollSign = 1.0;
  double desPitch_deg = 0, desRoll_deg = 0, pitchRate_deg = 0, rollRate_deg = 0, pitchLimit_deg = 0,
         rollLimit_deg = 0;
  double throttle_pct = 50.0;
};

// The colour in which the viewer's labels show the other object (ui.xml's colours).
int32_t LabelRelationColour(const Aircraft& viewer, WorldObject& other);

}  // namespace vrt
