#pragma once
// The home office's answer to the player's pending victory claims: after their wait the claims
// log's pending lines are judged against the evidence each carries, confirmed or rejected, the
// victories credited, and a message composed. The answer is decided whole first and then put into
// the career in one step, so a failure on the way changes nothing and leaves the claims pending;
// the judged log and the career values go to disk in the dossier save's one commit.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "manager/evaluation/EvaluationVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"

namespace drav {

struct AppContext;

}  // namespace drav

namespace drav::records {

class PilotStats;

}  // namespace drav::records

namespace drav::evaluation {

struct ClaimsRules {
  bool claimsEasy = false;      // claims option "Easy": the wait is one day
  bool claimsEasiest = false;   // claims option "Easiest": judged at the first call
  bool realismEasy = false;     // realism "Easy": the draw raised by 3
  bool realismEasiest = false;  // realism "Easiest": the draw is 10
};

// What one judging of the pending claims decided, before any of it is in the career.
struct ClaimsJudgement {
  std::vector<std::string> lines;             // the claims log with the pending lines judged
  std::vector<std::string> confirmedEntries;  // the confirmed lines, in log order
  int16_t confirmed = 0, rejected = 0;        // victories confirmed and rejected
  int16_t victories = 0;                      // the career's confirmed victories with them
  int16_t skill = 0;                          // the player's skill level with them
};

// The stages of the answer after the wait, in their order (a test makes one fail).
enum class ClaimsStage { kNone, kWait, kJudge, kMessage, kMedal };

class HomeOffice {
 public:
  // `own`: the claims' answer and the medal told; `career`: the claims, victories and medals it
  // credits; `squadron`: the active pilot and his fate, read only.
  HomeOffice(AppContext& ctx, EvaluationVars& own, PilotVars& career, const SquadronStateVars& squadron,
             records::PilotStats& stats, std::function<float()> draw = {});

  // Judges every pending line of the active pilot's claims log into stats.JudgedClaims, credits
  // the confirmed victories and fills GClaimConfirmCount (with stats.ConfirmedClaimEntries),
  // GClaimsConfirmedCount and GClaimsRejectedCount. False after " Error checking claims!" (a
  // missing or empty log, a damaged line); nothing then changes.
  bool CheckClaimsAtHomeOffice(const ClaimsRules& rules);

  // Counts a day of waiting for the pending claims and, when the wait is over, has them judged,
  // composes GClaimsMessage, awards the player's medal after confirmations and saves the dossier.
  void ProcessClaims(const ClaimsRules& rules);

  // The judging alone: reads the log and the career and changes nothing; throws on a log that
  // cannot be judged.
  ClaimsJudgement JudgeClaims(const ClaimsRules& rules);

  // A test makes a stage of ProcessClaims fail.
  void FailAtStage(ClaimsStage stage) { failAt_ = stage; }

 private:
  struct ClaimsAnswer {
    std::string message, tag;
    bool settled = false;  // the pending claims are answered
  };
  static ClaimsAnswer ComposeAnswer(int confirmed, int rejected, bool anyConfirmed, int pending);
  std::optional<ClaimsJudgement> TryJudgeClaims(const ClaimsRules& rules);
  void Commit(ClaimsJudgement judged);
  void Enter(ClaimsStage stage);
  float U();

  AppContext& ctx_;
  EvaluationVars& own_;
  PilotVars& career_;
  const SquadronStateVars& squadron_;
  records::PilotStats& stats_;
  std::function<float()> draw_;
  ClaimsStage failAt_ = ClaimsStage::kNone;
};

}  // namespace drav::evaluation
