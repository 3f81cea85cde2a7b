#pragma once
// Arithmetic on the course points of the player's mission: positions in the latitude and longitude
// texts of the map ("N51*57'33.287"), in signed decimal degrees, and in pixels of the briefing map
// image. Texts are read and written by the shared position text routines of the records
// (SimLatLonToDegrees, DegreesToSimLat, DegreesToSimLon).

#include <cstdint>
#include <string>

namespace drav::missiongen {

// The briefing map image's frame: its top-left corner, the degrees it spans and its size.
struct MapFrame {
  double MapWestLon = -7.0;
  double MapNorthLat = 55.0;
  double MapLonSpan = 21.0;
  double MapLatSpan = 14.0;
  int16_t MapImageWidth = 8140;
  int16_t MapImageHeight = 8120;
};

struct MapPoint {
  double x = 0;
  double y = 0;
};

// Pixels on the whole map image, not clipped: points outside the frame lie outside the image.
MapPoint MapPosition(const MapFrame& frame, double latDegrees, double lonDegrees);

// The point at `fraction` of the way from `home` to `target` along one coordinate, moved by
// `offset` degrees.
double PointAlongLeg(double home, double target, double fraction, double offset);

// `anchor` moved by `step` towards where the target lies from home along one coordinate (north or
// east when home < target; equal coordinates count as not less, so the step is subtracted).
double OffsetInCourseDirection(double anchor, double home, double target, double step);

// A course point in all three forms, as the briefing holds each special point.
struct CoursePoint {
  std::string Lat;
  std::string Lon;
  double LatDeg = 0;
  double LonDeg = 0;
  double MapX = 0;
  double MapY = 0;
};

// Fills every form of the point from degrees: texts written, map position computed.
CoursePoint CoursePointFromDegrees(const MapFrame& frame, double latDegrees, double lonDegrees);

}  // namespace drav::missiongen
