/*
 * Reads the named formation shapes and turns one of them into slot offsets for a wanted number of
 * aircraft. The Fields methods describe the XML to the record base, and the layout's ReadRecord
 * adds the rules that span several fields. MakePositions picks one flight, then grows it by
 * shifted or by nested scaled copies; both ways end in AppendFlight, which stops at the wanted
 * count. These methods are const and write only to the caller's list and flag.
 */
#include "simlib/config/Formations.h"

namespace vrt {

void FormationPositionRecord::Fields(XmlFieldList& f) const {
  f.Double("right", right, kUnsetDouble).Required();
  f.Double("up", up, kUnsetDouble).Required();
  f.Double("fwd", fwd, kUnsetDouble).Required();
}

void FormationRepeatRecord::Fields(XmlFieldList& f) const {
  // None of the four is marked required here, because the rule is either a scale or all three
  // offsets; FormationLayoutRecord::ReadRecord checks that.
  f.Double("scale", scale, kUnsetDouble);
  f.Double("right", right, kUnsetDouble);
  f.Double("up", up, kUnsetDouble);
  f.Double("fwd", fwd, kUnsetDouble);
}

void FormationFlightRecord::Fields(XmlFieldList& f) const { f.List("Position", "positions", positions); }

void FormationLayoutRecord::Fields(XmlFieldList& f) const {
  f.String("name", name, kMissingValue).Required();
  f.Child("Repeat", "repeat.", repeat);
  f.List("Flight", "flights", flights).NonEmpty();
}

void FormationLayoutRecord::ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) {
  // The Repeat must be there once; it is looked for after the name, before the flights.
  if (element) {
    CheckRecordTag(*element, tag, path, RecordClassName());
    KdString extended = path + tag + ".";
    CheckTagAndNames(*element, tag, extended);
    GetStringAttribute(*element, extended, "name", true, kMissingValue);
    if (!FirstChildElementNoCase(*element, "Repeat")) XmlFatal(extended + " element 'Repeat' not found");
  }
  // Fills the name, repeat and flights, so the checks below must stay after it.
  XmlRecord::ReadRecord(element, tag, path);

  KdString extended = path + tag + ".";
  if (!element) XmlFatal(extended + " element 'Repeat' not found");
  for (const auto& flight : flights) {
    if (flight->positions.empty()) XmlFatal(extended + "Flight. array of 'Position' is empty");
  }
  // Only the last flight matters: PickFlight returns an earlier one only if it already holds
  // enough positions. One position could never grow by scaling, as 1 to any power is 1.
  if (repeat.IsScaled()) {
    if (flights.back()->Size() < 2)
      XmlFatal(extended + "Repeat. a scaled repeat needs a last flight of two or more positions");
  } else if (repeat.right == kUnsetDouble || repeat.up == kUnsetDouble || repeat.fwd == kUnsetDouble) {
    XmlFatal(extended + "Repeat. needs 'scale' or all of 'right', 'up' and 'fwd'");
  }
}

void FormationLayoutsBase::Fields(XmlFieldList& f) const { f.List("FormationLayout", "layouts", layouts); }

const FormationLayoutRecord* FormationLayoutsXML::FindLayout(const char* name) const {
  // A null name is looked up as empty text. The returned record stays owned by the layout list.
  for (const auto& layout : layouts)
    if (layout->name.Equals(name ? name : "", kNoCase)) return layout.get();
  return nullptr;
}

const FormationFlightRecord* FormationLayoutsXML::PickFlight(const FormationLayoutRecord& layout,
                                                             int count) const {
  if (layout.flights.empty()) return nullptr;
  // List order decides, not the closest fit: with flights of 4 and then 2, a count of 2 gets the
  // flight of 4.
  for (const auto& flight : layout.flights)
    if (flight->Size() >= count) return flight.get();
  return layout.flights.back().get();
}

bool FormationLayoutsXML::AppendFlight(const FormationFlightRecord& flight, const KdVec3& offset,
                                       KdArray<KdVec3>& positions, int count) const {
  for (const auto& p : flight.positions) {
    // Checked before each append, so a flight that exactly fills the list still returns false; the
    // next call then returns true and adds nothing.
    if (positions.Size() >= count) return true;
    positions.Append(KdVec3{p->right + offset.x, p->up + offset.y, p->fwd + offset.z, 0.0});
  }
  return false;
}

bool FormationLayoutsXML::AppendScaledFlight(const FormationFlightRecord& flight, int depth, double scale,
                                             const KdVec3& offset, KdArray<KdVec3>& positions,
                                             int count) const {
  if (depth <= 1) return AppendFlight(flight, offset, positions, count);
  double s = 1.0;
  double base = scale;
  // Raises scale to the power depth - 1 by repeated squaring: scale 2 at depth 4 gives s = 2, then
  // 8.
  for (int e = depth - 1; e > 0; e >>= 1) {
    if (e & 1) s *= base;
    base *= base;
  }
  // Each position becomes the origin of a smaller copy, and depth 1 lays the plain flight.
  // Positions 0 and 10 right with scale 3 and depth 2 give 0, 10, 30, 40.
  for (const auto& p : flight.positions) {
    KdVec3 next{offset.x + s * p->right, offset.y + s * p->up, offset.z + s * p->fwd, 0.0};
    AppendScaledFlight(flight, depth - 1, scale, next, positions, count);
  }
  return false;
}

void FormationLayoutsXML::MakePositions(const FormationLayoutRecord* layout, KdArray<KdVec3>& positions,
                                        int count, int16_t& extendsRight) const {
  // Both outputs are reset first, so an early return leaves an empty list and 0.
  positions.Clear();
  extendsRight = 0;
  const FormationFlightRecord* flight = layout ? PickFlight(*layout, count) : nullptr;
  // Layouts read from a file always hold a usable flight; one built in code might not, and
  // an empty flight would never fill the list.
  if (!flight || flight->positions.empty()) return;

  const FormationRepeatRecord& repeat = layout->repeat;
  int n = flight->Size();
  if (!repeat.IsScaled()) {
    KdVec3 offset{};
    // The first copy is unshifted. Four positions, a count of 6 and fwd -200 give four slots at
    // the origin, then two moved back by 200.
    while (!AppendFlight(*flight, offset, positions, count)) {
      offset.x += repeat.right;
      offset.y += repeat.up;
      offset.z += repeat.fwd;
    }
  } else if (n >= count) {
    AppendFlight(*flight, KdVec3{}, positions, count);
  } else if (n >= 2) {
    int depth = 1;
    // Finds the smallest depth whose n^depth reaches count: n = 3 and count = 10 go 3, 9, 27, so
    // depth 3. The wide type keeps the last product from overflowing an int.
    for (long long p = n; p < count; p *= n) ++depth;
    AppendScaledFlight(*flight, depth, repeat.scale, KdVec3{}, positions, count);
  } else {
    // A lone position cannot be scaled into more, so the list gets one slot, fewer than count.
    AppendFlight(*flight, KdVec3{}, positions, count);
  }

  double mostRight = 0.0;
  double mostLeft = 0.0;
  for (const KdVec3& v : positions) {
    if (v.x > mostRight) mostRight = v.x;
    if (-v.x > mostLeft) mostLeft = -v.x;
  }
  // Both reaches are measured from the leader and are never negative; a tie, as in a symmetric
  // shape, gives 0.
  extendsRight = mostRight > mostLeft ? 1 : 0;
}

FormationLayoutsXML& FormationLayouts() {
  static FormationLayoutsXML document;
  return document;
}

}  // namespace vrt
