#pragma once

#include <cstdint>
#include <string_view>

namespace drav::records {

// The flight altitude of a craft in metres: its ceiling in feet in metres, rounded, less the
// safety percentage of its role ("Fighter" exactly, or every other role), rounded again.
int16_t FlightAltitudeMetres(double ceilingFeet, std::string_view role, int16_t safetyFighters,
                             int16_t safetyOthers);

}  // namespace drav::records
