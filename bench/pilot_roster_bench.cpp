// Times the dossier book's scan of 100 pilots (each dossier found and the first one loaded) and
// the opening of a 10,000-entry flight log at its first page.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/base/LineScrambler.h"
#include "manager/globals/GlobalVars.h"
#include "manager/pilots/DossierPages.h"
#include "manager/pilots/PilotRoster.h"
#include "manager/records/PilotStats.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/ShellByHand.h"
#include "tests/support/SquadronByHand.h"

namespace {

using namespace drav;

struct Quiet : records::PilotStatsNeighbours, pilots::RosterNeighbours {
  void ShowPilotSummary() override {}
  void SetPlayerFieldData() override {}
  void TimeAdvance() override {}
  void HideHubCover() override {}
  void StartEnlistment() override {}
  void SaveCampaignSettings(bool) override {}
  bool FlightAwaitsEvaluation() override { return false; }
  void ResetPreviousCampaign() override {}
  void WeatherResetNow() override {}
  void SaveNationSettings(const std::string&) override {}
  void StagePeriod() override {}
  void DataRefresh() override {}
  void QCCraftSetup() override {}
  void EnterCampaign() override {}
  void ShowDialogue(const std::string&, const std::string&, const std::string&) override {}
};

void ScanHundredPilots(benchmark::State& state) {
  const auto root =
      std::filesystem::temp_directory_path() / ("drav-roster-bench-" + std::to_string(::getpid()));
  const auto pilots = root / "CampaignData/Pilots";
  std::filesystem::create_directories(pilots);
  AppContext ctx;
  ctx.files.Resolver().AddMapping("C:\\", root);
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
  ctx.settings = std::make_unique<settings::MemorySettingsStore>();
  ShellFieldsByHand(ctx.shell).GCampaignDataPath = "C:\\CampaignData\\";
  SquadronFieldsByHand(WholeState::Of(ctx)).GCampaignPilotID = 1;
  std::vector<std::string> lines(161, "0");
  lines[0] = "160";
  for (int n = 1; n <= 100; ++n) {
    ScramblerState s;
    s.Prepare(ctx.shell.Shell().GScramblerKeyStore, "Pilot" + std::to_string(n) + "Dossier");
    std::ofstream out(pilots / ("Pilot" + std::to_string(n) + "Dossier.txt"), std::ios::binary);
    for (const auto& l : lines) {
      out << s.Encrypt(l) << "\r\n";
      s.Change_Key();
    }
  }
  Quiet quiet;
  records::PilotStats stats(
      ctx, {.career = WholeState::Of(ctx), .squadron = WholeState::Of(ctx), .entry = WholeState::Of(ctx)},
      quiet);
  pilots::BookRosterVars vars;
  pilots::PilotRoster roster(ctx, WholeState::Of(ctx), WholeState::Of(ctx), WholeState::Of(ctx), vars, stats,
                             quiet);
  for (auto _ : state) {
    roster.PilotDossierScan();
    if (roster.PilotCount() != 100) state.SkipWithError("not every pilot found");
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(ScanHundredPilots)->Unit(benchmark::kMillisecond);

void OpenTenThousandEntryFlightLog(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / ("drav-log-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "CampaignData/Pilots");
  {
    std::ofstream out(root / "CampaignData/Pilots/Pilot1Log.txt", std::ios::binary);
    out << "10000\r\n";
    for (int k = 0; k < 10000; ++k)
      out << "16/;8/;1917;9h;05;Flanders;Estree Blanche;Offensive Patrol;S.E.5;x;76;100;SE5;56Sqn;x;x;x;x;x;"
             "Uneventful patrol.\r\n";
  }
  AppContext ctx;
  ctx.files.Resolver().AddMapping("C:\\", root);
  ShellFieldsByHand(ctx.shell).GCampaignDataPath = "C:\\CampaignData\\";
  runtime::VbArray<std::string> lines{0, 160};
  lines[1] = "Britain";
  pilots::DossierPages pages(ctx);
  for (auto _ : state) {
    pages.Show(pilots::Spread::kFlightLog, 1, lines);
    if (pages.LogEntryCount() != 10000 || pages.Rows().size() != 14) state.SkipWithError("log not shown");
  }
  std::filesystem::remove_all(root);
}
BENCHMARK(OpenTenThousandEntryFlightLog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
