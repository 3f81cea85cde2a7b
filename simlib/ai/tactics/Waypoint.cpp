// One aircraft to one waypoint: fly through it, or hold there (circle, reach an altitude, wait
// for a partner flight, stop the engines), and say when it is done.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "simlib/ai/fight/Sighting.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/GroundLevel.h"
#include "simlib/ai/pilot/Instructor.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdGeometry.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kLargestFloat = 3.4028234663852886e38;

double Now() { return TheObjectWorld().gameClock; }

double BearingTo(const KdVec3& from, const KdVec3& to) {
  return std::atan2(to.x - from.x, to.z - from.z) * 180.0 / M_PI;
}

bool HeldType(int32_t type) { return type == 6 || type == 7 || type == 11 || type == 17; }

double MinAGL(const Aircraft& aircraft) {
  const AIRecord& ai = SimulationXML().ai;
  const double airship = ai.MIN_AGL_airship_met == kUnsetDouble ? 75.0 : ai.MIN_AGL_airship_met;
  const double plane = ai.MIN_AGL_met == kUnsetDouble ? 150.0 : ai.MIN_AGL_met;
  return Aircraft::IsAirship(&aircraft) ? airship : plane;
}

double TurnRadius180(Aircraft& aircraft, double alt_met, double speed_mps, double effort) {
  const FlightData& fd = *aircraft.fd;
  if (!fd.flightModel) return 500.0;
  return fd.flightModel->TurnRadius180_met(alt_met, speed_mps, fd.currWeight_lbs, effort);
}

void SetAIRealism(Aircraft& aircraft) {
  FullAIPilot* pilot = aif::PilotOf(&aircraft);
  if (!pilot || !pilot->aiFlies || !aircraft.fd) return;
  if (const auto& realism = TheAircraftServices().setFlightModelRealism) realism(*aircraft.fd, 0);
}

}  // namespace

double FormUpSpeedPct(Aircraft& aircraft) {
  if (!aircraft.fd) return 35.0;
  double maximum = 0.0, stall = 0.0;
  if (!EstimateSpeedRange(*aircraft.fd, maximum, stall) || !(stall > 0.5 * maximum)) return 35.0;
  const double slow = SlowSafeSpeed_mps(*aircraft.fd);
  const double fast = FastSpeed_mps(*aircraft.fd);
  const double speed = 1.3 * stall + 0.35 * (fast - 1.3 * stall);
  if (!(fast > slow)) return 35.0;
  return std::clamp(100.0 * (speed - slow) / (fast - slow), 0.0, 100.0);
}

double FormUpSpeed_mps(Aircraft& aircraft) {
  return aircraft.fd ? SpeedAtPercent_mps(*aircraft.fd, FormUpSpeedPct(aircraft)) : 0.0;
}

bool AllFollowersInPosition(AI_Formation& flight) {
  if (!flight.ac_leader)
    MissionLog().Exception("TacticsFormUpF::CheckAllFollowersInPosition: aif->ac_leader is NULL");
  int32_t followers = 0, inPosition = 0;
  aif::CountFollowers(flight, followers, inPosition);
  return followers == inPosition;
}

void TacticsWaypoint::CopyState(const TacticsWaypoint& o) {
  type = o.type;
  alt_met = o.alt_met;
  XMLID_target = o.XMLID_target;
  duration_secs = o.duration_secs;
  position = o.position;
  speed_pct = o.speed_pct;
  descentRate_mps = o.descentRate_mps;
  state = o.state;
  done = o.done;
  givenEffort = o.givenEffort;
  altitudeEffort = o.altitudeEffort;
  headingEffort = o.headingEffort;
  steer = o.steer;
  holdUntil_secs = o.holdUntil_secs;
  orbitRadius_met = o.orbitRadius_met;
  orbitSide = o.orbitSide;
  turnSide = o.turnSide;
  floorAlt_met = o.floorAlt_met;
  groundCheck = o.groundCheck;
  orbitPoint = o.orbitPoint;
  rendezvousWith = o.rendezvousWith;
  rendezvousPartner = o.rendezvousPartner;
  inRendezvousArea = o.inRendezvousArea;
  lastRampTime_secs = o.lastRampTime_secs;
  climbRamp = o.climbRamp;
  lastHeading_deg = o.lastHeading_deg;
  turned_deg = o.turned_deg;
  lastTurnTime_secs = o.lastTurnTime_secs;
}

