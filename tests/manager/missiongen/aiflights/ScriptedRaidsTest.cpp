// The raids of the day's AI script over a small scrambled world: a heavy-bomber squadron's history,
// the German aircraft records (a Gotha and an airship), two airfield lists and the English towns.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "manager/app/MissionGenReads.h"
#include "manager/missiongen/aiflights/ScriptedRaids.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "support/FlightWriters.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/StartupByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

namespace drav::aiflights {
namespace {

namespace fs = std::filesystem;

class NoAces : public world::WorldNeighbours {
 public:
  void GetAceCraft(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

// The raid world: the plain fixture files with the scrambled ones (made by the scramble tool at
// build time) laid over them, under the campaign data folder "C:\World\".
struct RaidWorld {
  ScratchFolder drive{"aiflights-raid"};
  TestAppContext t{drive.Path()};
  world::BriefFormVars wf;
  world::DeployedCraftLedger ledger;
  NoAces nb;
  world::MissionWorld world = MissionWorldOf(t.ctx, wf, ledger, nb);
  missiongen::RegionFilters filters;
  AIFlightDay day;
  AIFlightContext c{t.ctx,
                    world,
                    wf,
                    ledger,
                    filters,
                    day,
                    drav::testing::NoAIFlightServices(),
                    nullptr,
                    AIFlightReadsOf(t.G()),
                    world.AiFlightOut()};
  missiongen::MissionForm form;
  AIScriptValues script;
  std::deque<float> draws;
  std::vector<std::string> skinCopies;

  RaidWorld() {
    const fs::path root = drive.Path() / "World";
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(fs::path(DRAV_AIFLIGHTS_FIXTURES) / "raid", root, options);
    fs::copy(fs::path(DRAV_AIFLIGHTS_SCRAMBLED) / "raid", root, options);
    world.SetDrawSource([this] {
      if (draws.empty()) return 0.5f;
      const float v = draws.front();
      draws.pop_front();
      return v;
    });
    c.services.CopyEnemySquadSkin = [this] {
      skinCopies.push_back(t.G().World().GEnemySquadName + "|" + t.G().World().GPlayerCraftModel);
    };

    GlobalVars& g = t.G();
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\World\\";
    g.SetCampaignDate(1917, 6, 13);
    g.SetPlayerNation("Britain");
    drav::world::EnemyNationHandOver(g).Nation("Germany");
    drav::world::AIScriptHandOver(g).Base("Germany", "England");
    drav::world::AIScriptHandOver(g).Craft("GothaG5");
    g.AddInstalledCraft("GothaG5");
    SquadronFieldsByHand(g).GAIAltitudeSafetyOther = 10;
    drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleA = 5;
    drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleB = 7;
    drav::startup::StartupFieldsByHand(g).GAIRouteOffset = 0.07;
    drav::startup::StartupFieldsByHand(g).GCircleFieldFactor = 0.04;
    drav::startup::StartupFieldsByHand(g).GMissionStartWaypoint = "takeoff";

    // A Gotha raid on London by air, over Chatham on the way home.
    script.GAIScriptSquads = {"Kagohl3"};
    script.GAIScriptSquadCount = 1;
    script.GAIScriptActivity = "Raid on London";
    script.GAIScriptDirective = "Bombing";
    script.GAIScriptStart = "Air";
    script.GAIScriptStartLat = "N51*20'0";
    script.GAIScriptStartLon = "E2*30'0";
    script.GAIScriptTargetSide = "Britain";
    script.GAIScriptTargetFile = "Towns";
    script.GAIScriptTargetName = "London";
    script.GAIScriptSecondary = "TN_Chatham";
    script.GAIScriptMachines = "5";
    script.GAIScriptAltitude = "3658";
  }

  void Run() { SetupMissionAIScriptFlights(c, form, script); }

  // The formation lines of the mission text, without line ends.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    std::string::size_type at = 0;
    const std::string& text = form.MissionXmlText;
    while (at < text.size()) {
      const auto end = text.find("\r\n", at);
      out.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return out;
  }
  std::vector<std::string> Log() const { return t.log->lines; }
};

std::string Unit(int id, const std::string& type, const std::string& last, int skill, int morale,
                 int payload) {
  return "<Unit ID=\"" + std::to_string(id) + "\" Type=\"" + type +
         "\" PilotFirstName=\"German\" PilotLastName=\"" + last + "\" Skill=\"" + std::to_string(skill) +
         "\" Morale=\"" + std::to_string(morale) + "\" Payload=\"" + std::to_string(payload) + "\"/>";
}

std::string Wp(const std::string& type, const std::string& speed, const std::string& warp,
               const std::string& lat, const std::string& lon, int alt) {
  return "<Waypoint Type=\"" + type + "\" Speed=\"" + speed + "\" IsWarpable=\"" + warp + "\" Lat=\"" + lat +
         "&quot;\" Lon=\"" + lon + "&quot;\" Alt=\"" + std::to_string(alt) + "\"/>";
}

std::string Bombing(const std::string& speed, const std::string& lat, const std::string& lon, int alt) {
  return "<Waypoint Type=\"SearchBombing\" Speed=\"" + speed +
         "\" FormUp=\"waypoint\" IsWarpable=\"y\" Lat=\"" + lat + "&quot;\" Lon=\"" + lon +
         "&quot;\" Alt=\"" + std::to_string(alt) + "\" TargetID=\"|static\" Time=\"0:20\" Passes=\"1\"/>";
}

TEST(ScriptedRaidRules, SidesNationalitiesManningAndShapes) {
  EXPECT_TRUE(ScriptFlightsFriendly("Germany", "Germany"));
  EXPECT_TRUE(ScriptFlightsFriendly("France", "Britain"));
  EXPECT_FALSE(ScriptFlightsFriendly("Britain", "Germany"));
  EXPECT_FALSE(ScriptFlightsFriendly("Germany", "USA"));

  struct Crew {
    const char *player, *squadron, *word;
  };
  for (const Crew& c : {Crew{"Britain", "Esc 18", "German"}, Crew{"Germany", "No. 216 Squadron", "British"},
                        Crew{"Germany", "Esc BR 66", "French"}, Crew{"Germany", "20th Aero", "American"},
                        Crew{"Germany", "Esc 2nd", "American"}})
    EXPECT_EQ(ScriptPilotNationality(c.player, c.squadron), c.word) << c.squadron;

  struct Manning {
    const char* craft;
    int machines, units;
    const char* last;
  };
  for (const Manning& m : {Manning{"DH4_SQ2", 4, 4, "Airman"}, Manning{"zeppelin_L30", 3, 1, "Zeppelin Q"},
                           Manning{"GothaG5_SQ1", 5, 5, "Gotha Q"},
                           Manning{"HPo400_SQ1", 2, 2, "Handley Page Q"}, Manning{"Big_Gotha", 5, 0, ""}}) {
    const ScriptManning got = ScriptUnits(m.craft, "Q", m.machines);
    EXPECT_EQ(got.units, m.units) << m.craft;
    EXPECT_EQ(got.lastName, m.last) << m.craft;
  }

  struct Shape {
    const char *craft, *role, *scale, *form;
    bool heavy;
  };
  for (const Shape& s : {Shape{"Camel_SQ1", "Fighter", "0.5", "Vee", false},
                         Shape{"DH4_SQ1", "Reconnaissance", "0.7", "Vee", false},
                         Shape{"GothaG5_SQ1", "Bomber", "0.9", "HeavyBomberChevron", true},
                         Shape{"HPO400_SQ2", "Fighter", "0.7", "HeavyBomberChevron", true},
                         Shape{"Zeppelin_L30", "Bomber", "1.5", "Vee", true}}) {
    const ScriptFormationShape got = ScriptFormation(s.craft, s.role, "Vee", 5, 7);
    EXPECT_EQ(got.offsetScale, s.scale) << s.craft;
    EXPECT_EQ(got.formType, s.form) << s.craft;
    EXPECT_EQ(got.heavy, s.heavy) << s.craft;
  }
}

TEST(ScriptedRaid, GothaRaidFliesItsBombingRunsAndCrossesTheChannelHome) {
  RaidWorld w;
  w.draws = {0.5f};  // formation morale: nearest(0.5 x 3 + 5) = 6
  w.Run();

  std::vector<std::string> expected{
      "<AirFormation ID=\"6000\" Directive=\"Bombing\" Country=\"Germany\" SquadName=\"Kagohl3-A\" "
      "Skill=\"3\" "
      "Morale=\"6\" Payload=\"6\" FormType=\"HeavyBomberChevron\" OffsetScaleFactor=\"0.9\">"};
  for (int id = 9570; id <= 9574; ++id) expected.push_back(Unit(id, "GothaG5_SQ1", "Gotha Kagohl3", 3, 9, 6));
  const int a = 3758;  // script altitude 3658 and the first step of 100
  const std::vector<std::string> route{
      "<Route ID=\"5000\">",
      Wp("turn", "80", "y", "N51*20'43.2", "E2*30'43.2", a),  // first air-start point
      Wp("turn", "80", "y", "N51*27'17", "W0*10'48", a),      // run-in, London
      Bombing("80", "N51*30'26.000", "W0*7'39.000", a),
      Wp("SearchEnd", "80", "y", "N51*33'35", "W0*4'30", a),
      Wp("turn", "80", "y", "N51*19'39", "E0*28'3", a),  // run-in, Chatham
      Bombing("80", "N51*22'48.000", "E0*31'12.000", a),
      Wp("SearchEnd", "80", "y", "N51*25'57", "E0*34'21", a),
      Wp("turn", "80", "y", "N51*57'33.287", "E1*13'35.351", a),  // over the Channel coast
      Wp("turn", "80", "n", "N51*2'16.4", "E3*49'36.4", 2818),
      Wp("landing", "80", "n", "N51*0'50.000", "E3*48'10.000", 2818),
      "</Route>",
      "</AirFormation>"};
  expected.insert(expected.end(), route.begin(), route.end());
  EXPECT_EQ(w.Lines(), expected);

  EXPECT_EQ(
      w.form.GeneratorLogText,
      "\r\nScripted Flight Kagohl3 Flying GothaG5 Flying out of Gontrode in Flanders is undertaking a Raid "
      "on London(Bombing) TN_London 5 Aircraft. Squadron Rating is Average - Slot2 Used. (Squad Main "
      "Activites: ). (Mission Dist: 0mi. at 12329 feet.)");
  ASSERT_EQ(w.form.EnemySquadsDeployed.Count(), 1u);
  EXPECT_EQ(w.form.EnemySquadsDeployed.Entry(1),
            "Kagohl3;Gontrode;AirStart; From 'SetupMissionAIScriptFlights'");
  EXPECT_EQ(w.wf.Form().EnemyFlightsDeployedNum, 1);
  EXPECT_EQ(w.ledger.Enemy(), std::vector<std::string>{"GothaG5_SQ1;Kagohl3;AI;Skinable"});
  EXPECT_EQ(w.skinCopies, std::vector<std::string>{"Kagohl3|GothaG5_SQ1"});
  EXPECT_EQ(w.form.Ids, (missiongen::MissionIds{6001, 5001, 9575}));
  EXPECT_TRUE(w.Log().empty());
  EXPECT_EQ(missioncheck::Check("<Mission>\r\n" + w.form.MissionXmlText + "</Mission>\r\n"),
            std::vector<std::string>{});
}

TEST(ScriptedRaid, AirshipTakesOffFromItsFieldAloneAtItsCeiling) {
  RaidWorld w;
  GlobalVars& g = w.t.G();
  drav::world::AIScriptHandOver(g).Craft("Zeppelin_L30");
  drav::world::AIScriptHandOver(g).Airbase("Nordholz");
  SquadronFieldsByHand(g).GFrontDistanceMiles = 60;  // 40 minutes to the front
  w.script.GAIScriptSquads = {"L30"};
  w.script.GAIScriptBaseRegion = "Germany";  // its base lies outside England, the region it raids
  w.script.GAIScriptStart = "Ground";
  w.script.GAIScriptSecondary = "NULL";
  w.script.GAIScriptMachines = "3";
  w.script.GAIScriptAltitude = "3000";
  w.draws = {0.5f, 0.5f, 0.25f};  // formation morale 6; delay 2 + 40 + 1; altitude band 2
  w.Run();

  const int a = 5037;  // the airship's ceiling 4937 and the first step
  const std::vector<std::string> expected{
      "<AirFormation ID=\"6000\" Directive=\"Bombing\" Country=\"Germany\" SquadName=\"L30-A\" Skill=\"2\" "
      "Morale=\"6\" Payload=\"20\" FormType=\"Chevron\" OffsetScaleFactor=\"1.5\">",
      Unit(9570, "Zeppelin_L30", "Zeppelin L30", 2, 6, 20),
      "<Route ID=\"5000\">",
      "<Waypoint Type=\"takeoff\" IsWarpable=\"n\" Lat=\"N53*46'0.000&quot;\" Lon=\"E8*40'0.000&quot;\" "
      "FormUp=\"waypoint\" Time=\"00:43\"/>",
      Wp("turn", "55", "y", "N53*46'0.000", "E8*40'0.000", 700),
      Wp("turn", "55", "y", "N51*27'17", "W0*10'48", a),
      Bombing("55", "N51*30'26.000", "W0*7'39.000", a),
      Wp("SearchEnd", "55", "y", "N51*33'35", "W0*4'30", a),
      Wp("turn", "55", "y", "N51*57'33.287", "E1*13'35.351", a),
      Wp("turn", "55", "n", "N53*47'26.4", "E8*41'26.4", 3778),
      Wp("landing", "55", "n", "N53*46'0.000", "E8*40'0.000", a),  // a ground start lands at a
      "</Route>",
      "</AirFormation>"};
  EXPECT_EQ(w.Lines(), expected);
  EXPECT_NE(w.form.GeneratorLogText.find(" TN_London 3 Aircraft."), std::string::npos);
  EXPECT_EQ(w.script.GAIScriptAltitude, "4937");
  EXPECT_EQ(w.form.EnemySquadsDeployed.Entry(1), "L30;;AirStart; From 'SetupMissionAIScriptFlights'");
  EXPECT_TRUE(w.ledger.Enemy().empty());  // an airship takes no squadron skin slot
}

TEST(ScriptedRaid, OwnSideRaidGoesToTheFriendlyListsAndSkin) {
  RaidWorld w;
  w.t.G().SetPlayerNation("Germany");  // a German raid is then the player's own side
  std::vector<std::string> copies;
  w.c.services.CopyFriendlySquadSkin = [&] {
    copies.push_back(w.t.G().World().GFriendlySquadName + "|" + w.t.G().World().GAIFlightCraftB);
  };
  w.Run();
  ASSERT_EQ(w.form.FriendlySquadsDeployed.Count(), 1u) << ::testing::PrintToString(w.Log());
  EXPECT_EQ(w.form.EnemySquadsDeployed.Count(), 0u);
  EXPECT_EQ(w.ledger.Friendly(), std::vector<std::string>{"GothaG5_SQ1;Kagohl3;AI;Skinable"});
  EXPECT_EQ(copies, std::vector<std::string>{"Kagohl3|GothaG5_SQ1"});
  EXPECT_TRUE(w.skinCopies.empty());
  // A German player's scripted airmen take the Allied words of the squadron's name.
  EXPECT_NE(w.form.MissionXmlText.find("PilotFirstName=\"British\" PilotLastName=\"Gotha Kagohl3\""),
            std::string::npos);
}

TEST(ScriptedRaid, SquadronsFlyAtMostTwiceAndSkippedOnesKeepTheirPlaceAndStep) {
  RaidWorld w;
  // Ten entries of one squadron: the first two fly (A, then B), the rest are refused; only eight
  // are looked at.
  w.script.GAIScriptSquads = std::vector<std::string>(10, "Kagohl3");
  w.script.GAIScriptSquadCount = 10;
  w.script.GAIScriptSecondary = "NoSuchTown";  // not found: no secondary run for any of them
  w.Run();

  EXPECT_EQ(w.script.GAIScriptSquadCount, 8);
  EXPECT_EQ(w.script.GAIScriptSecondary, "NULL");
  const std::string text = w.form.MissionXmlText;
  EXPECT_NE(text.find("SquadName=\"Kagohl3-A\""), std::string::npos);
  EXPECT_NE(text.find("SquadName=\"Kagohl3-B\""), std::string::npos);
  EXPECT_EQ(w.form.EnemySquadsDeployed.Count(), 2u);
  // The second flight starts at the second air-start point, 200 m above the script altitude.
  EXPECT_NE(text.find(Wp("turn", "80", "y", "N51*19'16.8", "E2*29'16.8", 3858)), std::string::npos);
  EXPECT_EQ(w.t.dialogs->Texts(),
            std::vector<std::string>(6, "Squad already deployed twice for this mission: Kagohl3"));
  const auto log = w.Log();
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       "Mission AI Script - Error Squad already Deployed Twice! Skipping This Flight!"),
            6);
  EXPECT_TRUE(missioncheck::Check("<Mission>\r\n" + text + "</Mission>\r\n").empty());
}

TEST(ScriptedRaid, FlightsThatCannotBeFlownLeaveTheMissionAsItWas) {
  struct Case {
    const char* name;
    void (*spoil)(RaidWorld&);
    const char* logLine;
  };
  const Case cases[] = {
      {"target not in the list", [](RaidWorld& w) { w.script.GAIScriptTargetName = "Paris"; },
       "!!Cannot find the script target!: C:\\World\\Targets\\EntenteTownsEngland.txt Paris"},
      {"no machines", [](RaidWorld& w) { w.script.GAIScriptMachines = "0"; },
       "??Scripted Flight Kagohl3 Flying GothaG5_SQ1 would have no aircraft in its formation! Skipping This "
       "Flight!"},
      {"airfield unknown",
       [](RaidWorld& w) {
         drav::world::AIScriptHandOver(w.t.G()).Craft("Zeppelin_L30");
         drav::world::AIScriptHandOver(w.t.G()).Airbase("Nowhere");
       },
       "??Scripted Flight Kagohl3 has no airfield position! Skipping This Flight!"},
      {"no squadron file", [](RaidWorld& w) { w.script.GAIScriptSquads = {"Kagohl9"}; },
       "??Campaign Manager : Script Error Getting Squadron Data from: C:\\World\\Squadrons\\Kagohl9.txt"},
      {"altitude text not a number", [](RaidWorld& w) { w.script.GAIScriptAltitude = "high"; },
       "??No Squadron Aircraft available for Scripted AI Flights at this moment in time!"},
  };
  for (const Case& k : cases) {
    RaidWorld w;
    k.spoil(w);
    w.Run();
    EXPECT_TRUE(w.form.MissionXmlText.empty()) << k.name;
    EXPECT_TRUE(w.form.GeneratorLogText.empty()) << k.name;
    EXPECT_EQ(w.form.Ids, missiongen::MissionIds{}) << k.name;
    EXPECT_EQ(w.form.EnemySquadsDeployed.Count(), 0u) << k.name;
    ASSERT_FALSE(w.Log().empty()) << k.name;
    EXPECT_EQ(w.Log().back(), k.logLine) << k.name;
  }
}

}  // namespace
}  // namespace drav::aiflights
