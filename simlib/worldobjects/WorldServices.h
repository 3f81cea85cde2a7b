// World services: the object world the library keeps beside the host's (objects by id, sides,
// the player object, the game clock as the world step leaves it, the queue of game messages),
// the library's linear congruential generator and the interval timers on the simulation clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "simlib/core/NeighbourIds.h"
#include "simlib/core/WorldPos.h"
#include "simlib/host/HostGameMessage.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

class AirUnitRecord;
struct FacilityEntry;

// The content of a data message; each kind of message derives its own.
struct GamePayload {
  virtual ~GamePayload() = default;
};

inline constexpr int32_t kDataMessage = kHostDataMessage;

// The game message that reports a hit (its sender the object hit): word 0 the hit kind (1 a
// round), word 2 the shooter's id, word 3 the weapon's id (0 when none).
inline constexpr int32_t kHitMessage = kHostHitMessage;
inline constexpr int32_t kHitKindRound = 1;
struct HitPayload : GamePayload {
  int32_t words[4] = {};
};

// Data messages: collisions with an object, blasts and bullet strikes (the message's kind tells
// the first two apart, the payload's code all three).
inline constexpr int32_t kMessageCollisionObject = kHostKindCollisionObject;
inline constexpr int32_t kMessageBlast = kHostKindBlast;
inline constexpr uint8_t kPayloadCollision = kHostDataCollision;
inline constexpr uint8_t kPayloadBlast = kHostDataBlast;
inline constexpr uint8_t kPayloadBulletStrike = kHostDataBulletStrike;

// The head every data payload shares: its code byte and the object id that follows it (the
// subject of a collision, the shooter of a blast; a bullet strike keeps the shooter's low 16
// bits there).
struct ObjectDataPayload : GamePayload {
  uint8_t code = 0;
  uint32_t id_0003 = 0;
};

struct CollisionObjectPayload : ObjectDataPayload {
  WorldPos pos_subject;
  float vel_subject[3] = {};
  uint32_t ID_object = 0;
  WorldPos pos_object;
  float vel_object[3] = {};
};

struct BlastPayload : ObjectDataPayload {
  uint32_t ID_weapon_0007 = 0;
  WorldPos pos_blast;
  int32_t blast_0017 = 0;
};

// One queued game message.
struct GameAtom {
  uint32_t senderId = 0;
  uint32_t receiverId = 0;
  int32_t messageClass = 0;
  std::unique_ptr<GamePayload> payload;  // may be null
  int32_t kind = 0;
};

// The library's message for one the host queued: a data message's payload read by its kind
// (a collision or a blast whole, any other data message its head), a hit's its four words.
GameAtom GameAtomFromHost(const HostGameMessage& message);

inline constexpr int kSideTableSize = 22;
// The first id the library hands out when the host keeps no id store.
inline constexpr uint32_t kFirstObjectId = 0x04010001;
inline constexpr uint32_t kLastObjectId = 0x0401FFFF;

class ObjectWorld {
 public:
  ObjectWorld();
  ~ObjectWorld();
  ObjectWorld(const ObjectWorld&) = delete;
  ObjectWorld& operator=(const ObjectWorld&) = delete;

  // By id; a host that keeps its own store must give the same answer (a disagreement is fatal).
  WorldObject* GetObjectByID(uint32_t id) const;
  // The object of this id in play, else one removed from play that the world still holds (a shooter
  // who fell after his last hit still gets the credit for his victim).
  WorldObject* GetHeldObjectByID(uint32_t id) const;
  WorldObject* GetAircraftByID(uint32_t id) const { return CAST::isaAircraft(GetObjectByID(id)); }
  // The aircraft made for a mission aircraft record (the id its factory stored in the record).
  WorldObject* GetAircraftForRecord(const AirUnitRecord& record) const;
  FacilityEntry* FindFacilityEntry(uint32_t facilityId) const;
  bool SameSide(const WorldObject& a, const WorldObject& b) const;
  // Both indices in 0..21 and on the same side of the side table.
  bool SameSideIndex(int32_t a, int32_t b) const;
  // The game clock is an exact multiple of the period.
  bool ClockIsMultipleOf(double period) const;
  // The player object and true when there is one carrying the player flag.
  std::pair<WorldObject*, bool> GetPlayerObject() const;

