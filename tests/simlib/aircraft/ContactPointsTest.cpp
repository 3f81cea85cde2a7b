// Contact points: gear slots and flags of tail-draggers, four-wheel gear and seaplanes, the gear
// extension modes, the steering point and the collision-stress system of every kind of point.
#include "simlib/aircraft/ContactTestSupport.h"

using namespace vrt;

namespace {

using ContactPointsTest = ContactFixture;

TEST_F(ContactPointsTest, ATailDraggerPutsItsTailSkidInTheCentreSlot) {
  Add(kWheel, -3, -4, 1);
  Add(kWheel, 3, -4, 1);
  Add(kSkid, 0, -1, -15);
  Add(kScrape, 0, 2, 6);
  InitContactPoints(*fd);
  ASSERT_EQ(fd->ContactPointCount(), 4);
  EXPECT_EQ(Point(2).fmPoint, &fm->contactPoints[2]);
  EXPECT_EQ(fd->gearSlots[0], &Point(2));
  EXPECT_EQ(fd->gearSlots[1], &Point(0));
  EXPECT_EQ(fd->gearSlots[2], &Point(1));
  EXPECT_EQ(fd->gearSlots[3], nullptr);
  EXPECT_EQ(fd->contactFlags, 4);
  EXPECT_EQ(fd->tailSkidFlag, 1);
  EXPECT_EQ(fd->gearExtension, 1.0);
  EXPECT_EQ(fd->waterRudderState, -1.0f);
  EXPECT_EQ(fd->crashFadeFactor, 1.0);
  EXPECT_DOUBLE_EQ(fd->bumpAngles[1], 1.5707963267948966);
  EXPECT_EQ(ContactPointSystem(*fd, Point(2)), CSS_CENTER_GEAR_0F);
  EXPECT_EQ(ContactPointSystem(*fd, Point(0)), CSS_LEFT_GEAR_10);
  EXPECT_EQ(ContactPointSystem(*fd, Point(1)), CSS_RIGHT_GEAR_11);
  EXPECT_EQ(fd->cpDamage_frac.size(), 4u);
}

TEST_F(ContactPointsTest, FourWheelsTakeQuadrantSlotsAndRetractedWheelsChargeTheFuselage) {
  Add(kWheel | kCpRetractable, -2, -4, 5);  // front left
  Add(kWheel | kCpRetractable, -2, -4, -5);
  Add(kWheel | kCpRetractable, 2, -4, -5);
  Add(kWheel, 2, -4, 5);  // front right
  Add(kSkid, 4, -1, -2);  // a skid off the centre line: no gear slot
  InitContactPoints(*fd);
  for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(fd->gearSlots[slot], &Point(slot)) << slot;
  EXPECT_EQ(fd->contactFlags, 2 | 4 | 16);
  EXPECT_EQ(fd->gearStates.size(), 3u);
  EXPECT_NE(Point(0).gearState, nullptr);
  EXPECT_EQ(Point(3).gearState, nullptr);
  EXPECT_EQ(ContactPointSystem(*fd, Point(3)), CSS_FUSELAGE_00);  // slot 3 has no code of its own

  SetGearExtension(*fd, 2);
  EXPECT_FALSE(IsRetracted(Point(1)));
  EXPECT_EQ(ContactPointSystem(*fd, Point(1)), CSS_LEFT_GEAR_10);
  SetGearExtension(*fd, 0);
  EXPECT_TRUE(IsRetracted(Point(1)));
  EXPECT_FALSE(IsRetracted(Point(3)));  // no gear state: never retracted
  EXPECT_EQ(GearRetracted_frac(Point(3)), 0.0);
  EXPECT_EQ(ContactPointSystem(*fd, Point(1)), CSS_FUSELAGE_00);
  // A nose wheel on the centre line goes to slot 0 only when it is ahead of the reference.
  fm->contactPoints.clear();
  Add(kWheel, 0, -4, -1);
  Add(kWheel, -2, -4, -5);
  Add(kWheel, 2, -4, -5);
  Add(kWheel, 2, -4, 5);
  InitContactPoints(*fd);
  EXPECT_EQ(fd->gearSlots[1], &Point(1));  // the centre wheel came first and was overwritten
  EXPECT_EQ(fd->gearSlots[0], nullptr);
}

TEST_F(ContactPointsTest, ASeaplaneHasItsGearLeverDownAndItsWaterRuddersInTheirSlots) {
  Add(kFloat, -4, -5, 2);
  Add(kFloat, 4, -5, 2);
  Add(kWaterRudder | kCpRetractable, 0, -5, -12);
  Add(kWaterRudder | kCpRetractable, 1, -5, -12);
  fd->onGround = 1;
  fd->surfaceType = 2;
  InitContactPoints(*fd);
  EXPECT_EQ(fd->contactFlags, 8);
  EXPECT_EQ(fd->gearExtentionAmt, 0x3FFF);
  EXPECT_EQ(fd->waterRudderSlots[0], &Point(2));
  EXPECT_EQ(fd->waterRudderSlots[1], &Point(3));
  EXPECT_EQ(fd->waterRudderState, 1.0f);
  EXPECT_EQ(Point(3).gearState->retracted_frac, 1.0);
  EXPECT_EQ(Point(3).gearState->prev_retracted_frac, 1.0);
  fd->onGround = 0;
  InitContactPoints(*fd);
  EXPECT_EQ(fd->waterRudderState, 0.0f);
  EXPECT_TRUE(IsRetracted(Point(2)));
}

TEST_F(ContactPointsTest, GearExtensionModes) {
  struct Case {
    bool wheels;
    int mode;
    int32_t leverBefore, lever;
    double extension, triple;
  } cases[] = {
      {true, 1, 0x3FFF, 0, 0.0, 0.0},       {false, 1, 0, 0x3FFF, 1.0, 0.0},
      {true, 2, 0, 0x3FFF, 1.0, 1.0},       {true, 3, 0x1234, 0x1234, 0.0, 0.0},
      {false, 0, 0x3FFF, 0x3FFF, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    fm->contactPoints.clear();
    Add((c.wheels ? kWheel : kSkid & ~kCpWheel) | kCpRetractable, -3, -4, 1);
    Add(kScrape, 0, 0, 0);
    InitContactPoints(*fd);
    fd->gearExtentionAmt = c.leverBefore;
    SetGearExtension(*fd, c.mode);
    EXPECT_EQ(fd->gearExtentionAmt, c.lever) << c.mode << c.wheels;
    EXPECT_EQ(Point(0).gearState->gearExtended_frac, c.extension) << c.mode;
    EXPECT_EQ(Point(0).gearState->retracted_frac, c.extension) << c.mode;
    EXPECT_EQ(fd->gearPosTriples[1][2], c.triple) << c.mode;
  }
}

TEST_F(ContactPointsTest, TheSteeringPointIsTheCentreSlotWhenItSteers) {
  Add(kWheel, 0, -1, -15);
  Add(kWheel, -3, -4, 1);
  Add(kWheel, 3, -4, 1);
  InitContactPoints(*fd);
  fd->takeoffRun = 1;
  InitSteering(*fd);
  EXPECT_EQ(fd->steeringPivot_ft[2], 0.0);
  EXPECT_EQ(fm->contactPoints[0].flags & kCpSteerable, 0);
  EXPECT_EQ(fd->takeoffRun, 0);
  EXPECT_EQ(fd->steerMode, 3);
  fm->contactPoints[0].steeringAngle_rad = 0.5;
  InitSteering(*fd);
  EXPECT_EQ(fd->steeringPivot_ft[1], -1.0);
  EXPECT_EQ(fd->steeringPivot_ft[2], -15.0);
  EXPECT_NE(fm->contactPoints[0].flags & kCpSteerable, 0);
}

TEST_F(ContactPointsTest, ScrapePointsChargeTheirPartOfTheAircraft) {
  // Span 40 ft, tail at -20 ft, an engine at the nose (0, 6).
  fm->geometry->wing_span = 40;
  fm->geometry->htail_pos_lon = -20;
  fm->engineCount = 1;
  fm->enginePositions_ft[0] = KdVec3::FromXYZ(0, 0, 6);
  struct Case {
    double right, forward;
    int css;
  } cases[] = {
      {0, -10.01, CSS_TAIL_05},       {0, -10, CSS_FUSELAGE_00},  {15, 0, CSS_RIGHT_WING_TIP_04},
      {-15, 0, CSS_LEFT_WING_TIP_02}, {7, 0, CSS_RIGHT_WING_03},  {6, 0, CSS_FUSELAGE_00},
      {-5, 0, CSS_LEFT_WING_01},      {-4.9, 0, CSS_FUSELAGE_00}, {0, 6.0005, CSS_PROP_12},
      {0, 6.001, CSS_CENTRE_FWD_06},  {0, 3, CSS_CENTRE_FWD_06},  {0.5, 3, CSS_FUSELAGE_00},
  };
  for (const Case& c : cases) Add(kScrape, c.right, 0, c.forward);
  InitContactPoints(*fd);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ContactPointSystem(*fd, Point(static_cast<int>(i))), cases[i].css)
        << cases[i].right << " " << cases[i].forward;
}

TEST_F(ContactPointsTest, SystemNames) {
  EXPECT_STREQ(CollisionStressSystemName(0x00).CStr(), "CSS_FUSELAGE_00");
  EXPECT_STREQ(CollisionStressSystemName(0x06).CStr(), "CSS_CENTRE_FWD_06");
  EXPECT_STREQ(CollisionStressSystemName(0x0A).CStr(), "CSS_ENGINE_FOUR_0A");
  EXPECT_STREQ(CollisionStressSystemName(0x11).CStr(), "CSS_RIGHT_GEAR_11");
  EXPECT_STREQ(CollisionStressSystemName(0x20).CStr(), "CSS_AIRSHIP_20");
  EXPECT_STREQ(CollisionStressSystemName(0xFF).CStr(), "CSS_NIL");
  EXPECT_STREQ(CollisionStressSystemName(0x0B).CStr(), "unknown CollisionStressSystem 0x0000000B");
}

TEST_F(ContactPointsTest, AFlightModelWithoutPointsGivesAnEmptyList) {
  fd->FDContactPoints_0ACF.resize(3);
  InitContactPoints(*fd);
  EXPECT_EQ(fd->ContactPointCount(), 0);
  EXPECT_EQ(fd->gearExtentionAmt, 0x3FFF);
}

}  // namespace
