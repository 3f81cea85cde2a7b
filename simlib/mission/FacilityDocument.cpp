/*
 * Describes how a facility's XML maps onto its records: units, ground planes and routes made of
 * points. Each Fields method binds element names to members with their defaults and says which are
 * required, while MemberNames pairs XML names with member names. ParseDocument fills the whole
 * tree through the shared configuration parser, with "Facility" as the name it passes.
 */
#include "simlib/mission/FacilityDocument.h"

#include "simlib/config/ConfigDocument.h"

namespace vrt {

void FacilityUnitRecord::Fields(XmlFieldList& f) const {
  f.String("Type", type, kMissingValue).Required();
  f.Vec2("Position", position_met, kMissingValue).Required();
  f.Double("Angle", angle_deg, kUnsetDouble).Required();
}

std::span<const MemberName> FacilityUnitRecord::MemberNames() const {
  // Static because the returned span merely points at the array, which must outlive the call.
  static const MemberName names[] = {{"Type", "type"}, {"Position", "position_met"}, {"Angle", "angle_deg"}};
  return names;
}

void FacilityGroundPlaneRecord::Fields(XmlFieldList& f) const {
  f.Vec2("Position", position_met, kMissingValue).Required();
  f.Double("Angle", angle_deg, kUnsetDouble).Required();
  // Size may be left out and then takes this default; the position and angle may not.
  f.Vec2("Size", size_met, "100 200");
}

std::span<const MemberName> FacilityGroundPlaneRecord::MemberNames() const {
  static const MemberName names[] = {
      {"Position", "position_met"}, {"Angle", "angle_deg"}, {"Size", "size_met"}};
  return names;
}

void FacilityRoutePointRecord::Fields(XmlFieldList& f) const {
  f.Vec2("Position", position_met, kMissingValue).Required();
}

std::span<const MemberName> FacilityRoutePointRecord::MemberNames() const {
  static const MemberName names[] = {{"Position", "position_met"}};
  return names;
}

void FacilityRouteRecord::Fields(XmlFieldList& f) const {
  f.String("Name", name, "");
  f.String("Type", type, kMissingValue).Required();
  // A route needs at least one point.
  f.List("Point", "points", points).NonEmpty();
}

std::span<const MemberName> FacilityRouteRecord::MemberNames() const {
  // The points are not listed, since the List call in Fields already gives their member name.
  static const MemberName names[] = {{"Name", "name"}, {"Type", "type"}};
  return names;
}

void FacilityBase::Fields(XmlFieldList& f) const {
  f.String("Type", type, kMissingValue).Required();
  f.String("Flags", flags, "");
  f.Double("OuterDistance", outerDistance_met, kUnsetDouble);
  f.Int("Priority", priority, 0);
  // These three names are declared as ignored and have no member, so their values are not kept.
  for (const char* name : {"InnerDistance", "Spawns", "Radius"}) f.Ignore(name);
  // The first name is the enclosing element, the second the repeated element inside it.
  f.ContainerList("Units", "Unit", "units", units);
  f.ContainerList("GroundPlanes", "Plane", "groundPlane", groundPlane);
  f.ContainerList("Routes", "Route", "routes", routes);
}

KdString FacilityBase::FirstDifference(const XmlRecord& other) const {
  static const MemberName names[] = {
      {"Type", "type"}, {"Flags", "flags"}, {"OuterDistance", "outerDistance_met"}, {"Priority", "priority"}};
  // The base class finds the difference; what follows only renames the first part of its path, up
  // to the first dot. "OuterDistance" becomes "outerDistance_met", and a rest after the dot is
  // kept as it is.
  KdString difference = XmlDocument::FirstDifference(other);
  int dot = difference.Find('.');
  KdString head = dot < 0 ? difference : difference.Mid(0, dot);
  for (const MemberName& entry : names)
    if (head.Equals(entry.attribute, kExactCase))
      return KdString(entry.member) + (dot < 0 ? KdString() : difference.Mid(dot));
  // A head not in the table, such as that of a nested list, and an empty result pass through
  // unchanged.
  return difference;
}

void FacilityBase::ParseDocument(const KdString& text) { ParseConfigText(*this, text, "Facility"); }

}  // namespace vrt
