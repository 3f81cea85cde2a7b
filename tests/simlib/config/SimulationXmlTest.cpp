#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

namespace {

const char kBundled[] = DRAV_SOURCE_DIR "/data/host/simulation.xml";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class SimulationXmlTest : public LogFixture {
 protected:
  // Runs f in throw mode and gives the fatal report's text ("" when none).
  static std::string FatalOf(const std::function<void()>& f) {
    LogThrowMode guard;
    try {
      f();
    } catch (const KdString& m) {
      return m.CStr();
    }
    return "";
  }
  static std::string ParseFatal(const std::string& text) {
    SimulationXMLDocument doc;
    doc.filePath = "S";
    return FatalOf([&] { doc.ParseDocument(text.c_str()); });
  }
};

TEST_F(SimulationXmlTest, BundledFileLoadsValidatesAndRoundTrips) {
  SimulationXMLDocument doc;
  ASSERT_TRUE(doc.LoadDocument(kBundled, true));
  EXPECT_EQ(FatalOf([&] { doc.Validate(); }), "");
  EXPECT_DOUBLE_EQ(doc.outcomesData.AIEventRadius_met, 75000);
  EXPECT_EQ(doc.damageRules.failureRules.rules.size(), 2u);
  EXPECT_EQ(LogLines().size(), 0u);

  std::string saved = (Folder() / "simulation.xml").string();
  doc.SaveDocument(saved.c_str());
  SimulationXMLDocument back;
  ASSERT_TRUE(back.LoadDocument(saved.c_str(), true));
  EXPECT_STREQ(doc.FirstDifference(back).CStr(), "");
  EXPECT_STREQ(back.FirstDifference(doc).CStr(), "");
}

// The campaign manager's line editor: every line holding the key (and no comment marker) becomes
// the new line.
std::string PokeLines(const std::string& text, const std::string& key, const std::string& line) {
  std::stringstream in(text);
  std::string out;
  int replaced = 0;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.find(key) != std::string::npos && l.find("<!--") == std::string::npos &&
        l.find("/-->") == std::string::npos) {
      l = line;
      ++replaced;
    }
    out += l + "\r\n";
  }
  EXPECT_GT(replaced, 0) << key;
  return out;
}

TEST_F(SimulationXmlTest, ManagerLineEditsKeepTheFileValid) {
  std::string text = ReadFile(kBundled);
  EXPECT_NE(text.find("\r\n</Simulation>\r\n"), std::string::npos);
  const std::string b16(16, ' '), b24(24, ' '), b25(25, ' ');
  struct Edit {
    const char* key;
    std::string line;
  };
  const Edit edits[] = {
      {"skillReducedByDamage", b24 + "skillReducedByDamage=\"n\"/>"},
      {"neverBackDown", b24 + "neverBackDown=\"y\""},
      {"gunsJam", b16 + "gunsJam=\"n\""},
      {"<Failure weight=\"", b16 + "<Failure weight=\"1.0\" masterdisable=\"y\">"},
      {"offensiveSearchCycle_secs", b24 + "offensiveSearchCycle_secs=\"9\""},
      {"maxRange_met", b24 + "maxRange_met=\"3500\""},
      {"perfectRange_met", b24 + "perfectRange_met=\"800\""},
      {"acePlusFactor", b24 + "acePlusFactor=\"1.5\""},
      {"aceFactor", b24 + "aceFactor=\"1.5\""},
      {"veteranFactor", b24 + "veteranFactor=\"1.0\""},
      {"noviceFactor", b24 + "noviceFactor=\"0.8\""},
      {"<FailureRule SystemID=\"engine_one\"",
       b25 + "<FailureRule SystemID=\"engine_one\" average_hrs=\"90\" damageAmount_pct=\"1\" "
             "frequency_secs=\"60\" dump=\"y\"/>"},
      {"Stall", b24 + "<Stall acePlus=\"0.5\" ace=\"0.5\" veteran=\"0.5\" novice=\"0\" "
                      "substitute=\"Stagger\"/>"},
      {"Vrille", b24 + "<Vrille acePlus=\"0.5\" ace=\"0.5\" veteran=\"0.1\" novice=\"0\" "
                       "substitute=\"Chandelle\"/>"},
      {"ReverseUnder", b24 + "<ReverseUnder acePlus=\"0.5\" ace=\"0.5\" veteran=\"0\" "
                             "novice=\"0\" substitute=\"GoRound\"/>"},
      {"SpiralInF", b24 + "<SpiralInF acePlus=\"0.5\" ace=\"0.5\" veteran=\"0\" novice=\"0\" "
                          "substitute=\"BoomF\"/>"},
  };
  for (const Edit& e : edits) text = PokeLines(text, e.key, e.line);
  SimulationXMLDocument doc;
  doc.filePath = "S";
  EXPECT_EQ(FatalOf([&] {
              doc.ParseDocument(text.c_str());
              doc.Validate();
            }),
            "");
  EXPECT_FALSE(doc.ai.damage.skillReducedByDamage.IsTrue());
  EXPECT_TRUE(doc.ai.individual_transit.neverBackDown.IsTrue());
  EXPECT_FALSE(doc.weapons.gunsJam.IsTrue());
  EXPECT_TRUE(doc.damageRules.failureRules.masterDisable.IsTrue());
  EXPECT_DOUBLE_EQ(doc.ai.vis.aceFactor, 1.5);
  EXPECT_DOUBLE_EQ(doc.ai.vis.acePlusFactor, 1.5);
  EXPECT_DOUBLE_EQ(doc.damageRules.failureRules.rules[0]->average_hrs, 90);
  EXPECT_EQ(doc.ai.maneuvers.spiralInF.substitute, kManeuverBoomF);
}

