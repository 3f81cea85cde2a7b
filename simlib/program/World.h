#pragma once
// The world loop: fixed steps of 1/16 s of simulated time, as many per rendered frame as real
// time and the time compression call for, within a per-frame budget.
//
// The world steps world objects through their step interface (simlib/worldobjects/WorldObject.h).
// Damage and outcome recording belong to their own subsystems; the world calls them through
// WorldServices, whose defaults do nothing. Its message step dispatches the object world's game
// messages, the host's among them.

#include <cstdint>
#include <deque>
#include <functional>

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

// The calls the world step makes into subsystems that are not here yet.
struct WorldServices {
  // The object's damage tick, after its own Think.
  std::function<void(WorldObject& object)> damageThink;
  std::function<void(const char* tag)> outcomesPeriodic;
  // After every object has thought (the unattended end of a run).
  std::function<void()> afterThink;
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
  WorldServices services;

 private:
  void DropBacklog();
  void LinkBefore(Element* place, WorldObject* object);
  void DropSpentMunitions();

  Element head_{};
  std::deque<WorldObject*> spawnList_;
  WorldEvent* buckets_[kEventBuckets] = {};
};

// The world the host holds; one per process.
World& TheWorld();

}  // namespace vrt
