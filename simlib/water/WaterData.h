// Water areas of the theatre (rivers, lakes, sea) for the in-flight map: triangle meshes cut into
// square cells of latitude and longitude, one small file per cell inside an archive beside the
// terrain, found through a sorted index of the archive's members. A cell is read the first time it
// is asked for and kept for the rest of the process.
//
// The index, the archive and the cell files are outside input: every count, size and offset is
// checked against the bytes actually present before anything is read through it, and a damaged
// file is a fatal report that names it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

namespace water {
// Metres per degree of longitude and of latitude on the flat map.
inline constexpr double kMetresPerDegreeEast = 74360.8573360513;
inline constexpr double kMetresPerDegreeNorth = 111130.555555555;

inline constexpr uint32_t kIndexMagic = 0xFEED0004u;
inline constexpr int kIndexHeaderSize = 12;
inline constexpr int kIndexEntrySize = 304;
inline constexpr int kEntryNameSize = 264;
inline constexpr int kEntryOffset = 264;
inline constexpr int kEntrySize = 294;
inline constexpr int kEntryNameLength = 298;

inline constexpr int kCellHeaderSize = 12;
inline constexpr int kFirstArrayStride = 12;
inline constexpr int kVertexStride = 20;
inline constexpr int kTriangleStride = 6;
inline constexpr int kHeaderMemberSize = 40;

// More cells than this is a damaged header rather than a theatre.
inline constexpr int64_t kMaxCells = 1 << 22;
}  // namespace water

// The five doubles of the member "cells.idx", in degrees.
struct WaterBounds {
  double west = 0.0;
  double south = 0.0;
  double east = 0.0;
  double north = 0.0;
  double cellSize = 0.0;
};

// One cell. All zero until the cell is first asked for; `data` stays null when the theatre has no
// water file for the cell. The arrays point into `data` and are used in place (unaligned: read
// them through the accessors).
struct WaterCell {
  uint8_t lookedUp = 0;
  const uint8_t* data = nullptr;
  int32_t size = 0;
  int32_t vertexCount = 0;
  int32_t triangleCount = 0;
  const uint8_t* firstArray = nullptr;
  const uint8_t* vertices = nullptr;
  const uint8_t* triangles = nullptr;

  // Offsets in degrees from the middle of the theatre's bounds.
  float VertexEast(int k) const;
  float VertexNorth(int k) const;
  // Corner 0..2 of triangle t: a vertex index below vertexCount.
  int16_t Corner(int t, int corner) const;
};

struct WaterCellIndex {
  int32_t i = 0;  // east
  int32_t j = 0;  // north
};

class WaterData {
 public:
  WaterData() = default;
  ~WaterData();
  WaterData(const WaterData&) = delete;
  WaterData& operator=(const WaterData&) = delete;

  // Stores the three texts (type "hyp" or "hyl", folder ending in a back-slash, base name of the
  // index and archive), checks the type and loads the header. A second call starts afresh.
  void Init(const KdString& waterType, const KdString& folder, const KdString& archiveName);

  // Cell indices of a world position (metres, x east, z north of the theatre's reference point);
  // a position on a bound is inside, one outside is fatal.
  WaterCellIndex Pos_to_Cell(const KdVec3& position) const;
  // The cell, read on the first request; a cell outside the table is fatal.
  const WaterCell& GetCell(int32_t i, int32_t j);
  const WaterCell& CellAtPosition(const KdVec3& position);

  const WaterBounds& Bounds() const { return bounds_; }
  int32_t Nx() const { return nx_; }
  int32_t Nz() const { return nz_; }
  const KdString& WaterType() const { return waterType_; }

  // The cell member's name: type + east index "%05d" + "x" + north index "%05d" + ".cel".
  static KdString CellName(const KdString& waterType, int32_t i, int32_t j);

 private:
  void Reset();
  // A member's bytes from the loose file folder + name, else through the index; null when
  // neither holds it.
  const uint8_t* FindMember(const KdString& name, int32_t& size);
  std::FILE* OpenFile(const KdString& path, bool quiet, int64_t& size);
  const uint8_t* ReadWholeFile(const KdString& path, bool quiet, int32_t& size);
  void LoadIndex();
  const uint8_t* ReadArchive(int32_t offset, int32_t size);
  const uint8_t* Keep(std::unique_ptr<uint8_t[]> bytes);

  KdString waterType_;
  KdString folder_;
  KdString archiveName_;
  WaterBounds bounds_;
  bool hasHeader_ = false;
  std::unique_ptr<uint8_t[]> index_;
  int64_t indexSize_ = 0;
  int32_t entryCount_ = 0;
  const uint8_t* entries_ = nullptr;
  std::FILE* archive_ = nullptr;
  int64_t archiveSize_ = 0;
  KdArray<WaterCell> cells_;
  int32_t nz_ = 0;
  int32_t nx_ = 0;
  // Every member read stays here until the object goes.
  std::vector<std::unique_ptr<uint8_t[]>> kept_;
};

// The library's one water data object, built empty at load.
WaterData& TheWaterData();

// Checks of the formats, usable on bytes in memory (the reader and the fuzz target use them).
namespace water {
// True when the index bytes have the magic and room for the entry count they declare; `count`
// set. `why` names the first fault otherwise.
bool CheckIndex(const uint8_t* bytes, int64_t size, int32_t& count, const char*& why);
// Case-insensitive comparison of a sought name with entry e's name (bytes as unsigned values,
// A-Z turned into a-z): negative, zero or positive. False when the entry's name length is
// impossible.
bool CompareEntryName(const uint8_t* entry, const char* name, int nameLength, int& order);
// Bisection over the sorted entries; the entry or null.
const uint8_t* FindEntry(const uint8_t* entries, int32_t count, const char* name, int nameLength,
                         bool& damaged);
// Reads the five doubles; false when the member's size or values are impossible.
bool ParseBounds(const uint8_t* bytes, int32_t size, WaterBounds& bounds, int32_t& nx, int32_t& nz,
                 const char*& why);
// Fills the cell's counts and arrays from its bytes; false with `why` when the size does not
// match the counts or a triangle names a vertex that is not there.
bool ParseCell(const uint8_t* bytes, int32_t size, WaterCell& cell, const char*& why);
}  // namespace water

}  // namespace vrt
