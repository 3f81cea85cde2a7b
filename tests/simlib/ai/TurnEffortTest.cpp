// The heading effort a flight's leader turns with, by the width of its flight, on the S.E.5's
// loaded flight model: the effort table kept off the heap gives what the table built afresh
// for each query gives.
#include <gtest/gtest.h>

#include <cmath>

#include "simlib/ai/tactics/RouteTactics.h"
#include "simlib/core/KdArray.h"
#include "simlib/core/MathUtil.h"
#include "tests/simlib/ai/FlightWorldSupport.h"

namespace vrt::test {
namespace {

// The effort as the table of fifteen efforts (0.75 down to 0.05, each a share of 45 degrees of
// bank at the radius of the 180-degree turn) built for the one query.
double EffortFromAFreshTable(const FlightModel& fm, double alt, double speed, double weight, double inner,
                             double outer) {
  const double r1 = fm.TurnRadius180_met(alt, speed, weight, 1.0);
  KdArray<XYPair> table;
  for (int i = 0; i < 15; ++i) {
    const double e = 0.75 - 0.05 * i;
    table.Append(XYPair{r1 / std::tan(e * 45.0 * M_PI / 180.0), e});
  }
  const double slow = fm.SlowSpeed_mps(alt, weight), fast = fm.FastSpeed_mps(alt, weight);
  const double m1 = speed * inner / (0.5 * std::max(speed - slow, 0.25));
  const double m2 = speed * outer / (0.5 * std::max(fast - speed, 0.25));
  return InterpTable(std::max(m1, m2), table);
}

TEST(TurnEffortTest, TheEffortTableKeptOffTheHeapGivesTheFreshTablesEffortAndNarrowsWithTheFlightsWidth) {
  const FlightModel& fm = *SE5();
  const double weight = fm.weights->grossWeight_lbs;
  int cases = 0;
  for (double alt : {300.0, 2000.0, 4500.0})
    for (double speed : {25.0, 40.0, 55.0, 70.0, 90.0}) {
      double last = 1.0;
      for (double width : {0.0, 10.0, 40.0, 120.0, 400.0, 2000.0}) {
        // The inner edge of the turn at the width, the outer at half of it.
        const double effort = TurnEffortForEdges(fm, alt, speed, weight, width, width / 2.0);
        EXPECT_EQ(effort, EffortFromAFreshTable(fm, alt, speed, weight, width, width / 2.0))
            << alt << " m " << speed << " m/s " << width << " m";
        // The table's last effort is 0.75 - 14 x 0.05, a hair under 0.05.
        EXPECT_GE(effort, 0.05 - 1e-12);
        EXPECT_LE(effort, 0.75);
        // A wider flight turns no harder.
        EXPECT_LE(effort, last);
        last = effort;
        ++cases;
      }
    }
  EXPECT_EQ(cases, 90);
}

}  // namespace
}  // namespace vrt::test
