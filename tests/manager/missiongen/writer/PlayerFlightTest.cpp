#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/app/MissionGenReads.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"
#include "manager/missiongen/writer/PlayerFlight.h"
#include "support/FlightWriters.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::missiongen;

namespace {

FlightBAirman Airman(std::string last, int16_t rank, int16_t isAce = 0, std::string craft = "SE5a") {
  return {"First", std::move(last), 2, 6, 90, 80, 1, rank, std::move(craft), isAce};
}

PlayerFlightValues Values() {
  PlayerFlightValues v;
  v.GPlayerNation = "Britain";
  v.GPlayerSquadron = "No. 56 Squadron";
  v.GHomeField = "Vert Galand";
  v.GSquadronSkill = 0;  // morale 5 whatever the draw
  v.PlayerDirective = "cap";
  v.GPlayerCraft = "SE5a";
  v.GPlayerCraftSimName = "SE5a_Sqd";
  v.GPlayerCraftCruiseSpeed = 95;
  v.GPlayerLoadout = {2, 3};
  v.GCraftLoadoutModelled[2] = -1;
  v.GPlayerSkillLevel = 3;
  v.GPlayerRankNum = 4;
  v.GMissionType = "Offensive Patrol";
  v.GPlayerRole = "Fighter";
  v.FlightB = {Airman("Alpha", 6), Airman("Bravo", 5), Airman("Charlie", 2)};
  v.GFlightBAIPilots = 3;
  v.GPlayerSlotNote = " Slot 1";
  v.Wingman = {"Will", "Wing", 2, 7, "2"};
  v.GSquadronStateRecord = {"", "SE5", "SE5a", "Camel"};
  v.GWingmanTitle = "Wingman";
  v.GTargetAlt = 3000;
  return v;
}

struct FlightRun {
  TestAppContext t;
  missiongen::WriterState writer = WriterStateOf(t.G());
  MissionForm form;
  std::vector<std::string> ledger;
  std::vector<std::string> aceSlots{"AC1", "AC2", "AC3", "AC4", "SQ1", "SQ1"};
  std::size_t nextSlot = 0;
  std::string aiUnitCraft = "Camel_SQ1";
  PlayerFlightServices services;
  PlayerFlightResult result;

  FlightRun() {
    services.AddPlayerFlightCraft = [this](const std::string& model, const std::string&, int16_t, int16_t,
                                           const std::string& kind, const std::string& skin) {
      ledger.push_back(model + ";" + kind + ";" + skin);
    };
    services.PickPlayerFlightAceSlot = [this](const std::string&) { return aceSlots[nextSlot++]; };
    services.WriteRoute = [](FlightBlock& b, MissionForm& f) {
      b.StartWaypoint("takeoff", {"N50*1'0", "E2*1'0"}, true);
      b.PlainWaypoint("landing", "95", false, {"N50*1'0", "E2*1'0"}, 500);
      f.AIFlightStartMode = "GroundStart";
    };
  }
  void Fly(const PlayerFlightValues& v) {
    drav::testing::GiveNoOtherServices(services);
    result = MissionPlayerFlight(t.ctx, writer, form, v, services, aiUnitCraft);
  }

  // "ID:Type:last name" of every unit, in order.
  std::vector<std::string> Units() const {
    std::vector<std::string> out;
    auto doc = missioncheck::Parse("<Mission>" + form.MissionXmlText + "</Mission>");
    for (auto* f = doc->RootElement()->FirstChildElement("AirFormation"); f;
         f = f->NextSiblingElement("AirFormation"))
      for (auto* u = f->FirstChildElement("Unit"); u; u = u->NextSiblingElement("Unit")) {
        const char* last = u->Attribute("PilotLastName");
        out.push_back(std::string(u->Attribute("ID")) + ":" + u->Attribute("Type") + ":" +
                      (last ? last : "PLAYER"));
      }
    return out;
  }
};

}  // namespace

