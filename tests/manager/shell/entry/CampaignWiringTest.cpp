// The campaign entry as the program wires it, on the sample pilot in the sample world: the day's
// refresh reads the player's side from the nations list before the order of battle names the
// enemy, so a British pilot fights Germany and his region's enemy squadrons are German.

#include <gtest/gtest.h>

#include "WiringFixture.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;

namespace {

class CampaignWiringTest : public WiringFixture {
 protected:
  CampaignWiringTest()
      : WiringFixture({"SE5", "SE5a", "BristolF2B", "FE2b", "AlbatrosD3", "AlbatrosD5", "RumplerC4"}) {}
};

TEST_F(CampaignWiringTest, BritishSamplePilotFightsGermany) {
  // A side left over from an earlier pilot must not decide the enemy.
  G().GPlayerAllied = 0;
  G().GPlayerSide.clear();
  wiring_->Entry().Campaigns_Click();
  ASSERT_EQ(G().GCriticalFileError, 0) << app_.dialogs->Texts().size();
  EXPECT_TRUE(LogHas("--Campaign: Entering State"));
  EXPECT_EQ(G().GPlayerNation, "Britain");
  EXPECT_EQ(G().GPlayerSide, "Allied");
  EXPECT_EQ(G().GPlayerAllied, 1);
  EXPECT_EQ(G().GAllegiance, "Germany");
  // The enemy's air attitude is the German one.
  EXPECT_EQ(G().EnemyAttitude, G().GGermanAttitude);

  // The region's enemy squadrons come from the German lists, none from the player's own side.
  InstalledCraft neighbours;
  records::CollateEnemySquads(app_.ctx, neighbours, "Fighter");
  ASSERT_GE(G().GEnemySquadsInRegion[0], 1);
  for (int i = 1; i <= G().GEnemySquadsInRegion[0]; ++i)
    EXPECT_EQ(G().GEnemyRegionSquads[i].nation, "Germany") << G().GEnemyRegionSquads[i].squadron;
}

}  // namespace
