#include "simlib/config/BumpsRecord.h"

namespace vrt {

void BumpsRecord::Fields(XmlFieldList& f) const {
  f.Double("windSmoothPeriod_secs", windSmoothPeriod_secs, 5.0);
  f.Double("windSpeedOverride_met", windSpeedOverride_met, kUnsetDouble);
  f.Double("localWindScaleVert_pct", localWindScaleVert_pct, 100.0);
  f.Double("localWindScaleHorz_pct", localWindScaleHorz_pct, 100.0);
  f.Bool("localWindFieldPerAircraft", localWindFieldPerAircraft, "y");
  f.Bool("windAffectsPlayerAircraft", windAffectsPlayerAircraft, "y");
  f.Double("clearTurbulenceScale_pct", clearTurbulenceScale_pct, 100.0);
  f.Double("cloudTurbulenceScale_pct", cloudTurbulenceScale_pct, 100.0);
  f.Double("groundBumpsVerticalScale_pct", groundBumpsVerticalScale_pct, 100.0);
  f.Double("groundBumpsRollScale_pct", groundBumpsRollScale_pct, 100.0);
  f.Double("groundBumpsPitchScale_pct", groundBumpsPitchScale_pct, 100.0);
}

}  // namespace vrt
