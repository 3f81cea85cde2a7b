/*
 * Maps the autopilot's band, landing, take-off and altitude records to XML attributes, and reports
 * differences between two records under member names. Each record type lists its attributes in
 * Fields, with a default and, where needed, a required mark; the level and altitude band records
 * start that list with a shared head. Comparison runs in the base class first, and its attribute
 * name is then translated by MemberDifference. Writing an APRecord type or a MaxAltitudeRecord
 * first tests for the no-altitude value and gives an empty string if it is found.
 */
#include "simlib/flightmodel/APRecords.h"

#include <cctype>

namespace vrt {

// Tests with >= rather than ==, so infinity counts as no altitude too; a NaN gives false.
bool IsNoTrainedAltitude(double alt_met) { return alt_met >= kNoTrainedAltitude; }

KdString APMemberName(const KdString& attributeName) {
  // The three words must be caught before the loop, which would turn "Altitude" into "altitude", a
  // name no member has.
  if (attributeName.Equals("Altitude", kExactCase)) return KdString("altitudeWord");
  if (attributeName.Equals("Speed", kExactCase)) return KdString("speedWord");
  if (attributeName.Equals("Weight", kExactCase)) return KdString("weightWord");
  std::string name = attributeName.CStr();
  // Stops at the first character that is not a capital, so "Alt_met" gives "alt_met", "OOB" gives
  // "oob" and a name that starts in lower case comes back unchanged. The casts to unsigned char
  // are needed because isupper and tolower are undefined for negative char values.
  for (char& c : name) {
    if (!std::isupper(static_cast<unsigned char>(c))) break;
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return KdString(name.c_str());
}

namespace {
// A difference of the record's own fields is an attribute name; a child's comes with its
// prefix and a dot and is named already.
KdString MemberDifference(const KdString& difference) {
  // An empty difference passes through, so "no difference" stays empty for the caller.
  if (difference.IsEmpty() || std::string(difference.CStr()).find('.') != std::string::npos)
    return difference;
  return APMemberName(difference);
}

// A required attribute still has kUnsetDouble as its default, the same value the members are
// constructed with.
void RequiredDouble(XmlFieldList& f, const char* name, const double& member) {
  f.Double(name, member, kUnsetDouble).Required();
}
void OptionalDouble(XmlFieldList& f, const char* name, const double& member) {
  f.Double(name, member, kUnsetDouble);
}
}  // namespace

// ---------------------------------------------------------------------------------------------

void APRecord::Fields(XmlFieldList& f) const {
  // These attribute names equal the member names, so MemberDifference leaves them as they are. The
  // derived records replace this list rather than extend it.
  f.String("date", date, kMissingValue);
  f.Enum("altitudeWord", altitudeWord, "MissingAlt", AltWordFieldFromText, AltWordFieldToText);
  f.Enum("speedWord", speedWord, "MissingSpeed", SpeedWordFieldFromText, SpeedWordFieldToText);
  f.Enum("weightWord", weightWord, "MissingWt", WeightWordFieldFromText, WeightWordFieldToText);
  OptionalDouble(f, "alt_met", alt_met);
  OptionalDouble(f, "speed_met", speed_met);
  OptionalDouble(f, "weight_lbs", weight_lbs);
}

// Leaves out weightWord and weight_lbs, so a record built on this head does not carry a weight
// through its field list.
void APRecord::LevelBandHead(XmlFieldList& f) const {
  f.String("Date", date, kMissingValue);
  f.Enum("Altitude", altitudeWord, "MissingAlt", AltWordFieldFromText, AltWordFieldToText).Required();
  f.Enum("Speed", speedWord, "MissingSpeed", SpeedWordFieldFromText, SpeedWordFieldToText).Required();
  RequiredDouble(f, "Alt_met", alt_met);
  RequiredDouble(f, "Speed_met", speed_met);
}

// Leaves out speed as well as weight; a record keyed by weight adds that pair itself, as
// MaxSpeedRecord does.
void APRecord::AltitudeBandHead(XmlFieldList& f) const {
  f.String("Date", date, kMissingValue);
  f.Enum("Altitude", altitudeWord, "MissingAlt", AltWordFieldFromText, AltWordFieldToText).Required();
  RequiredDouble(f, "Alt_met", alt_met);
}

// Compares the seven common members directly, without the Fields lists, so a weight or speed that
// a derived type does not list still counts here. The first mismatch in this order wins: if both
// speedWord and alt_met differ, the result is "speedWord". Dates compare without regard to case,
// doubles through NearlyEqual, and equal records give an empty string.
KdString APRecord::APFirstDifference(const APRecord& other) const {
  if (!date.Equals(other.date.CStr(), kNoCase)) return KdString("date");
  if (altitudeWord != other.altitudeWord) return KdString("altitudeWord");
  if (speedWord != other.speedWord) return KdString("speedWord");
  if (weightWord != other.weightWord) return KdString("weightWord");
  if (!NearlyEqual(alt_met, other.alt_met)) return KdString("alt_met");
  if (!NearlyEqual(speed_met, other.speed_met)) return KdString("speed_met");
  if (!NearlyEqual(weight_lbs, other.weight_lbs)) return KdString("weight_lbs");
  return KdString();
}

KdString APRecord::WriteRecord(const char* tag, int indent) const {
  // Derived records inherit this test, so it looks at alt_met whatever their own field list holds.
  if (IsNoTrainedAltitude(alt_met)) return KdString();
  return XmlRecord::WriteRecord(tag, indent);
}

KdString APRecord::FirstDifference(const XmlRecord& other) const {
  return MemberDifference(XmlRecord::FirstDifference(other));
}

// ---------------------------------------------------------------------------------------------
// Controller band records

void SpeedRecord::Fields(XmlFieldList& f) const {
  // This override hides APRecord's list, so without the head call the band's words, altitude and
  // speed would not be among the record's fields. The other level band records depend on the call
  // in the same way.
  LevelBandHead(f);
  RequiredDouble(f, "SG", sg);
  RequiredDouble(f, "SRG", srg);
}

void CoordinationRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "BG", bg);
  RequiredDouble(f, "BRG", brg);
}

void RollRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "RG", rg);
  RequiredDouble(f, "RRG", rrg);
}

void PitchRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "PG", pg);
  RequiredDouble(f, "PRG", prg);
}

void YawRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "YG", yg);
  RequiredDouble(f, "YRG", yrg);
}

void AscentRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "AG", ag);
  RequiredDouble(f, "ARG", arg);
  RequiredDouble(f, "PRG", prg);
  RequiredDouble(f, "ROC_met", roc_met);
  // Optional, so a record without these results is still accepted and the members hold
  // kUnsetDouble.
  OptionalDouble(f, "bestPitch_deg", bestPitch_deg);
  OptionalDouble(f, "bestAlpha_deg", bestAlpha_deg);
  OptionalDouble(f, "bestTAS_met", bestTAS_met);
}

void DescentRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "AG", ag);
  RequiredDouble(f, "ARG", arg);
  RequiredDouble(f, "PRG", prg);
  RequiredDouble(f, "ROC_met", roc_met);
  // Left optional like the best values of AscentRecord, while the gains and ROC_met above must be
  // present.
  OptionalDouble(f, "bestThrottle_pct", bestThrottle_pct);
  OptionalDouble(f, "bestTAS_met", bestTAS_met);
}

void AlphaRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "AG", ag);
  RequiredDouble(f, "ARG", arg);
  RequiredDouble(f, "PRG", prg);
}

void HeadingRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "HG", hg);
  RequiredDouble(f, "HRG", hrg);
  RequiredDouble(f, "RRG", rrg);
  RequiredDouble(f, "ROT_deg", rot_deg);
}

void RangeRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "RG", rg);
  RequiredDouble(f, "RRG", rrg);
  RequiredDouble(f, "SRG", srg);
}

void PursuitRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  // These attributes are lower case in the file, unlike the gains of the other controller records;
  // a new one must match the case used there.
  RequiredDouble(f, "eg", eg);
  RequiredDouble(f, "erg", erg);
  RequiredDouble(f, "ag", ag);
  RequiredDouble(f, "arg", arg);
  RequiredDouble(f, "heg", heg);
  RequiredDouble(f, "herg", herg);
  RequiredDouble(f, "veg", veg);
  RequiredDouble(f, "verg", verg);
}

void GlideSlopeRecord::Fields(XmlFieldList& f) const {
  f.String("Date", date, kMissingValue);
  // No attribute here is required and the numeric ones have working defaults, so an element that
  // gives just angle_deg still yields a full approach, with alt_met 150.0 and horz_met 2000.0.
  f.Double("AG", ag, 4.0);
  f.Double("ARG", arg, -24.0);
  f.Double("SRG", srg, -64.0);
  f.Double("alt_met", alt_met, 150.0);
  f.Double("horz_met", horz_met, 2000.0);
  f.Double("angle_deg", angle_deg, 3.0);
  f.Double("lead_met", lead_met, 0.0);
}