TEST(PlayerFlight, UnitOrderFollowsTheGameplayOptions) {
  struct Case {
    const char* name;
    int16_t inRank, neverLeads;
    std::string missionType;
    bool wingman;
    std::vector<std::string> units;
  } cases[] = {
      {"player first",
       0,
       0,
       "Offensive Patrol",
       true,
       {"9570:SE5a_Sqd:PLAYER", "9571:SE5a_SQ1:Wing", "9572:SE5a_SQ1:Alpha", "9573:SE5a_SQ1:Bravo",
        "9574:SE5a_SQ1:Charlie"}},
      {"by rank",
       -1,
       0,
       "Offensive Patrol",
       true,
       {"9570:SE5a_SQ1:Alpha", "9571:SE5a_SQ1:Bravo", "9572:SE5a_Sqd:PLAYER", "9573:SE5a_SQ1:Wing *Wingman* ",
        "9574:SE5a_SQ1:Charlie"}},
      {"never leads",
       0,
       -1,
       "Offensive Patrol",
       false,
       {"9570:SE5a_SQ1:Alpha", "9571:SE5a_SQ1:Bravo", "9572:SE5a_SQ1:Charlie", "9573:SE5a_Sqd:PLAYER"}},
      {"lone wolf", 0, 0, "Lone Wolf Mission", true, {"9570:SE5a_Sqd:PLAYER"}},
  };
  for (const Case& c : cases) {
    PlayerFlightValues v = Values();
    v.GPlayerInRank = c.inRank;
    v.GPlayerNeverLeads = c.neverLeads;
    v.GMissionType = c.missionType;
    v.WingmanFlies = c.wingman;
    FlightRun run;
    run.Fly(v);
    EXPECT_EQ(run.Units(), c.units) << c.name;
    EXPECT_EQ(run.t.G().World().GNextEventAdvance, 0);
  }
  PlayerFlightValues equal = Values();  // of equal rank the player is the junior: after his equal
  equal.GPlayerInRank = -1;
  equal.GPlayerRankNum = 6;
  FlightRun run;
  run.Fly(equal);
  EXPECT_EQ(run.Units().at(1), "9571:SE5a_Sqd:PLAYER");
}

TEST(PlayerFlight, FormationLineListsAndResults) {
  PlayerFlightValues v = Values();
  v.GFlightBCanBomb = -1;
  v.WingmanFlies = true;
  v.GPlayerRole = "Bomber";
  v.FlightB[0].Morale = 9;
  FlightRun run;
  run.Fly(v);
  const std::string& text = run.form.MissionXmlText;
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "<AirFormation ID=\"6000\" Directive=\"cap\" Country=\"Britain\" SquadName=\"No. 56 Squadron-B\" "
            "Skill=\"0\" Morale=\"5\" Payload=\"0\" FormType=\"Chevron\" OffsetScaleFactor=\"0.7\">");
  EXPECT_NE(
      text.find(
          "<Unit ID=\"9570\" Type=\"SE5a_Sqd\" IsPlayer=\"y\" Payload=\"2\" Skill=\"3\" AmmoPct=\"100\" "
          "FuelPct=\"100\"/>"),
      std::string::npos);
  EXPECT_NE(
      text.find(
          "PilotLastName=\"Wing\" Skill=\"2\" Morale=\"7\" FuelPct=\"100\" AmmoPct=\"100\" Payload=\"3\""),
      std::string::npos);
  EXPECT_NE(text.find("PilotLastName=\"Alpha\" Skill=\"2\" Morale=\"10\""),
            std::string::npos);  // 9 + 2, capped
  EXPECT_NE(text.find("PilotLastName=\"Bravo\" Skill=\"2\" Morale=\"8\""), std::string::npos);
  EXPECT_EQ(run.result.CrewMoraleBonus, 2);
  EXPECT_EQ(run.result.PlayerPayload, 2);
  EXPECT_EQ(run.result.GEscortSpeed, 95);
  EXPECT_EQ(run.result.MissionAltitude, 3000);
  EXPECT_EQ(run.result.PlayerFlightText, text);
  EXPECT_EQ(run.form.Ids, (MissionIds{6001, 5001, 9575}));
  EXPECT_EQ(run.form.FriendlySquadsDeployed.Entry(1),
            "No. 56 Squadron;0;Vert Galand;GroundStart; From 'MissionPlayerFlight'");
  EXPECT_EQ(run.form.GeneratorLogText, "\r\nPlayer Flight: No. 56 Squadron. 3 Aircraft. Slot 1  .");
  EXPECT_EQ(run.ledger.front(), "SE5a_Sqd;Player;Skinable");
  EXPECT_EQ(run.ledger[1], "SE5a_SQ1;AI;Skinable");  // the wingman flies slot 2's machine

  for (auto change : {+[](PlayerFlightValues& p) { p.GPlayerLoadout[0] = 3; },  // no visual model
                      +[](PlayerFlightValues& p) { p.GCarryNotebook = -1; }}) {
    PlayerFlightValues p = Values();
    change(p);
    FlightRun r;
    r.Fly(p);
    EXPECT_EQ(r.result.PlayerPayload, 0);
  }
}

