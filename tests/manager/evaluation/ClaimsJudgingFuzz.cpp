// libFuzzer target: arbitrary bytes as the active pilot's claims log (Pilot1Claims.txt), judged as
// the home office does after the claims' wait (CheckClaimsAtHomeOffice); each input with a context
// of its own. A refusal told with its box is the expected answer to a damaged log; a crash, a
// sanitizer report, an escaping exception or a hang is a finding, and so are these broken promises:
//   - a refused log is told by " Error checking claims!" and leaves the career's victories, the
//     judged log and the counts as they were;
//   - a judged log holds the lines its count line counts and the flight's unsaved claims after them,
//     each settled line as it was and each pending one with its status "Confirmed" or "Rejected" in
//     place and its score a multiple of ten, with nothing else of it changed;
//   - the victories confirmed and rejected are the claims' quantities, none below nought, and the
//     career's victories grow by those confirmed, never falling.
// The first byte chooses: bits 0-1 the realism (hard, easy, easiest), bit 2 a claim of the flight
// not saved yet, bits 3-4 the year (1915 to 1918).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "manager/evaluation/HomeOffice.h"
#include "manager/globals/GlobalVars.h"
#include "manager/records/PilotStats.h"
#include "platform/runtime/Convert.h"
#include "platform/runtime/Strings.h"
#include "support/FuzzApp.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/PilotByHand.h"
#include "support/QuietPilotScreens.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "claims_judging_fuzz", what); }

struct Drive : fuzzing::ScratchDrive {
  fs::path pilots = root / "Campaign/Pilots";
  Drive() : ScratchDrive("drav-claims-judging-fuzz") { fs::create_directories(pilots); }
};

// A claim of the flight as the claim form leaves it for the save.
constexpr const char* kUnsaved =
    "12/;8/;1917;18h;05;Flanders;Estree Blanche;Escort;S.E.5;1;Claimed craft;Seen going down Status : "
    "Pending ;45;SE5;56Sqn;AlbatrosD5;AlbatrosD5_SQ1,;0";

bool Pending(const std::string& line) {
  const std::vector<std::string> f = runtime::Split(line, ";");
  return f.size() > 11 && runtime::ContainsNoCase(f[11], "Status : Pending");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Drive& drive = fuzzing::TheDrive<Drive>();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  fuzzing::WriteBytes(drive.pilots / "Pilot1Claims.txt", input);

  TestAppContext& app = fuzzing::FreshApp<Drive>();
  GlobalVars& g = app.G();
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Campaign\\";
  SquadronFieldsByHand(g).GCampaignPilotID = 1;
  g.SetCampaignDate(static_cast<int16_t>(1915 + ((data[0] >> 3) & 3)), g.Shell().GCampaignMonth,
                    g.Shell().GCampaignDay);
  g.SetPlayerNation("Britain");
  PilotFieldsByHand(g).GConfirmedVictories = 10;
  PilotFieldsByHand(g).GPlayerSkillLevel = 2;
  testing::QuietPilotScreens screens;
  records::PilotStats stats(app.ctx, {g, g, g}, screens);
  const bool unsaved = (data[0] & 4) != 0;
  if (unsaved) stats.UnsavedClaims = {kUnsaved};
  evaluation::ClaimsRules rules;
  rules.realismEasy = (data[0] & 3) == 1;
  rules.realismEasiest = (data[0] & 3) >= 2;
  evaluation::HomeOffice office(app.ctx, g, g, g, stats);
  const bool judged = office.CheckClaimsAtHomeOffice(rules);

  if (!judged) {
    Check(!app.dialogs->Texts().empty() && app.dialogs->Texts().back() == " Error checking claims!",
          "a refused claims log is not told");
    Check(g.Career().GConfirmedVictories == 10 && g.Career().GPlayerSkillLevel == 2,
          "a refused claims log changed the career");
    Check(!stats.JudgedClaims && g.Judgement().GClaimsConfirmedCount == 0 &&
              g.Judgement().GClaimsRejectedCount == 0,
          "a refused claims log left a judging");
    return 0;
  }
  Check(app.dialogs->Texts().empty(), "a judged claims log showed a box");
  Check(stats.JudgedClaims.has_value(), "a judged claims log left no judged log");
  const std::vector<std::string> lines = fuzzing::Lines(input);
  std::vector<std::string> expected;
  const auto countLine = lines.empty() ? std::nullopt : runtime::TryCDbl(runtime::Trim(lines[0]));
  Check(countLine && runtime::RoundHalfEven(*countLine) >= 0, "a claims log was judged without a count");
  const auto count = static_cast<std::size_t>(runtime::RoundHalfEven(*countLine));
  Check(count + 1 <= lines.size(), "a claims log was judged with fewer lines than its count");
  expected.assign(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(count));
  if (unsaved) expected.push_back(kUnsaved);
  const std::vector<std::string>& out = *stats.JudgedClaims;
  Check(out.size() == expected.size(), "a judged claims log holds another number of lines");
  int pending = 0;
  for (std::size_t k = 0; k < out.size() && k < expected.size(); ++k) {
    if (!Pending(expected[k])) {
      Check(out[k] == expected[k], "a settled claim was changed");
      continue;
    }
    ++pending;
    const std::vector<std::string> before = runtime::Split(expected[k], ";");
    const std::vector<std::string> after = runtime::Split(out[k], ";");
    Check(after.size() == before.size(), "a judged claim has another number of fields");
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
      if (i == 11) {
        Check(runtime::ContainsNoCase(after[i], "Status : Confirmed") ||
                  runtime::ContainsNoCase(after[i], "Status : Rejected"),
              "a judged claim is neither confirmed nor rejected");
      } else if (i == 12) {
        const auto score = runtime::TryCDbl(after[i]);
        Check(score && static_cast<long>(*score) % 10 == 0, "a judged claim's score is no multiple of ten");
      } else {
        Check(after[i] == before[i], "a judged claim changed a field other than its status and score");
      }
    }
  }
  Check(g.Judgement().GClaimsConfirmedCount >= 0 && g.Judgement().GClaimsRejectedCount >= 0,
        "a judging counts fewer than no victories");
  Check(g.Career().GConfirmedVictories == 10 + g.Judgement().GClaimsConfirmedCount,
        "the career's victories are not grown by those confirmed");
  Check(pending > 0 || (g.Judgement().GClaimsConfirmedCount == 0 && g.Judgement().GClaimsRejectedCount == 0),
        "a log without pending claims confirmed or rejected victories");
  return 0;
}