void TacticsWaypoint::RefreshFloor(Aircraft& aircraft, double effort) {
  // The pilot's own probe advances its samples from step to step; an aircraft without a pilot
  // samples afresh.
  GroundLevel fresh;
  FullAIPilot* pilot = aif::PilotOf(&aircraft);
  GroundLevel& probe = pilot ? pilot->groundLevel : fresh;
  probe.UpdateForAircraft(aircraft, effort);
  floorAlt_met = probe.Highest_met() + MinAGL(aircraft);
}

void TacticsWaypoint::InitWaypoint(Aircraft& aircraft, double radius_met, bool side, bool sideGiven,
                                   double effort, int32_t groundCheckFlag) {
  SetAIRealism(aircraft);
  done = false;
  holdUntil_secs = 0.0;
  orbitRadius_met = 0.0;
  orbitSide = turnSide = false;
  givenEffort = effort;
  descentRate_mps = 0.0;
  const double speed = aircraft.fd ? SpeedAtPercent_mps(*aircraft.fd, speed_pct) : 0.0;
  if (HeldType(type)) {
    state = WAYPT_APPROACH;
    holdUntil_secs = kLargestFloat;
    orbitSide = sideGiven ? side : (aircraft.afr && FieldsOf(*aircraft.afr).extendsRight);
    headingEffort = 0.75;
    orbitRadius_met = radius_met != kUnsetValue
                          ? radius_met
                          : std::max(2500.0, 1.25 * TurnRadius180(aircraft, alt_met, speed, 0.75));
    if (type == kWpAltitude && duration_secs == kUnsetDouble) duration_secs = 0.0;
    if (type == kWpEscortingRendezvous || type == kWpEscortedRendezvous) {
      rendezvousWith = XMLID_target;
      inRendezvousArea = false;
    }
  } else {
    state = WAYPT_FLY_TO;
    turnSide =
        WrapAngle180(BearingTo(aircraft.GetPosition_met(), position) - aircraft.GetHeading_deg()) < 0.0;
    headingEffort = 0.75;
  }
  steer.altitude_met = aircraft.GetAltitude_met();
  steer.heading_deg = aircraft.GetHeading_deg();
  steer.speed_mps = speed;
  lastHeading_deg = aircraft.GetHeading_deg();
  turned_deg = 0.0;
  lastTurnTime_secs = Now();
  groundCheck = groundCheckFlag;
  if (groundCheck == 1) {
    RefreshFloor(aircraft, headingEffort);
    floorAlt_met = std::max(floorAlt_met, aircraft.GetAltitude_met());
  }
  if (FullAIPilot* pilot = aif::PilotOf(&aircraft)) pilot->collisionAvoidance.SetLevel(4);
}

void TacticsWaypoint::InitTurnToPoint(Aircraft& aircraft, const KdVec3& point, double speedPct, double effort,
                                      int32_t groundCheckFlag) {
  type = kWpTurn;
  position = point;
  alt_met = point.y;
  speed_pct = speedPct;
  duration_secs = 0.0;
  InitWaypoint(aircraft, kUnsetValue, false, true, effort, groundCheckFlag);
}

void TacticsWaypoint::InitAtPoint(Aircraft& aircraft, const KdVec3& point, double speedPct, double time_secs,
                                  double radius_met, bool side, double effort, int32_t groundCheckFlag,
                                  int32_t waypointType) {
  type = waypointType;
  position = point;
  alt_met = point.y;
  speed_pct = speedPct;
  duration_secs = time_secs;
  InitWaypoint(aircraft, radius_met, side, true, effort, groundCheckFlag);
}

