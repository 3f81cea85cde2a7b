// The mission file's records: what each reads, refuses, writes back and names as a difference.
#include <gtest/gtest.h>

#include "simlib/config/RecordTestSupport.h"
#include "simlib/mission/MissionRecords.h"

namespace {

TEST(MissionEnums, WaypointTypeWords) {
  EXPECT_EQ(WaypointTypeFromText(KdString("P.Type."), KdString("tAKEOFF"), true), kWpTakeoff);
  EXPECT_EQ(WaypointTypeFromText(KdString("P.Type."), KdString("Landed"), true), kWpLanded);
  EXPECT_EQ(WaypointTypeFromText(KdString("P.Type."), KdString("EscortAttach"), true), kWpEscortAttach);
  EXPECT_STREQ(WaypointTypeToText(1).CStr(), "missing");
  EXPECT_STREQ(WaypointTypeToText(34).CStr(), "missing");
  EXPECT_STREQ(WaypointTypeToText(-1).CStr(), "missing");
  EXPECT_STREQ(WaypointTypeToText(0).CStr(), "invalid");
  EXPECT_STREQ(WaypointTypeToText(26).CStr(), "SearchIntercept");
  // The two words of no type read without a report, in any case.
  LogThrowMode guard;
  EXPECT_EQ(WaypointTypeFromText(KdString("P.Type."), KdString("MISSING"), true), kWpMissing);
  EXPECT_EQ(WaypointTypeFromText(KdString("P.Type."), KdString("Invalid"), true), kWpInvalid);
  try {
    WaypointTypeFromText(KdString("P.Type."), KdString(""), true);
    FAIL() << "an empty required type was accepted";
  } catch (const KdString& message) {
    EXPECT_STREQ(message.CStr(), "P.Type. not found");
  }
  EXPECT_EQ(GroundTypeFromText(KdString("P.GroundType."), KdString("MAJOR_ROAD"), false), 5);
  EXPECT_STREQ(GroundTypeToText(5).CStr(), "major_road");
  EXPECT_STREQ(FormTypeToText(10).CStr(), "0");
  EXPECT_STREQ(FormUpTypeToText(1).CStr(), "missing");
  EXPECT_STREQ(SkillToText(kBadInt).CStr(), "invalid");
  EXPECT_STREQ(SkillToText(kUnsetInt).CStr(), "missing");
  EXPECT_EQ(DroneTypeFromText(KdString("P.type."), KdString("Pursuit"), false), 7);
  EXPECT_STREQ(DroneTypeToText(1).CStr(), "missing");
  EXPECT_STREQ(OpportunityToText(0).CStr(), "OPP_none");
}

}  // namespace

namespace {

// Writes `record` with `tag` at level 0.
template <class R>
std::string Written(const R& record, const char* tag) {
  return record.WriteRecord(tag, 0).CStr();
}

TEST(MissionParams, DefaultsDatesAndTimes) {
  ParamRecord p;
  EXPECT_EQ(
      ReadSnippet(p, R"(<Params Date="3/21/1918" Time="06:45" MissionType="x" Theater="y"/>)", "Params"), "");
  EXPECT_EQ(p.date, 19180321);
  EXPECT_EQ(p.time, 6 * 3600 + 45 * 60);
  EXPECT_EQ(Written(p, "Params"),
            R"(<Params Date="3/21/1918" Time="6:45" Weather="weather.xml" Version="4.0"/>)");
  EXPECT_EQ(ReadSnippet(p, R"(<Params Date="1/1/1918" Time="25:30"/>)", "Params"), "");
  EXPECT_EQ(p.time, 91800);
  // 29 seconds past the minute round down, 30 up.
  p.time = 3600 + 29;
  EXPECT_NE(Written(p, "Params").find(R"(Time="1:00")"), std::string::npos);
  p.time = 3600 + 30;
  EXPECT_NE(Written(p, "Params").find(R"(Time="1:01")"), std::string::npos);
  EXPECT_EQ(ReadSnippet(p, R"(<Params Date="1/1/1918" Time="6:00" Color="red"/>)", "Params"),
            "P.Params. 'Params' contains unrecognized attribute 'Color'");
  EXPECT_EQ(ReadSnippet(p, R"(<params Date="1/1/1918" Time="6:00"/>)", "Params"),
            "P. 'ParamRecord' record has incorrect tag 'params' expecting 'Params'");
  EXPECT_EQ(ReadSnippet(p, R"(<Params Date="1/1/1918"/>)", "Params"),
            "Required attribute P.Params.Time not found");
  ParamRecord a, b;
  a.ResetRecord(KdString(""));
  b.ResetRecord(KdString(""));
  b.weather = "WEATHER.XML";
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "");
  b.date = 19180101;
  b.time = 1;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "date");
}