  // --- The host world's routines.
  // Takes the object into the world (the world owns it from here): an id from the host, or the
  // library's next free id; then the host is told. A world holding every id is a fatal report.
  void AddObject(WorldObject* object);
  // While a hold is set (a pilot thinking apart from the others), AddObject keeps what it is given
  // in `into`, its id not yet handed out, the host not yet told, the spawn list not yet given it;
  // AddHeld then takes them in as AddObject does, in the order they came. So the ids and places of
  // what one think adds depend on no other think of the step. A static object is added at once:
  // its maker reads its id (a wreck made in a think waits whole, with the orders). Null ends the
  // hold.
  // The hold is the calling thread's: pilots thinking side by side each hold their own.
  void HoldAdds(std::vector<std::unique_ptr<WorldObject>>* into);
  void AddHeld(std::vector<std::unique_ptr<WorldObject>>& held);
  // Takes the object out of play: gone, no longer found by id; it lives on until Reset so that
  // holders of its pointer never see freed storage.
  void RemoveObject(WorldObject* object);
  // Drops and frees an object whose creation failed before anyone else saw it.
  void DiscardObject(WorldObject* object);
  void SetPlayerObject(WorldObject* object) { player_ = object; }
  // Re-keys the object of `currentId` under `missionId`. False (with an error line) when there
  // is no such object or another object already has the mission id.
  bool AssignObjectID(uint32_t missionId, uint32_t currentId);
  // The host's own look-up; the library's map when the host keeps no store.
  WorldObject* HostGetObjectByID(uint32_t id) const;

  // Takes in the messages the host queued since the last dispatch, after those the library
  // queued, then delivers every queued message (to outcome recording, and data messages to their
  // receiver), frees it, and empties the queue. The world step's message step and the frame's
  // idle step both dispatch here.
  void DispatchGameAtoms();
  // Delivers one message now, as the dispatch does.
  void DeliverGameAtom(GameAtom& message);
  // Delivers a hit message now, so that outcome recording hears of the hit before the damage it
  // does destroys the object.
  void DeliverHit(int32_t hitKind, uint32_t victimId, uint32_t shooterId, uint32_t weaponId);

  // Calls `callback` for every object in play within `radius` metres of `position`, in id order;
  // `context` and `kind` are passed through.
  using RadiusCallback = void (*)(WorldObject* object, void* context, int32_t kind);
  void ForEachObjectInRadius(const KdVec3& position, double radius, RadiusCallback callback, void* context,
                             int32_t kind) const;

  // The objects in play within `radius` metres of `position` in id order, as the walk above
  // visits them, found through the spatial index: for searches whose visits move no object.
  void ObjectsInRadius(const KdVec3& position, double radius, std::vector<WorldObject*>& found) const;
  // Whether an object in play other than `object` lies within `gap` metres of its surface
  // (the distance between positions less both model radii), or may: a model radius that is not
  // finite is taken as near.
  bool AnyObjectNear(const WorldObject& object, double gap) const;
  // The ids of the objects in play other than `object` within `gap` metres of its surface, as
  // AnyObjectNear reckons it, in increasing order; false (and `ids` then meaningless) when the
  // index cannot tell: a gap or the object's model radius that is not finite.
  bool IdsNear(const WorldObject& object, double gap, std::vector<uint32_t>& ids) const;
  // The objects IdsNear finds that `list` holds, in the list's order (one listed twice comes
  // twice): the list walked with every object farther off passed over. False (and `found`
  // meaningless) when the index cannot tell.
  bool ListedNear(const WorldObject& object, double gap, const NeighbourIds& list,
                  std::vector<WorldObject*>& found) const;
  // The spatial index's notice that an object in play has moved or changed its unit.
  void NoteMoved(WorldObject& object) const;
  // Holds the spatial index for a pass of searches (the pilots' thinks): made anew now when due,
  // it is then only read until the release, the objects moved or added meanwhile read apart where
  // they stand, so that no search of the pass remakes it for the next and the index the pass reads
  // depends on no order of its searches. Only a freed object it may hold remakes it meanwhile.
  void HoldIndex() const;
  void ReleaseIndex() const { indexHeld_ = false; }
  // How many times the index has been made, for the searches' tests.
  uint32_t IndexGeneration() const { return indexGeneration_; }

  // Ends every object and forgets the world (start of a new run, tests).
  void Reset();
  int ObjectCount() const { return static_cast<int>(byId_.size()); }
  // How many times the world has been reset: a cache of its objects kept by the step's time alone
  // would hold a forgotten world's objects at the same step of the next run.
  uint32_t Resets() const { return resets_; }

  // --- State the world step keeps up to date.
  uint32_t timeCounter = 0;  // 1/256 s
  double gameClock = 0.0;    // seconds, 1/16 s per world step
  int32_t sideTable[kSideTableSize] = {};
  std::map<uint32_t, FacilityEntry*> facilityEntries;
  std::vector<GameAtom> gameAtoms;
  // Outcome recording's look at every message.
  std::function<void(const GameAtom&)> onGameMessage;
  // Each object taken into the world is also handed here (the world loop's spawn list).
  std::function<void(WorldObject*)> onObjectAdded;

