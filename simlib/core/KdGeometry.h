#pragma once
// Matrix, box and direction operations of the library. Angles are degrees at every interface;
// world x grows east, y up, z north; an azimuth is atan2(x, z), clockwise from north.

#include "simlib/core/KdVec3.h"

namespace vrt {

// The second, three-component vector type of the library.
struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  static Vec3 FromFloat3(float x, float y, float z) { return Vec3{x, y, z}; }
  // -asin(y) in degrees, the vector taken as a unit vector.
  static double UnitElevationDeg(const Vec3& v);
};

// An elevation and azimuth pair in degrees.
struct EleAzi {
  double elevation_deg = 0.0;
  double azimuth_deg = 0.0;
};

// Sixteen doubles in four rows: rows 0-2 the body axes (right, up, forward) in world
// coordinates, row 3 the translation; the fourth column of an affine matrix is (0, 0, 0, 1).
struct KdMatrix4 {
  double m[4][4] = {};

  KdMatrix4() = default;
  // Rotation about the vertical by a heading, no translation.
  explicit KdMatrix4(double heading_deg);
  KdMatrix4(double pitch_deg, double bank_deg, double heading_deg);

  void SetZero();
  void SetIdentity();
  // Rows 0-2 only; row 3 and the fourth column stay.
  void SetRotationY(double heading_deg);
  void SetRotation(double pitch_deg, double bank_deg, double heading_deg);

  KdVec3 Row(int r) const { return KdVec3{m[r][0], m[r][1], m[r][2], 0.0}; }
  void SetRow(int r, const KdVec3& v) {
    m[r][0] = v.x;
    m[r][1] = v.y;
    m[r][2] = v.z;
  }

  // out[r][k] = sum over i < 3 of a[r][i] b[i][k] for k < 3; fourth column (0, 0, 0, 1).
  static KdMatrix4 MultiplyRotation(const KdMatrix4& a, const KdMatrix4& b);
  // The same with the transpose of b's rotation: out[r][k] = row r of a dot row k of b.
  static KdMatrix4 MultiplyRotationTransposed(const KdMatrix4& a, const KdMatrix4& b);
  // c[r][k] = sum over i < 4 of a[r][i] b[i][k] for k < 3; fourth column (0, 0, 0, 1).
  static KdMatrix4 Multiply(const KdMatrix4& a, const KdMatrix4& b);
  KdMatrix4 Product(const KdMatrix4& other) const;

  // A world vector in body coordinates: (v.row0, v.row1, v.row2, 0).
  KdVec3 RotateByRows(const KdVec3& v) const;
  // A body vector in world coordinates: x row0 + y row1 + z row2, w 0.
  KdVec3 RotateByColumns(const KdVec3& v) const;
  KdVec3 RotateByColumnsW0(const KdVec3& v) const { return RotateByColumns(v); }
  KdVec3 TransformPoint(const KdVec3& p) const;
  KdVec3 PointToLocal(const KdVec3& p) const;

  void Orthonormalize();

  // World elevation and azimuth into body elevation (positive above the nose) and azimuth
  // (-180..180).
  EleAzi FromWorldEleAzi(double elevation_deg, double azimuth_deg) const;
  // The reverse: body pair into world elevation and azimuth (0..360).
  EleAzi ToWorldEleAzi(double elevation_deg, double azimuth_deg) const;
  // Azimuth as FromWorldEleAzi; elevation taken at the matrix's own heading.
  EleAzi FromWorldEleAziBoth(double elevation_deg, double azimuth_deg) const;
};

// Axis-aligned box in metres.
struct KdBox3 {
  KdVec3 min;
  KdVec3 max;

  KdBox3() = default;
  KdBox3(double minX, double minY, double minZ, double maxX, double maxY, double maxZ)
      : min{minX, minY, minZ, 0.0}, max{maxX, maxY, maxZ, 0.0} {}

  KdVec3 MaxAbsExtent() const;
  KdVec3 Centre() const { return (min + max) * 0.5; }
  KdVec3 Size() const { return max - min; }
  void Include(const KdVec3& otherMin, const KdVec3& otherMax);
  void Inflate(double d);
  void Translate(const KdVec3& v) {
    min += v;
    max += v;
  }
  // Widens every axis shorter than size equally on both sides to size.
  void GrowToAtLeast(double size);
  // True when origin + t direction (t >= 0) meets a face within its bounds; the faces are tried
  // top, bottom, north, south, east, west.
  bool IntersectRay(const KdVec3& origin, const KdVec3& direction) const;
};

// Plane n . p + e = 0; ray o + t v. Returns t, or -3.4028235e38 when the ray is parallel.
double RayPlaneIntersect(const KdVec3& n, double e, const KdVec3& o, const KdVec3& v, KdVec3* hit);

double HorizontalDot(const KdVec3& from, const KdVec3& direction, const KdVec3& to);
double OffsetDot(const KdVec3& from, const KdVec3& direction, const KdVec3& to);
double HorizontalCosine(const KdVec3& a, const KdVec3& b);
double HorizontalDistance(const KdVec3& a, const KdVec3& b);
// (-b + sqrt(b^2 - 4ac)) / 2a; the failed-parse marker for a negative discriminant.
double QuadraticRoot(double a, double b, double c);

struct ClosestApproachResult {
  KdVec3 offset;  // D = A - B
  double offsetLength = 0.0;
  KdVec3 offsetUnit;
  double angle_deg = 0.0;  // between D and W = v - u
  double time_secs = 0.0;
  double distance_met = 0.0;
};
// Two points moving at constant velocities: A with u, B with v.
ClosestApproachResult ClosestApproach(const KdVec3& A, const KdVec3& u, const KdVec3& B, const KdVec3& v);

}  // namespace vrt
