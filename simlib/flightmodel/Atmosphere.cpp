/*
 * Linear lookups for the flight model's tables, and the code that fills them. Points enter an air
 * table through Add in the order they will be searched; the one-dimensional lookups rely on that
 * order without checking it. The fixed-point lookups read 16-bit arrays of the kind ToFixedTable
 * writes, and the two-dimensional one brackets its row and its column with one helper. The
 * standard atmosphere is a pair of air tables built on first use and then shared read-only.
 */
#include "simlib/flightmodel/Atmosphere.h"

#include <algorithm>
#include <cmath>

#include "simlib/core/Log.h"
#include "simlib/core/XmlRuntime.h"

namespace vrt {

Air_tbldb_2F::Air_tbldb_2F(int capacityPoints) : capacity(std::clamp(capacityPoints, 0, kMaxPoints)) {}

// Gives the new point's index, or -1 with the table unchanged once it is full. Nothing is sorted
// here: callers add in rising x, which InterpAirTable's bisection needs.
int Air_tbldb_2F::Add(double x, double y) {
  if (count < 0 || count >= capacity) return -1;
  points[count] = XYPair{x, y};
  return count++;
}

const XYPair& Air_tbldb_2F::Last() const {
  if (count < 1) MissionLog().Exception("Air_tbldb_2F::Last()  table is empty");
  return points[count - 1];
}

void Air_tbldb_2F::SetAllOne() {
  for (int i = 0; i < count; ++i) points[i].y = 1.0;
}

void Air_tbldb_2F::SetAllZero() {
  for (int i = 0; i < count; ++i) points[i].y = 0.0;
}

void Air_tbldb_2F::InitStdTemperature() {
  count = 0;
  Add(-2000, 18.92);
  Add(0, 15.0);
  Add(36000, -56.26);
  Add(37000, -56.53);
  Add(80000, -56.53);
  Add(100000, -40.52);
}

void Air_tbldb_2F::InitStdPressure() {
  count = 0;
  Add(-2000, 1076.515);
  Add(0, 1013.25);
  Add(5000, 843.142);
  Add(10000, 696.934);
  Add(15000, 572.028);
  Add(20000, 466.023);
  Add(25000, 376.519);
  Add(30000, 301.515);
  Add(35000, 239.112);
  Add(40000, 188.209);
  Add(45000, 148.191);
  Add(50000, 116.637);
  Add(60000, 72.3);
  Add(70000, 44.85);
  Add(80000, 27.833);
  Add(100000, 11.056);
}

double InterpAirTable(const Air_tbldb_2F& table, double x) {
  const int count = std::min(table.count, table.capacity);
  if (count < 1) return 0.0;
  int lo = -1;
  int hi = count;
  // Point lo lies below x and point hi at or above it, with -1 and count standing for the ends.
  // Pressure at 2500 feet stops at lo 1 and hi 2 (0 and 5000 feet), which gives 928.196.
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (x > table.points[mid].x)
      lo = mid;
    else
      hi = mid;
  }
  if (lo == -1) return table.points[0].y;
  if (hi == count) return table.points[count - 1].y;
  const XYPair& a = table.points[lo];
  const XYPair& b = table.points[hi];
  double result = InterpClamped(x, a.x, b.x, a.y, b.y);
  // Two points at one x make the plain formula meaningless; the clamped form already answered.
  if (std::fabs(b.x - a.x) >= 1e-10) {
    double plain = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
    if (!NearlyEqual(plain, result, 1e-10)) MissionLog().Exception("InterpAirTable y != resultY");
  }
  return result;
}

double InterpAirTableInverse(const Air_tbldb_2F& table, double value) {
  const int count = std::min(table.count, table.capacity);
  if (count < 1) return 0.0;
  if (count == 1) return table.points[0].x;
  const bool falling = table.points[count - 1].y < table.points[0].y;
  int i = 1;
  // Stops at the first interior point that has reached the value, else at the last point. Pressure
  // 900 passes 1013.25 and stops at 843.142, a bracket of 0 to 5000 feet.
  for (; i < count - 1; ++i) {
    if (falling ? table.points[i].y <= value : table.points[i].y >= value) break;
  }
  const XYPair& a = table.points[i - 1];
  const XYPair& b = table.points[i];
  return InterpClamped(value, a.y, b.y, a.x, b.x);
}

