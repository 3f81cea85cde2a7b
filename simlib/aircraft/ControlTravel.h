// The angle an aircraft turns while a control surface travels at a limited rate from one
// deflection to another: a rate-at-deflection curve integrated over the travel on a fixed
// deflection grid, tabulated as (angle, deflection) so that the caller can find where to stop.
#pragma once

#include <functional>

namespace vrt {

class FlightData;

struct ControlTravelTable {
  static constexpr int kMaxPoints = 47;
  struct Point {
    double angle_deg = 0;
    double deflection_pct = 0;
  };
  int count = 0;
  Point points[kMaxPoints];
  // Points past the last place are dropped.
  void Add(double angle, double deflection);
};

// Degrees per second at a deflection in percent.
using RateAtDeflection = std::function<double(const FlightData&, double)>;

double TrapezoidArea(double h, double y1, double y2);
// From deflection a to b (percent) on a grid of step c at r percent per second; the total angle
// in degrees, with the table of the accumulated angle at each grid line passed.
double IntegrateRateOverControlTravel(const FlightData& fd, double a, double b, double c, double r,
                                      const RateAtDeflection& f, ControlTravelTable& table);

}  // namespace vrt
