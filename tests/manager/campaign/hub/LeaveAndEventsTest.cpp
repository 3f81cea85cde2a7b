#include <gtest/gtest.h>

#include <functional>

#include "manager/app/CampaignReads.h"
#include "manager/campaign/LeaveAndEvents.h"
#include "manager/campaign/ScriptFiles.h"
#include "support/CareerSoFar.h"
#include "support/PlannerByHand.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/OrderOfBattleOnFile.h"
#include "tests/support/SquadronByHand.h"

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
    ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\";
    SquadronFieldsByHand(t.G()).GPlayerRegion = "Flanders";
    planner::ByHand(t.G()).GSquadMissionsFileType = "Fighter";
  }
  void Write(int year, const std::vector<ScriptEvent>& events, bool damaged = false) {
    scratch.Write(
        "Data/Scripts/AIFlanders" + std::to_string(year) + ".txt",
        ScriptFileText(t.ctx.shell.Shell().GScramblerKeyStore, t.ctx.shell.Shell().GScramblerMarkerText,
                       "Flanders", year, events, damaged));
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
    const NextEvent e = FindNextEvent(w.t.ctx, w.t.G(), w.t.G(), w.t.G(), c.after);
    EXPECT_FALSE(e.failed) << (w.t.dialogs->Texts().empty() ? "" : w.t.dialogs->Texts().front());
    EXPECT_EQ(e.date, c.next) << c.after.day << "/" << c.after.month;
  }
  EXPECT_EQ(w.t.G().World().GNextEventAdvance, 0);
}

TEST(NextEvent, ADamagedFileIsRefused) {
  ScriptWorld w;
  w.Write(1917, {{20, 8, 1917, "Fighter"}}, true);
  const NextEvent e = FindNextEvent(w.t.ctx, w.t.G(), w.t.G(), w.t.G(), {3, 6, 1917});
  EXPECT_TRUE(e.failed);
  EXPECT_FALSE(e.date);
  EXPECT_EQ(w.t.G().World().GNextEventAdvance, -1);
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

  drav::testing::TrainingLandings(g, "Take-off", 4, "1 May 1917 Passed");
  drav::testing::TrainingLandings(g, "Circuits", 1, "2 May 1917 Good");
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
    GlobalVars trainee;
    drav::testing::TrainingLandings(trainee, "Take-off", c.takeoffs, "1 May 1917 Passed");
    drav::testing::TrainingLandings(trainee, "Circuits", 1, "2 May 1917 Good");
    drav::testing::TrainingLandings(trainee, "Free Flight", c.freeFlights, "5 May 1917 Good");
    drav::testing::FlightsFlown(trainee, 0, c.minutes);
    t = BuildTrainingRoster(trainee);
    EXPECT_EQ(t.complete, c.complete) << c.freeFlights << " flights, " << c.minutes << " minutes";
    EXPECT_EQ(t.done[3], c.complete);
    EXPECT_NE(t.columns[3].find(" At least 1 hour total flying time and 2 flights are needed!"),
              std::string::npos);
  }
}

