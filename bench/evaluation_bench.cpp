// Evaluating the fixture flight (its outcomes file and event table) and committing the result
// (flight log, claims, squadron log and dossier) 1,000 times. Reports milliseconds per flight;
// the pilot's files are put back, untimed, before each flight. The commit syncs each file and the
// folder, so on a disk the wall time is mostly the syncs; TMPDIR=/dev/shm shows the work alone.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "manager/app/EvaluationStateOf.h"
#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/base/LineScrambler.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/evaluation/MissionEvaluation.h"
#include "manager/globals/GlobalVars.h"
#include "manager/records/PilotStats.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/ShellByHand.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

struct Quiet : evaluation::EvaluationNeighbours, records::PilotStatsNeighbours {
  void SquadronCraftAccounting(SquadronStateVars&, EvaluationVars&, const std::string&, bool, bool,
                               int16_t) override {}
  void SquadronStatusUpdate(EvaluationVars&, PilotVars&, SquadronStateVars&) override {}
  void ShowDebrief(const evaluation::JudgedState&, const std::string&, const std::string&, const std::string&,
                   const std::string&, const std::string&) override {}
  evaluation::ClaimFormAnswer ShowClaimForm(const evaluation::JudgedState&, const std::string&, int16_t,
                                            int16_t) override {
    return {};
  }
  void ClearFlightSetup() override {}
  void JoinNewSquadron() override {}
  void ShowPilotSummary() override {}
  void SetPlayerFieldData() override {}
  void TimeAdvance() override {}
  void HideHubCover() override {}
};

void BM_EvaluateAndCommitFlight(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("drav-evaluation-bench-" + std::to_string(::getpid()));
  const fs::path source(DRAV_SOURCE_DIR);
  fs::remove_all(root);
  WriteFile(root / "AppData/Outcomes.xml",
            ReadFile(source / "tests/manager/evaluation/fixtures/Outcomes.xml"));
  WriteFile(root / "AppData/vrtData.dat", ReadFile(source / "tests/manager/evaluation/fixtures/vrtData.dat"));
  const ScrambleResult aircraft = EncodeFile(
      "1\r\n11\r\nSE5a\r\nNull\r\nNull\r\nNull\r\nNull\r\nNull\r\nNull\r\nNull\r\nNull\r\nS.E.5a\r\nEOR\r\n",
      ScrambledKind::kRecord, "BritainAircraft",
      ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
  WriteFile(root / "Campaign/BritainAircraft.txt", aircraft.bytes);
  for (const auto& entry : fs::directory_iterator(source / "data/campaign/Pilots"))
    WriteFile(root / "Campaign/Pilots" / entry.path().filename(), ReadFile(entry.path()));
  {
    std::istringstream plain(ReadFile(source / "data/campaign/Pilots/Pilot1Dossier.txt"));
    std::string line, out;
    ScramblerState s;
    s.Prepare(kDefaultScramblerKeyText, "Pilot1Dossier");
    while (std::getline(plain, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out += s.Encrypt(line) + "\r\n";
      s.Change_Key();
    }
    WriteFile(root / "Campaign/Pilots/Pilot1Dossier.txt", out);
  }
  std::map<fs::path, std::string> pilotFiles;
  for (const char* f : {"Dossier.txt", "Log.txt", "Claims.txt", "Squads.txt"}) {
    const fs::path p = root / "Campaign/Pilots" / (std::string("Pilot1") + f);
    pilotFiles[p] = ReadFile(p);
  }

  AppContext ctx;
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
  ctx.files.Resolver().AddMapping("C:\\", root);
  ctx.shell.SetAppDataFolder("C:\\AppData");
  ShellFieldsByHand(ctx.shell).GCampaignDataPath = "C:\\Campaign\\";
  SquadronFieldsByHand(WholeState::Of(ctx)).GCampaignPilotID = 1;
  Quiet quiet;
  records::PilotStats stats(
      ctx, {.career = WholeState::Of(ctx), .squadron = WholeState::Of(ctx), .entry = WholeState::Of(ctx)},
      quiet);
  if (!stats.GetPilotDossier(1)) {
    state.SkipWithError("the sample pilot did not load");
    return;
  }
  ctx.shell.SetPlayerNation("Britain");
  SquadronFieldsByHand(WholeState::Of(ctx)).GPlayerSquadron = "56Sqn";
  drav::world::PlannedTargetHandOver(WholeState::Of(ctx)).Position("N50*00'00.0000", "E03*00'00.0000");
  const GlobalVars loaded = WholeState::Of(ctx);
  evaluation::AircraftNames names(ctx);
  evaluation::MissionEvaluation chain(ctx, EvaluationStateOf(WholeState::Of(ctx)), names, stats, quiet);
  evaluation::EvaluationOptions options;
  options.claims = evaluation::ClaimsOption::kEasiest;

  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& [path, bytes] : pilotFiles) WriteFile(path, bytes);
    WholeState::Of(ctx) = loaded;
    state.ResumeTiming();
    const auto result = chain.Evaluate(options);
    if (!result.judged || !stats.SavePilotDossier()) {
      state.SkipWithError("the fixture flight was not judged and saved");
      break;
    }
  }
  fs::remove_all(root);
}
BENCHMARK(BM_EvaluateAndCommitFlight)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
