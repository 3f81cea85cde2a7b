// The manoeuvres the acts fly: pursuit, intercept, head-on, wide pass, chandelle, goRound, orbit,
// the two spirals and the virage, and the flight's forms of the pursuit, intercept and spirals
// (the others in their own sources). Each steers through the autopilot's
// vector loop (a world pitch, positive nose-down, and a heading) and the speed loop; the guns fire by
// themselves when the aim on the pilot's target is good.
#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"

namespace vrt {

namespace {

constexpr double kStep = 0.0625;

double Fast(const TacticsA2ABase& t) { return t.own->fd ? FastSpeed_mps(*t.own->fd) : 60.0; }
double Combat(const TacticsA2ABase& t) { return t.CombatSpeed_mps(); }
double Heading(const TacticsA2ABase& t) { return t.own->GetHeading_deg(); }
double Side(bool left) { return left ? -1.0 : 1.0; }

// The opponent's position ahead by the time a round needs to reach it.
KdVec3 LeadPoint(const TacticsA2ABase& t) {
  const double lead = t.geoNow.range_met / 800.0;
  return t.opponent->GetPosition_met() + t.opponent->GetVelocity_mps() * lead;
}

// The loops' rate damping holds the nose back against a line of sight that turns (a target in a
// turn stayed 10 degrees and more off the nose and was never in the guns): each loop is told how
// fast the line to `point` turns in the own body axes, so that it damps only the difference.
void TrackLineOfSight(TacticsA2ABase& t, const KdVec3& point) {
  auto* p = dynamic_cast<FullAIPilot*>(t.pilot);
  if (!p || !p->autopilot) return;
  constexpr double kDt = 0.25, kDeg = 57.29577951308232, kMaxRate_dps = 30.0;
  const KdVec3 d = point - t.own->GetPosition_met();
  const KdVec3 ahead = d + (t.opponent->GetVelocity_mps() - t.own->GetVelocity_mps()) * kDt;
  const KdVec3 b0 = t.own->orientation.RotateByRows(d), b1 = t.own->orientation.RotateByRows(ahead);
  const auto elevation = [](const KdVec3& b) { return std::atan2(b.y, std::hypot(b.x, b.z)); };
  const double azimuthRate = WrapAngle180((std::atan2(b1.x, b1.z) - std::atan2(b0.x, b0.z)) * kDeg) / kDt;
  const double elevationRate = (elevation(b1) - elevation(b0)) * kDeg / kDt;
  // A positive body yaw rate turns the nose right; a positive pitch rate puts it down.
  p->autopilot->heading.rateFeedForward_dps = -Clamp(-kMaxRate_dps, kMaxRate_dps, azimuthRate);
  p->autopilot->pitchLoop.rateFeedForward_dps = Clamp(-kMaxRate_dps, kMaxRate_dps, elevationRate);
}

// The pitch of a level turn: the fight's height, or the height the turn began at when higher, so
// that turn after turn does not spiral the fight down.
double HoldPitch(const TacticsA2ABase& t, const ManeuverBase& m) {
  return CalcPitchToAltitude_deg(std::fmax(m.startAltitude_met, t.fightAltitude_met), *t.own->fd);
}

// A turn ends once the opponent comes within 20 degrees of the nose, inside firing range.
bool OpponentInFront(const TacticsA2ABase& t, const ManeuverBase& m) {
  return t.opponent && m.elapsed_secs > 1.0 && std::fabs(t.geoNow.azimuth_deg) < 20.0 &&
         t.geoNow.range_met < t.fireRange_met;
}

// The pull-up off the ground holds the controls: the manoeuvres stand back while it does.
bool PullingUp(const TacticsA2ABase& t) {
  const auto* p = dynamic_cast<const FullAIPilot*>(t.pilot);
  return p && p->groundAvoidance.danger == GroundAvoidance::kPullingUp;
}

bool TimedOut(ManeuverBase& m) {
  m.elapsed_secs += kStep;
  return m.elapsed_secs > m.maxTime_secs;
}

void Begin(ManeuverBase& m, TacticsA2ABase& t, bool left, double maxTime) {
  m.turnLeft = left;
  m.elapsed_secs = 0.0;
  m.maxTime_secs = maxTime;
  m.state = 0;
  m.startHeading_deg = Heading(t);
  m.startAltitude_met = t.own->GetAltitude_met();
}

// A turn to the side: the heading 90 degrees round from now keeps the heading loop turning hard.
void TurnToSide(TacticsA2ABase& t, bool left, double pitch_deg, double speed_mps) {
  t.SteerAlong(pitch_deg, WrapAngle360(Heading(t) + 90.0 * Side(left)), speed_mps);
}

class Pursuit : public ManeuverBase {
 public:
  Pursuit() : ManeuverBase(MVR_PURSUIT) {}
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

class Chandelle : public ManeuverBase {
 public:
  Chandelle() : ManeuverBase(MVR_CHANDELLE) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.own->fd || t.own->GetSpeed_mps() < 1.2 * SlowSafeSpeed_mps(*t.own->fd)) return false;
    Begin(*this, t, left, 20.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    // A climbing half turn: up and round until the heading has come 170 degrees about or the
    // speed runs out.
    const double turned = WrapAngle180(Heading(t) - startHeading_deg) * Side(turnLeft);
    if (std::fabs(turned) >= 170.0 || (t.own->fd && t.own->GetSpeed_mps() < SlowSafeSpeed_mps(*t.own->fd)) ||
        OpponentInFront(t, *this))
      return false;
    TurnToSide(t, turnLeft, -20.0, Fast(t));
    return !TimedOut(*this);
  }
};

class GoRound : public ManeuverBase {
 public:
  GoRound() : ManeuverBase(MVR_GO_ROUND) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    Begin(*this, t, !left, 25.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    // Away from the opponent for 90 degrees, then round to face it.
    const double turned = std::fabs(WrapAngle180(Heading(t) - startHeading_deg));
    if (state == 0 && turned >= 90.0) state = 1;
    if (state == 0 || !t.opponent) {
      TurnToSide(t, turnLeft, 0.0, Combat(t));
    } else {
      if (std::fabs(t.geoNow.azimuth_deg) < 30.0) return false;
      t.SteerAt(t.opponent->GetPosition_met(), Combat(t));
    }
    return !TimedOut(*this);
  }
};

class Orbit : public ManeuverBase {
 public:
  Orbit() : ManeuverBase(MVR_ORBIT) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    Begin(*this, t, left, 15.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (OpponentInFront(t, *this)) return false;
    TurnToSide(t, turnLeft, HoldPitch(t, *this), Combat(t));
    return !TimedOut(*this);
  }
};

class SpiralUp : public ManeuverBase {
 public:
  SpiralUp() : ManeuverBase(MVR_SPIRAL_UP) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!t.own->fd || t.own->GetSpeed_mps() < 1.1 * SlowSafeSpeed_mps(*t.own->fd)) return false;
    Begin(*this, t, left, 30.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (t.own->GetAltitude_met() - startAltitude_met > 300.0 || OpponentInFront(t, *this)) return false;
    TurnToSide(t, turnLeft, -10.0, Combat(t));
    return !TimedOut(*this);
  }
};

class SpiralIn : public ManeuverBase {
 public:
  SpiralIn() : ManeuverBase(MVR_SPIRAL_IN) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (t.own->GetAGL_met() < 400.0) return false;
    Begin(*this, t, left, 20.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (t.own->GetAGL_met() < 300.0 || startAltitude_met - t.own->GetAltitude_met() > 400.0 ||
        OpponentInFront(t, *this))
      return false;
    TurnToSide(t, turnLeft, 15.0, Fast(t));
    return !TimedOut(*this);
  }
};

class Virage : public ManeuverBase {
 public:
  Virage() : ManeuverBase(MVR_VIRAGE) {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (PullingUp(t)) return false;
    Begin(*this, t, left, 15.0);
    return true;
  }
  bool Perform(TacticsA2ABase& t) override {
    if (PullingUp(t)) return false;
    // A hard level turn until the opponent comes within 20 degrees of the nose, or half round.
    const double turned = std::fabs(WrapAngle180(Heading(t) - startHeading_deg));
    if (t.opponent && std::fabs(t.geoNow.azimuth_deg) < 20.0 && elapsed_secs > 1.0) return false;
    // Keep turning toward the opponent's side.
    if (t.opponent && elapsed_secs > 3.0) turnLeft = t.geoNow.targetOnLeft;
    if (turned >= 179.0) return false;
    TurnToSide(t, turnLeft, HoldPitch(t, *this), Combat(t));
    return !TimedOut(*this);
  }
};

// A flight's form: the fight's own instance of the manoeuvre flies for the flight's leader, so
// that a member splitting off can take over its state.
class Forwarded : public ManeuverBase {
 public:
  Forwarded(int32_t code, int32_t inner, const char* className)
      : ManeuverBase(code), inner_(inner), className_(className) {}
  KdString StateText() const override { return last_ ? last_->StateText() : ManeuverName(code); }
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    last_ = Leader(t, "InitMvr") ? t.Maneuver(inner_) : nullptr;
    return last_ && last_->InitMvr(t, left);
  }
  bool Perform(TacticsA2ABase& t) override {
    last_ = Leader(t, "Perform") ? t.Maneuver(inner_) : nullptr;
    return last_ && last_->Perform(t);
  }

