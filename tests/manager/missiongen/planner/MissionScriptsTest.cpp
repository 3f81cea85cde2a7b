// The historical scripts of the day: scrambled record files under "Scripts\", matched by date,
// service type, squadron, aircraft and region.

#include <gtest/gtest.h>

#include <map>

#include "PlannerFixture.h"
#include "manager/globals/GlobalVars.h"
#include "support/RosterPutBack.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::planner {
namespace {

using Lines = std::map<int, std::string>;

// A script record of 34 lines (0..32, the last "EOR") with the given lines set.
std::vector<std::string> Record(const Lines& set) {
  std::vector<std::string> r(34, "x");
  r[33] = "EOR";
  for (const auto& [k, v] : set) r[k] = v;
  return r;
}

Lines PlayerLines(const std::string& day, const std::string& service) {
  return {{2, "Bomb the yards at Roulers"},
          {3, "Germany"},
          {4, "Flanders"},
          {5, "No. 56 Squadron;No. 60 Squadron"},
          {6, day},
          {7, "4"},
          {8, "1917"},
          {9, "06h30"},
          {10, "Railyard Attack"},
          {11, "Railyards"},
          {12, "ROUL1"},
          {16, "SE5a"},
          {18, "3"},
          {19, "4"},
          {20, service}};
}

Lines AILines(const std::string& region) {
  return {{1, "Gotha raid"},
          {2, "Intercept the raid"},
          {3, "Germany"},
          {4, region},
          {5, "Kagohl 3;;Kasta 13"},
          {6, "12"},
          {7, "4"},
          {8, "1917"},
          {9, "11h05"},
          {10, "Intercept"},
          {11, "Towns"},
          {12, "LOND1"},
          {13, "Bombing"},
          {14, "Air"},
          {15, "N51*10'00.000;E002*00'00.000"},
          {16, "GothaGV"},
          {18, "6"},
          {19, "Britain"},
          {20, "Fighter"},
          {21, "4000"},
          {29, "Flanders"},
          {30, "Gontrode"},
          {31, "NULL"}};
}

struct ScriptHarness : PlannerHarness {
  explicit ScriptHarness(const std::string& name) : PlannerHarness(name) {
    GlobalVars& g = G();
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerRegion = "North";
    SquadronFieldsByHand(g).GPlayerRole = "Fighter";
    SquadronFieldsByHand(g).GPlayerSquadron = "No. 56 Squadron";
    g.SetPlayerCraft("SE5a");
    g.SetCampaignDate(1917, 4, 12);
    g.SetCampaignTime(9, 0);
  }
  void WriteScript(const std::string& base, const std::vector<std::vector<std::string>>& records,
                   const std::string& marker = "") {
    WriteScrambledRecords("Scripts/" + base + ".txt", base, records, marker);
  }
};

TEST(MissionScripts, PlayerScriptFirstMatchingRecordSetsTheDay) {
  ScriptHarness h("player_script");
  GlobalVars& g = h.G();
  // A record of another day, then the day's record (its "HomeDefence" counts as a fighter script).
  h.WriteScript("PlayerBritainNorth1917",
                {Record(PlayerLines("11", "Fighter")), Record(PlayerLines("12", "HomeDefence"))});
  h.planner.PlayerScriptCheck();
  EXPECT_EQ(g.Plan().GScriptFlightSizes, -1);
  EXPECT_EQ(g.Career().GCampaignHour, 6);
  EXPECT_EQ(g.Career().GCampaignMinute, 30);
  EXPECT_EQ(g.Plan().GPlayerScriptMissionType, "Railyard Attack");
  EXPECT_EQ(g.Plan().GPlayerScriptTargetKind, "Railyards");
  EXPECT_EQ(g.Plan().GPlayerScriptTargetName, "ROUL1");
  EXPECT_EQ(g.Plan().GPlayerScriptTargetRegion, "Flanders");
  EXPECT_EQ(h.form.TargetRegion, "Flanders");
  EXPECT_EQ(g.Plan().GScriptFlightAPilots, "3");
  EXPECT_EQ(g.Plan().GScriptFlightBPilots, "4");
  EXPECT_NE(std::find(h.t.log->lines.begin(), h.t.log->lines.end(),
                      " Scripted Player Function exists in Player Region - Setting player time to:06h30"),
            h.t.log->lines.end());
}

TEST(MissionScripts, PlayerScriptRefusals) {
  struct Case {
    const char* what;
    Lines change;
    std::string region;
    int16_t active;
  };
  const std::vector<Case> cases{
      {"another squadron first", {{5, "No. 60 Squadron;No. 56 Squadron"}}, "North", 0},
      {"an empty squadron line applies to all", {{5, ""}}, "North", -1},
      {"another aircraft", {{16, "Camel"}}, "North", 0},
      {"a HomeDefence script never fits a home-defence squadron", {{20, "HomeDefence"}}, "England", 0},
  };
  for (const Case& c : cases) {
    ScriptHarness h("player_refusal");
    SquadronFieldsByHand(h.G()).GPlayerRegion = c.region;
    Lines lines = PlayerLines("12", "Fighter");
    for (const auto& [k, v] : c.change) lines[k] = v;
    // A second record that would fit is never looked at.
    h.WriteScript("PlayerBritain" + c.region + "1917", {Record(lines), Record(PlayerLines("12", "Fighter"))});
    h.planner.PlayerScriptCheck();
    EXPECT_EQ(h.G().Plan().GScriptFlightSizes, c.active) << c.what;
    EXPECT_EQ(h.G().Career().GCampaignHour, c.active == -1 ? 6 : 9) << c.what;
  }
}

TEST(MissionScripts, AIScriptTakesTheRaid) {
  ScriptHarness h("ai_script");
  GlobalVars& g = h.G();
  h.WriteScript("AINorth1917", {Record(AILines("South")), Record(AILines("North"))});
  // The first record of the day names another region: no script, although the second would fit.
  h.planner.AIScriptCheck();
  EXPECT_EQ(g.Plan().GAIScriptActive, 0);
  EXPECT_EQ(g.Career().GCampaignHour, 9);

  h.WriteScript("AINorth1917", {Record(AILines("North"))});
  h.planner.AIScriptCheck();
  EXPECT_EQ(g.Plan().GAIScriptActive, -1);
  EXPECT_EQ(g.Plan().GAIScriptSquadronCount, 2);
  EXPECT_EQ(g.Plan().GAIScriptSquadrons[0], "Kagohl 3");
  EXPECT_EQ(g.Plan().GAIScriptSquadrons[2], "Kasta 13");
  EXPECT_EQ(g.Plan().GAIScriptStartLat, "N51*10'00.000");
  EXPECT_EQ(g.Plan().GAIScriptStartLon, "E002*00'00.000");
  EXPECT_EQ(g.Plan().GAIScriptAltitude, "1219");
  EXPECT_EQ(g.World().GAIScriptCraft, "GothaGV");
  EXPECT_EQ(g.Plan().GAIScriptBaseField, "Gontrode");
  EXPECT_EQ(g.World().GAIScriptAirbaseID, "Gontrode");
  EXPECT_EQ(g.Plan().GAIScriptSecondTargetName, "NULL");
  EXPECT_EQ(g.Career().GCampaignHour, 11);
  EXPECT_EQ(g.Career().GCampaignMinute, 5);

  // "air" in lower case takes no start position.
  Lines lower = AILines("North");
  lower[14] = "air";
  lower[15] = "N50*00'00.000;E003*00'00.000";
  h.WriteScript("AINorth1917", {Record(lower)});
  h.planner.AIScriptCheck();
  EXPECT_EQ(g.Plan().GAIScriptStartLat, "N51*10'00.000");
}

TEST(MissionScripts, MissingFileAndDataErrors) {
  {
    ScriptHarness h("no_script");
    h.planner.PlayerScriptCheck();
    h.planner.AIScriptCheck();
    EXPECT_EQ(h.G().Plan().GScriptFlightSizes, 0);
    EXPECT_EQ(h.G().Plan().GAIScriptActive, 0);
    EXPECT_EQ(h.G().World().GNextEventAdvance, 0);
    EXPECT_EQ(h.G().Career().GCampaignHour, 9);
  }
  struct Case {
    const char* what;
    bool ai;
    int line;
    std::string value;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"end line with a blank", false, 33, "EOR ", "Player Script Data Check File Error EOR Check = EOR "},
      {"a day that is no number", false, 6, "twelve", "Player Script Data Check File Error EOR Check = EOR"},
      {"AI end line", true, 33, "EOF", "AI Script Data Check File Error EOR Check = EOF"},
      {"AI altitude that is no number", true, 21, "high", "AI Script Data Check File Error EOR Check = EOR"},
  };
  for (const Case& c : cases) {
    ScriptHarness h("script_error");
    Lines lines = c.ai ? AILines("North") : PlayerLines("12", "Fighter");
    lines[c.line] = c.value;
    std::vector<std::string> record = Record(lines);
    record[c.line] = c.value;
    h.WriteScript(c.ai ? "AINorth1917" : "PlayerBritainNorth1917", {record});
    c.ai ? h.planner.AIScriptCheck() : h.planner.PlayerScriptCheck();
    EXPECT_EQ(h.G().World().GNextEventAdvance, -1) << c.what;
    ASSERT_FALSE(h.t.dialogs->Shown().empty()) << c.what;
    EXPECT_EQ(h.t.dialogs->Shown().back().text, c.expected) << c.what;
  }
  // A file without the marker is refused; the message quotes the last end line any reader of the
  // form read.
  ScriptHarness h("script_marker");
  h.form.RecordEndLine = "EOR";
  h.WriteScript("PlayerBritainNorth1917", {Record(PlayerLines("12", "Fighter"))}, "Someone else's file");
  h.planner.PlayerScriptCheck();
  EXPECT_EQ(h.G().World().GNextEventAdvance, -1);
  EXPECT_EQ(h.G().Plan().GScriptFlightSizes, 0);
  ASSERT_EQ(h.t.dialogs->Shown().size(), 1u);
  EXPECT_EQ(h.t.dialogs->Shown()[0].text, "Player Script Data Check File Error EOR Check = EOR");
  EXPECT_EQ(h.t.log->lines.back(), "Player Script Data Check File Error EOR Check = EOR");
}

