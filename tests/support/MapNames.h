#pragma once
// How far a name written on a map stands from the point it names, and the farthest a name may
// stand and still be next to its point: the painters' farthest place, a baseline 34 pixels above
// the point. A name further off (a line or two more) reads as another place's.

#include <algorithm>
#include <cmath>

#include "manager/maps/MapLabels.h"

namespace drav::maps {

constexpr double kNextToItsPoint = 34.0;

inline double FromItsPoint(const PlacedLabel& name) {
  const QRectF& b = name.box;
  const double dx = std::max({b.left() - name.at.x(), 0.0, name.at.x() - b.right()});
  const double dy = std::max({b.top() - name.at.y(), 0.0, name.at.y() - b.bottom()});
  return std::hypot(dx, dy);
}

}  // namespace drav::maps
