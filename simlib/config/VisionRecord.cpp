#include "simlib/config/VisionRecord.h"

namespace vrt {

void VisionRecord::Fields(XmlFieldList& f) const {
  f.Int("offensiveSearchCycle_secs", offensiveSearchCycle_secs, 5);
  f.Int("defensiveSearchCycle_secs", defensiveSearchCycle_secs, 5);
  f.Int("groundSearchCycle_secs", groundSearchCycle_secs, 10);
  f.Bool("imperfect", imperfect, "y");
  f.Double("maxRange_met", maxRange_met, 5000.0);
  f.Double("perfectRange_met", perfectRange_met, 1000.0);
  f.Double("maxRangeFactor", maxRangeFactor, 0.0);
  f.Double("pilotSightLine_deg", pilotSightLine_deg, -20.0);
  f.Double("pilotBestAngle_deg", pilotBestAngle_deg, 30.0);
  f.Double("pilotBestAngleFactor", pilotBestAngleFactor, 1.0);
  f.Double("pilotWorstAngle_deg", pilotWorstAngle_deg, 20.0);
  f.Double("pilotWorstAngleFactor", pilotWorstAngleFactor, 0.1);
  f.Double("observerSightLine_deg", observerSightLine_deg, -20.0);
  f.Double("observerBestAngle_deg", observerBestAngle_deg, 30.0);
  f.Double("observerBestAngleFactor", observerBestAngleFactor, 1.0);
  f.Double("observerWorstAngle_deg", observerWorstAngle_deg, 20.0);
  f.Double("observerWorstAngleFactor", observerWorstAngleFactor, 0.1);
  f.Double("acePlusFactor", acePlusFactor, 1.25);
  f.Double("aceFactor", aceFactor, 1.0);
  f.Double("veteranFactor", veteranFactor, 0.9);
  f.Double("noviceFactor", noviceFactor, 0.75);
  f.Bool("weatherLinear", weatherLinear, "y");
  f.Bool("offensiveSearch", offensiveSearch, "y");
  f.Bool("defensiveSearch", defensiveSearch, "y");
  f.Bool("defensiveReaction", defensiveReaction, "y");
}

}  // namespace vrt
