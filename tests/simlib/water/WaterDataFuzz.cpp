// libFuzzer target: arbitrary bytes as a water index whose member ranges point into the same
// bytes (one buffer serves as index and archive). Every check must refuse what it cannot read; a
// crash, a sanitizer report or a hang is a finding, and so is an accepted cell whose arrays a
// reader cannot walk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "simlib/water/WaterData.h"

using namespace vrt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t count = 0;
  const char* why = "";
  if (!water::CheckIndex(data, static_cast<int64_t>(size), count, why)) return 0;
  const uint8_t* entries = data + water::kIndexHeaderSize;
  for (int32_t e = 0; e < count; ++e) {
    const uint8_t* entry = entries + static_cast<size_t>(e) * water::kIndexEntrySize;
    int32_t length = 0;
    int32_t offset = 0;
    int32_t memberSize = 0;
    std::memcpy(&length, entry + water::kEntryNameLength, 4);
    std::memcpy(&offset, entry + water::kEntryOffset, 4);
    std::memcpy(&memberSize, entry + water::kEntrySize, 4);
    if (length < 0 || length > water::kEntryNameSize) continue;
    const KdString name(reinterpret_cast<const char*>(entry), 0, length);
    bool damaged = false;
    water::FindEntry(entries, count, name.CStr(), name.Length(), damaged);
    if (offset < 0 || memberSize < 0 ||
        static_cast<int64_t>(offset) + memberSize > static_cast<int64_t>(size))
      continue;
    const uint8_t* member = data + offset;
    WaterBounds bounds;
    int32_t nx = 0;
    int32_t nz = 0;
    if (water::ParseBounds(member, memberSize, bounds, nx, nz, why) &&
        (nx < 1 || nz < 1 || static_cast<int64_t>(nx) * nz > water::kMaxCells))
      std::abort();
    WaterCell cell;
    if (!water::ParseCell(member, memberSize, cell, why)) continue;
    float sum = 0.0f;
    for (int k = 0; k < cell.vertexCount; ++k) sum += cell.VertexEast(k) + cell.VertexNorth(k);
    for (int t = 0; t < cell.triangleCount; ++t)
      for (int c = 0; c < 3; ++c)
        if (cell.Corner(t, c) < 0 || cell.Corner(t, c) >= cell.vertexCount) std::abort();
    if (sum == 12345.678f) return 1;
  }
  return 0;
}
