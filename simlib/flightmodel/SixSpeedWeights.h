// The speed weights with which the blends over six speed bands (the three level bands and the
// 15-, 30- and 45-degree dives) read a dive set of band weights.
#pragma once

#include <algorithm>

#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

// The weight of speed word 1..6 in a six-speed blend. A dive set keeps the fast band at 1 beside
// the pair of dive bands the speed lies between, which the blends over the three level speeds
// read as "at least fast"; over six speeds that would add the fast band's value to the dive
// bands', so here the fast band counts only for the weight the dive bands leave. No band is
// trained beyond the 45-degree dive, so the weight beyond it stays with the 45-degree band
// rather than fading out of the blend.
inline double SixSpeedWeight(const EnvelopeWeights& w, int speedWord) {
  const double dives = w.weights[kWtDive15Speed] + w.weights[kWtDive30Speed] + w.weights[kWtDive45Speed] +
                       w.weights[kWtDive60Speed];
  switch (speedWord) {
    case 3:
      return std::clamp(1.0 - dives, 0.0, w.weights[kWtFastSpeed]);
    case 6:
      return w.weights[kWtDive45Speed] + w.weights[kWtDive60Speed];
    default:
      return FlightModel::SpeedWeight(w, speedWord);
  }
}

}  // namespace vrt
