// Small records the AI pilot, its tactics and the gunners share: a windowed average of a per-step
// value, an aircraft's geometry against one target, an axis-aligned box, an altitude, heading and
// speed order for the autopilot, and the weapon kinds an attack waypoint asks for. Angles in
// degrees, distances in metres, vectors east, up, north.
#pragma once

#include <cfloat>
#include <cstdint>

#include "simlib/core/KdVec3.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/worldobjects/WorldObject.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

struct ChecklistPilot;

inline constexpr double kUnsetValue = 3137339579.0;

// The running average of a value sampled once per world step over a window of n samples; it
// starts again after a step without a sample.
struct RunningAverage {
  double window = kUnsetValue;
  double lastTime = kUnsetValue;
  double average = kUnsetValue;

  void Add(double sample, double n) { Add(sample, n, TheObjectWorld().gameClock); }
  void Add(double sample, double n, double worldTime) {
    window = n;
    if (lastTime == kUnsetValue || lastTime < worldTime - kWorldStep) average = 0.0;
    average = ((n - 1.0) * average + sample) / n;
    lastTime = worldTime;
  }
  // As `Add`, but a restart after a missed step takes the sample itself rather than 0.
  void AddRestartAtSample(double sample, double n) {
    const double worldTime = TheObjectWorld().gameClock;
    if (lastTime == kUnsetValue || lastTime < worldTime - kWorldStep) {
      window = n;
      average = sample;
      lastTime = worldTime;
      return;
    }
    Add(sample, n, worldTime);
  }
};

// An aircraft's geometry against one target (filled by the fight geometry).
struct TargetGeometry {
  double t_secs = 0.0;
  KdVec3 targetPos, targetMotion, offset, unitOffset;
  double range_met = 0.0, elevation_deg = 0.0, bearing_deg = 0.0;
  double groundHeight_met = kUnsetValue;
  KdVec3 horizOffset;
  double horizRange_met = 0.0;
  KdVec3 bodyOffset;
  double relBearing_deg = 0.0, depression_deg = 0.0;
  uint8_t onLeft = 0;
  double aspect_deg = 0.0, targetDepression_deg = 0.0;
  KdVec3 predictedPos;
  double closureRate_mps = 0.0, timeToTarget_secs = 0.0;
  uint8_t passesAbeam = 0;
  double turnRateDiff = 0.0, climbRateDiff = 0.0, fastSpeedDiff = 0.0, diveSpeedDiff = 0.0;
};

// An axis-aligned box; empty, the first point added sets both corners.
struct BoundingBox {
  KdVec3 min, max;

  BoundingBox() {
    Zero();
    SetEmpty();
  }
  void Zero() { min = max = KdVec3{}; }
  void SetEmpty() {
    min = KdVec3{FLT_MAX, FLT_MAX, FLT_MAX, 0.0};
    max = KdVec3{-FLT_MAX, -FLT_MAX, -FLT_MAX, 0.0};
  }
};

// An altitude, heading and speed order for the autopilot.
struct SteerOrder {
  double altitude_met = 0.0;
  double heading_deg = 0.0;
  double speed_mps = 0.0;
  uint8_t altitudeFlag = 0;

  // The aircraft's present altitude, heading and speed.
  void FromAircraft(const WorldObject& aircraft) {
    altitude_met = aircraft.GetAltitude_met();
    heading_deg = aircraft.GetHeading_deg();
    speed_mps = aircraft.GetSpeed_mps();
    altitudeFlag = 0;
  }
  // Through the checklist lines of altitude, heading and speed, in this order (Instructor.cpp).
  void Apply(ChecklistPilot& pilot, double effort, bool rudderMode, bool coordinate, bool say) const;
};

// The weapon kinds an attack waypoint type asks for: all weapons, guns, rockets, bombs or
// torpedoes (plain and search forms); 0 for any other type.
inline uint32_t WeaponMaskOfWaypointType(int32_t type) {
  switch (type) {
    case 21:
    case 27:
      return 327953;  // 65536 + 262144 + 256 + 16 + 1
    case 22:
    case 28:
      return 65536;
    case 23:
    case 29:
      return 16;
    case 24:
    case 30:
      return 1;
    case 25:
    case 31:
      return 256;
    default:
      return 0;
  }
}

}  // namespace vrt
