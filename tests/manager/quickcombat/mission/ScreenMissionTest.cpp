// The Save's build of the quick-combat screen's mission, on the real screen over the sample
// aircraft records: what the writers change of the screen's choices shows on the screen.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "QCScreenWorld.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/quickcombat/mission/QCLaunch.h"

namespace drav::quickcombat {
namespace {

class ScreenMissionTest : public ::testing::Test, protected QCScreenWorld {
 protected:
  VRTQuickCombat screen{t.ctx, QuickCombatStateOf(t.G()), form, hooks,
                        [](VRTQuickCombat&) { return NoPickerSteps(); }};
  handover::HandoverVars own;
  QCMissionState mission;
};

// A random enemy craft has the player flight draw the enemy's distance anew (1 to 5 miles); the
// stepper shows the drawn distance, which the settings then keep.
TEST_F(ScreenMissionTest, ARandomEnemyCraftsRedrawnDistanceIsShown) {
  screen.QCType->SetText("Combat Flight");
  screen.SituationList->SetText("Head to Head");
  screen.LocationList->SetText("10000");
  screen.AircraftList->SetText("Sopwith Camel");
  screen.EnemyAircraftList->SetText("A Random Aircraft");
  screen.EnemyDistanceDisplay->setText("20");
  BuildScreenMission(t.ctx, screen, nullptr, own, mission);
  const int drawn = t.G().QuickCombat().GQCChoices.GQCEnemyCraftDistance;
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 5);
  EXPECT_EQ(screen.EnemyDistanceDisplay->text().toStdString(), std::to_string(drawn));
  EXPECT_NE(mission.MissionText.find("<AirFormation ID=\"6000\""), std::string::npos);
}

}  // namespace
}  // namespace drav::quickcombat
