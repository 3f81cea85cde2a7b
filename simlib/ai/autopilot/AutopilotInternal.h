// What the loops share inside the autopilot library: the aircraft's autopilot document, the
// damage switch and the gain grids blended by the flight data's band weights.
#pragma once

#include <algorithm>
#include <cstddef>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/SixSpeedWeights.h"

namespace vrt::ap {

const AutopilotSettings* AutopilotOf(const FlightData& fd);
bool AdaptToDamage();
// The band weight of a cell of a 3 x 3 grid (sixBands false) or a 6/6/3 grid. Inline: every
// loop's blend asks it for each cell of its grid and each gain at every step.
inline double CellWeight(const EnvelopeWeights& w, int cell, bool sixBands) {
  static constexpr int kAlt9[9] = {kWtHighAlt, kWtHighAlt, kWtHighAlt, kWtMidAlt, kWtMidAlt,
                                   kWtMidAlt,  kWtLowAlt,  kWtLowAlt,  kWtLowAlt};
  static constexpr int kSpeed9[9] = {kWtSlowSpeed, kWtMidSpeed,  kWtFastSpeed, kWtSlowSpeed, kWtMidSpeed,
                                     kWtFastSpeed, kWtSlowSpeed, kWtMidSpeed,  kWtFastSpeed};
  // The low band's cells of the dive speeds take the low band's weight.
  static constexpr int kAlt18[18] = {kWtHighAlt, kWtHighAlt, kWtHighAlt, kWtHighAlt, kWtHighAlt, kWtHighAlt,
                                     kWtMidAlt,  kWtMidAlt,  kWtMidAlt,  kWtMidAlt,  kWtMidAlt,  kWtMidAlt,
                                     kWtLowAlt,  kWtLowAlt,  kWtLowAlt,  kWtLowAlt,  kWtLowAlt,  kWtLowAlt};
  if (!sixBands) return w.weights[kAlt9[cell]] * w.weights[kSpeed9[cell]];
  return w.weights[kAlt18[cell]] * SixSpeedWeight(w, cell % 6 + 1);
}
double DegreesPerSecond(double radiansPerSecond);

template <class R>
void LoadGrid(const XmlRecordList<R>* list, const R* (&cells)[9]) {
  for (int i = 0; i < 9; ++i) cells[i] = list ? FindAPRecord(*list, 3 - i / 3, i % 3 + 1, 0, false) : nullptr;
}

template <class R>
void LoadGrid(const XmlRecordList<R>* list, const R* (&cells)[18]) {
  for (int i = 0; i < 18; ++i) {
    // The low band has no dive records of its own: its dive cells take the middle band's.
    const int altitudeWord = i < 6 ? 3 : i < 12 || i >= 15 ? 2 : 1;
    const int speedWord = i < 6 ? i + 1 : i < 12 ? i - 5 : i - 11;
    cells[i] = list ? FindAPRecord(*list, altitudeWord, speedWord, 0, false) : nullptr;
  }
}

// One gain of a loop and the record field it is blended from.
template <class R>
struct GainField {
  double* gain;
  double R::*field;
};

// Each gain the weighted sum of its field over the grid's cells; the gains of one loop share one
// pass over the cells and their band weights.
template <class R, std::size_t N, std::size_t K>
void Blend(const FlightData& fd, const R* const (&cells)[N], const GainField<R> (&gains)[K]) {
  const EnvelopeWeights& w = N == 18 ? fd.envWeightsDive : fd.envWeights;
  double sums[K] = {};
  for (std::size_t i = 0; i < N; ++i) {
    if (!cells[i]) continue;
    const double weight = CellWeight(w, static_cast<int>(i), N == 18);
    for (std::size_t k = 0; k < K; ++k) sums[k] += weight * (cells[i]->*gains[k].field);
  }
  for (std::size_t k = 0; k < K; ++k) *gains[k].gain = sums[k];
}

// Steps 1 to 3 of every blend: true when the records are to be blended after the defaults.
template <class R, std::size_t N>
bool BlendFromRecords(int32_t settingsSource, const R* const (&cells)[N]) {
  return settingsSource == 0 && cells[0] != nullptr;
}

}  // namespace vrt::ap
