// The squadron finder's search run to its end over every year (1915 to 1918, the next year always
// accepted) on a generated world of 300 squadrons whose regions the criteria never meet. Reports
// the time per try; every try reads one role list and the drawn squadron's history file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "manager/squadrons/FinderWorld.h"
#include "manager/squadrons/SquadronSearch.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/ShellByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

struct Installed : squadrons::SearchNeighbours {
  bool CraftInstalled(const std::string& model) override { return model != "NotInstalled"; }
  void ShowRejection(const std::string&, const std::string&, const std::string&) override {}
};

void BM_SearchToRejection(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("drav-search-bench-" + std::to_string(::getpid()));
  fs::remove_all(root);
  finder_world::Generate(root / "World", 300);
  AppContext ctx;
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
  ctx.files.Resolver().AddMapping("C:\\", root);
  ShellFieldsByHand(ctx.shell).GCampaignDataPath = "C:\\World\\";
  ctx.random.Randomize(3);
  Installed nb;
  long tries = 0;
  for (auto _ : state) {
    squadrons::SquadronSearch search(ctx, nb);
    squadrons::FinderCriteria c;
    c.region = "Alsace";
    search.Start(c);
    while (search.Step() == squadrons::SquadronSearch::State::kSearching) {
    }
    if (search.Current() != squadrons::SquadronSearch::State::kEnded) {
      state.SkipWithError("the search did not end without a squadron");
      break;
    }
    tries += search.TotalTries();
  }
  state.counters["tries"] =
      benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kAvgIterations);
  state.counters["per_try"] = benchmark::Counter(static_cast<double>(tries),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::remove_all(root);
}
BENCHMARK(BM_SearchToRejection)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
