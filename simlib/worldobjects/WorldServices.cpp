#include "simlib/worldobjects/WorldServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include <unistd.h>

#include "simlib/core/KdRand.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/units/UnitDefinition.h"

namespace vrt {

namespace {

double HostCounterSeconds() {
  HostProcess* host = Hosts().process;
  if (host == nullptr) return 0.0;
  int64_t frequency = host->PerformanceFrequency();
  return frequency > 0 ? static_cast<double>(host->PerformanceCounter()) / static_cast<double>(frequency)
                       : 0.0;
}

SecondsClock gIntervalClock = &HostCounterSeconds;

// The objects the searches find, kept from one search to the next on each thread.
struct SearchRoom {
  // ListedNear's finds with their ids; then its objects by their place in the list, with a bit
  // for each place taken.
  std::vector<std::pair<uint32_t, WorldObject*>> listedFound;
  std::vector<WorldObject*> listedByPlace;
  std::vector<uint64_t> listedPlaces;
  std::vector<WorldObject*> foundMoved;
  std::vector<WorldObject*> nearEntries;
};

SearchRoom& TheSearchRoom() {
  thread_local SearchRoom room;
  return room;
}

// Where AddObject keeps what it is given while this thread's think is held (ObjectWorld::HoldAdds).
thread_local std::vector<std::unique_ptr<WorldObject>>* heldAdds = nullptr;

}  // namespace

// ---------------------------------------------------------------------------------------------

ObjectWorld::ObjectWorld() = default;
ObjectWorld::~ObjectWorld() = default;

ObjectWorld& TheObjectWorld() { return CurrentLibraryState<ObjectWorld>(); }

uint32_t ObjectWorld::NextId() {
  if (HostObjects* host = Hosts().objects)
    if (uint32_t id = host->NewObjectId(); id != 0) return id;
  // Ids stay in the host's form 0x0401xxxx: after the last the search wraps to the first free
  // one, and with none free the world is full.
  for (uint32_t tries = 0; tries <= kLastObjectId - kFirstObjectId; ++tries) {
    const uint32_t id = nextId_;
    nextId_ = nextId_ >= kLastObjectId ? kFirstObjectId : nextId_ + 1;
    if (byId_.count(id) == 0) return id;
  }
  KdString text;
  text.Format("World: more than %u objects; no object id is free", kLastObjectId - kFirstObjectId + 1);
  MissionLog().Exception(text);
}

void ObjectWorld::SetSlot(uint32_t id, WorldObject* object) {
  if (id < kFirstObjectId || id > kLastObjectId) return;
  if (slots_.empty()) slots_.assign(kLastObjectId - kFirstObjectId + 1, nullptr);
  slots_[id - kFirstObjectId] = object;
}

WorldObject* ObjectWorld::GetObjectByID(uint32_t id) const {
  WorldObject* own = nullptr;
  if (id >= kFirstObjectId && id <= kLastObjectId) {
    own = slots_.empty() ? nullptr : slots_[id - kFirstObjectId];
  } else if (auto found = byId_.find(id); found != byId_.end()) {
    own = found->second;
  }
  if (HostObjects* host = Hosts().objects) {
    const void* hostObject = nullptr;
    if (host->FindObject(id, hostObject) && hostObject != own) {
      KdString text;
      text.Format("World::GetObjectByID(0x%08X) wo:0x%08X != go:0x%08X !!!!", id,
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(own)),
                  static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hostObject)));
      MissionLog().Exception(text);
    }
  }
  return own;
}

WorldObject* ObjectWorld::GetHeldObjectByID(uint32_t id) const {
  if (WorldObject* inPlay = GetObjectByID(id)) return inPlay;
  for (auto held = owned_.rbegin(); held != owned_.rend(); ++held)
    if ((*held)->objectId == id) return held->get();
  return nullptr;
}

