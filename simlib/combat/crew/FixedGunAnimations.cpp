#include "simlib/combat/crew/FixedGunAnimations.h"

#include <algorithm>
#include <cmath>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocument.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
constexpr int32_t kJamStateBroken = 21;
constexpr int32_t kSystemEngineOne = 4;
constexpr int32_t kSystemLeftGuns = 24;
constexpr int32_t kSystemRightGuns = 31;
constexpr double kJitter_deg = 0.65;

enum class Animation {
  kNone,
  kInlineEngine1,
  kInlineEngine2,
  kEngineVibrate,
  kEngineVibrateHighRpm,
  kEngineVibrate2,
  kPilot,
  kObserver1,
  kObserver2
};

Animation AnimationOf(const KdString& name) {
  struct Entry {
    const char* name;
    Animation animation;
  };
  static const Entry kNames[] = {{"Fixed_Gun_Inline_Engine1", Animation::kInlineEngine1},
                                 {"Fixed_Gun_Inline_Engine2", Animation::kInlineEngine2},
                                 {"Fixed_Gun_Engine_Vibrate", Animation::kEngineVibrate},
                                 {"Fixed_Gun_Engine_Vibrate_HighRPM", Animation::kEngineVibrateHighRpm},
                                 {"Fixed_Gun_Engine_Vibrate_2", Animation::kEngineVibrate2},
                                 {"Fixed_Gun_Pilot_Animate", Animation::kPilot},
                                 {"Fixed_Gun_Obs1_Animate", Animation::kObserver1},
                                 {"Fixed_Gun_Obs2_Animate", Animation::kObserver2}};
  for (const Entry& entry : kNames)
    if (name.Equals(entry.name, kNoCase)) return entry.animation;
  return Animation::kNone;
}

int32_t Int(double value) { return static_cast<int32_t>(value); }

LcgRand& Rand() { return TheLcgRand(); }

// One step of an animation over a player's aircraft's stations.
class PlayerStep {
 public:
  PlayerStep(const AnimationInputs& in, const std::function<void(const char*)>& cue) : in_(in), cue_(cue) {}

  void Run(const std::vector<AnimatedStation*>& stations) {
    for (AnimatedStation* station : stations) {
      if (station->TriggerHeld() && station->FixedGunFound() && station->JamState() != kJamStateBroken &&
          station->FirstBarrelRounds() >= 1)
        firing_ = true;
      const Animation animation = AnimationOf(station->GunShortName());
      for (int32_t barrel = 0; barrel < station->BarrelCount(); ++barrel)
        if (!Block(animation, *station)) break;
    }
  }

 private:
  // False when the walk goes on to the next station.
  bool Block(Animation animation, AnimatedStation& station) {
    switch (animation) {
      case Animation::kInlineEngine1:
      case Animation::kInlineEngine2:
        return InlineEngine(animation == Animation::kInlineEngine1, station);
      case Animation::kEngineVibrate:
        return Vibrate(station, 500.0, 1200.0, 400, 700);
      case Animation::kEngineVibrateHighRpm:
        return Vibrate(station, 800.0, 2200.0, 400, 1050);
      case Animation::kEngineVibrate2:
        return Vibrate2(station);
      case Animation::kPilot:
        Pilot(station);
        return true;
      case Animation::kObserver1:
      case Animation::kObserver2:
        return Observer(animation == Animation::kObserver1, station);
      case Animation::kNone:
        return true;
    }
    return true;
  }

  bool EnginesStill() const {
    return std::all_of(std::begin(in_.rpm), std::end(in_.rpm), [](int32_t rpm) { return rpm <= 10; });
  }
  bool EnginesTurning() const { return in_.rpm[0] >= 10 || in_.rpm[1] >= 10; }

