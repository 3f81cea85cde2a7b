// Which side of a small staged front line an AI airman came down on: the texts normalised for the
// caller, west of Greenwich, a straight north-south line, and the failures.

#include <gtest/gtest.h>

#include <string>

#include "manager/campaign/AICaptivity.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/PilotByHand.h"

using drav::GlobalVars;

namespace {

// A line from the coast south along 2*50' east, then bending away east: the Germans to the north
// and east of it. One point is written without its zero-filled degree and seconds.
const char* kLine =
    "<FrontLine Name=\"Flanders\">\n"
    "    <Point Lat=\"N51*10'00.000&quot;\" Lon=\"E02*45'00.000&quot;\" />\n"
    "    <Point Lat=\"N50*50'00.000&quot;\" Lon=\"E02*48'00.000&quot;\" />\n"
    "    <Point Lat=\"N50*30'00.000&quot;\" Lon=\"E2*50'0.000&quot;\" />\n"
    "    <Point Lat=\"N49*50'00.000&quot;\" Lon=\"E04*00'00.000&quot;\" />\n"
    "    <Point Lat=\"N49*30'00.000&quot;\" Lon=\"E06*00'00.000&quot;\" />\n"
    "</FrontLine>\n";

class AICaptivityTest : public ::testing::Test {
 public:
  AICaptivityTest() {
    GlobalVars& g = app.G();
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
    g.SetFlightDuration(60);
    g.SetPlayerNation("France");
    scratch.Write("Data/MissionData/Frontlines.txt", kLine);
  }
  int16_t Judge(std::string lat, std::string lon) {
    drav::campaign::DetermineAICaptivity(app.ctx, app.G(), app.G(), lat, lon);
    lastLat = lat, lastLon = lon;
    return app.G().Campaign().GAICanBeCaptured;
  }
  ScratchFolder scratch{"captivity"};
  drav::TestAppContext app{scratch.Path()};
  std::string lastLat, lastLon;
};

TEST_F(AICaptivityTest, TheSideOfTheLineDecidesByNation) {
  struct Case {
    const char* nation;
    const char* lat;
    const char* lon;
    int16_t captured;
  } cases[] = {
      {"France", "N50*45'00.000", "E3*10'00.000", -1},   // east of the line: the German side
      {"France", "N50*45'00.000", "E2*30'00.000", 0},    // west of it
      {"Germany", "N50*45'00.000", "E2*30'00.000", -1},  // a German on the Allied side
      {"Germany", "N50*45'00.000", "E3*10'00.000", 0},
      {"Germany", "N50*45'00.000", "W0*30'00.000", -1},  // west of Greenwich
      {"Britain", "N50*45'00.000", "W0*30'00.000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.nation) + " " + c.lon);
    app.ctx.shell.SetPlayerNation(c.nation);
    EXPECT_EQ(Judge(c.lat, c.lon), c.captured);
  }
}

TEST_F(AICaptivityTest, TheCallersTextsAreNormalised) {
  struct Case {
    const char* lat;
    const char* lon;
    const char* latAfter;
    const char* lonAfter;
  } cases[] = {{"N50*5'3.5", "E2*57'33.287", "N50*05'03.5", "E02*57'33.287"},
               {"N50*57'33", "E07*10'00.000", "N50*57'033", "E07*10'00.000"},
               {"N50*57'33.000", "E12*00'00.000", "N50*57'33.000", "E012*00'00.000"}};
  for (const Case& c : cases) {
    Judge(c.lat, c.lon);
    EXPECT_EQ(lastLat, c.latAfter);
    EXPECT_EQ(lastLon, c.lonAfter);
  }
}

TEST_F(AICaptivityTest, AShortFlightOrAMissingLineJudgesNothing) {
  app.G().SetFlightDuration(9.9);
  EXPECT_EQ(Judge("N50*45'00.000", "E3*10'00.000"), 0);
  EXPECT_TRUE(app.log->lines.empty());
  app.G().SetFlightDuration(60);
  scratch.Write("Data/MissionData/Frontlines.txt", "<FrontLine>\n    <Point Lat=\"N51*10'00.000&quot;\"\n");
  EXPECT_EQ(Judge("N50*45'00.000", "E3*10'00.000"), 0);
  EXPECT_EQ(app.log->lines.back().rfind("!!AICapture data Error!!", 0), 0u);
}

}  // namespace
