// The offered squadron's distance to the period's front line and the new pilot's first rank, over
// hand-built front line and rank files.

#include <gtest/gtest.h>

#include <set>

#include "FinderWorld.h"
#include "manager/squadrons/EnlistmentPlace.h"
#include "manager/squadrons/FinderHandOver.h"
#include "manager/squadrons/SquadronHistory.h"
#include "manager/squadrons/SquadronSearch.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::squadrons;

namespace {

// A point on the latitude of the measured position, `minutes` east of E2*00': the distance in
// miles is the minutes.
std::string Point(int minutes) {
  const std::string lon = "E2*" + std::to_string(minutes) + "'00.000";
  return "    <Point Lat=\"N50*00'00.000&quot;\" Lon=\"" + lon + "&quot;\" />";
}

std::string FrontFile(const std::vector<int>& minutes, const std::vector<int>& after = {}) {
  std::vector<std::string> lines{"<FrontLine>"};
  for (int m : minutes) lines.push_back(Point(m));
  lines.push_back("</FrontLine>");
  for (int m : after) lines.push_back(Point(m));
  return finder_world::Crlf(lines);
}

struct PlaceFixture : ::testing::Test {
  ScratchFolder drive;
  TestAppContext app{drive.Path()};
  const std::string period = "C:\\Store\\Period\\1917";
  const LatLon home{"N50*00'00.000", "E2*00'00.000"};
  void SetUp() override {
    ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\World\\";
    app.ctx.shell.SetSceneryStore("C:\\Store");
  }
  // A search for 1917 run until it offers or ends.
  static void SearchIn1917(SquadronSearch& search) {
    FinderCriteria c;
    c.year = 1917;
    search.Start(c);
    for (int guard = 0; guard < 20000 && search.Current() == SquadronSearch::State::kSearching; ++guard)
      search.Step();
  }
  records::NearestFrontPoint Measure(const std::string& file) {
    drive.Write("Store/Period/1917/frontlines/frontlines.txt", file);
    return NearestFront(app.ctx, period, home);
  }
};

TEST_F(PlaceFixture, TheNearestFrontLinePoint) {
  std::vector<int> many(210, 50);
  many[204] = 3;  // beyond the 200 points read
  std::vector<int> hundredFifty(150, 40);
  hundredFifty[149] = 30;
  struct Case {
    const char* name;
    std::string file;
    int point, miles;
  } cases[] = {
      {"the nearest point", FrontFile({40, 30, 35, 20, 9, 12}), 5, 9},
      {"nearest to point 2: point 4 stands for it", FrontFile({40, 2, 35, 20, 9}), 4, 20},
      {"a tie keeps the earlier point", FrontFile({40, 30, 35, 20, 7, 7}), 5, 7},
      {"points after the end line are not measured", FrontFile({40, 30, 35, 20, 9}, {1}), 5, 9},
      {"the last of 150 points", FrontFile(hundredFifty, {1}), 150, 30},
      {"200 points at the most", FrontFile(many), 4, 50},
      {"a line of three points keeps its nearest", FrontFile({40, 6, 35}), 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.dialogs->Clear();
    const records::NearestFrontPoint found = Measure(c.file);
    EXPECT_EQ(found.point, c.point);
    EXPECT_EQ(found.miles, c.miles);
    EXPECT_EQ(found.lat, "N50*00'00.000");
    EXPECT_EQ(found.lon, "E2*" + std::to_string(c.miles) + "'00.000");
    EXPECT_TRUE(app.dialogs->Shown().empty()) << app.dialogs->Texts().front();
  }
}

TEST_F(PlaceFixture, AFrontLineThatCannotBeReadIsReported) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file
    int point;
  } cases[] = {
      {"no file", "", 0},
      {"a point without its end mark",
       finder_world::Crlf(
           {"<FrontLine>", Point(30), Point(20), "    <Point Lat=\"N50*00'00.000\" Lon=\"E2*1'00\" />"}),
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.dialogs->Clear();
    if (!c.file.empty()) drive.Write("Store/Period/1917/frontlines/frontlines.txt", c.file);
    const records::NearestFrontPoint found = NearestFront(app.ctx, period, home);
    EXPECT_EQ(found.point, c.point);  // what the scan reached
    EXPECT_EQ(app.dialogs->Texts(), std::vector<std::string>{"Error resolving Nearest Frontlines Point! "});
    EXPECT_EQ(app.log->lines.back(), "!!Error resolving Nearest Frontlines Point!!");
  }
}

TEST_F(PlaceFixture, TheRankFileFollowsTheSquadronsService) {
  const auto ranks = [](const std::string& first) {
    return finder_world::Crlf({"2", "3", first, "x", "EOR", "Second", "x", "EOR"});
  };
  drive.Write("World/Pilots/BritainRanks.txt", ranks("Army"));
  drive.Write("World/Pilots/BritainNavalRanks.txt", ranks("Naval"));
  drive.Write("World/Pilots/BritainRAFRanks.txt", ranks("Air Force"));
  struct Case {
    const char* squadron;
    const char* first;
  } cases[] = {
      {"56Sqn", "Army"},       {"3NavalRNAS", "Naval"}, {"1 marine", "Naval"},       {"MFJ2", "Naval"},
      {"Seefrosta1", "Naval"}, {"209RAF", "Air Force"}, {"RNAS RAF 1", "Air Force"}, {"raf8", "Air Force"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.squadron);
    EXPECT_EQ(ReadRankNames(app.ctx, "Britain", c.squadron), (std::vector<std::string>{c.first, "Second"}));
  }
  EXPECT_TRUE(app.dialogs->Shown().empty());

  drive.Write("World/Pilots/BritainRanks.txt",
              finder_world::Crlf({"3", "3", "One", "x", "EOR", "Two", "x", "EOX", "Three", "x", "EOR"}));
  EXPECT_EQ(ReadRankNames(app.ctx, "Britain", "56Sqn"), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(
      app.dialogs->Texts(),
      (std::vector<std::string>{"Rank File Error EOR Check = EOX Record Number 2",
                                "C:\\World\\Pilots\\BritainRanks.txt Total Records: 3 Lines Per Record: 3"}));
}

struct Installed : SearchNeighbours {
  bool CraftInstalled(const std::string&) override { return true; }
  void ShowRejection(const std::string&, const std::string&, const std::string&) override {}
};

// Every period folder of the generated world holds the home fields 20 minutes west of a front line
// point, so an offer says how far its field lies from the front; acceptance gives the first rank.
TEST_F(PlaceFixture, AnOfferedSquadronIsPlacedAndAcceptanceGivesTheFirstRank) {
  finder_world::Generate(drive.Path() / "World", 12);
  finder_world::WritePlaces(drive.Path() / "Store", drive.Path() / "World");
  app.ctx.random.Randomize(7);
  Installed nb;
  SquadronSearch search(app.ctx, nb);
  SearchIn1917(search);
  ASSERT_EQ(search.Current(), SquadronSearch::State::kOffer);
  EXPECT_EQ(search.Found().frontDistanceText, "Located 20 miles from the front.");
  EXPECT_TRUE(search.Found().rank.empty());  // read only on acceptance
  search.Reply(SquadronSearch::Answer::kAccept);
  ASSERT_EQ(search.Current(), SquadronSearch::State::kAccepted);
  pilots::EnlistmentVars vars;
  SquadronFieldsByHand(app.G()).GPlayerRankNum = 5;
  FinderHandOver(app.G(), app.G(), vars).HandOver("Britain", search.Found(), false);
  EXPECT_EQ(app.ctx.shell.Shell().GPlayerRank, "2nd Lieutenant");
  EXPECT_EQ(app.G().Squadron().GPlayerRankNum, 1);
  EXPECT_TRUE(app.dialogs->Shown().empty()) << app.dialogs->Texts().front();
}

// The search looks the offered squadron's home field up in its period's airfields: a field the
// file lacks is told in the run log and a box, a field whose record does not end with "EOR" in the
// reader's two boxes; the offer then says nothing of the front.
TEST_F(PlaceFixture, AnOfferedSquadronsHomeFieldMissingOrDamagedIsTold) {
  finder_world::Generate(drive.Path() / "World", 12);
  finder_world::WritePlaces(drive.Path() / "Store", drive.Path() / "World");
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "missing");
    for (const char* key : finder_world::kPeriodKeys)
      for (const char* region : {"Flanders", "Marne", "Verdun"}) {
        std::vector<std::string> lines{"12", "5"};
        for (int i = 1; i <= 12; ++i)
          lines.insert(lines.end(), {"x", (damaged ? "Field" : "Elsewhere") + std::to_string(i),
                                     "N50*00'00.000", "E2*02'00.000", damaged ? "END" : "EOR"});
        drive.Write(std::string("Store/Period/") + key + "/targets/EntenteAirfields" + region + ".txt",
                    finder_world::Crlf(lines));
      }
    app.dialogs->Clear();
    app.log->lines.clear();
    app.ctx.random.Randomize(7);
    Installed nb;
    SquadronSearch search(app.ctx, nb);
    SearchIn1917(search);
    ASSERT_EQ(search.Current(), SquadronSearch::State::kOffer);
    const FoundSquadron& f = search.Found();
    EXPECT_TRUE(f.frontDistanceText.empty());
    const std::string file =
        PeriodFolder(app.ctx, f.year, f.month) + "\\targets\\EntenteAirfields" + f.region + ".txt";
    const std::vector<std::string> shown = app.dialogs->Texts();
    ASSERT_FALSE(shown.empty());
    if (damaged) {
      ASSERT_GE(shown.size(), 2u);
      EXPECT_EQ(shown[shown.size() - 2].rfind("HomeFieldData File Error EOR Check = END Record Number ", 0),
                0u)
          << shown[shown.size() - 2];
      EXPECT_EQ(shown.back(), file + " Total Records: 12 Lines Per Record: 5");
    } else {
      EXPECT_EQ(shown.back(), "HomeField Not Found! " + file + " " + f.airbase);
      ASSERT_GE(app.log->lines.size(), 2u);
      const auto& l = app.log->lines;
      EXPECT_EQ(l[l.size() - 2], "!!Squad History Home Field Not Found 'HomeFieldData' for Date: " +
                                     std::to_string(f.day) + "/" + std::to_string(f.month) + "/" +
                                     std::to_string(f.year) + " Squadron : " + f.displayName);
      EXPECT_EQ(l.back(), "!! This Field: " + file + " " + f.airbase);
    }
  }
}

}  // namespace

