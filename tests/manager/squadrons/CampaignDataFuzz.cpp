// libFuzzer target: arbitrary bytes as a campaign data file the squadron finder and the history
// browser read: a squadron's history or a nation's aces. A refusal with its report is the expected
// answer to a bad file; a crash, a sanitizer report or an escaping exception is a finding, and so
// is a history that is read whole but answers a date inside one of its periods with another period,
// or a browser step that leaves the service it steps through.
//
// The first byte chooses how the rest is used:
//   bit 0: the rest is plain text, scrambled first as the installation keeps its records (so the
//          readers see well-formed lines with arbitrary content); clear, the rest as it is;
//   bit 1: the rest is Britain's aces file, read for the aces of the sample's first period;
//          clear, it is a squadron history.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/squadrons/AcesList.h"
#include "manager/squadrons/SquadronHistory.h"
#include "support/FuzzApp.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"
#include "tests/support/TestAppContext.h"

using namespace drav;
using namespace drav::squadrons;

namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "campaign_data_fuzz", what); }

// One scratch drive "C:\" per fuzzing process.
struct Scratch : fuzzing::ScratchDrive {
  fs::path data = root / "Campaigns/CampaignData";
  Scratch() : ScratchDrive("drav-campaign-data-fuzz") { fs::create_directories(data / "Squadrons"); }
};

const Scratch& Drive() { return fuzzing::TheDrive<Scratch>(); }
TestAppContext& App() { return fuzzing::FreshApp<Scratch>(); }

void History(AppContext& ctx) {
  const auto history = SquadronHistory::Read(ctx, "Fuzz", false);
  if (!history) return;
  for (const PeriodRecord& rec : history->Records()) {
    (void)CheckSlots(rec, [](const std::string& model) { return model.size() % 2 == 0; });
    // A day inside a period is answered with a period that holds it.
    if (rec.to < rec.from) continue;
    const auto at = history->PeriodOf(ctx, rec.from);
    Check(at && *at >= 1 && *at <= static_cast<int>(history->Records().size()),
          "a period's first day has no period");
    Check(!(history->Records()[static_cast<std::size_t>(*at - 1)].to < rec.from),
          "a day's period ends before it");
  }
  (void)history->PeriodOf(ctx, NextDay(history->Last()));
  (void)history->AircraftDeployed();
  const Day first = history->First(), last = history->Last();
  if (last < first) return;
  for (BrowseStep step :
       {BrowseStep::kMonthFwd, BrowseStep::kMonthPrev, BrowseStep::kYearFwd, BrowseStep::kYearPrev})
    for (const Day& from : {first, last})
      if (const auto to = StepBrowsed(from, first, last, step))
        Check(!(*to < first) && !(last < *to), "a browser step leaves the service");
}

void Aces(AppContext& ctx) {
  std::array<std::string, 10> keys{};
  keys[0] = "B001", keys[1] = "B002", keys[2] = "Null", keys[3] = "";
  const auto list = ReadSquadronAces(ctx, WholeStateOf(ctx), "Britain", keys, Day{1917, 4, 5}, false);
  if (!list) return;
  Check(list->found >= 0 && list->found <= 10, "more aces found than asked for");
  Check(list->inService + list->killed <= list->found, "more aces counted than found");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool scrambleFirst = (data[0] & 1) != 0, aces = (data[0] & 2) != 0;
  std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  const char* name = aces ? "BritainAces" : "Fuzz";
  if (scrambleFirst) {
    const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
    const ScrambleResult scrambled = EncodeFile(file, ScrambledKind::kRecord, name, keys);
    if (!scrambled.ok) return 0;
    file = scrambled.bytes;
  }
  const Scratch& drive = Drive();
  fuzzing::WriteBytes(aces ? drive.data / "BritainAces.txt" : drive.data / "Squadrons/Fuzz.txt", file);
  TestAppContext& app = App();
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Campaigns\\CampaignData\\";
  SquadronFieldsByHand(app.G()).GAllAcesOn = -1;  // the aces file of every ace, not only the top ones
  if (aces)
    Aces(app.ctx);
  else
    History(app.ctx);
  app.dialogs->Clear();
  app.log->lines.clear();
  return 0;
}
