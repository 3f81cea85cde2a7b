// Writer of the theatre's water files: cell meshes, the header member, an uncompressed archive
// and its sorted index. Used by the sample-data tool and the tests; not part of the library.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "simlib/water/WaterData.h"

namespace vrt {

struct WaterMeshCell {
  int32_t i = 0;  // east index
  int32_t j = 0;  // north index
  // Offsets in degrees from the middle of the theatre's bounds (east, north).
  std::vector<std::pair<float, float>> vertices;
  std::vector<std::array<int16_t, 3>> triangles;
};

struct WaterArchiveFiles {
  std::vector<uint8_t> index;    // the ".zx" file
  std::vector<uint8_t> archive;  // the ".zip" file
};

using WaterMember = std::pair<std::string, std::vector<uint8_t>>;

std::vector<uint8_t> WaterHeaderBytes(const WaterBounds& bounds);
std::vector<uint8_t> WaterCellBytes(const WaterMeshCell& cell);

// A stored (uncompressed) zip archive of the members and the index of their data ranges, its
// entries sorted by name ignoring letter case.
WaterArchiveFiles WriteWaterArchive(std::vector<WaterMember> members);

// The members of the bundled theatre's water: its header and a few cells of sea, coast and lake.
std::vector<WaterMember> SampleWaterMembers();

}  // namespace vrt