TEST(MissionAirRecords, FormationDefaultsAndEnumerations) {
  AirFormationRecord f;
  EXPECT_EQ(
      ReadSnippet(f, R"(<AirFormation Country="Britain" Skill="2" FormType="Vic" Mode="1" IsHidden="y"/>)",
                  "AirFormation"),
      "");
  EXPECT_EQ(f.skill, 2);
  EXPECT_EQ(
      Written(f, "AirFormation"),
      R"(<AirFormation Country="Britain" Skill="2" FuelPct="100" AmmoPct="100" FormType="Vic" OffsetScaleFactor="1"/>)");
  EXPECT_EQ(ReadSnippet(f, R"(<AirFormation Country="Britain" Skill="4" FormType="Vic"/>)", "AirFormation"),
            "P.AirFormation.Skill. '4' not valid");
  EXPECT_EQ(ReadSnippet(f, R"(<AirFormation Country="Britain" FormType="Vic"/>)", "AirFormation"),
            "Required attribute P.AirFormation.Skill not found");
  EXPECT_EQ(
      ReadSnippet(f, R"(<AirFormation Country="B" Skill="1" FormType="V"><Route ID="4"/></AirFormation>)",
                  "AirFormation"),
      "P.AirFormation.Route. array of 'Waypoint' is empty");
  EXPECT_EQ(ReadSnippet(f, R"(<AirFormation Country="B" Skill="1" FormType="V"><route/></AirFormation>)",
                        "AirFormation"),
            "P.AirFormation. 'AirRouteRecord' record has incorrect tag 'route' expecting 'Route'");
}

TEST(MissionAirRecords, WaypointFields) {
  AirWaypointRecord w;
  EXPECT_EQ(
      ReadSnippet(
          w,
          R"(<Waypoint Type="takeOFF" Lat="N1" Lon="E1" FormUp="circular" Time="01:30" IsWarpable="n" IsVisible="y"/>)",
          "Waypoint"),
      "");
  EXPECT_EQ(w.type, kWpTakeoff);
  EXPECT_EQ(w.formUpType, kFormUpCircular);
  EXPECT_EQ(w.duration_secs, 5400);
  EXPECT_EQ(Written(w, "Waypoint"),
            R"(<Waypoint Type="Takeoff" Lat="N1" Lon="E1" FormUp="Circular" Time="1:30" IsWarpable="n"/>)");
  EXPECT_EQ(ReadSnippet(w, R"(<Waypoint Type="Turn" Lat="N1"/>)", "Waypoint"),
            "Required attribute P.Waypoint.Lon not found");
}

TEST(MissionAirRecords, UnitsFlightDataAndDrones) {
  {
    // A unit made while reading is not reset first: its drone keeps the constructed values.
    AirUnitRecord fresh;
    TiXmlDocument xml;
    xml.Parse(R"(<Unit Type="SE5a" Name="x"/>)");
    fresh.ReadRecord(xml.RootElement(), "Unit", KdString("P."));
    EXPECT_EQ(fresh.skill, kUnsetInt);
    EXPECT_EQ(fresh.drone.start_secs, kUnsetDouble);
    EXPECT_FALSE(fresh.fd.read);
    EXPECT_EQ(Written(fresh, "Unit"), R"(<Unit Type="SE5a"/>)");
  }
  AirUnitRecord u;

  EXPECT_EQ(ReadSnippet(u, R"(<Unit Type="SE5a"><Drone/></Unit>)", "Unit"), "");
  EXPECT_EQ(Written(u, "Unit"), "<Unit Type=\"SE5a\">\n    <Drone start_secs=\"10\"/>\n</Unit>");

  EXPECT_EQ(
      ReadSnippet(u, R"(<Unit Type="SE5a"><Drone type="invalid" opportunity="opp_size"/></Unit>)", "Unit"),
      "");
  EXPECT_EQ(u.drone.type, 0);
  EXPECT_EQ(u.drone.opportunity, 6);
  EXPECT_NE(Written(u, "Unit").find(R"(<Drone type="invalid" start_secs="10" opportunity="OPP_Size"/>)"),
            std::string::npos);

  EXPECT_EQ(ReadSnippet(u, R"(<Unit Type="SE5a"><Drone/><drone/></Unit>)", "Unit"),
            "P.Unit. duplicate 'Drone' elements");
  EXPECT_EQ(ReadSnippet(u, R"(<Unit Type="SE5a"><FlightData pos_lon_met="1"/></Unit>)", "Unit"),
            "Required attribute P.Unit.FlightData.pos_alt_met not found");

  AirUnitRecord a, b;
  a.fd.heading_deg = 90;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "fd.heading_deg");
  a.fd.heading_deg = kUnsetDouble;
  b.drone.XMLID_opponent = "12";
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "drone.XMLID_opponent");
}

