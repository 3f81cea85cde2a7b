#pragma once
// The world loop: fixed steps of kWorldStep (1/16 s) of simulated time, as many per rendered frame
// as real time and the time compression call for, within a per-frame budget.
//
// A step is an ordered list of stages (World::Tick lists them with the reason for each place): the
// clock, the objects' moves, the spent rounds' release, the due events, the game messages, the
// objects' thinking with each one's damage tick, the admission of the objects the step made, the
// unattended end of a run, and outcome recording. The world steps world objects through their
// step interface (simlib/worldobjects/WorldObject.h) and calls the damage tick and the unattended
// end directly; outcome recording alone comes through WorldServices.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "simlib/core/UnitConstants.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

inline constexpr int kEventBuckets = 256;
inline constexpr int kMaxStepsPerFrame = 1000;

// A timed event of the world's event wheel. The wheel owns a scheduled event.
class WorldEvent {
 public:
  virtual ~WorldEvent() = default;
  // Runs the event; a delay above 0 (seconds) schedules it again.
  virtual double Fire() = 0;
  // True when the event's object already counts damage: the event is freed unrun.
  virtual bool OwnerCountsDamage() const { return false; }
  // True for the kind of event that is dropped unrun.
  virtual bool IsSkippedKind() const { return false; }

  int32_t dueStep = 0;
  // Bit 0: destroy after firing when not rescheduled; bit 1: cleared on firing.
  uint32_t flags = 0;
  WorldEvent* link = nullptr;
};

// Outcome recording, the one stage the world reaches through a seam: it writes the mission's
// event table and outcomes file, so the library's connection sets it, and a world stepped without
// it (a test or benchmark of the step alone) records nothing and writes no file.
struct WorldServices {
  std::function<void(const char* tag)> outcomesPeriodic;
};

class World {
 public:
  struct Element {
    Element* next;
    Element* previous;
    WorldObject* object;
  };

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void OnTime();
  bool ShouldRunWorldLoop(double frameStart);
  void Tick();
  bool IsObjectActive(const WorldObject& object) const;
  void RunDueEvents();
  void Init();

  // Schedules `event` to fire `delay` seconds of world time from now (at least one step on).
  void ScheduleEvent(WorldEvent* event, double delay);
  // Objects created during a step are admitted at its end.
  void Spawn(WorldObject* object) { spawnList_.push_back(object); }

  // In list order (Move and Think order).
  std::deque<WorldObject*> Objects() const;
  // Objects made since the last step's end that wait for their admission at the next one; a
  // player's command between steps makes its rounds and rockets here.
  const std::deque<WorldObject*>& PendingSpawns() const { return spawnList_; }
  int32_t CurrentStep() const { return timeTicks / 16; }

  int32_t stepsThisFrame = 0;
  // Steps since Init, for the run's closing line.
  int64_t totalSteps = 0;
  double time = 0.0;
  int32_t timeTicks = 0;
  double secondTimeStamp = 0.0;
  double target = 0.0;
  int32_t targetTicks = 0;
  float timeCompression = 1.0f;
  int16_t compressionOverride = 0;
  int32_t warpState = 0;
  uint8_t timingChanged = 0;
  // Set while the player has paused the game: the world holds still and real time passing then
  // is not made up afterwards.
  uint8_t paused = 0;
  int32_t objectCount = 0;
  int32_t farField = 2147483647;
  int32_t spareCounter = 0;
  // Threads that step the aircraft's flight physics side by side in the move stage: at 1 the move
  // is one walk of the list on the world's thread. Init reads it from DRAV_PHYSICS_THREADS (by
  // default the machine's cores). Every count gives the same world, step for step.
  int32_t physicsThreads = 1;
  // Whether the pilots think apart from one another: each on his own random streams (seeded as his
  // aircraft is admitted), his log lines and the objects his think adds held, and these and the
  // damage ticks of the aircraft given after all have thought, in list order, so that a pilot's
  // think depends on no other's in the step. Init reads it from DRAV_PILOTS_APART ("1"); off, the
  // think pass is the one walk on the world's generator.
  bool pilotsApart = false;
  // With the pilots apart, whether their thinks run side by side on the physics threads (the
  // player's on the world's thread). Init reads it from DRAV_PILOTS_SIDE_BY_SIDE ("1"); off by
  // default: some thinks still read what others write in the same pass (docs/limits.md).
  bool pilotsSideBySide = false;
  // With the pilots apart, they think last to first (their results still given in list order): a
  // test's check that the order of the thinks changes nothing. Production leaves it off.
  bool thinkPilotsLastFirst = false;
  // Aircraft physics steps run side by side since Init, for the run's closing lines.
  int64_t aircraftStepsApart = 0;
  WorldServices services;

 private:
  void DropBacklog();
  void LinkBefore(Element* place, WorldObject* object);
  // The stages of a step (with RunDueEvents), in the order Tick runs them.
  void AdvanceClock();
  void MoveObjects();
  void DropSpentMunitions();
  void DispatchGameMessages();
  void ThinkObjects();
  void AdmitSpawned();
  void EndUnattendedRun();
  void RecordOutcomes();
  // When the step prefetches, the object after next and the next aircraft's step data.
  void PrefetchAfter(const Element* e) const;
  // Moves the aircraft that head the list with their physics steps side by side; returns the
  // first element it leaves for the one walk.
  Element* MoveAircraftSideBySide();
  // Thinks the pilots of the aircraft that head the list and gives their damage ticks; returns
  // the first element it leaves for the rest of the think pass.
  Element* ThinkPilots();

  Element head_{};
  std::deque<WorldObject*> spawnList_;
  WorldEvent* buckets_[kEventBuckets] = {};
  struct SideBySide;
  std::unique_ptr<SideBySide> sideBySide_;
};

// The physics threads DRAV_PHYSICS_THREADS names (a whole number from 1), or the machine's cores.
int32_t PhysicsThreadsFromEnvironment();

// Whether DRAV_PILOTS_APART asks the pilots to think apart ("1").
bool PilotsApartFromEnvironment();

// Whether DRAV_PILOTS_SIDE_BY_SIDE asks the apart thinks to run side by side ("1").
bool PilotsSideBySideFromEnvironment();

// The world the host holds; one per process.
World& TheWorld();

}  // namespace vrt
