#include "manager/missiongen/world/SideView.h"

#include <algorithm>

namespace drav::world {

SideView SideOf(bool enemy, const WorldReads& r, WorldFields& w, const BriefFormVars& form) {
  const BriefFormFields& f = form.Form();
  if (enemy)
    return SideView{true,
                    "Enemy",
                    w.GAllegiance,
                    r.pilot.Career().GAirfieldsFilePrefix,
                    r.squadron.Squadron().GPlayerAlliance,
                    r.regions.GEnemyRegionSquads,
                    r.regions.GEnemyLocalSquads,
                    r.regions.GEnemySquadsInRegion,
                    w.GEnemySquadName,
                    w.GEnemySquadNation,
                    w.GEnemySquadRegion,
                    w.GEnemySquadHomeField,
                    w.GEnemySquadAirbaseID,
                    w.GEnemySquadDefaultSkin,
                    w.GEnemySquadSkinStem,
                    w.GEnemySquadAceCraft,
                    w.GEnemySquadAceSkinStem,
                    w.GEnemySquadDisplayName,
                    w.GEnemySquadRole,
                    w.GEnemySquadQuality,
                    w.GEnemySquadRangeMiles,
                    w.GEnemySquadAltMax,
                    w.GEnemySquadAltMin,
                    w.GEnemySquadDistance,
                    w.GEnemyAceCount,
                    w.GEnemyAceIDs,
                    w.GEnemyFlightLetter,
                    w.GEnemyAirmanNationality,
                    w.GPlayerCraftModel,
                    w.GEnemyCraftDataError,
                    f.EnemyFlightSkill,
                    f.EnemyFlightMorale,
                    f.EnemyFlightsDeployed,
                    f.EnemyFlightsDeployedNum,
                    f.OtherEnemyFieldNotFound,
                    f.OtherEnemyFieldLat,
                    f.OtherEnemyFieldLon,
                    f.OtherEnemyFieldLat2,
                    f.OtherEnemyFieldLon2,
                    f.EnemyTargetNotFound,
                    f.EnemyTargetName,
                    f.EnemyTargetID,
                    f.EnemyTargetLat,
                    f.EnemyTargetLon,
                    f.EnemyFlightAttacking,
                    f.EnemyFlightDefending};
  return SideView{false,
                  "Friendly",
                  r.shell.Shell().GPlayerNation,
                  r.squadron.Squadron().GPlayerAlliance,
                  r.pilot.Career().GAirfieldsFilePrefix,
                  r.regions.GFriendlyRegionSquads,
                  r.regions.GFriendlyLocalSquads,
                  r.regions.GFriendlySquadCounts,
                  w.GFriendlySquadName,
                  w.GFriendlySquadNation,
                  w.GFriendlySquadRegion,
                  w.GFriendlySquadHomeField,
                  w.GFriendlySquadAirbaseID,
                  w.GFriendlySquadDefaultSkin,
                  w.GFriendlySquadSkinStem,
                  w.GFriendlySquadAceCraft,
                  w.GFriendlySquadAceSkinStem,
                  w.GFriendlySquadDisplayName,
                  w.GFriendlySquadRole,
                  w.GFriendlySquadQuality,
                  w.GFriendlySquadRangeMiles,
                  w.GFriendlySquadAltMax,
                  w.GFriendlySquadAltMin,
                  w.GFriendlySquadDistance,
                  w.GFriendlyAceCount,
                  w.GFriendlyAceIDs,
                  w.GFriendlyFlightLetter,
                  w.GFriendlyAirmanNationality,
                  w.GAIFlightCraftB,
                  w.GFriendlyCraftDataError,
                  f.FriendlyFlightSkill,
                  f.FriendlyFlightMorale,
                  f.FriendlyFlightsDeployed,
                  f.FriendlyFlightsDeployedNum,
                  f.OtherFriendlyFieldNotFound,
                  f.OtherFriendlyFieldLat,
                  f.OtherFriendlyFieldLon,
                  f.OtherFriendlyFieldLat2,
                  f.OtherFriendlyFieldLon2,
                  f.FriendlyTargetNotFound,
                  f.FriendlyTargetName,
                  f.FriendlyTargetID,
                  f.FriendlyTargetLat,
                  f.FriendlyTargetLon,
                  f.FriendlyFlightAttacking,
                  f.FriendlyFlightDefending};
}

int16_t AiFlightHandOver::DropFlyingAces(
    bool enemy, const std::function<bool(const std::string&, const std::string&)>& flying) const {
  const WorldFields::AceLists side = vars_.Aces(enemy);
  int16_t& count = side.count;
  auto &status = side.status, &first = side.firstNames, &last = side.lastNames, &craft = side.craft,
       &skins = side.skins;
  const std::size_t n = std::min<std::size_t>(std::max<int16_t>(count, 0), WorldFields::kMaxAces);
  std::size_t kept = 0;
  for (std::size_t k = 1; k <= n; ++k) {
    if (flying(first[k], last[k])) continue;
    if (++kept == k) continue;
    status[kept] = status[k];
    first[kept] = first[k];
    last[kept] = last[k];
    craft[kept] = craft[k];
    skins[kept] = skins[k];
  }
  for (std::size_t k = kept + 1; k <= n; ++k) {
    status[k].clear();
    first[k].clear();
    last[k].clear();
    craft[k].clear();
    skins[k].clear();
  }
  count = static_cast<int16_t>(kept);
  return count;
}

}  // namespace drav::world
