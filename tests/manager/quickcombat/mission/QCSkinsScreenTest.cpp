// The skins of a quick combat driven from the real quick-combat screen: the craft and skin picked
// in its lists reach the player's craft copy, the flight-mates' copy gets the default, the list
// shows what was installed, and the restore puts the defaults back.

#include <gtest/gtest.h>

#include "QCScreenWorld.h"
#include "manager/app/QuickCombatStateOf.h"
#include "manager/globals/GlobalVars.h"
#include "manager/quickcombat/QuickCombatPickers.h"
#include "manager/quickcombat/mission/QCSkins.h"
#include "tests/support/SquadronByHand.h"

namespace drav::quickcombat {
namespace {

TEST(QCSkinsScreenTest, TheScreensChoicesReachTheCraftCopies) {
  QCScreenWorld w;
  QuickCombatPickers* pickers = nullptr;
  VRTQuickCombat screen(w.t.ctx, QuickCombatStateOf(w.t.G()), w.form, w.hooks, PickersFor(w.t.ctx, &pickers));
  screen.NationsList->SetText("None");
  pickers->FillPlayerCraftLists();
  const std::vector<std::string> own = screen.AircraftList->Items();
  const auto camel = std::find(own.begin(), own.end(), "Sopwith Camel");
  ASSERT_NE(camel, own.end());
  screen.AircraftList->Select(static_cast<int>(camel - own.begin()));
  ASSERT_EQ(screen.PlayerSkinList->Items(), (std::vector<std::string>{"3 Naval", "Default Skin"}));
  screen.PlayerSkinList->Select(0);

  // The launch reads the pilot's dossier before the installs, which puts the campaign's craft back.
  SquadronFieldsByHand(w.t.G()).GPlayerCraft = "SE5";
  QCSkinPaths paths;
  InstallQuickCombatSkins(w.t.ctx, screen, paths);
  EXPECT_EQ(w.Held(kPlayerTex), "Data/Skins/VRT_camel_t_3 Naval.dds");
  EXPECT_EQ(w.Held(kSquadTex), "Install/Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds");
  EXPECT_EQ(screen.PlayerSkinList->Text(), "3 Naval");

  // A list entry that names no file: the default goes on and the list says so.
  screen.PlayerSkinList->Select(1);
  InstallQuickCombatSkins(w.t.ctx, screen, paths);
  EXPECT_EQ(w.Held(kPlayerTex), "Install/Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds");
  EXPECT_EQ(screen.PlayerSkinList->Text(), "Squadron Default Skin....More to Select");

  screen.PlayerSkinList->Select(0);
  InstallQuickCombatSkins(w.t.ctx, screen, paths);
  RestoreQuickCombatSkins(w.t.ctx, QuickCombatStateOf(w.t.G()), paths);
  EXPECT_EQ(w.Held(kPlayerTex), "Install/Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds");
  EXPECT_EQ(w.t.G().Entry().GQCPlayerSkinSwapped, 0);
  EXPECT_EQ(w.t.G().Entry().GQCEnemySkinSwapped, 0);
}

}  // namespace
}  // namespace drav::quickcombat
