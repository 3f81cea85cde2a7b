// A facility document, facilities\<type>.xml: one facility type of the world (airfield, depot,
// rail yard...), read by the library's own facility master list.
//
// <Facility Type=".." Flags="a,b" OuterDistance="m" Priority="n">    InnerDistance, Spawns, Radius ignored
//   <Units> <Unit Type="unit" Position="east north" Angle="deg"/>... </Units>
//   <GroundPlanes> <Plane Position="east north" Angle="deg" Size="ew ns"/>... </GroundPlanes>
//   <Routes> <Route Name="kind" Type="snap"> <Point Position="east north"/>... </Route>... </Routes>
// </Facility>
#pragma once

#include <cstdint>
#include <utility>

#include "simlib/core/XmlRuntime.h"
#include "simlib/mission/MissionRecords.h"

namespace vrt {

using XmlPair = std::pair<double, double>;

class FacilityUnitRecord : public MissionRecord {
 public:
  KdString type = kMissingValue;
  XmlPair position_met{kUnsetDouble, kUnsetDouble};
  double angle_deg = kUnsetDouble;

 protected:
  const char* RecordClassName() const override { return "FacilityUnitRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class FacilityGroundPlaneRecord : public MissionRecord {
 public:
  XmlPair position_met{kUnsetDouble, kUnsetDouble};
  double angle_deg = kUnsetDouble;
  XmlPair size_met{kUnsetDouble, kUnsetDouble};  // east-west, north-south

 protected:
  const char* RecordClassName() const override { return "FacilityGroundPlaneRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class FacilityRoutePointRecord : public MissionRecord {
 public:
  XmlPair position_met{kUnsetDouble, kUnsetDouble};

 protected:
  const char* RecordClassName() const override { return "FacilityRoutePointRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class FacilityRouteRecord : public MissionRecord {
 public:
  KdString name = kMissingValue;  // the route's kind word
  KdString type = kMissingValue;  // "snap" makes it the facility's snap route
  XmlRecordList<FacilityRoutePointRecord> points;

 protected:
  const char* RecordClassName() const override { return "FacilityRouteRecord"; }
  void Fields(XmlFieldList& f) const override;
  std::span<const MemberName> MemberNames() const override;
};

class FacilityBase : public XmlDocument {
 public:
  KdString type = kMissingValue;
  KdString flags = kMissingValue;  // flag words separated by ","
  double outerDistance_met = kUnsetDouble;
  int32_t priority = kUnsetInt;
  XmlRecordList<FacilityUnitRecord> units;
  XmlRecordList<FacilityGroundPlaneRecord> groundPlane;
  XmlRecordList<FacilityRouteRecord> routes;

  void ParseDocument(const KdString& text) override;
  KdString FirstDifference(const XmlRecord& other) const override;

 protected:
  const char* DocumentName() const override { return "Facility"; }
  const char* RecordClassName() const override { return "FacilityBase"; }
  void Fields(XmlFieldList& f) const override;
};

class FacilityXML : public FacilityBase {};

}  // namespace vrt
