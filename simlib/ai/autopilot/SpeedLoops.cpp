// The speed group: holding an airspeed, keeping station on another aircraft and flying an
// approach line, all with the throttle.
#include <cmath>
#include <set>
#include <string>

#include "simlib/ai/autopilot/AutopilotInternal.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"

namespace vrt {

namespace {

double FloorSpeed(const FlightData& fd, int32_t stallSafetyOff) {
  if (stallSafetyOff == 1) return StallSpeed_mps(fd);
  if (stallSafetyOff == 2) return SlowSafeSpeed_mps(fd);
  return 0.0;
}

}  // namespace

// ---- Speed.

void AP_Speed::SetDesiredSpeed(double speed_mps) {
  active = true;
  desSpeed = std::clamp(speed_mps, 0.0, 1000.0);
  effort = 1.0;
  owner->range.Reset();
  owner->glideSlope.Reset();
}

void AP_Speed::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->speedRecords : nullptr, records);
}

void AP_Speed::Init() {
  AP_Controller::Init();
  stallSafetyOff = 2;
  desSpeed = currSpeed = deltaSpeed = currSpeedRate = speedFactor = speedRateFactor = 0;
  speedGain = speedRateGain = 0;
  planeSpeedMode = false;
  LoadGainRecords();
}

void AP_Speed::Reset() {
  AP_Controller::Reset();
  desSpeed = 0;
}

void AP_Speed::BlendGains() {
  if (settingsSource == 2) return;
  const bool ww2 = GlobalBuildCfg().WWII.IsTrue();
  speedGain = ww2 ? 0.0025 : 0.00625;
  speedRateGain = ww2 ? -0.02 : -0.0625;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<SpeedRecord>(fd(), records,
                         {{&speedGain, &SpeedRecord::sg}, {&speedRateGain, &SpeedRecord::srg}});
}

void AP_Speed::Update() {
  FlightData& f = fd();
  if (desSpeed == 0) {
    MoveThrottleToward_pct(f, 0.0, 100.0);
    return;
  }
  BlendGains();
  const double target = std::max(desSpeed, FloorSpeed(f, stallSafetyOff));
  if (planeSpeedMode)
    currSpeed = std::hypot(f.velRelWind_physics_ft.x, f.velRelWind_physics_ft.y) * kMetresPerFoot;
  else
    currSpeed = f.trueAirspeed_fps * kMetresPerFoot;
  deltaSpeed = target - currSpeed;
  currSpeedRate = owner->speedRate();
  speedFactor = speedGain * deltaSpeed * effort;
  speedRateFactor = speedRateGain * currSpeedRate;
  controlMove_frac = speedFactor + speedRateFactor;
  if (OutputUsable("AP_Speed")) MoveThrottle();
}

// ---- Range keeping.

void AP_Range::SetTarget(Aircraft* targetAircraft, const KdVec3& stationOffset) {
  active = true;
  target = targetAircraft;
  offset = stationOffset;
  effort = 1.0;
  owner->speed.Reset();
  owner->glideSlope.Reset();
}

void AP_Range::LoadGainRecords() {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  ap::LoadGrid(a ? &a->rangeRecords : nullptr, records);
}

void AP_Range::Init() {
  AP_Controller::Init();
  stallSafetyOff = 2;
  tgtpos = KdVec3{};
  tgtSpeed = tgtActualRange = 0;
  rangeGain = rangeRateGain = speedRateGain = 0;
  prevRange = prevSpeed = kNoPreviousSample;
  currRange = currRangeRate = currSpeed = currSpeedRate = 0;
  rangeFactor = rangeRateFactor = speedRateFactor = 0;
  LoadGainRecords();
}

void AP_Range::Reset() {
  AP_Controller::Reset();
  target = nullptr;
  offset = KdVec3{};
  prevRange = prevSpeed = kNoPreviousSample;
}

void AP_Range::BlendGains() {
  if (settingsSource == 2) return;
  rangeGain = 1.0;
  rangeRateGain = 12.0;
  speedRateGain = -40.0;
  if (!ap::BlendFromRecords(settingsSource, records)) return;
  ap::Blend<RangeRecord>(fd(), records,
                         {{&rangeGain, &RangeRecord::rg},
                          {&rangeRateGain, &RangeRecord::rrg},
                          {&speedRateGain, &RangeRecord::srg}});
}

