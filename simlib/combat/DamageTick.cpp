// The damage tick: the damage script, random failures once a second, fire every five seconds;
// and the visual effects that Library and Fire thresholds start.

#include <cmath>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/Log.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kFireStep_secs = 5.0;

// The aircraft's flight has finished: out of the fight, or its landing is over (parked, its engine
// off). A machine standing parked wears no more, however long the mission goes on around it.
bool FlightFinished(const Aircraft& aircraft) {
  if (aircraft.outOfAction) return true;
  if (aircraft.ai == nullptr || aircraft.ai->CurrentTactic() != TACS_LAND) return false;
  const int32_t state = aircraft.ai->CurrentTacticState();
  return state == kLandingDone || state == kLandingPark;
}

}  // namespace

void DamageThink(DamageData& dd) {
  // An aircraft whose flight has finished thinks no more, and no longer fails or takes the script's
  // tests.
  const auto* aircraft = static_cast<const Aircraft*>(CAST::isaAircraft(dd.owner));
  if (aircraft == nullptr || !FlightFinished(*aircraft)) {
    RunDamageScript(dd);
    RunFailures(dd);
  }
  if (dd.totalPointsScored > 0 && OwnerTypeName(dd).FindNoCase("bridge") < 0) SpreadFire(dd);
}

void RunFailures(DamageData& dd) {
  if (!TheObjectWorld().ClockIsMultipleOf(1.0) || !CAST::isaAircraft(dd.owner) || IsGone_WO(dd.owner)) return;
  const DamageRulesRecord* rules = RulesOf(dd);
  if (rules == nullptr || SimulationXML().damageRules.failureRules.masterDisable.IsTrue() ||
      rules->failureRules.weight == 0.0)
    return;
  if (dd.failureStart.empty()) dd.failureStart.assign(rules->failureRules.rules.size(), 0.0);
  for (size_t i = 0; i < rules->failureRules.rules.size(); ++i)
    RunFailure(dd, i, rules->failureRules.weight, 1.0);
}

bool IsFailureDue(DamageData& dd, size_t index, double interval_secs) {
  const DamageRulesRecord* rules = RulesOf(dd);
  if (rules == nullptr || index >= rules->failureRules.rules.size() || index >= dd.failureStart.size())
    return false;
  const FailureRecord& rule = *rules->failureRules.rules[index];
  const DamageSystemEntry* system = FindSystem(dd, rule.systemID);
  if (system == nullptr) return false;
  const double now = TheObjectWorld().gameClock;
  if (dd.failureStart[index] == 0.0) {
    const double chance = 1.0 / (rule.average_hrs * 60.0 * 60.0 / interval_secs);
    const double u = KdRand::RandomDbl(0.0, 1.0);
    if (chance < u) return false;
    dd.failureStart[index] = now;
    KdString numbers;
    numbers.Format("\t%f", rule.average_hrs);
    MissionLog().Write((DamageLineStart() + "\tfailureStart\t" + OwnerTypeName(dd) + "\t" + Hex(OwnerId(dd)) +
                        "\t" + KdString(system->name.c_str()) + numbers)
                           .CStr());
    return true;
  }
  if (rule.frequency_secs <= 0.0) return false;
  return std::fmod(now - dd.failureStart[index], rule.frequency_secs) == 0.0;
}

void RunFailure(DamageData& dd, size_t index, double weight, double interval_secs) {
  const DamageRulesRecord* rules = RulesOf(dd);
  if (rules == nullptr || !IsFailureDue(dd, index, interval_secs)) return;
  const FailureRecord& rule = *rules->failureRules.rules[index];
  if (GetSystemDamage_frac(dd, rule.systemID) == 1.0) return;
  const DamageSystemEntry* system = FindSystem(dd, rule.systemID);
  KdString amount;
  amount.Format("\t%f", rule.damageAmount_pct / 100.0);
  MissionLog().Write((DamageLineStart() + "\t" + Hex(OwnerId(dd)) + "\tRunFailure\tAddDamageToSystem_frac\t" +
                      Hex(static_cast<uint32_t>(rule.systemID)) + "\t" + KdString(system->name.c_str()) +
                      amount)
                         .CStr());
  AddDamageToSystem_frac(dd, rule.systemID, static_cast<float>(rule.damageAmount_pct / 100.0 * weight));
  OverallScoring(dd, kCauseDamage, 0, OwnerId(dd), OwnerId(dd));
  const DamageServices& services = TheDamageServices();
  if (dd.owner && dd.owner->IsPlayer() && CAST::isaAircraft(dd.owner) && services.playerMessage)
    services.playerMessage(KdString(system->name.c_str()));
  if (rule.dump.IsTrue()) Dump(dd, false);
}

void SpreadFire(DamageData& dd) {
  const double now = TheObjectWorld().gameClock;
  const DamageRulesRecord* rules = RulesOf(dd);
  if (dd.damageMultiplier == 0.0f || dd.nextFireTime > now || rules == nullptr) return;
  dd.nextFireTime = static_cast<float>(now + kFireStep_secs);
  const double burn_secs = 60.0 / (rules->fireRules.damagePerMinute_pct / 100.0);
  const double steps = burn_secs / kFireStep_secs;
  const double fraction = kFireStep_secs / burn_secs;
  const double completion = rules->fireRules.burnToCompletion_pct;
  const double extinguish = completion >= 100.0 ? 0.0 : (1.0 - completion / 100.0) / steps;
  dd.fireDamagePoints = 0;
  for (SystemState& state : dd.systemStates) state.fireMark = 0;
  for (const auto& [id, system] : dd.model->systems) {
    SystemState& burning = dd.systemStates[static_cast<size_t>(system.stateIx)];
    if (!burning.onFire) continue;
    const double u = TheLcgRand().RandomDbl(0.0, 1.0);
    if (extinguish > u) {
      burning.onFire = 0;
      continue;
    }
    for (const auto& [code, box] : dd.model->boxes) {
      if (box.IndexOfSystem(id) < 0) continue;
      for (const BoxMapEntry& map : box.maps) {
        const DamageSystemEntry* other = FindSystem(dd, map.systemID);
        if (other == nullptr) continue;
        SystemState& state = dd.systemStates[static_cast<size_t>(other->stateIx)];
        if (state.fireMark) continue;
        state.fireMark = 1;
        AddDamageToSystem_frac(dd, map.systemID, static_cast<float>(fraction));
        dd.fireDamagePoints = static_cast<int32_t>(other->totalPoints * fraction + dd.fireDamagePoints);
      }
    }
  }
  if (dd.fireDamagePoints != 0) OverallScoring(dd, kCauseFire, 0, 0, 0);
}

void StartThresholdEffect(DamageData& dd, const DamageThreshold& threshold, int32_t systemID) {
  if (threshold.parameter.empty() || dd.owner == nullptr) return;
  dd.owner->StopEffect(systemID);
  const DamageServices& services = TheDamageServices();
  KdVec3 at{};
  if (!threshold.location.empty()) {
    if (!services.nodePosition || !services.nodePosition(*dd.owner, KdString(threshold.location.c_str()), at))
      return;
  }
  const HostEffect* effect =
      services.lookupEffect ? services.lookupEffect(KdString(threshold.parameter.c_str())) : nullptr;
  if (effect == nullptr) return;
  dd.owner->StartEffect(effect, at, systemID, 0, 0);
}

}  // namespace vrt
