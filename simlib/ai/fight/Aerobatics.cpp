// The manoeuvres that take the aircraft out of controlled flight and back (snap roll, stall,
// vrille, the plain recovery) and the defensive ones against an opponent behind (sideslip,
// stagger, reverse-under). They move the controls themselves, the out-of-control ones with the
// full flight model, and share one recovery to level flight.
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/fight/Maneuvers.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/Realism.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDeg = 57.29577951308232;
constexpr double kNoLimit = 3.4028234663852886e38;

double Lerp(double x, double x0, double y0, double x1, double y1) {
  if (x1 == x0) return y0;
  const double f = Clamp(0.0, 1.0, (x - x0) / (x1 - x0));
  return y0 + (y1 - y0) * f;
}

AP_ControllerSet& Ap(const TacticsA2ABase& t) { return *dynamic_cast<FullAIPilot&>(*t.pilot).autopilot; }
FlightData& Fd(const TacticsA2ABase& t) { return *t.own->fd; }
// These manoeuvres move the controls of an AI pilot's aircraft.
bool Flyable(const TacticsA2ABase& t) {
  return t.own && t.own->fd && dynamic_cast<FullAIPilot*>(t.pilot) &&
         dynamic_cast<FullAIPilot*>(t.pilot)->autopilot;
}

// The controls all moved toward rest (the elevator toward a target); true once they are there.
bool CentreControls(const TacticsA2ABase& t, double elevator_pct) {
  AP_ControllerSet& ap = Ap(t);
  ap.SetElevator(elevator_pct, 100.0);
  ap.SetRudder(0.0, 100.0);
  ap.SetAilerons(0.0, 100.0);
  const FlightData& fd = Fd(t);
  return std::fabs(Rudder_pct(fd)) <= 1.0 && std::fabs(Aileron_pct(fd)) <= 1.0 &&
         std::fabs(Elevator_pct(fd) - elevator_pct) <= 1.0;
}

// The common frame: time limits, the flight-model level, the recovery to level flight, and the
// state texts.
class Recovering : public ManeuverBase {
 public:
  Recovering(int32_t code, const char* name, std::initializer_list<const char*> texts, const char* unknown)
      : ManeuverBase(code), name_(name), texts_(texts), unknown_(unknown) {}
  KdString StateText() const override {
    const bool known = state >= 1 && state <= static_cast<int32_t>(texts_.size());
    return KdString(name_) + "|" + (known ? texts_[state - 1] : unknown_);
  }

 protected:
  // The recovery to level flight; once level the manoeuvre ends in its last state.
  bool Levelled(TacticsA2ABase& t, int32_t done) {
    if (!RecoverToLevelDefault(t)) return true;
    state = done;
    return false;
  }
  bool Invalid(const char* text) const {
    InvalidStateReport(text);
    return false;
  }
  // Snap, vrille and sideslip: in their active states the next time check ends them.
  bool RecoveryAfterMinimum(int32_t lastActive, int32_t lastRecovery, const char* text) {
    if (state >= 1 && state <= lastActive) {
      maxTime_secs = minTime_secs;
      return true;
    }
    if (state > lastActive && state <= lastRecovery) return true;
    return Invalid(text);
  }

 private:
  const char* name_;
  std::vector<const char*> texts_;
  const char* unknown_;
};

