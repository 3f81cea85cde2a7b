#pragma once
// A mission planner over a test application context, a scratch campaign data folder "C:\World\"
// and fixed random draws when a test asks for them.

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "manager/missiongen/planner/MissionPlanner.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/shell/settings/WorkshopSettings.h"
#include "support/TestAppContext.h"

namespace drav::planner {

class NoWorldNeighbours : public world::WorldNeighbours {
 public:
  void GetAceCraft(const std::string&, const std::string&, const std::string&, const std::string&) override {}
};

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
        settings(t.ctx),
        world(t.ctx, worldForm, ledger, nb),
        planner(t.ctx, form, settings, world, worldForm, ledger) {
    G().GCampaignDataPath = "C:\\World\\";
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

  std::filesystem::path root;
  TestAppContext t;
  shell::WorkshopSettings settings;
  world::BriefFormVars worldForm;
  world::DeployedCraftLedger ledger;
  NoWorldNeighbours nb;
  world::MissionWorld world;
  BriefPlanForm form;
  MissionPlanner planner;
  std::deque<float> draws;
};

}  // namespace drav::planner
