#include <gtest/gtest.h>

#include <memory>

#include "manager/base/Calendar.h"
#include "manager/base/CampaignDialogue.h"
#include "manager/globals/GlobalVars.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/ShellByHand.h"

using namespace drav;

namespace {

class RecordingDialogue final : public CampaignDialogue {
 public:
  bool DisplayDialogueData(const std::string& h, const std::string& m, const std::string& f,
                           const std::string& p, int16_t c, const std::string& s) override {
    heading = h, message = m, failure = f, picture = p, confirm = c, stats = s;
    return loads;
  }
  bool ShowModal() override {
    ++shown;
    return loads;
  }
  bool loads = true;
  std::string heading, message, failure, picture, stats;
  int16_t confirm = 99;
  int shown = 0;
};

TEST(Calendar, MonthTables) {
  auto g = std::make_unique<GlobalVars>();
  struct Case {
    int16_t month;
    const char* season;
    int16_t cold;
    int16_t days1917;
    const char* shortName;
    const char* longName;
  } cases[] = {
      {1, "Winter", 1, 31, "Jan.", "January"},  {2, "Winter", 1, 28, "Feb.", "February"},
      {3, "Winter", 1, 31, "March", "March"},   {4, "Spring", 0, 30, "April", "April"},
      {6, "Spring", 0, 30, "June", "June"},     {9, "Summer", 0, 30, "Sept.", "September"},
      {10, "Autumn", 1, 31, "Oct.", "October"}, {12, "Autumn", 1, 31, "Dec.", "December"},
  };
  for (const auto& c : cases) {
    DetSeason(*g, c.month);
    DetMonthMaxDays(*g, 1917, c.month);
    DetShortMonth(*g, c.month);
    DetLongMonth(*g, c.month);
    EXPECT_EQ(g->Shell().GSeasonOfMonth, c.season) << c.month;
    EXPECT_EQ(g->Shell().GColdSeason, c.cold) << c.month;
    EXPECT_EQ(g->Shell().GMonthMaxDays, c.days1917) << c.month;
    EXPECT_EQ(g->Shell().GShortMonthName, c.shortName) << c.month;
    EXPECT_EQ(g->Shell().GLongMonthName, c.longName) << c.month;
  }
}

TEST(Calendar, FebruaryHas29DaysIn1916Only) {
  auto g = std::make_unique<GlobalVars>();
  for (auto [year, days] : {std::pair<int16_t, int16_t>{1916, 29}, {1917, 28}, {1920, 28}, {1915, 28}}) {
    DetMonthMaxDays(*g, year, 2);
    EXPECT_EQ(g->Shell().GMonthMaxDays, days) << year;
  }
}

TEST(Calendar, MonthOutsideTheYearChangesNothing) {
  auto g = std::make_unique<GlobalVars>();
  DetSeason(*g, 4);
  DetMonthMaxDays(*g, 1917, 4);
  DetShortMonth(*g, 4);
  DetLongMonth(*g, 4);
  for (int16_t month : {0, 13, -1}) {
    DetSeason(*g, month);
    DetMonthMaxDays(*g, 1917, month);
    DetShortMonth(*g, month);
    DetLongMonth(*g, month);
    EXPECT_EQ(g->Shell().GSeasonOfMonth, "Spring");
    EXPECT_EQ(g->Shell().GColdSeason, 0);
    EXPECT_EQ(g->Shell().GMonthMaxDays, 30);
    EXPECT_EQ(g->Shell().GShortMonthName, "April");
    EXPECT_EQ(g->Shell().GLongMonthName, "April");
  }
}

TEST(Calendar, AlphaOfOpacityLevels) {
  auto g = std::make_unique<GlobalVars>();
  const char* expected[] = {"FF", "19", "33", "4C", "66", "7F", "99", "B2", "CC", "E6", "FF"};
  for (int16_t level = 0; level <= 10; ++level) {
    DetermineAlpha(*g, level);
    EXPECT_EQ(g->Shell().GAlphaHex, expected[level]) << level;
  }
  DetermineAlpha(*g, -3);
  EXPECT_EQ(g->Shell().GAlphaHex, "FF");
}

TEST(Calendar, ArmisticeDates) {
  struct Case {
    int16_t y, m, d;
    bool ended;
  } cases[] = {
      {1918, 11, 10, false}, {1918, 11, 11, true}, {1918, 12, 5, true},
      {1918, 11, 5, false},  {1919, 1, 1, true},   {1919, 6, 30, true},
      {1917, 11, 11, false}, {1916, 2, 29, false}, {1918, 10, 31, false},
  };
  for (const auto& c : cases) {
    auto g = std::make_unique<GlobalVars>();
    g->SetCampaignDate(c.y, c.m, c.d);
    drav::ShellFieldsByHand(*g).GWarEnded = 5;
    RecordingDialogue box;
    drav::dialogs::ScriptedDialogs dialogs;
    CheckHistoricalDates(*g, box, dialogs);
    EXPECT_EQ(g->Shell().GWarEnded, c.ended ? -1 : 0) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(box.shown, c.ended ? 1 : 0);
    EXPECT_TRUE(dialogs.Shown().empty());
    if (c.ended) {
      EXPECT_EQ(g->Shell().GCampaignYear, 1918);
      EXPECT_EQ(g->Shell().GCampaignMonth, 11);
      EXPECT_EQ(g->Shell().GCampaignDay, 11);
    } else {
      EXPECT_EQ(g->Shell().GCampaignDay, c.d);
    }
  }
}

TEST(Calendar, ArmisticeMessage) {
  for (auto [nation, heading] :
       {std::pair<const char*, const char*>{"Germany", "STAFFEL BERICHT"}, {"Britain", "SQUADRON DEBRIEF"}}) {
    auto g = std::make_unique<GlobalVars>();
    g->SetCampaignDate(1918, 12, 1);
    g->SetPlayerNation(nation);
    g->SetPlayerRank("Lt.");
    g->SetPlayerName("Tom", "Hale");
    g->SetInstallFolder("C:\\Games\\JDXWW1 Brellmoor");
    RecordingDialogue box;
    drav::dialogs::ScriptedDialogs dialogs;
    CheckHistoricalDates(*g, box, dialogs);
    EXPECT_EQ(g->Shell().GDialogueText, heading);
    EXPECT_EQ(box.heading, heading);
    EXPECT_EQ(
        box.message,
        "Lt. Tom Hale the War has Ended 11th November 1918 - Armistice has been signed!  Congratulations you "
        "have survived the war and lived to tell the tale!\r\nEnlist or Select another Pilot!");
    EXPECT_EQ(box.failure, "");
    EXPECT_EQ(box.picture, "C:\\Games\\JDXWW1 Brellmoor\\Campaigns\\CampaignData\\Nations\\Armistice.bmp");
    EXPECT_EQ(box.confirm, 0);
    EXPECT_EQ(box.stats, "");
  }
}

TEST(Calendar, DialogueThatCannotLoadGivesTheErrorBox) {
  auto g = std::make_unique<GlobalVars>();
  g->SetCampaignDate(1919, 3, 2);
  RecordingDialogue box;
  box.loads = false;
  drav::dialogs::ScriptedDialogs dialogs;
  CheckHistoricalDates(*g, box, dialogs);
  EXPECT_EQ(g->Shell().GWarEnded, -1);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Last().text, "HistoricalDatesError!");
  EXPECT_EQ(dialogs.Last().icon, drav::dialogs::MsgIcon::kCritical);
  EXPECT_EQ(g->Shell().GCampaignYear, 1919);
}

}  // namespace
