// The pitch group: the altitude loop with its climb and descent stages, the angle-of-attack loop
// and the pitch loop, all with the elevator; and the pitch that brings an aircraft to an altitude.
#include <cmath>

#include "simlib/ai/autopilot/AutopilotInternal.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {
constexpr double kUnsetTime = 3137339579.0;
constexpr double kPi = 3.14159265358979323846;

double MaxAlpha_deg(const FlightData& fd) { return fd.flightModel ? fd.flightModel->stallAlpha_deg : 0.0; }
}  // namespace

double CalcPitchToAltitude_deg(double altitude_met, const FlightData& fd) {
  const double dz = Altitude_met(fd) - altitude_met;
  const double v = std::max(SpeedAtPercent_mps(fd, 50.0), 75.0);
  const double a = std::atan2(dz, 5.0 * v) * 180.0 / kPi;
  const double alpha = std::max(fd.alpha_deg, 0.0);
  const double b = a - alpha;
  const double roll = std::min(std::fabs(fd.autopilotSet.apBank_deg), 90.0);
  const double k = std::min(1.0 / std::cos(roll * kPi / 180.0), 2.0);
  const double low = -(MaxAlpha_deg(fd) + alpha) / 2.0;
  return std::min(std::max(k * b, low), 15.0);
}

double CalcAirshipPitchToAltitude_deg(double altitude_met, const FlightData& fd) {
  return std::clamp(std::atan2(Altitude_met(fd) - altitude_met, 1500.0) * 180.0 / kPi, -15.0, 15.0);
}

// ---- Altitude.

void AP_Altitude::SetDesiredAltitude(double altitude_met, double loopEffort, double rateBias_mps) {
  active = true;
  desAlt = std::clamp(altitude_met, 0.0, 30000.0);
  effort = loopEffort;
  altitudeRateBias = rateBias_mps;
  owner->alpha.Reset();
  owner->pitchLoop.Reset();
}

void AP_Altitude::LoadGainRecords() {
  owner->ascent.LoadGainRecords();
  owner->descent.LoadGainRecords();
}

void AP_Altitude::Init() {
  AP_Controller::Init();
  desAlt = altitudeRateBias = currAltitude = deltaAltitude = 0;
  descending = false;
  owner->ascent.Init();
  owner->descent.Init();
}

void AP_Altitude::Reset() {
  const double kept = effort;
  AP_Controller::Reset();
  effort = kept;
  desAlt = altitudeRateBias = 0;
}

void AP_Altitude::Update() {
  FlightData& f = fd();
  if (owner->IsAirship()) {
    owner->pitchLoop.SetDesiredPitch(CalcAirshipPitchToAltitude_deg(desAlt, f));
    owner->pitchLoop.Update();
    return;
  }
  currAltitude = Altitude_met(f);
  deltaAltitude = desAlt - currAltitude;
  descending = deltaAltitude < -1;
  if (descending) {
    owner->descent.SetTarget(desAlt, effort, altitudeRateBias);
    owner->descent.Update();
  } else {
    owner->ascent.SetTarget(desAlt, effort, altitudeRateBias);
    owner->ascent.Update();
  }
}

// ---- Climb and descent stages.

void AP_AltitudeStage::SetTarget(double altitude_met, double loopEffort, double rateBias_mps) {
  active = true;
  targetAltitude = std::clamp(altitude_met, 0.0, 30000.0);
  effort = loopEffort;
  altitudeRateBias = rateBias_mps;
  owner->alpha.Reset();
  owner->pitchLoop.Reset();
}

void AP_AltitudeStage::ClearStage() {
  altitudeGain = altitudeRateGain = pitchRateGain = altitudeRateBias = targetAltitude = 0;
  currAltitude = fullDeltaAltitude = deltaAltitude = currAltitudeRate = currPitch = currPitchRate = 0;
  altitudeFactor = altitudeRateFactor = pitchRateFactor = 0;
}

void AP_AltitudeStage::MeasureState() {
  const FlightData& f = fd();
  currAltitude = Altitude_met(f);
  currAltitudeRate = f.vel_world_ft.y * kMetresPerFoot;
  currPitch = owner->pitch();
  currPitchRate = owner->pitchRate_world();
  fullDeltaAltitude = targetAltitude - currAltitude;
}

void AP_Ascent::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->ascentRecords : nullptr, records);
}

void AP_Ascent::Init() {
  AP_Controller::Init();
  DeltaLimitUp = 25;
  altStallSafetyOn = true;
  ClearStage();
  handedToDescent = false;
  LoadGainRecords();
}

void AP_Ascent::Reset() {
  AP_Controller::Reset();
  altitudeRateBias = targetAltitude = 0;
}

void AP_Ascent::BlendGains() {
  if (settingsSource == 2) return;
  altitudeGain = 0.05;
  altitudeRateGain = -0.6;
  pitchRateGain = 1.2;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<AscentRecord>(fd(), records,
                          {{&altitudeGain, &AscentRecord::ag},
                           {&altitudeRateGain, &AscentRecord::arg},
                           {&pitchRateGain, &AscentRecord::prg}});
}

