#pragma once
// The flights a test writes none of. The mission assembly takes no set with a writer missing, so a
// test that writes some flights only gives the others as no-ops.

#include "manager/missiongen/writer/MissionAssembly.h"

namespace drav::testing {

// Every writer the set leaves unset becomes a no-op: the test writes none of those flights.
inline void WriteNoOtherFlights(missiongen::MissionFlightWriters& writers) {
  for (const missiongen::NamedFlightWriter& named : missiongen::FlightWriterNames())
    if (!(writers.*named.writer)) writers.*named.writer = [](missiongen::MissionForm&) {};
}

}  // namespace drav::testing
