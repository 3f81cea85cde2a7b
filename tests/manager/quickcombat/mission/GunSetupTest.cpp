#include <gtest/gtest.h>

#include "manager/app/QuickCombatStateOf.h"
#include "manager/quickcombat/mission/GunSetup.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

namespace drav::quickcombat {
namespace {

struct GunCase {
  CraftDate allied, german;
  bool lewis12;
  int vickers;
  bool spandau1917;
};

class GunSetupByDate : public ::testing::TestWithParam<GunCase> {};

// The families' change-over months, and a year 0 that falls below every row.
TEST_P(GunSetupByDate, ChoosesEachFamilyByItsSidesDate) {
  const GunCase& c = GetParam();
  const GunSetup s = GunSetupFor(c.allied, c.german);
  EXPECT_EQ(s.lewis12, c.lewis12);
  EXPECT_EQ(s.vickersRof, c.vickers);
  EXPECT_EQ(s.spandau1917, c.spandau1917);
}

INSTANTIATE_TEST_SUITE_P(Dates, GunSetupByDate,
                         ::testing::Values(GunCase{{1918, 4}, {1917, 3}, false, 12, false},
                                           GunCase{{1918, 5}, {1917, 4}, true, 12, true},
                                           GunCase{{1917, 2}, {1916, 12}, false, 6, false},
                                           GunCase{{1917, 3}, {1918, 1}, false, 8, true},
                                           GunCase{{1917, 9}, {1917, 12}, false, 8, true},
                                           GunCase{{1917, 10}, {1916, 1}, false, 12, false},
                                           GunCase{{1916, 12}, {1918, 12}, false, 6, true},
                                           GunCase{{0, 0}, {0, 0}, false, 6, false}));

struct Flags {
  int16_t lewis9, lewis12, vickers6, vickers8, vickers12, spandau1916, spandau1917;
};
Flags FlagsOf(const GlobalVars& g) {
  return {g.Squadron().GLewisRof9,      g.Squadron().GLewisRof12,     g.Squadron().GVickersRof6,
          g.Squadron().GGunRofVariantA, g.Squadron().GGunRofVariantB, g.Squadron().GSpandau1916,
          g.Squadron().GSpandau1917};
}

// A German player's own craft gives the Spandau set-up, the enemy's the Allied guns; a British
// player the reverse. Every family ends with exactly one flag set, whatever it held before.
TEST(QCFlight, TakesEachSidesDateFromTheRightCraftAndLogsTheChoice) {
  TestAppContext t;
  GlobalVars& g = t.G();
  SquadronFieldsByHand(g).GLewisRof9 = SquadronFieldsByHand(g).GLewisRof12 =
      SquadronFieldsByHand(g).GVickersRof6 = SquadronFieldsByHand(g).GGunRofVariantA =
          SquadronFieldsByHand(g).GGunRofVariantB = -1;
  SquadronFieldsByHand(g).GSpandau1916 = SquadronFieldsByHand(g).GSpandau1917 = -1;
  g.SetPlayerNation("Germany");
  g.TakePlayerCraftDate(1917, 4);
  g.TakeEnemyCraftDate(1918, 6);
  QCFlight(t.ctx, t.G(), t.G());
  const Flags german = FlagsOf(g);
  EXPECT_EQ(german.lewis12, -1);
  EXPECT_EQ(german.lewis9, 0);
  EXPECT_EQ(german.vickers12, -1);
  EXPECT_EQ(german.vickers6 + german.vickers8, 0);
  EXPECT_EQ(german.spandau1917, -1);
  EXPECT_EQ(german.spandau1916, 0);
  ASSERT_FALSE(t.log->lines.empty());
  EXPECT_EQ(t.log->lines.back(),
            "--QCFlight: Gun Setup Data reported as: Lewis ROF:12 Vickers ROF:12 Spandau 1917  --");

  g.SetPlayerNation("Britain");
  QCFlight(t.ctx, t.G(), t.G());
  EXPECT_EQ(t.log->lines.back(),
            "--QCFlight: Gun Setup Data reported as: Lewis ROF:9 Vickers ROF:8 Spandau 1917  --");
  const Flags british = FlagsOf(g);
  EXPECT_EQ(british.lewis9, -1);
  EXPECT_EQ(british.vickers8, -1);
  EXPECT_EQ(british.vickers6 + british.vickers12 + british.lewis12, 0);
  EXPECT_EQ(british.spandau1917, -1);
}

// A scenario's Allied date is its own, whatever the nation; the German date is the quick combat's
// enemy craft for a player of another nation.
TEST(MissionFlight, UsesTheScenarioDateForTheAlliedGuns) {
  TestAppContext t;
  GlobalVars& g = t.G();
  g.SetPlayerNation("Germany");
  g.TakePlayerCraftDate(1916, 5);
  g.TakeEnemyCraftDate(1918, 9);
  MissionFlight(t.ctx, t.G(), t.G(), {1917, 5});
  EXPECT_EQ(t.log->lines.back(),
            "--MissionFlight: Gun Setup Data reported as: Lewis ROF:9 Vickers ROF:8 Spandau 1916  --");
  g.SetPlayerNation("France");
  g.TakeEnemyCraftDate(0, 0);
  MissionFlight(t.ctx, t.G(), t.G(), {1918, 5});
  EXPECT_EQ(t.log->lines.back(),
            "--MissionFlight: Gun Setup Data reported as: Lewis ROF:12 Vickers ROF:12 Spandau 1916  --");
}

}  // namespace
}  // namespace drav::quickcombat
