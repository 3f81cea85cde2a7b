#include <gtest/gtest.h>

#include <string>

#include "manager/missiongen/writer/FlightBlock.h"
#include "manager/missiongen/writer/MissionDocument.h"
#include "manager/missiongen/writer/MissionXmlText.h"

using namespace drav::missiongen;

namespace {

AirFormationLine Formation(std::string squad = "No. 56 Squadron") {
  return {"cap", "Britain", std::move(squad), "B", 2, 6, 0, "Chevron", "0.5"};
}

const LatLon kHome{"N50*10'5.5", "E2*30'0"};
const LatLon kTarget{"N50*20'0", "E3*1'2.25"};

}  // namespace

TEST(FlightBlock, WritesEveryLineShapeAsTheLoaderReadsIt) {
  MissionIds ids;
  FlightBlock b(ids, Formation());
  EXPECT_EQ(b.FormationId(), 6000);
  EXPECT_EQ(b.NextFormationId(), 6001);
  EXPECT_EQ(b.PlayerUnit({"SE5a_Sqd", 0, 3, 100, 80}), 9570);
  EXPECT_EQ(b.NamedUnit({"SE5a_AC1", "James", "McCudden", true, 3, 8, 100, 100, 0}), 9571);
  EXPECT_EQ(b.NamedUnit({"SE5a_SQ1", "Arthur", "Rhys Davids", false, 2, 7, 90, 95, 1}), 9572);
  EXPECT_EQ(b.AnonymousUnit({"Camel_SQ2", "British", 1, 4, 0}), 9573);
  b.BeginRoute();
  b.StartWaypoint("takeoff", kHome, true);
  b.FormUpWaypoint("altitude", "95", false, kHome, 1500);
  b.PlainWaypoint("turn", "95", true, kTarget, 2000);
  b.PatternWaypoint("\"startloop\"", "95", false, kTarget, 2000, "00:22");
  b.PlainWaypoint("endloop", "95", false, kTarget, 2000, "00:30");
  b.AttackWaypoint(false, "4711", "95", kTarget, 800);
  b.AttackWaypoint(true, "4712", "95", kTarget, 800);
  b.BalloonAttackWaypoint("Drachen 12", "95", kTarget, 900);
  b.EscortedRendezvousWithAFlight("95", b.NextFormationId(), kHome, 1500);
  b.EscortedRendezvous("95", 6002, kHome, 1500);
  b.EscortingRendezvous("90", 6003, kHome, 1500, "00:20");
  b.PlainWaypoint("landing", "95", false, kHome, 500);
  b.Close();

  const std::string expected =
      "<AirFormation ID=\"6000\" Directive=\"cap\" Country=\"Britain\" SquadName=\"No. 56 Squadron-B\" "
      "Skill=\"2\" Morale=\"6\" Payload=\"0\" FormType=\"Chevron\" OffsetScaleFactor=\"0.5\">\r\n"
      "<Unit ID=\"9570\" Type=\"SE5a_Sqd\" IsPlayer=\"y\" Payload=\"0\" Skill=\"3\" AmmoPct=\"100\" "
      "FuelPct=\"80\"/>\r\n"
      "<Unit ID=\"9571\" Type=\"SE5a_AC1\" PilotFirstName=\"James\" PilotLastName=\"McCudden (HA)\" "
      "Skill=\"3\" "
      "Morale=\"8\" FuelPct=\"100\" AmmoPct=\"100\" Payload=\"0\"/>\r\n"
      "<Unit ID=\"9572\" Type=\"SE5a_SQ1\" PilotFirstName=\"Arthur\" PilotLastName=\"Rhys Davids\" "
      "Skill=\"2\" "
      "Morale=\"7\" FuelPct=\"90\" AmmoPct=\"95\" Payload=\"1\"/>\r\n"
      "<Unit ID=\"9573\" Type=\"Camel_SQ2\" PilotFirstName=\"British\" PilotLastName=\"Airman\" Skill=\"1\" "
      "Morale=\"4\" Payload=\"0\"/>\r\n"
      "<Route ID=\"5000\">\r\n"
      "<Waypoint Type=\"takeoff\" IsWarpable=\"n\" Lat=\"N50*10'5.5&quot;\" Lon=\"E2*30'0&quot;\" "
      "FormUp=\"waypoint\"/>\r\n"
      "<Waypoint Type=\"altitude\" Speed=\"95\" FormUp=\"waypoint\" IsWarpable=\"n\" "
      "Lat=\"N50*10'5.5&quot;\" "
      "Lon=\"E2*30'0&quot;\" Alt=\"1500\"/>\r\n"
      "<Waypoint Type=\"turn\" Speed=\"95\" IsWarpable=\"y\" Lat=\"N50*20'0&quot;\" Lon=\"E3*1'2.25&quot;\" "
      "Alt=\"2000\"/>\r\n"
      "<Waypoint Type=\"startloop\" Speed=\"95\" IsWarpable=\"n\" Lat=\"N50*20'0&quot;\" "
      "Lon=\"E3*1'2.25&quot;\" "
      "Alt=\"2000\" Time=\"00:22\"/>\r\n"
      "<Waypoint Type=\"endloop\" Speed=\"95\" IsWarpable=\"n\" Lat=\"N50*20'0&quot;\" "
      "Lon=\"E3*1'2.25&quot;\" "
      "Alt=\"2000\" Time=\"00:30\"/>\r\n"
      "<Waypoint Type=\"AllWeapons\" TargetID=\"4711\" Speed=\"95\" FormUp=\"waypoint\" IsWarpable=\"n\" "
      "Lat=\"N50*20'0&quot;\" Lon=\"E3*1'2.25&quot;\" Alt=\"800\"/>\r\n"
      "<Waypoint Type=\"SearchBombing\" TargetID=\"4712\" Speed=\"95\" FormUp=\"waypoint\" IsWarpable=\"n\" "
      "Lat=\"N50*20'0&quot;\" Lon=\"E3*1'2.25&quot;\" Alt=\"800\"/>\r\n"
      "<Waypoint Type=\"AllWeapons\" TargetID=\"Drachen 12|balloon\" Passes=\"3\" OuterDistance=\"3000\" "
      "Speed=\"95\" FormUp=\"waypoint\" IsWarpable=\"n\" Lat=\"N50*20'0&quot;\" Lon=\"E3*1'2.25&quot;\" "
      "Alt=\"900\"/>\r\n"
      "<Waypoint Type=\"EscortedRendezvous\" Speed=\"95\" TargetID=\"6001\" IsWarpable=\"y\" "
      "Lat=\"N50*10'5.5&quot;\" Lon=\"E2*30'0&quot;\" Alt=\"1500\" Time=\"00:15\"/>\r\n"
      "<Waypoint Type=\"EscortedRendezvous\" Speed=\"95\" IsWarpable=\"y\" TargetID=\"6002\" "
      "Lat=\"N50*10'5.5&quot;\" Lon=\"E2*30'0&quot;\" Alt=\"1500\" Time=\"00:40\"/>\r\n"
      "<Waypoint Type=\"EscortingRendezvous\" Speed=\"90\" IsWarpable=\"n\" TargetID=\"6003\" "
      "Lat=\"N50*10'5.5&quot;\" Lon=\"E2*30'0&quot;\" Alt=\"1500\" Time=\"00:20\"/>\r\n"
      "<Waypoint Type=\"landing\" Speed=\"95\" IsWarpable=\"n\" Lat=\"N50*10'5.5&quot;\" "
      "Lon=\"E2*30'0&quot;\" "
      "Alt=\"500\"/>\r\n"
      "</Route>\r\n"
      "</AirFormation>\r\n";
  EXPECT_EQ(b.Text(), expected);
  EXPECT_EQ(b.Ids(), (MissionIds{6001, 5001, 9574}));
}

