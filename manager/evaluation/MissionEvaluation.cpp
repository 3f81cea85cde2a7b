// The evaluation chain of a returned flight.

#include "manager/evaluation/MissionEvaluation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "manager/base/AppContext.h"
#include "manager/base/NationCaptions.h"
#include "manager/base/Nations.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/evaluation/DebriefNarrative.h"
#include "manager/evaluation/JudgedState.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/records/FlightCareerHandOver.h"
#include "manager/records/PilotStats.h"
#include "manager/shell/entry/EntryVars.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::evaluation {

using namespace drav::runtime;
using Text = std::string;
using records::CareerTally;

namespace {

constexpr const char* kBreak = "\r\n";

// The number as the texts write it (whole numbers without a point).
Text Num(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  Text s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// A squadron quality's place from "Poor" (1) to "Elite" (4); 0 for any other text.
int QualityRank(const Text& quality) {
  static const char* const kQualities[] = {"Poor", "Average", "Good", "Elite"};
  for (int k = 0; k < 4; ++k)
    if (quality == kQualities[k]) return k + 1;
  return 0;
}

// Ending of a count of days or hours: the singular below 2.
const char* Days(int n, const char* one, const char* many) { return n < 2 ? one : many; }

// The owners' operations through which the stages leave the flight in the career and the squadron.
records::FlightCareerHandOver Career(PilotVars& c) { return records::FlightCareerHandOver(c); }
records::PlayerFateHandOver Fate(SquadronStateVars& s) { return records::PlayerFateHandOver(s); }
records::TransferAnswerHandOver Transfer(PilotVars& c, SquadronStateVars& s) {
  return records::TransferAnswerHandOver(c, s);
}

}  // namespace

// What the stages find out about the flight, each fact set by the stage named beside it and read
// by the later ones.
struct MissionEvaluation::Flight {
  // The kind of flight and crew (before the stages).
  bool quick = false, scenario = false, trainee = false, campaign = false, two = false, logAll = false;
  bool counts = false, easy = false, realistic = false;
  int observer = 0;
  bool hasObserver = false;
  // Where the flight ended (the reset), and how (the final status).
  int miles = 0;
  bool behind = false;
  double minutes = 0;
  bool landedHome = false, neverGotGoing = false;
  // The captivity stage.
  bool died = false, spared = false, buriedBehind = false;
  // The results stage.
  bool wounded = false, diedNow = false, escaped = false, capturedNow = false;
  // The performance stage: a flight whose time is not logged has no reconnaissance judged.
  bool noTime = false;
};

struct MissionEvaluation::Texts {
  Text status, ground, ship, aircraft, captivity, health, headline, recon, transfer, closing, statistics;
  Text body;     // the debrief's body, as the stages composed it
  Text logging;  // why a flight outside the campaign is not logged
  bool claims = false;
  bool captured = false;
};

MissionEvaluation::MissionEvaluation(AppContext& ctx, const EvaluationState& state, AircraftNames& names,
                                     records::PilotStats& stats, EvaluationNeighbours& neighbours,
                                     std::function<float()> draw)
    : ctx_(ctx),
      state_(state),
      names_(names),
      stats_(stats),
      neighbours_(neighbours),
      draw_(std::move(draw)) {}

// The display name of a destroyed machine: from the first aircraft file of the enemy's nations
// (then the player's side) that knows it; its bare model name when none does.
Text MissionEvaluation::KillName(const Text& simName) {
  // The nations, read when none are held, are the evaluation's own until its result is kept.
  if (!sides_) sides_ = ctx_.shell.Nations();
  if (sides_->alliedNum + sides_->cpNum == 0) {
    HubNations unused;
    ReadNations(ctx_, *sides_, unused);
  }
  std::vector<Text> nations;
  const auto side = [&](const auto& list, int16_t count) {
    for (int k = 0; k < count; ++k) nations.push_back(list[k]);
  };
  if (sides_->playerAllied != 0) {
    side(sides_->cp, sides_->cpNum);
    side(sides_->allied, sides_->alliedNum);
  } else {
    side(sides_->allied, sides_->alliedNum);
    side(sides_->cp, sides_->cpNum);
  }
  for (const Text& nation : nations) {
    if (!ctx_.files.FileExists(ctx_.shell.Shell().GCampaignDataPath + nation + "Aircraft.txt")) continue;
    Text name = simName;
    CraftNameLookup craft = names_.Lookup(nation, name, squadron_);
    if (craft.ok && !craft.display.empty() && craft.display != "Unknown") return std::move(craft.display);
  }
  return BareModelName(simName);
}

JudgedState MissionEvaluation::Judged() {
  return {.judged = judged_, .career = career_, .squadron = squadron_, .rest = state_.rest};
}

float MissionEvaluation::U() { return draw_ ? draw_() : ctx_.random.Rnd(); }

void MissionEvaluation::Enter(int stage, const char* logLine) {
  stage_ = stage;
  if (logLine) ctx_.runLog->WriteLine(logLine);
  if (stage == failAt_) throw std::runtime_error("failure injected");
}

EvaluationResult MissionEvaluation::Evaluate(const EvaluationOptions& options) {
  EvaluationResult result;
  sides_.reset();
  Enter(0, "--Mission Evaluation....Getting Outcomes Data");
  OutcomeReadOptions read;
  read.reconNormal = options.reconNormal;
  read.outcomesRealistic = options.outcomes == OutcomesOption::kRealistic;
  read.missionFile = options.missionFile;
  result.read = GetOutcomesData(
      ctx_, state_.judgement, state_.career,
      {state_.rest.shell, state_.rest.entry, state_.squadron, state_.rest.mission, state_.rest.world}, names_,
      read);
  state_.judgement.ForgetDebrief();
  if (result.read != OutcomeRead::kRead) return result;

  // The stages work on copies of what they change; the program's state is only read until all of
  // them have run and what they changed is kept.
  judgedFrom_ = judged_ = state_.judgement;
  careerFrom_ = career_ = state_.career;
  squadronFrom_ = squadron_ = state_.squadron;
  stats_.HoldSquadLogUntilSave();
  // No dossier save runs until the judgement is kept and what follows it is done: one asked for on
  // the way is the save after the evaluation, which writes what was judged.
  struct JudgingScope {
    records::PilotStats& stats;
    explicit JudgingScope(records::PilotStats& s) : stats(s) { stats.HoldSavesWhileJudging(true); }
    ~JudgingScope() { stats.HoldSavesWhileJudging(false); }
  } judging(stats_);
  Texts t;
  bool kept = false;
  try {
    const bool whole = RunStages(options, t);
    if (whole) FlightLog();
    Keep();
    kept = true;
    if (whole) Finish();
  } catch (const std::exception& e) {
    // Nothing of a judgement that was not kept reaches the program's state or the squadron log.
    if (!kept) stats_.DropHeldSquadLog();
    result.failedStage = stage_;
    ctx_.runLog->WriteLine("!!Fatal Error Mission Evaluation: Stage " + std::to_string(stage_) + " : " +
                           e.what());
    ctx_.dialogs->MsgBox("Fatal Error Mission Evaluation at Stage " + std::to_string(stage_));
    return result;
  }
  result.judged = IsTrue(state_.judgement.Judgement().GOutcomePlayerFound);
  if (!result.judged)
    ctx_.runLog->WriteLine(
        "!!Mission Evaluation: the outcomes file holds no record of the player; nothing is judged");
  return result;
}

bool MissionEvaluation::RunStages(const EvaluationOptions& o, Texts& t) {
  Flight f;
  f.quick = IsTrue(state_.rest.entry.Entry().GQCMode);
  f.scenario = IsTrue(state_.rest.entry.Entry().GCustomMissionMode);
  f.trainee = IsTrue(squadron_.Squadron().GPilotInTraining);
  f.campaign = !f.quick && !f.scenario;
  f.two = squadron_.Squadron().GSquadronRole == "Reconnaissance" ||
          squadron_.Squadron().GSquadronRole == "Bomber";
  f.logAll = IsTrue(career_.Career().GLogAll);
  f.counts = f.campaign || f.logAll;  // kills and tallies count for the career
  f.easy = o.outcomes == OutcomesOption::kEasyPilotNeverDies;
  f.realistic = o.outcomes == OutcomesOption::kRealistic;
  f.observer = squadron_.Squadron().GPlayerObserverIndex;
  f.hasObserver = f.two && f.observer >= 1 && f.observer <= 16;

  DetermineResults(o, f, t);
  if (!ResetJudgement(o, f, t)) return false;
  FinalStatus(o, f, t);
  Kills(o, f, t);
  Machine(o, f, t);
  Captivity(o, f, t);
  Health(o, f, t);
  SquadLogEntries(o, f, t);
  Results(o, f, t);
  Performance(o, f, t);
  if (!f.noTime) Reconnaissance(o, f, t);
  ClosingRemark(o, f, t);
  DebriefBody(o, f, t);
  SquadronAndDebrief(o, f, t);
  Claims(o, f, t);
  CarryOutTransfer(o, f, t);
  return true;
}

void MissionEvaluation::Keep() {
  state_.judgement.KeepJudgedFlight(judgedFrom_, judged_);
  state_.career.KeepJudgedFlight(careerFrom_, career_);
  state_.squadron.KeepJudgedFlight(squadronFrom_, squadron_);
  if (sides_) ctx_.shell.SetNations(*sides_);
}

void MissionEvaluation::Finish() {
  PilotVars& career = state_.career;
  SquadronStateVars& squadron = state_.squadron;
  // The pilot joins the new squadron an approved transfer posted him to, which loads its records
  // into the program's state; his request is closed once he has joined.
  if (squadron.Squadron().GTransferResult == "Transfer Is Approved") {
    neighbours_.JoinNewSquadron();
    Transfer(career, squadron).Closed();
    ctx_.runLog->WriteLine("  !!Player Transfer Status : Transfer Is Approved");
  }
  // The next day's flights are set up afresh; cleared last, so an evaluation that fails keeps them.
  neighbours_.ClearFlightSetup();
}

void MissionEvaluation::AddScore(long points) { Career(career_).Score(points); }

void MissionEvaluation::Log(const Text& s) { judged_.f_.GFlightLogText += s; }

int16_t MissionEvaluation::Nearest(double scale, double offset) {
  return static_cast<int16_t>(RoundHalfEven(U() * scale + offset));
}

int16_t MissionEvaluation::Whole(double scale, double offset) {
  return static_cast<int16_t>(std::floor(U() * scale + offset));
}

void MissionEvaluation::SquadLog(const Text& text) {
  Fate(squadron_).SquadLogEntry(squadron_.Squadron().GCampaignPilotID, text);
  stats_.HoldSquadLogEntry(squadron_);
}

void MissionEvaluation::DetermineResults(const EvaluationOptions& o, Flight& f, Texts& t) {
  if (f.campaign && !f.trainee) {
    Enter(2, "--CAMPAIGN Mission Evaluation....Determining Mission Results");
    try {
      DetermineMissionResults(judged_, career_, squadron_, state_.rest.mission, ctx_.shell,
                              [this] { return U(); });
    } catch (const std::exception&) {
      ctx_.runLog->WriteLine("!!Determine Mission Results Errored - non critial!?");
    }
  }
  Enter(3, "--Mission Evaluation....Determining Captivity Criteria");
}

bool MissionEvaluation::ResetJudgement(const EvaluationOptions& o, Flight& f, Texts& t) {
  Enter(4, "--Mission Evaluation....Determining Player Performance");
  Career(career_).Wounded(0);
  Fate(squadron_).Captured(0);
  judged_.f_.GPlayerEscaped = 0;
  Fate(squadron_).Died(0);
  judged_.f_.GTrainingHomeLanding = judged_.f_.GClaimGroundKills = judged_.f_.GHospitalDays =
      judged_.f_.GCaptivityDays = judged_.f_.GClaimsAvailable = 0;
  judged_.f_.GAccurateNotes = judged_.f_.GAccuratePhotos = judged_.f_.GAccurateMessages =
      judged_.f_.GBagAtCorrectLocation = 0;
  judged_.f_.GFlightResultTag.clear();
  judged_.f_.GFlightLogText.clear();
  if (!IsTrue(judged_.f_.GOutcomePlayerFound)) return false;
  Career(career_).TimeAdvance();
  judged_.f_.GLogged = 0;
  f.miles = static_cast<int>(RoundHalfEven(judged_.f_.GOutcomeRangeToSafetyKm * 0.621));
  f.behind = IsTrue(judged_.f_.GOutcomeOverEnemyLines);
  return true;
}

void MissionEvaluation::FinalStatus(const EvaluationOptions& o, Flight& f, Texts& t) {
  auto bel = [&](const char* shortText, const char* before, const char* after) {
    return f.miles < 1 ? Text(shortText) : Text(before) + std::to_string(f.miles) + after;
  };
  // ---- Stage 5: final status. The screen keeps the last sentence, the log every one.
  Enter(5, "--Mission Evaluation....Determining Final Status");
  auto status = [&](const Text& screen, const Text& logText) {
    t.status = screen + kBreak;
    Log(logText);
  };
  f.minutes = career_.Career().GMissionDurationMinutes;
  if (IsTrue(judged_.f_.GOutcomeDestroyedByEnemy)) {
    const Text s = f.two ? " Final Status: You and your Observer were shot down by direct enemy action. "
                         : " Final Status: You were shot down by direct enemy action. ";
    status(s, s);
    Career(career_).Count(CareerTally::kShotDown);
  }
  if (IsTrue(judged_.f_.GOutcomeFatalCrash)) {
    const Text s = f.two && !f.trainee
                       ? " Final Status: You crashed heavily and died - your Observer was thrown clear but "
                         "he too died a short time later. "
                       : " Final Status: You crashed heavily and died! ";
    status(s, s);
    Career(career_).Count(CareerTally::kFatalCrash);
  }
  f.landedHome = IsTrue(judged_.f_.GOutcomeLanded) && IsTrue(judged_.f_.GOutcomeLandedHome);
  // Still at the home field within five f.minutes: the flight never got going.
  f.neverGotGoing = f.minutes < 5 && f.landedHome;
  if (f.neverGotGoing) {
    if (f.trainee)
      status(
          " Final Status:  Still at your home field - you never really got going - you will have to try and "
          "explain why to your Trainer!\r\nBetter luck next time! ",
          " Final Status:  Still at home field - you never really got going - you will have to try and "
          "explain "
          "why to your Trainer! Better luck next time! ");
    else if (f.two)
      status(
          " Final Status:  At home field - you never really got going - you will have to try and explain why "
          "to "
          "your Observer!\r\nBetter luck next time! ",
          " Final Status:  At home field - you never really got going - you will have to try and explain why "
          "to "
          "your observer! Better luck next time! ");
    else
      status(" Final Status:  Still at home field - you never really got going! \r\nBetter luck next time! ",
             " Final Status: Still at home field - you never really got going - better luck next time! ");
  }
  if (f.minutes > 4 && f.landedHome) {
    const Text s = f.trainee ? " Final Status: You landed back at your home field. "
                   : f.two ? " Final Status: Your Observer is relieved - you landed back at your home field. "
                           : " Final Status: You landed at your home field. ";
    status(s, s);
    if (f.trainee) judged_.f_.GTrainingHomeLanding = -1;
    Career(career_).Count(CareerTally::kLandingHome);
  }
  if (f.minutes > 4 && IsTrue(judged_.f_.GOutcomeLanded) && !IsTrue(judged_.f_.GOutcomeLandedHome)) {
    const Text s =
        f.trainee ? " Final Status: You landed at a friendly field! You will have to explain why to your "
                    "Trainer! "
        : f.two   ? " Final Status: You and your Observer landed at a friendly field. "
                  : " Final Status: You landed at a friendly field. ";
    status(s, s);
    Career(career_).Count(CareerTally::kLandingFriendly);
  }
  if (f.minutes < 5 && IsTrue(judged_.f_.GOutcomeOnGround)) {
    const Text s =
        f.trainee ? " Final Status: You landed on the ground - but you never really got going and your "
                    "Trainer is not impressed by your antics! "
        : f.two   ? " Final Status: You landed on the ground - but you never really got going and your "
                    "Observer is not enamoured with your antics! "
                  : " Final Status: You landed on the ground - but you never really got going! ";
    status(s, s);
  }
  if (f.minutes > 4 && IsTrue(judged_.f_.GOutcomeOnGround)) {
    const Text s = f.two && !f.trainee ? " Final Status: You and your Observer landed on the ground. "
                                       : " Final Status: You landed on the ground. ";
    status(s, s);
    const Text screen = f.behind ? bel(" Unfortunately in enemy held territory - a short distance B.E.L.",
                                       " Unfortunately in enemy held territory - ", " miles B.E.L.")
                                 : "Fortunately you were within friendly lines. ";
    const Text logged = f.behind ? bel("Unfortunately in enemy held territory - a short distance B.E.L. ",
                                       "Unfortunately in enemy held territory - ", " miles B.E.L. ")
                                 : "Fortunately you were within friendly lines. ";
    t.status += screen + kBreak;
    Log(logged);
    Career(career_).Count(CareerTally::kForcedLanding);
  }
  if (IsTrue(judged_.f_.GOutcomeDitched)) {
    const Text s = f.two && !f.trainee ? " Final Status: You and your Observer ditched.... "
                                       : " Final Status: You ditched your machine.... ";
    status(s, s);
  }
  if (IsTrue(judged_.f_.GOutcomeForcedDown)) {
    const Text s = f.two && !f.trainee ? " Final Status: You and your Observer were forced to land "
                                       : " Final Status: You were forced to land your machine ";
    Log(s);
    const Text screen = f.behind ? bel("in enemy held territory - a short distance B.E.L.",
                                       "in enemy held territory - ", " miles B.E.L.")
                                 : ", fortunately within friendly lines. ";
    const Text logged = f.behind ? bel("in enemy held territory - a short distance B.E.L. ",
                                       "in enemy held territory - ", " miles B.E.L. ")
                                 : ", fortunately within friendly lines. ";
    t.status = s + screen + kBreak;
    Log(logged);
  }
  if (IsTrue(judged_.f_.GOutcomeInAir)) {
    const Text s = f.two && !f.trainee ? " Final Status: You and your Observer were still flying.... "
                                       : " Final Status: You were still flying.... ";
    Log(s);
    const Text screen =
        f.behind
            ? bel("in enemy held territory.\r\nYou eventually landed in an enemy held grass field - a short "
                  "distance B.E.L.",
                  "in enemy held territory.\r\nYou eventually landed in an enemy held grass field - ",
                  " miles B.E.L.")
            : "fortunately within friendly lines.\r\nYou eventually landed safely in a field.";
    const Text logged =
        f.behind
            ? bel("in enemy held territory. You eventually landed in an enemy held grass field - a short "
                  "distance "
                  "B.E.L. ",
                  "in enemy held territory. You eventually landed in an enemy held grass field - ",
                  " miles B.E.L. ")
            : "fortunately within friendly lines. You eventually landed safely in a field. ";
    t.status = s + screen + kBreak;
    Log(logged);
  }
  if (IsTrue(judged_.f_.GOutcomeMissing)) {
    const Text s =
        f.two && !f.trainee
            ? " Final Status: You and your Observer's final status was undetermined (details missing) ! "
            : " Final Status: Your final status was undetermined (details missing) ! ";
    status(s, s);
  }
}

void MissionEvaluation::Kills(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 6: air kills, capped at eight claims with their kinds kept.
  Enter(6, "--Mission Evaluation....Checking Kills");
  auto warning = [&t](int reports) {
    static const char* const kWarnings[] = {
        "", " You have been reported for this dubious action... This is a warning!",
        " You have been reported again for this dubious action... This is another warning!",
        " You have been reported again for this distinctly cowardly action... This is another warning!"};
    t.status += kWarnings[std::clamp(reports, 1, 3)];
  };
  if (f.counts) {
    int a = judged_.f_.GOutcomeAircraftKills, b = judged_.f_.GOutcomeBalloonKills;
    if (a + b > 0) {
      t.claims = true;
      if (a + b >= 9) {
        b = std::min(b, 8);
        a = 8 - b;
        judged_.f_.GOutcomeAircraftKills = static_cast<int16_t>(a);
        judged_.f_.GOutcomeBalloonKills = static_cast<int16_t>(b);
      }
      AddScore(50L * a + 100L * b);
      judged_.f_.GClaimsAvailable = static_cast<int16_t>(a + b);
      if (o.claims == ClaimsOption::kEasy)
        t.status +=
            " Congratulations on your claim(s)... your claims will be investigated.... fill in the Report "
            "form otherwise they will be rejected out of hand!";
      if (o.claims == ClaimsOption::kEasiest)
        t.status =
            " Congratulations on your claim(s)... your claims will be investigated.... a Report Form has "
            "been "
            "filled in on your behalf!";
    }
    if (judged_.f_.GOutcomeFriendlyAircraftKills + judged_.f_.GOutcomeFriendlyBalloonKills > 0) {
      Career(career_).CountFriendlyFire();
      const int reports = career_.Career().GFriendlyFireIncidents;
      for (int k = 1; k <= judged_.f_.GOutcomeFriendlyAircraftKills && k <= 100; ++k)
        t.status += Text(" You were responsible for downing a friendly ") +
                    judged_.f_.GOutcomeFriendlyAircraftNames[k] + kBreak;
      for (int k = 1; k <= judged_.f_.GOutcomeFriendlyBalloonKills; ++k)
        t.status += Text(" You shot down a friendly observation balloon killing the occupants") + kBreak;
      if (reports > 3) {
        t.status +=
            " You have again been reported for the downing of friendly air units... You have been heavily "
            "penalised as a result!";
        Career(career_).ForfeitScore();
      } else {
        warning(reports);
        AddScore(-100L * reports);
      }
    }
  }

  // A flight outside the f.campaign has no squadron report to tell of its kills: its debrief names
  // each enemy machine and balloon the player destroyed, logged or not.
  if (!f.campaign) {
    for (int k = 1;
         k <= judged_.f_.GOutcomeAircraftKills && k < static_cast<int>(judged_.f_.GKillsAircraftTypes.size());
         ++k)
      t.status += " You shot down an enemy " + KillName(judged_.f_.GKillsAircraftTypes[k]) + kBreak;
    for (int k = 1; k <= judged_.f_.GOutcomeBalloonKills; ++k)
      t.status += Text(" You shot down an enemy observation balloon") + kBreak;
  }

  // ---- Stages 7 and 8: ground units and ships.
  Enter(7, "--Mission Evaluation....Checking Ground Kills");
  if (f.counts) {
    if (judged_.f_.GOutcomeGroundKills >= 1) {
      t.ground = " You successfully destroyed some ground units";
      judged_.f_.GClaimGroundKills = judged_.f_.GOutcomeGroundKills;
      Career(career_).AddGroundKills(judged_.f_.GOutcomeGroundKills);
    }
    if (judged_.f_.GOutcomeFriendlyGroundKills > 0) {
      const int earlier = Career(career_).CountFriendlyFire();
      if (earlier >= 3) {
        t.status +=
            " You have again been reported for the shooting of friendly ground units and killing numerous "
            "men... You have been heavily penalised as a result!";
        Career(career_).ForfeitScore();
      } else {
        warning(earlier + 1);
        AddScore(-100);
      }
    }
  }
  Enter(8, "--Mission Evaluation....Checking Ship Kills");
  if (f.counts) {
    if (judged_.f_.GOutcomeShipKills > 0) {
      t.ship = " Congratulations your efforts resulted in sinking a ship.";
      Career(career_).AddShipKills(judged_.f_.GOutcomeShipKills);
    }
    if (judged_.f_.GOutcomeFriendlyShipKills > 0) {
      if (Career(career_).CountFriendlyFire() > 0) {
        t.status +=
            " You have again been reported for the shooting of friendly ships... You have been heavily "
            "penalised as a result!";
        Career(career_).ForfeitScore();
      } else {
        t.status += " You have been reported for the shooting of friendly ships... This is a warning!";
        AddScore(-100);
      }
    }
  }
}

void MissionEvaluation::Machine(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 9: the machine.
  Enter(9, "--Mission Evaluation....Checking Aircraft Status");
  const int d = judged_.f_.GOutcomeRepairTime;
  auto workshop = [&](const char* screen, const char* logged, CareerTally tally) {
    Career(career_).Count(tally);
    t.aircraft = Text(screen) + std::to_string(d) + Days(d, " day to repair. ", " days to repair. ");
    Log(Text(logged) + std::to_string(d) + Days(d, " day to repair. ", " days to repair. "));
    if (f.campaign)
      neighbours_.SquadronCraftAccounting(squadron_, judged_, squadron_.Squadron().GPlayerCraft, false, true,
                                          static_cast<int16_t>(d));
    t.aircraft += kBreak + judged_.f_.GWorkshopReport;
  };
  if (IsTrue(judged_.f_.GOutcomeCraftDestroyed)) {
    Career(career_).Count(CareerTally::kCraftLost);
    // A machine wrecked beyond repair that still landed on a field came back: it is written off.
    t.aircraft = IsTrue(judged_.f_.GOutcomeLanded)
                     ? " Your aircraft landed damaged beyond repair and has been written off. "
                     : " Your aircraft was destroyed. ";
    Log(" Aircraft Destroyed");
    if (f.campaign)
      neighbours_.SquadronCraftAccounting(squadron_, judged_, squadron_.Squadron().GPlayerCraft, true, false,
                                          0);
  } else if (IsTrue(judged_.f_.GOutcomeCraftHeavyDamage) && !f.behind) {
    workshop(" Your aircraft was badly damaged and it is estimated that it will take ",
             " Aircraft badly damaged, ", CareerTally::kCraftBadlyDamaged);
  } else if (IsTrue(judged_.f_.GOutcomeCraftLightDamage) && !f.behind) {
    workshop(" Your aircraft was moderately damaged and it is estimated that it will take ",
             " Aircraft lightly damaged, ", CareerTally::kCraftModeratelyDamaged);
  } else if (IsTrue(judged_.f_.GOutcomeCraftSlightDamage) && !f.behind) {
    Career(career_).Count(CareerTally::kCraftSlightlyDamaged);
    t.aircraft =
        " Your aircraft was slightly damaged and needs to be checked by ground crew. This will take "
        "approximately " +
        std::to_string(d) + Days(d, " hour to be checked. ", " hours to complete. ");
    Log(" Aircraft slightly damaged, " + std::to_string(d) +
        Days(d, " hour to be checked. ", " hours to be checked. "));
  } else if (f.behind) {
    Career(career_).Count(CareerTally::kCraftLost);
    t.aircraft =
        " Your machine fell into enemy hands relatively intact - in future you should try to destroy your "
        "machine by burning it! ";
    Log(" Aircraft Lost to Enemy.");
    if (f.campaign)
      neighbours_.SquadronCraftAccounting(squadron_, judged_, squadron_.Squadron().GPlayerCraft, true, false,
                                          0);
  }
}

void MissionEvaluation::Captivity(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 10: capture and escape.
  Enter(10, "--Mission Evaluation....Checking Captivity Status");
  f.died = IsTrue(judged_.f_.GOutcomePilotMortallyWounded) || IsTrue(judged_.f_.GOutcomeFatalCrash) ||
           IsTrue(judged_.f_.GOutcomePilotKilled);
  f.spared = f.easy || o.flightPilotNeverDies || (!f.campaign && !f.logAll);
  // A pilot killed f.behind the lines is buried there: he is neither held nor escapes, so no
  // captivity is counted, logged or lived through on the clock.
  f.buriedBehind = f.behind && f.died && !f.spared;
  if (f.behind) judged_.f_.GOutcomeOverEnemyLines = 0;
  if (f.behind && !f.buriedBehind) {
    Career(career_).Count(CareerTally::kCaptured);
    if (!f.easy && !o.flightPilotNeverDies && (f.campaign || f.logAll)) {
      if (f.hasObserver) {
        judged_.f_.GObserverCaptivityDays[f.observer] = f.realistic ? Whole(20, 15) : Whole(15, 1);
        Fate(squadron_).ObserverStatus(f.observer, "Captured");
      }
      const int r = Whole(8, 1);
      int escapeDays = 0;
      if (f.realistic && r >= 7) escapeDays = Whole(22, 32);
      if (!f.realistic && r <= 5) escapeDays = r + 12;
      if (escapeDays > 0) {
        judged_.f_.GCaptivityDays = static_cast<int16_t>(escapeDays);
        judged_.f_.GPlayerEscaped = -1;
        Fate(squadron_).Captured(0);
        if (career_.Career().GClaimsPending > 0) CareerClaimsHandOver(career_).WaitDays(15);
      } else {
        t.captured = true;
        Fate(squadron_).Captured(-1);
        judged_.f_.GPlayerEscaped = 0;
        Fate(squadron_).Status("Captured");
      }
    } else {
      judged_.f_.GPlayerEscaped = -1;
      judged_.f_.GCaptivityDays = Whole(3, 1);
      Fate(squadron_).Captured(0);
      if (f.hasObserver) judged_.f_.GObserverCaptivityDays[f.observer] = Whole(3, 1);
    }
  }
}

void MissionEvaluation::Health(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 11: death, logging and wounds (a wound f.counts once in the career).
  Enter(11, "--Mission Evaluation....Checking Player Health Status");
  auto observerToHospital = [&](int16_t days) {
    if (!f.hasObserver) return;
    judged_.f_.GObserverHospitalDays[f.observer] = days;
    Fate(squadron_).ObserverInHospital(f.observer, days);
  };
  if (f.died) {
    ctx_.runLog->WriteLine("--Mission Evaluation....Player Died");
    Career(career_).Count(CareerTally::kDeath);
    if (f.spared) {
      const char* spared =
          !f.two
              ? "You died, but workshop Outcomes 'Easy - Pilot Never Dies', 'Log - Campaign Only' or 'Pilot "
                "Invincible' Checkbox Settings allow you to be simply 'injured' and 'recover'!"
          : !f.trainee
              ? "You and your observer were both killed, but workshop Outcomes 'Easy-Pilot Never Dies','Log "
                "- "
                "Campaign Only' or 'Pilot Invincible' Checkbox Settings allow you to be simply 'injured' and "
                "'recover'!"
              : "You died, but workshop Outcomes 'Easy - Pilot Never Dies','Log - Campaign Only' or 'Pilot "
                "Invincible' Checkbox Settings allow you to be simply 'injured' and 'recover'!";
      // The box shows its text as given: it is put in the player's own language here.
      ctx_.dialogs->ShowMessage(dialogs::DialogKind::kMessage,
                                CaptionedLine(spared, ctx_.shell.Shell().GPlayerNation));
      judged_.f_.GHospitalDays = Nearest(12, 1);
      Career(career_).Recovery(judged_.f_.GHospitalDays);
      Career(career_).Wounded(-1);
      Fate(squadron_).Died(0);
      // The results page tells the same: f.spared, the crew come back badly hurt, not killed.
      for (Text* health : {&judged_.f_.GOutcomePilotHealthText, &judged_.f_.GOutcomeObserverHealthText})
        if (*health == "Killed" || *health == "Mortally Wounded") *health = "Severely Wounded";
      observerToHospital(Nearest(12, 1));
      if (career_.Career().GClaimsPending > 0) CareerClaimsHandOver(career_).WaitDays(15);
    } else {
      Fate(squadron_).Died(-1);
      Fate(squadron_).Status("Deceased");
      Career(career_).Wounded(0);
      if (f.hasObserver) Fate(squadron_).ObserverStatus(f.observer, "Killed");
    }
  }
  if (!f.campaign) {
    ctx_.runLog->WriteLine("--Mission Evaluation....Checking Logging");
    // Told in the debrief, not in a box of its own that stopped every such flight's debrief.
    if (!f.logAll)
      t.logging = Text(
                      " This Flight will not be logged due to the fact that workshop Log settings is set to "
                      "only log campaign action.") +
                  kBreak;
  }
  if (f.counts) {
    judged_.f_.GLogged = -1;
    Career(career_).AddFiring({judged_.f_.GOutcomeRoundsFired, judged_.f_.GOutcomeRoundsHit,
                               judged_.f_.GOutcomeBombsDropped, judged_.f_.GOutcomeBombsHit,
                               judged_.f_.GOutcomeRocketsFired, judged_.f_.GOutcomeRocketsHit});
    if (!f.trainee) Fate(squadron_).FlightFlown();
  }
  auto wound = [&](const char* kind, CareerTally tally, int16_t observerDays) {
    Career(career_).Count(tally);
    Career(career_).Recovery(judged_.f_.GOutcomeHospitalDays);
    const int days = judged_.f_.GHospitalDays = career_.Career().GLastRecoveryDays;
    observerToHospital(observerDays);
    if (f.hasObserver) Fate(squadron_).ObserverStoodDown();
    Career(career_).Wounded(-1);
    Fate(squadron_).Died(0);
    const Text n = std::to_string(days);
    if (!f.two) {
      t.health = Text(" You have sustained ") + kind + " injuries and have to be hospitalised for " + n +
                 Days(days, " day. ", " days. ");
      Log(Text(" Sustained ") + kind + " injuries and had to be hospitalised for " + n +
          Days(days, " day. ", " days. "));
    } else if (f.trainee) {
      t.health = Text(" You have sustained ") + kind + " injuries and you have to be hospitalised for " + n +
                 Days(days, " day.", " days.");
      Log(Text(" Pilot sustained ") + kind + " injuries and had to be hospitalised for " + n +
          Days(days, "day.", "days."));
    } else {
      t.health = Text(" You and your Observer have sustained ") + kind +
                 " injuries and you both have to be hospitalised. You for " + n +
                 Days(days, " day,", " days,") +
                 " Your Observer also had to be hospitalised for his injuries!";
      Log(Text(" Pilot and Observer sustained ") + kind + " injuries and had to be hospitalised. Pilot for " +
          n + Days(days, "day,", "days,"));
    }
    if (career_.Career().GClaimsPending > 0) CareerClaimsHandOver(career_).WaitDays(15);
  };
  if (IsTrue(judged_.f_.GOutcomePilotSeverelyWounded) && !f.died) {
    ctx_.runLog->WriteLine("--Mission Evaluation....Player Wounded");
    wound("serious", CareerTally::kWounded, f.realistic ? Nearest(30, 20) : Nearest(12, 1));
  } else if (IsTrue(judged_.f_.GOutcomePilotLightlyWounded) && !f.died) {
    ctx_.runLog->WriteLine("--Mission Evaluation....Player Lightly Wounded");
    wound("light", CareerTally::kLightlyWounded, f.realistic ? Nearest(12, 10) : Nearest(8, 1));
  } else if (IsTrue(judged_.f_.GOutcomePilotShookUp)) {
    ctx_.runLog->WriteLine("--Mission Evaluation....Player Shook Up");
    Career(career_).Wounded(0);
    Fate(squadron_).Died(0);
    t.health = f.two && !f.trainee ? " You and your Observer are pretty shaken up by the experience!"
                                   : " You are pretty shaken up by your experience!";
    Log(!f.two      ? " Shaken up by the experience. "
        : f.trainee ? " Pilot shaken up by your experience. "
                    : " Pilot and Observer shaken up by the experience. ");
  }
}

void MissionEvaluation::SquadLogEntries(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 12: squadron-log entries.
  Enter(12, "--Mission Evaluation....Assesing Injured,Captivity,Escaped....");
  if (!f.scenario && (!f.quick || f.logAll)) {
    if (judged_.f_.GHospitalDays > 0 && IsTrue(career_.Career().GPlayerWounded))
      SquadLog("Injured and spent " + std::to_string(judged_.f_.GHospitalDays) +
               Days(judged_.f_.GHospitalDays, " day in hospital.", " days in hospital."));
    if (judged_.f_.GCaptivityDays > 0 && IsTrue(judged_.f_.GPlayerEscaped))
      SquadLog("Spent " + std::to_string(judged_.f_.GCaptivityDays) +
               Days(judged_.f_.GCaptivityDays, " day in captivity.", " days in captivity."));
    if (IsTrue(squadron_.Squadron().GPlayerCaptured)) SquadLog("Captured.");
  }
}

void MissionEvaluation::Results(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 13: results.
  Enter(13, "--Mission Evaluation....Collating Results");
  f.wounded = IsTrue(career_.Career().GPlayerWounded);
  f.diedNow = IsTrue(squadron_.Squadron().GPlayerDied);
  f.escaped = IsTrue(judged_.f_.GPlayerEscaped);
  f.capturedNow = IsTrue(squadron_.Squadron().GPlayerCaptured);
  const Text hosp = std::to_string(judged_.f_.GHospitalDays),
             capt = std::to_string(judged_.f_.GCaptivityDays);
  if ((f.escaped || f.capturedNow || f.buriedBehind) && f.diedNow) {
    t.health = f.two ? " Sadly you and your Observer died from the injuries sustained."
                     : " Sadly you died from your injuries.";
    judged_.f_.GFlightResultTag += " Died in line of duty";
    t.headline =
        " LIKE MANY A PILOT IN THE GREAT WAR, YOU HAVE DIED IN COMBAT. YOU CRASHED BEHIND ENEMY LINES AND "
        "WERE "
        "GIVEN A FULL MILITARY BURIAL BY THE ENEMY. YOUR CURRENT CAMPAIGN HAS ENDED....";
  } else if (f.wounded && f.escaped) {
    t.captivity = " You crash landed behind enemy lines and were captured. You had to be hospitalised for " +
                  hosp +
                  Days(judged_.f_.GHospitalDays, " day for your injuries.", " days for your injuries.") +
                  " After your recovery you managed to eventually escape after " + capt +
                  Days(judged_.f_.GCaptivityDays, " day in captivity!", " days in captivity!");
    if (f.two) {
      if (f.hasObserver) {
        const int od = judged_.f_.GObserverHospitalDays[f.observer];
        t.captivity += " Your Observer had to be hospitalised for " + std::to_string(od) +
                       Days(od, " day for his injuries!", " days for his injuries!");
      } else {
        t.captivity += " Your Observer also had to be hospitalised for his injuries!";
      }
    }
    judged_.f_.GFlightResultTag = "Captured, Hospitalised & Escaped";
    t.headline =
        " YOU CRASHED BEHIND ENEMY LINES AND WERE HOSPITALISED - FORTUNATELY YOU EVENTUALLY MANAGED TO "
        "ESCAPE "
        "AND MAKE IT BACK TO YOUR SQUADRON....";
  } else if (f.escaped) {
    t.captivity =
        Text(
            f.two
                ? " You and your Observer landed behind enemy lines and were captured however you managed to "
                  "escape after "
                : " You landed behind enemy lines and were captured however you managed to escape after ") +
        capt + Days(judged_.f_.GCaptivityDays, " day in captivity!", " days in captivity!");
    judged_.f_.GFlightResultTag = "Captured & Escaped";
    t.headline =
        " YOU LANDED BEHIND ENEMY LINES  - FORTUNATELY YOU MANAGED TO ESCAPE BACK TO YOUR SQUADRON....";
  } else if (f.wounded && f.capturedNow) {
    t.captivity =
        Text(f.two ? " You and your observer landed behind enemy lines and were captured. You had to be "
                     "hospitalised for "
                   : " You landed behind enemy lines and were captured. You had to be hospitalised for ") +
        hosp +
        Days(judged_.f_.GHospitalDays, " day for your injuries. You spent the rest of the war in captivity!",
             " days for your injuries. You spent the rest of the war in captivity!");
    judged_.f_.GFlightResultTag = "Captured, Hospitalised";
    t.headline =
        " YOU CRASHED BEHIND ENEMY LINES AND WERE HOSPITALISED - AND REMAINED IN CAPTIVITY UNTIL THE END OF "
        "THE "
        "WAR; YOUR CURRENT CAMPAIGN HAS ENDED....";
  } else if (f.capturedNow) {
    t.captivity =
        f.two
            ? " You and your Observer landed behind enemy lines and were captured. You spent the rest of the "
              "war in captivity!"
            : " You landed behind enemy lines and were captured. You spent the rest of the war in captivity!";
    judged_.f_.GFlightResultTag = "Captured";
    t.headline =
        " YOU LANDED BEHIND ENEMY LINES  - AND REMAINED IN CAPTIVITY UNTIL THE END OF THE WAR; YOUR CURRENT "
        "CAMPAIGN HAS ENDED....";
  } else if (f.diedNow) {
    t.health = f.two && !f.trainee
                   ? " Sadly you died from your injuries. Your observer succumbed from his injuries soon "
                     "afterwards."
                   : " Sadly you died from your injuries.";
    judged_.f_.GFlightResultTag += " Died in line of duty";
    t.headline =
        f.trainee ? " LIKE MANY A PILOT IN THE GREAT WAR, YOU HAVE DIED IN TRAINING EXERCISES. YOUR CURRENT "
                    "TRAINING STINT HAS ENDED...."
                  : " LIKE MANY A PILOT IN THE GREAT WAR, YOU HAVE DIED IN COMBAT. YOUR CURRENT CAMPAIGN HAS "
                    "ENDED....";
  } else if (f.wounded) {
    judged_.f_.GFlightResultTag = "Injured & Hospitalised.";
    t.headline =
        " SADLY YOU HAVE BEEN HOSPITALIZED FOR YOUR INJURIES, YOU WILL RETURN TO DUTY WHEN YOU HAVE "
        "RECOVERED....";
  }
}

void MissionEvaluation::Performance(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 14: performance and flying time.
  Enter(14, "--Mission Evaluation....Evaluating Performance");
  // A flight earns its points by being flown: one that never got going earns none, or a pilot who
  // stays on the field would rise through every rank.
  if (!f.trainee && !f.neverGotGoing) AddScore(20);
  static const char* const kMarks[] = {"",           " Completed O.K.", "  Accepted", " Passed",
                                       " Completed", " Good",           " Good"};
  const Text mark = kMarks[std::clamp<int>(Nearest(5, 1), 1, 6)];
  if (IsTrue(judged_.f_.GTrainingHomeLanding))
    career_.RecordTrainingLanding(state_.rest.entry.Entry().GCampaignDateText + mark);
  f.noTime = f.campaign && (career_.Career().GMissionType == "Scramble" ||
                            career_.Career().GMissionType == "Lone Wolf Mission" ||
                            state_.rest.mission.Plan().GMissionCategory == "AirWorthinessTest");
  if (!f.noTime) {
    if (f.campaign || f.logAll) Career(career_).AddFlyingMinutes(f.minutes);
    if (career_.Career().GPlayerSkillLevel == 1 &&
        RoundHalfEven(career_.Career().GPilotFlyingMinutes / 60 * 100) / 100 >= 17)
      Career(career_).Skill(2);
  }
}

void MissionEvaluation::Reconnaissance(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 15: reconnaissance work.
  Enter(15, "--Mission Evaluation....Determining Recon Factors");
  if (!f.diedNow && !f.wounded && !f.escaped && !f.capturedNow) {
    const bool spotting = career_.Career().GMissionType == "Artillery Spotting";
    const int n = std::min<int>(judged_.f_.GReconNoteIndex, 10);
    for (int k = 1; k <= n; ++k)
      if (IsTrue(judged_.f_.GReconNoteOnTarget[k]) && !IsTrue(judged_.f_.GReconNoteUnsteady[k]) &&
          !IsTrue(judged_.f_.GReconNoteTooLow[k]) && !IsTrue(judged_.f_.GReconNoteVisHigh[k]))
        ++judged_.f_.GAccurateNotes;
    Career(career_).AddReconNotes(judged_.f_.GAccurateNotes);
    if (n >= 1 && judged_.f_.GAccurateNotes == 0)
      t.recon =
          (n == 1 ? Text(" Despite taking down an Observation Note during the mission, it was not accurate. ")
                  : " Despite taking down " + std::to_string(n) +
                        " Observation Notes during the mission, none were accurate. ") +
          kBreak;
    if (judged_.f_.GAccurateNotes > 0)
      t.recon =
          Text(spotting
                   ? " You managed to succesfully observe and write down fall of shot at the target region. "
                   : " You managed to succesfully write down observed enemy troop movements and "
                     "activity. ") +
          kBreak;
    const bool ordered = IsTrue(state_.rest.mission.Plan().GFlightsPlanned);
    if (judged_.f_.GReconDropIndex < 1 && n >= 1 && ordered) {
      judged_.f_.GBagNotDropped = -1;
      t.recon += Text(" You failed to drop them at the designated point. ") + kBreak;
    } else if (judged_.f_.GReconDropIndex >= 1 && n >= 1) {
      judged_.f_.GBagAtCorrectLocation = judged_.f_.GBagDroppedNotBrought = judged_.f_.GBagWrongLocation =
          judged_.f_.GBagNotDropped = judged_.f_.GBagDamaged = 0;
      const bool on = IsTrue(judged_.f_.GReconDropOnTarget[1]),
                 high = IsTrue(judged_.f_.GReconDropTooHigh[1]);
      if (!ordered) {
        judged_.f_.GBagDroppedNotBrought = -1;
        t.recon += Text(" However you dropped them instead of bringing them back to the airfield. ") + kBreak;
      } else if (on && !high) {
        judged_.f_.GBagAtCorrectLocation = -1;
        Career(career_).AddReconDrop();
        t.recon += Text(" You successfully dropped them at the designated point. ") + kBreak;
        AddScore(25);
      } else if (on) {
        judged_.f_.GBagDamaged = -1;
        t.recon += Text(" However you dropped them from too high and the Bag was damaged. ") + kBreak;
      } else if (!high) {
        judged_.f_.GBagWrongLocation = -1;
        t.recon += Text(" However you dropped them at the wrong location. ") + kBreak;
      } else {
        judged_.f_.GBagDamaged = judged_.f_.GBagWrongLocation = -1;
        t.recon += Text(
                       " However you dropped them from too high and in the wrong location, and the Bag was "
                       "lost. ") +
                   kBreak;
      }
    }
    const int p = std::min<int>(judged_.f_.GReconPhotoIndex, 10);
    for (int k = 1; k <= p; ++k)
      if (IsTrue(judged_.f_.GReconPhotoOnTarget[k]) && !IsTrue(judged_.f_.GReconPhotoTooLow[k]) &&
          !IsTrue(judged_.f_.GReconPhotoTooHigh[k]) && !IsTrue(judged_.f_.GReconPhotoUnsteady[k]) &&
          !IsTrue(judged_.f_.GReconPhotoVisHigh[k]) && !IsTrue(judged_.f_.GReconPhotoPlateFault[k]) &&
          !IsTrue(judged_.f_.GReconPhotoExposureFault[k]) && !IsTrue(judged_.f_.GReconPhotoDamageFault[k]))
        ++judged_.f_.GAccuratePhotos;
    Career(career_).AddReconPhotos(judged_.f_.GAccuratePhotos);
    if (p >= 1 && judged_.f_.GAccuratePhotos == 0)
      t.recon = (p == 1 ? Text(" Despite exposing a Photo Plate during the mission, it was not useable. ")
                        : " Despite exposing " + std::to_string(p) +
                              " Photo Plates during the mission, none were useable. ") +
                kBreak;
    if (judged_.f_.GAccuratePhotos > 0)
      t.recon = Text(judged_.f_.GAccuratePhotos == 1
                         ? " You managed to succesfully photograph the target region. "
                         : " You managed to take several good photographs of the target region. ") +
                kBreak;
    const int m = std::min<int>(judged_.f_.GReconRadioIndex, 10);
    for (int k = 1; k <= m; ++k)
      if (IsTrue(judged_.f_.GReconRadioOnTarget[k]) && IsTrue(judged_.f_.GReconRadioReceived[k]) &&
          !IsTrue(judged_.f_.GReconRadioTooLow[k]) && !IsTrue(judged_.f_.GReconRadioVisHigh[k]))
        ++judged_.f_.GAccurateMessages;
    Career(career_).AddRadioMessages(judged_.f_.GAccurateMessages);
    if (m >= 1 && judged_.f_.GAccurateMessages == 0)
      t.recon =
          (m == 1 ? Text(" Despite transmitting a message via R/T during the mission, it did not contain "
                         "useable intell. ")
                  : " Despite transmitting " + std::to_string(m) +
                        " messages via R/T during the mission none contained useable intell. ") +
          kBreak;
    if (judged_.f_.GAccurateMessages > 0)
      t.recon =
          Text(spotting ? " You managed to succesfully transmit fall of shot information via R/T to HQ for "
                          "Battery Ranging "
               : judged_.f_.GAccurateMessages == 1
                   ? " You managed to succesfully transmit information to HQ via R/T about the enemy's "
                     "activity in target region "
                   : " You managed to succesfully transmit information to HQ via R/T about the enemy's "
                     "activity in the target region  ") +
          kBreak;
    // What the flight was tasked with and what it carried. The tasks are the f.campaign planner's:
    // a f.quick combat or a f.scenario carries none, whatever the last f.campaign day planned.
    const bool notesTask = f.campaign && IsTrue(state_.rest.mission.Plan().GRecommendNotebook);
    const bool cameraTask = f.campaign && IsTrue(state_.rest.mission.Plan().GRecommendCamera);
    const bool radioTask = f.campaign && IsTrue(state_.rest.mission.Plan().GRecommendRadio);
    const bool notebook = IsTrue(squadron_.Squadron().GCarryNotebook),
               camera = IsTrue(squadron_.Squadron().GCarryCamera);
    const bool radio = IsTrue(squadron_.Squadron().GCarryRadio);
    const bool dropped = judged_.f_.GReconDropIndex >= 1;
    auto recon = [&t](const char* sentence) { t.recon = Text(sentence) + kBreak; };
    if (cameraTask && !camera) recon(" You failed to have your Camera and Plates loaded.");
    if (radioTask && !radio) recon(" You failed to have your Radio Battery loaded.");
    if (notesTask && !notebook)
      recon(" You failed to take your Notebook and weighted drop Bag with you on the mission.");
    const bool reconnaissance = career_.Career().GMissionType == "Reconnaisance";
    auto noNotes = [&](const char* sentence) {
      if (!notesTask || !notebook || n != 0) return;
      recon(sentence);
      if (ordered && !dropped)
        t.recon += Text(" You also failed to drop the Bag at the designated point.") + kBreak;
    };
    if (reconnaissance) {
      if (cameraTask && camera && p == 0) recon(" You failed to expose any plates at all.");
      noNotes(" You failed to take any notes on troop movements at all.");
    }
    if (spotting) {
      if (radioTask && radio && m == 0)
        recon(" You failed to transmit any messages on battery ranging to HQ via R/T.");
      noNotes(" You failed to take any notes for battery ranging at all.");
    }
    AddScore(25L * (judged_.f_.GAccurateNotes + judged_.f_.GAccuratePhotos + judged_.f_.GAccurateMessages));

    // The result tag's reconnaissance pieces.
    Text& tag = judged_.f_.GFlightResultTag;
    auto counted = [](const char* taken, int count, const char* accurate, int good) {
      return Text(taken) + std::to_string(count) + accurate + std::to_string(good) + "/";
    };
    if (spotting && notesTask && notebook) {
      tag += n == 0 ? " /No Batt. Ranging Notes Taken/"
                    : counted("/Batt. Ranging Notes Taken:", n,
                              "/Accurate Batt. Ranging Notes Taken:", judged_.f_.GAccurateNotes);
      if (ordered)
        tag += !dropped ? "/Batt. Ranging Bag Not Dropped/"
                        : Text("/Batt. Ranging Bag Dropped") +
                              (IsTrue(judged_.f_.GBagAtCorrectLocation) ? " At Correct Location/" : "");
    }
    if (spotting && radioTask && radio)
      tag += m == 0 ? "/No Batt. Ranging Radio Messages Sent/"
                    : counted("/Batt. Ranging Radio Messages Sent:", m,
                              "/Accurate Batt. Ranging Radio Messages Sent:", judged_.f_.GAccurateMessages);
    if (reconnaissance && notesTask && notebook) {
      tag += n == 0 ? "/No Recon. Notes Taken/"
                    : counted("/Recon. Notes Taken:", n,
                              "/Accurate Recon. Notes Taken:", judged_.f_.GAccurateNotes);
      if (ordered)
        tag += !dropped ? "/Recon. Note Bag Not Dropped/"
                        : Text("/Recon. Note Bag Dropped") + (IsTrue(judged_.f_.GBagAtCorrectLocation)
                                                                  ? " At Correct Location/"
                                                                  : "At Wrong Location/");
    }
    if (reconnaissance && cameraTask && camera)
      tag += p == 0 ? "/No Recon. Photos Taken/"
                    : counted("/Recon. Photos Taken:", p,
                              "/Accurate Recon. Photos Taken:", judged_.f_.GAccuratePhotos);
  }

  // A pending transfer request waits out its days over the flights the pilot survives free.
  if (squadron_.Squadron().GTransferRequestState == "Requested" && f.campaign && !f.diedNow &&
      !f.capturedNow) {
    if (Transfer(career_, squadron_).WaitADay() <= 0) {
      const Text& squadron = squadron_.Squadron().GTransferTargetSquadron;
      const int present = QualityRank(squadron_.Squadron().GSquadronQuality),
                requested = QualityRank(career_.Career().GTransferTargetQuality);
      const bool approved =
          o.transfersAlwaysApproved ||
          career_.Career().GTransferTargetQuality == squadron_.Squadron().GSquadronQuality ||
          (requested > 0 && present > requested) || Nearest(5, 1) >= 4;
      if (approved) {
        Transfer(career_, squadron_).Approved();
        t.transfer = " Your Transfer Request to " + squadron +
                     " has been approved! When you arrive there, make yourself familiar with your aircraft "
                     "and new squadron!";
      } else {
        SquadLog("Transfer Request to " + squadron + " has been denied!");
        t.transfer = " Your Transfer Request to " + squadron + " has been denied!";
        Transfer(career_, squadron_).Denied();
      }
    }
  }
}

void MissionEvaluation::ClosingRemark(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 16: the closing remark.
  Enter(16, nullptr);
  if (!f.trainee && !f.diedNow && !f.wounded && !f.escaped && !f.capturedNow) {
    static const char* const kRemarks[] = {
        "",
        " We must continue to maximise our efforts with the machines we have - get ready for your next "
        "sortie.",
        " We must take the war to the enemy in the air - get ready for your next flight.",
        " Our efforts are making a difference - get ready for your next sortie.",
        " Despite our losses we are making headway - get ready for your next sortie.",
        " We must fight on - get ready for your next sortie.",
        " We must keep the pressure on the enemy and assist our ground forces - get ready for your next "
        "sortie."};
    const int drawn = std::clamp<int>(Nearest(5, 1), 1, 6);
    // Only a squadron the host recorded losing a machine on the flight is told of its losses.
    const FlightTally squadron = TallyFlight(judged_, squadron_.Squadron().GPlayerSquadron);
    const Text remark = drawn == 4 && !(squadron.recorded && squadron.lost > 0)
                            ? " We are making headway - get ready for your next sortie."
                            : kRemarks[drawn];
    const double whole = RoundHalfEven(f.minutes);
    t.closing = (whole > 1 ? "Total flying time was " + Num(whole) + " minutes. "
                           : Text("Total flying time was about a minute. ")) +
                kBreak + remark + kBreak;
  }

  // The results video of a f.campaign flight, when the options allow one.
  if (f.campaign && !IsTrue(career_.Career().GCampaignFlightFlown) &&
      IsTrue(state_.options.Options().GHistoricalVidsOn) && IsTrue(state_.startup.Startup().GDesktopChassis))
    if (ResultsVideoPlayer* player = neighbours_.ResultsVideo())
      WatchResultsVideo(ctx_, state_.install, *player, f.diedNow);
}

void MissionEvaluation::DebriefBody(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stage 17: the debrief body and the statistics.
  Enter(17, nullptr);
  t.body = t.closing + t.status + t.ground + t.ship + t.aircraft + t.recon + t.captivity + t.health +
           t.transfer + t.logging;
  if (o.playerStatsOn) {
    auto line = [](const char* a, double fired, const char* b, double hit) {
      const Text accuracy = fired > 0 ? Num(RoundHalfEven(hit / fired * 100)) : "0";
      return Text(a) + Num(fired) + b + Num(hit) + "     Accuracy(%) : " + accuracy + kBreak;
    };
    t.statistics = Text(kBreak) + "Player Statistics :" + kBreak +
                   line(" Rounds Fired : ", judged_.f_.GOutcomeRoundsFired,
                        "   Rounds Hit : ", judged_.f_.GOutcomeRoundsHit) +
                   line(" Bombs Dropped : ", judged_.f_.GOutcomeBombsDropped,
                        "   Bombs Hit : ", judged_.f_.GOutcomeBombsHit) +
                   line(" Rockets Fired : ", judged_.f_.GOutcomeRocketsFired,
                        "   Rockets Hit : ", judged_.f_.GOutcomeRocketsHit);
  }
}

void MissionEvaluation::SquadronAndDebrief(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stages 18 to 24: the squadron and the debrief screen.
  Enter(18, nullptr);
  if (f.campaign) neighbours_.SquadronStatusUpdate(judged_, career_, squadron_);
  Enter(20, "--Mission Squadron Debrief....Putting Up Debrief Screen");
  const bool german = ctx_.shell.Shell().GPlayerNation == "Germany";
  const Text heading = f.campaign ? (german ? "STAFFEL BERICHT" : "SQUADRON DEBRIEF")
                                  : (german ? "FLUG BERICHT" : "FLIGHT DEBRIEF");
  Text picture;
  for (int k = 0; k < 200 && picture.empty(); ++k) {
    const Text path = ctx_.shell.Shell().GCampaignDataPath + "Nations\\Photos\\" +
                      ctx_.shell.Shell().GPlayerNation + "Logged" + std::to_string(Whole(10, 1)) + ".jpg";
    if (ctx_.files.FileExists(path)) picture = path;
  }
  judged_.f_.GLastDebriefText = t.body + t.headline + kBreak + judged_.f_.GDebriefText;
  neighbours_.ShowDebrief(Judged(), heading, t.body, t.headline + kBreak + judged_.f_.GDebriefText, picture,
                          t.statistics);
}

void MissionEvaluation::Claims(const EvaluationOptions& o, Flight& f, Texts& t) {
  // ---- Stages 26 and 27: claims.
  Enter(26, "--Mission Evaluation....Claims");
  if (t.claims && o.claims != ClaimsOption::kNormal && (f.campaign || f.logAll)) {
    const int16_t k = judged_.f_.GClaimsAvailable;
    if (o.claims == ClaimsOption::kEasiest) {
      judged_.f_.GFlightResultTag += "Claims Submitted";
      FileClaims(career_,
                 std::vector<FiledClaim>(static_cast<std::size_t>(std::max<int16_t>(k, 0)),
                                         FiledClaim{"Unreported Craft", "Unreported Circumstances", 100, ""}),
                 k);
    } else if (squadron_.Squadron().GPlayerDied != -1) {
      // The form asks the pilot himself: none for one who f.died on the flight.
      FileClaimForm(judged_, career_,
                    neighbours_.ShowClaimForm(Judged(), ctx_.shell.Shell().GPlayerNation, k,
                                              judged_.f_.GClaimGroundKills),
                    k);
    }
  }
}

void MissionEvaluation::CarryOutTransfer(const EvaluationOptions& o, Flight& f, Texts& t) {
  // An approved transfer posts the pilot to his new squadron, which he joins once all is judged.
  if (squadron_.Squadron().GTransferResult == "Transfer Is Approved") {
    SquadLog("Transfer Request to " + squadron_.Squadron().GTransferTargetSquadron + " has been approved!");
    Transfer(career_, squadron_).Posted();
  }
}

void MissionEvaluation::FlightLog() {
  records::FlightCareerHandOver career = Career(career_);
  // The evidence that the claims log keeps beside each claim of this flight.
  career.ClaimsEvidence(judged_.f_.GKillsAircraftTypesText.empty() ? "0" : judged_.f_.GKillsAircraftTypesText,
                        judged_.f_.GKillsBalloonTypesText.empty() ? "0" : judged_.f_.GKillsBalloonTypesText,
                        judged_.f_.GKillsGroundSummary.empty() ? "0" : judged_.f_.GKillsGroundSummary);
  career.ForgetDestroyedCraft();
  for (int16_t w = 1; w <= judged_.f_.GDestroyedEnemyCount; ++w) {
    const auto at = static_cast<std::size_t>(w);
    career.CraftDestroyed(
        w, {judged_.f_.GDestroyedEnemyType[at], judged_.f_.GDestroyedEnemySquad[at],
            judged_.f_.GDestroyedEnemyPilotFirst[at], judged_.f_.GDestroyedEnemyPilotLast[at]});
  }

  // What the dossier save writes into the flight log.
  career.FlightLogged(judged_.f_.GFlightLogText + judged_.f_.GDebriefReport, judged_.f_.GFlightResultTag);
}

void FileClaimForm(EvaluationVars& judged, PilotVars& career, ClaimFormAnswer answer, int16_t earned) {
  // A form left without a claim line (or not finished) files nothing: no claim was made.
  if (answer.rejected || answer.claims.empty()) return;
  judged.f_.GFlightResultTag += "Claims Submitted";
  CareerClaimsHandOver(career).StartWait();
  FileClaims(career, answer.claims, answer.victories >= 0 ? answer.victories : earned);
}

void FileClaims(PilotVars& career, const std::vector<FiledClaim>& filed, int16_t k) {
  // The filed lines wait for the dossier save, which writes them into the claims log.
  std::vector<FiledClaimLine> lines;
  lines.reserve(filed.size());
  for (const FiledClaim& claim : filed)
    lines.push_back(
        {claim.craft, claim.circumstances, claim.score, claim.model.empty() ? claim.craft : claim.model});
  CareerClaimsHandOver(career).FileFlightClaims(k, lines);
}

}  // namespace drav::evaluation
