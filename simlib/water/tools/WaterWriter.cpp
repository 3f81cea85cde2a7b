#include "simlib/water/tools/WaterWriter.h"

#include <algorithm>
#include <cstring>

namespace vrt {

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

void PutF32(std::vector<uint8_t>& out, float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  Put32(out, v);
}

void PutF64(std::vector<uint8_t>& out, double d) {
  uint64_t v;
  std::memcpy(&v, &d, 8);
  Put32(out, static_cast<uint32_t>(v));
  Put32(out, static_cast<uint32_t>(v >> 32));
}

void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int k = 0; k < 4; ++k) out[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

uint32_t Crc32(const std::vector<uint8_t>& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string Lowered(const std::string& s) {
  std::string out = s;
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// 1 January 1980, the earliest date an archive entry can carry.
constexpr uint16_t kDosDate = (1 << 5) | 1;

}  // namespace

std::vector<uint8_t> WaterHeaderBytes(const WaterBounds& bounds) {
  std::vector<uint8_t> out;
  for (double d : {bounds.west, bounds.south, bounds.east, bounds.north, bounds.cellSize}) PutF64(out, d);
  return out;
}

std::vector<uint8_t> WaterCellBytes(const WaterMeshCell& cell) {
  std::vector<uint8_t> out(8, 0);
  Put16(out, static_cast<uint16_t>(cell.vertices.size()));
  Put16(out, static_cast<uint16_t>(cell.triangles.size()));
  // The first per-vertex array and the tails of the vertices are not read; zeros.
  out.resize(out.size() + water::kFirstArrayStride * cell.vertices.size(), 0);
  for (const auto& [east, north] : cell.vertices) {
    PutF32(out, east);
    PutF32(out, north);
    out.resize(out.size() + water::kVertexStride - 8, 0);
  }
  for (const auto& t : cell.triangles)
    for (int16_t k : t) Put16(out, static_cast<uint16_t>(k));
  return out;
}

WaterArchiveFiles WriteWaterArchive(std::vector<WaterMember> members) {
  std::stable_sort(members.begin(), members.end(), [](const WaterMember& a, const WaterMember& b) {
    const std::string la = Lowered(a.first);
    const std::string lb = Lowered(b.first);
    return std::lexicographical_compare(la.begin(), la.end(), lb.begin(), lb.end(), [](char x, char y) {
      return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
    });
  });
  WaterArchiveFiles files;
  std::vector<uint8_t> central;
  Put32(files.index, water::kIndexMagic);
  Put32(files.index, 0);
  Put32(files.index, static_cast<uint32_t>(members.size()));
  for (const auto& [name, bytes] : members) {
    const uint32_t crc = Crc32(bytes);
    const uint32_t headerAt = static_cast<uint32_t>(files.archive.size());
    std::vector<uint8_t>& a = files.archive;
    Put32(a, 0x04034B50u);
    Put16(a, 10);  // version needed
    Put16(a, 0);   // flags
    Put16(a, 0);   // stored
    Put16(a, 0);   // time
    Put16(a, kDosDate);
    Put32(a, crc);
    Put32(a, static_cast<uint32_t>(bytes.size()));
    Put32(a, static_cast<uint32_t>(bytes.size()));
    Put16(a, static_cast<uint16_t>(name.size()));
    Put16(a, 0);
    a.insert(a.end(), name.begin(), name.end());
    const uint32_t dataAt = static_cast<uint32_t>(a.size());
    a.insert(a.end(), bytes.begin(), bytes.end());

    Put32(central, 0x02014B50u);
    Put16(central, 20);  // made by
    Put16(central, 10);  // needed
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, 0);
    Put16(central, kDosDate);
    Put32(central, crc);
    Put32(central, static_cast<uint32_t>(bytes.size()));
    Put32(central, static_cast<uint32_t>(bytes.size()));
    Put16(central, static_cast<uint16_t>(name.size()));
    Put16(central, 0);  // extra
    Put16(central, 0);  // comment
    Put16(central, 0);  // disk
    Put16(central, 0);  // internal attributes
    Put32(central, 0);  // external attributes
    Put32(central, headerAt);
    central.insert(central.end(), name.begin(), name.end());

    const size_t entryAt = files.index.size();
    files.index.resize(entryAt + water::kIndexEntrySize, 0);
    std::memcpy(files.index.data() + entryAt, name.data(),
                std::min<size_t>(name.size(), water::kEntryNameSize));
    Set32(files.index, entryAt + water::kEntryOffset, dataAt);
    Set32(files.index, entryAt + water::kEntrySize, static_cast<uint32_t>(bytes.size()));
    Set32(files.index, entryAt + water::kEntryNameLength, static_cast<uint32_t>(name.size()));
  }
  const uint32_t centralAt = static_cast<uint32_t>(files.archive.size());
  files.archive.insert(files.archive.end(), central.begin(), central.end());
  Put32(files.archive, 0x06054B50u);
  Put16(files.archive, 0);
  Put16(files.archive, 0);
  Put16(files.archive, static_cast<uint16_t>(members.size()));
  Put16(files.archive, static_cast<uint16_t>(members.size()));
  Put32(files.archive, static_cast<uint32_t>(central.size()));
  Put32(files.archive, centralAt);
  Put16(files.archive, 0);
  return files;
}

std::vector<WaterMember> SampleWaterMembers() {
  // The theatre is a square of 262144 m from its south-west corner; cells of a quarter degree.
  WaterBounds bounds;
  bounds.east = 262144.0 / water::kMetresPerDegreeEast;
  bounds.north = 262144.0 / water::kMetresPerDegreeNorth;
  bounds.cellSize = 0.25;
  const double midEast = (bounds.west + bounds.east) / 2.0;
  const double midNorth = (bounds.south + bounds.north) / 2.0;
  auto corner = [&](double i, double j) {
    return std::pair<float, float>(static_cast<float>(bounds.west + i * bounds.cellSize - midEast),
                                   static_cast<float>(bounds.south + j * bounds.cellSize - midNorth));
  };
  std::vector<WaterMeshCell> cells;
  // Open sea in the north-west corner: whole cells.
  for (auto [i, j] : {std::pair{0, 9}, std::pair{1, 9}, std::pair{0, 8}}) {
    WaterMeshCell c{i,
                    j,
                    {corner(i, j), corner(i + 1, j), corner(i + 1, j + 1), corner(i, j + 1)},
                    {{0, 1, 2}, {0, 2, 3}}};
    cells.push_back(c);
  }
  // The coast runs diagonally through the next cells.
  for (auto [i, j] : {std::pair{2, 9}, std::pair{1, 8}, std::pair{0, 7}}) {
    WaterMeshCell c{i, j, {corner(i, j + 1), corner(i, j), corner(i + 1, j + 1)}, {{0, 1, 2}}};
    cells.push_back(c);
  }
  // A lake: a hexagon around the middle of one inland cell.
  {
    WaterMeshCell lake{6, 4, {corner(6.5, 4.5)}, {}};
    const double ring[6][2] = {{0.9, 0.5}, {0.7, 0.85}, {0.3, 0.85}, {0.1, 0.5}, {0.3, 0.15}, {0.7, 0.15}};
    for (const auto& p : ring) lake.vertices.push_back(corner(6 + p[0], 4 + p[1]));
    for (int16_t k = 1; k <= 6; ++k) lake.triangles.push_back({0, k, static_cast<int16_t>(k % 6 + 1)});
    cells.push_back(lake);
  }
  std::vector<WaterMember> members;
  members.emplace_back("cells.idx", WaterHeaderBytes(bounds));
  for (const WaterMeshCell& c : cells)
    members.emplace_back(WaterData::CellName("hyp", c.i, c.j).CStr(), WaterCellBytes(c));
  return members;
}

}  // namespace vrt
