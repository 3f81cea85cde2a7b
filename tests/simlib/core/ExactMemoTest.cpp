// The answer table gives back only what was stored for exactly the same inputs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "simlib/core/ExactMemo.h"

namespace vrt {
namespace {

TEST(ExactMemoTest, AnswersOnlyTheInputsItHoldsEvenWhenSlotsAreShared) {
  // Eight slots for a thousand inputs: most share a slot with others, and each look-up must
  // tell its own stored answer from another input's.
  ExactMemo<2, double, 8> memo;
  const auto ask = [&memo](double a, double b, int& computed) {
    const double in[2] = {a, b};
    bool hit = false;
    double& answer = memo.Lookup(in, hit);
    if (!hit) {
      answer = std::atan2(a, b);
      ++computed;
    }
    return answer;
  };
  int computed = 0;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < 1000; ++i) {
      const double a = 0.37 * i, b = 1.0 - 0.01 * i;
      EXPECT_EQ(ask(a, b, computed), std::atan2(a, b)) << i;
    }
  EXPECT_GT(computed, 1000);  // the second round found some of the first round's answers gone
  // The same inputs asked twice in a row are answered from the table.
  computed = 0;
  ask(2.0, 3.0, computed);
  ask(2.0, 3.0, computed);
  EXPECT_EQ(computed, 1);
}

TEST(ExactMemoTest, SignedZerosAndNaNsAreTheirOwnInputs) {
  // One slot: every input meets the one asked before it.
  ExactMemo<1, double, 1> memo;
  const auto ask = [&memo](double x) {
    const double in[1] = {x};
    bool hit = false;
    double& answer = memo.Lookup(in, hit);
    if (!hit) answer = std::atan2(x, -1.0);
    return answer;
  };
  // atan2(+0, -1) is +pi and atan2(-0, -1) is -pi: equal inputs by value, not by bits.
  EXPECT_EQ(ask(0.0), std::atan2(0.0, -1.0));
  EXPECT_EQ(ask(-0.0), std::atan2(-0.0, -1.0));
  EXPECT_EQ(ask(0.0), std::atan2(0.0, -1.0));
  EXPECT_TRUE(std::isnan(ask(std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
}  // namespace vrt
