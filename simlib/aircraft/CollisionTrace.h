// Data messages an aircraft receives: collisions with an object, blasts and bullet strikes. The
// aircraft's receiver traces each in the mission log before it hands it on.
#pragma once

#include <cstdint>

#include "simlib/core/WorldPos.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

inline constexpr int32_t kMessageCollisionObject = 91;
inline constexpr int32_t kMessageBlast = 27;
inline constexpr uint8_t kPayloadBulletStrike = 9;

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

}  // namespace vrt