TEST_F(SimulationXmlTest, OneChangedValueIsNamedByItsPath) {
  const std::string text = ReadFile(kBundled);
  SimulationXMLDocument base;
  base.ParseDocument(text.c_str());
  struct Case {
    const char* from;
    const char* to;
    const char* path;
  };
  const Case cases[] = {
      {"AIEventRadius_met=\"75000\"", "AIEventRadius_met=\"70000\"", "outcomesData.AIEventRadius_met"},
      {"missionXMLFile=\"Missions", "missionXMLFile=\"Other", "missionXMLFile"},
      {"<Stall acePlus=\"1\" ace=\"1\" veteran=\"1\" novice=\"1\"/>",
       "<Stall acePlus=\"1\" ace=\"1\" veteran=\"1\" novice=\"0.5\" substitute=\"Stagger\"/>",
       "ai.maneuvers.stall.novice"},
      {"maxRange_met=\"4750\"", "maxRange_met=\"3500\"", "ai.vis.maxRange_met"},
      {"<Item x=\"50\" y=\"150\"/>", "<Item x=\"50\" y=\"151\"/>", "damageRules.damageRamps.xmlTable.y"},
      {"crashTapeAI=\"n\"", "crashTapeAI=\"y\"", "dev.crashTapeAI"},
      {"A2STime=\"00:20\"", "A2STime=\"00:25\"", "weapons.A2STime"},
  };
  for (const Case& c : cases) {
    SimulationXMLDocument changed;
    changed.ParseDocument(Replaced(text, c.from, c.to).c_str());
    EXPECT_STREQ(base.FirstDifference(changed).CStr(), c.path) << c.from;
  }
}

