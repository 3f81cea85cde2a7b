#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "manager/campaign/HubNews.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

namespace drav::campaign {
namespace {

// The year's news with items on 2, 15 and 20 March 1917, and the aces files of two nations.
struct NewsWorld {
  ScratchFolder scratch{"news"};
  TestAppContext t{scratch.Path()};
  GlobalVars& g = t.G();
  std::vector<std::string> nations{"Britain", "Germany"};
  HubNews news{t.ctx, t.G(), t.G(), [this] { return nations; }};

  NewsWorld() {
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\", g.SetPlayerNation("Britain");
    g.SetCampaignDate(1917, 3, 15);
    News({{2, 3, "Bloody April Looms"}, {15, 3, "Ides Of March"}, {20, 3, "Spring Offensive"}});
    Aces("Britain", {});
    Aces("Germany", {});
  }
  struct Item {
    int day, month;
    const char* heading;
  };
  void News(const std::vector<Item>& items, const char* last = "EOR") {
    std::string text = std::to_string(items.size()) + "\r\n8\r\n";
    for (const Item& i : items)
      text += std::to_string(i.day) + "\r\n" + std::to_string(i.month) + "\r\n1917\r\nx\r\n" + i.heading +
              "\r\nText of " + i.heading + "\r\npic" + std::to_string(i.day) + ".jpg\r\n" + last + "\r\n";
    scratch.Write("Data/News/News1917.txt", text + "EOF\r\n");
  }
  struct Ace {
    const char* rank;
    const char* first;
    const char* last;
    const char* day;  // "xx": did not die
    int month, victories;
    const char* end = "EOR";
  };
  void Aces(const std::string& nation, const std::vector<Ace>& aces) {
    // The aces layout: victories in field 3, the kill file in field 9, the rank in field 16.
    std::string text = std::to_string(aces.size()) + "\r\n18\r\n";
    for (const Ace& a : aces) {
      std::vector<std::string> lines(18, "Null");
      lines[1] = a.first, lines[2] = a.last, lines[6] = a.day, lines[7] = std::to_string(a.month);
      lines[8] = "1917", lines[3] = std::to_string(a.victories), lines[16] = a.rank;
      lines[9] = std::string(a.last) + "Kill.txt", lines[17] = a.end;
      for (const std::string& l : lines) text += l + "\r\n";
    }
    scratch.Write("Data/" + nation + "Aces.txt", text + "EOF\r\n");
  }
};

TEST(HubNews, TodaysItemAndTheLatestItemUpToToday) {
  NewsWorld w;
  w.news.CheckForLatestNews();
  EXPECT_EQ(w.news.State().GLatestNewsFound, -1);
  EXPECT_EQ(w.news.Page().heading, "Ides Of March");
  EXPECT_EQ(w.news.State().GNewsLatestRecord, 2);
  EXPECT_EQ(w.news.State().GNewsPageRecord, 2);
  EXPECT_EQ(w.news.State().GNewsPicture, "pic15.jpg");
  EXPECT_FALSE(w.news.State().GNewsTopHeadline.empty());

  w.news.CheckForNews();
  EXPECT_EQ(w.g.Campaign().GNewsToday, -1);
  EXPECT_EQ(w.news.Page().text, "Text of Ides Of March");
  EXPECT_EQ(w.news.State().GNewsDay, 15);

  // The next day has no item of its own: the latest is still the 15th, and no headline is drawn.
  w.g.SetCampaignDate(w.g.Shell().GCampaignYear, w.g.Shell().GCampaignMonth, 16);
  w.news.CheckForLatestNews();
  EXPECT_EQ(w.news.Page().heading, "Ides Of March");
  w.news.State().GNewsTopHeadline = "kept";
  w.news.CheckForNews();
  EXPECT_EQ(w.g.Campaign().GNewsToday, 0);
  EXPECT_EQ(w.news.Page().heading, " The War Continues!!");
  EXPECT_EQ(w.news.State().GNewsTopHeadline, "kept");

  // Before the year's first item there is no news to peruse.
  w.g.SetCampaignDate(w.g.Shell().GCampaignYear, w.g.Shell().GCampaignMonth, 1);
  w.news.CheckForLatestNews();
  EXPECT_EQ(w.news.State().GLatestNewsFound, 0);
  EXPECT_TRUE(w.t.dialogs->Texts().empty());
}

TEST(HubNews, AFamousAcesDeathOnTheNewsDate) {
  NewsWorld w;
  w.g.SetCampaignDate(w.g.Shell().GCampaignYear, w.g.Shell().GCampaignMonth,
                      16);  // no item today; the file's last item is dated the 20th
  w.Aces("Britain", {{"Capt.", "Albert", "Ball", "16", 3, 4}, {"Maj.", "Lanoe", "Hawker", "20", 3, 7}});
  w.Aces("Germany", {{"Rittm.", "Manfred", "Richthofen", "xx", 3, 80, "damaged"},
                     {"Ltn.", "Werner", "Voss", "16", 3, 48}});
  w.news.CheckForNews();
  EXPECT_EQ(w.g.Campaign().GNewsToday, -1) << "an ace died today";
  EXPECT_EQ(w.news.Page().aceHeading, "Famous Ace Dies");
  // The last one found wins: the second nation's ace, not the British one of the same day, nor the one
  // dated on the file's last item.
  EXPECT_EQ(w.news.State().GAceNewsText.rfind("Ltn. Werner Voss", 0), 0u) << w.news.State().GAceNewsText;
  EXPECT_NE(w.news.State().GAceNewsText.find("\r\n His total kill tally was 48. "), std::string::npos);
  EXPECT_EQ(w.news.State().GAceNewsPicture, "Voss.jpg");
  EXPECT_EQ(w.g.Shell().GCriticalFileError, 0)
      << "an ace who did not die is never tested for his record's end";
  EXPECT_EQ(w.news.State().GNewsDay, 16);
}

// A damaged latest item dated day 917 of month 0 (1917) is no ace's day of death, not even that of
// one who died on 17 September 1917.
TEST(HubNews, ADamagedItemsDateIsNoAcesDayOfDeath) {
  NewsWorld w;
  w.News({{2, 3, "Bloody April Looms"}, {917, 0, "Damaged"}});
  w.Aces("Britain", {{"Capt.", "Albert", "Ball", "17", 9, 4}});
  w.news.CheckForLatestNews();
  EXPECT_EQ(w.news.State().GNewsDay, 917);
  EXPECT_TRUE(w.news.State().GAceNewsText.empty()) << w.news.State().GAceNewsText;
}

// The shipped aces files of both sides: each ace's death makes the day's notice, with his rank,
// his tally and his picture.
TEST(HubNews, TheSampleDatasAcesDieOnTheirDates) {
  struct Case {
    int16_t day, month, year;
    const char* notice;
    const char* tally;
    const char* picture;
  };
  for (const Case& c :
       {Case{7, 5, 1917, "Captain Albert Ball", " His total kill tally was 44. ", "Ball.jpg"},
        Case{26, 7, 1918, "Major Edward Mannock", " His total kill tally was 61. ", "Mannock.jpg"},
        Case{21, 4, 1918, "Rittmeister Manfred von Richthofen", " His total kill tally was 80. ",
             "MRichthofen.jpg"}}) {
    SCOPED_TRACE(c.notice);
    NewsWorld w;
    for (const char* nation : {"Britain", "Germany"}) {
      std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/data/campaign/" + nation + "Aces.txt",
                       std::ios::binary);
      w.scratch.Write(std::string("Data/") + nation + "Aces.txt",
                      std::string(std::istreambuf_iterator<char>(in), {}));
    }
    w.g.SetCampaignDate(c.year, c.month, c.day);
    w.news.CheckForNews();
    ASSERT_EQ(w.g.Shell().GCriticalFileError, 0);
    EXPECT_EQ(w.g.Campaign().GNewsToday, -1);
    EXPECT_EQ(w.news.State().GAceNewsText.rfind(c.notice, 0), 0u) << w.news.State().GAceNewsText;
    EXPECT_NE(w.news.State().GAceNewsText.find(c.tally), std::string::npos) << w.news.State().GAceNewsText;
    EXPECT_EQ(w.news.State().GAceNewsPicture, c.picture);
  }
}

TEST(HubNews, TheDeathNoticesWords) {
  EXPECT_EQ(
      AceDeathNotice("Capt.", "Albert", "Ball", 4, "Britain", "Britain", 1),
      "Capt. Albert Ball crashed and was killed today.\r\n His total kill tally was undisclosed. He will be "
      "sorely missed by us all.");
  EXPECT_EQ(AceDeathNotice("Capt.", "Albert", "Ball", 5, "Britain", "Britain", 2),
            "Capt. Albert Ball  died in the line of duty today.\r\n His total kill tally was 5. He will be "
            "missed.");
  EXPECT_EQ(AceDeathNotice("Ltn.", "Werner", "Voss", 48, "Germany", "Britain", 1),
            "Ltn. Werner Voss died in the line of duty today.\r\n His total kill tally was 48. The people of "
            "Germany "
            "will mourn his passing.");
  EXPECT_EQ(
      AceDeathNotice("Ltn.", "Werner", "Voss", 48, "Germany", "France", 3),
      "Ltn. Werner Voss  was killed today.\r\n His total kill tally was 48. Germany will grieve his loss.");
  EXPECT_STREQ(NewsHeadline(1), "British Transport Sunk By Submarine : 1000 Lives Lost");
  EXPECT_STREQ(NewsHeadline(10), "German Troops Well Bunkered In!");
}

// A German pilot's newspaper tells an ace's death in German around the ace's rank, name, tally and
// nation, whichever of the draws words it; the day's search finds it so.
TEST(HubNews, AGermanPilotReadsTheDeathNoticeInGerman) {
  struct Case {
    const char* aceNation;
    int victories, draw;
    const char* notice;  // UTF-8
  };
  const Case cases[] = {
      {"Germany", 4, 1,
       "Ltn. Werner Voss st\u00fcrzte heute t\u00f6dlich ab.\r\n Die Zahl seiner Luftsiege wurde nicht "
       "bekanntgegeben. Wir alle werden ihn schmerzlich vermissen."},
      {"Germany", 48, 2,
       "Ltn. Werner Voss  fiel heute in Erf\u00fcllung seiner Pflicht.\r\n Die Zahl seiner Luftsiege betrug "
       "48. Er wird uns fehlen."},
      {"Germany", 48, 3,
       "Ltn. Werner Voss ist heute gestorben.\r\n Die Zahl seiner Luftsiege betrug 48. Seine Kameraden "
       "werden ihn schmerzlich vermissen."},
      {"Britain", 44, 1,
       "Ltn. Werner Voss fiel heute in Erf\u00fcllung seiner Pflicht.\r\n Die Zahl seiner Luftsiege betrug "
       "44. Das Volk von Britain wird um ihn trauern."},
      {"France", 44, 2,
       "Ltn. Werner Voss st\u00fcrzte heute ab und fand den Tod.\r\n Die Zahl seiner Luftsiege betrug 44. "
       "France wird ihn schmerzlich vermissen."},
      {"Britain", 44, 3,
       "Ltn. Werner Voss  ist heute gefallen.\r\n Die Zahl seiner Luftsiege betrug 44. Britain betrauert "
       "seinen Verlust."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AceDeathNotice("Ltn.", "Werner", "Voss", c.victories, c.aceNation, "Germany", c.draw), c.notice)
        << c.aceNation << " " << c.draw;

  NewsWorld w;
  w.g.SetPlayerNation("Germany");
  w.g.SetCampaignDate(w.g.Shell().GCampaignYear, w.g.Shell().GCampaignMonth, 16);
  w.Aces("Germany", {{"Ltn.", "Werner", "Voss", "16", 3, 48}});
  w.news.CheckForNews();
  const std::string& shown = w.news.State().GAceNewsText;
  EXPECT_EQ(shown.rfind("Ltn. Werner Voss ", 0), 0u) << shown;
  EXPECT_NE(shown.find("\r\n Die Zahl seiner Luftsiege betrug 48. "), std::string::npos) << shown;
  for (const char* english : {"today", "tally", "missed", "He "})
    EXPECT_EQ(shown.find(english), std::string::npos) << english << ": " << shown;
}

TEST(HubNews, ADamagedNewsFileWarnsAndAMissingAcesFileIsFatal) {
  {
    NewsWorld w;
    w.News({{2, 3, "Bloody April Looms"}, {15, 3, "Ides Of March"}}, "EOX");
    w.news.CheckForNews();
    const std::vector<std::string> texts = w.t.dialogs->Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Warning: General News File Error EOR Check = EOX Record Number 1");
    EXPECT_EQ(w.g.Shell().GCriticalFileError, 0) << "a damaged news file is no fatal error";
  }
  {
    NewsWorld w;
    w.nations.push_back("France");  // no aces file
    w.news.CheckForNews();
    EXPECT_EQ(w.g.Shell().GCriticalFileError, -1);
    ASSERT_EQ(w.t.dialogs->Texts().size(), 3u);
    EXPECT_EQ(w.t.dialogs->Texts()[2].rfind(
                  " Fatal error reading file from CampaignManager(CheckHistoricalAces) : ", 0),
              0u);
  }
}

// A file whose records are shorter than the fields the newspaper reads (a news item's picture, an
// ace's rank) is damaged: it is reported as such, and its end mark never becomes a page's text.
TEST(HubNews, RecordsShorterThanTheirFieldsAreDamage) {
  {
    NewsWorld w;
    w.scratch.Write("Data/News/News1917.txt", "1\r\n6\r\n15\r\n3\r\n1917\r\nx\r\nIdes\r\nEOR\r\nEOF\r\n");
    w.news.CheckForLatestNews();
    EXPECT_NE(w.news.Page().text, "EOR");
    EXPECT_EQ(w.news.State().GNewsPageRecord, 0);
    ASSERT_FALSE(w.t.dialogs->Texts().empty());
    EXPECT_EQ(w.t.dialogs->Texts()[0].rfind("Warning: Latest News File Error EOR Check = ", 0), 0u);
  }
  {
    NewsWorld w;
    std::string aces = "1\r\n10\r\n";
    for (const char* line : {"Null", "Albert", "Ball", "44", "Null", "Null", "15", "3", "1917", "EOR"})
      aces += std::string(line) + "\r\n";
    w.scratch.Write("Data/BritainAces.txt", aces + "EOF\r\n");
    w.news.CheckForNews();
    EXPECT_TRUE(w.news.State().GAceNewsText.empty());
    EXPECT_EQ(w.g.Shell().GCriticalFileError, -1);
  }
}

TEST(HubNews, APageIsShownOncePerSearch) {
  NewsWorld w;
  w.news.CheckForNews();
  EXPECT_TRUE(w.news.TakePageForDisplay());
  EXPECT_FALSE(w.news.TakePageForDisplay());
  w.news.CheckForLatestNews();
  EXPECT_TRUE(w.news.TakePageForDisplay());
}

}  // namespace
}  // namespace drav::campaign
