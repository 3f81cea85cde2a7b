#pragma once
// The stand-in host's store of world objects: it hands out object ids of the form 0x0401xxxx and
// answers its own look-up by id, which the library checks its map against.

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace drav::host {

class HostObjectStore {
 public:
  static constexpr uint32_t kFirstId = 0x04010001;
  static constexpr uint32_t kLastId = 0x0401FFFF;

  // The next free id; 0 when every id of the range is taken.
  uint32_t NewId();
  void Added(uint32_t id, const void* object) {
    objects_[id] = object;
    SetSlot(id, object);
  }
  void Rekeyed(uint32_t newId, uint32_t oldId);
  void Removed(uint32_t id) {
    objects_.erase(id);
    SetSlot(id, nullptr);
    places_.erase(id);
  }
  // Where an object was last placed, in host units (north, longitude word, altitude); an object
  // never placed is at the origin.
  struct Place {
    int32_t north = 0;
    uint32_t longitude = 0;
    int32_t altitude = 0;
  };
  void Placed(uint32_t id, const Place& place) { places_[id] = place; }
  Place PlaceOf(uint32_t id) const {
    auto found = places_.find(id);
    return found == places_.end() ? Place{} : found->second;
  }
  // Null when no object has the id.
  const void* Find(uint32_t id) const;
  int Count() const { return static_cast<int>(objects_.size()); }
  // Every id in the store, in increasing order.
  std::vector<uint32_t> Ids() const {
    std::vector<uint32_t> ids;
    for (const auto& entry : objects_) ids.push_back(entry.first);
    return ids;
  }

 private:
  // The ids of the range are also kept in a table by their place in it: the library looks
  // objects up by id many times a step.
  void SetSlot(uint32_t id, const void* object);

  std::map<uint32_t, const void*> objects_;
  std::unordered_map<uint32_t, Place> places_;
  std::vector<const void*> slots_;
  uint32_t next_ = kFirstId;
};

}  // namespace drav::host