class Snap : public Recovering {
 public:
  Snap() : Recovering(MVR_SNAP, "snap", {"init", "turn", "ctrls", "aircraft", "done"}, "?") {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!Flyable(t) || t.own->GetAGL_met() < 500.0) return false;
    InitBase(t, left, 2);
    const double rr = std::fabs(RollRateAtControl_dps(Fd(t), 100.0));
    targetBank_deg = Lerp(rr, 30.0, 150.0, 70.0, 170.0);
    maxTime_secs = Lerp(rr, 30.0, 7.0, 70.0, 4.0);
    state = 1;
    return true;
  }
  void BeginRecoveryNow() override {
    state = 3;
    elapsed_secs = 0.0;
  }
  bool BeginRecovery() override { return RecoveryAfterMinimum(2, 4, "BeginRecovery: Invalid Snap state"); }
  bool Perform(TacticsA2ABase& t) override {
    AP_ControllerSet& ap = Ap(t);
    FlightData& fd = Fd(t);
    if (state == 1) CheckTimeLimit();
    switch (state) {
      case 1: {
        const double d = SingleEngineTurnsToSide(fd, turnLeft) ? 80.0 : 100.0;
        ap.SetThrottle(100.0);
        ap.coordination.Engage(false);
        ap.SetAilerons(turnLeft ? -d : d, 100.0);
        ap.SetElevator(d, d);
        const double bank = ap.roll();
        const bool rolled = turnLeft ? bank > targetBank_deg : bank < -targetBank_deg;
        const double aoa = std::fabs(fd.alpha_deg + fd.alphaRate * kDeg) * std::cos(bank / kDeg);
        if (rolled || std::fabs(aoa) > 45.0 || std::fabs(fd.beta_rad * kDeg) > 30.0) state = 3;
        return true;
      }
      case 3:
        ap.SetThrottle(0.0);
        if (CentreControls(t, -10.0)) state = 4;
        return true;
      case 4:
        return Levelled(t, 5);
      default:
        return Invalid("Perform: Invalid Snap state");
    }
  }

  double targetBank_deg = 0.0;

 private:
  // With one engine turning the way of the snap, the torque helps the roll: less stick.
  static bool SingleEngineTurnsToSide(const FlightData& fd, bool left) {
    if (EngineCount(fd) != 1 || !fd.flightModel) return false;
    return (fd.flightModel->propRotation[0] < 0) == left;
  }
};

class Stall : public Recovering {
 public:
  Stall() : Recovering(MVR_STALL, "stall", {"init", "elev", "hold", "recover", "done"}, "?") {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!Flyable(t)) return false;
    const AP_ControllerSet& ap = Ap(t);
    if (std::fabs(ap.roll()) > 20.0 || ap.pitch() < -20.0) return false;
    InitBase(t, left, 2);
    // An aircraft that never drops a wing gives up the stall after a while.
    maxTime_secs = kStallLimit_secs;
    state = 1;
    return true;
  }
  void BeginRecoveryNow() override {
    state = 4;
    elapsed_secs = 0.0;
    centred_ = false;
  }
  bool BeginRecovery() override {
    if (state == 1 || state == 2) {
      maxTime_secs = minTime_secs;
      return true;
    }
    if (state == 4) return true;
    return Invalid("BeginRecovery: Invalid Stall state");
  }
  bool Perform(TacticsA2ABase& t) override {
    AP_ControllerSet& ap = Ap(t);
    // Once recovering the time limit has done its work: fired again at every step (after an early
    // recovery request leaves no time at all) it would start the centring afresh each step, and
    // the level recovery counts its own time.
    if (state == 1 || state == 2) CheckTimeLimit();
    switch (state) {
      case 1:
        ap.SetThrottle(100.0);
        if (CentreControls(t, 0.0)) {
          stallAlt_met = t.own->GetAltitude_met();
          state = 2;
        }
        return true;
      case 2:
        ap.SetRudder(0.0, 100.0);
        ap.SetAilerons(0.0, 100.0);
        ap.pitchLoop.SetDesiredPitch(CalcPitchToAltitude_deg(stallAlt_met, Fd(t)));
        ap.CloseThrottle();
        if (std::fabs(ap.roll()) > 20.0) BeginRecoveryNow();
        return true;
      case 4:
        // Controls neutral until they are, then back to level flight, so that a stall ends.
        if (!centred_) {
          centred_ = CentreControls(t, 0.0);
          return true;
        }
        return Levelled(t, 5);
      default:
        return Invalid("Perform: Invalid Stall state");
    }
  }

  double stallAlt_met = 0.0;

 private:
  static constexpr double kStallLimit_secs = 30.0;
  bool centred_ = false;
};

