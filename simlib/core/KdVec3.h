#pragma once
// Vector of the library: four doubles x (east), y (up), z (north), w (kept 0 by the library).
// Sums, differences, scaling and the length take all four components. Positions in metres.

#include <cmath>

namespace vrt {

class KdString;
struct Vec3;

struct KdVec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  double w = 0.0;

  static KdVec3 FromXYZ(double x, double y, double z) { return KdVec3{x, y, z, 0.0}; }
  static KdVec3 FromXYZ(const Vec3& v);
  static KdVec3 FromFloat3(float x, float y, float z) { return KdVec3{x, y, z, 0.0}; }

  KdVec3 operator+(const KdVec3& b) const { return KdVec3{x + b.x, y + b.y, z + b.z, w + b.w}; }
  KdVec3 operator-(const KdVec3& b) const { return KdVec3{x - b.x, y - b.y, z - b.z, w - b.w}; }
  KdVec3 operator-() const { return KdVec3{-x, -y, -z, -w}; }
  KdVec3 operator*(double k) const { return KdVec3{x * k, y * k, z * k, w * k}; }
  KdVec3 operator/(double k) const { return KdVec3{x / k, y / k, z / k, w / k}; }
  KdVec3& operator+=(const KdVec3& b) {
    x += b.x;
    y += b.y;
    z += b.z;
    w += b.w;
    return *this;
  }
  KdVec3& operator-=(const KdVec3& b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    w -= b.w;
    return *this;
  }
  static KdVec3 Subtract(const KdVec3& a, const KdVec3& b) { return a - b; }

  double Dot(const KdVec3& b) const { return x * b.x + y * b.y + z * b.z + w * b.w; }
  double Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
  double DistanceTo(const KdVec3& b) const { return (*this - b).Length(); }
  // Divides all four components by the length; answers the former length (0 leaves it).
  double Normalize() {
    double length = Length();
    if (length > 0.0) *this = *this / length;
    return length;
  }
  KdVec3 Normalised() const {
    KdVec3 v = *this;
    v.Normalize();
    return v;
  }
  static KdVec3 Cross(const KdVec3& a, const KdVec3& b) {
    return KdVec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0};
  }

  // atan2(-y, horizontal length) in degrees: positive when pointing below the horizon.
  double ElevationDeg() const;
  // -asin(y) in degrees, the vector taken as a unit vector.
  static double UnitElevationDeg(const KdVec3& v);

  // Flat-map latitude and longitude texts ("N48*30'00.0000") of a position, and the reverse.
  static KdString LatitudeText(const KdVec3& v);
  static KdString LongitudeText(const KdVec3& v);
  void FromLatLonText(const KdString& longitude, double height, const KdString& latitude);
};

inline KdVec3 operator*(double k, const KdVec3& v) { return v * k; }

}  // namespace vrt
