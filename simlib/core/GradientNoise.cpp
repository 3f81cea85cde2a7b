#include "simlib/core/GradientNoise.h"

#include <cmath>
#include <utility>

namespace vrt {

namespace {

constexpr int kMask = GradientNoiseField::kSize - 1;
// Keeps the coordinates positive before the whole part is taken.
constexpr double kOffset = 4096.0;

// A remainder that is never negative, as the table build wants.
int PositiveMod(int32_t value, int32_t divisor) {
  const int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

template <int N>
void Normalize(double (&v)[N]) {
  double s = 0.0;
  for (double c : v) s += c * c;
  s = std::sqrt(s);
  if (s == 0.0) return;
  for (double& c : v) c /= s;
}

struct Corner {
  int b0, b1;
  double r0, r1;
};

Corner CornerOf(double v) {
  const double t = v + kOffset;
  const double whole = std::floor(t);
  Corner c;
  c.b0 = static_cast<int>(whole) & kMask;
  c.b1 = (c.b0 + 1) & kMask;
  c.r0 = t - whole;
  c.r1 = c.r0 - 1.0;
  return c;
}

double SCurve(double t) { return t * t * (3.0 - 2.0 * t); }
double Lerp(double t, double a, double b) { return a + t * (b - a); }

}  // namespace

void GradientNoiseField::Fill(const std::function<int32_t()>& draw) {
  auto component = [&draw] {
    return (PositiveMod(draw(), kSize + kSize) - kSize) / static_cast<double>(kSize);
  };
  for (int i = 0; i < kSize; ++i) {
    permutation_[i] = i;
    gradient1_[i] = component();
    for (double& g : gradient2_[i]) g = component();
    Normalize(gradient2_[i]);
    for (double& g : gradient3_[i]) g = component();
    Normalize(gradient3_[i]);
  }
  for (int i = kSize - 1; i >= 1; --i) std::swap(permutation_[i], permutation_[PositiveMod(draw(), kSize)]);
  for (int i = 0; i < kSize + 2; ++i) {
    permutation_[kSize + i] = permutation_[i];
    gradient1_[kSize + i] = gradient1_[i];
    for (int k = 0; k < 2; ++k) gradient2_[kSize + i][k] = gradient2_[i][k];
    for (int k = 0; k < 3; ++k) gradient3_[kSize + i][k] = gradient3_[i][k];
  }
  filled_ = true;
}

double GradientNoiseField::Noise1(double x) const {
  const Corner c = CornerOf(x);
  const double u = c.r0 * gradient1_[permutation_[c.b0]];
  const double w = c.r1 * gradient1_[permutation_[c.b1]];
  return Lerp(SCurve(c.r0), u, w);
}

double GradientNoiseField::Noise3(const KdVec3& v) const {
  const Corner x = CornerOf(v.x), y = CornerOf(v.y), z = CornerOf(v.z);
  const int i = permutation_[x.b0], j = permutation_[x.b1];
  const int b00 = permutation_[i + y.b0], b10 = permutation_[j + y.b0];
  const int b01 = permutation_[i + y.b1], b11 = permutation_[j + y.b1];
  const double sx = SCurve(x.r0), sy = SCurve(y.r0), sz = SCurve(z.r0);
  auto at = [this](int index, double rx, double ry, double rz) {
    const double* g = gradient3_[index];
    return rx * g[0] + ry * g[1] + rz * g[2];
  };
  const double a0 = Lerp(sx, at(b00 + z.b0, x.r0, y.r0, z.r0), at(b10 + z.b0, x.r1, y.r0, z.r0));
  const double a1 = Lerp(sx, at(b01 + z.b0, x.r0, y.r1, z.r0), at(b11 + z.b0, x.r1, y.r1, z.r0));
  const double c0 = Lerp(sy, a0, a1);
  const double d0 = Lerp(sx, at(b00 + z.b1, x.r0, y.r0, z.r1), at(b10 + z.b1, x.r1, y.r0, z.r1));
  const double d1 = Lerp(sx, at(b01 + z.b1, x.r0, y.r1, z.r1), at(b11 + z.b1, x.r1, y.r1, z.r1));
  const double c1 = Lerp(sy, d0, d1);
  return Lerp(sz, c0, c1);
}

}  // namespace vrt
