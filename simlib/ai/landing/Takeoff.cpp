#include "simlib/ai/landing/Takeoff.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/GroundLevel.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/mission/MissionEnums.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDegPerRad = 57.29577951308232;

double Setting(double value, double fallback) { return value == kUnsetDouble ? fallback : value; }
double Now() { return TheObjectWorld().gameClock; }

TacsTakeoffRecord* TakeoffRecordOf(const FlightData& fd) {
  return fd.flightModel && fd.flightModel->autopilotSettings ? &fd.flightModel->autopilotSettings->tacsTakeoff
                                                             : nullptr;
}

// The record the take-off flies by; a type without one flies by the plain values.
const TacsTakeoffRecord& TakeoffValues(const FlightData& fd) {
  static TacsTakeoffRecord plain = [] {
    TacsTakeoffRecord r;
    r.useWEP.unset = 0;
    r.flaps_frac = 0;
    r.climbOutMinAGL_met = 0;
    r.climbOutMinSpeed_frac = 0.1;
    r.climbEffort = 1.0;
    r.liftTail.value = 1;
    r.liftTail.unset = 0;
    return r;
  }();
  const TacsTakeoffRecord* r = TakeoffRecordOf(fd);
  return r && r->read ? *r : plain;
}

}  // namespace

double TakeoffTailAngle_deg(const FlightData& fd) {
  const double angle = std::fabs(fd.flightModel ? fd.flightModel->staticPitch_rad : 0.0) * kDegPerRad;
  return TakeoffValues(fd).liftTail.IsTrue() ? angle / 2 : angle;
}

namespace {

double AirspeedOf(const FlightData& fd) { return fd.trueAirspeed_fps * kMetresPerFoot; }

// Held on the wheel brakes with the tail wheel locked, the parking brake off.
void StandStill(ChecklistPilot& p, bool say) {
  InstructReleaseParkingBrake(p, say);
  InstructApplyWheelBrakes(p, say);
  InstructLockTailWheel(p, say);
}

}  // namespace

KdString UnitTypeNameOf(const Aircraft& aircraft) {
  if (aircraft.aur && !aircraft.aur->type.IsMissing() && !aircraft.aur->type.IsEmpty())
    return aircraft.aur->type;
  if (aircraft.fd && aircraft.fd->flightModel) return aircraft.fd->flightModel->aircraftName;
  return "";
}

TacticsTakeoff::TacticsTakeoff(AIPilot* owner) : TacticsBase(owner, TACS_TAKEOFF) { Reset(); }

FullAIPilot& TacticsTakeoff::Pilot() const { return *static_cast<FullAIPilot*>(pilot); }

void TacticsTakeoff::Reset() {
  airfield = nullptr;
  remainingHold_secs = 0;
  state = kWait;
  heading_deg = 0;
  altitude_met = rollSpeed_mps = liftOffSpeed_mps = rollEndHeight_met = liftOffHeight_met = 0;
  climbOutAltitude_met = levelOffTime_secs = climbCheckAltitude_met = climbCheckTime_secs = 0;
}

bool TacticsTakeoff::InitTakeoff(const KdVec3& point, double /*duration_secs*/) {
  FlightData& fd = *ac->fd;
  if (TacsTakeoffRecord* r = TakeoffRecordOf(fd); r && !r->read) {
    r->useWEP = XmlBool{0, 0};
    r->flaps_frac = 0;
    r->climbOutMinAGL_met = 0;
    r->climbOutMinSpeed_frac = 0.1;
    r->climbEffort = 1.0;
    r->liftTail = XmlBool{1, 0};
    r->read = true;
  }
  const auto& realism = TheAircraftServices().setFlightModelRealism;
  if (realism && !(ac->IsPlayer() && fd.playerHasControls)) realism(fd, 0);
  const AirUnitRecord* unit = ac->aur;
  if (unit == nullptr || unit->takeoffSlot == kUnsetInt || unit->takeoffSlot < 0 ||
      unit->takeoffQueuePos < 0 || unit->engineStartTime_secs < 0 || unit->takeoffTime_secs < 0)
    return false;
  Reset();
  trainer = false;
  waypoint = point;
  const AI_Formation* flight = aif::Of(ac);
  airfield = flight ? flight->fieldMgr : nullptr;
  heading_deg = ac->GetHeading_deg();
  direction = KdVec3{std::sin(heading_deg / kDegPerRad), 0.0, std::cos(heading_deg / kDegPerRad), 0.0};
  altitude_met = ac->GetAltitude_met();
  const AirWaypointRecord* first =
      ac->afr && !ac->afr->route.waypoints.empty() ? ac->afr->route.waypoints.front().get() : nullptr;
  alert = first && first->outerDistance_met != kUnsetDouble;
  state = alert ? kAlert : kWait;
  Pilot().collisionAvoidance.SetLevel(1);
  return true;
}

