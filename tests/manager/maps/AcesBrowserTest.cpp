// The aces browser on a small hand-built aces file: stepping through the aces, the search and its
// matches, the victories up to the campaign date 40 a page, the biography in pages of 800 words,
// and the blank portrait with its note for an ace without a portrait or biography.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "../shell/forms/FormsTestSupport.h"
#include "manager/maps/AcesBrowser.h"
#include "manager/shell/forms/Screenstretch.h"

namespace drav::maps {
namespace {

// An aces record of 19 lines: id, given names, surname, ..., victories file (10), rank (17),
// portrait (18), biography (19).
std::string Ace(const std::string& id, const std::string& given, const std::string& surname,
                const std::string& victories, const std::string& portrait, const std::string& bio) {
  std::string r = id + "\n" + given + "\n" + surname + "\n";
  for (int line = 4; line <= 9; ++line) r += "Null\n";
  r += victories + "\n";
  for (int line = 11; line <= 16; ++line) r += "Null\n";
  return r + "Captain\n" + portrait + "\n" + bio + "\n";
}

struct AcesWorld : FormsWorld {
  AcesWorld() {
    GlobalVars& g = t.G();
    g.GPlayerNation = "Britain";
    g.GAllAcesOn = -1;
    g.GCampaignYear = 1917;
    g.GCampaignMonth = 8;
    g.GCampaignDay = 15;
    g.GAlliedNations[0] = "Britain";
    g.GAlliedNations[1] = "France";
    g.GAlliedNationsNum = 2;
    File("BritainAces.txt",
         "4\n19\n" + Ace("B001", "Albert", "Ball", "BallKill.txt", "None.bmp", "None.txt") +
             Ace("B002", "James", "McCudden", "McCuddenKill.txt", "McCudden.bmp", "McCudden.txt") +
             Ace("B003", "Cecil", "Ballard", "Null", "Null", "Null") +
             Ace("B004", "Edward", "Mannock", "Null", "Null", "Null") + "EOF\n");
    Picture("Aces/Blank.bmp", 124, 148, Qt::gray);
    Picture("Nations/Britain.bmp", 115, 87, Qt::darkBlue);
    Picture("Aces/McCudden.bmp", 124, 148, Qt::darkRed);
    std::string bio;
    for (int i = 0; i <= 801; ++i) bio += (i ? " w" : "w") + std::to_string(i);
    File("Aces/McCudden.txt", bio);
    // 50 victories three days apart in May to September 1917 (ten a month).
    std::string kills;
    int count = 0;
    for (int month = 5; month <= 10; ++month)
      for (int day = 1; day <= 28 && count < 50; day += 3, ++count)
        kills += "k\n" + std::to_string(day) + "\n" + std::to_string(month) +
                 "\n1917\nAlbatros D.V\nx\nnear Ypres\nEOR\n";
    File("Aces/BallKill.txt", std::to_string(count) + "\n8\n" + kills);
    forms::SetScreenMetrics(t.G(), 1024, 768);
  }
};

void ClickLabel(QLabel* l) {
  ASSERT_TRUE(l->isVisible());
  QTest::mouseClick(l, Qt::LeftButton, {}, l->rect().center());
}

TEST(AcesBrowserTest, FirstAceWithoutPortraitShowsTheBlankAndTheNote) {
  AcesWorld w;
  AcesBrowser browser(w.t.ctx);
  browser.Open();
  EXPECT_EQ(browser.AceName->text(), "Captain Albert Ball");
  EXPECT_NE(browser.PortraitPath().find("Blank.bmp"), std::string::npos);
  EXPECT_FALSE(browser.AcesPicture->pixmap().isNull());
  EXPECT_EQ(browser.Description->text().trimmed(), kLimitedIntel);
  // 15 August 1917: May (10), June (10), July (10) and 1 to 13 August (5) come before it.
  EXPECT_EQ(browser.DispKillsToDate->text(), "Victories To Date: 35");
  EXPECT_FALSE(browser.KillsPageFwd->isVisible());
  EXPECT_TRUE(browser.AcesKills->text().contains("    1/5/1917  Albatros D.V     Notes:- near Ypres"));
  EXPECT_FALSE(browser.AcesKills->text().contains("16/8/1917"));
}

TEST(AcesBrowserTest, VictoriesBeyondFortyTakePages) {
  AcesWorld w;
  w.t.G().GCampaignMonth = 12;  // every victory lies before the date: the ace is no longer active
  AcesBrowser browser(w.t.ctx);
  browser.Open();
  EXPECT_EQ(browser.DispKillsToDate->text(), "Ace No Longer Active - Total Victories: 50  Showing 1 to 40");
  ClickLabel(browser.KillsPageFwd);
  EXPECT_EQ(browser.DispKillsToDate->text(), "Ace No Longer Active - Total Victories: 50  Showing 41 to 50");
  EXPECT_TRUE(browser.AcesKills->text().contains("Ace No Longer Active - Last Kill Made On"));
  EXPECT_FALSE(browser.KillsPageFwd->isVisible());
  ClickLabel(browser.KillsPageBack);
  EXPECT_EQ(browser.DispKillsToDate->text(), "Ace No Longer Active - Total Victories: 50  Showing 1 to 40");
}

TEST(AcesBrowserTest, StepsAcesAndPagesTheBiography) {
  AcesWorld w;
  AcesBrowser browser(w.t.ctx);
  browser.Open();
  EXPECT_FALSE(browser.PrevAce->isVisible());
  ClickLabel(browser.NextAce);
  EXPECT_EQ(browser.AceName->text(), "Captain James McCudden");
  EXPECT_NE(browser.PortraitPath().find("McCudden.bmp"), std::string::npos);
  // 802 words (last index 801): page 1 holds words 0 to 800, page 2 word 801 alone.
  EXPECT_TRUE(browser.Description->text().contains("w800"));
  EXPECT_FALSE(browser.Description->text().contains("w801"));
  ClickLabel(browser.DescPageFwd);
  EXPECT_EQ(browser.Description->text().trimmed(), "w801");
  ClickLabel(browser.DescPageBack);
  EXPECT_TRUE(browser.Description->text().startsWith("w0 "));
  EXPECT_TRUE(browser.PrevAce->isVisible());
}

TEST(AcesBrowserTest, SearchFindsExactAndPartialMatchesAndStepsThem) {
  AcesWorld w;
  AcesBrowser browser(w.t.ctx);
  browser.Open();
  ClickLabel(browser.NextAce);
  ClickLabel(browser.NextAce);
  browser.SearchText->setText("Ball");
  ClickLabel(browser.Search);
  EXPECT_EQ(w.t.dialogs->Texts().back(), "Number of Exact or Partial Matches found: 2");
  EXPECT_EQ(browser.AceName->text(), "Captain Albert Ball");
  ASSERT_TRUE(browser.NextMatch->isVisible());
  ClickLabel(browser.NextMatch);
  EXPECT_EQ(browser.AceName->text(), "Captain Cecil Ballard");
  EXPECT_FALSE(browser.NextMatch->isVisible());
  ClickLabel(browser.PrevMatch);
  EXPECT_EQ(browser.AceName->text(), "Captain Albert Ball");
  browser.SearchText->setText("Richthofen");
  ClickLabel(browser.Search);
  EXPECT_EQ(w.t.dialogs->Texts().back(), "No match found!");
  EXPECT_EQ(browser.AceName->text(), "Captain Albert Ball");
}

// The nation's roundel heads the page; a nation without one says so and keeps the last roundel.
TEST(AcesBrowserTest, TheNationsRoundelHeadsThePage) {
  AcesWorld w;
  AcesBrowser browser(w.t.ctx);
  browser.Open();
  ASSERT_FALSE(browser.NationRoundel->pixmap().isNull());
  EXPECT_EQ(browser.NationRoundel->pixmap().toImage().pixelColor(5, 5), QColor(Qt::darkBlue));
  EXPECT_TRUE(w.t.dialogs->Texts().empty());
  browser.NationsList->setCurrentText("France");
  emit browser.NationsList->activated(browser.NationsList->currentIndex());
  ASSERT_FALSE(w.t.dialogs->Texts().empty());
  EXPECT_EQ(w.t.dialogs->Texts().front(), "Nations File Error");
  EXPECT_EQ(browser.NationRoundel->pixmap().toImage().pixelColor(5, 5), QColor(Qt::darkBlue));
}

}  // namespace
}  // namespace drav::maps