TEST(PlayerFlight, AcesTakeTheirSlotsAndAreListed) {
  PlayerFlightValues v = Values();
  v.FlightB = {Airman("McCudden", 6, -1), Airman("Mannock", 6, -1, "SE5"), Airman("Bravo", 5)};
  v.GFlightBAces = 2;
  v.GFlightBAIPilots = 1;
  v.AceSkill = 3;
  FlightRun run;
  run.aceSlots = {"AC1", "SQ1"};
  run.Fly(v);
  const auto units = run.Units();
  EXPECT_EQ(units[1], "9571:SE5a_AC1:McCudden (HA)");
  EXPECT_EQ(units[2], "9572:SE5_SQ1:Mannock (HA)");  // no ace slot left: the squadron model of his type
  EXPECT_EQ(run.ledger[1], "SE5a_AC1;Ace;Skinable");
  EXPECT_EQ(run.ledger[2], "SE5_SQ1;Ace;Not Skinable");
  EXPECT_EQ(run.ledger[3], "SE5_SQ1;AI;Skinable");
  ASSERT_EQ(run.form.FriendlyAcesDeployed.Count(), 2u);
  EXPECT_EQ(run.form.FriendlyAcesDeployed.Entry(1),
            "No. 56 Squadron;SE5a_AC1;First;McCudden; From 'Mission B-Flight'");
  const std::string& text = run.form.MissionXmlText;
  EXPECT_NE(text.find("PilotLastName=\"McCudden (HA)\" Skill=\"3\" Morale=\""), std::string::npos);

  FlightRun fresh;  // no AI machine written yet: the ace flies the squadron model, not skinnable
  fresh.aiUnitCraft.clear();
  fresh.Fly(v);
  EXPECT_EQ(fresh.Units()[1], "9571:SE5a_SQ1:McCudden (HA)");
  EXPECT_EQ(fresh.ledger[1], "SE5a_SQ1;AI;Not Skinable");

  PlayerFlightValues byRank = v;
  byRank.GPlayerInRank = -1;
  FlightRun ranked;
  ranked.Fly(byRank);
  EXPECT_EQ(ranked.form.FriendlyAcesDeployed.Entry(1),
            "No. 56 Squadron;SE5a_AC1;First;McCudden; From 'Player-Mission-Flight'");
}

TEST(PlayerFlight, AFailureLeavesNothingOfTheFlight) {
  PlayerFlightValues v = Values();
  v.WingmanFlies = true;
  v.Wingman.CraftSlot = "4";
  FlightRun run;
  run.form.MissionXmlText = "head\r\n";
  run.form.Ids.NextUnitId = 9600;
  run.Fly(v);
  EXPECT_EQ(run.form.MissionXmlText, "head\r\n");
  EXPECT_EQ(run.form.Ids.NextUnitId, 9600);
  EXPECT_EQ(run.form.FriendlySquadsDeployed.Count(), 0u);
  EXPECT_EQ(run.t.G().World().GNextEventAdvance, -1);
  EXPECT_EQ(run.t.dialogs->Texts(), std::vector<std::string>{"Fatal error setting up player flight"});
  EXPECT_EQ(run.t.log->lines, std::vector<std::string>{"??Fatal error setting up player flight!!!!!"});
  EXPECT_NE(run.form.GeneratorLogText.find("Player Flight: "), std::string::npos);  // the log line stays

  FlightRun companion;  // a failing companion flight takes the player's formation with it
  companion.services.WriteCompanionFlight = [](MissionForm& f) {
    FlightBlock b(f.Ids, {"escort", "Britain", "x", "A", 2, 5, 0, "Chevron", "0.5"});
    b.BeginRoute();
    b.PatternWaypoint("\"circle\"", "90", false, {"N50*1'0", "E2*1'0"}, 500);
  };
  companion.Fly(Values());
  EXPECT_TRUE(companion.form.MissionXmlText.empty());
  EXPECT_EQ(companion.t.G().World().GNextEventAdvance, -1);
}
