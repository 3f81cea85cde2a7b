#pragma once
// A mission planner over a test application context, a scratch campaign data folder "C:\World\"
// and fixed random draws when a test asks for them.

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "manager/app/MissionGenReads.h"
#include "manager/app/ShellReads.h"
#include "manager/base/LineScrambler.h"
#include "manager/campaign/RegionSquads.h"
#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "support/RosterPutBack.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

namespace drav::planner {

class NoWorldNeighbours : public world::WorldNeighbours {
 public:
  void GetAceCraft(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

// A British squadron of the region flying from Ste Marie Cappel, as the region lists hold it.
inline RegionSquadEntry FlandersSquadron(const std::string& squadron, const std::string& displayName,
                                         const std::string& role, const std::string& craft,
                                         const std::string& activities, int16_t distance) {
  RegionSquadEntry e;
  e.distance = distance;
  e.nation = "Britain";
  e.squadron = squadron;
  e.region = "Flanders";
  e.homeField = "Ste Marie Cappel";
  e.airbaseId = "SteMarieCappel";
  e.craft = {"", craft, craft, craft};
  e.displayName = displayName;
  e.role = role;
  e.attitude = "Offensive patrols";
  e.activities = activities;
  e.quality = "Good";
  e.moraleTrend = "good";
  e.range = 60;
  e.altTop = 4572;
  e.altBottom = 2438;
  e.aces = {"", "Null", "Null", "Null", "Null", "Null", "Null", "Null", "Null", "Null", "Null"};
  return e;
}

inline std::filesystem::path FreshDriveC(const std::string& name) {
  // One folder per process, so that two builds running the tests at once do not meet.
  const auto dir =
      std::filesystem::temp_directory_path() / ("drav_planner_" + std::to_string(::getpid()) + "_" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "World");
  return dir;
}

struct PlannerHarness {
  explicit PlannerHarness(const std::string& name)
      : root(FreshDriveC(name)),
        t(root),
        settings(t.ctx, SettingsStateOf(t.G())),
        world(MissionWorldOf(t.ctx, worldForm, ledger, nb)),
        planner(t.ctx, t.G(), PlannerReadsOf(t.G()), PlannerHandOversOf(t.G()), form, settings, world,
                worldForm, ledger) {
    ShellFieldsByHand(G()).GCampaignDataPath = "C:\\World\\";
    // The front's near and far ranges as the order of battle leaves them for an Allied player.
    missiongen::OrderOfBattleDay oob = G().Staging();
    oob.GEnemyFighterIncursionMiles = 6;
    oob.GEnemyIncursionMiles = 40;
    G().TakeOrderOfBattle(oob);
  }

  ~PlannerHarness() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  GlobalVars& G() { return t.G(); }

  // The next draws come from `values`, in order; once they are used up, from the generator.
  void FixDraws(std::vector<float> values) {
    draws.assign(values.begin(), values.end());
    auto source = [this] {
      if (draws.empty()) return t.ctx.random.Rnd();
      const float v = draws.front();
      draws.pop_front();
      return v;
    };
    planner.SetDrawSource(source);
    world.SetDrawSource(source);
  }

  // A file under the campaign data folder, lines joined with CR LF.
  void WriteDataFile(const std::string& relative, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    const auto path = root / "World" / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // A scrambled record file as the data build stores it: the marker (or `marker`), the count and the
  // lines per record, then the record lines, every line scrambled and the key reversed after each
  // record line.
  void WriteScrambledRecords(const std::string& relative, const std::string& baseName,
                             const std::vector<std::vector<std::string>>& records,
                             const std::string& marker = "") {
    ScramblerState s;
    s.Prepare(G().Shell().GScramblerKeyStore, baseName);
    const std::size_t perRecord = records.empty() ? 0 : records.front().size();
    std::vector<std::string> out{s.Encrypt(marker.empty() ? G().Shell().GScramblerMarkerText : marker),
                                 s.Encrypt(std::to_string(records.size())),
                                 s.Encrypt(std::to_string(perRecord))};
    for (const auto& r : records) {
      for (const auto& line : r) {
        out.push_back(s.Encrypt(line));
        s.Change_Key();
      }
    }
    WriteDataFile(relative, out);
  }

  std::filesystem::path root;
  TestAppContext t;
  missiongen::WriterState writer = WriterStateOf(t.G());
  shell::WorkshopSettings settings;
  world::BriefFormVars worldForm;
  world::DeployedCraftLedger ledger;
  NoWorldNeighbours nb;
  world::MissionWorld world;
  BriefPlanForm form;
  MissionPlanner planner;
  std::deque<float> draws;
};

// A British fighter squadron's day in Flanders, June 1917: an offensive squadron of Sopwith Pups
// ten miles from the front, two flights of four, the mission types not held to history.
inline void FlandersFighterDay(PlannerHarness& h) {
  GlobalVars& g = h.G();
  g.SetPlayerNation("Britain");
  SquadronFieldsByHand(g).GPlayerRegion = "Flanders";
  SquadronFieldsByHand(g).GPlayerRole = SquadronFieldsByHand(g).GSquadronRole = "Fighter";
  SquadronFieldsByHand(g).GCraftSeats = "Single Seater";
  g.SetCampaignDate(1917, 6, g.Shell().GCampaignDay);
  SquadronFieldsByHand(g).GSquadronOffensive = -1;
  missiongen::OrderOfBattleDay oob = g.Staging();
  oob.EnemyAttitude = oob.GAlliedAttitude = 7;
  g.TakeOrderOfBattle(oob);
  SquadronFieldsByHand(g).GFrontDistanceMiles = 10;
  SquadronFieldsByHand(g).GCraftFriendlyName = "Sopwith Pup";
  PutBackRoster(g, [&](auto& r) { r.GFlightSize = {4, 4}; });
  h.settings.Gameplay().Choose(&shell::GameplayFields::GHistoricalMissionTypes, 0);
}

}  // namespace drav::planner
