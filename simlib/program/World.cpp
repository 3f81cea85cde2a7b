#include "simlib/program/World.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <thread>
#include <utility>
#include <vector>

#include "simlib/ai/formation/Flight.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/aircraft/StepPrefetch.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/CProfile.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/program/FrameWork.h"
#include "simlib/program/GameObject.h"
#include "simlib/program/SimClock.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

double MaxSimTimePerFrame() {
  const double v = SimulationXML().dev.maxSimTimePerFrame_secs;
  return v == kUnsetDouble ? 0.5 : v;
}

ProfileLog* moveLoopLog = nullptr;
ProfileLog* thinkLoopLog = nullptr;

}  // namespace

namespace {

// The thread sanitizer does not see the task library's own hand-overs (it is not built with the
// sanitizer): in such a build the world's thread and the tasks of a side-by-side pass tell it of
// theirs, so that what it reports are the passes' own races.
#if defined(__SANITIZE_THREAD__)
#define DRAV_TELL_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define DRAV_TELL_SANITIZER 1
#endif
#endif
#ifdef DRAV_TELL_SANITIZER
extern "C" void __tsan_acquire(void* addr);
extern "C" void __tsan_release(void* addr);
// Before a pass (on the world's thread) and at each task's end.
void HandOver(void* token) { __tsan_release(token); }
// At each task's start and after a pass (on the world's thread).
void TakeOver(void* token) { __tsan_acquire(token); }
#else
void HandOver(void*) {}
void TakeOver(void*) {}
#endif

// One aircraft of the side-by-side move: whether it moves this step, whether its physics step ran
// apart (and was refused there), and the log lines that step wrote.
struct AircraftMove {
  Aircraft* aircraft = nullptr;
  bool moves = false;
  bool apart = false;
  bool refused = false;
  HeldLogLines lines;
};

}  // namespace

struct World::SideBySide {
  // Kept from step to step; a deque, since a capture does not move.
  std::deque<AircraftMove> moves;
  // What each pilot's think leaves for the world (its log lines, the orders it gives through his
  // flight, the objects it adds), in list order.
  struct Held {
    HeldLogLines lines;
    HeldOrders orders;
    std::vector<std::unique_ptr<WorldObject>> objects;
  };
  std::deque<Held> thinks;
  std::vector<Element*> pilots;
  // The pilots whose thinks run side by side, by their place in `pilots`.
  std::vector<size_t> apartThinks;
  std::unique_ptr<tbb::task_arena> arena;
  int32_t arenaThreads = 0;
  // The arena of `threads` threads the side-by-side passes run in, made anew when the count changed.
  tbb::task_arena& Arena(int32_t threads) {
    if (!arena || arenaThreads != threads) {
      arena = std::make_unique<tbb::task_arena>(threads);
      arenaThreads = threads;
    }
    return *arena;
  }
  // The sanitizer's marks of the hand-overs to the tasks and back.
  char toTasks = 0, fromTasks = 0;
};

int32_t PhysicsThreadsFromEnvironment() {
  if (const char* text = std::getenv("DRAV_PHYSICS_THREADS")) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1 && n <= 1024) return static_cast<int32_t>(n);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int32_t>(cores) : 1;
}

bool PilotsApartFromEnvironment() {
  const char* text = std::getenv("DRAV_PILOTS_APART");
  return text && std::strcmp(text, "1") == 0;
}

bool PilotsSideBySideFromEnvironment() {
  const char* text = std::getenv("DRAV_PILOTS_SIDE_BY_SIDE");
  return text && std::strcmp(text, "1") == 0;
}

World::World()
    : physicsThreads(PhysicsThreadsFromEnvironment()),
      pilotsApart(PilotsApartFromEnvironment()),
      pilotsSideBySide(PilotsSideBySideFromEnvironment()) {
  head_.next = &head_;
  head_.previous = &head_;
  head_.object = nullptr;
}

World::~World() {
  Element* e = head_.next;
  while (e != &head_) {
    Element* next = e->next;
    GameStorage_Free(e, "World::~World");
    e = next;
  }
  for (WorldEvent*& bucket : buckets_) {
    while (bucket) {
      WorldEvent* next = bucket->link;
      delete bucket;
      bucket = next;
    }
  }
}

World& TheWorld() { return CurrentLibraryState<World>(); }

