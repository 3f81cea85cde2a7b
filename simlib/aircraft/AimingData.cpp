#include "simlib/aircraft/AimingData.h"

#include <cmath>
#include <utility>
#include <vector>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/TypeTests.h"
#include "simlib/worldobjects/WorldObject.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kGravity = 9.81;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;
constexpr uint32_t kBalloonTypeBit = 0x2000000u;

double Dot3(const KdVec3& a, const KdVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length3(const KdVec3& v) { return std::sqrt(Dot3(v, v)); }

// Aircraft stand on the ground while their plane says so; balloons float; every other target is
// a ground object.
bool StandsOnGround(const WorldObject* object) {
  if (const auto* plane = static_cast<const Aircraft*>(CAST::isaAircraft(object)))
    return plane->physPlane && plane->physPlane->IsOnGround() != 0;
  return CAST::isaBalloon(object) == nullptr;
}

}  // namespace

OrdnanceParameters& TheOrdnanceParameters() { return CurrentLibraryState<OrdnanceParameters>(); }

void AimingData::Reset() {
  const int32_t kind = weaponKind;
  // The trajectory's buffer is kept (emptied): the next prediction refills it every step.
  std::vector<KdVec3> buffer = std::move(trajectory);
  buffer.clear();
  *this = AimingData();
  trajectory = std::move(buffer);
  weaponKind = kind;
}

void AimingData::SetTarget(WorldObject* object, const KdVec3& aimLocalPoint, const KdVec3& launch) {
  target = object;
  aimLocal = aimLocalPoint;
  launchPoint = launch;
  bestIndex = 2147483647;
  UpdateImpactPoint(0.0);
}

double AimingData::WindowFactor_secs() const {
  if (weaponKind == 0) return 10.0;
  if (weaponKind == 1 || weaponKind == 2) {
    if (target == nullptr || StandsOnGround(target) ||
        (target->unitTypeMask.low == kBalloonTypeBit && target->unitTypeMask.high == 0))
      return 10.0;
    return 5.0;
  }
  return 0.25;
}

void AimingData::UpdateClosureRate(const WorldObject& shooter, double minWindow_met) {
  window_met = minWindow_met;
  closure_mps = 0.0;
  if (target == nullptr) return;
  const double d0 = Length3(target->GetPosition_met() - launchPoint);
  const KdVec3 targetLater = target->GetPosition_met() + target->PredictMotion(3.0, 2);
  const KdVec3 launchLater = launchPoint + shooter.PredictMotion(3.0, 2);
  const double d3 = Length3(targetLater - launchLater);
  closure_mps = (d0 - d3) / 3.0;
  if (closure_mps > 0.0) {
    window_met = WindowFactor_secs() * closure_mps;
    if (window_met < minWindow_met) window_met = minWindow_met;
    if (window_met > 3.0 * minWindow_met) window_met = 3.0 * minWindow_met;
  }
}

void AimingData::UpdateClosure(const WorldObject& shooter, double minWindow_met) {
  UpdateClosureRate(shooter, minWindow_met);
  const double radius = target && target->unitData ? target->unitData->modelRadius_met : 0.0;
  const double byRadius = InterpClamped(radius, 50.0, 100.0, minWindow_met, 3.0 * minWindow_met);
  if (byRadius > window_met) window_met = byRadius;
}

void AimingData::UpdateImpactPoint(double delay_secs) {
  if (target == nullptr) return;
  predictedTargetPos = target->GetPosition_met() + target->PredictMotion(delay_secs, 3);
  aimPointWorld = TargetToWorld(aimLocal);
  aimVector = aimPointWorld - launchPoint;
  aimVector.w = 0.0;
  pointRange_met = Length3(aimVector);
}

KdVec3 AimingData::TargetToWorld(const KdVec3& local) const {
  if (target == nullptr) return local;
  KdVec3 world = target->orientation.RotateByColumns(local) + predictedTargetPos;
  world.w = 0.0;
  return world;
}

KdVec3 AimingData::WorldToTarget(const KdVec3& world) const {
  if (target == nullptr) return world;
  KdVec3 local = target->orientation.RotateByRows(world - predictedTargetPos);
  local.w = 0.0;
  return local;
}

