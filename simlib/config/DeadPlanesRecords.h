// simulation.xml DeadPlanes and OutcomesData: when the player's death or loss ends the mission,
// how craters and wrecks are recognised, and what the outcome recorder logs and reports.
#pragma once

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class DeadPlanesRecord : public XmlRecord {
 public:
  XmlBool deadPlayerEndsMission{};
  double deadPlayerDelay_secs = kUnsetDouble;
  XmlBool deadAircraftEndsMission{};
  double deadAircraftDelay_secs = kUnsetDouble;
  KdString craterModelNamePrefix = kMissingValue;
  KdString destroyedModelNamePrefix = kMissingValue;
  KdString damagedModelNamePrefix = kMissingValue;
  XmlBool disableEndGame{};

 protected:
  const char* RecordClassName() const override { return "DeadPlanesRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class OutcomesDataRecord : public XmlRecord {
 public:
  double recordingInterval_secs = kUnsetDouble;
  double AIEventRadius_met = kUnsetDouble;
  // Final-status data set code; 1 ("missing") until read.
  int32_t finalStatusDataSet = 1;

 protected:
  const char* RecordClassName() const override { return "OutcomesDataRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
