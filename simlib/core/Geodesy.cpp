#include "simlib/core/Geodesy.h"

#include <cmath>

#include "simlib/core/KdVec3.h"
#include "simlib/core/Markers.h"
#include "simlib/core/UnitConstants.h"

namespace vrt {

namespace {
double ParseHemisphere(const KdString& text, char plus, char minus, double metresPerDegree) {
  KdString t = text.Trim(' ');
  double sign = 0.0;
  if (!t.IsEmpty()) {
    char first = t.CStr()[0];
    if (first == plus || first == plus + ('a' - 'A')) sign = 1.0;
    if (first == minus || first == minus + ('a' - 'A')) sign = -1.0;
  }
  if (sign == 0.0) {
    if (t.Find('*') >= 0) return kBadDouble;
    // Metres as they stand, no farther out than the 90 degrees a hemisphere text can give: past
    // that a position is no place on the map (1e300 would reach the host as 0).
    const double metres = t.ToDouble();
    if (metres != kBadDouble && !(std::fabs(metres) <= 90.0 * metresPerDegree)) return kBadDouble;
    return metres;
  }
  double degrees = ParseDegMinSec(t.Mid(1));
  if (degrees == kBadDouble) return kBadDouble;
  return sign * degrees * metresPerDegree;
}

// Degrees, minutes and seconds of a positive angle, with the remainder of a second in
// ten-thousandths. The angle is counted in whole ten-thousandths of a second first, so that a
// position read from a text writes back the same text (a plain truncation turns 30' into
// 29'59.9999 for the smallest rounding error).
KdString DegreesText(char hemisphere, double degrees) {
  long long units = std::llround(degrees * 3600.0 * 10000.0);
  int f = static_cast<int>(units % 10000);
  long long wholeSeconds = units / 10000;
  int s = static_cast<int>(wholeSeconds % 60);
  int m = static_cast<int>((wholeSeconds / 60) % 60);
  int d = static_cast<int>(wholeSeconds / 3600);
  KdString text;
  text.Format("%c%02d*%02d'%02d.%04d", hemisphere, d, m, s, f);
  return text;
}
}  // namespace

double ParseDegMinSec(const KdString& text) {
  KdString t(text);
  t.ReplaceChar('*', ' ');
  t.ReplaceChar(static_cast<char>(176), ' ');
  t.ReplaceChar('\'', ' ');
  t.ReplaceChar('"', ' ');
  KdArray<KdString> words;
  t.SplitWhitespace(words);
  double parts[3] = {0.0, 0.0, 0.0};
  for (int i = 0; i < 3 && i < words.Size(); ++i) {
    parts[i] = words[i].ToDouble();
    if (parts[i] == kBadDouble) return kBadDouble;
  }
  double degrees = std::fmin(std::fmax(parts[0], 0.0), 90.0);
  double minutes = std::fmin(std::fmax(parts[1], 0.0), 59.999999999999);
  double seconds = std::fmin(std::fmax(parts[2], 0.0), 59.999999999999);
  return degrees + minutes / 60.0 + seconds / 3600.0;
}

double ParseLongitude(const KdString& text) { return ParseHemisphere(text, 'E', 'W', kMetresPerDegLon); }

double ParseLatitude(const KdString& text) { return ParseHemisphere(text, 'N', 'S', kMetresPerDegLat); }

void KdVec3::FromLatLonText(const KdString& longitude, double height, const KdString& latitude) {
  x = ParseLongitude(longitude);
  y = height;
  z = ParseLatitude(latitude);
}

KdString KdVec3::LongitudeText(const KdVec3& v) {
  return DegreesText(v.x >= 0.0 ? 'E' : 'W', std::fabs(v.x) / kMetresPerDegLon);
}

KdString KdVec3::LatitudeText(const KdVec3& v) {
  return DegreesText(v.z >= 0.0 ? 'N' : 'S', std::fabs(v.z) / kMetresPerDegLat);
}

}  // namespace vrt