TEST(MissionGroundRecords, FormationsRoutesAndUnits) {
  GroundFormationRecord g;
  EXPECT_EQ(ReadSnippet(g, R"(<GroundFormation ID="1" Country="Germany" FormType="3"/>)", "GroundFormation"),
            "");
  EXPECT_EQ(g.formType, 13);
  EXPECT_EQ(g.skill, 2);
  EXPECT_EQ(Written(g, "GroundFormation"),
            R"(<GroundFormation ID="1" Country="Germany" Skill="2" FormType="3"/>)");
  EXPECT_EQ(ReadSnippet(g, R"(<GroundFormation ID="1" Country="G" FormType="Blob"/>)", "GroundFormation"),
            "P.GroundFormation.FormType. 'Blob' not valid");
  EXPECT_EQ(
      ReadSnippet(g, R"(<GroundFormation ID="1" Country="G"><Route/></GroundFormation>)", "GroundFormation"),
      "Required attribute P.GroundFormation.Route.ID not found");
  EXPECT_EQ(
      ReadSnippet(
          g, R"(<GroundFormation ID="1" Country="G"><Unit ID="2" Type="T"><X/></Unit></GroundFormation>)",
          "GroundFormation"),
      "P.GroundFormation.Unit. 'Unit' contains unrecognized element 'X'");
  GroundFormationRecord reset;
  reset.ResetRecord(KdString(""));
  EXPECT_EQ(reset.skill, kUnsetInt);
  EXPECT_EQ(reset.formType, 1);
}

TEST(MissionSingleRecords, UnitsFacilitiesPointsAndOverview) {
  SingleUnitRecord s;
  EXPECT_EQ(ReadSnippet(s, R"(<Unit ID="1" Type="Tent" Lat="N1" Lon="E1" IsInvincible="Yes"/>)", "Unit"), "");
  EXPECT_EQ(Written(s, "Unit"),
            R"(<Unit ID="1" Type="Tent" Lat="N1" Lon="E1" Heading="0" IsInvincible="y"/>)");
  FacilityRecord f;
  EXPECT_EQ(ReadSnippet(f, R"(<Facility ID="1" Type="Depot" Lat="N1" Lon="E1" Heading="0"/>)", "Facility"),
            "Required attribute P.Facility.Country not found");
  xmiFrontLinePointRecord p;
  EXPECT_EQ(ReadSnippet(p, R"(<Point/>)", "Point"), "");
  EXPECT_EQ(Written(p, "Point"), "<Point/>");
  EXPECT_EQ(ReadSnippet(p, R"(<point/>)", "Point"),
            "P. 'xmiFrontLinePointRecord' record has incorrect tag 'point' expecting 'Point'");
  OverviewRecord o;
  EXPECT_EQ(ReadSnippet(o, R"(<Overview>Fish &amp; chips<text>ignored</text></Overview>)", "Overview"), "");
  EXPECT_EQ(Written(o, "Overview"), "<Overview>Fish &amp; chips\n</Overview>");
  EXPECT_EQ(ReadSnippet(o, R"(<Overview/>)", "Overview"), "");
  EXPECT_EQ(Written(o, "Overview"), "");
  EXPECT_EQ(ReadSnippet(o, R"(<Overview><b/></Overview>)", "Overview"),
            "P.Overview. 'Overview' contains unrecognized element 'b'");
  SingleUnitRecord a, b;
  a.type = "tent";
  b.type = "TENT";
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "");
  b.heading_deg = 5;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "heading_deg");
}

}  // namespace
