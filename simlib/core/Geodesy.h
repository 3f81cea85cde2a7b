#pragma once
// Latitude and longitude texts on the library's flat map: world z = latitude x metres per
// degree of latitude, world x = longitude x metres per degree of longitude (at 48 degrees north),
// with 0 and 0 at the world origin. Texts that are not numbers give the failed-parse marker.

#include "simlib/core/KdString.h"

namespace vrt {

// "48 30 0", "48*30'00" and the like: degrees (0..90) + minutes / 60 + seconds / 3600.
double ParseDegMinSec(const KdString& text);
// "E"/"W" + degrees text, to world x in metres; without a hemisphere letter a plain number is
// taken as metres.
double ParseLongitude(const KdString& text);
// "N"/"S" + degrees text, to world z in metres.
double ParseLatitude(const KdString& text);

}  // namespace vrt
