// simulation.xml Bumps: wind smoothing and override, local wind field and turbulence scales, and
// the ground bumps under a rolling aircraft. Percentages scale by value / 100.
#pragma once

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class BumpsRecord : public XmlRecord {
 public:
  double windSmoothPeriod_secs = kUnsetDouble;
  // Unset: the weather's wind; 0: no wind and no turbulence at all.
  double windSpeedOverride_met = kUnsetDouble;
  double localWindScaleVert_pct = kUnsetDouble;
  double localWindScaleHorz_pct = kUnsetDouble;
  XmlBool localWindFieldPerAircraft{};
  XmlBool windAffectsPlayerAircraft{};
  double clearTurbulenceScale_pct = kUnsetDouble;
  double cloudTurbulenceScale_pct = kUnsetDouble;
  double groundBumpsVerticalScale_pct = kUnsetDouble;
  double groundBumpsRollScale_pct = kUnsetDouble;
  double groundBumpsPitchScale_pct = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "BumpsRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
