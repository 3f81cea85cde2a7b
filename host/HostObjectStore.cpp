#include "host/HostObjectStore.h"

namespace drav::host {

uint32_t HostObjectStore::NewId() {
  // Ids of removed objects are not reused while later ones are free, so a stale id never names a
  // newer object; after the last id the search wraps to the first free one.
  for (uint32_t tries = 0; tries <= kLastId - kFirstId; ++tries) {
    uint32_t id = next_;
    next_ = next_ == kLastId ? kFirstId : next_ + 1;
    if (objects_.count(id) == 0) return id;
  }
  return 0;
}

void HostObjectStore::Rekeyed(uint32_t newId, uint32_t oldId) {
  auto found = objects_.find(oldId);
  if (found == objects_.end()) return;
  const void* object = found->second;
  objects_.erase(found);
  SetSlot(oldId, nullptr);
  objects_[newId] = object;
  SetSlot(newId, object);
  if (auto place = places_.find(oldId); place != places_.end()) {
    const Place at = place->second;
    places_.erase(place);
    places_[newId] = at;
  }
}

void HostObjectStore::SetSlot(uint32_t id, const void* object) {
  if (id < kFirstId || id > kLastId) return;
  if (slots_.empty()) slots_.assign(kLastId - kFirstId + 1, nullptr);
  slots_[id - kFirstId] = object;
}

const void* HostObjectStore::Find(uint32_t id) const {
  if (id >= kFirstId && id <= kLastId) return slots_.empty() ? nullptr : slots_[id - kFirstId];
  auto found = objects_.find(id);
  return found == objects_.end() ? nullptr : found->second;
}

}  // namespace drav::host