WorldObject* ObjectWorld::HostGetObjectByID(uint32_t id) const {
  if (HostObjects* host = Hosts().objects) {
    const void* hostObject = nullptr;
    if (host->FindObject(id, hostObject)) {
      // The host answers with the identity the library gave it; find that object among ours.
      auto same = byId_.find(id);
      if (same != byId_.end() && same->second == hostObject) return same->second;
      for (const auto& [key, object] : byId_)
        if (object == hostObject) return object;
      return nullptr;
    }
  }
  auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

WorldObject* ObjectWorld::GetAircraftForRecord(const AirUnitRecord& record) const {
  return GetAircraftByID(static_cast<uint32_t>(record.objectId));
}

FacilityEntry* ObjectWorld::FindFacilityEntry(uint32_t facilityId) const {
  auto found = facilityEntries.find(facilityId);
  return found == facilityEntries.end() ? nullptr : found->second;
}

bool ObjectWorld::SameSideIndex(int32_t a, int32_t b) const {
  if (a < 0 || a >= kSideTableSize || b < 0 || b >= kSideTableSize) return false;
  return sideTable[a] == sideTable[b];
}

bool ObjectWorld::SameSide(const WorldObject& a, const WorldObject& b) const {
  return SameSideIndex(a.GetCountryIndex(), b.GetCountryIndex());
}

bool ObjectWorld::ClockIsMultipleOf(double period) const {
  // A think while the pilots think apart leaves the record alone: the answer is the same, and the
  // record, which every pilot fills, is no one pilot's to write.
  if (OrdersHeld()) return std::fmod(gameClock, period) == 0.0;
  if (clockTestCount_ > 0 && clockTestsAt_ != gameClock) clockTestCount_ = 0;
  if (lastClockTest_ < clockTestCount_ && clockTests_[lastClockTest_].period == period)
    return clockTests_[lastClockTest_].multiple;
  for (int i = 0; i < clockTestCount_; ++i)
    if (clockTests_[i].period == period) {
      lastClockTest_ = i;
      return clockTests_[i].multiple;
    }
  const bool multiple = std::fmod(gameClock, period) == 0.0;
  if (clockTestCount_ == 0) clockTestsAt_ = gameClock;
  if (clockTestCount_ < kClockTests) clockTests_[clockTestCount_++] = ClockTest{period, multiple};
  return multiple;
}

std::pair<WorldObject*, bool> ObjectWorld::GetPlayerObject() const {
  if (player_ != nullptr && player_->IsPlayer()) return {player_, true};
  return {nullptr, false};
}

void ObjectWorld::AddObject(WorldObject* object) {
  if (object == nullptr) return;
  if (heldAdds != nullptr && !CAST::isaStaticObject(object)) {
    heldAdds->emplace_back(object);
    return;
  }
  object->objectId = NextId();
  // A host that hands out an id in use replaces the object under it, in the table as in the map.
  if (auto taken = byId_.find(object->objectId); taken != byId_.end()) EraseInPlay(taken->second);
  byId_[object->objectId] = object;
  SetSlot(object->objectId, object);
  InsertInPlay(object);
  owned_.emplace_back(object);
  if (HostObjects* host = Hosts().objects)
    host->ObjectAdded(object->objectId, object, WorldObjectClassName(object));
  if (onObjectAdded) onObjectAdded(object);
}

void ObjectWorld::HoldAdds(std::vector<std::unique_ptr<WorldObject>>* into) { heldAdds = into; }

void ObjectWorld::AddHeld(std::vector<std::unique_ptr<WorldObject>>& held) {
  for (std::unique_ptr<WorldObject>& object : held) AddObject(object.release());
  held.clear();
}

void ObjectWorld::RemoveObject(WorldObject* object) {
  if (object == nullptr) return;
  auto found = byId_.find(object->objectId);
  if (found != byId_.end() && found->second == object) {
    byId_.erase(found);
    SetSlot(object->objectId, nullptr);
    EraseInPlay(object);
    if (HostObjects* host = Hosts().objects) host->ObjectRemoved(object->objectId);
  }
  object->flags |= kWorldObjectGone;
  if (player_ == object) player_ = nullptr;
}

void ObjectWorld::DiscardObject(WorldObject* object) {
  if (object == nullptr) return;
  RemoveObject(object);
  auto owned = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == object; });
  // The index may hold the object: it is made afresh before it is read again.
  indexStale_ = true;
  ++playChanges_;
  if (owned != owned_.end())
    owned_.erase(owned);
  else
    delete object;
}

