#include <gtest/gtest.h>

#include "manager/base/LineScrambler.h"
#include "manager/campaign/LeaveAndEvents.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace drav::campaign {
namespace {

TEST(Leave, TheCommandersAnswer) {
  struct Case {
    int16_t days;
    int n;
    LeaveAnswer answer;
  };
  const Case cases[] = {
      {30, 5, LeaveAnswer::kDenied}, {30, 6, LeaveAnswer::kPass},     {31, 1, LeaveAnswer::kPass},
      {45, 1, LeaveAnswer::kPass},   {46, 1, LeaveAnswer::kFiveDays}, {90, 10, LeaveAnswer::kFiveDays},
  };
  for (const Case& c : cases) EXPECT_EQ(AnswerLeave(c.days, c.n), c.answer) << c.days << " " << c.n;
  EXPECT_EQ(LeaveMessage(LeaveAnswer::kPass), "You have been awarded a 48 hour Pass!");
}

// A scrambled script file of the region and year with one record per event.
struct ScriptWorld {
  ScratchFolder scratch{"events"};
  TestAppContext t{scratch.Path()};
  ScriptWorld() {
    t.G().GCampaignDataPath = "C:\\Data\\";
    t.G().GPlayerRegion = "Flanders";
    t.G().GServiceFileType = "Fighter";
  }
  struct Event {
    int day, month, year;
    const char* type;
  };
  void Write(int year, const std::vector<Event>& events, bool damaged = false) {
    ScramblerState s;
    s.Prepare(t.G().GScramblerKeyStore, "AIFlanders" + std::to_string(year));
    // One line at a time: the scrambler's separator moves on with every character written.
    std::string text = s.Encrypt(t.G().GScramblerMarkerText) + "\r\n";
    text += s.Encrypt(std::to_string(events.size())) + "\r\n";
    text += s.Encrypt("22") + "\r\n";
    for (const Event& e : events) {
      std::vector<std::string> lines(22, "x");
      lines[6] = std::to_string(e.day), lines[7] = std::to_string(e.month), lines[8] = std::to_string(e.year);
      lines[20] = e.type;
      lines[21] = damaged ? "EOX" : "EOR";
      for (const std::string& line : lines) {
        text += s.Encrypt(line) + "\r\n";
        s.Change_Key();
      }
    }
    scratch.Write("Data/Scripts/AIFlanders" + std::to_string(year) + ".txt", text);
  }
};

TEST(NextEvent, TheEarliestEventOfTheSquadronsKindAcrossTheYears) {
  ScriptWorld w;
  w.Write(1917, {{20, 8, 1917, "Fighter"}, {5, 7, 1917, "Fighter"}, {10, 6, 1917, "Bomber"}});
  w.Write(1918, {{2, 3, 1918, "Fighter"}});
  struct Case {
    CampaignDate after;
    std::optional<CampaignDate> next;
  };
  const Case cases[] = {
      {{3, 6, 1917}, CampaignDate{5, 7, 1917}},   // the earliest, not the first in the file
      {{5, 7, 1917}, CampaignDate{20, 8, 1917}},  // an event on the day itself is not the next one
      {{25, 8, 1917}, CampaignDate{2, 3, 1918}},  // across the year
      {{2, 3, 1918}, std::nullopt},
  };
  for (const Case& c : cases) {
    const NextEvent e = FindNextEvent(w.t.ctx, c.after);
    EXPECT_FALSE(e.failed) << (w.t.dialogs->Texts().empty() ? "" : w.t.dialogs->Texts().front());
    EXPECT_EQ(e.date, c.next) << c.after.day << "/" << c.after.month;
  }
  EXPECT_EQ(w.t.G().GNextEventAdvance, 0);
}

TEST(NextEvent, ADamagedFileIsRefused) {
  ScriptWorld w;
  w.Write(1917, {{20, 8, 1917, "Fighter"}}, true);
  const NextEvent e = FindNextEvent(w.t.ctx, {3, 6, 1917});
  EXPECT_TRUE(e.failed);
  EXPECT_FALSE(e.date);
  EXPECT_EQ(w.t.G().GNextEventAdvance, -1);
  EXPECT_FALSE(w.t.dialogs->Texts().empty());
}

TEST(Training, TheRosterColumnsThePhaseAndTheEndOfFlightSchool) {
  GlobalVars g;
  TrainingRoster t = BuildTrainingRoster(g);
  EXPECT_EQ(t.columns[0], "Take-off Runs\r\n\r\nIn Progress");
  EXPECT_EQ(t.columns[1], "Circuits\r\n\r\nNot Started");
  EXPECT_EQ(t.columns[3], "Free Flight Hours\r\n\r\nNot Started");
  EXPECT_EQ(t.phase, "Take-off Runs");
  EXPECT_FALSE(t.complete);

  g.GTrainingTakeoffs = 4, g.GTrainingCircuits = 1;
  for (int i = 1; i <= 4; ++i) g.GTrainingTakeoffResults[i] = "1 May 1917 Passed";
  g.GTrainingCircuitResults[1] = "2 May 1917 Good";
  t = BuildTrainingRoster(g);
  EXPECT_TRUE(t.done[0]);
  EXPECT_FALSE(t.done[1]);
  EXPECT_EQ(t.phase, "Circuits");
  EXPECT_EQ(t.columns[1], "Circuits\r\n\r\nCircuit Run 1 - 2 May 1917 Good\r\n");
  EXPECT_NE(t.columns[0].find("Take-off Run 4 - 1 May 1917 Passed\r\n"), std::string::npos);

  // Two free flights and more than an hour in the air end it, whatever the other columns hold.
  struct Case {
    int16_t takeoffs, freeFlights;
    double minutes;
    bool complete;
  };
  const Case cases[] = {{4, 2, 59, false}, {4, 2, 60, false}, {1, 2, 61, true}, {4, 1, 300, false}};
  for (const Case& c : cases) {
    g.GTrainingTakeoffs = c.takeoffs, g.GTrainingFreeFlights = c.freeFlights,
    g.GPilotFlyingMinutes = c.minutes;
    t = BuildTrainingRoster(g);
    EXPECT_EQ(t.complete, c.complete) << c.freeFlights << " flights, " << c.minutes << " minutes";
    EXPECT_EQ(t.done[3], c.complete);
    EXPECT_NE(t.columns[3].find(" At least 1 hour total flying time and 2 flights are needed!"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace drav::campaign