TEST(FlightBlock, IdentifiersRunOnAcrossFormationsWithoutGaps) {
  MissionForm form;
  FlightBlock first(form.Ids, Formation());
  for (int i = 0; i < 4; ++i) first.AnonymousUnit({"Camel_SQ1", "British", 2, 5, 0});
  first.BeginRoute();
  first.Close();
  AppendFlight(form, first);
  FlightBlock second(form.Ids, Formation());
  EXPECT_EQ(second.FormationId(), 6001);
  EXPECT_EQ(second.PreviousFormationId(), 6000);
  EXPECT_EQ(second.AnonymousUnit({"Camel_SQ1", "British", 2, 5, 0}), 9574);
  second.BeginRoute();
  EXPECT_NE(second.Text().find("<Route ID=\"5001\">"), std::string::npos);
  second.Close();
  AppendFlight(form, second);
  EXPECT_EQ(form.Ids, (MissionIds{6002, 5002, 9575}));
}

TEST(FlightBlock, NamesWithMarkupAreEscapedInEveryValue) {
  FlightBlock b(MissionIds{}, Formation("Smith & \"Sons\" <Jasta>"));
  b.NamedUnit({"SE5a_SQ1", "O'Neil", "<Bad>&", false, 2, 5, 100, 100, 0});
  b.BeginRoute();
  b.BalloonAttackWaypoint("Ballon \"A\" & B", "95", {"N50*1'2&", "E1*2'3<"}, 900);
  b.Close();
  EXPECT_NE(b.Text().find("SquadName=\"Smith &amp; &quot;Sons&quot; &lt;Jasta&gt;-B\""), std::string::npos);
  EXPECT_NE(b.Text().find("PilotFirstName=\"O'Neil\" PilotLastName=\"&lt;Bad&gt;&amp;\""), std::string::npos);
  EXPECT_NE(b.Text().find("TargetID=\"Ballon &quot;A&quot; &amp; B|balloon\""), std::string::npos);
  EXPECT_NE(b.Text().find("Lat=\"N50*1'2&amp;&quot;\" Lon=\"E1*2'3&lt;&quot;\""), std::string::npos);
}

