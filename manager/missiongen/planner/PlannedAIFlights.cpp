#include "manager/missiongen/planner/PlannedAIFlights.h"

#include <algorithm>

#include "manager/base/AppContext.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::planner {

namespace {

void ApplyEnemyReach(aiflights::AIFlightDay& d, const EnemyReachFlags& reach) {
  d.GEnemyFightersReachHomeField = reach.GEnemyFightersReachHomeField;
  d.GEnemyFightersReachWaypoint = reach.GEnemyFightersReachWaypoint;
  d.GEnemyFightersReachTarget = reach.GEnemyFightersReachTarget;
  d.GEnemyBombersReachHomeField = reach.GEnemyBombersReachHomeField;
  d.GEnemyBombersReachWaypoint = reach.GEnemyBombersReachWaypoint;
  d.GEnemyBombersReachTarget = reach.GEnemyBombersReachTarget;
}

}  // namespace

aiflights::AIFlightDay AIFlightDayFromPlan(const MissionPlanner& planner, const BriefPlanForm& form,
                                           shell::WorkshopSettings& settings) {
  const PlannerFields& own = planner.Own().Plan();
  const PlannerReads& reads = planner.Reads();
  aiflights::AIFlightDay d = aiflights::AIFlightDayFromGlobals(
      {reads.staging, reads.roster, planner.Own(), reads.pilot, reads.weather});
  d.GNoAirStart = own.GNoAirStart;
  d.GFriendlyFormationType = settings.Vars().GFriendlyFormationType;
  d.GEnemyFormationType = settings.Vars().GEnemyFormationType;
  d.GEncountersHigh = settings.Gameplay().View().GEncountersHigh;
  d.GEncountersRealistic = settings.Gameplay().View().GEncountersRealistic;
  ApplyEnemyReach(d, planner.EnemyReach());
  d.PlayerTargetKind = own.GTargetType;
  d.PlayerTargetTerritory = form.TargetTerritory;
  d.GFriendlyAceSkill = d.GEnemyAceSkill = 3;
  return d;
}

aiflights::AIScriptValues AIScriptFromPlan(const PlannerFields& p) {
  aiflights::AIScriptValues s;
  // The script check keeps each squadron at its own place in the script's list and counts only
  // the named ones: the raid takes the named squadrons in order, across any empty place.
  const auto count = static_cast<std::size_t>(std::max<int16_t>(p.GAIScriptSquadronCount, 0));
  for (std::size_t k = 0; k < p.GAIScriptSquadrons.size() && s.GAIScriptSquads.size() < count; ++k)
    if (!p.GAIScriptSquadrons[k].empty()) s.GAIScriptSquads.push_back(p.GAIScriptSquadrons[k]);
  s.GAIScriptSquadCount = static_cast<int16_t>(s.GAIScriptSquads.size());
  s.GAIScriptActivity = p.GAIScriptDescription;
  s.GAIScriptDirective = p.GAIScriptDirective;
  s.GAIScriptStart = p.GAIScriptStart;
  s.GAIScriptStartLat = p.GAIScriptStartLat;
  s.GAIScriptStartLon = p.GAIScriptStartLon;
  s.GAIScriptTargetSide = p.GAIScriptTargetNation;
  s.GAIScriptTargetFile = p.GAIScriptTargetKind;
  s.GAIScriptTargetName = p.GAIScriptTargetName;
  // A record without a secondary target names none.
  if (!p.GAIScriptSecondTargetName.empty()) s.GAIScriptSecondary = p.GAIScriptSecondTargetName;
  s.GAIScriptMachines = p.GAIScriptFlightSize;
  s.GAIScriptAltitude = p.GAIScriptAltitude;
  s.GAIScriptBaseRegion = p.GAIScriptBaseRegion;
  return s;
}

void MissionPlanner::AIFlightFrontLinesPos(std::string& lat, std::string& lon, int16_t& miles) {
  // The search leaves its answer where the player's own front point is kept: that one stays.
  const std::string keptLat = form_.FrontLinesPosLat, keptLon = form_.FrontLinesPosLon;
  const int16_t keptMiles = p_.GFrontPatrolPointMiles;
  GetAFrontLinesPos(lat, lon, miles);
  lat = form_.FrontLinesPosLat;
  lon = form_.FrontLinesPosLon;
  form_.FrontLinesPosLat = keptLat;
  form_.FrontLinesPosLon = keptLon;
  p_.GFrontPatrolPointMiles = keptMiles;
}

bool WritePlannedMissionWithAIFlights(AppContext& ctx, missiongen::WriterState& writer,
                                      MissionPlanner& planner, BriefPlanForm& form,
                                      shell::WorkshopSettings& settings, world::MissionWorld& world,
                                      world::BriefFormVars& worldForm, world::DeployedCraftLedger& ledger,
                                      PlannedMissionExtras extras, missiongen::MissionForm& mission,
                                      const std::string& missionsFolder) {
  const PlannerFields& p = planner.Own().Plan();
  aiflights::AIFlightDay day = AIFlightDayFromPlan(planner, form, settings);
  aiflights::AIScriptValues script = AIScriptFromPlan(p);
  missiongen::RegionFilters filters;
  const world::WorldReads& worldReads = world.Reads();
  const aiflights::AIFlightReads reads{world.Vars(),          worldReads.startup, worldReads.shell,
                                       worldReads.squadron,   worldReads.pilot,   worldReads.regions,
                                       planner.Reads().writer};
  aiflights::AIFlightContext c{ctx, world, worldForm, ledger, filters,
                               day, {},    nullptr,   reads,  world.AiFlightOut()};
  if (p.GAIScriptActive == -1) c.script = &script;
  c.services.FrontLinePoint = [&](const std::string& lat, const std::string& lon, int16_t& miles) {
    std::string la = lat, lo = lon;
    planner.AIFlightFrontLinesPos(la, lo, miles);
    return missiongen::LatLon{la, lo};
  };
  c.services.CopyFriendlySquadSkin = [&] { extras.copyAISquadSkin(false, ledger.Friendly()); };
  c.services.CopyEnemySquadSkin = [&] { extras.copyAISquadSkin(true, ledger.Enemy()); };
  c.services.CopyFriendlyAceSkin = [&](int aces) { extras.copyAIAceSkins(false, aces, ledger.Friendly()); };
  c.services.CopyEnemyAceSkin = [&](int aces) { extras.copyAIAceSkins(true, aces, ledger.Enemy()); };
  aiflights::InstallAIFlightBuilders(extras.aiWriters, c);
  // The assembly rates the course against the front again before any flight is built (the player
  // may have moved Waypoint 1): each builder reads the reach of that rating.
  for (const missiongen::NamedFlightWriter& named : missiongen::FlightWriterNames()) {
    auto& writer = extras.aiWriters.*named.writer;
    if (!writer) continue;
    writer = [&day, &planner, inner = std::move(writer)](missiongen::MissionForm& f) {
      planner.FollowFrontStatus();
      ApplyEnemyReach(day, planner.EnemyReach());
      inner(f);
    };
  }
  extras.aiFilters = &filters;
  return WritePlannedMission(ctx, writer, planner, form, settings, world, worldForm, ledger, extras, mission,
                             missionsFolder);
}

}  // namespace drav::planner