void AP_Ascent::Update() {
  FlightData& f = fd();
  MeasureState();
  if (fullDeltaAltitude < -1) {
    handedToDescent = true;
    owner->descent.Update();
    return;
  }
  handedToDescent = false;
  BlendGains();
  deltaAltitude = std::clamp(fullDeltaAltitude, -DeltaLimitUp, DeltaLimitUp);
  altitudeFactor = altitudeGain * deltaAltitude * effort;
  const FlightModel* fm = f.flightModel;
  if (deltaAltitude > 0.5 && !owner->altitudeGainScalingOff && fm && currAltitude > fm->MidAltitude_met()) {
    const double mid = fm->MidAltitude_met(), high = fm->HighAltitude_met();
    const double x = high > mid ? std::clamp((currAltitude - mid) / (high - mid), 0.0, 1.0) : 1.0;
    const double g = (1.0 - std::cos(kPi * x)) / 2.0;
    const double k = std::pow(f.densityRatio, 3.0 * g);
    if (k < 1.0) altitudeFactor *= k;
  }
  if (ap::AdaptToDamage()) altitudeFactor *= WingHealth(f);
  altitudeRateFactor = (currAltitudeRate + altitudeRateBias) * altitudeRateGain;
  pitchRateFactor = pitchRateGain * currPitchRate;
  controlMove_frac = altitudeFactor + altitudeRateFactor + pitchRateFactor;
  if (altStallSafetyOn) {
    const double amax = MaxAlpha_deg(f);
    if (f.alpha_deg > amax)
      controlMove_frac = -1;
    else if (f.alpha_deg > amax - 3.0)
      controlMove_frac = std::min({altitudeRateFactor + pitchRateFactor, controlMove_frac, 0.0});
  }
  if (OutputUsable("AP_Ascent")) MoveElevator();
}

// ---- Descent.

void AP_Descent::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->descentRecords : nullptr, records);
}

void AP_Descent::Init() {
  AP_Controller::Init();
  DeltaLimitDown = 100;
  ClearStage();
  lastRunTime = kUnsetTime;
  gainRamp = 1;
  LoadGainRecords();
}

void AP_Descent::Reset() {
  AP_Controller::Reset();
  targetAltitude = 0;
}

void AP_Descent::BlendGains() {
  if (settingsSource == 2) return;
  altitudeGain = 0.0125;
  altitudeRateGain = -0.2751;
  pitchRateGain = 0.3;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<DescentRecord>(fd(), records,
                           {{&altitudeGain, &DescentRecord::ag},
                            {&altitudeRateGain, &DescentRecord::arg},
                            {&pitchRateGain, &DescentRecord::prg}});
}

void AP_Descent::Update() {
  BlendGains();
  FlightData& f = fd();
  const double now = TheObjectWorld().gameClock;
  if (rampOn) {
    if (lastRunTime != now - kWorldStep)
      gainRamp = 0.1;
    else
      gainRamp = std::min(gainRamp + 0.045 * kWorldStep, 1.0);
    lastRunTime = now;
  } else {
    gainRamp = 1;
  }
  MeasureState();
  deltaAltitude = std::max(fullDeltaAltitude, -DeltaLimitDown);
  altitudeFactor = deltaAltitude * altitudeGain * effort * gainRamp;
  if (ap::AdaptToDamage()) altitudeFactor *= WingHealth(f);
  altitudeRateFactor = (currAltitudeRate + altitudeRateBias) * altitudeRateGain;
  pitchRateFactor = pitchRateGain * currPitchRate;
  controlMove_frac = altitudeFactor + altitudeRateFactor + pitchRateFactor;
  if (OutputUsable("AP_Descent")) MoveElevator();
}

// ---- Angle of attack.

void AP_Alpha::SetDesiredAlpha(double alpha_deg, double loopEffort, double) {
  active = true;
  desAlpha = std::clamp(alpha_deg, -45.0, 45.0);
  effort = loopEffort;
  owner->altitude.Reset();
  owner->pitchLoop.Reset();
}

void AP_Alpha::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->alphaRecords : nullptr, records);
}

void AP_Alpha::Init() {
  AP_Controller::Init();
  alphaGain = alphaRateGain = pitchRateGain = 0;
  desAlpha = currAlpha = deltaAlpha = deltaAlpha_clamped = currAlphaRate = currPitch = currPitchRate = 0;
  alphaFactor = alphaRateFactor = pitchRateFactor = 0;
  LoadGainRecords();
}

void AP_Alpha::Reset() {
  AP_Controller::Reset();
  desAlpha = 0;
}

void AP_Alpha::BlendGains() {
  if (settingsSource == 2) return;
  alphaGain = 0.1;
  alphaRateGain = -0.1;
  pitchRateGain = 0.1;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<AlphaRecord>(fd(), records,
                         {{&alphaGain, &AlphaRecord::ag},
                          {&alphaRateGain, &AlphaRecord::arg},
                          {&pitchRateGain, &AlphaRecord::prg}});
}

