#include "simlib/config/AirfieldRecords.h"

namespace vrt {

void AirfieldRecord::Fields(XmlFieldList& f) const {
  f.Double("runwayLaneMinWidth_met", runwayLaneMinWidth_met, 15);
  f.Double("runwayBuffer_met", runwayBuffer_met, 100);
  f.Double("min_descentAngle_deg", min_descentAngle_deg, 4.5);
  f.Double("max_descentAngle_deg", max_descentAngle_deg, 6);
  f.Double("parkingSpaceLength_met", parkingSpaceLength_met, 15);
  f.Double("takeoffSpaceLength_met", takeoffSpaceLength_met, 15);
  f.Double("orbitLaneMinWidth_met", orbitLaneMinWidth_met, 50);
}

void TakeoffRecord::Fields(XmlFieldList& f) const {
  f.Double("engineStartRandomDelay_secs", engineStartRandomDelay_secs, 15);
  f.Double("singleEngineStart_secs", singleEngineStart_secs, 15);
  f.Double("minSpread_secs", minSpread_secs, 7);
  f.Double("maxSpread_secs", maxSpread_secs, 10);
  f.Double("minSpreadFormation_secs", minSpreadFormation_secs, 10);
  f.Double("maxSpreadFormation_secs", maxSpreadFormation_secs, 20);
  f.Double("obstacleRetry_secs", obstacleRetry_secs, 5);
  f.Double("climbOutAGL_met", climbOutAGL_met, 150);
  // The campaign manager writes these two; they are accepted and carry nothing.
  f.Ignore("liftTailEffort");
  f.Ignore("climbOutEffort");
}

}  // namespace vrt
