// The manoeuvres that close with the opponent: the pursuit and its flight's form, the intercept
// and its flight's form, the head-on pass and the wide pass.
#include <cmath>
#include <memory>

#include "simlib/ai/fight/ManeuverSupport.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/aircraft/GunSight.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

using namespace mvr;

namespace {

constexpr double kDeg = 57.29577951308232;

FullAIPilot* PilotOf(const TacticsA2ABase& t) { return dynamic_cast<FullAIPilot*>(t.pilot); }

// The collision avoidance holds the controls this step (it is steering away from a collider).
bool Avoiding(const FullAIPilot& p) { return p.collisionAvoidance.bestCollider.state == kColliderAvoiding; }

bool Closing(const TacticsA2ABase& t) {
  return t.now.act == fight::ACT_F2F || t.now.act == fight::ACT_interc;
}

// The world depression and heading of a world vector.
double DepressionOf(const KdVec3& v) { return -std::atan2(v.y, std::hypot(v.x, v.z)) * kDeg; }
double HeadingOf(const KdVec3& v) { return std::atan2(v.x, v.z) * kDeg; }

bool SameDirection(const SteerDirection& a, const SteerDirection& b) {
  return a.depression_deg == b.depression_deg && a.heading_deg == b.heading_deg &&
         a.elevation_deg == b.elevation_deg && a.azimuth_deg == b.azimuth_deg;
}

// The aim's lead as the tactic takes it: a negative one asks for the standard lead.
double AimLead(double lead_secs) { return lead_secs == kUnsetDouble ? -1.0 : lead_secs; }

class Pursuit : public ManeuverPursuit {
 public:
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    state = 1;
    standardLead = true;
    steerVec = SteerDirection();
    chaseSpeed_mps = 0.0;
    InitBase(t, left, 0);
    return true;
  }

  bool Perform(TacticsA2ABase& t) override {
    if (!t.own) return false;
    const double now = TheObjectWorld().gameClock;
    continuous_secs = now - lastCall <= 0.125 ? continuous_secs + kWorldStep : 0.0;
    lastCall = now;
    if (continuous_secs == 0.0 || chased != t.opponent || chasedAct != t.current.act) {
      chased = t.opponent;
      chasedAct = t.current.act;
      chasedSince_secs = now;
      chasedFrom_met = t.geoNow.range_met;
    }
    FullAIPilot* p = PilotOf(t);
    if (!p || !p->autopilot || !t.opponent || !t.own->fd) return true;
    // The pull-up off the ground or the sidestep from a collision flies the aircraft.
    if (p->groundAvoidance.danger == GroundAvoidance::kPullingUp || Avoiding(*p)) return true;
    AP_ControllerSet& ap = *p->autopilot;
    if (standardLead) lead_secs = kUnsetDouble;
    aimVec = t.AimDirection(AimLead(lead_secs));
    heldVec = ApplyAltitudeHold(t, t.now.opportunity, aimVec);
    limitedVec = LowFloor(t, heldVec);
    steerVec = limitedVec;
    const double stallSafe = t.StallSafeElevation_deg(t.geoNow.offset.y);
    if (stallSafe < steerVec.elevation_deg) steerVec.elevation_deg = stallSafe;
    ap.vector.SetBodyVector(steerVec.elevation_deg, steerVec.azimuth_deg, false, false, false);
    FeedForward(t, ap, now);
    if (t.geoNow.range_met > t.fireRange_met) {
      chaseSpeed_mps = 1.5 * Fast(t);
      ap.speed.SetDesiredSpeed(chaseSpeed_mps);
    } else {
      rangeOffset.z = -t.followDistance_met;
      ap.range.SetTarget(t.opponent, rangeOffset);
    }
    return true;
  }

  void TakeOver(const ManeuverBase& from) override {
    ManeuverBase::TakeOver(from);
    const auto& p = static_cast<const ManeuverPursuit&>(from);
    const TacticsA2ABase* mine = tactic;
    static_cast<ManeuverPursuit&>(*this) = p;
    tactic = mine;
  }

