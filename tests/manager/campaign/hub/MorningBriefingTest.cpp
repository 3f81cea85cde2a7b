#include <gtest/gtest.h>

#include <functional>

#include "manager/campaign/MorningBriefing.h"
#include "support/TestAppContext.h"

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
    g.GGlobalPromotionValue = 1000, g.GPointsAtLastPromotion = 400, g.GPilotPoints = c.points;
    g.GPromotionsEasy = c.easy ? -1 : 0;
    g.GPilotRankCount = 3;
    g.GPilotRankNames[1] = "Sergeant", g.GPilotRankNames[2] = "2nd Lieutenant",
    g.GPilotRankNames[3] = "Lieutenant";
    g.GPlayerRankNum = c.rankNum, g.GPlayerRank = g.GPilotRankNames[static_cast<std::size_t>(c.rankNum)];
    g.GPlayerFirstName = "James", g.GPlayerLastName = "McCudden";
    std::string heading, text;
    int logs = 0;
    RunMorningBriefing(
        t.ctx, [&](const std::string& h, const std::string& x) { heading = h, text = x; }, [&] { ++logs; });
    EXPECT_EQ(heading, "MORNING BRIEFING") << c.name;
    EXPECT_EQ(g.GPlayerRank, c.rank) << c.name;
    EXPECT_EQ(logs, c.promoted ? 1 : 0) << c.name;
    EXPECT_EQ(g.GPointsAtLastPromotion, c.promoted ? c.points : 400) << c.name;
    EXPECT_EQ(
        text.find("Congratulations Sergeant James McCudden, you have been promoted to 2nd Lieutenant") !=
            std::string::npos,
        c.promoted)
        << c.name;
    if (c.promoted) {
      EXPECT_EQ(g.GSquadLogText, "Promoted to 2nd Lieutenant");
    }
  }
}

TEST(MorningBriefing, BackFromLeaveAndTraining) {
  TestAppContext t;
  GlobalVars& g = t.G();
  g.GLeaveGranted = -1, g.GDaysSinceLeave = 47, g.GSquadronOperational = -1;
  g.GCampaignDateText = "3 June 1917", g.GCampaignTimeText = "05h40";
  const Briefing b = ComposeMorningBriefing(g, [] { return 0.0f; });
  EXPECT_EQ(
      b.text.rfind(
          "Welcome back from leave! Another day in the Great War....\r\nIt is now 3 June 1917 at 05h40. "
          "The war continues unabated! ",
          0),
      0u);
  RunMorningBriefing(t.ctx, nullptr, nullptr);
  EXPECT_EQ(g.GLeaveGranted, 0);
  EXPECT_EQ(g.GDaysSinceLeave, 0);

  g.GPilotInTraining = -1;
  g.GPlayerNation = "Germany";
  const Briefing tr = ComposeMorningBriefing(g, [] { return 0.99f; });
  EXPECT_EQ(tr.heading, "NEUER TAG");
  EXPECT_EQ(tr.text.find("war continues"), std::string::npos) << "no war phrase in training";
  EXPECT_NE(tr.text.find("A new day for training...."), std::string::npos);
  EXPECT_NE(tr.text.find("play your part in their demise!\r\nViel Glueck!"), std::string::npos);
}