TEST(MissionScripts, BombingScriptGivesBothFlightsTheirLoadout) {
  ScriptHarness h("script_loadout");
  GlobalVars& g = h.G();
  g.RestoreMissionType("Bombing Enemy Front Lines");
  SquadronFieldsByHand(g).GCraftSeats = "Two Seater";
  SquadronFieldsByHand(g).GFlightASeats = "Two Seater";
  PutBackRoster(g, [&](auto& r) {
    r.GFlightAFlies = -1;
    r.GFlightSize = {2, 2};
    r.GFlightAIsAce[2] = -1;
    r.GFlightAAceIndex[2] = 1;
  });
  SquadronFieldsByHand(g).GSquadAceCraftLoadoutA[1] = 4;
  PutBackRoster(g, [&](auto& r) { r.GFlightACraftSlot[1] = 2; });
  SquadronFieldsByHand(g).GSlotCraftLoadoutA[2] = 3;
  g.KeepLoadoutA(2);
  SquadronFieldsByHand(g).GCraftLoadouts[2] = "12 x 20lb";
  g.ChooseCraft("DH4");
  h.WriteScript("PlayerBritainNorth1917", {Record(PlayerLines("12", "Fighter"))});
  h.planner.PlayerScriptCheck();
  ASSERT_EQ(g.Plan().GScriptFlightSizes, -1);
  EXPECT_EQ(g.Plan().GPlayerLoadout[0], 2);
  EXPECT_EQ(g.Plan().GFlightLoadouts[2], 2);
  EXPECT_EQ(g.Plan().GFlightAPayload[1], 3);
  EXPECT_EQ(g.Plan().GFlightAPayload[2], 4);
  EXPECT_EQ(h.form.LoadoutNote, "DH4  Loadout: 12 x 20lb");
  EXPECT_EQ(h.form.SpecialLoadoutSet, -1);

  // With flight B unable to bomb, no loadout changes; the time is still set.
  ScriptHarness k("script_noload");
  k.G().RestoreMissionType("Bombing Enemy Front Lines");
  SquadronFieldsByHand(k.G()).GCraftSeats = "Two Seater";
  PutBackRoster(k.G(), [&](auto& r) { r.GFlightBCanBomb = 0; });
  k.G().KeepLoadoutA(2);
  k.form.LoadoutLabelCaption = "as before";
  k.WriteScript("PlayerBritainNorth1917", {Record(PlayerLines("12", "Fighter"))});
  k.planner.PlayerScriptCheck();
  EXPECT_EQ(k.G().Plan().GPlayerLoadout[0], 0);
  EXPECT_EQ(k.form.LoadoutLabelCaption, "as before");
  EXPECT_EQ(k.G().Career().GCampaignHour, 6);
}

}  // namespace
}  // namespace drav::planner
