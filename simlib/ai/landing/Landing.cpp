// The landing's set-up, its circuit geometry and the circuit itself: from the landing time to
// the start of the descent.
#include "simlib/ai/landing/Landing.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/landing/Takeoff.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FormationAI.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/Airfield.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDegPerRad = 57.29577951308232;

double Now() { return TheObjectWorld().gameClock; }

// Degrees from a to b, 0..360, north 0 and east 90.
double Bearing(const KdVec3& a, const KdVec3& b) {
  return WrapAngle360(std::atan2(b.x - a.x, b.z - a.z) * kDegPerRad);
}
double Horizontal(const KdVec3& a, const KdVec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

// The glide-slope values; a type without the record flies a 3-degree straight-in descent from
// 150 m to a point 150 m short of the lane.
struct GlideValues {
  double alt_met, angle_deg, lead_met;
};
GlideValues GlideOf(const FlightData& fd, bool& missing) {
  const AutopilotSettings* a = fd.flightModel ? fd.flightModel->autopilotSettings : nullptr;
  missing = !a || !a->glideSlope.read;
  if (missing) return {150.0, 3.0, 150.0};
  return {a->glideSlope.alt_met, a->glideSlope.angle_deg, a->glideSlope.lead_met};
}

}  // namespace

// ---- Point flying.

void PointFlight::InitAtPoint(const KdVec3& at, double speedPercent, double radius, int32_t pointType) {
  point = at;
  speed_pct = speedPercent;
  speedCap_mps = 0;
  radius_met = radius;
  type = pointType;
  circling = true;
  done = false;
}

void PointFlight::InitTurnToPoint(const KdVec3& at, double speedPercent) {
  point = at;
  speed_pct = speedPercent;
  speedCap_mps = 0;
  type = 0;
  circling = false;
  done = false;
}

bool PointFlight::Think(ChecklistPilot& p) {
  const KdVec3 here = p.aircraft->GetPosition_met();
  const double r = Horizontal(here, point);
  const double toPoint = Bearing(here, point);
  double heading = toPoint;
  if (circling) {
    // The centre on the right, pulled in or pushed out to the circle's radius.
    const double k = radius_met > 0 ? std::clamp((r - radius_met) / radius_met * 90.0, -60.0, 60.0) : 0.0;
    heading = WrapAngle360(toPoint - 90.0 + k);
    if (type == kPointAltitude && std::fabs(p.aircraft->GetAltitude_met() - point.y) < 10.0) done = true;
  } else {
    const double speed = std::max(p.aircraft->GetSpeed_mps(), 10.0);
    const double off = std::fabs(WrapAngle180(toPoint - p.aircraft->GetHeading_deg()));
    if (r < 3 * speed || (off > 90 && r < 20 * speed)) done = true;
  }
  InstructAltitude(p, point.y, false, 1.0, false);
  InstructHeading(p, heading, 1.0, false, true, false);
  double speed = SpeedAtPercent_mps(*p.fd, speed_pct);
  if (speedCap_mps > 0) speed = std::min(speed, speedCap_mps);
  InstructSpeed(p, speed, 1.0, false);
  p.instructor->guidePoint = point;
  const bool answer = done;
  done = false;
  return answer;
}

// ---- Values.

double CalcLandingSpeed_met(const Aircraft& aircraft) {
  return aircraft.fd && aircraft.fd->flightModel ? 1.35 * StallSpeed_mps(*aircraft.fd) : 0.0;
}

double DamagedWingsSpeedFactor(const FlightData& fd) {
  // The lift left scales as the wings' health, the stall speed as one over its root.
  return 1.0 / std::sqrt(std::clamp(WingHealth(fd), 0.1, 1.0));
}

double LandingCircuitRadius_met(const AirfieldMgr& field, const Aircraft& aircraft) {
  // The type's widest 180-degree turn of its records at sea level, not the radius of a bank near
  // level (which is tens of times larger and put the circuit kilometres out).
  const double turn =
      aircraft.fd && aircraft.fd->flightModel ? aircraft.fd->flightModel->MaxTurnRadius180_met(0.0) : 0.0;
  return std::max(1.5 * turn, field.FieldRadius_met());
}