void AP_Range::Update() {
  BlendGains();
  if (!target || !target->fd) return;
  FlightData& f = fd();
  const FlightData& t = *target->fd;
  const KdVec3 own = f.GetPosition_met();
  const KdVec3 tp = t.GetPosition_met();
  tgtSpeed = t.trueAirspeed_fps * kMetresPerFoot;
  tgtActualRange = std::sqrt((tp.x - own.x) * (tp.x - own.x) + (tp.y - own.y) * (tp.y - own.y) +
                             (tp.z - own.z) * (tp.z - own.z));
  const double track = std::atan2(t.vel_world_ft.x, t.vel_world_ft.z);
  const double c = std::cos(track), sn = std::sin(track);
  // Right, up, forward of the target's track as east, up, north.
  tgtpos =
      KdVec3{tp.x + offset.x * c + offset.z * sn, tp.y + offset.y, tp.z - offset.x * sn + offset.z * c, 0.0};
  const double dx = tgtpos.x - own.x, dz = tgtpos.z - own.z;
  const APAttitude att = owner->Attitude();
  // |d| times the cosine to the nose: the distance of the station ahead of the nose.
  currRange = dx * att.forward.x + dz * att.forward.z;
  if (GlobalBuildCfg().AP_Range_should_use_spaceSpeed_not_airSpeed.IsTrue())
    currSpeed = std::sqrt(f.vel_world_ft.x * f.vel_world_ft.x + f.vel_world_ft.y * f.vel_world_ft.y +
                          f.vel_world_ft.z * f.vel_world_ft.z) *
                kMetresPerFoot;
  else
    currSpeed = f.trueAirspeed_fps * kMetresPerFoot;
  currRangeRate = currSpeedRate = 0;
  if (prevRange != kNoPreviousSample) {
    currRangeRate = (currRange - prevRange) / kWorldStep;
    currSpeedRate = (currSpeed - prevSpeed) / kWorldStep;
  }
  rangeFactor = rangeGain * currRange;
  rangeRateFactor = rangeRateGain * currRangeRate;
  speedRateFactor = speedRateGain * currSpeedRate;
  controlMove_frac = (rangeFactor + rangeRateFactor + speedRateFactor) / 100.0;
  if (FloorSpeed(f, stallSafetyOff) > currSpeed && controlMove_frac < 0) controlMove_frac = 0;
  if (OutputUsable("AP_Range")) MoveThrottle();
  prevRange = currRange;
  prevSpeed = currSpeed;
}

// ---- Glide slope.

bool AP_GlideSlope::SetSlope(const KdVec3& aim, const KdVec3& direction) {
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  // Gains used as a trainer set them need no record: that is how the record is made.
  if (settingsSource != 2 && (!a || !a->glideSlope.read)) {
    // One line per aircraft type and library: every aircraft of a type lacks the same record.
    struct GlideSlopeReports : std::set<std::string> {};
    std::set<std::string>& reported = CurrentLibraryState<GlideSlopeReports>();
    const FlightModel* fm = fd().flightModel;
    const std::string type = fm ? fm->aircraftName.CStr() : "";
    if (reported.insert(type).second) {
      KdString line = "AP_GlideSlope::SetSlope: no GlideSlope record for ";
      line += type.c_str();
      line += "; the glide slope is not flown";
      MissionLog().Error(line);
    }
    return false;
  }
  active = true;
  aimPoint = aim;
  slopeDirection = direction;
  effort = 1.0;
  owner->altitude.Reset();
  owner->speed.Reset();
  owner->range.Reset();
  return true;
}

void AP_GlideSlope::UpdateTarget(const KdVec3& p) {
  touchdownRange = (p.x - aimPoint.x) * slopeDirection.x + (p.z - aimPoint.z) * slopeDirection.z;
  targetPosn =
      KdVec3{aimPoint.x + touchdownRange * slopeDirection.x, aimPoint.y + touchdownRange * slopeDirection.y,
             aimPoint.z + touchdownRange * slopeDirection.z, aimPoint.w + touchdownRange * slopeDirection.w};
  if (!followBelowAim && targetPosn.y < aimPoint.y) targetPosn.y = aimPoint.y;
}

double AP_GlideSlope::LineAltitudeRate(const KdVec3& velocity_mps) const {
  // The target moves along the line as fast as the aircraft runs along its horizontal track;
  // held at the aim point's height it does not move.
  if (!followBelowAim && targetPosn.y <= aimPoint.y) return 0.0;
  const double along = velocity_mps.x * slopeDirection.x + velocity_mps.z * slopeDirection.z;
  return along * slopeDirection.y;
}

void AP_GlideSlope::Init() {
  AP_Controller::Init();
  altitudeGain = altitudeRateGain = speedRateGain = 0;
  currAltitude = deltaAltitude = currAltitudeRate = lineAltitudeRate = 0;
  altitudeFactor = altitudeRateFactor = speedRateFactor = 0;
  aimPoint = slopeDirection = targetPosn = KdVec3{};
  touchdownRange = -99;
  followBelowAim = false;
}

void AP_GlideSlope::Reset() {
  AP_Controller::Reset();
  aimPoint = slopeDirection = KdVec3{};
}

void AP_GlideSlope::BlendGains() {
  if (settingsSource == 2) return;
  const AutopilotSettings* a = ap::AutopilotOf(fd());
  if (!a) return;
  altitudeGain = a->glideSlope.ag;
  altitudeRateGain = a->glideSlope.arg;
  speedRateGain = a->glideSlope.srg;
}

void AP_GlideSlope::Update() {
  if (owner->IsAirship()) return;
  BlendGains();
  FlightData& f = fd();
  const KdVec3 p = f.GetPosition_met();
  UpdateTarget(p);
  currAltitude = p.y;
  currAltitudeRate = f.vel_world_ft.y * kMetresPerFoot;
  deltaAltitude = targetPosn.y - currAltitude;
  // The rate term damps the climb or sink relative to the line's own: damping the aircraft's
  // whole sink rate would hold it above the line by the gains' ratio times the line's sink.
  lineAltitudeRate = LineAltitudeRate(f.vel_world_ft * kMetresPerFoot);
  altitudeFactor = altitudeGain * deltaAltitude * effort;
  altitudeRateFactor = altitudeRateGain * (currAltitudeRate - lineAltitudeRate);
  speedRateFactor = speedRateGain * owner->speedRate();
  controlMove_frac = (altitudeFactor + altitudeRateFactor + speedRateFactor) / 100.0;
  if (OutputUsable("AP_GlideSlope")) MoveThrottle();
}

}  // namespace vrt