 private:
  uint32_t NextId();

  // Keeps the table of the id range in step with the map (null takes the id out).
  void SetSlot(uint32_t id, WorldObject* object);

  std::map<uint32_t, WorldObject*> byId_;
  // The objects in play in id order, as the map holds them, in one flat table: the radius walk
  // reads them all at every call.
  std::vector<WorldObject*> inPlay_;
  void InsertInPlay(WorldObject* object);
  void EraseInPlay(WorldObject* object);
  // The ids of the range also by their place in it: objects are looked up by id many times a
  // step. Ids outside the range (mission ids) are found in the map alone.
  std::vector<WorldObject*> slots_;
  std::vector<std::unique_ptr<WorldObject>> owned_;

  // The spatial index: where the objects in play stood when it was made, in id order and again
  // by position (below), so that a search reads these few words of the objects far off rather
  // than each object. Objects moved or added since (their `indexMark` the index's generation) are
  // listed apart and read where they now are. It is made anew when a search finds many moved, as
  // after each movement step, or once an object it holds has been freed.
  struct IndexEntry {
    double x, y, z;
    WorldObject* object;
  };
  // Made anew when stale or, unless held, when due.
  void RefreshIndexIfDue() const;
  // Many have moved since the index was made, or the moved have been read many times.
  bool IndexDue() const;
  // Calls `near(other, its id)` for each object in play other than `object` within `gap` of its surface
  // until it returns true, and says whether one did; false when the index cannot tell.
  template <class Near>
  bool FindNear(const WorldObject& object, double gap, Near near, bool& told) const;
  void RefreshIndex() const;
  mutable std::vector<IndexEntry> index_;
  // The index again in rows north-south of kIndexRow_met each (the row `std::floor(z / width)`),
  // and within a row by east-west position; with each row's first entry. A search reads only the
  // rows its reach spans, and of each the entries within its reach east or west: in a crowded sky
  // a strip east-west alone holds every aircraft of the sky's length north-south.
  // Each entry holds what the searches test of its object (where it stood, its model radius as
  // its unit gave it, its id) and whether it has moved or left play since: a search in a crowded
  // sky reads none of the many objects it passes over, each in its own place in memory.
  static constexpr double kIndexRow_met = 250.0;
  struct RowEntry {
    double row, x, y, z;
    WorldObject* object;
    float radius_met;
    uint32_t id;
    bool passedOver;  // moved or out of play since: read apart, or not at all
  };
  struct IndexRow {
    double row;
    size_t first;
  };
  mutable std::vector<RowEntry> indexByRow_;
  // Counts the objects taken into play or out of it (and freed); the count when the rows were made.
  uint64_t playChanges_ = 0;
  mutable uint64_t rowsMadeAtChange_ = ~uint64_t{0};
  mutable std::vector<IndexRow> indexRows_;
  // The object's entry in the rows, when they hold it, is passed over from now on.
  void PassOverIndexed(const WorldObject& object) const;
  // The searches' room for their finds is the calling thread's (WorldServices.cpp), so that
  // pilots thinking side by side search the held index at once.
  mutable std::vector<WorldObject*> movedSinceIndex_;
  mutable uint32_t indexGeneration_ = 0;
  mutable bool indexStale_ = true;
  // Between HoldIndex and ReleaseIndex.
  mutable bool indexHeld_ = false;
  // The moved objects read by the searches since the index was last made. Once they cost about
  // twice the making, as after a movement step in a sky of many aircraft, the index is made anew;
  // a few searches over many still objects (a world of ground units) read the few moved apart.
  // Summed by the searches of pilots thinking side by side.
  mutable std::atomic<size_t> movedReads_{0};
  mutable double largestRadius_met_ = 0.0;
  WorldObject* player_ = nullptr;
  uint32_t nextId_ = kFirstObjectId;
  uint32_t resets_ = 0;
  // The clock tests answered at the current clock: the fight asks the same few periods many
  // times a step. Any other clock forgets them.
  struct ClockTest {
    double period = 0.0;
    bool multiple = false;
  };
  static constexpr int kClockTests = 8;
  mutable ClockTest clockTests_[kClockTests];
  mutable int clockTestCount_ = 0;
  mutable double clockTestsAt_ = 0.0;
  // Where the last test was found: most calls ask the period asked just before.
  mutable int lastClockTest_ = 0;
};

ObjectWorld& TheObjectWorld();

// The host prepares the world objects within the radius of the position.
void PrepareObjectsInRadius(const KdVec3& position, double radius);

