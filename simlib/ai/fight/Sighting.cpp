#include "simlib/ai/fight/Sighting.h"

#include <strings.h>
#include <cmath>

#include "simlib/ai/formation/Flight.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/MathUtil.h"
#include "simlib/mission/MissionDocument.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrep.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::fight {

namespace {

constexpr double kDeg = 57.29577951308232;

double AngleBetween(const KdVec3& direction, const KdVec3& v, double range) {
  if (range <= 0.0) return 0.0;
  return std::acos(Clamp(-1.0, 1.0, direction.Dot(v) / range)) * kDeg;
}

}  // namespace

double SkillSightFactor(int32_t skill, const VisionRecord& v) {
  if (skill == 1) return SettingOr(v.noviceFactor, 0.75);
  if (skill == 2) return SettingOr(v.veteranFactor, 0.9);
  return SettingOr(v.aceFactor, 1.0);
}

SightingTerms SightingChance(const SightingInputs& in, const VisionRecord& v) {
  SightingTerms t;
  const KdVec3 body = KdVec3::FromXYZ(in.bodyOffset.x, in.bodyOffset.y, in.bodyOffset.z);
  const double p = SettingOr(v.pilotSightLine_deg, -20.0);
  const double pilotAngle = AngleBetween(KdVec3::FromXYZ(0.0, -SinDeg(p), CosDeg(p)), body, in.range_met);
  const double pilotBest = SettingOr(v.pilotBestAngle_deg, 30.0),
               pilotBestF = SettingOr(v.pilotBestAngleFactor, 1.0);
  double pilot = 0.0, observer = 0.0;
  if (in.crewSeats >= 2) {
    const double o = SettingOr(v.observerSightLine_deg, -20.0);
    const double observerAngle =
        AngleBetween(KdVec3::FromXYZ(0.0, -SinDeg(o), -CosDeg(o)), body, in.range_met);
    const double worst = 180.0 - SettingOr(v.observerWorstAngle_deg, 20.0);
    observer = InterpClamped(observerAngle, SettingOr(v.observerBestAngle_deg, 30.0), worst,
                             SettingOr(v.observerBestAngleFactor, 1.0), 0.0);
    pilot = InterpClamped(pilotAngle, pilotBest, worst, pilotBestF, 0.0);
  } else {
    pilot = InterpClamped(pilotAngle, pilotBest, 180.0 - SettingOr(v.pilotWorstAngle_deg, 20.0), pilotBestF,
                          SettingOr(v.pilotWorstAngleFactor, 0.1));
  }
  t.crew = Clamp(0.0, 1.0, pilot + observer);
  const bool linear = v.weatherLinear.unset != 0 || v.weatherLinear.IsTrue();
  t.weather = !in.hasWeather ? 1.0 : linear ? 1.0 - in.cloudDensity : 1.0 - in.cloudDensity * in.cloudDensity;
  const double farLimit =
      SettingOr(v.maxRange_met, 5000.0) * SkillSightFactor(in.skill, v) * (in.targetRadius_met / 7.5);
  t.range = InterpClamped(in.range_met, SettingOr(v.perfectRange_met, 1000.0), farLimit, 1.0,
                          SettingOr(v.maxRangeFactor, 0.0));
  if (in.range_met < 750.0) {
    t.timeOfDay = 1.0;
  } else {
    const double hours = in.hour + in.minute / 60.0, m = in.month;
    const double dawn = m <= 6 ? InterpClamped(m, 0, 6, 8, 4) : InterpClamped(m, 7, 12, 4, 8);
    const double dusk = m <= 6 ? InterpClamped(m, 0, 6, 16, 19) : InterpClamped(m, 7, 12, 19, 16);
    t.timeOfDay =
        hours >= dusk ? InterpClamped(hours, dusk, 23, 0.95, 0.1) : InterpClamped(hours, 0, dawn, 0.1, 0.95);
  }
  t.chance = t.range * t.weather * t.crew * t.timeOfDay;
  return t;
}

