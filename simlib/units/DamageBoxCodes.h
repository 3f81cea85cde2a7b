// Damage-box codes: the boxes of a unit's model that take hits. Unit data files, the damage model
// and the damage test script name them by word ("damagebox_l_wing1"); in memory they are codes.
//
// Real boxes lie between 0x10001 and 0x10046 (a few codes in that range belong to no box).
// "damagebox_canopy" and "damagebox_engine" are old names that files may still hold: they read as
// kDamageBoxCanopyObsolete and kDamageBoxEngineObsolete, which the loaders renumber to the first
// canopy and engine box.
#pragma once

#include <cstdint>

#include "simlib/core/KdString.h"
#include "simlib/core/Markers.h"

namespace vrt {

using DamageBoxCode = int32_t;

inline constexpr DamageBoxCode kDamageBoxRoot = -1;  // "@@root@@": parent of the top box
inline constexpr DamageBoxCode kDamageBoxInvalid = kBadInt;
inline constexpr DamageBoxCode kDamageBoxMissing = kUnsetInt;
inline constexpr DamageBoxCode kDamageBoxFirst = 0x10001;
inline constexpr DamageBoxCode kDamageBoxLast = 0x10046;
inline constexpr DamageBoxCode kDamageBoxCanopy0 = 0x10023;
inline constexpr DamageBoxCode kDamageBoxEngine0 = 0x1002B;
inline constexpr DamageBoxCode kDamageBoxCanopyObsolete = 0xF010023;
inline constexpr DamageBoxCode kDamageBoxEngineObsolete = 0xF01002B;

// `path` ends in the attribute name and "." ("...Box.name."). Names match ignoring letter case.
// "invalid" gives kDamageBoxInvalid and "missing" kDamageBoxMissing without a report;
// "@@root@@" gives kDamageBoxRoot; an empty text gives kDamageBoxMissing after the fatal
// "<path> not found" when required; any other text is fatal ("<path> '<name>' not valid").
DamageBoxCode DamageBoxNameToCode(const KdString& path, const KdString& name, bool required);
// "invalid" for kDamageBoxInvalid, "@@root@@" for kDamageBoxRoot, "missing" for any code that
// names no box (the unset marker too).
KdString DamageBoxCodeToName(DamageBoxCode code);

// The old codes as their current boxes; any other code unchanged.
DamageBoxCode RenumberObsoleteDamageBox(DamageBoxCode code);

// Every box name in code order, the obsolete ones last; for checks and tests that walk them.
struct DamageBoxEntry {
  DamageBoxCode code;
  const char* name;
};
const DamageBoxEntry* DamageBoxTable(int& count);

}  // namespace vrt
