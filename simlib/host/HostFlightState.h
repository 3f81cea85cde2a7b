#pragma once
// What the host's plane-physics class reads and writes of an aircraft's flight data: position,
// attitude and the world motion. The library's flight data is built on it, so the host works on
// these members in place, by name, without the rest of the record.
//
// Units: feet per second and radians; positions are 32.32 fixed point (`int64_t`).

#include <cstdint>

#include "simlib/core/KdVec3.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/WorldPos.h"  // the position words' units

namespace vrt {

inline constexpr double kFixedPerMetre = 4294967296.0;  // 32.32 fixed point

struct HostFlightState {
  int64_t posNorth_fx = 0;  // metres
  int64_t posEast_fx = 0;   // longitude units, 160.44012056369715 per metre
  int64_t posAlt_fx = 0;    // metres
  double pitch_rad = 0, bank_rad = 0, heading_rad = 0;
  KdVec3 accel_world;   // east, up, north
  KdVec3 vel_world_ft;  // east, up, north
  KdVec3 angRates_rad;  // about x (pitch), y (yaw), z (roll)
};

}  // namespace vrt
