/*
 * Binds record members to XML attribute names for the wings, tail, control surfaces and axes of a
 * flight model. A Fields override appends entries to an XmlFieldList, giving name, member, default
 * and whether the attribute is required, and the XmlRecord base works from that list.
 * xFM_WingsRecord replaces the base's reading with its own loop over the list, and xFM_MiscRecord
 * extends the writing. A member that Fields leaves out, such as defaultEfficiency_frac, stays
 * outside the document.
 */
#include "simlib/flightmodel/FMControlRecords.h"

#include <initializer_list>
#include <utility>

#include "simlib/config/ConfigDocument.h"
#include "simlib/flightmodel/FlightModelDocumentEnums.h"

namespace vrt {

namespace {
// Doubles, each required or not, all with the unset default.
void Doubles(XmlFieldList& f, std::initializer_list<std::pair<const char*, const double*>> fields,
             bool required) {
  // The pairs carry addresses, so `*member` is the record's own double; pairs of plain values
  // would hand f.Double a copy that dies with the list.
  for (const auto& [name, member] : fields) {
    XmlField& field = f.Double(name, *member, kUnsetDouble);
    if (required) field.Required();
  }
}
}  // namespace

void xFM_WingRecord::Fields(XmlFieldList& f) const {
  Doubles(f,
          {{"span_ft", &span_ft},
           {"area_sqFt", &area_sqFt},
           {"rootChord_ft", &rootChord_ft},
           {"dihedral_deg", &dihedral_deg},
           {"sweep_deg", &sweep_deg},
           {"up_ft", &up_ft},
           {"fwd_ft", &fwd_ft}},
          true);
}

// Entry order is reading order here: ReadRecord walks this list, so moving a Child line past
// MAC_ft changes which fault is met first.
void xFM_WingsRecord::Fields(XmlFieldList& f) const {
  f.Enum("nWings", nWings, "missing", WingConfigFromText, WingConfigToText);
  f.Child("Main", "main.", main);
  f.Child("Second", "second.", second);
  f.Child("Third", "third.", third);
  f.Double("MAC_ft", MAC_ft, kUnsetDouble);
  f.Double("aspectRatio", aspectRatio, kUnsetDouble);
  f.Bool("thickWing", thickWing, "n");
  f.Double("aoaZeroSpeed_mph", aoaZeroSpeed_mph, kUnsetDouble);
}

void xFM_WingsRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& inPath) {
  // A null element is replaced by an empty one with the same tag, so the field loop still runs for
  // it. The object is declared outside the conditional because e may refer to it until the loop
  // ends.
  TiXmlElement empty(tag);
  const TiXmlElement& e = element ? *element : empty;
  CheckRecordTag(e, tag, inPath, RecordClassName());
  read = true;
  KdString path = inPath + tag + ".";
  CheckTagAndNames(e, tag, path);
  for (const auto& field : FieldList().Items()) field->Read(*this, e, path);
}

void xFM_AileronsRecord::Fields(XmlFieldList& f) const {
  Doubles(f,
          {{"area_sqFt", &area_sqFt},
           {"upLimit_deg", &upLimit_deg},
           {"downLimit_deg", &downLimit_deg},
           {"effectiveness_frac", &effectiveness_frac}},
          true);
}

void xFM_RollRecord::Fields(XmlFieldList& f) const {
  Doubles(f,
          {{"damping_frac", &damping_frac},
           {"aoaReduction_frac", &aoaReduction_frac},
           {"dihedralEff_frac", &dihedralEff_frac},
           {"stallRollOff_frac", &stallRollOff_frac},
           {"spinStability_frac", &spinStability_frac}},
          true);
}

void xFM_HStabRecord::Fields(XmlFieldList& f) const {
  Doubles(f, {{"span_ft", &span_ft}, {"area_sqFt", &area_sqFt}, {"sweep_deg", &sweep_deg}}, true);
  // An absent incidence reads as 0, a usable angle, while an absent efficiency stays unset and can
  // so be told from a given one.
  f.Double("incidence_deg", incidence_deg, 0.0);
  f.Double("efficiency_frac", efficiency_frac, kUnsetDouble);
}

void xFM_ElevRecord::Fields(XmlFieldList& f) const {
  Doubles(f,
          {{"area_sqFt", &area_sqFt},
           {"upLimit_deg", &upLimit_deg},
           {"downLimit_deg", &downLimit_deg},
           {"trimLimit_deg", &trimLimit_deg},
           {"effectiveness_frac", &effectiveness_frac}},
          true);
  f.Double("propEffect_frac", propEffect_frac, kUnsetDouble);
}

void xFM_PitchRecord::Fields(XmlFieldList& f) const {
  f.Double("damping_frac", damping_frac, kUnsetDouble).Required();
  Doubles(f,
          {{"weathervane_frac", &weathervane_frac},
           {"alphaSlip_frac", &alphaSlip_frac},
           {"staticMargin_frac", &staticMargin_frac}},
          false);
}

void xFM_VStabRecord::Fields(XmlFieldList& f) const {
  Doubles(f, {{"span_ft", &span_ft}, {"area_sqFt", &area_sqFt}, {"sweep_deg", &sweep_deg}}, true);
}

void xFM_RudderRecord::Fields(XmlFieldList& f) const {
  Doubles(f,
          {{"area_sqFt", &area_sqFt}, {"limit_deg", &limit_deg}, {"effectiveness_frac", &effectiveness_frac}},
          true);
  f.Double("propEffect_frac", propEffect_frac, kUnsetDouble);
}

void xFM_YawRecord::Fields(XmlFieldList& f) const {
  Doubles(f, {{"damping_frac", &damping_frac}, {"weathervane_frac", &weathervane_frac}}, true);
  // Doubles has one required flag for all its entries. The optional adverseYaw_frac sits between
  // required ones, so the last two are added singly to keep the order.
  f.Double("adverseYaw_frac", adverseYaw_frac, kUnsetDouble);
  f.Double("sideSlip_frac", sideSlip_frac, kUnsetDouble).Required();
}

void xFM_TuningRecord::Fields(XmlFieldList& f) const {
  Doubles(f,
          {{"torqueEffect_frac", &torqueEffect_frac},
           {"pFactor_frac", &pFactor_frac},
           {"gyroPitch_frac", &gyroPitch_frac},
           {"gyroYaw_frac", &gyroYaw_frac}},
          true);
}

void xFM_MiscRecord::Fields(XmlFieldList& f) const {
  f.Double("flapsMaxDefl_deg", flapsMaxDefl_deg, kUnsetDouble);
}

KdString xFM_MiscRecord::WriteRecord(const char* tag, int indent) const {
  KdString text = XmlRecord::WriteRecord(tag, indent);
  // The && binds tighter than ?:, so the bare tag needs both conditions: tag "Misc" gives
  // "<Misc/>" after a read, and a record never read keeps the empty text.
  return text.IsEmpty() && read ? IndentText(indent) + "<" + tag + "/>" : text;
}

void xFM_PlayerExperienceRecord::Fields(XmlFieldList& f) const {
  f.Bool("FF_stall", FF_stall, "y");
  f.Double("FFB_ElevatorForce", FFB_ElevatorForce, 50.01);
  f.Double("FFB_AileronForce", FFB_AileronForce, -50.01);
}

}  // namespace vrt