// ---- The tactic.

TacticsLand::TacticsLand(AIPilot* owner) : TacticsBase(owner, TACS_LAND) {}

FullAIPilot& TacticsLand::Pilot() const { return *static_cast<FullAIPilot*>(pilot); }

void TacticsLand::InitLanding(int32_t order, double time) {
  FlightData& fd = *ac->fd;
  const auto& realism = TheAircraftServices().setFlightModelRealism;
  if (realism && !(ac->IsPlayer() && fd.playerHasControls)) realism(fd, 0);
  landingOrder = order;
  landingTime_secs = time;
  diverted = false;
  lane = -1;
  rollOutPitch_deg = 0;
  state = kStart;
  fd.autopilotSet.apOnGroundAvg = 0;
}

void TacticsLand::ScheduleFlight() {
  AI_Formation* flight = aif::Of(ac);
  if (flight == nullptr || flight->afr == nullptr) return;
  int32_t order = 0;
  double time = Now();
  double gap = 9.0;
  const auto& units = flight->afr->units;
  // A member whose wounds bleed lands first, at once; the others follow in the flight's order.
  for (const bool bleeders : {true, false}) {
    for (auto unit = units.rbegin(); unit != units.rend(); ++unit) {
      auto* member = static_cast<Aircraft*>(TheObjectWorld().GetAircraftForRecord(**unit));
      if (member == nullptr || member->IsOutOfFormation(flight->afr)) continue;
      auto* memberPilot = dynamic_cast<FullAIPilot*>(member->ai.get());
      if (memberPilot == nullptr || !memberPilot->tacsLand) continue;
      auto& landing = static_cast<TacticsLand&>(*memberPilot->tacsLand);
      if (landing.Bleeding() != bleeders) continue;
      memberPilot->SetOpponent(0);
      memberPilot->tactic = &landing;
      landing.airfield = airfield;
      landing.InitLanding(order, time);
      ++order;
      time += gap;
      gap = std::max(5.0, gap - 1.0);
    }
  }
}

bool TacticsLand::DestinationQuery(Aircraft& aircraft, const AirWaypointRecord& waypoint, KdVec3& out) {
  const int32_t kind = AirfieldKindForAircraft(aircraft);
  AirfieldMgr* field = FindAirfield(aircraft.GetCountryIndex(), waypoint.position, 50000.0, "", kind);
  if (field == nullptr) return false;
  const KdVec3 centre = field->GetPosition_met();
  const double altitude = std::max(waypoint.position.y, centre.y + 500.0);
  const double r = 1.25 * LandingCircuitRadius_met(*field, aircraft);
  const double b = Bearing(aircraft.GetPosition_met(), centre) / kDegPerRad;
  // (-r, 0, 0) turned by the bearing: r metres left of the line to the field.
  out = KdVec3{centre.x - r * std::cos(b), altitude, centre.z + r * std::sin(b), 0.0};
  return true;
}

bool TacticsLand::OkToManeuver() const {
  if (state >= kThreshold && state <= kDone) return false;
  if (state >= kStart && state <= kFailed) return true;
  MissionLog().Exception("TacticsLand::OkToManeuver: unknown state");
  return false;
}

bool TacticsLand::Bleeding() const { return ac && ac->fd && PilotBleeds(*ac->fd); }

void TacticsLand::ReleaseLane() {
  if (airfield) airfield->ReleaseSlot(ac->objectId);
}

// ---- Geometry.

