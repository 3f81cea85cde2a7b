#include "simlib/core/MathUtil.h"

#include <cmath>

#include "simlib/core/KdVec3.h"

namespace vrt {

namespace {
constexpr double kPi = 3.141592653589793;
}

double Clamp(double lo, double hi, double x) {
  if (x < lo) return lo;
  if (x > hi) return hi;
  return x;
}

double WrapAngle180(double a) {
  if (std::fabs(a) > 3600.0) return 0.0;
  while (a > 180.0) a -= 360.0;
  while (a < -180.0) a += 360.0;
  return a;
}

double WrapAngle360(double a) {
  if (std::fabs(a) > 3600.0) return 0.0;
  while (a > 360.0) a -= 360.0;
  while (a < 0.0) a += 360.0;
  return a;
}

double InterpClamped(double x, double x0, double x1, double y0, double y1) {
  if (std::fabs(x1 - x0) < 1e-10) return y0;
  double t = (x - x0) / (x1 - x0);
  if (t < 0.0) return y0;
  if (t > 1.0) return y1;
  return y0 * (1.0 - t) + t * y1;
}

double InterpAngleClamped(double x, double x0, double x1, double a0, double a1) {
  double span = WrapAngle180(a1 - a0);
  return WrapAngle180(a0 + InterpClamped(x, x0, x1, 0.0, span));
}

double InterpCosine(double x, double x0, double x1, double y0, double y1) {
  double t = (x1 == x0) ? 0.0 : Clamp(0.0, 1.0, (x - x0) / (x1 - x0));
  double g = (1.0 - std::cos(t * kPi)) / 2.0;
  return (1.0 - g) * y0 + g * y1;
}

double CosDeg(double a) { return std::cos(a * kPi / 180.0); }
double SinDeg(double a) { return std::sin(a * kPi / 180.0); }
double TanDeg(double a) { return std::tan(a * kPi / 180.0); }
double TanRad(double a) { return std::tan(a); }

double RoundToStep(double x, double step) {
  if (std::fabs(step) < 0.0001) return x;
  return step * std::floor(x / step + 0.5);
}

double InterpTable(double x, const KdArray<XYPair>& table) {
  return table.Size() == 0 ? 0.0 : InterpTable(x, &table[0], table.Size());
}

double InterpTable(double x, const XYPair* table, int n) {
  if (n <= 0) return 0.0;
  if (n == 1) return table[0].y;
  bool ascending = table[0].x < table[1].x;
  // lo: -1 before the first pair, n - 1 beyond the last.
  int lo = -1;
  int hi = n;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if ((x >= table[mid].x) == ascending) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  if (lo < 0) return table[0].y;
  if (lo >= n - 1) return table[n - 1].y;
  return InterpClamped(x, table[lo].x, table[lo + 1].x, table[lo].y, table[lo + 1].y);
}

bool NearlyEqualF(float a, float b, float tolerance) {
  float diff = std::fabs(a - b);
  if (diff < tolerance) return true;
  if (std::fabs(a) < tolerance) return false;
  return diff < tolerance * std::fabs(a);
}

namespace {
KdVec3 Cross3(const KdVec3& a, const KdVec3& b) { return KdVec3::Cross(a, b); }
double Dot3(const KdVec3& a, const KdVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

bool SameSideOfEdge(const KdVec3& p, const KdVec3& a, const KdVec3& b, const KdVec3& c) {
  KdVec3 edge = c - b;
  return Dot3(Cross3(edge, a - b), Cross3(edge, p - b)) >= 0.0;
}

bool PointInConvexPolygon(const KdArray<KdVec3>& polygon, const KdVec3& p) {
  int n = polygon.Size();
  for (int i = 0; i < n; ++i) {
    const KdVec3& prev = polygon[(i + n - 1) % n];
    const KdVec3& next = polygon[(i + 1) % n];
    if (!SameSideOfEdge(p, prev, polygon[i], next)) return false;
  }
  return true;
}

}  // namespace vrt
