#pragma once
// Program-wide variables of the squadron collation worker and the map room (flags -1/0). The
// program holds one set (in the campaign's wiring) and hands it to the worker and the map room.

#include <cstdint>

namespace drav::maps {

struct MapsVars {
  // The squadron tables have gone out of date; the hub turns this into a collation request.
  int16_t GSquadUpdateSet = 0;
  // Progress of the running collation pass, nominally 1 to 100.
  int16_t GCollationProgress = 0;
};

}  // namespace drav::maps
