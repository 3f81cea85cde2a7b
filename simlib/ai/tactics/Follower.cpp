// A follower in its formation slot on the leader, and the join-up of an aircraft not yet there.
#include <algorithm>
#include <cmath>

#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/DisplayUnits.h"
#include "simlib/ai/pilot/GroundLevel.h"
#include "simlib/ai/pilot/Instructor.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/units/UnitEnums.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

double MinAGL() {
  const double v = SimulationXML().ai.MIN_AGL_met;
  return v == kUnsetDouble ? 150.0 : v;
}

void SetAIRealism(FullAIPilot& pilot) {
  if (!pilot.aiFlies || !pilot.aircraft || !pilot.aircraft->fd) return;
  if (const auto& realism = TheAircraftServices().setFlightModelRealism) realism(*pilot.aircraft->fd, 0);
}

FullAIPilot& PilotOfTactic(const TacticsBase& t) { return *static_cast<FullAIPilot*>(t.pilot); }

// An acceleration larger than an aircraft pulls (m/s^2) is a knock, not a manoeuvre it carries on.
constexpr double kMostAcceleration_mps2 = 3.0 * 9.80665;

// The share of the acceleration `a` over `t` seconds that turns the horizontal track of the
// velocity `v` by no more than `most_rad` and leaves at least half its speed over the ground
// along it (1 when the whole of it does).
double ShareTurningAtMost(const KdVec3& v, const KdVec3& a, double t, double most_rad) {
  const double speed = std::hypot(v.x, v.z);
  if (speed < 1.0) return 0.0;
  const double ux = v.x / speed, uz = v.z / speed;
  const double along = (a.x * ux + a.z * uz) * t;
  const double across = std::fabs(a.x * uz - a.z * ux) * t;
  double share = along < -0.5 * speed ? 0.5 * speed / -along : 1.0;
  // With the share s the track turns by atan(s across / (speed + s along)).
  const double tanMost = std::tan(most_rad);
  const double room = across - tanMost * along;
  if (room > 0.0) share = std::min(share, tanMost * speed / room);
  return std::clamp(share, 0.0, 1.0);
}

// The leader's displacement and velocity `t` seconds on. With the build switch off, as the
// shipped buildCfg.xml has it, he carries on with his acceleration, but a level bomber, which
// holds course and speed, always at constant velocity. Only while both are in the air: on the
// ground the host's acceleration is the force of the wheels' contact (several m/s^2 on an
// aircraft standing still), not a motion, and a slow follower's look-ahead (a quarter turn radius
// over its own speed) lasts long enough for it to carry the slot hundreds of metres off.
// The slots turn with the leader's predicted track, and the outer ones swing round by their
// distance from him times that turn: the acceleration is held to the share that turns his track
// by no more than `mostTurn_rad`, the most the follower itself can turn over its look-ahead. A leader
// pulling hard in a formation attack or through a steep dive (where little of his speed lies
// across the ground) swung the slots by tens of degrees within a second or two, and a follower
// far out on the chevron, chasing its slot across the formation, flew into its neighbour.
void PredictLeader(const Aircraft& own, const Aircraft& leader, double t, double mostTurn_rad, KdVec3& move,
                   KdVec3& velocity) {
  const KdVec3 lv = leader.GetVelocity_mps();
  const XmlBool& linear = GlobalBuildCfg().follower_uses_LIN_VEL_not_LIN_ACC;
  const bool accelerated = linear.IsSet() && !linear.IsTrue() &&
                           !(leader.unitTypeMask == UnitCategoryTypeMask(kCategoryLevelBomber)) &&
                           leader.fd && leader.fd->onGround == 0 && own.fd && own.fd->onGround == 0;
  if (!accelerated) {
    move = lv * t;
    velocity = lv;
    return;
  }
  MotionInputs in;
  in.velocity = lv;
  in.acceleration = leader.acceleration;
  in.acceleration.w = 0.0;
  const double size = in.acceleration.Length();
  if (size > kMostAcceleration_mps2) in.acceleration = in.acceleration * (kMostAcceleration_mps2 / size);
  in.acceleration = in.acceleration * ShareTurningAtMost(lv, in.acceleration, t, mostTurn_rad);
  PredictMotion(in, t, 2, &move, &velocity);
}

}  // namespace

