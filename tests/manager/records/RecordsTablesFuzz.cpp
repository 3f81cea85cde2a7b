// libFuzzer target: arbitrary bytes as one of the campaign's small tables that the pilot's records
// read, from a scratch campaign folder, each input with a context of its own. A refusal told with
// its box is the expected answer to a bad file; a crash, a sanitizer report or an escaping exception
// is a finding, and so are these broken promises:
//   - Nations.txt: a file read with no report counts no more sides than nations, every nation on a
//     side is a record's, and the player's side is set only from his nation's record, Allied or not
//     as it says;
//   - a rank table read without its box holds at most 20 ranks, each the first line of its three;
//     the player's rank, when above the table's top, becomes the top rank; a refused table shows its
//     box naming the file.
// The first byte chooses: bits 0-1, Nations.txt (0), the army ranks (1), the flying corps' ranks of
// an "RAF" squadron (2) or the observer ranks (3); bits 2-6, the player's rank number.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/Nations.h"
#include "manager/records/PilotStats.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/QuietPilotScreens.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "records_tables_fuzz", what); }

using QuietNeighbours = drav::testing::QuietPilotScreens;

struct Scratch : fuzzing::ScratchDrive {
  fs::path data = root / "Campaigns/CampaignData";
  Scratch() : ScratchDrive("drav-records-tables-fuzz") { fs::create_directories(data / "Pilots"); }
};

void ReadNationsTable(TestAppContext& app) {
  app.ctx.shell.SetPlayerNation("Germany");
  NationSides sides;
  HubNations hub;
  ReadNations(app.ctx, sides, hub);
  Check(sides.alliedNum >= 0 && sides.cpNum >= 0 && sides.alliedNum <= 64 && sides.cpNum <= 64,
        "a side counts outside its list");
  if (sides.playerSide == "Allied") Check(sides.playerAllied == 1, "an Allied player is not marked Allied");
  if (sides.playerSide == "CP") Check(sides.playerAllied == 0, "a Central Powers player is marked Allied");
  if (!app.dialogs->Shown().empty() || app.ctx.shell.Shell().GCriticalFileError != 0) return;
  // A negative count line is a number like any other: no record is read and no report is due, so the
  // nations read are then none, not the count.
  Check(sides.alliedNum + sides.cpNum <= std::max<int>(hub.NationCount, 0),
        "more sides counted than nations read");
  const auto named = [&hub](const std::string& nation) {
    for (int i = 0; i < hub.NationCount && i < 64; ++i)
      if (hub.NationNames[i] == nation) return true;
    return false;
  };
  for (int i = 0; i < sides.alliedNum; ++i) Check(named(sides.allied[i]), "an Allied nation is on no record");
  for (int i = 0; i < sides.cpNum; ++i) Check(named(sides.cp[i]), "a Central Powers nation is on no record");
  if (!sides.playerSide.empty())
    Check(named("Germany"), "the player's side was set without his nation's record");
}

void ReadRanks(TestAppContext& app, int kind, int rankNum, std::string_view bytes) {
  app.ctx.shell.SetPlayerNation("Britain");
  SquadronFieldsByHand(app.G()).GPlayerSquadron = kind == 2 ? "RAF 56 Squadron" : "56 Squadron";
  SquadronFieldsByHand(app.G()).GPlayerRankNum = static_cast<int16_t>(rankNum);
  QuietNeighbours neighbours;
  records::PilotStats stats(app.ctx, {app.G(), app.G(), app.G()}, neighbours);
  const bool observer = kind == 3;
  const bool ok = observer ? stats.GetObserverRanks() : stats.GetPilotRanks();
  if (!ok) {
    Check(!app.dialogs->Shown().empty(), "a refused rank table shows no box");
    const std::string file = observer    ? "BritainObserverRanks.txt"
                             : kind == 2 ? "BritainRAFRanks.txt"
                                         : "BritainRanks.txt";
    Check(app.dialogs->Shown().back().text.find(file) != std::string::npos,
          "a refused rank table's box does not name it");
    return;
  }
  const std::vector<std::string> lines = fuzzing::Lines(bytes);
  const int16_t count = observer ? app.G().Career().GObserverRankCount : app.G().Squadron().GPilotRankCount;
  Check(count <= 20, "a rank table read with more than 20 ranks");
  for (int r = 1; r <= count; ++r) {
    const std::string& name =
        observer ? app.G().Career().GObserverRankNames[r] : app.G().Squadron().GPilotRankNames[r];
    Check(static_cast<std::size_t>(2 + (r - 1) * 3) < lines.size() && name == lines[2 + (r - 1) * 3],
          "a rank is not the first line of its three");
  }
  if (!observer && rankNum > count) {
    Check(app.G().Squadron().GPlayerRankNum == count,
          "a rank above the table's top is not brought down to it");
    Check(app.ctx.shell.Shell().GPlayerRank == app.G().Squadron().GPilotRankNames[count],
          "the player's rank is not the top rank's name");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const Scratch drive;
  const int kind = data[0] & 3;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  fs::remove_all(drive.data);
  fs::create_directories(drive.data / "Pilots");
  static const char* const kFiles[] = {"Nations.txt", "Pilots/BritainRanks.txt", "Pilots/BritainRAFRanks.txt",
                                       "Pilots/BritainObserverRanks.txt"};
  fuzzing::WriteBytes(drive.data / kFiles[kind], rest);
  TestAppContext app(drive.root);
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Campaigns\\CampaignData\\";
  if (kind == 0)
    ReadNationsTable(app);
  else
    ReadRanks(app, kind, (data[0] >> 2) & 31, rest);
  return 0;
}
