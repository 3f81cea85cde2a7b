// The seed corpus of claim_craft_fuzz: the flying-craft lists that the mission brief's staging
// writes from the bundled aircraft files, each behind its choice byte, and a few damaged copies.
// The checked-in corpus must be what the staging writes now; with DRAV_UPDATE_GOLDEN set the corpus
// is written instead. Inputs a fuzz run adds (cov-*, fixed-*) stay as they are.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/globals/GlobalVars.h"
#include "manager/missiongen/staging/PeriodStaging.h"
#include "support/ScratchFolder.h"
#include "support/SeedCorpus.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

const fs::path kCorpus = fs::path(DRAV_SOURCE_DIR) / "tests/manager/aftermission/fuzz_corpus_craft";

using drav::fuzzing::ReadBytes;

// The enemy allegiances in the order of the target's choice byte.
constexpr const char* kNations[] = {"Germany", "Britain", "France", "USA", "Belgium"};

std::map<std::string, std::string> Seeds() {
  ScratchFolder drive{"claim-seeds"};
  TestAppContext t(drive.Path());
  GlobalVars& g = t.G();
  g.SetInstallFolder("C:\\Install");
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Install\\campaigns\\campaigndata\\";
  g.SetCampaignDate(1917, 4, g.Shell().GCampaignDay);
  const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
  for (const char* nation : kNations) {
    const std::string base = std::string(nation) + "Aircraft";
    const ScrambleResult r =
        EncodeFile(ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign" / (base + ".txt")),
                   ScrambledKind::kRecord, base, keys);
    EXPECT_TRUE(r.ok) << r.reason;
    drive.Write("Install/campaigns/campaigndata/" + base + ".txt", r.bytes);
  }
  missiongen::MissionBriefStaging(t.ctx, g, g, g).SetupCurrentFlyingAircraftLists();
  EXPECT_EQ(g.Shell().GCriticalFileError, 0);
  std::map<std::string, std::string> seeds;
  for (int i = 0; i < 5; ++i) {
    const std::string nation = kNations[i];
    for (const bool quick : {false, true}) {
      const std::string written = drive.Read("Install/campaigns/campaigndata/" + nation +
                                             (quick ? "allcraft.txt" : "spawnablecraft.txt"));
      EXPECT_GT(written.size(), 3u) << nation;
      seeds[(quick ? "all-" : "spawnable-") + nation] =
          std::string(1, static_cast<char>(i | (quick ? 8 : 0))) + written;
    }
  }
  // Damaged copies of the German list: a count past its lines, a count that is no number, a model
  // no aircraft record has.
  const std::string german = seeds.at("spawnable-Germany").substr(1);
  const std::size_t head = german.find("\r\n");
  const std::string rest = german.substr(head);
  seeds["damaged-count-past-end"] = std::string(1, '\0') + std::to_string(std::stoi(german) + 5) + rest;
  seeds["damaged-count-not-number"] = std::string(1, '\0') + "many" + rest;
  seeds["damaged-unknown-model"] =
      std::string(1, '\0') + std::to_string(std::stoi(german) + 1) + rest + "No_Such_Sqd\r\n";
  return seeds;
}

}  // namespace

TEST(ClaimCraftSeedsTest, TheCorpusIsWhatTheStagingWritesAndItsDamage) {
  const std::map<std::string, std::string> seeds = Seeds();
  drav::testing::ExpectCorpusHolds(kCorpus, seeds, "the staging");
}
