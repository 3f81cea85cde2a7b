// Points on systems and boxes, and the level rises that cross thresholds.

#include <algorithm>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/combat/Damage.h"
#include "simlib/config/DamageRulesLookup.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/host/HostInterface.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

DamageServices& TheDamageServices() { return CurrentLibraryState<DamageServices>(); }

KdString Hex(uint32_t value) {
  KdString text;
  text.Format("0x%08X", value);
  return text;
}

KdString DamageLineStart() {
  KdString text;
  text.Format("\t%f", TheObjectWorld().gameClock);
  return text;
}

KdString OwnerTypeName(const DamageData& dd) {
  return KdString(dd.owner && dd.owner->unitData ? dd.owner->unitData->fileName.c_str() : "");
}

uint32_t OwnerId(const DamageData& dd) { return dd.owner ? dd.owner->objectId : 0; }

const DamageSystemEntry* FindSystem(const DamageData& dd, int32_t systemID) {
  return dd.model ? dd.model->FindSystem(systemID) : nullptr;
}

const DamageBoxModelEntry* FindBox(const DamageData& dd, int32_t boxCode) {
  return dd.model ? dd.model->FindBox(boxCode) : nullptr;
}

SystemState* SystemStateOf(DamageData& dd, int32_t systemID) {
  const DamageSystemEntry* entry = FindSystem(dd, systemID);
  if (entry == nullptr || static_cast<size_t>(entry->stateIx) >= dd.systemStates.size()) return nullptr;
  return &dd.systemStates[static_cast<size_t>(entry->stateIx)];
}

double GetSystemDamage_frac(const DamageData& dd, int32_t systemID) {
  const DamageSystemEntry* entry = FindSystem(dd, systemID);
  if (entry == nullptr || entry->totalPoints <= 0) return 0.0;
  return static_cast<double>(dd.systemStates[static_cast<size_t>(entry->stateIx)].pointsScored) /
         entry->totalPoints;
}

DamageRulesRecord* RulesOf(const DamageData& dd) { return dd.model ? dd.model->damageRules : nullptr; }

namespace {

bool DamageDisabled() { return SimulationXML().damageRules.masterDisable.IsTrue(); }

// The level the raw points give: through the system's damage ramp for an aircraft.
double RampedLevel(const DamageData& dd, int32_t systemID, const DamageSystemEntry& system, double raw) {
  DamageRulesRecord* rules = RulesOf(dd);
  if (rules == nullptr || !CAST::isaAircraft(dd.owner) || system.totalPoints <= 0) return raw;
  DamageRampRecord* ramp = FindDamageRamp(*rules, systemID);
  if (ramp == nullptr || ramp->points.IsEmpty()) return raw;
  const double rawPct = 100.0 * raw / system.totalPoints;
  return raw * InterpTable(rawPct, ramp->points) / 100.0;
}

}  // namespace

int32_t AddDamageToSystem_pts(DamageData& dd, int32_t systemID, int32_t points) {
  if (DamageDisabled()) return 0;
  if (dd.damageMultiplier == 0.0f) return 1;
  if (points == 0) return 0;
  const DamageSystemEntry* system = FindSystem(dd, systemID);
  if (system == nullptr) {
    KdString line = DamageLineStart() + "\tAddDamageToSystem_pts\t" + Hex(OwnerId(dd)) + "\t" +
                    OwnerTypeName(dd) + "\t" + DamageSystemToName(systemID);
    KdString numbers;
    numbers.Format("\t%d\t%f\tsystem == NULL", points, static_cast<double>(dd.damageMultiplier));
    MissionLog().Write((line + numbers).CStr());
    return points;
  }
  double& raw = dd.rawPoints[static_cast<size_t>(system->stateIx)];
  if (system->totalPoints <= raw) return points;
  int32_t remaining = points;
  for (const auto& [code, box] : dd.model->boxes) {
    std::vector<int32_t>& absorbed = dd.boxStates[static_cast<size_t>(box.boxScoresIx)].absorbed;
    for (size_t i = 0; i < box.maps.size(); ++i) {
      const BoxMapEntry& entry = box.maps[i];
      if (entry.systemID != systemID || absorbed[i] >= entry.points) continue;
      const int32_t taken = std::min(entry.points - absorbed[i], remaining);
      absorbed[i] += taken;
      raw += taken;
      remaining -= taken;
      double level = RampedLevel(dd, systemID, *system, raw);
      if (level > 0.0 && level <= 1.0) level = 1.0;
      if (level > 0.0) OnNewDamage(dd, systemID, static_cast<int32_t>(level));
      if (remaining <= 0) return 0;
    }
  }
  return remaining;
}