double InterpFixedTable(int16_t index, const int16_t* table) {
  // The shift rounds down, so f is 0 to 4095. Index 6144 (Mach 0.3) gives e 1 and f 2048, halfway
  // from entry 1 to entry 2.
  int e = index >> 12;
  int f = index - e * 4096;
  // A negative index would address entries before the table; it holds the first entry.
  if (e < 0) {
    e = 0;
    f = 0;
  }
  double v = table[e] + (table[e + 1] - table[e]) * static_cast<double>(f) / 4096.0;
  return v / 2047.0;
}

double InterpFixedTableMach(double mach, const int16_t* table) {
  // Outside Mach 0 to 3 the end entries are held rather than read past the table.
  if (!(mach >= 0.0)) mach = 0.0;
  int k = static_cast<int>(mach / 0.2);
  double frac = (mach - 0.2 * k) / 0.2;
  if (k > 14) {
    k = 14;
    frac = 1.0;
  }
  double v0 = table[k] / 2047.0;
  double v1 = table[k + 1] / 2047.0;
  return v0 + (v1 - v0) * frac;
}

void ToFixedTable(const KdArray<double>& values, int16_t* out) {
  for (int i = 0; i < kFixedTableEntries; ++i) out[i] = 0;
  if (values.IsEmpty()) return;
  for (int i = 0; i < kFixedTableEntries; ++i) {
    double v = i < values.Size() ? values[i] : values[values.Size() - 1];
    // 0.5 becomes 1023, as 1023.5 is cut toward zero. The clamp precedes the cast because
    // converting a double outside the 16-bit range is undefined.
    out[i] = static_cast<int16_t>(std::clamp(std::trunc(v * 2047.0), -32768.0, 32767.0));
  }
}

namespace {
// The header index below which v lies and the fraction towards the next header, held at the
// ends; headers run along `count` cells reached by `at`.
template <class At>
void Bracket(int first, int last, double v, At at, int& i0, int& i1, double& t) {
  // Set first, so that a single header, a low v and a NaN, which fails the comparisons below, end
  // on the first header.
  i0 = i1 = first;
  t = 0.0;
  if (last <= first) return;
  if (v <= at(first)) return;
  if (v >= at(last)) {
    i0 = i1 = last;
    return;
  }
  for (int i = first; i < last; ++i) {
    if (v <= at(i + 1)) {
      i0 = i;
      i1 = i + 1;
      double span = at(i1) - at(i0);
      t = std::fabs(span) < 1e-12 ? 0.0 : (v - at(i0)) / span;
      return;
    }
  }
}
}  // namespace

double InterpAirTable2D(const AirTable2D& table, double columnValue, double rowValue) {
  const int rows = std::min<int>(table.rows, AirTable2D::kMaxRows);
  const int columns = std::min<int>(table.columns, AirTable2D::kColumns);
  // Row 0 holds the column headers and column 0 the row headers, so two of each are needed for one
  // value cell.
  if (rows < 2 || columns < 2) return 0.0;
  int c0, c1, r0, r1;
  double tc, tr;
  Bracket(
      1, columns - 1, columnValue, [&](int c) { return table.cells[0][c]; }, c0, c1, tc);
  Bracket(
      1, rows - 1, rowValue, [&](int r) { return table.cells[r][0]; }, r0, r1, tr);
  double a = table.cells[r0][c0] + (table.cells[r0][c1] - table.cells[r0][c0]) * tc;
  double b = table.cells[r1][c0] + (table.cells[r1][c1] - table.cells[r1][c0]) * tc;
  return a + (b - a) * tr;
}

namespace {
struct StdTables {
  Air_tbldb_2F temperature;
  Air_tbldb_2F pressure;
  StdTables() {
    temperature.InitStdTemperature();
    pressure.InitStdPressure();
  }
};
const StdTables& Tables() {
  // Built once, on the first call, so static initialisers elsewhere can use the tables whatever
  // order they run in.
  static const StdTables tables;
  return tables;
}
}  // namespace

const Air_tbldb_2F& StdTemperatureTable() { return Tables().temperature; }
const Air_tbldb_2F& StdPressureTable() { return Tables().pressure; }

double DynamicPressureSeaLevel(double speed_fps) { return speed_fps * speed_fps * 0.00118845; }

double IntPower(double x, int32_t n) {
  // Negating as unsigned keeps the lowest int32 in range. For n 5 (binary 101) the loop multiplies
  // in x, skips x^2 and multiplies in x^4.
  uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  double result = 1.0;
  while (true) {
    if (m & 1u) result *= x;
    if (m < 2) break;
    m >>= 1;
    x *= x;
  }
  return n < 0 ? 1.0 / result : result;
}

}  // namespace vrt
