// The bundled simulation.xml: every record reads its values, the document validates and writes
// back to an equal document.
#include <gtest/gtest.h>

#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

namespace {

class BundledSimulationTest : public LogFixture {};

// Spot-checks values from each part of the document, then writes it and reads it back. The values
// are looked at after Validate, so they are the ones that validation leaves in place.
TEST_F(BundledSimulationTest, RecordsReadTheBundledValues) {
  SimulationXMLDocument sim;
  // While this guard lives, a fatal report is thrown as an exception, so a bad document fails this
  // test at the load or at Validate.
  LogThrowMode guard;
  ASSERT_TRUE(sim.LoadDocument(DRAV_SOURCE_DIR "/data/host/simulation.xml", true));
  sim.Validate();

  EXPECT_TRUE(sim.deadPlanes.read);
  EXPECT_TRUE(sim.deadPlanes.deadPlayerEndsMission.IsTrue());
  EXPECT_STREQ(sim.deadPlanes.destroyedModelNamePrefix.CStr(), "destroyed");
  EXPECT_DOUBLE_EQ(sim.outcomesData.recordingInterval_secs, 2);
  EXPECT_EQ(sim.outcomesData.finalStatusDataSet, kFinalPlayersField);
  EXPECT_TRUE(sim.weapons.gunsJam.IsTrue());
  EXPECT_EQ(sim.weapons.rocketType, kRocketWWI);
  EXPECT_DOUBLE_EQ(sim.weapons.A2STime, 1200);
  EXPECT_EQ(sim.weapons.A2SPasses, 6);
  EXPECT_DOUBLE_EQ(sim.bumps.windSmoothPeriod_secs, 5);
  // An override that is not set holds the unset marker, which keeps it apart from a real wind
  // speed of 0.
  EXPECT_DOUBLE_EQ(sim.bumps.windSpeedOverride_met, kUnsetDouble);

  const AIRecord& ai = sim.ai;
  EXPECT_DOUBLE_EQ(ai.MIN_AGL_met, 150);
  EXPECT_EQ(ai.vis.groundSearchCycle_secs, 11);
  EXPECT_DOUBLE_EQ(ai.vis.perfectRange_met, 1250);
  EXPECT_DOUBLE_EQ(ai.airfield.orbitLaneMinWidth_met, 50);
  EXPECT_DOUBLE_EQ(ai.takeoff.maxSpreadFormation_secs, 20);
  EXPECT_DOUBLE_EQ(ai.formation_tactical_v_fighter.strengthWt, 2);
  // Weights may be negative and keep their sign; no clamping to zero takes place.
  EXPECT_DOUBLE_EQ(ai.formation_fighter_v_bomber.escortWt, -3);
  EXPECT_DOUBLE_EQ(ai.individual_fighter_v_airship.totalTimeWt, 0.2);
  EXPECT_DOUBLE_EQ(ai.individual_fighter_v_fighter.withdrawThreshold, -1);
  EXPECT_FALSE(ai.individual_transit.neverBackDown.IsTrue());
  // Manoeuvre names are read into enumeration values, here the manoeuvre that stands in for this
  // one.
  EXPECT_EQ(ai.maneuvers.reverseUnder.substitute, kManeuverGoRound);
  EXPECT_DOUBLE_EQ(ai.maneuvers.reverseUnder.novice, 0.3);
  EXPECT_EQ(ai.maneuvers.pursuitB.substitute, kManeuverPursuit);
  EXPECT_TRUE(ai.damage.skillReducedByDamage.IsTrue());

  const DamageRulesRecord& rules = sim.damageRules;
  EXPECT_FALSE(rules.masterDisable.IsTrue());
  EXPECT_DOUBLE_EQ(rules.stressRules.overG_secs, 20);
  EXPECT_EQ(rules.afterCrashRules.destroyedModelThreshold_overallDamage, 8);
  EXPECT_EQ(rules.breakRules.rules.size(), 4u);
  // Asserted, not just expected, because the next lines index the second rule and would read past
  // the end of a shorter list.
  ASSERT_EQ(rules.failureRules.rules.size(), 2u);
  EXPECT_EQ(rules.failureRules.rules[1]->systemID, 5);
  EXPECT_DOUBLE_EQ(rules.failureRules.rules[1]->average_hrs, 15);
  EXPECT_EQ(rules.overallDamageRules.size(), 2u);
  ASSERT_EQ(rules.damageRamps.size(), 1u);
  EXPECT_EQ(rules.damageRamps[0]->xmlTable.size(), 3u);
  ASSERT_EQ(rules.healthReporting.size(), 3u);
  EXPECT_STREQ(rules.healthReporting[1]->displayName.CStr(), "Observer 1");

  SimulationXMLDocument again;
  again.filePath = sim.filePath;
  // The text is written from the validated document, but the second document is not validated.
  // Equality therefore shows that reading alone restores the validated state.
  again.ParseDocument(sim.DocumentText());
  EXPECT_STREQ(sim.FirstDifference(again).CStr(), "");
}

}  // namespace
