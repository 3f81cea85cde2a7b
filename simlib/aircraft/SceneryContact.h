// The scenery check of an aircraft's contact points: once per sub-step while a point is near the
// surface, the points are swept over the coming world step through the scenery; every point that
// enters a scenery item breaks, damages the aircraft and is recorded as a scenery collision.
#pragma once

#include <vector>

#include "simlib/aircraft/SceneryStops.h"
#include "simlib/core/KdVec3.h"
#include "simlib/worldobjects/Scenery.h"

namespace vrt {

class FlightData;
class WorldObject;

// The aircraft's scenery query, made on the first check and reused.
struct SceneryContactQuery {
  std::vector<SweptPoint> hits;  // one per contact point, at most 32
  SceneryQuery query;            // the box, its centre and the candidate items
  KdVec3 displacement;
  int32_t lastHit = -1;
};

void CheckSceneryContacts(FlightData& fd, const WorldObject* self, const SceneryWorld& scenery);
// Sweeps the query's points through its candidate items; whether any point entered one.
bool SweepContactPointsAgainstScenery(FlightData& fd, SceneryContactQuery& query, const KdVec3& displacement);

}  // namespace vrt
