// The enlistment battle table: the four built-in battles and those of a hand-built scrambled order
// of battle and of the shipped one.

#include <gtest/gtest.h>

#include <iterator>

#include "FinderWorld.h"
#include "manager/squadrons/BattleList.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::squadrons;

namespace {

using finder_world::OOBFile;
using finder_world::OOBRecord;

struct BattleFixture : ::testing::Test {
  ScratchFolder drive;
  TestAppContext app{drive.Path()};
  void SetUp() override { ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\World\\"; }
  BattleTable Load(const std::vector<OOBRecord>& records) {
    drive.Write("World/VRTWW1OOB.txt", OOBFile(records));
    return GetOOBBattles(app.ctx);
  }
  std::vector<std::string> Titles(const BattleTable& t) {
    std::vector<std::string> titles;
    for (const EnlistBattle& b : t.battles) titles.push_back(b.name);
    return titles;
  }
};

const std::vector<std::string> kBuiltIn{"Defend England", "Bombing raids against England/France",
                                        "The Fokker Scourge", "Bloody April"};

TEST(BattleDate, DayMonthNameYear) {
  EXPECT_EQ(FormatBattleDate(1917, 7, 1), "1 July 1917");
  EXPECT_EQ(FormatBattleDate(1916, 1, 1), "1 January 1916");
  EXPECT_EQ(FormatBattleDate(1918, 12, 31), "31 December 1918");
  EXPECT_EQ(FormatBattleDate(1917, 13, 1), "1  1917");
  EXPECT_EQ(FormatBattleDate(1917, 0, 5), "5  1917");
}

TEST_F(BattleFixture, WithoutTheOrderOfBattleTheBuiltInBattlesStay) {
  const BattleTable t = GetOOBBattles(app.ctx);
  EXPECT_EQ(Titles(t), kBuiltIn);
  EXPECT_FALSE(t.complete);
  EXPECT_EQ(app.dialogs->Texts(), std::vector<std::string>{"Get OOBBattles OOB error!! Record num:0"});
  const EnlistBattle& blitz = t.battles[0];
  EXPECT_EQ(blitz.map, "Blitz");
  EXPECT_EQ(blitz.key, "DefendEngland");
  EXPECT_EQ(blitz.date, "1 January 1916");
  EXPECT_EQ(blitz.roles, "Home Defence");
  EXPECT_EQ(t.battles[1].aircraft, "Gotha GIV");
  EXPECT_EQ(t.battles[1].date, "1 July 1917");
  EXPECT_EQ(t.battles[2].nations, "Britain,France;Germany;Belgium");
  EXPECT_EQ(t.battles[3].regions, "Flanders,Bloody April");
  for (const EnlistBattle& b : t.battles) EXPECT_TRUE(b.lat[0].empty()) << b.name;
}

TEST_F(BattleFixture, TheOrderOfBattlesOwnBattlesFollow) {
  const BattleTable t = Load({
      {1, 8, 1914, "Mons"},  // before 1915
      {1, 5, 1915, "None"},  // names no battle
      {1, 5, 1915, "NULL"},  // names no battle
      {9, 4, 1917, "Arras",
       "N50*17'00.000,E2*46'00.000;N50*20'00.000,E2*50'00.000;N50*25'00.000,E2*55'00.000",
       "Flanders,Arras;Marne,Vimy;Verdun,Scarpe"},
      {10, 4, 1917, "Arras"},        // a title already listed
      {1, 6, 1917, "Bloody April"},  // the built-in title
      {31, 7, 1917, "Passchendaele"},
  });
  std::vector<std::string> expected = kBuiltIn;
  expected.insert(expected.end(), {"Arras", "Passchendaele"});
  EXPECT_EQ(Titles(t), expected);
  EXPECT_TRUE(t.complete);
  EXPECT_TRUE(app.dialogs->Shown().empty());
  const EnlistBattle& arras = t.battles[4];
  EXPECT_EQ(arras.date, "9 April 1917");
  EXPECT_EQ(arras.day, 9);
  EXPECT_EQ(arras.map, "ArrasKey");
  EXPECT_EQ(arras.key, "ArrasKey");
  EXPECT_EQ(arras.description, "About Arras");
  EXPECT_EQ(arras.regions, "Flanders,Arras;Marne,Vimy;Verdun,Scarpe");
  EXPECT_EQ(arras.nations, "Britain;Germany");
  EXPECT_EQ(arras.roles, "Fighter,Recce/Bomber");
  EXPECT_EQ(arras.aircraft, "Any");
  EXPECT_EQ(arras.lat[2], "N50*25'00.000");
  EXPECT_EQ(arras.lon[2], "E2*55'00.000");
  EXPECT_TRUE(arras.lat[3].empty());
  EXPECT_EQ(t.battles[5].lat[0], "N50*30'00.000");
}

TEST_F(BattleFixture, ADamagedRecordKeepsTheBattlesBeforeIt) {
  struct Case {
    const char* name;
    OOBRecord bad;
  } cases[] = {
      {"a record not closed",
       {1, 6, 1917, "Messines", "N50*30'00.000,E2*40'00.000", "Flanders,Ypres", "EOX"}},
      {"a position without its comma", {1, 6, 1917, "Messines", "N50*30'00.000;E2*40'00.000"}},
      {"five positions", {1, 6, 1917, "Messines", "a,b;a,b;a,b;a,b;a,b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.dialogs->Clear();
    const BattleTable t = Load({{9, 4, 1917, "Arras"}, c.bad, {31, 7, 1917, "Passchendaele"}});
    std::vector<std::string> expected = kBuiltIn;
    expected.push_back("Arras");
    EXPECT_EQ(Titles(t), expected);
    EXPECT_FALSE(t.complete);
    EXPECT_EQ(app.dialogs->Texts(), std::vector<std::string>{"Get OOBBattles OOB error!! Record num:2"});
  }
}

TEST_F(BattleFixture, TheTableHoldsThirtyBattles) {
  std::vector<OOBRecord> records;
  for (int i = 1; i <= 27; ++i) records.push_back({1, 1, 1916, "Battle " + std::to_string(i)});
  const BattleTable t = Load(records);
  ASSERT_EQ(t.battles.size(), kMaxBattles);
  EXPECT_EQ(t.battles.back().name, "Battle 26");
  EXPECT_FALSE(t.complete);
  EXPECT_EQ(app.dialogs->Texts(), std::vector<std::string>{"Get OOBBattles OOB error!! Record num:27"});
}

}  // namespace

// The shipped order of battle, scrambled as the data build stores it, names its own battles after
// the built-in ones, each dated on its first day and placed in a region squadrons are based in.
TEST_F(BattleFixture, TheSampleOrderOfBattleNamesItsBattles) {
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/data/campaign/VRTWW1OOB.txt", std::ios::binary);
  const std::string plain((std::istreambuf_iterator<char>(in)), {});
  const ScrambleResult r = EncodeFile(
      plain, ScrambledKind::kRecord, "VRTWW1OOB",
      ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
  ASSERT_TRUE(r.ok) << r.reason;
  drive.Write("World/VRTWW1OOB.txt", r.bytes);
  const BattleTable t = GetOOBBattles(app.ctx);
  EXPECT_TRUE(t.complete);
  EXPECT_TRUE(app.dialogs->Texts().empty());
  std::vector<std::string> titles = kBuiltIn;
  for (const char* title :
       {"Battle of the Somme", "Battle of Arras", "Battle of Messines", "Third Battle of Ypres",
        "Battle of Cambrai", "Operation Michael", "Battle of the Lys", "Final Advance"})
    titles.push_back(title);
  EXPECT_EQ(Titles(t), titles);
  const EnlistBattle& somme = t.battles.at(4);
  EXPECT_EQ(somme.date, "1 July 1916");
  EXPECT_EQ(somme.regions, "Flanders,Battle of the Somme");
  EXPECT_EQ(somme.nations, "Britain;Germany");
  EXPECT_EQ(somme.key, "Somme");
  EXPECT_FALSE(somme.lat[0].empty());
  EXPECT_EQ(t.battles.at(7).date, "31 July 1917");
}