// The narrative of a pilot's arrival at his squadron: his career so far, the squadron's place and
// the day's war, with the sound of the day; the draws are 0 unless a case says otherwise.
TEST(Training, TheStatusNarrative) {
  const std::string close =
      " The date is 3 June 1917 and there seems to be no sign of the war letting up in the immediate future. "
      "This Summer of 1917 sees us based at the field of Estree Blanche in ";
  const std::string greeting =
      "You are now in the Great War as an airman! Visit the Duty Room to introduce yourself to your "
      "squadmates, "
      "2nd Lieutenant Arthur Rhys Davids.";
  struct Case {
    const char* name;
    std::function<void(TestAppContext&)> set;
    std::string text, sound;
    float draw = 0.0f;
  };
  const Case cases[] = {
      {"no mission yet, a quiet front", [](TestAppContext&) {},
       greeting +
           " Currently ground activity is quite low in our sector and battle action is also relatively quiet "
           "on "
           "the local front.\r\nWe must keep the enemy in check! We are presently holding our own." +
           close + "Arras and our S.E.5a aircraft have been serving us well enough. Good Luck",
       "ambiencepeace.wav"},
      {"one mission under an hour, the region North",
       [](TestAppContext& t) {
         GlobalVars& g = t.G();
         drav::testing::FlightsFlown(g, 1, 50), SquadronFieldsByHand(g).GPlayerRegion = "North";
       },
       greeting +
           " You have flown 1 mission. Your total flying time to date is less than a few hours. Currently "
           "ground "
           "activity is quite low in our sector and battle action is also relatively quiet on the local "
           "front.\r\nWe must keep the enemy in check! We are presently holding our own." +
           close + "Belgium Flanders and our S.E.5a aircraft have been serving us well enough. Good Luck",
       "ambiencepeace.wav"},
      {"sixteen missions, 20.5 hours, England",
       [](TestAppContext& t) {
         GlobalVars& g = t.G();
         drav::testing::FlightsFlown(g, 16, 1230), SquadronFieldsByHand(g).GPlayerRegion = "England";
       },
       greeting +
           " You have flown 16 missions. Your total flying time to date is approximately 20.5 hours. You "
           "have "
           "been serving your country well by completing over 15 sorties with good results. In addition you "
           "have "
           "survived more than the average 17 hours of expected combat flying time - keep a sharp look out! "
           "We "
           "are currently based in ol' blighty. We now have a chance to freshen up our tactics, fly routine "
           "patrols, repair our battered craft and defend our country." +
           close + "England and our S.E.5a aircraft have been serving us well enough. Good Luck",
       ""},
      {"a battle in the own sector at 19 miles, a named air war, sounds on",
       [](TestAppContext& t) {
         t.G().SetSoundsOn(-1);
         drav::testing::OrderOfBattleOnFile day;
         drav::testing::HomeFieldAt(t.G());
         day.battles = {day.North(t.G(), "Arras", "Battle of Arras", 19)};
         day.airwar = "Bloody April";
         day.Load(t);
       },
       greeting +
           " The Battle of Arras is currently raging in the region of Arras.\r\nThe Battle of Arras is "
           "approximately 19 miles away, and we are right in the thick of it.\r\nBe extremely careful out "
           "there, flying low for too long over a battle field is ill advised as soldiers have taken to "
           "shooting "
           "aircraft for sport. Visit the Intelligence Room to learn more about it. Current air operations "
           "are "
           "quite dangerous and the airwar has been dubbed Bloody April." +
           close + "Arras and our S.E.5a aircraft have been serving us well enough. Good Luck",
       "battlemusicallies1.wav"},
      {"two battles elsewhere, the last phrase",
       // Two or more battles are named without their common prefix.
       [](TestAppContext& t) {
         drav::testing::OrderOfBattleOnFile day;
         day.battles = {{"Verdun", "Battle of Verdun"}, {"Ypres", "Battle of Messines"}};
         day.Load(t);
       },
       greeting +
           " The Verdun and Messines are currently raging in the regions of Verdun and Ypres.\r\n "
           "fortunately not in our sector.\r\nBe extremely careful out there, and if hit always strive to "
           "get "
           "back over friendly lines before trying to find a suitable landing spot. Visit the Intelligence "
           "Room "
           "to learn more about it. We are presently holding our own." +
           close + "Arras and our S.E.5a aircraft have been serving us well enough. Good Luck",
       "ambiencebattle.wav", 0.99f},
  };
  for (const Case& c : cases) {
    TestAppContext t;
    GlobalVars& g = t.G();
    g.SetPlayerNation("Britain"), SquadronFieldsByHand(g).GPlayerRegion = "Arras",
                                  g.SetPlayerRank("2nd Lieutenant");
    g.SetPlayerName("Arthur", "Rhys Davids"),
        SquadronFieldsByHand(g).GSquadronDisplayName = "No. 56 Squadron";
    g.KeepCampaignDateTexts("3 June 1917", g.Entry().GCampaignTimeText);
    g.ChooseSeason("Summer"), g.SetCampaignDate(1917, g.Shell().GCampaignMonth, g.Shell().GCampaignDay);
    SquadronFieldsByHand(g).GHomeField = "Estree Blanche", g.ChooseCraft("S.E.5a");
    c.set(t);
    const float draw = c.draw;
    const StatusNarrative n = ComposeDeploymentNarrative(NarrativeReadsOf(g), [draw] { return draw; });
    EXPECT_EQ(n.heading, "CURRENT STATUS - IN  No. 56 Squadron") << c.name;
    EXPECT_EQ(n.text, c.text) << c.name;
    EXPECT_EQ(n.sound, c.sound) << c.name;
  }
  TestAppContext t;
  GlobalVars& g = t.G();
  g.SetPlayerNation("Germany"), SquadronFieldsByHand(g).GPlayerRegion = "Germany",
                                SquadronFieldsByHand(g).GSquadronDisplayName = "Jasta 11";
  drav::testing::FlightsFlown(g, 30, 600);
  const StatusNarrative n = ComposeDeploymentNarrative(NarrativeReadsOf(g), [] { return 0.0f; });
  EXPECT_EQ(n.heading, "GEGENWAERTIGER STATUS - Jasta 11");
  EXPECT_NE(n.text.find(
                " You have flown 30 missions. Your total flying time to date is approximately 10 hours. You "
                "have been serving your country exceedingly well"),
            std::string::npos);
  EXPECT_NE(n.text.find(" We are currently refitting in Germany."), std::string::npos);
  EXPECT_EQ(n.text.substr(n.text.size() - 13), " Viel Glueck!");
}

}  // namespace
}  // namespace drav::campaign
