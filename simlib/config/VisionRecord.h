// simulation.xml AI.Vision: search cycles, sighting ranges, the pilot's and the observer's view
// by angle, skill factors, the weather's effect and the search and reaction switches.
#pragma once

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class VisionRecord : public XmlRecord {
 public:
  int32_t offensiveSearchCycle_secs = kUnsetInt;
  int32_t defensiveSearchCycle_secs = kUnsetInt;
  int32_t groundSearchCycle_secs = kUnsetInt;
  XmlBool imperfect{};
  double maxRange_met = kUnsetDouble;
  double perfectRange_met = kUnsetDouble;
  double maxRangeFactor = kUnsetDouble;
  double pilotSightLine_deg = kUnsetDouble;
  double pilotBestAngle_deg = kUnsetDouble;
  double pilotBestAngleFactor = kUnsetDouble;
  double pilotWorstAngle_deg = kUnsetDouble;
  double pilotWorstAngleFactor = kUnsetDouble;
  double observerSightLine_deg = kUnsetDouble;
  double observerBestAngle_deg = kUnsetDouble;
  double observerBestAngleFactor = kUnsetDouble;
  double observerWorstAngle_deg = kUnsetDouble;
  double observerWorstAngleFactor = kUnsetDouble;
  double acePlusFactor = kUnsetDouble;
  double aceFactor = kUnsetDouble;
  double veteranFactor = kUnsetDouble;
  double noviceFactor = kUnsetDouble;
  XmlBool weatherLinear{};
  XmlBool offensiveSearch{};
  XmlBool defensiveSearch{};
  XmlBool defensiveReaction{};

 protected:
  const char* RecordClassName() const override { return "VisionRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
