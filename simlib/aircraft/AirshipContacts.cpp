#include "simlib/aircraft/AirshipContacts.h"

#include <cmath>

#include "simlib/aircraft/ContactForces.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/Atmosphere.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/TerrainQueries.h"

namespace vrt {

namespace {

constexpr double kPi = 3.141592653589793;

int TouchingPoints(const FlightData& fd) {
  return fd.contactCounts[kAllContacts] > 0 ? fd.contactCounts[kAllContacts] : 1;
}

}  // namespace

void StepAirshipContacts(FlightData& fd, const float* m, double dt) {
  for (size_t i = 0; i < fd.FDContactPoints_0ACF.size(); ++i) {
    FDContactPoint& p = fd.FDContactPoints_0ACF[i];
    if (!p.fmPoint) continue;
    if (p.broken && i < fd.cpDamage_frac.size()) fd.cpDamage_frac[i] = 1.0;
    UpdatePointHeight(fd, p, m);
  }
  for (FDContactPoint& p : fd.FDContactPoints_0ACF)
    if (p.fmPoint) CheckContactPointAgainstTerrain_Airship(fd, m, p, dt);
}

void CheckContactPointAgainstTerrain_Airship(FlightData& fd, const float* m, FDContactPoint& p, double dt) {
  const int index = ContactPointIndex(fd, p);
  UpdatePlaningSpeed(fd);
  HostContactCall(fd, kHostPointPrepare, index, dt);
  if (p.AGL_ft_0010 <= 0.0) {
    UpdatePointVelocity(fd, p);
    p.normalForce_lbs = fd.currWeight_lbs / TouchingPoints(fd);
    HostContactCall(fd, kHostContactB, index, dt);
    FrictionCoefficients(fd, p.fmPoint->flags, fd.frictionValues);
    CalcAirshipContactForces(fd, p, m);
    const KdVec3 d = p.fmPoint->position_ft - fd.CoG_ft;
    const KdVec3 f = p.force;
    const KdVec3 moment{d.y * f.z - d.z * f.y, d.z * f.x - d.x * f.z, d.x * f.y - d.y * f.x, 0.0};
    p.surfaceForce = KdVec3{};
    const AfterCrashRecord& rules = SimulationXML().damageRules.afterCrashRules;
    const double up = f.y * (p.broken ? SettingOr(rules.cpBroken_up_factor, 0.001)
                                      : SettingOr(rules.cpNormal_up_factor, 1.0));
    fd.cpForce += KdVec3{f.x, up, f.z, 0.0};
    fd.cpMoment += moment;
    if (!(p.fmPoint->flags & kCpNoHostFriction)) HostContactCall(fd, kHostFriction, index, dt);
    if (fd.isPlayer) HostContactCall(fd, kHostPlayerContact, index, dt);
    AnalyseAirshipContactDamage(fd, p);
  }
  HostContactCall(fd, kHostStepEnd, -1, dt);
  HostContactCall(fd, kHostPointEnd, index, dt);
}

double AirshipImpactLoad(FlightData& fd, const FDContactPoint& /*p*/) {
  const KdVec3& v = fd.vel_world_ft;
  const double speed = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (speed < 0.0001) return 0.0;
  const double energy = 0.5 * fd.currWeight_lbs * speed * speed / TouchingPoints(fd);
  GroundInfo info;
  double normal[3] = {fd.groundNormal[0], fd.groundNormal[1], fd.groundNormal[2]};
  if (GroundInfoAt(fd.GetPosition_met(), info))
    for (int k = 0; k < 3; ++k) normal[k] = info.normal[k];
  const double cosine = (v.x * normal[0] + v.y * normal[1] + v.z * normal[2]) / speed;
  return std::fabs(cosine) * energy;
}

void CalcAirshipContactForces(FlightData& fd, FDContactPoint& p, const float* /*m*/) {
  static const Air_tbldb_2F kRolling = MakeContactTable({{0, 1.2}, {6.76, 1.1}, {20.28, 1}, {999.99, 1}});
  const double k = SettingOr(SimulationXML().damageRules.afterCrashRules.cp_K_factor, 1.0);
  const double up = 0.0032 * k * AirshipImpactLoad(fd, p);
  const double forward = p.pointVel_fps.z;
  double fwd = -up * InterpAirTable(kRolling, std::fabs(forward)) * 8.0 * fd.frictionValues[0];
  if (forward < 0.0) fwd = -fwd;
  double right =
      LateralFrictionFactor(std::fabs(p.wheelSlipAngle_rad) * 180.0 / kPi) * 8.0 * fd.frictionValues[1] * up;
  if (p.wheelSlipAngle_rad < 0.0) right = -right;
  p.force = KdVec3{right, up, fwd, 0.0};
}

void AnalyseAirshipContactDamage(FlightData& fd, FDContactPoint& p) {
  if (fd.crashed || p.broken || fd.crashFadeActive) return;
  const int index = ContactPointIndex(fd, p);
  const double load = AirshipImpactLoad(fd, p);
  double limit = p.fmPoint->impactDamageThreshold_fps * 720000.0;
  if (fd.playerHasControls) limit *= 2.0 - fd.overGRealismFactor;
  if (fd.surfaceType == kSurfaceWater) limit *= 2.0;
  double q = limit > 0.0 ? InterpClamped(load, limit, 2.0 * limit, 0.0, 1.0) : 1.0;
  if (p.AGL_ft_0010 < -5.0) q = 1.0;
  if (index < 0 || static_cast<size_t>(index) >= fd.cpDamage_frac.size()) return;
  double& entry = fd.cpDamage_frac[static_cast<size_t>(index)];
  entry = std::fmax(entry, std::fmin(q, 1.0));
  if (entry < 0.3) return;
  p.broken = 1;
  ChargeDamage(fd, fd.surfaceType == kSurfaceWater ? DC_CP_WATER_02 : DC_CP_TERRAIN_04, CSS_AIRSHIP_20, entry,
               index, 0xFF0014);
}

}  // namespace vrt