class Vrille : public Recovering {
 public:
  Vrille() : Recovering(MVR_VRILLE, "vrille", {"init", "turn", "ctrls", "aircraft", "done"}, "?") {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!Flyable(t) || t.own->GetAGL_met() < 500.0) return false;
    InitBase(t, left, 2);
    maxTime_secs = TheLcgRand().RandomDbl(11.0, 16.0);
    state = 1;
    return true;
  }
  void BeginRecoveryNow() override {
    state = 3;
    elapsed_secs = 0.0;
  }
  bool BeginRecovery() override { return RecoveryAfterMinimum(2, 4, "BeginRecovery: Invalid Vrille state"); }
  bool Perform(TacticsA2ABase& t) override {
    AP_ControllerSet& ap = Ap(t);
    const double side = turnLeft ? -100.0 : 100.0;
    if (state == 1 || state == 2) {
      CheckTimeLimit();
      if (state != 3 && t.own->GetAGL_met() < 350.0) BeginRecoveryNow();
    }
    switch (state) {
      case 1: {
        ap.SetThrottle(0.0);
        ap.SetRudder(side, 100.0);
        ap.SetAilerons(side, 100.0);
        const double bank = ap.roll();
        if (turnLeft ? bank > 30.0 : bank < -30.0) state = 2;
        return true;
      }
      case 2:
        ap.SetRudder(-side, 100.0);
        ap.SetAilerons(side, 100.0);
        ap.SetElevator(Fd(t).G < -1.0 ? 100.0 : 50.0, 100.0);
        return true;
      case 3:
        if (CentreControls(t, -10.0)) state = 4;
        return true;
      case 4:
        return Levelled(t, 5);
      default:
        return Invalid("Perform: Invalid Vrille state");
    }
  }
};

class Recover : public Recovering {
 public:
  Recover() : Recovering(MVR_RECOVER, "Rcvr", {"init", "ac", "done"}, "????") {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!Flyable(t)) return false;
    InitBase(t, left, 0);
    // Asked once without counting time: an aircraft already level needs no recovery.
    const double saved = elapsed_secs;
    const bool level = RecoverToLevel(t, 10.0, 10.0, 15.0);
    elapsed_secs = saved;
    if (level) return false;
    state = 1;
    return true;
  }
  bool BeginRecovery() override { return true; }
  bool Perform(TacticsA2ABase& t) override {
    // The level recovery counts its own time toward its 10-s limit; counted here as well, the
    // limit would run out in half the time.
    if (state != 2) elapsed_secs += kWorldStep;
    if (elapsed_secs >= maxTime_secs) {
      state = 3;
      return false;
    }
    switch (state) {
      case 1:
        if (CentreControls(t, -10.0)) {
          state = 2;
          elapsed_secs = 0.0;
        }
        return true;
      case 2:
        if (!RecoverToLevel(t, 10.0, 10.0, 15.0)) return true;
        state = 3;
        return false;
      default:
        return Invalid("Invalid Recover state");
    }
  }
};

