// What the air fight's aim asks of an aircraft's guns: the first fixed gun that can fire (its
// muzzle and axes, the round's speed and fall, the solution its aiming record holds), the range
// of the first gun station and that station's sight. The gun code answers once it is connected; until then an
// aircraft has no gun to aim.
#pragma once

#include <functional>

#include "simlib/core/KdGeometry.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/LibraryState.h"

namespace vrt {

class Aircraft;
class WorldObject;

struct FixedGunSight {
  // The muzzle in world metres and the gun's axes in the world (rows right, up, forward).
  KdVec3 muzzle;
  KdMatrix4 axes;
  double muzzleSpeed_mps = 800.0;
  // The target the gun's aiming record holds a solution on (null for none), the range of that
  // solution and the round's time of flight to it.
  const WorldObject* solutionTarget = nullptr;
  double solutionRange_met = 0.0, solutionTime_secs = 0.0;
};

struct GunSightServices {
  // False, `out` untouched, without a fixed gun that can fire.
  std::function<bool(const Aircraft&, FixedGunSight& out)> fixedGun;
  // The height that gun's round falls over a range (negative).
  std::function<double(const Aircraft&, double range_met)> fixedGunDrop_met;
  // False without any gun station.
  std::function<bool(const Aircraft&, double& range_met)> firstStationRange_met;
  // The first gun station's sight as its last aiming left it: the world point its rounds pass
  // closest to the target (`aimPoint`), the point on the target they are meant for
  // (`targetPoint`) and the distance to that point; false, the points untouched, without a gun
  // station.
  std::function<bool(const Aircraft&, KdVec3& aimPoint, KdVec3& targetPoint, double& distance_met)>
      firstStationSight;
};

inline GunSightServices& TheGunSightServices() { return CurrentLibraryState<GunSightServices>(); }

}  // namespace vrt