bool TacticsTakeoff::InitTakeoffTrainer(const KdVec3& start, double /*duration_secs*/) {
  const auto& realism = TheAircraftServices().setFlightModelRealism;
  if (realism) realism(*ac->fd, 0);
  Reset();
  trainer = true;
  waypoint = start;
  heading_deg = ac->GetHeading_deg();
  direction = KdVec3{std::sin(heading_deg / kDegPerRad), 0.0, std::cos(heading_deg / kDegPerRad), 0.0};
  altitude_met = ac->GetAltitude_met();
  alert = false;
  Pilot().collisionAvoidance.SetLevel(1);
  return true;
}

void TacticsTakeoff::Log(const char* event) const {
  KdString line;
  line.Format("\t%f\t%s\t0x%08X\t%s", Now(), event, static_cast<unsigned>(ac->objectId),
              UnitTypeNameOf(*ac).CStr());
  MissionLog().Write(line.CStr());
}

void TacticsTakeoff::Think() {
  FullAIPilot& me = Pilot();
  AI_Formation* flight = aif::Of(ac);
  if (!trainer && (flight == nullptr || flight->ac_leader == nullptr)) {
    MissionLog().Exception("TacticsTakeoff::Think: ac->afr->aif->ac_leader is NULL");
    return;
  }
  FlightData& fd = *ac->fd;
  const TacsTakeoffRecord& values = TakeoffValues(fd);
  const TakeoffRecord& settings = SimulationXML().ai.takeoff;
  ChecklistPilot p = ChecklistOf(me);
  const AirUnitRecord* unit = ac->aur;
  altitude_met = ac->GetAltitude_met();
  me.groundAvoidance.enabled = false;
  const double t = Now();

  if (state == kAlert) {
    AlertStep(p);
    return;
  }
  if (state == kWait) {
    const double wait = (unit ? unit->engineStartTime_secs : 0.0) - t;
    if (wait > 0 && p.aiInControl) {
      WaitStep(p);
      return;
    }
    state = kEngineStart;
  }
  if (state == kEngineStart) {
    if (!EngineStartStep(p)) return;
    state = kHold;
    if (!trainer) Log("HoldForTakeoffRoll");
  }
  if (state == kHold || state == kObstacle) {
    remainingHold_secs = (unit ? unit->takeoffTime_secs : 0.0) - t;
    if (remainingHold_secs > 0) {
      HoldStep(p, remainingHold_secs, state == kObstacle);
      return;
    }
    state = kRolling;
    me.collisionAvoidance.SetLevel(3);
    if (!trainer) Log("TAKEOFF_ROLLING");
  }
  if (state == kRolling) {
    const CollisionAvoider& avoider = me.collisionAvoidance;
    if (avoider.bestCollider.state == kColliderAvoiding && avoider.bestObject && ac->aur) {
      ac->aur->takeoffTime_secs += Setting(settings.obstacleRetry_secs, 5.0);
      HoldStep(p, ac->aur->takeoffTime_secs - t, false);
      const WorldObject& obstacle = *avoider.bestObject;
      const Aircraft* other =
          CAST::isaAircraft(&obstacle) ? static_cast<const Aircraft*>(&obstacle) : nullptr;
      KdString line;
      line.Format("\t%f\tTAKEOFF_OBSTACLE\t0x%08X\t%s\t0x%08X\t%s", t, static_cast<unsigned>(ac->objectId),
                  UnitTypeNameOf(*ac).CStr(), static_cast<unsigned>(obstacle.objectId),
                  other ? UnitTypeNameOf(*other).CStr() : "");
      MissionLog().Write(line.CStr());
      state = kObstacle;
      return;
    }
    rollSpeed_mps = StallSpeed_mps(fd) / 2;
    if (AirspeedOf(fd) < rollSpeed_mps) {
      RollStep(p, rollSpeed_mps);
      return;
    }
    rollEndHeight_met = ac->GetAGL_met();
    state = kWaitLiftOff;
  }
  if (state == kWaitLiftOff) {
    liftOffHeight_met = rollEndHeight_met + values.climbOutMinAGL_met;
    const double agl = ac->GetAGL_met();
    if (agl < liftOffHeight_met) {
      LiftOffStep(p, 0.75);
      return;
    }
    if (agl > rollEndHeight_met + 2) InstructRetractGear(p, true);
    liftOffSpeed_mps = (1 + values.climbOutMinSpeed_frac) * StallSpeed_mps(fd);
    if (AirspeedOf(fd) < liftOffSpeed_mps) {
      LiftOffStep(p, 0.75);
      return;
    }
    const KdVec3 centre = airfield ? airfield->GetPosition_met() : ac->GetPosition_met();
    // At least 50 m over the pilots' minimum height: below it (by 20 m on level ground) the ground
    // avoidance holds the wings level, and the form-up and the first leg would be flown straight.
    const double minAGL = Setting(SimulationXML().ai.MIN_AGL_met, 150.0) + 50.0;
    climbOutAltitude_met =
        MaxTerrainHeightAround_met(centre, 7500) + std::max(Setting(settings.climbOutAGL_met, 150.0), minAGL);
    climbCheckAltitude_met = altitude_met;
    climbCheckTime_secs = 0;
    state = kClimbOut;
  }
  if (state == kClimbOut) {
    if (climbOutAltitude_met - altitude_met > 5 && !ClimbSettledShort()) {
      ClimbOutStep(p, climbOutAltitude_met, values.climbEffort, false);
      return;
    }
    if (!trainer) {
      if (airfield) airfield->ReleaseSlot(ac->objectId);
      if (TheAircraftServices().takeoff) TheAircraftServices().takeoff(*ac, airfield);
    }
    state = kLevelOff;
  }
  me.groundAvoidance.enabled = true;
  if (state == kLevelOff) {
    if (levelOffTime_secs < 5) {
      ClimbOutStep(p, climbOutAltitude_met, values.climbEffort, true);
      levelOffTime_secs += kWorldStep;
      return;
    }
    if (trainer) {
      state = kNone;
      return;
    }
    TakeoffFormUp();
    return;
  }
  if (state == kFormUp) {
    // Only the leader forms up on its take-off; the route takes over once the form-up is done.
    auto* formUp = flight ? static_cast<TacticsFormUpF*>(flight->tacticsFormUpF) : nullptr;
    if (formUp == nullptr || flight->ac_leader != ac) {
      state = kNone;
      return;
    }
    formUp->Think();
    if (formUp->finished) {
      if (alert && ac->afr && ac->afr->route.waypoints.size() > 1) {
        AirWaypointRecord& next = *ac->afr->route.waypoints[1];
        const KdString& target = next.XMLID_target;
        const uint32_t id = target.IsMissing() ? 0 : static_cast<uint32_t>(std::atol(target.CStr()));
        if (const WorldObject* enemy = id ? TheObjectWorld().GetAircraftByID(id) : nullptr) {
          next.position = enemy->GetPosition_met();
          next.alt_met = next.position.y;
          // The texts go with the point: the mission and its outcome are written from them.
          next.lat = KdVec3::LatitudeText(next.position);
          next.lon = KdVec3::LongitudeText(next.position);
        }
      }
      state = kNone;
      aif::InitTransit(*flight, true, true);
      aif::ArrivedAtWaypoint(*flight, false);
    }
  }
}

