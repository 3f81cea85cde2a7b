// The mission document: the record tree of a mission file (root element Mission) and the one
// global instance the library flies, with its look-ups, the mission check and the route dump.
//
// <Mission>
//   <Params .../> <Overview>text</Overview>
//   <AirFormation ...> <Route> <Waypoint .../>... </Route> <Unit ...>...</Unit>... </AirFormation>...
//   <GroundFormation ...> <Route ID=".."> <Waypoint .../>... </Route> <Unit .../>... </GroundFormation>...
//   <Facilities> <Facility .../>... </Facilities>
//   <SingleUnits> <Unit .../>... </SingleUnits>
//   <FrontLine> <Point Lat=".." Lon=".."/>... </FrontLine>
// </Mission>
//
// Title, Subtitle, Intelligence, SuccessMessage, FailureMessage, Label and Goals are accepted at
// the root and dropped: the regenerated text that the host loads never holds them.
#pragma once

#include <cstdint>
#include <vector>

#include "simlib/core/XmlRuntime.h"
#include "simlib/mission/MissionRecords.h"

namespace vrt {

struct MissionCheckSettings;
class MissionFindings;

class MissionBase : public XmlDocument {
 public:
  ParamRecord params;
  OverviewRecord overview;
  XmlRecordList<AirFormationRecord> airFormations;
  XmlRecordList<GroundFormationRecord> groundFormations;
  XmlRecordList<FacilityRecord> facilities;
  XmlRecordList<SingleUnitRecord> singleUnits;
  XmlRecordList<xmiFrontLinePointRecord> xmiFrontLine;

  void ReadRecord(const TiXmlElement* element, const char* tag, const KdString& path) override;
  void ParseDocument(const KdString& text) override;

 protected:
  const char* DocumentName() const override { return "Mission"; }
  const char* RecordClassName() const override { return "MissionBase"; }
  void Fields(XmlFieldList& f) const override;
};

class MissionXML : public MissionBase {
 public:
  // Reads the file into the tree and keeps its text in missionText. A file that cannot be read:
  // fatal when required, else a WARNING and the reset tree.
  bool LoadDocument(const KdString& path, bool required) override;
  // Take-off waypoints are saved without Speed and Alt.
  void SaveDocument(const char* path) override;

  // The mission check after load: runs every pass, reports the findings (any ERROR is fatal,
  // WARNINGs are shown to the user) and renames aircraft types when the settings ask for it.
  void Validate();
  // The passes alone, in order, with the given settings; repairs the tree and regenerates
  // missionText. Reports nothing.
  void Check(const MissionCheckSettings& settings, MissionFindings& findings);
  // Squadron aircraft names for every aircraft type (the sqdAircraftOnly switch).
  void RenameToSquadronAircraft();

  // The passes of the check.
  void CheckMoraleAndPositions(const MissionCheckSettings& s, MissionFindings& out);
  void CheckStructure(const MissionCheckSettings& s, MissionFindings& out);
  void CheckWaypointAttributes(const MissionCheckSettings& s, MissionFindings& out);
  void CheckUniqueNamesAndIDs(const MissionCheckSettings& s, MissionFindings& out);
  void CheckWaypointTimes(const MissionCheckSettings& s, MissionFindings& out);
  void CheckWaypointPasses(const MissionCheckSettings& s, MissionFindings& out);
  void CheckLoops(const MissionCheckSettings& s, MissionFindings& out);
  void CheckEscorts(const MissionCheckSettings& s, MissionFindings& out);
  void CheckTargetIDs(const MissionCheckSettings& s, MissionFindings& out);

  // Empty when the target is acceptable, else the finding's words with their line feeds.
  KdString CheckTargetFormationOrUnit(const KdString& targetId) const;
  KdString CheckTargetFormation(const KdString& targetId) const;
  // Whether the formation's route holds a waypoint of `type` whose TargetID names `name` (case
  // ignored) or `id` as a decimal number.
  static bool RouteNamesFormation(const AirFormationRecord& formation, const KdString& name, int32_t id,
                                  int32_t type);

  // Look-ups; null when nothing matches.
  AirUnitRecord* FindPlayerUnit() const;
  AirFormationRecord* FindPlayerFormation() const;
  // By ID when the text is an integer, else by squad name (case ignored).
  AirFormationRecord* FindAirFormation(const KdString& text) const;
  AirUnitRecord* FindAirUnit(int32_t id) const;

  // One mission-log line per waypoint.
  void DumpRoute(const AirFormationRecord& formation, const KdString& label) const;
  void DumpRoutes() const;

  // The whole mission: the file's text after loading, the regenerated text after the check.
  KdString missionText;
};

// The global mission document.
MissionXML& GlobalMissionXML();
// Its text: what the mission log shows and what the host loads.
inline KdString& MissionText() { return GlobalMissionXML().missionText; }

// Labels of the findings.
KdString AirFormationLabel(const AirFormationRecord& formation);
KdString DescribeAirFormation(const AirFormationRecord& formation, int number);
KdString DescribeWaypoint(const AirWaypointRecord& waypoint, int number);
KdString DescribeGroundFormation(const GroundFormationRecord& formation, int number);
KdString DescribeGroundUnit(const GroundUnitRecord& unit, int number);
KdString DescribeAirUnit(const AirUnitRecord& unit, int number);

// Whether the list holds the value; the unset marker is never held.
bool ContainsID(const std::vector<int32_t>& ids, int32_t value);

}  // namespace vrt