void TacticsWaypoint::InitFromRecord(Aircraft& aircraft, const AirWaypointRecord& record, double effort,
                                     int32_t groundCheckFlag) {
  type = record.type;
  alt_met = record.alt_met == kUnsetDouble ? record.position.y : record.alt_met;
  XMLID_target = record.XMLID_target;
  duration_secs = record.duration_secs;
  position = record.position;
  speed_pct = record.speed_pct == kUnsetDouble ? 75.0 : record.speed_pct;
  InitWaypoint(aircraft, kUnsetValue, false, true, effort, groundCheckFlag);
}

bool TacticsWaypoint::CheckArrival(Aircraft& aircraft) {
  const KdVec3 here = aircraft.GetPosition_met();
  const double d = HorizontalDistance(here, position);
  if (d < 1.0) {
    steer.FromAircraft(aircraft);
    return true;
  }
  const FlightData& fd = *aircraft.fd;
  steer.altitude_met = alt_met;
  steer.heading_deg = BearingTo(here, position);
  steer.speed_mps = SpeedAtPercent_mps(fd, speed_pct);
  // The heading effort comes before the probe, which looks ahead by the turn-in distance over it;
  // it hangs on the speed and the turn side alone.
  headingEffort =
      givenEffort != kUnsetValue ? givenEffort : CalcHeadingEffort(aircraft, steer.speed_mps, turnSide);
  if (groundCheck == 1) {
    RefreshFloor(aircraft, headingEffort);
    steer.altitude_met = std::max(steer.altitude_met, floorAlt_met);
  }
  if (AI_Formation* f = aif::Of(&aircraft); f && aif::CountMembersInPlay(*f) >= 2)
    LeadFormationSpeed(aircraft);
  const double r = TurnRadius180(aircraft, aircraft.GetAltitude_met(), steer.speed_mps, headingEffort);
  // A gentle turn can be wider than the flight model's radius for its effort, so that a point
  // inside the circle the aircraft flies is never met: a whole circle flown round the point counts
  // as its arrival. Only the turn one way counts, so that the small corrections of a straight leg
  // never add up to a circle, and only step by step: a heading taken up again after a fight or by
  // a new leader is no turn flown. A circle far from the point is no arrival.
  const double now = Now();
  if (lastTurnTime_secs == now - kWorldStep)
    turned_deg += WrapAngle180(aircraft.GetHeading_deg() - lastHeading_deg);
  lastHeading_deg = aircraft.GetHeading_deg();
  lastTurnTime_secs = now;
  if (std::fabs(turned_deg) > 360.0 && d < 4.0 * r) return true;
  const double c = HorizontalCosine(aircraft.GetVelocity_mps(), position - here);
  if (d < r && c > 0.0 && d < std::max((1.0 - c) * r, r / 25.0)) return true;
  const double h =
      std::min(90.0, 2.0 * std::fabs(WrapAngle180(steer.heading_deg - aircraft.GetHeading_deg())));
  return d < r * std::sin(h * M_PI / 180.0);
}

void TacticsWaypoint::LeadFormationSpeed(Aircraft& aircraft) {
  const FlightData& fd = *aircraft.fd;
  const double now = Now();
  const double dh = WrapAngle180(steer.heading_deg - aircraft.GetHeading_deg());
  const double dz = alt_met - aircraft.GetAltitude_met();
  if (dz >= 1.0) {
    steer.speed_mps = SpeedAtPercent_mps(fd, 60.0);
    if (lastRampTime_secs != now - kWorldStep)
      climbRamp = 0.1;
    else if (climbRamp < 1.0)
      climbRamp += 0.045 * kWorldStep;
    lastRampTime_secs = now;
    altitudeEffort = std::min(altitudeEffort, climbRamp);
  } else if (dz < -1.0) {
    steer.speed_mps = SpeedAtPercent_mps(fd, 50.0);
    steer.altitudeFlag = 1;
  } else if (std::fabs(dh) > 1.0) {
    steer.speed_mps = SpeedAtPercent_mps(fd, 50.0);
  } else {
    steer.speed_mps = std::clamp(steer.speed_mps, SpeedAtPercent_mps(fd, 20.0), SpeedAtPercent_mps(fd, 80.0));
  }
}

