/*
 * Checks air tables and standard-atmosphere functions against values worked out by hand. Tables
 * are filled point by point, then read forward, backward, in fixed-point form and in two
 * dimensions; the flight model is asked for temperature, pressure and density at heights in
 * metres. Several expected numbers are points of the model's own tables, so changing those tables
 * changes the results here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/Atmosphere.h"
#include "simlib/flightmodel/FlightModel.h"

using namespace vrt;

namespace {

class AtmosphereTest : public LogFixture {};

Air_tbldb_2F Table(std::initializer_list<XYPair> points) {
  Air_tbldb_2F t;
  for (const XYPair& p : points) t.Add(p.x, p.y);
  return t;
}

TEST_F(AtmosphereTest, ForwardLookupClampsAndHitsPoints) {
  Air_tbldb_2F t = Table({{0, 10}, {10, 20}, {20, 0}});
  struct Case {
    double x, y;
  } cases[] = {{-5, 10}, {0, 10}, {5, 15}, {10, 20}, {15, 10}, {20, 0}, {99, 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(InterpAirTable(t, c.x), c.y) << c.x;
  EXPECT_EQ(InterpAirTable(Air_tbldb_2F(), 3.0), 0.0);
}

TEST_F(AtmosphereTest, InverseLookupOnRisingAndFallingTables) {
  Air_tbldb_2F rising = Table({{0, 0}, {100, 1}, {200, 3}});
  EXPECT_DOUBLE_EQ(InterpAirTableInverse(rising, 2.0), 150.0);
  // The flat stretch from 0 to 100 means the first two points alone don't show that the table
  // falls. 0.75 lies halfway from 1 down to 0.5 and so gives 150.
  Air_tbldb_2F falling = Table({{0, 1}, {100, 1}, {200, 0.5}, {300, 0}});
  EXPECT_DOUBLE_EQ(InterpAirTableInverse(falling, 0.25), 250.0);
  EXPECT_DOUBLE_EQ(InterpAirTableInverse(falling, 0.75), 150.0);
  EXPECT_EQ(InterpAirTableInverse(Air_tbldb_2F(), 1.0), 0.0);
}

TEST_F(AtmosphereTest, FullTableRefusesAPointAndEmptyLastIsFatal) {
  Air_tbldb_2F t;
  // A default table holds 47 points. Add returns the index of the new point, or -1 when full, and
  // a refused point leaves the count and the last point unchanged.
  for (int i = 0; i < 47; ++i) EXPECT_EQ(t.Add(i, i), i);
  EXPECT_EQ(t.Add(99, 99), -1);
  EXPECT_EQ(t.count, 47);
  EXPECT_EQ(t.Last().x, 46);
  Air_tbldb_2F small(5);
  for (int i = 0; i < 5; ++i) small.Add(i, i);
  EXPECT_EQ(small.Add(5, 5), -1);
  try {
    Air_tbldb_2F().Last();
    FAIL();
  } catch (const KdString& m) {
    EXPECT_STREQ(m.CStr(), "Air_tbldb_2F::Last()  table is empty");
  }
}

TEST_F(AtmosphereTest, StandardAtmosphere) {
  FlightModel* fm = FlightModel::Create(false);
  EXPECT_DOUBLE_EQ(fm->StdTemperature_C(0), 15.0);
  EXPECT_DOUBLE_EQ(fm->StdPressure_hPa(0), 1013.25);
  // The quotient is about 2116.25 / (518.7 * 1716), or 0.0023776, which the next check states as a
  // plain number.
  EXPECT_NEAR(fm->AirDensity(0), 1013.25 * 2.088576 / ((15 * 1.8 + 491.7) * 1716), 1e-12);
  EXPECT_NEAR(fm->AirDensity(0), 0.0023776, 1e-7);
  // 36000 ft lies on a point of the temperature table.
  EXPECT_NEAR(fm->StdTemperature_C(36000 * 0.3048), -56.26, 1e-9);
  EXPECT_NEAR(fm->StdPressure_hPa(2500 * 0.3048), (1013.25 + 843.142) / 2, 1e-9);
  EXPECT_DOUBLE_EQ(fm->StdTemperature_C(40000), -40.52);
  EXPECT_DOUBLE_EQ(fm->StdPressure_hPa(-1000), 1076.515);
  EXPECT_LT(fm->AirDensity(3000), fm->AirDensity(1000));
  FlightModel::Release(fm);
}

TEST_F(AtmosphereTest, NumbersAndFixedTables) {
  EXPECT_EQ(IntPower(2, -3), 0.125);
  EXPECT_EQ(IntPower(7.5, 0), 1.0);
  EXPECT_EQ(IntPower(3, 5), 243.0);
  EXPECT_DOUBLE_EQ(DynamicPressureSeaLevel(100), 11.8845);

  KdArray<double> values;
  for (double v : {0.0, -0.5, -1.25, -2.5}) values.Append(v);
  int16_t table[17];
  ToFixedTable(values, table);
  EXPECT_EQ(table[0], 0);
  // Values are scaled by 2047 and cut toward zero: -0.5 gives -1023.5, stored as -1023. Entry 16,
  // beyond the four values, repeats the last one.
  EXPECT_EQ(table[1], -1023);
  EXPECT_EQ(table[2], -2558);
  EXPECT_EQ(table[3], -5117);
  EXPECT_EQ(table[16], -5117);

  int16_t ramp[17];
  for (int i = 0; i < 17; ++i) ramp[i] = static_cast<int16_t>(i * 100);
  EXPECT_DOUBLE_EQ(InterpFixedTable(4096 * 3, ramp), 300.0 / 2047);
  // One entry spans 4096, so this lies halfway between 300 and 400; dividing by 2047 undoes the
  // scaling.
  EXPECT_DOUBLE_EQ(InterpFixedTable(4096 * 3 + 2048, ramp), 350.0 / 2047);
  // Mach 0.3: halfway between entries 1 and 2.
  EXPECT_NEAR(InterpFixedTableMach(0.3, ramp), 150.0 / 2047, 1e-12);
}

TEST_F(AtmosphereTest, TwoDimensionalLookup) {
  AirTable2D t;
  // Both counts include the heading row and the heading column.
  t.rows = 3;
  t.columns = 3;
  // Columns: advance ratio 0 and 1; rows: blade angle 10 and 20.
  double cells[3][3] = {{0, 0, 1}, {10, 0.2, 0.6}, {20, 0.4, 1.0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) t.cells[i][j] = cells[i][j];
  EXPECT_DOUBLE_EQ(InterpAirTable2D(t, 0.5, 10), 0.4);
  // At 0.5 the rows for 10 and 20 give 0.4 and 0.7; 15 takes their mean.
  EXPECT_DOUBLE_EQ(InterpAirTable2D(t, 0.5, 15), 0.55);
  // Arguments beyond the headings are held at the nearest edge, here the last row and column.
  EXPECT_DOUBLE_EQ(InterpAirTable2D(t, 5.0, 99), 1.0);
  EXPECT_DOUBLE_EQ(InterpAirTable2D(t, -1.0, 0), 0.2);
}

}  // namespace
