#include "manager/missiongen/planner/MissionPlanner.h"

#include "manager/missiongen/world/BriefFormVars.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::planner {

MissionPlanner::MissionPlanner(AppContext& ctx, PlannerVars& own, const PlannerReads& reads,
                               PlannerHandOvers handOvers, BriefPlanForm& form,
                               shell::WorkshopSettings& settings, world::MissionWorld& world,
                               world::BriefFormVars& worldForm, world::DeployedCraftLedger& ledger)
    : ctx_(ctx),
      own_(own),
      p_(own.f_),
      reads_(reads),
      nextEvent_(handOvers.nextEvent),
      target_(handOvers.target),
      aiScript_(handOvers.aiScript),
      flightLog_(handOvers.flightLog),
      day_(handOvers.day),
      flights_(handOvers.flights),
      lookups_(handOvers.lookups),
      criticalFile_(handOvers.criticalFile),
      frontDistance_(handOvers.frontDistance),
      positions_(handOvers.positions),
      frontStatus_(handOvers.frontStatus),
      form_(form),
      settings_(settings),
      world_(world),
      worldForm_(worldForm),
      ledger_(ledger) {}

float MissionPlanner::Draw() { return draw_ ? draw_() : ctx_.random.Rnd(); }

}  // namespace drav::planner
