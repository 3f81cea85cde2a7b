#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "simlib/core/Bicubic.h"
#include "simlib/core/CoreTestSupport.h"
#include "simlib/core/Geodesy.h"
#include "simlib/core/KdGeometry.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/TimeText.h"
#include "simlib/core/UnitConstants.h"

using namespace vrt;

namespace {

TEST(ScalarMath, WrapAndInterpolate) {
  struct Case {
    double in, wrap180, wrap360;
  } wraps[] = {{540, 180, 180}, {-540, -180, 180}, {4000, 0, 0},  {-90, -90, 270},
               {180, 180, 180}, {-180, -180, 180}, {720, 0, 360}, {10, 10, 10}};
  for (const Case& c : wraps) {
    EXPECT_DOUBLE_EQ(WrapAngle180(c.in), c.wrap180) << c.in;
    EXPECT_DOUBLE_EQ(WrapAngle360(c.in), c.wrap360) << c.in;
  }
  EXPECT_DOUBLE_EQ(InterpClamped(5, 0, 10, 100, 200), 150);
  EXPECT_DOUBLE_EQ(InterpClamped(-1, 0, 10, 100, 200), 100);
  EXPECT_DOUBLE_EQ(InterpClamped(11, 0, 10, 100, 200), 200);
  EXPECT_DOUBLE_EQ(InterpClamped(5, 3, 3, 100, 200), 100);
  EXPECT_DOUBLE_EQ(InterpCosine(5, 0, 10, 0, 2), 1.0);
  EXPECT_DOUBLE_EQ(InterpCosine(20, 0, 10, 0, 2), 2.0);
  EXPECT_NEAR(InterpAngleClamped(0.5, 0, 1, 170, -170), 180.0, 1e-9);
  EXPECT_NEAR(InterpAngleClamped(0.5, 0, 1, -10, 30), 10.0, 1e-9);
  EXPECT_DOUBLE_EQ(RoundToStep(7.4, 5), 5);
  EXPECT_DOUBLE_EQ(RoundToStep(7.5, 5), 10);
  EXPECT_DOUBLE_EQ(RoundToStep(7.4, 0), 7.4);
  EXPECT_DOUBLE_EQ(Clamp(0, 1, 2), 1);
  EXPECT_NEAR(SinDeg(30), 0.5, 1e-15);
  EXPECT_NEAR(TanDeg(45), 1.0, 1e-15);
}

TEST(ScalarMath, InterpTableBothOrders) {
  KdArray<XYPair> descending;
  descending.Append({10, 1});
  descending.Append({0, 3});
  EXPECT_DOUBLE_EQ(InterpTable(5, descending), 2);
  EXPECT_DOUBLE_EQ(InterpTable(20, descending), 1);
  EXPECT_DOUBLE_EQ(InterpTable(-5, descending), 3);
  KdArray<XYPair> ascending;
  for (XYPair p : {XYPair{0, 0}, XYPair{1, 10}, XYPair{3, 30}, XYPair{4, 0}}) ascending.Append(p);
  EXPECT_DOUBLE_EQ(InterpTable(2, ascending), 20);
  EXPECT_DOUBLE_EQ(InterpTable(3.5, ascending), 15);
  EXPECT_DOUBLE_EQ(InterpTable(-1, ascending), 0);
  EXPECT_DOUBLE_EQ(InterpTable(9, ascending), 0);
  KdArray<XYPair> empty;
  EXPECT_DOUBLE_EQ(InterpTable(1, empty), 0);
  empty.Append({5, 7});
  EXPECT_DOUBLE_EQ(InterpTable(1, empty), 7);
}

TEST(ScalarMath, NearlyEqualF) {
  EXPECT_TRUE(NearlyEqualF(0.00005f, 0.0f, 0.0001f));
  EXPECT_TRUE(NearlyEqualF(1000.0f, 1000.05f, 0.0001f));
  EXPECT_FALSE(NearlyEqualF(0.00005f, 0.00025f, 0.0001f));
}

TEST(KdRand, FirstDrawAndLimits) {
  const int64_t mask = 123459876;
  KdRand::SetState(1 ^ mask);
  EXPECT_DOUBLE_EQ(KdRand::RandomDbl(0, 1), 16807.0 / 2147483647.0);
  EXPECT_EQ(KdRand::State(), 16807 ^ mask);
  KdRand::SetState(mask);
  EXPECT_EQ(KdRand::RandomDbl(0, 1), 0.0);
  EXPECT_EQ(KdRand::RandomInt(0, 100), 0);
  KdRand::SetState(42);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(KdRand::RandomInt(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    int v = KdRand::RandomInt(-3, 3);
    EXPECT_GE(v, -3);
    EXPECT_LE(v, 3);
  }
  try {
    KdRand::RandomInt(3, 1);
    FAIL();
  } catch (const char* text) {
    EXPECT_STREQ(text, "KdRand::RandomInt min > max");
  }
  EXPECT_THROW(KdRand::RandomDbl(2, 1), const char*);
}

TEST(KdRand, SameSeedSameDraws) {
  KdRand::SetState(987654);
  double a = KdRand::RandomDbl(0, 10);
  int b = KdRand::RandomInt(0, 1000);
  KdRand::SetState(987654);
  EXPECT_EQ(KdRand::RandomDbl(0, 10), a);
  EXPECT_EQ(KdRand::RandomInt(0, 1000), b);
}

TEST(TimeText, Formats) {
  EXPECT_STREQ(SecondsToMMSS(3725).CStr(), "62:05");
  EXPECT_STREQ(SecondsToHMS(3725).CStr(), "1:02:05");
  EXPECT_STREQ(SecondsToHM(3725).CStr(), "1:02");
  EXPECT_STREQ(DateNumberText(19181111).CStr(), "11/11/1918");
  EXPECT_EQ(KdString(DateNumberText(19180704)).ToDateNumber(), 19180704);
  SetWallClock([]() -> std::time_t { return 1541937600; });  // 2018-11-11 12:00:00 UTC
  EXPECT_STREQ(UtcTimestamp().CStr(), "2018/11/11 12:00:00.000Z");
  SetWallClock(nullptr);
  std::tm armistice{};
  armistice.tm_year = 18;
  armistice.tm_mon = 10;
  armistice.tm_mday = 11;
  armistice.tm_hour = 12;
  EXPECT_STREQ(TimestampText(armistice).CStr(), "1918/11/11 12:00:00.000Z");
}

TEST(UnitConstants, DerivedValues) {
  EXPECT_NEAR(kFpmPerKnot, 101.2685916, 1e-7);
  EXPECT_NEAR(kKphPerFps, 1.09728, 1e-12);
  EXPECT_NEAR(kFpmPerMph, 88.0, 1e-9);
  EXPECT_NEAR(kSeaLevelHpa, 1013.2262, 1e-4);
  EXPECT_NEAR(kInHgPerAtm, 29.92469, 1e-5);
  EXPECT_NEAR(1.0 / kDegLonPerMetre, 111130.5556 * std::cos(48.0 * M_PI / 180.0), 0.01);
}

TEST(Vectors, BasicOperations) {
  KdVec3 a{1, 2, 3, 0}, b{4, 5, 6, 0};
  KdVec3 sum = a + b;
  EXPECT_DOUBLE_EQ(sum.z, 9);
  KdVec3 c = KdVec3::Cross(a, b);
  EXPECT_DOUBLE_EQ(c.x, -3);
  EXPECT_DOUBLE_EQ(c.y, 6);
  EXPECT_DOUBLE_EQ(c.z, -3);
  EXPECT_DOUBLE_EQ((KdVec3{3, 0, 4, 0}).Length(), 5);
  EXPECT_DOUBLE_EQ((KdVec3{1, -1, 0, 0}).ElevationDeg(), 45);
  EXPECT_DOUBLE_EQ(a.DistanceTo(b), std::sqrt(27.0));
  KdVec3 n{0, 0, 2, 0};
  EXPECT_DOUBLE_EQ(n.Normalize(), 2);
  EXPECT_DOUBLE_EQ(n.z, 1);
  EXPECT_DOUBLE_EQ(HorizontalDot({0, 0, 0, 0}, {1, 5, 0, 0}, {3, 9, 4, 0}), 3);
  EXPECT_DOUBLE_EQ(OffsetDot({0, 0, 0, 0}, {0, 1, 0, 0}, {3, 9, 4, 0}), 9);
  EXPECT_DOUBLE_EQ(QuadraticRoot(1, 0, -4), 2);
  EXPECT_EQ(QuadraticRoot(1, 0, 4), kBadDouble);
}

TEST(Vectors, ClosestApproach) {
  // Moving apart: now is closest.
  ClosestApproachResult apart = ClosestApproach({0, 0, 0, 0}, {-1, 0, 0, 0}, {10, 0, 0, 0}, {1, 0, 0, 0});
  EXPECT_EQ(apart.time_secs, 0);
  EXPECT_DOUBLE_EQ(apart.distance_met, 10);
  // B passes A at 3 m, 5 s from now.
  ClosestApproachResult pass = ClosestApproach({0, 0, 0, 0}, {0, 0, 0, 0}, {10, 0, 3, 0}, {-2, 0, 0, 0});
  EXPECT_NEAR(pass.time_secs, 5, 1e-9);
  EXPECT_NEAR(pass.distance_met, 3, 1e-9);
}

TEST(Boxes, Operations) {
  KdBox3 box(-1, -1, -1, 1, 1, 1);
  EXPECT_TRUE(box.IntersectRay({0, 10, 0, 0}, {0, -1, 0, 0}));
  EXPECT_FALSE(box.IntersectRay({0, 10, 0, 0}, {0, 1, 0, 0}));
  EXPECT_FALSE(box.IntersectRay({5, 10, 0, 0}, {0, -1, 0, 0}));
  EXPECT_TRUE(box.IntersectRay({-10, 0, 0.5, 0}, {1, 0, 0, 0}));
  KdVec3 hit;
  EXPECT_EQ(RayPlaneIntersect({0, 1, 0, 0}, -1, {0, 5, 0, 0}, {1, 0, 0, 0}, &hit), -3.4028235e38);
  EXPECT_DOUBLE_EQ(RayPlaneIntersect({0, 1, 0, 0}, -1, {0, 5, 0, 0}, {0, -2, 0, 0}, &hit), 2);
  EXPECT_DOUBLE_EQ(hit.y, 1);

  KdBox3 b(-3, 0, 1, 2, 4, 5);
  KdVec3 extent = b.MaxAbsExtent();
  EXPECT_DOUBLE_EQ(extent.x, 3);
  EXPECT_DOUBLE_EQ(extent.y, 4);
  EXPECT_DOUBLE_EQ(extent.z, 5);
  b.Include({-4, 1, 1, 0}, {0, 6, 2, 0});
  EXPECT_DOUBLE_EQ(b.min.x, -4);
  EXPECT_DOUBLE_EQ(b.max.y, 6);
  b.Inflate(1);
  EXPECT_DOUBLE_EQ(b.min.z, 0);
  EXPECT_DOUBLE_EQ(b.max.x, 3);
  KdBox3 thin(0, 0, 0, 10, 1, 10);
  thin.GrowToAtLeast(3);
  EXPECT_DOUBLE_EQ(thin.min.y, -1);
  EXPECT_DOUBLE_EQ(thin.max.y, 2);
  EXPECT_DOUBLE_EQ(thin.max.x, 10);

  KdArray<KdVec3> square;
  for (KdVec3 v : {KdVec3{0, 0, 0, 0}, KdVec3{10, 0, 0, 0}, KdVec3{10, 0, 10, 0}, KdVec3{0, 0, 10, 0}})
    square.Append(v);
  EXPECT_TRUE(PointInConvexPolygon(square, {5, 0, 5, 0}));
  EXPECT_FALSE(PointInConvexPolygon(square, {15, 0, 5, 0}));
  EXPECT_TRUE(PointInConvexPolygon(KdArray<KdVec3>(), {15, 0, 5, 0}));
}

void ExpectRow(const KdMatrix4& m, int r, double x, double y, double z) {
  EXPECT_NEAR(m.m[r][0], x, 1e-12) << "row " << r;
  EXPECT_NEAR(m.m[r][1], y, 1e-12) << "row " << r;
  EXPECT_NEAR(m.m[r][2], z, 1e-12) << "row " << r;
}

TEST(Matrices, RotationsAndDirections) {
  KdMatrix4 east(0, 0, 90);
  ExpectRow(east, 2, 1, 0, 0);
  ExpectRow(east, 0, 0, 0, -1);
  KdMatrix4 yaw(90.0);
  ExpectRow(yaw, 0, 0, 0, -1);
  ExpectRow(yaw, 2, 1, 0, 0);
  EXPECT_EQ(yaw.m[3][3], 1.0);

  KdMatrix4 attitude(10, 20, 30);
  attitude.m[3][0] = 100;
  KdVec3 p{1, 2, 3, 0};
  KdVec3 back = attitude.PointToLocal(attitude.TransformPoint(p));
  EXPECT_NEAR(back.x, 1, 1e-9);
  EXPECT_NEAR(back.y, 2, 1e-9);
  EXPECT_NEAR(back.z, 3, 1e-9);

  for (double e : {-30.0, 0.0, 45.0}) {
    for (double a : {0.0, 90.0, 200.0, 359.0}) {
      EleAzi body = attitude.FromWorldEleAzi(e, a);
      EleAzi world = attitude.ToWorldEleAzi(body.elevation_deg, body.azimuth_deg);
      EXPECT_NEAR(world.elevation_deg, e, 1e-9);
      // 0 and 360 are the same azimuth.
      EXPECT_NEAR(std::fmod(world.azimuth_deg, 360.0), a, 1e-9);
    }
  }
  KdMatrix4 identity;
  identity.SetIdentity();
  EleAzi flipped = identity.FromWorldEleAzi(20, 30);
  EXPECT_NEAR(flipped.elevation_deg, -20, 1e-9);
  EXPECT_NEAR(flipped.azimuth_deg, 30, 1e-9);

  KdMatrix4 product = KdMatrix4::Multiply(yaw, yaw);
  ExpectRow(product, 0, -1, 0, 0);
  ExpectRow(product, 2, 0, 0, -1);
  KdMatrix4 skewed = attitude;
  skewed.m[1][0] += 0.1;
  skewed.Orthonormalize();
  KdVec3 r0 = skewed.Row(0), r1 = skewed.Row(1), r2 = skewed.Row(2);
  EXPECT_NEAR(r0.Length(), 1, 1e-12);
  EXPECT_NEAR(r1.Dot(r2), 0, 1e-12);
  EXPECT_NEAR(r0.Dot(r1), 0, 1e-12);
}

TEST(Geodesy, LatitudeAndLongitudeTexts) {
  EXPECT_DOUBLE_EQ(ParseLatitude("N48*30'00"), 48.5 * kMetresPerDegLat);
  EXPECT_DOUBLE_EQ(ParseLatitude("S10"), -10 * kMetresPerDegLat);
  EXPECT_EQ(ParseLatitude("12*30"), kBadDouble);
  EXPECT_DOUBLE_EQ(ParseLatitude("5000"), 5000);
  EXPECT_DOUBLE_EQ(ParseLatitude(" n1 30 "), 1.5 * kMetresPerDegLat);
  EXPECT_EQ(ParseLatitude("Nx"), kBadDouble);
  EXPECT_DOUBLE_EQ(ParseLongitude("E100"), 90 * kMetresPerDegLon);
  EXPECT_DOUBLE_EQ(ParseLongitude("W2*15'"), -2.25 * kMetresPerDegLon);
  // Plain metres reach as far as 90 degrees do, and no farther.
  EXPECT_DOUBLE_EQ(ParseLongitude("-1000000"), -1000000);
  EXPECT_DOUBLE_EQ(ParseLatitude("10000000"), 10000000);
  for (const char* far : {"1e300", "-1e300", "2e7", "nan", "inf"}) {
    EXPECT_EQ(ParseLongitude(far), kBadDouble) << far;
    EXPECT_EQ(ParseLatitude(far), kBadDouble) << far;
  }
  EXPECT_DOUBLE_EQ(ParseDegMinSec("10 75"), 10 + 59.999999999999 / 60);
  // Seconds are read as decimals.
  EXPECT_DOUBLE_EQ(ParseDegMinSec("0*0'33.5\""), 33.5 / 3600);

  KdVec3 east{3.5 * kMetresPerDegLon, 0, 0, 0};
  EXPECT_STREQ(KdVec3::LongitudeText(east).CStr(), "E03*30'00.0000");
  KdVec3 west{-3.5 * kMetresPerDegLon, 0, 0, 0};
  EXPECT_STREQ(KdVec3::LongitudeText(west).CStr(), "W03*30'00.0000");

  for (const char* text : {"N51*57'33.2870", "S00*00'01.5000", "N48*30'00.0000"}) {
    KdVec3 v;
    v.FromLatLonText("E02*17'41.0000", 120, text);
    EXPECT_STREQ(KdVec3::LatitudeText(v).CStr(), text);
    EXPECT_STREQ(KdVec3::LongitudeText(v).CStr(), "E02*17'41.0000");
    EXPECT_EQ(v.y, 120);
  }
}

TEST(Bicubic, CornersAndDerivatives) {
  // f(x1, x2) = 1 + 2 x1 + 3 x2 + x1 x2 on the cell [1, 3] x [10, 14].
  auto f = [](double a, double b) { return 1 + 2 * a + 3 * b + a * b; };
  double x1[4] = {1, 3, 3, 1}, x2[4] = {10, 10, 14, 14};
  double y[4], y1[4], y2[4], y12[4];
  for (int i = 0; i < 4; ++i) {
    y[i] = f(x1[i], x2[i]);
    y1[i] = 2 + x2[i];
    y2[i] = 3 + x1[i];
    y12[i] = 1;
  }
  double c[4][4];
  BicubicCoefficients(y, y1, y2, y12, 2, 4, c);
  double v = 0, d1 = 0, d2 = 0;
  BicubicInterp(c, 1, 3, 10, 14, 1, 10, &v, &d1, &d2);
  EXPECT_NEAR(v, c[0][0], 1e-12);
  EXPECT_NEAR(d1, c[1][0] / 2, 1e-12);
  EXPECT_NEAR(d2, c[0][1] / 4, 1e-12);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(BicubicInterp(c, 1, 3, 10, 14, x1[i], x2[i]), y[i], 1e-9) << i;
  BicubicInterp(c, 1, 3, 10, 14, 2, 12, &v, &d1, &d2);
  EXPECT_NEAR(v, f(2, 12), 1e-9);
  EXPECT_NEAR(d1, 2 + 12, 1e-9);
  EXPECT_NEAR(d2, 3 + 2, 1e-9);
  EXPECT_EQ(FatalMessageOf([&] { BicubicInterp(c, 1, 1, 10, 14, 1, 10); }),
            "BicubicInterp: Bad input: x1u == x1l || x2u == x2l");
}

TEST(Bicubic, DerivativeTables) {
  KdArray<double> R, C;
  for (double r : {0.0, 1.0, 3.0}) R.Append(r);
  for (double c : {0.0, 2.0, 4.0}) C.Append(c);
  Array2D<double> y(3, 3);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) y.At(i, j) = R[i] * 10 + C[j] * C[j];
  Array2D<double> dC, dR, dRC;
  BicubicDerivatives(R, C, y, dC, dR, dRC);
  EXPECT_DOUBLE_EQ(dR.At(1, 1), 10);  // (30 - 0) / 3
  EXPECT_DOUBLE_EQ(dC.At(1, 1), 4);   // (16 - 0) / 4
  EXPECT_DOUBLE_EQ(dC.At(1, 0), 2);   // one-sided: (4 - 0) / 2
  EXPECT_DOUBLE_EQ(dR.At(0, 2), 10);  // one-sided: (10 - 0) / 1
  EXPECT_DOUBLE_EQ(dRC.At(1, 1), 0);
  EXPECT_EQ(Array2DText("t", R, C, y).CStr(), std::string("\tt\n\t\t0.000000\t1.000000\t3.000000\n") +
                                                  "\t0.000000\t0.000000\t4.000000\t16.000000\n"
                                                  "\t2.000000\t10.000000\t14.000000\t26.000000\n"
                                                  "\t4.000000\t30.000000\t34.000000\t46.000000\n");
}

}  // namespace
