#include "simlib/ai/pilot/GroundLevel.h"

#include <algorithm>
#include <cmath>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/TerrainQueries.h"

namespace vrt {

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

KdVec3 Along(double heading_deg, double length) {
  return KdVec3{std::sin(heading_deg * kDegToRad) * length, 0.0, std::cos(heading_deg * kDegToRad) * length,
                0.0};
}

}  // namespace

void GroundLevel::Reset() {
  position = KdVec3{};
  heading_deg = kUnset;
  distance_met = kUnset;
  highestPoint = KdVec3{};
  highestDistance_met = highestRise_met = 0.0;
  std::fill(std::begin(heights), std::end(heights), 0.0);
  std::fill(std::begin(samplePoints), std::end(samplePoints), KdVec3{});
  step = KdVec3{};
  std::fill(std::begin(probes), std::end(probes), KdVec3{});
  ready = false;
  steepAngle_deg = steepRise_met = 0.0;
}

void GroundLevel::Update(const KdVec3& p, double heading, double distance) {
  heading = WrapAngle180(heading);
  distance = std::max(distance, 1.0);
  bool resample = false;
  if (!ready) {
    if (!TerrainQueryAt(p)) {
      Reset();
      return;
    }
    ready = true;
    resample = true;
  }
  resample = resample || Unset() || std::fabs(heading_deg - heading) > 5.0 ||
             std::fabs(distance_met - distance) > 0.1 * distance_met;
  if (resample) {
    position = p;
    heading_deg = heading;
    distance_met = distance;
    Sample();
  } else if ((p - position).Length() > step.Length()) {
    position = p;
    Advance();
  }
}

void GroundLevel::UpdateForAircraft(const Aircraft& aircraft, double divisor) {
  UpdateToward(aircraft.GetPosition_met(), aircraft, divisor);
}

void GroundLevel::UpdateToward(const KdVec3& point, const Aircraft& aircraft, double divisor) {
  double distance = 0.0;
  if (aircraft.fd && aircraft.fd->flightModel)
    distance = aircraft.fd->flightModel->TurnDistanceIn_met(point.y, aircraft.GetSpeed_mps(),
                                                            aircraft.fd->currWeight_lbs);
  Update(point, aircraft.GetHeading_deg(), divisor != 0.0 ? distance / divisor : distance);
}

void GroundLevel::Sample() {
  const double length = distance_met / kStations;
  step = Along(heading_deg, length);
  probes[0] = position + step;
  probes[1] = position + Along(heading_deg + 45.0, length);
  probes[2] = position + Along(heading_deg - 45.0, length);
  for (int i = 0; i < kStations; ++i) SampleStation(i);
  PickHighest();
}

void GroundLevel::Advance() {
  for (int i = 0; i + 1 < kStations; ++i) {
    heights[i] = heights[i + 1];
    samplePoints[i] = samplePoints[i + 1];
  }
  SampleStation(kStations - 1);
  PickHighest();
}

void GroundLevel::SampleStation(int station) {
  double height = TerrainHeightAt_met(probes[0]);
  height = std::max(height, TerrainHeightAt_met(probes[1]));
  height = std::max(height, TerrainHeightAt_met(probes[2]));
  heights[station] = height;
  samplePoints[station] = probes[0];
  for (KdVec3& probe : probes) probe += step;
}

void GroundLevel::PickHighest() {
  int highest = 0;
  for (int i = 1; i < kStations; ++i)
    if (heights[i] > heights[highest]) highest = i;
  highestPoint = samplePoints[highest];
  highestPoint.y = heights[highest];
  const double length = step.Length();
  highestDistance_met = highest * length;
  highestRise_met = highest == 0 ? 0.0 : heights[highest] - heights[0];

  // The steepest climb from station 0; ties go to the farther station.
  steepAngle_deg = 0.0;
  steepRise_met = 0.0;
  for (int i = 1; i < kStations; ++i) {
    const double rise = heights[i] - heights[0];
    const double angle = std::atan2(-rise, i * length) / kDegToRad;
    if (i == 1 || angle <= steepAngle_deg) {
      steepAngle_deg = angle;
      steepRise_met = rise;
    }
  }
}

double MaxTerrainHeightAround_met(const KdVec3& centre, double radius) {
  const int n = static_cast<int>(radius / 100.0);
  double highest = 0.0;
  for (int i = -n; i <= n; ++i)
    for (int j = -n; j <= n; ++j) {
      const KdVec3 g{centre.x + i * 100.0, 0.0, centre.z + j * 100.0, 0.0};
      if ((g - centre).Length() <= radius) highest = std::max(highest, TerrainHeightAt_met(g));
    }
  return highest;
}

}  // namespace vrt