void TacticsLand::LayOutCircuit() {
  FlightData& fd = *ac->fd;
  const GlideValues glide = GlideOf(fd, straightIn);
  const int32_t index = lane >= 0 ? lane : airfield->SlotCount() / 2;
  if (index < airfield->SlotCount()) {
    const TakeoffSlot& slot = airfield->slots[index];
    touchdownRunway = slot.StartPoint();
    laneEndRunway = slot.EndPoint();
  } else {
    const TakeoffSlot line = airfield->CentreLine();
    touchdownRunway = line.StartPoint();
    laneEndRunway = line.EndPoint();
  }
  glideLead_met = glide.lead_met;
  touchdownRunway.z -= glide.lead_met;
  touchdown = airfield->RunwayToWorld(touchdownRunway);
  laneEnd = airfield->RunwayToWorld(laneEndRunway);
  runwayDirection = (laneEnd - touchdown).Normalised();
  laneLength_met = touchdown.DistanceTo(laneEnd);
  SetGlideSlopeEntry();

  patternSpeed_mps = SpeedAtPercent_mps(fd, 50.0);
  landingSpeed_mps = CalcLandingSpeed_met(*ac) * DamagedWingsSpeedFactor(fd);
  downwindSpeed_mps = patternSpeed_mps;
  turnToBaseSpeed_mps = (patternSpeed_mps + landingSpeed_mps) / 2;
  baseSpeed_mps = finalSpeed_mps = landingSpeed_mps;

  const FlightModel& fm = *fd.flightModel;
  const double circuitAltitude = touchdown.y + glideSlopeHeight_met;
  const double g = fm.TurnDistanceIn_met(circuitAltitude, patternSpeed_mps, fd.currWeight_lbs);
  const double h = fm.TurnDistanceOut_met(circuitAltitude, patternSpeed_mps, fd.currWeight_lbs);
  const double x = std::max(airfield->width_met / 2 + g + h, LandingCircuitRadius_met(*airfield, *ac));
  // A bleeding pilot turns onto a short final, from where the shallowest allowed descent would
  // take him down: the long final's level stretch before the descent is time he may not have.
  double final = glideSlopeDistance_met;
  if (Bleeding()) {
    const double least = SimulationXML().ai.airfield.min_descentAngle_deg;
    const double angle = least == kUnsetDouble ? 4.5 : least;
    final = std::min(final, glideSlopeHeight_met / std::tan(angle / kDegPerRad) + glideLead_met);
  }
  const double z = touchdownRunway.z - final - std::max(g, h) + g;
  downwindPoint = airfield->RunwayToWorld(KdVec3{x, glideSlopeHeight_met, z, 0.0});
  downwindPoint.y = circuitAltitude;
}

void TacticsLand::SetGlideSlopeEntry() {
  bool missing = false;
  const GlideValues glide = GlideOf(*ac->fd, missing);
  glideSlopeAngle_deg = glide.angle_deg;
  glideSlopeHeight_met = glide.alt_met;
  glideSlopeDistance_met = glide.alt_met / std::sin(glide.angle_deg / kDegPerRad);
  if (retry) {
    glideSlopeHeight_met *= 1.25;
    glideSlopeDistance_met *= 1.5;
  }
  KdVec3 entry = touchdownRunway + KdVec3{0.0, glideSlopeHeight_met, -glideSlopeDistance_met, 0.0};
  glideSlopeEntry = airfield->RunwayToWorld(entry);
  glideSlopeEntry.y = touchdown.y + glideSlopeHeight_met;
  glidePathDirection = (glideSlopeEntry - touchdown).Normalised();
}

bool TacticsLand::RecalcForAngle(double angle) {
  angle = std::clamp(angle, 0.01, 15.0);
  const KdVec3 here = ac->GetPosition_met();
  const double h = here.y - touchdown.y;
  const double d = h / std::tan(angle / kDegPerRad);
  const double c = here.DistanceTo(touchdown);
  if (c > d || d > c + 0.25 * laneLength_met) return false;
  const KdVec3 flat = KdVec3{runwayDirection.x, 0.0, runwayDirection.z, 0.0}.Normalised();
  KdVec3 moved = here + flat * d;
  moved.y = touchdown.y;
  touchdown = moved;
  touchdownRunway = airfield->WorldToRunway(touchdown);
  glidePathDirection = (here - touchdown).Normalised();
  return true;
}

bool TacticsLand::DownwindPointWithinReach() const {
  return downwindPoint.y >= ac->GetPosition_met().y - 125.0;
}