double CalcSightingChance_frac(const Aircraft& searcher, const WorldObject& target) {
  SightingInputs in;
  const KdVec3 offset = target.GetPosition_met() - searcher.GetPosition_met();
  in.range_met = offset.Length();
  in.bodyOffset = searcher.orientation.RotateByRows(offset);
  in.crewSeats = searcher.unitData ? static_cast<int32_t>(searcher.unitData->seats.size()) : 1;
  in.targetRadius_met = target.unitData ? target.unitData->modelRadius_met : 7.5;
  const auto* pilot = dynamic_cast<const FullAIPilot*>(searcher.ai.get());
  in.skill = pilot ? pilot->skill : 2;
  // The stand-in host answers no cloud: its density is 0 along every line.
  in.hasWeather = true;
  in.cloudDensity = CloudDensityBetween(searcher.GetPosition_met(), target.GetPosition_met());
  const ParamRecord& params = GlobalMissionXML().params;
  const double start = params.time == kUnsetDouble ? 12.0 * 3600.0 : params.time;
  const MissionDateTime now =
      DateTimeOfParams(params.date == kUnsetInt ? 19170601 : params.date, start + TheObjectWorld().gameClock);
  in.hour = now.hour;
  in.minute = now.minute;
  in.month = now.month;
  return SightingChance(in, SimulationXML().ai.vis).chance;
}

uint32_t TypeMaskOfFilter(const KdString& filter) {
  if (filter.IsEmpty() || filter.Equals(kMissingValue, kExactCase)) return 0x3FF;
  for (uint32_t mask : {0x3FFu, 0x201u, 0x1Eu, 0x200u, 0x10u, 0x2u}) {
    const char* name = UnitTypeName(UnitTypeMask{mask, 0});
    if (*name && strcasecmp(name, filter.CStr()) == 0) return mask;
  }
  return 0;
}

AirFormationRecord* SearchNearestTarget(const KdString& filter, Aircraft& searcher, double range_met,
                                        double sightFactor) {
  auto* pilot = dynamic_cast<FullAIPilot*>(searcher.ai.get());
  if (!pilot) return nullptr;
  const uint32_t mask = TypeMaskOfFilter(filter);
  const VisionRecord& vision = SimulationXML().ai.vis;
  const double seeFar = SettingOr(vision.maxRange_met, 5000.0) * SkillSightFactor(pilot->skill, vision);
  const bool imperfect = vision.imperfect.unset != 0 || vision.imperfect.IsTrue();
  AirFormationRecord* best = nullptr;
  double bestDistance = 0.0;
  const KdVec3 here = searcher.GetPosition_met();
  for (const AINeighbourFormation& entry : pilot->neighbours.neighbourFlights) {
    auto* record = const_cast<AirFormationRecord*>(entry.afr);
    AI_Formation* flight = record ? record->aiFormation : nullptr;
    Aircraft* leader = flight ? aif::Leader(*flight) : nullptr;
    if (!leader) continue;
    if (TheObjectWorld().SameSideIndex(searcher.GetCountryIndex(), leader->GetCountryIndex())) continue;
    if (mask != 0 && (leader->unitTypeMask.low & mask) == 0) continue;
    const double distance = here.DistanceTo(leader->GetPosition_met());
    if (distance > range_met || leader->GetAGL_met() < 10.0) continue;
    if (IsGone_WO(leader) || leader->IsOutOfAction()) continue;
    if (distance > seeFar) continue;
    if (aif::TacticOf(leader) == TACS_GO_HOME && distance >= 500.0 &&
        !(searcher.GetSpeed_mps() > leader->GetSpeed_mps()))
      continue;
    if (mask == 0 && strcasecmp(filter.CStr(), record->squadName.CStr()) != 0) continue;
    if (imperfect &&
        sightFactor * CalcSightingChance_frac(searcher, *leader) < TheLcgRand().RandomDbl(0.0, 1.0))
      continue;
    if (!best || distance < bestDistance) {
      best = record;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace vrt::fight