KdVec3 FormationSlotPosition(const KdVec3& leaderPos, const KdVec3& leaderVel, const KdVec3& offset) {
  const double h = std::atan2(leaderVel.x, leaderVel.z);
  const double c = std::cos(h), s = std::sin(h);
  return leaderPos + KdVec3{offset.x * c + offset.z * s, offset.y, -offset.x * s + offset.z * c, 0.0};
}

void TacticsFollower::InitFollower() {
  FullAIPilot& p = PilotOfTactic(*this);
  SetAIRealism(p);
  inPosition = false;
  p.collisionAvoidance.SetLevel(4);
}

KdString TacticsFollower::FriendlyName() const {
  AI_Formation* f = aif::Of(ac);
  if (!f || !f->ac_leader)
    MissionLog().Exception("TacticsFollower::FriendlyName: ac->afr->aif->ac_leader is NULL");
  FullAIPilot* leader = aif::PilotOf(f->ac_leader);
  return leader && leader->tactic && leader->tactic != this ? leader->tactic->FriendlyName() : KdString();
}

void TacticsFollower::Think() {
  FullAIPilot& p = PilotOfTactic(*this);
  AI_Formation* f = aif::Of(ac);
  if (!f || !f->ac_leader) MissionLog().Exception("TacticsFollower::Think: ac->afr->aif->ac_leader is NULL");
  if (f->ac_leader == ac) {
    KdString line;
    line.Format("\t%f\t0x%08X\t0x%08X\tTacticsFollower::Think: ac->afr->aif->ac_leader == ac\t0x%08X\t%s",
                TheObjectWorld().gameClock, static_cast<unsigned>(reinterpret_cast<uintptr_t>(ac)),
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(f->ac_leader)),
                static_cast<unsigned>(ac->objectId), ac->name.c_str());
    MissionLog().Error(line.CStr());
    MissionLog().Exception("TacticsFollower::Think: ac->afr->aif->ac_leader == ac");
  }
  if (MoraleShouldContinue(p) != AI_SC_CONTINUE) {
    AirFormationRecord* own = aif::LeaveFormation(*f, ac, false);
    if (own && own->aiFormation) aif::InitGoHome(*own->aiFormation, GO_HOME_RUN);
    return;
  }
  KeepStation(*f->ac_leader, ac->aur ? ac->aur->formationOffset : KdVec3{}, 0.0, 0.0);
  p.collisionAvoidance.SetLevel(4);
}

void TacticsFollower::StationGeometry(Aircraft& leader, KdVec3& offset, double minAGL_met,
                                      double headingEffort) {
  const KdVec3 own = ac->GetPosition_met();
  const double agl = ac->GetAltitude_met() - TerrainHeightAt_met(own);
  if (3.0 * minAGL_met > agl) {
    // The highest ground ahead of the leader, looking the follower's own turn-in distance over
    // the effort along its heading.
    GroundLevel& probe = PilotOfTactic(*this).groundLevel;
    probe.UpdateToward(leader.GetPosition_met(), *ac, headingEffort);
    const double ground = probe.Highest_met();
    if (ground + minAGL_met > leader.GetAltitude_met())
      offset.y += ground + minAGL_met - leader.GetAltitude_met();
  }
  const KdVec3 lp = leader.GetPosition_met(), lv = leader.GetVelocity_mps();
  slotPos = FormationSlotPosition(lp, lv, offset);
  toSlot = slotPos - own;
  toSlot.w = 0.0;
  slotDistance_met = toSlot.Length();
  const double speed = std::max(1.0, ac->GetSpeed_mps());
  const double radius = TurnRadius_met(*ac->fd, headingEffort);
  const double t = std::max(kWorldStep, 0.25 * radius / speed);
  // The most the follower itself turns over its look-ahead: at its speed on its tightest turn.
  const double tightest = TurnRadius_met(*ac->fd, 1.0);
  const double ownTurn_rad = tightest > 0.0 ? speed * t / tightest : 0.0;
  PredictLeader(*ac, leader, t, ownTurn_rad, leaderMove, leaderVel);
  slotAhead = FormationSlotPosition(lp + leaderMove, leaderVel, offset);
  KdVec3 aimOffset = offset;
  aimOffset.z += 0.25 * TurnRadius_met(*ac->fd, headingEffort);
  // A follower that has run past its slot keeps the aim point ahead of itself on its own lane, so
  // it flies on beside its mates while range keeping slows it, instead of turning back across them.
  const double track = std::atan2(lv.x, lv.z);
  const double past = (own.x - slotAhead.x) * std::sin(track) + (own.z - slotAhead.z) * std::cos(track);
  if (past > 0.0) aimOffset.z += past;
  const KdVec3 aim = FormationSlotPosition(lp + leaderMove, leaderVel, aimOffset);
  aimHeading_deg = std::atan2(aim.x - own.x, aim.z - own.z) * 180.0 / M_PI;
  leaderClimb_mps = lv.y;
  toSlotAhead = slotAhead - (own + ac->PredictMotion(t, 3));
  toSlotAhead.w = 0.0;
  closure_mps = (slotDistance_met - toSlotAhead.Length()) / t;
}

