#pragma once
// The program's state as the mission generator's subsystems read it: each view names the structs
// its reader takes, filled here from the whole state, which only the wiring holds.

#include "manager/app/WholeState.h"
#include "manager/globals/GlobalVars.h"
#include "manager/missiongen/aiflights/AiBuilders.h"
#include "manager/missiongen/planner/PlannerReads.h"
#include "manager/missiongen/world/MissionWorld.h"
#include "manager/missiongen/world/WorldReads.h"
#include "manager/missiongen/writer/WriterState.h"

namespace drav {

inline world::WorldReads WorldReadsOf(const GlobalVars& g) {
  return {.shell = g, .squadron = g, .pilot = g, .startup = g, .regions = g, .install = g};
}
// The world services over the program's state: its own, its views and its two hand-overs.
inline world::MissionWorld MissionWorldOf(AppContext& ctx, world::BriefFormVars& form,
                                          world::DeployedCraftLedger& ledger,
                                          world::WorldNeighbours& neighbours) {
  return world::MissionWorld(ctx, WholeState::Of(ctx), WorldReadsOf(WholeState::Of(ctx)),
                             FlightLogTarget(WholeState::Of(ctx)),
                             records::CheckDatesHandOver(WholeState::Of(ctx)), form, ledger, neighbours);
}
inline aiflights::AIFlightReads AIFlightReadsOf(const GlobalVars& g) {
  return {.world = g.World(), .startup = g, .shell = g, .squadron = g, .pilot = g, .regions = g, .writer = g};
}
inline planner::PlannerReads PlannerReadsOf(const GlobalVars& g) {
  return {.shell = g,
          .squadron = g,
          .pilot = g,
          .roster = g,
          .staging = g,
          .startup = g,
          .world = g.World(),
          .entry = g,
          .screen = g,
          .weather = g,
          .writer = g};
}
inline planner::PlannerHandOvers PlannerHandOversOf(GlobalVars& g) {
  return {.nextEvent = world::NextEventStop(g),
          .target = world::PlannedTargetHandOver(g),
          .aiScript = world::AIScriptHandOver(g),
          .flightLog = FlightLogTarget(g),
          .day = PlannedDayHandOver(g),
          .flights = PlannedFlightsHandOver(g),
          .lookups = records::LookupResultsHandOver(g),
          .criticalFile = CriticalFileErrorFlag(g),
          .frontDistance = missiongen::TargetFrontDistanceHandOver(g),
          .positions = records::SquadronPositionsRead(g),
          .frontStatus = g};
}
// The mission writer's own state, the shell's read-only, and the hand-overs it leaves values through.
inline missiongen::WriterState WriterStateOf(GlobalVars& g) {
  return {.own = g,
          .shell = g,
          .nextEvent = world::NextEventStop(g),
          .cruiseSpeeds = world::DefaultCruiseSpeeds(g),
          .recordLines = RecordLinesHandOver(g)};
}

}  // namespace drav
