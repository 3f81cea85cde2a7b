#pragma once
// The stand-in host's store of world objects: it hands out object ids of the form 0x0401xxxx and
// answers its own look-up by id, which the library checks its map against.

#include <cstdint>
#include <map>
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
  std::vector<const void*> slots_;
  uint32_t next_ = kFirstId;
};

}  // namespace drav::host