bool ObjectWorld::AssignObjectID(uint32_t missionId, uint32_t currentId) {
  auto found = byId_.find(currentId);
  if (found == byId_.end()) {
    KdString text;
    text.Format("World::AssignObjectID: no object 0x%08X", currentId);
    MissionLog().Error(text);
    return false;
  }
  if (missionId == currentId) return true;
  if (byId_.count(missionId) != 0) {
    // Re-keying onto a taken id would lose the other object from the map.
    KdString text;
    text.Format("World::AssignObjectID: id %u already in use", missionId);
    MissionLog().Error(text);
    return false;
  }
  WorldObject* object = found->second;
  byId_.erase(found);
  SetSlot(currentId, nullptr);
  EraseInPlay(object);
  object->objectId = missionId;
  byId_[missionId] = object;
  SetSlot(missionId, object);
  InsertInPlay(object);
  if (HostObjects* host = Hosts().objects) host->ObjectRekeyed(missionId, currentId);
  return true;
}

namespace {

WorldPos PositionAt(const HostGameMessage& message, std::size_t at) {
  return WorldPos{message.Read<int32_t>(at), message.Read<uint32_t>(at + 4), message.Read<int32_t>(at + 8)};
}

void VelocityAt(const HostGameMessage& message, std::size_t at, float (&velocity)[3]) {
  for (std::size_t i = 0; i < 3; ++i) velocity[i] = message.Read<float>(at + 4 * i);
}

}  // namespace

GameAtom GameAtomFromHost(const HostGameMessage& message) {
  namespace at = host_payload;
  GameAtom atom;
  atom.senderId = message.senderId;
  atom.receiverId = message.receiverId;
  atom.messageClass = message.messageClass;
  atom.kind = message.kind;
  if (message.payload.empty()) return atom;
  if (message.messageClass == kHitMessage) {
    auto hit = std::make_unique<HitPayload>();
    for (std::size_t i = 0; i < 4; ++i) hit->words[i] = message.Read<int32_t>(4 * i);
    atom.payload = std::move(hit);
    return atom;
  }
  if (message.messageClass != kDataMessage) return atom;
  std::unique_ptr<ObjectDataPayload> data;
  if (message.kind == kMessageCollisionObject) {
    auto collision = std::make_unique<CollisionObjectPayload>();
    collision->pos_subject = PositionAt(message, at::kSubjectPosition);
    VelocityAt(message, at::kSubjectVelocity, collision->vel_subject);
    collision->ID_object = message.Read<uint32_t>(at::kObjectId);
    collision->pos_object = PositionAt(message, at::kObjectPosition);
    VelocityAt(message, at::kObjectVelocity, collision->vel_object);
    data = std::move(collision);
  } else if (message.kind == kMessageBlast) {
    auto blast = std::make_unique<BlastPayload>();
    blast->ID_weapon_0007 = message.Read<uint32_t>(at::kWeaponId);
    blast->pos_blast = PositionAt(message, at::kBlastPosition);
    blast->blast_0017 = message.Read<int32_t>(at::kBlastValue);
    data = std::move(blast);
  } else {
    data = std::make_unique<ObjectDataPayload>();
  }
  data->code = message.payload[at::kCode];
  data->id_0003 = message.Read<uint32_t>(at::kId);
  atom.payload = std::move(data);
  return atom;
}

void ObjectWorld::DispatchGameAtoms() {
  if (HostObjects* host = Hosts().objects)
    for (HostGameMessage queued; host->TakeGameMessage(queued); queued = HostGameMessage{})
      gameAtoms.push_back(GameAtomFromHost(queued));
  // A receiver may queue further messages while one is delivered: the count is read each time.
  for (size_t i = 0; i < gameAtoms.size(); ++i) {
    GameAtom message = std::move(gameAtoms[i]);
    DeliverGameAtom(message);
  }
  gameAtoms.clear();
  gameAtoms.shrink_to_fit();
}

void ObjectWorld::DeliverGameAtom(GameAtom& message) {
  if (onGameMessage) onGameMessage(message);
  if (message.messageClass == kDataMessage)
    if (WorldObject* receiver = HostGetObjectByID(message.receiverId)) receiver->ReceiveMessage(message);
}

void ObjectWorld::DeliverHit(int32_t hitKind, uint32_t victimId, uint32_t shooterId, uint32_t weaponId) {
  GameAtom message;
  message.senderId = victimId;
  message.messageClass = kHitMessage;
  auto hit = std::make_unique<HitPayload>();
  hit->words[0] = hitKind;
  hit->words[2] = static_cast<int32_t>(shooterId);
  hit->words[3] = static_cast<int32_t>(weaponId);
  message.payload = std::move(hit);
  DeliverGameAtom(message);
}

