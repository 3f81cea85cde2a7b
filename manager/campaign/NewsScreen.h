#pragma once
// The campaign's newspaper screen: one news item of the campaign year as the page of the player's
// nation (heading, text, date, picture, the front-page headline, a famous ace's death notice and
// the nation's posters), paged back through the earlier news down to 1915 and forward again to the
// latest. The view draws the NewsView and forwards hovers, clicks and the key poll.

#include <functional>
#include <optional>
#include <string>

#include "manager/base/AppContext.h"
#include "manager/campaign/HubNews.h"
#include "platform/system/KeyState.h"

namespace drav::campaign {

enum class NewsButton { kExits, kPrevNews, kNextNews };

struct NewsView {
  // Pictures by manager path; empty when none was found.
  std::string main, warPicture, poster, frontlines, ace, acePoster;
  bool warPictureShown = false, warPictureIfShortShown = false, frontlinesShown = false, posterShown = false;
  bool aceShown = false, acePosterShown = false;
  std::string topLine, date, heading, message, message2;
  bool prevShown = true, nextShown = false;
  std::optional<NewsButton> lit;
  bool open = true;
};

class NewsScreenLogic {
 public:
  // `sound` plays a click of the shell's music folder, `music` the page's music from there once
  // (both when the sounds are on). Both are required: an empty one throws std::logic_error.
  // Of the squadron state `s` it reads whether the sounds are on.
  NewsScreenLogic(AppContext& ctx, const SquadronStateVars& s, HubNews& news,
                  std::function<void(const std::string&)> sound,
                  std::function<void(const std::string&)> music);
  const NewsView& View() const { return view_; }
  int16_t YearShown() const { return yearShown_; }

  // The page the hub prepared: heading, text, the second heading (not shown) and the ace's notice.
  void DisplayData(const std::string& heading, const std::string& text, const std::string& secondHeading,
                   const std::string& aceText);
  void DisplayNewsPictures();
  // The page gained the focus: its music, when the sounds are on, and its pictures again.
  void Focused();
  void Hover(std::optional<NewsButton> over) { view_.lit = over; }
  void Click(NewsButton button);
  // The key poll: Space or Esc closes the page, once both were up after it opened.
  void Tick();

 private:
  void ReadNewsPage();
  void Next();
  void Prev();
  void Close();
  void Sound(const char* file);
  int Draw(int k);
  std::string Existing(const std::string& path) const;

  AppContext& ctx_;
  const SquadronStateVars& s_;
  HubNews& news_;
  std::function<void(const std::string&)> sound_;
  std::function<void(const std::string&)> music_;
  NewsView view_;
  int16_t yearShown_ = 0;
  int16_t recordCount_ = 0;
  sys::AnswerKeys keys_;
};

}  // namespace drav::campaign