 private:
  // Abeam or behind and low: no dive at 350 m above the ground, a climb of at least 2 degrees at
  // 250 m and below, whatever the aim asks.
  static SteerDirection LowFloor(const TacticsA2ABase& t, const SteerDirection& d) {
    const double agl = t.own->GetAGL_met();
    if (std::fabs(d.azimuth_deg) < 90.0 || agl > 350.0) return d;
    const double limit = InterpClamped(agl, 350.0, 250.0, 0.0, -2.0);
    if (d.depression_deg <= limit) return d;
    return SteerDirection::FromWorld(t.own->orientation, limit, d.heading_deg);
  }

  // The sight's errors are sampled every step; while the steering is the aim itself and the last
  // sample is one step old, their rates with the own turn rates feed both loops forward, so that
  // the loops' rate damping no longer holds the nose back from a target that crosses the sight.
  void FeedForward(TacticsA2ABase& t, AP_ControllerSet& ap, double now) {
    KdVec3 aimPoint, targetPoint;
    double distance = 0.0;
    const auto& sight = TheGunSightServices().firstStationSight;
    if (!sight || !sight(*t.own, aimPoint, targetPoint, distance)) return;
    const KdVec3 here = t.own->GetPosition_met();
    const KdVec3 aimBody = t.own->orientation.RotateByRows(aimPoint - here);
    const KdVec3 targetBody = t.own->orientation.RotateByRows(targetPoint - here);
    bulletError_right_deg = std::atan2(targetBody.x - aimBody.x, distance) * kDeg;
    bulletError_up_deg = std::atan2(targetBody.y - aimBody.y, distance) * kDeg;
    if (SameDirection(steerVec, aimVec) && std::fabs(bulletError_lastUse_secs - (now - kWorldStep)) < 1e-6) {
      bulletErrorRate_right_dps = (bulletError_right_deg - prevBulletError_right_deg) / kWorldStep;
      bulletErrorRate_up_dps = (bulletError_up_deg - prevBulletError_up_deg) / kWorldStep;
      const KdVec3& rates = t.own->fd->angRates_rad;
      eleRateSelf_dps = -rates.x * kDeg;
      eleRateopponent_dps = bulletErrorRate_up_dps;
      eleRateCombined_dps = eleRateSelf_dps + eleRateopponent_dps;
      aziRateSelf_dps = rates.y * kDeg;
      aziRateopponent_dps = bulletErrorRate_right_dps;
      aziRateCombined_dps = aziRateSelf_dps + aziRateopponent_dps;
      ap.pitchLoop.rateFeedForward_dps = Clamp(-30.0, 30.0, eleRateCombined_dps);
      ap.heading.rateFeedForward_dps = -Clamp(-30.0, 30.0, aziRateCombined_dps);
    }
    prevBulletError_right_deg = bulletError_right_deg;
    prevBulletError_up_deg = bulletError_up_deg;
    bulletError_lastUse_secs = now;
  }
};

class Intercept : public ManeuverBase {
 public:
  Intercept() : ManeuverBase(MVR_INTERCEPT) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.own) return false;
    avgElevation = RunningAverage();
    avgAzimuth = RunningAverage();
    interceptSpeed = 0.0;
    InitBase(t, left, 0);
    return true;
  }

  bool Perform(TacticsA2ABase& t) override {
    if (!t.own) return false;
    FullAIPilot* p = PilotOf(t);
    if (!p || !p->autopilot || !t.opponent || !t.own->fd) return true;
    // Smoothed while far, following the intercept point step by step at the station's gun range.
    const double n = InterpClamped(t.geoNow.range_met, 1500.0, t.stationGunRange_met, 80.0, 1.0);
    avgElevation.Add(t.geoIntercept.elevation_deg, n);
    avgAzimuth.Add(t.geoIntercept.azimuth_deg, n);
    SteerDirection d =
        SteerDirection::FromLocal(t.own->orientation, avgElevation.average, avgAzimuth.average);
    d = ApplyAltitudeHold(t, t.now.opportunity, t.BlendTowardGuns(d));
    p->autopilot->vector.SetBodyVector(d.elevation_deg, d.azimuth_deg, false, false, true);
    interceptSpeed = Fast(t);
    p->autopilot->speed.SetDesiredSpeed(interceptSpeed);
    return true;
  }

  void TakeOver(const ManeuverBase& from) override {
    ManeuverBase::TakeOver(from);
    const auto& i = static_cast<const Intercept&>(from);
    avgElevation = i.avgElevation;
    avgAzimuth = i.avgAzimuth;
    interceptSpeed = i.interceptSpeed;
  }

  // The running averages of the intercept point's body elevation and azimuth.
  RunningAverage avgElevation, avgAzimuth;
  double interceptSpeed = 0.0;
};