void ObjectWorld::InsertInPlay(WorldObject* object) {
  ++playChanges_;
  object->inPlayWorld = this;
  NoteMoved(*object);
  // Ids are mostly handed out rising: the new one usually goes at the end.
  const uint32_t id = object->objectId;
  if (inPlay_.empty() || inPlay_.back()->objectId < id) {
    inPlay_.push_back(object);
    return;
  }
  inPlay_.insert(std::lower_bound(inPlay_.begin(), inPlay_.end(), id,
                                  [](const WorldObject* o, uint32_t key) { return o->objectId < key; }),
                 object);
}

void ObjectWorld::EraseInPlay(WorldObject* object) {
  auto found = std::lower_bound(inPlay_.begin(), inPlay_.end(), object->objectId,
                                [](const WorldObject* o, uint32_t key) { return o->objectId < key; });
  if (found != inPlay_.end() && *found == object) {
    inPlay_.erase(found);
    ++playChanges_;
    object->inPlayWorld = nullptr;
    if (!indexStale_) PassOverIndexed(*object);
  }
}

void ObjectWorld::NoteMoved(WorldObject& object) const {
  // A stale index is made afresh from the objects in play before it is read.
  if (indexStale_ || object.indexMark == indexGeneration_) return;
  object.indexMark = indexGeneration_;
  movedSinceIndex_.push_back(&object);
  PassOverIndexed(object);
}

void ObjectWorld::PassOverIndexed(const WorldObject& object) const {
  // A slot left from an older index holds another object, or none.
  const uint32_t slot = object.indexSlot;
  if (slot < indexByRow_.size() && indexByRow_[slot].object == &object) indexByRow_[slot].passedOver = true;
}

bool ObjectWorld::IndexDue() const {
  return movedSinceIndex_.size() > inPlay_.size() / 2 || movedReads_ > 2 * inPlay_.size() + 64;
}

void ObjectWorld::RefreshIndexIfDue() const {
  if (indexStale_ || (!indexHeld_ && IndexDue())) RefreshIndex();
  movedReads_.fetch_add(movedSinceIndex_.size(), std::memory_order_relaxed);
}

void ObjectWorld::HoldIndex() const {
  if (indexStale_ || IndexDue()) RefreshIndex();
  indexHeld_ = true;
}

void ObjectWorld::RefreshIndex() const {
  ++indexGeneration_;
  indexStale_ = false;
  movedReads_ = 0;
  index_.clear();
  movedSinceIndex_.clear();
  largestRadius_met_ = 0.0;
  for (WorldObject* object : inPlay_) {
    const double radius = object->unitData ? object->unitData->modelRadius_met : 0.0;
    if (!std::isfinite(radius)) {
      // Read as it stands at every search, as a moved object is.
      object->indexMark = indexGeneration_;
      movedSinceIndex_.push_back(object);
      continue;
    }
    const KdVec3 p = object->GetPosition_met();
    index_.push_back(IndexEntry{p.x, p.y, p.z, object});
    largestRadius_met_ = std::max(largestRadius_met_, radius);
  }
  const auto entry = [](WorldObject* object) {
    const KdVec3 p = object->GetPosition_met();
    return RowEntry{std::floor(p.z / kIndexRow_met),
                    p.x,
                    p.y,
                    p.z,
                    object,
                    object->unitData ? object->unitData->modelRadius_met : 0.0f,
                    object->objectId,
                    false};
  };
  const auto before = [](const RowEntry& a, const RowEntry& b) {
    return a.row != b.row ? a.row < b.row : a.x < b.x;
  };
  // With no object taken into play or out of it since the rows were made, and none whose radius
  // has left the index, the rows hold the same objects: each is read afresh in the rows' order,
  // which a step's moves hardly change, and the few out of place are moved in.
  bool same = rowsMadeAtChange_ == playChanges_ && indexByRow_.size() == index_.size();
  for (size_t i = 0; same && i < indexByRow_.size(); ++i) {
    const WorldObject& object = *indexByRow_[i].object;
    same = std::isfinite(object.unitData ? object.unitData->modelRadius_met : 0.0);
  }
  if (same) {
    for (RowEntry& e : indexByRow_) e = entry(e.object);
    // Many far out of place (objects set down elsewhere) are sorted whole.
    size_t shifts = 0;
    const size_t most = 8 * indexByRow_.size() + 64;
    for (size_t i = 1; i < indexByRow_.size() && shifts <= most; ++i) {
      if (!before(indexByRow_[i], indexByRow_[i - 1])) continue;
      const RowEntry e = indexByRow_[i];
      size_t k = i;
      for (; k > 0 && before(e, indexByRow_[k - 1]); --k) indexByRow_[k] = indexByRow_[k - 1];
      indexByRow_[k] = e;
      shifts += i - k;
    }
    if (shifts > most) std::sort(indexByRow_.begin(), indexByRow_.end(), before);
  } else {
    indexByRow_.clear();
    for (const IndexEntry& e : index_) indexByRow_.push_back(entry(e.object));
    std::sort(indexByRow_.begin(), indexByRow_.end(), before);
  }
  rowsMadeAtChange_ = playChanges_;
  indexRows_.clear();
  for (size_t i = 0; i < indexByRow_.size(); ++i) {
    indexByRow_[i].object->indexSlot = static_cast<uint32_t>(i);
    const double row = indexByRow_[i].row;
    if (indexRows_.empty() || indexRows_.back().row != row) indexRows_.push_back(IndexRow{row, i});
  }
}

