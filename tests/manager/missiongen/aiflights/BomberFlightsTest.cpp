// Bomber flights with their escorts, an escort that cannot be picked again, and the long-delayed
// bombers that wait on their field.

#include <gtest/gtest.h>

#include <algorithm>

#include "AiWorldFixture.h"
#include "manager/missiongen/aiflights/AiFlightSteps.h"
#include "tests/support/SquadronByHand.h"

namespace aitest {
namespace {

using namespace drav::aiflights;

// 57Sqn's bombers and 70Sqn's Camels, the only friendly squadrons.
void BomberAndEscortOnly(AiWorld& w) {
  GlobalVars& g = w.G();
  for (RegionSquadList* list : {&g.GFriendlyLocalSquads, &g.GFriendlyRegionSquads}) {
    (*list)[1] = Entry(FriendlySquads()[2]);
    (*list)[2] = Entry(FriendlySquads()[1]);
  }
  g.GFriendlySquadCounts = {2, 2};
}

std::vector<std::string> WithPrefix(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : Lines(text))
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

std::string WaypointOfType(const std::string& text, const std::string& type) {
  for (const std::string& l : WithPrefix(text, "<Waypoint "))
    if (AttrOf(l, "Type") == type) return l;
  return {};
}

// The first seed (from 1) whose friendly bomber call finds an escort.
int EscortSeed() {
  for (int seed = 1; seed <= 40; ++seed) {
    AiWorld w;
    w.t.ctx.random.Randomize(seed);
    BomberAndEscortOnly(w);
    OtherFriendlyBomberFlights(w.c, w.form);
    if (w.form.FriendlySquadsDeployed.Count() == 2) return seed;
  }
  return 0;
}

TEST(BomberFlights, EscortedBomberAndItsEscortNameEachOther) {
  const int seed = EscortSeed();
  ASSERT_GT(seed, 0);
  AiWorld w;
  w.t.ctx.random.Randomize(seed);
  BomberAndEscortOnly(w);
  w.form.Ids.NextAirFormationId = 6004;
  w.form.Ids.NextRouteId = 5004;
  OtherFriendlyBomberFlights(w.c, w.form);

  const std::vector<std::string> formations = WithPrefix(w.form.MissionXmlText, "<AirFormation ");
  ASSERT_EQ(formations.size(), 2u);
  EXPECT_EQ(AttrOf(formations[0], "ID"), "6004");
  EXPECT_EQ(AttrOf(formations[1], "ID"), "6005");
  EXPECT_EQ(AttrOf(formations[1], "Directive"), "escort");
  EXPECT_EQ(AttrOf(formations[0], "OffsetScaleFactor"), "0.7");
  EXPECT_EQ(AttrOf(formations[1], "OffsetScaleFactor"), "0.7");
  EXPECT_EQ(WithPrefix(w.form.MissionXmlText, "<Route ID=\"5004\">").size(), 1u);
  EXPECT_EQ(WithPrefix(w.form.MissionXmlText, "<Route ID=\"5005\">").size(), 1u);

  const std::string meet = WaypointOfType(w.form.MissionXmlText, "EscortedRendezvous");
  const std::string escorting = WaypointOfType(w.form.MissionXmlText, "EscortingRendezvous");
  EXPECT_EQ(AttrOf(meet, "TargetID"), "6005");
  EXPECT_EQ(AttrOf(escorting, "TargetID"), "6004");
  EXPECT_EQ(AttrOf(meet, "Lat"), AttrOf(escorting, "Lat"));
  EXPECT_EQ(AttrOf(meet, "Time"), "00:45");
  EXPECT_EQ(AttrOf(escorting, "Time"), "00:45");
  // The escort flies 200 m above the bomber, below its own ceiling.
  const int a = std::stoi(AttrOf(meet, "Alt"));
  const int ceiling = w.G().World().GAIAltitudeMetres;
  const int e = a > ceiling ? ceiling - 287 : a;
  EXPECT_EQ(AttrOf(escorting, "Alt"), std::to_string(e + 200));
  EXPECT_EQ(AttrOf(WaypointOfType(w.form.MissionXmlText, "EscortingPoint"), "Alt"), std::to_string(e + 200));
  EXPECT_EQ(AttrOf(WaypointOfType(w.form.MissionXmlText, "EscortingDetach"), "Speed"), AttrOf(meet, "Speed"));

  ASSERT_EQ(w.form.FriendlySquadsDeployed.Count(), 2u);
  // The bomber's entry: over its field the flight altitude (field before the unit type), or away.
  const std::string& bomberEntry = w.form.FriendlySquadsDeployed.Entry(1);
  const std::string type = AttrOf(WithPrefix(w.form.MissionXmlText, "<Unit ")[0], "Type");
  const std::string atHome = "57Sqn;20;Clairmarais;" + type + ";Number of machines:";
  if (bomberEntry.rfind(atHome, 0) == 0) {
    EXPECT_NE(
        bomberEntry.find(";AirStart; From 'OtherFriendlyBomberFlights'; Start Over Home Field at Altitude:" +
                         std::to_string(a)),
        std::string::npos);
  } else {
    EXPECT_EQ(bomberEntry.rfind("57Sqn;20;" + type + ";Number of machines:", 0), 0u) << bomberEntry;
    EXPECT_NE(bomberEntry.find(
                  ";Clairmarais;AirStart; From 'OtherFriendlyBomberFlights'; Start Away From Homefield"),
              std::string::npos);
  }
  const std::string& escortEntry = w.form.FriendlySquadsDeployed.Entry(2);
  EXPECT_EQ(escortEntry.rfind("70Sqn;20;Camel_SQ", 0), 0u);
  EXPECT_NE(escortEntry.find(
                ";Bailleul;AirStart; From 'OtherFriendlyBomberFlightsEscort'; Start Over Home Field at "
                "Altitude:" +
                std::to_string(e + 200)),
            std::string::npos);
  EXPECT_NE(
      w.form.GeneratorLogText.find("\r\nFriendly Bomber Escort Flight 70Sqn Flying Camel. Flying out of "
                                   "Bailleul in Flanders is escorting the above flight to "),
      std::string::npos);
  EXPECT_TRUE(w.t.dialogs->Shown().empty());
  EXPECT_EQ(w.form.Ids.NextAirFormationId, 6006);
}

TEST(BomberFlights, BomberWhoseEscortCannotBePickedAgainFliesUnescorted) {
  const int seed = EscortSeed();
  ASSERT_GT(seed, 0);
  AiWorld w;
  w.t.ctx.random.Randomize(seed);
  BomberAndEscortOnly(w);
  // The escort squadron leaves the region's list between its search and its pick by name.
  w.c.services.CopyFriendlySquadSkin = [&w] { w.G().GFriendlyRegionSquads[2].squadron = "70SqnMoved"; };
  OtherFriendlyBomberFlights(w.c, w.form);

  const std::string failure =
      "Could Not Find Matching Friendly Escort Fighter Squad: 70Sqn! Incomplete Friendly Escort Mission will "
      "cause Mission parser error!";
  ASSERT_EQ(w.t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(w.t.dialogs->Shown()[0].text, "WARNING!!! " + failure);
  EXPECT_NE(std::find(w.Log().begin(), w.Log().end(), "!!" + failure), w.Log().end());
  EXPECT_NE(
      std::find(w.Log().begin(), w.Log().end(), "!!Friendly Bomber Flight 57Sqn written without its escort."),
      w.Log().end());
  EXPECT_EQ(WithPrefix(w.form.MissionXmlText, "<AirFormation ").size(), 1u);
  EXPECT_EQ(w.form.MissionXmlText.find("Escort"), std::string::npos);
  EXPECT_EQ(w.form.MissionXmlText.find("TargetID=\"6001\""), std::string::npos);
  ASSERT_EQ(w.form.FriendlySquadsDeployed.Count(), 1u);
  const std::string& entry = w.form.FriendlySquadsDeployed.Entry(1);
  EXPECT_EQ(entry.rfind("57Sqn;20;DH4_SQ", 0), 0u) << entry;
  EXPECT_TRUE(entry.find("; Start Over Home Field at Altitude:500") != std::string::npos ||
              entry.find("; Start Away From Homefield") != std::string::npos)
      << entry;
  EXPECT_EQ(w.form.Ids.NextAirFormationId, 6001);
}

TEST(BomberFlights, DelayedBomberWaitsOnItsFieldAndAnOccupiedRunwayStopsIt) {
  AiWorld w;
  BomberAndEscortOnly(w);
  SquadronFieldsByHand(w.G()).GFrontDistanceMiles = 60;  // 40 minutes' transit, take-off at 41..46
  OtherFriendlyBomberDelayedFlights(w.c, w.form);
  ASSERT_EQ(w.form.FriendlySquadsDeployed.Count(), 1u) << (w.Log().empty() ? "" : w.Log().back());
  const std::vector<std::string> waypoints = WithPrefix(w.form.MissionXmlText, "<Waypoint ");
  ASSERT_EQ(waypoints.size(), 5u);
  const std::string time = AttrOf(waypoints[0], "Time");
  ASSERT_EQ(time.size(), 5u);
  const int minute = std::stoi(time.substr(3));
  EXPECT_GE(minute, 41);
  EXPECT_LE(minute, 46);
  EXPECT_EQ(AttrOf(waypoints[0], "Type"), "takeoff");
  EXPECT_EQ(AttrOf(waypoints[1], "Type"), "altitude");
  const std::string target = AttrOf(waypoints[2], "Type");
  EXPECT_TRUE(target == "SearchBombing" || target == "loiter") << target;
  EXPECT_EQ(AttrOf(waypoints[4], "Type"), "landing");
  EXPECT_EQ(
      w.form.GeneratorLogText.rfind("\r\nFriendly Bomber Long Delayed Flight: (" + std::to_string(minute) +
                                        " mins) 57Sqn Flying DH4 Flying out of Clairmarais",
                                    0),
      0u);
  const std::string& entry = w.form.FriendlySquadsDeployed.Entry(1);
  EXPECT_EQ(entry.substr(entry.find(";Clairmarais;")),
            ";Clairmarais;WaitingOnField; From 'OtherFriendlyBomberDelayedFlights'");

  // A squadron whose earlier flight took off from the ground leaves no runway for a waiting one.
  AiWorld v;
  BomberAndEscortOnly(v);
  v.form.FriendlySquadsDeployed.Add("57Sqn;20;DH4_SQ1;Number of machines:2;Elsewhere;GroundStart; From 'X'");
  OtherFriendlyBomberDelayedFlights(v.c, v.form);
  EXPECT_EQ(v.Log().back(), "!!Runway for Delayed Friendly Bomber flight is occupied!");
  EXPECT_TRUE(v.form.MissionXmlText.empty());
  EXPECT_EQ(v.form.FriendlySquadsDeployed.Count(), 1u);
}

}  // namespace
}  // namespace aitest

namespace aitest {
namespace {

// The enemy bombers' search region has no squadron: the player's region takes its place, for this
// call and the later ones.
TEST(BomberFlights, EnemyBombersFallBackOnThePlayersRegion) {
  AiWorld w;
  w.filters.EnemyBomberRegion = "England";
  drav::aiflights::OtherEnemyBomberFlights(w.c, w.form);
  EXPECT_EQ(w.filters.EnemyBomberRegion, "Flanders");
  // The bombers and their escort, the region's fighter squadron.
  ASSERT_EQ(w.form.EnemySquadsDeployed.Count(), 2u);
  EXPECT_EQ(w.form.EnemySquadsDeployed.Entry(2).rfind("Jasta26;20;AlbatrosD5_SQ1;", 0), 0u);
  EXPECT_NE(w.form.EnemySquadsDeployed.Entry(2).find("; From 'OtherEnemyBomberFlightsEscort'"),
            std::string::npos);
  const std::string& entry = w.form.EnemySquadsDeployed.Entry(1);
  EXPECT_EQ(entry.rfind("FA6;20;RumplerC4_SQ", 0), 0u) << entry;
  EXPECT_NE(entry.find(";Rumbeke;"), std::string::npos);
  EXPECT_NE(entry.find("; From 'OtherEnemyBomberFlights'"), std::string::npos);
  const std::vector<std::string> lines = Lines(w.form.MissionXmlText);
  EXPECT_EQ(AttrOf(lines[0], "Country"), "Germany");
  EXPECT_EQ(AttrOf(lines[0], "OffsetScaleFactor"), "0.7");
  EXPECT_EQ(
      w.form.GeneratorLogText.rfind("\r\nEnemy Bomber Flight FA6 Flying RumplerC4 Flying out of Rumbeke", 0),
      0u);
}

}  // namespace
}  // namespace aitest

namespace aitest {
namespace {

// The first bomber flight of the fixed seed (57Sqn alone), checked by hand: a strike (bombing with a
// DH4, which carries bombs: payload 1 on the formation and every unit) that starts over its field at
// 500, climbs at point 3 of the 0.052-degree circuit (N50*46'30 - 4'40.8) to nearest(4169 / 2) = 2084,
// bombs the front sector with a targeted search (not warpable), turns at point 1 of the 0.0208-degree
// circuit (+ 1'52.32) at nearest(4169 x 0.75) = 3127 and lands at Clairmarais.
TEST(BomberFlights, KnownBomberOnTheFixedSeed) {
  AiWorld w;
  BomberAndEscortOnly(w);
  w.G().GFriendlySquadCounts = {1, 1};
  drav::aiflights::OtherFriendlyBomberFlights(w.c, w.form);
  const std::string unit =
      "<Unit ID=\"957%\" Type=\"DH4_SQ1\" PilotFirstName=\"British\" PilotLastName=\"Airman\" Skill=\"2\" "
      "Morale=\"#\" Payload=\"1\"/>\r\n";
  std::string units;
  const char* morale = "6645";
  for (int i = 0; i < 4; ++i) {
    std::string u = unit;
    u[u.find('%')] = static_cast<char>('0' + i);
    u[u.find('#')] = morale[i];
    units += u;
  }
  EXPECT_EQ(
      w.form.MissionXmlText,
      "<AirFormation ID=\"6000\" Directive=\"strike\" Country=\"Britain\" SquadName=\"57Sqn-C\" Skill=\"2\" "
      "Morale=\"6\" Payload=\"1\" FormType=\"Chevron\" OffsetScaleFactor=\"0.7\">\r\n" +
          units +
          "<Route ID=\"5000\">\r\n"
          "<Waypoint Type=\"turn\" Speed=\"49\" IsWarpable=\"y\" Lat=\"N50*46'30.000&quot;\" "
          "Lon=\"E02*18'10.000&quot;\" Alt=\"500\"/>\r\n"
          "<Waypoint Type=\"altitude\" Speed=\"49\" IsWarpable=\"y\" Lat=\"N50*41'49.2&quot;\" "
          "Lon=\"E2*18'10&quot;\" Alt=\"2084\"/>\r\n"
          "<Waypoint Type=\"SearchBombing\" TargetID=\"FS_Passchendaele\" Speed=\"49\" FormUp=\"waypoint\" "
          "IsWarpable=\"n\" Lat=\"N50*54'18.000&quot;\" Lon=\"E03*02'42.000&quot;\" Alt=\"4169\"/>\r\n"
          "<Waypoint Type=\"turn\" Speed=\"49\" IsWarpable=\"n\" Lat=\"N50*48'22.32&quot;\" "
          "Lon=\"E2*20'2.32&quot;\" Alt=\"3127\"/>\r\n"
          "<Waypoint Type=\"landing\" Speed=\"49\" IsWarpable=\"n\" Lat=\"N50*46'30.000&quot;\" "
          "Lon=\"E02*18'10.000&quot;\" Alt=\"3127\"/>\r\n"
          "</Route>\r\n</AirFormation>\r\n");
  EXPECT_EQ(
      w.form.FriendlySquadsDeployed.Entry(1),
      "57Sqn;20;DH4_SQ1;Number of machines:4;Clairmarais;AirStart; From 'OtherFriendlyBomberFlights'; Start "
      "Over Home Field at Altitude:500");
  EXPECT_EQ(w.form.GeneratorLogText,
            "\r\nFriendly Bomber Flight 57Sqn Flying DH4 Flying out of Clairmarais in Flanders is Bombing "
            "CentralPowers "
            "FrontSectors (Bombing) FS_Passchendaele 4 Aircraft. Slot2. (Squad Main Activites: "
            "Bombing,Bombing,Reccy). "
            "(Mission Dist: 45 Squads Max Range: 80 Distance from CoOps: 23mi. at 13678 feet.)");
}

}  // namespace
}  // namespace aitest
