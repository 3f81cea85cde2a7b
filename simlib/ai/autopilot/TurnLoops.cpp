// The roll and yaw groups: bank, heading and track with the ailerons, yaw and turn coordination
// with the rudder.
#include <cmath>

#include "simlib/ai/autopilot/AutopilotInternal.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/MathUtil.h"

namespace vrt {

namespace {

// A target that has taken a side behind the aircraft keeps it while it crosses the tail.
double NoFlipAcrossTheTail(double previous, double azimuth) {
  if (previous < -135 && azimuth > 135) return -179.9;
  if (previous > 135 && azimuth < -135) return 179.9;
  return azimuth;
}

}  // namespace

// ---- Bank.

void AP_Roll::SetDesiredRoll(double bank_deg) {
  active = true;
  desRoll = WrapAngle180(bank_deg);
  effort = 1.0;
  owner->heading.Reset();
}

void AP_Roll::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->rollRecords : nullptr, records);
}

void AP_Roll::Init() {
  AP_Controller::Init();
  rollGain = rollRateGain = desRoll = currRoll = deltaRoll = currRollRate = rollFactor = rollRateFactor = 0;
  LoadGainRecords();
}

void AP_Roll::Reset() {
  AP_Controller::Reset();
  desRoll = 0;
}

void AP_Roll::BlendGains() {
  if (settingsSource == 2) return;
  rollGain = -1.0;
  rollRateGain = 0.4;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<RollRecord>(fd(), records, {{&rollGain, &RollRecord::rg}, {&rollRateGain, &RollRecord::rrg}});
}

void AP_Roll::Update() {
  if (owner->IsAirship()) return;
  BlendGains();
  currRoll = owner->roll();
  deltaRoll = WrapAngle180(desRoll - currRoll);
  currRollRate = owner->rollRate_world();
  rollFactor = rollGain * deltaRoll * effort;
  if (ap::AdaptToDamage()) rollFactor /= std::max(AileronHealth(fd()), 0.1);
  rollRateFactor = rollRateGain * currRollRate;
  controlMove_frac = rollFactor + rollRateFactor;
  if (OutputUsable("AP_Roll")) MoveAilerons();
}

// ---- Yaw.

void AP_Yaw::SetDesiredYaw(double heading_deg, double loopEffort) {
  active = true;
  mode = 1;
  desHdg = WrapAngle360(heading_deg);
  desAzi = 0;
  effort = loopEffort;
  owner->coordination.Reset();
  owner->heading.Reset();
}

void AP_Yaw::SetDesiredAzimuth(double azimuth_deg, double) {
  active = true;
  mode = 0;
  desAzi = WrapAngle180(azimuth_deg);
  effort = 1.0;
  owner->coordination.Reset();
  owner->heading.Reset();
}

void AP_Yaw::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->yawRecords : nullptr, records);
}

void AP_Yaw::Init() {
  AP_Controller::Init();
  mode = 0;
  yawDeltaLimit_deg = 15;
  yawGain = yawRateGain = desHdg = desAzi = prevDesAzi = currYawRate_dps = yawFactor = yawRateFactor = 0;
  LoadGainRecords();
}

void AP_Yaw::BlendGains() {
  if (settingsSource == 2) return;
  yawGain = 1.4;
  yawRateGain = -1.75;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<YawRecord>(fd(), records, {{&yawGain, &YawRecord::yg}, {&yawRateGain, &YawRecord::yrg}});
}

void AP_Yaw::Update() {
  BlendGains();
  desAzi = NoFlipAcrossTheTail(prevDesAzi, desAzi);
  prevDesAzi = desAzi;
  const APAttitude att = owner->Attitude();
  double unused;
  if (mode == 1)
    att.WorldToBody(owner->pitch(), desHdg, unused, desAzi);
  else
    att.BodyToWorld(0.0, desAzi, unused, desHdg);
  const double limit = yawDeltaLimit_deg * effort;
  const double azimuth = std::clamp(desAzi, -limit, limit);
  FlightData& f = fd();
  currYawRate_dps = ap::DegreesPerSecond(f.angRates_rad.y);
  yawFactor = yawGain * azimuth;
  if (ap::AdaptToDamage()) yawFactor /= std::max(RudderHealth(f), 0.1);
  yawRateFactor = yawRateGain * currYawRate_dps;
  controlMove_frac = yawRateFactor + yawFactor;
  if (OutputUsable("AP_Yaw")) MoveRudder();
}

// ---- Turn coordination.

void AP_Coordination::Engage(bool crossWind) { EngageWithSlip(0.0, crossWind); }

