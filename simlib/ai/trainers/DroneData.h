// The sampled series of a trainer drone's test flight: one quantity (airspeed, pitch, altitude,
// a control position...) fed one sample per world step of 1/16 s. A series cuts the flight into
// segments, one per leg of the scripted test, keeps statistics for each and decides, segment by
// segment, whether the quantity settled, left its bounds or oscillated. The trainers read these
// verdicts to steer the test and to score it.
#pragma once

#include <array>
#include <cstdint>

#include "simlib/ai/trainers/TrainerDrone.h"
#include "simlib/core/KdArray.h"
#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"

namespace vrt {

inline constexpr double kDroneDataHuge = 3.4028234663852886e38;  // the largest float
// A segment records at most this many turning points; the last one ends it as OSCILLATED.
inline constexpr int kMaxExtrema = 31;

// One segment (one leg of the test) of one series.
struct DroneDataSegment {
  DroneDataSegment() { Reset(); }
  void Reset();
  // The largest amplitude, and the sum of the amplitudes, from the third extremum on; 0 when the
  // segment has two extrema or fewer (the first swing starts from wherever the leg began).
  double MaxAmplitude() const;
  double AmplitudeSum() const;
  // The amplitude of the latest extremum; false when there is none.
  bool LastAmplitude(double& amplitude) const;

  double first = kBadDouble;
  double min = kDroneDataHuge;
  double max = -kDroneDataHuge;
  double last = kBadDouble;
  double smoothingLength = kUnsetDouble;
  double lastSampleTime_secs = kUnsetDouble;
  double average = kUnsetDouble;
  int32_t nX = 0;
  std::array<double, kMaxExtrema> extremumValues{};
  // For each extremum, the sign the smoothed difference must have for the next to be recorded.
  std::array<int32_t, kMaxExtrema> extremumSigns{};
  // amplitudes[i], i > 0: peak to peak from extremum i - 1 to extremum i.
  std::array<double, kMaxExtrema> amplitudes{};
  int32_t shrinkingCount = 0;
  int32_t growingCount = 0;
  int32_t steadyCount = 0;  // never reset within the segment
  int32_t steps = 0;
  int32_t state = kSegNotComplete;
  double checkValue = 0.0;  // a trainer's measurement at the end of the segment
};

class DroneData {
 public:
  explicit DroneData(const char* seriesName);
  virtual ~DroneData() = default;
  DroneData(const DroneData&) = default;
  DroneData& operator=(const DroneData&) = default;

  // The signed difference as the series understands it: unchanged here, wrapped for angles.
  virtual double Difference(double a) const { return a; }
  // |Difference(a - b)| < limit.
  virtual bool IsNear(double a, double b, double limit) const;

  // Settings back to their defaults and one fresh segment appended as the current one; the
  // segments already recorded stay.
  void Reset();
  void NewSegment();
  // All segments dropped, one fresh one current.
  void ClearSegments();
  // Everything of `other`, its segments included, under its name.
  void CopyFrom(const DroneData& other) { *this = other; }

  // One sample at the world clock's time. With `logFlag` the smoothing is slower, verdicts start
  // later and the steps are written to the mission log.
  void Step(double sample, bool logFlag = false);
  // The same at a given time (seconds).
  void StepAt(double sample, double now_secs, bool logFlag = false);

  DroneDataSegment& Seg() { return segments[currentSegment]; }
  const DroneDataSegment& Seg() const { return segments[currentSegment]; }
  int SegmentCount() const { return segments.Size(); }

  KdString name;
  double tolerance = 1.0;  // percent: steady when difference and rate are within tolerance / 100
  double upperBound = kDroneDataHuge;
  double lowerBound = -kDroneDataHuge;
  double steadyStepsNeeded = 160.0;  // 10 s
  double value = 0.0;
  double difference = 0.0;
  double rate = 0.0;  // smoothed difference
  double previousValue = 0.0;
  double previousDifference = 0.0;
  int32_t sampleCount = 0;  // since the last Reset, not per segment
  int32_t currentSegment = 0;
  KdArray<DroneDataSegment> segments;
};

// What the series scores read of a segment.
SegmentView ViewOf(const DroneDataSegment& segment);

// The series of an angle in degrees: differences are taken across the 180-degree seam.
class DroneDataAngle : public DroneData {
 public:
  explicit DroneDataAngle(const char* seriesName) : DroneData(seriesName) {}
  double Difference(double a) const override;
};

}  // namespace vrt
