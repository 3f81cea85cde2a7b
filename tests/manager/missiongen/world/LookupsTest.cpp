// Aircraft data, airfield, ace and script look-ups on small hand-built files.

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "manager/globals/GlobalVars.h"
#include "manager/records/RecordFields.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TargetOnFile.h"
#include "support/WorldByHand.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::world {
namespace {

using Lines = std::vector<std::string>;

// A nation's aircraft record: model, ceiling, loadouts, second altitude, role, cruise speeds.
Lines Aircraft(const std::string& model, const std::string& ceiling, const std::string& loadoutA,
               const std::string& second, const std::string& role, const std::string& cruise,
               const std::string& cruiseAlt, const std::string& last = "EOR") {
  Lines r(records::aircraft_field::kRecordLines, "Null");
  r[records::aircraft_field::kModel] = model;
  r[records::aircraft_field::kCeilingFeet] = ceiling;
  r[records::aircraft_field::Loadout(1)] = loadoutA;
  r[records::aircraft_field::Loadout(2)] = "Null";
  r[records::aircraft_field::kGuns] = "1;0";
  r[records::aircraft_field::kSecondAltFeet] = second;
  r[records::aircraft_field::kRole] = role;
  r[records::aircraft_field::kCruiseSpeedMps] = cruise;
  r[records::aircraft_field::kStallSpeedMps] = cruiseAlt;
  r[records::aircraft_field::kEndOfRecord] = last;
  return r;
}

Lines File(const std::vector<Lines>& records, int linesPerRecord) {
  Lines f{std::to_string(records.size()), std::to_string(linesPerRecord)};
  for (const auto& r : records) f.insert(f.end(), r.begin(), r.end());
  return f;
}

class LookupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalVars& g = h.G();
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\World\\";
    g.SetPlayerNation("France");
    drav::world::EnemyNationHandOver(g).Nation("Germany");
    SquadronFieldsByHand(g).GAIAltitudeSafetyFighter = 10;
    SquadronFieldsByHand(g).GAIAltitudeSafetyOther = 20;
  }
  void Write(const std::string& rel, const Lines& lines, const std::string& base = {}) {
    WorldHarness::WriteWorldFile(driveC.Path(), rel, lines, base);
  }
  void WriteAircraft(const std::string& nation, const std::vector<Lines>& records) {
    Write(nation + "Aircraft.txt", File(records, 32), nation + "Aircraft");
  }
  std::vector<std::string> Boxes() const { return h.t.dialogs->Texts(); }

  ScratchFolder driveC{"worldsvc-lookups"};
  WorldHarness h{driveC.Path()};
};

TEST_F(LookupsTest, AircraftDataTakesTheRecordsValues) {
  WriteAircraft("Germany", {Aircraft("AlbatrosD5", "16000", "1;Bombs", "15000", "Fighter", "90", "70")});
  h.world.EnemyAircraftData("AlbatrosD5_SQ2");
  const GlobalVars& g = h.G();
  EXPECT_EQ(g.World().GEnemyCraftDataError, 0);
  EXPECT_EQ(g.World().GAIAltitudeMetres, 4115);  // 15000 ft = 4572 m, less 10 per cent
  EXPECT_EQ(g.World().GAICruiseSpeedSlow, 68);   // 67.5 to even
  EXPECT_EQ(g.World().GAICruiseSpeed, 90);
  EXPECT_EQ(g.World().GAICruiseSpeedAlt, 70);
  EXPECT_EQ(g.World().GAICraftRole, "Fighter");
  EXPECT_EQ(g.World().GAICraftHasLoadoutA, -1);
  EXPECT_EQ(g.World().GAICraftLoadoutA, 1);
  EXPECT_EQ(g.World().GAIBomberCount[0], 1);
}