void AP_Coordination::EngageWithSlip(double slip_deg, bool crossWind) {
  active = true;
  desSlip = slip_deg;
  effort = 1.0;
  crossWindOn = crossWind;
  owner->headingByRudder = false;
  owner->yaw.Reset();
}

void AP_Coordination::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->coordinationRecords : nullptr, records);
}

void AP_Coordination::Init() {
  AP_Controller::Init();
  attitudeGain = rateGain = desSlip = currAttitude = deltaAttitude = currRate = 0;
  attitudeFactor = rateFactor = crossWindFactor = 0;
  crossWindOn = false;
  LoadGainRecords();
}

void AP_Coordination::BlendGains() {
  if (settingsSource == 2) return;
  // A type without coordination records gets gains that hold the stand-in host's aircraft: ten
  // times these drive a rudder limit cycle, which no bank or heading test flown on them survives.
  attitudeGain = -0.05;
  rateGain = 0.02;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<CoordinationRecord>(
      fd(), records, {{&attitudeGain, &CoordinationRecord::bg}, {&rateGain, &CoordinationRecord::brg}});
}

void AP_Coordination::Update() {
  BlendGains();
  FlightData& f = fd();
  currAttitude = ap::DegreesPerSecond(f.beta_rad);
  deltaAttitude = WrapAngle180(desSlip - currAttitude);
  currRate = ap::DegreesPerSecond(f.betaRate);
  attitudeFactor = attitudeGain * deltaAttitude * effort;
  rateFactor = rateGain * currRate;
  crossWindFactor = 0;
  const double airspeed = f.trueAirspeed_fps * kMetresPerFoot;
  if (crossWindOn && GlobalBuildCfg().crossWindAdjust.IsTrue() && airspeed > 0)
    crossWindFactor = -(f.windBody_fps.x * kMetresPerFoot) * 31.86 / airspeed;
  if (ap::AdaptToDamage()) {
    const double h = std::max(RudderHealth(f), 0.1);
    attitudeFactor /= h;
    crossWindFactor /= h;
  }
  controlMove_frac = attitudeFactor + rateFactor + crossWindFactor;
  if (OutputUsable("AP_Coordination")) MoveRudder();
}

// ---- Heading and track.

void AP_Heading::Engaged(double loopEffort, bool rudderMode, bool coordinate) {
  active = true;
  rateFeedForward_dps = 0;
  effort = loopEffort;
  owner->headingByRudder = owner->IsAirship() || rudderMode;
  owner->yaw.Reset();
  if (owner->headingByRudder) {
    owner->coordination.Reset();
  } else {
    owner->coordination.Engage(coordinate);
    owner->rollLoop.Reset();
  }
}

void AP_Heading::SetDesiredHeading(double heading_deg, double loopEffort, bool rudderMode, bool coordinate) {
  mode = 1;
  desiredHeading = WrapAngle360(heading_deg);
  desiredAzimuth = 0;
  tgtLead = 0;
  desiredPos = desiredDirection = KdVec3{};
  onBeam = false;
  Engaged(loopEffort, rudderMode, coordinate);
}

void AP_Heading::SetDesiredAzimuth(double azimuth_deg, double loopEffort, bool rudderMode, bool coordinate) {
  mode = 0;
  desiredAzimuth = WrapAngle180(azimuth_deg);
  desiredHeading = 0;
  tgtLead = 0;
  desiredPos = desiredDirection = KdVec3{};
  onBeam = false;
  Engaged(loopEffort, rudderMode, coordinate);
}

void AP_Heading::SetDesiredTrack(const KdVec3& point, const KdVec3& direction, double lead_met,
                                 double loopEffort, bool rudderMode, bool coordinate) {
  const auto same = [](const KdVec3& a, const KdVec3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  };
  // The same track given again keeps its capture.
  const bool sameTrack = active && mode == 3 && same(point, desiredPos) &&
                         same(direction, desiredDirection) && lead_met == tgtLead;
  if (!sameTrack) onBeam = false;
  mode = 3;
  desiredPos = point;
  desiredDirection = direction;
  tgtLead = lead_met;
  desiredHeading = desiredAzimuth = 0;
  Engaged(loopEffort, rudderMode, coordinate);
}

