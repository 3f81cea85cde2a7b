/*
 * Indexes a block of raw record bytes by number and decodes integers, doubles and tables from it.
 * IndexAirRecords must run first, directly or through LoadFile; it takes over the bytes and fills
 * two parallel tables with pointers into them and sizes. The readers go through GetAirRecord,
 * which checks number, presence and minimum size, and then test the record's own counts before
 * they write to the destination.
 */
#include "simlib/flightmodel/AirRecords.h"

#include <cstring>

#include "simlib/core/Log.h"

namespace vrt {

// The cast restores the sign: bytes FF FF give 65535 as an int and -1 as the result.
int16_t AirInt16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

int32_t AirInt32(const uint8_t* p) {
  // Bytes are widened to uint32_t before the shift, because a top byte of 0x80 or more shifted by
  // 24 would not fit a signed int.
  uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
               (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return static_cast<int32_t>(v);
}

double AirDouble(const uint8_t* p) {
  uint64_t bits = 0;
  // Runs from the last byte to the first, so p[7] ends up in the highest bits whatever the
  // machine's own byte order.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

namespace {
void PutDouble(uint8_t* p, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

bool InRange(int n) { return n >= 0 && n < kAirRecordSlots; }
}  // namespace

void AirRecordStore::LoadFile(const KdString& path) {
  KdString bytes;
  bytes.LoadFile(path, false, false);
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.CStr());
  IndexAirRecords(std::vector<uint8_t>(p, p + bytes.Length()), path);
}

bool AirRecordStore::IndexAirRecords(std::vector<uint8_t> bytes, const KdString& fileName) {
  airRecords.Clear();
  airRecordSizes.Clear();
  airRecords.SetSize(kAirRecordSlots);
  airRecordSizes.SetSize(kAirRecordSlots);
  for (int i = 0; i < kAirRecordSlots; ++i) {
    airRecords[i] = nullptr;
    airRecordSizes[i] = 0;
  }
  // Must come before the scan, since the slots store addresses inside airFileData.
  airFileData = std::move(bytes);
  const std::size_t end = airFileData.size();
  std::size_t p = 0;
  while (p < end) {
    // Outside files are often third-party: an entry that does not fit the file ends the scan
    // instead of reading past the bytes or looping on a negative size.
    const std::size_t left = end - p;
    int32_t number = left >= 4 ? AirInt32(&airFileData[p]) : -1;
    int32_t size = left >= 8 ? AirInt32(&airFileData[p + 4]) : -1;
    // The order matters: left < 8 is tested first because left - 8 is unsigned and would wrap.
    // With 20 bytes left, a size of 12 just fits and 13 ends the scan.
    if (left < 8 || size < 0 || static_cast<std::size_t>(size) > left - 8) {
      KdString message;
      message.Format(
          "AirFile: %s entry at byte %zu (record %04X, size %d) runs past the end of the file; "
          "the rest of the file is ignored",
          fileName.IsEmpty() ? "(air file)" : fileName.CStr(), p, static_cast<unsigned>(number), size);
      MissionLog().Error(message);
      return false;
    }
    // An entry with a number outside the slots is not stored, but its bytes are still stepped over
    // below.
    if (InRange(number)) {
      airRecords[number] = airFileData.data() + p + 8;
      airRecordSizes[number] = size;
    }
    p += 8 + static_cast<std::size_t>(size);
  }
  return true;
}

int32_t AirRecordStore::GetAirRecordSize(int n) const {
  // The size test covers a store that was never indexed, whose tables have no slots yet.
  if (!InRange(n) || airRecordSizes.Size() != kAirRecordSlots) return 0;
  return airRecords[n] ? airRecordSizes[n] : 0;
}

const uint8_t* AirRecordStore::GetAirRecord(int n, int32_t minSize) const {
  if (!InRange(n) || airRecords.Size() != kAirRecordSlots || !airRecords[n]) return nullptr;
  return airRecordSizes[n] >= minSize ? airRecords[n] : nullptr;
}

bool AirRecordStore::CopyAirRecord(int n, void* destination, int32_t size) const {
  // A minimum of 0 asks just for presence; it also proves n is in range before airRecordSizes[n]
  // is read.
  const uint8_t* data = GetAirRecord(n, 0);
  if (!data || airRecordSizes[n] != size) return false;
  if (size > 0) std::memcpy(destination, data, static_cast<std::size_t>(size));
  return true;
}

bool AirRecordStore::ReadAirTable(int n, Air_tbldb_2F& destination) {
  const uint8_t* data = GetAirRecord(n, 4);
  if (!data) return false;
  // The layout is a 4-byte count, then 16 bytes a point with x before y: 3 points need 4 + 48 = 52
  // bytes.
  int32_t count = AirInt32(data);
  if (count < 0 || count > destination.capacity) return false;
  // A table whose bytes are fewer than its point count needs is refused.
  if (static_cast<int64_t>(airRecordSizes[n]) < 4 + 16 * static_cast<int64_t>(count)) return false;
  // Writable because the lift curve case below puts 0.0 into airFileData itself, so later readers
  // of that record see the changed value too.
  uint8_t* bytes = airRecords[n];
  // A known fault of some files: the first y of the lift curve holds the integer 87.
  if (n == 0x0404 && count > 0 && AirInt32(bytes + 12) == 87 && AirInt32(bytes + 16) == 0)
    PutDouble(bytes + 12, 0.0);
  destination.count = count;
  for (int i = 0; i < count; ++i) {
    destination.points[i].x = AirDouble(bytes + 4 + 16 * i);
    destination.points[i].y = AirDouble(bytes + 12 + 16 * i);
  }
  return true;
}

bool AirRecordStore::ReadAirTable2D(int n, AirTable2D& destination, int maxRows) const {
  const uint8_t* data = GetAirRecord(n, 8);
  if (!data) return false;
  int32_t rows = AirInt32(data);
  int32_t columns = AirInt32(data + 4);
  // A caller may lower the row limit but not raise it past what the cells array holds.
  if (maxRows > AirTable2D::kMaxRows) maxRows = AirTable2D::kMaxRows;
  if (rows < 0 || columns < 0 || rows > maxRows || columns > AirTable2D::kColumns) return false;
  // Every cell read must lie inside the record.
  if (rows > 0 && columns > 0 &&
      static_cast<int64_t>(airRecordSizes[n]) < 8 + 112 * static_cast<int64_t>(rows - 1) + 8 * columns)
    return false;
  destination.rows = rows;
  destination.columns = columns;
  // Rows lie 112 bytes apart, room for 14 doubles, even when fewer columns are used. The last row
  // may stop after its used columns: 3 rows of 5 columns need 8 + 224 + 40 = 272 bytes.
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) destination.cells[i][j] = AirDouble(data + 8 + 112 * i + 8 * j);
  return true;
}

void SetUnitAirTable(Air_tbldb_2F& table) {
  table.count = 1;
  for (int i = 0; i < 5 && i < Air_tbldb_2F::kMaxPoints; ++i) table.points[i] = XYPair{0.0, 1.0};
}

}  // namespace vrt
