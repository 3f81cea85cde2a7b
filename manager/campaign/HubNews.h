#pragma once
// The campaign's newspaper as the hub prepares it: the year's news file searched for the item of
// the campaign date or the latest item up to it, the aces files searched for a famous ace who died
// on the news date with his death notice, and the front-page headline. The news screen shows the
// prepared page.

#include <functional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/campaign/CampaignDates.h"
#include "manager/campaign/CampaignVars.h"
#include "manager/records/RecordsVars.h"

namespace drav::campaign {

// The default page's words about the scene printed under them, which the screen drops where no scene is.
inline constexpr const char* kSceneBelow = "The Picture below is a typical scene from the Front Lines..... ";

// The page's texts that the news screen is given besides the program-wide ones.
struct NewsPage {
  std::string heading = " The War Continues!!";
  std::string text =
      std::string(" Our boys are glorious in their bravery and their devotion to duty. ") + kSceneBelow;
  std::string aceHeading;
};

// What the last search left for the news screen, which pages on from it: the item's date and
// record, whether an item up to today was found, whether the page was shown, its pictures, the
// ace's death notice and the front-page headline.
struct NewsState {
  int16_t GNewsDay = 0, GNewsMonth = 0, GNewsYear = 0;
  int16_t GNewsLatestRecord = 0, GNewsPageRecord = 0;
  int16_t GLatestNewsFound = 0;
  int16_t GNewsShown = 0;
  std::string GNewsPicture, GAceNewsPicture, GAceNewsText, GNewsTopHeadline;
};

// The front-page headline of a number from 1 to 10.
const char* NewsHeadline(int n);
// The death notice of an ace: rank, names and the phrase of draw n (1 to 3), which differs for the
// player's own nation, then his tally (undisclosed below five victories) and the closing, in the
// language of a pilot of the player's nation.
std::string AceDeathNotice(const std::string& rank, const std::string& first, const std::string& last,
                           int victories, const std::string& aceNation, const std::string& playerNation,
                           int n);

class HubNews {
 public:
  // `nations`: the hub's nation list in its order, whose aces files are searched.
  // `c` is the clock's own state, whose news flag the search sets; of the squadron state it reads
  // which aces the player follows.
  HubNews(AppContext& ctx, CampaignVars& c, const SquadronStateVars& s,
          std::function<std::vector<std::string>()> nations)
      : ctx_(ctx), c_(c), s_(s), nations_(std::move(nations)) {}

  // Prepares the page of today's item or of an ace's death today; GNewsToday says whether there is
  // news today.
  void CheckForNews();
  // Prepares the page of the latest item dated up to today; GLatestNewsFound says whether one was.
  void CheckForLatestNews();
  // Composes the death notice of an ace who died on `date` (the last one found wins).
  void CheckHistoricalAces(const CampaignDate& date);
  // The page is to be shown: false when it was shown since the last search.
  bool TakePageForDisplay();
  const NewsPage& Page() const { return page_; }
  NewsState& State() { return state_; }

 private:
  void StartPage();
  void ReadNews(bool latest);
  void DrawHeadline();

  AppContext& ctx_;
  CampaignVars& c_;
  const SquadronStateVars& s_;
  std::function<std::vector<std::string>()> nations_;
  NewsPage page_;
  NewsState state_;
};

}  // namespace drav::campaign
