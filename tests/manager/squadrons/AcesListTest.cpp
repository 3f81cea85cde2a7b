// The finder's aces of a period: in service or killed by the date, the short list and the notes
// text, the file choice and the damaged file.

#include <gtest/gtest.h>

#include "FinderWorld.h"
#include "manager/squadrons/AcesList.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::squadrons;

namespace {

// Records of 18 lines: key, names, day of death in lines 6-8 ("xx" for none), rank in 16.
std::vector<std::string> Ace(const std::string& key, const std::string& last, const std::string& day,
                             const std::string& month = "5", const std::string& year = "1917") {
  return {key, "First" + key, last, "0", "", "", day, month, year, "", "", "", "", "", "",
          "",  "Capt.",       "EOR"};
}

class AcesListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\World\\";
    SquadronFieldsByHand(app.G()).GAllAcesOn = -1;
    std::vector<std::string> lines{"7", "18"};
    for (const auto& a : {Ace("A1", "Early", "6"), Ace("A2", "OnTheDay", "7"), Ace("A3", "DayAfter", "8"),
                          Ace("A4", "Undated", "xx", "xx", "xx"), Ace("A5", "Later", "1", "1", "1918"),
                          Ace("A6", "Much", "1", "1", "1919"), Ace("A7", "Earlier", "1", "1", "1916")})
      lines.insert(lines.end(), a.begin(), a.end());
    lines.push_back("EOF");
    finder_world::Write(drive.Path() / "World" / "BritainAces.txt", finder_world::Crlf(lines));
    // The short file names one ace only.
    std::vector<std::string> top{"1", "18"};
    const auto only = Ace("A1", "TopOnly", "1", "1", "1919");
    top.insert(top.end(), only.begin(), only.end());
    top.push_back("EOF");
    finder_world::Write(drive.Path() / "World" / "BritainTopAces.txt", finder_world::Crlf(top));
  }
  SquadronAcesList Read(std::array<std::string, 10> keys) {
    auto list = ReadSquadronAces(app.ctx, app.G(), "Britain", keys, kDate);
    EXPECT_TRUE(list.has_value());
    return list.value_or(SquadronAcesList{});
  }
  static constexpr Day kDate{1917, 5, 7};
  ScratchFolder drive;
  TestAppContext app{drive.Path()};
};

constexpr const char* kNotes = "Aces in Squadron for current period: \r\n\r\n";

TEST_F(AcesListTest, InServiceOrKilledByTheDateAndTheTwoTexts) {
  struct Case {
    std::array<std::string, 10> keys;
    int inService, killed;
    std::string caption, notes;
  } cases[] = {
      {{"NULL", "Null", "", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"}, 0, 0, "No Aces", kNotes},
      // Killed the day after the date: in service; killed on the date itself: killed.
      {{"A3", "A2"},
       1,
       1,
       "Top Aces: \r\nCapt. FirstA3 DayAfter\r\nCapt. FirstA2 OnTheDay\r\n  \r\n",
       std::string(kNotes) + "Capt. FirstA3 DayAfter\r\nCapt. FirstA2 OnTheDay\r\n"},
      {{"A1", "A7"},
       0,
       2,
       "No Aces",
       std::string(kNotes) + "Capt. FirstA1 Early\r\nCapt. FirstA7 Earlier\r\n"},
      {{"A1", "A7", "A2", "A1"}, 0, 4, "No Aces-more-->", ""},
      // A key no record carries is passed over; five in service: three shown and more.
      {{"A3", "Z9", "A5", "A6", "A3", "A5"},
       5,
       0,
       "Top Aces: \r\nCapt. FirstA3 DayAfter\r\nCapt. FirstA5 Later\r\nCapt. FirstA6 Much\r\n-more-->",
       ""},
      // An undated ace found first has no rank and no status and is counted neither way, but is
      // listed, and the dated ace after him stays in the notes.
      {{"A4", "A3"},
       1,
       0,
       "Top Aces: \r\n FirstA4 Undated\r\nCapt. FirstA3 DayAfter\r\n  \r\n",
       std::string(kNotes) + " FirstA4 Undated\r\nCapt. FirstA3 DayAfter\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const SquadronAcesList list = Read(c.keys);
    EXPECT_EQ(list.inService, c.inService);
    EXPECT_EQ(list.killed, c.killed);
    EXPECT_EQ(list.caption, c.caption);
    if (!c.notes.empty()) {
      EXPECT_EQ(list.notes, c.notes);
    }
  }
  const SquadronAcesList list = Read({"A4", "A3", "A2"});
  EXPECT_EQ(list.surnames[0], "Undated");
  EXPECT_EQ(list.status[0], "");
  EXPECT_EQ(list.status[1], "In Service");
  EXPECT_EQ(list.status[2], "Killed");
  EXPECT_TRUE(app.dialogs->Texts().empty());
}

TEST_F(AcesListTest, TheAllAcesOptionChoosesTheFile) {
  SquadronFieldsByHand(app.G()).GAllAcesOn = 0;
  const SquadronAcesList list = Read({"A1"});
  EXPECT_EQ(list.surnames[0], "TopOnly");
  EXPECT_EQ(list.inService, 1);
}

TEST_F(AcesListTest, ADamagedOrShortFileIsAFatalFileError) {
  for (const std::string& bytes :
       {std::string("2\r\n18\r\n") + finder_world::Crlf(Ace("A1", "NoEnd", "6")),
        finder_world::Crlf({"2", "3", "A1", "x", "EOR", "EOF"}), std::string("two\r\n18\r\n")}) {
    finder_world::Write(drive.Path() / "World" / "BritainAces.txt", bytes);
    drav::CriticalFileErrorFlag(app.ctx.shell).Clear();
    app.dialogs->Clear();
    EXPECT_FALSE(ReadSquadronAces(app.ctx, app.G(), "Britain", {"A1"}, kDate).has_value());
    EXPECT_EQ(app.ctx.shell.Shell().GCriticalFileError, -1);
    ASSERT_EQ(app.dialogs->Texts().size(), 3u);
    EXPECT_EQ(app.dialogs->Texts()[0].rfind("Aces Data File Error EOR Check = ", 0), 0u);
    EXPECT_EQ(app.dialogs->Texts()[2],
              " Fatal error reading file from SquadHistory(Aces) : C:\\World\\BritainAces.txt ");
    EXPECT_EQ(app.log->lines.back().rfind(
                  "!!!! FATAL ERROR!: SquadHistory Aces : File C:\\World\\BritainAces.txt", 0),
              0u);
  }
  std::filesystem::remove(drive.Path() / "World" / "BritainAces.txt");
  EXPECT_FALSE(ReadSquadronAces(app.ctx, app.G(), "Britain", {"A1"}, kDate).has_value());
}

}  // namespace