void TacticsTakeoff::TakeoffFormUp() {
  AI_Formation* flight = aif::Of(ac);
  Aircraft* leader = flight ? flight->ac_leader : nullptr;
  if (leader == nullptr) {
    MissionLog().Exception("TacticsTakeoff::TakeoffFormUp: ac->afr->aif->ac_leader is NULL");
    return;
  }
  const auto& waypoints = ac->afr->route.waypoints;
  int32_t type = waypoints.empty() ? kFormUpMissing : waypoints.front()->formUpType;
  const KdVec3 here = ac->GetPosition_met();
  KdVec3 point;
  if (type == kFormUpWaypoint && waypoints.size() < 2) type = kFormUpLinear;
  if (type == kFormUpLinear) {
    point = here + direction * 100000.0;
  } else if (type == kFormUpCircular) {
    point = airfield ? airfield->GetPosition_met() : here;
    point.y = here.y;
  } else if (type == kFormUpWaypoint) {
    point = waypoints[1]->position;
    point.y = here.y;
  } else {
    MissionLog().Exception("TacsTakeoff: invalid form up type");
    return;
  }
  FullAIPilot& me = Pilot();
  if (leader == ac) {
    FlightData& fd = *ac->fd;
    const double v = FormUpSpeed_mps(*ac);
    const double spread = Setting(SimulationXML().ai.takeoff.maxSpread_secs, 10.0);
    const double fast = FastSpeed_mps(fd);
    const double count = static_cast<double>(ac->afr->units.size());
    const double limit = fast > v ? std::min(180.0, 60.0 + (count - 1) * spread * v / (fast - v)) : 180.0;
    auto* formUp = static_cast<TacticsFormUpF*>(flight->tacticsFormUpF);
    if (formUp == nullptr) {
      MissionLog().Exception("TacticsTakeoff::TakeoffFormUp: the flight has no form-up tactic");
      return;
    }
    formUp->InitFormUpF(type, point, limit);
    state = kFormUp;
    return;
  }
  // A follower joins its leader: at once when the leader is a good one, else by way of the
  // join-up, which then flies it.
  state = kNone;
  auto* joinUp = static_cast<TacticsJoinUp*>(me.tacsJoinUp.get());
  if (joinUp && !joinUp->InitJoinUp(type, point, 300.0)) me.tactic = joinUp;
}

