// Visual effects by name: the look-up of the host's effect records, a free-standing effect placed
// at a position, and the table of effect slot codes by which a unit type's effect entries are
// ordered.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

// The host's effect record of that name; null for the empty name (the host is not asked) or one
// the host does not hold. `prepare` has the record made ready before it is returned.
const HostEffect* LookupEffect(KdString name, bool prepare);
// A free-standing effect at a host position; nothing when the name is not found.
void PlaceEffect(const KdString& name, const HostPosition& at);
// At the object's own position.
void PlaceEffectAt(const KdString& name, const WorldObject& object);
// The host position of an object, unrounded.
HostPosition HostPositionOf(const WorldObject& object);

// The position of a named node of the object's model (letter case ignored), in object
// coordinates, read from the unit's model file once per type and node; false when the model or
// the node is missing.
class ModelReader;
bool ModelNodePosition(const WorldObject& object, const KdString& node, ModelReader& models,
                       KdVec3& position);

// The slot group and the order within it of an effect slot code; -1 for a code not in the table.
int32_t EffectSlotGroup(int32_t code);
int32_t EffectSlotOrder(int32_t code);

}  // namespace vrt
