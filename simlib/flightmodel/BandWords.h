// The band words of the autopilot file: altitude, speed and weight band of a record. Code 0 is
// the unset word; in a band lookup a 0 in the query matches every word.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"

namespace vrt {

enum VavAltitudeWord : int32_t { vavMissingAlt = 0, vavLowAlt = 1, vavMidAlt = 2, vavHighAlt = 3 };

enum VavSpeedWord : int32_t {
  vavMissingSpeed = 0,
  vavSlowSpeed = 1,
  vavMidSpeed = 2,
  vavFastSpeed = 3,
  vavDive15Speed = 4,
  vavDive30Speed = 5,
  vavDive45Speed = 6,
  vavDive60Speed = 7,
  vavDive75Speed = 8
};

enum VavWeightWord : int32_t { vavMissingWt = 0, vavLightWt = 1, vavHeavyWt = 2 };

// Word texts; any code outside the table gives the missing text ("MissingAlt", ...).
KdString VavAltWordToText(int32_t word);
KdString VavSpeedWordToText(int32_t word);
KdString VavWeightWordToText(int32_t word);

// Text to code. `path` leads every message (the record path, the attribute name and "."). An
// empty text is fatal "<path> not found" when required and gives 0; the missing text gives 0
// without a message; any other unknown text is fatal "<path> '<text>' not valid". Words match
// ignoring letter case.
int32_t VavAltWordFromText(const KdString& path, const KdString& text, bool required);
int32_t VavSpeedWordFromText(const KdString& path, const KdString& text, bool required);
int32_t VavWeightWordFromText(const KdString& path, const KdString& text, bool required);

// The same words in the form the record fields take: the unset word 0 is never written, since a
// record leaves an unset word out of its element.
int32_t AltWordFieldFromText(const KdString& path, const KdString& text, bool required);
KdString AltWordFieldToText(int32_t word);
int32_t SpeedWordFieldFromText(const KdString& path, const KdString& text, bool required);
KdString SpeedWordFieldToText(int32_t word);
int32_t WeightWordFieldFromText(const KdString& path, const KdString& text, bool required);
KdString WeightWordFieldToText(int32_t word);

}  // namespace vrt
