#pragma once
// A mission world over a test application context, with fixed random draws when a test asks.

#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "manager/app/MissionGenReads.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

namespace drav::world {

class RecordingWorldNeighbours : public WorldNeighbours {
 public:
  void GetAceCraft(const std::string& aceId, const std::string& firstName, const std::string& lastName,
                   const std::string& fileCode) override {
    calls.push_back(aceId + "|" + firstName + "|" + lastName + "|" + fileCode);
    SquadronFieldsByHand(WholeStateOf(*ctx)).GAceCraftName.clear();
    SquadronFieldsByHand(WholeStateOf(*ctx)).GAceCraftModel.clear();
    SquadronFieldsByHand(WholeStateOf(*ctx)).GAceCraftSkin.clear();
    if (auto it = craft.find(aceId); it != craft.end()) {
      SquadronFieldsByHand(WholeStateOf(*ctx)).GAceCraftName = it->second[0];
      SquadronFieldsByHand(WholeStateOf(*ctx)).GAceCraftModel = it->second[1];
      SquadronFieldsByHand(WholeStateOf(*ctx)).GAceCraftSkin = it->second[2];
    }
  }
  void YieldToUi() override { ++yields; }

  AppContext* ctx = nullptr;
  std::map<std::string, std::array<std::string, 3>> craft;  // ace id -> display name, model, skin
  std::vector<std::string> calls;
  int yields = 0;
};

struct WorldHarness {
  explicit WorldHarness(const std::filesystem::path& driveC = std::filesystem::temp_directory_path())
      : t(driveC), world(MissionWorldOf(t.ctx, form, ledger, nb)) {
    nb.ctx = &t.ctx;
  }

  // The next draws come from `values`, in order; once they are used up, from the generator.
  void FixDraws(std::vector<float> values) {
    draws.assign(values.begin(), values.end());
    world.SetDrawSource([this] {
      ++drawsTaken;
      if (draws.empty()) return t.ctx.random.Rnd();
      const float v = draws.front();
      draws.pop_front();
      return v;
    });
  }

  GlobalVars& G() { return t.G(); }

  // A record file under the campaign data folder "C:\\World\\" (`root` is the real "C:\\"),
  // lines joined with CR LF; scrambled with the key of `baseName` when one is given.
  static void WriteWorldFile(const std::filesystem::path& root, const std::string& relative,
                             const std::vector<std::string>& lines, const std::string& baseName = {}) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    if (!baseName.empty()) {
      const ScrambleResult r = EncodeFile(
          bytes, ScrambledKind::kRecord, baseName,
          ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
      bytes = r.bytes;
    }
    const auto path = root / "World" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  TestAppContext t;
  BriefFormVars form;
  DeployedCraftLedger ledger;
  RecordingWorldNeighbours nb;
  MissionWorld world;
  std::deque<float> draws;
  int drawsTaken = 0;
};

}  // namespace drav::world
