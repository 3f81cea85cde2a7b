#include <gtest/gtest.h>

#include "manager/campaign/CampaignDates.h"

namespace drav::campaign {
namespace {

struct DateCase {
  const char* name;
  CampaignDate start;
  int days;
  CampaignDate expected;
};

// Independent figures from a wall calendar (1916 has 29 February).
TEST(CampaignDates, AddDaysFollowsEachMonthsLength) {
  const DateCase cases[] = {
      {"same day", {14, 7, 1917}, 0, {14, 7, 1917}},
      {"April ends at 30", {30, 4, 1917}, 1, {1, 5, 1917}},
      {"week over February 1917", {25, 2, 1917}, 7, {4, 3, 1917}},
      {"week over February 1916", {25, 2, 1916}, 7, {3, 3, 1916}},
      {"leap day exists in 1916 only", {28, 2, 1916}, 1, {29, 2, 1916}},
      {"no leap day in 1917", {28, 2, 1917}, 1, {1, 3, 1917}},
      {"year end", {31, 12, 1916}, 1, {1, 1, 1917}},
      {"66 days from 30 January 1917", {30, 1, 1917}, 66, {6, 4, 1917}},
      {"66 days from 30 January 1916", {30, 1, 1916}, 66, {5, 4, 1916}},
      {"a year and more", {1, 1, 1915}, 400, {5, 2, 1916}},
  };
  for (const DateCase& c : cases) EXPECT_EQ(AddDays(c.start, c.days), c.expected) << c.name;
}

TEST(CampaignDates, AddMonthKeepsTheDayThenRolls) {
  EXPECT_EQ(AddMonth({31, 1, 1917}), (CampaignDate{3, 3, 1917}));
  EXPECT_EQ(AddMonth({31, 1, 1916}), (CampaignDate{2, 3, 1916}));
  EXPECT_EQ(AddMonth({31, 12, 1916}), (CampaignDate{31, 1, 1917}));
  EXPECT_EQ(AddMonth({15, 6, 1918}), (CampaignDate{15, 7, 1918}));
}

TEST(CampaignDates, Texts) {
  EXPECT_EQ(SeasonOfMonth(3), "Winter");
  EXPECT_EQ(SeasonOfMonth(4), "Spring");
  EXPECT_EQ(SeasonOfMonth(12), "Autumn");
  EXPECT_EQ(SeasonOfMonth(13), "");
  EXPECT_EQ(TimeText(9, 5), "09h05");
  EXPECT_EQ(TimeText(14, 0), "14h00");
  EXPECT_EQ(TimeText(0, 40), "00h40");
  EXPECT_EQ(NumericDateText({1, 11, 1918}), "11/1/1918");
  EXPECT_EQ(DateText({1, 11, 1918}, "Nov."), "1 Nov. 1918");
  EXPECT_EQ(SnapShotWindow(23, 7), 11);
  EXPECT_EQ(SnapShotWindow(2, 7), 1);
  EXPECT_EQ(SnapShotWindow(24, 7), 7);
  EXPECT_EQ(SnapShotWindow(-1, 7), 7);
}

}  // namespace
}  // namespace drav::campaign
