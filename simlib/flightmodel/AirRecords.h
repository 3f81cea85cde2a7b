// The .air file of the host: numbered records of raw bytes, read whole and indexed by number.
// An entry is a 32-bit record number, a 32-bit size and that many data bytes, little-endian,
// one after the other from the first byte. Only numbers 0 to 0x15FF are kept; a later entry of
// the same number wins. The file is never written.
#pragma once

#include <cstdint>
#include <vector>

#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"
#include "simlib/flightmodel/Atmosphere.h"

namespace vrt {

inline constexpr int kAirRecordSlots = 5632;

// The loaded file and its two tables of kAirRecordSlots slots. The tables point into the bytes,
// which never move once indexed.
struct AirRecordStore {
  std::vector<uint8_t> airFileData;
  // Each record's data inside airFileData, null when absent.
  KdArray<uint8_t*> airRecords;
  // Each record's size in bytes, 0 when absent.
  KdArray<int32_t> airRecordSizes;

  // Reads the whole file (fatal when it is missing or cannot be opened) and indexes it.
  void LoadFile(const KdString& path);
  // Takes the bytes and indexes them. `fileName` names the file in the ERROR line of an entry
  // that does not fit the file; indexing stops there and keeps the records before it.
  // False when such an entry was met.
  bool IndexAirRecords(std::vector<uint8_t> bytes, const KdString& fileName = "");

  int32_t GetAirRecordSize(int n) const;
  // The record's data when present and at least minSize bytes long, else null.
  const uint8_t* GetAirRecord(int n, int32_t minSize) const;
  // Copies size bytes when the record's size is exactly size; false (destination untouched)
  // otherwise.
  bool CopyAirRecord(int n, void* destination, int32_t size) const;
  // Copies the count and the points when the record is a whole table that fits the
  // destination's capacity; false (destination untouched) otherwise.
  bool ReadAirTable(int n, Air_tbldb_2F& destination);
  // The same for a two-dimensional table of at most maxRows rows (and at most 14 columns).
  bool ReadAirTable2D(int n, AirTable2D& destination, int maxRows = AirTable2D::kMaxRows) const;

  bool IsEmpty() const { return airRecords.IsEmpty(); }
};

// The constant 1: count 1 and all five points (0.0, 1.0) of a five-point table.
void SetUnitAirTable(Air_tbldb_2F& table);

// Little-endian field readers of record bytes.
int16_t AirInt16(const uint8_t* p);
int32_t AirInt32(const uint8_t* p);
double AirDouble(const uint8_t* p);

}  // namespace vrt