TEST_F(SimulationXmlTest, BrokenDocumentsReportTheirFault) {
  const std::string text = ReadFile(kBundled);
  struct Case {
    std::string xml;
    std::string message;
  };
  const Case cases[] = {
      {Replaced(text, "disableEndGame=", "bogus=\"1\" disableEndGame="),
       "S.Simulation.DeadPlanes. 'DeadPlanes' contains unrecognized attribute 'bogus'"},
      {"<Simulation extra=\"1\"/>", "S.Simulation. 'Simulation' contains unrecognized attribute 'extra'"},
      {"<Simulation><Wind/></Simulation>", "S.Simulation. 'Simulation' contains unrecognized element 'Wind'"},
      {"<Simulation><AI/><AI><Bad/></AI></Simulation>", "S.Simulation. duplicate 'AI' elements"},
      {"<Simulation><Dev/><Dev/></Simulation>", "S.Simulation. duplicate 'Dev' elements"},
      {"<Simulation><ai/></Simulation>",
       "S.Simulation. 'AIRecord' record has incorrect tag 'ai' expecting 'AI'"},
      {"<simulation/>", "S  Simulation:  root element has incorrect tag 'simulation' expecting 'Simulation'"},
      {Replaced(text, "A2STime=\"00:20\"", "A2STime=\"noon\""),
       "Bad HH:MM data for attribute S.Simulation.Weapons.A2STime"},
      {Replaced(text, "gunsJam=\"y\"", "gunsJam=\"ja\""),
       "Bad boolean data for attribute S.Simulation.Weapons.gunsJam"},
      {Replaced(text, "AIEventRadius_met=\"75000\"", "AIEventRadius_met=\"75 km\""),
       "Bad numeric data for attribute S.Simulation.OutcomesData.AIEventRadius_met"},
      {Replaced(text, "randSeed=\"305821081\"", "randSeed=\"0x10\""),
       "Bad integer data for attribute S.Simulation.Dev.randSeed"},
      {Replaced(text, " average_hrs=\"15\" damageAmount_pct=\"1\" frequency_secs=\"60\"", ""),
       "Required attribute S.Simulation.DamageRules.Failure.FailureRule.average_hrs not found"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n",
       "S  Simulation:  XML document is empty (It contains only a declaration)"},
      {"<Simulation/><Simulation/>", "S  Simulation:  multiple root elements in document"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFatal(c.xml), c.message) << c.xml.substr(0, 80);
  }
  std::string m = ParseFatal("<Simulation><Dev></Simulation>");
  EXPECT_EQ(m.rfind("Simulation: can't parse file 'S'\t", 0), 0u) << m;
  EXPECT_EQ(ParseFatal("<Simulation><Dev playerFlightModel=\"expert\"/></Simulation>"),
            "S.Simulation.Dev.playerFlightModel. 'expert' not valid");
}

TEST_F(SimulationXmlTest, EmptyRootGivesResetDefaults) {
  SimulationXMLDocument doc;
  doc.ParseDocument("<Simulation MissionXmlFile=\"m.mis\"/>");
  EXPECT_STREQ(doc.missionXMLFile.CStr(), "m.mis");
  EXPECT_EQ(doc.weapons.triggerMode, kEnumMissing);
  EXPECT_EQ(doc.outcomesData.finalStatusDataSet, kEnumMissing);
  EXPECT_TRUE(doc.dev.crashTape.IsTrue());
  EXPECT_FALSE(doc.dev.read);
  EXPECT_EQ(FatalOf([&] { doc.Validate(); }), "");
}

TEST_F(SimulationXmlTest, MissingFileWarnsWhenOptionalAndIsFatalWhenRequired) {
  SimulationXMLDocument doc;
  EXPECT_FALSE(doc.LoadDocument("nowhere/simulation.xml", false));
  EXPECT_DOUBLE_EQ(doc.outcomesData.AIEventRadius_met, 15000);
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_EQ(LogLines()[0],
            "2018/11/11 11:00:00 WARNING Simulation: can't access file "
            "'nowhere/simulation.xml'. Using default settings.");
  EXPECT_EQ(FatalOf([&] { doc.LoadDocument("nowhere/simulation.xml", true); }),
            "Simulation: can't access file 'nowhere/simulation.xml'");
}

TEST_F(SimulationXmlTest, TestSwitchesRewriteSettingsAfterLoading) {
  const std::string text = ReadFile(kBundled);
  SimulationXMLDocument see;
  see.ParseDocument(
      Replaced(text, "sqdAircraftOnly=", "alwaysFightAlwaysSee=\"y\" sqdAircraftOnly=").c_str());
  EXPECT_FALSE(see.ai.vis.imperfect.IsTrue());
  EXPECT_TRUE(see.ai.vis.imperfect.IsSet());
  EXPECT_TRUE(see.ai.formation_heavy_v_fighter.neverBackDown.IsTrue());
  EXPECT_TRUE(see.ai.individual_fighter_v_bomber.neverBackDown.IsTrue());
  EXPECT_FALSE(see.ai.individual_fighter_v_airship.neverBackDown.IsTrue());
  EXPECT_TRUE(see.weapons.gunsJam.IsTrue());

  SimulationXMLDocument shoot;
  shoot.ParseDocument(Replaced(text, "sqdAircraftOnly=", "shootingTest=\"y\" sqdAircraftOnly=").c_str());
  EXPECT_TRUE(shoot.damageRules.masterDisable.IsTrue());
  EXPECT_FALSE(shoot.weapons.gunsJam.IsTrue());
  EXPECT_TRUE(shoot.weapons.ignoreGunNoise.IsTrue());
  EXPECT_FALSE(shoot.ai.vis.defensiveSearch.IsTrue());
  EXPECT_FALSE(shoot.ai.vis.defensiveReaction.IsTrue());
  EXPECT_TRUE(shoot.ai.formation_fighter_v_fighter.neverBackDown.IsTrue());
}

