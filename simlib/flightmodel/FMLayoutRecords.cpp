/*
 * Declares how tanks, loads, propellers, gear contacts and scrape points map to XML attributes and
 * nested lists. The Layout and LandingGear records own lists whose members are records with Fields
 * of their own, so a nested element follows its own rules for defaults and required attributes.
 * Positions are required for propellers, gear and scrape points, but not for tanks and loads.
 */
#include "simlib/flightmodel/FMLayoutRecords.h"

#include "simlib/flightmodel/FlightModelDocumentEnums.h"

namespace vrt {

// Station loads inherit this override, so a changed name or default here changes the Load elements
// too. A tank without attributes sits at (0, 0, 0) and weighs 0.
void xFM_FuelTankRecord::Fields(XmlFieldList& f) const {
  f.Double("right_ft", right_ft, 0.0);
  f.Double("up_ft", up_ft, 0.0);
  f.Double("fwd_ft", fwd_ft, 0.0);
  f.Double("wt_lbs", wt_lbs, 0.0);
}

void xFM_PropRecord::Fields(XmlFieldList& f) const {
  f.Double("right_ft", right_ft, kUnsetDouble).Required();
  f.Double("up_ft", up_ft, kUnsetDouble).Required();
  f.Double("fwd_ft", fwd_ft, kUnsetDouble).Required();
  f.Bool("clockwise", clockwise, kMissingValue).Required();
}

void xFM_LayoutRecord::Fields(XmlFieldList& f) const {
  f.Double("length_ft", length_ft, kUnsetDouble).Required();
  f.Double("hTail_up_ft", hTail_up_ft, kUnsetDouble).Required();
  f.Double("hTail_fwd_ft", hTail_fwd_ft, kUnsetDouble).Required();
  f.Double("vTail_up_ft", vTail_up_ft, kUnsetDouble).Required();
  f.Double("vTail_fwd_ft", vTail_fwd_ft, kUnsetDouble).Required();
  f.Double("CoG_up_ft", CoG_up_ft, kUnsetDouble).Required();
  f.Double("CoG_fwd_ft", CoG_fwd_ft, kUnsetDouble).Required();
  // Optional, unlike the other positions here: unset means the document gives no centre of lift.
  // The computedCoL members are left out of the list on purpose.
  f.Double("CoL_up_ft", CoL_up_ft, kUnsetDouble);
  f.Double("CoL_fwd_ft", CoL_fwd_ft, kUnsetDouble);
  f.List("Tank", "tanks", tanks);
  f.List("Load", "loads", loads);
  f.List("Prop", "props", props);
}

void xFM_GearRecord::Fields(XmlFieldList& f) const {
  f.Enum("function", function, "missing", GearFunctionFromText, GearFunctionToText);
  // The reset code is stated as a number, the same kUnsetInt the member starts with; function and
  // sound are optional and have the default text "missing" instead.
  f.Enum("type", type, kMissingValue, ContactTypeFromText, ContactTypeToText).Required().ResetNum(kUnsetInt);
  f.Enum("sound", sound, "missing", ContactSoundFromText, ContactSoundToText);
  f.Double("pos_right_ft", pos_right_ft, kUnsetDouble).Required();
  f.Double("pos_up_ft", pos_up_ft, kUnsetDouble).Required();
  f.Double("pos_fwd_ft", pos_fwd_ft, kUnsetDouble).Required();
  f.Double("impactThreshold", impactThreshold, kUnsetDouble).Required();
  f.Double("wheelRadius_ft", wheelRadius_ft, kUnsetDouble);
  f.Double("steerAngle_deg", steerAngle_deg, kUnsetDouble);
  // No "n" default here: a lock the document leaves out stays distinct from one set to false.
  f.Bool("tailWheelLock", tailWheelLock, kMissingValue);
  f.Double("wheelBrakes_frac", wheelBrakes_frac, kUnsetDouble);
  f.Double("staticComp_ft", staticComp_ft, kUnsetDouble);
  f.Double("compRatio", compRatio, kUnsetDouble);
  f.Double("dampingRatio", dampingRatio, kUnsetDouble);
  f.Double("extendTime_secs", extendTime_secs, kUnsetDouble);
  f.Double("retractTime_secs", retractTime_secs, kUnsetDouble);
  f.Double("extendLimit_mph", extendLimit_mph, kUnsetDouble);
  f.Double("damageLimit_mph", damageLimit_mph, kUnsetDouble);
}

void xFM_LandingGearRecord::Fields(XmlFieldList& f) const {
  f.Enum("config", config, kMissingValue, GearConfigFromText, GearConfigToText)
      .Required()
      .ResetNum(kUnsetInt);
  f.List("Gear", "gear", gear);
}

void xFM_ScrapeRecord::Fields(XmlFieldList& f) const {
  // A plain string, not an Enum as in the gear record, so the text is not matched against a table
  // of words.
  f.String("type", type, "missing");
  f.Enum("sound", sound, "missing", ContactSoundFromText, ContactSoundToText);
  f.Double("pos_right_ft", pos_right_ft, kUnsetDouble).Required();
  f.Double("pos_up_ft", pos_up_ft, kUnsetDouble).Required();
  f.Double("pos_fwd_ft", pos_fwd_ft, kUnsetDouble).Required();
  f.Double("impactThreshold", impactThreshold, kUnsetDouble).Required();
}

}  // namespace vrt