void AimingData::PredictTrajectory(const TrajectoryLaunch& launch) {
  const double now = TheObjectWorld().gameClock;
  if (lastPredictTime == now) return;
  lastPredictTime = now;
  trajectory.clear();
  trajectory.push_back(launch.startPos);
  trajStart = launch.startPos;
  KdVec3 p = launch.startPos;
  KdVec3 v = launch.startDir * launch.launchSpeed_mps;
  for (int i = 1;; ++i) {
    const double t = i * kWorldStep;
    KdVec3 a = KdVec3::FromXYZ(0.0, -kGravity, 0.0);
    if (t <= launch.thrustDuration_secs) a += launch.thrustAccel;
    v += a * kWorldStep;
    if (launch.speedLimit_mps != 0.0) {
      const double speed = Length3(v);
      if (speed > launch.speedLimit_mps) v = v * (launch.speedLimit_mps / speed);
    }
    p += v * kWorldStep;
    p.w = 0.0;
    trajectory.push_back(p);
    if (p.y < launch.floor_met) break;
    if (launch.timeLimit_secs > 0.0 && t > launch.timeLimit_secs) break;
    // A round that neither falls to the floor nor has a lifetime stops after ten minutes.
    if (i > 9600) break;
  }
  const KdVec3& p0 = trajectory[trajectory.size() - 2];
  const KdVec3& p1 = trajectory.back();
  double g = std::fabs(p1.y - p0.y) < 1e-10 ? 0.0 : (launch.floor_met - p0.y) / (p1.y - p0.y);
  g = g < 0.0 ? 0.0 : (g > 1.0 ? 1.0 : g);
  impactPoint = p0 + (p1 - p0) * g;
}

bool AimingData::FindClosestApproach() {
  const int n = static_cast<int>(trajectory.size());
  if (n < 2) return false;
  int i = 1;
  while (i < n && Dot3(aimPointWorld - trajectory[i], trajectory[i] - trajectory[i - 1]) >= 0.0) ++i;
  if (i == n) {
    closestIdx0 = n - 2;
    closestIdx1 = n - 1;
  } else {
    closestIdx0 = i - 1;
    closestIdx1 = i;
  }
  const KdVec3& a = trajectory[closestIdx0];
  const KdVec3& b = trajectory[closestIdx1];
  const double length = Length3(b - a);
  const KdVec3 u = length > 0.0 ? (b - a) / length : KdVec3{};
  const double s = Dot3(aimPointWorld - a, u);
  const bool behind = i == 1 && s < 0.0;
  closestPoint = behind ? a - u * s : a + u * s;
  closestPoint.w = 0.0;
  closestTime_secs = closestIdx1 * kWorldStep - InterpClamped(s, 0.0, length, 1.0, 0.0) * kWorldStep;
  return !behind;
}

bool AimingData::PredictGunRound(const KdVec3& direction, double muzzleSpeed_mps, double lifetime_secs,
                                 double floor_met) {
  TrajectoryLaunch launch;
  launch.ordnanceKind = 4096;
  launch.startPos = launchPoint;
  launch.startDir = direction;
  launch.launchSpeed_mps = muzzleSpeed_mps;
  launch.timeLimit_secs = lifetime_secs;
  launch.floor_met = floor_met;
  PredictTrajectory(launch);
  return FindClosestApproach();
}

bool AimingData::PredictOrdnance(const KdVec3& start, const KdVec3& direction, double speed_mps,
                                 double floor_met) {
  TrajectoryLaunch launch;
  launch.ordnanceKind = 1;
  launch.startPos = start;
  launch.startDir = direction;
  launch.launchSpeed_mps = speed_mps;
  launch.speedLimit_mps = TheOrdnanceParameters().bombSpeedLimit_mps;
  launch.floor_met = floor_met;
  PredictTrajectory(launch);
  return FindClosestApproach();
}

bool AimingData::PredictBomb(const WorldObject& shooter, double floor_met) {
  TrajectoryLaunch launch;
  launch.ordnanceKind = 1;
  launch.startPos = launchPoint;
  const KdVec3 v = shooter.GetVelocity_mps();
  const double speed = Length3(v);
  launch.startDir = speed > 0.0 ? v / speed : KdVec3{};
  launch.launchSpeed_mps = speed;
  launch.speedLimit_mps = TheOrdnanceParameters().bombSpeedLimit_mps;
  launch.floor_met = floor_met;
  PredictTrajectory(launch);
  return FindClosestApproach();
}