// The periodic statistics line: every 10 s of the interval clock, the game clock, the frame rate,
// the host's available texture memory and the process's virtual memory, in megabytes.
struct WorldStats {
  void Update();

  double lastLine = 0.0;
  double frameRate = 0.0;  // kept up to date by the frame counter
  double textureMemory_megs = 0.0;
  double virtualMemory_megs = 0.0;
  // Reads the process's virtual memory in bytes; false when it cannot. Null: no memory figure.
  bool (*processMemory)(double& bytes) = nullptr;
};

// The virtual memory of this process from /proc; false when it cannot be read.
bool ReadProcessVirtualMemory(double& bytes);

// The library's linear congruential generator.
struct LcgRand {
  void Seed(int32_t value);
  void SeedOnce(int32_t value);
  void SeedFromClock();
  void SeedFromWorld();
  // 0..32767.
  int32_t Next();
  int32_t CoinFlip() { return Next() & 1; }
  // a..b when a <= b.
  int32_t RandomInt(int32_t a, int32_t b);
  // a..b, both ends possible.
  double RandomDbl(double a, double b);

  int32_t seed = 0;
  int32_t seeded = 0;
};

// The world's seeded generator, so that a mission flown twice with one seed repeats itself. While
// a pilot thinks (PilotDrawScope) the draws come from that pilot's own streams instead: each
// pilot's draws then depend on his aircraft and on the world as it stood when he joined it, not on
// how many others thought before him in a step or on which thread.
LcgRand& TheLcgRand();

// One pilot's random streams: the world's draws and his guns' aim errors, bursts and jams.
struct PilotDraws {
  LcgRand world, aimError, burst, jam;
  bool seeded = false;
};
// Seeds the streams (once) from one draw of the world's generator, the seed of the library's shared
// generator (KdRand, seeded from the clock at start-up) and the aircraft's id: the world seeds each
// pilot as it admits his aircraft, in its list order.
void SeedPilotDraws(PilotDraws& draws, uint32_t objectId);
// From construction to destruction this thread's draws (TheLcgRand and the guns' generators)
// come from `draws`, seeded first if they are not yet.
class PilotDrawScope {
 public:
  PilotDrawScope(PilotDraws& draws, uint32_t objectId);
  ~PilotDrawScope();
  PilotDrawScope(const PilotDrawScope&) = delete;
  PilotDrawScope& operator=(const PilotDrawScope&) = delete;

 private:
  PilotDraws* outer_;
};
// The draws of the pilot thinking on this thread, or null outside a pilot's think.
PilotDraws* CurrentPilotDraws();

// The orders a pilot's think gives through his flight (what the flight does next, and so what its
// other pilots do), held while the pilots think apart so that none of them sees an order sooner or
// later for the order the pilots think in: the world gives them once every pilot has thought,
// pilot by pilot in list order.
using HeldOrders = std::vector<std::function<void()>>;
// From construction to destruction the orders given on this thread are held in `into`.
class OrderHoldScope {
 public:
  explicit OrderHoldScope(HeldOrders& into);
  ~OrderHoldScope();
  OrderHoldScope(const OrderHoldScope&) = delete;
  OrderHoldScope& operator=(const OrderHoldScope&) = delete;

 private:
  HeldOrders* outer_;
};
// Whether an order given on this thread now is held rather than carried out at once.
bool OrdersHeld();
// Keeps `order` for the world to give after the pass; only while OrdersHeld.
void HoldOrder(std::function<void()> order);
// Carries `effect` out now, or while OrdersHeld keeps it with the orders: what a think does to
// what the other pilots' thinks read (the fields' lanes and queues, a wreck in the world, another
// pilot's instructor) or to the run's shared output (the host's trace) then waits for the pass's
// end too, and comes in list order whatever order the pilots thought in.
void HoldOrDo(std::function<void()> effect);
// A uniform number in [0, 1) from the world's generator.
double WorldUniform();

inline constexpr double kTimerDisarmed = 1.7976931348623157e308;

// A timer on the simulation clock.
struct IntervalTimer {
  void Arm(double interval);
  void Disarm() { due = kTimerDisarmed; }
  // Fires when disarmed or due, re-arming for the interval.
  bool CheckAndRearm(double interval);
  // 1 when it fires; otherwise sleeps until the due time (at most 3 s), re-arms and gives 0.
  int Poll(double interval);

  double due = kTimerDisarmed;
};

// The simulation clock in seconds the timers read; by default the host's performance counter.
// A test installs its own.
using SecondsClock = double (*)();
void SetIntervalClock(SecondsClock clock);
double IntervalClockSeconds();

}  // namespace vrt
