// Loading the run's mission: the check's report, the renaming of aircraft types, the mission text
// in the log, the hand-over to outcomes and AI, and the route dump.
#include <gtest/gtest.h>

#include "MissionTestSupport.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/mission/Mission.h"
#include "simlib/program/Library.h"
#include "support/ScratchFolder.h"

namespace {

// The global settings the load reads: repair mode, the test layouts and front line.
class MissionLoad : public ::testing::Test {
 protected:
  // Fresh hook tables for each test.
  vrt::Library library_;
  void SetUp() override {
    SimulationXMLDocument& sim = SimulationXML();
    sim.ResetRecord(KdString("Simulation."));
    ReadTestLayouts(FormationLayouts());
    LOG& log = MissionLog();
    logPath_ = scratch_.Path().string() + "/mission.log";
    log.INIT(true, false, LOG::kThrow, logPath_.c_str(), true, false);
    log.hooks.messageBox = [this](const char* message, const char* caption) {
      shown_ += std::string(caption) + ": " + message;
    };
  }
  void TearDown() override { MissionLog().hooks.messageBox = nullptr; }

  std::string WriteMission(const std::string& xml) {
    scratch_.Write("m.xml", xml);
    return scratch_.Path().string() + "/m.xml";
  }

  ScratchFolder scratch_;
  std::string logPath_;
  std::string shown_;
};

TEST_F(MissionLoad, WarningsAreShownAndErrorsAreFatal) {
  MissionParts p;
  p.formation = R"(ID="10" Country="Britain" SquadName="A Flight" Skill="2" FormType="Vic")";
  p.units = R"(<Unit ID="11" Type="Alb_DV_later_SQ2" IsPlayer="y"/>)";
  SimulationXML().dev.sqdAircraftOnly = XmlTrue();
  MissionXML& doc = GlobalMissionXML();
  doc.LoadDocument(KdString(WriteMission(p.Text()).c_str()), true);
  doc.Validate();
  EXPECT_EQ(shown_,
            "Warning: WARNING AirFormation #1 A Flight ID(10) Required attribute 'Morale' not found. "
            "Using Morale=\"7\".\n\n");
  // Renamed after the report, so the findings show the type as the file gave it.
  EXPECT_STREQ(doc.airFormations[0]->units[0]->type.CStr(), "Alb_DV_Sqd");

  SimulationXML().dev.correctMissionErrors = XmlFalse();
  doc.LoadDocument(KdString(WriteMission(p.Text()).c_str()), true);
  try {
    doc.Validate();
    FAIL() << "a refused mission loaded";
  } catch (const KdString& message) {
    EXPECT_STREQ(message.CStr(),
                 "ERROR AirFormation #1 A Flight ID(10) Required attribute 'Morale' not found");
  }
}

TEST_F(MissionLoad, LoadFileLogsTheTextAndHandsOverEveryFlight) {
  MissionParts p;
  p.more = R"(<AirFormation ID="20" Country="Germany" Skill="2" Morale="5" FormType="Vic"><Route>)"
           R"(<Waypoint Type="Turn" Lat="N50*00'00" Lon="E2*00'00" Alt="100" Speed="80"/>)"
           R"(<Waypoint Type="Landing" Lat="N50*01'00" Lon="E2*01'00" Alt="0" Speed="80"/>)"
           R"(</Route><Unit Type="Alb_DV"/></AirFormation>)"
           R"(<GroundFormation ID="30" Country="Germany"><Unit ID="31" Type="Truck"/><Route ID="32">)"
           R"(<Waypoint Type="Turn" Speed="10" Lat="N50*00'00" Lon="E2*00'00"/>)"
           R"(<Waypoint Type="Stop" Speed="10" Lat="N50*01'00" Lon="E2*00'00"/></Route></GroundFormation>)";
  int outcomeCalls = 0;
  int formations = 0;
  MissionServices& services = TheMissionServices();
  services.createOutcomeRecords = [&](MissionXML&) { ++outcomeCalls; };
  services.makeFormationAI = [&](AirFormationRecord&) {
    ++formations;
    return reinterpret_cast<AI_Formation*>(&formations);
  };
  TheMission().LoadFile(KdString(WriteMission(p.Text()).c_str()));
  services = MissionServices();
  EXPECT_EQ(outcomeCalls, 1);
  EXPECT_EQ(formations, 2);
  EXPECT_EQ(GlobalMissionXML().airFormations[1]->aiFormation, reinterpret_cast<AI_Formation*>(&formations));

  const std::string log = scratch_.Read("mission.log");
  EXPECT_NE(log.find("<AirFormation ID=\"20\" Country=\"Germany\" Skill=\"2\" Morale=\"5\""),
            std::string::npos);
  EXPECT_NE(log.find("\tafr[0] wp[0]\tA Flight\t10\tTakeoff\t148721.714672\t5556527.777778\t"),
            std::string::npos);
  EXPECT_NE(log.find("\tafr[1] wp[1]\t\t20\tLanding\t"), std::string::npos);
  EXPECT_NE(log.find("\tgfr[0]\t\t\tStop\t148721.714672\t5558379.953704\n"), std::string::npos);
  EXPECT_EQ(shown_, "");
}

}  // namespace