TEST_F(SimulationXmlTest, ValidationRules) {
  SimulationXMLDocument base;
  base.ParseDocument(ReadFile(kBundled).c_str());
  using Edit = std::function<void(SimulationXMLDocument&)>;
  struct Case {
    Edit edit;
    std::string message;
  };
  const std::string h = "simulation.xml: ";
  const std::string mv = h + "AI.Maneuvers.";
  auto sub = [](const char* name) { return ManeuverCode("", name, false); };
  const Case cases[] = {
      {[](auto& d) { d.weapons.triggerThresholdAce_deg = 5.5; },
       h + "weapons.triggerThresholdAce_deg must be between 0 and 5 degrees."},
      {[](auto& d) { d.weapons.triggerThresholdVeteran_deg = -1; },
       h + "weapons.triggerThresholdVeteran_deg must be between 0 and 5 degrees."},
      {[](auto& d) { d.weapons.triggerThresholdVeteran_deg = 2.1; },
       h + "weapons.triggerThresholdNovice_deg must not be < triggerThresholdVeteran_deg."},
      {[](auto& d) { d.weapons.triggerThresholdVeteran_deg = 2; }, ""},
      {[](auto& d) { d.weapons.triggerThresholdAce_deg = 1.6; },
       h + "weapons.triggerThresholdVeteran_deg must not be < triggerThresholdAce_deg."},
      {[](auto& d) { d.weapons.trainableGunRollLimit_deg = 61; },
       h + "weapons.trainableGunRollLimit_deg must be between 5 and 60 degrees"},
      {[](auto& d) { d.weapons.trainableGunPitchLimit_deg = 4; },
       h + "weapons.trainableGunPitchLimit_deg must be between 5 and 60 degrees"},
      {[](auto& d) { d.weapons.trainableGunRollRateLimit_deg = 2; },
       h + "weapons.trainableGunRollRateLimit_deg must be between 2.5 and 30 degrees/second"},
      {[](auto& d) { d.weapons.trainableGunPitchRateLimit_deg = 31; },
       h + "weapons.trainableGunPitchRateLimit_deg must be between 2.5 and 30 degrees/second"},
      {[](auto& d) { d.weapons.trainableGunGLimit = kUnsetDouble; },
       h + "weapons.trainableGunGLimit must be between 1 and 5 G"},
      {[](auto& d) { d.weapons.A2STime = 60; }, ""},
      {[](auto& d) { d.weapons.A2STime = 7200; }, ""},
      {[](auto& d) { d.weapons.A2STime = 7260; },
       h + "weapons.Time='2:01' not valid. Must be between 00:01 (1 minute) and 02:00 (2 "
           "hours).\n\n"},
      {[](auto& d) { d.weapons.A2SPasses = kUnsetInt; }, ""},
      {[](auto& d) { d.weapons.A2SPasses = 0; },
       h + "weapons.Passes='0' not valid. Must be between 1 and 30. Default is 'no limit'.\n\n"},
      {[](auto& d) { d.damageRules.stressRules.overG_secs = 14.5; },
       h + "damageRules.stressRules.overG_secs='14' not valid. Must be >= 15. Default is "
           "'20'.\n\n"},
      // Far below the int range: the message shows the smallest int, not a wrapped number.
      {[](auto& d) { d.damageRules.stressRules.overG_secs = -1e300; },
       h + "damageRules.stressRules.overG_secs='-2147483648' not valid. Must be >= 15. Default "
           "is '20'.\n\n"},
      {[](auto& d) { d.damageRules.stressRules.overspeed_wingTip_secs = -1; },
       h + "damageRules.stressRules.overspeed_wingTip_secs='-1.000000' not valid. Must be >= 0. "
           "Default is '20'.\n\n"},
      {[](auto& d) { d.damageRules.stressRules.overspeed_wing_secs = 10; },
       h + "damageRules.stressRules.overspeed_wing_secs='10.000000' not valid. Must be >= "
           "overspeed_wingTip_secs. Defaults are tip=20 and wing=30.\n\n"},
      {[](auto& d) { d.ai.maneuvers.acePlusEffort = 0.8; },
       h + "ai.maneuvers.acePlusEffort must be between 1 and 0.9."},
      {[](auto& d) { d.ai.maneuvers.aceEffort = 1.1; },
       h + "ai.maneuvers.aceEffort must be between 1 and 0.9."},
      {[](auto& d) { d.ai.maneuvers.veteranEffort = 0.7; },
       h + "ai.maneuvers.veteranEffort must be between 1 and 0.75."},
      {[](auto& d) { d.ai.maneuvers.noviceEffort = 0.4; },
       h + "ai.maneuvers.noviceEffort must be between 1 and 0.5."},
      {[](auto& d) { d.ai.maneuvers.noviceEffort = 0.95; },
       h + "ai.maneuvers.noviceEffort must not be > veteranEffort."},
      {[](auto& d) {
         d.ai.maneuvers.aceEffort = 0.92;
         d.ai.maneuvers.veteranEffort = 0.95;
       },
       h + "ai.maneuvers.veteranEffort must not be > aceEffort."},
      {[](auto& d) { d.ai.maneuvers.boom.acePlus = 1.5; }, mv + "boom.acePlus must be between 0 and 1."},
      {[](auto& d) { d.ai.maneuvers.chandelle.ace = -0.1; }, mv + "chandelle.ace must be between 0 and 1."},
      {[](auto& d) { d.ai.maneuvers.goRound.veteran = 2; }, mv + "goRound.veteran must be between 0 and 1."},
      {[](auto& d) { d.ai.maneuvers.spiralInF.novice = 2; },
       mv + "spiralInF.novice must be between 0 and 1."},
      {[](auto& d) { d.ai.maneuvers.stall.novice = 0.5; },
       mv + "stall.substitute is required when any probability is less than one."},
      {[&](auto& d) {
         d.ai.maneuvers.boomF.novice = 0.5;
         d.ai.maneuvers.boomF.substitute = sub("boom");
       },
       mv + "boomF.substitute='boom'. Do not substitute individual maneuvers for formation maneuvers"},
      {[&](auto& d) {
         d.ai.maneuvers.boom.novice = 0.5;
         d.ai.maneuvers.boom.substitute = sub("boomF");
       },
       mv + "boom.substitute='boomF'. Do not substitute formation maneuvers for individual maneuvers"},
      {[&](auto& d) {
         d.ai.maneuvers.boomF.novice = 0.5;
         d.ai.maneuvers.boomF.substitute = sub("pursuitF");
       },
       ""},
      {[&](auto& d) { d.ai.maneuvers.virage.substitute = sub("orbit"); },
       mv + "virage.substitute is not a valid substitute maneuver."},
      {[](auto& d) {
         d.ai.maneuvers.pursuitA.acePlus = 5;
         d.ai.maneuvers.snap.novice = 0;
       },
       ""},
      {[](auto& d) { d.ai.vis.offensiveSearchCycle_secs = 0; },
       h + "ai.vis.offensiveSearchCycle_secs must be between 1 and 900 seconds."},
      {[](auto& d) { d.ai.vis.defensiveSearchCycle_secs = 901; },
       h + "ai.vis.defensiveSearchCycle_secs must be between 1 and 900 seconds."},
      {[](auto& d) { d.ai.vis.groundSearchCycle_secs = kUnsetInt; },
       h + "ai.vis.groundSearchCycle_secs must be between 1 and 900 seconds."},
      {[](auto& d) { d.ai.vis.maxRange_met = 999; },
       h + "ai.vis.maxRange_met must be between 1000 and 50000 metres."},
      {[](auto& d) { d.ai.vis.perfectRange_met = 10001; },
       h + "ai.vis.perfectRange_met must be between zero and 10000 metres."},
      {[](auto& d) { d.ai.vis.maxRangeFactor = 1.1; },
       h + "ai.vis.maxRangeFactor must be between zero and one."},
      {[](auto& d) { d.ai.vis.pilotSightLine_deg = -91; },
       h + "ai.vis.pilotSightLine_deg must be between -90 and +90 degrees."},
      {[](auto& d) { d.ai.vis.pilotBestAngle_deg = 91; },
       h + "ai.vis.pilotBestAngle_deg must be between -90 and +90 degrees."},
      {[](auto& d) { d.ai.vis.pilotWorstAngle_deg = 91; },
       h + "ai.vis.pilotWorstAngle_deg must be between -90 and +90 degrees."},
      {[](auto& d) { d.ai.vis.pilotBestAngleFactor = 0.7; },
       h + "ai.vis.pilotBestAngleFactor must be between 0.75 and one."},
      {[](auto& d) { d.ai.vis.pilotWorstAngleFactor = -0.1; },
       h + "ai.vis.pilotWorstAngleFactor must be between zero and one"},
      {[](auto& d) { d.ai.vis.observerSightLine_deg = 90.5; },
       h + "ai.vis.observerSightLine_deg must be between -90 and +90 degrees."},
      {[](auto& d) { d.ai.vis.observerBestAngle_deg = -95; },
       h + "ai.vis.observerBestAngle_deg must be between -90 and +90 degrees."},
      {[](auto& d) { d.ai.vis.observerWorstAngle_deg = 95; },
       h + "ai.vis.observerWorstAngle_deg must be between -90 and +90 degrees."},
      {[](auto& d) { d.ai.vis.observerBestAngleFactor = 1.01; },
       h + "ai.vis.observerBestAngleFactor must be between 0.75 and one."},
      {[](auto& d) { d.ai.vis.observerWorstAngleFactor = 2; },
       h + "ai.vis.observerWorstAngleFactor must be between zero and one"},
      {[](auto& d) { d.ai.vis.aceFactor = 2.5; }, h + "ai.vis.aceFactor must be between 2.0 and 0.9"},
      {[](auto& d) { d.ai.vis.veteranFactor = 0.4; }, h + "ai.vis.veteranFactor must be between 1.5 and 0.5"},
      {[](auto& d) { d.ai.vis.noviceFactor = 0.05; }, h + "ai.vis.noviceFactor must be between 1 and 0.1"},
      {[](auto& d) { d.ai.vis.noviceFactor = 0.95; }, h + "ai.vis.noviceFactor must not be > veteranFactor."},
      {[](auto& d) { d.ai.vis.veteranFactor = 1.2; }, h + "ai.vis.veteranFactor must not be > aceFactor."},
      {[](auto& d) { d.deadPlanes.deadPlayerDelay_secs = 120; },
       h + "deadPlanes.deadPlayerDelay_secs must be between 0 and 60 seconds."},
      {[](auto& d) {
         d.deadPlanes.deadPlayerDelay_secs = 120;
         d.deadPlanes.deadPlayerEndsMission = XmlFalse();
       },
       ""},
      {[](auto& d) { d.outcomesData.recordingInterval_secs = 601; },
       h + "outcomesData.recordingInterval_secs must be between 0 and 600 seconds."},
      {[](auto& d) { d.outcomesData.AIEventRadius_met = -1; },
       h + "outcomesData.AIEventRadius_met must be between 0 and 999999 metres."},
  };
  for (const Case& c : cases) {
    SimulationXMLDocument doc;
    doc.ParseDocument(ReadFile(kBundled).c_str());
    c.edit(doc);
    EXPECT_EQ(FatalOf([&] { doc.Validate(); }), c.message) << c.message;
  }
}

TEST_F(SimulationXmlTest, EffortForSkill) {
  SimulationXMLDocument& doc = SimulationXML();
  doc.ParseDocument("<Simulation><AI><Maneuvers aceEffort=\"0.95\"/></AI></Simulation>");
  EXPECT_DOUBLE_EQ(doc.EffortForSkill(1), 0.8);
  EXPECT_DOUBLE_EQ(doc.EffortForSkill(2), 0.9);
  for (int skill : {0, 3, 4}) EXPECT_DOUBLE_EQ(doc.EffortForSkill(skill), 0.95);
}

}  // namespace
