#pragma once
// A host position: north and altitude in 1/128 m, longitude as a 32-bit angle on the library's
// flat map (160.44012056369715 units per metre east everywhere).

#include <cstdint>

#include "simlib/core/KdVec3.h"

namespace vrt {

inline constexpr double kLongitudeUnitsPerMetre = 160.44012056369715;
inline constexpr double kMetresPerLongitudeUnit = 0.006232854952280997;
inline constexpr double kHostUnitsPerMetre = 128.0;

// A double truncated toward zero and kept to its low 32 bits, as the host's integer conversion
// leaves a word; a value beyond any word (or not a number) never reaches an undefined conversion.
inline uint32_t TruncatedWord(double value) {
  if (!(value > -9.0e18 && value < 9.0e18)) return 0;
  return static_cast<uint32_t>(static_cast<int64_t>(value));
}

struct WorldPos {
  int32_t north = 0;
  uint32_t longitude = 0;
  int32_t altitude = 0;

  // The metre vector from this position to the other: the short way round the longitude wrap.
  KdVec3 DeltaTo_met(const WorldPos& other) const {
    const auto east = static_cast<int32_t>(other.longitude - longitude);
    const auto up =
        static_cast<int32_t>(static_cast<uint32_t>(other.altitude) - static_cast<uint32_t>(altitude));
    const auto north_ =
        static_cast<int32_t>(static_cast<uint32_t>(other.north) - static_cast<uint32_t>(north));
    return KdVec3{east * kMetresPerLongitudeUnit, up / kHostUnitsPerMetre, north_ / kHostUnitsPerMetre, 0.0};
  }
  // The longitude word read as signed, as FromMetres wrote it: west of the map's zero is negative.
  KdVec3 ToMetres() const {
    return KdVec3{static_cast<int32_t>(longitude) * kMetresPerLongitudeUnit, altitude / kHostUnitsPerMetre,
                  north / kHostUnitsPerMetre, 0.0};
  }
  // Each product truncated toward zero, as the host takes integers.
  static WorldPos FromMetres(const KdVec3& v) {
    return WorldPos{static_cast<int32_t>(TruncatedWord(v.z * kHostUnitsPerMetre)),
                    TruncatedWord(v.x * kLongitudeUnitsPerMetre),
                    static_cast<int32_t>(TruncatedWord(v.y * kHostUnitsPerMetre))};
  }
  // The position moved by an offset in metres; each sum is formed in double precision and
  // truncated toward zero.
  WorldPos AddOffset_met(const KdVec3& offset) const {
    return WorldPos{static_cast<int32_t>(TruncatedWord(north + offset.z * kHostUnitsPerMetre)),
                    TruncatedWord(longitude + offset.x * kLongitudeUnitsPerMetre),
                    static_cast<int32_t>(TruncatedWord(altitude + offset.y * kHostUnitsPerMetre))};
  }
};

}  // namespace vrt
