#include "simlib/program/World.h"

#include <cmath>
#include <new>

#include "simlib/ai/formation/Flight.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/StepPrefetch.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/CProfile.h"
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

World::World() {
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

World& TheWorld() {
  static World world;
  return world;
}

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
    for (Element* e = head_.next; e != &head_; e = e->next) {
      PrefetchAfter(e);
      if (IsObjectActive(*e->object)) e->object->Move();
    }
  });
  clock.inLoop = 0;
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
  TimeWhen(SimulationXML().dev.profileFrames.IsTrue(), "Think loop", thinkLoopLog, [&] {
    for (Element* e = head_.next; e != &head_; e = e->next) {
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

void World::AdmitSpawned() {
  SimClock& clock = TheSimClock();
  clock.inLoop = 1;
  while (!spawnList_.empty()) {
    WorldObject* object = spawnList_.front();
    spawnList_.pop_front();
    object->Think();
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
}

std::deque<WorldObject*> World::Objects() const {
  std::deque<WorldObject*> out;
  for (const Element* e = head_.next; e != &head_; e = e->next) out.push_back(e->object);
  return out;
}

}  // namespace vrt
