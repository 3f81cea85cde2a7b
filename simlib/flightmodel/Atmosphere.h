// The numeric tables of the flight model: the forward and inverse lookups of the count-and-points
// air table and the look-up of the two-dimensional propeller tables (both tables are defined with
// what the host reads, HostFlightModel.h), the 17-entry fixed-point tables and the standard
// atmosphere built on the air tables.
#pragma once

#include <cstdint>

#include "simlib/core/KdArray.h"
#include "simlib/core/MathUtil.h"
#include "simlib/host/HostFlightModel.h"  // Air_tbldb_2F, AirTable2D

namespace vrt {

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
