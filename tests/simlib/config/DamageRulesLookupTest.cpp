// Break rules and damage ramps looked up by damage system, and the ramp's point table.
#include <gtest/gtest.h>

#include "simlib/config/DamageRulesLookup.h"
#include "simlib/config/RecordTestSupport.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

namespace {

class DamageRulesLookupTest : public LogFixture {};

// The left wing and the pilot are each listed twice, so the look-ups must choose between
// duplicates. The reader turns system names into numbers: left_wing is 23, right_wing 30, pilot 9
// and engine_one 4.
const char* const kRules =
    "<DamageRules>"
    "<Break><BreakRule systemID=\"left_wing\" modelName=\"first\"/>"
    "<BreakRule systemID=\"right_wing\"/><BreakRule systemID=\"left_wing\" modelName=\"second\"/>"
    "</Break>"
    "<DamageRamps>"
    "<DamageRamp systemID=\"pilot\"><Item x=\"0\" y=\"100\"/><Item x=\"50\" y=\"80\"/>"
    "<Item x=\"100\" y=\"0\"/></DamageRamp>"
    "<DamageRamp systemID=\"pilot\"><Item x=\"1\" y=\"1\"/></DamageRamp>"
    "<DamageRamp systemID=\"engine_one\"><Item x=\"0\" y=\"1\"/></DamageRamp>"
    "</DamageRamps>"
    "</DamageRules>";

TEST_F(DamageRulesLookupTest, FirstEntryOfTheSystemOrNull) {
  DamageRulesRecord rules;
  ASSERT_EQ(ReadSnippet(rules, kRules, "DamageRules"), "");
  const BreakRuleRecord* rule = FindBreakRule(rules, 23);
  ASSERT_NE(rule, nullptr);
  EXPECT_STREQ(rule->modelName.CStr(), "first");
  // Compares addresses: the look-up returns the record held by the rules, not a copy.
  EXPECT_EQ(FindBreakRule(rules, 30), rules.breakRules.rules[1].get());
  // The pilot, system 9, has a ramp but no break rule, and the left wing below has a break rule
  // but no ramp. The two lists are searched independently.
  EXPECT_EQ(FindBreakRule(rules, 9), nullptr);
  // The unset marker is not a system, so looking it up finds nothing.
  EXPECT_EQ(FindBreakRule(rules, kUnsetInt), nullptr);

  EXPECT_EQ(FindDamageRamp(rules, 9), rules.damageRamps[0].get());
  EXPECT_EQ(FindDamageRamp(rules, 4), rules.damageRamps[2].get());
  EXPECT_EQ(FindDamageRamp(rules, 23), nullptr);
  // Only the ramps found are filled.
  EXPECT_TRUE(rules.damageRamps[1]->points.IsEmpty());
}

TEST_F(DamageRulesLookupTest, PointTableIsFilledOnceAndSharedByCopies) {
  DamageRulesRecord rules;
  ASSERT_EQ(ReadSnippet(rules, kRules, "DamageRules"), "");
  EXPECT_TRUE(rules.damageRamps[0]->points.IsEmpty());
  // Copied while the point table is still empty, so the check on the copy below covers a table
  // first filled through the original.
  DamageRulesRecord copy = rules;

  // The first look-up turns the three items into points in document order, so index 1 is the pair
  // 50, 80.
  DamageRampRecord* ramp = FindDamageRamp(rules, 9);
  ASSERT_NE(ramp, nullptr);
  ASSERT_EQ(ramp->points.Size(), 3);
  EXPECT_EQ(ramp->points[1].x, 50.0);
  EXPECT_EQ(ramp->points[1].y, 80.0);
  EXPECT_EQ(ramp->points[2].y, 0.0);
  EXPECT_EQ(FindDamageRamp(rules, 9)->points.Size(), 3);
  EXPECT_EQ(FindDamageRamp(copy, 9)->points.Size(), 3);

  // A table that holds points is not rebuilt; one without items stays empty until it has some.
  ramp->xmlTable.push_back(std::make_shared<DamageRampItem>());
  // The item list now has four entries, but the table keeps its three points: items added after
  // the first successful fill have no effect.
  EXPECT_EQ(FindDamageRamp(rules, 9)->points.Size(), 3);
  DamageRulesRecord bare;
  auto empty = std::make_shared<DamageRampRecord>();
  empty->systemID = 41;
  bare.damageRamps.push_back(empty);
  // A ramp without items is still found; the result is a record with an empty table, not null.
  EXPECT_TRUE(FindDamageRamp(bare, 41)->points.IsEmpty());
  auto item = std::make_shared<DamageRampItem>();
  item->x = 2;
  item->y = 3;
  empty->xmlTable.push_back(item);
  // An empty table is what triggers filling, so the item added through the shared pointer is
  // picked up by this next look-up.
  ASSERT_EQ(FindDamageRamp(bare, 41)->points.Size(), 1);
  EXPECT_EQ(empty->points[0].y, 3.0);
}

}  // namespace