bool TacticsLand::DownwindPointAhead(double min_deg, double max_deg) const {
  const KdVec3 here = ac->GetPosition_met();
  if (!DownwindPointWithinReach()) return false;
  const double off = WrapAngle180(Bearing(here, downwindPoint) - ac->GetHeading_deg());
  return off >= min_deg && off <= max_deg;
}

// ---- Log lines.

KdString TacticsLand::Prefix() const {
  KdString text;
  text.Format("\t%f\t0x%08X\t%s", Now(), static_cast<unsigned>(ac->objectId), UnitTypeNameOf(*ac).CStr());
  return text;
}

void TacticsLand::Write(const KdString& line) const { MissionLog().Write(line.CStr()); }

// ---- Point flying.

void TacticsLand::InitAtPoint(const KdVec3& point, double speedPercent, double radius, int32_t type) {
  points.InitAtPoint(point, speedPercent, radius, type);
}

void TacticsLand::InitTurnToPoint(const KdVec3& point, double speedPercent) {
  points.InitTurnToPoint(point, speedPercent);
}

bool TacticsLand::PointThink(ChecklistPilot& p) { return points.Think(p); }

int32_t TacticsLand::ClaimLane() {
  if (!noChecks) return airfield->AssignLandingSlot(ac->objectId);
  // Without the approach separation: the free lane whose start is nearest.
  const KdVec3 here = airfield->WorldToRunway(ac->GetPosition_met());
  const TakeoffSlot* best = nullptr;
  for (const TakeoffSlot& slot : airfield->slots) {
    if (slot.blocked || slot.occupant != 0 || !slot.aircraftIds.empty()) continue;
    if (best == nullptr || slot.StartPoint().DistanceTo(here) < best->StartPoint().DistanceTo(here))
      best = &slot;
  }
  KdString line = Prefix() + "\tLANDING WITHOUT APPROACH CHECKS";
  if (best == nullptr) {
    // A field filled with parked aircraft blocks its lanes, yet what is left of the longest still
    // ends short of them; the runway's centre line would run into them.
    bool landingOnALane = false;
    for (const TakeoffSlot& slot : airfield->slots) {
      landingOnALane = landingOnALane || slot.occupant != 0;
      if (slot.occupant != 0 || !slot.aircraftIds.empty() || slot.UsableLength() <= 0.0) continue;
      if (best == nullptr || slot.UsableLength() > best->UsableLength()) best = &slot;
    }
    if (best == nullptr) {
      // A lane another aircraft lands on is free again once it has parked, short of it; the centre
      // line meanwhile crosses its roll-out and its parking place. One at a time lands there.
      if (landingOnALane || airfield->centreLineOccupant != 0) return -1;
      Write(line + "\tno free lane: stopping on the field");
      airfield->centreLineOccupant = ac->objectId;
      return static_cast<int32_t>(airfield->slots.size());
    }
    line += "\tno free lane: the longest stretch left";
  }
  airfield->slots[best->index].occupant = ac->objectId;
  Write(line + KdString(best->index, "\tlane %d"));
  return best->index;
}

bool TacticsLand::AskForALane(double t) {
  const int32_t claimed = ClaimLane();
  if (claimed < 0) {
    wait_secs = 2.0;
    // A pilot whose wounds bleed has no minutes to wait for the approach to clear: he comes down
    // on what the field has free now.
    if (!noChecks && Bleeding()) {
      noChecks = true;
      Write(Prefix() + "\tBLEEDING: no lane cleared\tlanding here");
      return false;
    }
    // The descent from the height it came home at is not waiting: an aircraft home from 4,000 m
    // circles down for many minutes before it can ask.
    if (firstLaneRequest_secs < 0) firstLaneRequest_secs = t;
    if (!noChecks && t - firstLaneRequest_secs >= kLaneWait_secs)
      GiveUpWaitingForALane(t - firstLaneRequest_secs);
    return false;
  }
  lane = claimed;
  LayOutCircuit();
  const double pct =
      InterpClamped(downwindSpeed_mps, CalcLandingSpeed_met(*ac), FastSpeed_mps(*ac->fd), 0.0, 100.0);
  InitTurnToPoint(downwindPoint, pct);
  state = kDownwind;
  return true;
}

