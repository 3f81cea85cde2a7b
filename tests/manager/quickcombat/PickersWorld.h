#pragma once
// The quick-combat screen's small installation for the tests that drive its pickers: the sample
// campaign's British aircraft and target lists and a British pilot at Bailleul in August 1917.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../shell/forms/FormsTestSupport.h"
#include "AircraftFiles.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/shell/forms/Screenstretch.h"

namespace drav::quickcombat {

struct PickersWorld : FormsWorld {
  QuickCombatFormVars form;
  QuickCombatHooks hooks;

  PickersWorld() {
    GlobalVars& g = t.G();
    g.GCampaignYear = 1917;
    g.GCampaignMonth = 8;
    g.GCampaignHour = 9;
    g.GCampaignMinute = 58;
    g.GPlayerNation = "Britain";
    g.GPlayerSide = "Allied";
    g.GPlayerRegion = "Flanders";
    g.GHomeField = "Bailleul";
    g.GHomeAirbaseID = "Bailleul";
    g.GCoordLat = "N50*45'00.000";
    g.GCoordLon = "E2*30'00.000";
    g.GSoundsOn = 0;
    g.GQCChoices.GQCEnemyNation = "Germany";
    forms::SetScreenMetrics(g, 1024, 768);
    std::filesystem::create_directories(scratch.Path() / "Data");
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Targets",
                          scratch.Path() / "Data" / "Targets");
    std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/data/campaign/BritainAircraft.txt", std::ios::binary);
    std::stringstream plain;
    plain << in.rdbuf();
    scratch.Write("Data/BritainAircraft.txt", AircraftFiles::Scrambled(plain.str(), "BritainAircraft"));
    Picture("Profiles/blank_profile.jpg", 20, 10);
  }
};

}  // namespace drav::quickcombat
