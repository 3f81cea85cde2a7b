// The crash tape: a tab-separated flight log, one line per aircraft and logging step, so that a
// developer can follow what an aircraft did up to a crash. The file is mission.ct in the log
// folder; each run's first line empties it and writes the header before it.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/core/Log.h"

namespace vrt {

class Aircraft;
class WorldObject;
struct AircraftServices;

class CrashTape {
 public:
  // Writes at most one data line for the aircraft (null allowed) when the settings of the
  // simulation's Dev record let it through; an empty message writes the aircraft's identifier.
  void RecordStep(WorldObject* aircraft, const char* message);
  // LogFolder() + base + "." + extension.
  static KdString FileName(const char* base, const char* extension);
  // Append the header text, and one aircraft's columns (none without an AI pilot), to the row.
  void WriteHeader();
  void WriteRow(WorldObject* aircraft, const char* message);

  bool playerFlag = true;
  bool aiFlag = false;
  // Its file name stays empty until the run's first line: the sign that the file is not open.
  LOG log;
  KdString row;
};

// The library's one tape.
CrashTape& TheCrashTape();

KdString TakeoffStateText(int32_t state);
KdString SurfaceTypeText(int32_t code);
// One line of the aircraft's AI state: "pl|" for the player's, then the drone's text or the
// current tactic's name ("dunno" without one).
KdString AIStateText(const Aircraft& aircraft);

// The aircraft's think step and the physics steps' sub-step rows write to the tape.
void ConnectCrashTape(AircraftServices& services);

}  // namespace vrt
