// The turns and climbs the acts fly: the virage (the hard turn), the chandelle, the goRound, the
// orbit, the spiral up, the spiral in toward a point near the opponent, and the flight's forms of
// the two spirals. Each is a few autopilot settings per step; only the virage moves the controls
// itself.
#include <cmath>
#include <memory>

#include "simlib/ai/fight/ManeuverSupport.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/formation/Flight.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

using namespace mvr;

namespace {

constexpr double kDeg = 57.29577951308232;

double Now() { return TheObjectWorld().gameClock; }
AP_ControllerSet& Ap(const TacticsA2ABase& t) { return *static_cast<FullAIPilot&>(*t.pilot).autopilot; }
// These manoeuvres set an AI pilot's loops on an aircraft with its flight data.
bool Flyable(const TacticsA2ABase& t) {
  const auto* p = t.own && t.own->fd ? dynamic_cast<const FullAIPilot*>(t.pilot) : nullptr;
  return p && p->autopilot;
}
double Sign(double x) { return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0; }
// Past a heading change on the turn's side (negative changes turn left).
bool TurnedPast(double turned_deg, double target_deg, bool left) {
  return left ? turned_deg < -target_deg : turned_deg > target_deg;
}

// Low over the ground the virage pulls harder for its bank.
double FreshAltitudeFactor(const Aircraft& a) { return InterpClamped(a.GetAGL_met(), 50.0, 200.0, 2.0, 1.0); }

class Virage : public ManeuverVirage {
 public:
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    lastInit = Now();
    InitBase(t, left, 0);
    if (!Flyable(t) || PullingUp(t)) return false;
    const AP_ControllerSet& ap = Ap(t);
    const double pitch = ap.pitch(), bank = ap.roll();
    if (pitch < -45.0 || pitch > 45.0) return false;
    if (left ? (bank < -135.0 || bank > 105.0) : (bank < -105.0 || bank > 135.0)) return false;
    aircraft = t.own;
    startHeading_deg = WrapAngle360(ap.headingNose());
    altitudeFactor = FreshAltitudeFactor(*t.own);
    turned_deg = 0.0;
    pitchDownSafety = true;
    useRanger = pitchControl = headingControl = deltaHeadingTarget = goodAilerons = goodRoll = false;
    deltaHeading = unsignedTargetDeltaHeading = 0.0;
    dangerousPitchUp = pitch < -30.0;
    limitedAvg = RunningAverage{};
    limited = false;
    // A pull left over from the last virage would be taken up again by the first step's pull.
    targetElevator = 0.0;
    maxRoll_deg = 85.0;
    rollCapAgl_deg = rollCapPitch_deg = rollLimit_deg = rollApplied_deg = 0.0;
    state = kInit;
    return true;
  }

