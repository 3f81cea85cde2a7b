#include "simlib/worldobjects/TerrainQueries.h"

#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

void SetupTerrainData(uintptr_t a, uintptr_t b) {
  HostTerrain* host = Hosts().terrain;
  if (host == nullptr) return;
  if (!host->SetupTerrain(a, b)) MissionLog().Exception("SetupTerrainData failed");
  host->SetupTerrainSecond(a);
}

double TerrainHeightAt_met(const KdVec3& position) {
  HostTerrain* host = Hosts().terrain;
  if (host == nullptr) return 0.0;
  HostPosition p = MetresToHostPosition(position);
  return host->TerrainHeight(p.north, p.longitude, p.altitude);
}

double MaxTerrainHeightNear_met(const KdVec3& position, double r) {
  const double c = 0.707 * r;
  const double x = position.x;
  const double z = position.z;
  const double points[9][2] = {{x - c, z + c}, {x, z + r},     {x + c, z + c}, {x - r, z},    {x, z},
                               {x + r, z},     {x - c, z - c}, {x, z - r},     {x + c, z - c}};
  double highest = 0.0;
  for (int i = 0; i < 9; ++i) {
    double h = TerrainHeightAt_met(KdVec3{points[i][0], 0.0, points[i][1], 0.0});
    if (i == 0 || h > highest) highest = h;
  }
  return highest;
}

double TerrainHeightAtScale_met(const KdVec3& position, double radius) {
  float lowest = kNoTerrainValue;
  float highest = kNoTerrainValue;
  if (HostTerrain* host = Hosts().terrain) {
    HostPosition p = MetresToHostPosition(position);
    if (!host->TerrainHeightRange(p.north, p.longitude, p.altitude, radius, lowest, highest)) {
      lowest = kNoTerrainValue;
      highest = kNoTerrainValue;
    }
  }
  return highest;
}

namespace {

// The host's integer position of a metre vector, back in the unrounded form its queries take.
HostPosition IntegerHostPosition(const KdVec3& position) {
  WorldPos w = WorldPos::FromMetres(position);
  return HostPosition{static_cast<double>(w.north), static_cast<double>(w.longitude),
                      static_cast<double>(w.altitude)};
}

}  // namespace

bool TerrainQueryAt(const KdVec3& position) {
  HostTerrain* host = Hosts().terrain;
  if (host == nullptr) return false;
  HostPosition p = IntegerHostPosition(position);
  float height = 0.0f;
  double normal[3];
  return host->TerrainQuery(p.north, p.longitude, p.altitude, height, normal);
}

bool GroundInfoAt(const KdVec3& position, GroundInfo& info) {
  info = GroundInfo{};
  HostTerrain* host = Hosts().terrain;
  if (host == nullptr) return false;
  HostPosition p = IntegerHostPosition(position);
  float height = 0.0f;
  bool found = host->TerrainQuery(p.north, p.longitude, p.altitude, height, info.normal);
  info.height_met = height;
  if (p.altitude / kHostUnitsPerMetre < info.height_met + 100.0) {
    info.groundKind = 255;
    if (!host->SceneryGroundKind(p.north, p.longitude, p.altitude, info.groundKind))
      host->TerrainGroundType(p.north, p.longitude, p.altitude, info.secondCode, info.groundKind);
  }
  return found;
}

}  // namespace vrt