bool TacticsFollower::InPosition(double tolerance) const {
  return std::fabs(closure_mps) <= std::max(tolerance / 40.0, 1.0) && slotDistance_met <= tolerance / 10.0 &&
         toSlot.y <= tolerance / 20.0;
}

void TacticsFollower::KeepStation(Aircraft& leader, KdVec3 offset, double altitudeEffort,
                                  double headingEffort) {
  FullAIPilot& p = PilotOfTactic(*this);
  if (p.groundAvoidance.danger == 3 || !ac->fd || !p.autopilot) return;
  if (altitudeEffort == 0.0) altitudeEffort = 1.0;
  if (headingEffort == 0.0) headingEffort = 0.75;
  StationGeometry(leader, offset, MinAGL(), headingEffort);
  const double s = SpeedAtPercent_mps(*ac->fd, 75.0);
  const double own = ac->GetSpeed_mps();
  const bool rangeKeeping = !(slotDistance_met > 20.0 * s || own < closure_mps || -own > closure_mps);
  inPosition = false;
  AP_ControllerSet& set = *p.autopilot;
  if (p.aiFlies) {
    set.altitude.SetDesiredAltitude(slotPos.y, altitudeEffort, std::clamp(-leaderClimb_mps, -15.0, 15.0));
    set.heading.SetDesiredHeading(aimHeading_deg, headingEffort, false, true);
  }
  if (rangeKeeping) {
    if (p.aiFlies) set.range.SetTarget(&leader, offset);
    inPosition = InPosition(5.0 * s);
  } else if (p.aiFlies) {
    set.speed.SetDesiredSpeed(own < closure_mps ? s : FastSpeed_mps(*ac->fd));
  }
  const bool near = InPosition(8.0 * s);
  if (p.tactic == this) {
    p.instructor.AddInstructorText(inPosition ? "Maintain your formation position"
                                   : near     ? "Adjust your formation position (red line)"
                                              : "Fly to your formation position (red line)");
    if (!inPosition) {
      const double dz = toSlot.y;
      KdString line;
      if (dz > 1.5)
        line = "Ascend " + AltitudeText(dz) + " to " + AltitudeText(slotPos.y);
      else if (dz < -1.5)
        line = "Descend " + AltitudeText(-dz) + " to " + AltitudeText(slotPos.y);
      else
        line.Format("Maintain altitude %.0fm", slotPos.y);
      p.instructor.AddInstructorText(line);
    }
  }
  p.instructor.guidePoint = slotPos;
}

// ---------------------------------------------------------------------------------------------
// Join-up

namespace {

KdString FormUpText(int32_t type) {
  return type == 2 ? "Linear" : type == 3 ? "Circular" : type == 4 ? "Waypoint" : "unknown";
}

KdString JoinLine(const Aircraft& own, const Aircraft& leader, const char* operation, int32_t type) {
  KdString line;
  // The operation's text brings its own tab.
  line.Format("\t%f\t0x%08X\t%s%s\t%s\t0x%08X\t%s", TheObjectWorld().gameClock,
              static_cast<unsigned>(own.objectId), own.name.c_str(), operation, FormUpText(type).CStr(),
              static_cast<unsigned>(leader.objectId), leader.name.c_str());
  return line;
}

void BecomeFollower(FullAIPilot& p) {
  if (!p.tacsFollower) return;
  p.tactic = p.tacsFollower.get();
  auto* follower = static_cast<TacticsFollower*>(p.tactic);
  follower->InitFollower();
  follower->Think();
}

}  // namespace

