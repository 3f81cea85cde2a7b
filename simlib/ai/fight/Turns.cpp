// The turns and climbs the acts fly: the virage (the hard turn), the chandelle, the goRound, the
// orbit, the two spirals and the flight's climbing spiral.
#include <cmath>
#include <memory>

#include "simlib/ai/fight/ManeuverSupport.h"
#include "simlib/ai/fight/Maneuvers.h"

namespace vrt {

using namespace mvr;

namespace {

class Chandelle : public ManeuverChandelle {
 public:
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

class GoRound : public ManeuverGoRound {
 public:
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

class Virage : public ManeuverVirage {
 public:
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

void ManeuverVirage::SetAltitudeFactor(double min) { altitudeFactor = std::fmax(altitudeFactor, min); }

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
