#include "manager/campaign/MorningBriefing.h"

#include "manager/campaign/BattlePhrases.h"
#include "platform/runtime/Convert.h"

namespace drav::campaign {

namespace {

constexpr const char* kCrLf = "\r\n";

template <std::size_t N>
const char* Pick(const char* const (&phrases)[N], int d) {
  return phrases[d - 1];
}

// What the front looks like from the squadron's sector: the ground war, then the air war (5.6's
// last case), each with a draw of its own; the battle's phrases share the ground draw.
std::string FrontReport(const missiongen::StagingVars& g, const std::function<float()>& draw) {
  std::string b;
  const int d = PhraseDraw(draw);
  auto pair = [](const char* first, const char* second) { return std::string(first) + kCrLf + second; };
  if (g.Staging().GBattleRaging == 0) {
    static constexpr const char* kQuiet[][2] = {
        {"Currently the ground war at the front is quiet, apart from minor barrages and exchange of small "
         "arms "
         "fire.",
         "Reports are in that our own troops are shooting at our aircraft, often mistaking us for enemy "
         "machines"},
        {"Currently the ground war on the front is fairly quiet, apart from minor barrages.", nullptr},
        {"Currently the ground war on the front is quiet, apart from minor barrages and exchange of small "
         "arms "
         "fire.",
         "Be careful of MG nests when flying low of the front!"},
        {"Currently the war at the front is quiet, apart from minor barrages .",
         "AA fire has been getting more accurate so avoid AA fire concentrations if you can."}};
    const auto& q = kQuiet[d - 1];
    b += q[1] ? pair(q[0], q[1]) : std::string(q[0]);
  } else {
    b += g.Staging().GBattleCount == 1
             ? " The " + g.Staging().GBattleNames + " is still raging on in the " +
                   g.Staging().GBattleSectors + " region. " + kCrLf
             : " The " + g.Staging().GBattleNames + " are still raging on in the regions of " +
                   g.Staging().GBattleSectors + "." + kCrLf;
    if (g.Staging().GOOBActivity == 0) {
      static constexpr const char* kOwnSectorQuiet[][2] = {
          {"Our sector fortunately remains relatively quiet on the ground!",
           "There are still frequent barrages and occasional sorties across no mans land to let the enemy "
           "know we are here and mean to stay!"},
          {"Our sector remains relatively quiet on the ground!",
           "Be extremely careful out there, enemy AA fire is seemingly getting more accurate all the time."},
          {"Our sector is relatively quiet on the ground!",
           "Be careful out there, reports are in that enemy MG nests have been taking a toll on low flying "
           "aircraft over the front lines."},
          {"Our sector remains quiet on the ground!",
           "Be very careful out there, and if hit always strive to get back to friendly lines before "
           "ditching."}};
      b += pair(kOwnSectorQuiet[d - 1][0], kOwnSectorQuiet[d - 1][1]);
    } else {
      static constexpr const char* kFar[] = {
          "At least it's some distance away.", "Whilst it's in our sector, we feel relatively safe.",
          "Fortunately we are at a relatively safe distance from the action.",
          "Fortunately we are not in direct line of fire."};
      static constexpr const char* kNear[] = {
          "We are right in the thick of it!", "It's right on our doorstep!",
          "We are so close we can hear it day and night.", "We are so close we are permanently on edge."};
      // The distance's sentence ends before the sentence of how near it feels.
      b += "The " + g.Staging().GSectorActivity + " is approximately " +
           MilesText(g.Staging().GBattleDistance) + " away. ";
      b += pair(g.Staging().GBattleDistance >= 20 ? kFar[d - 1] : kNear[d - 1], kBattleWarnings[d - 1]);
    }
  }
  b += kCrLf;
  const int air = PhraseDraw(draw);
  if (g.Staging().GAirwarOn == 0) {
    static constexpr const char* kAir[] = {
        " We are presently holding our own.",
        " For the moment we are surviving. Be on constant alert at all times, the enemy have been reportedly "
        "quite active in the air over our sector.",
        " We are currently maintaining a steady number of sorties.",
        " We are presently carrying out a good few runs a day."};
    b += kAir[air - 1];
  } else {
    static constexpr const char* kNamed[] = {
        " Things remain busy in our air sector and the airwar has been dubbed ",
        " Current enemy air operations are quite numerous and the airwar has been dubbed ",
        " It's currently quite dangerous out there and losses have been high, the airwar has been dubbed ",
        " Current enemy air patrols are frequent and the airwar has been dubbed "};
    b += kNamed[air - 1] + g.Staging().GAirwarName + ".";
  }
  return b;
}

// The squadron's situation after the day's activity (5.4 to 5.6).
std::string Situation(const NarrativeReads& r, const std::function<float()>& draw) {
  std::string b;
  if (r.squadron.Squadron().GPlayerRegion != "England" && r.squadron.Squadron().GSquadronOperational == -1) {
    if (r.squadron.Squadron().GSquadronDeparting == -1)
      b += std::string(" We will soon depart for our operational airfield.") + kCrLf;
    if (r.squadron.Squadron().GSquadronDeploying == -1)
      b += std::string(" We will soon deploy to our operational airfield.") + kCrLf;
  }
  if (r.squadron.Squadron().GSquadronInTraining == -1)
    b += std::string("Squadron Operations Training continues.") + kCrLf;
  if (r.shell.Shell().GPlayerNation == "Britain" && r.squadron.Squadron().GPlayerRegion == "England") {
    b += " We are currently based in England, but be on the alert at all times as the hun have been sending "
         "over raiding parties!";
    if (r.squadron.Squadron().GSquadronDeploying != -1 && r.squadron.Squadron().GSquadronDeparting != -1 &&
        r.squadron.Squadron().GSquadronWorkingUp != -1 && r.campaign.Campaign().GHomeDefenceDuty != -1 &&
        r.squadron.Squadron().GSquadronInTraining != -1) {
      b += " We now have a chance to freshen up our tactics, fly routine patrols, refit our battered craft "
           "but "
           "remember keep a sharp lookout for enemy machines.";
    } else {
      if (r.squadron.Squadron().GSquadronDeparting == -1)
        b +=
            " We will soon depart for our last stop in England before flying on to France and taking part in "
            "the war.";
      if (r.squadron.Squadron().GSquadronDeploying == -1)
        b += " We will soon depart for France and take part in the war.";
      if (r.squadron.Squadron().GSquadronWorkingUp == -1)
        b += " We are busy preparing to take an active part in the war - Navigational exercises, air "
             "co-ordination, and getting familar with our machines, are our top priorities.";
      if (r.campaign.Campaign().GHomeDefenceDuty == -1)
        b += " Our Role is to defend our country from any invaders.";
    }
  } else if (r.shell.Shell().GPlayerNation == "Germany" && r.squadron.Squadron().GPlayerRegion == "Germany") {
    b +=
        " We are now based in Germany, but be on the alert at all times as the allies have been sending over "
        "raiding parties!"
        " Now have a chance to freshen up our tactics, fly routine patrols and repair our battered craft but "
        "remember keep a sharp lookout for enemy machines.";
  } else {
    b += FrontReport(r.staging, draw);
  }
  return b;
}

}  // namespace

Promotion CheckPromotion(const NarrativeReads& r) {
  Promotion p;
  const int bonus = r.campaign.Campaign().GPromotionsEasiest == -1 ? 250
                    : r.campaign.Campaign().GPromotionsEasy == -1  ? 100
                                                                   : 0;
  p.rankNum = r.squadron.Squadron().GPlayerRankNum;
  p.rank = r.shell.Shell().GPlayerRank;
  p.due = r.pilot.Career().GPilotPoints - r.pilot.Career().GPointsAtLastPromotion >
          r.startup.Startup().GGlobalPromotionValue - bonus;
  if (!p.due || r.squadron.Squadron().GPilotRankCount <= 0) return p;
  const int top = std::min<int>(r.squadron.Squadron().GPilotRankCount,
                                static_cast<int>(r.squadron.Squadron().GPilotRankNames.size()) - 1);
  if (r.squadron.Squadron().GPlayerRankNum >= top) {
    p.rankNum = static_cast<int16_t>(top);
    p.rank = r.squadron.Squadron().GPilotRankNames[static_cast<std::size_t>(top)];
    return p;
  }
  p.promoted = true;
  p.rankNum = static_cast<int16_t>(r.squadron.Squadron().GPlayerRankNum + 1);
  p.rank = r.squadron.Squadron().GPilotRankNames[static_cast<std::size_t>(p.rankNum)];
  p.congratulation = "Congratulations " + r.shell.Shell().GPlayerRank + " " +
                     r.shell.Shell().GPlayerFirstName + " " + r.shell.Shell().GPlayerLastName +
                     ", you have been promoted to " + p.rank;
  return p;
}

Briefing ComposeMorningBriefing(const NarrativeReads& r, const std::function<float()>& draw) {
  const bool training = r.squadron.Squadron().GPilotInTraining == -1,
             german = r.shell.Shell().GPlayerNation == "Germany";
  static constexpr const char* kTrainingGreetings[] = {
      "Another day in the Great War finds you at your training field....",
      "Another day in the airwar, your training officer awaits you ....",
      "Another day dawns at your training field....", "A new day for training...."};
  static constexpr const char* kGreetings[] = {"Another day in the Great War....",
                                               "Another day in the airwar ....",
                                               "Another day dawns on the Western Front....", "A new day...."};
  // The day's first notice comes at the hour the clock reached, not always at dawn: from noon on, a
  // greeting that speaks of the dawn speaks of the day.
  const int hour = r.pilot.Career().GCampaignHour;
  std::string a = Pick(training ? kTrainingGreetings : kGreetings, PhraseDraw(draw));
  if (hour >= 12 && a == kGreetings[2]) a = "Another day on the Western Front....";
  if (hour >= 12 && a == kTrainingGreetings[2]) a = "Another day at your training field....";
  if (r.squadron.Squadron().GSquadronOperational == 0 && !training) {
    a += kCrLf;
    if (r.squadron.Squadron().GSquadronMoving == 0)
      a +=
          "We are currently not fully operational at the moment, so check out your machine, fine tune it, or "
          "visit the local pubs!";
    else if (r.campaign.Campaign().GSquadronTransferring == -1)
      a += "We are currently undergoing Squadron logistics preparations for our airfield relocation and will "
           "be "
           "transferring today!";
    else
      a += "We are currently undergoing Squadron logistics preparations (relocation) and are not fully "
           "operational, so check out your machine, fine tune it, or visit the local pubs!";
  }
  if (r.campaign.Campaign().GLeaveGranted == -1) a = "Welcome back from leave! " + a;
  a += kCrLf + std::string("It is now ") + r.entry.Entry().GCampaignDateText + (german ? " um " : " at ") +
       r.entry.Entry().GCampaignTimeText;
  std::string b;
  if (!training) {
    static constexpr const char* kWar[] = {
        ". The war continues unabated! ",
        ". The war seems to go on forever - but there is no time to waste. ",
        ". The enemy shows no sign of letting up, and nor will we! ",
        ". The enemy must be as tired as we are with this never ending mayhem, but we must continue! "};
    a += Pick(kWar, PhraseDraw(draw));
    a += kCrLf + r.campaign.Campaign().GDailyActivityText;
    b = std::string(kCrLf) + kCrLf + Situation(r, draw);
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
    b = Pick(kTraining, PhraseDraw(draw));
  }
  b += kCrLf + std::string(german ? "Viel Glueck!" : "Good Luck and Godspeed.");
  Briefing out;
  out.promotion = CheckPromotion(r);
  if (out.promotion.promoted) a += std::string(kCrLf) + kCrLf + kCrLf + out.promotion.congratulation;
  if (r.squadron.Squadron().GWelcomeNewSquadron == -1)
    a = "Welcome to your new Squadron! " + std::string(kCrLf) + a;
  out.heading = german      ? "NEUER TAG"
                : hour < 12 ? "MORNING BRIEFING"
                : hour < 18 ? "AFTERNOON BRIEFING"
                            : "EVENING BRIEFING";
  out.text = a + b;
  return out;
}

void RunMorningBriefing(AppContext& ctx, const NarrativeReads& reads, CampaignVars& c, PilotVars& career,
                        SquadronStateVars& s,
                        const std::function<void(const std::string&, const std::string&)>& notice,
                        const std::function<void()>& squadLog) {
  const Briefing briefing = ComposeMorningBriefing(reads, [&ctx] { return ctx.random.Rnd(); });
  if (c.Campaign().GLeaveGranted == -1) {
    c.EndLeave();
    career.LeaveTaken();
  }
  if (briefing.promotion.due) {
    s.SetPlayerRankNum(briefing.promotion.rankNum);
    ctx.shell.SetPlayerRank(briefing.promotion.rank);
    if (briefing.promotion.promoted) career.PromotedAtScore();
  }
  if (briefing.promotion.promoted) {
    s.LeaveSquadLogEntry("Promoted to " + briefing.promotion.rank);
    if (squadLog) squadLog();
  }
  if (notice) notice(briefing.heading, briefing.text);
}

}  // namespace drav::campaign
