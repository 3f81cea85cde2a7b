// The squadron search, the date test and the squadron history over a generated world of twelve
// squadrons.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>

#include "FinderWorld.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/records/SquadronField.h"
#include "manager/squadrons/FinderHandOver.h"
#include "manager/squadrons/SquadronHistory.h"
#include "manager/squadrons/SquadronSearch.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::squadrons;
namespace squadron_field = drav::records::squadron_field;

namespace {

struct Neighbours : SearchNeighbours {
  std::set<std::string> installed{"SE5", "Camel", "DH4"};
  std::string heading, text, photo;
  bool CraftInstalled(const std::string& model) override { return installed.count(model) > 0; }
  void ShowRejection(const std::string& h, const std::string& t, const std::string& p) override {
    heading = h;
    text = t;
    photo = p;
  }
};

class FinderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\World\\";
    app.ctx.shell.SetSceneryStore("C:\\Store");
    world = finder_world::Generate(drive.Path() / "World", 12);
    finder_world::WritePeriodFolders(drive.Path() / "Store");
    app.ctx.random.Randomize(7);
  }
  SquadronSearch::State Run(SquadronSearch& s) {
    for (int guard = 0; guard < 20000 && s.Current() == SquadronSearch::State::kSearching; ++guard) s.Step();
    return s.Current();
  }
  ScratchFolder drive;
  TestAppContext app{drive.Path()};
  Neighbours nb;
  std::vector<finder_world::Squadron> world;
};

}  // namespace

TEST(SquadronDateTest, DaysBeyondTheirMonthAreShortened) {
  struct Case {
    int16_t day, month, year, expected;
  } cases[] = {
      {31, 4, 1917, 30}, {31, 9, 1917, 30}, {31, 12, 1917, 31}, {30, 2, 1917, 28},  {30, 2, 1916, 29},
      {29, 2, 1915, 28}, {29, 2, 1916, 29}, {0, 5, 1917, 0},    {31, 13, 1917, 30}, {30, 0, 1917, 30},
  };
  for (const Case& c : cases) {
    records::CheckDates from{c.day, c.month, c.year, 1, 1, 1918};
    records::Checkdate(from);
    EXPECT_EQ(from.fromDay, c.expected) << c.day << "/" << c.month << "/" << c.year;
    EXPECT_EQ(from.fromMonth, c.month);
    EXPECT_EQ(from.fromYear, c.year);
    records::CheckDates to{1, 1, 1915, c.day, c.month, c.year};
    records::Checkdate(to);
    EXPECT_EQ(to.toDay, c.expected);
  }
}

TEST_F(FinderTest, AnOfferedSquadronIsValidAtItsDateAndADeclineOffersAnother) {
  SquadronSearch search(app.ctx, nb);
  FinderCriteria c;
  c.role = "Fighter";
  c.year = 1917;
  search.Start(c);
  ASSERT_EQ(Run(search), SquadronSearch::State::kOffer);
  const FoundSquadron first = search.Found();
  auto history = SquadronHistory::Read(app.ctx, first.squadron);
  ASSERT_TRUE(history);
  const PeriodRecord& rec = history->Records().at(static_cast<std::size_t>(first.recordNum - 1));
  EXPECT_EQ(rec.from, (Day{first.year, first.month, first.day}));
  EXPECT_EQ(first.year, 1917);
  EXPECT_EQ(first.role, "Fighter");
  EXPECT_EQ(first.region, rec.Field(squadron_field::kRegion));
  EXPECT_EQ(first.craftModels[0], "SE5");

  search.Reply(SquadronSearch::Answer::kDecline);
  ASSERT_EQ(Run(search), SquadronSearch::State::kOffer);
  EXPECT_NE(search.Found().squadron, first.squadron);
  search.Reply(SquadronSearch::Answer::kAccept);
  EXPECT_EQ(search.Current(), SquadronSearch::State::kAccepted);
}

TEST_F(FinderTest, AFixedSeedReproducesTheSearch) {
  FinderCriteria c;
  c.year = 1917;
  std::vector<std::string> offers[2];
  for (auto& list : offers) {
    app.ctx.random.Randomize(11);
    SquadronSearch search(app.ctx, nb);
    search.Start(c);
    for (int k = 0; k < 4 && Run(search) == SquadronSearch::State::kOffer; ++k) {
      list.push_back(search.Found().squadron + "/" + std::to_string(search.Found().recordNum));
      search.Reply(SquadronSearch::Answer::kDecline);
    }
  }
  EXPECT_EQ(offers[0].size(), 4u);
  EXPECT_EQ(offers[0], offers[1]);
}

