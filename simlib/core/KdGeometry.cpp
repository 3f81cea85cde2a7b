#include "simlib/core/KdGeometry.h"

#include <cmath>

#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"

namespace vrt {

namespace {
constexpr double kDegPerRad = 180.0 / 3.141592653589793;

double Dot3(const KdVec3& a, const KdVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Unit direction of an elevation (positive below the horizon) and azimuth.
KdVec3 UnitDirection(double e, double a) {
  return KdVec3{SinDeg(a) * CosDeg(e), -SinDeg(e), CosDeg(a) * CosDeg(e), 0.0};
}
}  // namespace

KdVec3 KdVec3::FromXYZ(const Vec3& v) { return KdVec3{v.x, v.y, v.z, 0.0}; }

double KdVec3::ElevationDeg() const { return std::atan2(-y, std::sqrt(x * x + z * z)) * kDegPerRad; }

double KdVec3::UnitElevationDeg(const KdVec3& v) { return -std::asin(v.y) * kDegPerRad; }

double Vec3::UnitElevationDeg(const Vec3& v) { return -std::asin(v.y) * kDegPerRad; }

// ---- KdMatrix4 ----

KdMatrix4::KdMatrix4(double heading_deg) {
  SetRotationY(heading_deg);
  m[3][3] = 1.0;
}

KdMatrix4::KdMatrix4(double pitch_deg, double bank_deg, double heading_deg) {
  SetRotation(pitch_deg, bank_deg, heading_deg);
  m[3][3] = 1.0;
}

void KdMatrix4::SetZero() { *this = KdMatrix4(); }

void KdMatrix4::SetIdentity() {
  SetZero();
  for (int i = 0; i < 4; ++i) m[i][i] = 1.0;
}

void KdMatrix4::SetRotationY(double psi) {
  double c = CosDeg(psi);
  double s = SinDeg(psi);
  SetRow(0, KdVec3{c, 0.0, -s, 0.0});
  SetRow(1, KdVec3{0.0, 1.0, 0.0, 0.0});
  SetRow(2, KdVec3{s, 0.0, c, 0.0});
}

namespace {

// The sine and cosine of an angle in degrees; a zero angle (the bank of every predicted turn)
// answers its own signed zero and 1 without the library call, as the call itself would.
void SinCosDeg(double a, double& s, double& c) {
  if (a == 0.0) {
    s = a;
    c = 1.0;
    return;
  }
  s = SinDeg(a);
  c = CosDeg(a);
}

}  // namespace

void KdMatrix4::SetRotation(double theta, double phi, double psi) {
  double st, ct, sf, cf, sp, cp;
  SinCosDeg(theta, st, ct);
  SinCosDeg(phi, sf, cf);
  SinCosDeg(psi, sp, cp);
  SetRow(0, KdVec3{sp * sf * st + cp * cf, sf * ct, st * sf * cp - sp * cf, 0.0});
  SetRow(1, KdVec3{st * sp * cf - sf * cp, cf * ct, sp * sf + st * cp * cf, 0.0});
  SetRow(2, KdVec3{sp * ct, -st, cp * ct, 0.0});
}

KdMatrix4 KdMatrix4::MultiplyRotation(const KdMatrix4& a, const KdMatrix4& b) {
  KdMatrix4 out;
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 3; ++k) {
      out.m[r][k] = a.m[r][0] * b.m[0][k] + a.m[r][1] * b.m[1][k] + a.m[r][2] * b.m[2][k];
    }
  }
  out.m[3][3] = 1.0;
  return out;
}

KdMatrix4 KdMatrix4::MultiplyRotationTransposed(const KdMatrix4& a, const KdMatrix4& b) {
  KdMatrix4 out;
  for (int r = 0; r < 4; ++r) {
    for (int k = 0; k < 3; ++k) {
      out.m[r][k] = a.m[r][0] * b.m[k][0] + a.m[r][1] * b.m[k][1] + a.m[r][2] * b.m[k][2];
    }
  }
  out.m[3][3] = 1.0;
  return out;
}

