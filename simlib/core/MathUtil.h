#pragma once
// Scalar helpers: angles in degrees, clamping and interpolation.

#include "simlib/core/KdArray.h"

namespace vrt {

struct KdVec3;

// An (x, y) point of an interpolation table.
struct XYPair {
  double x = 0.0;
  double y = 0.0;
};

double Clamp(double lo, double hi, double x);
// Into [-180, 180] (both ends kept); 0 for magnitudes above 3600.
double WrapAngle180(double a);
// Into [0, 360]; 0 for magnitudes above 3600.
double WrapAngle360(double a);
double InterpClamped(double x, double x0, double x1, double y0, double y1);
// Clamped interpolation between two angles in degrees, the short way round.
double InterpAngleClamped(double x, double x0, double x1, double a0, double a1);
double InterpCosine(double x, double x0, double x1, double y0, double y1);
double CosDeg(double a);
double SinDeg(double a);
double TanDeg(double a);
double TanRad(double a);
double RoundToStep(double x, double step);
// Piecewise-linear y(x) over pairs sorted by x (ascending or descending), held at both ends.
double InterpTable(double x, const KdArray<XYPair>& table);
// The same over `n` pairs in place, for a table kept off the heap.
double InterpTable(double x, const XYPair* table, int n);
bool NearlyEqualF(float a, float b, float tolerance);
bool SameSideOfEdge(const KdVec3& p, const KdVec3& a, const KdVec3& b, const KdVec3& c);
bool PointInConvexPolygon(const KdArray<KdVec3>& polygon, const KdVec3& p);

}  // namespace vrt