int32_t TacticsWaypoint::OrbitEntryState(Aircraft& aircraft) {
  const KdVec3 here = aircraft.GetPosition_met();
  const double d = HorizontalDistance(here, position);
  if (d > 2.0 * orbitRadius_met) return WAYPT_APPROACH;
  const double r = WrapAngle180(BearingTo(here, position) - aircraft.GetHeading_deg());
  if (d < orbitRadius_met && std::fabs(r) > 90.0) return WAYPT_IN_AREA;
  const double rate = std::max(1e-3, RateOfTurn_deg(*aircraft.fd) * headingEffort);
  const double horizontal =
      std::max(1.0, std::hypot(aircraft.GetVelocity_mps().x, aircraft.GetVelocity_mps().z));
  const double turn = std::fabs(r) / rate, travel = d / horizontal;
  double climb = 0.0;
  if (type == kWpAltitude) {
    const double vz = std::max(0.1, std::fabs(aircraft.GetVelocity_mps().y));
    climb = std::max(std::fabs(alt_met - aircraft.GetAltitude_met()) - 5.0, 0.0) / vz;
  }
  const double wait = std::max(duration_secs == kUnsetDouble ? 0.0 : duration_secs, climb);
  return wait - (turn + travel) < 30.0 ? WAYPT_FLY_TO : WAYPT_IN_AREA;
}

AirFormationRecord* TacticsWaypoint::RendezvousMet(Aircraft& aircraft) const {
  AirFormationRecord* partner = GlobalMissionXML().FindAirFormation(rendezvousWith);
  AI_Formation* other = partner ? partner->aiFormation : nullptr;
  const AirFormationRecord* own = aircraft.afr;
  if (!other || !other->ac_leader || !own) return nullptr;
  // The partner's leader must be sighted: a roll against the chance each step.
  if (fight::CalcSightingChance_frac(aircraft, *other->ac_leader) <= TheLcgRand().RandomDbl(0.0, 1.0))
    return nullptr;
  const auto* hold = static_cast<const TacticsWaypoint*>(other->tacticsWaypoint);
  if (!hold || !hold->inRendezvousArea) return nullptr;
  KdString id;
  id.Format("%d", own->iXMLID);
  const bool expectsUs =
      hold->rendezvousWith.Equals(id.CStr(), kNoCase) ||
      (!own->squadName.IsMissing() && hold->rendezvousWith.Equals(own->squadName.CStr(), kNoCase));
  return expectsUs ? partner : nullptr;
}

void TacticsWaypoint::OrbitWaypoint(Aircraft& aircraft) {
  const KdVec3 here = aircraft.GetPosition_met();
  steer.altitude_met = alt_met;
  steer.speed_mps = SpeedAtPercent_mps(*aircraft.fd, speed_pct);
  if (state == WAYPT_APPROACH) {
    state = OrbitEntryState(aircraft);
    if (state == WAYPT_IN_AREA) {
      holdUntil_secs = Now() + (duration_secs == kUnsetDouble ? 0.0 : duration_secs);
      if (type == kWpEscortingRendezvous || type == kWpEscortedRendezvous) inRendezvousArea = true;
    }
    steer.heading_deg = BearingTo(here, position);
    headingEffort =
        givenEffort != kUnsetValue ? givenEffort : CalcHeadingEffort(aircraft, steer.speed_mps, turnSide);
  } else if (state == WAYPT_IN_AREA) {
    const double b = BearingTo(position, here) + 30.0;
    orbitPoint = position + KdVec3{orbitRadius_met * std::sin(b * M_PI / 180.0), 0.0,
                                   orbitRadius_met * std::cos(b * M_PI / 180.0), 0.0};
    orbitPoint.y = steer.altitude_met;
    steer.heading_deg = BearingTo(here, orbitPoint);
    headingEffort =
        givenEffort != kUnsetValue ? givenEffort : CalcHeadingEffort(aircraft, steer.speed_mps, orbitSide);
  } else if (state != WAYPT_FLY_TO) {
    MissionLog().Exception("TacticsWaypoint::OrbitWaypoint() invalid orbit state");
  }
  if (AI_Formation* f = aif::Of(&aircraft); f && aif::CountMembersInPlay(*f) >= 2)
    LeadFormationSpeed(aircraft);
}

