#pragma once
// The pickers' installation for tests of the quick-combat screen's Fly and Save helpers, with the
// Camel's craft copies and their textures, each texture holding its own name.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../PickersWorld.h"
#include "manager/globals/GlobalVars.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::quickcombat {

// Named as the host ships them; the installs look for "camel_QC1_t.dds".
inline constexpr const char* kPlayerTex = "Install/Aircraft/Camel_QC1/textures/Camel_QC1_t.dds";
inline constexpr const char* kSquadTex = "Install/Aircraft/Camel_SQ1/textures/Camel_SQ1_t.dds";

struct QCScreenWorld : PickersWorld {
  QCScreenWorld() {
    GlobalVars& g = t.G();
    g.SetCampaignDate(g.Shell().GCampaignYear, g.Shell().GCampaignMonth, 14);
    PilotFieldsByHand(g).GNationAbbrev = "Bri";
    drav::world::EnemyNationHandOver(g).Nation("Germany");
    SquadronFieldsByHand(g).GSoundsOn = -1;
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
