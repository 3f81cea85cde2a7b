// The blast of a crash: damage to every unit within the blast radius, falling off with distance.
#pragma once

#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

struct CrashBlastRecord {
  const WorldObject* aircraft = nullptr;
  double radius_met = 0.0;
  // Vertical distances count this many times: 2 - h / 50 for a crash h (0..50) metres above the
  // ground, 1 when the ground height is not known.
  double verticalFactor = 1.0;
  double points = 0.0;
};

// 2 - h / 50 with h the height above the ground clamped to 0..50 m.
double CrashBlastVerticalFactor(double altitude_met, double groundHeight_met);
// Every object within the radius (less its model radius, not below 0) takes (1 - distance /
// radius) x the points as blast damage, with a trace line; the aircraft itself, effect managers,
// units of no type and units named as damaged, destroyed or crater models are spared.
void CrashBlast(const CrashBlastRecord& blast);

}  // namespace vrt
