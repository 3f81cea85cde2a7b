// libFuzzer target: arbitrary bytes as the rank table the enlistment form offers its ranks from
// (Pilots\BritainRanks.txt, or the RAF's or the German army's, read by Enlistment::Rank); each input
// with a context of its own. A refusal told with its boxes is the expected answer to a damaged table;
// a crash, a sanitizer report, an escaping exception or a hang is a finding, and so is a broken
// promise: the ranks offered are the first lines of the table's three-line records, as many as its
// count line counts (1 to 64), each record closed by its end mark; a table that is not so offers none
// and shows its two boxes, the second naming the file. With bit 2 of the first byte the Enlist click
// settles the rank chosen (bits 3-4: the first rank, the third, one the table may not hold, none
// chosen) from the same table: a table without a count of ranks fails the click with its box; a rank
// settled is the first line of a three-line record and its number, the chosen one where a record of
// the table's first 16 holds it, else the first; a chosen rank past the records or past 16 fails it.
// Bit 5 makes the pilot a trainee sent to his unit by the search, who keeps the first rank.
// The first byte's bits 0-1 choose the table (the army's, the RAF's, the German army's, the army's
// again).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "manager/globals/GlobalVars.h"
#include "manager/pilots/Enlistment.h"
#include "manager/pilots/PilotRoster.h"
#include "manager/records/PilotStats.h"
#include "platform/runtime/Convert.h"
#include "support/FuzzApp.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/QuietPilotScreens.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "enlistment_ranks_fuzz", what); }

struct Drive : fuzzing::ScratchDrive {
  fs::path pilots = root / "Data/Pilots";
  Drive() : ScratchDrive("drav-enlistment-ranks-fuzz") { fs::create_directories(pilots); }
};

struct QuietRoster : pilots::RosterNeighbours {
  void StartEnlistment() override {}
  void SaveCampaignSettings(bool) override {}
  bool FlightAwaitsEvaluation() override { return false; }
  void ResetPreviousCampaign() override {}
  void WeatherResetNow() override {}
  void SaveNationSettings(const std::string&) override {}
  void StagePeriod() override {}
  void DataRefresh() override {}
  void QCCraftSetup() override {}
  void ShowDialogue(const std::string&, const std::string&, const std::string&) override {}
  void EnterCampaign() override {}
};

struct QuietEnlistment : pilots::EnlistmentNeighbours {
  void ShowRefusal(const std::string&, const std::string&, const std::string&) override {}
  void EnterCampaign() override {}
};

// The first lines of the records, or nothing when the table is not whole.
std::vector<std::string> Expected(const std::string& bytes) {
  const std::vector<std::string> lines = fuzzing::Lines(bytes);
  if (lines.size() < 2) return {};
  const auto count = runtime::TryCInt(lines[0]), per = runtime::TryCInt(lines[1]);
  if (!count || !per || *count < 1 || *count > 64 || *per != 3) return {};
  std::vector<std::string> names;
  for (std::size_t r = 0; r < static_cast<std::size_t>(*count); ++r) {
    const std::size_t first = 2 + r * static_cast<std::size_t>(*per);
    if (first + static_cast<std::size_t>(*per) > lines.size()) return {};
    if (lines[first + static_cast<std::size_t>(*per) - 1] != "EOR") return {};
    names.push_back(lines[first]);
  }
  return names;
}

