// The fight's situation classes, act tables, reversal watch and intercept solution, on geometries
// given by their angles and distances.
#include <gtest/gtest.h>

#include <cmath>

#include "simlib/ai/fight/Situation.h"

namespace vrt::fight {
namespace {

Geometry At(double azimuth, double aspect, double range, double dy, double elevation = 0.0,
            double aspectElevation = 0.0) {
  Geometry g;
  g.azimuth_deg = azimuth;
  g.aspect_deg = aspect;
  g.range_met = range;
  g.offset = KdVec3::FromXYZ(0.0, dy, range);
  g.elevation_deg = elevation;
  g.aspectElevation_deg = aspectElevation;
  return g;
}

constexpr double kGuns = 175.0, kMustRespond = 175.0 + 10.0 * 50.0;

Situation Classified(const Geometry& g, bool attacks = true) {
  Situation s;
  s.Classify(g, OpponentState{attacks, false}, kGuns, kMustRespond);
  return s;
}

TEST(FightSituation, EveryClassifiedSituationHasAnActInItsTable) {
  // Azimuth, aspect, the heights either side of both height bands, ranges either side of both
  // range limits, the elevations either side of the opportunity gates, attacked or not: every
  // situation that can arise now or 1-3 s ahead is one of these.
  const double ranges[] = {10, kGuns, kGuns + 1, kMustRespond, kMustRespond + 1, 5000};
  const double heights[] = {-401, -400, 0, 300, 301};
  const double elevations[] = {-31, -30, 0, 20, 21};
  const double aspectElevations[] = {-26, -25, -16, -15, 0, 15, 16};
  int empty = 0, checked = 0;
  for (double azimuth = -180; azimuth <= 180; azimuth += 5)
    for (double aspect = -180; aspect <= 180; aspect += 5)
      for (double range : ranges)
        for (double dy : heights)
          for (double elevation : elevations)
            for (double aspectElevation : aspectElevations)
              for (bool attacks : {false, true}) {
                const Situation s =
                    Classified(At(azimuth, aspect, range, dy, elevation, aspectElevation), attacks);
                ++checked;
                if (s.alt != ALT_EQUAL) continue;
                const int32_t act = s.range == RANGE_FAR ? FarTableAct(s.angles, s.opportunity, s.danger)
                                                         : NearTableAct(s.angles, s.opportunity, s.danger);
                if (act == 0) {
                  if (++empty < 5)
                    ADD_FAILURE() << azimuth << " " << aspect << " " << range << " " << s.Text().CStr();
                }
              }
  EXPECT_EQ(empty, 0);
  EXPECT_GT(checked, 1000000);
}

TEST(FightSituation, RangeAnglesAndHeightLimits) {
  EXPECT_EQ(Classified(At(0, 0, kGuns, 0)).range, RANGE_GUNS);
  EXPECT_EQ(Classified(At(0, 0, kGuns + 0.01, 0)).range, RANGE_MUST_RESPOND);
  EXPECT_EQ(Classified(At(0, 0, kMustRespond, 0)).range, RANGE_MUST_RESPOND);
  EXPECT_EQ(Classified(At(0, 0, kMustRespond + 0.01, 0)).range, RANGE_FAR);
  EXPECT_EQ(Classified(At(20, 5, 300, 0)).angles, ANGLES_EQUAL);
  EXPECT_EQ(Classified(At(5, 20, 300, 0)).angles, ANGLES_EQUAL);
  EXPECT_EQ(Classified(At(5, 21, 300, 0)).angles, ANGLES_ADVANTAGE);
  EXPECT_EQ(Classified(At(21, 5, 300, 0)).angles, ANGLES_DISADVANTAGE);
  EXPECT_EQ(Classified(At(0, 0, 300, -400)).alt, ALT_EQUAL);
  EXPECT_EQ(Classified(At(0, 0, 300, -400.5)).alt, ALT_ABOVE);
  EXPECT_EQ(Classified(At(0, 0, 300, 300)).alt, ALT_EQUAL);
  EXPECT_EQ(Classified(At(0, 0, 300, 300.5)).alt, ALT_BELOW);
}

TEST(FightSituation, OpportunityAndDangerOfTypicalPositions) {
  struct Case {
    double azimuth, aspect, range;
    bool attacks;
    int32_t opportunity, danger, act;
  } cases[] = {
      // Dead astern of the opponent, close: pursuit with guns.
      {0, 180, 150, true, OPP_PURSUIT_GUNS, DANGER_NEUTRAL, ACT_pursue},
      // Head-on, both pointing, close: intercept with guns both ways, face to face.
      {0, 0, 150, true, OPP_INTERCEPT_GUNS, DANGER_INTERCEPT_GUNS, ACT_F2F},
      // The opponent dead astern of us and attacking: it pursues us with guns.
      {180, 0, 150, true, OPP_NEUTRAL, DANGER_PURSUIT_GUNS, ACT_gunsD},
      // The same at 400 m: pursued, evade.
      {180, 0, 400, true, OPP_NEUTRAL, DANGER_PURSUIT, ACT_evade},
      // Far, ahead of each other: approach.
      {0, 0, 3000, true, OPP_INTERCEPT, DANGER_INTERCEPT, ACT_farApproach},
      // Far, behind it: pursue from afar.
      {0, 180, 3000, true, OPP_PURSUIT, DANGER_NEUTRAL, ACT_farPursue},
      // Far, it behind us: turn to face it.
      {180, 0, 3000, true, OPP_NEUTRAL, DANGER_PURSUIT, ACT_T2F},
  };
  for (const Case& c : cases) {
    Situation s = Classified(At(c.azimuth, c.aspect, c.range, 0), c.attacks);
    EXPECT_EQ(s.opportunity, c.opportunity) << c.azimuth << " " << c.aspect << " " << c.range;
    EXPECT_EQ(s.danger, c.danger) << c.azimuth << " " << c.aspect << " " << c.range;
    EXPECT_EQ(ChooseAct(s, OpponentKind::kFighter), c.act) << s.Text().CStr();
  }
}

TEST(FightSituation, AnglesAdvantageNearAndLevelIsNeverDangerous) {
  for (double azimuth = -180; azimuth <= 180; azimuth += 5)
    for (double aspect = -180; aspect <= 180; aspect += 5) {
      const Situation s = Classified(At(azimuth, aspect, 150, 0));
      if (s.angles == ANGLES_ADVANTAGE) {
        EXPECT_EQ(s.danger, DANGER_NEUTRAL) << azimuth << " " << aspect;
      }
    }
}

TEST(FightSituation, HeightAndOpponentKindOverrideTheTables) {
  Situation s = Classified(At(0, 180, 100, -500));
  EXPECT_EQ(ChooseAct(s, OpponentKind::kFighter), ACT_farAbove);
  s = Classified(At(0, 180, 100, 500));
  EXPECT_EQ(ChooseAct(s, OpponentKind::kFighter), ACT_farBelow);
  s = Classified(At(0, 180, 100, 0));
  EXPECT_EQ(ChooseAct(s, OpponentKind::kAirship), ACT_pursueA);
  EXPECT_EQ(ChooseAct(s, OpponentKind::kOther), ACT_pursueB);
  s = Classified(At(0, 180, 3000, 0));
  EXPECT_EQ(ChooseAct(s, OpponentKind::kOther), ACT_farPursue);
}

TEST(FightSituation, AnEmptyEntryIsPursueNotTheEndOfTheRun) {
  Situation s;
  s.alt = ALT_EQUAL;
  s.range = RANGE_GUNS;
  s.angles = ANGLES_ADVANTAGE;
  s.opportunity = OPP_NEUTRAL;
  s.danger = DANGER_PURSUIT_GUNS;  // cannot arise: advantage is never in danger
  EXPECT_EQ(ChooseAct(s, OpponentKind::kFighter), ACT_pursue);
}

TEST(FightReversal, TheOpponentSwingingAcrossTheTailIsAChance) {
  ReversalWatch w;
  EXPECT_FALSE(w.Detect(-5, -170, true, 1));
  EXPECT_FALSE(w.Detect(-5, -175, true, 2));
  EXPECT_FALSE(w.Detect(-5, 178, true, 3));
  EXPECT_TRUE(w.Detect(-5, 176, true, 4));
  EXPECT_EQ(w.azimuth_deg, 176);
  EXPECT_EQ(w.time_secs, 4);

  ReversalWatch nose;
  for (double a : {-5.0, -3.0, 1.0, 3.0}) EXPECT_FALSE(nose.Detect(-5, a, true, 0));
  ReversalWatch above;
  for (double a : {-170.0, -175.0, 178.0, 176.0}) EXPECT_FALSE(above.Detect(5, a, true, 0));
  ReversalWatch notPursuing;
  for (double a : {-170.0, -175.0, 178.0, 176.0}) EXPECT_FALSE(notPursuing.Detect(-5, a, false, 0));
}

TEST(FightIntercept, RootsOfTheMeetingTime) {
  double t = -1;
  // A target crossing 1000 m ahead at 40 m/s, flown at 50 m/s: 3-4-5, t = 1000 / 30.
  ASSERT_TRUE(InterceptTime(KdVec3::FromXYZ(0, 0, 1000), KdVec3::FromXYZ(40, 0, 0), 50, t));
  EXPECT_NEAR(t, 1000.0 / 30.0, 1e-9);
  // Closing head-on at 40 m/s, flown at 50: they meet after 1000 / 90 s.
  ASSERT_TRUE(InterceptTime(KdVec3::FromXYZ(0, 0, 1000), KdVec3::FromXYZ(0, 0, -40), 50, t));
  EXPECT_NEAR(t, 1000.0 / 90.0, 1e-9);
  // Running away faster: unreachable.
  EXPECT_FALSE(InterceptTime(KdVec3::FromXYZ(0, 0, 1000), KdVec3::FromXYZ(0, 0, 60), 50, t));
  // Equal speeds: the linear root; away none, closing 1000 / 100.
  EXPECT_FALSE(InterceptTime(KdVec3::FromXYZ(0, 0, 1000), KdVec3::FromXYZ(0, 0, 50), 50, t));
  ASSERT_TRUE(InterceptTime(KdVec3::FromXYZ(0, 0, 1000), KdVec3::FromXYZ(0, 0, -50), 50, t));
  EXPECT_NEAR(t, 10.0, 1e-9);
  // A slower target running away is caught after 1000 / 10 s.
  ASSERT_TRUE(InterceptTime(KdVec3::FromXYZ(0, 0, 1000), KdVec3::FromXYZ(0, 0, 40), 50, t));
  EXPECT_NEAR(t, 100.0, 1e-9);
}

}  // namespace
}  // namespace vrt::fight