void AP_Heading::UpdateTrack() {
  const KdVec3 p = fd().GetPosition_met();
  s = (p.x - desiredPos.x) * desiredDirection.x + (p.z - desiredPos.z) * desiredDirection.z;
  const auto along = [&](double d) {
    return KdVec3{desiredPos.x + d * desiredDirection.x, desiredPos.y + d * desiredDirection.y,
                  desiredPos.z + d * desiredDirection.z, desiredPos.w + d * desiredDirection.w};
  };
  closestPt = along(s);
  leadPt = along(s + tgtLead);
  desiredHeading = std::atan2(leadPt.x - p.x, leadPt.z - p.z) * 180.0 / 3.14159265358979323846;
  double unused;
  APAttitude(owner->pitch(), owner->roll(), currHeading)
      .WorldToBody(owner->pitch(), desiredHeading, unused, desiredAzimuth);
}

void AP_Heading::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->headingRecords : nullptr, records);
}

void AP_Heading::Init() {
  AP_Controller::Init();
  effort = 0.75;
  headingDeltaLimit = 15;
  headingGain = headingRateGain = rollRateGain = 0;
  prevDesiredAzimuth = currHeading = currHeadingRate = desiredAzimuth_clamped = currRollRate = tgtLead = 0;
  headingFactor = pitchEffortFactor = positiveFactors = positiveFactorLimit = clampedPositiveFactors = 0;
  headingRateFactor = rollRateFactor = s = 0;
  closestPt = leadPt = KdVec3{};
  onBeam = false;
  LoadGainRecords();
}

void AP_Heading::Reset() {
  AP_Controller::Reset();
  mode = -1;
  desiredHeading = desiredAzimuth = rateFeedForward_dps = 0;
  desiredPos = desiredDirection = KdVec3{};
  effort = 0.75;
}

void AP_Heading::BlendGains() {
  if (settingsSource == 2) return;
  headingGain = 0.35;
  headingRateGain = -0.6;
  rollRateGain = 0.15;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<HeadingRecord>(fd(), records,
                           {{&headingGain, &HeadingRecord::hg},
                            {&headingRateGain, &HeadingRecord::hrg},
                            {&rollRateGain, &HeadingRecord::rrg}});
}

void AP_Heading::Update() {
  BlendGains();
  currHeading = owner->headingNose();
  if (mode == 3) UpdateTrack();
  if (owner->headingByRudder) {
    AP_Yaw& y = owner->yaw;
    y.mode = mode;
    y.desHdg = desiredHeading;
    y.desAzi = desiredAzimuth;
    y.Update();
    return;
  }
  const APAttitude att = owner->Attitude();
  double unused;
  if (mode == 1)
    att.WorldToBody(owner->pitch(), desiredHeading, unused, desiredAzimuth);
  else
    att.BodyToWorld(0.0, desiredAzimuth, unused, desiredHeading);
  desiredAzimuth = NoFlipAcrossTheTail(prevDesiredAzimuth, desiredAzimuth);
  prevDesiredAzimuth = desiredAzimuth;
  const double limit = headingDeltaLimit * effort;
  desiredAzimuth_clamped = std::clamp(desiredAzimuth, -limit, limit);
  FlightData& f = fd();
  // On a track the rate term damps the turning of the flight path, the thing the track steers.
  // The nose's own yaw rate there is mostly adverse yaw from the ailerons and the swing of gusts;
  // fed back into the ailerons it makes a slow aircraft's approach swing more each time.
  currHeadingRate = mode == 3 ? owner->trackRate_world() : ap::DegreesPerSecond(f.angRates_rad.y);
  currRollRate = ap::DegreesPerSecond(f.angRates_rad.z);
  headingFactor = headingGain * desiredAzimuth_clamped;
  const double q = ap::DegreesPerSecond(f.angRates_rad.x);
  pitchEffortFactor = 1.0 - (q / 20.0) * (std::fabs(Aileron_pct(f)) / 62.5);
  positiveFactors = headingFactor * std::max(pitchEffortFactor, 1.0);
  // A limit below 0 would turn the command round: a hard pull with full aileron gets no heading
  // term at all instead.
  positiveFactorLimit = std::max(headingGain * headingDeltaLimit * effort * pitchEffortFactor, 0.0);
  clampedPositiveFactors = std::clamp(positiveFactors, -positiveFactorLimit, positiveFactorLimit);
  headingRateFactor = (currHeadingRate + rateFeedForward_dps) * headingRateGain;
  rollRateFactor = rollRateGain * currRollRate;
  controlMove_frac = clampedPositiveFactors + headingRateFactor + rollRateFactor;
  if (OutputUsable("AP_Heading")) MoveAilerons();
  if (mode == 3 && !onBeam && std::fabs(desiredAzimuth) < 1 && std::fabs(owner->roll()) < 3) onBeam = true;
}

}  // namespace vrt