void World::OnTime() {
  // The frame's budget counts from now: the last reading may be a whole drawn frame old, and a
  // host that draws slower than the budget would then never step the world.
  const int64_t now = ReadSimClock();
  const SimClock& clock = TheSimClock();
  const double frameStart =
      static_cast<double>(now) / static_cast<double>(clock.frequency ? clock.frequency : 1);
  stepsThisFrame = 0;
  FrameWork* frameWork = FrameWorkSlot();
  while (ShouldRunWorldLoop(frameStart)) {
    timingChanged = 0;
    if (frameWork) {
      frameWork->PumpMessages();
      if (frameWork->quit) break;
    }
    if (timingChanged) {
      MissionLog().Write("\ttiming changed");
      break;
    }
    Tick();
  }
}

void World::DropBacklog() {
  target = time;
  targetTicks = static_cast<int32_t>(time * 256.0);
}

bool World::ShouldRunWorldLoop(double frameStart) {
  SimClock& clock = TheSimClock();
  if (clock.ticksPerSimSecond == 0) return false;
  ReadSimClock();
  const int64_t elapsedTicks = clock.counterNow - clock.counterAtLastCheck;
  const double elapsed = static_cast<double>(elapsedTicks) / static_cast<double>(clock.frequency);
  if (paused) {
    clock.counterAtLastCheck = clock.counterNow;
    DropBacklog();
    return false;
  }
  if (elapsed < 2.0) {
    const int64_t sum = clock.remainder + elapsedTicks * 256;
    clock.timeOfDay += static_cast<int32_t>(sum / clock.ticksPerSimSecond);
    clock.remainder = sum % clock.ticksPerSimSecond;
    target += static_cast<double>(timeCompression) * elapsed;
    targetTicks = static_cast<int32_t>(target * 256.0);
  }
  clock.counterAtLastCheck = clock.counterNow;
  if (time + kWorldStep > target) return false;
  const double spent =
      static_cast<double>(clock.counterNow) / static_cast<double>(clock.frequency) - frameStart;
  if (spent > MaxSimTimePerFrame() || stepsThisFrame > kMaxStepsPerFrame) {
    DropBacklog();
    return false;
  }
  return true;
}

bool World::IsObjectActive(const WorldObject& object) const {
  const XmlBool& speedUp = SimulationXML().dev.groundUnitsSpeedUp;
  if (speedUp.IsSet() && !speedUp.IsTrue()) return true;
  const WorldObject::Kind kind = object.ObjectKind();
  if (kind == WorldObject::Kind::kAircraft || kind == WorldObject::Kind::kEffectManager) return true;
  if (time - 15.0 < object.AiNotesTime()) return true;
  return WorldObject::IsMunition(kind);
}

void World::LinkBefore(Element* place, WorldObject* object) {
  auto* e = static_cast<Element*>(GameStorage_Alloc(sizeof(Element), "WorldObjectElemFactory"));
  if (!e) MissionLog().Exception("WorldObjectElemFactory: out of storage");
  e->next = place;
  e->previous = place->previous;
  e->object = object;
  place->previous->next = e;
  place->previous = e;
  ++objectCount;
}

void World::Tick() {
  ++stepsThisFrame;
  ++totalSteps;
  // The stages of a step, in order.
  // The clock first: every later stage reads the step's own time.
  AdvanceClock();
  // The objects move on the controls and state their last think left; rounds strike and leave play
  // here.
  MoveObjects();
  // Rounds that left play in the move are freed before anything else walks the list or reads them.
  DropSpentMunitions();
  // Events due at this step fire once the world stands at it, before the objects think, so that
  // what they start is there for this step's thinking.
  RunDueEvents();
  // The messages the host and the events queued (collisions, blasts) reach their objects before
  // those think, so that each object thinks with this step's hits known.
  DispatchGameMessages();
  // Each object thinks and then takes its damage tick, on what the move and the messages did to it.
  ThinkObjects();
  // Objects made during the step think once now and join the list last, so that none moves or
  // thinks twice in the step that made it.
  AdmitSpawned();
  // The unattended run's end reads the player's aircraft as the whole step has left it.
  EndUnattendedRun();
  // Outcome recording last: its rows hold the finished step.
  RecordOutcomes();
}

