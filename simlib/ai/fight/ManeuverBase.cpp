// The pieces every manoeuvre shares: the common start, the time limit, the recovery to level
// flight with the flight model given back, the altitude hold, and the steering directions.
#include <cmath>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/Realism.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDeg = 57.29577951308232;
constexpr double kNoLimit = 3.4028234663852886e38;

bool PlayerFlying(const TacticsA2ABase& t) { return t.own->IsPlayer() && t.own->fd->playerHasControls != 0; }

KdVec3 WorldVector(double depression_deg, double heading_deg) {
  const double d = depression_deg / kDeg, h = heading_deg / kDeg;
  return KdVec3::FromXYZ(std::sin(h) * std::cos(d), -std::sin(d), std::cos(h) * std::cos(d));
}
double ElevationOf(const KdVec3& v) { return std::atan2(v.y, std::hypot(v.x, v.z)) * kDeg; }
double AzimuthOf(const KdVec3& v) { return std::atan2(v.x, v.z) * kDeg; }

}  // namespace

SteerDirection SteerDirection::FromWorld(const KdMatrix4& orientation, double depression_deg,
                                         double heading_deg) {
  SteerDirection d;
  d.depression_deg = depression_deg;
  d.heading_deg = heading_deg;
  const KdVec3 forward = orientation.RotateByColumns(KdVec3::FromXYZ(0.0, 0.0, 1.0));
  d.elevation_deg = ElevationOf(orientation.RotateByRows(WorldVector(depression_deg, AzimuthOf(forward))));
  d.azimuth_deg = WrapAngle180(AzimuthOf(orientation.RotateByRows(WorldVector(depression_deg, heading_deg))));
  return d;
}

SteerDirection SteerDirection::FromLocal(const KdMatrix4& orientation, double elevation_deg,
                                         double azimuth_deg) {
  SteerDirection d;
  d.elevation_deg = elevation_deg;
  d.azimuth_deg = azimuth_deg;
  const double e = elevation_deg / kDeg, a = azimuth_deg / kDeg;
  const KdVec3 world = orientation.RotateByColumns(
      KdVec3::FromXYZ(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)));
  d.depression_deg = -ElevationOf(world);
  d.heading_deg = WrapAngle180(AzimuthOf(world));
  return d;
}

void SteerDirection::SetWorldPitch(const KdMatrix4& orientation, double depression) {
  *this = FromWorld(orientation, depression, heading_deg);
}

bool ManeuverBase::InitBase(TacticsA2ABase& t, bool left, int32_t realismLevel) {
  tactic = &t;
  turnLeft = left;
  minTime_secs = 0.0;
  maxTime_secs = kNoLimit;
  recoveryLimit_secs = 10.0;
  elapsed_secs = 0.0;
  if (t.own) {
    startHeading_deg = t.own->GetHeading_deg();
    startAltitude_met = t.own->GetAltitude_met();
    if (t.own->fd && !PlayerFlying(t)) SetFlightModelRealism(*t.own->fd, realismLevel);
  }
  return true;
}

bool ManeuverBase::CheckTimeLimit() {
  elapsed_secs += kWorldStep;
  if (maxTime_secs > elapsed_secs) return false;
  BeginRecoveryNow();
  return true;
}

void ManeuverBase::RestoreFlightModel(TacticsA2ABase& t) const {
  if (t.own && t.own->fd && !PlayerFlying(t)) SetFlightModelRealism(*t.own->fd, 0);
}

bool ManeuverBase::RecoverToLevel(TacticsA2ABase& t, double pitchLimit, double bankLimit, double slipLimit) {
  // The recovery states count their own time so that the limit can end a recovery that never
  // levels out.
  elapsed_secs += kWorldStep;
  if (elapsed_secs > recoveryLimit_secs) {
    RestoreFlightModel(t);
    return true;
  }
  FlightData& fd = *t.own->fd;
  AP_ControllerSet& ap = *dynamic_cast<FullAIPilot&>(*t.pilot).autopilot;
  const auto& crippled = TheAircraftServices().isCrippled;
  const bool lame = crippled && crippled(*t.own);
  bool running = false;
  if (!lame) {
    running = fd.engineBlock[0].running == 1 && !fd.engineStarting;
    if (!running && !fd.engineStarting) ToggleEngineStart(fd);
  }
  if ((lame || running) && std::fabs(ap.roll()) < bankLimit && std::fabs(ap.pitch()) < pitchLimit &&
      std::fabs(fd.beta_rad * kDeg) < slipLimit) {
    RestoreFlightModel(t);
    return true;
  }
  ap.rollLoop.SetDesiredRoll(0.0);
  ap.coordination.Engage(false);
  if (std::fabs(ap.roll()) > 90.0)
    ap.SetElevator(0.0, 100.0);
  else
    ap.pitchLoop.SetDesiredPitch(0.0);
  return false;
}

void ManeuverBase::InvalidStateReport(const char* message) const {
  const Aircraft* a = tactic ? tactic->own : nullptr;
  KdString line;
  line.Format("\t%f\t0x%08X\t%s\t%s\t%s\t0x%08X\tAGL\t%f", TheObjectWorld().gameClock, a ? a->objectId : 0u,
              a ? a->name.c_str() : "", message, StateText().CStr(), static_cast<uint32_t>(state),
              a ? a->GetAGL_met() : 0.0);
  MissionLog().Error(line);
}

SteerDirection ManeuverBase::ApplyAltitudeHold(TacticsA2ABase& t, int32_t opportunity,
                                               const SteerDirection& direction) {
  holdActive = NeedsAltitudeHold(opportunity, direction.elevation_deg, direction.azimuth_deg) ? 1 : 0;
  if (!holdActive || !t.own || !t.own->fd) return direction;
  // Applied on consecutive steps the held altitude only rises; after a step without it the hold
  // starts afresh from the present altitude.
  const double now = TheObjectWorld().gameClock;
  const double altitude = t.ownPos.y;
  if (std::fabs(holdTime - (now - kWorldStep)) < 1e-6)
    holdAlt_met = std::fmax(holdAlt_met, altitude);
  else
    holdAlt_met = altitude;
  holdTime = now;
  return SteerDirection::FromWorld(t.own->orientation, CalcPitchToAltitude_deg(holdAlt_met, *t.own->fd),
                                   direction.heading_deg);
}

}  // namespace vrt
