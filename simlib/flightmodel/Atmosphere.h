// The numeric tables of the flight model: the count-and-points air table with its forward and
// inverse lookups, the 17-entry fixed-point tables, the two-dimensional propeller tables and the
// standard atmosphere built on the air tables.
#pragma once

#include <cstdint>

#include "simlib/core/KdArray.h"
#include "simlib/core/MathUtil.h"

namespace vrt {

// A count of points in use and (x, y) points; for the forward lookup x ascends. Every instance
// has a fixed capacity: the host-image tables that of their .air record, the library's own
// working tables 47.
struct Air_tbldb_2F {
  static constexpr int kMaxPoints = 47;

  explicit Air_tbldb_2F(int capacityPoints = kMaxPoints);

  int32_t count = 0;
  int32_t capacity = kMaxPoints;
  XYPair points[kMaxPoints] = {};

  // Index of the new point, or -1 when the table is full.
  int Add(double x, double y);
  const XYPair& First() const { return points[0]; }
  // Fatal on an empty table.
  const XYPair& Last() const;
  void SetAllOne();
  void SetAllZero();
  void InitStdTemperature();
  void InitStdPressure();
};

// y(x), linear between neighbours, held at both ends; 0 for an empty table.
double InterpAirTable(const Air_tbldb_2F& table, double x);
// The x at which y reaches the value, y rising or falling along the table; 0 for an empty table.
double InterpAirTableInverse(const Air_tbldb_2F& table, double value);

// The host's fixed-point table: 17 entries, value = entry / 2047.
inline constexpr int kFixedTableEntries = 17;
using FixedTable = int16_t[kFixedTableEntries];

// index = Mach x 20480: the top four bits pick the entry, the low twelve the fraction.
double InterpFixedTable(int16_t index, const int16_t* table);
// Defined for Mach 0 up to (not including) 3.0; outside that the end entries are held.
double InterpFixedTableMach(double mach, const int16_t* table);
// Entry i = values[i] x 2047 truncated; past the end of the values the last one.
void ToFixedTable(const KdArray<double>& values, int16_t* out);

// A two-dimensional table: rows and columns in use, rows of 14 doubles. Row 0 holds the column
// headers from column 1, column 0 of the later rows the row headers; cell [0][0] is 0.
struct AirTable2D {
  static constexpr int kColumns = 14;
  static constexpr int kMaxRows = 12;
  int32_t rows = 0;
  int32_t columns = 0;
  double cells[kMaxRows][kColumns] = {};
};

// The table's value at a column coordinate and a row coordinate (the propeller tables: advance
// ratio and blade angle), bilinear between headers and held at the edges. 0 for a table without
// at least one header of each kind.
double InterpAirTable2D(const AirTable2D& table, double columnValue, double rowValue);

// The standard atmosphere, x the altitude in feet; built before any flight model loads.
const Air_tbldb_2F& StdTemperatureTable();
const Air_tbldb_2F& StdPressureTable();

// Half the sea-level density 0.0023769 times the speed (feet per second) squared.
double DynamicPressureSeaLevel(double speed_fps);
// x to the power n by square-and-multiply.
double IntPower(double x, int32_t n);

}  // namespace vrt