  bool Perform(TacticsA2ABase& t) override {
    if (!Flyable(t)) return false;
    AP_ControllerSet& ap = Ap(t);
    FlightData& fd = *t.own->fd;
    lastPerform = Now();
    limitedAvg.Add(limited ? 1.0 : 0.0, 32.0);
    elapsed_secs += kWorldStep;
    const double headingRate = ap.headingRate_world();
    turned_deg += headingRate * kWorldStep;
    if (PullingUp(t)) return false;
    if (deltaHeadingTarget && TurnedPast(turned_deg, unsignedTargetDeltaHeading, turnLeft)) {
      state = kTurned;
      return false;
    }
    if (headingControl && std::fabs(headingRate) < 1.0 && goodAilerons && goodRoll && elapsed_secs > 1.0) {
      state = kOnHeading;
      return false;
    }
    if (useRanger && t.opponent)
      ap.range.SetTarget(t.opponent, KdVec3::FromXYZ(0.0, 0.0, -t.followDistance_met));
    else
      ap.SetThrottle(100.0);

    const double s = turnLeft ? -1.0 : 1.0;
    const double pitch = ap.pitch(), bank = ap.roll(), rollLimit = RollLimit_deg(fd);
    dangerousPitchUp = pitch < -30.0;
    double rollCap = 80.0;
    if (headingControl) {
      deltaHeading = WrapAngle180(targetHeading - ap.headingNose());
      if (turnLeft ? deltaHeading > 0.0 : deltaHeading < 0.0) {
        state = kHeadingPassed;
        return false;
      }
      if (turnLeft ? deltaHeading > -60.0 : deltaHeading < 60.0) rollCap = rollLimit;
    }
    targetRudder = 100.0 * s;
    bool rudder = false;
    if (state == kInit) {
      if (Sign(Aileron_pct(fd)) != -s) goodAilerons = true;
      if (Sign(bank) == -s) goodRoll = true;
      rudder = goodAilerons;
      if (dangerousPitchUp || (goodAilerons && goodRoll))
        targetElevator = std::fmax(
            targetElevator, std::fmin(1.0, std::fabs(std::sin(bank / kDeg)) * 1.5 * altitudeFactor) * 100.0);
      else
        targetElevator = 0.0;
      if ((pitchControl || headingControl) && std::fabs(Rudder_pct(fd) - targetRudder) <= 1.0 &&
          (std::fabs(Elevator_pct(fd) - 100.0) <= 1.0 || limitedAvg.average > 0.5)) {
        state = kMaintain;
        elapsed_secs = 0.0;
      }
    } else if (state >= kMaintain && state <= kOnHeading) {
      rudder = !headingControl && !pitchControl;
      if (headingControl)
        targetElevator = Clamp(0.0, 100.0, targetElevator + s * (0.1 * deltaHeading - 0.2 * headingRate));
      if (pitchControl) {
        double p = targetPitch;
        if (t.opponent) p = std::fmin(p, GroundUnderOpponentDepression_deg(t));
        rollCap = std::fabs(bank) + (Clamp(-90.0, 90.0, p - 1.0 - pitch) - ap.pitchRate_world());
      }
    } else {
      return false;
    }

    if (rudder) {
      ap.SetRudder(targetRudder, 100.0);
    } else {
      ap.coordination.Engage(false);
      ap.coordination.effort = std::fmin(1.0, elapsed_secs / 5.0);
    }

    // The bank: never beyond the roll limit low over the ground, less the further the nose is down.
    rollCapAgl_deg = InterpClamped(t.own->GetAGL_met(), 50.0, 200.0, rollLimit, maxRoll_deg);
    if (pitchDownSafety) {
      const XYPair table[] = {{-20.0, maxRoll_deg}, {0.0, maxRoll_deg - 5.0}, {45.0, rollLimit / 3.0}};
      rollCapPitch_deg = InterpTable(pitch, table, 3);
      rollLimit_deg = std::fmin(rollCapAgl_deg, rollCapPitch_deg);
    } else {
      rollLimit_deg = rollCapAgl_deg;
    }
    rollApplied_deg = rollCap < 0.0 ? 0.0 : std::fmin(rollCap, rollLimit_deg);
    pdsClampOn = rollApplied_deg != rollCap;
    targetRoll = -s * rollApplied_deg;
    ap.rollLoop.SetDesiredRoll(targetRoll);

    // The pull, eased off toward full down elevator as the stall comes near.
    stallDanger = StallDangerAfter(fd, 0.25);
    double cap = 100.0;
    if (stallDanger > 0.5) cap = InterpClamped(stallDanger, 0.5, 1.0, Elevator_pct(fd), -100.0);
    limited = targetElevator > cap;
    ap.SetElevator(std::fmin(targetElevator, cap), 100.0);
    return state < kTurned || state > kHeadingPassed;
  }

 private:
  // The depression of the ground under the opponent: a pitch target never aims the turn below it.
  static double GroundUnderOpponentDepression_deg(const TacticsA2ABase& t) {
    KdVec3 ground = t.geoNow.targetPos;
    ground.y = t.geoNow.terrainUnderTarget_met;
    const KdVec3 d = ground - t.ownPos;
    return -std::atan2(d.y, std::hypot(d.x, d.z)) * kDeg;
  }
};

class Chandelle : public ManeuverChandelle {
 public:
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    InitBase(t, left, 0);
    turnTarget_deg = kUnsetValue;
    turned_deg = 0.0;
    done = false;
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (!Flyable(t)) return false;
    AP_ControllerSet& ap = Ap(t);
    elapsed_secs += kWorldStep;
    if (elapsed_secs > maxTime_secs) {
      done = true;
      return false;
    }
    turned_deg += ap.headingRate_world() * kWorldStep;
    if (turnTarget_deg != kUnsetValue) {
      done = TurnedPast(turned_deg, turnTarget_deg, turnLeft);
      if (done) return false;
    }
    // A climb at the stall angle, turning as fast as the heading loop allows.
    depression_deg = -t.own->fd->flightModel->stallAlpha_deg;
    heading_deg = WrapAngle360(ap.headingNose() + (turnLeft ? -1.0 : 1.0) * ap.heading.headingDeltaLimit);
    ap.vector.SetVector(depression_deg, heading_deg, true, false, true);
    ap.SetThrottle(100.0);
    return true;
  }
};