TEST(FlightBlock, AFailedFlightLeavesTheMissionAsItWas) {
  MissionForm form;
  form.MissionXmlText = "<Mission>\r\n";
  const MissionIds before = form.Ids;
  auto failing = [&] {
    FlightBlock b(form.Ids, Formation());
    b.Deployed().FriendlySquads.push_back("No. 56 Squadron;0;Estree Blanche;GroundStart; From 'test'");
    b.PlayerUnit({"SE5a_Sqd", 0, 3, 100, 100});
    b.BeginRoute();
    b.StartWaypoint("takeoff", kHome, true);
    b.PatternWaypoint("\"zigzag\"", "95", false, kTarget, 2000);  // not a waypoint type
    b.Close();
    AppendFlight(form, b);
  };
  EXPECT_THROW(failing(), MissionWriteError);
  EXPECT_EQ(form.MissionXmlText, "<Mission>\r\n");
  EXPECT_EQ(form.Ids, before);
  EXPECT_EQ(form.FriendlySquadsDeployed.Count(), 0u);

  FlightBlock open(form.Ids, Formation());
  open.BeginRoute();
  EXPECT_THROW(AppendFlight(form, open), MissionWriteError);                               // not closed
  EXPECT_THROW(open.AnonymousUnit({"Camel_SQ1", "British", 2, 5, 0}), MissionWriteError);  // unit in route
  EXPECT_THROW(open.PlainWaypoint("circle", "95", true, kHome, 100), MissionWriteError);
  EXPECT_EQ(form.MissionXmlText, "<Mission>\r\n");
}

TEST(FlightBlock, AnEmptyPatternWritesNoWaypoint) {
  FlightBlock b(MissionIds{}, Formation());
  b.BeginRoute();
  const std::size_t before = b.Text().size();
  b.PatternWaypoint("\"\"", "95", false, kTarget, 2000);
  EXPECT_EQ(b.Text().size(), before);
}

TEST(FlightBlock, CountersRefuseToWrap) {
  MissionIds ids;
  ids.NextUnitId = 32767;
  FlightBlock b(ids, Formation());
  EXPECT_THROW(b.AnonymousUnit({"Camel_SQ1", "British", 2, 5, 0}), MissionWriteError);
}

TEST(FlightBlock, DeployedListsHoldFiveHundredEntries) {
  MissionForm form;
  for (int i = 0; i < 499; ++i) form.FriendlySquadsDeployed.Add("squad;" + std::to_string(i));
  FlightBlock b(form.Ids, Formation());
  b.Deployed().FriendlySquads = {"a", "b"};  // the 501st would not fit
  b.BeginRoute();
  b.Close();
  EXPECT_THROW(AppendFlight(form, b), MissionWriteError);
  EXPECT_EQ(form.FriendlySquadsDeployed.Count(), 499u);
  EXPECT_TRUE(form.MissionXmlText.empty());
  b.Deployed().FriendlySquads = {"a"};
  AppendFlight(form, b);
  EXPECT_EQ(form.FriendlySquadsDeployed.Count(), 500u);
  EXPECT_EQ(form.FriendlySquadsDeployed.Entry(500), "a");
  EXPECT_THROW(form.FriendlySquadsDeployed.Add("x"), MissionWriteError);
}

TEST(FlightBlock, DeployedEntriesAreJoinedAsTheSquadronChoiceSplitsThem) {
  EXPECT_EQ(SquadDeployedEntry("Jasta 11", "0", "Roucourt", "GroundStart", "MissionPlayerFlight"),
            "Jasta 11;0;Roucourt;GroundStart; From 'MissionPlayerFlight'");
  EXPECT_EQ(AceDeployedEntry("Jasta 11", "AlbatrosD3_AC1", "Manfred", "von Richthofen", "Mission B-Flight"),
            "Jasta 11;AlbatrosD3_AC1;Manfred;von Richthofen; From 'Mission B-Flight'");
  EXPECT_EQ(OffsetScaleText(7), "0.7");
}