bool TacticsTakeoff::OkToManeuver() {
  switch (state) {
    case kAlert:
    case kWait:
    case kEngineStart:
    case kHold:
    case kObstacle:
    case kRolling:
    case kWaitLiftOff:
      return false;
    case kClimbOut:
      return ac->GetAGL_met() >= TheLcgRand().RandomDbl(40.0, 65.0);
    case kLevelOff:
    case kFormUp:
      return true;
    default:
      MissionLog().Write("TacticsTakeoff::OkToManeuver: unknown state - will assume ok if above 10m");
      return ac->GetAGL_met() > 10.0;
  }
}

KdString TacticsTakeoff::Name() const {
  switch (state) {
    case kAlert:
      return "takeoff|alert";
    case kWait:
      return "takeoff|wait";
    case kEngineStart:
      return "takeoff|engineStart";
    case kHold:
      return remainingHold_secs < 0 ? KdString("takeoff|hold")
                                    : KdString(remainingHold_secs, "takeoff|hold %.1f");
    case kObstacle:
      return remainingHold_secs < 0 ? KdString("takeoff|obstacle")
                                    : KdString(remainingHold_secs, "takeoff|obstacle %.1f");
    case kRolling:
      return KdString(rollSpeed_mps, "takeoff|rolling %.1fmps");
    case kWaitLiftOff:
      return KdString(liftOffSpeed_mps, "takeoff|liftOff %.1fmps");
    case kClimbOut:
      return KdString(climbOutAltitude_met, "takeoff|climbOut %.0fm");
    case kLevelOff:
      return KdString(climbOutAltitude_met, "takeoff|levelOff %.0fm");
    case kFormUp: {
      // The leader's hold is the flight's form-up: its state tells how the flight is doing.
      const AI_Formation* flight = aif::Of(ac);
      const auto* formUp = flight && flight->ac_leader == ac
                               ? static_cast<const TacticsFormUpF*>(flight->tacticsFormUpF)
                               : nullptr;
      return formUp ? formUp->FormUpStateText() : KdString("formUp");
    }
    default:
      return "takeoff|?";
  }
}

KdString TacticsTakeoff::FriendlyName() const {
  switch (state) {
    case kAlert:
    case kWait:
      return "On ground";
    case kEngineStart:
      return "Engine starting";
    case kHold:
      return "On hold";
    case kObstacle:
      return "Obstructed";
    case kFormUp:
      return "Forming up";
    default:
      return "Taking off";
  }
}

// ---- Steps.

