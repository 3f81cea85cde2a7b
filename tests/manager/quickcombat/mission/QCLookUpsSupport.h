#pragma once
// The look-ups of a writers' test that gives only those it needs: the player's and both covers'
// find no craft, and the enemy's looks the craft up in the records as the screen names it when the
// enemy flight asks (the enemy flight's own look-up).

#include "manager/globals/GlobalVars.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "tests/support/TestAppContext.h"

namespace drav::quickcombat {

inline QCLookUps FindsNoCraftButTheEnemys(AppContext& ctx, const QCScreenView& screen) {
  const auto none = []() -> std::optional<CraftFound> { return std::nullopt; };
  return {none, none,
          [&ctx, &screen] { return LookUpsFromRecords(ctx, WholeStateOf(ctx), screen).EnemyAircraftData(); },
          none};
}

}  // namespace drav::quickcombat
