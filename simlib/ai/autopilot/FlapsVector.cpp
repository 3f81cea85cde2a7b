// The flaps by speed, and steering at a direction through the heading and pitch loops.
#include <cmath>

#include "simlib/ai/autopilot/AutopilotInternal.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/MathUtil.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

// ---- Flaps.

void AP_Flaps::SetFlaps_frac(double fraction) {
  if (!flapsSystem) return;
  active = true;
  desiredNotch = static_cast<int32_t>(flapsSystem->positionCount * std::clamp(fraction, 0.0, 1.0));
  LimitBySpeed();
}

void AP_Flaps::LimitBySpeed() {
  if (!flapsSystem) return;
  const FlightData& f = fd();
  const double vs = StallSpeed_mps(f), v = f.trueAirspeed_fps * kMetresPerFoot;
  const int n = flapsSystem->positionCount;
  const int allowed = static_cast<int>(InterpClamped(v, 1.3 * vs, 1.075 * vs, 0.0, n - 1) + 0.5);
  allowedNotch = std::min(allowed, desiredNotch);
}

void AP_Flaps::Init() {
  AP_Controller::Init();
  desiredNotch = allowedNotch = 0;
  flapsSystem = nullptr;
  const FlightModel* fm = fd().flightModel;
  if (fm && fm->hasFlaps)
    for (const FlapSystem& s : fm->flapSystems)
      if (s.type == 1) {
        flapsSystem = &s;
        break;
      }
}

void AP_Flaps::Reset() {
  AP_Controller::Reset();
  desiredNotch = allowedNotch = 0;
  if (flapsSystem) SetFlaps(fd(), 0);
}

void AP_Flaps::Update() {
  if (!flapsSystem) return;
  LimitBySpeed();
  SetFlaps(fd(), allowedNotch);
}

// ---- Vector steering.

void AP_Vector::SetVector(double pitch_deg, double heading_deg, bool addAlpha, bool rudderMode,
                          bool limitClimb) {
  desPitch = pitch_deg;
  desHeading = heading_deg;
  const APAttitude att = owner->Attitude();
  double unused;
  att.WorldToBody(pitch_deg, heading_deg, unused, desAzimuth);
  // Taken at the aircraft's own heading, so that the elevation does not depend on how far the
  // direction lies to the side.
  att.WorldToBody(pitch_deg, owner->headingNose(), desElevation, unused);
  SetBodyVector(desElevation, desAzimuth, addAlpha, rudderMode, limitClimb);
}

void AP_Vector::SetBodyVector(double elevation_deg, double azimuth_deg, bool addAlpha, bool rudderMode,
                              bool limitClimb) {
  desAzimuth = azimuth_deg;
  owner->heading.SetDesiredAzimuth(azimuth_deg, 1.0, rudderMode, false);
  desElevation = elevation_deg + (addAlpha ? fd().alpha_deg : 0.0);
  climbLimited = limitClimb && LimitClimb();
  owner->pitchLoop.SetDesiredElevation(limitClimb ? safestElevation : desElevation);
  const double now = TheObjectWorld().gameClock;
  if (climbLimited) lastLimitedTime = now;
  lastSetTime = now;
}

bool AP_Vector::LimitClimb() {
  stallSafetyElevation = aoaSafetyElevation = 90;
  const FlightData& f = fd();
  stallDangerLevel = StallDangerNow(f);
  if (stallDangerLevel > 0) {
    const double floor = -owner->pitchLoop.pitchDeltaLimit;
    stallSafetyElevation = stallDangerLevel < 0.2
                               ? InterpClamped(stallDangerLevel, 0.0, 0.2, desElevation, 0.0)
                               : InterpClamped(stallDangerLevel, 0.2, 1.0, 0.0, floor);
  } else {
    const double amax = f.flightModel ? f.flightModel->stallAlpha_deg : 0.0;
    aoaSafetyElevation = (amax - f.alpha_deg) / 0.5;
  }
  safestElevation = std::min({desElevation, aoaSafetyElevation, stallSafetyElevation});
  return safestElevation != desElevation;
}

void AP_Vector::Init() {
  AP_Controller::Init();
  desPitch = desHeading = desElevation = desAzimuth = 0;
  stallDangerLevel = stallSafetyElevation = aoaSafetyElevation = safestElevation = lastSetTime = 0;
  climbLimited = false;
  lastLimitedTime = -1;
}

}  // namespace vrt