// Repeats APRecord's translation because this type derives straight from XmlRecord and does not
// inherit it.
KdString GlideSlopeRecord::FirstDifference(const XmlRecord& other) const {
  return MemberDifference(XmlRecord::FirstDifference(other));
}

// ---------------------------------------------------------------------------------------------
// Performance band records

void MinSpeedRecord::Fields(XmlFieldList& f) const {
  AltitudeBandHead(f);
  RequiredDouble(f, "MinSpeed_met", minSpeed_met);
}

void MaxSpeedRecord::Fields(XmlFieldList& f) const {
  AltitudeBandHead(f);
  // Weight is part of this record's band, so both the word and the pounds are required on top of
  // the altitude head.
  f.Enum("Weight", weightWord, "MissingWt", WeightWordFieldFromText, WeightWordFieldToText).Required();
  RequiredDouble(f, "Weight_lbs", weight_lbs);
  RequiredDouble(f, "MaxSpeed_met", maxSpeed_met);
}

void DiveSpeedRecord::Fields(XmlFieldList& f) const {
  AltitudeBandHead(f);
  RequiredDouble(f, "Throttles_pct", throttles_pct);
  RequiredDouble(f, "Pitch_deg", pitch_deg);
  RequiredDouble(f, "DiveSpeed_met", diveSpeed_met);
  // Not required: a record without the attribute reads as "n", a dive that did not fail.
  f.Bool("OOB", oob, "n");
}

void RollLimitRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "Limit_deg", limit_deg);
}

void TurnRadiusRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "Rot90_deg", rot90_deg);
  RequiredDouble(f, "DistanceIn_met", distanceIn_met);
  RequiredDouble(f, "DistanceOut_met", distanceOut_met);
  RequiredDouble(f, "Radius180_met", radius180_met);
}

void RollRateRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  // The four rates are optional one by one, so code that uses a rate must allow for kUnsetDouble
  // even when its neighbours are set.
  OptionalDouble(f, "RollRate025_deg", rollRate025_deg);
  OptionalDouble(f, "RollRate050_deg", rollRate050_deg);
  OptionalDouble(f, "RollRate075_deg", rollRate075_deg);
  OptionalDouble(f, "RollRate100_deg", rollRate100_deg);
}

void PitchRateRecord::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  OptionalDouble(f, "PitchRate025_deg", pitchRate025_deg);
  OptionalDouble(f, "PitchRate050_deg", pitchRate050_deg);
  OptionalDouble(f, "PitchRate075_deg", pitchRate075_deg);
  OptionalDouble(f, "PitchRate100_deg", pitchRate100_deg);
}

void Stagger3Record::Fields(XmlFieldList& f) const {
  LevelBandHead(f);
  RequiredDouble(f, "thetaRate_deg", thetaRate_deg);
  RequiredDouble(f, "pitchRate_pct", pitchRate_pct);
  RequiredDouble(f, "rollRate_pct", rollRate_pct);
}

void MaxAltitudeRecord::Fields(XmlFieldList& f) const {
  f.String("Date", date, kMissingValue);
  RequiredDouble(f, "MaxAltitude_met", maxAltitude_met);
}

KdString MaxAltitudeRecord::WriteRecord(const char* tag, int indent) const {
  // The inherited test of APRecord does not apply to this type, so the same check is made here on
  // maxAltitude_met.
  if (IsNoTrainedAltitude(maxAltitude_met)) return KdString();
  return XmlRecord::WriteRecord(tag, indent);
}

KdString MaxAltitudeRecord::FirstDifference(const XmlRecord& other) const {
  return MemberDifference(XmlRecord::FirstDifference(other));
}

void TacsTakeoffRecord::Fields(XmlFieldList& f) const {
  // Calls no band head, so the inherited words, altitude, speed and weight are not fields of this
  // record.
  f.String("Date", date, kMissingValue);
  f.Bool("useWEP", useWEP, "y");
  f.Double("flaps_frac", flaps_frac, 0.0);
  f.Double("climbOutMinAGL_met", climbOutMinAGL_met, 2.0);
  f.Double("climbOutMinSpeed_frac", climbOutMinSpeed_frac, 0.125);
  f.Double("climbEffort", climbEffort, 1.0);
  // Has no working default, unlike the settings above: kUnsetDouble marks a runway length that was
  // not given.
  OptionalDouble(f, "minRunway_met", minRunway_met);
}

}  // namespace vrt
