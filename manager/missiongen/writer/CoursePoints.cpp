/*
 * Converts decimal degrees into map pixels and position texts, and shifts single coordinates along
 * the course.
 */
#include "manager/missiongen/writer/CoursePoints.h"

#include <cmath>

#include "manager/records/LatLonText.h"

namespace drav::missiongen {

// Pixel y grows southwards: with the default frame, latitude 48 and longitude 3.5 give x 4070, y
// 4060.
MapPoint MapPosition(const MapFrame& f, double lat, double lon) {
  return {(lon - f.MapWestLon) / f.MapLonSpan * f.MapImageWidth,
          (f.MapNorthLat - lat) / f.MapLatSpan * f.MapImageHeight};
}

// Home 51, target 49, fraction 0.25 and no offset give 50.5.
double PointAlongLeg(double home, double target, double fraction, double offset) {
  const double along = std::fabs((home - target) * fraction);
  return (home < target ? home + along : home - along) + offset;
}

double OffsetInCourseDirection(double anchor, double home, double target, double step) {
  return home < target ? anchor + step : anchor - step;
}

CoursePoint CoursePointFromDegrees(const MapFrame& frame, double lat, double lon) {
  CoursePoint p;
  p.LatDeg = lat;
  p.LonDeg = lon;
  p.Lat = records::DegreesToSimLat(lat);
  p.Lon = records::DegreesToSimLon(lon);
  const MapPoint m = MapPosition(frame, lat, lon);
  p.MapX = m.x;
  p.MapY = m.y;
  return p;
}

}  // namespace drav::missiongen
