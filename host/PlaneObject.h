// The stand-in host's plane-physics class: its answers to the queries the library's plane object
// passes on, read from the flight state the library hands over.
#pragma once

#include "simlib/host/HostFlightState.h"

namespace drav::host {

// "GetPosition" (north, longitude, altitude in host units), "GetPitch", "GetBank", "GetHeading"
// (radians), "GetVelocity" (m/s east, up, north), "GetAngRates" (rad/s about x, y, z),
// "GetVector4" (the world acceleration in m/s^2), "GetOrientation" (4 x 4 rows); anything else
// is accepted and answers 0.
double PlanePhysicsOperation(vrt::HostFlightState* fd, const char* operation, double* values, int count);

}  // namespace drav::host
