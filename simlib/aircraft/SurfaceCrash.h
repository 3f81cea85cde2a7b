// The end-of-step damage tests of an aircraft: structural stress from load factor and speed,
// a touch-down on water without floats (ditching) and a crash on the surface; and, at the start
// of a player's step, the host's control updates after the force-feedback loads.
#pragma once

#include <cstdint>
#include <functional>

namespace vrt {

class FlightData;

// Damage cases of stress and crashes (the contact cases are in ContactPoints.h).
inline constexpr int32_t DC_OVER_G_05 = 5;
inline constexpr int32_t DC_OVER_SPEED_06 = 6;
inline constexpr int32_t DC_DITCHED_0A = 10;

// The force-feedback device and the host's load-factor limit pair. Without a device the outputs
// read "no device"; without the limit query the first pair of limits holds.
struct ForceFeedbackHooks {
  // True with a device present.
  std::function<bool()> devicepresent;
  // The two smoothed loads, aileron first.
  std::function<void(double aileron, double elevator)> send;
  // True when the host selects the second pair of load-factor limits.
  std::function<bool(const FlightData& fd)> secondLimitPair;
};
ForceFeedbackHooks& TheForceFeedbackHooks();

void CheckStressDamage(FlightData& fd, double dt);
void CheckWaterDitching(FlightData& fd, double dt);
void CalcCollisionDamage_AircraftOnSurface(FlightData& fd);
void HostControlUpdates(FlightData& fd);
// The airship's player controls: the host's five airship input routines.
void PlayerInputsAirship(FlightData& fd);
void CalcForceFeedback(FlightData& fd);

}  // namespace vrt