  bool InlineEngine(bool first, AnimatedStation& station) {
    const int32_t rpm = first ? in_.rpm[0] : in_.rpm[1];
    if (rpm <= 1) return false;
    const AnimationLimits l = station.Limits();
    const int32_t period = Int(InterpClamped(rpm, 0.0, 1200.0, l.speed, 0.0));
    int32_t& counter = station.LookElevation();
    counter += 1;
    if (counter <= period) return false;
    counter = 0;
    double t = station.Turn_deg(), el = station.Elevation_deg();
    if (t == 0.0) t = -5.0;
    if (el == 0.0) el = -5.0;
    if (first) {
      el += el <= -3.0 ? l.up / 10.0 : l.down / 10.0;
      t += t <= -3.0 ? l.right / 10.0 : l.left / 10.0;
    } else {
      el += el <= -3.0 ? 10.0 : -10.0;
      t += t <= -3.0 ? 10.0 : -10.0;
    }
    station.SetGunAngles(t, el);
    return true;
  }

  bool Vibrate(AnimatedStation& station, double a, double b, int32_t idleLow, int32_t idleHigh) {
    if (EnginesStill()) return false;
    const AnimationLimits l = station.Limits();
    double amp = 0.0;
    for (int32_t i = 0; i < std::min(in_.engineCount, 4); ++i)
      if (in_.rpm[i] > 0)
        amp = InterpClamped(in_.rpm[i], a, b, std::fabs(l.down) / 100.0, std::fabs(l.up) / 100.0);
    if (std::any_of(std::begin(in_.rpm), std::end(in_.rpm),
                    [&](int32_t rpm) { return rpm >= idleLow && rpm <= idleHigh; }))
      cue_(in_.rotaryEngine ? "rotaryidle" : "inlineidle");
    if (firing_) amp = std::fabs(l.left) / 100.0 * 2.0 / 3.0;
    if (in_.inGunnerView) amp = amp / 2.0;
    if (in_.stallWarning) amp = std::fabs(l.right) / 100.0;
    if (in_.engineDamage > 0.0) {
      amp += InterpClamped(in_.engineDamage, 0.3, 1.0, 0.0, l.speed / 100.0);
      amp = std::min(amp, 0.35);
    }
    if (in_.overspeedWarning) {
      amp = std::fabs(l.left) / 100.0;
      cue_("overspeed");
    }
    const auto shake = [amp](double value) {
      if (amp == 0.0) return 0.0;
      if (value == 0.0) value = -amp / 2.0;
      return value <= -0.1 ? value + amp : value - amp;
    };
    const double el = shake(station.Elevation_deg());
    const double t = shake(station.Turn_deg());
    station.SetGunAngles(t, el);
    return true;
  }

  bool Vibrate2(AnimatedStation& station) {
    if (EnginesStill()) return false;
    const AnimationLimits l = station.Limits();
    const double el = Rand().RandomDbl(l.down / 100.0, l.up / 100.0);
    const double t = Rand().RandomDbl(l.left / 100.0, l.right / 100.0);
    station.SetGunAngles(t, el);
    return true;
  }

  void DrawSpeeds(PilotLookState& s, double speed) {
    s.turnSpeed = Rand().RandomInt(Int(speed), Int(speed + 4.0));
    s.elevationSpeed = Rand().RandomInt(Int(speed), Int(speed + 4.0));
  }

  void NewMove(PilotLookState& s, const AnimationLimits& l) {
    const double h = in_.health;
    s.targetTurn = s.targetElevation = 0;
    s.move = Rand().RandomInt(1, 8);
    s.turnHold = Rand().RandomInt(5, 100);
    s.elevationHold = Rand().RandomInt(5, 100);
    DrawSpeeds(s, l.speed);
    s.wait = 0;
    const int32_t m = s.move;
    if (m == 1 || m == 3 || m == 5)
      s.targetTurn = Int(s.targetTurn - Rand().RandomDbl(10 * h, std::fabs(l.left) * h));
    if (m == 2 || m == 4 || m == 6)
      s.targetTurn = Int(s.targetTurn + Rand().RandomDbl(10 * h, std::fabs(l.right) * h));
    if (m == 3 || m == 4 || m == 7)
      s.targetElevation = Int(s.targetElevation + Rand().RandomDbl(5 * h, std::fabs(l.up) * h));
    if (m == 5 || m == 6)
      s.targetElevation = Int(s.targetElevation - Rand().RandomDbl(5 * h, std::fabs(l.down) * h));
    if (m == 8) {
      s.targetElevation = Int(s.targetElevation - Rand().RandomDbl(5 * h, 10 * h));
      s.elevationSpeed = Int(l.speed);
    }
    if (h < 1.0) s.targetElevation = Int(s.targetElevation - (1.0 - h) * 20.0);
  }

