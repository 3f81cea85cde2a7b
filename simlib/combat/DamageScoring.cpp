// The overall damage stage, destruction and its report, the model's damage visuals, and the
// breaks that thresholds start.

#include <algorithm>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/combat/BreakRules.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/DamageRulesLookup.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

DestructionRecorder* recorder = nullptr;
// The last level handed to any model; one value for all objects.
int32_t lastLevel = kUnsetInt;

bool AnyPartHidden(const DamageData& dd) {
  return std::any_of(dd.systemFlags + 8, dd.systemFlags + 24, [](uint32_t word) { return word != 0; });
}

}  // namespace

void SetDestructionRecorder(DestructionRecorder* r) { recorder = r; }

void ResetDamageVisuals() { lastLevel = kUnsetInt; }

void OverallScoring(DamageData& dd, int32_t cause, int32_t value, uint32_t destroyerId, uint32_t otherId) {
  // A round's score names its shooter: what the round's box points set off next (an explosion)
  // is credited to it, as for the library's own rounds.
  if (cause == kCauseRound && destroyerId != 0) dd.lastHitById = destroyerId;
  if (!CAST::isaAircraft(dd.owner) && dd.overallDamage == kDamageStageDestroyed) {
    RefreshVisuals(dd);
    return;
  }
  int32_t stage = dd.overallDamage;
  if (stage == 0 && dd.percentPointsScored > 5) stage = 1;
  if (stage < 2 && AnyPartHidden(dd)) stage = 2;
  const DamageRulesRecord* rules = RulesOf(dd);
  if (rules == nullptr) {
    const KdString mask = dd.owner ? UnitTypeMaskToText(dd.owner->unitTypeMask) : KdString("");
    MissionLog().Write((DamageLineStart() + "\t" + Hex(OwnerId(dd)) + "\t" + OwnerTypeName(dd) + "\t" + mask +
                        "\tOverallScoring\tdamageRules == NULL")
                           .CStr());
    return;
  }
  for (const auto& rule : rules->overallDamageRules) {
    double sum = 0.0;
    int n = 0;
    for (const auto& system : rule->systems) {
      const SystemState* state = SystemStateOf(dd, system->systemID);
      if (state == nullptr) continue;
      if (system->fire != kUnsetInt && state->onFire) stage = std::max(stage, system->fire);
      sum += GetSystemDamage_frac(dd, system->systemID);
      ++n;
    }
    if (n != 0 && sum != 0.0) {
      const double average = sum / n;
      for (const auto& s : rule->stages)
        if (!(s->Threshold_pct / 100.0 > average)) stage = std::max(stage, s->OverallDamage);
    }
    if (stage == kDamageStageDestroyed) break;
  }
  dd.overallDamage = stage;
  if (stage == kDamageStageDestroyed) ReportDestroyed(dd, cause, value, destroyerId, otherId);
  RefreshVisuals(dd);
}

void Destroy(DamageData& dd, int32_t cause, int32_t value, uint32_t destroyerId, uint32_t otherId) {
  if (SimulationXML().damageRules.masterDisable.IsTrue() || dd.overallDamage == kDamageStageDestroyed) return;
  dd.overallDamage = kDamageStageDestroyed;
  ReportDestroyed(dd, cause, value, destroyerId, otherId);
  RefreshVisuals(dd);
}

void ReportDestroyed(DamageData& dd, int32_t cause, int32_t /*value*/, uint32_t destroyerId,
                     uint32_t otherId) {
  const bool again = dd.owner && (dd.owner->flags & kWorldObjectDying) != 0;
  if (dd.owner) dd.owner->flags |= kWorldObjectDying;
  if (recorder) recorder->ObjectDestroyed(cause, OwnerId(dd), destroyerId, otherId, again);
}

void RefreshVisuals(DamageData& dd) {
  if (dd.owner == nullptr) return;
  const DamageServices& services = TheDamageServices();
  if (CAST::isaAircraft(dd.owner) && services.aircraftDamageChanged)
    services.aircraftDamageChanged(*dd.owner, dd);
  ApplyDamageVisuals(*dd.owner, dd.percentPointsScored);
}

void ApplyDamageVisuals(WorldObject& object, int32_t level) {
  // The host's model learns the level through the object's damage-model notice; the part words
  // stay in the damage state, where the host reads them.
  if (level < 0 || level == lastLevel) return;
  lastLevel = level;
  if (object.model) object.OnDamageModelNotice(level);
}

// --- Breaks

namespace {

bool DestroyBoxTree(DamageData& dd, int32_t box) {
  if (dd.damageMultiplier == 0.0f) return true;
  const DamageBoxModelEntry* entry = FindBox(dd, box);
  if (entry == nullptr) return false;
  for (const BoxMapEntry& map : entry->maps)
    if (GetSystemDamage_frac(dd, map.systemID) < 1.0) SetDamageForSystem_frac(dd, map.systemID, 1.0f);
  // The loader refuses a unit whose parent links form a loop, so this walk ends.
  for (int32_t child : entry->childBoxIDs) DestroyBoxTree(dd, child);
  return true;
}

void DestroyBoxesOfSystem(DamageData& dd, int32_t systemID) {
  for (const auto& [code, box] : dd.model->boxes)
    for (const BoxMapEntry& map : box.maps)
      if (map.systemID == systemID) DestroyBoxTree(dd, code);
}

}  // namespace

void BreakSystem(DamageData& dd, int32_t systemID) {
  SystemState* state = SystemStateOf(dd, systemID);
  if (state == nullptr || state->broken) return;
  state->broken = 1;
  if (GetSystemDamage_frac(dd, systemID) < 1.0) SetDamageForSystem_frac(dd, systemID, 1.0f);
  const DamageRulesRecord* rules = RulesOf(dd);
  const BreakRuleRecord* rule = rules ? FindBreakRule(*rules, systemID) : nullptr;
  if (rule == nullptr) return;
  if (rule->destroyNeighbours.IsTrue()) DestroyBoxesOfSystem(dd, systemID);
  // The height is the settings' own, whatever the unit's rules say.
  const double minimum_met = SimulationXML().damageRules.breakRules.breakPartsMinAGL_met;
  if (rule->breakOffPart.IsTrue() && CAST::isaAircraft(dd.owner) &&
      static_cast<const Aircraft*>(dd.owner)->GetAGL_met() >
          (minimum_met == kUnsetDouble ? 0.0 : minimum_met))
    DamagePartObject::Factory(*dd.owner, rule->modelName.IsMissing() ? KdString() : rule->modelName);
  if (rule->hidePart.IsTrue()) ApplyHideRule(dd, *rule);
  if (rule->biplaneSystemID != kUnsetInt && rule->biplaneDamage_pct != kUnsetDouble &&
      GetSystemDamage_frac(dd, rule->biplaneSystemID) < 1.0)
    AddDamageToSystem_frac(dd, rule->biplaneSystemID, static_cast<float>(rule->biplaneDamage_pct / 100.0));
}

void BreakAllSystems(DamageData& dd) {
  // Ids, not entries: a break may reach any system.
  std::vector<int32_t> ids;
  for (const auto& [id, system] : dd.model->systems) ids.push_back(id);
  for (int32_t id : ids) BreakSystem(dd, id);
}

}  // namespace vrt
