// The damage rules tree: defaults, system names, lists and containers, comparison and the faults
// of its readers.
#include <gtest/gtest.h>

#include <string>

#include "simlib/config/DamageRules.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/RecordTestSupport.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

namespace {

// Adds nothing to LogFixture; it gives these tests a suite name of their own. The tests rely on
// ReadSnippet handing back the fatal report as text, with "" for a clean read.
class DamageRulesTest : public LogFixture {};

// One tree with at least one entry in each list, shared by the reading and comparison tests. The
// spellings vary on purpose: systemID and SystemID, masterdisable, and the value LEFT_WING in
// capitals must all be accepted. The attribute ignored="1" on OverallDamage must be accepted too,
// although an unknown attribute on a record is fatal.
const char* const kFullTree =
    "<DamageRules masterDisable=\"n\">"
    "<Stress overG_secs=\"25\"/>"
    "<AfterCrash damagedModel_land=\"wreck_land\" destroyedModelThreshold_overallDamage=\"9\"/>"
    "<Fire burnToCompletion_pct=\"60\"/>"
    "<Break breakPartsMinAGL_met=\"250\">"
    "<BreakRule systemID=\"LEFT_WING\" destroyNeighbours=\"y\" breakOffPart=\"y\" "
    "modelName=\"wing_l\" biplaneSystemID=\"left_wing_tip\" biplaneDamage_pct=\"50\"/>"
    "<BreakRule SystemID=\"right_wing\" hidePart=\"y\"/>"
    "</Break>"
    "<Failure weight=\"1.0\" masterdisable=\"n\">"
    "<FailureRule SystemID=\"engine_one\" average_hrs=\"15\" damageAmount_pct=\"1\" "
    "frequency_secs=\"60\" dump=\"y\"/>"
    "</Failure>"
    "<OverallDamage ignored=\"1\"><OverallDamageRule>"
    "<System systemID=\"pilot\" fire=\"3\"/><System systemID=\"engine_one\"/>"
    "<Stage Threshold_pct=\"50.0\" OverallDamage=\"5\"/>"
    "<Stage Threshold_pct=\"100\" OverallDamage=\"10\"/>"
    "</OverallDamageRule></OverallDamage>"
    "<DamageRamps><DamageRamp systemID=\"pilot\"><Item x=\"0\" y=\"100\"/><Item x=\"100\" "
    "y=\"50\"/></DamageRamp></DamageRamps>"
    "<HealthReporting><HealthReportingRule systemID=\"gunner_active\" UI=\"y\" outcomes=\"n\" "
    "displayName=\"Observer 1\"/></HealthReporting>"
    "</DamageRules>";

// The read flag tells an element that was present from one that merely holds defaults: the root
// has it set, while fireRules, absent from the text, does not. Writing doesn't consult the flag
// for the five fixed children, which appear with their default values. The empty lists leave no
// container element behind.
TEST_F(DamageRulesTest, EmptyTreeWritesItsDefaults) {
  DamageRulesRecord rules;
  ASSERT_EQ(ReadSnippet(rules, "<DamageRules/>", "DamageRules"), "");
  EXPECT_TRUE(rules.read);
  EXPECT_FALSE(rules.fireRules.read);
  EXPECT_TRUE(rules.overallDamageRules.empty());
  // The exact text pins the layout: four spaces for each level, no line break after the closing
  // tag, and no attribute for values that have no default, such as damagedModel_land.
  EXPECT_STREQ(rules.WriteRecord("DamageRules", 0).CStr(),
               "<DamageRules masterDisable=\"n\">\n"
               "    <Stress overspeed_wingTip_secs=\"20\" overspeed_wing_secs=\"30\" "
               "overG_secs=\"20\"/>\n"
               "    <AfterCrash playerAircraftRemains_land=\"y\" playerAircraftRemains_water=\"y\" "
               "aiAircraftRemains_land=\"n\" aiAircraftRemains_water=\"n\" "
               "destroyedModelThreshold_overallDamage=\"8\" cpBroken_up_factor=\"0.001\" "
               "cpNormal_up_factor=\"1\" cp_K_factor=\"1\"/>\n"
               "    <Fire burnToCompletion_pct=\"100\" damagePerMinute_pct=\"100\"/>\n"
               "    <Break breakPartsMinAGL_met=\"300\"/>\n"
               "    <Failure weight=\"1\" masterDisable=\"n\"/>\n"
               "</DamageRules>");
}

// Reads the tree, checks codes and defaults, then searches the written text piece by piece,
// because the written form is normalised and differs from the input.
TEST_F(DamageRulesTest, ReadsTheWholeTreeAndRoundTrips) {
  DamageRulesRecord rules;
  ASSERT_EQ(ReadSnippet(rules, kFullTree, "DamageRules"), "");
  ASSERT_EQ(rules.breakRules.rules.size(), 2u);
  const BreakRuleRecord& wing = *rules.breakRules.rules[0];
  // System names match ignoring case, so LEFT_WING gives the same code, 23, as left_wing.
  EXPECT_EQ(wing.systemID, 23);
  EXPECT_EQ(wing.biplaneSystemID, 28);
  EXPECT_TRUE(wing.breakOffPart.IsTrue());
  // The second rule names no biplane system. An absent optional code stays kUnsetInt instead of
  // taking a valid number.
  EXPECT_EQ(rules.breakRules.rules[1]->biplaneSystemID, kUnsetInt);
  EXPECT_EQ(wing.hidePartId, kUnsetInt);
  ASSERT_EQ(rules.failureRules.rules.size(), 1u);
  EXPECT_EQ(rules.failureRules.rules[0]->systemID, 4);
  // OverallDamage is a bare container: its OverallDamageRule children go straight into a list of
  // the root. Break and Failure differ, being records that own a rules list.
  ASSERT_EQ(rules.overallDamageRules.size(), 1u);
  EXPECT_EQ(rules.overallDamageRules[0]->systems.size(), 2u);
  EXPECT_EQ(rules.overallDamageRules[0]->systems[1]->fire, kUnsetInt);
  EXPECT_EQ(rules.healthReporting[0]->systemID, 100);
  EXPECT_TRUE(rules.fireRules.read);
  // The Fire element gives burnToCompletion_pct and nothing else, so its other attribute must keep
  // the default of 100 even though the element was read.
  EXPECT_DOUBLE_EQ(rules.fireRules.damagePerMinute_pct, 100);

  std::string text = rules.WriteRecord("DamageRules", 0).CStr();
  // Names are written from the code, not from the text that was read: LEFT_WING goes in, becomes
  // 23, and comes out as left_wing.
  EXPECT_NE(text.find("<BreakRule systemID=\"left_wing\" "), std::string::npos) << text;
  EXPECT_NE(text.find("biplaneSystemID=\"left_wing_tip\""), std::string::npos) << text;
  // Numbers are formatted afresh, so "50.0" in the input is written as "50".
  EXPECT_NE(text.find("<Stage Threshold_pct=\"50\" OverallDamage=\"5\"/>"), std::string::npos);
  // The container tag is written bare, which shows that its ignored attribute was dropped and not
  // stored.
  EXPECT_NE(text.find("    <OverallDamage>\n        <OverallDamageRule>\n"
                      "            <System systemID=\"pilot\" fire=\"3\"/>\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("    <DamageRamps>\n        <DamageRamp systemID=\"pilot\">\n"
                      "            <Item x=\"0\" y=\"100\"/>\n"),
            std::string::npos)
      << text;
  // The three containers are written in a fixed order, each followed by its members one level
  // deeper.
  EXPECT_LT(text.find("<OverallDamage>"), text.find("<DamageRamps>"));
  EXPECT_LT(text.find("<DamageRamps>"), text.find("<HealthReporting>"));
  EXPECT_EQ(RoundTripDifference(rules, "DamageRules"), "");
}

// The words "invalid" and "missing" are accepted as system names where another unknown word is
// fatal. Each maps to its own marker value, so a file written from a half-filled record can still
// be read.
TEST_F(DamageRulesTest, SystemNamesAndMarkers) {
  BreakRulesRecord brk;
  ASSERT_EQ(ReadSnippet(brk,
                        "<Break><BreakRule systemID=\"invalid\"/><BreakRule systemID=\"missing\"/>"
                        "</Break>",
                        "Break"),
            "");
  EXPECT_EQ(brk.rules[0]->systemID, kBadInt);
  EXPECT_EQ(brk.rules[1]->systemID, kUnsetInt);
  std::string text = brk.WriteRecord("Break", 0).CStr();
  EXPECT_NE(text.find("<BreakRule systemID=\"invalid\" "), std::string::npos) << text;
  // The attribute is required, so "missing" is written for the file to read back.
  EXPECT_NE(text.find("<BreakRule systemID=\"missing\" destroyNeighbours=\"n\""), std::string::npos) << text;
  EXPECT_EQ(RoundTripDifference(brk, "Break"), "");

  // Writing a name doesn't fail on a code outside the table: 75 has no name and gives "missing",
  // the same word as an unset code. The failed-parse marker keeps a word of its own.
  EXPECT_STREQ(DamageSystemToName(101).CStr(), "gunner_inactive");
  EXPECT_STREQ(DamageSystemToName(75).CStr(), "missing");
  EXPECT_STREQ(DamageSystemToName(kBadInt).CStr(), "invalid");
}

// FirstDifference stops at the first field that differs. The edits to b pile up without being
// undone, and each one touches a part compared earlier than the last, so the reported path moves
// forward from damageRamps to stressRules. Reordering the edits would break the expectations.
TEST_F(DamageRulesTest, ComparesListsByCountThenMember) {
  DamageRulesRecord a;
  DamageRulesRecord b;
  ASSERT_EQ(ReadSnippet(a, kFullTree, "DamageRules"), "");
  ASSERT_EQ(ReadSnippet(b, kFullTree, "DamageRules"), "");
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "");
  b.damageRamps[0]->xmlTable[1]->y = 51;
  // The path names the list and the field but not the index of the member that differs.
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "damageRamps.xmlTable.y");
  b.overallDamageRules[0]->stages[0]->Threshold_pct = 40;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "overallDamageRules.stages.Threshold_pct");
  b.failureRules.rules[0]->dump = XmlFalse();
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "failureRules.rules.dump");
  // The value 20 is the default of this field, yet it counts as a difference because a holds the
  // 25 that was read.
  b.stressRules.overG_secs = 20;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "stressRules.overG_secs");

  DamageRulesRecord c;
  ASSERT_EQ(ReadSnippet(c, kFullTree, "DamageRules"), "");
  // With two members against one, the count settles it: the report ends at the list name and no
  // field is given.
  c.healthReporting.push_back(std::make_shared<HealthReportingRecord>());
  EXPECT_STREQ(a.FirstDifference(c).CStr(), "healthReporting");

  // A copy shares the members of its lists.
  DamageRulesRecord copy = a;
  // The lists hold shared pointers, so copying a record copies the pointers and this write reaches
  // the rule that a also sees. For trees that can be edited apart, read the text again, as was
  // done for b and c.
  copy.breakRules.rules[0]->modelName = "other";
  EXPECT_STREQ(a.breakRules.rules[0]->modelName.CStr(), "other");
}

