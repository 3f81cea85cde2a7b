// The captivity test against a checked-in front line: which side of it the final position lies.

#include <string>

#include "EvaluationFixture.h"
#include "manager/evaluation/CaptivityTest.h"
#include "manager/globals/GlobalVars.h"
#include "support/EvaluationByHand.h"
#include "tests/support/PilotByHand.h"

namespace {

class Captivity : public EvaluationFixture {
 protected:
  Captivity() {
    driveC.Write("Campaign/MissionData/Frontlines.txt", Golden("Frontlines.txt"));
    G().SetFlightDuration(40);
  }
  int Test(const std::string& nation, const std::string& lat, const std::string& lon) {
    G().SetPlayerNation(nation);
    drav::EvaluationFieldsByHand(G()).GOutcomeFinalLat = lat;
    drav::EvaluationFieldsByHand(G()).GOutcomeFinalLon = lon;
    drav::EvaluationFieldsByHand(G()).GOutcomeOverEnemyLines = -1;  // the test sets it afresh
    drav::evaluation::DetermineCaptivity(t.ctx, t.G(), t.G());
    return G().Judgement().GOutcomeOverEnemyLines;
  }
  static std::string Point(const std::string& lat, const std::string& lon) {
    return "    <Point Lat=\"" + lat + "&quot;\" Lon=\"" + lon + "&quot;\" />\r\n";
  }
};

TEST_F(Captivity, TheSideOfTheLineDecidesForEachNation) {
  struct Case {
    const char* name;
    const char* lat;
    const char* lon;
    int british, german;
  };
  const Case cases[] = {
      {"north-east of the line", "N50*45'00.000", "E03*15'00.000", -1, 0},
      {"the same, written without leading zeros", "N50*45'0.0", "E3*15'0", -1, 0},
      {"south-west of the line", "N50*45'00.000", "E02*50'00.000", 0, -1},
      {"on the first point's latitude: Allied", "N51*10'00.000", "E02*30'00.000", 0, -1},
      {"a second north of it: German", "N51*10'01.000", "E02*30'00.000", -1, 0},
      {"no point of the line east of the player", "N50*45'00.000", "E04*00'00.000", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Test("Britain", c.lat, c.lon), c.british);
    EXPECT_EQ(Test("France", c.lat, c.lon), c.british);
    EXPECT_EQ(Test("Germany", c.lat, c.lon), c.german);
  }
  EXPECT_TRUE(Logged("**Final Player Location: Lat:N50*45'00.000 Lon:E03*15'00.000"));
  EXPECT_TRUE(Logged("**Breakpoints in Frontline data follows: NS: 0 EW: 0"));
  EXPECT_TRUE(
      Logged("**Capture data follows: Player Nation is: Britain Player can be captured criteria is  = True"));
}

TEST_F(Captivity, ALineThatPassesThePlayersLongitudeTwice) {
  // A salient: the line goes east, back west and east again south of it.
  driveC.Write("Campaign/MissionData/Frontlines.txt",
               "<FrontLine Name=\"Salient\">\r\n" + Point("N51*00'00.000", "E02*00'00.000") +
                   Point("N50*50'00.000", "E03*00'00.000") + Point("N50*40'00.000", "E02*00'00.000") +
                   Point("N50*30'00.000", "E03*00'00.000") + "</FrontLine>\r\n");
  EXPECT_EQ(Test("Britain", "N51*10'00.000", "E02*30'00.000"), -1);  // north of the run's start
  EXPECT_EQ(Test("Britain", "N50*55'00.000", "E02*30'00.000"), 0);   // inside the salient's west side
  EXPECT_TRUE(Logged("**Breakpoints in Frontline data follows: NS: 0 EW: 1"));
}

TEST_F(Captivity, NoTestWhenShortHomeOrWithoutAPositionAndWestOfGreenwich) {
  G().SetFlightDuration(9.9);
  EXPECT_EQ(Test("Britain", "N50*45'00.000", "E03*15'00.000"), 0);
  G().SetFlightDuration(40);
  drav::EvaluationFieldsByHand(G()).GOutcomeLandedHome = -1;
  EXPECT_EQ(Test("Britain", "N50*45'00.000", "E03*15'00.000"), 0);
  drav::EvaluationFieldsByHand(G()).GOutcomeLandedHome = 0;
  EXPECT_EQ(Test("Britain", "", "E03*15'00.000"), 0);
  EXPECT_TRUE(t.log->lines.empty());
  EXPECT_EQ(Test("Britain", "N50*45'00.000", "w0*15'00.000"), 0);
  EXPECT_EQ(Test("France", "N50*45'00.000", "w0*15'00.000"), -1);
  EXPECT_EQ(Test("Germany", "N50*45'00.000", "W0*15'00.000"), -1);
  EXPECT_TRUE(t.log->lines.empty());
}

TEST_F(Captivity, ADamagedFrontLineLeavesThePlayerFree) {
  struct Case {
    const char* name;
    std::string file;  // empty: no file
  };
  const std::string head = "<FrontLine Name=\"Flanders\">\r\n";
  const Case cases[] = {
      {"missing", ""},
      {"ends before its closing line", head + Point("N51*00'00.000", "E03*30'00.000")},
      {"a point without its longitude",
       head + "    <Point Lat=\"N51*00'00.000&quot;\" />\r\n</FrontLine>\r\n"},
      {"a position that cannot be read", head + Point("N51*00'xx", "E03*30'00.000") + "</FrontLine>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(driveC.Path() / "Campaign/MissionData/Frontlines.txt");
    if (!c.file.empty()) driveC.Write("Campaign/MissionData/Frontlines.txt", c.file);
    t.dialogs->Clear();
    EXPECT_EQ(Test("Britain", "N51*10'00.000", "E03*15'00.000"), 0);
    EXPECT_EQ(t.dialogs->Texts(), std::vector<std::string>{"Error resolving Landing/Captivity Criteria "});
    EXPECT_TRUE(Logged("!!Capture data Error!!"));
  }
  // No closing line within 200 points, and more lines after them: no points, nobody captured.
  std::string longFile = head;
  for (int k = 0; k < 201; ++k) longFile += Point("N50*30'00.000", "E03*30'00.000");
  driveC.Write("Campaign/MissionData/Frontlines.txt", longFile);
  t.dialogs->Clear();
  EXPECT_EQ(Test("Britain", "N51*10'00.000", "E03*15'00.000"), 0);
  EXPECT_TRUE(t.dialogs->Texts().empty());
}

}  // namespace