class HeadOn : public ManeuverBase {
 public:
  enum : int32_t { kInFront = 1, kCollision = 2, kCrossover = 3, kReverse = 4, kEnded = 5 };
  HeadOn() : ManeuverBase(MVR_HEAD_ON) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    state = kInFront;
    InitBase(t, left, 0);
    return true;
  }

  bool Perform(TacticsA2ABase& t) override {
    if (!t.own) return false;
    FullAIPilot* p = PilotOf(t);
    if (!p || !p->autopilot || !t.opponent || !t.own->fd) return true;
    AP_ControllerSet& ap = *p->autopilot;
    p->collisionAvoidance.SetLevel(2);
    switch (state) {
      case kInFront:
        return InFront(t, *p, ap);
      case kCollision:
        UpdatePass(t, 2.5);
        // Steered for the point beside him as he moves, not for where it lay when the warning came.
        ap.vector.SetVector(passDepression_deg, passHeading_deg, true, false, true);
        ap.pitchLoop.effort = ap.heading.effort = passEffort;
        // The sidestep is held until the two pass: turned back as soon as the warning ended, some
        // 200 m out, both turned in front of each other.
        if (Avoiding(*p) || !Passing(t)) return true;
        state = kCrossover;
        return Crossover(t, *p, ap);
      case kCrossover:
        return Crossover(t, *p, ap);
      case kReverse:
        return Reverse(t, ap);
      default:
        return true;
    }
  }

  KdString StateText() const override {
    switch (state) {
      case kInFront:
        return "head|infront";
      case kCollision:
        return "head|collision";
      case kCrossover:
        return "head|crossover";
      case kReverse:
        return "head|reverse";
      default:
        return "head|?";
    }
  }

  double reverseHeading_deg = 0.0;
  KdVec3 oppBody, passOffset, passVec;
  double passHeading_deg = 0.0, passDepression_deg = 0.0, passEffort = 0.0;
  double reverseDepression_deg = 0.0, reverseTurnHeading_deg = 0.0;

 private:
  bool End() {
    reverseHeading_deg = 0.0;
    state = kEnded;
    return false;
  }

  bool InFront(TacticsA2ABase& t, FullAIPilot& p, AP_ControllerSet& ap) {
    if (Avoiding(p)) {
      if (p.collisionAvoidance.bestObject == t.opponent) {
        PlanSidestep(t);
        UpdatePass(t, 2.5);
        ap.vector.SetVector(passDepression_deg, passHeading_deg, true, false, true);
        ap.pitchLoop.effort = ap.heading.effort = passEffort;
        state = kCollision;
        return true;
      }
      p.collisionAvoidance.SetLevel(4);
    }
    if (Passing(t)) state = kCrossover;
    if (!Closing(t)) return End();
    // The aim is the fixed gun's, from its own axis: the nose goes on it as it stands. Taken as
    // the flight path's, the angle of attack was added and the guns passed some 8 degrees over
    // the opponent's head, so neither side fired in the pass.
    const SteerDirection aim = t.AimDirection(-1.0);
    ap.vector.SetBodyVector(aim.elevation_deg, aim.azimuth_deg, false, false, true);
    ap.SetThrottle(100.0);
    return true;
  }

  // Past the opponent: the turn back on the virage, level with him or holding the height rather
  // than diving after him; a novice flies on.
  bool Crossover(TacticsA2ABase& t, FullAIPilot& p, AP_ControllerSet& ap) {
    if (t.geoNow.offset.y >= 0.0) {
      reverseDepression_deg = t.geoNow.depression_deg;
    } else {
      holdTime = TheObjectWorld().gameClock;
      holdAlt_met = t.own->GetAltitude_met();
      reverseDepression_deg = CalcPitchToAltitude_deg(holdAlt_met, *t.own->fd);
    }
    const double heading = WrapAngle180(Heading(t));
    reverseHeading_deg = heading;
    turnLeft = ap.headingRate_world() < 0.0;
    reverseTurnHeading_deg = WrapAngle180(heading + 90.0 * Side(turnLeft));
    if (p.skill == 1) return End();
    auto* virage = static_cast<ManeuverVirage*>(t.Maneuver(MVR_VIRAGE));
    if (!t.AttemptMvrSwitch(virage)) {
      state = kEnded;
      return false;
    }
    virage->SetPitchControl(reverseDepression_deg);
    virage->SetDeltaHeadingTarget(reverseTurnHeading_deg);
    virage->UseRanger(false);
    virage->Perform(t);
    state = kReverse;
    return true;
  }

  bool Reverse(TacticsA2ABase& t, AP_ControllerSet& ap) {
    const double heading = Heading(t);
    if (std::fabs(WrapAngle180(heading - reverseHeading_deg)) > 90.0) return End();
    const double now = TheObjectWorld().gameClock;
    double depression = t.geoNow.depression_deg;
    if (std::fabs(holdTime - (now - kWorldStep)) < 1e-6) {
      holdAlt_met = std::fmax(holdAlt_met, t.own->GetAltitude_met());
      holdTime = now;
      depression = CalcPitchToAltitude_deg(holdAlt_met, *t.own->fd);
    }
    ap.vector.SetVector(depression, WrapAngle180(heading + 30.0 * Side(turnLeft)), true, false, true);
    ap.SetThrottle(100.0);
    return true;
  }

  // The time until the two pass each other: the closest approach of the present motions. The
  // predicted geometry 3 s ahead gives no time to close once the opponent will be abeam by then,
  // which a closing speed of two fighters makes the case some 300 m out; taken as "passing now",
  // that turned both back in front of each other.
  static double SecondsToPass(const TacticsA2ABase& t) {
    const KdVec3& r = t.geoNow.offset;
    const KdVec3 v = t.opponent->GetVelocity_mps() - t.own->GetVelocity_mps();
    const double speed2 = v.x * v.x + v.y * v.y + v.z * v.z;
    return speed2 > 0.0 ? -(r.x * v.x + r.y * v.y + r.z * v.z) / speed2 : 0.0;
  }

  // Within 1.25 s of the pass, or past him.
  static bool Passing(const TacticsA2ABase& t) {
    return SecondsToPass(t) < 1.25 || std::fabs(t.geoNow.azimuth_deg) > 90.0;
  }

  // The sidestep point: both size radii off the opponent's side and height, beside him where he
  // is. The side is taken level, across the own heading, and the height from the two altitudes:
  // taken in the body axes, two fighters meeting nose-up and banked each saw the other below and to
  // the same world side, and both climbed and swerved the same way into each other. Level, each of
  // two meeting head-on sees the other to the same side of his own heading, so each steps to the
  // other side; the higher climbs and the lower dives (the higher id when level).
  void PlanSidestep(const TacticsA2ABase& t) {
    oppBody = t.geoNow.bodyOffset;
    const double sep = Radius(*t.own) + Radius(*t.opponent);
    const double heading = HeadingOf(t.own->GetVelocity_mps()) / kDeg;
    const KdVec3 right = KdVec3::FromXYZ(std::cos(heading), 0.0, -std::sin(heading));
    const KdVec3& r = t.geoNow.offset;
    const double lateral = r.x * right.x + r.z * right.z;
    const double ownAlt = t.own->GetAltitude_met(), oppAlt = t.opponent->GetAltitude_met();
    const bool higher = ownAlt != oppAlt ? ownAlt > oppAlt : t.own->objectId > t.opponent->objectId;
    passOffset = right * (lateral > 0.0 ? -sep : sep) + KdVec3::FromXYZ(0.0, higher ? sep : -sep, 0.0);
  }
  void UpdatePass(const TacticsA2ABase& t, double limit_secs) {
    passVec = t.opponent->GetPosition_met() + passOffset - t.own->GetPosition_met();
    passHeading_deg = HeadingOf(passVec);
    passDepression_deg = DepressionOf(passVec);
    passEffort = InterpClamped(t.geoPlus3.timeToClose_secs, 1.0, limit_secs, 3.0, 2.0);
  }
  static double Radius(const Aircraft& a) { return a.unitData ? a.unitData->modelRadius_met : 0.0; }
};

