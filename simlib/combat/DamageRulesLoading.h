// The damage rules of a unit type whose model carries none yet: found once per type, in the
// type's own .xdp below the current folder (by the type's category), completed part by part from
// simulation.xml's rules, with one log line saying what came from where.
//
// A unit document is read once: a path the unit-data master list already loaded (any letter
// case) reuses that document's rules, and a file read here is kept for the whole run.
#pragma once

#include "simlib/core/KdString.h"
#include "simlib/worldobjects/WorldObject.h"

namespace vrt {

class UnitDefinition;

// True when the type's rules are attached, now or before. The look-up runs once per type.
bool LoadDamageRules(DamageData& dd);
// Attaches the rules of the unit document at `path` to the type's model.
void LoadUnitDamageRules(UnitDefinition& type, const KdString& path);
// Forgets the documents read here (tests).
void ForgetLoadedDamageRules();

}  // namespace vrt