bool TacticsJoinUp::IsGoodLeader(Aircraft& leader, Aircraft& follower) {
  // The follower's pilot judges the leader against the follower's own slowest safe speed.
  const FullAIPilot* pilot = aif::PilotOf(&follower);
  if (!pilot || !follower.fd || !pilot->IsGoodLeader(leader, SlowSafeSpeed_mps(*follower.fd))) return false;
  const int32_t code = aif::TacticOf(&leader);
  const int32_t state = leader.ai ? leader.ai->CurrentTacticState() : 0;
  switch (code) {
    case TACS_A2A:
      return state == 6;
    case TACS_A2AD:
      return state == 2;
    case TACS_A2S:
      return state == 12;
    case TACS_END_GAME:
    case TACS_LAND:
      return false;
    case TACS_A2A_F:
    case TACS_ESCORT:
    case TACS_GO_HOME:
    case TACS_TAKEOFF:
    case TACS_TRANSIT_F:
      return true;
    default: {
      KdString line;
      AI_Formation* f = aif::Of(&follower);
      line.Format("\t%f\tFormation\t%s\tac_leader\t%s\t0x%08X\tac_follower\t%s\t0x%08X",
                  TheObjectWorld().gameClock, f ? aif::Label(*f).CStr() : "", leader.name.c_str(),
                  static_cast<unsigned>(leader.objectId), follower.name.c_str(),
                  static_cast<unsigned>(follower.objectId));
      MissionLog().Exception(line + "TacticsJoinUp::IsGoodLeader: " + aif::TacticsCodeToText(code) +
                             " is not a leader tactic");
    }
  }
}

bool TacticsJoinUp::InitJoinUp(int32_t type, const KdVec3& point, double limit_secs) {
  FullAIPilot& p = PilotOfTactic(*this);
  AI_Formation* f = aif::Of(ac);
  if (!f || !f->ac_leader)
    MissionLog().Exception("TacticsJoinUp::InitJoinUp: ac->afr->aif->ac_leader is NULL");
  Aircraft& leader = *f->ac_leader;
  SetAIRealism(p);
  KdString line = JoinLine(*ac, leader, "\tTacticsJoinUp::InitJoinUp", type);
  if (IsGoodLeader(leader, *ac)) {
    MissionLog().Write((line + "\tInitFollower").CStr());
    BecomeFollower(p);
    return true;
  }
  joinUpType = type;
  joinPoint = point;
  deadline_secs = TheObjectWorld().gameClock + limit_secs;
  auto* waypoint = static_cast<TacticsWaypoint*>(p.tacsWaypoint.get());
  if (type == 2 || type == 4) {
    MissionLog().Write((line + "\tInitGoto").CStr());
    if (waypoint) waypoint->InitTurnToPoint(*ac, point, 80.0, kUnsetValue, 1);
  } else if (type == 3) {
    MissionLog().Write((line + "\tInitOrbit").CStr());
    if (waypoint)
      waypoint->InitAtPoint(*ac, point, 80.0, 99999.0, kUnsetValue, false, kUnsetValue, 1, kWpLoiter);
  } else {
    MissionLog().Exception(line + "\tunknown joinUpType");
  }
  return false;
}

void TacticsJoinUp::Think() {
  FullAIPilot& p = PilotOfTactic(*this);
  AI_Formation* f = aif::Of(ac);
  if (!f || !f->ac_leader) MissionLog().Exception("TacticsJoinUp::Think: ac->afr->aif->ac_leader is NULL");
  Aircraft& leader = *f->ac_leader;
  if (&leader != ac && IsGoodLeader(leader, *ac)) {
    MissionLog().Write(
        (JoinLine(*ac, leader, "\tTacticsJoinUp::Think", joinUpType) + "\tgood leader\tInitFollower").CStr());
    BecomeFollower(p);
    return;
  }
  if (deadline_secs < TheObjectWorld().gameClock || &leader == ac) {
    MissionLog().Write(
        (JoinLine(*ac, leader, "\tTacticsJoinUp::Think", joinUpType) + "\ttimeout\tInitGoHome").CStr());
    AirFormationRecord* own = aif::LeaveFormation(*f, ac, false);
    if (own && own->aiFormation) aif::InitGoHome(*own->aiFormation, GO_HOME_AVOID);
    return;
  }
  if (auto* waypoint = static_cast<TacticsWaypoint*>(p.tacsWaypoint.get())) waypoint->Step(*ac, false);
  p.instructor.AddInstructorText("Wait for leader");
}

}  // namespace vrt
