// libFuzzer target: arbitrary bytes as the event table ("vrtData.dat") that the mission replay
// plays. A decoding error shown to the user is the expected answer to a bad row; a crash, a hang,
// a sanitizer report or an escaping exception is a finding, and so is a pass that does not end or
// a narrative list past its size. The manager never writes the table, so there is no round trip.
//
// The first byte sets the replay's filters and pacing (each bit one tick box) and whether the user
// redraws at every halt; the rest is the table.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/replay/ReplayEngine.h"
#include "support/FuzzApp.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"
#include "support/TestAppContext.h"

using namespace drav;

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One scratch drive "C:\" per fuzzing process with the nation's aircraft file; removed at the end.
struct Scratch {
  fs::path root = fs::temp_directory_path() / ("drav-replay-fuzz-" + std::to_string(::getpid()));
  Scratch() {
    fs::remove_all(root);
    fs::create_directories(root / "AppData");
    fs::create_directories(root / "Campaign");
    fs::create_directories(root / "Logs");
    std::string plain = "1\r\n11\r\nCamel\r\n";
    for (int k = 2; k <= 9; ++k) plain += "Null\r\n";
    plain += "Sopwith Camel\r\nEOR\r\n";
    const ScrambleResult r = EncodeFile(
        plain, ScrambledKind::kRecord, "BritainAircraft",
        ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
    if (!r.ok) std::abort();
    WriteFile(root / "Campaign/BritainAircraft.txt", r.bytes);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

const fs::path& Drive() {
  static const Scratch scratch;
  return scratch.root;
}

// A context of its own for each input (called once at its start), so that an input replays alone.
TestAppContext& App() { return fuzzing::FreshContext(Drive()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  TestAppContext& app = App();
  GlobalVars& g = app.G();
  g.SetAppDataFolder("C:\\AppData");
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Campaign\\";
  drav::ShellFieldsByHand(g).GLogsPath = "C:\\Logs";
  g.SetPlayerNation("Britain");
  SquadronFieldsByHand(g).GPlayerSquadron = "No. 3 Squadron";
  g.SetPlayerRank("Lt");
  g.SetPlayerName("John", "Smith");
  SquadronFieldsByHand(g).GSoundsOn = -1;
  WriteFile(Drive() / "AppData/vrtData.dat",
            std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  replay::ReplayEngine engine(app.ctx, app.G(), app.G(), drav::replay::NoReplayScreen());
  engine.flags.ShowAllUnits = (mode & 1) != 0;
  engine.flags.PlayerSquadOnly = (mode & 2) != 0;
  engine.flags.AllAirUnits = (mode & 4) != 0;
  engine.flags.PlayThrough = (mode & 8) != 0;
  engine.flags.AutoContinue = (mode & 16) != 0;
  const bool redrawAtHalts = (mode & 32) != 0;
  engine.Play();
  // Every tick reads at least one row or turns the pause loop once, and every halt is continued:
  // a pass ends within a bounded number of ticks.
  const std::size_t maxTicks = 4 * size + 1000;
  std::size_t ticks = 0;
  int redraws = 0;
  for (; ticks < maxTicks && engine.Active(); ++ticks) {
    engine.Tick();
    if (engine.InPauseLoop()) {
      if (redrawAtHalts && redraws < 3) {
        ++redraws;
        engine.RedrawClick();
      } else {
        engine.Continue();
      }
    }
  }
  if (engine.Active()) std::abort();
  for (const auto* list : {&engine.TakeoffList(), &engine.LandedList(), &engine.PlayerActionList(),
                           &engine.SquadActionList(), &engine.DestroyedList()})
    if (list->size() > static_cast<std::size_t>(replay::ReplayEngine::kListSize)) std::abort();
  app.dialogs->Clear();
  app.log->lines.clear();
  return 0;
}
