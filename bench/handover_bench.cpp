// Preparing the bundled installation for a flight 100 times: simulation.xml pointed at the mission,
// the user selections and the graphics overrides written, the campaign mode's host dialogs copied
// and the media dialogue rebuilt. Reports milliseconds per flight. Each write syncs its file, so
// on a disk the wall time is mostly the syncs; TMPDIR=/dev/shm shows the work alone.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "manager/app/HandOverReads.h"
#include "manager/app/WholeState.h"
#include "manager/base/AppContext.h"
#include "manager/globals/GlobalVars.h"
#include "manager/handover/FlightHandOver.h"
#include "manager/handover/FlightResources.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void BM_PrepareFlight(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("drav-handover-bench-" + std::to_string(::getpid()));
  const fs::path data(DRAV_DATA_DIR);
  fs::remove_all(root);
  fs::copy(data, root, fs::copy_options::recursive);

  AppContext ctx;
  ctx.runLog = std::make_unique<MemoryRunLog>();
  ctx.dialogs = std::make_unique<dialogs::ScriptedDialogs>();
  ctx.files.Resolver().AddMapping("C:\\", root);
  GlobalVars& g = WholeState::Of(ctx);
  g.SetInstallFolder("C:\\JDXWW1 Brellmoor");
  g.SetAppDataFolder("C:\\AppData\\JDX_Games\\JDXWW1 Brellmoor");
  g.SetSceneryStore("C:\\DRAVScenery");
  g.SetPlayerNation("Britain");
  SquadronFieldsByHand(g).GPlayerCraftSimName = "SE5a_Sqd";
  handover::HandoverVars own;
  for (auto _ : state) {
    if (!handover::PrepareHostFiles(ctx, SelectionReadsOf(WholeState::Of(ctx)), WholeState::Of(ctx), own,
                                    {}) ||
        !handover::FileSetup(ctx, "Campaign")) {
      state.SkipWithError("the bundled installation was not prepared");
      break;
    }
  }
  fs::remove_all(root);
}
BENCHMARK(BM_PrepareFlight)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
