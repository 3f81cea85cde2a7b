// The AI pilot's set-up, its world step's timers and averages, the hand-over of the player's
// controls (the player's command included) and the flight-model realism levels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PilotFlightSupport.h"
#include "simlib/ai/pilot/PilotServices.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/config/SimulationEnums.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostCommands.h"

namespace vrt::test {
namespace {

// A host whose pilot record says what the test wants.
class PilotRecordHost : public drav::host::HeadlessHost {
 public:
  PilotRecordHost() : HeadlessHost(0, 16, {}) {}
  HostPilotInfo GetPilotInfo(uint32_t) override { return record; }
  HostPilotInfo record;
};

class PilotTest : public PilotFlightFixture {
 protected:
  void SetUp() override {
    PilotFlightFixture::SetUp();
    savedDev_ = SimulationXML().dev;
  }
  void TearDown() override {
    SimulationXML().dev = savedDev_;
    PilotFlightFixture::TearDown();
  }
  static bool LogHas(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  DevRecord savedDev_;
};

TEST_F(PilotTest, AFreshPilotIdlesWithItsLoopsAndTakesItsSkillAtTheMissionStart) {
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  EXPECT_EQ(p.pilot->tactic, p.pilot->tacsNone.get());
  EXPECT_EQ(p.pilot->tactic->code, TACS_NONE);
  EXPECT_EQ(p.pilot->tactic->pilot, nullptr);
  EXPECT_STREQ(p.pilot->tactic->Name().CStr(), "NONE");
  EXPECT_STREQ(p.pilot->FriendlyStatusText().CStr(), "");
  EXPECT_EQ(p.pilot->autopilot->flightData, &p.fd());
  EXPECT_EQ(p.pilot->skill, 2);
  EXPECT_TRUE(p.pilot->aiFlies);
  EXPECT_DOUBLE_EQ(p.pilot->neighbours.nextNeighbourScan, 2.0);
  EXPECT_DOUBLE_EQ(p.pilot->formUpAllowance_secs, 600.0);
  // The landing the aircraft hands over stays the pilot's tactic.
  p.pilot->SetLanding(kLandingDone);
  EXPECT_EQ(p.pilot->CurrentTactic(), TACS_LAND);
}

TEST_F(PilotTest, ALateFlightsSearchesStartFromThePresent) {
  TheObjectWorld().gameClock = 600.0;
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  int rearmed = 0;
  double due = p.pilot->offensiveSearchTime;
  EXPECT_DOUBLE_EQ(due, 600.0);
  for (int i = 0; i < 32; ++i) {
    p.Step();
    if (p.pilot->offensiveSearchTime != due) ++rearmed;
    due = p.pilot->offensiveSearchTime;
  }
  EXPECT_EQ(rearmed, 1);
  EXPECT_NEAR(due, 605.0, 1.0);
  EXPECT_NEAR(p.pilot->groundSearchTime, 610.0, 1.0);
}

TEST_F(PilotTest, AveragesRestartAfterAMissedStep) {
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  p.Step();
  p.Step();
  const double agl = p.aircraft.GetAGL_met();
  EXPECT_NEAR(p.pilot->aglAvg.average, agl, 1.0);
  TheObjectWorld().gameClock += 1.0;
  p.fd().G = 3.0;
  const double sample = p.aircraft.GetAGL_met();
  p.Step();
  EXPECT_DOUBLE_EQ(p.pilot->gStressAvg.average, 2.0 / 9600.0);
  EXPECT_DOUBLE_EQ(p.pilot->aglAvg.average, sample);
  EXPECT_DOUBLE_EQ(p.pilot->combatAvg.average, 0.0);
}

TEST_F(PilotTest, TakingTheControlsStartsFromWhereTheyStand) {
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  FlightData& fd = p.fd();
  const AirframeGeometry& g = *fd.flightModel->geometry;
  fd.elevator_rad = 0.0;
  fd.aileronLeft_rad = -g.aileron_down_limit / 4.0;
  fd.rudder_rad = g.rudder_limit / 2.0;
  SetElevatorTrim_pct(fd, 30.0);
  fd.playerHasControls = 1;
  p.pilot->TakeControls();
  EXPECT_TRUE(p.pilot->aiFlies);
  EXPECT_EQ(fd.playerHasControls, 0);
  EXPECT_EQ(Elevator_pct(fd), 0.0);
  EXPECT_NEAR(Aileron_pct(fd), -25.0, 0.01);
  // Half the rudder's travel is all of the input's 8192-unit scale.
  EXPECT_NEAR(Rudder_pct(fd), 100.0, 0.01);
  EXPECT_EQ(fd.elevatorTrimInput, 0);
  EXPECT_EQ(fd.fmRealism, 1);

  // A surface whose limit is zero gives no input rather than a division by zero.
  AirframeGeometry saved = g;
  fd.flightModel->geometry->elevator_up_limit = 0.0;
  fd.elevator_rad = 0.1;
  p.pilot->TakeControls();
  EXPECT_EQ(Elevator_pct(fd), 0.0);
  *fd.flightModel->geometry = saved;
}

TEST_F(PilotTest, LevelDroneSwitchesAndTheControlsPassBetweenPlayerAndAI) {
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  p.aircraft.flags |= kWorldObjectPlayer;
  p.pilot->InitForMission();
  EXPECT_FALSE(p.pilot->aiFlies);
  EXPECT_EQ(p.fd().playerHasControls, 1);
  p.Step();
  EXPECT_STREQ(p.pilot->StatusText().CStr(), "pl|NONE");

  // Twice in one step: off again, the player flying.
  p.pilot->ToggleDrone();
  EXPECT_EQ(p.unit.drone.type, kDroneLevel);
  EXPECT_EQ(p.fd().playerHasControls, 0);
  p.pilot->ToggleDrone();
  EXPECT_EQ(p.unit.drone.type, kDroneMissing);
  EXPECT_EQ(p.fd().playerHasControls, 1);

  // The drone takes the present state at the next step.
  p.pilot->ToggleDrone();
  p.Step();
  p.Step();
  EXPECT_STREQ(p.pilot->StatusText().CStr(), "pl|drone|");
  EXPECT_NEAR(p.pilot->droneAlt_met, p.aircraft.GetAltitude_met(), 5.0);
  // Handing the controls to the AI ends the drone.
  p.pilot->SwitchControls();
  EXPECT_TRUE(p.pilot->aiFlies);
  EXPECT_FALSE(p.pilot->droneToggle);
  EXPECT_EQ(p.unit.drone.type, kDroneMissing);
}

TEST_F(PilotTest, ThePlayersCommandHandsTheAircraftToTheAIAndBack) {
  SimulationXML().dev.flyForPlayer = XmlBool{1, 0};
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  p.aircraft.flags |= kWorldObjectPlayer;
  p.pilot->InitForMission();
  EXPECT_TRUE(p.pilot->aiFlies);
  EXPECT_EQ(p.fd().playerHasControls, 0);
  p.aircraft.ACCmd(CMD_TOGGLE_AI_PILOT, 0, 0);
  EXPECT_FALSE(p.pilot->aiFlies);
  EXPECT_EQ(p.fd().playerHasControls, 1);
  EXPECT_TRUE(LogHas(LogLines(), "\tAI Pilot disengaged"));
  p.aircraft.ACCmd(CMD_TOGGLE_AI_PILOT, 0, 0);
  EXPECT_TRUE(p.pilot->aiFlies);
  EXPECT_TRUE(LogHas(LogLines(), "\tAI pilot engaged"));
  // While the AI flies, the level drone is refused.
  p.aircraft.ACCmd(CMD_TOGGLE_LEVEL_AUTOPILOT, 0, 0);
  EXPECT_FALSE(p.pilot->droneToggle);
}

TEST_F(PilotTest, ThePlayersDestroyedAircraftEndsTheMissionAfterItsDelay) {
  const DeadPlanesRecord savedDead = SimulationXML().deadPlanes;
  SimulationXML().deadPlanes.deadAircraftEndsMission = XmlBool{1, 0};
  SimulationXML().deadPlanes.deadAircraftDelay_secs = 3.0;
  int ended = 0;
  ThePilotServices().endMission = [&ended] { ++ended; };
  PilotFlight p("SE5_Sqd", 1000.0, 50.0);
  p.aircraft.flags |= kWorldObjectPlayer;
  p.pilot->InitForMission();
  p.Step();
  EXPECT_EQ(p.pilot->missionEndTime, 0.0);
  p.aircraft.GetDamageData()->overallDamage = kDamageStageDestroyed;
  const double destroyedAt = TheObjectWorld().gameClock;
  p.Step();
  EXPECT_DOUBLE_EQ(p.pilot->missionEndTime, destroyedAt + 3.0);
  while (TheObjectWorld().gameClock < destroyedAt + 4.0) p.Step();
  EXPECT_EQ(ended, 1);
  int lines = 0;
  for (const std::string& line : LogLines())
    if (line.find("fatal damage has occurred, mission is ending now") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  ThePilotServices().endMission = nullptr;
  SimulationXML().deadPlanes = savedDead;
}

// The realism table: what each level sets, from an AI tactic and from the player's settings.
TEST_F(PilotTest, RealismLevelsSetTheWholeBlock) {
  PilotRecordHost host;
  SetHost(&host);
  host.record.realismLevel = 1;
  host.record.autoRudder = 1;
  host.record.invincible = 1;
  host.record.mixtureSwitch = 0;
  host.record.weaponEffectiveness = 2;
  FlightData fd;
  const struct {
    int32_t level;
    int32_t fmRealism;
    double factor;
    int32_t autoTrim, autoRudder, invincible, manualMixture;
  } cases[] = {
      {0, 1, 0.0, 0, 0, 0, 0},
      {1, 2, 0.5, 0, 0, 0, 0},
      {2, 3, 1.0, 0, 0, 0, 0},
      // Any other level: the pilot record's level (1) with its own switches.
      {-1, 2, 0.5, 1, 1, 1, 1},
      {5, 2, 0.5, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SetFlightModelRealism(fd, c.level);
    EXPECT_EQ(fd.fmRealism, c.fmRealism);
    EXPECT_EQ(fd.fmRealismFactor, c.factor);
    EXPECT_EQ(fd.overGRealismFactor, c.factor);
    EXPECT_EQ(fd.appliedRealismFactor, c.factor);
    EXPECT_EQ(fd.autoTrim, c.autoTrim);
    EXPECT_EQ(fd.autoRudder, c.autoRudder);
    EXPECT_EQ(fd.playerInvincible, c.invincible);
    EXPECT_EQ(fd.manualMixture, c.manualMixture);
    EXPECT_EQ(fd.playerWeaponEffectiveness, 3);
    EXPECT_EQ(fd.useDefaultFuelTank, 1);
    EXPECT_EQ(fd.realismSwitchA, 1);
    EXPECT_EQ(fd.realismSwitchC, 1);
    EXPECT_EQ(fd.realismSwitchG, 1);
    EXPECT_EQ(fd.realismMode, 32);
  }
  // The settings' player level, then their stress damage, outrank the record.
  SimulationXML().dev.playerFlightModel = kFlightModelHard;
  SimulationXML().dev.stressDamageEnabled = XmlBool{0, 0};
  host.record.stressDamage = 1;
  SetFlightModelRealism(fd, -1);
  EXPECT_EQ(fd.fmRealism, 3);
  EXPECT_EQ(fd.autoTrim, 0);
  EXPECT_EQ(fd.stressDamageEnabled, 0);
  SetFlightModelRealism(fd, 0);
  EXPECT_EQ(fd.stressDamageEnabled, 0);
  SetHost(&host_);
}

}  // namespace
}  // namespace vrt::test
