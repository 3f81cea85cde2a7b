// What the trainer framework needs of a test drone: its start conditions, its step total and the
// segments of its series, through which an experiment is scored. The drone that flies an aircraft
// of the world derives from this; the framework's tests fly scripted ones.
#pragma once

#include <cstdint>

#include "simlib/ai/trainers/InitialConditions.h"

namespace vrt {

// Segment states of a drone series, with the texts the logs print for them.
enum DroneSegmentState : int32_t {
  kSegNotComplete = 0,
  kSegConverged = 1,
  kSegMissed = 2,
  kSegOscillated = 3,
  kSegDiverged = 4,
  kSegStalled = 5,
  kSegOobHigh = 6,
  kSegOobLow = 7,
  kSegTimeOut = 8,
  kSegNoFuel = 9,
  kSegDroneFailed = 10
};
// "NOT_COMPLETE" ... "DRONE_FAILED"; any other value "?".
const char* SegmentStateText(int32_t state);

// The eleven series of a drone.
enum DroneSeries : int32_t {
  kSeriesSpeed = 0,
  kSeriesPitch,
  kSeriesRoll,
  kSeriesAlt,
  kSeriesAoa,
  kSeriesBeta,
  kSeriesHdg,
  kSeriesElevator,
  kSeriesAileron,
  kSeriesRudder,
  kSeriesThrottles,
  kSeriesCount
};

// What the series scores read of one segment.
struct SegmentView {
  int32_t state = kSegNotComplete;
  int32_t samples = 0;
  // The last recorded swing amplitude, when the segment has one.
  bool hasAmplitude = false;
  double lastAmplitude = 0;
  // The largest swing amplitude from the third swing on (0 with fewer than three).
  double maxAmplitude = 0;
  double firstValue = 0;
  double lastValue = 0;
  // Turning points (extrema) and the lowest and highest value of the segment.
  int32_t turns = 0;
  double minValue = 0;
  double maxValue = 0;
};

class TrainerDrone {
 public:
  explicit TrainerDrone(const AP_InitialConditions& startConditions) : conditions(startConditions) {}
  virtual ~TrainerDrone() = default;
  TrainerDrone(const TrainerDrone&) = delete;
  TrainerDrone& operator=(const TrainerDrone&) = delete;

  // Flies the experiment to its end.
  virtual void RunTest() = 0;
  // Segment `index` of a series; a series without that segment gives an empty view.
  virtual SegmentView Segment(DroneSeries series, int index) const = 0;
  // The segments a series holds (all series hold the same number) and its latest value.
  virtual int SegmentCount(DroneSeries series) const = 0;
  virtual double CurrentValue(DroneSeries series) const = 0;

  AP_InitialConditions conditions;
  // Samples of all finished phases.
  int32_t totalSteps = 0;
};

}  // namespace vrt
