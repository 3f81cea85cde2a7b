#pragma once
// The statistics block in the top left corner: frame rate and memory, the simulation date and
// time, position, speeds, altitude, heading, trim, load factor and the flight-model realism
// level. Its lines are made from a snapshot (`StatisticsInput`), so that they can be checked
// without a flight.

#include <string>
#include <vector>

#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;
struct DisplayPreferences;

struct StatisticsInput {
  double fps = 0.0, gpu_mb = 0.0, virtual_mb = 0.0;
  int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
  double worldTime_secs = 0.0;
  KdVec3 position;  // for its latitude and longitude texts
  double trueAirspeed_fps = 0.0, groundSpeed_fps = 0.0;
  double altitude_met = 0.0, heightAboveGround_met = 0.0;
  double heading_deg = 0.0;
  // The three trim positions and the flight model's limits for them.
  double trim[3] = {0.0, 0.0, 0.0};
  double trimLimit[3] = {0.0, 0.0, 0.0};
  double loadFactor = 0.0;
  bool playerFlying = true;
  double realism = 1.0;
  bool airData = false;  // the flight model comes from the host's .air data
};

// The lines of the block, metric or imperial.
std::vector<std::string> StatisticsLines(const StatisticsInput& input, bool metric);
// The snapshot of the player's aircraft with the frame statistics and the preferences' date.
StatisticsInput StatisticsOf(const Aircraft& aircraft, const DisplayPreferences& preferences,
                             bool playerFlying);

}  // namespace vrt
