// The campaign entry as the program wires it, on the sample pilot in the sample world: the day's
// refresh reads the player's side from the nations list before the order of battle names the
// enemy, so a British pilot fights Germany and his region's enemy squadrons are German.

#include <gtest/gtest.h>

#include <QWidget>

#include "manager/app/CampaignWiring.h"
#include "manager/campaign/RegionCollation.h"
#include "manager/campaign/SquadronFixture.h"
#include "manager/records/PilotFixture.h"
#include "manager/shell/forms/FormsTestSupport.h"
#include "manager/shell/forms/MenuActions.h"
#include "manager/shell/forms/VRTMenuScreen.h"

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so"; }

using namespace drav;

namespace {

struct NoMenuActions : forms::MenuActions {
  void Exits_Click() override {}
};

struct InstalledCraft : records::RegionCollationNeighbours {
  void AircraftDataCheck(const std::string&, const std::string&) override {}
};

class CampaignWiringTest : public PilotFixture {
 protected:
  CampaignWiringTest() {
    EnsureApp();
    LayOutSampleWorld(root_.Path() / "Campaigns/CampaignData");
    G().GHistoricalOps[0] = -1;
    G().GAllAcesOn = -1;
    for (const char* craft : {"SE5", "SE5a", "BristolF2B", "FE2b", "AlbatrosD3", "AlbatrosD5", "RumplerC4"})
      G().GCraftInstalledList[G().GCraftInstalledNum++] = craft;
    menu_ = std::make_unique<forms::VRTMenuScreen>(app_.ctx, app_.ctx.g, actions_);
    hub_ = std::make_unique<QWidget>();
    wiring_ = std::make_unique<app::CampaignWiring>(app_.ctx, *menu_, *hub_);
  }

  NoMenuActions actions_;
  std::unique_ptr<forms::VRTMenuScreen> menu_;
  std::unique_ptr<QWidget> hub_;
  std::unique_ptr<app::CampaignWiring> wiring_;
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
