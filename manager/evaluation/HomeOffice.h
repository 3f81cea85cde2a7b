#pragma once
// The home office's answer to the player's pending victory claims: after their wait the claims
// log's pending lines are judged against the evidence each carries, confirmed or rejected, the
// victories credited, and a message composed. The judged log and the career values go to disk in
// the dossier save's one commit; a failure puts every value back and leaves the claims pending.

#include <functional>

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

class HomeOffice {
 public:
  HomeOffice(AppContext& ctx, records::PilotStats& stats, std::function<float()> draw = {});

  // Judges every pending line of the active pilot's claims log into stats.JudgedClaims, credits
  // the confirmed victories and fills GClaimConfirmCount (with stats.ConfirmedClaimEntries),
  // GClaimsConfirmedCount and GClaimsRejectedCount. False after " Error checking claims!" (a
  // missing or empty log, a damaged line); nothing then changes.
  bool CheckClaimsAtHomeOffice(const ClaimsRules& rules);

  // Counts a day of waiting for the pending claims and, when the wait is over, has them judged,
  // composes GClaimsMessage, awards the player's medal after confirmations and saves the dossier.
  void ProcessClaims(const ClaimsRules& rules);

 private:
  float U();

  AppContext& ctx_;
  records::PilotStats& stats_;
  std::function<float()> draw_;
};

}  // namespace drav::evaluation
