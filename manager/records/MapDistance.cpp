#include "manager/records/MapDistance.h"

#include <cmath>

#include "manager/base/AppContext.h"
#include "manager/records/LatLonText.h"

namespace drav::records {

namespace {

// The innermost failure run of this thread (the manager measures on its interface thread only).
thread_local DistanceFailureRun* tActiveRun = nullptr;

}  // namespace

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

double DistanceCalc(AppContext& ctx, std::string& lat1, std::string& lon1, std::string& lat2,
                    std::string& lon2) {
  try {
    return MapDistance(lat1, lon1, lat2, lon2);
  } catch (const LatLonTextError& e) {
    if (!DistanceFailureRun::Collect(ctx, e.what())) ctx.dialogs->MsgBox("Distance Calc Error!");
    return 0;
  }
}

bool DistanceFailureRun::Collect(const AppContext& ctx, const std::string& what) {
  for (DistanceFailureRun* run = tActiveRun; run; run = run->outer_) {
    if (&run->ctx_ != &ctx) continue;
    run->Add(what);
    return true;
  }
  return false;
}

DistanceFailureRun::DistanceFailureRun(AppContext& ctx) : ctx_(ctx), outer_(tActiveRun) { tActiveRun = this; }

DistanceFailureRun::~DistanceFailureRun() {
  tActiveRun = outer_;
  Report();
}

void DistanceFailureRun::Add(const std::string& what) {
  if (failures_++ == 0) first_ = what;
}

void DistanceFailureRun::Report() {
  if (failures_ == 0 || reported_) return;
  reported_ = true;
  const std::string text =
      "Distance Calc Error! " + first_ +
      (failures_ > 1 ? " (" + std::to_string(failures_) + " positions could not be measured)"
                     : std::string());
  ctx_.runLog->WriteLine("!!" + text);
  ctx_.dialogs->MsgBox(text);
}

}  // namespace drav::records
