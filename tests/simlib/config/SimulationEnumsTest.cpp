#include <gtest/gtest.h>

#include "simlib/config/SimulationEnums.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

namespace {

class SimulationEnumsTest : public LogFixture {};

std::string Fatal(int32_t (*from)(const KdString&, const KdString&, bool), const char* text, bool required) {
  LogThrowMode guard;
  try {
    from("P.Dev.playerFlightModel.", text, required);
  } catch (const KdString& m) {
    return m.CStr();
  }
  return "";
}

TEST_F(SimulationEnumsTest, WordsToCodes) {
  EXPECT_EQ(RocketTypeFromText("p.", "wwii", false), 3);
  EXPECT_EQ(RocketTypeFromText("p.", "WWI", false), 2);
  EXPECT_EQ(ReleaseModeFromText("p.", "TWOS", false), 5);
  EXPECT_EQ(TriggerModeFromText("p.", "gunType", false), 2);
  EXPECT_EQ(FinalStatusDataSetFromText("p.", "missing", false), 1);
  EXPECT_EQ(FinalStatusDataSetFromText("p.", "", false), 1);
  EXPECT_EQ(FinalStatusDataSetFromText("p.", "AllFormations", false), 5);
  EXPECT_EQ(PlayerFlightModelFromText("p.", "Hard", false), 2);
  EXPECT_EQ(PlayerFlightModelFromText("p.", "missing", false), kUnsetInt);
  EXPECT_EQ(PlayerFlightModelFromText("p.", "invalid", false), kBadInt);
  EXPECT_EQ(ManeuverCode("p.", "widePass", false), 24);
  EXPECT_EQ(ManeuverCode("p.", "spiralUpF", false), 19);
}

TEST_F(SimulationEnumsTest, CodesToWords) {
  EXPECT_STREQ(RocketTypeToText(1).CStr(), "missing");
  EXPECT_STREQ(RocketTypeToText(0).CStr(), "invalid");
  EXPECT_STREQ(ReleaseModeToText(6).CStr(), "all");
  EXPECT_STREQ(ManeuverName(25).CStr(), "missing");
  EXPECT_STREQ(ManeuverName(-1).CStr(), "missing");
  EXPECT_STREQ(ManeuverName(kUnsetInt).CStr(), "missing");
  EXPECT_STREQ(ManeuverName(kBadInt).CStr(), "invalid");
  EXPECT_STREQ(ManeuverName(kManeuverPursuitA).CStr(), "pursuitA");
  for (int32_t c = 0; c < kManeuverCount; ++c) EXPECT_EQ(ManeuverCode("p.", ManeuverName(c), false), c);
}

TEST_F(SimulationEnumsTest, UnknownWordsAreFatal) {
  EXPECT_EQ(Fatal(PlayerFlightModelFromText, "expert", false), "P.Dev.playerFlightModel. 'expert' not valid");
  EXPECT_EQ(Fatal(RocketTypeFromText, "WW2", false), "P.Dev.playerFlightModel. 'WW2' not valid");
  EXPECT_EQ(Fatal(RocketTypeFromText, "", true), "P.Dev.playerFlightModel. not found");
  EXPECT_EQ(Fatal(RocketTypeFromText, "", false), "");
}

TEST_F(SimulationEnumsTest, FormationManeuvers) {
  int n = 0;
  for (int32_t c = 0; c < kManeuverCount; ++c) n += IsFormationManeuver(c);
  EXPECT_EQ(n, 4);
  EXPECT_FALSE(IsFormationManeuver(kManeuverSpiralUpF));
  EXPECT_TRUE(IsFormationManeuver(kManeuverSpiralInF));
}

}  // namespace
