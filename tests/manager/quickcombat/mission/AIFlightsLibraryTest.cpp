// The quick combat's enemy flights and top covers as the library's mission check reads them: the
// formations of every waypoint kind go through the check in refuse mode without a finding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AIFlightsFixture.h"
#include "manager/globals/GlobalVars.h"
#include "tests/simlib/mission/MissionTestSupport.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;
using namespace drav::quickcombat;

namespace {

using AIFlightsLibraryTest = AIFlightsFixture;

}  // namespace

TEST_F(AIFlightsLibraryTest, TheFormationsPassTheMissionCheck) {
  enemy = Craft("AlbatrosD3_QC1", "Fighter", 100, 5000, 1);
  cover = Craft("DH4_SQ2", "Bomber", 90, 5000, 0, 2);
  enemyCover = Craft("DFW_C5_SQ1", "Reconnaissance", 85, 5000, 0, 2);
  SquadronFieldsByHand(G()).GPlayerCraftLoadoutA = 2;
  G().SetCampaignDate(1918, G().Shell().GCampaignMonth, G().Shell().GCampaignDay);
  // The check's own layouts hold "Vic" alone.
  screen.EnemyFormationType = "Vic";
  const std::vector<std::pair<const char*, const char*>> missions = {{"Observation Balloons", "Defend"},
                                                                     {"Railyards", "Defend"},
                                                                     {"Airfields", "Attack"},
                                                                     {"Factories", "Reccy"},
                                                                     {"Combat Flight", "Head to Head"}};
  for (const auto& [type, situation] : missions) {
    SCOPED_TRACE(std::string(type) + " " + situation);
    screen.QCType = type;
    screen.SituationList = situation;
    state.MissionText.clear();
    PlayerTopCoverFlight(run);
    EnemyFlight(run);
    for (int attempt = 0; attempt < 20 && state.MissionText.find("\"gai\"") == std::string::npos; ++attempt)
      EnemyGAIFlight(run);
    EnemyTopCoverFlight(run);
    EXPECT_EQ(state.MissionFileError, 0);
    // Beside a player flight of the library's own test mission.
    MissionParts parts;
    parts.more = state.MissionText;
    const CheckResult r = CheckMission(parts.Text(), false);
    EXPECT_EQ(r.fatal, "");
    EXPECT_FALSE(r.hasError) << r.findings;
    EXPECT_EQ(r.findings, "");
  }
}