TacticsLand* TacticsLand::CirclingForALane(vrt::Aircraft& aircraft) {
  auto* pilot = dynamic_cast<FullAIPilot*>(aircraft.ai.get());
  if (pilot == nullptr || pilot->CurrentTactic() != TACS_LAND || !pilot->tacsLand) return nullptr;
  auto& landing = static_cast<TacticsLand&>(*pilot->tacsLand);
  return landing.state == kOrbit ? &landing : nullptr;
}

void TacticsLand::GiveUpWaitingForALane(double waited_secs) {
  KdString line = Prefix() + KdString(static_cast<int32_t>(waited_secs), "\tNO LANE FOR %d s");
  AirfieldMgr* other = diverted ? nullptr
                                : FindAirfield(ac->GetCountryIndex(), ac->GetPosition_met(),
                                               kDivertSearch_met, "", AirfieldKindForAircraft(*ac), airfield);
  if (other == nullptr) {
    // Diverted once already, or no other field in reach: down here, without the approach
    // separation.
    noChecks = true;
    Write(line + (diverted ? "\tlanding here" : "\tno other field"));
    return;
  }
  Write(line + "\tdiverting to " + other->GetName());
  airfield = other;
  diverted = true;
  state = kStart;
}

double TacticsLand::MateCloseAheadInTheCircle_mps() const {
  const AIPilot* own = ac->ai.get();
  if (own == nullptr) return -1.0;
  double nearest = kOrbitSpacing_met, speed = -1.0;
  const KdVec3 here = ac->GetPosition_met();
  for (uint32_t id : own->neighbourAircraft) {
    const auto* other = static_cast<const vrt::Aircraft*>(TheObjectWorld().GetAircraftByID(id));
    if (other == nullptr || other == ac || !IsLiveUnit(other)) continue;
    const auto* pilot = dynamic_cast<const FullAIPilot*>(other->ai.get());
    if (pilot == nullptr || pilot->CurrentTactic() != TACS_LAND || !pilot->tacsLand) continue;
    const auto& landing = static_cast<const TacticsLand&>(*pilot->tacsLand);
    if (landing.airfield != airfield || landing.state != kOrbit) continue;
    const KdVec3 there = other->GetPosition_met();
    if (std::fabs(there.y - here.y) > kOrbitSpacingHeight_met || Horizontal(here, there) > kOrbitSpacing_met)
      continue;
    const double off = WrapAngle180(Bearing(here, there) - ac->GetHeading_deg());
    if (std::fabs(off) > kOrbitSpacingCone_deg || Horizontal(here, there) > nearest) continue;
    nearest = Horizontal(here, there);
    speed = other->GetSpeed_mps();
  }
  return speed;
}

// ---- One step.

void TacticsLand::DescendAsUndamaged(ChecklistPilot& p) {
  // The descent loop scales its altitude term by the wings' health, so that an aircraft with
  // damaged wings sank from height at a fifth of its rate and circled for an hour. Well above the
  // field the rate bias gives back what the damage took: the rate the loop's own gains give the
  // undamaged aircraft. A bleeding pilot circles down at his steep rate.
  const bool adapt = SimulationXML().ai.damage.adaptControlsToDamage.IsTrue();
  const bool bleeding = Bleeding();
  if (!p.aiInControl || !(adapt || bleeding)) return;
  const double above = ac->GetAltitude_met() - points.point.y;
  if (above < kUndamagedDescentAbove_met) return;
  const AP_Descent& loop = p.set->descent;
  if (!(loop.altitudeRateGain < 0.0)) return;
  double bias = 0.0;
  if (adapt) {
    const double health = std::clamp(WingHealth(*ac->fd), 0.0, 1.0);
    const double rate = std::min(above, loop.DeltaLimitDown) * loop.altitudeGain / -loop.altitudeRateGain;
    bias = rate * (1.0 - health);
  }
  if (bleeding) bias = std::max(bias, SteepDescentBias_mps(loop, above, kBleedingDescent_mps));
  p.set->altitude.SetDesiredAltitude(points.point.y, 1.0, bias);
}