void ObjectWorld::ObjectsInRadius(const KdVec3& position, double radius,
                                  std::vector<WorldObject*>& found) const {
  found.clear();
  RefreshIndexIfDue();
  // The test of the walk, on the same differences.
  const bool screen = radius >= 1e-100 && radius < std::numeric_limits<double>::infinity();
  const double beyond = radius * (1.0 + 1e-9);
  const auto within = [&](const KdVec3& there) {
    if (screen && (std::fabs(there.x - position.x) > beyond || std::fabs(there.z - position.z) > beyond ||
                   std::fabs(there.y - position.y) > beyond))
      return false;
    return there.DistanceTo(position) <= radius;
  };
  // The index in id order, its entries read first and their objects only when near; then the
  // moved objects where they now are, merged in by id.
  SearchRoom& room = TheSearchRoom();
  std::vector<WorldObject*>& foundMoved = room.foundMoved;
  std::vector<WorldObject*>& nearEntries = room.nearEntries;
  foundMoved.clear();
  for (WorldObject* object : movedSinceIndex_)
    if (object->inPlayWorld == this && within(object->GetPosition_met())) foundMoved.push_back(object);
  std::sort(foundMoved.begin(), foundMoved.end(),
            [](const WorldObject* a, const WorldObject* b) { return a->objectId < b->objectId; });
  // The entries within first, by the same test taken without a branch apiece: along the ids, a
  // crowded sky's entries fall within or beyond at random. Then each object's words are asked of
  // the memory, so that the search waits for hundreds of objects together rather than one at a time.
  if (nearEntries.size() < index_.size()) nearEntries.resize(index_.size());
  size_t nearCount = 0;
  for (const IndexEntry& e : index_) {
    const KdVec3 there{e.x, e.y, e.z, 0.0};
    const bool off =
        screen & ((std::fabs(there.x - position.x) > beyond) | (std::fabs(there.z - position.z) > beyond) |
                  (std::fabs(there.y - position.y) > beyond));
    nearEntries[nearCount] = e.object;
    nearCount += !off & (there.DistanceTo(position) <= radius);
  }
  for (size_t i = 0; i < nearCount; ++i) __builtin_prefetch(&nearEntries[i]->inPlayWorld);
  auto moved = foundMoved.begin();
  for (size_t i = 0; i < nearCount; ++i) {
    WorldObject* object = nearEntries[i];
    if (object->indexMark == indexGeneration_ || object->inPlayWorld != this) continue;
    for (; moved != foundMoved.end() && (*moved)->objectId < object->objectId; ++moved)
      found.push_back(*moved);
    found.push_back(object);
  }
  found.insert(found.end(), moved, foundMoved.end());
}

