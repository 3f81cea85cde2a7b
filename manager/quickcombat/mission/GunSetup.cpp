#include "manager/quickcombat/mission/GunSetup.h"

#include "manager/globals/GlobalVars.h"

#include <string>

namespace drav::quickcombat {

namespace {

// The sides' dates: the player's craft is German only for a German player.
CraftDate GermanDate(const GlobalVars& g) {
  return g.GPlayerNation == "Germany" ? CraftDate{g.GPlayerCraftYear, g.GPlayerCraftMonth}
                                      : CraftDate{g.GEnemyCraftYear, g.GEnemyCraftMonth};
}

void Apply(AppContext& ctx, const GunSetup& s, const std::string& prefix) {
  ctx.g.SetGunVariants(s.lewis12, s.vickersRof, s.spandau1917);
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

void QCFlight(AppContext& ctx) {
  const GlobalVars& g = ctx.g;
  const CraftDate allied = g.GPlayerNation == "Germany" ? CraftDate{g.GEnemyCraftYear, g.GEnemyCraftMonth}
                                                        : CraftDate{g.GPlayerCraftYear, g.GPlayerCraftMonth};
  Apply(ctx, GunSetupFor(allied, GermanDate(g)), "--QCFlight: Gun Setup Data reported as: ");
}

void MissionFlight(AppContext& ctx, CraftDate scenario) {
  Apply(ctx, GunSetupFor(scenario, GermanDate(ctx.g)), "--MissionFlight: Gun Setup Data reported as: ");
}

}  // namespace drav::quickcombat
