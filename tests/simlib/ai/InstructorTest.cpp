// The checklist lines on the sample fighter: what each item does when the AI is in control, what
// it says with the player's keys, and the items that neither act nor speak; the instructor's
// lines; and the small shared records.
#include <gtest/gtest.h>

#include <map>

#include "PilotTestSupport.h"
#include "simlib/ai/pilot/Instructor.h"
#include "simlib/ai/pilot/SharedRecords.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/mission/MissionRecords.h"

namespace vrt::test {
namespace {

class InstructorTest : public PilotFixture {
 protected:
  void SetUp() override {
    PilotFixture::SetUp();
    aircraft.fd = &fd();
    pilot.aircraft = &aircraft;
    pilot.fd = &fd();
    pilot.set = set.get();
    pilot.instructor = &instructor;
    pilot.keyName = [this](int32_t id) {
      auto found = keys.find(id);
      return found == keys.end() ? std::string() : found->second;
    };
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (const KdString& l : instructor.pendingLines) lines.push_back(l.CStr());
    instructor.pendingLines.clear();
    return lines;
  }
  using Lines_t = std::vector<std::string>;

  Aircraft aircraft;
  AI_Instructor instructor;
  ChecklistPilot pilot;
  std::map<int32_t, std::string> keys;
};

// Gives the sample type wheel brakes (or flaps) for one test and takes them away again.
struct WheelBrakes {
  explicit WheelBrakes(FlightModel* fm) : fm(fm), saved(fm->contactPoints.at(0).flags) {
    fm->contactPoints[0].flags |= 0x2;
  }
  ~WheelBrakes() { fm->contactPoints[0].flags = saved; }
  FlightModel* fm;
  int32_t saved;
};

TEST_F(InstructorTest, BrakesAndTheirKeyHints) {
  WheelBrakes brakes(fd().flightModel);
  keys[kCmdLeftBrake] = "B";
  keys[kCmdRightBrake] = "N";
  keys[kCmdParkingBrake] = "P";
  fd().parkingBrake = 0x7FFF;
  fd().brakeLeft = fd().brakeRight = 1.0;
  // Not said by its own call, the parking brake still speaks.
  InstructReleaseWheelBrakes(pilot, false);
  EXPECT_EQ(Lines(), (Lines_t{"Release parking brake - Press <P>"}));
  EXPECT_EQ(fd().parkingBrake, 0);
  EXPECT_DOUBLE_EQ(fd().brakeLeft, 0.85);
  EXPECT_DOUBLE_EQ(fd().brakeRight, 0.85);
  InstructReleaseWheelBrakes(pilot, true);
  EXPECT_EQ(Lines(), (Lines_t{"Release wheel brakes - Release <B> - Release <N>"}));
  keys[kCmdWheelBrakes] = "Space";
  InstructApplyWheelBrakes(pilot, true);
  EXPECT_EQ(Lines(), (Lines_t{"Apply wheel brakes - Press <Space>"}));
  EXPECT_DOUBLE_EQ(fd().brakeLeft, 0.85);
  // Released: nothing more to do or say.
  fd().brakeLeft = fd().brakeRight = 0.005;
  InstructReleaseWheelBrakes(pilot, true);
  EXPECT_TRUE(Lines().empty());
  keys.clear();
  fd().brakeLeft = fd().brakeRight = 0.5;
  InstructReleaseWheelBrakes(pilot, true);
  EXPECT_EQ(Lines(), (Lines_t{"Release wheel brakes"}));
  // Full brakes clear the parking word.
  fd().brakeLeft = fd().brakeRight = 0.9;
  fd().parkingBrake = 5;
  InstructApplyWheelBrakes(pilot, false);
  EXPECT_DOUBLE_EQ(fd().brakeLeft, 1.0);
  EXPECT_EQ(fd().parkingBrake, 0);
}

TEST_F(InstructorTest, AnAircraftWithoutTheEquipmentGetsNoLineAndNoAction) {
  fd().brakeLeft = 0.5;
  InstructReleaseWheelBrakes(pilot, true);  // no wheel brakes on the sample type
  InstructApplyWheelBrakes(pilot, true);
  InstructSetFlaps(pilot, 1.0, true);  // no flaps
  InstructEmergencyPowerOn(pilot, true);
  InstructRetractGear(pilot, true);
  EXPECT_TRUE(Lines().empty());
  EXPECT_DOUBLE_EQ(fd().brakeLeft, 0.5);
}

TEST_F(InstructorTest, FlapsExtendBelowTheirSpeedLimitAndRetractAlways) {
  FlightModel& fm = *fd().flightModel;
  const bool savedFlaps = fm.hasFlaps;
  const double savedLimit = fm.minFlapSpeed_mps;
  fm.hasFlaps = true;
  fm.minFlapSpeed_mps = 40.0;
  FlapSystem system;
  system.positionCount = 4;
  set->flaps.flapsSystem = &system;
  keys[kCmdFlapsExtend] = "F";
  SetAirspeed(45.0);  // above the limit
  InstructSetFlaps(pilot, 0.5, true);
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(set->flaps.active);
  SetAirspeed(25.0);
  InstructSetFlaps(pilot, 0.5, true);
  EXPECT_EQ(Lines(), (Lines_t{"Extend flaps to position 2  - Press <F>"}));
  EXPECT_EQ(set->flaps.desiredNotch, 2);
  set->flaps.allowedNotch = 2;
  InstructSetFlaps(pilot, 0.5, true);  // there already
  EXPECT_TRUE(Lines().empty());
  SetAirspeed(60.0);
  InstructSetFlaps(pilot, 0.0, true);
  EXPECT_EQ(Lines(), (Lines_t{"Retract flaps to position 0 "}));
  EXPECT_EQ(set->flaps.desiredNotch, 0);
  fm.hasFlaps = savedFlaps;
  fm.minFlapSpeed_mps = savedLimit;
}

TEST_F(InstructorTest, ThrottleLines) {
  struct Case {
    double present, target;
    const char* line;
  } cases[] = {{80.5, 80, "Maintain throttles 80%"},
               {81.5, 80, "Throttle down to 80%"},
               {60, 80, "Throttle up to 80%"},
               {80, 79.6, "Maintain throttles 80%"}};
  for (const Case& c : cases) {
    SetAllThrottles_pct(fd(), c.present);
    InstructSetThrottle(pilot, c.target, true);
    EXPECT_EQ(Lines(), (Lines_t{c.line})) << c.present;
    EXPECT_NEAR(Throttle_pct(fd(), 0), c.target, 0.01);
  }
  InstructFullThrottle(pilot, true);
  InstructEngineIdle(pilot, true);
  EXPECT_EQ(Lines(), (Lines_t{"Full throttle", "Maintain engine idle"}));
  EXPECT_NEAR(Throttle_pct(fd(), 0), 5.0, 0.01);
  keys[kCmdEngineStop] = "E";
  InstructStopEngines(pilot, true);
  EXPECT_EQ(Lines(), (Lines_t{"Stop engine - Press <E>"}));
  EXPECT_NEAR(Throttle_pct(fd(), 0), 0.0, 0.01);
}

// The AI's emergency power reaches the engines through the aircraft's command slot, which
// drops the player's own commands while the AI flies.
TEST_F(InstructorTest, TheAIsEmergencyPowerIsNotDroppedWhileTheAIFlies) {
  struct FlyingAI : AIPilot {
    using AIPilot::AIPilot;
    bool AiFlies() const override { return true; }
  };
  aircraft.ai = std::make_unique<FlyingAI>(&aircraft);
  FlightModel& fm = *fd().flightModel;
  const int32_t savedBoost = fm.emergency_boost_type;
  fm.emergency_boost_type = 1;
  fd().engineBlock[0].running = 1;
  fd().engineBlock[0].wepBlocked = 0;
  InstructEmergencyPowerOn(pilot, true);
  EXPECT_TRUE(IsWEPEngaged(fd()));
  EXPECT_EQ(Lines(), (Lines_t{"Toggle emergency power on"}));
  InstructEmergencyPowerOff(pilot, true);
  EXPECT_FALSE(IsWEPEngaged(fd()));
  EXPECT_EQ(Lines(), (Lines_t{"Toggle emergency power off"}));
  // The player's own key is still dropped while the AI flies.
  aircraft.ACCmd(CMD_WAR_EMERGENCY_POWER, 0, 1);
  EXPECT_FALSE(IsWEPEngaged(fd()));
  fm.emergency_boost_type = savedBoost;
  aircraft.ai.reset();
}

TEST_F(InstructorTest, WithoutControlTheLinesAreSaidButNothingMoves) {
  pilot.aiInControl = false;
  SetAllThrottles_pct(fd(), 50);
  InstructSetThrottle(pilot, 80, true);
  EXPECT_EQ(Lines(), (Lines_t{"Throttle up to 80%"}));
  EXPECT_NEAR(Throttle_pct(fd(), 0), 50, 0.01);
  InstructAltitude(pilot, 3000, false, 1.0, true);
  EXPECT_FALSE(set->altitude.active);
  EXPECT_EQ(Lines(), (Lines_t{"Ascend to 9843 ft"}));
}

TEST_F(InstructorTest, AnAircraftNobodyWatchesFliesTheOrdersWithoutLines) {
  pilot.heard = false;
  aircraft.SetPosition_met(KdVec3::FromXYZ(1000, 1000, 1000));
  InstructAltitude(pilot, 2000, false, 1.0, true);
  EXPECT_TRUE(set->altitude.active);
  InstructHeading(pilot, 80, 0.75, false, true, true);
  EXPECT_DOUBLE_EQ(set->heading.desiredHeading, 80.0);
  InstructSpeed(pilot, 60, 0.8, true);
  EXPECT_TRUE(set->speed.active);
  InstructPitch(pilot, 5, 1.0, true);
  InstructSetThrottle(pilot, 80, true);
  EXPECT_NEAR(Throttle_pct(fd(), 0), 80, 0.01);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(InstructorTest, AltitudePitchHeadingAndSpeed) {
  aircraft.SetPosition_met(KdVec3::FromXYZ(1000, 1000, 1000));
  aircraft.pitch = 2.0 * kRadPerDeg;  // 2 degrees nose-down
  aircraft.heading = 90.0 * kRadPerDeg;
  aircraft.speed = 50.0;
  struct Case {
    std::function<void()> call;
    const char* line;
  } cases[] = {
      {[&] { InstructAltitude(pilot, 1000 - 6, true, 0.5, true); }, "Descend to 3261 ft"},
      {[&] { InstructAltitude(pilot, 1000 + 4, true, 0.5, true); }, "Maintain altitude 3294 ft"},
      {[&] { InstructPitch(pilot, -0.04, 1.0, true); }, "Nose up to 0.0\xB0"},
      {[&] { InstructPitch(pilot, 2.5, 1.0, true); }, "Maintain pitch 2.5\xB0"},
      {[&] { InstructPitch(pilot, 10, 1.0, true); }, "Nose down to 10.0\xB0"},
      {[&] { InstructHeading(pilot, 80, 0.75, false, true, true); }, "Go left to heading 80\xB0"},
      {[&] { InstructHeading(pilot, -170, 0.75, false, true, true); }, "Go right to heading -170\xB0"},
      {[&] { InstructHeading(pilot, 92, 0.75, false, true, true); }, "Maintain heading 92\xB0"},
      {[&] { InstructSpeed(pilot, 50.5, 0.8, true); }, "Maintain speed 113 mph"},
      {[&] { InstructSpeed(pilot, 40, 0.8, true); }, "Slow to speed 89 mph"},
      {[&] { InstructSpeed(pilot, 60, 0.8, true); }, "Go to speed 134 mph"},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(Lines(), (Lines_t{c.line}));
  }
  EXPECT_TRUE(set->speed.active);
  EXPECT_DOUBLE_EQ(set->speed.effort, 0.8);
  EXPECT_DOUBLE_EQ(set->heading.desiredHeading, 92.0);
  EXPECT_FALSE(set->pitchLoop.stallSafetyOn);
  EXPECT_TRUE(set->ascent.altStallSafetyOn);
  EXPECT_TRUE(set->descent.rampOn);
  SetDisplayUnitsMetric(true);
  InstructAltitude(pilot, 2000, false, 1.0, true);
  InstructSpeed(pilot, 100, 1.0, true);
  EXPECT_EQ(Lines(), (Lines_t{"Ascend to 2000 m", "Go to speed 360 kph"}));
  // A steering order goes through the same three lines.
  SteerOrder order;
  order.FromAircraft(aircraft);
  EXPECT_DOUBLE_EQ(order.heading_deg, 90.0);
  order.Apply(pilot, 0.75, false, true, true);
  EXPECT_EQ(Lines(),
            (Lines_t{"Maintain altitude 1000 m", "Maintain heading 90\xB0", "Maintain speed 180 kph"}));
  SetDisplayUnitsMetric(false);
}

TEST_F(InstructorTest, EnginesStartOneAtATime) {
  keys[kCmdEngineAutoStart] = "E";
  // The sample type's one engine runs.
  EXPECT_TRUE(InstructStartEngines(pilot, true, false));
  EXPECT_TRUE(Lines().empty());
  fd().engineBlock[0].running = 0;
  EXPECT_FALSE(InstructStartEngines(pilot, true, true));
  EXPECT_EQ(Lines(), (Lines_t{"Restart engine - Press <E>"}));
  fd().engineStarting = 1;
  EXPECT_FALSE(InstructStartEngines(pilot, true, false));
  EXPECT_EQ(Lines(), (Lines_t{"Engine starting"}));
  fd().engineStarting = 0;

  // An airship flies on without an engine wrecked beyond 0.93; an aeroplane starts it.
  FlightModel& fm = *fd().flightModel;
  const int16_t savedCount = fm.engineCount;
  fm.engineCount = 2;
  fd().engineBlock[0].running = 0;
  fd().engineBlock[1].running = 1;
  int16_t entries[4] = {0, 95, 0, 0};
  int32_t map[86];
  for (int32_t& m : map) m = -1;
  map[4 + 11] = 0;  // engine one
  fd().damageEntries_0472 = entries;
  fd().systemMap_2D70 = map;
  fm.isAirship = true;
  EXPECT_FALSE(InstructStartEngines(pilot, true, false));
  EXPECT_TRUE(Lines().empty());
  fm.isAirship = false;
  EXPECT_FALSE(InstructStartEngines(pilot, true, false));
  EXPECT_EQ(Lines(), (Lines_t{"Start engines - Press <E>"}));
  fm.engineCount = savedCount;
  fd().damageEntries_0472 = nullptr;
  fd().systemMap_2D70 = nullptr;
}

TEST_F(InstructorTest, TheEngineSoundNamesTheTypeWithoutItsSkinSlot) {
  EXPECT_STREQ(EngineSoundTypeName("Nieuport 17_AC3").CStr(), "Nieuport_17");
  EXPECT_STREQ(EngineSoundTypeName("Nieuport 17_lewis_sq2").CStr(), "Nieuport_17_lewis");
  EXPECT_STREQ(EngineSoundTypeName("Nieuport 23").CStr(), "Nieuport_23");
  EXPECT_STREQ(EngineSoundTypeName("SE5_Sqd").CStr(), "SE5_Sqd");
  EXPECT_STREQ(EngineSoundTypeName("Camel_QC1").CStr(), "Camel");
}

TEST_F(InstructorTest, ShownLinesChangeAtMostOnceASecond) {
  instructor.BeginStep();
  instructor.AddInstructorText("Circle the field");
  instructor.Update(1.5);
  EXPECT_EQ(instructor.shownLines.size(), 1u);
  EXPECT_TRUE(instructor.pendingLines.empty());
  instructor.guidePoint = KdVec3::FromXYZ(1, 2, 3);
  instructor.AddInstructorText("Full throttle");
  instructor.Update(2.0);  // half a second on: still the old line
  EXPECT_STREQ(instructor.shownLines[0].CStr(), "Circle the field");
  instructor.BeginStep();
  EXPECT_TRUE(instructor.pendingLines.empty());
  EXPECT_DOUBLE_EQ(instructor.guidePoint.x, 0.0);
  instructor.AddInstructorText("Lock tail wheel");
  instructor.Update(2.6);
  ASSERT_EQ(instructor.shownLines.size(), 1u);
  EXPECT_STREQ(instructor.shownLines[0].CStr(), "Lock tail wheel");
}

TEST(SharedRecords, RunningAverageBoxAndWeaponMasks) {
  RunningAverage average;
  average.Add(160.0, 160.0, 10.0);
  EXPECT_DOUBLE_EQ(average.average, 1.0);
  average.Add(0.0, 160.0, 10.0);  // twice in one step
  EXPECT_DOUBLE_EQ(average.average, 0.99375);
  average.Add(16.0, 160.0, 10.0625);  // the next step goes on
  EXPECT_DOUBLE_EQ(average.average, (159 * 0.99375 + 16) / 160);
  average.Add(32.0, 160.0, 10.1875);  // after a gap of two steps it starts again
  EXPECT_DOUBLE_EQ(average.average, 32.0 / 160);

  BoundingBox box;
  EXPECT_GT(box.min.x, box.max.x);
  EXPECT_FLOAT_EQ(static_cast<float>(box.min.y), FLT_MAX);
  TargetGeometry geometry;
  EXPECT_DOUBLE_EQ(geometry.groundHeight_met, 3137339579.0);
  EXPECT_DOUBLE_EQ(geometry.range_met, 0.0);

  struct Case {
    int32_t type;
    uint32_t mask;
  } cases[] = {{21, 327953}, {27, 327953}, {22, 65536}, {28, 65536}, {23, 16}, {29, 16}, {24, 1},
               {30, 1},      {25, 256},    {31, 256},   {26, 0},     {20, 0},  {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(WeaponMaskOfWaypointType(c.type), c.mask) << c.type;
}

}  // namespace
}  // namespace vrt::test