class WidePass : public ManeuverBase {
 public:
  WidePass() : ManeuverBase(MVR_WIDE_PASS) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    LcgRand& rand = TheLcgRand();
    lateral_met = rand.RandomDbl(25.0, 75.0);
    sideFactor = rand.RandomDbl(0.25, 1.0);
    upFactor = rand.RandomDbl(-0.1, 0.1);
    // The nearer side: the point beside him that lies closer to us.
    if (t.own && t.opponent) {
      const KdVec3& o = t.geoNow.offset;
      const KdVec3 plus =
          t.opponent->LocalToWorld(KdVec3::FromXYZ(o.x * sideFactor + lateral_met, o.y * upFactor, 0.0));
      const KdVec3 minus =
          t.opponent->LocalToWorld(KdVec3::FromXYZ(-(o.x * sideFactor + lateral_met), o.y * upFactor, 0.0));
      const KdVec3 here = t.own->GetPosition_met();
      if ((minus - here).Length() < (plus - here).Length()) {
        sideFactor = -sideFactor;
        lateral_met = -lateral_met;
      }
    }
    passed = false;
    InitBase(t, left, 0);
    return true;
  }

  bool Perform(TacticsA2ABase& t) override {
    if (!t.own) return false;
    FullAIPilot* p = PilotOf(t);
    if (!p || !p->autopilot || !t.opponent) return true;
    p->collisionAvoidance.SetLevel(2);
    if (Avoiding(*p)) {
      p->collisionAvoidance.SetLevel(4);
      return true;
    }
    if (std::fabs(t.geoNow.azimuth_deg) <= 90.0 && Closing(t)) {
      // Beside him by a share of the range and the lateral distance: the point closes in on the
      // lateral distance as the range closes.
      const double range = t.geoNow.range_met;
      const KdVec3 point =
          t.opponent->LocalToWorld(KdVec3::FromXYZ(range * sideFactor + lateral_met, range * upFactor, 0.0));
      const KdVec3 d = point - t.ownPos;
      p->autopilot->vector.SetVector(DepressionOf(d), HeadingOf(d), true, false, true);
      return true;
    }
    passed = true;
    return false;
  }

  double lateral_met = 0.0, sideFactor = 0.0, upFactor = 0.0;
  bool passed = false;
};

}  // namespace

bool WidePassPassed(const ManeuverBase& widePass) {
  const auto* m = dynamic_cast<const WidePass*>(&widePass);
  return m && m->passed;
}

void AddPassManeuvers(std::array<std::unique_ptr<ManeuverBase>, MVR_Size>& mvrs) {
  mvrs[MVR_PURSUIT] = std::make_unique<Pursuit>();
  mvrs[MVR_INTERCEPT] = std::make_unique<Intercept>();
  mvrs[MVR_HEAD_ON] = std::make_unique<HeadOn>();
  mvrs[MVR_WIDE_PASS] = std::make_unique<WidePass>();
  mvrs[MVR_PURSUIT_F] = std::make_unique<Forwarded>(MVR_PURSUIT_F, MVR_PURSUIT, "ManeuverPursuitF");
  mvrs[MVR_INTERCEPT_F] = std::make_unique<Forwarded>(MVR_INTERCEPT_F, MVR_INTERCEPT, "ManeuverInterceptF");
}

}  // namespace vrt