namespace {

// " %d mins", " %d min" or nothing, for the seconds left rounded to whole minutes.
KdString MinutesText(double secondsLeft) {
  const int minutes = static_cast<int>((std::max(0.0, secondsLeft) + 30.0) / 60.0);
  KdString text;
  if (minutes > 1)
    text.Format(" %d mins", minutes);
  else if (minutes == 1)
    text = " 1 min";
  return text;
}

bool ReadsAsInteger(const KdString& text) {
  const char* c = text.CStr();
  if (*c == '-' || *c == '+') ++c;
  if (*c == '\0') return false;
  for (; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  return true;
}

}  // namespace

void TacticsWaypoint::InstructPlayer(Aircraft& aircraft, bool tell) {
  FullAIPilot* pilot = aif::PilotOf(&aircraft);
  if (!pilot) return;
  AI_Instructor& instructor = pilot->instructor;
  const bool inArea = state == WAYPT_IN_AREA;
  const KdString minutes = MinutesText(holdUntil_secs - Now());
  instructor.guidePoint = inArea ? orbitPoint : position;
  const auto say = [&](const KdString& line) {
    if (tell) instructor.AddInstructorText(line);
  };
  switch (type) {
    case kWpLoiter:
      if (inArea) {
        const bool fighter = aircraft.unitTypeMask.low == 0x200 && aircraft.unitTypeMask.high == 0;
        say(KdString(fighter ? "Remain in the area" : "Recon the area") + minutes);
      } else {
        say("Go to waypoint area");
      }
      return;
    case kWpAltitude:
      if (!inArea)
        say("Go to waypoint area");
      else if (duration_secs != 0.0)
        say(KdString("Remain in the area") + minutes);
      return;
    case kWpStop:
      if (state == WAYPT_ENGINES_OFF) {
        instructor.guidePoint = KdVec3{};
        say(KdString("Engines off") + minutes);
      } else if (state == WAYPT_RESTARTING) {
        instructor.guidePoint = KdVec3{};
      } else {
        say("Go to waypoint area");
      }
      return;
    case kWpEscortingRendezvous:
    case kWpEscortedRendezvous: {
      // The watch line and the hold line are said whether or not the show flag is set.
      const KdString watch = ReadsAsInteger(rendezvousWith)
                                 ? KdString("Watch for formation ID=") + rendezvousWith
                                 : KdString("Watch for ") + rendezvousWith;
      if (inArea) {
        instructor.AddInstructorText(KdString("Remain in the area") + minutes);
      } else {
        say("Go to rendezvous area");
      }
      instructor.AddInstructorText(watch);
      return;
    }
    case kWpIntercept:
      say("Go to intercept waypoint");
      return;
    default:
      say(IsAttackWaypoint(type) ? "Go to ground attack waypoint" : "Go to waypoint");
  }
}

void TacticsWaypoint::Step(Aircraft& aircraft, bool tell) {
  FullAIPilot* pilot = aif::PilotOf(&aircraft);
  if (!pilot || !aircraft.fd) return;
  pilot->collisionAvoidance.SetLevel(4);
  altitudeEffort = givenEffort != kUnsetValue ? givenEffort : CalcAltitudeEffort(aircraft);
  headingEffort = kUnsetValue;
  InstructPlayer(aircraft, tell);
  const double now = Now();
  switch (state) {
    case WAYPT_FLY_TO:
      done = CheckArrival(aircraft);
      if (done && type == kWpStop) {
        state = WAYPT_ENGINES_OFF;
        holdUntil_secs = now + (duration_secs == kUnsetDouble ? 0.0 : duration_secs);
        done = false;
      }
      break;
    case WAYPT_APPROACH:
    case WAYPT_IN_AREA:
      done = false;
      OrbitWaypoint(aircraft);
      break;
    case WAYPT_ENGINES_OFF:
    case WAYPT_RESTARTING:
      done = false;
      break;
    default: {
      KdString line;
      line.Format(
          "\t%f\tFormation\t%s\tac\t%s\t0x%08X\tTacticsWaypoint::Think() WAYPT_NONE invalid waypoint state",
          now, aircraft.afr ? aif::Label(*aircraft.afr->aiFormation).CStr() : "", aircraft.name.c_str(),
          static_cast<unsigned>(aircraft.objectId));
      MissionLog().Exception(line);
    }
  }
  if (!done && inRendezvousArea && (type == kWpEscortingRendezvous || type == kWpEscortedRendezvous))
    if (AirFormationRecord* partner = RendezvousMet(aircraft)) {
      done = true;
      rendezvousPartner = partner;
    }
  if (!done) {
    if (state == WAYPT_IN_AREA) {
      if (type == kWpLoiter)
        done = holdUntil_secs <= now;
      else if (type == kWpAltitude)
        done = std::fabs(steer.altitude_met - aircraft.GetAltitude_met()) < 5.0 && holdUntil_secs <= now;
      else if (type == kWpEscortingRendezvous || type == kWpEscortedRendezvous)
        done = holdUntil_secs <= now;
    } else if (state == WAYPT_ENGINES_OFF && holdUntil_secs <= now) {
      state = WAYPT_RESTARTING;
    }
  }
  if (pilot->groundAvoidance.danger == 3) return;
  ChecklistPilot p = ChecklistOf(*pilot);
  if (state == WAYPT_ENGINES_OFF) {
    InstructStopEngines(p, tell);
    return;
  }
  if (state == WAYPT_RESTARTING) {
    if (InstructStartEngines(p, tell, false)) done = true;
    return;
  }
  bool allowance = now < pilot->formUpAllowanceEnd_secs;
  if (allowance) {
    AI_Formation* f = aif::Of(&aircraft);
    if (f && f->ac_leader && AllFollowersInPosition(*f)) {
      pilot->formUpAllowanceEnd_secs = 0.0;
      allowance = false;
    } else {
      pilot->instructor.AddInstructorText("Allow followers to form up");
    }
  }
  const double bias =
      p.aiInControl && descentRate_mps > 0.0
          ? SteepDescentBias_mps(p.set->descent, aircraft.GetAltitude_met() - steer.altitude_met,
                                 descentRate_mps)
          : 0.0;
  InstructAltitude(p, steer.altitude_met, steer.altitudeFlag != 0,
                   allowance ? altitudeEffort / 2 : altitudeEffort, true, bias);
  InstructHeading(p, steer.heading_deg, headingEffort == kUnsetValue ? 0.75 : headingEffort, false, true,
                  true);
  InstructSpeed(p, allowance ? FormUpSpeed_mps(aircraft) : steer.speed_mps, 1.0, true);
}

KdString TacticsWaypoint::StateText(Aircraft& aircraft, bool formingUp) const {
  KdString text = WaypointTypeToText(type);
  if (formingUp) text += "|formUp";
  if (state != WAYPT_IN_AREA) {
    KdString d;
    d.Format("|%.f", HorizontalDistance(aircraft.GetPosition_met(), position));
    return text + d;
  }
  if (type == kWpLoiter) {
    KdString t;
    const int left = static_cast<int>(std::max(0.0, holdUntil_secs - Now()));
    t.Format("time%d:%02d", left / 60, left % 60);
    return t;
  }
  if (type == kWpAltitude) {
    KdString t;
    t.Format("alt=%.0f", steer.altitude_met);
    return t;
  }
  if (type == kWpEscortingRendezvous || type == kWpEscortedRendezvous) return "rendez";
  return "waypt|land";
}

}  // namespace vrt
