// The ballistic aiming record: for a shooter and an aim point on a target, where a round (or a
// bomb) goes, how close it passes the aim point and along which direction the shooter must point
// so that it hits. Each gun station keeps one for its gunner or its fixed guns.
//
// The flight is simulated in world steps of 1/16 s; the prediction is made at most once per world
// step, and each update moves the aim point to where the target will be when the round arrives,
// so the solution converges over successive steps.
#pragma once

#include <cstdint>
#include <vector>

#include "simlib/core/KdGeometry.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class WorldObject;

inline constexpr double kAimUnsetTime = 3137339579.0;
inline constexpr double kAimFarAway = 3.4028234663852886e38;

// What a prediction launches.
struct TrajectoryLaunch {
  int32_t ordnanceKind = 4096;  // 1 bomb, 16 rocket, 4096 gun round
  KdVec3 startPos;
  KdVec3 startDir;  // unit
  double launchSpeed_mps = 0.0;
  KdVec3 thrustAccel;
  double thrustDuration_secs = 0.0;
  double speedLimit_mps = 0.0;  // 0: none
  double timeLimit_secs = 0.0;  // 0: none
  double floor_met = 0.0;
};

// The host's rocket parameter block (launch speed added along the nose, final speed, burn time,
// flight time) and its bomb speed limit (0: none). The ground attack's start fills the block.
struct OrdnanceParameters {
  double rocketLaunchSpeed_mps = 15.0;
  double rocketFinalSpeed_mps = 100.0;
  double rocketBurn_secs = 2.5;
  double rocketFlight_secs = 2.5;
  double bombSpeedLimit_mps = 0.0;
};
OrdnanceParameters& TheOrdnanceParameters();

class AimingData {
 public:
  AimingData() = default;

  // Forgets the target and the last trajectory; keeps `weaponKind`.
  void Reset();
  void SetTarget(WorldObject* target, const KdVec3& aimLocalPoint, const KdVec3& launch);
  double WindowFactor_secs() const;
  void UpdateClosureRate(const WorldObject& shooter, double minWindow_met);
  void UpdateClosure(const WorldObject& shooter, double minWindow_met);
  void UpdateImpactPoint(double delay_secs);
  void PredictTrajectory(const TrajectoryLaunch& launch);
  bool FindClosestApproach();
  // A gun round along the unit direction at the muzzle speed, living `lifetime_secs`.
  bool PredictGunRound(const KdVec3& direction, double muzzleSpeed_mps, double lifetime_secs,
                       double floor_met);
  // A bomb let go from `start` along the direction at the speed, under the host's bomb speed limit.
  bool PredictOrdnance(const KdVec3& start, const KdVec3& direction, double speed_mps, double floor_met);
  // A bomb let go along the shooter's flight path at its speed; a rocket launched along the nose
  // with its thrust for the burn time (the host's ordnance parameters).
  bool PredictBomb(const WorldObject& shooter, double floor_met);
  bool PredictRocket(const WorldObject& shooter, double floor_met);
  // The rocket's launch velocity: the shooter's velocity plus the launch speed along its nose.
  static KdVec3 RocketLaunchVelocity(const WorldObject& shooter);
  // The push along the nose that brings the rocket to its final speed over the burn time.
  static KdVec3 RocketThrust(const WorldObject& shooter);
  void UpdateAimVector(const KdVec3& lineOfFire);
  KdVec3 WorldToTarget(const KdVec3& world) const;
  KdVec3 TargetToWorld(const KdVec3& local) const;
  // Whether the path around the closest approach, taken into the target's frame, crosses the box.
  bool TrajectoryHitsBox(const KdBox3& box) const;
  bool ImpactInBox(const KdBox3& box) const;

  WorldObject* target = nullptr;
  KdVec3 predictedTargetPos;
  KdVec3 aimLocal;
  KdVec3 aimPointWorld;
  KdVec3 aimVector;
  double pointRange_met = kAimFarAway;
  KdVec3 missVector;
  double missDist_met = kAimFarAway;
  KdVec3 previousMissVector;
  double previousMissDist_met = kAimFarAway;
  KdVec3 correctedPoint;
  KdVec3 correctedVector;
  double correctedRange_met = kAimFarAway;
  double blend = 0.0;
  KdVec3 aimDir;
  double aimRange_met = kAimFarAway;
  double aimAzimuth_deg = 0.0;
  double aimElevation_deg = 0.0;
  int32_t weaponKind = 0;
  KdVec3 trajStart;
  std::vector<KdVec3> trajectory;
  double lastPredictTime = kAimUnsetTime;
  int32_t closestIdx0 = 0;
  int32_t closestIdx1 = 0;
  KdVec3 launchPoint;
  KdVec3 closestPoint;
  double closestTime_secs = kAimFarAway;
  KdVec3 impactPoint;
  double closure_mps = 0.0;
  double window_met = 0.0;
  // The gun station's part.
  KdVec3 stationAimVector;
  double ballisticAzimuth_deg = 0.0;    // wanted turn
  double ballisticElevation_deg = 0.0;  // wanted elevation
  double commandedTurn_deg = 0.0;
  double commandedElevation_deg = 0.0;
  double turnError_deg = 0.0;
  double elevationError_deg = 0.0;
  double openFireRange_met = 0.0;
  int32_t bestIndex = 2147483647;  // the miss grade
  uint8_t hitFlag = 0;             // on target
};

}  // namespace vrt
