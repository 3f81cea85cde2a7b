#include "simlib/combat/CrashBlast.h"

#include <algorithm>

#include "simlib/combat/Damage.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

double CrashBlastVerticalFactor(double altitude_met, double groundHeight_met) {
  return 2.0 - std::clamp(altitude_met - groundHeight_met, 0.0, 50.0) / 50.0;
}

namespace {

bool Spared(const WorldObject& object, const CrashBlastRecord& blast) {
  if (CAST::isaEffectMgr(&object) || object.unitData == nullptr) return true;
  if (blast.aircraft && object.objectId == blast.aircraft->objectId) return true;
  const UnitTypeMask& mask = object.unitTypeMask;
  if (mask.low == 0 && (mask.high & 0x7u) == 0) return true;  // none of the lowest 35 bits
  const DeadPlanesRecord& dead = SimulationXML().deadPlanes;
  const KdString name(object.unitData->fileName.c_str());
  for (const KdString* prefix :
       {&dead.damagedModelNamePrefix, &dead.destroyedModelNamePrefix, &dead.craterModelNamePrefix})
    if (!prefix->IsMissing() && !prefix->IsEmpty() && name.StartsWith(prefix->CStr(), kNoCase)) return true;
  return false;
}

void BlastOne(WorldObject* object, void* context, int32_t /*kind*/) {
  const auto& blast = *static_cast<const CrashBlastRecord*>(context);
  if (object == nullptr || Spared(*object, blast) || blast.radius_met <= 0.0) return;
  KdVec3 delta = object->GetPosition_met() - (blast.aircraft ? blast.aircraft->GetPosition_met() : KdVec3{});
  delta.y *= blast.verticalFactor;
  const double distance = std::max(0.0, delta.Length() - object->unitData->modelRadius_met);
  if (distance > blast.radius_met) return;
  const auto points = static_cast<int32_t>((1.0 - distance / blast.radius_met) * blast.points);
  KdString line;
  line.Format("\t%f\tAircraft\t0x%08X\tblasts\t0x%08X\t%s\tdamage_pts\t%d", TheObjectWorld().gameClock,
              blast.aircraft ? blast.aircraft->objectId : 0u, object->objectId,
              object->unitData->fileName.c_str(), points);
  MissionLog().Write(line.CStr());
  AddBlastDamage_pts(*object->GetDamageData(), points, blast.aircraft);
}

}  // namespace

void CrashBlast(const CrashBlastRecord& blast) {
  if (blast.aircraft == nullptr) return;
  CrashBlastRecord record = blast;
  TheObjectWorld().ForEachObjectInRadius(blast.aircraft->GetPosition_met(), blast.radius_met + 250.0,
                                         &BlastOne, &record, 3);
}

}  // namespace vrt
