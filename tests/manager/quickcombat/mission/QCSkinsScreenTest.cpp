// The skins of a quick combat driven from the real quick-combat screen: the craft and skin picked
// in its lists reach the player's craft copy, the flight-mates' copy gets the default, the list
// shows what was installed, and the restore puts the defaults back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../shell/forms/FormsTestSupport.h"
#include "../AircraftFiles.h"
#include "manager/quickcombat/QuickCombatPickers.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/quickcombat/mission/QCSkins.h"
#include "manager/shell/forms/Screenstretch.h"

namespace drav::quickcombat {
namespace {

// Named as the host ships them; the installs look for "camel_QC1_t.dds".
constexpr const char* kPlayerTex = "Install/Aircraft/Camel_QC1/textures/Camel_QC1_t.dds";
constexpr const char* kSquadTex = "Install/Aircraft/Camel_SQ1/textures/Camel_SQ1_t.dds";

struct SkinsWorld : FormsWorld {
  QuickCombatFormVars form;
  QuickCombatHooks hooks;

  SkinsWorld() {
    GlobalVars& g = t.G();
    g.GCampaignYear = 1917;
    g.GCampaignMonth = 8;
    g.GCampaignDay = 14;
    g.GPlayerNation = "Britain";
    g.GNationAbbrev = "Bri";
    g.GAllegiance = "Germany";
    g.GPlayerSide = "Allied";
    g.GPlayerRegion = "Flanders";
    g.GHomeField = "Bailleul";
    g.GHomeAirbaseID = "Bailleul";
    g.GCoordLat = "N50*45'00.000";
    g.GCoordLon = "E2*30'00.000";
    g.GSoundsOn = -1;
    forms::SetScreenMetrics(g, 1024, 768);
    std::filesystem::create_directories(scratch.Path() / "Data");
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Targets",
                          scratch.Path() / "Data" / "Targets");
    std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/data/campaign/BritainAircraft.txt", std::ios::binary);
    std::stringstream plain;
    plain << in.rdbuf();
    scratch.Write("Data/BritainAircraft.txt", AircraftFiles::Scrambled(plain.str(), "BritainAircraft"));
    Picture("Profiles/blank_profile.jpg", 20, 10);
    for (const char* file :
         {kPlayerTex, kSquadTex, "Install/Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds",
          "Data/Skins/VRT_camel_t_3 Naval.dds"})
      scratch.Write(file, file);
  }
  std::string Held(const std::string& relative) const {
    std::ifstream in(scratch.Path() / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST(QCSkinsScreenTest, TheScreensChoicesReachTheCraftCopies) {
  SkinsWorld w;
  VRTQuickCombat screen(w.t.ctx, w.form, w.hooks);
  QuickCombatPickers* pickers = InstallPickers(w.t.ctx, screen);
  screen.NationsList->SetText("None");
  pickers->FillPlayerCraftLists();
  const std::vector<std::string> own = screen.AircraftList->Items();
  const auto camel = std::find(own.begin(), own.end(), "Sopwith Camel");
  ASSERT_NE(camel, own.end());
  screen.AircraftList->Select(static_cast<int>(camel - own.begin()));
  ASSERT_EQ(screen.PlayerSkinList->Items(), (std::vector<std::string>{"3 Naval", "Default Skin"}));
  screen.PlayerSkinList->Select(0);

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
  RestoreQuickCombatSkins(w.t.ctx, paths);
  EXPECT_EQ(w.Held(kPlayerTex), "Install/Aircraft/Camel_Sqd/textures/default_t_1917_Bri.dds");
  EXPECT_EQ(w.t.G().GQCPlayerSkinSwapped, 0);
  EXPECT_EQ(w.t.G().GQCEnemySkinSwapped, 0);
}

}  // namespace
}  // namespace drav::quickcombat