class SideSlip : public Recovering {
 public:
  SideSlip() : Recovering(MVR_SIDE_SLIP, "ss", {"init", "descent", "recover", "done"}, "?") {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!Flyable(t) || t.own->GetAGL_met() < 400.0) return false;
    InitBase(t, left, 2);
    targetHeading_deg = WrapAngle180(Ap(t).headingNose());
    state = 1;
    mode = 1;
    headingMode = 2;
    const auto* p = dynamic_cast<const FullAIPilot*>(t.pilot);
    pitchEffort = Lerp(p ? p->skill : 2, 1.0, 0.8, 3.0, 1.1);
    targetBank_deg = left ? 90.0 : -90.0;
    // The act or the drone sets the time it slips; without one it slips for a minute.
    maxTime_secs = 60.0;
    return true;
  }
  void SetMode(int32_t m) { mode = m; }
  void SetHeadingMode(int32_t m) { headingMode = m; }
  void SetHeadingTarget(double heading_deg) {
    headingMode = 1;
    targetHeading_deg = heading_deg;
  }
  void BeginRecoveryNow() override {
    state = 3;
    elapsed_secs = 0.0;
  }
  bool BeginRecovery() override {
    return RecoveryAfterMinimum(2, 3, "BeginRecovery: Invalid SideSlip state");
  }
  bool Perform(TacticsA2ABase& t) override {
    AP_ControllerSet& ap = Ap(t);
    const double side = turnLeft ? -1.0 : 1.0;
    if (state == 1 || state == 2) CheckTimeLimit();
    if (state != 3 && t.own->GetAGL_met() < 350.0) BeginRecoveryNow();
    switch (state) {
      case 1:
        ap.rollLoop.SetDesiredRoll(targetBank_deg);
        if (mode == 1) {
          ap.pitchLoop.SetDesiredPitch(0.0);
          ap.coordination.Engage(false);
        } else {
          ap.SetElevator(0.0, 100.0);
          ap.SetRudder(100.0 * side, 100.0);
        }
        ap.SetThrottle(0.0);
        if (turnLeft ? ap.roll() < 0.9 * targetBank_deg : ap.roll() > 0.9 * targetBank_deg) return true;
        state = 2;
        [[fallthrough]];
      case 2:
        if (headingMode == 1) {
          const double e = Clamp(-15.0, 15.0, 3.0 * (targetHeading_deg - t.own->GetHeading_deg()));
          ap.pitchLoop.SetDesiredElevation(turnLeft ? -e : e);
          ap.pitchLoop.effort = pitchEffort;
        } else if (headingMode == 2) {
          ap.pitchLoop.SetDesiredElevation(15.0);
          ap.pitchLoop.effort = pitchEffort;
        }
        ap.rollLoop.SetDesiredRoll(targetBank_deg);
        ap.coordination.EngageWithSlip((mode == 1 ? 100.0 : 15.0) * side, false);
        ap.SetThrottle(0.0);
        return true;
      case 3:
        return Levelled(t, 4);
      default:
        return Invalid("Perform: Invalid SideSlip state");
    }
  }

  int32_t mode = 1, headingMode = 2;
  double targetHeading_deg = 0.0, pitchEffort = 1.0, targetBank_deg = 90.0;
};

class Stagger : public Recovering {
 public:
  Stagger() : Recovering(MVR_STAGGER, "stagger", {"run", "recover", "done"}, "?") {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!Flyable(t)) return false;
    InitBase(t, left, 0);
    const AP_ControllerSet& ap = Ap(t);
    const double b = Lerp(ap.roll(), -90.0, -1.0, 90.0, 1.0);
    const double p = Lerp(ap.pitch(), 30.0, -1.0, -30.0, 1.0);
    phase_deg = std::fabs(b) < 0.0001 && std::fabs(p) < 0.0001 ? 0.0 : std::atan2(p, b) * kDeg;
    turnLeft = (b >= 0.0 && p >= 0.0) || (b < 0.0 && p < 0.0);
    rollAmplitude_deg = RollLimit_deg(Fd(t)) + 10.0;
    pitchLow_deg = -45.0;
    pitchHigh_deg = 45.0;
    state = 1;
    maxTime_secs = TheLcgRand().RandomDbl(55.0, 66.0);
    return true;
  }
  void SetParameters(double rate, double roll, double pitch) {
    rate_dps = rate;
    rollParam = roll;
    pitchParam = pitch;
    paramSource = 2;
  }
  void BeginRecoveryNow() override {
    state = 2;
    elapsed_secs = 0.0;
  }
  bool BeginRecovery() override { return RecoveryAfterMinimum(1, 2, "BeginRecovery: Invalid Stagger state"); }
  bool Perform(TacticsA2ABase& t) override {
    AP_ControllerSet& ap = Ap(t);
    if (state == 1) CheckTimeLimit();
    switch (state) {
      case 1: {
        if (paramSource != 2) {
          rate_dps = 58.0;
          rollParam = pitchParam = 66.0;
        }
        phase_deg = WrapAngle360(phase_deg + (turnLeft ? rate_dps : -rate_dps) * kWorldStep);
        const double c = std::cos(phase_deg / kDeg), s = std::sin(phase_deg / kDeg);
        const double h = t.own->GetAGL_met();
        const double bankAmp = Lerp(h, 100.0, 0.25, 500.0, 1.0) * rollAmplitude_deg;
        const double downAmp = Lerp(h, 100.0, 0.5, 500.0, 1.0) * pitchHigh_deg;
        ap.rollLoop.SetDesiredRoll(Lerp(c, -1.0, -bankAmp, 1.0, bankAmp));
        ap.rollLoop.effort = 2.0 * rollParam / 100.0;
        ap.pitchLoop.SetDesiredPitch(Lerp(s, -1.0, downAmp, 1.0, pitchLow_deg));
        ap.pitchLoop.effort = 2.0 * pitchParam / 100.0;
        ap.SetRudder(-100.0 * c, rollParam);
        ap.SetThrottle(100.0);
        return true;
      }
      case 2:
        return Levelled(t, 3);
      default:
        return Invalid("Invalid Stagger state");
    }
  }

  int32_t paramSource = 0;
  double phase_deg = 0.0, rate_dps = 58.0, rollParam = 66.0, pitchParam = 66.0;
  double rollAmplitude_deg = 0.0, pitchLow_deg = -45.0, pitchHigh_deg = 45.0;
};

