#pragma once
// A game message the host queues on one of the library's objects, and the byte layout of the data
// messages it packs: both sides read and write the payload through these offsets alone.

#include <cstdint>
#include <cstring>
#include <vector>

namespace vrt {

inline constexpr int32_t kHostDataMessage = 16;
inline constexpr int32_t kHostHitMessage = 27;

// Kinds of a data message.
inline constexpr int32_t kHostKindCollisionObject = 91;
inline constexpr int32_t kHostKindBlast = 27;

// A data payload's first byte: what the data is.
inline constexpr uint8_t kHostDataCollision = 2;
inline constexpr uint8_t kHostDataBlast = 4;
inline constexpr uint8_t kHostDataBulletStrike = 9;

// Byte offsets in a data payload. A position is three 32-bit integers (north in 1/128 m, the
// longitude word, altitude in 1/128 m), a velocity three 32-bit floats (m/s).
namespace host_payload {
inline constexpr std::size_t kCode = 0;
inline constexpr std::size_t kId = 3;  // the collision's subject, the blast's shooter
inline constexpr std::size_t kSubjectPosition = 7;
inline constexpr std::size_t kSubjectVelocity = 19;
inline constexpr std::size_t kObjectId = 47;
inline constexpr std::size_t kObjectPosition = 51;
inline constexpr std::size_t kObjectVelocity = 63;
inline constexpr std::size_t kCollisionBytes = 91;
inline constexpr std::size_t kWeaponId = 7;
inline constexpr std::size_t kBlastPosition = 11;
inline constexpr std::size_t kBlastValue = 23;
inline constexpr std::size_t kBlastBytes = 27;
// A hit message's payload: four 32-bit words (hit kind, unused, shooter id, weapon id).
inline constexpr std::size_t kHitBytes = 16;
}  // namespace host_payload

struct HostGameMessage {
  uint32_t senderId = 0;
  uint32_t receiverId = 0;
  int32_t messageClass = 0;      // 16 a data message, 27 a hit
  int32_t kind = 0;              // of a data message: 91 a collision with an object, 27 a blast
  std::vector<uint8_t> payload;  // packed in the machine's byte order; empty: none

  // A 32-bit word (or float) at `at`, when the payload holds it whole; else 0.
  template <class T>
  T Read(std::size_t at) const {
    static_assert(sizeof(T) == 4);
    T value{};
    if (at + sizeof(T) <= payload.size()) std::memcpy(&value, payload.data() + at, sizeof(T));
    return value;
  }
  // Writes a 32-bit word (or float) at `at`, growing the payload as needed.
  template <class T>
  void Write(std::size_t at, T value) {
    static_assert(sizeof(T) == 4);
    if (payload.size() < at + sizeof(T)) payload.resize(at + sizeof(T));
    std::memcpy(payload.data() + at, &value, sizeof(T));
  }
};

}  // namespace vrt
