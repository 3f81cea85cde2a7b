// Classic gradient noise (one- and three-dimensional) over tables of 256 gradients and a
// permutation, each table doubled with two entries more so that corner look-ups never wrap.
// Every owner keeps its own field: the gust field of the wind and the developer printouts must
// not share draws.
#pragma once

#include <cstdint>
#include <functional>

#include "simlib/core/KdVec3.h"

namespace vrt {

class GradientNoiseField {
 public:
  static constexpr int kSize = 256;
  static constexpr int kSpan = kSize + kSize + 2;

  // Fills the tables from draws of an integer generator, in a fixed order: per entry the
  // one-dimensional gradient, the two-dimensional pair, the three-dimensional triple (each
  // component (n mod 512 - 256) / 256, the pair and triple scaled to unit length), then the
  // permutation's shuffle from the top down.
  void Fill(const std::function<int32_t()>& draw);
  bool Filled() const { return filled_; }
  // The next evaluation through the owner fills the tables again.
  void RequestFill() { filled_ = false; }

  // 0 at every whole number, as at every corner the offset to the corner is 0.
  double Noise1(double x) const;
  double Noise3(const KdVec3& v) const;

 private:
  int permutation_[kSpan] = {};
  double gradient1_[kSpan] = {};
  double gradient2_[kSpan][2] = {};
  double gradient3_[kSpan][3] = {};
  bool filled_ = false;
};

}  // namespace vrt
