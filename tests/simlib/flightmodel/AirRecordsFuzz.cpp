// libFuzzer target: arbitrary bytes as an .air file. Every record the index holds must lie inside
// the loaded bytes, and every reader must stay inside its record and its destination; a fatal
// report from a table lookup is an expected answer to nonsense values, a crash or a sanitizer
// report is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "simlib/config/FuzzSupport.h"
#include "simlib/flightmodel/AirRecords.h"

using namespace vrt;

namespace {
void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "air record store: %s\n", what);
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietMissionLogForFuzzing();
  AirRecordStore store;
  store.IndexAirRecords(std::vector<uint8_t>(data, data + size), "fuzz.air");
  const uint8_t* begin = store.airFileData.data();
  const uint8_t* end = begin + store.airFileData.size();
  for (int n = 0; n < kAirRecordSlots; ++n) {
    int32_t bytes = store.GetAirRecordSize(n);
    if (bytes == 0 && !store.GetAirRecord(n, 0)) continue;
    const uint8_t* record = store.GetAirRecord(n, bytes);
    Check(record && bytes >= 0 && record >= begin && record + bytes <= end, "record outside the file");
    uint8_t buffer[64];
    if (bytes <= 64) Check(store.CopyAirRecord(n, buffer, bytes), "copy of exact size refused");
    try {
      for (int capacity : {5, 9, 47}) {
        Air_tbldb_2F table(capacity);
        if (!store.ReadAirTable(n, table)) continue;
        Check(table.count >= 0 && table.count <= capacity, "table count beyond capacity");
        InterpAirTable(table, 0.5);
        InterpAirTableInverse(table, 0.5);
      }
      AirTable2D grid;
      if (store.ReadAirTable2D(n, grid)) {
        Check(grid.rows <= AirTable2D::kMaxRows && grid.columns <= AirTable2D::kColumns, "2-D table too big");
        InterpAirTable2D(grid, 0.5, 0.1);
      }
    } catch (const KdString&) {
    }
  }
  return 0;
}