void World::AdvanceClock() {
  time += kWorldStep;
  timeTicks = static_cast<int32_t>(time * 256.0);
  // The object world's clock (the side of the world that world objects and their services read).
  ObjectWorld& objects = TheObjectWorld();
  objects.gameClock = time;
  objects.timeCounter = static_cast<uint32_t>(timeTicks);
}

void World::PrefetchAfter(const Element* e) const {
  const Element* next = e->next;
  if (next == &head_) return;
  if (next->next != &head_) __builtin_prefetch(next->next->object);
  if (CAST::isaAircraft(next->object)) PrefetchStep(*static_cast<const Aircraft*>(next->object));
}

// With frame profiling on, the move and think loops are timed whole, beside the aircraft's own
// shares.
void World::MoveObjects() {
  SimClock& clock = TheSimClock();
  clock.inLoop = 1;
  TimeWhen(SimulationXML().dev.profileFrames.IsTrue(), "Move loop", moveLoopLog, [&] {
    Element* first = head_.next;
    if (physicsThreads > 1 && PhysicsStepsMayRunApart()) first = MoveAircraftSideBySide();
    for (Element* e = first; e != &head_; e = e->next) {
      PrefetchAfter(e);
      if (IsObjectActive(*e->object)) e->object->Move();
    }
  });
  clock.inLoop = 0;
}

World::Element* World::MoveAircraftSideBySide() {
  // Aircraft join the list at its head, so they lead it: their moves come before every other
  // object's, as in the one walk.
  if (!sideBySide_) sideBySide_ = std::make_unique<SideBySide>();
  SideBySide& side = *sideBySide_;
  Element* e = head_.next;
  size_t n = 0;
  for (; e != &head_ && CAST::isaAircraft(e->object); e = e->next) {
    if (side.moves.size() <= n) side.moves.emplace_back();
    AircraftMove& move = side.moves[n++];
    move.aircraft = static_cast<Aircraft*>(e->object);
    move.apart = move.refused = false;
    // The payload's part first, in list order: the physics step reads the loads it leaves.
    move.moves = IsObjectActive(*e->object) && move.aircraft->BeginMove();
  }
  // The steps that touch nothing but their own aircraft run side by side; the rest wait for their
  // turn below. The workers reach this library's objects through the process's one current-library
  // pointer, which stays on this library for the whole step (simlib/core/LibraryState.cpp).
  HandOver(&side.toTasks);
  side.Arena(physicsThreads).execute([&] {
    tbb::parallel_for(tbb::blocked_range<size_t>(0, n), [&](const tbb::blocked_range<size_t>& range) {
      TakeOver(&side.toTasks);
      for (size_t i = range.begin(); i != range.end(); ++i) {
        AircraftMove& move = side.moves[i];
        FlightData* fd = move.moves ? move.aircraft->physPlane->flightData : nullptr;
        if (!fd || !PhysicsStepStandsAlone(*fd)) continue;
        move.lines.Begin();
        move.refused = PhysPlaneUpdateApart(*fd, kWorldStep);
        move.lines.End();
        move.apart = true;
      }
      HandOver(&side.fromTasks);
    });
  });
  TakeOver(&side.fromTasks);
  for (size_t i = 0; i < n; ++i) aircraftStepsApart += side.moves[i].apart;
  // Then each aircraft in list order: its step's lines, or its step now, and the rest of its move.
  for (size_t i = 0; i < n; ++i) {
    AircraftMove& move = side.moves[i];
    if (!move.moves) continue;
    if (move.apart) {
      move.lines.Commit();
      if (move.refused) TheFlightStepStages().takeOutOfFight(*move.aircraft->physPlane->flightData);
    } else {
      move.aircraft->physPlane->Update(kWorldStep);
    }
    move.aircraft->EndMove();
  }
  return e;
}

void World::DispatchGameMessages() { TheObjectWorld().DispatchGameAtoms(); }

namespace {

// Effect managers, rounds and formations carry no damage model.
void DamageTick(WorldObject& object) {
  const WorldObject::Kind kind = object.ObjectKind();
  if (kind == WorldObject::Kind::kEffectManager || WorldObject::IsMunition(kind) ||
      kind == WorldObject::Kind::kFormation)
    return;
  DamageThink(*object.GetDamageData());
}

}  // namespace

