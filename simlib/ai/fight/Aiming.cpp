// The small tests the acts share (energy for a goRound, the climb against the opponent, whether a
// chandelle pays, an easy target) and the aiming at the opponent: the guns' solution with lead and
// drop, the pursuit B's deflection shot, the aim toward the act's aim point, its blend into the
// guns inside firing range, and the nose-up limit that keeps the chase clear of the stall.
#include <cmath>

#include "simlib/ai/fight/Fight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GunSight.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDeg = 57.29577951308232;
// A lead at or beyond this is the unset marker the pursuit hands over for the standard lead.
constexpr double kUnsetLead_secs = 3137339579.0;

double ElevationOf(const KdVec3& v) { return std::atan2(v.y, std::hypot(v.x, v.z)) * kDeg; }
double AzimuthOf(const KdVec3& v) { return std::atan2(v.x, v.z) * kDeg; }

double Fall_met(const GunSightServices& guns, const Aircraft& own, double range_met) {
  return guns.fixedGunDrop_met ? guns.fixedGunDrop_met(own, range_met) : 0.0;
}

// The guns' aim at a point moved by `shift` from the opponent: from the muzzle, in the muzzle's
// axes, with the lead and the drop of the round (both 0 without a fixed gun).
SteerDirection GunSolution(const Aircraft& own, const Aircraft& opponent, const KdVec3& shift) {
  const GunSightServices& guns = TheGunSightServices();
  FixedGunSight sight;
  const bool gun = guns.fixedGun && guns.fixedGun(own, sight);
  const KdVec3 muzzle = gun ? sight.muzzle : own.GetPosition_met();
  const KdMatrix4& axes = gun ? sight.axes : own.orientation;
  const KdVec3 target = opponent.GetPosition_met() + shift, velocity = opponent.GetVelocity_mps();
  double lead_secs = 0.0, fall_met = 0.0;
  if (gun && sight.solutionTarget == &opponent) {
    lead_secs = sight.solutionTime_secs;
    fall_met = Fall_met(guns, own, sight.solutionRange_met);
  } else if (gun && sight.muzzleSpeed_mps > 0.0) {
    const double first = (target - muzzle).Length() / sight.muzzleSpeed_mps;
    const double range = (target + velocity * first - muzzle).Length();
    lead_secs = range / sight.muzzleSpeed_mps;
    fall_met = Fall_met(guns, own, range);
  }
  // The round falls (a negative drop): the point aimed at lies that much above the lead point.
  KdVec3 point = target + velocity * lead_secs;
  point.y -= fall_met;
  point.w = 0.0;
  const KdVec3 b = axes.RotateByRows(point - muzzle);
  return SteerDirection::FromLocal(own.orientation, ElevationOf(b), AzimuthOf(b));
}

int32_t SkillOf(const Aircraft* aircraft) {
  const auto* pilot = aircraft ? dynamic_cast<const FullAIPilot*>(aircraft->ai.get()) : nullptr;
  return pilot ? pilot->skill : 2;
}

}  // namespace

bool TacticsA2ABase::CanGoRound() const {
  if (!own || !own->fd) return false;
  const FlightData& fd = *own->fd;
  const double speed = own->GetSpeed_mps();
  const double sigma = fd.sqrtDensityRatio * fd.sqrtDensityRatio;
  const double e = sigma * sigma * InterpClamped(speed, SlowSafeSpeed_mps(fd), FastSpeed_mps(fd), 0.0, 1.0) *
                   InterpClamped(own->GetVelocity_mps().y, -0.5 * speed, 0.0, 0.0, 1.0);
  return e > 0.4;
}

bool TacticsA2ABase::OutclimbsOpponent() const {
  if (!own || !own->fd || !opponent || !opponent->fd) return false;
  return RateOfClimb_met(*own->fd) > 1.05 * RateOfClimb_met(*opponent->fd);
}

bool TacticsA2ABase::ChandelleWorthwhile(bool belowTable) const {
  if (!own || !own->fd || !opponent || !opponent->fd) return false;
  const FlightData& fd = *own->fd;
  const double theirs = RateOfClimb_met(*opponent->fd);
  const double engines =
      AircraftEngineHealth(fd, [&fd](int system) { return SystemDamage_frac(fd, system); });
  const double ours = RateOfClimb_met(fd) * WingHealth(fd) * engines;
  const double ratio = theirs > 0.0 ? ours / theirs : 1.33;
  static const XYPair below[5] = {{-100, 2}, {-50, 1}, {0, 0}, {50, -1}, {200, -2}};
  static const XYPair above[5] = {{-100, -2}, {-50, 0}, {0, 0}, {50, 1}, {200, 2}};
  const double forHeight = InterpTable(geoNow.offset.y, belowTable ? below : above, 5);
  return InterpClamped(own->GetAGL_met(), 50, 500, 2, 0) + InterpClamped(ratio, 0.75, 1.33, -1, 1) +
             forHeight >
         0.0;
}

bool TacticsA2ABase::OpponentEasyTarget() const {
  if (!opponent) return false;
  if (Aircraft::IsAirship(opponent) || (opponent->physPlane && opponent->physPlane->IsOnGround() != 0))
    return true;
  return TheLcgRand().RandomDbl(1.0, 2.0) * (1.0 - opponent->GetSpeed_mps() / CombatSpeed_mps()) > 1.0;
}