  // Towards the target while the hold lasts, then back: the hold counts down at the target.
  static void Approach(bool towards, int32_t& hold, bool holdOver, double& value, double step) {
    if (towards && hold >= 1)
      value += step;
    else if (hold >= 1)
      hold -= 1;
    if (holdOver || hold <= 0) value -= step;
  }

  void Pilot(AnimatedStation& station) {
    PilotLookState& s = ThePilotLookState();
    const AnimationLimits l = station.Limits();
    if (s.move == 0 && s.wait <= 0) s.wait = Rand().RandomInt(30, 100);
    s.wait -= 1;
    if (s.move == 0 && !firing_ && s.wait <= 0) NewMove(s, l);
    if (s.move != 8) DrawSpeeds(s, l.speed);
    double t = s.move == 0 ? 0.0 : station.Turn_deg();
    double el = s.move == 0 ? 0.0 : station.Elevation_deg();
    const int32_t m = s.move;
    if (m == 1 || m == 3 || m == 5) {
      // To the left: the turn falls towards the target and comes back up to 0.
      double left = -t;
      Approach(s.targetTurn <= t, s.turnHold, false, left, s.turnSpeed);
      t = -left;
      if (t >= 0.0) {
        t = 0.0;
        s.move = 0;
      }
    } else if (m == 2 || m == 4 || m == 6) {
      Approach(s.targetTurn >= t, s.turnHold, false, t, s.turnSpeed);
      if (t <= 0.0) {
        t = 0.0;
        s.move = 0;
      }
    }
    const bool withTurn = m >= 3 && m <= 6;
    if (m == 3 || m == 4 || m == 7) {
      Approach(s.targetElevation >= el, s.elevationHold, withTurn && s.turnHold <= 0, el, s.elevationSpeed);
      if (el <= 0.0) {
        el = 0.0;
        if (m == 7) s.move = 0;
      }
    } else if (m == 5 || m == 6 || m == 8) {
      double down = -el;
      Approach(s.targetElevation <= el, s.elevationHold, withTurn && s.turnHold <= 0, down, s.elevationSpeed);
      el = -down;
      if (el >= 0.0) {
        el = 0.0;
        if (m == 8) s.move = 0;
      }
    }
    if (firing_) {
      t = el = 0.0;
      s.move = 0;
      s.wait = 0;
    }
    if (EnginesTurning()) {
      jitterTurn_ = Rand().RandomDbl(-kJitter_deg, kJitter_deg);
      jitterElevation_ = Rand().RandomDbl(-kJitter_deg, kJitter_deg);
    }
    if (in_.health < 1.0) el = s.targetElevation;
    station.SetGunAngles(t + jitterTurn_, el + jitterElevation_);
  }

  bool Observer(bool first, AnimatedStation& station) {
    if (first && in_.obs1Damage > 0.99) {
      station.SetGunAngles(53.0, -38.0);
      return false;
    }
    if (!first && in_.obs2Damage > 0.99) {
      station.SetGunAngles(-53.0, -38.0);
      return false;
    }
    Look(station, EnginesTurning());
    return true;
  }

 public:
  // The looking step of one station; with jitter, two draws added to the angles it sets.
  static void Look(AnimatedStation& station, bool jitter) {
    const AnimationLimits l = station.Limits();
    const bool moving = Rand().RandomInt(0, 300) > 5;
    const bool newTarget = Rand().RandomInt(0, 200) <= 5;
    int32_t& lookElevation = station.LookElevation();
    int32_t& lookTurn = station.LookTurn();
    if (newTarget) {
      lookElevation = Rand().RandomInt(Int(l.down), Int(l.up));
      lookTurn = Rand().RandomInt(Int(l.left), Int(l.right));
    }
    double t = 0.0, el = 0.0;
    if (station.TriggerHeld()) {
      lookElevation = lookTurn = 0;
    } else {
      t = station.Turn_deg();
      el = station.Elevation_deg();
    }
    if (!moving) lookElevation = lookTurn = 0;
    const auto towards = [&l](double value, double target) {
      if (target > value) return target - value < l.speed ? target : value + l.speed;
      if (target < value) return value - target < l.speed ? target : value - l.speed;
      return value;
    };
    t = towards(t, lookTurn);
    el = towards(el, lookElevation);
    if (el > l.up) el = l.up;
    if (el < l.down) el = l.down;
    double jitterTurn = 0.0, jitterElevation = 0.0;
    if (jitter) {
      jitterTurn = Rand().RandomDbl(-kJitter_deg, kJitter_deg);
      jitterElevation = Rand().RandomDbl(-kJitter_deg, kJitter_deg);
    }
    station.SetGunAngles(t + jitterTurn, el + jitterElevation);
  }

