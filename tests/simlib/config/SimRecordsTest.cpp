// The records of simulation.xml below the root: defaults, reading, writing, comparison and the
// messages of bad data.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "simlib/config/AIRecord.h"
#include "simlib/config/BumpsRecord.h"
#include "simlib/config/DeadPlanesRecords.h"
#include "simlib/config/RecordTestSupport.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/config/WeaponsRecord.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

namespace {

// Adds nothing to LogFixture beyond a suite name. The tests bring a record to a known state with
// ResetRecord or ReadSnippet, then check its fields, its written text or the first difference from
// another record. ReadSnippet resets the record itself, so a test that reads need not reset first,
// and values from an earlier read do not carry over.
class SimRecordsTest : public LogFixture {};

TEST_F(SimRecordsTest, ResetRecordsWriteTheirDefaults) {
  DeadPlanesRecord dead;
  dead.ResetRecord("x.");
  // The second argument is the nesting level, at four spaces each: level 1 gives the leading
  // indentation here, level 0 gives none. Comparing the whole string also fixes attribute order
  // and number format, so a reordered or renamed attribute fails even when the values are right.
  EXPECT_STREQ(dead.WriteRecord("DeadPlanes", 1).CStr(),
               "    <DeadPlanes deadPlayerEndsMission=\"y\" deadPlayerDelay_secs=\"5\" "
               "deadAircraftEndsMission=\"y\" deadAircraftDelay_secs=\"5\" "
               "craterModelNamePrefix=\"crater\" destroyedModelNamePrefix=\"destroyed\" "
               "damagedModelNamePrefix=\"damaged\" disableEndGame=\"n\"/>");

  // The reset record has no wind speed override, so windSpeedOverride_met does not appear in the
  // text. ReadsValuesAndWritesThemBack covers the opposite case, where an override of 0 is
  // written.
  BumpsRecord bumps;
  bumps.ResetRecord("x.");
  EXPECT_STREQ(bumps.WriteRecord("Bumps", 0).CStr(),
               "<Bumps windSmoothPeriod_secs=\"5\" localWindScaleVert_pct=\"100\" "
               "localWindScaleHorz_pct=\"100\" localWindFieldPerAircraft=\"y\" "
               "windAffectsPlayerAircraft=\"y\" clearTurbulenceScale_pct=\"100\" "
               "cloudTurbulenceScale_pct=\"100\" groundBumpsVerticalScale_pct=\"100\" "
               "groundBumpsRollScale_pct=\"100\" groundBumpsPitchScale_pct=\"100\"/>");

  VisionRecord vision;
  vision.ResetRecord("x.");
  EXPECT_STREQ(vision.WriteRecord("Vision", 0).CStr(),
               "<Vision offensiveSearchCycle_secs=\"5\" defensiveSearchCycle_secs=\"5\" "
               "groundSearchCycle_secs=\"10\" imperfect=\"y\" maxRange_met=\"5000\" "
               "perfectRange_met=\"1000\" maxRangeFactor=\"0\" pilotSightLine_deg=\"-20\" "
               "pilotBestAngle_deg=\"30\" pilotBestAngleFactor=\"1\" pilotWorstAngle_deg=\"20\" "
               "pilotWorstAngleFactor=\"0.1\" observerSightLine_deg=\"-20\" "
               "observerBestAngle_deg=\"30\" observerBestAngleFactor=\"1\" "
               "observerWorstAngle_deg=\"20\" observerWorstAngleFactor=\"0.1\" "
               "acePlusFactor=\"1.25\" aceFactor=\"1\" veteranFactor=\"0.9\" "
               "noviceFactor=\"0.75\" weatherLinear=\"y\" offensiveSearch=\"y\" "
               "defensiveSearch=\"y\" defensiveReaction=\"y\"/>");

  // Sister decision records carry different attributes under similar names: this one ends with
  // continueOnThreshold, the transit record below with continueThreshold. A default changed in one
  // record therefore has to be checked in the expected text of that same record.
  FormationDecisionsRecord_heavy_v_fighter heavy;
  heavy.ResetRecord("x.");
  EXPECT_STREQ(heavy.WriteRecord("Formation_heavy_v_fighter", 0).CStr(),
               "<Formation_heavy_v_fighter neverBackDown=\"n\" altitudeWt=\"1\" damageWt=\"1\" "
               "moraleWt=\"1\" skillWt=\"1\" strengthWt=\"1\" locationWt=\"1\" soloWt=\"-2\" "
               "continueOnThreshold=\"-5\"/>");

  IndividualDecisionsRecord_transit transit;
  transit.ResetRecord("x.");
  EXPECT_STREQ(transit.WriteRecord("Individual_transit", 0).CStr(),
               "<Individual_transit neverBackDown=\"n\" acDamageWt=\"1\" engineDamageWt=\"1\" "
               "pilotDamageWt=\"1\" moraleWt=\"1\" skillWt=\"1\" continueThreshold=\"0\"/>");

  // Constructed but never reset: nothing is set, so the element is left out.
  EXPECT_STREQ(FormationDecisionsRecord_fighter_v_fighter().WriteRecord("F", 0).CStr(), "");
  // The rule also holds for a record with nested records: children that have nothing set write
  // nothing, and they do not make the parent element appear.
  EXPECT_STREQ(AIRecord().WriteRecord("AI", 0).CStr(), "");
}

// Defaults come from two places. ResetRecord gives the state of a record whose element is absent,
// while the reader fills in attributes left out of an element that is present. The two may differ,
// so moving a default from one place to the other changes what a file means.
TEST_F(SimRecordsTest, EmptyElementsGiveReaderDefaultsThatDifferFromReset) {
  OutcomesDataRecord outcomes;
  outcomes.ResetRecord("x.");
  EXPECT_EQ(outcomes.finalStatusDataSet, kEnumMissing);
  // The read resets the record again before it starts, so the change from kEnumMissing to
  // kFinalPlayersField comes from reading the empty element and not from leftovers of the first
  // reset.
  EXPECT_EQ(ReadSnippet(outcomes, "<OutcomesData/>", "OutcomesData"), "");
  EXPECT_EQ(outcomes.finalStatusDataSet, kFinalPlayersField);
  EXPECT_DOUBLE_EQ(outcomes.AIEventRadius_met, 15000.0);

  WeaponsRecord weapons;
  weapons.ResetRecord("x.");
  EXPECT_EQ(weapons.triggerMode, kEnumMissing);
  EXPECT_EQ(weapons.rocketType, kEnumMissing);
  // Held in seconds: 1200 is 20 minutes, written as "0:20".
  EXPECT_DOUBLE_EQ(weapons.A2STime, 1200.0);
  EXPECT_EQ(weapons.A2SPasses, kUnsetInt);
  EXPECT_EQ(ReadSnippet(weapons, "<Weapons/>", "Weapons"), "");
  EXPECT_EQ(weapons.triggerMode, kTriggerIndex);
  EXPECT_EQ(weapons.bombMode, kReleaseAll);
  EXPECT_EQ(weapons.rocketMode, kReleaseAll);
  EXPECT_EQ(weapons.rocketType, kRocketWWI);
  // Unlike the modes, this integer has no reader default. It stays unset after the empty element
  // is read, and the next check shows that an unset integer is left out of the text instead of
  // being written as a number.
  EXPECT_EQ(weapons.A2SPasses, kUnsetInt);
  EXPECT_EQ(std::string(weapons.WriteRecord("Weapons", 0).CStr()).find("A2SPasses"), std::string::npos);

  // Neither record is reset here, since ReadSnippet does it. Each variant is read under its own
  // tag, because a record refuses an element with the wrong one.
  IndividualDecisionsRecord_fighter_v_airship airship;
  IndividualDecisionsRecord_fighter_v_bomber bomber;
  EXPECT_EQ(ReadSnippet(airship, "<Individual_fighter_v_airship/>", "Individual_fighter_v_airship"), "");
  EXPECT_EQ(ReadSnippet(bomber, "<Individual_fighter_v_bomber/>", "Individual_fighter_v_bomber"), "");
  EXPECT_DOUBLE_EQ(airship.restartsWithoutProgressWt, 0.2);
  EXPECT_DOUBLE_EQ(bomber.totalTimeWt, 1.0);
  EXPECT_DOUBLE_EQ(bomber.groundProximityThreshold_met, 300);

  // The element has no children, so the values checked in damage, maneuvers, takeoff and airfield
  // cannot come from elements of their own. Code that uses an AIRecord can rely on the nested
  // records being filled even when a file leaves them out.
  AIRecord ai;
  EXPECT_EQ(ReadSnippet(ai, "<AI/>", "AI"), "");
  EXPECT_DOUBLE_EQ(ai.ALLIED_INCURSION_RANGE_met, 7000);
  EXPECT_DOUBLE_EQ(ai.MIN_AGL_airship_met, 75);
  EXPECT_TRUE(ai.damage.adaptControlsToDamage.IsTrue());
  EXPECT_TRUE(ai.damage.skillReducedByDamage.IsTrue());
  EXPECT_FALSE(ai.collisionAvoidanceDisabled.IsTrue());
  EXPECT_DOUBLE_EQ(ai.maneuvers.noviceEffort, 0.8);
  // An entry without a substitute holds kUnsetInt, which is not the same as code 0, while the
  // rating does default to 0. The written entry therefore shows maneuverrating="0" and no
  // substitute attribute.
  EXPECT_EQ(ai.maneuvers.stall.substitute, kUnsetInt);
  EXPECT_EQ(ai.maneuvers.stall.maneuverrating, 0);
  EXPECT_DOUBLE_EQ(ai.takeoff.climbOutAGL_met, 150);
  EXPECT_DOUBLE_EQ(ai.airfield.min_descentAngle_deg, 4.5);
}

// A file without OutcomesData leaves "missing", which the written element must keep: without the
// attribute it would read back as "playersField".
TEST_F(SimRecordsTest, ResetOutcomesDataWritesItsMissingDataSet) {
  OutcomesDataRecord outcomes;
  outcomes.ResetRecord("x.");
  EXPECT_STREQ(outcomes.WriteRecord("OutcomesData", 1).CStr(),
               "    <OutcomesData recordingInterval_secs=\"3\" AIEventRadius_met=\"15000\" "
               "finalStatusDataSet=\"missing\"/>");
  // The explicit word takes the missing state through the reader, which would otherwise put
  // kFinalPlayersField in its place and make this comparison name finalStatusDataSet.
  EXPECT_EQ(RoundTripDifference(outcomes, "OutcomesData"), "");
  OutcomesDataRecord unset;
  EXPECT_STREQ(unset.WriteRecord("OutcomesData", 0).CStr(), "");
}

// An enumeration that resets to "missing" but reads another word from a present element without
// the attribute keeps "missing" in a written element, and alone does not make the element appear.
TEST_F(SimRecordsTest, WrittenWeaponsKeepTheirMissingModes) {
  WeaponsRecord weapons;
  weapons.ResetRecord("x.");
  // One real value is enough to make the element appear, and then the four modes have to be
  // spelled out as "missing".
  weapons.gunsJam = XmlTrue();
  KdString text = weapons.WriteRecord("Weapons", 0);
  for (const char* word : {"triggerMode=\"missing\"", "bombMode=\"missing\"", "rocketMode=\"missing\"",
                           "rocketType=\"missing\""})
    EXPECT_NE(std::string(text.CStr()).find(word), std::string::npos) << word;
  EXPECT_EQ(RoundTripDifference(weapons, "Weapons"), "");

  // The same gunsJam value, this time read from text. The modes absent from the snippet take the
  // reader's words, so nothing is missing when the record is written again.
  WeaponsRecord read;
  ASSERT_EQ(ReadSnippet(read, "<Weapons gunsJam=\"y\"/>", "Weapons"), "");
  EXPECT_EQ(read.triggerMode, kTriggerIndex);
  EXPECT_EQ(read.rocketType, kRocketWWI);
  EXPECT_EQ(std::string(read.WriteRecord("Weapons", 0).CStr()).find("missing"), std::string::npos);

  WeaponsRecord unset;
  EXPECT_STREQ(unset.WriteRecord("Weapons", 0).CStr(), "");
}

TEST_F(SimRecordsTest, ReadsValuesAndWritesThemBack) {
  TakeoffRecord takeoff;
  // Attribute names match without regard to case, so CLIMBOUTAGL_MET sets climbOutAGL_met. Element
  // tags are stricter, as the tag case rows of the last test show. The reader accepts
  // liftTailEffort, but the writer leaves it out, so it does not survive a rewrite.
  EXPECT_EQ(ReadSnippet(takeoff, "<Takeoff CLIMBOUTAGL_MET=\"300\" liftTailEffort=\"0.5\"/>", "Takeoff"), "");
  EXPECT_DOUBLE_EQ(takeoff.climbOutAGL_met, 300);
  EXPECT_DOUBLE_EQ(takeoff.maxSpread_secs, 10);
  EXPECT_EQ(std::string(takeoff.WriteRecord("Takeoff", 0).CStr()).find("liftTail"), std::string::npos);
  TakeoffRecord defaults;
  defaults.ResetRecord("x.");
  EXPECT_STREQ(takeoff.FirstDifference(defaults).CStr(), "climbOutAGL_met");

  WeaponsRecord weapons;
  // Enumeration words are also read in any case and written back in the record's own spelling,
  // "TWOS" as "twos". An attribute that is present but empty gives kEnumMissing, whereas an absent
  // triggerMode gives kTriggerIndex.
  EXPECT_EQ(ReadSnippet(weapons,
                        "<Weapons A2STime=\"01:30\" A2SPasses=\"3\" bombMode=\"TWOS\" "
                        "rocketType=\"wwii\" triggerMode=\"\"/>",
                        "Weapons"),
            "");
  // The text is hours and minutes: 1 * 3600 + 30 * 60 = 5400 seconds. The writer drops the leading
  // zero of the hour, giving "1:30".
  EXPECT_DOUBLE_EQ(weapons.A2STime, 5400.0);
  EXPECT_EQ(weapons.bombMode, kReleaseTwos);
  EXPECT_EQ(weapons.rocketType, kRocketWWII);
  EXPECT_EQ(weapons.triggerMode, kEnumMissing);
  std::string text = weapons.WriteRecord("Weapons", 0).CStr();
  EXPECT_NE(text.find(" A2STime=\"1:30\" A2SPasses=\"3\" "), std::string::npos) << text;
  EXPECT_NE(text.find(" bombMode=\"twos\" "), std::string::npos) << text;
  // Left out, an empty trigger mode would read back as "index".
  EXPECT_NE(text.find(" triggerMode=\"missing\" "), std::string::npos) << text;
  // Writing rounds to the nearest minute, with halves going up: 1229 / 60 is about 20.48 and gives
  // 0:20, while 1230 / 60 is 20.5 and gives 0:21. Seconds are lost in the text, so a time that is
  // not a whole number of minutes reads back changed.
  for (auto [secs, shown] : {std::pair{1229.0, "0:20"}, std::pair{1230.0, "0:21"}}) {
    weapons.A2STime = secs;
    EXPECT_NE(
        std::string(weapons.WriteRecord("Weapons", 0).CStr()).find(std::string("A2STime=\"") + shown + "\""),
        std::string::npos);
  }

  BumpsRecord bumps;
  EXPECT_EQ(
      ReadSnippet(bumps, "<Bumps windSpeedOverride_met=\"0\" clearTurbulenceScale_pct=\"12.50\"/>", "Bumps"),
      "");
  text = bumps.WriteRecord("Bumps", 0).CStr();
  // Zero is a real override and must be written. Treating 0 as unset would drop it, and the file
  // would read back as having no override.
  EXPECT_NE(text.find(" windSpeedOverride_met=\"0\" "), std::string::npos) << text;
  EXPECT_NE(text.find(" clearTurbulenceScale_pct=\"12.5\" "), std::string::npos) << text;
  BumpsRecord noOverride;
  noOverride.ResetRecord("x.");
  // The turbulence scale differs as well, 12.5 against 100, but the comparison stops at the first
  // differing field. A set 0 and an unset value count as different.
  EXPECT_STREQ(bumps.FirstDifference(noOverride).CStr(), "windSpeedOverride_met");

  ManeuversRecord table;
  // The three entries cover a substitute in mixed case, the word "invalid", and a substitute that
  // has no entry of its own in the table.
  EXPECT_EQ(ReadSnippet(table,
                        "<Maneuvers><Stall novice=\"0\" substitute=\"Stagger\"/>"
                        "<Boom substitute=\"BOOM\" maneuversubstitute=\"invalid\"/>"
                        "<Snap substitute=\"orbit\"/></Maneuvers>",
                        "Maneuvers"),
            "");
  EXPECT_EQ(table.stall.substitute, kManeuverStagger);
  EXPECT_DOUBLE_EQ(table.stall.novice, 0.0);
  EXPECT_EQ(table.boom.substitute, kManeuverBoom);
  // The word "invalid" is accepted and stored as kBadInt, and the writer turns it back into
  // "invalid". It is distinct from kUnsetInt, for which no attribute is written.
  EXPECT_EQ(table.boom.maneuversubstitute, kBadInt);
  EXPECT_EQ(table.snap.substitute, kManeuverOrbit);
  // The lookup gives the address of the record's own member, not of a copy, so the pointer is good
  // only as long as the table lives.
  EXPECT_EQ(table.EntryForCode(kManeuverStall), &table.stall);
  EXPECT_EQ(table.EntryForCode(kManeuverPursuitA), &table.pursuitA);
  // Orbit can be named as a substitute but has no row, so callers must expect a null pointer for a
  // valid code. An Orbit element is likewise refused in the last test.
  EXPECT_EQ(table.EntryForCode(kManeuverOrbit), nullptr);
  text = table.WriteRecord("Maneuvers", 0).CStr();
  EXPECT_NE(text.find("<Boom acePlus=\"1\" ace=\"1\" veteran=\"1\" novice=\"1\" substitute=\"boom\" "
                      "maneuverrating=\"0\" maneuversubstitute=\"invalid\"/>"),
            std::string::npos)
      << text;
  EXPECT_LT(text.find("<PursuitA"), text.find("<PursuitB"));
}

TEST_F(SimRecordsTest, WritesNestedElementsAtTheirIndentation) {
  ManeuversRecord table;
  table.ResetRecord("x.");
  std::string text = table.WriteRecord("Maneuvers", 2).CStr();
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with this prefix. Level 2 indents the element by 8 spaces and its children by
  // 12.
  EXPECT_EQ(text.rfind("        <Maneuvers acePlusEffort=\"1\" aceEffort=\"1\" veteranEffort=\"0.9\" "
                       "noviceEffort=\"0.8\">\n            <Boom acePlus=\"1\"",
                       0),
            0u)
      << text;
  // SpiralInF is the last entry, directly before the closing tag, which returns to the parent's 8
  // spaces.
  EXPECT_NE(text.find("\n            <SpiralInF acePlus=\"1\" ace=\"1\" veteran=\"1\" novice=\"1\" "
                      "maneuverrating=\"0\"/>\n        </Maneuvers>"),
            std::string::npos)
      << text;

  AIRecord ai;
  ai.ResetRecord("x.");
  text = ai.WriteRecord("AI", 1).CStr();
  // The record's own attributes come first and Vision is the first child; the check below shows
  // Damage as the last one.
  EXPECT_EQ(text.rfind("    <AI SHOOTING_RANGE_met=\"500\" COLLISION_RANGE_met=\"500\" "
                       "COLLISION_TIME_secs=\"3\" MIN_AGL_met=\"150\" "
                       "ALLIED_INCURSION_RANGE_met=\"7000\" AXIS_INCURSION_RANGE_met=\"2000\" "
                       "MIN_AGL_airship_met=\"75\" collisionAvoidanceDisabled=\"n\">\n"
                       "        <Vision ",
                       0),
            0u)
      << text;
  EXPECT_NE(text.find("\n        <Damage adaptControlsToDamage=\"y\" skillReducedByDamage=\"y\"/>\n"
                      "    </AI>"),
            std::string::npos)
      << text;
}

TEST_F(SimRecordsTest, RoundTripsAndComparesByTolerance) {
  AIRecord ai;
  // The snippet sets values in the root and in several nested records, including negative and
  // fractional ones and both substitute fields, so a nested field lost in writing or reading shows
  // up in the round trip.
  ASSERT_EQ(ReadSnippet(ai,
                        "<AI MIN_AGL_met=\"120\" AXIS_INCURSION_RANGE_met=\"-1\">"
                        "<Vision groundSearchCycle_secs=\"12\" maxRange_met=\"4750\"/>"
                        "<Formation_tactical_v_fighter neverBackDown=\"y\" soloWt=\"-1.5\"/>"
                        "<Individual_v_ground passesWt=\"0.5\"/>"
                        "<Maneuvers><ReverseUnder veteran=\"0.5\" substitute=\"GoRound\" "
                        "maneuverrating=\"4\" maneuversubstitute=\"chandelle\"/></Maneuvers>"
                        "<Damage skillReducedByDamage=\"n\"/></AI>",
                        "AI"),
            "");
  EXPECT_EQ(RoundTripDifference(ai, "AI"), "");

  AIRecord other = ai;
  EXPECT_STREQ(ai.FirstDifference(other).CStr(), "");
  other.maneuvers.boom.ace = 0.5;
  // The result is the path of the field from the record being compared, joined with dots.
  EXPECT_STREQ(ai.FirstDifference(other).CStr(), "maneuvers.boom.ace");
  // Copied afresh before each change. Otherwise the earlier difference would still be there and
  // could be reported in place of the new one.
  other = ai;
  // The tolerance grows with the value: 4750 * 0.0001 = 0.475, which is more than the 0.3 added
  // here. The range is therefore passed over and the boolean changed next is the one named.
  other.vis.maxRange_met = 4750.3;  // within 0.0001 of the value
  other.damage.adaptControlsToDamage = XmlFalse();
  EXPECT_STREQ(ai.FirstDifference(other).CStr(), "damage.adaptControlsToDamage");
  other = ai;
  // A default XmlBool is unset, a state of its own that does not equal the "y" read from the
  // snippet.
  other.formation_tactical_v_fighter.neverBackDown = XmlBool{};
  EXPECT_STREQ(ai.FirstDifference(other).CStr(), "formation_tactical_v_fighter.neverBackDown");

  WeaponsRecord a;
  WeaponsRecord b;
  a.ResetRecord("x.");
  b.ResetRecord("x.");
  // At 1200 seconds the same relative tolerance allows 0.12, so a shift of 0.05 still counts as
  // equal.
  b.A2STime += 0.05;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "");
  b.levelBombingErrorFactorNovice = 9;
  EXPECT_STREQ(a.FirstDifference(b).CStr(), "levelBombingErrorFactorNovice");

