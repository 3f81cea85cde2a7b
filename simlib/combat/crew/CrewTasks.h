// The observer's crew tasks on the player's aircraft: taking notes, dropping the notebook,
// exposing photographic plates and sending radio messages. Each is one player command answered
// with a short text; each that succeeds uses up the cockpit stock (`TheCockpitStock()`), writes a
// mission log line, raises its sound cue and is handed to outcome recording.
//
// The observer needs 10 s for a note or a plate (one busy time shared by both) and, apart from
// that, 10 s for a radio message. A refused task changes nothing and writes nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;

// The busy times of the observer, world seconds; nothing resets them within one run.
struct CrewBusyTimes {
  double observerBusyUntil_secs = 0.0;  // notes and plates
  double radioBusyUntil_secs = 0.0;
};
CrewBusyTimes& TheCrewBusyTimes();

enum class CrewTaskKind { kNotesTaken, kNotesDropped, kPhotoTaken, kRadioMessageSent };

// One task done, as outcome recording takes it.
struct CrewTaskDone {
  CrewTaskKind kind = CrewTaskKind::kNotesTaken;
  Aircraft* aircraft = nullptr;
  double time_secs = 0.0;  // world time
  KdVec3 position_met;
  // The weather factor 0..1 the task was done in; 0 for dropped notes, which have none.
  double visibility = 0.0;
};

struct CrewTaskServices {
  // Outcome recording of a task done (empty: nothing recorded).
  std::function<void(const CrewTaskDone&)> taskDone;
};
CrewTaskServices& TheCrewTaskServices();

// The four tasks of the aircraft; each answers its text without the command's prefix.
KdString TakeNotes(Aircraft& aircraft);
KdString DropNotes(Aircraft& aircraft);
KdString TakePhoto(Aircraft& aircraft);
KdString SendRadioMessage(Aircraft& aircraft);
// The task of a player command code; "" for a code that is no crew task.
KdString RunCrewTask(Aircraft& aircraft, int32_t command);

// The square of the host's visibility at the aircraft's position; 0 without a weather host.
double WeatherFactor(const Aircraft& aircraft);
// The observer's damage in percent from the type's "Observer 1" health-reporting rule; 200 when
// the type has no observer.
int32_t ObserverDamage(Aircraft& aircraft);

// Hands the crew tasks to the aircraft's command processor (`TheAircraftServices().crewTask`).
void RegisterCrewTasks();

}  // namespace vrt
