// Whether a crew sees another aircraft: the chance from where the target lies against the
// pilot's and the observer's sight lines, its range and size, the pilot's skill, the clouds
// between them and the time of day; and the search of the nearby enemy flights that rolls
// against it.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/core/KdVec3.h"

namespace vrt {

class Aircraft;
class AirFormationRecord;
class VisionRecord;
class WorldObject;

namespace fight {

struct SightingInputs {
  KdVec3 bodyOffset;  // the target in the searcher's axes: right, up, forward
  double range_met = 0.0;
  int32_t crewSeats = 1;
  double targetRadius_met = 7.5;
  int32_t skill = 2;
  bool hasWeather = false;
  double cloudDensity = 0.0;
  int32_t hour = 12, minute = 0, month = 6;
};

struct SightingTerms {
  double crew = 0, weather = 0, range = 0, timeOfDay = 0, chance = 0;
};

SightingTerms SightingChance(const SightingInputs& in, const VisionRecord& vision);
// The far-range factor of a skill: novice, veteran, or ace for any other code.
double SkillSightFactor(int32_t skill, const VisionRecord& vision);

// The chance that the searcher's crew sees the target now, in 0..1.
double CalcSightingChance_frac(const Aircraft& searcher, const WorldObject& target);

// The nearest enemy flight of the searcher's nearby flights that passes the type or squad
// filter, the range and speed tests and the sighting roll; null when none.
AirFormationRecord* SearchNearestTarget(const KdString& filter, Aircraft& searcher, double range_met,
                                        double sightFactor);

// The unit type mask a filter text names (0x3FF for an empty filter, 0 when it names no type:
// the text is then a squadron name).
uint32_t TypeMaskOfFilter(const KdString& filter);

}  // namespace fight
}  // namespace vrt