TEST_F(LookupsTest, AircraftDataSearchesTheAlliedNationsInTurnAndAppliesTheModifier) {
  WriteAircraft("France", {Aircraft("Spad7", "16000", "Null", "15000", "Fighter", "90", "70")});
  WriteAircraft("Britain", {Aircraft("Camel", "19000", "NULL", "16000", "Fighter", "90", "48")});
  WriteAircraft("USA", {Aircraft("SE5a", "19500", "null", "17000", "Bomber", "95", "52")});
  SquadronFieldsByHand(h.G()).GCraftCruiseSpeedModifier = 10;
  h.world.FriendlyAircraftData("se5A_ac1");  // a suffix in any letter case
  const GlobalVars& g = h.G();
  EXPECT_EQ(g.World().GFriendlyCraftDataError, 0);
  EXPECT_EQ(g.World().GAICruiseSpeed, 105);  // 9.5 rounds to 10
  EXPECT_EQ(g.World().GAICruiseSpeedSlow, 71);
  EXPECT_EQ(g.World().GAICraftHasLoadoutA, 0);
  EXPECT_EQ(g.World().GAIAltitudeMetres, 4146);  // 17000 ft less the bombers' 20 per cent

  // Not in any file: the run-log line and the flag, no box.
  WriteAircraft("Belgium", {Aircraft("Sopwith", "1", "Null", "1", "Fighter", "1", "1")});
  h.world.FriendlyAircraftData("Nieuport17_SQ1");
  EXPECT_EQ(g.World().GFriendlyCraftDataError, -1);
  EXPECT_EQ(h.t.log->lines.back(), "!!Friendly Craft Data Not Found: Nieuport17 (Nieuport17_SQ1)");
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LookupsTest, AircraftRecordWithoutItsEndKeepsItsValuesWithoutTheModifier) {
  WriteAircraft("Germany", {Aircraft("FokkerD7", "20000", "Null", "19000", "Fighter", "95", "50", "EOR ")});
  SquadronFieldsByHand(h.G()).GCraftCruiseSpeedModifier = 10;
  h.world.EnemyAircraftData("FokkerD7_SQ1");
  EXPECT_EQ(h.G().World().GEnemyCraftDataError, -1);
  EXPECT_EQ(h.G().World().GAICruiseSpeed, 95);
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{"Enemy Aircraft Data File Error EOR Check = EOR  Record Number 1",
                                      "FokkerD7 C:\\World\\GermanyAircraft.txt Total Records: 1 Lines "
                                      "Per Record: 32"}));
}

