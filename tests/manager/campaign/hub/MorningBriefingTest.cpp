#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "manager/app/CampaignReads.h"
#include "manager/campaign/MorningBriefing.h"
#include "manager/records/FlightCareerHandOver.h"
#include "support/StartupByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/OrderOfBattleOnFile.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/SquadronOnFile.h"

namespace drav::campaign {
namespace {

struct PromotionCase {
  const char* name;
  int16_t points;
  bool easy;
  int16_t rankNum;
  bool promoted;
  const char* rank;
};

TEST(MorningBriefing, PromotionByPointsSinceTheLastOne) {
  // Value 1000, 400 points at the last promotion; the ranks of the table below.
  const PromotionCase cases[] = {
      {"1100 more than 1000", 1500, false, 1, true, "2nd Lieutenant"},
      {"1000 is not more than 1000", 1400, false, 1, false, "Sergeant"},
      {"Easy lowers the value by 100", 1400, true, 1, true, "2nd Lieutenant"},
      {"at the top rank nothing is announced", 1500, false, 3, false, "Lieutenant"},
  };
  for (const PromotionCase& c : cases) {
    TestAppContext t;
    GlobalVars& g = t.G();
    drav::startup::StartupFieldsByHand(g).GGlobalPromotionValue = 1000;
    // The pilot's points, rank and the rank list as the dossier load and the rank reader read them.
    drav::testing::SquadronOnFile dossier;
    dossier.pointsAtLastPromotion = 400, dossier.points = c.points;
    dossier.playerRankNum = c.rankNum;
    dossier.pilotRanks = {"Sergeant", "2nd Lieutenant", "Lieutenant"};
    dossier.Load(t);
    {
      campaign::CampaignGameplayInputs in = g.Campaign();
      in.GPromotionsEasy = c.easy ? -1 : 0;
      g.TakeGameplayInputs(in);
    }
    g.SetPlayerRank(g.Squadron().GPilotRankNames[static_cast<std::size_t>(c.rankNum)]);
    g.SetPlayerName("James", "McCudden");
    std::string heading, text;
    int logs = 0;
    RunMorningBriefing(
        t.ctx, NarrativeReadsOf(t.G()), t.G(), t.G(), t.G(),
        [&](const std::string& h, const std::string& x) { heading = h, text = x; }, [&] { ++logs; });
    EXPECT_EQ(heading, "MORNING BRIEFING") << c.name;
    EXPECT_EQ(g.Shell().GPlayerRank, c.rank) << c.name;
    EXPECT_EQ(logs, c.promoted ? 1 : 0) << c.name;
    EXPECT_EQ(g.Career().GPointsAtLastPromotion, c.promoted ? c.points : 400) << c.name;
    EXPECT_EQ(
        text.find("Congratulations Sergeant James McCudden, you have been promoted to 2nd Lieutenant") !=
            std::string::npos,
        c.promoted)
        << c.name;
    if (c.promoted) {
      EXPECT_EQ(g.Squadron().GSquadLogText, "Promoted to 2nd Lieutenant");
    }
  }
}

// The shipped promotion value against the points a career earns: a flight without a kill gives 20
// points and a confirmed victory 50 to 100, so even on "Easiest" a new pilot is not promoted before
// his tenth uneventful flight, nor by a single good one.
TEST(MorningBriefing, TheShippedPromotionValueAsksForACareer) {
  std::ifstream ini(std::filesystem::path(DRAV_SOURCE_DIR) / "data/campaign/VRTINI.txt");
  std::string line;
  for (int k = 0; k < 2 && std::getline(ini, line); ++k) {
  }
  ASSERT_FALSE(line.empty());
  TestAppContext t;
  GlobalVars& g = t.G();
  drav::startup::StartupFieldsByHand(g).GGlobalPromotionValue = static_cast<int16_t>(std::stoi(line));
  {
    campaign::CampaignGameplayInputs in = g.Campaign();
    in.GPromotionsEasiest = -1;
    g.TakeGameplayInputs(in);
  }
  SquadronFieldsByHand(g).GPilotRankCount = 3;
  SquadronFieldsByHand(g).GPilotRankNames[1] = "Sergeant",
  SquadronFieldsByHand(g).GPilotRankNames[2] = "2nd Lieutenant", g.SetPlayerRankNum(1);
  for (const int16_t points : {int16_t{0}, int16_t{20 * 10}, int16_t{20 + 2 * 100}}) {
    records::FlightCareerHandOver score(g);  // the score his flights left
    score.ForfeitScore(), score.Score(points);
    EXPECT_FALSE(CheckPromotion(NarrativeReadsOf(g)).due) << points << " points, value " << line;
  }
}

// The day's first notice follows the hour the clock reached: a day begun after a flight's hour is
// not greeted as a morning, nor its front as at dawn (the third greeting, drawn at 0.5).
TEST(MorningBriefing, TheNoticeFollowsTheHour) {
  struct Case {
    int16_t hour;
    const char* heading;
    const char* greeting;
  };
  const Case cases[] = {{5, "MORNING BRIEFING", "Another day dawns on the Western Front...."},
                        {11, "MORNING BRIEFING", "Another day dawns on the Western Front...."},
                        {13, "AFTERNOON BRIEFING", "Another day on the Western Front...."},
                        {19, "EVENING BRIEFING", "Another day on the Western Front...."}};
  for (const Case& c : cases) {
    TestAppContext t;
    GlobalVars& g = t.G();
    SquadronFieldsByHand(g).GSquadronOperational = -1;
    g.SetCampaignTime(c.hour, g.Career().GCampaignMinute);
    const Briefing b = ComposeMorningBriefing(NarrativeReadsOf(g), [] { return 0.5f; });
    EXPECT_EQ(b.heading, c.heading) << c.hour;
    EXPECT_EQ(b.text.rfind(c.greeting, 0), 0u) << c.hour << ": " << b.text;
  }
}

TEST(MorningBriefing, BackFromLeaveAndTraining) {
  TestAppContext t;
  GlobalVars& g = t.G();
  g.GrantLeave();
  g.KeepDayCounters(
      47, g.Career().GFieldDataAge, g.Career().GFieldExtraDays,
      {g.Career().GPlayerFieldData[1], g.Career().GPlayerFieldData[2], g.Career().GPlayerFieldData[3]});
  SquadronFieldsByHand(g).GSquadronOperational = -1;
  g.KeepCampaignDateTexts("3 June 1917", "05h40");
  const Briefing b = ComposeMorningBriefing(NarrativeReadsOf(g), [] { return 0.0f; });
  EXPECT_EQ(
      b.text.rfind(
          "Welcome back from leave! Another day in the Great War....\r\nIt is now 3 June 1917 at 05h40. "
          "The war continues unabated! ",
          0),
      0u);
  RunMorningBriefing(t.ctx, NarrativeReadsOf(t.G()), t.G(), t.G(), t.G(), nullptr, nullptr);
  EXPECT_EQ(g.Campaign().GLeaveGranted, 0);
  EXPECT_EQ(g.Career().GDaysSinceLeave, 0);

  SquadronFieldsByHand(g).GPilotInTraining = -1;
  g.SetPlayerNation("Germany");
  const Briefing tr = ComposeMorningBriefing(NarrativeReadsOf(g), [] { return 0.99f; });
  EXPECT_EQ(tr.heading, "NEUER TAG");
  EXPECT_EQ(tr.text.find("war continues"), std::string::npos) << "no war phrase in training";
  EXPECT_NE(tr.text.find("A new day for training...."), std::string::npos);
  EXPECT_NE(tr.text.find("play your part in their demise!\r\nViel Glueck!"), std::string::npos);
}

// The text of a front squadron's briefing between the day's activity (and its two line breaks)
// and the farewell; `draws` are the briefing's draws in order.
std::string SituationOf(const std::function<void(TestAppContext&)>& set, const std::vector<float>& draws) {
  TestAppContext t;
  GlobalVars& g = t.G();
  g.SetPlayerNation("Britain"), SquadronFieldsByHand(g).GPlayerRegion = "Arras",
                                SquadronFieldsByHand(g).GSquadronOperational = -1;
  g.KeepDailyActivityText("ACTIVITY");
  set(t);
  std::size_t next = 0;
  const Briefing b =
      ComposeMorningBriefing(NarrativeReadsOf(g), [&] { return next < draws.size() ? draws[next++] : 0.0f; });
  const std::string activity = "ACTIVITY\r\n\r\n";
  const std::size_t from = b.text.find(activity);
  const std::string farewell =
      g.Shell().GPlayerNation == "Germany" ? "\r\nViel Glueck!" : "\r\nGood Luck and Godspeed.";
  const std::size_t to = b.text.rfind(farewell);
  if (from == std::string::npos || to == std::string::npos || to + farewell.size() != b.text.size())
    return "no activity or farewell in: " + b.text;
  return b.text.substr(from + activity.size(), to - from - activity.size());
}

// The squadron's situation and the front report after the day's activity, each draw 0 (the first
// phrase of every table) unless the case says otherwise.
TEST(MorningBriefing, TheSituationAndTheFrontReport) {
  struct Case {
    const char* name;
    std::function<void(TestAppContext&)> set;
    std::string situation;  // the text after the activity and its two line breaks, to the farewell
    float draw = 0.0f;
  };
  const std::string quietFront =
      "Currently the ground war at the front is quiet, apart from minor barrages and exchange of small arms "
      "fire.\r\nReports are in that our own troops are shooting at our aircraft, often mistaking us for "
      "enemy "
      "machines\r\n We are presently holding our own.";
  const std::string lowFlying =
      "Be extremely careful out there, flying low for too long over a battle field is ill advised as "
      "soldiers "
      "have taken to shooting aircraft for sport.";
  // The Battle of Arras in the player's own sector, at a distance.
  auto battleAt = [](int miles) {
    return [miles](TestAppContext& t) {
      drav::testing::OrderOfBattleOnFile day;
      drav::testing::HomeFieldAt(t.G());
      day.battles = {day.North(t.G(), "Arras", "Battle of Arras", miles)};
      day.Load(t);
    };
  };
  const Case cases[] = {
      {"England, no flag set",
       [](TestAppContext& t) {
         GlobalVars& g = t.G();
         SquadronFieldsByHand(g).GPlayerRegion = "England";
       },
       " We are currently based in England, but be on the alert at all times as the hun have been sending "
       "over "
       "raiding parties! We now have a chance to freshen up our tactics, fly routine patrols, refit our "
       "battered "
       "craft but remember keep a sharp lookout for enemy machines."},
      {"England, working up for home defence",
       [](TestAppContext& t) {
         GlobalVars& g = t.G();
         SquadronFieldsByHand(g).GPlayerRegion = "England";
         SquadronFieldsByHand(g).GSquadronWorkingUp = -1;
         {
           campaign::CampaignGameplayInputs in = g.Campaign();
           in.GHomeDefenceDuty = -1;
           g.TakeGameplayInputs(in);
         }
       },
       " We are currently based in England, but be on the alert at all times as the hun have been sending "
       "over "
       "raiding parties! We are busy preparing to take an active part in the war - Navigational exercises, "
       "air "
       "co-ordination, and getting familar with our machines, are our top priorities. Our Role is to defend "
       "our "
       "country from any invaders."},
      {"Germany at home",
       [](TestAppContext& t) {
         GlobalVars& g = t.G();
         g.SetPlayerNation("Germany"), SquadronFieldsByHand(g).GPlayerRegion = "Germany";
       },
       " We are now based in Germany, but be on the alert at all times as the allies have been sending over "
       "raiding parties! Now have a chance to freshen up our tactics, fly routine patrols and repair our "
       "battered craft but remember keep a sharp lookout for enemy machines."},
      {"the front, no battle", [](TestAppContext&) {}, quietFront},
      {"the front, no battle, last phrases", [](TestAppContext&) {},
       "Currently the war at the front is quiet, apart from minor barrages .\r\nAA fire has been getting "
       "more "
       "accurate so avoid AA fire concentrations if you can.\r\n We are presently carrying out a good few "
       "runs a "
       "day.",
       0.99f},
      {"a battle in the own sector at 19 miles", battleAt(19),
       " The Battle of Arras is still raging on in the Arras region. \r\nThe Battle of Arras is "
       "approximately 19 "
       "miles away. We are right in the thick of it!\r\n" +
           lowFlying + "\r\n We are presently holding our own."},
      {"the same at 20 miles", battleAt(20),
       " The Battle of Arras is still raging on in the Arras region. \r\nThe Battle of Arras is "
       "approximately 20 "
       "miles away. At least it's some distance away.\r\n" +
           lowFlying + "\r\n We are presently holding our own."},
      // Two or more battles are named without their common prefix.
      {"two battles elsewhere, a named air war",
       [](TestAppContext& t) {
         SquadronFieldsByHand(t.G()).GPlayerRegion = "Flanders";
         drav::testing::OrderOfBattleOnFile day;
         day.battles = {{"Arras", "Battle of Arras"}, {"Ypres", "Battle of Messines"}};
         day.airwar = "Bloody April";
         day.Load(t);
       },
       " The Arras and Messines are still raging on in the regions of Arras and Ypres.\r\nOur "
       "sector "
       "fortunately remains relatively quiet on the ground!\r\nThere are still frequent barrages and "
       "occasional "
       "sorties across no mans land to let the enemy know we are here and mean to stay!\r\n Things remain "
       "busy "
       "in our air sector and the airwar has been dubbed Bloody April."},
      {"departing and in training at the front",
       [](TestAppContext& t) {
         GlobalVars& g = t.G();
         SquadronFieldsByHand(g).GSquadronDeparting = -1, SquadronFieldsByHand(g).GSquadronInTraining = -1;
       },
       " We will soon depart for our operational airfield.\r\nSquadron Operations Training continues.\r\n" +
           quietFront},
  };
  for (const Case& c : cases) {
    const float draw = c.draw;
    EXPECT_EQ(SituationOf(c.set, {draw, draw, draw, draw}), c.situation) << c.name;
  }
}

// A front squadron's report for each phrase of its ground and air tables, the draws chosen on
// their own (greeting and war phrase first, then the ground, then the air war).
TEST(MorningBriefing, TheFrontReportForEachDraw) {
  // The phrases of each table in the order of the draw (1, 2, 3, then 4 and 5).
  const std::string quiet[] = {
      "Currently the ground war at the front is quiet, apart from minor barrages and exchange of small arms "
      "fire.\r\nReports are in that our own troops are shooting at our aircraft, often mistaking us for "
      "enemy machines",
      "Currently the ground war on the front is fairly quiet, apart from minor barrages.",
      "Currently the ground war on the front is quiet, apart from minor barrages and exchange of small arms "
      "fire.\r\nBe careful of MG nests when flying low of the front!",
      "Currently the war at the front is quiet, apart from minor barrages .\r\nAA fire has been getting more "
      "accurate so avoid AA fire concentrations if you can."};
  const std::string ownSectorQuiet[] = {
      "Our sector fortunately remains relatively quiet on the ground!\r\nThere are still frequent barrages "
      "and occasional sorties across no mans land to let the enemy know we are here and mean to stay!",
      "Our sector remains relatively quiet on the ground!\r\nBe extremely careful out there, enemy AA fire "
      "is seemingly getting more accurate all the time.",
      "Our sector is relatively quiet on the ground!\r\nBe careful out there, reports are in that enemy MG "
      "nests have been taking a toll on low flying aircraft over the front lines.",
      "Our sector remains quiet on the ground!\r\nBe very careful out there, and if hit always strive to get "
      "back to friendly lines before ditching."};
  const std::string near[] = {"We are right in the thick of it!", "It's right on our doorstep!",
                              "We are so close we can hear it day and night.",
                              "We are so close we are permanently on edge."};
  const std::string far[] = {"At least it's some distance away.",
                             "Whilst it's in our sector, we feel relatively safe.",
                             "Fortunately we are at a relatively safe distance from the action.",
                             "Fortunately we are not in direct line of fire."};
  const std::string warning[] = {
      "Be extremely careful out there, flying low for too long over a battle field is ill advised as "
      "soldiers have taken to shooting aircraft for sport.",
      "Be extremely careful out there, AA fire can be particularly heavy in the battle sectors.",
      "Be extremely careful out there, reports are in that enemy MG nests have been taking a toll on low "
      "flying aircraft over the front lines.",
      "Be extremely careful out there, and if hit always strive to get back over friendly lines before "
      "trying to find a suitable landing spot."};
  const std::string air[] = {
      " We are presently holding our own.",
      " For the moment we are surviving. Be on constant alert at all times, the enemy have been reportedly "
      "quite active in the air over our sector.",
      " We are currently maintaining a steady number of sorties.",
      " We are presently carrying out a good few runs a day."};
  const std::string dubbed[] = {
      " Things remain busy in our air sector and the airwar has been dubbed Fokker Scourge.",
      " Current enemy air operations are quite numerous and the airwar has been dubbed Fokker Scourge.",
      " It's currently quite dangerous out there and losses have been high, the airwar has been dubbed "
      "Fokker Scourge.",
      " Current enemy air patrols are frequent and the airwar has been dubbed Fokker Scourge."};

  auto noBattle = [](TestAppContext&) {};
  // The Battle of Messines in the player's own sector, at a distance.
  // The Battle of Messines in the player's own sector (he flies from Ypres), at a distance, and the
  // air war named or not.
  auto battleAt = [](int miles, const char* airwar = "none") {
    return [miles, airwar](TestAppContext& t) {
      SquadronFieldsByHand(t.G()).GPlayerRegion = "Ypres";
      drav::testing::OrderOfBattleOnFile day;
      drav::testing::HomeFieldAt(t.G());
      day.battles = {day.North(t.G(), "Ypres", "Battle of Messines", miles)};
      day.airwar = airwar;
      day.Load(t);
    };
  };
  auto dubbedAt = [battleAt](int miles) { return battleAt(miles, "Fokker Scourge"); };
  auto elsewhere = [](TestAppContext& t) {
    drav::testing::OrderOfBattleOnFile day;
    day.battles = {{"Somme", "Battle of the Somme"}};
    day.Load(t);
  };
  auto at = [](int miles) {
    return " The Battle of Messines is still raging on in the Ypres region. \r\nThe Battle of Messines is "
           "approximately " +
           std::to_string(miles) + " miles away. ";
  };
  const std::string somme = " The Battle of the Somme is still raging on in the Somme region. \r\n";

  struct Case {
    const char* name;
    std::function<void(TestAppContext&)> set;
    float ground, air;  // the draws of the two tables
    std::string groundText, airText;
  };
  const Case cases[] = {
      {"quiet, first phrases", noBattle, 0.0f, 0.0f, quiet[0], air[0]},
      {"quiet, second phrases", noBattle, 0.25f, 0.25f, quiet[1], air[1]},
      {"quiet, third phrases", noBattle, 0.5f, 0.5f, quiet[2], air[2]},
      {"quiet, fourth phrases", noBattle, 0.75f, 0.75f, quiet[3], air[3]},
      // A draw of 5 picks the last phrase; halves go to the even neighbour (1.5 to 2, 2.5 to 2, 3.5 to 4).
      {"quiet, ground 5, air 1.5", noBattle, 0.99f, 0.125f, quiet[3], air[1]},
      {"quiet, ground 2.5, air just under 1.5", noBattle, 0.375f, 0.124f, quiet[1], air[0]},
      {"quiet, ground 3.5, air just over 2.5", noBattle, 0.625f, 0.376f, quiet[3], air[2]},
      {"near at 19, first phrases", dubbedAt(19), 0.0f, 0.0f, at(19) + near[0] + "\r\n" + warning[0],
       dubbed[0]},
      {"near at 19, second phrases", dubbedAt(19), 0.25f, 0.25f, at(19) + near[1] + "\r\n" + warning[1],
       dubbed[1]},
      {"near at 19, third phrases", dubbedAt(19), 0.5f, 0.5f, at(19) + near[2] + "\r\n" + warning[2],
       dubbed[2]},
      {"near at 19, fourth phrases", dubbedAt(19), 0.75f, 0.99f, at(19) + near[3] + "\r\n" + warning[3],
       dubbed[3]},
      {"far at 21, first phrases", battleAt(21), 0.0f, 0.5f, at(21) + far[0] + "\r\n" + warning[0], air[2]},
      {"far at 21, second phrases", battleAt(21), 0.25f, 0.0f, at(21) + far[1] + "\r\n" + warning[1], air[0]},
      {"far at 21, third phrases", battleAt(21), 0.5f, 0.99f, at(21) + far[2] + "\r\n" + warning[2], air[3]},
      {"far at 21, fourth phrases", battleAt(21), 0.99f, 0.25f, at(21) + far[3] + "\r\n" + warning[3],
       air[1]},
      {"elsewhere, first phrases", elsewhere, 0.0f, 0.0f, somme + ownSectorQuiet[0], air[0]},
      {"elsewhere, second phrases", elsewhere, 0.25f, 0.0f, somme + ownSectorQuiet[1], air[0]},
      {"elsewhere, third phrases", elsewhere, 0.5f, 0.0f, somme + ownSectorQuiet[2], air[0]},
      {"elsewhere, fourth phrases", elsewhere, 0.75f, 0.0f, somme + ownSectorQuiet[3], air[0]},
  };
  for (const Case& c : cases) {
    // The greeting and the war phrase draw first.
    EXPECT_EQ(SituationOf(c.set, {0.0f, 0.0f, c.ground, c.air}), c.groundText + "\r\n" + c.airText) << c.name;
  }
}

// A squadron not fully operational says why after the greeting; a pilot new to the squadron is
// welcomed before it.
TEST(MorningBriefing, ReadinessAndTheNewSquadron) {
  const std::pair<std::function<void(GlobalVars&)>, const char*> cases[] = {
      {[](GlobalVars&) {},
       "We are currently not fully operational at the moment, so check out your machine, fine tune it, or "
       "visit "
       "the local pubs!"},
      {[](GlobalVars& g) {
         SquadronFieldsByHand(g).GSquadronMoving = -1;
         g.BeginSquadronTransfer();
       },
       "We are currently undergoing Squadron logistics preparations for our airfield relocation and will be "
       "transferring today!"},
      {[](GlobalVars& g) { SquadronFieldsByHand(g).GSquadronMoving = -1; },
       "We are currently undergoing Squadron logistics preparations (relocation) and are not fully "
       "operational, "
       "so check out your machine, fine tune it, or visit the local pubs!"},
  };
  for (const auto& [set, readiness] : cases) {
    TestAppContext t;
    GlobalVars& g = t.G();
    SquadronFieldsByHand(g).GPlayerRegion = "Arras";
    g.KeepCampaignDateTexts("3 June 1917", "05h40");
    set(g);
    const Briefing b = ComposeMorningBriefing(NarrativeReadsOf(g), [] { return 0.0f; });
    EXPECT_EQ(b.text.rfind("Another day in the Great War....\r\n" + std::string(readiness) +
                               "\r\nIt is now 3 June 1917 at 05h40. The war continues unabated! ",
                           0),
              0u)
        << readiness;
  }
  TestAppContext t;
  GlobalVars& g = t.G();
  SquadronFieldsByHand(g).GSquadronOperational = -1, SquadronFieldsByHand(g).GWelcomeNewSquadron = -1;
  EXPECT_EQ(
      ComposeMorningBriefing(NarrativeReadsOf(g), [] { return 0.0f; })
          .text.rfind("Welcome to your new Squadron! \r\nAnother day in the Great War....\r\nIt is now", 0),
      0u);
  // In training the squadron's readiness is not told.
  SquadronFieldsByHand(g).GWelcomeNewSquadron = 0, SquadronFieldsByHand(g).GSquadronOperational = 0,
  SquadronFieldsByHand(g).GPilotInTraining = -1;
  EXPECT_EQ(ComposeMorningBriefing(NarrativeReadsOf(g), [] { return 0.0f; }).text.find("operational"),
            std::string::npos);
}

}  // namespace
}  // namespace drav::campaign