KdMatrix4 KdMatrix4::Multiply(const KdMatrix4& a, const KdMatrix4& b) {
  KdMatrix4 c;
  // Asked many times a step (the guns' barrels, the models' nodes): laid out straight, the same
  // sums in the same order.
#pragma GCC unroll 4
  for (int r = 0; r < 4; ++r) {
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) {
      double sum = 0.0;
#pragma GCC unroll 4
      for (int i = 0; i < 4; ++i) sum += a.m[r][i] * b.m[i][k];
      c.m[r][k] = sum;
    }
  }
  c.m[3][3] = 1.0;
  return c;
}

KdMatrix4 KdMatrix4::Product(const KdMatrix4& other) const { return MultiplyRotation(other, *this); }

KdVec3 KdMatrix4::RotateByRows(const KdVec3& v) const {
  return KdVec3{Dot3(v, Row(0)), Dot3(v, Row(1)), Dot3(v, Row(2)), 0.0};
}

KdVec3 KdMatrix4::RotateByColumns(const KdVec3& v) const {
  KdVec3 r = Row(0) * v.x + Row(1) * v.y + Row(2) * v.z;
  r.w = 0.0;
  return r;
}

KdVec3 KdMatrix4::TransformPoint(const KdVec3& p) const {
  KdVec3 r = RotateByColumns(p) + Row(3);
  r.w = 0.0;
  return r;
}

KdVec3 KdMatrix4::PointToLocal(const KdVec3& p) const { return RotateByRows(KdVec3::Subtract(p, Row(3))); }

void KdMatrix4::Orthonormalize() {
  KdVec3 forward{m[2][0], m[2][1], m[2][2], m[2][3]};
  forward.Normalize();
  KdVec3 up{m[1][0], m[1][1], m[1][2], m[1][3]};
  up -= forward * Dot3(up, forward);
  up.Normalize();
  KdVec3 right = KdVec3::Cross(up, forward);
  SetRow(2, forward);
  SetRow(1, up);
  SetRow(0, right);
}

EleAzi KdMatrix4::FromWorldEleAzi(double e, double a) const {
  KdVec3 w = RotateByRows(UnitDirection(e, a));
  return EleAzi{std::asin(Clamp(-1.0, 1.0, w.y)) * kDegPerRad,
                WrapAngle180(std::atan2(w.x, w.z) * kDegPerRad)};
}

EleAzi KdMatrix4::ToWorldEleAzi(double e, double a) const {
  KdVec3 w = RotateByColumns(UnitDirection(-e, a));
  Vec3 v{w.x, Clamp(-1.0, 1.0, w.y), w.z};
  return EleAzi{Vec3::UnitElevationDeg(v), WrapAngle360(std::atan2(w.x, w.z) * kDegPerRad)};
}

EleAzi KdMatrix4::FromWorldEleAziBoth(double e, double a) const {
  double heading = std::atan2(m[2][0], m[2][2]) * kDegPerRad;
  EleAzi result = FromWorldEleAzi(e, a);
  result.elevation_deg = FromWorldEleAzi(e, heading).elevation_deg;
  return result;
}

// ---- KdBox3 ----

KdVec3 KdBox3::MaxAbsExtent() const {
  return KdVec3{std::fmax(std::fabs(min.x), std::fabs(max.x)), std::fmax(std::fabs(min.y), std::fabs(max.y)),
                std::fmax(std::fabs(min.z), std::fabs(max.z)), 0.0};
}

void KdBox3::Include(const KdVec3& otherMin, const KdVec3& otherMax) {
  min.x = std::fmin(min.x, otherMin.x);
  min.y = std::fmin(min.y, otherMin.y);
  min.z = std::fmin(min.z, otherMin.z);
  max.x = std::fmax(max.x, otherMax.x);
  max.y = std::fmax(max.y, otherMax.y);
  max.z = std::fmax(max.z, otherMax.z);
}

void KdBox3::Inflate(double d) {
  KdVec3 delta{d, d, d, 0.0};
  min -= delta;
  max += delta;
}

