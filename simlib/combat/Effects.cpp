#include "simlib/combat/Effects.h"

#include <array>
#include <map>
#include <optional>
#include <string>

#include "simlib/combat/Damage.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/units/UnitDataRecords.h"
#include "simlib/units/UnitDefinition.h"

namespace vrt {

const HostEffect* LookupEffect(KdString name, bool prepare) {
  if (name.Equals("", kNoCase)) return nullptr;
  const DamageServices& services = TheDamageServices();
  const HostEffect* effect = services.lookupEffect ? services.lookupEffect(name) : nullptr;
  if (effect && prepare && services.prepareEffect) services.prepareEffect(*effect);
  return effect;
}

void PlaceEffect(const KdString& name, const HostPosition& at) {
  const HostEffect* effect = LookupEffect(name, false);
  if (effect == nullptr) return;
  if (const auto& place = TheDamageServices().placeEffect) place(*effect, at);
}

HostPosition HostPositionOf(const WorldObject& object) {
  return HostPosition{static_cast<double>(object.position.north),
                      static_cast<double>(object.position.longitude),
                      static_cast<double>(object.position.altitude)};
}

void PlaceEffectAt(const KdString& name, const WorldObject& object) {
  PlaceEffect(name, HostPositionOf(object));
}

bool ModelNodePosition(const WorldObject& object, const KdString& node, ModelReader& models,
                       KdVec3& position) {
  const UnitDefinition* unit = object.unitData;
  if (unit == nullptr || !unit->unitDataRecord || node.IsEmpty()) return false;
  KdString key = KdString(unit->fileName.c_str()) + "|" + node;
  key.MakeLower();
  static std::map<std::string, std::optional<KdVec3>> known;
  auto found = known.find(key.CStr());
  if (found == known.end()) {
    const KdPathParts parts(unit->unitDataRecord->filePath);
    const KdString file = unit->modelFile.empty() ? parts.name + ".m3d" : KdString(unit->modelFile.c_str());
    std::optional<KdVec3> at;
    KdMatrix4 transform;
    // The unit's own loaded model first: a clone's file name need not lie in its source's folder.
    std::shared_ptr<const UnitModel> model = unit->loadedModel;
    if (!model) model = models.Open(parts.Folder() + file);
    if (model && model->NodeTransform(node.CStr(), transform))
      at = KdVec3{transform.m[3][0], transform.m[3][1], transform.m[3][2], 0.0};
    found = known.emplace(key.CStr(), at).first;
  }
  if (!found->second) return false;
  position = *found->second;
  return true;
}

namespace {

struct Slot {
  int32_t code, group, order;
};

// Track, the jet exhausts, the engine starts, touch-downs, wheels, scrapes and the shells, in the
// order the table is built; the first entry of a code wins.
std::array<Slot, 36> BuildSlots() {
  std::array<Slot, 36> slots{};
  size_t n = 0;
  slots[n++] = {37, 0, 0};
  slots[n++] = {36, 1, 0};
  for (int32_t k = 0; k < 4; ++k) slots[n++] = {35 - k, 1, k};
  slots[n++] = {31, 2, 0};
  for (int32_t k = 0; k < 4; ++k) slots[n++] = {30 - k, 2, k};
  slots[n++] = {26, 3, 0};
  slots[n++] = {25, 3, 0};
  for (int32_t code = 24, group = 4; code >= 18; --code, ++group) slots[n++] = {code, group, 0};
  for (int32_t k = 0; k <= 15; ++k) slots[n++] = {17 - k, 11, k};
  return slots;
}

const Slot* FindSlot(int32_t code) {
  static const std::array<Slot, 36> slots = BuildSlots();
  for (const Slot& slot : slots)
    if (slot.code == code) return &slot;
  return nullptr;
}

}  // namespace

int32_t EffectSlotGroup(int32_t code) {
  const Slot* slot = FindSlot(code);
  return slot ? slot->group : -1;
}

int32_t EffectSlotOrder(int32_t code) {
  const Slot* slot = FindSlot(code);
  return slot ? slot->order : -1;
}

}  // namespace vrt
