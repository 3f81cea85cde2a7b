// Terrain queries: the ground height under a point, the highest ground around it, the highest
// ground within a radius and the kind of ground or scenery under it, asked of the host's terrain
// with positions in metres.
#pragma once

#include <cstdint>

#include "simlib/core/KdVec3.h"

namespace vrt {

// The radius query's answer when the host has none (the float of bits 0x4F300BB0).
inline constexpr float kNoTerrainValue = 2953555968.0f;

struct GroundInfo {
  double height_met = 0.0;
  int32_t groundKind = 1;  // 255 while the scenery is asked
  int32_t secondCode = 0;
  double normal[3] = {0.0, 1.0, 0.0};
  double spareA[3] = {};
  double spareB[3] = {};
  int32_t spareWords[2] = {};
};

// The host's terrain set-up; a refusal is fatal ("SetupTerrainData failed").
void SetupTerrainData(uintptr_t a, uintptr_t b);
double TerrainHeightAt_met(const KdVec3& position);
// The highest of nine samples at ground level: the point, four at the radius on the axes and four
// at 0.707 of it on the diagonals.
double MaxTerrainHeightNear_met(const KdVec3& position, double radius);
// The highest ground within the radius; kNoTerrainValue when the host has no answer.
double TerrainHeightAtScale_met(const KdVec3& position, double radius);
bool TerrainQueryAt(const KdVec3& position);
// Fills `info`; below 100 m above the ground the scenery, else the terrain's type, gives the
// ground kind. Answers the terrain query's success.
bool GroundInfoAt(const KdVec3& position, GroundInfo& info);

}  // namespace vrt
