#include <gtest/gtest.h>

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
  g.GLeaveGranted = -1, g.GDaysSinceLeave = 47;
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

}  // namespace
}  // namespace drav::campaign
