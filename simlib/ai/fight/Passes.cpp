// The manoeuvres that close with the opponent: the pursuit and its flight's form, the intercept
// and its flight's form, the head-on pass and the wide pass.
#include <cmath>
#include <memory>

#include "simlib/ai/fight/ManeuverSupport.h"
#include "simlib/ai/fight/Maneuvers.h"

namespace vrt {

using namespace mvr;

namespace {

class Pursuit : public ManeuverPursuit {
 public:
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.opponent) return false;
    Begin(*this, t, left, 30.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (!t.opponent) return false;
    if (PullingUp(t)) return true;
    // Close at full speed; inside the gun range hold the target's speed to stay behind it.
    const double speed = t.geoNow.range_met < t.gunRange_met && t.geoNow.closureRate_mps >= 0.0
                             ? std::fmax(t.opponent->GetSpeed_mps(), Combat(t) * 0.8)
                             : Fast(t);
    t.SteerAt(LeadPoint(t), speed);
    TrackLineOfSight(t, LeadPoint(t));
    return !TimedOut(*this);
  }
};

class Intercept : public ManeuverBase {
 public:
  Intercept() : ManeuverBase(MVR_INTERCEPT) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.opponent || !t.interceptOk) return false;
    Begin(*this, t, left, 30.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (!t.opponent) return false;
    t.SteerAt(t.interceptOk ? t.geoIntercept.targetPos : t.opponent->GetPosition_met(), Fast(t));
    return t.geoNow.range_met > t.gunRange_met && !TimedOut(*this);
  }
};

class HeadOn : public ManeuverBase {
 public:
  HeadOn() : ManeuverBase(MVR_HEAD_ON) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.opponent) return false;
    Begin(*this, t, left, 20.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (!t.opponent) return false;
    if (std::fabs(t.geoNow.azimuth_deg) > 90.0) return false;  // passed
    if (t.geoNow.range_met < 120.0 && t.geoPlus1.closureRate_mps > 0.0) {
      state = 1;  // break off to the side rather than collide
      TurnToSide(t, turnLeft, -5.0, Fast(t));
    } else {
      t.SteerAt(LeadPoint(t), Fast(t));
    }
    return !TimedOut(*this);
  }
  KdString StateText() const override { return state ? "headOn|CA" : "headOn"; }
};

class WidePass : public ManeuverBase {
 public:
  WidePass() : ManeuverBase(MVR_WIDE_PASS) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.opponent) return false;
    Begin(*this, t, left, 20.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (!t.opponent || std::fabs(t.geoNow.azimuth_deg) > 90.0) return false;
    // A point 200 m to the side of the opponent, square to the line of sight.
    const KdVec3 u = t.geoNow.horizOffset.Normalised();
    const KdVec3 side = KdVec3::FromXYZ(u.z, 0.0, -u.x) * (200.0 * Side(turnLeft));
    t.SteerAt(t.opponent->GetPosition_met() + side, Fast(t));
    return !TimedOut(*this);
  }
};

}  // namespace

void AddPassManeuvers(std::array<std::unique_ptr<ManeuverBase>, MVR_Size>& mvrs) {
  mvrs[MVR_PURSUIT] = std::make_unique<Pursuit>();
  mvrs[MVR_INTERCEPT] = std::make_unique<Intercept>();
  mvrs[MVR_HEAD_ON] = std::make_unique<HeadOn>();
  mvrs[MVR_WIDE_PASS] = std::make_unique<WidePass>();
  mvrs[MVR_PURSUIT_F] = std::make_unique<Forwarded>(MVR_PURSUIT_F, MVR_PURSUIT, "ManeuverPursuitF");
  mvrs[MVR_INTERCEPT_F] = std::make_unique<Forwarded>(MVR_INTERCEPT_F, MVR_INTERCEPT, "ManeuverInterceptF");
}

}  // namespace vrt
