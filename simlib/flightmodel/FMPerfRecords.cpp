/*
 * Maps the performance, theory, weight and power records of an aeroplane to their XML attributes.
 * Most attributes fall back on an unset marker, but a few have real numbers as defaults, and for
 * those a reader of the record cannot tell an absent attribute from one that states the same
 * number.
 */
#include "simlib/flightmodel/FMPerfRecords.h"

#include "simlib/flightmodel/FlightModelDocumentEnums.h"

namespace vrt {

void xFM_PerfDataPoint::Fields(XmlFieldList& f) const {
  f.Double("altitude_ft", altitude_ft, kUnsetDouble).Required();
  // Goes through HHMMSS and not Double, so its default is the text kMissingValue where its
  // neighbours have kUnsetDouble.
  f.HHMMSS("climbTime_secs", climbTime_secs, kMissingValue);
  f.Double("maxSpeed_mph", maxSpeed_mph, kUnsetDouble);
}

void xFM_PerfRecord::Fields(XmlFieldList& f) const {
  f.Double("maxSpeed_mph", maxSpeed_mph, kUnsetDouble).Required();
  f.Double("rollRate_dps", rollRate_dps, kUnsetDouble);
  f.Double("rollSpeed_mph", rollSpeed_mph, kUnsetDouble);
  // Absent limits become 99 and 999, so a test for an unset value does not detect them, as it
  // would for ceiling_ft.
  f.Double("maxGLoad", maxGLoad, 99);
  f.Double("damageSpeed_mph", damageSpeed_mph, 999);
  f.Double("ceiling_ft", ceiling_ft, kUnsetDouble);
  f.String("source", source, kMissingValue);
  f.Double("aiIcarus_heavy_ft", aiIcarus_heavy_ft, kUnsetDouble);
  f.Double("aiIcarus_light_ft", aiIcarus_light_ft, kUnsetDouble);
  f.Double("aiCeiling_heavy_ft", aiCeiling_heavy_ft, kUnsetDouble);
  f.Double("aiCeiling_light_ft", aiCeiling_light_ft, kUnsetDouble);
  f.Double("trainingLimit_ft", trainingLimit_ft, kUnsetDouble);
  f.List("PerfPoint", "dataPoints", dataPoints);
}

void xFM_TheoryRecord::Fields(XmlFieldList& f) const {
  f.Double("Cdi", Cdi, kUnsetDouble);
  f.Double("Cd0", Cd0, kUnsetDouble);
  f.Double("CLmax", CLmax, kUnsetDouble);
  f.Double("LDmax", LDmax, kUnsetDouble);
  f.Double("propPitch_deg", propPitch_deg, kUnsetDouble);
}

KdString xFM_TheoryRecord::WriteRecord(const char* tag, int indent) const {
  KdString text = XmlRecord::WriteRecord(tag, indent);
  // Unlike xFM_MiscRecord this does not look at `read`: a record without values gives the bare tag
  // even if no element was ever read.
  return text.IsEmpty() ? IndentText(indent) + "<" + tag + "/>" : text;
}

void xFM_WeightRecord::Fields(XmlFieldList& f) const {
  f.Double("empty_lbs", empty_lbs, kUnsetDouble).Required();
  f.Double("maxPayload_lbs", maxPayload_lbs, kUnsetDouble);
  f.Double("maxAmmo_lbs", maxAmmo_lbs, kUnsetDouble);
  f.Double("guns_lbs", guns_lbs, kUnsetDouble);
}

void xFM_PowerRecord::Fields(XmlFieldList& f) const {
  f.Int("numEngines", numEngines, kUnsetInt).Required();
  f.Bool("rotaryEngine", rotaryEngine, kMissingValue);
  f.Double("powerPerEngine_hp", powerPerEngine_hp, kUnsetDouble).Required();
  f.Double("maxRPM", maxRPM, kUnsetDouble).Required();
  // The default 1.0 is neutral in a product, as is that of propGearRatio below, so an absent
  // attribute leaves a scaled value unchanged.
  f.Double("fuelConsumption_frac", fuelConsumption_frac, 1.0);
  f.Double("propDia_ft", propDia_ft, kUnsetDouble).Required();
  f.Int("propBlades", propBlades, kUnsetInt).Required();
  f.Double("propGearRatio", propGearRatio, 1.0);
  f.Enum("propType", propType, kMissingValue, PropTypeFromText, PropTypeToText)
      .Required()
      .ResetNum(kUnsetInt);
  f.Double("turboManifoldPresure_atmos", turboManifoldPresure_atmos, kUnsetDouble);
  f.Double("turboCriticalAlt_ft", turboCriticalAlt_ft, kUnsetDouble);
}

}  // namespace vrt