TEST_F(FinderTest, CriteriaNoSquadronMeetsAskForEachYearThenEnd) {
  SquadronSearch search(app.ctx, nb);
  FinderCriteria c;
  c.region = "Alsace";
  search.Start(c);
  EXPECT_EQ(Run(search), SquadronSearch::State::kEnded);
  EXPECT_EQ(app.dialogs->Texts(),
            (std::vector<std::string>{"Completed Searching 1915. Do you want to try searching 1916?",
                                      "Completed Searching 1916. Do you want to try searching 1917?",
                                      "Completed Searching 1917. Do you want to try searching 1918?",
                                      "Completed Searching...No More options Found!"}));
  EXPECT_EQ(search.Year(), 1915);
}

TEST_F(FinderTest, DecliningTheNextYearOrEscEndsWithTheYearRestored) {
  SquadronSearch search(app.ctx, nb);
  FinderCriteria c;
  c.region = "Alsace";
  c.year = 1916;
  app.dialogs->Queue(dialogs::DialogAnswer::Yes());
  app.dialogs->Queue(dialogs::DialogAnswer::No());
  search.Start(c);
  EXPECT_EQ(Run(search), SquadronSearch::State::kEnded);
  EXPECT_EQ(app.dialogs->Texts().size(), 2u);
  EXPECT_EQ(search.Year(), 1916);

  app.dialogs->Clear();
  search.Start(c);
  search.Step();
  app.keys->Tap(sys::Key::kEscape);
  search.Step();
  EXPECT_EQ(search.Current(), SquadronSearch::State::kEnded);
  EXPECT_TRUE(app.dialogs->Texts().empty());
  EXPECT_EQ(search.Year(), 1916);
}

TEST_F(FinderTest, ADamagedHistoryFileRejectsTheSearchNamingTheRegion) {
  // Every fighter list entry names a file without the maker's marker line.
  for (const auto& s : world)
    finder_world::Write(drive.Path() / "World" / "Squadrons" / (s.name + ".txt"), "3\r\n65\r\n");
  SquadronSearch search(app.ctx, nb);
  FinderCriteria c;
  c.role = "Fighter";
  c.region = "Marne";
  search.Start(c);
  EXPECT_EQ(Run(search), SquadronSearch::State::kRejected);
  EXPECT_EQ(nb.heading, "ENLISTMENT REQUEST REJECTED");
  EXPECT_NE(nb.text.find("could not be found in Marne!"), std::string::npos);
}

TEST_F(FinderTest, TheAircraftAndRegionCriteriaAndMissingAircraft) {
  struct Case {
    std::string craft, region;
    bool offered;
  } cases[] = {{"DH4", "Random", true}, {"Pup", "Random", false}, {"", "Verdun", true}};
  for (const Case& k : cases) {
    SquadronSearch search(app.ctx, nb);
    FinderCriteria c;
    c.year = 1917;
    c.craft = k.craft;
    c.region = k.region;
    app.dialogs->AnswerWhenShown("Completed", dialogs::DialogAnswer::No());
    search.Start(c);
    const auto state = Run(search);
    EXPECT_EQ(state == SquadronSearch::State::kOffer, k.offered) << k.craft << k.region;
    if (state != SquadronSearch::State::kOffer) continue;
    if (!k.craft.empty()) {
      EXPECT_EQ(search.Found().craftModels[0], k.craft);
    }
    if (k.region != "Random") {
      EXPECT_EQ(search.Found().region, k.region);
    }
  }
}

TEST(SquadronNamesTest, EscadrilleIsSpelledOutForAbbreviatedLists) {
  EXPECT_EQ(EscadrilleName("France", "Esc N3", "Esc N 3"), "Escadrille N 3");
  EXPECT_EQ(EscadrilleName("France", "Esc N3", "N 3"), "Escadrille N 3");
  EXPECT_EQ(EscadrilleName("France", "Esc N3", "Escadrille N 3"), "Escadrille N 3");
  EXPECT_EQ(EscadrilleName("France", "N3", "Esc N 3"), "Esc N 3");
  EXPECT_EQ(EscadrilleName("Germany", "Esc N3", "Esc 3"), "Esc 3");
  EXPECT_EQ(RoleOfPrincipalKey("Reccy"), "Recce");
  EXPECT_EQ(RoleOfPrincipalKey("Ground Attack"), "GroundAttack");
  EXPECT_EQ(RoleOfPrincipalKey("Escort"), "");
}