bool OnNewDamage(DamageData& dd, int32_t systemID, int32_t level) {
  const DamageSystemEntry* system = FindSystem(dd, systemID);
  if (system == nullptr) return false;
  SystemState& state = dd.systemStates[static_cast<size_t>(system->stateIx)];
  level = std::clamp(level, 0, system->totalPoints);
  const int32_t old = state.pointsScored;
  if (old >= level) return false;
  const int32_t oldPct = old * 100 / system->totalPoints;
  const int32_t newPct = level * 100 / system->totalPoints;
  state.pointsScored = level;
  if (auto* aircraft = static_cast<Aircraft*>(CAST::isaAircraft(dd.owner)); aircraft && aircraft->fd)
    MirrorSystemDamage(*aircraft->fd, systemID, newPct);
  const auto clock = static_cast<int32_t>(TheObjectWorld().timeCounter);
  state.lastDamageTime = clock;
  dd.lastDamageTime = clock;
  dd.totalPointsScored += level - old;
  if (dd.model->sumBoxPoints > 0)
    dd.percentPointsScored = dd.totalPointsScored * 100 / dd.model->sumBoxPoints;

  const auto& thresholds = system->thresholds;
  size_t first = 0;
  while (first < thresholds.size() && thresholds[first].level <= oldPct) ++first;
  size_t last = first;
  while (last < thresholds.size() && thresholds[last].level <= newPct) ++last;
  // The thresholds are copied: a break or an explosion may score and trace, never change the model.
  for (size_t i = first; i < last; ++i) {
    const DamageThreshold threshold = thresholds[i];
    switch (threshold.effect) {
      case kThresholdLibrary:
        StartThresholdEffect(dd, threshold, systemID);
        break;
      case kThresholdBreak:
        BreakSystem(dd, systemID);
        break;
      case kThresholdExplode:
        if (dd.overallDamage == kDamageStageDestroyed) break;
        BreakAllSystems(dd);
        if (dd.overallDamage != kDamageStageDestroyed) {
          dd.overallDamage = kDamageStageDestroyed;
          ReportDestroyed(dd, kCauseExplosion, 0, dd.lastHitById, 0);
        }
        break;
      case kThresholdFire:
        state.onFire = 1;
        StartThresholdEffect(dd, threshold, systemID);
        break;
      default:
        break;
    }
  }
  return true;
}

bool AddDamageToSystem_frac(DamageData& dd, int32_t systemID, float fraction) {
  const DamageSystemEntry* system = FindSystem(dd, systemID);
  if (system == nullptr) return false;
  const double f = std::clamp(static_cast<double>(fraction), 0.0, 1.0);
  const double h = system->totalPoints * f;
  auto n = static_cast<int32_t>(h);
  if (h > 0.0 && h <= 1.0) {
    // One point with a chance of h: u is uniform over [1, 1000], so it reaches 1000 - 999 h with
    // the chance h, and a full point always.
    const double u = KdRand::RandomDbl(1.0, 1000.0);
    n = 1000.0 - 999.0 * h <= u ? 1 : 0;
  }
  return AddDamageToSystem_pts(dd, systemID, n) == 0;
}

bool SetDamageForSystem_frac(DamageData& dd, int32_t systemID, float fraction) {
  if (dd.damageMultiplier == 0.0f) return true;
  const DamageSystemEntry* system = FindSystem(dd, systemID);
  if (system == nullptr) return false;
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  const int32_t gap = static_cast<int32_t>(static_cast<float>(system->totalPoints) * f) -
                      dd.systemStates[static_cast<size_t>(system->stateIx)].pointsScored;
  if (gap <= 0) return false;
  return AddDamageToSystem_pts(dd, systemID, gap) != 0;
}

int32_t AddDamageToBoxChoose_pts(DamageData& dd, int32_t box, int32_t points) {
  const DamageBoxModelEntry* entry = FindBox(dd, box);
  if (entry == nullptr) return points;
  const int32_t k = TheLcgRand().RandomInt(0, 99);
  int32_t total = 0;
  const BoxMapEntry* chosen = nullptr;
  for (const BoxMapEntry& map : entry->maps) {
    if (total <= k && k < total + map.probability_pct) {
      chosen = &map;
      break;
    }
    total += map.probability_pct;
  }
  if (chosen == nullptr) return points;
  int32_t left = AddDamageToSystem_pts(dd, chosen->systemID, points);
  if (left != 0 && chosen != &entry->maps.front())
    left = AddDamageToSystem_pts(dd, entry->maps.front().systemID, left);
  return left;
}

int32_t AddDamageToBoxShared_pts(DamageData& dd, int32_t box, int32_t points) {
  if (points == 0) return 1;
  const DamageBoxModelEntry* entry = FindBox(dd, box);
  if (entry == nullptr) return points;
  int32_t absorbed = 0;
  for (const BoxMapEntry& map : entry->maps) {
    if (map.probability_pct == 1 && points <= 2) continue;
    const int32_t share = std::max(1, points * map.probability_pct / 100);
    absorbed += share - AddDamageToSystem_pts(dd, map.systemID, share);
  }
  return std::max(0, points - absorbed);
}

void AddBlastDamage_pts(DamageData& dd, int32_t points, const WorldObject* cause) {
  if (dd.damageMultiplier == 0.0f) return;
  double d = points * static_cast<double>(dd.damageMultiplier);
  if (cause != nullptr && cause == TheObjectWorld().GetPlayerObject().first) {
    // The damage level word of the host's pilot record is the player's weapon effectiveness.
    HostObjects* host = Hosts().objects;
    const int32_t level = host ? host->GetPilotInfo(cause->objectId).weaponEffectiveness : 0;
    if (level == 1) d *= 1.5;
    if (level == 2) d *= 3.0;
  }
  if (d <= 0.0 || dd.model->sumBoxPoints <= 0) return;
  for (const auto& [code, box] : dd.model->boxes)
    AddDamageToBoxShared_pts(dd, code,
                             static_cast<int32_t>(box.sumBoxMapPoints * d / dd.model->sumBoxPoints + 0.5));
  const uint32_t causeId = cause ? cause->objectId : 0;
  OverallScoring(dd, kCauseBlast, points, causeId, causeId);
}

bool FillBox(DamageData& dd, int32_t box) {
  if (dd.damageMultiplier == 0.0f) return true;
  const DamageBoxModelEntry* entry = FindBox(dd, box);
  if (entry == nullptr) return false;
  for (const BoxMapEntry& map : entry->maps)
    if (GetSystemDamage_frac(dd, map.systemID) < 1.0) AddDamageToSystem_pts(dd, map.systemID, map.points);
  return true;
}

}  // namespace vrt