class ReverseUnder : public Recovering {
 public:
  ReverseUnder()
      : Recovering(MVR_REVERSE_UNDER, "RevUn", {"init", "rolling", "inverting", "inverted", "pitch", "done"},
                   "????") {}
  bool InitMvr(TacticsA2ABase& t, bool left) override {
    if (!Flyable(t)) return false;
    FlightData& fd = Fd(t);
    const AP_ControllerSet& ap = Ap(t);
    if (std::fabs(ap.pitch()) > 15.0) return false;
    if (WingHealth(fd) < 0.5 || AileronHealth(fd) < 0.5 || ElevatorHealth(fd) < 0.5) return false;
    const KdVec3 v = t.own->GetVelocity_mps();
    const double depression = -std::atan2(v.y, std::hypot(v.x, v.z)) * kDeg;
    const double base = depression < 0.0 ? Lerp(depression, -15.0, 175.0, 0.0, 200.0)
                                         : Lerp(depression, 0.0, 200.0, 15.0, 250.0);
    const double needed =
        base + Lerp(t.own->GetSpeed_mps(), SpeedAtPercent_mps(fd, 50.0), 25.0, FastSpeed_mps(fd), -25.0);
    if (t.own->GetAGL_met() < needed) return false;
    InitBase(t, left, 0);
    const double pb = ap.roll() + ap.rollRate_world();
    if (pb < -5.0)
      turnLeft = true;
    else if (pb >= 5.0)
      turnLeft = false;
    rollTarget_deg = TheLcgRand().RandomDbl(130.0, 160.0) * (turnLeft ? 1.0 : -1.0);
    minTime_secs = maxTime_secs = 15.0;
    state = 1;
    return true;
  }
  void SetTurnTarget(double x) { rollTarget_deg = turnLeft ? std::fabs(x) : -std::fabs(x); }
  bool BeginRecovery() override { return true; }
  bool Perform(TacticsA2ABase& t) override {
    AP_ControllerSet& ap = Ap(t);
    elapsed_secs += kWorldStep;
    if (elapsed_secs >= maxTime_secs) {
      state = 6;
      return false;
    }
    const auto roll = [&] {
      ap.SetElevator(0.0, 100.0);
      ap.SetAilerons(turnLeft ? -100.0 : 100.0, 100.0);
      ap.coordination.Engage(false);
      ap.SetThrottle(100.0);
      return WrapAngle180(ap.roll() + ap.rollRate_world() * 0.5);
    };
    switch (state) {
      case 1: {
        const double pb = roll();
        if (turnLeft ? pb < 0.0 : pb > 0.0) return true;
        state = 2;
        elapsed_secs = 0.0;
        [[fallthrough]];
      }
      case 2: {
        const double pb = roll();
        const double T = WrapAngle360(rollTarget_deg), B = WrapAngle360(ap.roll()), P = WrapAngle360(pb);
        if (!(turnLeft ? B < T && T < P : P < T && T < B)) return true;
        state = std::fabs(ap.roll()) <= 90.0 ? 3 : 4;
        elapsed_secs = 0.0;
        return state == 3 ? Inverting(t, ap) : Inverted(t, ap);
      }
      case 3:
        return Inverting(t, ap);
      case 4:
        return Inverted(t, ap);
      case 5:
        return PullOut(t, ap);
      default:
        return Invalid("Invalid RevUnder state");
    }
  }