void TacticsTakeoff::AlertStep(ChecklistPilot& p) {
  p.instructor->AddInstructorText("Alert fighter");
  p.instructor->AddInstructorText("Wait until enemy is sighted");
  StandStill(p, true);
  p.instructor->guidePoint = KdVec3{};
}

void TacticsTakeoff::WaitStep(ChecklistPilot& p) { StandStill(p, false); }

bool TacticsTakeoff::EngineStartStep(ChecklistPilot& p) {
  const bool several = EngineCount(*p.fd) > 1;
  if (several) InstructEngineIdle(p, true);
  const bool running = InstructStartEngines(p, true, false);
  if (several) InstructEngineIdle(p, true);
  StandStill(p, true);
  p.instructor->guidePoint = KdVec3{};
  return running;
}

void TacticsTakeoff::HoldStep(ChecklistPilot& p, double remaining, bool obstacle) {
  KdString text;
  if (obstacle)
    text = "Obstacle. Hold position";
  else if (remaining > 0)
    text.Format("Hold position  %.0f", remaining);
  else
    text = "Hold position";
  p.instructor->AddInstructorText(text);
  InstructSetFlaps(p, TakeoffValues(*p.fd).flaps_frac, true);
  InstructEngineIdle(p, true);
  StandStill(p, true);
  p.instructor->guidePoint = KdVec3{};
}

void TacticsTakeoff::RollStep(ChecklistPilot& p, double guideSpeed) {
  const TacsTakeoffRecord& values = TakeoffValues(*p.fd);
  p.instructor->AddInstructorText("Accelerate forward");
  if (values.useWEP.IsTrue()) InstructEmergencyPowerOn(p, true);
  InstructSetFlaps(p, values.flaps_frac, true);
  InstructLockTailWheel(p, true);
  InstructHeading(p, heading_deg, 1.0, true, false, false);
  InstructReleaseWheelBrakes(p, true);
  InstructFullThrottle(p, true);
  p.instructor->guidePoint = ac->GetPosition_met() + direction * (15 * guideSpeed);
}

void TacticsTakeoff::LiftOffStep(ChecklistPilot& p, double effort) {
  p.instructor->AddInstructorText("Wait for lift off");
  if (p.aiInControl) {
    // Nose up: pitch is positive nose-down.
    p.set->pitchLoop.SetDesiredPitch(-TakeoffTailAngle_deg(*p.fd));
    p.set->pitchLoop.effort = effort;
    p.set->rollLoop.SetDesiredRoll(0.0);
  }
  RollStep(p, ac->GetSpeed_mps());
}

// The altitude hold can settle level a few metres short of the climb-out altitude, at full
// throttle, and would fly on there, low, for as long as the fuel lasts. A climb that gained less
// than a metre in 10 s, within 25 m of the climb-out altitude, has ended.
bool TacticsTakeoff::ClimbSettledShort() {
  climbCheckTime_secs += kWorldStep;
  if (climbCheckTime_secs < 10.0) return false;
  const bool settled =
      altitude_met - climbCheckAltitude_met < 1.0 && climbOutAltitude_met - altitude_met < 25.0;
  climbCheckAltitude_met = altitude_met;
  climbCheckTime_secs = 0;
  return settled;
}

void TacticsTakeoff::ClimbOutStep(ChecklistPilot& p, double altitude, double effort, bool levelOff) {
  const TacsTakeoffRecord& values = TakeoffValues(*p.fd);
  p.instructor->AddInstructorText(levelOff ? "Level off" : "Climb out");
  if (levelOff) InstructEmergencyPowerOff(p, true);
  InstructAltitude(p, altitude, false, effort, true);
  InstructSetFlaps(p, levelOff ? 0.0 : values.flaps_frac, true);
  InstructRetractGear(p, true);
  InstructHeading(p, heading_deg, 1.0, false, true, false);
  InstructFullThrottle(p, true);
  p.instructor->guidePoint = ac->GetPosition_met() + direction * (15 * ac->GetSpeed_mps());
}

std::unique_ptr<TacticsBase> TacticsTakeoffFactory(AIPilot* owner) {
  std::unique_ptr<TacticsBase> made(new (std::nothrow) TacticsTakeoff(owner));
  if (!made) MissionLog().Exception("TacticsTakeoff: out of storage");
  return made;
}

}  // namespace vrt
