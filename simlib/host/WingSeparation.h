// The drag of the wing's flow as it separates towards and past the stall, shared by the stand-in
// host's drag and by the flight model's drag queries, so that a climb the queries choose near the
// stall costs what it costs in flight: from 0.8 of the stall angle of attack the wing turns by
// degrees into a flat plate broadside to the flow, whole at 1.2 of it.
//
// Header-only and on the host's view of the flight model, as the host reads the values without
// calling the library.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simlib/host/HostFlightModel.h"

namespace vrt {

// The stall angle of attack (degrees) the separation is reckoned from.
inline double SeparationStallAlpha_deg(const HostFlightModel& fm) {
  const double stall = fm.stallAlpha_deg;
  return std::isfinite(stall) && stall != 0.0 ? stall : 15.0;
}

// The added drag coefficient at a body angle of attack (radians).
inline double SeparatedFlowDragCoefficient(const HostFlightModel& fm, double alpha_rad) {
  const double stall = SeparationStallAlpha_deg(fm);
  const double alpha_deg = alpha_rad * 180.0 / std::numbers::pi;
  const double separated = std::clamp((std::fabs(alpha_deg) - 0.8 * stall) / (0.4 * stall), 0.0, 1.0);
  const double s = std::sin(alpha_rad);
  return separated * 1.2 * s * s;
}

// The body angle of attack (radians) at which the wing's lift curve gives a lift coefficient on
// its straight part, carried on past the curve's top: a lift the wing cannot give is asked of it
// at an angle past the stall, where the separation's drag tells the query so.
inline double BodyAlphaForLift_rad(const HostFlightModel& fm, double liftCoefficient) {
  const double slope =
      std::isfinite(fm.liftSlope_perRad) && fm.liftSlope_perRad > 0.0 ? fm.liftSlope_perRad : 4.5;
  const double incidence =
      fm.geometry && std::isfinite(fm.geometry->wing_incidence) ? fm.geometry->wing_incidence : 0.0;
  return fm.zeroLiftAlpha_deg * std::numbers::pi / 180.0 + liftCoefficient / slope - incidence;
}

}  // namespace vrt