SteerDirection TacticsA2ABase::GunAimAngles(const Aircraft& ownAircraft,
                                            const Aircraft& opponentAircraft) const {
  return GunSolution(ownAircraft, opponentAircraft, KdVec3{});
}

void TacticsA2ABase::DeflectionAim(const Aircraft& ownAircraft, const Aircraft& opponentAircraft,
                                   const KdVec3& aimBase, const KdVec3& offset, double lead_secs,
                                   double& pitchError_deg, double& heading_deg) const {
  const GunSightServices& guns = TheGunSightServices();
  FixedGunSight sight;
  const bool gun = guns.fixedGun && guns.fixedGun(ownAircraft, sight);
  const KdVec3 ownPosition = ownAircraft.GetPosition_met();
  const KdVec3 gunAt = gun ? sight.muzzle : ownPosition;
  KdVec3 aim = aimBase + offset + opponentAircraft.PredictMotion(lead_secs, 0);
  const KdVec3 muzzle = gunAt + ownAircraft.PredictMotion(lead_secs, 0);
  if (gun) aim.y -= Fall_met(guns, ownAircraft, (aim - muzzle).Length());
  const KdVec3 d = aim - muzzle;
  const SteerDirection ahead =
      SteerDirection::FromWorld(ownAircraft.orientation, -ElevationOf(d), AzimuthOf(d));
  const KdVec3 velocity = ownAircraft.GetVelocity_mps();
  pitchError_deg = ahead.elevation_deg - velocity.ElevationDeg();
  const KdVec3 base = aimBase - gunAt;
  const SteerDirection now =
      SteerDirection::FromWorld(ownAircraft.orientation, -ElevationOf(base), AzimuthOf(base));
  heading_deg = now.azimuth_deg + AzimuthOf(velocity);
}

SteerDirection TacticsA2ABase::AimDirection(double lead_secs) const {
  if (!own || !opponent) return SteerDirection();
  // The aim point of the running act, off the opponent by the aim offset (geoAim is geoNow when
  // there is none).
  if (lead_secs < 0.0 || lead_secs >= kUnsetLead_secs)
    return GunSolution(*own, *opponent, geoAim.targetPos - geoNow.targetPos);
  KdVec3 point = geoAim.targetPos + opponent->GetVelocity_mps() * lead_secs;
  point.w = 0.0;
  const KdVec3 b = own->orientation.RotateByRows(point - ownPos);
  return SteerDirection::FromLocal(own->orientation, ElevationOf(b), AzimuthOf(b));
}

SteerDirection TacticsA2ABase::BlendTowardGuns(const SteerDirection& direction) const {
  const GunSightServices& guns = TheGunSightServices();
  double stationRange_met = 0.0;
  if (!own || !opponent || !guns.firstStationRange_met ||
      !guns.firstStationRange_met(*own, stationRange_met) || geoNow.range_met > fireRange_met)
    return direction;
  const SteerDirection aim = AimDirection(-1.0);
  if (geoNow.range_met <= gunRange_met) return aim;
  const double f = InterpClamped(geoNow.range_met, fireRange_met, gunRange_met, 0.0, 1.0);
  return SteerDirection::FromWorld(
      own->orientation, direction.depression_deg + f * (aim.depression_deg - direction.depression_deg),
      WrapAngle180(direction.heading_deg + f * WrapAngle180(aim.heading_deg - direction.heading_deg)));
}

double TacticsA2ABase::StallSafeElevation_deg(double height_met) const {
  if (!own || !own->fd || !own->fd->flightModel) return 90.0;
  const FlightData& fd = *own->fd;
  double speedPart = 0.0, anglePart = 0.0;
  StallDangerAfter(fd, 0.5, &speedPart, &anglePart);
  if (speedPart > 0.5) return 0.0;
  const int32_t skill = SkillOf(own);
  const double angleLimit = InterpClamped(skill, 1.0, 3.0, 0.0, 0.6);
  const double margin_deg = InterpClamped(skill, 1.0, 3.0, 2.0, 0.0);
  const double maxAlpha_deg = fd.flightModel->stallAlpha_deg;
  const double room_deg = maxAlpha_deg - fd.alpha_deg - margin_deg;
  const double limit = anglePart > angleLimit ? room_deg : 90.0;
  const double climb = RateOfClimb_met(fd);
  // The time the climb needs to reach the opponent's height: the steeper the longer.
  const double t = climb != 0.0 ? height_met / climb : 0.0;
  const double e = InterpClamped(t, 0.0, 10.0, -90.0, -(maxAlpha_deg + room_deg));
  // -e bounds the climb above the horizon; the flight data's pitch (positive nose down) turns it
  // into the body elevation that the steering asks for.
  return std::fmin(limit, fd.pitch_rad * kDeg - e);
}

bool TacticsA2ABase::SwitchToPursuitWithLead() {
  if (!AttemptMvrSwitch(Maneuver(MVR_PURSUIT))) return false;
  maneuver->SetLead_secs(pursueLead_secs);
  return true;
}

}  // namespace vrt
