// The loops with the bundled gain records flying the stand-in host's flight model: from a banked,
// untrimmed start the altitude, heading and speed loops level the aircraft and hold what it had
// when they took over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AutopilotTestSupport.h"
#include "simlib/aircraft/Attitude.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/core/MathUtil.h"

namespace vrt::test {
namespace {

class AutopilotFlightTest : public FlightFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(AutopilotFlightTest, LevelFlightIsHeldFromABankedStart) {
  // The fast start at most a fifth above the type's top speed: far beyond it no loop holds a
  // speed in level flight.
  const double topSpeed = SampleType(GetParam())->maxSpeed_mph * 0.44704;
  for (double startSpeed : {45.0, std::min(65.0, 1.2 * topSpeed)}) {
    SCOPED_TRACE(startSpeed);
    TestFlight flight(GetParam(), 1000.0, startSpeed, 90.0);
    FlightData& f = *flight.fd;
    SetAttitude_deg(f, 0.0, 20.0, 90.0);
    SetAllThrottles_pct(f, flight.CruiseThrottle_pct(startSpeed));
    SetElevator_pct(f, 10.0);
    AP_ControllerSet set(nullptr, f);
    // Ten seconds of free flight, then the loops take over what the aircraft has, with the
    // effort growing over a second.
    for (int i = 0; i < 160; ++i) flight.Step();
    const double altitude = flight.Altitude(), heading = f.autopilotSet.apHeading_deg, speed = flight.Speed();
    // A speed the free flight's dive took beyond the type's top speed at the height (its
    // sea-level figure less some 4 % at 1,000 m) is held by no loop: the loop holds the top speed.
    const double held = std::min(speed, 0.96 * topSpeed);
    ASSERT_GT(std::fabs(WrapAngle180(heading - 90.0)), 10.0) << "the start has turned the aircraft";
    double effort = 0.25, altitudeError = 0, headingError = 0, speedError = 0;
    for (int i = 160; i <= 130 * 16; ++i) {
      set.altitude.SetDesiredAltitude(altitude, effort, 0.0);
      set.heading.SetDesiredHeading(heading, effort, false, true);
      set.speed.SetDesiredSpeed(speed);
      effort = std::min(effort + 0.05, 1.0);
      set.Update();
      flight.Step();
      if (i < 70 * 16) continue;
      altitudeError = std::max(altitudeError, std::fabs(flight.Altitude() - altitude));
      headingError = std::max(headingError, std::fabs(WrapAngle180(f.autopilotSet.apHeading_deg - heading)));
      speedError = std::max(speedError, std::fabs(flight.Speed() - held));
    }
    EXPECT_LT(altitudeError, 10.0);
    EXPECT_LT(headingError, 2.0);
    EXPECT_LT(speedError, 2.0);
  }
}

INSTANTIATE_TEST_SUITE_P(BundledTypes, AutopilotFlightTest,
                         ::testing::Values("SE5_Sqd", "BristolF2B_Sqd", "AlbatrosD3_Sqd", "DFWC5_Sqd"));

}  // namespace
}  // namespace vrt::test
