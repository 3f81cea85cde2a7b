#pragma once
// What the mission writer's procedures hold of the program's state: the writer's own variables, the
// rest read-only, and the owners' hand-overs for what the writer leaves in their state.

#include "manager/globals/GlobalVars.h"

namespace drav::missiongen {

struct WriterState {
  explicit WriterState(GlobalVars& all)
      : own(all), shell(all), nextEvent(all), cruiseSpeeds(all), recordLines(all) {}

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
