#include "manager/handover/GameplaySimLines.h"

#include <string>

#include "manager/handover/LineReplace.h"

namespace drav::handover {

namespace {

struct Edit {
  const char* key;
  const char* off;
  const char* on;
};

void Poke(AppContext& ctx, int blanks, const Edit& edit, bool on, int16_t firstOnly = 0) {
  Poke_Simulation_Settings(ctx, edit.key,
                           std::string(static_cast<std::size_t>(blanks), ' ') + (on ? edit.on : edit.off),
                           firstOnly);
}

}  // namespace

void PokeGunJams(AppContext& ctx, bool on) {
  Poke(ctx, 16, {"gunsJam", "gunsJam=\"n\"", "gunsJam=\"y\""}, on);
}

void PokeNeverBackDown(AppContext& ctx, bool on) {
  Poke(ctx, 24, {"neverBackDown", "neverBackDown=\"n\"", "neverBackDown=\"y\""}, on);
}

void PokeDamageAffectsSkill(AppContext& ctx, bool on) {
  Poke(ctx, 24, {"skillReducedByDamage", "skillReducedByDamage=\"n\"/>", "skillReducedByDamage=\"y\"/>"}, on);
}

void PokeEnhancedSkill(AppContext& ctx, bool on) {
  const Edit edits[] = {
      {"acePlusFactor", "acePlusFactor=\"1.25\"", "acePlusFactor=\"1.5\""},
      {"aceFactor", "aceFactor=\"1.0\"", "aceFactor=\"1.5\""},
      {"veteranFactor", "veteranFactor=\"0.9\"", "veteranFactor=\"1.0\""},
      {"noviceFactor", "noviceFactor=\"0.75\"", "noviceFactor=\"0.8\""},
  };
  for (const Edit& e : edits) Poke(ctx, 24, e, on);
}

void PokeReducedVision(AppContext& ctx, bool on) {
  const Edit edits[] = {
      {"offensiveSearchCycle_secs", "offensiveSearchCycle_secs=\"6\"", "offensiveSearchCycle_secs=\"9\""},
      {"defensiveSearchCycle_secs", "defensiveSearchCycle_secs=\"6\"", "defensiveSearchCycle_secs=\"9\""},
      {"groundSearchCycle_secs", "groundSearchCycle_secs=\"11\"", "groundSearchCycle_secs=\"15\""},
      {"maxRange_met", "maxRange_met=\"4750\"", "maxRange_met=\"3500\""},
      {"perfectRange_met", "perfectRange_met=\"1250\"", "perfectRange_met=\"800\""},
  };
  for (const Edit& e : edits) Poke(ctx, 24, e, on);
}

void PokeRandomFailures(AppContext& ctx, bool on) {
  Poke(ctx, 16,
       {"<Failure weight=\"", "<Failure weight=\"1.0\" masterdisable=\"y\">",
        "<Failure weight=\"1.0\" masterdisable=\"n\">"},
       on);
}

void PokeEngineReliability(AppContext& ctx, bool normal) {
  for (const char* engine : {"engine_one", "engine_two"}) {
    const std::string key = std::string("<FailureRule SystemID=\"") + engine + "\"";
    const std::string hours = normal ? "15" : "90";
    Poke_Simulation_Settings(ctx, key,
                             std::string(25, ' ') + key + " average_hrs=\"" + hours +
                                 "\" damageAmount_pct=\"1\" frequency_secs=\"60\" dump=\"y\"/>",
                             -1);
  }
}

void PokeAIManeuvers(AppContext& ctx, bool all) {
  const Edit edits[] = {
      {"Stall", "<Stall acePlus=\"0.5\" ace=\"0.5\" veteran=\"0.5\" novice=\"0\" substitute=\"Stagger\"/>",
       "<Stall acePlus=\"1\" ace=\"1\" veteran=\"1\" novice=\"1\"/>"},
      {"Vrille",
       "<Vrille acePlus=\"0.5\" ace=\"0.5\" veteran=\"0.1\" novice=\"0\" substitute=\"Chandelle\"/>",
       "<Vrille acePlus=\"1\" ace=\"1\" veteran=\"1\" novice=\"1\"/>"},
      {"ReverseUnder",
       "<ReverseUnder acePlus=\"0.5\" ace=\"0.5\" veteran=\"0\" novice=\"0\" substitute=\"GoRound\"/>",
       "<ReverseUnder acePlus=\"1\" ace=\"1\" veteran=\"0.5\" novice=\"0.3\" substitute=\"GoRound\"/>"},
      {"SpiralInF",
       "<SpiralInF acePlus=\"0.5\" ace=\"0.5\" veteran=\"0\" novice=\"0\" substitute=\"BoomF\"/>",
       "<SpiralInF acePlus=\"1\" ace=\"1\" veteran=\"1\" novice=\"1\"/>"},
  };
  for (const Edit& e : edits) Poke(ctx, 24, e, all);
}

}  // namespace drav::handover
