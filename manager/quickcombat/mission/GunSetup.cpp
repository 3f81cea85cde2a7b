#include "manager/quickcombat/mission/GunSetup.h"

#include <string>

namespace drav::quickcombat {

namespace {

// The sides' dates: the player's craft is German only for a German player.
CraftDate GermanDate(const std::string& playerNation, const QuickCombatVars& q) {
  return playerNation == "Germany"
             ? CraftDate{q.QuickCombat().GPlayerCraftYear, q.QuickCombat().GPlayerCraftMonth}
             : CraftDate{q.QuickCombat().GEnemyCraftYear, q.QuickCombat().GEnemyCraftMonth};
}

void Apply(AppContext& ctx, SquadronStateVars& squadron, const GunSetup& s, const std::string& prefix) {
  squadron.SetGunVariants(s.lewis12, s.vickersRof, s.spandau1917);
  ctx.runLog->WriteLine(prefix + (s.lewis12 ? "Lewis ROF:12 " : "Lewis ROF:9 ") +
                        "Vickers ROF:" + std::to_string(s.vickersRof) + " " +
                        (s.spandau1917 ? "Spandau 1917 " : "Spandau 1916 ") + " --");
}

}  // namespace

GunSetup GunSetupFor(CraftDate allied, CraftDate german) {
  GunSetup s;
  s.lewis12 = allied.year >= 1918 && allied.month >= 5;
  if (allied.year < 1917 || (allied.year == 1917 && allied.month < 3))
    s.vickersRof = 6;
  else if (allied.year == 1917 && allied.month <= 9)
    s.vickersRof = 8;
  else
    s.vickersRof = 12;
  s.spandau1917 = german.year > 1917 || (german.year == 1917 && german.month > 3);
  return s;
}

void QCFlight(AppContext& ctx, const QuickCombatVars& q, SquadronStateVars& squadron) {
  const std::string& nation = ctx.shell.Shell().GPlayerNation;
  const CraftDate allied =
      nation == "Germany" ? CraftDate{q.QuickCombat().GEnemyCraftYear, q.QuickCombat().GEnemyCraftMonth}
                          : CraftDate{q.QuickCombat().GPlayerCraftYear, q.QuickCombat().GPlayerCraftMonth};
  Apply(ctx, squadron, GunSetupFor(allied, GermanDate(nation, q)),
        "--QCFlight: Gun Setup Data reported as: ");
}

void MissionFlight(AppContext& ctx, const QuickCombatVars& q, SquadronStateVars& squadron,
                   CraftDate scenario) {
  Apply(ctx, squadron, GunSetupFor(scenario, GermanDate(ctx.shell.Shell().GPlayerNation, q)),
        "--MissionFlight: Gun Setup Data reported as: ");
}

}  // namespace drav::quickcombat