template <class Near>
bool ObjectWorld::FindNear(const WorldObject& object, double gap, Near near, bool& told) const {
  const double own = object.unitData ? object.unitData->modelRadius_met : 0.0;
  told = gap < std::numeric_limits<double>::infinity() && std::isfinite(own);
  if (!told) return false;
  RefreshIndexIfDue();
  const KdVec3 at = object.GetPosition_met();
  for (WorldObject* other : movedSinceIndex_)
    if (other->inPlayWorld == this && other != &object && !(object.SurfaceDistanceTo(*other) > gap) &&
        near(*other, other->objectId))
      return true;
  // Any object within the gap of the surface has its centre within this reach east or west.
  const double reach = (gap + own + largestRadius_met_) * (1.0 + 1e-9) + 1.0;
  // And so in the rows that reach spans north-south.
  const double x = at.x;
  const double lastRow = std::floor((at.z + reach) / kIndexRow_met);
  auto row =
      std::lower_bound(indexRows_.begin(), indexRows_.end(), std::floor((at.z - reach) / kIndexRow_met),
                       [](const IndexRow& r, double south) { return r.row < south; });
  for (; row != indexRows_.end() && row->row <= lastRow; ++row) {
    const auto rowEnd = row + 1 == indexRows_.end()
                            ? indexByRow_.end()
                            : indexByRow_.begin() + static_cast<std::ptrdiff_t>(row[1].first);
    auto e = std::lower_bound(indexByRow_.begin() + static_cast<std::ptrdiff_t>(row->first), rowEnd,
                              x - reach, [](const RowEntry& entry, double west) { return entry.x < west; });
    for (; e != rowEnd && e->x <= x + reach; ++e) {
      // And within it north-south and up-down; then the surface distance as the object's own test
      // forms it, from where the entry says the object stands (one moved since was read above).
      if (std::fabs(e->z - at.z) > reach || std::fabs(e->y - at.y) > reach || e->passedOver ||
          e->object == &object)
        continue;
      const double radii = own + static_cast<double>(e->radius_met);
      if (!(at.DistanceTo(KdVec3{e->x, e->y, e->z, 0.0}) - radii > gap) && near(*e->object, e->id))
        return true;
    }
  }
  return false;
}

bool ObjectWorld::AnyObjectNear(const WorldObject& object, double gap) const {
  bool told = false;
  return FindNear(
             object, gap, [](const WorldObject&, uint32_t) { return true; }, told) ||
         !told;
}

bool ObjectWorld::IdsNear(const WorldObject& object, double gap, std::vector<uint32_t>& ids) const {
  ids.clear();
  bool told = false;
  FindNear(
      object, gap,
      [&ids](const WorldObject&, uint32_t id) {
        ids.push_back(id);
        return false;
      },
      told);
  std::sort(ids.begin(), ids.end());
  return told;
}

bool ObjectWorld::ListedNear(const WorldObject& object, double gap, const NeighbourIds& list,
                             std::vector<WorldObject*>& found) const {
  found.clear();
  // Each object found goes to its places in the list, and the places taken are read back in
  // increasing order: the list's order without a sort.
  SearchRoom& room = TheSearchRoom();
  std::vector<std::pair<uint32_t, WorldObject*>>& listedFound = room.listedFound;
  std::vector<WorldObject*>& listedByPlace = room.listedByPlace;
  std::vector<uint64_t>& listedPlaces = room.listedPlaces;
  if (listedByPlace.size() < list.size()) listedByPlace.resize(list.size());
  listedPlaces.assign((list.size() + 63) / 64, 0);
  // The objects found first, with the words that place each asked for as found.
  listedFound.clear();
  bool told = false;
  FindNear(
      object, gap,
      [&](WorldObject& other, uint32_t id) {
        list.PrefetchPlace(id);
        // The caller reads each object found, its type, unit and motion: asked of the memory
        // together here, a check over a crowded sky's records waits for them once.
        __builtin_prefetch(&other.classTag);
        __builtin_prefetch(&other.speed);
        listedFound.emplace_back(id, &other);
        return false;
      },
      told);
  if (!told) return false;
  for (const auto& [id, other] : listedFound)
    list.ForEachPlace(id, [&, other = other](uint32_t place) {
      listedByPlace[place] = other;
      listedPlaces[place / 64] |= uint64_t{1} << (place % 64);
    });
  for (size_t word = 0; word < listedPlaces.size(); ++word)
    for (uint64_t bits = listedPlaces[word]; bits != 0; bits &= bits - 1)
      found.push_back(listedByPlace[word * 64 + static_cast<size_t>(__builtin_ctzll(bits))]);
  return true;
}