namespace {

struct BattleSearch : PlaceFixture {
  Installed nb;
  void SetUp() override {
    PlaceFixture::SetUp();
    finder_world::Generate(drive.Path() / "World", 12);
    finder_world::WritePlaces(drive.Path() / "Store", drive.Path() / "World");
    app.ctx.random.Randomize(3);
  }
  static EnlistBattle Battle(int16_t day, int16_t month, int16_t year) {
    EnlistBattle b;
    b.name = "Test";
    b.day = day, b.month = month, b.year = year;
    b.regions = "Marne,Marne front;Verdun,Verdun front";
    return b;
  }
  SquadronSearch::State Run(SquadronSearch& s) {
    for (int guard = 0; guard < 20000 && s.Current() == SquadronSearch::State::kSearching; ++guard) s.Step();
    return s.Current();
  }
};

// A battle's date replaces year and season: the offer is dated on it, inside the record's period;
// a battle no squadron served in ends after one pass without asking for another year.
TEST_F(BattleSearch, TheBattlesDateIsTheEnlistmentDate) {
  SquadronSearch search(app.ctx, nb);
  FinderCriteria c;
  c.battle = Battle(15, 6, 1917);
  search.Start(c);
  ASSERT_EQ(Run(search), SquadronSearch::State::kOffer);
  const FoundSquadron& f = search.Found();
  EXPECT_EQ((Day{f.year, f.month, f.day}), (Day{1917, 6, 15}));
  auto history = SquadronHistory::Read(app.ctx, f.squadron);
  ASSERT_TRUE(history);
  const PeriodRecord& rec = history->Records().at(static_cast<std::size_t>(f.recordNum - 1));
  EXPECT_FALSE((Day{1917, 6, 15}) < rec.from);
  EXPECT_FALSE(rec.to < (Day{1917, 6, 15}));
  EXPECT_TRUE(f.locationText.empty());

  c.battle = Battle(1, 6, 1915);
  search.Start(c);
  EXPECT_EQ(Run(search), SquadronSearch::State::kEnded);
  EXPECT_EQ(app.dialogs->Texts(), std::vector<std::string>{"Completed Searching...No More options Found!"});
}

// Every home field lies 25 miles from the battle's first position: refused while the tolerance is
// 20 miles, offered from try 100 (30 miles); a decline widens it by 5.
TEST_F(BattleSearch, ABattleWithPositionsWantsTheHomeFieldWithinTheTolerance) {
  SquadronSearch search(app.ctx, nb);
  FinderCriteria c;
  c.battle = Battle(15, 6, 1917);
  c.battle->lat = {"N50*00'00.000", "N50*00'00.000"};
  c.battle->lon = {"E2*27'00.000", "E2*02'00.000"};
  c.battleAtPlace = true;
  c.region = "Marne";
  search.Start(c);
  EXPECT_EQ(search.SearchRadius(), 20);
  ASSERT_EQ(Run(search), SquadronSearch::State::kOffer);
  EXPECT_GE(search.TriesThisPass(), 100);
  EXPECT_EQ(search.SearchRadius(), 30);
  EXPECT_EQ(search.Found().region, "Marne");
  EXPECT_EQ(search.Found().locationText, ". Located 25 miles from the Marne front");
  search.Reply(SquadronSearch::Answer::kDecline);
  EXPECT_EQ(search.SearchRadius(), 35);

  c.region = "Verdun";
  c.battleRegion = 1;  // the field itself
  search.Start(c);
  ASSERT_EQ(Run(search), SquadronSearch::State::kOffer);
  EXPECT_LT(search.TriesThisPass(), 100);
  EXPECT_EQ(search.Found().locationText, ". Located 0 miles from the Verdun front");

  c.region = "Flanders";  // not among the battle's regions
  search.Start(c);
  EXPECT_EQ(Run(search), SquadronSearch::State::kEnded);
}

}  // namespace
