// The trainer flight tests' fixture: the sample fighter flown on the stand-in host's flight
// model, and the start conditions of its bands.
#pragma once

#include "simlib/ai/trainers/InitialConditions.h"
#include "simlib/aircraft/PhysicsTestSupport.h"

namespace vrt::test {

class SampleFlightFixture : public FlightFixture {
 protected:
  static constexpr const char* kType = "SE5_Sqd";
  FlightModel* Fm() { return SampleType(kType); }
  AP_InitialConditions Band(int32_t altitudeWord, int32_t speedWord) {
    AP_InitialConditions c;
    c.SetupInitialConditions(kType, Fm(), altitudeWord, speedWord, 0);
    return c;
  }
};

}  // namespace vrt::test