class GoRound : public ManeuverGoRound {
 public:
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.own) return false;
    altOffset_met = 0.0;
    speed_mps = kUnsetValue;
    turned_deg = 0.0;
    turnTarget_deg = 175.0;
    done = false;
    InitBase(t, left, 0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (!Flyable(t)) return false;
    AP_ControllerSet& ap = Ap(t);
    elapsed_secs += kWorldStep;
    const double rollLimit = RollLimit_deg(*t.own->fd);
    ap.rollLoop.SetDesiredRoll(turnLeft ? rollLimit : -rollLimit);
    const double height = t.opponent ? t.opponent->GetAltitude_met() : t.own->GetAltitude_met();
    ap.altitude.SetDesiredAltitude(height + altOffset_met, 1.0, 0.0);
    speed_mps = SpeedAtPercent_mps(*t.own->fd, 50.0);
    ap.speed.SetDesiredSpeed(speed_mps);
    turned_deg += ap.headingRate_world() * kWorldStep;
    done = TurnedPast(turned_deg, turnTarget_deg, turnLeft);
    return true;
  }
};

class Orbit : public ManeuverBase {
 public:
  Orbit() : ManeuverBase(MVR_ORBIT) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.own) return false;
    orbitAlt_met = t.own->GetAltitude_met();
    InitBase(t, left, 0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (!Flyable(t)) return false;
    AP_ControllerSet& ap = Ap(t);
    elapsed_secs += kWorldStep;
    ap.altitude.SetDesiredAltitude(orbitAlt_met, 1.0, 0.0);
    ap.heading.SetDesiredAzimuth(turnLeft ? -30.0 : 30.0, 1.2, false, true);
    return true;
  }

  double orbitAlt_met = 0.0;
};

// A climbing turn at half the heading loop's limit, climbing as fast as the climb loop allows
// above `altitude_met`.
void FlySpiralUp(AP_ControllerSet& ap, double altitude_met, bool left) {
  ap.altitude.SetDesiredAltitude(altitude_met + ap.ascent.DeltaLimitUp, 1.0, 0.0);
  ap.heading.SetDesiredAzimuth((left ? -0.5 : 0.5) * ap.heading.headingDeltaLimit, 1.0, false, true);
  ap.SetThrottle(100.0);
}

class SpiralUp : public ManeuverBase {
 public:
  SpiralUp() : ManeuverBase(MVR_SPIRAL_UP) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override { return InitBase(t, left, 0); }
  bool Perform(TacticsA2ABase& t) override {
    if (!Flyable(t)) return false;
    elapsed_secs += kWorldStep;
    FlySpiralUp(Ap(t), t.ownPos.y, turnLeft);
    return true;
  }
};

// The flight's climbing spiral, flown on its leader's loops; it runs until the act ends it.
class SpiralUpF : public Forwarded {
 public:
  SpiralUpF() : Forwarded(MVR_SPIRAL_UP_F, MVR_SPIRAL_UP, "ManeuverSpiralUpF") {}
  KdString StateText() const override { return ManeuverName(code); }
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!Leader(t, "InitMvr")) return false;
    turnLeft = left;
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (!Leader(t, "Perform") || !Flyable(t)) return false;
    FlySpiralUp(Ap(t), t.ownPos.y, turnLeft);
    return true;
  }
};