  DeadPlanesRecord d1;
  DeadPlanesRecord d2;
  d1.ResetRecord("x.");
  d2.ResetRecord("x.");
  // Model name prefixes compare without regard to case, so this is not a difference. Nor is the
  // delay below: it is off by 0.00004, and 5 * 0.0001 allows 0.0005.
  d2.craterModelNamePrefix = "CRATER";
  d2.deadAircraftDelay_secs = 5.00004;
  EXPECT_STREQ(d1.FirstDifference(d2).CStr(), "");
  d2.deadPlayerDelay_secs = 6;
  EXPECT_STREQ(d1.FirstDifference(d2).CStr(), "deadPlayerDelay_secs");
}

// One row of the table of refused snippets: the record to read into, the root tag it expects, the
// XML, and the exact fatal message. The label `what` is used just for the output of a failing row.
struct BrokenCase {
  const char* what;
  // A factory instead of a record, so that one table can hold different record types. The caller
  // owns the object it returns.
  std::function<XmlRecord*()> make;
  const char* tag;
  const char* xml;
  const char* message;
};

// Constructs nothing itself. The returned function creates a new R on each call, so rows do not
// share a record.
template <class R>
std::function<XmlRecord*()> Make() {
  return [] { return new R(); };
}

TEST_F(SimRecordsTest, BrokenSnippetsAreFatalWithTheirMessage) {
  // The path in a message shows where reading stopped. A wrong tag is reported under the parent's
  // path, "P." for a root, while an unknown attribute or child is reported inside the element, as
  // "P.Takeoff.". A child whose tag differs in case alone, such as vision, gets the tag message of
  // its own record and not the one for an unrecognized element.
  const BrokenCase cases[] = {
      {"tag case", Make<AirfieldRecord>(), "Airfield", "<airfield/>",
       "P. 'AirfieldRecord' record has incorrect tag 'airfield' expecting 'Airfield'"},
      {"tag case", Make<BumpsRecord>(), "Bumps", "<BUMPS/>",
       "P. 'BumpsRecord' record has incorrect tag 'BUMPS' expecting 'Bumps'"},
      {"unknown attribute", Make<TakeoffRecord>(), "Takeoff", "<Takeoff climbOut=\"1\"/>",
       "P.Takeoff. 'Takeoff' contains unrecognized attribute 'climbOut'"},
      {"child element", Make<TakeoffRecord>(), "Takeoff", "<Takeoff><Slot/></Takeoff>",
       "P.Takeoff. 'Takeoff' contains unrecognized element 'Slot'"},
      {"bad integer", Make<VisionRecord>(), "Vision", "<Vision offensiveSearchCycle_secs=\"7.5\"/>",
       "Bad integer data for attribute P.Vision.offensiveSearchCycle_secs"},
      {"bad number", Make<WeaponsRecord>(), "Weapons", "<Weapons unjamProbability_frac=\"1.5e+3\"/>",
       "Bad numeric data for attribute P.Weapons.unjamProbability_frac"},
      {"bad time", Make<WeaponsRecord>(), "Weapons", "<Weapons A2STime=\"soon\"/>",
       "Bad HH:MM data for attribute P.Weapons.A2STime"},
      {"bad word", Make<WeaponsRecord>(), "Weapons", "<Weapons rocketType=\"WW2\"/>",
       "P.Weapons.rocketType. 'WW2' not valid"},
      {"bad word", Make<OutcomesDataRecord>(), "OutcomesData",
       "<OutcomesData finalStatusDataSet=\"everyone\"/>",
       "P.OutcomesData.finalStatusDataSet. 'everyone' not valid"},
      {"bad boolean", Make<DeadPlanesRecord>(), "DeadPlanes", "<DeadPlanes disableEndGame=\"ja\"/>",
       "Bad boolean data for attribute P.DeadPlanes.disableEndGame"},
      {"bad boolean", Make<FormationDecisionsRecord_fighter_v_bomber>(), "Formation_fighter_v_bomber",
       "<Formation_fighter_v_bomber neverBackDown=\"maybe\"/>",
       "Bad boolean data for attribute P.Formation_fighter_v_bomber.neverBackDown"},
      {"sister attribute", Make<FormationDecisionsRecord_tactical_v_fighter>(),
       "Formation_tactical_v_fighter", "<Formation_tactical_v_fighter turnWt=\"1\"/>",
       "P.Formation_tactical_v_fighter. 'Formation_tactical_v_fighter' contains unrecognized "
       "attribute 'turnWt'"},
      {"sister attribute", Make<IndividualDecisionsRecord_v_ground>(), "Individual_v_ground",
       "<Individual_v_ground groundProximityThreshold_met=\"200\"/>",
       "P.Individual_v_ground. 'Individual_v_ground' contains unrecognized attribute "
       "'groundProximityThreshold_met'"},
      {"tag case", Make<FormationDecisionsRecord_fighter_v_fighter>(), "Formation_fighter_v_fighter",
       "<formation_fighter_v_fighter/>",
       "P. 'FormationDecisionsRecord_fighter_v_fighter' record has incorrect tag "
       "'formation_fighter_v_fighter' expecting 'Formation_fighter_v_fighter'"},
      {"duplicate entry", Make<ManeuversRecord>(), "Maneuvers", "<Maneuvers><Boom/><Boom/></Maneuvers>",
       "P.Maneuvers. duplicate 'Boom' elements"},
      {"entry without a table row", Make<ManeuversRecord>(), "Maneuvers", "<Maneuvers><Orbit/></Maneuvers>",
       "P.Maneuvers. 'Maneuvers' contains unrecognized element 'Orbit'"},
      {"bad rating", Make<ManeuversRecord>(), "Maneuvers",
       "<Maneuvers><Boom maneuverrating=\"high\"/></Maneuvers>",
       "Bad integer data for attribute P.Maneuvers.Boom.maneuverrating"},
      {"unknown manoeuvre", Make<ManeuversRecord>(), "Maneuvers",
       "<Maneuvers><Boom substitute=\"loop\"/></Maneuvers>", "P.Maneuvers.Boom.substitute. 'loop' not valid"},
      {"duplicate child", Make<AIRecord>(), "AI", "<AI><Vision/><Vision/></AI>",
       "P.AI. duplicate 'Vision' elements"},
      {"child tag case", Make<AIRecord>(), "AI", "<AI><vision/></AI>",
       "P.AI. 'VisionRecord' record has incorrect tag 'vision' expecting 'Vision'"},
      {"attribute without unit", Make<AIRecord>(), "AI", "<AI MIN_AGL=\"100\"/>",
       "P.AI. 'AI' contains unrecognized attribute 'MIN_AGL'"},
      {"bad number", Make<AIRecord>(), "AI", "<AI COLLISION_TIME_secs=\"three\"/>",
       "Bad numeric data for attribute P.AI.COLLISION_TIME_secs"},
      {"child element", Make<AIRecord>(), "AI", "<AI><Damage><Pilot/></Damage></AI>",
       "P.AI.Damage. 'Damage' contains unrecognized element 'Pilot'"},
      {"unknown child", Make<AIRecord>(), "AI", "<AI><Boom/></AI>",
       "P.AI. 'AI' contains unrecognized element 'Boom'"},
  };
  for (const BrokenCase& c : cases) {
    // Takes ownership of the new record and frees it at the end of each turn, also when the check
    // fails.
    std::unique_ptr<XmlRecord> record(c.make());
    // The whole message must match, so a snippet that is accepted (empty result) or that is not
    // well-formed XML (a different text) fails its row. The loop then goes on with the remaining
    // rows.
    EXPECT_EQ(ReadSnippet(*record, c.xml, c.tag), c.message) << c.what << ": " << c.xml;
  }
}

}  // namespace