// The Enlist click over a form filled but for the place of birth, so that the click stops at the
// completeness check right after the rank is settled.
void SettleRankAtEnlist(TestAppContext& app, pilots::Enlistment& enlistment, pilots::EnlistmentVars& vars,
                        uint8_t choice, const std::string& input) {
  const std::vector<std::string> lines = fuzzing::Lines(input);
  const int pick = (choice >> 3) & 3;
  const std::string chosen = pick == 0 && lines.size() > 2   ? lines[2]
                             : pick == 1 && lines.size() > 8 ? lines[8]
                             : pick == 2                     ? std::string("Lieutenant")
                                                             : std::string("Select Rank");
  vars.Fill(pilots::EnlistmentVars::Box::kSquadron, "No. 56 Squadron");
  vars.Fill(pilots::EnlistmentVars::Box::kFirstName, "John");
  vars.Fill(pilots::EnlistmentVars::Box::kLastName, "Smith");
  vars.Fill(pilots::EnlistmentVars::Box::kDateOfBirth, "8/2/1899");
  vars.Fill(pilots::EnlistmentVars::Box::kRank, chosen);
  const bool trainee = (choice & 32) != 0;
  vars.SetDeployment(trainee, "N/A");
  SquadronFieldsByHand(app.G()).GPilotInTraining = trainee ? -1 : 0;
  const pilots::Enlistment::Result result = enlistment.EnlistPilot_Click();
  const pilots::EnlistmentFields& f = vars.View();

  const auto count = lines.size() < 3 ? std::nullopt : runtime::TryCInt(lines[0]);
  bool settles = count && *count >= 1;
  int16_t number = 1;
  if (settles && !trainee) {
    for (int r = 1; r <= *count; ++r) {
      const std::size_t at = static_cast<std::size_t>(2 + (r - 1) * 3);
      if (r > 16 || at >= lines.size()) {
        settles = false;
        break;
      }
      if (lines[at] == chosen) {
        number = static_cast<int16_t>(r);
        break;
      }
    }
  }
  if (!settles) {
    Check(result == pilots::Enlistment::Result::kFailed && !app.dialogs->Texts().empty() &&
              app.dialogs->Texts().back() == "Pilot Enlistment Error",
          "an unsettled rank does not fail the click with its box");
    return;
  }
  Check(result == pilots::Enlistment::Result::kRefused, "a form without a place of birth was not refused");
  Check(f.PlayerRankNum == number && f.PlayerRank == lines[static_cast<std::size_t>(2 + (number - 1) * 3)],
        "the rank settled is not the chosen one's record, or the first");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kTables[][3] = {{"Britain", "56Sqn", "BritainRanks.txt"},
                                           {"Britain", "56SqnRAF", "BritainRAFRanks.txt"},
                                           {"Germany", "Jasta11", "GermanyRanks.txt"},
                                           {"Britain", "24Sqn", "BritainRanks.txt"}};
  const auto& table = kTables[data[0] & 3];
  const Drive& drive = fuzzing::TheDrive<Drive>();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const auto& other : kTables) fs::remove(drive.pilots / other[2]);
  fuzzing::WriteBytes(drive.pilots / table[2], input);

  TestAppContext& app = fuzzing::FreshApp<Drive>();
  GlobalVars& g = app.G();
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
  g.SetPlayerNation(table[0]);
  SquadronFieldsByHand(g).GPlayerSquadron = table[1];
  testing::QuietPilotScreens screens;
  records::PilotStats stats(app.ctx, {g, g, g}, screens);
  QuietRoster rosterNb;
  pilots::BookRosterVars rosterVars;
  pilots::PilotRoster roster(app.ctx, g, g, g, rosterVars, stats, rosterNb);
  pilots::EnlistmentVars vars;
  QuietEnlistment enlistNb;
  pilots::Enlistment enlistment(app.ctx, g, g, vars, stats, roster, enlistNb);
  if ((data[0] & 4) != 0) {
    SettleRankAtEnlist(app, enlistment, vars, data[0], input);
    return 0;
  }
  const std::vector<std::string> ranks = enlistment.Rank();
  const std::vector<std::string> expected = Expected(input);
  Check(ranks == expected, "the ranks offered are not the first lines of the table's records");
  const std::vector<std::string> texts = app.dialogs->Texts();
  if (expected.empty()) {
    Check(texts.size() == 2 && texts[0].rfind("Rank File Error EOR Check = ", 0) == 0 &&
              texts[1].find(table[2]) != std::string::npos,
          "a refused rank table does not show its two boxes naming it");
  } else {
    Check(texts.empty(), "a rank table read showed a box");
  }
  return 0;
}
