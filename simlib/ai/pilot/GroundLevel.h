// The ground-level probe of an AI pilot: how high the terrain rises ahead of the aircraft. It
// samples the terrain at 16 stations along three parallel lines ahead (the centre line and two
// lines that start 45 degrees to either side), keeps the highest station, and the station that
// rises most steeply from the first; while the aircraft flies straight on it only shifts its
// stations by one (three terrain queries) instead of sampling everything again (48).
// Positions are metres (east, altitude, north); headings degrees, 0 north, 90 east.
#pragma once

#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;

class GroundLevel {
 public:
  static constexpr int kStations = 16;

  GroundLevel() { Reset(); }

  // Everything unset; the results 0.
  void Reset();
  // Refreshes the samples for a start point, heading and look-ahead distance: samples anew after
  // a turn of more than 5 degrees or a change of distance of more than 10 %, advances by one
  // station once the start has moved on by a step, and otherwise keeps them.
  void Update(const KdVec3& position, double heading_deg, double distance_met);
  // At the aircraft's position and heading, looking its turn-in distance ahead divided by the
  // divisor (the tactics pass their heading effort).
  void UpdateForAircraft(const Aircraft& aircraft, double divisor);
  // The same, the samples starting at the point, the turn-in distance at the point's altitude.
  void UpdateToward(const KdVec3& point, const Aircraft& aircraft, double divisor);

  // The terrain height of the highest station: the probe's result.
  double Highest_met() const { return highestPoint.y; }
  bool Unset() const { return distance_met == kUnset; }

  static constexpr double kUnset = 3137339579.0;

  KdVec3 position;  // where the samples start
  double heading_deg = kUnset;
  double distance_met = kUnset;
  KdVec3 highestPoint;  // the highest station's point, its altitude the terrain height there
  double highestDistance_met = 0.0;
  double highestRise_met = 0.0;  // above station 0
  double heights[kStations] = {};
  KdVec3 samplePoints[kStations];
  KdVec3 step;
  KdVec3 probes[3];  // the centre line's point and the two side lines'
  bool ready = false;
  // The station that rises most steeply from station 0: the smallest angle
  // atan2(-(its height - station 0's), its distance) in degrees (negative where the ground
  // rises), and its height above station 0.
  double steepAngle_deg = 0.0;
  double steepRise_met = 0.0;

 private:
  void Sample();
  void Advance();
  // The station's height under the three lines' points; then the lines move on by a step.
  void SampleStation(int station);
  void PickHighest();
};

// The highest terrain on a 100 m grid within the radius of the centre (the centre's altitude
// counts against the radius), never below 0.
double MaxTerrainHeightAround_met(const KdVec3& centre, double radius_met);

}  // namespace vrt
