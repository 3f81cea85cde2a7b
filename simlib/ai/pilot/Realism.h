// The realism block of an aircraft's flight data, set whole: level 0, 1 or 2 as asked (AI
// flying), any other value the player's configured level with the host's pilot record.
#pragma once

#include <cstdint>

namespace vrt {

class FlightData;

void SetFlightModelRealism(FlightData& fd, int32_t level);

}  // namespace vrt
