// The day's ace flights of both sides, over the sample world of AiWorldFixture.h.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AiWorldFixture.h"
#include "manager/missiongen/aiflights/EnemyEncounters.h"
#include "manager/missiongen/writer/FlightBlock.h"
#include "manager/missiongen/writer/MissionXmlCheck.h"

namespace drav::aiflights {
namespace {

using aitest::AttrOf;
using aitest::Lines;

// 60Sqn's aces are two who are alive in August 1917.
void LivingAces(aitest::AiWorld& w) {
  for (auto* list : {&w.G().GFriendlyLocalSquads, &w.G().GFriendlyRegionSquads}) {
    (*list)[1].aces[1] = "B002";
    (*list)[1].aces[2] = "B003";
  }
}

struct Units {
  std::vector<std::string> aces, regulars;
};

Units UnitsOf(const std::string& text) {
  Units u;
  for (const std::string& l : Lines(text)) {
    if (l.rfind("<Unit", 0) != 0) continue;
    (AttrOf(l, "PilotLastName") == "Airman" ? u.regulars : u.aces).push_back(l);
  }
  return u;
}

TEST(AceFlights, FriendlyAcesLeadInTheirOwnMachinesAndSlots) {
  aitest::AiWorld w;
  LivingAces(w);
  w.day.GFriendlyAcesPerFlight = 2;
  OtherFriendlyAceFlights(w.c, w.form);
  const std::string& text = w.form.MissionXmlText;
  ASSERT_FALSE(text.empty()) << ::testing::PrintToString(w.Log());
  const auto lines = Lines(text);
  EXPECT_EQ(AttrOf(lines[0], "SquadName").rfind("60Sqn-", 0), 0u);
  const int k = w.G().World().GFriendlyAceCount;
  const Units u = UnitsOf(text);
  ASSERT_EQ(static_cast<int>(u.aces.size()), k);
  ASSERT_TRUE(k >= 1 && k <= 2);
  for (int i = 0; i < k; ++i) {
    const std::string& l = u.aces[static_cast<std::size_t>(i)];
    EXPECT_EQ(AttrOf(l, "Type"), "SE5a_AC" + std::to_string(i + 1)) << l;
    EXPECT_EQ(AttrOf(l, "PilotFirstName").rfind("British ", 0), 0u) << l;
    EXPECT_EQ(AttrOf(l, "Skill"), "3");
    const int morale = std::stoi(AttrOf(l, "Morale"));
    EXPECT_TRUE(morale >= 8 && morale <= 10) << l;
  }
  for (const std::string& l : u.regulars) {
    EXPECT_EQ(AttrOf(l, "Skill"), "2") << l;
    EXPECT_EQ(AttrOf(l, "Type"), "SE5a_SQ1") << l;
  }
  const std::string entry = w.form.FriendlySquadsDeployed.Entry(w.form.FriendlySquadsDeployed.Count());
  EXPECT_EQ(entry.rfind("60Sqn;20;SE5a_AC1;Number of machines:" +
                            std::to_string(u.aces.size() + u.regulars.size()) + ";Estree Blanche;",
                        0),
            0u)
      << entry;
  EXPECT_NE(entry.find("; From 'OtherFriendlyAceFlights'"), std::string::npos);
  ASSERT_EQ(w.form.FriendlyAcesDeployed.Count(), static_cast<std::size_t>(k));
  EXPECT_EQ(w.form.FriendlyAcesDeployed.Entry(1).rfind("60Sqn;SE5a_AC1;", 0), 0u);
  EXPECT_NE(w.form.FriendlyAcesDeployed.Entry(1).find("; From 'OtherFriendlyAceFlight'"), std::string::npos);
  EXPECT_EQ(Lines(w.form.GeneratorLogText)
                .back()
                .rfind("Friendly Fighter Ace Flight 60Sqn Flying SE5a_AC1 Flying out of Estree Blanche", 0),
            0u);
  int aceLedger = 0;
  for (const auto& e : w.ledger.Friendly()) aceLedger += e.find(";Ace;") != std::string::npos;
  EXPECT_EQ(aceLedger, k);
  EXPECT_EQ(missioncheck::Check("<Mission>\r\n" + text + "</Mission>\r\n"), std::vector<std::string>{});
}

TEST(AceFlights, AFlightOfTwoAcesAloneHasNoRegularsAndTheEnemyFliesItsOwn) {
  aitest::AiWorld w;
  LivingAces(w);
  w.day.GFriendlyFlightSizeMin = w.day.GFriendlyFlightSizeMax = 1;  // t is raised to 2
  w.day.GFriendlyAcesPerFlight = 10;
  w.G().SetCampaignDate(w.G().Shell().GCampaignYear, 5,
                        w.G().Shell().GCampaignDay);  // before the late-war sizes
  OtherFriendlyAceFlights(w.c, w.form);
  const Units u = UnitsOf(w.form.MissionXmlText);
  ASSERT_EQ(u.aces.size(), 2u) << ::testing::PrintToString(w.Log());
  EXPECT_TRUE(u.regulars.empty());
  for (const auto& e : w.ledger.Friendly()) EXPECT_EQ(e.find(";AI;"), std::string::npos) << e;
  EXPECT_NE(w.form.GeneratorLogText.find(" 2 Aircraft."), std::string::npos);
  EXPECT_NE(w.form.FriendlyAcesDeployed.Entry(2).find("; From 'OtherFriendlyAceFlight'"), std::string::npos);

  OtherEnemyAceFlights(w.c, w.form);
  ASSERT_EQ(w.form.EnemySquadsDeployed.Count(), 1u) << ::testing::PrintToString(w.Log());
  EXPECT_NE(w.form.GeneratorLogText.find("Enemy Fighter Ace Flight Jasta11 Flying AlbatrosD3_AC1"),
            std::string::npos);
  EXPECT_NE(w.form.EnemySquadsDeployed.Entry(1).find("; From 'OtherEnemyAceFlights'"), std::string::npos);
  EXPECT_NE(w.form.EnemyAcesDeployed.Entry(1).find("; From 'OtherEnemyAceFlight'"), std::string::npos);
  EXPECT_EQ(AttrOf(Lines(w.form.MissionXmlText)[0], "ID"), "6000");
  EXPECT_EQ(missioncheck::Check("<Mission>\r\n" + w.form.MissionXmlText + "</Mission>\r\n"),
            std::vector<std::string>{});
}

TEST(AceFlights, AcesRunningOutOfSlotsTakeTheLastAceSlotThenASquadronSlot) {
  aitest::AiWorld w;
  LivingAces(w);
  for (const char* slot : {"SE5a_AC1", "SE5a_AC2", "SE5a_AC3"})
    w.ledger.AddFriendlyDeployedCraft(slot, "X", "Ace", "Skinable");
  w.day.GFriendlyAcesPerFlight = 10;  // k is then limited by the slots: 5 - 3
  OtherFriendlyAceFlights(w.c, w.form);
  const Units u = UnitsOf(w.form.MissionXmlText);
  ASSERT_EQ(u.aces.size(), 2u) << ::testing::PrintToString(w.Log());
  EXPECT_EQ(AttrOf(u.aces[0], "Type"), "SE5a_AC4");
  EXPECT_EQ(AttrOf(u.aces[1], "Type"), "SE5a_SQ1");
  const auto& ledger = w.ledger.Friendly();
  EXPECT_NE(std::find(ledger.begin(), ledger.end(), "SE5a_AC4;60Sqn;Ace;Skinable"), ledger.end());
  EXPECT_NE(std::find(ledger.begin(), ledger.end(), "SE5a_SQ1;60Sqn;Ace;Skinable"), ledger.end());
}

// Jasta11's two aces (Bruno and Fritz Loerzer, one family name) in two ace flights of one mission:
// each flies once; when the first flight takes both, the squadron sends no second one.
TEST(AceFlights, AnAceFliesInOneFlightOfAMissionAtMost) {
  aitest::AiWorld w;
  w.day.GEnemyAcesPerFlight = 0;  // k = 1
  for (int flight = 1; flight <= 2; ++flight) OtherEnemyAceFlights(w.c, w.form);
  EXPECT_EQ(aitest::DeployedAceNames(w.form.EnemyAcesDeployed),
            (std::vector<std::string>{"Bruno Loerzer", "Fritz Loerzer"}))
      << ::testing::PrintToString(w.Log());
  EXPECT_EQ(w.form.EnemySquadsDeployed.Count(), 2u);
  const Units u = UnitsOf(w.form.MissionXmlText);
  ASSERT_EQ(u.aces.size(), 2u);
  EXPECT_EQ(AttrOf(u.aces[1], "PilotFirstName"), "German Fritz");
  EXPECT_EQ(AttrOf(u.aces[1], "PilotLastName"), "Loerzer (HA)");

  aitest::AiWorld all;
  all.day.GEnemyAcesPerFlight = 100;  // k = 2, the aces in service
  for (int flight = 1; flight <= 2; ++flight) OtherEnemyAceFlights(all.c, all.form);
  EXPECT_EQ(aitest::DeployedAceNames(all.form.EnemyAcesDeployed),
            (std::vector<std::string>{"Bruno Loerzer", "Fritz Loerzer"}));
  EXPECT_EQ(all.form.EnemySquadsDeployed.Count(), 1u) << ::testing::PrintToString(all.Log());
  EXPECT_NE(std::find(all.Log().begin(), all.Log().end(),
                      "!!Every ace of Jasta11 already flies in this mission: no ace flight of it!"),
            all.Log().end());

  // An ace in the player's own flights leads no AI flight of his squadron.
  aitest::AiWorld p;
  LivingAces(p);
  p.day.GFriendlyAcesPerFlight = 10;
  OtherFriendlyAceFlights(p.c, p.form);
  ASSERT_EQ(p.form.FriendlyAcesDeployed.Count(), 2u) << ::testing::PrintToString(p.Log());
  const std::vector<std::string> both = aitest::DeployedAceNames(p.form.FriendlyAcesDeployed);
  aitest::AiWorld q;
  LivingAces(q);
  q.day.GFriendlyAcesPerFlight = 10;
  q.form.FriendlyAcesDeployed.Add(
      missiongen::AceDeployedEntry("60Sqn", "SE5a_SQ1", p.G().World().GFriendlyAceFirstNames[1],
                                   p.G().World().GFriendlyAceLastNames[1], "Mission B-Flight"));
  OtherFriendlyAceFlights(q.c, q.form);
  EXPECT_EQ(aitest::DeployedAceNames(q.form.FriendlyAcesDeployed), both) << ::testing::PrintToString(q.Log());
}

}  // namespace
}  // namespace drav::aiflights