// The squadron's situation and the front report after the day's activity, each draw 0 (the first
// phrase of every table) unless the case says otherwise.
TEST(MorningBriefing, TheSituationAndTheFrontReport) {
  struct Case {
    const char* name;
    std::function<void(GlobalVars&)> set;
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
  auto battleAt = [](int16_t miles) {
    return [miles](GlobalVars& g) {
      g.GBattleRaging = -1, g.GBattleCount = 1, g.GBattleNames = "Battle of Arras",
      g.GBattleSectors = "Arras", g.GOOBActivity = -1, g.GSectorActivity = "Battle of Arras",
      g.GBattleDistance = miles;
    };
  };
  const Case cases[] = {
      {"England, no flag set", [](GlobalVars& g) { g.GPlayerRegion = "England"; },
       " We are currently based in England, but be on the alert at all times as the hun have been sending "
       "over "
       "raiding parties! We now have a chance to freshen up our tactics, fly routine patrols, refit our "
       "battered "
       "craft but remember keep a sharp lookout for enemy machines."},
      {"England, working up for home defence",
       [](GlobalVars& g) { g.GPlayerRegion = "England", g.GSquadronWorkingUp = -1, g.GHomeDefenceDuty = -1; },
       " We are currently based in England, but be on the alert at all times as the hun have been sending "
       "over "
       "raiding parties! We are busy preparing to take an active part in the war - Navigational exercises, "
       "air "
       "co-ordination, and getting familar with our machines, are our top priorities. Our Role is to defend "
       "our "
       "country from any invaders."},
      {"Germany at home", [](GlobalVars& g) { g.GPlayerNation = "Germany", g.GPlayerRegion = "Germany"; },
       " We are now based in Germany, but be on the alert at all times as the allies have been sending over "
       "raiding parties! Now have a chance to freshen up our tactics, fly routine patrols and repair our "
       "battered craft but remember keep a sharp lookout for enemy machines."},
      {"the front, no battle", [](GlobalVars&) {}, quietFront},
      {"the front, no battle, last phrases", [](GlobalVars&) {},
       "Currently the war at the front is quiet, apart from minor barrages .\r\nAA fire has been getting "
       "more "
       "accurate so avoid AA fire concentrations if you can.\r\n We are presently carrying out a good few "
       "runs a "
       "day.",
       0.99f},
      {"a battle in the own sector at 19 miles", battleAt(19),
       " The Battle of Arras is still raging on in the Arras region. \r\nThe Battle of Arras is "
       "approximately 19 "
       "miles away,We are right in the thick of it!\r\n" +
           lowFlying + "\r\n We are presently holding our own."},
      {"the same at 20 miles", battleAt(20),
       " The Battle of Arras is still raging on in the Arras region. \r\nThe Battle of Arras is "
       "approximately 20 "
       "miles away,At least its some distance away.\r\n" +
           lowFlying + "\r\n We are presently holding our own."},
      {"two battles elsewhere, a named air war",
       [](GlobalVars& g) {
         g.GBattleRaging = -1, g.GBattleCount = 2, g.GBattleNames = "Battle of Arras and Messines",
         g.GBattleSectors = "Arras and Ypres", g.GAirwarOn = -1, g.GAirwarName = "Bloody April";
       },
       " The Battle of Arras and Messines are still raging on in the regions of Arras and Ypres.\r\nOur "
       "sector "
       "fortunately remains relatively quiet on the ground!\r\nThere are still frequent barrages and "
       "occasional "
       "sorties across no mans land to let the enemy know we are here and mean to stay!\r\n Things remain "
       "busy "
       "in our air sector and the airwar has been dubbed Bloody April."},
      {"departing and in training at the front",
       [](GlobalVars& g) { g.GSquadronDeparting = -1, g.GSquadronInTraining = -1; },
       " We will soon depart for our operational airfield.\r\nSquadron Operations Training continues.\r\n" +
           quietFront},
  };
  for (const Case& c : cases) {
    TestAppContext t;
    GlobalVars& g = t.G();
    g.GPlayerNation = "Britain", g.GPlayerRegion = "Arras", g.GSquadronOperational = -1;
    g.GDailyActivityText = "ACTIVITY";
    c.set(g);
    const float draw = c.draw;
    const Briefing b = ComposeMorningBriefing(g, [draw] { return draw; });
    const std::size_t from = b.text.find("ACTIVITY\r\n\r\n");
    ASSERT_NE(from, std::string::npos) << c.name;
    const std::string farewell =
        g.GPlayerNation == "Germany" ? "\r\nViel Glueck!" : "\r\nGood Luck and Godspeed.";
    const std::size_t to = b.text.rfind(farewell);
    ASSERT_NE(to, std::string::npos) << c.name;
    const std::size_t start = from + std::string("ACTIVITY\r\n\r\n").size();
    EXPECT_EQ(b.text.substr(start, to - start), c.situation) << c.name;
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
      {[](GlobalVars& g) { g.GSquadronMoving = -1, g.GSquadronTransferring = -1; },
       "We are currently undergoing Squadron logistics preparations for our airfield relocation and will be "
       "transferring today!"},
      {[](GlobalVars& g) { g.GSquadronMoving = -1; },
       "We are currently undergoing Squadron logistics preparations (relocation) and are not fully "
       "operational, "
       "so check out your machine, fine tune it, or visit the local pubs!"},
  };
  for (const auto& [set, readiness] : cases) {
    TestAppContext t;
    GlobalVars& g = t.G();
    g.GPlayerRegion = "Arras", g.GCampaignDateText = "3 June 1917", g.GCampaignTimeText = "05h40";
    set(g);
    const Briefing b = ComposeMorningBriefing(g, [] { return 0.0f; });
    EXPECT_EQ(b.text.rfind("Another day in the Great War....\r\n" + std::string(readiness) +
                               "\r\nIt is now 3 June 1917 at 05h40. The war continues unabated! ",
                           0),
              0u)
        << readiness;
  }
  TestAppContext t;
  GlobalVars& g = t.G();
  g.GSquadronOperational = -1, g.GWelcomeNewSquadron = -1;
  EXPECT_EQ(
      ComposeMorningBriefing(g, [] { return 0.0f; })
          .text.rfind("Welcome to your new Squadron! \r\nAnother day in the Great War....\r\nIt is now", 0),
      0u);
  // In training the squadron's readiness is not told.
  g.GWelcomeNewSquadron = 0, g.GSquadronOperational = 0, g.GPilotInTraining = -1;
  EXPECT_EQ(ComposeMorningBriefing(g, [] { return 0.0f; }).text.find("operational"), std::string::npos);
}

}  // namespace
}  // namespace drav::campaign
