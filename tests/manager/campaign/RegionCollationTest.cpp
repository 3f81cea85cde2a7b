// The region collations on small hand-built worlds: validity windows, the ranges of the two lists,
// the side's rules, the entry's converted values, index files with gaps, and the failure report.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "CollationWorld.h"
#include "manager/globals/GlobalVars.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::collation_world;
using drav::records::Side;
namespace fs = std::filesystem;

namespace {

class RegionCollationTest : public ::testing::Test, public drav::collation_world::CollationWorld {};

TEST_F(RegionCollationTest, ValidityWindowsPickTheRecordOfTheDate) {
  struct Case {
    const char* from;
    const char* to;
    bool listed;
  } cases[] = {
      {"16;6;1917", "31;12;1917", false},  // starts the day after
      {"15;6;1917", "31;12;1917", true},   // starts that day
      {"1;1;1917", "14;6;1917", false},    // ended the day before
      {"1;1;1917", "15;6;1917", true},     // ends that day
      {"1;1;1917", "31;6;1917", true},     // June has 30 days: the 31st is cut, still after the 15th
  };
  for (const Case& c : cases) {
    Period p;
    p.from = c.from;
    p.to = c.to;
    Squadron("Sq", {p});
    Write("BritainFighterSquadrons.txt", {"1", "Sq"});
    Friendly();
    EXPECT_EQ(Region().size(), c.listed ? 1u : 0u) << c.from << "-" << c.to;
  }

  // A first period that has ended hands over to the second.
  Period first, second;
  first.to = "1;3;1917";
  second.from = "2;3;1917";
  second.display = "Second";
  Squadron("Sq", {first, second});
  Friendly();
  ASSERT_EQ(Region().size(), 1u);
  EXPECT_EQ(G().GFriendlyRegionSquads[1].displayName, "Second");
}

TEST_F(RegionCollationTest, DistanceDecidesTheLists) {
  struct Case {
    const char* field;
    bool region, local;
  } cases[] = {
      {"Far400", false, false}, {"Far399", true, false}, {"Field1", true, true}, {"Centre", false, false}};
  for (const Case& c : cases) {
    Period p;
    p.airbase = c.field;
    Squadron("Sq", {p});
    Write("BritainFighterSquadrons.txt", {"1", "Sq"});
    Friendly();
    EXPECT_EQ(Region().size(), c.region ? 1u : 0u) << c.field;
    EXPECT_EQ(Local().size(), c.local ? 1u : 0u) << c.field;
  }
  // 350 miles: both lists.
  Fields({{"At350", 350}});
  Period p;
  p.airbase = "At350";
  Squadron("Sq", {p});
  Friendly();
  EXPECT_EQ(Region(), Names{"Sq"});
  EXPECT_EQ(Local(), Names{"Sq"});
  EXPECT_EQ(G().GFriendlyLocalSquads[1].distance, 350);
}

TEST_F(RegionCollationTest, StatusAndActivityRules) {
  struct Case {
    const char *status, *activity, *reach, *bottom, *top, *craft;
    bool listed;
  } cases[] = {
      {"Squadron Working Up", "High", "350", "3000", "10000", "Camel", false},
      {"forming up", "High", "350", "3000", "10000", "Camel", false},
      {"Operational : Move", "High", "350", "3000", "10000", "Camel", false},
      {"Operational", "None", "350", "3000", "10000", "Camel", false},
      {"Operational", "High", "05", "100", "300", "Camel", false},
      {"Operational", "High", "05", "100", "3000", "Camel", true},
      {"Operational", "High", "350", "3000", "10000", "Broken", false},
  };
  Write("BritainFighterSquadrons.txt", {"1", "Sq"});
  for (const Case& c : cases) {
    Period p;
    p.status = c.status;
    p.activity = c.activity;
    p.reach = c.reach;
    p.bottom = c.bottom;
    p.top = c.top;
    p.craft = c.craft;
    Squadron("Sq", {p});
    SquadronFieldsByHand(G()).GCraftTypeUsable = -1;
    Friendly();
    EXPECT_EQ(Region().size(), c.listed ? 1u : 0u) << c.status << "/" << c.activity << "/" << c.craft;
  }
}

TEST_F(RegionCollationTest, EntryConvertsRangeAndAltitudes) {
  struct Case {
    const char *reach, *bottom, *top;
    double range, altBottom, altTop;
  } cases[] = {
      {"0", "3000", "900", 25, 914, 2400},       // 274.3 m is not above 300
      {"1500", "900", "10000", 800, 800, 3048},  // 10000 ft = 3048 m
      {"350", "30000", "30000", 350, 800, 4800},
  };
  Write("BritainFighterSquadrons.txt", {"1", "Sq"});
  for (const Case& c : cases) {
    Period p;
    p.reach = c.reach;
    p.bottom = c.bottom;
    p.top = c.top;
    Squadron("Sq", {p});
    Friendly();
    ASSERT_EQ(Region().size(), 1u);
    const RegionSquadEntry& e = G().GFriendlyRegionSquads[1];
    EXPECT_EQ(e.range, c.range) << c.reach;
    EXPECT_EQ(e.altBottom, c.altBottom) << c.bottom;
    EXPECT_EQ(e.altTop, c.altTop) << c.top;
    EXPECT_EQ(e.nation, "Britain");
    EXPECT_EQ(e.homeField, "Home Field1");
    EXPECT_EQ(e.craft[1], "Camel");
    EXPECT_EQ(e.aceCraft[1], "Camel_AC1");
    EXPECT_EQ(e.aces[1], "101");
    EXPECT_EQ(e.aces[2], "Null");
    EXPECT_EQ(e.distance, 60);
    EXPECT_EQ(e.moraleTrend, "fair");
  }
}

TEST_F(RegionCollationTest, SidesWalkTheirNationsWithTheirRules) {
  Squadron("Brit", {Period{}});
  Squadron("French", {Period{}});
  Period england;
  england.region = "England";
  Squadron("HomeSq", {england});
  Squadron("Jasta", {Period{}});
  Write("BritainFighterSquadrons.txt", {"3", "Brit", "", "HomeSq"});  // the empty line is skipped
  Write("FranceBomberSquadrons.txt", {"1", "French"});
  Write("GermanyFighterSquadrons.txt", {"1", "Jasta"});
  Write("BritainHome DefenceSquadrons.txt", {"1", "HomeSq"});

  SquadronFieldsByHand(G()).GPlayerSquadron = "Brit";  // the player's own squadron is not his neighbour
  Friendly();
  EXPECT_EQ(Region(), Names{"French"});
  EXPECT_TRUE(std::find(t_.log->lines.begin(), t_.log->lines.end(),
                        "Number of Friendly Squads in Player Region = 1") != t_.log->lines.end());

  // A German player's enemies: the Allied files; "England" only with a second machine type, and
  // then the British home-defence file is read last.
  G().SetPlayerNation("Germany");
  drav::world::EnemyNationHandOver(G()).Nation("Britain");
  drav::records::GetEnemySquadrons(t_.ctx, {t_.G(), t_.G(), t_.G().World()}, checks_);
  EXPECT_EQ(Listed(G().GEnemyRegionSquads, G().GEnemySquadsInRegion[0]), (Names{"Brit", "French"}));
  SquadronFieldsByHand(G()).GSquadronSecondType = -1;
  drav::records::GetEnemySquadrons(t_.ctx, {t_.G(), t_.G(), t_.G().World()}, checks_);
  EXPECT_EQ(Listed(G().GEnemyRegionSquads, G().GEnemySquadsInRegion[0]),
            (Names{"Brit", "HomeSq", "French", "HomeSq"}));

  // A player based in Germany sees only friendly squadrons of the region "Germany".
  G().SetPlayerNation("Britain");
  SquadronFieldsByHand(G()).GPlayerRegion = "Germany";
  Friendly();
  EXPECT_TRUE(Region().empty());
}

TEST_F(RegionCollationTest, MissingMarkerEndsTheCollationNamingTheFile) {
  Squadron("Good", {Period{}});
  Squadron("Bad", {Period{}}, false);
  Write("BritainFighterSquadrons.txt", {"2", "Good", "Bad"});
  Friendly();
  EXPECT_EQ(G().GSquadDataError, -1);
  EXPECT_EQ(t_.dialogs->Last().text,
            "Error resolving Friendly Squads in Player Region: C:\\Data\\Squadrons\\Bad.txt");
  EXPECT_EQ(Region(), Names{"Good"});  // what was listed stays
  for (const auto& line : t_.log->lines) EXPECT_EQ(line.rfind("Number of Friendly", 0), std::string::npos);
}

TEST_F(RegionCollationTest, AirfieldLookUp) {
  EXPECT_TRUE(drav::records::FieldData(t_.ctx, t_.G(), "Field1", "France", "Flanders"));
  EXPECT_EQ(G().GFieldDataLat, "N51*00'00.000");
  EXPECT_FALSE(drav::records::FieldData(t_.ctx, t_.G(), "Nowhere", "Germany", "Flanders"));
  EXPECT_TRUE(t_.dialogs->Shown().empty());
  // A missing file tells the user and counts as not found.
  EXPECT_FALSE(drav::records::FieldData(t_.ctx, t_.G(), "Field1", "Germany", "Alsace"));
  ASSERT_EQ(t_.dialogs->Shown().size(), 2u);
  EXPECT_EQ(t_.dialogs->Shown()[0].text.rfind("Field Data File Error EOR Check = ", 0), 0u);
}

}  // namespace