 private:
  const AnimationInputs& in_;
  const std::function<void(const char*)>& cue_;
  bool firing_ = false;
  double jitterTurn_ = 0.0, jitterElevation_ = 0.0;
};

}  // namespace

AnimationLimits AnimationLimits::FromStation(double left_rad, double right_rad, double down_rad,
                                             double up_rad, double horzRate_radPerTick) {
  return AnimationLimits{left_rad * kRadToDeg, right_rad * kRadToDeg, down_rad * kRadToDeg,
                         up_rad * kRadToDeg, std::fabs(horzRate_radPerTick) * kRadToDeg * 16.0};
}

PilotLookState& ThePilotLookState() { return CurrentLibraryState<PilotLookState>(); }

FixedGunAnimationServices& TheFixedGunAnimationServices() {
  return CurrentLibraryState<FixedGunAnimationServices>();
}

AnimationInputs GatherAnimationInputs(Aircraft& aircraft) {
  AnimationInputs in;
  in.player = aircraft.IsPlayer();
  const FlightData* fd = aircraft.fd;
  if (fd) {
    in.engineCount = fd->flightModel ? std::clamp<int32_t>(fd->flightModel->engineCount, 0, kMaxEngines) : 0;
    for (int32_t i = 0; i < in.engineCount; ++i) in.rpm[i] = Int(fd->engineBlock[i].rpm);
    in.stallWarning = fd->stallWarning != 0;
    in.overspeedWarning = fd->overspeedWarning != 0;
    in.rotaryEngine =
        fd->flightModel && fd->flightModel->xfm && fd->flightModel->xfm->power.rotaryEngine.IsTrue();
  }
  const DamageData& damage = *aircraft.GetDamageData();
  double engines = 0.0;
  for (int32_t system = kSystemEngineOne; system < kSystemEngineOne + 4; ++system)
    engines += GetSystemDamage_frac(damage, system);
  in.engineDamage = in.engineCount > 0 ? engines / in.engineCount : 0.0;
  in.obs1Damage = GetSystemDamage_frac(damage, kSystemLeftGuns);
  in.obs2Damage = GetSystemDamage_frac(damage, kSystemRightGuns);
  in.health = 1.0 - GetSystemDamage_frac(damage, kDamageSystemPilot);
  const auto& view = TheFixedGunAnimationServices().inGunnerView;
  in.inGunnerView = view && view();
  return in;
}

void AnimateStations(const AnimationInputs& in, const std::vector<AnimatedStation*>& stations,
                     const std::function<void(const char* cue)>& cue) {
  if (in.player) {
    PlayerStep(in, cue).Run(stations);
    return;
  }
  for (AnimatedStation* station : stations) {
    const Animation animation = AnimationOf(station->GunShortName());
    if (animation == Animation::kPilot || animation == Animation::kObserver1 ||
        animation == Animation::kObserver2)
      PlayerStep::Look(*station, false);
  }
}

void AnimateFixedGuns(Aircraft& aircraft, const std::vector<AnimatedStation*>& stations) {
  // Only the player's step reads the engines, warnings and damage; another aircraft's stations
  // only take their looking step, so its inputs are not gathered every step.
  AnimationInputs in;
  in.player = aircraft.IsPlayer();
  if (in.player) in = GatherAnimationInputs(aircraft);
  AnimateStations(in, stations, [&aircraft](const char* cue) { SendHudMessage(cue, &aircraft); });
}

}  // namespace vrt
