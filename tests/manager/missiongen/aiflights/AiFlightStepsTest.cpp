// The shared steps with fixed draws: flight size with the late-war bonus, altitude corrections,
// take-off minute, morale bounds and the runway check with its air-start stacking.

#include <gtest/gtest.h>

#include "AiWorldFixture.h"
#include "manager/missiongen/aiflights/AiFlightSteps.h"
#include "support/WorldByHand.h"
#include "tests/support/SquadronByHand.h"

namespace aitest {
namespace {

using namespace drav::aiflights;

TEST(AiFlightSteps, FlightSizeTakesTheBandTheCapAndTheLateWarBonus) {
  struct Case {
    int16_t min, max, year, month;
    bool german;
    std::vector<float> draws;
    int expected;
  };
  const Case cases[] = {
      {3, 3, 1918, 3, false, {0.5f, 0.0f}, 5},    // bonus draw 1 < 6: n + 2
      {3, 3, 1918, 3, true, {0.5f, 0.0f}, 7},     // German flight: 2n + 1
      {3, 3, 1918, 3, false, {0.5f, 0.9f}, 3},    // bonus draw 10: none
      {3, 3, 1917, 7, false, {0.5f, 0.375f}, 3},  // nearest(3.75) = 4, so 5: not below 5
      {3, 3, 1917, 7, false, {0.5f, 0.25f}, 5},   // nearest(2.5) = 2, so 3: bonus
      {3, 3, 1917, 6, false, {0.5f, 0.0f}, 3},    // June 1917: no bonus
      {10, 20, 1917, 1, false, {0.9f}, 12},       // 19 cut to the most machines
      {6, 6, 1918, 1, true, {0.0f, 0.0f}, 12},    // 13 after the bonus, cut again
      {0, 0, 1916, 1, false, {0.7f}, 1},          // at least one machine
  };
  for (const Case& k : cases) {
    AiWorld w;
    w.G().SetCampaignDate(k.year, k.month, w.G().Shell().GCampaignDay);
    w.FixDraws(k.draws);
    EXPECT_EQ(FlightSize(w.c, k.min, k.max, k.german), k.expected) << k.min << ".." << k.max << " " << k.year;
  }
}

TEST(AiFlightSteps, AltitudeRulesRunInOrderAndTheFloorWins) {
  struct Case {
    int16_t drawn, ceiling, floor, cloudCover, cloudBase, year;
    int margin;
    double early;
    int expected;
  };
  const Case cases[] = {
      {900, 800, 500, 0, 0, 1917, 229, 0, 571},        // ceiling less the margin
      {900, 800, 1400, 0, 0, 1917, 229, 0, 1450},      // the floor wins over the ceiling
      {900, 5000, 300, -1, 700, 1917, 229, 0, 675},    // just under the cloud base
      {900, 5000, 300, 0, 700, 1917, 229, 0, 900},     // no precipitation cloud today
      {2000, 5000, 300, 0, 0, 1916, 324, 0.65, 1300},  // early-war enemy flight
      {2000, 1500, 300, 0, 0, 1917, 324, 0.65, 1176},  // enemy ceiling margin
  };
  for (const Case& k : cases) {
    AiWorld w;
    w.G().SetCampaignDate(k.year, w.G().Shell().GCampaignMonth, w.G().Shell().GCampaignDay);
    drav::world::WorldFieldsByHand(w.G()).GAIAltitudeMetres = k.ceiling;
    w.day.GMinAIAltitude = k.floor;
    w.day.GPrecipCloudCover = k.cloudCover;
    w.day.GPrecipCloudbaseAlt = k.cloudBase;
    w.FixDraws({0.0f, 0.5f, 0.5f});
    EXPECT_EQ(FighterAltitude(w.c, k.drawn, k.drawn, k.margin, k.early), k.expected)
        << k.drawn << " " << k.floor;
  }
}

TEST(AiFlightSteps, GroundStartMinuteAndMoraleBounds) {
  struct Case {
    int16_t frontMiles, noAirStart;
    float draw;
    int expected;
  };
  const Case cases[] = {
      {3, 0, 0.0f, 0}, {3, 0, 0.99f, 0}, {60, 0, 0.2f, 42}, {60, -1, 0.0f, 21}, {100, 0, 0.5f, 59}};
  for (const Case& k : cases) {
    AiWorld w;
    SquadronFieldsByHand(w.G()).GFrontDistanceMiles = k.frontMiles;
    w.day.GNoAirStart = k.noAirStart;
    w.FixDraws({k.draw});
    EXPECT_EQ(TakeoffDelay(w.c), k.expected) << k.frontMiles;
  }
  AiWorld w;
  w.FixDraws({0.0f, 0.99f, 0.0f, 0.99f});
  EXPECT_EQ(UnitMorale(w.c, 8), 6);
  EXPECT_EQ(UnitMorale(w.c, 8), 8);
  EXPECT_EQ(UnitMorale(w.c, 1), 1);
  EXPECT_EQ(UnitMorale(w.c, 12), 10);
  EXPECT_EQ(FormationMorale(3), 4);
  EXPECT_EQ(FormationMorale(10), 9);
}

TEST(AiFlightSteps, RunwayCheckStacksAirStartsAndClosesAnOccupiedRunway) {
  AiWorld w;
  SideView s = FriendlySide(w.c);
  drav::world::WorldFieldsByHand(w.G()).GFriendlySquadHomeField = "Estree Blanche";
  auto& list = w.form.FriendlySquadsDeployed;
  list.Add("60Sqn;20;SE5a_SQ1;Number of machines:4;ESTREE BLANCHE;AirStart; From 'X'");
  list.Add("70Sqn;20;Camel_SQ1;Number of machines:4;Bailleul;GroundStart; From 'X'");
  list.Add("60Sqn;20;SE5a_SQ2;Number of machines:3;Estree Blanche North;AirStart; From 'X'");
  FlightStart st;
  w.form.AIFlightStartMode = "GroundStart";
  RunwayCheck(s, w.form, st);
  EXPECT_EQ(st.stackAlt, 600);
  EXPECT_EQ(st.runwayFree, -1);
  EXPECT_EQ(w.form.AIFlightStartMode, "GroundStart");

  list.Add("56Sqn;0;Estree Blanche;WaitingOnField; From 'X'");
  RunwayCheck(s, w.form, st);
  EXPECT_EQ(st.runwayFree, 0);
  EXPECT_EQ(w.form.AIFlightStartMode, "AirStart");
  // The stacking altitude is a 16-bit value: past its range the flight fails instead of wrapping.
  for (int i = 0; i < 110; ++i) list.Add("X;1;T;Number of machines:1;Estree Blanche;AirStart; From 'X'");
  EXPECT_THROW(RunwayCheck(s, w.form, st), drav::missiongen::MissionWriteError);
}

}  // namespace
}  // namespace aitest