void ObjectWorld::ForEachObjectInRadius(const KdVec3& position, double radius, RadiusCallback callback,
                                        void* context, int32_t kind) const {
  if (callback == nullptr) return;
  // A callback may add or remove objects: walk a copy of the objects in play now.
  std::vector<WorldObject*> inPlay(inPlay_);
  // An object farther than the radius along one axis is farther in all: that test, on the
  // axis differences formed as the distance forms them, passes over most objects before the
  // square root. The margin keeps it clear of the distance's rounding; a tiny radius (where
  // squares underflow) or one that is not a number always takes the whole test.
  const bool screen = radius >= 1e-100 && radius < std::numeric_limits<double>::infinity();
  const double beyond = radius * (1.0 + 1e-9);
  for (WorldObject* object : inPlay) {
    const KdVec3 there = object->GetPosition_met();
    if (screen && (std::fabs(there.x - position.x) > beyond || std::fabs(there.z - position.z) > beyond ||
                   std::fabs(there.y - position.y) > beyond))
      continue;
    if (there.DistanceTo(position) <= radius) callback(object, context, kind);
  }
}

void PrepareObjectsInRadius(const KdVec3& position, double radius) {
  if (HostObjects* host = Hosts().objects) {
    HostPosition p = MetresToHostPosition(position);
    host->PrepareObjectsInRadius(p.north, p.longitude, p.altitude, radius);
  }
}

void ObjectWorld::Reset() {
  for (const auto& [id, object] : byId_)
    if (HostObjects* host = Hosts().objects) host->ObjectRemoved(id);
  byId_.clear();
  inPlay_.clear();
  slots_.clear();
  owned_.clear();
  index_.clear();
  indexByRow_.clear();
  indexRows_.clear();
  ++playChanges_;
  movedSinceIndex_.clear();
  indexStale_ = true;
  indexHeld_ = false;
  facilityEntries.clear();
  gameAtoms.clear();
  player_ = nullptr;
  nextId_ = kFirstObjectId;
  ++resets_;
  timeCounter = 0;
  gameClock = 0.0;
  std::fill(std::begin(sideTable), std::end(sideTable), 0);
}

// ---------------------------------------------------------------------------------------------

bool ReadProcessVirtualMemory(double& bytes) {
  std::FILE* file = std::fopen("/proc/self/statm", "r");
  if (file == nullptr) return false;
  unsigned long pages = 0;
  bool read = std::fscanf(file, "%lu", &pages) == 1;
  std::fclose(file);
  if (!read) return false;
  bytes = static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE));
  return true;
}

void WorldStats::Update() {
  double now = IntervalClockSeconds();
  if (!(now - lastLine > 10.0)) return;
  lastLine = now;
  HostWindow* host = Hosts().window;
  textureMemory_megs = host ? static_cast<double>(host->AvailableTextureMemory()) / 1024.0 / 1024.0 : 0.0;
  double bytes = 0.0;
  if (processMemory && processMemory(bytes)) virtualMemory_megs = bytes / 1024.0 / 1024.0;
  KdString line;
  line.Format("\t%f\tfps\t%f\tgpuMemAvail_megs\t%f\tvirtMemUsed_megs\t%d", TheObjectWorld().gameClock,
              frameRate, textureMemory_megs, static_cast<int>(virtualMemory_megs));
  MissionLog().Write(line.CStr());
}

// ---------------------------------------------------------------------------------------------

void LcgRand::Seed(int32_t value) {
  seed = value;
  seeded = 1;
}

void LcgRand::SeedOnce(int32_t value) {
  if (!seeded) Seed(value);
}

void LcgRand::SeedFromClock() {
  HostProcess* host = Hosts().process;
  Seed(host ? static_cast<int32_t>(static_cast<uint32_t>(host->PerformanceCounter())) : 0);
}

void LcgRand::SeedFromWorld() {
  if (!seeded) Seed(static_cast<int32_t>(TheObjectWorld().timeCounter));
}

int32_t LcgRand::Next() {
  seed = static_cast<int32_t>(static_cast<uint32_t>(seed) * 214013u + 2531011u);
  return (seed >> 10) & 0x7FFF;
}

int32_t LcgRand::RandomInt(int32_t a, int32_t b) {
  int64_t r = Next();
  return static_cast<int32_t>(a + (((static_cast<int64_t>(b) - a + 1) * r) >> 15));
}

