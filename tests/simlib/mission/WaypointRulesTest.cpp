// Per-waypoint rules and route structure of the mission check.
#include <gtest/gtest.h>

#include "MissionTestSupport.h"

namespace {

// Builds small mission texts, runs them through the mission check and compares the reported text,
// mostly once in repair mode and once in refuse mode. Single-waypoint rules are tested on a route
// whose middle waypoint varies. Route-structure rules are tested on routes built from a list of
// waypoint types, or on two formations that refer to each other. Some tests also read the parsed
// document afterwards, because defaults and look-ups show in its records and not in the findings.
const std::string kTakeoff = R"(<Waypoint Type="Takeoff" Lat="N50*00'00" Lon="E2*00'00"/>)";
const std::string kLanding =
    R"(<Waypoint Type="Landing" Lat="N50*01'00" Lon="E2*01'00" Alt="0" Speed="80"/>)";
// The trailing space suits findings about a waypoint, which continue with "waypoint #2 ...".
// Findings about the whole formation put a colon straight after "ID(10)", so those tests spell the
// prefix out or cut the last character off.
const std::string kL = "AirFormation #1 A Flight ID(10) ";

// Every waypoint made here has the same position, halfway between the take-off at 00'00 and the
// landing at 01'00. Only the attributes passed in tell them apart.
std::string Wp(const std::string& attributes) {
  return R"(<Waypoint Lat="N50*00'30" Lon="E2*00'30" )" + attributes + "/>";
}

// The findings of a route of take-off, the waypoint under test and landing.
std::string Findings(const std::string& attributes, bool repair, MissionXML* doc = nullptr) {
  // The waypoint under test stands between take-off and landing, so its findings carry the number
  // 2.
  MissionParts p;
  p.waypoints = kTakeoff + Wp(attributes) + kLanding;
  MissionXML local;
  // With a caller's document the parsed records outlive this call and can be examined; otherwise a
  // local one is filled and dropped.
  CheckResult r = CheckMission(doc ? *doc : local, p.Text(), repair);
  // A fatal message takes the place of the findings. Its prefix makes a row that expects no
  // findings fail instead of passing on an empty string.
  return r.fatal.empty() ? r.findings : "FATAL " + r.fatal;
}

// An empty `refuse` stands for "same text as `repair`", not for "no findings". A row therefore
// cannot express a waypoint that is reported in repair mode but accepted in refuse mode.
struct Rule {
  const char* waypoint;
  std::string repair;  // findings in repair mode
  std::string refuse;  // findings in refuse mode
};

TEST(WaypointRules, AttributesTimesPassesAndTargets) {
  const std::string w = kL + "waypoint #2 ";
  // The texts are compared whole, so double spaces, line breaks and the order of findings all
  // count. One bad attribute can give two findings: "85 km" is first reported as an unreadable
  // string and then as the value BAD_DBL. "120%" does parse, and fails only the range check as
  // 120.000000. Where a repair exists, the same fault is a WARNING in repair mode and an ERROR in
  // refuse mode; faults without a repair are an ERROR in both.
  const Rule rules[] = {
      {R"(Type="Turn" Alt="100" Speed="80")", "", ""},
      {R"(Type="Turn")",
       "ERROR " + w + "Turn: 'Speed' is required on  'Turn' waypoints\n\nERROR " + w +
           "Turn: 'Alt' is required on  'Turn' waypoints\n\nERROR " + w +
           "Turn: Invalid 'Alt' value 'MISSING_VALUE'\n\n",
       ""},
      {R"(Type="Stop" Alt="100" Time="0:10")", "", ""},
      {R"(Type="Turn" Alt="100" Speed=" 85 %")", "", ""},
      {R"(Type="Turn" Alt="100" Speed="1,5E2")", "", ""},
      {R"(Type="Turn" Alt="100" Speed="120%")",
       "ERROR " + w + "Turn: Invalid 'Speed' percent value '120.000000'\n\n", ""},
      {R"(Type="Turn" Alt="100" Speed="85 km")",
       "ERROR " + w + "Turn: Invalid 'Speed' string '85 km'\n\nERROR " + w +
           "Turn: Invalid 'Speed' value 'BAD_DBL'\n\n",
       ""},
      {R"(Type="Turn" Alt="100001" Speed="80")",
       "ERROR " + w + "Turn: Invalid 'Alt' value '100001.000000'\n\n", ""},
      {R"(Type="Bombing" Alt="100" Speed="80" FormUp="Linear" Time="0:20" Passes="2")",
       "WARNING " + w +
           "Bombing: FormUp='Linear' not permitted on  'Bombing' waypoints. Only 'Circular' and 'Waypoint' "
           "are valid. "
           "Changed to  'Circular'\n\n",
       "ERROR " + w +
           "Bombing: FormUp='Linear' not permitted on  'Bombing' waypoints. Only 'Circular' and "
           "'Waypoint'are valid. "},
      {R"(Type="Turn" Alt="100" Speed="80" FormUp="Circular")",
       "WARNING " + w + "Turn: 'FormUp' not permitted on  'Turn' waypoints. Removed\n\n",
       "ERROR " + w + "Turn: 'FormUp' not permitted on  'Turn' waypoints\n\n"},
      {R"(Type="Intercept" Alt="100" Speed="80" OuterDistance="500")",
       "WARNING " + w + "Intercept: 'OuterDistance' not permitted on  'Intercept' waypoints. Removed\n\n",
       "ERROR " + w + "Intercept: 'OuterDistance' not permitted on  'Intercept' waypoints\n\n"},
      {R"(Type="Guns" Alt="100" Speed="80" OuterDistance="500" Passes="1" Time="2:00")", "", ""},
      {R"(Type="Guns" Alt="100" Speed="80" Time="0:00")",
       "WARNING " + w +
           "Guns: Time='0:00' not valid. Must be between 00:01 (1 minute) and 02:00 (2 hours).\n\nUsing "
           "00:20 (20 "
           "minutes).\n\n",
       "ERROR " + w +
           "Guns: Time='0:00' not valid. Must be between 00:01 (1 minute) and 02:00 (2 hours).\n\n"},
      {R"(Type="Loiter" Alt="100" Speed="80")", "ERROR " + w + "Loiter: 'Time' parameter is missing.\n\n",
       ""},
      {R"(Type="Turn" Alt="100" Speed="80" Time="0:10")",
       "WARNING " + w + "Turn: 'Time' parameter not allowed on this type of waypoint. Removed.\n\n",
       "ERROR " + w + "Turn: 'Time' parameter not allowed on this type of waypoint.\n\n"},
      {R"(Type="Guns" Alt="100" Speed="80" Passes="31")",
       "WARNING " + w +
           "Guns: Passes='31' not valid. Must be between 1 and 30.\n\nUsing default from simXml.\n\n",
       "ERROR " + w +
           "Guns: Passes='31' not valid. Must be between 1 and 30.\n\nDefault is from simXml.\n\n"},
      {R"(Type="Intercept" Alt="100" Speed="80" Passes="2")",
       "WARNING " + w + "Intercept: 'Passes' parameter not allowed on this type of waypoint. Removed.\n\n",
       "ERROR " + w + "Intercept: 'Passes' parameter not allowed on this type of waypoint.\n\n"},
      {R"(Type="Intercept" Alt="100" Speed="80" TargetID="11")", "", ""},
      {R"(Type="Intercept" Alt="100" Speed="80" TargetID="a FLIGHT")", "", ""},
      {R"(Type="Intercept" Alt="100" Speed="80" TargetID="99")",
       "ERROR " + w +
           "Intercept: Invalid targetID '99'. Must match a squad name or a numeric formation or unit ID.\n\n",
       ""},
      {R"(Type="Turn" Alt="100" Speed="80" TargetID="10")",
       "WARNING " + w + "Turn: 'TargetID' not valid for this waypoint type. removed\n\n",
       "ERROR " + w + "Turn: 'TargetID' not valid for this waypoint type\n\n"},
  };
  for (const Rule& rule : rules) {
    // All rows share the two expectations below, so the trace is what identifies the failing row.
    SCOPED_TRACE(rule.waypoint);
    EXPECT_EQ(Findings(rule.waypoint, true), rule.repair);
    EXPECT_EQ(Findings(rule.waypoint, false), rule.refuse.empty() ? rule.repair : rule.refuse);
  }
}

TEST(WaypointRules, RepairsAndDefaultsInTheRecords) {
  MissionXML doc;
  // The returned findings are ignored here; the call serves to fill `doc`.
  Findings(R"(Type="Guns" Alt="100" Speed="80")", true, &doc);
  const AirWaypointRecord& guns = *doc.airFormations[0]->route.waypoints[1];
  // 20 minutes, stored as 20 * 60 seconds.
  EXPECT_EQ(guns.duration_secs, 1200);  // the settings' A2STime
  EXPECT_EQ(guns.passes, 3);            // the settings' A2SPasses
  EXPECT_EQ(guns.speed_abs, 80);
  // A speed without a percent sign goes to `speed_abs` alone, and the percent field keeps its
  // unset marker.
  EXPECT_EQ(guns.speed_pct, kUnsetDouble);
  // kTakeoff gives only a type and a position, so the altitude, form-up and speed read here are
  // filled in by the check.
  const AirWaypointRecord& takeoff = *doc.airFormations[0]->route.waypoints[0];
  EXPECT_EQ(takeoff.alt_met, 0);
  EXPECT_EQ(takeoff.formUpType, kFormUpLinear);
  EXPECT_EQ(takeoff.speed_abs, 0);

  MissionXML pct;
  Findings(R"(Type="Turn" Alt="100" Speed=" 85 %")", true, &pct);
  // The percentage is stored as the number written, 85 and not 0.85, with the surrounding blanks
  // ignored.
  EXPECT_EQ(pct.airFormations[0]->route.waypoints[1]->speed_pct, 85);

  MissionXML rendezvous;
  // A rendezvous without Time gets 15 minutes; its TargetID must name a formation.
  std::string found =
      Findings(R"(Type="EscortedRendezvous" Alt="100" Speed="80" TargetID="11")", true, &rendezvous);
  // 15 * 60 seconds.
  EXPECT_EQ(rendezvous.airFormations[0]->route.waypoints[1]->duration_secs, 900);
  EXPECT_NE(found.find("EscortedRendezvous: 'Time' parameter is missing. Using 15 minutes\n\n"),
            std::string::npos);
  // The Intercept row above accepts the same '11', because that type may also target a unit. A
  // rendezvous needs a formation, so the ID is refused here.
  EXPECT_NE(found.find("Invalid TargetID '11'. Must match a squad name or a numeric formation ID.\n\n"),
            std::string::npos);
}

TEST(WaypointRules, TakeoffWithSpeedAndTargetWithoutOuterDistance) {
  MissionParts p;
  // The take-off itself is under test, so it replaces kTakeoff and the findings name waypoint #1.
  p.waypoints =
      R"(<Waypoint Type="Takeoff" Lat="N50*00'00" Lon="E2*00'00" Speed="50" TargetID="10"/>)" + kLanding;
  const std::string w = kL + "waypoint #1 Takeoff";
  EXPECT_EQ(
      CheckMission(p.Text(), true).findings,
      "WARNING " + w + ": 'Speed' not permitted on  'Takeoff' waypoints. Removed\n\nWARNING " + w +
          ": 'TargetID' not valid on 'Takeoff' waypoints unless accompanied by 'OuterDistance'. removed\n\n");
  EXPECT_EQ(CheckMission(p.Text(), false).findings,
            "ERROR " + w + ": 'Speed' not permitted on  'Takeoff' waypoints\n\nERROR " + w +
                ": 'TargetID' not valid on 'Takeoff' waypoints unless accompanied by 'OuterDistance'.\n\n");
}

// ---------------------------------------------------------------------------------------------
// Route structure

std::string RouteFindings(const std::vector<std::string>& types, bool repair) {
  // Nothing is added around the listed types: the first entry is waypoint #1, and a test that
  // wants a take-off or landing must list it.
  MissionParts p;
  // The loop appends, so any waypoints the parts start with have to go first.
  p.waypoints.clear();
  for (const std::string& t : types) p.waypoints += Wp("Type=\"" + t + "\" Alt=\"100\" Speed=\"80\"");
  return CheckMission(p.Text(), repair).findings;
}

TEST(RouteStructure, FirstWaypointAndTakeoff) {
  // Position 0 requires this to be the very first finding, whatever else the short route provokes.
  EXPECT_EQ(RouteFindings({"EscortingPoint", "Turn"}, false)
                .find("ERROR AirFormation #1 A Flight ID(10): EscortingPoint invalid as first waypoint\n\n"),
            0u);
  // Equality shows that the change to Turn settles the matter: the repaired route gives no further
  // finding.
  EXPECT_EQ(
      RouteFindings({"Landing", "Turn"}, true),
      "WARNING AirFormation #1 A Flight ID(10): Landing invalid as first waypoint. Changed to Turn\n\n");
  // A misplaced take-off stays an ERROR even in repair mode.
  EXPECT_NE(RouteFindings({"Turn", "Takeoff", "Turn"}, true)
                .find("ERROR " + kL + "waypoint #2 Takeoff: Takeoff is only valid as first waypoint\n\n"),
            std::string::npos);
}

TEST(RouteStructure, Loops) {
  const std::string start = "ERROR " + kL + "waypoint #";
  // The second StartLoop, #3, comes while the loop opened at #2 is still open.
  EXPECT_NE(RouteFindings({"Turn", "StartLoop", "StartLoop", "EndLoop", "Turn"}, true)
                .find(start + "3 StartLoop: Waypoints of this type may not be nested\n\n"),
            std::string::npos);
  // One route breaks both pairing rules: the EndLoop at #2 has no loop to close, and the StartLoop
  // at #3 is never closed. The second fault shows only at the route's end, so it is reported for
  // the formation and not for a waypoint.
  std::string unpaired = RouteFindings({"Turn", "EndLoop", "StartLoop", "Turn"}, true);
  EXPECT_NE(
      unpaired.find(start + "2 EndLoop: Waypoints of this type must be paired with a StartLoop waypoint\n\n"),
      std::string::npos);
  EXPECT_NE(
      unpaired.find("ERROR AirFormation #1 A Flight ID(10): Route has ended with an open loop. StartLoop and "
                    "EndLoop waypoints must appear in pairs\n\n"),
      std::string::npos);
}

TEST(RouteStructure, EscortSegments) {
  // No partner formation: the segment rules alone.
  std::string broken =
      RouteFindings({"Turn", "EscortingRendezvous", "EscortingPoint", "Turn", "EscortingRendezvous"}, true);
  // The segment opens at #2 and has its EscortingPoint at #3, but the Turn at #4 comes before any
  // EscortingDetach.
  EXPECT_NE(
      broken.find(
          "waypoint #4 Turn: Escort segments must contain oneEscortingRendezvous waypoint, at least one "
          "EscortingPoint waypoint and one EscortingDetach waypoint\n\n"),
      std::string::npos);
  EXPECT_NE(broken.find(
                "waypoint #5 EscortingRendezvous: Waypoints of this type may occur only once per route\n\n"),
            std::string::npos);
  // The obsolete type is replaced before the segment rules run, so the second finding calls
  // waypoint #2 by its new name. It breaks the rule because it follows a Turn.
  std::string detach = RouteFindings({"Turn", "EscortDetachFrom", "Turn"}, true);
  EXPECT_NE(detach.find("WARNING " + kL.substr(0, kL.size() - 1) +
                        ": waypoint #2 EscortDetachFrom is obsolete. Changed to EscortingDetach\n\n"),
            std::string::npos);
  EXPECT_NE(
      detach.find(
          "waypoint #2 EscortingDetach: Waypoints of this type must follow an EscortingPoint waypoint\n\n"),
      std::string::npos);
}

TEST(RouteStructure, PartnersNameEachOtherByNameOrId) {
  MissionParts p;
  // This side names its partner by squad name in a different letter case, while the partner
  // answers with the numeric ID; both forms must match.
  p.waypoints = kTakeoff +
                Wp(R"(Type="EscortingRendezvous" Alt="100" Speed="80" TargetID="b flight" Time="0:10")") +
                Wp(R"(Type="EscortingPoint" Alt="100" Speed="80")") +
                Wp(R"(Type="EscortingDetach" Alt="100" Speed="80")") + kLanding;
  p.more =
      R"(<AirFormation ID="20" Country="Britain" SquadName="B Flight" Skill="2" Morale="7" FormType="Vic"><Route>)" +
      kTakeoff + Wp(R"(Type="EscortedRendezvous" Alt="100" Speed="80" TargetID="10" Time="0:10")") +
      Wp(R"(Type="EscortedDetach" Alt="100" Speed="80")") + kLanding +
      R"(</Route><Unit Type="BE2c"/></AirFormation>)";
  EXPECT_EQ(CheckMission(p.Text(), false).findings, "");

  // The escorted formation names someone else.
  std::string other = p.Text();
  // 13 is the length of TargetID="10". Only the partner's rendezvous contains that text, so the
  // first formation stays as it was.
  other.replace(other.find(R"(TargetID="10")"), 13, R"(TargetID="A Flght")");
  // One wrong name is reported from both ends: the first formation finds its partner but is not
  // named in return, and the partner's target does not exist.
  std::string findings = CheckMission(other, false).findings;
  EXPECT_NE(findings.find(
                "ERROR AirFormation #1 A Flight ID(10) waypoint #2 EscortingRendezvous: Escorted formation "
                "ID='b flight' not expecting escort from AirFormation #1 A Flight ID(10)\n\n"),
            std::string::npos);
  EXPECT_NE(findings.find(
                "ERROR AirFormation #2 B Flight ID(20) waypoint #2 EscortedRendezvous: Escorting formation "
                "ID='A Flght' not found\n\n"),
            std::string::npos);
}

TEST(RouteStructure, LookUps) {
  MissionParts p;
  // Two units are marked as the player's, to show that the first in file order wins.
  p.units =
      R"(<Unit ID="11" Type="SE5a"/><Unit ID="12" Type="SE5a" IsPlayer="y"/><Unit ID="13" IsPlayer="y" Type="SE5a"/>)";
  // The numbers clash on purpose: this formation's ID equals a unit's ID in the first formation,
  // and its squad name equals the first formation's ID.
  p.more =
      R"(<AirFormation ID="12" Country="Britain" SquadName="10" Skill="2" Morale="7" FormType="Vic"><Route>)" +
      kTakeoff + kLanding + R"(</Route><Unit ID="21" Type="BE2c"/></AirFormation>)";
  MissionXML doc;
  MissionLog().enabled = false;
  LogThrowMode guard;
  doc.filePath = "m.xml";
  doc.ParseDocument(KdString(p.Text().c_str()));
  EXPECT_EQ(doc.FindPlayerUnit(), doc.airFormations[0]->units[1].get());
  EXPECT_EQ(doc.FindPlayerFormation(), doc.airFormations[0].get());
  // A number finds by ID only, never by a squad name that looks like one.
  EXPECT_EQ(doc.FindAirFormation(KdString("10")), doc.airFormations[0].get());
  // Unit 12 is not considered, as only formations are searched.
  EXPECT_EQ(doc.FindAirFormation(KdString("12")), doc.airFormations[1].get());
  EXPECT_EQ(doc.FindAirFormation(KdString("a flight")), doc.airFormations[0].get());
  EXPECT_EQ(doc.FindAirFormation(KdString("C Flight")), nullptr);
  EXPECT_EQ(doc.FindAirUnit(21), doc.airFormations[1]->units[0].get());
  EXPECT_EQ(doc.FindAirUnit(99), nullptr);
  EXPECT_TRUE(IsFighterWaypoint(kWpSearchIntercept));
  EXPECT_FALSE(IsFighterWaypoint(kWpEscortedRendezvous));
  EXPECT_TRUE(IsAttackWaypoint(kWpTorpedo));
  // The search variant of guns is not counted as a plain attack; it has its own predicate, checked
  // next.
  EXPECT_FALSE(IsAttackWaypoint(kWpSearchGuns));
  EXPECT_TRUE(IsSearchAttackWaypoint(kWpSearchGuns));
}

}  // namespace
