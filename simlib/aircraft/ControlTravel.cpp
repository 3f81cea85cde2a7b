// Control-travel integration.
#include "simlib/aircraft/ControlTravel.h"

#include <cmath>

#include "simlib/core/XmlRuntime.h"

namespace vrt {

void ControlTravelTable::Add(double angle, double deflection) {
  if (count >= kMaxPoints) return;
  points[count++] = Point{angle, deflection};
}

double TrapezoidArea(double h, double y1, double y2) { return (y1 + y2) * h / 2.0; }

double IntegrateRateOverControlTravel(const FlightData& fd, double a, double b, double c, double r,
                                      const RateAtDeflection& f, ControlTravelTable& table) {
  table.count = 0;
  const double ga = a / c;
  const double gb = b / c;
  if (std::trunc(ga) == std::trunc(gb)) {
    const double total = TrapezoidArea(std::fabs(b - a) / r, f(fd, a), f(fd, b));
    table.Add(0.0, a);
    table.Add(total, b);
    return total;
  }
  const bool up = gb > ga;
  const double k1 = up ? std::ceil(ga) : std::floor(ga);
  const double k2 = up ? std::floor(gb) : std::ceil(gb);
  table.Add(0.0, a);
  double sum = 0.0;
  double previousRate = f(fd, a);
  const double t1 = c * std::fabs(k1 - ga) / r;
  if (!NearlyEqual(t1, 0.0, 0.0001)) {
    const double rate = f(fd, c * k1);
    sum = TrapezoidArea(t1, previousRate, rate);
    previousRate = rate;
    table.Add(sum, c * k1);
  }
  const double e = up ? c : -c;
  const double last = c * k2;
  for (double q = c * k1 + e; up ? q <= last + 0.1 : q >= last - 0.1; q += e) {
    const double rate = f(fd, q);
    sum += TrapezoidArea(c / r, previousRate, rate);
    previousRate = rate;
    table.Add(sum, q);
  }
  const double t2 = c * std::fabs(gb - k2) / r;
  if (!NearlyEqual(t2, 0.0, 0.0001)) {
    sum += TrapezoidArea(t2, previousRate, f(fd, b));
    table.Add(sum, b);
  }
  return sum;
}

}  // namespace vrt
