// Claim confirmation at the home office.

#include "manager/evaluation/HomeOffice.h"

#include <cmath>
#include <stdexcept>

#include "manager/base/AppContext.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/evaluation/PlayerMedals.h"
#include "manager/globals/GlobalVars.h"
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

HomeOffice::HomeOffice(AppContext& ctx, records::PilotStats& stats, std::function<float()> draw)
    : ctx_(ctx), stats_(stats), draw_(std::move(draw)) {}

float HomeOffice::U() { return draw_ ? draw_() : ctx_.random.Rnd(); }

bool HomeOffice::CheckClaimsAtHomeOffice(const ClaimsRules& rules) {
  GlobalVars& g = ctx_.g;
  g.GClaimConfirmCount = g.GClaimsConfirmedCount = g.GClaimsRejectedCount = 0;
  const int16_t victories = g.GConfirmedVictories, skill = g.GPlayerSkillLevel;
  try {
    const std::string path = stats_.PilotFilePath(g.GCampaignPilotID, "Claims.txt");
    const std::vector<std::string>& unsaved = stats_.UnsavedClaims;
    std::vector<std::string> lines;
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
          const bool german =
              g.GPlayerNation == "Germany" && (Contains(balloons, "a_obs") || Contains(balloons, "f_obs") ||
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
        g.GConfirmedVictories = static_cast<int16_t>(g.GConfirmedVictories + quantity);
        g.GClaimsConfirmedCount = static_cast<int16_t>(g.GClaimsConfirmedCount + quantity);
        const long n = ++g.GClaimConfirmCount;
        if (n > stats_.ConfirmedClaimEntries.UBound()) stats_.ConfirmedClaimEntries.ReDim(1, n, true);
        line = Join(f, ";");
        stats_.ConfirmedClaimEntries[n] = line;
        if (SkillThreshold(g.GCampaignYear, g.GConfirmedVictories)) g.GPlayerSkillLevel = 3;
      } else {
        SetStatus(f[11], "Status : Rejected");
        g.GClaimsRejectedCount = static_cast<int16_t>(g.GClaimsRejectedCount + quantity);
        line = Join(f, ";");
      }
    }
    stats_.JudgedClaims = std::move(lines);
    return true;
  } catch (const std::exception& e) {
    g.GConfirmedVictories = victories;
    g.GPlayerSkillLevel = skill;
    g.GClaimConfirmCount = g.GClaimsConfirmedCount = g.GClaimsRejectedCount = 0;
    ctx_.runLog->WriteLine(std::string("!!Error checking claims: ") + e.what());
    ctx_.dialogs->MsgBox(" Error checking claims!", MsgButtons::kOk, MsgIcon::kCritical);
    return false;
  }
}

void HomeOffice::ProcessClaims(const ClaimsRules& rules) {
  GlobalVars& g = ctx_.g;
  g.GClaimsMessage.clear();
  g.GMedalAwardedName.clear();
  g.GFlightResultTag.clear();
  g.GClaimsConfirmedCount = g.GClaimsRejectedCount = g.GMedalAwarded = 0;
  if (g.GClaimsPending <= 0) return;
  const GlobalVars before = g;
  try {
    ++g.GClaimsWaitDays;
    int wait = static_cast<int>(std::floor(2 * U() + 1));
    if (rules.claimsEasy) wait = static_cast<int>(std::floor(U() + 1));
    const bool due = g.GClaimsWaitDays > wait || rules.claimsEasiest || g.GWarEnded != 0 ||
                     g.GPlayerDied == -1 || g.GPlayerCaptured == -1 || g.GClaimsPending >= 3;
    if (!due) return;
    g.GClaimsWaitDays = 0;
    const bool checked = CheckClaimsAtHomeOffice(rules);
    const int c = g.GClaimsConfirmedCount, j = g.GClaimsRejectedCount;
    const std::string crlf = "\r\n";
    if (checked && g.GClaimConfirmCount == 0 && j > 0 && c == 0) {
      g.GClaimsMessage =
          (j == 1 ? std::string(" You are advised that one victory claim has been rejected due to lack of "
                                "visual confirmation and or corroboration!")
                  : " You are advised that " + std::to_string(j) +
                        " victory claims have been rejected due to lack of visual confirmation and or "
                        "corroboration!") +
          crlf;
      g.GClaimsPending = 0;
    } else if (checked && g.GClaimConfirmCount > 0 && c > 0) {
      if (c < g.GClaimsPending) {
        g.GClaimsMessage =
            (c == 1
                 ? std::string(" You are advised that a victory claim has now been confirmed! ")
                 : " You are advised that " + std::to_string(c) + " claimed victories are now confirmed! ") +
            crlf;
        if (j > 0)
          g.GClaimsMessage +=
              (j == 1 ? std::string("Note that a victory claim has been rejected due to lack of visual "
                                    "confirmation and or corroboration!")
                      : "Note that " + std::to_string(j) +
                            " victory claims have been rejected due to lack of visual confirmation and "
                            "or corroboration!") +
              crlf;
      } else {
        g.GClaimsMessage = (c == 1 ? std::string(" You are advised that a victory has now been confirmed!")
                                   : " You are advised that " + std::to_string(c) +
                                         " claimed victories have now been confirmed!") +
                           crlf;
      }
      g.GFlightResultTag += "Claims Accepted: " + std::to_string(c);
      g.GClaimsPending = 0;
      if (g.GPlayerMedalsNum < 9) AwardPlayerMedal(ctx_, stats_);
    }
    if (c > 0 || j > 0) stats_.SavePilotDossier();
  } catch (const std::exception& e) {
    g = before;
    stats_.JudgedClaims.reset();
    ctx_.runLog->WriteLine(std::string("!!Error processing player claims and or medals: ") + e.what());
    ctx_.dialogs->MsgBox("Error processing player claims and or medals");
  }
}

}  // namespace drav::evaluation