TEST_F(LookupsTest, AirfieldLookUpTakesTheFirstExactMatch) {
  auto field = [](const std::string& id, const std::string& lat, const std::string& end = "EOR") {
    return Lines{id + " Field", id, lat, "E2*0'0", lat + "2", "E2*0'02", "N0*0'0", "E0*0'0", end};
  };
  Write("Targets/CentralPowersAirfieldsFlanders.txt",
        File({field("A", "N50*1'0", "bad"), field("B", "N50*2'0"), field("C", "N50*3'0"),
              field("C", "N50*4'0"), field("c", "N50*5'0")},
             9));
  GlobalVars& g = h.G();
  PilotFieldsByHand(g).GAirfieldsFilePrefix = "CentralPowers";
  drav::world::WorldFieldsByHand(g).GEnemySquadRegion = "Flanders";
  drav::world::WorldFieldsByHand(g).GEnemySquadAirbaseID = "C";
  h.world.OtherEnemyFieldData();
  EXPECT_EQ(h.form.Form().OtherEnemyFieldNotFound, 0);
  EXPECT_EQ(h.form.Form().OtherEnemyFieldLat, "N50*3'0");
  EXPECT_EQ(h.form.Form().OtherEnemyFieldLat2, "N50*3'02");

  drav::world::WorldFieldsByHand(g).GEnemySquadAirbaseID =
      "D";  // letter case counts: "c" is not "C", and no "D" at all
  h.world.OtherEnemyFieldData();
  EXPECT_EQ(h.form.Form().OtherEnemyFieldNotFound, -1);
  EXPECT_EQ(h.form.Form().OtherEnemyFieldLat, "N50*3'0");
  EXPECT_TRUE(Boxes().empty());

  drav::world::WorldFieldsByHand(g).GEnemySquadAirbaseID = "A";  // the matching record lacks its end line
  h.world.OtherEnemyFieldData();
  EXPECT_EQ(h.form.Form().OtherEnemyFieldNotFound, -1);
  EXPECT_EQ(Boxes().front(), "Other Enemy Field Data File Error EOR Check = bad Record Number 1");

  drav::world::AIScriptHandOver(g).Base(
      "Germany", g.World().GAIScriptRegion);  // the script's field: a missing list gives the two boxes
  drav::world::WorldFieldsByHand(g).GScriptSquadRegion = "Germany";
  h.t.dialogs->Clear();
  h.world.ScriptFieldData();
  EXPECT_EQ(h.form.Form().ScriptFieldNotFound, -1);
  EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(LookupsTest, LivingAcesAndTheirOwnCraft) {
  auto ace = [](const std::string& id, const std::string& last, const std::string& day,
                const std::string& month, const std::string& year) {
    Lines r(records::ace_field::kRecordLines, "Null");
    r[records::ace_field::kNumber] = id;
    r[records::ace_field::kFirstName] = "Hans";
    r[records::ace_field::kLastName] = last;
    r[records::ace_field::kDeathDay] = day;
    r[records::ace_field::kDeathMonth] = month;
    r[records::ace_field::kDeathYear] = year;
    r[records::ace_field::kKillFile] = last + "Kill.TXT";
    r[records::ace_field::kEndOfRecord] = "EOR";
    return r;
  };
  Lines aces = File({ace("G1", "Dead", "15", "8", "1917"), ace("G2", "Alive", "16", "8", "1917"),
                     ace("G3", "Ever", "xx", "0", "0")},
                    18);
  aces.push_back("EOF");
  Write("GermanyTopAces.txt", aces);
  WriteAircraft("Germany", {Aircraft("AlbatrosD5", "16000", "Null", "15000", "Fighter", "90", "70"),
                            Aircraft("Gotha", "16000", "Null", "15000", "Bomber", "80", "50")});
  GlobalVars& g = h.G();
  SquadronFieldsByHand(g).GAllAcesOn = 0;
  g.SetCampaignDate(1917, 8, 15);
  drav::world::WorldFieldsByHand(g).GEnemySquadRole = "Fighter";
  drav::world::WorldFieldsByHand(g).GEnemySquadAceCraft = "AlbatrosD3_AC1";
  drav::world::WorldFieldsByHand(g).GEnemyAceCount = 4;
  drav::world::WorldFieldsByHand(g).GEnemyAceIDs = {"", "G1", "G2", "G9", "G3"};
  h.nb.craft["G2"] = {"Albatros D.V", "AlbatrosD5", "AlbatrosD5_Alive"};
  h.nb.craft["G3"] = {"Gotha G.V", "Gotha", "Spare"};
  h.world.GetEnemyAcesNames();

  EXPECT_EQ(g.World().GEnemyAceCount, 2);
  EXPECT_EQ(g.World().GEnemyAceLastNames[1], "Alive");
  EXPECT_EQ(g.World().GEnemyAceCraft[1], "AlbatrosD5");
  EXPECT_EQ(g.World().GEnemyAceSkins[1], "AlbatrosD5_Alive");
  EXPECT_EQ(g.World().GEnemyAceLastNames[2], "Ever");
  EXPECT_EQ(g.World().GEnemyAceCraft[2], "AlbatrosD3_AC1");  // a bomber does not fit a fighter squadron
  EXPECT_EQ(g.World().GEnemyAceSkins[2], "");
  EXPECT_EQ(g.World().GEnemyAceStatus[3], "");
  EXPECT_EQ(h.nb.calls, (std::vector<std::string>{"G2|Hans|Alive|Alive", "G3|Hans|Ever|Ever"}));
  EXPECT_EQ(h.t.log->lines,
            (std::vector<std::string>{
                "Non Critical Error: Enemy Ace Found in Aces Database but is Now Dead: Germany : G1",
                "!!Specific Ace Craft From Ace Craft File Invalid Role!!- NOT USED!!: MissionBrief "
                "GetEnemyAceNames "
                ": Ace Number 2 Ace:Hans Ever Ace Craft:Gotha"}));
  // The next flight's aces: the dead ace is passed over again, but logged only the once.
  h.t.log->lines.clear();
  drav::world::WorldFieldsByHand(g).GEnemyAceCount = 4;
  drav::world::WorldFieldsByHand(g).GEnemyAceIDs = {"", "G1", "G2", "G9", "G3"};
  h.world.GetEnemyAcesNames();
  EXPECT_EQ(g.World().GEnemyAceCount, 2);
  EXPECT_EQ(std::count_if(h.t.log->lines.begin(), h.t.log->lines.end(),
                          [](const std::string& l) { return l.find("Now Dead") != std::string::npos; }),
            0);
}

// A squadron's record lists its aces for the whole of its period; an ace whose service line names
// the squadron flies for it only within his spells with it.
TEST_F(LookupsTest, AcesFlyForTheSquadronOnlyWithinTheirServiceWithIt) {
  auto ace = [](const std::string& id, const std::string& last, const std::string& service) {
    Lines r(records::ace_field::kRecordLines, "Null");
    r[records::ace_field::kNumber] = id;
    r[records::ace_field::kFirstName] = "William";
    r[records::ace_field::kLastName] = last;
    r[records::ace_field::kDeathDay] = "1";
    r[records::ace_field::kDeathMonth] = "1";
    r[records::ace_field::kDeathYear] = "1919";
    r[records::ace_field::kKillFile] = last + "Kill.txt";
    r[records::ace_field::kService] = service;
    r[records::ace_field::kEndOfRecord] = "EOR";
    return r;
  };
  Lines aces =
      File({ace("B1", "Joined", "Service: 60Sqn 17/3/1917-27/8/1917; 85Sqn 22/5/1918-19/6/1918 (commanding)"),
            ace("B2", "Back", "Service: 60Sqn 1/8/1916-1/10/1916; 60Sqn 1/11/1916-31/10/1917 (not known)"),
            ace("B3", "Elsewhere", "Service: 1Sqn 31/10/1917-3/8/1918"), ace("B4", "Unsaid", "Null")},
           18);
  aces.push_back("EOF");
  Write("GermanyTopAces.txt", aces);
  GlobalVars& g = h.G();
  SquadronFieldsByHand(g).GAllAcesOn = 0;
  drav::world::WorldFieldsByHand(g).GEnemySquadRole = "Fighter";
  drav::world::WorldFieldsByHand(g).GEnemySquadAceCraft = "Nieuport17_AC1";
  drav::world::WorldFieldsByHand(g).GEnemySquadName = "60sqn";
  const struct {
    int year, month, day;
    std::vector<std::string> flying;
  } cases[] = {
      {1917, 1, 1, {"Back", "Elsewhere", "Unsaid"}},             // before the first joined
      {1917, 3, 16, {"Back", "Elsewhere", "Unsaid"}},            // the day before he joined
      {1917, 3, 17, {"Joined", "Back", "Elsewhere", "Unsaid"}},  // the day he joined
      {1916, 10, 15, {"Elsewhere", "Unsaid"}},                   // between two spells with it
      {1917, 8, 28, {"Back", "Elsewhere", "Unsaid"}},            // the day after he left
  };
  for (const auto& c : cases) {
    g.SetCampaignDate(c.year, c.month, c.day);
    drav::world::WorldFieldsByHand(g).GEnemyAceCount = 4;
    drav::world::WorldFieldsByHand(g).GEnemyAceIDs = {"", "B1", "B2", "B3", "B4"};
    h.world.GetEnemyAcesNames();
    std::vector<std::string> flying;
    for (int k = 1; k <= g.World().GEnemyAceCount; ++k)
      flying.push_back(g.World().GEnemyAceLastNames[static_cast<std::size_t>(k)]);
    EXPECT_EQ(flying, c.flying) << c.day << "/" << c.month << "/" << c.year;
  }
  EXPECT_EQ(
      std::count_if(h.t.log->lines.begin(), h.t.log->lines.end(),
                    [](const std::string& l) {
                      return l ==
                             "Non Critical Error: Enemy Ace Not With 60sqn on this Date by his Service: "
                             "Germany : B1";
                    }),
      1);
}

TEST_F(LookupsTest, MissingAcesFileIsFatalEvenForAnEmptyList) {
  drav::world::WorldFieldsByHand(h.G()).GFriendlyAceCount = 0;
  h.world.GetFriendlyAcesNames();
  EXPECT_EQ(h.G().Shell().GCriticalFileError, -1);
  ASSERT_EQ(h.t.log->lines.size(), 1u);
  EXPECT_EQ(h.t.log->lines[0].rfind(
                "!!!! FATAL ERROR!: MissionBrief GetFriendlyAcesNames : Friendly Aces Data File "
                "Error EOR Check = ",
                0),
            0u);
  EXPECT_EQ(Boxes().back(),
            " Fatal error reading file from MissionBrief (FriendlyAce) : C:\\World\\FranceAces.txt ");
}

TEST_F(LookupsTest, ScriptTargetsBySideAndMatchingRule) {
  auto target = [](const std::string& id, const std::string& lat, const std::string& end = "EOR") {
    drav::testing::TargetOnFile t;
    t.name = id + " name", t.id = id, t.lat = lat, t.lon = "E3*0'0";
    t.nation = "Germany", t.nationality = "German", t.battles = "Battle", t.end = end;
    return t;
  };
  Write("Targets/CentralPowersTownsFlanders.txt",
        drav::testing::TargetList({target("TN_Lille", "N50*37'50"), target("TN_Courtrai", "N50*49'40")}));
  Write("Targets/EntenteTownsFlanders.txt",
        drav::testing::TargetList({target("TN_Bad", "N50*0'0", "EOF?"), target("TN_StOmer", "N50*45'0")}));
  GlobalVars& g = h.G();

  h.world.FindScriptTarget("Germany", "Flanders", "Towns", "courtrai");  // part of the name, any case
  EXPECT_EQ(h.form.Form().ScriptTargetNotFound, 0);
  EXPECT_EQ(h.form.Form().ScriptTargetID, "TN_Courtrai");

  h.world.FindScriptSecondaryTarget("Germany", "Flanders", "Towns", "TN_lille");  // the whole name, exactly
  EXPECT_EQ(h.form.Form().ScriptSecondaryTargetNotFound, -1);
  EXPECT_EQ(h.t.log->lines.back(),
            "!!Cannot find the script secondary target!: C:\\World\\Targets\\CentralPowersTownsFlanders.txt "
            "TN_lille");

  h.world.FindPlayerScriptTarget("Germany", "Flanders", "Towns", "TN_Lille");
  EXPECT_EQ(g.Career().GMissionTargetName, "TN_Lille name");
  EXPECT_EQ(g.World().GTargetLat, "N50*37'50");
  EXPECT_EQ(g.Career().GFlightTargetLat, "N50*37'50");
  EXPECT_EQ(g.World().GTargetBattleTag, "Battle");
  EXPECT_EQ(h.form.Form().PlayerTargetID, "TN_Lille");

  // A damaged record before the target stops the mission build.
  h.world.FindPlayerScriptTarget("France", "Flanders", "Towns", "TN_StOmer");
  EXPECT_EQ(g.World().GNextEventAdvance, -1);
  EXPECT_EQ(g.World().GTargetLat, "N50*37'50");
  EXPECT_EQ(Boxes(),
            std::vector<std::string>{"Player Mission Script Find Target File Error EOR Check = EOF?"});
}

}  // namespace
}  // namespace drav::world
