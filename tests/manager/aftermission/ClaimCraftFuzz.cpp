// libFuzzer target: arbitrary bytes as a nation's list of flying craft (its spawnablecraft.txt, or
// in a quick combat its allcraft.txt) read by the victory claim form for its craft boxes, beside the
// lists that the mission brief's staging writes from the bundled aircraft files and those files
// themselves; each input with a context of its own. A list the form cannot use is logged and the
// boxes keep their fixed entries; a crash, a sanitizer report or an escaping exception is a finding,
// and so are these broken promises:
//   - a list the staging wrote reads without the list error, every craft it names in a box;
//   - the boxes hold one model per entry, at most 60 craft, then the fixed entries and the clearing
//     entry last;
//   - a list read without the error shows each craft by the display name of its aircraft record
//     in the allegiance's file, or as unknown when that file has none (for Britain, a craft its
//     allies add by their record's).
// The first byte chooses: bits 0-2 the enemy's allegiance (Germany, Britain, France, USA, Belgium,
// by the rest of a division by 5), bit 3 a quick combat (the allcraft list). The seed corpus is made
// by aftermission_test (ClaimCraftSeedsTest).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "manager/aftermission/ClaimFormLogic.h"
#include "manager/app/ProgramJudged.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/globals/GlobalVars.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "platform/runtime/Strings.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "claim_craft_fuzz", what); }

constexpr const char* kNations[] = {"Germany", "Britain", "France", "USA", "Belgium"};
constexpr const char* kListError = "Error determining enemy craft list for report form";

void Paths(GlobalVars& g) {
  g.SetInstallFolder("C:\\Install");
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Install\\campaigns\\campaigndata\\";
  g.SetCampaignDate(1917, 4, g.Shell().GCampaignDay);
}

// The scratch drive "C:\": the bundled aircraft files, scrambled as installed, and the lists the
// staging writes from them; `lists` keeps each list's bytes, `names` each nation's record keys (in
// lower case) with their display names, read from the bundled files as plain lines.
struct Scratch : fuzzing::ScratchDrive {
  fs::path data = root / "Install/campaigns/campaigndata";
  std::map<std::string, std::string> lists;
  std::map<std::string, std::map<std::string, std::string>> names;
  Scratch() : ScratchDrive("drav-claim-craft-fuzz") {
    fs::create_directories(data);
    const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
    for (const char* nation : kNations) {
      const std::string plain = fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign" /
                                                   (std::string(nation) + "Aircraft.txt"));
      fuzzing::WriteBytes(
          data / (std::string(nation) + "Aircraft.txt"),
          EncodeFile(plain, ScrambledKind::kRecord, std::string(nation) + "Aircraft", keys).bytes);
      const std::vector<std::string> lines = fuzzing::Lines(plain);
      const std::size_t per = lines.size() > 1 ? std::stoul(lines[1]) : 0;
      for (std::size_t at = 2; per >= 10 && at + per <= lines.size(); at += per)
        names[nation][runtime::LCase(lines[at])] = lines[at + 9];
    }
    TestAppContext app(root);
    Paths(app.G());
    missiongen::MissionBriefStaging(app.ctx, app.G(), app.G(), app.G()).SetupCurrentFlyingAircraftLists();
    for (const auto& entry : fs::directory_iterator(data)) {
      const std::string name = entry.path().filename().string();
      if (name.ends_with("craft.txt") && !name.ends_with("Aircraft.txt"))
        lists[name] = fuzzing::ReadBytes(entry.path());
    }
    Check(lists.size() == 4 * std::size(kNations), "the staging did not write every nation's lists");
  }
};

bool Logged(const TestAppContext& app, const std::string& line) {
  return std::find(app.log->lines.begin(), app.log->lines.end(), line) != app.log->lines.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const Scratch drive;
  const std::string enemy = kNations[(data[0] & 7) % 5];
  const bool quick = (data[0] & 8) != 0;
  const std::string listName = enemy + (quick ? "allcraft.txt" : "spawnablecraft.txt");
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const auto& [name, bytes] : drive.lists)
    fuzzing::WriteBytes(drive.data / name, name == listName ? input : bytes);

  TestAppContext app(drive.root);
  GlobalVars& g = app.G();
  Paths(g);
  world::EnemyNationHandOver(g).Nation(enemy);
  if (quick)
    g.EnterQuickCombat();
  else
    g.LeaveQuickCombat();
  g.SetPlayerNation(enemy == "Germany" ? "Britain" : "Germany");
  evaluation::AircraftNames names(app.ctx);
  aftermission::ClaimFormLogic form(app.ctx, ProgramJudgedState(g), names, 1, false);
  form.ShowClaimForm(g.Shell().GPlayerNation);

  const bool failed = Logged(app, kListError);
  Check(!failed || input != drive.lists.at(listName), "a list the staging wrote is not read");
  const std::vector<std::string>& entries = form.View().entries;
  const std::vector<std::string>& models = form.CraftModels();
  Check(entries.size() == models.size(), "the craft boxes hold another number of models than entries");
  Check(!entries.empty() && entries.back() == aftermission::kClearClaimLine,
        "the clearing entry is not last");
  const auto fixed = std::find(entries.begin(), entries.end(), "Observation Balloon");
  Check(fixed != entries.end(), "the fixed entries are missing");
  const std::size_t craft = static_cast<std::size_t>(fixed - entries.begin());
  Check(craft <= 60, "more than 60 craft in the boxes");
  if (failed) return 0;
  if (input == drive.lists.at(listName) && enemy != "Britain")
    Check(craft == fuzzing::Lines(input).size() - 1, "a list the staging wrote loses craft in the boxes");
  // A craft of the allegiance's list is looked up in its file, one that a British list's allies add
  // in the ally's.
  const auto display = [](const std::string& nation, const std::string& model) -> const std::string* {
    const auto& file = drive.names.at(nation);
    const auto record = file.find(runtime::LCase(evaluation::BareModelName(model)));
    return record == file.end() ? nullptr : &record->second;
  };
  for (std::size_t k = 0; k < craft; ++k) {
    const std::string* own = display(enemy, models[k]);
    bool named = own ? *own == entries[k] : entries[k] == "Unknown";
    for (const char* ally : {"France", "USA", "Belgium"}) {
      const std::string* theirs = enemy == "Britain" ? display(ally, models[k]) : nullptr;
      named = named || (theirs && *theirs == entries[k]);
    }
    Check(named, "a craft shown under another name than its record's");
  }
  return 0;
}
