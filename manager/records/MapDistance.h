#pragma once
// Distance between two map positions on a flat latitude-longitude grid, in minutes of arc, which
// every caller treats as miles: a minute of longitude counts as much as a minute of latitude at any
// latitude.

#include <string>

namespace drav {

struct AppContext;

}  // namespace drav

namespace drav::records {

// The distance rounded to one decimal (halves to even). The four texts are read in the order
// lat1, lon1, lat2, lon2 and may be mended in place (decimal comma to point). Throws
// LatLonTextError when a text cannot be read.
double MapDistance(std::string& lat1, std::string& lon1, std::string& lat2, std::string& lon2);

// The campaign manager's shared distance procedure: leaves the distance in GDistanceResult. A text
// that cannot be read gives 0 and the message box "Distance Calc Error!" (callers go on with 0).
void DistanceCalc(AppContext& ctx, std::string& lat1, std::string& lon1, std::string& lat2,
                  std::string& lon2);

}  // namespace drav::records