// Flight to a point placed at random near the opponent, in his heading frame: out to the side
// and ahead by shares of the range, and a little above or below. Once inside the far range it
// flies on for 10 s.
class SpiralIn : public ManeuverBase {
 public:
  enum State : int32_t { kApproach = 1, kInside = 2, kEnded = 3 };
  SpiralIn() : ManeuverBase(MVR_SPIRAL_IN) {}
  KdString StateText() const override {
    return state == kApproach ? "SpiralIn|init" : state == kInside ? "SpiralIn|final" : "SpiralIn|?";
  }
  void TakeOver(const ManeuverBase& from) override {
    ManeuverBase::TakeOver(from);
    if (const auto* spiral = dynamic_cast<const SpiralIn*>(&from)) point = spiral->point;
  }

  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.own) return false;
    InitBase(t, left, 0);
    // A member joining its flight's spiral in carries on with it.
    if (t.current.act == fight::ACT_farApproach &&
        t.ManeuverIs(static_cast<const ManeuverBase*>(t.current.maneuver), MVR_SPIRAL_IN_F, true)) {
      if (const SpiralIn* flights = FlightsSpiralIn(t)) {
        state = flights->state;
        point = flights->point;
        elapsed_secs = flights->elapsed_secs;
        return true;
      }
    }
    const double azimuth = t.geoNow.azimuth_deg, a = std::fabs(azimuth);
    const double farShare = InterpClamped(a, 0.0, 90.0, 1000.0, 250.0);
    const double nearShare = InterpClamped(a, 0.0, 90.0, 200.0, 0.0);
    const double r = TheLcgRand().RandomDbl(nearShare, farShare);
    point.x = std::cos(azimuth / kDeg) * r;
    point.z = std::sin(azimuth / kDeg) * r;
    point.y = t.geoNow.offset.y < -100.0 ? -t.geoNow.offset.y : TheLcgRand().RandomDbl(-50.0, 100.0);
    // Never below an opponent low over the ground.
    if (t.geoNow.targetPos.y - t.geoNow.terrainUnderTarget_met < 2.0 * MinAgl() && point.y < 0.0)
      point.y = 0.0;
    state = kApproach;
    return true;
  }

  bool Perform(TacticsA2ABase& t) override {
    if (!Flyable(t) || !t.opponent) return false;
    if (state == kApproach && t.now.range != fight::RANGE_FAR) {
      state = kInside;
      elapsed_secs = 0.0;
    }
    if ((state == kInside || state == kEnded) && elapsed_secs > 10.0) {
      state = kEnded;
      return false;
    }
    elapsed_secs += kWorldStep;
    const KdVec3 aim = AimPoint(t);
    const KdVec3 v = aim - t.ownPos;
    const double d = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    const double effort = InterpClamped(d, 1000.0, t.mustRespondRange_met, 0.25, 1.0);
    AP_ControllerSet& ap = Ap(t);
    ap.heading.SetDesiredHeading(std::atan2(v.x, v.z) * kDeg, effort, false, true);
    ap.altitude.SetDesiredAltitude(aim.y, effort, 0.0);
    ap.speed.SetDesiredSpeed(Fast(t));
    return true;
  }

  // Right, up and forward of the opponent's heading; the side and forward parts per 1000 m of
  // range.
  KdVec3 point;

 private:
  static double MinAgl() {
    const double v = SimulationXML().ai.MIN_AGL_met;
    return v == kUnsetDouble ? 150.0 : v;
  }
  KdVec3 AimPoint(const TacticsA2ABase& t) const {
    const double scale = t.geoNow.range_met / 1000.0;
    const double right = point.x * scale, ahead = point.z * scale;
    const double h = t.opponent->GetHeading_deg() / kDeg;
    const KdVec3 at = t.opponent->GetPosition_met();
    return KdVec3::FromXYZ(at.x + right * std::cos(h) + ahead * std::sin(h), at.y + point.y,
                           at.z - right * std::sin(h) + ahead * std::cos(h));
  }
  // The spiral in of the own flight's fight, while the flight fights as one.
  static const SpiralIn* FlightsSpiralIn(const TacticsA2ABase& t) {
    const AI_Formation* f = aif::Of(t.own);
    const auto* flights = f ? dynamic_cast<const TacticsA2AF*>(f->tacticsA2AF) : nullptr;
    return flights ? dynamic_cast<const SpiralIn*>(flights->leadFight.Maneuver(MVR_SPIRAL_IN)) : nullptr;
  }
};

}  // namespace

void ManeuverVirage::SetAltitudeFactor(double min) {
  altitudeFactor = std::fmax(aircraft ? FreshAltitudeFactor(*aircraft) : altitudeFactor, min);
}

KdString ManeuverVirage::StateText() const {
  static const char* const texts[] = {"init", "maintain", "dHdg=", "Hdg=", "Hdg+"};
  KdString text = KdString("virage|") + (state >= kInit && state <= kHeadingPassed ? texts[state - 1] : "?");
  if (lastInit == Now()) text += "!IN";
  text += turnLeft ? "!L" : "!R";
  if (dangerousPitchUp) text += "!dpu";
  KdString part;
  if (pitchControl) {
    part.Format("!pc%.1f", targetPitch);
    text += part;
  }
  if (headingControl) {
    part.Format("!hc%.0f", targetHeading);
    text += part;
  }
  if (deltaHeadingTarget) {
    part.Format("!dh%.0f", unsignedTargetDeltaHeading);
    text += part;
  }
  if (goodAilerons) text += "!ga";
  if (goodRoll) text += "!gr";
  if (pitchDownSafety) {
    part.Format("!pds.%d", pdsClampOn ? 1 : 0);
    text += part;
  }
  if (limited) text += "!lim";
  return text;
}

void AddTurnManeuvers(std::array<std::unique_ptr<ManeuverBase>, MVR_Size>& mvrs) {
  mvrs[MVR_CHANDELLE] = std::make_unique<Chandelle>();
  mvrs[MVR_GO_ROUND] = std::make_unique<GoRound>();
  mvrs[MVR_ORBIT] = std::make_unique<Orbit>();
  mvrs[MVR_SPIRAL_UP] = std::make_unique<SpiralUp>();
  mvrs[MVR_SPIRAL_IN] = std::make_unique<SpiralIn>();
  mvrs[MVR_VIRAGE] = std::make_unique<Virage>();
  mvrs[MVR_SPIRAL_UP_F] = std::make_unique<SpiralUpF>();
  mvrs[MVR_SPIRAL_IN_F] = std::make_unique<Forwarded>(MVR_SPIRAL_IN_F, MVR_SPIRAL_IN, "ManeuverSpiralInF");
}

}  // namespace vrt
