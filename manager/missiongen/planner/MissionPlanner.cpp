#include "manager/missiongen/planner/MissionPlanner.h"

#include "manager/globals/GlobalVars.h"
#include "manager/missiongen/world/BriefFormVars.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::planner {

MissionPlanner::MissionPlanner(AppContext& ctx, BriefPlanForm& form, shell::WorkshopSettings& settings,
                               world::MissionWorld& world, world::BriefFormVars& worldForm,
                               world::DeployedCraftLedger& ledger)
    : ctx_(ctx),
      p_(ctx.g),
      g_(ctx.g),
      nextEvent_(ctx.g),
      target_(ctx.g),
      aiScript_(ctx.g),
      flightLog_(ctx.g),
      day_(ctx.g),
      flights_(ctx.g),
      lookups_(ctx.g),
      criticalFile_(ctx.g),
      frontDistance_(ctx.g),
      positions_(ctx.g),
      form_(form),
      settings_(settings),
      world_(world),
      worldForm_(worldForm),
      ledger_(ledger) {}

float MissionPlanner::Draw() { return draw_ ? draw_() : ctx_.random.Rnd(); }

}  // namespace drav::planner
