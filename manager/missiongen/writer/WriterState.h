#pragma once
// What the mission writer's procedures hold of the program's state: the writer's own variables, the
// rest read-only, and the owners' hand-overs for what the writer leaves in their state. The
// program's wiring (or a test) fills it and hands it to the writer's procedures.

#include "manager/base/ShellVars.h"
#include "manager/missiongen/world/WorldVars.h"
#include "manager/missiongen/writer/MissionWriterVars.h"

namespace drav::missiongen {

struct WriterState {
  MissionWriterVars& own;
  // The campaign date and data folder.
  const ShellVars& shell;
  // A failed step stops the day's events (GNextEventAdvance -1) after telling the player.
  world::NextEventStop nextEvent;
  // A scripted flight's machine without aircraft data flies at the default cruise speeds.
  world::DefaultCruiseSpeeds cruiseSpeeds;
  // The copied front line is left in the record buffer.
  RecordLinesHandOver recordLines;
};

}  // namespace drav::missiongen
