#pragma once
// The planned day handed to the mission file writer: the writer's value structs filled from the
// program-wide variables and the briefing's plan state, and the writing of the day's mission file
// with the player's flight (or the training flight). The AI flight builders are left to the caller
// (the writers' hooks stay as given).

#include <string>
#include <vector>

#include "manager/missiongen/planner/BriefPlanForm.h"
#include "manager/missiongen/planner/PlannerReads.h"
#include "manager/missiongen/planner/PlannerVars.h"
#include "manager/missiongen/writer/AFlight.h"
#include "manager/missiongen/writer/MissionAssembly.h"
#include "manager/missiongen/writer/PlayerFlight.h"
#include "manager/missiongen/writer/PlayerRoute.h"
#include "manager/missiongen/writer/ScriptedFlight.h"

namespace drav {
struct AppContext;
struct ShellVars;
}  // namespace drav

namespace drav::shell {
class WorkshopSettings;
}  // namespace drav::shell

namespace drav::world {
class MissionWorld;
class BriefFormVars;
class DeployedCraftLedger;
}  // namespace drav::world

namespace drav::planner {

class MissionPlanner;

// "4/12/1917": month, day and year without leading zeros.
std::string NumericCampaignDate(const ShellVars& shell);

missiongen::AssemblyValues AssemblyFromPlan(const PlannerFields& own, const PlannerReads& reads,
                                            const BriefPlanForm& form, shell::WorkshopSettings& settings);
missiongen::PlayerFlightValues PlayerFlightFromPlan(const PlannerFields& own, const PlannerReads& reads,
                                                    const BriefPlanForm& form,
                                                    shell::WorkshopSettings& settings);
missiongen::PlayerRouteValues PlayerRouteFromPlan(const PlannerFields& own, const PlannerReads& reads,
                                                  const BriefPlanForm& form);
// The squadron's other flight, flight A (no airmen when it does not fly).
missiongen::AFlightValues AFlightFromPlan(const PlannerFields& own, const PlannerReads& reads,
                                          const BriefPlanForm& form, shell::WorkshopSettings& settings);
// The player's flight on a day that a player script fixes.
missiongen::ScriptedFlightValues ScriptedFlightFromPlan(const PlannerFields& own, const PlannerReads& reads);

// What the day's mission needs beyond the plan: the weather file of the day, the writers of the AI
// flights (every one given: see MissionFlightWriters) and the region filters those writers read
// (none: the assembly's own, unseen by any writer).
struct PlannedMissionExtras {
  std::string weatherFileName;
  // The personal wingman's fuel and ammunition loads as the planning room left them.
  int16_t wingmanFuelPct = 100, wingmanAmmoPct = 100;
  missiongen::MissionFlightWriters aiWriters;
  missiongen::RegionFilters* aiFilters = nullptr;
  // The skin copiers, each required: the planned mission refuses an empty one (std::logic_error
  // naming it) before it assembles anything. A day that copies no skins gives no-ops.
  // The skin copiers of the player's squadron.
  std::function<void(const std::string& model, const std::string& baseModel, int16_t custom)>
      copyPlayerSquadSkin;
  std::function<void(const std::string& model, const std::string& baseModel, int slot)>
      copyPlayerFlightAceSkin;
  std::function<void(const std::string& model, const std::string& baseModel, int slot)> copyAFlightAceSkin;
  // The skin copiers of the AI flights: the squadron skin of the side's flight built last, the own
  // skins of its first `aces` aces (the side's deployed machines tell a shared slot).
  std::function<void(bool enemy, const std::vector<std::string>& ledger)> copyAISquadSkin;
  std::function<void(bool enemy, int aces, const std::vector<std::string>& ledger)> copyAIAceSkins;
};

// Assembles the planned day into `mission` and writes it into `missionsFolder`. False when a step
// failed (GNextEventAdvance), the plan had already failed (nothing is assembled) or the file was
// not written; the failure was reported by that step. `writer` is the mission writer's state.
bool WritePlannedMission(AppContext& ctx, missiongen::WriterState& writer, MissionPlanner& planner,
                         BriefPlanForm& form, shell::WorkshopSettings& settings, world::MissionWorld& world,
                         world::BriefFormVars& worldForm, world::DeployedCraftLedger& ledger,
                         const PlannedMissionExtras& extras, missiongen::MissionForm& mission,
                         const std::string& missionsFolder);

}  // namespace drav::planner