void World::ThinkObjects() {
  SimClock& clock = TheSimClock();
  clock.inLoop = 1;
  const XmlBool& effectsSpeedUp = SimulationXML().dev.effectsSpeedUp;
  // The spatial index is made once for the pass (the move pass has moved most objects), and the
  // pilots' searches only read it: no think remakes it for those after.
  const ObjectWorld& objects = TheObjectWorld();
  objects.HoldIndex();
  struct Release {
    explicit Release(const ObjectWorld& objects) : objects(objects) {}
    ~Release() { objects.ReleaseIndex(); }
    const ObjectWorld& objects;
  } release(objects);
  TimeWhen(SimulationXML().dev.profileFrames.IsTrue(), "Think loop", thinkLoopLog, [&] {
    for (Element* e = pilotsApart ? ThinkPilots() : head_.next; e != &head_; e = e->next) {
      PrefetchAfter(e);
      WorldObject& object = *e->object;
      if (!IsObjectActive(object)) continue;
      const bool skip = object.ObjectKind() == WorldObject::Kind::kEffectManager && effectsSpeedUp.IsTrue() &&
                        object.CanSkipThink();
      if (!skip) object.Think();
      DamageTick(object);
    }
  });
  clock.inLoop = 0;
}

World::Element* World::ThinkPilots() {
  // Aircraft lead the list. Each pilot thinks on his own draws, his log lines, the orders he gives
  // his flight and the objects he adds held; then, in list order, each one's lines are written, his
  // orders given (on his own draws), his objects added (their ids handed out then) and his aircraft
  // takes its damage tick. What a think leaves for the world's record or for the other pilots so
  // waits until every pilot has thought, and the thinks may run side by side on the physics
  // threads: each reads the world as the move and the messages left it and writes only his own
  // aircraft and what is held for him.
  if (!sideBySide_) sideBySide_ = std::make_unique<SideBySide>();
  SideBySide& side = *sideBySide_;
  std::deque<SideBySide::Held>& held = side.thinks;
  std::vector<Element*>& pilots = side.pilots;
  pilots.clear();
  Element* e = head_.next;
  for (; e != &head_ && CAST::isaAircraft(e->object); e = e->next) pilots.push_back(e);
  const size_t n = pilots.size();
  while (held.size() < n) held.emplace_back();
  ObjectWorld& objects = TheObjectWorld();
  const auto think = [&](size_t i) {
    SideBySide::Held& mine = held[i];
    // What a think thrown out of (a fatal report in a test's throw mode) left is dropped.
    mine.objects.clear();
    mine.orders.clear();
    // Ended however the think ends.
    struct Hold {
      Hold(SideBySide::Held& held, ObjectWorld& objects) : held(held), objects(objects) {
        held.lines.Begin();
        objects.HoldAdds(&held.objects);
      }
      ~Hold() {
        objects.HoldAdds(nullptr);
        held.lines.End();
      }
      SideBySide::Held& held;
      ObjectWorld& objects;
    } hold(mine, objects);
    const OrderHoldScope orders(mine.orders);
    Aircraft& aircraft = *static_cast<Aircraft*>(pilots[i]->object);
    const PilotDrawScope draws(aircraft.draws, aircraft.objectId);
    aircraft.Think();
  };
  // Side by side only where the physics steps may run so (the host's routines read only their
  // record, no frame profiling, no test's stage in the library's place).
  if (pilotsSideBySide && physicsThreads > 1 && PhysicsStepsMayRunApart()) {
    // The player's aircraft thinks here, on the world's thread, where the host's input and
    // displays are read; no pilot's think depends on another's, so his comes first.
    std::vector<size_t>& apart = side.apartThinks;
    apart.clear();
    for (size_t i = 0; i < n; ++i) {
      if (pilots[i]->object->IsPlayer())
        think(i);
      else
        apart.push_back(i);
    }
    const size_t m = apart.size();
    HandOver(&side.toTasks);
    side.Arena(physicsThreads).execute([&] {
      tbb::parallel_for(tbb::blocked_range<size_t>(0, m), [&](const tbb::blocked_range<size_t>& range) {
        TakeOver(&side.toTasks);
        for (size_t k = range.begin(); k != range.end(); ++k)
          think(apart[thinkPilotsLastFirst ? m - 1 - k : k]);
        HandOver(&side.fromTasks);
      });
    });
    TakeOver(&side.fromTasks);
  } else {
    for (size_t k = 0; k < n; ++k) {
      const size_t i = thinkPilotsLastFirst ? n - 1 - k : k;
      PrefetchAfter(pilots[i]);
      think(i);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    held[i].lines.Commit();
    if (!held[i].orders.empty()) {
      Aircraft& aircraft = *static_cast<Aircraft*>(pilots[i]->object);
      const PilotDrawScope draws(aircraft.draws, aircraft.objectId);
      // Moved out first: an order that throws (a fatal report in a test's throw mode) is not
      // given again at the next pass.
      const HeldOrders given = std::move(held[i].orders);
      held[i].orders.clear();
      for (const std::function<void()>& order : given) order();
    }
    objects.AddHeld(held[i].objects);
    DamageTick(*pilots[i]->object);
  }
  return e;
}

void World::AdmitSpawned() {
  SimClock& clock = TheSimClock();
  clock.inLoop = 1;
  while (!spawnList_.empty()) {
    WorldObject* object = spawnList_.front();
    spawnList_.pop_front();
    // A pilot's streams are seeded here, in admission order, before his first think.
    if (pilotsApart && CAST::isaAircraft(object)) {
      Aircraft& aircraft = *static_cast<Aircraft*>(object);
      const PilotDrawScope draws(aircraft.draws, aircraft.objectId);
      aircraft.Think();
    } else {
      object->Think();
    }
    DamageTick(*object);
    LinkBefore(object->ObjectKind() == WorldObject::Kind::kAircraft ? head_.next : &head_, object);
    if (!object->inHostWorld) object->inHostWorld = true;
    object->Join();
  }
  clock.inLoop = 0;
}

void World::EndUnattendedRun() { UnattendedEndStep(); }

void World::RecordOutcomes() {
  if (services.outcomesPeriodic) services.outcomesPeriodic("Periodic");
}

void World::DropSpentMunitions() {
  // A round that has left play is held by nothing but this list: it is freed here, so that the
  // many short-lived rounds of a mission neither fill the list nor stay in memory.
  for (Element* e = head_.next; e != &head_;) {
    Element* next = e->next;
    WorldObject* object = e->object;
    if (WorldObject::IsMunition(object->ObjectKind()) && (object->flags & kWorldObjectGone) != 0) {
      e->previous->next = next;
      next->previous = e->previous;
      GameStorage_Free(e, "World::DropSpentMunitions");
      --objectCount;
      TheObjectWorld().DiscardObject(object);
    }
    e = next;
  }
}

void World::ScheduleEvent(WorldEvent* event, double delay) {
  const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(delay / kWorldStep - 1e-9)));
  event->dueStep = CurrentStep() + steps;
  WorldEvent*& bucket = buckets_[event->dueStep % kEventBuckets];
  event->link = bucket;
  bucket = event;
}

