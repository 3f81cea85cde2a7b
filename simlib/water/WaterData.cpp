#include "simlib/water/WaterData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/NativePath.h"

namespace vrt {

namespace {

int32_t I32At(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

int16_t I16At(const uint8_t* p) {
  int16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

uint8_t Lower(uint8_t c) { return (c >= 'A' && c <= 'Z') ? static_cast<uint8_t>(c - 'A' + 'a') : c; }

[[noreturn]] void Fatal(const KdString& message) { MissionLog().Exception(message); }

[[noreturn]] void FileFatal(const char* what, const KdString& path) {
  Fatal(KdString("WaterData: ") + what + " '" + path + "'");
}

const char* const kHeaderName = "cells.idx";

}  // namespace

float WaterCell::VertexEast(int k) const {
  float v;
  std::memcpy(&v, vertices + static_cast<size_t>(k) * water::kVertexStride, 4);
  return v;
}

float WaterCell::VertexNorth(int k) const {
  float v;
  std::memcpy(&v, vertices + static_cast<size_t>(k) * water::kVertexStride + 4, 4);
  return v;
}

int16_t WaterCell::Corner(int t, int corner) const {
  return I16At(triangles + static_cast<size_t>(t) * water::kTriangleStride + 2 * corner);
}

namespace water {

bool CheckIndex(const uint8_t* bytes, int64_t size, int32_t& count, const char*& why) {
  count = 0;
  if (size < 4 || static_cast<uint32_t>(I32At(bytes)) != kIndexMagic) {
    why = "magic";
    return false;
  }
  if (size < kIndexHeaderSize) {
    why = "header";
    return false;
  }
  const int32_t n = I32At(bytes + 8);
  if (n < 0 || kIndexHeaderSize + static_cast<int64_t>(n) * kIndexEntrySize > size) {
    why = "entry count";
    return false;
  }
  count = n;
  return true;
}

bool CompareEntryName(const uint8_t* entry, const char* name, int nameLength, int& order) {
  const int32_t entryLength = I32At(entry + kEntryNameLength);
  if (entryLength < 0 || entryLength > kEntryNameSize) return false;
  const int common = nameLength < entryLength ? nameLength : entryLength;
  for (int k = 0; k < common; ++k) {
    const uint8_t a = Lower(static_cast<uint8_t>(name[k]));
    const uint8_t b = Lower(entry[k]);
    if (a != b) {
      order = a < b ? -1 : 1;
      return true;
    }
  }
  order = nameLength == entryLength ? 0 : (nameLength < entryLength ? -1 : 1);
  return true;
}

const uint8_t* FindEntry(const uint8_t* entries, int32_t count, const char* name, int nameLength,
                         bool& damaged) {
  damaged = false;
  int32_t low = 0;
  int32_t high = count - 1;
  while (low <= high) {
    const int32_t middle = low + (high - low) / 2;
    const uint8_t* entry = entries + static_cast<size_t>(middle) * kIndexEntrySize;
    int order = 0;
    if (!CompareEntryName(entry, name, nameLength, order)) {
      damaged = true;
      return nullptr;
    }
    if (order == 0) return entry;
    if (order < 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return nullptr;
}

bool ParseBounds(const uint8_t* bytes, int32_t size, WaterBounds& bounds, int32_t& nx, int32_t& nz,
                 const char*& why) {
  if (size != kHeaderMemberSize) {
    why = "size wrong";
    return false;
  }
  double v[5];
  std::memcpy(v, bytes, sizeof v);
  WaterBounds b{v[0], v[1], v[2], v[3], v[4]};
  for (double d : v) {
    if (!std::isfinite(d)) {
      why = "bounds wrong";
      return false;
    }
  }
  if (!(b.cellSize > 0.0) || b.east < b.west || b.north < b.south) {
    why = "bounds wrong";
    return false;
  }
  const double cellsEast = (b.east - b.west) / b.cellSize + 1.0;
  const double cellsNorth = (b.north - b.south) / b.cellSize + 1.0;
  if (!(cellsEast * cellsNorth <= static_cast<double>(kMaxCells))) {
    why = "bounds wrong";
    return false;
  }
  bounds = b;
  nx = static_cast<int32_t>(cellsEast);
  nz = static_cast<int32_t>(cellsNorth);
  return true;
}

bool ParseCell(const uint8_t* bytes, int32_t size, WaterCell& cell, const char*& why) {
  if (size < kCellHeaderSize) {
    why = ".cel size wrong";
    return false;
  }
  const int16_t n = I16At(bytes + 8);
  const int16_t m = I16At(bytes + 10);
  const int64_t expected = kCellHeaderSize + static_cast<int64_t>(kFirstArrayStride + kVertexStride) * n +
                           static_cast<int64_t>(kTriangleStride) * m;
  if (n < 0 || m < 0 || expected != size) {
    why = ".cel size wrong";
    return false;
  }
  cell.vertexCount = n;
  cell.triangleCount = m;
  cell.firstArray = bytes + kCellHeaderSize;
  cell.vertices = bytes + kCellHeaderSize + static_cast<size_t>(kFirstArrayStride) * n;
  cell.triangles = bytes + kCellHeaderSize + static_cast<size_t>(kFirstArrayStride + kVertexStride) * n;
  // The map draws through these indices.
  for (int t = 0; t < m; ++t) {
    for (int c = 0; c < 3; ++c) {
      const int16_t k = cell.Corner(t, c);
      if (k < 0 || k >= n) {
        why = ".cel triangle index out of range";
        cell.vertexCount = cell.triangleCount = 0;
        cell.firstArray = cell.vertices = cell.triangles = nullptr;
        return false;
      }
    }
  }
  return true;
}

}  // namespace water

WaterData::~WaterData() { Reset(); }

void WaterData::Reset() {
  if (archive_) std::fclose(archive_);
  archive_ = nullptr;
  archiveSize_ = 0;
  index_.reset();
  indexSize_ = 0;
  entryCount_ = 0;
  entries_ = nullptr;
  hasHeader_ = false;
  bounds_ = WaterBounds{};
  cells_.Clear();
  nx_ = nz_ = 0;
  kept_.clear();
}

KdString WaterData::CellName(const KdString& waterType, int32_t i, int32_t j) {
  KdString name;
  name.Format("%s%05dx%05d.cel", waterType.CStr(), i, j);
  return name;
}

void WaterData::Init(const KdString& waterType, const KdString& folder, const KdString& archiveName) {
  Reset();
  waterType_ = waterType;
  folder_ = folder;
  archiveName_ = archiveName;
  if (!waterType_.Equals("hyl", kNoCase) && !waterType_.Equals("hyp", kNoCase))
    Fatal(KdString("WaterData: invalid water type '") + waterType_ + "'");
  int32_t size = 0;
  const uint8_t* header = FindMember(kHeaderName, size);
  if (!header) Fatal(KdString("WaterData: '") + kHeaderName + "' not found");
  const char* why = "";
  if (!water::ParseBounds(header, size, bounds_, nx_, nz_, why))
    Fatal(KdString("WaterData: '") + kHeaderName + "' " + why);
  hasHeader_ = true;
  cells_.SetSize(nx_ * nz_);
}

WaterCellIndex WaterData::Pos_to_Cell(const KdVec3& position) const {
  const double east = position.x / water::kMetresPerDegreeEast;
  const double north = position.z / water::kMetresPerDegreeNorth;
  // Negated comparisons so that a position that is not a number is outside too.
  if (!hasHeader_ || !(east >= bounds_.west) || !(north >= bounds_.south) || !(east <= bounds_.east) ||
      !(north <= bounds_.north))
    Fatal("WaterData::Pos_to_Cell: position outside theatre");
  WaterCellIndex cell;
  cell.i = static_cast<int32_t>((east - bounds_.west) / bounds_.cellSize);
  cell.j = static_cast<int32_t>((north - bounds_.south) / bounds_.cellSize);
  // A rounding step at the far bound must not leave the table.
  if (cell.i >= nx_) cell.i = nx_ - 1;
  if (cell.j >= nz_) cell.j = nz_ - 1;
  return cell;
}

const WaterCell& WaterData::GetCell(int32_t i, int32_t j) {
  if (i < 0 || j < 0 || i >= nx_ || j >= nz_) Fatal("WaterData::GetCell: cell outside theatre");
  WaterCell& entry = cells_[i + j * nx_];
  if (entry.lookedUp) return entry;
  entry.lookedUp = 1;
  int32_t size = 0;
  const uint8_t* data = FindMember(CellName(waterType_, i, j), size);
  if (!data) return entry;
  const char* why = "";
  if (!water::ParseCell(data, size, entry, why)) Fatal(KdString("WaterData: ") + why);
  entry.data = data;
  entry.size = size;
  return entry;
}

const WaterCell& WaterData::CellAtPosition(const KdVec3& position) {
  const WaterCellIndex cell = Pos_to_Cell(position);
  return GetCell(cell.i, cell.j);
}

const uint8_t* WaterData::Keep(std::unique_ptr<uint8_t[]> bytes) {
  kept_.push_back(std::move(bytes));
  return kept_.back().get();
}

std::FILE* WaterData::OpenFile(const KdString& path, bool quiet, int64_t& size) {
  const std::string native = NativePath(path.CStr());
  struct stat status {};
  if (::stat(native.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      ::access(native.c_str(), R_OK) != 0) {
    if (quiet) return nullptr;
    FileFatal("can't access file", path);
  }
  size = status.st_size;
  if (size == 0) FileFatal("empty file", path);
  std::FILE* file = std::fopen(native.c_str(), "rb");
  if (!file) FileFatal("can't open file", path);
  return file;
}

const uint8_t* WaterData::ReadWholeFile(const KdString& path, bool quiet, int32_t& size) {
  int64_t length = 0;
  std::FILE* file = OpenFile(path, quiet, length);
  if (!file) return nullptr;
  if (length > std::numeric_limits<int32_t>::max()) {
    std::fclose(file);
    FileFatal("can't read file", path);
  }
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[static_cast<size_t>(length)]);
  const size_t got = std::fread(bytes.get(), 1, static_cast<size_t>(length), file);
  std::fclose(file);
  if (got != static_cast<size_t>(length)) FileFatal("can't read file", path);
  size = static_cast<int32_t>(length);
  return Keep(std::move(bytes));
}

void WaterData::LoadIndex() {
  const KdString path = folder_ + archiveName_ + ".zx";
  int32_t size = 0;
  const uint8_t* bytes = ReadWholeFile(path, false, size);
  // The bytes move from the kept list to the index.
  index_ = std::move(kept_.back());
  kept_.pop_back();
  indexSize_ = size;
  const char* why = "";
  int32_t count = 0;
  if (!water::CheckIndex(bytes, size, count, why)) {
    if (std::strcmp(why, "magic") == 0) Fatal("WaterData: FEED0004 error on zx file");
    FileFatal("damaged zx file", path);
  }
  entryCount_ = count;
  entries_ = bytes + water::kIndexHeaderSize;
}

const uint8_t* WaterData::FindMember(const KdString& name, int32_t& size) {
  size = 0;
  if (const uint8_t* loose = ReadWholeFile(folder_ + name, true, size)) return loose;
  if (!index_) LoadIndex();
  bool damaged = false;
  const uint8_t* entry = water::FindEntry(entries_, entryCount_, name.CStr(), name.Length(), damaged);
  if (damaged) FileFatal("damaged zx file", folder_ + archiveName_ + ".zx");
  if (!entry) return nullptr;
  const int32_t offset = I32At(entry + water::kEntryOffset);
  const int32_t memberSize = I32At(entry + water::kEntrySize);
  const uint8_t* bytes = ReadArchive(offset, memberSize);
  size = memberSize;
  return bytes;
}

const uint8_t* WaterData::ReadArchive(int32_t offset, int32_t size) {
  const KdString path = folder_ + archiveName_ + ".zip";
  if (!archive_) {
    int64_t length = 0;
    archive_ = OpenFile(path, false, length);
    archiveSize_ = length;
  }
  if (offset < 0 || std::fseek(archive_, offset, SEEK_SET) != 0) FileFatal("can't seek file", path);
  // A range past the archive's end would be a short read; it is refused before any storage is
  // taken for it.
  if (size < 0 || static_cast<int64_t>(offset) + size > archiveSize_) FileFatal("can't read file", path);
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[size > 0 ? static_cast<size_t>(size) : 1]);
  if (std::fread(bytes.get(), 1, static_cast<size_t>(size), archive_) != static_cast<size_t>(size))
    FileFatal("can't read file", path);
  return Keep(std::move(bytes));
}

WaterData& TheWaterData() { return CurrentLibraryState<WaterData>(); }

}  // namespace vrt
