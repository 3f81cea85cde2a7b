#include "manager/records/MapDistance.h"

#include <cmath>

#include "manager/records/LatLonText.h"
#include "manager/shell/AppContext.h"

namespace drav::records {

double MapDistance(std::string& lat1, std::string& lon1, std::string& lat2, std::string& lon2) {
  double la1 = SimLatLonToDegrees(lat1, false);
  double lo1 = SimLatLonToDegrees(lon1, true);
  double la2 = SimLatLonToDegrees(lat2, false);
  double lo2 = SimLatLonToDegrees(lon2, true);
  // The stored constant, not 1/60: one degree measures 59.999988 before rounding.
  constexpr double kDegreesPerMinute = 0.01666667;
  double dLon = std::fabs(lo1 - lo2) / kDegreesPerMinute;
  double dLat = std::fabs(la1 - la2) / kDegreesPerMinute;
  return std::nearbyint(std::sqrt(dLat * dLat + dLon * dLon) * 10.0) / 10.0;
}

void DistanceCalc(AppContext& ctx, std::string& lat1, std::string& lon1, std::string& lat2,
                  std::string& lon2) {
  ctx.g.GDistanceResult = 0;
  try {
    ctx.g.GDistanceResult = MapDistance(lat1, lon1, lat2, lon2);
  } catch (const LatLonTextError&) {
    ctx.g.GDistanceResult = 0;
    ctx.dialogs->MsgBox("Distance Calc Error!");
  }
}

}  // namespace drav::records
