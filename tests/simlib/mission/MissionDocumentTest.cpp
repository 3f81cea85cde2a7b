// The mission document: root structure, loading from a file, saving, the path of the mission
// file, the route dump and the facility documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MissionTestSupport.h"
#include "simlib/mission/FacilityDocument.h"
#include "simlib/mission/Mission.h"
#include "support/ScratchFolder.h"

namespace {

std::string ParseFatal(XmlDocument& doc, const std::string& xml) {
  MissionLog().enabled = false;
  LogThrowMode guard;
  doc.filePath = "m.xml";
  try {
    doc.ParseDocument(KdString(xml.c_str()));
  } catch (const KdString& message) {
    return message.CStr();
  }
  return "";
}

TEST(MissionDocument, RootStructure) {
  MissionXML doc;
  EXPECT_EQ(ParseFatal(doc, "<Mission><Facilities/><Facilities/></Mission>"),
            "m.xml.Mission. duplicate 'Facilities' elements");
  EXPECT_EQ(ParseFatal(doc, "<Mission><Facilities><Unit/></Facilities></Mission>"),
            "m.xml.Mission. members of 'facilities' array must be type 'Facility'");
  EXPECT_EQ(ParseFatal(doc, "<Mission><params/></Mission>"),
            "m.xml.Mission. 'ParamRecord' record has incorrect tag 'params' expecting 'Params'");
  EXPECT_EQ(ParseFatal(doc, "<Mission A=\"1\"/>"),
            "m.xml.Mission. 'Mission' contains unrecognized attribute 'A'");
  EXPECT_EQ(ParseFatal(doc, "<Mission><Briefing/></Mission>"),
            "m.xml.Mission. 'Mission' contains unrecognized element 'Briefing'");
  EXPECT_EQ(ParseFatal(doc, "<mission/>"),
            "m.xml  Mission:  root element has incorrect tag 'mission' expecting 'Mission'");
  EXPECT_EQ(ParseFatal(doc, "<Mission><Params").rfind("Simulation: can't parse file 'm.xml'\t", 0), 0u);

  // Without Params nothing is demanded; the reset values stand.
  EXPECT_EQ(ParseFatal(doc, "<Mission><Label>x</Label><Goals/><Title/><Facilities/></Mission>"), "");
  EXPECT_EQ(doc.params.date, kUnsetInt);
  EXPECT_STREQ(doc.params.weather.CStr(), "weather.xml");
  EXPECT_TRUE(doc.facilities.empty());

  // Differences name members along the path.
  MissionXML a, b;
  const std::string ground =
      R"(<Mission><GroundFormation ID="1" Country="G"><Route ID="2">)"
      R"(<Waypoint Type="Turn" Speed="1" Lat="N1" Lon="E1"/></Route></GroundFormation></Mission>)";
  ASSERT_EQ(ParseFatal(a, ground), "");
  ASSERT_EQ(ParseFatal(b, ground), "");
  b.groundFormations[0]->route.waypoints[0]->speed_met = 2;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "groundFormations.route.waypoints.speed_met");
}

TEST(MissionDocument, LoadsFilesAsWritten) {
  ScratchFolder scratch;
  const std::string path = scratch.Path().string() + "/utf16.xml";
  {
    // UTF-16 with a byte-order mark reads like its 8-bit text.
    std::ofstream out(path, std::ios::binary);
    std::string text = "<Mission><Overview>Hi</Overview></Mission>";
    out.put(static_cast<char>(0xFF));
    out.put(static_cast<char>(0xFE));
    for (char c : text) {
      out.put(c);
      out.put('\0');
    }
  }
  MissionXML doc;
  MissionLog().enabled = false;
  LogThrowMode guard;
  EXPECT_TRUE(doc.LoadDocument(KdString(path.c_str()), true));
  EXPECT_STREQ(doc.overview.text.CStr(), "Hi");
  EXPECT_STREQ(doc.missionText.CStr(), "<Mission><Overview>Hi</Overview></Mission>");

  try {
    doc.LoadDocument(KdString((scratch.Path().string() + "/none.xml").c_str()), true);
    FAIL() << "a missing mission file loaded";
  } catch (const KdString& message) {
    EXPECT_EQ(std::string(message.CStr()),
              "Mission: can't access file '" + scratch.Path().string() + "/none.xml'");
  }
  EXPECT_FALSE(doc.LoadDocument(KdString((scratch.Path().string() + "/none.xml").c_str()), false));
}

TEST(MissionDocument, SavesTakeoffWaypointsWithoutSpeedAndAlt) {
  ScratchFolder scratch;
  MissionLog().enabled = false;
  LogThrowMode guard;
  MissionXML doc;
  ASSERT_EQ(
      ParseFatal(
          doc,
          R"(<Mission><AirFormation Country="B" Skill="1" FormType="V"><Route>)"
          R"(<Waypoint Type="Takeoff" Lat="N1" Lon="E1" Alt="5" Speed="9"/>)"
          R"(<Waypoint Type="Turn" Lat="N1" Lon="E1" Alt="5" Speed="9"/></Route></AirFormation></Mission>)"),
      "");
  const std::string path = scratch.Path().string() + "/saved.xml";
  try {
    doc.SaveDocument(path.c_str());
  } catch (const KdString& message) {
    FAIL() << message.CStr();
  }
  MissionXML back;
  try {
    back.LoadDocument(KdString(path.c_str()), true);
  } catch (const KdString& message) {
    FAIL() << message.CStr();
  }
  EXPECT_EQ(back.airFormations[0]->route.waypoints[0]->alt_met, kUnsetDouble);
  EXPECT_TRUE(back.airFormations[0]->route.waypoints[0]->speed_raw.IsMissing());
  EXPECT_EQ(back.airFormations[0]->route.waypoints[1]->alt_met, 5);
  // Without Params in the file none is written: its defaults alone would not read back.
  EXPECT_EQ(back.DocumentText().FindNoCase("Params"), -1);
}