void AP_Alpha::Update() {
  if (owner->IsAirship()) return;
  BlendGains();
  FlightData& f = fd();
  currAlpha = f.alpha_deg;
  currAlphaRate = ap::DegreesPerSecond(f.alphaRate);
  currPitch = owner->pitch();
  currPitchRate = owner->pitchRate_world();
  deltaAlpha = desAlpha - currAlpha;
  deltaAlpha_clamped = std::clamp(deltaAlpha, -2.0, 2.0);
  alphaFactor = deltaAlpha_clamped * alphaGain * effort;
  const FlightModel* fm = f.flightModel;
  if (deltaAlpha_clamped > 0.5 && !owner->altitudeGainScalingOff && fm) {
    const double alt = Altitude_met(f), sigma = f.densityRatio;
    if (alt > fm->HighAltitude_met())
      alphaFactor *= sigma * sigma * sigma;
    else if (alt > fm->MidAltitude_met())
      alphaFactor *= sigma * sigma;
  }
  if (ap::AdaptToDamage()) alphaFactor *= WingHealth(f);
  alphaRateFactor = alphaRateGain * currAlphaRate;
  pitchRateFactor = pitchRateGain * currPitchRate;
  controlMove_frac = alphaFactor + alphaRateFactor + pitchRateFactor;
  if (OutputUsable("AP_Alpha")) MoveElevator();
}

// ---- Pitch.

void AP_Pitch::SetDesiredPitch(double pitch_deg) {
  active = true;
  mode = 1;
  targetPitch = WrapAngle180(pitch_deg);
  targetElevation = 0;
  rateFeedForward_dps = 0;
  effort = 1.0;
  stallSafetyOn = false;
  owner->alpha.Reset();
  owner->altitude.Reset();
}

void AP_Pitch::SetDesiredElevation(double elevation_deg) {
  active = true;
  mode = 0;
  targetElevation = WrapAngle180(elevation_deg);
  targetPitch = 0;
  rateFeedForward_dps = 0;
  effort = 1.0;
  stallSafetyOn = false;
  owner->alpha.Reset();
  owner->altitude.Reset();
}

void AP_Pitch::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->pitchRecords : nullptr, records);
}

void AP_Pitch::Init() {
  AP_Controller::Init();
  mode = -1;
  pitchDeltaLimit = 15;
  pitchGain = pitchRateGain = 0;
  stallSafetyOn = false;
  targetPitch = targetElevation = targetElevation_clamped = rateFeedForward_dps = 0;
  currPitch = currPitchRate = pitchFactor = pitchRateFactor = saferControlMove = 0;
  noseMustGoDown = noseMustNotGoUp = false;
  LoadGainRecords();
}

void AP_Pitch::Reset() {
  AP_Controller::Reset();
  mode = -1;
  targetPitch = targetElevation = rateFeedForward_dps = 0;
  stallSafetyOn = false;
}

void AP_Pitch::BlendGains() {
  if (settingsSource == 2) return;
  pitchGain = 0.13;
  pitchRateGain = 0.1;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<PitchRecord>(fd(), records,
                         {{&pitchGain, &PitchRecord::pg}, {&pitchRateGain, &PitchRecord::prg}});
}

void AP_Pitch::Update() {
  BlendGains();
  FlightData& f = fd();
  currPitch = owner->pitch();
  currPitchRate = ap::DegreesPerSecond(f.angRates_rad.x);
  const APAttitude att(owner->pitch(), owner->roll(), 0.0);
  double unused;
  if (mode == 1)
    att.WorldToBody(targetPitch, 0.0, targetElevation, unused);
  else
    att.BodyToWorld(targetElevation, 0.0, targetPitch, unused);
  targetElevation_clamped = std::clamp(targetElevation, -pitchDeltaLimit, pitchDeltaLimit);
  pitchFactor = targetElevation_clamped * pitchGain * effort;
  if (ap::AdaptToDamage()) pitchFactor *= WingHealth(f) / std::max(ElevatorHealth(f), 0.1);
  pitchRateFactor = (currPitchRate + rateFeedForward_dps) * pitchRateGain;
  controlMove_frac = pitchFactor + pitchRateFactor;
  noseMustGoDown = noseMustNotGoUp = false;
  saferControlMove = 0;
  if (!owner->IsAirship() && stallSafetyOn) {
    const double amax = MaxAlpha_deg(f);
    if (f.alpha_deg > amax) {
      saferControlMove = -1;
      controlMove_frac = -1;
      noseMustGoDown = true;
    } else if (f.alpha_deg > amax - 3.0) {
      saferControlMove = std::min(pitchRateFactor, controlMove_frac);
      controlMove_frac = std::min(saferControlMove, 0.0);
      noseMustNotGoUp = true;
    }
  }
  if (OutputUsable("AP_Pitch")) MoveElevator();
}

}  // namespace vrt
