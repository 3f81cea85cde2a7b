#pragma once
// A small installation for tests of the quick-combat screen's Fly and Save helpers: the sample
// campaign's British aircraft and target lists, a British pilot in August 1917 and the Camel's
// craft copies with their textures, each texture holding its own name.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../../shell/forms/FormsTestSupport.h"
#include "../AircraftFiles.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/shell/forms/Screenstretch.h"

namespace drav::quickcombat {

// Named as the host ships them; the installs look for "camel_QC1_t.dds".
inline constexpr const char* kPlayerTex = "Install/Aircraft/Camel_QC1/textures/Camel_QC1_t.dds";
inline constexpr const char* kSquadTex = "Install/Aircraft/Camel_SQ1/textures/Camel_SQ1_t.dds";

struct QCScreenWorld : FormsWorld {
  QuickCombatFormVars form;
  QuickCombatHooks hooks;

  QCScreenWorld() {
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

}  // namespace drav::quickcombat
