#include "manager/records/RecordsVars.h"

namespace drav {

void SquadronStateVars::TakePlayerCraftRecord(const PlayerCraftRecord& record) {
  GPlayerCraftSpeed = record.speed;
  GPlayerCraftRange = record.range;
  GPlayerCraftField7 = record.field7;
  GCraftTypeAIOnly = record.aiOnly;
  GCraftTypeUsable = record.usable;
  GSquadronRole = record.role;
  GPlayerCraftAltitudeMetres = record.altitudeMetres;
  if (record.loadoutA) GPlayerCraftLoadoutA = *record.loadoutA;
  if (record.loadoutB) GPlayerCraftLoadoutB = *record.loadoutB;
  GPlayerCraftGroundAttack = record.groundAttack;
  GPlayerCraftField6B = record.field6B;
  GPlayerCraftEngineType = record.engineType;
  GPlayerCraftCruiseSpeed = record.cruiseSpeed;
  GPlayerCraftStallSpeed = record.stallSpeed;
  GCraftLoadoutIds = record.loadoutIds;
  // Position 0 is never a loadout: it keeps what it holds.
  for (std::size_t k = 1; k < GCraftLoadouts.size(); ++k) GCraftLoadouts[k] = record.loadouts[k];
}

}  // namespace drav