namespace {

struct WorldRandom : LcgRand {};

thread_local PilotDraws* currentPilotDraws = nullptr;
thread_local HeldOrders* heldOrders = nullptr;

// Spreads the bits of one word over all of it, so that neighbouring ids give unrelated seeds.
uint32_t MixBits(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

int32_t StreamSeed(int32_t drawn, uint32_t shared, uint32_t objectId, uint32_t stream) {
  const uint32_t world = MixBits(static_cast<uint32_t>(drawn) ^ 0x9E3779B9u) ^ MixBits(shared ^ 0x85EBCA6Bu);
  return static_cast<int32_t>(MixBits(world ^ MixBits(objectId * 3u + stream)));
}

}  // namespace

LcgRand& TheLcgRand() {
  if (PilotDraws* draws = currentPilotDraws) return draws->world;
  return CurrentLibraryState<WorldRandom>();
}

void SeedPilotDraws(PilotDraws& draws, uint32_t objectId) {
  if (draws.seeded) return;
  // The whole state, not the 15 bits a draw gives: pilots seeded at one step differ by their ids.
  LcgRand& world = CurrentLibraryState<WorldRandom>();
  world.Next();
  const int32_t drawn = world.seed;
  // The world's generator starts each mission alike; the library's shared one is seeded from the
  // clock at start-up, so that a mission flown at another time draws its pilots afresh. Its seed
  // is taken, not a draw of it: the draws made since (the damage, the guns, the missions flown
  // before in the process) would give the same mission other pilots.
  const int64_t seeded = KdRand::SeededState();
  const auto shared =
      static_cast<uint32_t>(static_cast<uint64_t>(seeded) ^ (static_cast<uint64_t>(seeded) >> 32));
  draws.world.Seed(StreamSeed(drawn, shared, objectId, 0));
  draws.aimError.Seed(StreamSeed(drawn, shared, objectId, 1));
  draws.burst.Seed(StreamSeed(drawn, shared, objectId, 2));
  draws.jam.Seed(StreamSeed(drawn, shared, objectId, 3));
  draws.seeded = true;
}

PilotDrawScope::PilotDrawScope(PilotDraws& draws, uint32_t objectId) : outer_(currentPilotDraws) {
  SeedPilotDraws(draws, objectId);
  currentPilotDraws = &draws;
}

PilotDrawScope::~PilotDrawScope() { currentPilotDraws = outer_; }

PilotDraws* CurrentPilotDraws() { return currentPilotDraws; }

OrderHoldScope::OrderHoldScope(HeldOrders& into) : outer_(heldOrders) { heldOrders = &into; }

OrderHoldScope::~OrderHoldScope() { heldOrders = outer_; }

bool OrdersHeld() { return heldOrders != nullptr; }

void HoldOrder(std::function<void()> order) {
  if (heldOrders == nullptr) MissionLog().Exception("HoldOrder: no hold is set");
  heldOrders->push_back(std::move(order));
}

void HoldOrDo(std::function<void()> effect) {
  if (heldOrders != nullptr)
    heldOrders->push_back(std::move(effect));
  else
    effect();
}

double WorldUniform() { return TheLcgRand().Next() / 32768.0; }

double LcgRand::RandomDbl(double a, double b) {
  int32_t r = Next();
  return a + r * (b - a) / 32767.0;
}

// ---------------------------------------------------------------------------------------------

void SetIntervalClock(SecondsClock clock) { gIntervalClock = clock ? clock : &HostCounterSeconds; }
double IntervalClockSeconds() { return gIntervalClock(); }

void IntervalTimer::Arm(double interval) { due = IntervalClockSeconds() + interval; }

bool IntervalTimer::CheckAndRearm(double interval) {
  double now = IntervalClockSeconds();
  if (due != kTimerDisarmed && now < due) return false;
  due = now + interval;
  return true;
}

int IntervalTimer::Poll(double interval) {
  if (CheckAndRearm(interval)) return 1;
  double now = IntervalClockSeconds();
  double wait = std::min(due - now, 3.0);
  if (wait >= 0.0)
    if (HostProcess* host = Hosts().process) host->WaitSeconds(std::trunc(wait * 1000.0) / 1000.0);
  due = IntervalClockSeconds() + interval;
  return 0;
}

}  // namespace vrt
