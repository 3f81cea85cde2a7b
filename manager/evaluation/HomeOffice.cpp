// Claim confirmation at the home office.

#include "manager/evaluation/HomeOffice.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "manager/base/AppContext.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/evaluation/PlayerMedals.h"
#include "manager/records/ClaimEntry.h"
#include "manager/records/PilotStats.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"

namespace drav::evaluation {

using namespace drav::runtime;
using drav::dialogs::MsgButtons;
using drav::dialogs::MsgIcon;

namespace {

struct BadClaims : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int16_t Number(const std::string& text) {
  const auto v = TryCDbl(Trim(text));
  if (!v || RoundHalfEven(*v) < -32768 || RoundHalfEven(*v) > 32767)
    throw BadClaims("\"" + text + "\" is no number");
  return static_cast<int16_t>(RoundHalfEven(*v));
}

// Replaces the first "Status : Pending", in any letter case, by `status`.
void SetStatus(std::string& field, const char* status) {
  const std::string lower = LCase(field);
  const auto at = lower.find("status : pending");
  if (at != std::string::npos) field.replace(at, 16, status);
}

// Whether the claimed model is one of the destroyed ones: whole base names, letter case aside.
bool Destroyed(const std::string& claimed, const std::string& destroyed) {
  const std::string want = LCase(BareModelName(Trim(claimed)));
  if (want.empty()) return false;
  for (const std::string& item : Split(destroyed, ","))
    if (LCase(BareModelName(Trim(item))) == want) return true;
  return false;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

bool SkillThreshold(int year, int victories) {
  return ((year == 1914 || year == 1915) && victories > 5) || (year == 1916 && victories > 8) ||
         (year == 1917 && victories > 12) || (year == 1918 && victories > 20);
}

}  // namespace

HomeOffice::HomeOffice(AppContext& ctx, EvaluationVars& own, PilotVars& career,
                       const SquadronStateVars& squadron, records::PilotStats& stats,
                       std::function<float()> draw)
    : ctx_(ctx), own_(own), career_(career), squadron_(squadron), stats_(stats), draw_(std::move(draw)) {}

float HomeOffice::U() { return draw_ ? draw_() : ctx_.random.Rnd(); }

// The judging itself: reads the log and the career, writes nothing.
ClaimsJudgement HomeOffice::JudgeClaims(const ClaimsRules& rules) {
  ClaimsJudgement out;
  out.victories = career_.Career().GConfirmedVictories;
  out.skill = career_.Career().GPlayerSkillLevel;
  const std::string path = stats_.PilotFilePath(squadron_.Squadron().GCampaignPilotID, "Claims.txt");
  const std::vector<std::string>& unsaved = stats_.UnsavedClaims;
  std::vector<std::string>& lines = out.lines;
  if (stats_.JudgedClaims) {
    // A judging earlier in the same save (the clock's): its log, with the flight's claims in it.
    lines = *stats_.JudgedClaims;
  } else {
    if (!ctx_.files.FileExists(path)) throw BadClaims("no claims log");
    auto file = ctx_.files.ReadLines(path);
    if (!file.Ok() || file.value.empty()) throw BadClaims("the claims log cannot be read");
    const int count = Number(file.value[0]);
    if ((count <= 0 && unsaved.empty()) || count < 0 || static_cast<int>(file.value.size()) - 1 < count)
      throw BadClaims("the count line is wrong");
    lines.assign(file.value.begin() + 1, file.value.begin() + 1 + count);
    lines.insert(lines.end(), unsaved.begin(), unsaved.end());
  }
  for (std::string& line : lines) {
    std::vector<std::string> f = Split(line, ";");
    if (f.size() < 12) throw BadClaims("a claim line lacks fields");
    if (!ContainsNoCase(f[11], "Status : Pending")) continue;
    if (f.size() < 13) throw BadClaims("a pending claim lacks its score");
    if (auto at = f[12].find('>'); at != std::string::npos) f[12].erase(at, 1);
    int score = Number(f[12]);
    const int16_t quantity = Number(f[9]);
    bool confirmed = false;
    if (score != 0) {
      if (f.size() < 17) throw BadClaims("a claim line lacks its evidence");
      if (Destroyed(f[15], f[16])) score += 30;
      if (f[15] == "Observation Balloon") {
        const std::size_t at = LocateClaimFields(f).balloonList;
        if (f.size() <= at) throw BadClaims("a balloon claim lacks its evidence");
        const std::string& balloons = f[at];
        const bool german = ctx_.shell.Shell().GPlayerNation == "Germany" &&
                            (Contains(balloons, "a_obs") || Contains(balloons, "f_obs") ||
                             Contains(balloons, "u_obs") || Contains(balloons, "e_obs"));
        if (german || Contains(balloons, "g_obs")) score += 30;
      }
      const int level = static_cast<int>(RoundHalfEven(score / 10.0));
      int draw = static_cast<int>(RoundHalfEven(U() * 9 + 1));
      if (rules.realismEasy) draw = std::min(draw + 3, 10);
      if (rules.realismEasiest) draw = 10;
      f[12] = std::to_string(level * 10);
      confirmed = draw > 10 - level || level > 7;
    }
    if (confirmed) {
      SetStatus(f[11], "Status : Confirmed");
      out.victories = static_cast<int16_t>(out.victories + quantity);
      out.confirmed = static_cast<int16_t>(out.confirmed + quantity);
      line = Join(f, ";");
      out.confirmedEntries.push_back(line);
      if (SkillThreshold(ctx_.shell.Shell().GCampaignYear, out.victories)) out.skill = 3;
    } else {
      SetStatus(f[11], "Status : Rejected");
      out.rejected = static_cast<int16_t>(out.rejected + quantity);
      line = Join(f, ";");
    }
  }
  return out;
}

// The judging's one step into the career and the pilot's books.
void HomeOffice::Commit(ClaimsJudgement judged) {
  const long entries = static_cast<long>(judged.confirmedEntries.size());
  CareerClaimsHandOver(career_).Credit({judged.victories, judged.skill, static_cast<int16_t>(entries)});
  own_.f_.GClaimsConfirmedCount = judged.confirmed;
  own_.f_.GClaimsRejectedCount = judged.rejected;
  if (entries > stats_.ConfirmedClaimEntries.UBound()) stats_.ConfirmedClaimEntries.ReDim(1, entries, true);
  for (long n = 1; n <= entries; ++n)
    stats_.ConfirmedClaimEntries[n] = std::move(judged.confirmedEntries[static_cast<std::size_t>(n - 1)]);
  stats_.JudgedClaims = std::move(judged.lines);
}

std::optional<ClaimsJudgement> HomeOffice::TryJudgeClaims(const ClaimsRules& rules) {
  try {
    return JudgeClaims(rules);
  } catch (const std::exception& e) {
    ctx_.runLog->WriteLine(std::string("!!Error checking claims: ") + e.what());
    ctx_.dialogs->MsgBox(" Error checking claims!", MsgButtons::kOk, MsgIcon::kCritical);
    return std::nullopt;
  }
}

bool HomeOffice::CheckClaimsAtHomeOffice(const ClaimsRules& rules) {
  own_.f_.GClaimsConfirmedCount = own_.f_.GClaimsRejectedCount = 0;
  std::optional<ClaimsJudgement> judged = TryJudgeClaims(rules);
  if (!judged) {
    CareerClaimsHandOver(career_).Credit(
        {career_.Career().GConfirmedVictories, career_.Career().GPlayerSkillLevel, 0});
    return false;
  }
  Commit(std::move(*judged));
  return true;
}

// The answer after the wait, in stages that each read the career and the judging so far and
// write nothing: the wait, the judging, the message and the medal. Their result then goes into
// the career in one step, so a failure in any stage leaves the career and the claims pending.
void HomeOffice::ProcessClaims(const ClaimsRules& rules) {
  own_.f_.GClaimsMessage.clear();
  own_.f_.GMedalAwardedName.clear();
  own_.f_.GFlightResultTag.clear();
  own_.f_.GClaimsConfirmedCount = own_.f_.GClaimsRejectedCount = own_.f_.GMedalAwarded = 0;
  if (career_.Career().GClaimsPending <= 0) return;
  try {
    // The wait.
    Enter(ClaimsStage::kWait);
    const int waited = career_.Career().GClaimsWaitDays + 1;
    int wait = static_cast<int>(std::floor(2 * U() + 1));
    if (rules.claimsEasy) wait = static_cast<int>(std::floor(U() + 1));
    const bool due = waited > wait || rules.claimsEasiest || ctx_.shell.Shell().GWarEnded != 0 ||
                     squadron_.Squadron().GPlayerDied == -1 || squadron_.Squadron().GPlayerCaptured == -1 ||
                     squadron_.Squadron().GPilotStatus == kCareerEndStatus ||
                     career_.Career().GClaimsPending >= 3;
    if (!due) {
      CareerClaimsHandOver(career_).WaitDays(static_cast<int16_t>(waited));
      return;
    }
    // The judging: a log that cannot be judged is told, and the claims stay pending.
    Enter(ClaimsStage::kJudge);
    std::optional<ClaimsJudgement> judged = TryJudgeClaims(rules);
    if (!judged) {
      CareerClaimsHandOver(career_).WaitDays(0);
      CareerClaimsHandOver(career_).Credit(
          {career_.Career().GConfirmedVictories, career_.Career().GPlayerSkillLevel, 0});
      return;
    }
    // The message.
    Enter(ClaimsStage::kMessage);
    const int c = judged->confirmed, j = judged->rejected;
    const bool anyConfirmed = !judged->confirmedEntries.empty();
    ClaimsAnswer answer = ComposeAnswer(c, j, anyConfirmed, career_.Career().GClaimsPending);
    // The medal, for the victories as now judged.
    Enter(ClaimsStage::kMedal);
    std::optional<PlayerMedalAward> medal;
    if (answer.settled && anyConfirmed && c > 0 && career_.Career().GPlayerMedalsNum < 9)
      medal = ChoosePlayerMedal(career_, ctx_.shell, stats_, judged->victories);

    // Everything decided: the one step into the career, then the dossier's save.
    CareerClaimsHandOver(career_).WaitDays(0);
    Commit(std::move(*judged));
    own_.f_.GClaimsMessage = answer.message;
    own_.f_.GFlightResultTag += answer.tag;
    if (answer.settled) CareerClaimsHandOver(career_).Settle();
    if (medal) AwardPlayerMedal(own_, career_, ctx_.shell, stats_, *medal);
    if (c > 0 || j > 0) stats_.SavePilotDossier();
  } catch (const std::exception& e) {
    ctx_.runLog->WriteLine(std::string("!!Error processing player claims and or medals: ") + e.what());
    ctx_.dialogs->MsgBox("Error processing player claims and or medals");
  }
}

void HomeOffice::Enter(ClaimsStage stage) {
  if (stage == failAt_) throw std::runtime_error("failure injected");
}

// What the answer says after a judging of `c` confirmed and `j` rejected victories.
HomeOffice::ClaimsAnswer HomeOffice::ComposeAnswer(int c, int j, bool anyConfirmed, int pending) {
  ClaimsAnswer a;
  const std::string crlf = "\r\n";
  if (!anyConfirmed && j > 0 && c == 0) {
    a.message =
        (j == 1 ? std::string(" You are advised that one victory claim has been rejected due to lack of "
                              "visual confirmation and or corroboration!")
                : " You are advised that " + std::to_string(j) +
                      " victory claims have been rejected due to lack of visual confirmation and or "
                      "corroboration!") +
        crlf;
    a.settled = true;
  } else if (anyConfirmed && c > 0) {
    if (c < pending) {
      a.message =
          (c == 1 ? std::string(" You are advised that a victory claim has now been confirmed! ")
                  : " You are advised that " + std::to_string(c) + " claimed victories are now confirmed! ") +
          crlf;
      if (j > 0)
        a.message +=
            (j == 1 ? std::string("Note that a victory claim has been rejected due to lack of visual "
                                  "confirmation and or corroboration!")
                    : "Note that " + std::to_string(j) +
                          " victory claims have been rejected due to lack of visual confirmation and "
                          "or corroboration!") +
            crlf;
    } else {
      a.message = (c == 1 ? std::string(" You are advised that a victory has now been confirmed!")
                          : " You are advised that " + std::to_string(c) +
                                " claimed victories have now been confirmed!") +
                  crlf;
    }
    a.tag = "Claims Accepted: " + std::to_string(c);
    a.settled = true;
  }
  return a;
}

}  // namespace drav::evaluation