void TacticsLand::TurnLeg(ChecklistPilot& p, const char* text, const KdVec3& point, double heading,
                          double speed) {
  p.instructor->AddInstructorText(text);
  InstructExtendGear(p, true);
  InstructSetFlaps(p, 1.0, true);
  InstructAltitude(p, point.y, false, 1.0, true);
  InstructHeading(p, heading, 0.75, false, false, true);
  InstructSpeed(p, speed, 1.0, true);
  p.instructor->guidePoint = point;
}

void TacticsLand::TrackHold(ChecklistPilot& p, double effort, bool rudder, bool coordinate) {
  if (p.aiInControl)
    p.set->heading.SetDesiredTrack(touchdown, runwayDirection, 400.0, effort, rudder, coordinate);
}

void TacticsLand::FinalLeg(ChecklistPilot& p, const char* text, bool guideToTouchdown) {
  p.instructor->AddInstructorText(text);
  InstructExtendGear(p, true);
  InstructSetFlaps(p, 1.0, true);
  InstructAltitude(p, finalAltitude_met, false, 1.0, true);
  TrackHold(p, 0.75, false, true);
  InstructSpeed(p, finalSpeed_mps, 1.0, true);
  p.instructor->guidePoint = guideToTouchdown ? touchdown : p.set->heading.leadPt;
}

void TacticsLand::Think() {
  if (airfield == nullptr) {
    MissionLog().Exception("TacticsLand::Think: no airfield to land at");
    return;
  }
  if (vrt::Aircraft::IsAirship(ac)) {
    ThinkAirship();
    return;
  }
  if (state == kDone) return;
  FullAIPilot& me = Pilot();
  ChecklistPilot p = ChecklistOf(me);
  if (state == kFailed) {
    Abort();
    return;
  }
  const double t = Now();
  if (state == kStart) {
    // A bleeding pilot's turn is now, whatever time his flight's order gave him.
    if (!Bleeding() && WaitForLandingTime(p)) return;
    const DamageData* damage = ac->GetDamageData();
    KdString line;
    line.Format("\t%f\tTacticsLand::Start:\t0x%08X\t%s\tAirfield: %s\tAltitude: %f\tOverall Damage: %d", t,
                static_cast<unsigned>(ac->objectId), UnitTypeNameOf(*ac).CStr(), airfield->GetName().CStr(),
                ac->GetAltitude_met(), (damage ? damage->overallDamage : 0) * 100 / 10);
    Write(line);
    LayOutCircuit();
    KdVec3 centre = airfield->GetPosition_met();
    centre.y = glideSlopeEntry.y + 100.0;
    InitAtPoint(centre, kOrbitSpeed_pct, LandingCircuitRadius_met(*airfield, *ac), kPointLoiter);
    wait_secs = 0;
    firstLaneRequest_secs = -1;
    airfield->FitLanesToAircraft(ac->objectId);
    state = kOrbit;
  }
  if (state == kOrbit) {
    p.instructor->AddInstructorText("Circle the field");
    InstructRetractGear(p, true);
    InstructSetFlaps(p, 0.0, true);
    InstructLockTailWheel(p, true);
    // A pair that came down into the circle close together flew it nose to tail at one speed,
    // never drawing apart: the one behind slows to the pattern speed until it has its distance.
    // A faster type behind a slower one closed on it at its own pattern speed and flew into it.
    const double ahead_mps = MateCloseAheadInTheCircle_mps();
    points.speed_pct = ahead_mps >= 0 ? kOrbitSpacingSpeed_pct : kOrbitSpeed_pct;
    points.speedCap_mps =
        ahead_mps >= 0 ? std::max(ahead_mps - kOrbitGiveWay_mps, SlowSafeSpeed_mps(*p.fd)) : 0.0;
    PointThink(p);
    DescendAsUndamaged(p);
    if (wait_secs > 0) {
      wait_secs -= kWorldStep;
      return;
    }
    // The circle waits for the downwind point to come ahead; a bleeding pilot flies to it from
    // wherever he is in the circle, once down within reach of it.
    if (!noChecks && !(Bleeding() ? DownwindPointWithinReach() : DownwindPointAhead(-10.0, 15.0))) return;
    if (OrdersHeld()) {
      // The field's lanes and approach tags are every landing pilot's: while the pilots think
      // apart the lane is asked for once all have thought, in list order, and the circuit is flown
      // from the next think.
      vrt::Aircraft* const own = ac;
      HoldOrder([own, t] {
        if (TacticsLand* landing = CirclingForALane(*own)) landing->AskForALane(t);
      });
      return;
    }
    if (!AskForALane(t)) return;
  }
  const auto along = [this](const KdVec3& from) {
    const KdVec3 d = from - touchdown;
    return d.x * runwayDirection.x + d.z * runwayDirection.z;
  };
  if (state == kDownwind) {
    p.instructor->AddInstructorText("Down wind leg");
    InstructExtendGear(p, true);
    InstructSetFlaps(p, 1.0, true);
    if (!PointThink(p)) return;
    baseTurnPoint = touchdown + runwayDirection * along(ac->GetPosition_met());
    baseTurnPoint.y = downwindPoint.y;
    baseTurnHeading_deg = Bearing(ac->GetPosition_met(), baseTurnPoint);
    state = kTurnToBase;
  }
  if (state == kTurnToBase) {
    TurnLeg(p, "Turn to base leg", baseTurnPoint, baseTurnHeading_deg, turnToBaseSpeed_mps);
    const double off =
        WrapAngle180(WrapAngle360(p.set->headingNose()) - WrapAngle360(p.set->heading.desiredHeading));
    if (!(std::fabs(off) < 1.0 && std::fabs(p.set->roll()) < 3.0)) return;
    state = kBase;
  }
  if (state == kBase) {
    finalTurnPoint = touchdown + runwayDirection * along(ac->GetPosition_met());
    finalTurnPoint.y = downwindPoint.y;
    finalTurnHeading_deg = Bearing(ac->GetPosition_met(), finalTurnPoint);
    TurnLeg(p, "Fly the base leg", finalTurnPoint, finalTurnHeading_deg, baseSpeed_mps);
    const FlightModel& fm = *ac->fd->flightModel;
    const double turnIn =
        fm.TurnDistanceIn_met(glideSlopeEntry.y, SlowSafeSpeed_mps(*ac->fd), ac->fd->currWeight_lbs);
    if (turnIn < Horizontal(ac->GetPosition_met(), finalTurnPoint)) return;
    finalAltitude_met = downwindPoint.y;
    state = kLocalizer;
  }
  if (state == kLocalizer) {
    FinalLeg(p, "Turn to final leg", false);
    if (!p.set->heading.onBeam) return;
    state = kOnBeam;
  }
  ThinkOnFinal(p);
}

