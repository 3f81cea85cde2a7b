#include <gtest/gtest.h>

#include <filesystem>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/campaign/SquadronTransfer.h"
#include "manager/records/SquadronField.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

namespace drav::campaign {
namespace {

namespace squadron_field = records::squadron_field;

TEST(SquadronTransfer, TheTypicalComplementStepsTowardTheNationsNumber) {
  struct Case {
    const char* nation;
    const char* role;
    bool secondType;
    CampaignDate date;
    int16_t stored, expected;
  };
  const Case cases[] = {
      {"Germany", "Fighter", false, {1, 3, 1918}, 3, 11},  // below the floor: set, then left
      {"Germany", "Fighter", false, {1, 3, 1918}, 12, 11},
      {"Germany", "Fighter", false, {1, 3, 1918}, 9, 10},
      {"Germany", "Escort", false, {30, 9, 1916}, 7, 6},
      {"Germany", "Escort", false, {1, 10, 1916}, 7, 8},
      {"Germany", "Bomber", false, {1, 6, 1918}, 7, 8},
      {"Britain", "Bomber", false, {1, 6, 1917}, 10, 11},
      {"Britain", "Fighter", false, {31, 12, 1916}, 4, 9},
      {"Britain", "GroundAttack", false, {1, 1, 1918}, 14, 15},
      {"France", "Fighter", false, {28, 2, 1917}, 6, 5},
      {"Belgium", "Fighter", false, {1, 3, 1917}, 6, 7},
      {"France", "Recce", false, {1, 7, 1917}, 10, 9},
      {"France", "Fighter", false, {1, 7, 1917}, 13, 14},
      {"USA", "Fighter", false, {1, 7, 1918}, 14, 15},
  };
  for (const Case& c : cases) {
    const auto typical = TypicalComplementOf(c.nation, c.role, c.secondType, c.date);
    ASSERT_TRUE(typical) << c.nation << " " << c.role;
    EXPECT_EQ(StepComplement(c.stored, *typical), c.expected) << c.nation << " " << c.role << " " << c.stored;
  }
  EXPECT_FALSE(TypicalComplementOf("Britain", "Recce", true, {1, 1, 1917}))
      << "a second type is not adjusted";
  EXPECT_FALSE(TypicalComplementOf("Britain", "HeavyBomber", false, {1, 1, 1917}));
  EXPECT_FALSE(TypicalComplementOf("Russia", "Fighter", false, {1, 1, 1917}));
}

TEST(SquadronTransfer, APeriodsLastDaysTakeTheNextPeriodsData) {
  const std::tuple<CampaignDate, const char*, bool> cases[] = {
      {{30, 12, 1914}, "1914", false},   {{31, 12, 1914}, "1915", true},
      {{31, 12, 1915}, "1916", true},    {{29, 5, 1916}, "1916", false},
      {{30, 5, 1916}, "1916+6", true},   {{1, 6, 1916}, "1916+6", false},
      {{31, 5, 1917}, "1917+6", true},   {{31, 1, 1918}, "1918+2", true},
      {{30, 3, 1918}, "1918+2", false},  {{30, 12, 1916}, "1916+6", false},
      {{31, 12, 1916}, "1917", true},    {{31, 12, 1917}, "1918", true},
      {{31, 3, 1918}, "1918+4", true},   {{30, 5, 1918}, "1918+4", false},
      {{31, 5, 1918}, "1918+6", true},   {{31, 8, 1918}, "1918+9", true},
      {{31, 10, 1918}, "1918+11", true}, {{31, 12, 1918}, "1918+11", false},
  };
  for (const auto& [date, period, moving] : cases) {
    const TransferPeriod p = TransferPeriodOf(date);
    EXPECT_EQ(p.period, period) << date.day << "/" << date.month << "/" << date.year;
    EXPECT_EQ(p.frontlinesMoving, moving) << date.day << "/" << date.month << "/" << date.year;
  }
}

// A squadron at Bailleul whose history moves it on the day after 3 June 1917, and the period's
// airfield file with the new field. Positions are whole minutes of arc apart (a minute is a mile).
struct TransferWorld {
  ScratchFolder scratch{"transfer"};
  TestAppContext t{scratch.Path()};
  GlobalVars& g = t.G();
  struct Shown {
    std::string heading, text, kind;
  };
  std::vector<Shown> notices;
  SquadronTransfer transfer{t.ctx,
                            {t.G(), t.G(), t.G(), t.G(), t.G()},
                            [this](const std::string& h, const std::string& x, const std::string& k) {
                              notices.push_back({h, x, k});
                            }};

