// The animations of an aircraft's dummy gun stations: stations whose gun unit is named for an
// animation ("Fixed_Gun_..."). Every step turns their gun mount and so moves what the model hangs
// below it: a shaking inline engine, a vibrating engine or cowling, the pilot's head, an observer.
// The station's angle limits serve as the animation's amplitudes and speed. The player's aircraft
// gets every animation and the engine sound cues; an AI aircraft only the pilot's and observers'
// looking about.
//
// The gun manager owns the stations; it hands them to the step through `AnimatedStation`, which
// its stations implement. Angles are degrees; random draws come from the world's generator.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "simlib/core/KdString.h"

namespace vrt {

class Aircraft;

// A station's limits as the animations use them, degrees: left L, right R, down D, up U (signed)
// and the speed S.
struct AnimationLimits {
  double left = 0.0, right = 0.0, down = 0.0, up = 0.0, speed = 0.0;
  // From the station record's limits in radians and its turn rate in radians per tick.
  static AnimationLimits FromStation(double left_rad, double right_rad, double down_rad, double up_rad,
                                     double horzRate_radPerTick);
};

// One gun station as the animation step reads and turns it.
class AnimatedStation {
 public:
  virtual ~AnimatedStation() = default;
  // The `shortName` of the station's gun unit.
  virtual KdString GunShortName() const = 0;
  virtual int32_t BarrelCount() const = 0;
  virtual AnimationLimits Limits() const = 0;
  virtual double Turn_deg() const = 0;
  virtual double Elevation_deg() const = 0;
  // Turns the gun mount, turn first.
  virtual void SetGunAngles(double turn_deg, double elevation_deg) = 0;
  // The trigger is held (`state` 0x20).
  virtual bool TriggerHeld() const = 0;
  // The aircraft's fixed-gun test of the station's gun answers true.
  virtual bool FixedGunFound() const = 0;
  virtual int32_t JamState() const = 0;
  virtual int32_t FirstBarrelRounds() const = 0;
  // The station's look target from step to step (the inline-engine shakes count steps in the
  // elevation word).
  virtual int32_t& LookElevation() = 0;
  virtual int32_t& LookTurn() = 0;
};

// The player's pilot's head between steps; one for the whole library.
struct PilotLookState {
  int32_t move = 0;  // 0 none, 1..8
  int32_t wait = 0;  // steps until the next move
  int32_t targetTurn = 0, targetElevation = 0;
  int32_t turnHold = 0, elevationHold = 0;    // steps to hold at the target
  int32_t turnSpeed = 3, elevationSpeed = 8;  // degrees per step
};
PilotLookState& ThePilotLookState();

// What one step reads of its aircraft.
struct AnimationInputs {
  bool player = false;
  int32_t rpm[4] = {};  // engines 1..4; 0 beyond the engine count
  int32_t engineCount = 0;
  double engineDamage = 0.0;  // mean damage fraction of the engines
  double obs1Damage = 0.0;    // left_guns
  double obs2Damage = 0.0;    // right_guns
  double health = 1.0;        // 1 - the pilot's damage fraction
  bool inGunnerView = false;  // the player's view is at a crew station
  bool stallWarning = false;
  bool overspeedWarning = false;
  bool rotaryEngine = false;
};

struct FixedGunAnimationServices {
  // Whether the host's player view is at a crew station (false).
  std::function<bool()> inGunnerView;
};
FixedGunAnimationServices& TheFixedGunAnimationServices();

// The inputs of a step of the aircraft: its engines, damage, view and warnings.
AnimationInputs GatherAnimationInputs(Aircraft& aircraft);

// One animation step of the stations; `cue` raises a sound cue for the aircraft (player only).
void AnimateStations(const AnimationInputs& in, const std::vector<AnimatedStation*>& stations,
                     const std::function<void(const char* cue)>& cue);
// The gun manager's step: the aircraft's inputs gathered, its cues raised on it.
void AnimateFixedGuns(Aircraft& aircraft, const std::vector<AnimatedStation*>& stations);

}  // namespace vrt
