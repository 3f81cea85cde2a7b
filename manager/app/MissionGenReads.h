#pragma once
// The program's state as the mission generator's subsystems read it: each view names the structs
// its reader takes, filled here from the whole state, which only the wiring holds.

#include "manager/globals/GlobalVars.h"
#include "manager/missiongen/aiflights/AiBuilders.h"
#include "manager/missiongen/planner/PlannerReads.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/world/WorldReads.h"
#include "manager/missiongen/writer/WriterState.h"

namespace drav {

inline world::WorldReads WorldReadsOf(const GlobalVars& g) { return {g, g, g, g, g, g}; }
// The world services over the program's state: its own, its views and its two hand-overs.
inline world::MissionWorld MissionWorldOf(AppContext& ctx, world::BriefFormVars& form,
                                          world::DeployedCraftLedger& ledger,
                                          world::WorldNeighbours& neighbours) {
  return world::MissionWorld(ctx, ctx.g, WorldReadsOf(ctx.g), FlightLogTarget(ctx.g),
                             records::CheckDatesHandOver(ctx.g), form, ledger, neighbours);
}
inline aiflights::AIFlightReads AIFlightReadsOf(const GlobalVars& g) { return {g, g, g, g, g, g, g}; }
inline planner::PlannerReads PlannerReadsOf(const GlobalVars& g) { return {g, g, g, g, g, g, g, g, g, g, g}; }
inline planner::PlannerHandOvers PlannerHandOversOf(GlobalVars& g) {
  return {world::NextEventStop(g),
          world::PlannedTargetHandOver(g),
          world::AIScriptHandOver(g),
          FlightLogTarget(g),
          PlannedDayHandOver(g),
          PlannedFlightsHandOver(g),
          records::LookupResultsHandOver(g),
          CriticalFileErrorFlag(g),
          missiongen::TargetFrontDistanceHandOver(g),
          records::SquadronPositionsRead(g),
          g};
}
// The mission writer's own state, the shell's read-only, and the hand-overs it leaves values through.
inline missiongen::WriterState WriterStateOf(GlobalVars& g) {
  return {g, g, world::NextEventStop(g), world::DefaultCruiseSpeeds(g), RecordLinesHandOver(g)};
}

}  // namespace drav