  double rollTarget_deg = 0.0;

 private:
  bool Inverting(TacticsA2ABase& t, AP_ControllerSet& ap) {
    ap.pitchLoop.SetDesiredElevation(30.0);
    ap.pitchLoop.effort = 3.0;
    if (std::fabs(ap.roll()) < 90.0) return true;
    // Past the vertical: the inverted pull takes over in this step.
    state = 4;
    return Inverted(t, ap);
  }
  bool Inverted(TacticsA2ABase& t, AP_ControllerSet& ap) {
    ap.SetAilerons(0.0, 100.0);
    ap.pitchLoop.SetDesiredElevation(30.0);
    ap.pitchLoop.effort = 3.0;
    if (std::fabs(ap.roll()) > 90.0) return true;
    state = 5;
    return PullOut(t, ap);
  }
  bool PullOut(TacticsA2ABase& t, AP_ControllerSet& ap) {
    ap.SetAilerons(0.0, 100.0);
    ap.pitchLoop.SetDesiredElevation(30.0);
    if (ap.pitch() + ap.pitchRate_world() * 0.5 >= 15.0) return true;
    RestoreFlightModel(t);
    state = 6;
    return false;
  }
};

}  // namespace

void SetStaggerRates(ManeuverBase& stagger, double thetaRate_deg, double rollRate_pct, double pitchRate_pct) {
  if (auto* m = dynamic_cast<Stagger*>(&stagger))
    m->SetParameters(thetaRate_deg, rollRate_pct, pitchRate_pct);
}

void SetSideSlipHeadingTarget(ManeuverBase& sideSlip, double heading_deg) {
  if (auto* m = dynamic_cast<SideSlip*>(&sideSlip)) m->SetHeadingTarget(heading_deg);
}

void SetReverseUnderTurnTarget(ManeuverBase& reverseUnder, double deg) {
  if (auto* m = dynamic_cast<ReverseUnder*>(&reverseUnder)) m->SetTurnTarget(deg);
}

void SetSideSlipModes(ManeuverBase& sideSlip, int32_t mode, int32_t headingMode) {
  if (auto* m = dynamic_cast<SideSlip*>(&sideSlip)) {
    m->SetMode(mode);
    m->SetHeadingMode(headingMode);
  }
}

void AddRecoveringManeuvers(std::array<std::unique_ptr<ManeuverBase>, MVR_Size>& mvrs) {
  mvrs[MVR_SNAP] = std::make_unique<Snap>();
  mvrs[MVR_STALL] = std::make_unique<Stall>();
  mvrs[MVR_VRILLE] = std::make_unique<Vrille>();
  mvrs[MVR_RECOVER] = std::make_unique<Recover>();
  mvrs[MVR_SIDE_SLIP] = std::make_unique<SideSlip>();
  mvrs[MVR_STAGGER] = std::make_unique<Stagger>();
  mvrs[MVR_REVERSE_UNDER] = std::make_unique<ReverseUnder>();
}

}  // namespace vrt
