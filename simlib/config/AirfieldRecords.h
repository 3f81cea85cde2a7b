// simulation.xml AI.Airfield and AI.Takeoff: airfield geometry for the airfield managers and the
// landing tactic, and the timing of engine starts and take-offs. No attribute is range-checked.
#pragma once

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class AirfieldRecord : public XmlRecord {
 public:
  double runwayLaneMinWidth_met = kUnsetDouble;
  double runwayBuffer_met = kUnsetDouble;
  double min_descentAngle_deg = kUnsetDouble;
  double max_descentAngle_deg = kUnsetDouble;
  double parkingSpaceLength_met = kUnsetDouble;
  double takeoffSpaceLength_met = kUnsetDouble;
  double orbitLaneMinWidth_met = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "AirfieldRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class TakeoffRecord : public XmlRecord {
 public:
  double engineStartRandomDelay_secs = kUnsetDouble;
  double singleEngineStart_secs = kUnsetDouble;
  double minSpread_secs = kUnsetDouble;
  double maxSpread_secs = kUnsetDouble;
  double minSpreadFormation_secs = kUnsetDouble;
  double maxSpreadFormation_secs = kUnsetDouble;
  double obstacleRetry_secs = kUnsetDouble;
  double climbOutAGL_met = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "TakeoffRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
