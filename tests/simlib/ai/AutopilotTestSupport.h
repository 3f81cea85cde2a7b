// A loop set on a sample fighter's flight data, with the flight state that the physics step
// would write set by hand: each loop is tested on a one-line model of its quantity.
#pragma once

#include <cmath>
#include <memory>
#include <numbers>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/aircraft/PhysicsTestSupport.h"

namespace vrt::test {

inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;

class AutopilotFixture : public FlightFixture {
 protected:
  void SetUp() override {
    FlightFixture::SetUp();
    flight = std::make_unique<TestFlight>("SE5_Sqd", 1000.0, 50.0);
    MakeEnvelopeWeights(fd());
    set = std::make_unique<AP_ControllerSet>(nullptr, fd());
  }
  void TearDown() override {
    set.reset();
    flight.reset();
    FlightFixture::TearDown();
  }
  FlightData& fd() { return *flight->fd; }
  AutopilotSetState& state() { return fd().autopilotSet; }
  void SetAirspeed(double mps) { fd().trueAirspeed_fps = mps * kFeetPerMetre; }

  std::unique_ptr<TestFlight> flight;
  std::unique_ptr<AP_ControllerSet> set;
};

}  // namespace vrt::test
