#pragma once
// The quick-combat screen's small installation for the tests that drive its pickers: the sample
// campaign's British aircraft and target lists and a British pilot at Bailleul in August 1917.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../shell/forms/FormsTestSupport.h"
#include "AircraftFiles.h"
#include "manager/globals/GlobalVars.h"
#include "manager/quickcombat/VRTQuickCombat.h"
#include "manager/shell/forms/Screenstretch.h"
#include "support/ShellByHand.h"
#include "tests/manager/quickcombat/StoredChoices.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::quickcombat {

struct PickersWorld : FormsWorld {
  QuickCombatFormVars form;
  QuickCombatHooks hooks;

  PickersWorld() {
    GlobalVars& g = t.G();
    g.SetCampaignDate(1917, 8, g.Shell().GCampaignDay);
    g.SetCampaignTime(9, 58);
    g.SetPlayerNation("Britain");
    drav::EditNations(g, [](drav::NationSides& n) { n.playerSide = "Allied"; });
    SquadronFieldsByHand(g).GPlayerRegion = "Flanders";
    SquadronFieldsByHand(g).GHomeField = "Bailleul";
    SquadronFieldsByHand(g).GHomeAirbaseID = "Bailleul";
    SquadronFieldsByHand(g).GCoordLat = "N50*45'00.000";
    SquadronFieldsByHand(g).GCoordLon = "E2*30'00.000";
    SquadronFieldsByHand(g).GSoundsOn = 0;
    drav::quickcombat::TakeChoices(g, [&](auto& ch) { ch.GQCEnemyNation = "Germany"; });
    forms::SetScreenMetrics(g, 1024, 768);
    std::filesystem::create_directories(scratch.Path() / "Data");
    std::filesystem::copy(std::string(DRAV_SOURCE_DIR) + "/data/campaign/Targets",
                          scratch.Path() / "Data" / "Targets");
    std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/data/campaign/BritainAircraft.txt", std::ios::binary);
    std::stringstream plain;
    plain << in.rdbuf();
    scratch.Write("Data/BritainAircraft.txt", AircraftFiles::Scrambled(plain.str(), "BritainAircraft"));
    // This world's host holds every craft the records name, the Camel and the Pup among them.
    std::vector<std::string> lines;
    for (std::string line; std::getline(plain, line);) lines.push_back(line.substr(0, line.find('\r')));
    const std::size_t count = std::stoul(lines.at(0)), size = std::stoul(lines.at(1));
    for (std::size_t r = 0; r < count; ++r) g.AddInstalledCraft(lines.at(2 + r * size));
    Picture("Profiles/blank_profile.jpg", 20, 10);
  }
};

}  // namespace drav::quickcombat
