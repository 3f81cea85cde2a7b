#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../missiongen/writer/MissionXmlCheck.h"
#include "AIFlightsFixture.h"

using namespace drav;
using namespace drav::quickcombat;

namespace {

using AIFlightsLibraryTest = AIFlightsFixture;

}  // namespace

// Every element and attribute of the four formations, with each waypoint kind among them, is one
// that the library's mission reader takes, and the text parses as XML.
TEST_F(AIFlightsLibraryTest, TheFormationsReadAsTheLibraryReadsThem) {
  enemy = Craft("AlbatrosD3_QC1", "Fighter", 100, 5000, 1);
  cover = Craft("DH4_SQ2", "Bomber", 90, 5000, 0, 2);
  enemyCover = Craft("DFW_C5_SQ1", "Reconnaissance", 85, 5000, 0, 2);
  G().GPlayerCraftLoadoutA = 2;
  G().GCampaignYear = 1918;
  const std::vector<std::pair<const char*, const char*>> missions = {{"Observation Balloons", "Defend"},
                                                                     {"Railyards", "Defend"},
                                                                     {"Airfields", "Attack"},
                                                                     {"Factories", "Reccy"}};
  for (const auto& [type, situation] : missions) {
    SCOPED_TRACE(std::string(type) + " " + situation);
    screen.QCType = type;
    screen.SituationList = situation;
    state.MissionText = "<Mission>\r\n";
    PlayerTopCoverFlight(run);
    EnemyFlight(run);
    for (int attempt = 0; attempt < 20 && state.MissionText.find("\"gai\"") == std::string::npos; ++attempt)
      EnemyGAIFlight(run);
    EnemyTopCoverFlight(run);
    state.MissionText += "</Mission>";
    EXPECT_EQ(state.MissionFileError, 0);
    EXPECT_EQ(missioncheck::Check(state.MissionText), std::vector<std::string>{});
  }
}