void World::RunDueEvents() {
  const int32_t step = CurrentStep();
  WorldEvent** bucket = &buckets_[step % kEventBuckets];
  WorldEvent** place = bucket;
  while (*place) {
    WorldEvent* event = *place;
    if (event->dueStep > step) {
      place = &event->link;
      continue;
    }
    *place = event->link;
    event->link = nullptr;
    if (event->OwnerCountsDamage() || event->IsSkippedKind()) {
      delete event;
    } else {
      const double delay = event->Fire();
      event->flags &= ~2u;
      if (delay > 0.0)
        ScheduleEvent(event, delay);
      else if (event->flags & 1u)
        delete event;
    }
    place = bucket;
  }
}

void World::Init() {
  timeTicks = 0;
  time = 0.0;
  secondTimeStamp = 0.25;
  targetTicks = 0;
  target = 0.0;
  SetSimTimeOfDay(0);
  SetTimeCompression(1.0f);
  TheSimClock().ticksPerSimSecond = TheSimClock().pendingTicksPerSimSecond;
  farField = 2147483647;
  stepsThisFrame = 0;
  totalSteps = 0;
  warpState = 0;
  spareCounter = 0;
  compressionOverride = 0;
  timingChanged = 0;
  TheSimClock().inLoop = 0;
  physicsThreads = PhysicsThreadsFromEnvironment();
  pilotsApart = PilotsApartFromEnvironment();
  pilotsSideBySide = PilotsSideBySideFromEnvironment();
  aircraftStepsApart = 0;
}

std::deque<WorldObject*> World::Objects() const {
  std::deque<WorldObject*> out;
  for (const Element* e = head_.next; e != &head_; e = e->next) out.push_back(e->object);
  return out;
}

}  // namespace vrt