TEST_F(FinderTest, ThePeriodOfADate) {
  // Squadron 2 (index 1): periods from 1 Feb 1917 to 31 May (kept), 1 Jun to 30 Sep, 1 Oct to 31 Jan 1918.
  auto h = SquadronHistory::Read(app.ctx, "2Sqn");
  ASSERT_TRUE(h);
  EXPECT_EQ(h->First(), (Day{1917, 2, 1}));
  EXPECT_EQ(h->Last(), (Day{1918, 1, 31}));
  struct Case {
    Day date;
    std::optional<int> period;
  } cases[] = {{{1917, 5, 31}, 1}, {{1917, 6, 1}, 2},  {{1917, 9, 30}, 2},
               {{1915, 1, 1}, 1},  {{1918, 1, 31}, 3}, {{1918, 2, 1}, std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(h->PeriodOf(app.ctx, c.date), c.period) << c.date.month << "/" << c.date.day;
  EXPECT_EQ(app.dialogs->Texts(), std::vector<std::string>{"Squadron YMD data not found in squadron!"});
  EXPECT_EQ(h->Records()[1].to, (Day{1917, 9, 30}));  // 31 September shortened
}

// A history whose period has a month outside the year, or a day before the first, is damaged:
// read, its dates would send the browser's steps out of the service. It is refused as a whole.
TEST_F(FinderTest, AHistoryWithAPeriodOutsideTheCalendarIsRefused) {
  finder_world::Squadron s = world[1];
  const finder_world::Period last = world[1].periods.back();
  const auto written = [&](std::array<int, 6> dates) {
    finder_world::Period first = last;
    std::tie(first.fromDay, first.fromMonth, first.fromYear, first.toDay, first.toMonth, first.toYear) =
        std::tuple(dates[0], dates[1], dates[2], dates[3], dates[4], dates[5]);
    s.periods = {first, last};
    finder_world::WriteSquadron(drive.Path() / "World", s);
    return SquadronHistory::Read(app.ctx, s.name, false).has_value();
  };
  EXPECT_FALSE(written({1, 120, 1916, 31, 1, 1917}));
  EXPECT_FALSE(written({1, 2, 1917, 31, 0, 1917}));
  EXPECT_FALSE(written({0, 2, 1917, 31, 5, 1917}));
  EXPECT_TRUE(written({1, 2, 1917, 31, 5, 1917}));
}

TEST(SquadronSlotsTest, SlotEntriesMarkRepeatsAndAircraftThatCannotBeFlown) {
  struct Case {
    std::string m1, m2, m3;
    std::array<std::string, 3> entries;
    int playerSlot;
    bool slot2Red;
  } cases[] = {
      {"SE5", "Camel", "Camel", {"SE5", "IdenticalAsSlot3", "Camel"}, 3, false},
      {"SE5", "SE5", "Camel", {"IdenticalAsSlot2", "SE5", "Camel"}, 3, false},
      {"SE5", "Pup", "Pup", {"SE5", "Invalid", "Invalid"}, 1, false},
      {"SE5", "Pup", "Camel", {"SE5", "Invalid", "Camel"}, 3, true},
  };
  for (const Case& c : cases) {
    PeriodRecord rec;
    rec.lines.assign(squadron_field::kSquadronRecordLines, "");
    const std::string models[3] = {c.m1, c.m2, c.m3};
    for (int slot = 1; slot <= squadron_field::kSlots; ++slot) {
      rec.lines[squadron_field::CraftSlot(slot, squadron_field::kSlotDisplayName)] =
          models[slot - 1] + " name";
      rec.lines[squadron_field::CraftSlot(slot, squadron_field::kSlotBaseName)] = models[slot - 1];
    }
    const PeriodSlots p = CheckSlots(rec, [](const std::string& m) { return m != "Pup"; });
    EXPECT_EQ(p.entries, c.entries) << c.m1 << c.m2 << c.m3;
    EXPECT_EQ(p.playerSlot, c.playerSlot);
    EXPECT_EQ(p.labels[1] == "Pup name ... Craft Not Available Yet ....", c.slot2Red);
  }
}

// The role text of the history browser's description, by squadron type and activities.
TEST(PeriodRoleTextTest, TheTypeGivesTheRoleAndTheActivitiesBuildABombersOrReconRole) {
  struct Case {
    const char *type, *activities, *text;
  };
  const Case cases[] = {
      {"Fighter", "Bombing,Reccy", "Fighter"},
      {"Bomber", "ArtilleryCooperation,reccy", "Recon/Arty CoOp"},
      {"Bomber", "Reccy,Bombing,ArtilleryCooperation", "Bombing/Recon/Arty CoOp"},
      {"Reccy", "Bombing,Reccy", "Recon/Bombing"},
      {"Reccy", "CAP,Escort", ""},
      {"GroundAttack", "", "Low Level Ground Attack"},
      {"Ground Attack", "", "Low Level Ground Attack"},
      {"SelfEscort", "Reccy", "Reconnaissance or Fighter"},
      {"Escort", "CAP", ""},
      {"fighter", "CAP", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PeriodRoleText(c.type, c.activities), c.text) << c.type << " " << c.activities;
}

TEST_F(FinderTest, TheHandOverWritesTheChosenCareer) {
  SquadronSearch search(app.ctx, nb);
  FinderCriteria c;
  c.year = 1918;
  search.Start(c);
  ASSERT_EQ(Run(search), SquadronSearch::State::kOffer);
  pilots::EnlistmentVars vars;
  FinderHandOver(app.G(), app.G(), vars).HandOver("Britain", search.Found(), false);
  EXPECT_EQ(app.G().Squadron().GPlayerSquadron, search.Found().squadron);
  EXPECT_EQ(app.ctx.shell.Shell().GCampaignYear, 1918);
  EXPECT_EQ(app.ctx.shell.Shell().GCampaignDay, 1);
  EXPECT_EQ(vars.View().GSquadRecordNum, search.Found().recordNum);
}

// The browser's month and year steps against a service from 15 March 1916 to 20 February 1918.
TEST(BrowseSteps, MonthAndYearStepsKeepTheDayWithinTheService) {
  const Day first{1916, 3, 15}, last{1918, 2, 20};
  struct Case {
    Day at;
    BrowseStep step;
    std::optional<Day> to;
  } cases[] = {
      {{1917, 1, 31}, BrowseStep::kMonthFwd, Day{1917, 2, 28}},
      {{1916, 1, 31}, BrowseStep::kMonthFwd, Day{1916, 2, 29}},  // the leap year
      {{1917, 12, 31}, BrowseStep::kMonthFwd, Day{1918, 1, 31}},
      {{1918, 1, 31}, BrowseStep::kMonthFwd, Day{1918, 2, 20}},  // not past the last day
      {{1918, 2, 1}, BrowseStep::kMonthFwd, std::nullopt},
      {{1916, 4, 2}, BrowseStep::kMonthPrev, Day{1916, 3, 15}},  // not before the first day
      {{1916, 3, 20}, BrowseStep::kMonthPrev, std::nullopt},
      {{1917, 1, 10}, BrowseStep::kMonthPrev, Day{1916, 12, 10}},
      {{1917, 5, 31}, BrowseStep::kMonthPrev, Day{1917, 4, 30}},
      {{1917, 6, 9}, BrowseStep::kYearFwd, Day{1918, 1, 1}},
      {{1918, 1, 1}, BrowseStep::kYearFwd, std::nullopt},
      {{1917, 6, 9}, BrowseStep::kYearPrev, Day{1916, 12, 1}},
      {{1916, 6, 9}, BrowseStep::kYearPrev, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.year) + "-" + std::to_string(c.at.month) + "-" +
                 std::to_string(c.at.day));
    const auto to = StepBrowsed(c.at, first, last, c.step);
    ASSERT_EQ(to.has_value(), c.to.has_value());
    if (to) {
      EXPECT_EQ(*to, *c.to);
    }
  }
  // A service that begins late in December: the year step back lands on its first day.
  EXPECT_EQ(StepBrowsed({1917, 3, 3}, {1916, 12, 20}, last, BrowseStep::kYearPrev), (Day{1916, 12, 20}));
}