KdVec3 AimingData::RocketLaunchVelocity(const WorldObject& shooter) {
  const KdVec3 nose = shooter.orientation.RotateByColumns(KdVec3::FromXYZ(0.0, 0.0, 1.0));
  KdVec3 v = shooter.GetVelocity_mps() + nose * TheOrdnanceParameters().rocketLaunchSpeed_mps;
  v.w = 0.0;
  return v;
}

KdVec3 AimingData::RocketThrust(const WorldObject& shooter) {
  const OrdnanceParameters& p = TheOrdnanceParameters();
  if (p.rocketBurn_secs <= 0.0) return KdVec3{};
  const KdVec3 nose = shooter.orientation.RotateByColumns(KdVec3::FromXYZ(0.0, 0.0, 1.0));
  KdVec3 thrust = nose * ((p.rocketFinalSpeed_mps - (shooter.GetSpeed_mps() + p.rocketLaunchSpeed_mps)) /
                          p.rocketBurn_secs);
  thrust.w = 0.0;
  return thrust;
}

bool AimingData::PredictRocket(const WorldObject& shooter, double floor_met) {
  const OrdnanceParameters& p = TheOrdnanceParameters();
  TrajectoryLaunch launch;
  launch.ordnanceKind = 16;
  launch.startPos = launchPoint;
  const KdVec3 v = RocketLaunchVelocity(shooter);
  const double speed = Length3(v);
  launch.startDir = speed > 0.0 ? v / speed : KdVec3{};
  launch.launchSpeed_mps = speed;
  launch.thrustAccel = RocketThrust(shooter);
  launch.thrustDuration_secs = p.rocketBurn_secs;
  launch.timeLimit_secs = p.rocketFlight_secs;
  launch.floor_met = floor_met;
  PredictTrajectory(launch);
  return FindClosestApproach();
}

void AimingData::UpdateAimVector(const KdVec3& lineOfFire) {
  previousMissVector = missVector;
  previousMissDist_met = missDist_met;
  missVector = aimPointWorld - closestPoint;
  missVector.w = 0.0;
  missDist_met = Length3(missVector);
  if (weaponKind == 2 || weaponKind == 4 || pointRange_met <= 0.0) {
    aimDir = aimVector;
    aimRange_met = pointRange_met;
  } else {
    correctedPoint = aimPointWorld + missVector;
    correctedVector = correctedPoint - launchPoint;
    correctedRange_met = Length3(correctedVector);
    const KdVec3 c = correctedRange_met > 0.0 ? correctedVector / correctedRange_met : KdVec3{};
    const double wr = InterpClamped(pointRange_met, window_met, 3.0 * window_met, 1.0, 0.0);
    double cosine = Dot3(aimVector, lineOfFire) / pointRange_met;
    cosine = cosine > 1.0 ? 1.0 : (cosine < -1.0 ? -1.0 : cosine);
    const double wa = InterpClamped(std::acos(cosine) * kRadToDeg, 15.0, 90.0, 1.0, 0.0);
    blend = wr * wa;
    aimRange_met = blend * correctedRange_met + (1.0 - blend) * pointRange_met;
    aimDir = (aimVector / pointRange_met * (1.0 - blend) + c * blend) * aimRange_met;
  }
  aimDir.w = 0.0;
  aimAzimuth_deg = WrapAngle180(std::atan2(aimDir.x, aimDir.z) * kRadToDeg);
  aimElevation_deg = WrapAngle180(aimDir.ElevationDeg());
}

bool AimingData::TrajectoryHitsBox(const KdBox3& box) const {
  if (trajectory.size() < 2) return false;
  const KdVec3 a = WorldToTarget(trajectory[closestIdx0]);
  const KdVec3 b = WorldToTarget(trajectory[closestIdx1]);
  return box.IntersectRay(b, a - b);
}

bool AimingData::ImpactInBox(const KdBox3& box) const {
  const KdVec3 p = WorldToTarget(impactPoint);
  return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
         p.z <= box.max.z;
}

}  // namespace vrt
