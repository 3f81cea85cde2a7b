// A squadron collation pass of the worker over a generated war: 300 squadrons of both sides with
// 20 history records each, their windows spread over 1914-1918, at campaign dates across the war.
// Reports the time per pass (every squadron file opened and unscrambled).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "manager/app/MapsStateOf.h"
#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/globals/GlobalVars.h"
#include "manager/maps/CollationWorker.h"
#include "manager/records/SquadronField.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/ShellByHand.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

constexpr int kSquadrons = 300;
constexpr int kRecords = 20;
namespace squadron_field = records::squadron_field;
constexpr int kLines = squadron_field::kSquadronRecordLines;

struct Usable : records::RegionCollationNeighbours {
  explicit Usable(GlobalVars& g) : g_(g) {}
  void AircraftDataCheck(const std::string& craft, const std::string&) override {
    if (!craft.empty()) SquadronFieldsByHand(g_).GCraftTypeUsable = -1;
  }
  GlobalVars& g_;
};

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Record k of a squadron: a quarter-year window from January 1914 on, at one of 20 fields.
std::string Record(int squadron, int k) {
  std::vector<std::string> r(kLines, "Null");
  const int month0 = k * 3;
  r[squadron_field::kStatusLine] = "Operational";
  r[squadron_field::kHomeField] = "Field " + std::to_string((squadron + k) % 20);
  r[squadron_field::kAirbaseId] = "F" + std::to_string((squadron + k) % 20);
  r[squadron_field::kFromDay] = "1";
  r[squadron_field::kFromMonth] = std::to_string(month0 % 12 + 1);
  r[squadron_field::kFromYear] = std::to_string(1914 + month0 / 12);
  r[squadron_field::kToDay] = "28";
  r[squadron_field::kToMonth] = std::to_string((month0 + 2) % 12 + 1);
  r[squadron_field::kToYear] = std::to_string(1914 + (month0 + 2) / 12);
  r[squadron_field::CraftSlot(1, squadron_field::kSlotBaseName)] = "Camel";
  r[squadron_field::CraftSlot(2, squadron_field::kSlotBaseName)] = "";
  r[squadron_field::CraftSlot(3, squadron_field::kSlotBaseName)] = "";
  r[squadron_field::kRegion] = "Flanders";
  r[squadron_field::kDisplayName] = "No. " + std::to_string(squadron) + " Squadron";
  r[squadron_field::kServiceType] = "Fighter";
  r[squadron_field::kFrequency] = "High";
  r[squadron_field::kReachMiles] = "100";
  r[squadron_field::kAltMinFeet] = "3000";
  r[squadron_field::kAltMaxFeet] = "12000";
  r[squadron_field::kEndOfRecord] = "EOR";
  std::string text;
  for (const auto& l : r) text += l + "\r\n";
  return text;
}

fs::path GenerateWar() {
  const fs::path root = fs::temp_directory_path() / ("drav-collation-bench-" + std::to_string(::getpid()));
  const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
  const char* nations[] = {"Britain", "France", "USA", "Belgium", "Germany"};
  std::vector<std::string> lists[5][2];
  for (int s = 0; s < kSquadrons; ++s) {
    const std::string name = "Sq" + std::to_string(s);
    std::string plain = std::to_string(kRecords) + "\r\n" + std::to_string(kLines) + "\r\n";
    for (int k = 0; k < kRecords; ++k) plain += Record(s, k);
    Write(root / "Squadrons" / (name + ".txt"), EncodeFile(plain, ScrambledKind::kRecord, name, keys).bytes);
    lists[s % 5][(s / 5) % 2].push_back(name);
  }
  for (int n = 0; n < 5; ++n) {
    for (int role = 0; role < 2; ++role) {
      std::string text = std::to_string(lists[n][role].size()) + "\r\n";
      for (const auto& name : lists[n][role]) text += name + "\r\n";
      Write(root / (std::string(nations[n]) + (role == 0 ? "Fighter" : "Bomber") + "Squadrons.txt"), text);
    }
    Write(root / (std::string(nations[n]) + "Home DefenceSquadrons.txt"), "0\r\n");
  }
  std::string fields = "20\r\n5\r\n";
  for (int f = 0; f < 20; ++f) {
    fields += "F" + std::to_string(f) + "\r\nF" + std::to_string(f) + "\r\nN50*" + std::to_string(10 + f) +
              "'00.000\r\nE02*30'00.000\r\nEOR\r\n";
  }
  Write(root / "Targets/EntenteAirfieldsFlanders.txt", fields);
  Write(root / "Targets/CentralPowersAirfieldsFlanders.txt", fields);
  return root;
}

void BM_CollationPass(benchmark::State& state) {
  static int argc = 1;
  static char name[] = "collation_pass_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static const fs::path war = GenerateWar();
  AppContext ctx;
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
  ctx.files.Resolver().AddMapping("C:\\", war);
  GlobalVars& g = WholeState::Of(ctx);
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\";
  g.SetCampaignDate(static_cast<int16_t>(state.range(0)), 7, 15);
  g.SetPlayerNation("Britain");
  drav::world::EnemyNationHandOver(g).Nation("Germany");
  SquadronFieldsByHand(g).GPlayerRegion = "Flanders";
  SquadronFieldsByHand(g).GCentreOfOperationsLat = "N50*20'00.000";
  SquadronFieldsByHand(g).GCentreOfOperationsLon = "E02*30'00.000";
  SquadronFieldsByHand(g).GRegionalRadius = 100;
  SquadronFieldsByHand(g).GSquadronPatrolRange = 40;
  Usable usable(g);
  maps::MapsVars vars;
  maps::CollationWorker worker(ctx, MapsStateOf(WholeState::Of(ctx)), usable, vars);
  for (auto _ : state) {
    drav::startup::SquadronsScreenHandOver(g).Request();
    do {
      worker.Tick();
    } while (worker.PassUnderWay());
  }
  state.counters["squadrons_read"] =
      benchmark::Counter(worker.SquadronsRead(), benchmark::Counter::kAvgIterations);
  state.counters["friendly_in_region"] = g.GFriendlySquadCounts[0];
}
BENCHMARK(BM_CollationPass)->Arg(1914)->Arg(1916)->Arg(1918)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