// Texts the writer once changed on their way back: a front-line point with no coordinates (it
// vanished, so the line lost a point) and an overview with a lone '&' (the parser drops it and
// leaves two spaces, which the next read made one).
TEST(MissionDocument, WrittenTextReadsBackTheSameOverTwoCycles) {
  for (const char* text : {"<Mission><FrontLine><Point/><Point Lat=\"N50\"/></FrontLine></Mission>",
                           "<Mission><Overview>Patrol & protect.</Overview></Mission>"}) {
    MissionXML first;
    ASSERT_EQ(ParseFatal(first, text), "") << text;
    MissionXML second;
    ASSERT_EQ(ParseFatal(second, first.DocumentText().CStr()), "") << text;
    EXPECT_STREQ(first.FirstDifference(second).CStr(), "") << first.DocumentText().CStr();
    MissionXML third;
    ASSERT_EQ(ParseFatal(third, second.DocumentText().CStr()), "") << text;
    EXPECT_STREQ(second.DocumentText().CStr(), third.DocumentText().CStr());
  }
}

TEST(MissionPath, ResolvesIntoTheMissionsFolder) {
  const KdString cwd("C:\\sim");
  const KdString user("C:\\Users\\p\\AppData\\Roaming\\Game");
  auto resolve = [&](const char* path) {
    return std::string(ResolveMissionPath(KdString(path), cwd, user).CStr());
  };
  EXPECT_EQ(resolve(""), "C:\\Users\\p\\AppData\\Roaming\\Game\\missions\\_mission.xml");
  EXPECT_EQ(resolve("Flight 3"), "C:\\sim\\missions\\Flight 3.xml");
  EXPECT_EQ(resolve("\"Flight 3\""), "C:\\sim\\missions\\Flight 3.xml");
  EXPECT_EQ(resolve("'Flight 3'"), "C:\\sim\\missions\\Flight 3.xml");
  EXPECT_EQ(resolve("m.txt"), "C:\\sim\\missions\\m.txt");
  EXPECT_EQ(resolve("C:\\a\\m"), "C:\\a\\m.xml");
  EXPECT_EQ(resolve("C:/a//m.xml"), "C:\\a\\m.xml");
  EXPECT_EQ(resolve("sub\\m"), "C:\\sim\\missions\\sub\\m.xml");
  EXPECT_EQ(resolve("\\sub\\m"), "C:\\sim\\missions\\sub\\m.xml");
  // A path of this machine is used as given.
  EXPECT_EQ(resolve("/home/p/missions/m.xml"), "/home/p/missions/m.xml");
}

TEST(FacilityDocument, ReadsUnitsPlanesAndRoutes) {
  FacilityXML doc;
  ASSERT_EQ(
      ParseFatal(
          doc,
          R"(<Facility Type="Depot" Flags="a,b" Radius="9" InnerDistance="1" Spawns="2">)"
          R"(<Units><Unit Type="Tent" Position="10 20" Angle="90"/></Units>)"
          R"(<GroundPlanes><Plane Position="0 0" Angle="0"/><Plane Position="1 1" Angle="0" Size="30 40"/></GroundPlanes>)"
          R"(<Routes><Route Name="railroad" Type="snap"><Point Position="0 0"/></Route></Routes></Facility>)"),
      "");
  EXPECT_EQ(doc.priority, 0);
  EXPECT_EQ(doc.outerDistance_met, kUnsetDouble);
  EXPECT_EQ(doc.units[0]->position_met.second, 20);
  EXPECT_EQ(doc.groundPlane[0]->size_met.first, 100);
  EXPECT_EQ(doc.groundPlane[0]->size_met.second, 200);
  EXPECT_EQ(doc.groundPlane[1]->size_met.second, 40);
  EXPECT_STREQ(doc.routes[0]->type.CStr(), "snap");
  EXPECT_EQ(doc.DocumentText().FindNoCase("Radius"), -1);
  EXPECT_EQ(doc.DocumentText().FindNoCase("Spawns"), -1);

  FacilityXML bad;
  EXPECT_EQ(ParseFatal(bad, R"(<Facility Type="D"><Units/><Units/></Facility>)"),
            "m.xml.Facility. duplicate 'Units' elements");
  EXPECT_EQ(ParseFatal(bad, R"(<Facility Type="D"><Routes><Route Name="x" Type="y"/></Routes></Facility>)"),
            "m.xml.Facility.Route. array of 'Point' is empty");
  EXPECT_EQ(
      ParseFatal(bad, R"(<Facility Type="D"><Units><Unit Type="T" Position="1 2"/></Units></Facility>)"),
      "Required attribute m.xml.Facility.Unit.Angle not found");
  EXPECT_EQ(ParseFatal(bad, R"(<Facility Type="D"><Units><Plane/></Units></Facility>)"),
            "m.xml.Facility. members of 'units' array must be type 'Unit'");
  EXPECT_EQ(ParseFatal(bad, R"(<facility Type="D"/>)"),
            "m.xml  Facility:  root element has incorrect tag 'facility' expecting 'Facility'");

  FacilityXML other;
  ASSERT_EQ(ParseFatal(other, doc.DocumentText().CStr()), "");
  EXPECT_STREQ(doc.FirstDifference(other).CStr(), "");
  other.units[0]->angle_deg = 1;
  EXPECT_STREQ(doc.FirstDifference(other).CStr(), "units.angle_deg");
  other.priority = 3;
  EXPECT_STREQ(doc.FirstDifference(other).CStr(), "priority");
}

}  // namespace