void KdBox3::GrowToAtLeast(double size) {
  double* lo[3] = {&min.x, &min.y, &min.z};
  double* hi[3] = {&max.x, &max.y, &max.z};
  for (int i = 0; i < 3; ++i) {
    double extent = *hi[i] - *lo[i];
    if (extent < size) {
      double grow = (size - extent) / 2.0;
      *lo[i] -= grow;
      *hi[i] += grow;
    }
  }
}

bool KdBox3::IntersectRay(const KdVec3& origin, const KdVec3& direction) const {
  struct Face {
    KdVec3 normal;
    double offset;
    int axisA;  // the two axes the hit must lie within
    int axisB;
  };
  const Face faces[6] = {
      {{0, 1, 0, 0}, -max.y, 0, 2}, {{0, -1, 0, 0}, min.y, 0, 2}, {{0, 0, 1, 0}, -max.z, 0, 1},
      {{0, 0, -1, 0}, min.z, 0, 1}, {{1, 0, 0, 0}, -max.x, 1, 2}, {{-1, 0, 0, 0}, min.x, 1, 2},
  };
  auto axis = [](const KdVec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); };
  for (const Face& f : faces) {
    KdVec3 hit;
    double t = RayPlaneIntersect(f.normal, f.offset, origin, direction, &hit);
    if (t < 0.0) continue;
    double a = axis(hit, f.axisA);
    double b = axis(hit, f.axisB);
    if (a >= axis(min, f.axisA) && a <= axis(max, f.axisA) && b >= axis(min, f.axisB) &&
        b <= axis(max, f.axisB))
      return true;
  }
  return false;
}

double RayPlaneIntersect(const KdVec3& n, double e, const KdVec3& o, const KdVec3& v, KdVec3* hit) {
  double s = Dot3(n, v);
  if (std::fabs(s) < 0.0001) return -3.4028235e38;
  double t = -(Dot3(n, o) + e) / s;
  if (hit) *hit = KdVec3{o.x + t * v.x, o.y + t * v.y, o.z + t * v.z, 0.0};
  return t;
}

double HorizontalDot(const KdVec3& from, const KdVec3& direction, const KdVec3& to) {
  return (to.x - from.x) * direction.x + (to.z - from.z) * direction.z;
}

double OffsetDot(const KdVec3& from, const KdVec3& direction, const KdVec3& to) {
  return Dot3(to - from, direction);
}

double HorizontalCosine(const KdVec3& a, const KdVec3& b) {
  KdVec3 ha{a.x, 0.0, a.z, 0.0};
  KdVec3 hb{b.x, 0.0, b.z, 0.0};
  ha.Normalize();
  hb.Normalize();
  return ha.x * hb.x + ha.z * hb.z;
}

double HorizontalDistance(const KdVec3& a, const KdVec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

double QuadraticRoot(double a, double b, double c) {
  double d = b * b - 4.0 * a * c;
  if (d < 0.0) return kBadDouble;
  return (-b + std::sqrt(d)) / (2.0 * a);
}

ClosestApproachResult ClosestApproach(const KdVec3& A, const KdVec3& u, const KdVec3& B, const KdVec3& v) {
  ClosestApproachResult r;
  r.offset = A - B;
  r.offsetLength = r.offset.Length();
  r.distance_met = r.offsetLength;
  if (r.offsetLength < 0.0001) return r;
  r.offsetUnit = r.offset / r.offsetLength;
  KdVec3 W = v - u;
  double wLength = W.Length();
  if (wLength < 0.0001) return r;
  double cosTheta = r.offsetUnit.Dot(W / wLength);
  r.angle_deg = std::acos(Clamp(-1.0, 1.0, cosTheta)) * kDegPerRad;
  double t = r.offsetLength / wLength * cosTheta;
  if (t < 0.0) return r;
  r.time_secs = t;
  r.distance_met = ((B + v * t) - (A + u * t)).Length();
  return r;
}

}  // namespace vrt
