// Records of the flight-model document (.xfm) that describe the aircraft as a whole: the
// published performance figures (Perf, with its PerfPoint list), the aerodynamic summary
// (Theory), the weights (Weight) and the engines and propeller (Power).
//
// Constructed, every value is unset; a reset gives the reading defaults (Perf maxGLoad 99 and
// damageSpeed_mph 999, Power fuelConsumption_frac and propGearRatio 1). The document resets
// itself before every parse, so a loaded document holds the defaults where attributes are absent.
#pragma once

#include <cstdint>

#include "simlib/core/XmlRuntime.h"

namespace vrt {

class xFM_PerfDataPoint : public XmlRecord {
 public:
  double altitude_ft = kUnsetDouble;
  // Read and written as h:mm:ss (hours alone, or hours:minutes, read too).
  double climbTime_secs = kUnsetDouble;
  double maxSpeed_mph = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_PerfDataPoint"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_PerfRecord : public XmlRecord {
 public:
  double maxSpeed_mph = kUnsetDouble;
  double rollRate_dps = kUnsetDouble;
  double rollSpeed_mph = kUnsetDouble;
  double maxGLoad = kUnsetDouble;
  double damageSpeed_mph = kUnsetDouble;
  double ceiling_ft = kUnsetDouble;
  // Where the figures come from; free text.
  KdString source = kMissingValue;
  double aiIcarus_heavy_ft = kUnsetDouble;
  double aiIcarus_light_ft = kUnsetDouble;
  double aiCeiling_heavy_ft = kUnsetDouble;
  double aiCeiling_light_ft = kUnsetDouble;
  double trainingLimit_ft = kUnsetDouble;
  // In document order.
  XmlRecordList<xFM_PerfDataPoint> dataPoints;

 protected:
  const char* RecordClassName() const override { return "xFM_PerfRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_TheoryRecord : public XmlRecord {
 public:
  double Cdi = kUnsetDouble;
  double Cd0 = kUnsetDouble;
  double CLmax = kUnsetDouble;
  double LDmax = kUnsetDouble;
  double propPitch_deg = kUnsetDouble;

  // The document must have the element, so it is written even when no value is set.
  KdString WriteRecord(const char* tag, int indent) const override;

 protected:
  const char* RecordClassName() const override { return "xFM_TheoryRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_WeightRecord : public XmlRecord {
 public:
  double empty_lbs = kUnsetDouble;
  double maxPayload_lbs = kUnsetDouble;
  double maxAmmo_lbs = kUnsetDouble;
  double guns_lbs = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_WeightRecord"; }
  void Fields(XmlFieldList& f) const override;
};

class xFM_PowerRecord : public XmlRecord {
 public:
  int32_t numEngines = kUnsetInt;
  XmlBool rotaryEngine;
  double powerPerEngine_hp = kUnsetDouble;
  double maxRPM = kUnsetDouble;
  double fuelConsumption_frac = kUnsetDouble;
  double propDia_ft = kUnsetDouble;
  int32_t propBlades = kUnsetInt;
  double propGearRatio = kUnsetDouble;
  // xFM_PropType code.
  int32_t propType = kUnsetInt;
  // The file's attribute is spelt with a single s.
  double turboManifoldPresure_atmos = kUnsetDouble;
  double turboCriticalAlt_ft = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "xFM_PowerRecord"; }
  void Fields(XmlFieldList& f) const override;
};

}  // namespace vrt
