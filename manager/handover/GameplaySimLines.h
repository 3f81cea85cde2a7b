#pragma once
// The simulation.xml lines behind eight gameplay choices, each written through the simulation
// line writer in a fixed order. The choice handlers and the gameplay settings reader both use them.

#include "manager/base/AppContext.h"

namespace drav::handover {

void PokeGunJams(AppContext& ctx, bool on);
void PokeNeverBackDown(AppContext& ctx, bool on);
void PokeDamageAffectsSkill(AppContext& ctx, bool on);
void PokeEnhancedSkill(AppContext& ctx, bool on);
void PokeReducedVision(AppContext& ctx, bool on);
void PokeRandomFailures(AppContext& ctx, bool on);
// Normal: 15 hours between engine failures; high reliability: 90 hours.
void PokeEngineReliability(AppContext& ctx, bool normal);
void PokeAIManeuvers(AppContext& ctx, bool all);

}  // namespace drav::handover