  TransferWorld() {
    g.SetInstallFolder("C:\\Sim"), ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\",
                                   g.SetSceneryStore("C:\\Scenery");
    SquadronFieldsByHand(g).GPlayerSquadron = "56Sqn", g.SetPlayerNation("Britain"),
    SquadronFieldsByHand(g).GPlayerAlliance = "Entente";
    SquadronFieldsByHand(g).GPlayerRegion = "Flanders", SquadronFieldsByHand(g).GHomeAirbaseID = "Bailleul";
    SquadronFieldsByHand(g).GCoordLat = "N50*00'00.000", SquadronFieldsByHand(g).GCoordLon = "E2*00'00.000";
    g.SetCampaignDate(1917, 6, 3);
  }
  struct Record {
    const char* display;
    const char* id;
    const char* region;
    CampaignDate from, to;
  };
  void History(const std::vector<Record>& records, const char* lastLine = "EOR") {
    // Short records, cut after the region: the check reads no later field.
    constexpr int kLines = squadron_field::kRegion + 2;
    std::string text = std::to_string(records.size()) + "\r\n" + std::to_string(kLines) + "\r\n";
    for (const Record& r : records) {
      std::vector<std::string> lines(kLines, "x");
      lines[squadron_field::kHomeField] = r.display, lines[squadron_field::kAirbaseId] = r.id,
      lines[squadron_field::kRegion] = r.region;
      lines.back() = lastLine;
      const int dates[] = {r.from.day, r.from.month, r.from.year, r.to.day, r.to.month, r.to.year};
      for (int k = 0; k < 6; ++k)
        lines[static_cast<std::size_t>(squadron_field::kFromDay + k)] = std::to_string(dates[k]);
      for (const std::string& line : lines) text += line + "\r\n";
    }
    const ScrambleResult scrambled = EncodeFile(
        text, ScrambledKind::kRecord, g.Squadron().GPlayerSquadron,
        ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
    ASSERT_TRUE(scrambled.ok) << scrambled.reason;
    scratch.Write("Data/Squadrons/56Sqn.txt", scrambled.bytes);
  }
  // The new field `minutesNorth` minutes of latitude from the home field.
  void Airfield(const std::string& period, const std::string& region, const std::string& id,
                int minutesNorth) {
    const int lat = 50 * 60 + minutesNorth;
    const std::string latText = "N" + std::to_string(lat / 60) + "*" + std::to_string(lat % 60) + "'00.000";
    std::string text = "2\r\n7\r\n";
    text +=
        "Other Field\r\nOther\r\nN49*00'00.000\r\nE1*00'00.000\r\nN49*00'00.000\r\nE1*00'00.000\r\nEOR\r\n";
    text += "Marie Capelle\r\n" + id + "\r\n" + latText + "\r\nE2*00'00.000\r\n" + latText +
            "\r\nE2*00'30.000\r\nEOR\r\n";
    scratch.Write("Scenery/Period/" + period + "/targets/EntenteAirfields" + region + ".txt", text);
  }
  void MovesTo(const char* region, int miles, const char* period = "1917+6") {
    History({{"Bailleul", "Bailleul", "Flanders", {1, 1, 1917}, {3, 6, 1917}},
             {"Marie Capelle Aerodrome", "MarieCapelle", region, {4, 6, 1917}, {31, 12, 1917}}});
    Airfield(period, region, "MarieCapelle", miles);
  }
};

TEST(SquadronTransfer, AMoveOf100MilesIsFlownAndOneOf101GoesByRoad) {
  {
    TransferWorld w;
    w.MovesTo("Flanders", 100);
    w.transfer.Check(false);
    EXPECT_EQ(w.g.Campaign().GSquadronTransferring, -1)
        << "a record ending today is passed over: the move is due";
    EXPECT_EQ(w.g.Campaign().GTransferByRoad, 0);
    EXPECT_EQ(w.g.Campaign().GSquadronInTransit, 0);
    EXPECT_EQ(w.g.World().GSquadMaxRangeMiles, 100);
    EXPECT_EQ(w.g.World().GTargetLat, "N51*40'00.000");
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].heading, "SQUADRON TRANSFER");
    EXPECT_EQ(w.notices[0].kind, "Transfer");
    EXPECT_EQ(
        w.notices[0].text,
        "Listen Up Chaps, today the Squadron is transferring to: Marie Capelle Aerodrome 100 miles away!");
    const NewField& f = w.transfer.Field();
    EXPECT_EQ(f.name, "Marie Capelle");
    EXPECT_EQ(f.approachLon, "E2*00'30.000");
    EXPECT_FALSE(f.frontlinesMoving);
  }
  {
    TransferWorld w;
    w.g.SetPlayerNation("Germany"), SquadronFieldsByHand(w.g).GPlayerAlliance = "Entente";
    w.MovesTo("Flanders", 101);
    w.transfer.Check(false);
    EXPECT_EQ(w.g.Campaign().GTransferByRoad, -1);
    EXPECT_EQ(w.g.Campaign().GSquadronInTransit, -1) << "the day's flying is lost";
    EXPECT_EQ(w.g.Campaign().GSquadronTransferring, 0);
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(w.notices[0].heading, "STAFFELVERLEGUNG");
    EXPECT_EQ(w.notices[0].text.rfind(
                  "Flieger, today the Staffel is transferring to: Marie Capelle Aerodrome!\r\n"
                  "Our new field is 101 miles away in Flanders, and we will be travelling by road.",
                  0),
              0u)
        << w.notices[0].text;
  }
}

TEST(SquadronTransfer, CrossingTheChannelIsFlownWhateverTheDistance) {
  struct Case {
    const char* nation;
    const char* from;
    const char* to;
    const char* country;
  };
  const Case cases[] = {{"Britain", "Flanders", "England", "England"},
                        {"USA", "England", "Flanders", "France"}};
  for (const Case& c : cases) {
    TransferWorld w;
    w.g.SetPlayerNation(c.nation), SquadronFieldsByHand(w.g).GPlayerRegion = c.from;
    w.MovesTo(c.to, 150);
    w.transfer.Check(false);
    EXPECT_EQ(w.g.Campaign().GTransferByRoad, 0) << c.to;
    EXPECT_EQ(w.g.Campaign().GSquadronTransferring, -1);
    ASSERT_EQ(w.notices.size(), 1u);
    EXPECT_EQ(
        w.notices[0].text.rfind(std::string("Listen Up Chaps, today the Squadron is transferring to: Marie "
                                            "Capelle Aerodrome 150 miles away in ") +
                                    c.country + "!\r\nThis obviously involves a flight across the channel",
                                0),
        0u)
        << w.notices[0].text;
  }
}

TEST(SquadronTransfer, TheStateOnlyCheckAndQuickCombatTellNothing) {
  {
    TransferWorld w;
    w.History({{"Bailleul", "Bailleul", "Flanders", {1, 1, 1917}, {3, 6, 1917}},
               {"Marie Capelle Aerodrome", "MarieCapelle", "Flanders", {4, 6, 1917}, {31, 12, 1917}}});
    w.transfer.Check(true);  // no airfield file: none is read
    EXPECT_EQ(w.g.Campaign().GSquadronTransferring, -1);
    EXPECT_TRUE(w.notices.empty());
    EXPECT_EQ(w.g.World().GNextEventAdvance, 0);
    EXPECT_EQ(w.g.World().GSquadMaxRangeMiles, 0);
  }
  {
    TransferWorld w;
    w.g.EnterQuickCombat();
    w.MovesTo("Flanders", 20);
    w.transfer.Check(false);
    EXPECT_TRUE(w.notices.empty());
    EXPECT_EQ(w.transfer.Field().name, "Marie Capelle") << "the field is read all the same";
  }
  {
    // The history names the home field: no move.
    TransferWorld w;
    w.History({{"Bailleul", "Bailleul", "Flanders", {1, 1, 1917}, {31, 12, 1917}}});
    w.transfer.Check(false);
    EXPECT_EQ(w.g.Campaign().GSquadronTransferring, 0);
    EXPECT_TRUE(w.notices.empty());
  }
}

TEST(SquadronTransfer, ADamagedHistoryOrAMissingFieldRefusesTheDay) {
  {
    TransferWorld w;
    w.History({{"Bailleul", "Bailleul", "Flanders", {1, 1, 1917}, {31, 12, 1917}}}, "EOX");
    w.transfer.Check(false);
    EXPECT_EQ(w.g.World().GNextEventAdvance, -1);
    EXPECT_EQ(w.t.dialogs->Texts().at(0), "Squadron Transfer Check File Error EOR Check = EOX");
    EXPECT_EQ(w.g.Campaign().GSquadronTransferring, 0);
  }
  {
    // The period's airfield file has no record of the new field: the squadron is not sent to the
    // field of an earlier move.
    TransferWorld w;
    w.MovesTo("Flanders", 40);
    w.Airfield("1917+6", "Flanders", "Elsewhere", 40);
    w.transfer.Check(false);
    EXPECT_EQ(w.g.World().GNextEventAdvance, -1);
    EXPECT_TRUE(w.notices.empty());
    EXPECT_EQ(w.g.World().GSquadMaxRangeMiles, 0);
    ASSERT_FALSE(w.t.dialogs->Texts().empty());
    EXPECT_EQ(
        w.t.dialogs->Texts()[0].rfind("NewFieldData File Error: No Record For Airfield MarieCapelle", 0), 0u);
  }
}

TEST(SquadronTransfer, AMoveOnAFrontLineDayUsesTheNextPeriodAndCopiesItsGlobalLayer) {
  TransferWorld w;
  w.g.SetCampaignDate(1918, 8, 31);
  w.History({{"Bailleul", "Bailleul", "Flanders", {1, 1, 1918}, {31, 8, 1918}},
             {"Marie Capelle Aerodrome", "MarieCapelle", "Flanders", {1, 9, 1918}, {31, 12, 1918}}});
  w.Airfield("1918+9", "Flanders", "MarieCapelle", 30);
  for (const char* name : {"front.txt", "layer.lib", "towns.csv", "skip.dds"})
    w.scratch.Write(std::string("Scenery/Period/1918+9/global_layer/") + name, name);
  w.scratch.Write("Sim/global_layer/front.txt", "old");
  w.transfer.Check(false);
  EXPECT_TRUE(w.transfer.Field().frontlinesMoving);
  ASSERT_EQ(w.notices.size(), 1u);
  EXPECT_EQ(w.notices[0].text,
            "Listen Up Chaps, today the Squadron is transferring to: Marie Capelle Aerodrome ! The "
            "Frontlines may be "
            "moving and you will be issued new maps as soon as they are available Good Luck!");
  const std::filesystem::path layer = w.scratch.Path() / "Sim" / "global_layer";
  for (const char* name : {"front.txt", "layer.lib", "towns.csv"}) {
    ASSERT_TRUE(std::filesystem::exists(layer / name)) << name;
    EXPECT_EQ(std::filesystem::file_size(layer / name), std::string(name).size()) << "overwritten: " << name;
  }
  EXPECT_FALSE(std::filesystem::exists(layer / "skip.dds"));
}

}  // namespace
}  // namespace drav::campaign
