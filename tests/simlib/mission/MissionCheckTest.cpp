// The mission check: the single-fault table in repair and refuse modes, the regenerated text of
// a mission holding every element kind, and the rules of the passes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MissionTestSupport.h"

namespace {

const std::string kData = DRAV_SOURCE_DIR "/tests/simlib/mission/data/";

TEST(MissionCheck, FlyableMissionHasNoFindings) {
  CheckResult r = CheckMission(MissionParts().Text(), true);
  EXPECT_EQ(r.fatal, "");
  EXPECT_EQ(r.findings, "");
  EXPECT_FALSE(r.hasError);
}

// ---------------------------------------------------------------------------------------------
// One fault each, in repair mode and in refuse mode.

struct SingleFault {
  const char* name;
  MissionParts parts;
  std::string repairFindings;  // exact; "" with a fatal report
  std::string repairedTextHas;
  std::string refuseFindingsStart;
  std::string fatal;  // the reader's report in both modes
};

MissionParts With(std::string MissionParts::*part, const std::string& value) {
  MissionParts p;
  p.*part = value;
  return p;
}

const std::string kL = "AirFormation #1 A Flight ID(10)";

std::vector<SingleFault> Faults() {
  std::vector<SingleFault> faults;
  faults.push_back({"missing morale",
                    With(&MissionParts::formation,
                         R"(ID="10" Country="Britain" SquadName="A Flight" Skill="2" FormType="Vic")"),
                    "WARNING " + kL + " Required attribute 'Morale' not found. Using Morale=\"7\".\n\n",
                    R"(Skill="2" Morale="7" FuelPct="100")",
                    "ERROR " + kL + " Required attribute 'Morale' not found", ""});
  faults.push_back(
      {"take-off waypoint with an altitude",
       With(&MissionParts::waypoints,
            R"(<Waypoint Type="Takeoff" Lat="N50*00'00" Lon="E2*00'00" Alt="500"/>)"
            R"(<Waypoint Type="Landing" Lat="N50*01'00" Lon="E2*01'00" Alt="0" Speed="80"/>)"),
       "WARNING " + kL + " waypoint #1 Takeoff: 'Alt' not permitted on  'Takeoff' waypoints. Removed\n\n",
       R"(<Waypoint Type="Takeoff")",
       "ERROR " + kL + " waypoint #1 Takeoff: 'Alt' not permitted on  'Takeoff' waypoints\n\n", ""});
  {
    // The obsolete type opens an escort of formation 20, which expects it. It carries no Time:
    // the time pass runs before the escort pass and refuses Time on the obsolete type.
    MissionParts p;
    p.waypoints =
        R"(<Waypoint Type="Takeoff" Lat="N50*00'00" Lon="E2*00'00"/>)"
        R"(<Waypoint Type="EscortAttach" Lat="N50*01'00" Lon="E2*01'00" Alt="1000" Speed="80" TargetID="20"/>)"
        R"(<Waypoint Type="EscortingPoint" Lat="N50*02'00" Lon="E2*02'00" Alt="1000" Speed="80"/>)"
        R"(<Waypoint Type="EscortingDetach" Lat="N50*03'00" Lon="E2*03'00" Alt="1000" Speed="80"/>)"
        R"(<Waypoint Type="Landing" Lat="N50*01'00" Lon="E2*01'00" Alt="0" Speed="80"/>)";
    p.more =
        R"(<AirFormation ID="20" Country="Britain" SquadName="B Flight" Skill="2" Morale="7" FormType="Vic"><Route>)"
        R"(<Waypoint Type="Takeoff" Lat="N50*00'00" Lon="E2*00'00"/>)"
        R"(<Waypoint Type="EscortedRendezvous" Lat="N50*01'00" Lon="E2*01'00" Alt="1000" Speed="80" TargetID="A flight" Time="0:15"/>)"
        R"(<Waypoint Type="EscortedDetach" Lat="N50*03'00" Lon="E2*03'00" Alt="1000" Speed="80"/>)"
        R"(<Waypoint Type="Landing" Lat="N50*01'00" Lon="E2*01'00" Alt="0" Speed="80"/>)"
        R"(</Route><Unit ID="21" Type="BE2c"/></AirFormation>)";
    faults.push_back(
        {"obsolete escort waypoint", p,
         "WARNING " + kL + ": waypoint #2 EscortAttach is obsolete. Changed to EscortingRendezvous\n\n",
         R"(<Waypoint Type="EscortAttach")",
         "ERROR " + kL + ": waypoint #2 EscortAttach is obsolete. Use EscortingRendezvous instead.\n\n", ""});
  }
  faults.push_back({"duplicate ids",
                    With(&MissionParts::more,
                         R"(<SingleUnits><Unit ID="42" Type="Tent" Lat="N50*00'00" Lon="E2*00'00"/>)"
                         R"(<Unit ID="42" Type="Tent" Lat="N50*00'00" Lon="E2*01'00"/></SingleUnits>)"),
                    "WARNING ID '42' occurs more than once. changing subsequent occurance to '1000'\n\n",
                    R"(<Unit ID="42" Type="Tent")", "ERROR ID '42' occurs more than once\n\n", ""});
  faults.push_back({"no player unit",
                    With(&MissionParts::units, R"(<Unit ID="11" Type="SE5a"/><Unit ID="12" Type="SE5a"/>)"),
                    "WARNING 'isPlayer' flugzeug nicht gefunden. Mit dem ersten Flugzeug.\n\n",
                    R"(<Unit ID="11" Type="SE5a" IsPlayer="y" Skill="2" Morale="7"/>)",
                    "ERROR 'isPlayer' flugzeug nicht gefunden.\n\n", ""});
  faults.push_back(
      {"one-point front line",
       With(&MissionParts::frontLine, R"(<FrontLine><Point Lat="N50*00'00" Lon="E2*30'00"/></FrontLine>)"),
       "ERROR Front line defintion does not have enought points. Minimum is two.\n\n",
       R"(<Point Lat="N51*00'00" Lon="E3*00'00"/>)",
       "ERROR Front line defintion does not have enought points. Minimum is two.\n\n", ""});
  faults.push_back({"unknown waypoint type",
                    With(&MissionParts::waypoints,
                         R"(<Waypoint Type="Takeoff" Lat="N50*00'00" Lon="E2*00'00"/>)"
                         R"(<Waypoint Type="Zigzag" Lat="N50*01'00" Lon="E2*01'00" Alt="0" Speed="80"/>)"),
                    "", "", "", "m.xml.Mission.AirFormation.Route.Waypoint.Type. 'Zigzag' not valid"});
  return faults;
}

TEST(MissionCheck, SingleFaultsInRepairAndRefuseModes) {
  for (const SingleFault& fault : Faults()) {
    SCOPED_TRACE(fault.name);
    CheckResult repaired = CheckMission(fault.parts.Text(), true);
    CheckResult refused = CheckMission(fault.parts.Text(), false);
    EXPECT_EQ(repaired.fatal, fault.fatal);
    EXPECT_EQ(refused.fatal, fault.fatal);
    if (!fault.fatal.empty()) continue;
    EXPECT_EQ(repaired.findings, fault.repairFindings);
    EXPECT_EQ(repaired.hasError, fault.repairFindings.rfind("ERROR ", 0) == 0);
    EXPECT_NE(repaired.text.find(fault.repairedTextHas), std::string::npos) << repaired.text;
    EXPECT_EQ(refused.findings.substr(0, fault.refuseFindingsStart.size()), fault.refuseFindingsStart);
    EXPECT_TRUE(refused.hasError);
  }
}

// What the repairs of the later passes did to the records, which the rest of the library flies.
TEST(MissionCheck, RepairsChangeTheRecords) {
  std::vector<SingleFault> faults = Faults();
  MissionXML alt;
  CheckMission(alt, faults[1].parts.Text(), true);
  EXPECT_EQ(alt.airFormations[0]->route.waypoints[0]->alt_met, kUnsetDouble);

  MissionXML escort;
  CheckMission(escort, faults[2].parts.Text(), true);
  EXPECT_EQ(escort.airFormations[0]->route.waypoints[1]->type, kWpEscortingRendezvous);

  MissionXML ids;
  CheckMission(ids, faults[3].parts.Text(), true);
  EXPECT_EQ(ids.singleUnits[0]->iXMLID, 42);
  EXPECT_EQ(ids.singleUnits[1]->iXMLID, 1000);

  MissionXML line;
  CheckMission(line, faults[5].parts.Text(), false);
  ASSERT_EQ(line.xmiFrontLine.size(), 3u);
  EXPECT_NEAR(line.xmiFrontLine[2]->position.z, 51 * 111130.555555555, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Regeneration

TEST(MissionCheck, EveryElementKindRegeneratesToTheGoldenText) {
  std::string input = ReadFile(kData + "all_elements.xml");
  std::string golden = ReadFile(kData + "all_elements.golden.xml");
  ASSERT_FALSE(input.empty());
  MissionXML first;
  CheckResult r = CheckMission(first, input, true);
  ASSERT_EQ(r.fatal, "");
  EXPECT_EQ(r.findings, "");
  EXPECT_EQ(r.text + "\n", golden);

  // Read back and checked again, the text stays the same, and so do the records.
  MissionXML second;
  CheckResult again = CheckMission(second, r.text, true);
  EXPECT_EQ(again.findings, "");
  EXPECT_EQ(again.text, r.text);
  EXPECT_STREQ(first.FirstDifference(second).CStr(), "");
}

// ---------------------------------------------------------------------------------------------
// Severity and reporting

TEST(MissionCheck, SeverityDecidesNotTheWords) {
  MissionParts p;
  p.formation = R"(ID="10" Country="Britain" SquadName="Terror Flight" Skill="2" Morale="7" FormType="Vic")";
  p.more =
      R"(<AirFormation Country="Britain" SquadName="terror flight" Skill="2" Morale="7" FormType="Vic"><Route>)"
      R"(<Waypoint Type="Turn" Lat="N50*00'00" Lon="E2*00'00" Alt="100" Speed="80"/>)"
      R"(<Waypoint Type="Landing" Lat="N50*01'00" Lon="E2*01'00" Alt="0" Speed="80"/>)"
      R"(</Route><Unit Type="SE5a"/></AirFormation>)";
  CheckResult r = CheckMission(p.Text(), true);
  EXPECT_EQ(r.findings, "WARNING squadName 'terror flight' occurs more than once. using first occurance\n\n");
  EXPECT_FALSE(r.hasError);
  CheckResult refused = CheckMission(p.Text(), false);
  EXPECT_EQ(refused.findings, "ERROR squadName 'terror flight' occurs more than once.\n\n");
}

TEST(MissionCheck, NoAirFormations) {
  std::string xml = "<Mission>" + MissionParts().frontLine + "</Mission>";
  EXPECT_EQ(CheckMission(xml, false).findings,
            "ERROR no air formationsERROR 'isPlayer' flugzeug nicht gefunden.\n\n");
  EXPECT_EQ(CheckMission(xml, true).findings,
            "ERROR no air formationsERROR there are no aircraft in the mission.\n\n");
}

TEST(MissionCheck, MoraleDefaultsOfAircraft) {
  MissionParts p;
  p.formation = R"(ID="10" Country="Britain" SquadName="A Flight" Skill="3" FormType="Vic")";
  p.units = R"(<Unit ID="11" Type="SE5a" IsPlayer="y"/><Unit ID="12" Type="SE5a" Morale="11"/>)";
  MissionXML repaired;
  CheckResult r = CheckMission(repaired, p.Text(), true);
  EXPECT_EQ(repaired.airFormations[0]->units[0]->morale, 7);
  EXPECT_EQ(repaired.airFormations[0]->units[0]->skill, 3);
  EXPECT_EQ(repaired.airFormations[0]->units[1]->morale, 7);
  EXPECT_NE(r.findings.find("WARNING unit #2 'SE5a' Invalid 'Morale' value '11'. Should be in range [1..10]. "
                            "Using Morale=\"7\".\n\n"),
            std::string::npos);
  MissionXML refused;
  CheckResult e = CheckMission(refused, p.Text(), false);
  EXPECT_EQ(refused.airFormations[0]->units[0]->morale, 5);
  EXPECT_EQ(e.findings, "ERROR " + kL + " Required attribute 'Morale' not found" +
                            "ERROR unit #2 'SE5a'  Invalid 'Morale' value '11'. Should be in range [1..10].");
}

TEST(MissionCheck, LabelsOfFormationsWithoutNameOrId) {
  AirFormationRecord f;
  KdString label = AirFormationLabel(f);
  EXPECT_TRUE(label.StartsWith("0x", kExactCase));
  EXPECT_GE(label.Length(), 10);
  f.iXMLID = 6001;
  EXPECT_STREQ(AirFormationLabel(f).CStr(), " ID(6001)");
  f.squadName = "Jasta 11";
  EXPECT_STREQ(DescribeAirFormation(f, 2).CStr(), "AirFormation #2 Jasta 11 ID(6001)");
}

TEST(MissionCheck, RepeatedIdsTakeTheFirstFreeNumberFromOneThousand) {
  MissionParts p;
  p.more =
      R"(<GroundFormation ID="1000" Country="Germany"><Unit ID="42" Type="Truck"/><Unit ID="42" Type="Truck"/>)"
      R"(<Route ID="1"><Waypoint Type="Turn" Speed="10" Lat="N50*00'00" Lon="E2*00'00"/>)"
      R"(<Waypoint Type="Stop" Speed="10" Lat="N50*01'00" Lon="E2*00'00"/></Route></GroundFormation>)"
      R"(<Facilities><Facility ID="1001" Type="Depot" Lat="N50*00'00" Lon="E2*00'00" Heading="0" Country="Germany"/>)"
      R"(</Facilities>)";
  MissionXML doc;
  CheckResult r = CheckMission(doc, p.Text(), true);
  EXPECT_EQ(doc.groundFormations[0]->units[1]->iXMLID, 1001);
  // The facility held 1001 too; only IDs seen before count as taken.
  EXPECT_EQ(doc.facilities[0]->iXMLID, 1002);
  EXPECT_EQ(r.findings,
            "WARNING ID '42' occurs more than once. changing subsequent occurance to '1001'\n\n"
            "WARNING ID '1001' occurs more than once. changing subsequent occurance to '1002'\n\n");
}

TEST(MissionCheck, BadCoordinatesAreErrors) {
  MissionParts p;
  p.waypoints = R"(<Waypoint Type="Takeoff" Lat="N50*00'00" Lon="X2"/>)"
                R"(<Waypoint Type="Landing" Lat="N50,5" Lon="E2,5" Alt="0" Speed="80"/>)";
  p.more = R"(<SingleUnits><Unit ID="1" Type="Tent" Lat="north" Lon="E2*00'00"/></SingleUnits>)";
  MissionXML doc;
  CheckResult r = CheckMission(doc, p.Text(), true);
  EXPECT_EQ(r.findings, "ERROR " + kL + " waypoint #1 Takeoff: Invalid longitude string 'X2'\n\n" +
                            "ERROR SingleUnit #0: Invalid latitude string 'north'\n\n");
  // A comma counts as a decimal point and is written back as a point.
  EXPECT_NEAR(doc.airFormations[0]->route.waypoints[1]->position.z, 50.5 * 111130.555555555, 1e-3);
  EXPECT_NE(r.text.find(R"(Lat="N50.5" Lon="E2.5")"), std::string::npos);
}

}  // namespace