KdString TacticsLand::Name() const {
  static const char* const names[] = {
      "landing|start",     "landing|orbit",   "landing|downwind",    "landing|turnToBase", "landing|base",
      "landing|localizer", "landing|on_beam", "landing|descent",     "landing|threshold",  "landing|onField",
      "landing|taxi",      "landing|park",    "landing|stopAirship", "landing|done",       "landing|failed"};
  return state >= kStart && state <= kFailed ? names[state] : "landing|?";
}

KdString TacticsLand::FriendlyName() const {
  if (state == kPark || state == kDone) return "On ground";
  if (state == kStopAirship) return "Stopped";
  return "Landing";
}

std::unique_ptr<TacticsBase> TacticsLandFactory(AIPilot* owner) {
  std::unique_ptr<TacticsBase> made(new (std::nothrow) TacticsLand(owner));
  if (!made) MissionLog().Exception("TacticsLand: out of storage");
  return made;
}

AirfieldMgr* LandingTacticAirfield(const Aircraft& aircraft) {
  const auto* pilot = dynamic_cast<const FullAIPilot*>(aircraft.ai.get());
  if (pilot == nullptr || pilot->CurrentTactic() != TACS_LAND || !pilot->tacsLand) return nullptr;
  return static_cast<const TacticsLand&>(*pilot->tacsLand).airfield;
}

}  // namespace vrt