// Runs each faulty snippet through the reader and compares the whole report, so a change of
// wording, path or check order shows up here.
TEST_F(DamageRulesTest, FaultsAreFatalWithTheirMessage) {
  struct Case {
    const char* xml;
    const char* message;
  };
  // The leading P. comes before the element path. Bare containers are left out of that path: a
  // fault in an OverallDamageRule is reported under P.DamageRules.OverallDamageRule, while one in
  // a BreakRule includes Break. An absent required attribute and an empty one give different
  // messages. The OverallDamageRule with a level attribute also lacks systems, yet the attribute
  // is reported, so attributes are checked before empty lists.
  const Case cases[] = {
      {"<damageRules/>",
       "P. 'DamageRulesRecord' record has incorrect tag 'damageRules' expecting 'DamageRules'"},
      {"<DamageRules><fire/></DamageRules>",
       "P.DamageRules. 'FireRecord' record has incorrect tag 'fire' expecting 'Fire'"},
      {"<DamageRules master=\"y\"/>",
       "P.DamageRules. 'DamageRules' contains unrecognized attribute 'master'"},
      {"<DamageRules><Smoke/></DamageRules>",
       "P.DamageRules. 'DamageRules' contains unrecognized element 'Smoke'"},
      {"<DamageRules><Stress><Item/></Stress></DamageRules>",
       "P.DamageRules.Stress. 'Stress' contains unrecognized element 'Item'"},
      {"<DamageRules><Fire/><Fire/></DamageRules>", "P.DamageRules. duplicate 'Fire' elements"},
      {"<DamageRules><Stress overG_secs=\"x\"/></DamageRules>",
       "Bad numeric data for attribute P.DamageRules.Stress.overG_secs"},
      {"<DamageRules><Break><BreakRule/></Break></DamageRules>",
       "Required attribute P.DamageRules.Break.BreakRule.systemID not found"},
      {"<DamageRules><Break><BreakRule systemID=\"\"/></Break></DamageRules>",
       "P.DamageRules.Break.BreakRule.systemID. not found"},
      {"<DamageRules><Break><BreakRule systemID=\"wingtip\"/></Break></DamageRules>",
       "P.DamageRules.Break.BreakRule.systemID. 'wingtip' not valid"},
      {"<DamageRules><Break><BreakRule systemID=\"rudder\" biplaneSystemID=\"tail\"/></Break>"
       "</DamageRules>",
       "P.DamageRules.Break.BreakRule.biplaneSystemID. 'tail' not valid"},
      {"<DamageRules><Failure><FailureRule systemID=\"engine_one\" damageAmount_pct=\"1\"/>"
       "</Failure></DamageRules>",
       "Required attribute P.DamageRules.Failure.FailureRule.average_hrs not found"},
      {"<DamageRules><Failure masterDisable=\"perhaps\"/></DamageRules>",
       "Bad boolean data for attribute P.DamageRules.Failure.masterDisable"},
      {"<DamageRules><OverallDamage/><OverallDamage/></DamageRules>",
       "P.DamageRules. duplicate 'OverallDamage' elements"},
      {"<DamageRules><OverallDamage><Rule/></OverallDamage></DamageRules>",
       "P.DamageRules. members of 'overallDamageRules' array must be type 'OverallDamageRule'"},
      {"<DamageRules><DamageRamps><Ramp/></DamageRamps></DamageRules>",
       "P.DamageRules. members of 'damageRamps' array must be type 'DamageRamp'"},
      {"<DamageRules><HealthReporting><Rule/></HealthReporting></DamageRules>",
       "P.DamageRules. members of 'healthReporting' array must be type 'HealthReportingRule'"},
      {"<DamageRules><OverallDamage><OverallDamageRule><Stage Threshold_pct=\"5\" "
       "OverallDamage=\"1\"/></OverallDamageRule></OverallDamage></DamageRules>",
       "P.DamageRules.OverallDamageRule. array of 'System' is empty"},
      {"<DamageRules><OverallDamage><OverallDamageRule level=\"1\"/></OverallDamage>"
       "</DamageRules>",
       "P.DamageRules.OverallDamageRule. 'OverallDamageRule' contains unrecognized attribute "
       "'level'"},
      {"<DamageRules><OverallDamage><OverallDamageRule><System systemID=\"pilot\"/>"
       "<Stage Threshold_pct=\"5\"/></OverallDamageRule></OverallDamage></DamageRules>",
       "Required attribute P.DamageRules.OverallDamageRule.Stage.OverallDamage not found"},
      {"<DamageRules><DamageRamps><DamageRamp systemID=\"pilot\"/></DamageRamps></DamageRules>",
       "P.DamageRules.DamageRamp. array of 'Item' is empty"},
      {"<DamageRules><DamageRamps><DamageRamp systemID=\"pilot\"><Item x=\"1\" y=\"\"/>"
       "</DamageRamp></DamageRamps></DamageRules>",
       "Bad numeric data for attribute P.DamageRules.DamageRamp.Item.y"},
      {"<DamageRules><HealthReporting><HealthReportingRule systemID=\"pilot\" outcomes=\"y\" "
       "displayName=\"Pilot\"/></HealthReporting></DamageRules>",
       "Required attribute P.DamageRules.HealthReportingRule.UI not found"},
  };
  for (const Case& c : cases) {
    // A fresh record for each case, since a fatal report can leave the record partly filled.
    DamageRulesRecord rules;
    EXPECT_EQ(ReadSnippet(rules, c.xml, "DamageRules"), c.message) << c.xml;
  }
}

}  // namespace
