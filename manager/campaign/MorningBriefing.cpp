#include "manager/campaign/MorningBriefing.h"

#include "manager/campaign/ClockHandOver.h"
#include "platform/runtime/Convert.h"

namespace drav::campaign {

namespace {

constexpr const char* kCrLf = "\r\n";

// 1 to 4: the phrase of a table of four (d of 4 and 5 share the last).
int Draw(const std::function<float()>& draw) {
  const int d = static_cast<int>(runtime::RoundHalfEven(4.0 * draw() + 1));
  return d >= 4 ? 4 : d;
}

template <std::size_t N>
const char* Pick(const char* const (&phrases)[N], int d) {
  return phrases[d - 1];
}

}  // namespace

Promotion CheckPromotion(const GlobalVars& g) {
  Promotion p;
  const int bonus = g.GPromotionsEasiest == -1 ? 250 : g.GPromotionsEasy == -1 ? 100 : 0;
  p.rankNum = g.GPlayerRankNum;
  p.rank = g.GPlayerRank;
  p.due = g.GPilotPoints - g.GPointsAtLastPromotion > g.GGlobalPromotionValue - bonus;
  if (!p.due || g.GPilotRankCount <= 0) return p;
  const int top = std::min<int>(g.GPilotRankCount, static_cast<int>(g.GPilotRankNames.size()) - 1);
  if (g.GPlayerRankNum >= top) {
    p.rankNum = static_cast<int16_t>(top);
    p.rank = g.GPilotRankNames[static_cast<std::size_t>(top)];
    return p;
  }
  p.promoted = true;
  p.rankNum = static_cast<int16_t>(g.GPlayerRankNum + 1);
  p.rank = g.GPilotRankNames[static_cast<std::size_t>(p.rankNum)];
  p.congratulation = "Congratulations " + g.GPlayerRank + " " + g.GPlayerFirstName + " " + g.GPlayerLastName +
                     ", you have been promoted to " + p.rank;
  return p;
}

Briefing ComposeMorningBriefing(const GlobalVars& g, const std::function<float()>& draw) {
  const bool training = g.GPilotInTraining == -1, german = g.GPlayerNation == "Germany";
  static constexpr const char* kTrainingGreetings[] = {
      "Another day in the Great War finds you at your training field....",
      "Another day in the airwar, your training officer awaits you ....",
      "Another day dawns at your training field....", "A new day for training...."};
  static constexpr const char* kGreetings[] = {"Another day in the Great War....",
                                               "Another day in the airwar ....",
                                               "Another day dawns on the Western Front....", "A new day...."};
  std::string a = Pick(training ? kTrainingGreetings : kGreetings, Draw(draw));
  if (g.GLeaveGranted == -1) a = "Welcome back from leave! " + a;
  a += kCrLf + std::string("It is now ") + g.GCampaignDateText + " at " + g.GCampaignTimeText;
  std::string b;
  if (!training) {
    static constexpr const char* kWar[] = {
        ". The war continues unabated! ",
        ". The war seems to go on forever - but there is no time to waste. ",
        ". The enemy shows no sign of letting up, and nor will we! ",
        ". The enemy must be as tired as we are with this never ending mayhem, but we must continue! "};
    a += Pick(kWar, Draw(draw));
    a += kCrLf + g.GDailyActivityText;
    b = std::string(kCrLf) + kCrLf;
  } else {
    static constexpr const char* kTraining[] = {
        " Press on with your training - you are needed at the front!",
        " Training is an important part of becoming a good pilot - carry on and soon you will be rewarded "
        "with a "
        "posting!",
        " The enemy shows no sign of letting up, so your training is very important to the war effort!",
        " The number of enemy pilots in the air is ever increasing, continue with your training and soon you "
        "will "
        "be able to play your part in their demise!"};
    b = Pick(kTraining, Draw(draw));
  }
  b += kCrLf + std::string(german ? "Viel Glueck!" : "Good Luck and Godspeed.");
  Briefing out;
  out.promotion = CheckPromotion(g);
  if (out.promotion.promoted) a += std::string(kCrLf) + kCrLf + kCrLf + out.promotion.congratulation;
  out.heading = german ? "NEUER TAG" : "MORNING BRIEFING";
  out.text = a + b;
  return out;
}

void RunMorningBriefing(AppContext& ctx,
                        const std::function<void(const std::string&, const std::string&)>& notice,
                        const std::function<void()>& squadLog) {
  GlobalVars& g = ctx.g;
  const Briefing briefing = ComposeMorningBriefing(g, [&ctx] { return ctx.random.Rnd(); });
  if (g.GLeaveGranted == -1) {
    g.GLeaveGranted = 0;
    ClockHandOver(g).Counters(0, g.GFieldDataAge, g.GFieldExtraDays);
  }
  if (briefing.promotion.due) PromotionHandOver(g).Rank(briefing.promotion);
  if (briefing.promotion.promoted) {
    PromotionHandOver(g).SquadLog("Promoted to " + briefing.promotion.rank);
    if (squadLog) squadLog();
  }
  if (notice) notice(briefing.heading, briefing.text);
}

}  // namespace drav::campaign