 protected:
  // The flight's leader flies it; without one the flight has nobody to fly it.
  bool Leader(const TacticsA2ABase& t, const char* step) const {
    if (t.own) return true;
    MissionLog().Error(KdString(className_) + "::" + step + ": a2af->aif->ac_leader is NULL");
    return false;
  }

 private:
  int32_t inner_;
  const char* className_;
  ManeuverBase* last_ = nullptr;
};

// The flight's climbing spiral: a climbing turn at full throttle that runs until the act ends it.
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
    if (!Leader(t, "Perform")) return false;
    TurnToSide(t, turnLeft, -10.0, Fast(t));
    return true;
  }
};

}  // namespace

void ManeuverBase::TakeOver(const ManeuverBase& from) {
  turnLeft = from.turnLeft;
  elapsed_secs = from.elapsed_secs;
  minTime_secs = from.minTime_secs;
  maxTime_secs = from.maxTime_secs;
  state = from.state;
  startHeading_deg = from.startHeading_deg;
  startAltitude_met = from.startAltitude_met;
}

bool ManeuverBase::InitMvr(TacticsA2ABase& /*tactic*/, bool /*left*/) { return false; }
bool ManeuverBase::Perform(TacticsA2ABase& /*tactic*/) { return false; }

TacticsA2ABase::TacticsA2ABase(AIPilot* owner, int32_t tacticCode) : TacticsBase(owner, tacticCode) {
  for (int32_t c = 0; c < MVR_Size; ++c) mvrs[c] = std::make_unique<ManeuverBase>(c);
  mvrs[MVR_PURSUIT] = std::make_unique<Pursuit>();
  mvrs[MVR_INTERCEPT] = std::make_unique<Intercept>();
  mvrs[MVR_HEAD_ON] = std::make_unique<HeadOn>();
  mvrs[MVR_WIDE_PASS] = std::make_unique<WidePass>();
  mvrs[MVR_CHANDELLE] = std::make_unique<Chandelle>();
  mvrs[MVR_GO_ROUND] = std::make_unique<GoRound>();
  mvrs[MVR_ORBIT] = std::make_unique<Orbit>();
  mvrs[MVR_SPIRAL_UP] = std::make_unique<SpiralUp>();
  mvrs[MVR_SPIRAL_IN] = std::make_unique<SpiralIn>();
  mvrs[MVR_VIRAGE] = std::make_unique<Virage>();
  mvrs[MVR_PURSUIT_F] = std::make_unique<Forwarded>(MVR_PURSUIT_F, MVR_PURSUIT, "ManeuverPursuitF");
  mvrs[MVR_INTERCEPT_F] = std::make_unique<Forwarded>(MVR_INTERCEPT_F, MVR_INTERCEPT, "ManeuverInterceptF");
  mvrs[MVR_SPIRAL_IN_F] = std::make_unique<Forwarded>(MVR_SPIRAL_IN_F, MVR_SPIRAL_IN, "ManeuverSpiralInF");
  mvrs[MVR_SPIRAL_UP_F] = std::make_unique<SpiralUpF>();
  AddRecoveringManeuvers(mvrs);
  AddChaseManeuvers(mvrs);
}

}  // namespace vrt
