// Guns in the world step, over the bundled unit data: the player's trigger with jams and unjam
// answers, the convergence of two barrels, the rear gunner's bursts and friend check, the Lewis
// answers, and rounds that strike damage boxes and bring a balloon down.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/HeadlessHost.h"
#include "simlib/ai/fight/Sighting.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/Payload.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/combat/Damage.h"
#include "simlib/combat/guns/Guns.h"
#include "simlib/combat/guns/GunsInternal.h"
#include "simlib/combat/guns/Ordnance.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/DamageSystemNames.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/models/tools/M3DWriter.h"
#include "simlib/program/UnitServices.h"
#include "simlib/program/World.h"
#include "simlib/units/DamageBoxCodes.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"
#include "tests/support/AirStart.h"

namespace {

using vrt::test::AirStartAt;
using vrt::test::AirStartOptions;

// Well inside the host's map, away from the wrap of its east coordinate.
const KdVec3 kHome{205000, 1500, 5600000, 0};

struct Heard {
  std::vector<std::string> lines;  // cues and texts in order, with the world time
};

class GunsTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    // The library's own build of the guns, unless a test asks for the host's.
    GlobalBuildCfg().JEX_XDP = XmlBool{1, 0};
    static bool loaded = false;
    if (!loaded) {
      LoadUnitData((std::string(DRAV_SOURCE_DIR) + "/data/host/").c_str());
      loaded = true;
    }
    // The stand-in host flies the aircraft.
    host_ = std::make_unique<drav::host::HeadlessHost>(0, 16, std::vector<drav::host::ScriptEvent>{});
    SetHost(host_.get());
    NewWorld();
    // The gust field and the guns' draws as a mission starts them, whichever test flew before.
    TheLcgRand().Seed(7);
    InitNoiseTables();
    ResetGunDrawsForMission();
    KdRand::SetState(12345);
    TheLcgRand().Seed(7);
    TheCrewSupplies() = CrewSupplies{};
    TheCockpitStock() = CockpitStock{};
    GunServices& s = TheGunServices();
    s = GunServices{};
    s.soundCue = [this](const WorldObject&, const char* cue) { Hear(cue); };
    s.instructorText = [this](const WorldObject&, const KdString& text) { Hear(text.CStr()); };
    s.roundsFired = [this](Aircraft&, int32_t n) { launched_ += n; };
  }
  void NewWorld() {
    TheObjectWorld().Reset();
    world_ = std::make_unique<World>();
    TheObjectWorld().onObjectAdded = [this](WorldObject* object) { world_->Spawn(object); };
    // Every country its own side.
    for (int i = 0; i < kSideTableSize; ++i) TheObjectWorld().sideTable[i] = i;
  }
  void TearDown() override {
    world_.reset();
    TheObjectWorld().onObjectAdded = nullptr;
    TheObjectWorld().Reset();
    TheGunServices() = GunServices{};
    TheAircraftServices().makeAIPilot = nullptr;
    SetHost(nullptr);
    host_.reset();
    GlobalBuildCfg().JEX_XDP = XmlBool{};
    SimulationXML().dev.customer = XmlBool{};
    LogFixture::TearDown();
  }
  void Hear(const std::string& what) {
    char time[32];
    std::snprintf(time, sizeof time, "%.4f ", TheObjectWorld().gameClock);
    heard_.lines.push_back(time + what);
  }

  // An air-started aircraft of the bundled type at the position, heading north, with its guns.
  Aircraft* Plane(const char* type, const KdVec3& position, int32_t country, bool player = false,
                  double speed_mps = 50.0) {
    // The AI pilot holds the aircraft level as its drone from the first second on.
    records_.push_back(std::make_unique<AirUnitRecord>());
    AirUnitRecord& record = *records_.back();
    record.skill = 3;
    record.drone.type = kDroneLevel;
    record.drone.start_secs = 0.5;
    FlightModel* model = FindFM(type);
    EXPECT_NE(model, nullptr) << type;
    TheAircraftServices().makeAIPilot = [](Aircraft& a) { return MakeFullAIPilot(a); };
    AirStartOptions options;
    options.speed_mps = speed_mps;
    options.player = player;
    options.beforeJoining = [country, player](Aircraft& plane) {
      plane.countryIndex = country;
      if (!player) return;
      plane.flags |= kWorldObjectPlayer;
      TheObjectWorld().SetPlayerObject(&plane);
    };
    Aircraft* aircraft = AirStartAt(FindUnitData(type), model, position, 0.0, &record, options);
    aircraft->SetPosition_met(position);
    aircraft->ai->InitForMission();
    aircraft->gunManager = std::make_unique<OwnGunManager>(*aircraft);
    aircraft->gunManager->LoadGuns(100.0, 0);
    return aircraft;
  }
  static OwnGunManager& Guns(Aircraft* a) { return static_cast<OwnGunManager&>(*a->gunManager); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kWorldStep + 0.5); ++i) world_->Tick();
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : heard_.lines) n += line.find(text) != std::string::npos;
    return n;
  }
  double FirstTime(const std::string& text) const {
    for (const std::string& line : heard_.lines)
      if (line.find(text) != std::string::npos) return std::stod(line);
    return -1.0;
  }

  std::vector<std::unique_ptr<AirUnitRecord>> records_;
  std::unique_ptr<drav::host::HeadlessHost> host_;
  std::unique_ptr<World> world_;
  Heard heard_;
  int64_t launched_ = 0;
};

struct TriggerRun {
  std::vector<std::string> heard;
  int64_t launched = 0, roundsLeft = 0, fired = 0, lewisLeft = 0, lewisFired = 0;
  double pressTime = 0, jamTime = -1;
  int32_t interval = 0;
  std::vector<std::string> answers;
};

TEST_F(GunsTest, ThePlayersHeldTriggerFiresAtTheGunsIntervalUntilItJamsAndTheUnjamAnswersFollow) {
  const auto fly = [this] {
    NewWorld();
    heard_ = Heard{};
    launched_ = 0;
    KdRand::SetState(12345);
    TheLcgRand().Seed(7);
    Aircraft* se5 = Plane("SE5_Sqd", kHome, 0, true);
    OwnGunManager& guns = Guns(se5);
    TriggerRun run;
    run.answers.push_back(guns.AttemptUnjam().CStr());  // nothing jammed yet
    Run(1.0);
    run.pressTime = TheObjectWorld().gameClock;
    se5->ACCmd(0x10002, 0, 1);
    Run(20.0);
    run.jamTime = FirstTime("Vickers is jammed");
    // Unjam attempts, the second at once (too early), then every 3 s, their draws from a fixed
    // seed whatever the two guns drew while firing.
    TheLcgRand().Seed(7);
    for (int i = 0; i < 6; ++i) {
      run.answers.push_back(guns.AttemptUnjam().CStr());
      run.answers.push_back(guns.AttemptUnjam().CStr());
      Run(3.0);
    }
    GunStation& vickers = *guns.stations.front();
    run.heard = heard_.lines;
    run.launched = launched_;
    run.roundsLeft = vickers.barrels.front().roundsLeft;
    run.fired = vickers.roundsFired;
    const GunStation& lewis = *guns.stations[1];
    run.lewisLeft = lewis.barrels.front().roundsLeft;
    run.lewisFired = lewis.roundsFired;
    run.interval = vickers.record->udg->timePerRound_iTicks;
    return run;
  };
  const TriggerRun first = fly();
  ASSERT_GT(first.interval, 0);
  const double held = first.jamTime - first.pressTime;
  EXPECT_GE(held, 919.0 / 256.0 - 0.07);
  EXPECT_LE(held, 3786.0 / 256.0 + 0.07);
  // One round per interval from the press until the jam, then none.
  // The world step is 16 ticks: a barrel waits for the first step at or after its interval.
  const int32_t stepInterval = (first.interval + 15) / 16 * 16;
  const double expected = held * 256.0 / stepInterval;
  EXPECT_NEAR(static_cast<double>(first.fired), expected, 2.0);
  EXPECT_EQ(first.roundsLeft, 400 - first.fired);
  // The trigger fires the Lewis over the wing too, from its one drum of 97 rounds; the world
  // launched both guns' rounds.
  EXPECT_GT(first.lewisFired, 0);
  EXPECT_EQ(first.lewisLeft, 97 - first.lewisFired);
  EXPECT_EQ(first.launched, first.fired + first.lewisFired);
  // The Vickers and the Lewis each jam once.
  int jams = 0;
  for (const std::string& line : first.heard) jams += line.find("JammedGun") != std::string::npos;
  EXPECT_EQ(jams, 2);
  EXPECT_EQ(first.answers[0], "not jammed");
  EXPECT_TRUE(first.answers[1] == "cleared Vickers" || first.answers[1] == "failed to clear Vickers")
      << first.answers[1];
  EXPECT_EQ(first.answers[2], "failed");
  // The attempts work on the Vickers until it clears, then on the jammed Lewis; once both are
  // clear nothing is jammed.
  bool cleared = false, lewisCleared = false;
  for (size_t i = 1; i < first.answers.size(); i += 2) {
    const std::string& a = first.answers[i];
    if (lewisCleared)
      EXPECT_EQ(a, "not jammed");
    else if (cleared)
      EXPECT_TRUE(a == "cleared Lewis" || a == "failed to clear Lewis") << a;
    else
      EXPECT_TRUE(a == "cleared Vickers" || a == "failed to clear Vickers") << a;
    lewisCleared = lewisCleared || a == "cleared Lewis";
    cleared = cleared || a == "cleared Vickers";
    EXPECT_EQ(first.answers[i + 1], "failed");
  }
  EXPECT_TRUE(cleared) << ::testing::PrintToString(first.answers);
  // The same flight again, after the process's one-time look-ups: the same rounds, jam and answers.
  const TriggerRun again = fly();
  EXPECT_EQ(again.launched, first.launched);
  const TriggerRun second = fly();
  const TriggerRun& first2 = again;
  EXPECT_EQ(second.heard, first2.heard);
  EXPECT_EQ(second.launched, first2.launched);
  EXPECT_EQ(second.answers, first2.answers);
}

TEST_F(GunsTest, TwoBarrelsConvergeOnTheAimPointAtTheConvergenceDistance) {
  Aircraft* se5 = Plane("SE5_Sqd", kHome, 0, true);
  XdpGunStation record = se5->unitData->xdpGunStations->front();
  record.gunBarrels.resize(2);
  record.gunBarrels[0].xform.SetIdentity();
  record.gunBarrels[1].xform.SetIdentity();
  record.gunBarrels[0].xform.m[3][0] = -0.3;
  record.gunBarrels[1].xform.m[3][0] = 0.3;
  record.convergeDistance_met = 150.0f;
  record.pitch_rad = 0.0f;
  GunStation station;
  station.InitStation(se5, &record, 0);
  station.ex->jitter = 0.0;
  station.LoadRounds(100, false);
  KdVec3 muzzle, direction;
  station.GetMuzzle(muzzle, direction);
  const KdVec3 aimPoint = se5->GetPosition_met() + se5->orientation.Row(2) * 150.0;
  for (StationBarrel& barrel : station.barrels) {
    Bullet* bullet = nullptr;
    ASSERT_EQ(station.FireRound(barrel, bullet), 1);
    std::unique_ptr<Bullet> owned(bullet);
    // Fly the round until it has passed the aim point's plane.
    KdVec3 previous = bullet->GetPosition_met();
    const KdVec3 forward = se5->orientation.Row(2);
    double closest = 1e9;
    for (int step = 0; step < 16; ++step) {
      bullet->Move();
      const KdVec3 now = bullet->GetPosition_met();
      const KdVec3 segment = now - previous;
      const double s = std::clamp((aimPoint - previous).Dot(segment) / segment.Dot(segment), 0.0, 1.0);
      const KdVec3 nearest = previous + segment * s;
      closest = std::min(closest, (aimPoint - nearest).Length());
      previous = now;
      if ((now - se5->GetPosition_met()).Dot(forward) > 200.0) break;
    }
    KdMatrix4 w;
    station.BarrelWorldTransform(barrel, w);
    EXPECT_LT(closest, 1.0) << "barrel " << barrel.index << " dir " << w.m[2][0] << " " << w.m[2][1] << " "
                            << w.m[2][2] << " pos " << w.m[3][0] << " " << w.m[3][1] << " " << w.m[3][2]
                            << " fwd " << forward.x << " " << forward.y << " " << forward.z << " vel "
                            << se5->velocity.x << " " << se5->velocity.y << " " << se5->velocity.z;
  }
}

// Rounds of one aircraft, by world tick of the step that launched them.
struct Rounds {
  std::vector<int32_t> ticks;
};

TEST_F(GunsTest, TheRearGunnerFiresInBurstsAtAnEnemyAsternAndHoldsForAFriendInTheDoubledBox) {
  struct Case {
    const char* name;
    bool friendThere;
    double friendOffset_met;  // to the side of the line of fire, 200 m astern
    bool fires;
  };
  // The friend check's box is twice the enemy one's: tan(1 deg) x 200 m x 2 = 7 m around the
  // friend's centre, beyond the 4 m of its own box.
  const Case cases[] = {
      {"alone", false, 0.0, true},
      {"friend 5.5 m off the line", true, 5.5, false},
      {"friend 20 m off the line", true, 20.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    Aircraft* bristol = Plane("BristolF2B_Sqd", kHome, 0);
    // Astern on the left quarter, 140 degrees off the nose (the gun turns 150 either way).
    const KdVec3 astern{-257.0, 0.0, -306.0, 0.0};
    Plane("SE5_Sqd", kHome + astern, 1);
    if (c.friendThere) {
      const KdVec3 side = KdVec3{306.0, 0.0, -257.0, 0.0} / 400.0;
      Plane("SE5_Sqd", kHome + astern * 0.5 + side * c.friendOffset_met, 0);
    }
    Rounds rounds;
    TheGunServices().roundsFired = [&](Aircraft& owner, int32_t) {
      if (&owner == bristol) rounds.ticks.push_back(static_cast<int32_t>(TheObjectWorld().timeCounter));
    };
    Run(30.0);
    GunStation& lewis = *Guns(bristol).stations[1];
    ASSERT_FALSE(lewis.IsFixed());
    if (!c.fires) {
      EXPECT_TRUE(rounds.ticks.empty()) << rounds.ticks.size();
      continue;
    }
    ASSERT_FALSE(rounds.ticks.empty());
    EXPECT_EQ(lewis.roundsFired, static_cast<int64_t>(rounds.ticks.size()) * lewis.ex->readyBarrels);
    // A friend near the line may still drift into it: the bursts are read alone.
    if (c.friendThere) continue;
    // Bursts and pauses of the table: two rounds follow each other at the gun's interval (and a
    // step), or a pause of the table lies between them (205 to 594 ticks; the 11 ticks of the
    // first row are shorter than a step and merge two bursts), a new aim taking a few steps more.
    const int32_t interval = lewis.record->udg->timePerRound_iTicks;
    int pauses = 0;
    for (size_t i = 1; i < rounds.ticks.size(); ++i) {
      const int32_t gap = rounds.ticks[i] - rounds.ticks[i - 1];
      if (gap <= interval + 16) continue;
      ++pauses;
      EXPECT_GE(gap, 205 - 16) << "at tick " << rounds.ticks[i];
      EXPECT_LE(gap, 594 + interval + 64) << "at tick " << rounds.ticks[i];
    }
    EXPECT_GE(pauses, 2);
  }
}

// With imperfect vision the rear gunner rolls for an enemy astern against his crew's sighting
// chance: seen, he takes it and fires; with his crew's eyes worth nothing he never does.
TEST_F(GunsTest, TheRearGunnerTakesAnEnemyOnlyAsHisCrewSeesIt) {
  VisionRecord& vision = SimulationXML().ai.vis;
  const VisionRecord saved = vision;
  vision.imperfect = XmlBool{1, 0};
  // As the library wires it.
  TheGunServices().sightingChance = [](const Aircraft& aircraft, const WorldObject& object) {
    return fight::CalcSightingChance_frac(aircraft, object);
  };
  for (const bool blind : {false, true}) {
    SCOPED_TRACE(blind ? "blind astern" : "seeing");
    vision.observerBestAngleFactor = vision.pilotBestAngleFactor = blind ? 0.0 : kUnsetDouble;
    NewWorld();
    Aircraft* bristol = Plane("BristolF2B_Sqd", kHome, 0);
    const KdVec3 astern{-257.0, 0.0, -306.0, 0.0};
    Aircraft* enemy = Plane("SE5_Sqd", kHome + astern, 1);
    int64_t rounds = 0;
    TheGunServices().roundsFired = [&](Aircraft& owner, int32_t n) {
      if (&owner == bristol) rounds += n;
    };
    Run(30.0);
    EXPECT_EQ(fight::CalcSightingChance_frac(*bristol, *enemy) == 0.0, blind);
    EXPECT_EQ(rounds > 0, !blind) << rounds;
  }
  vision = saved;
}

// The gun a two-seater's defence turns for is one that bears astern. An enemy on the left quarter,
// 140 degrees off the nose, is each gunner's target; the Bristol's and the DFW's guns, resting
// forward on their rings, turn 150 degrees either way and bear there, the F.E.2b's nose gun turns
// 120 and does not: its machine has no rear gun to defend with.
TEST_F(GunsTest, TheDefencesRearGunIsOneThatTurnsToBearAstern) {
  VisionRecord& vision = SimulationXML().ai.vis;
  const VisionRecord saved = vision;
  vision.imperfect = XmlBool{0, 0};
  for (const auto& [type, bears] :
       {std::pair{"BristolF2B_Sqd", true}, std::pair{"DFWC5_Sqd", true}, std::pair{"FE2b_Sqd", false}}) {
    SCOPED_TRACE(type);
    NewWorld();
    Aircraft* twoSeater = Plane(type, kHome, 0);
    Aircraft* enemy = Plane("SE5_Sqd", kHome + KdVec3{-257.0, 0.0, -306.0, 0.0}, 1);
    Run(10.0);
    GunStation* gun = nullptr;
    for (auto& station : Guns(twoSeater).stations)
      if (!station->IsFixed()) gun = station.get();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->ex->aim.target, enemy);
    double range_met = -1.0;
    WorldObject* target = twoSeater->gunManager->RearGunTarget(range_met);
    EXPECT_EQ(target, bears ? enemy : nullptr);
    EXPECT_EQ(range_met > 0.0, bears) << range_met;
  }
  vision = saved;
}

// An enemy overtaking from astern, first beyond the reach of every gun and then within the rear
// gunner's range: the gunner takes it at the step at which a search of the whole neighbour list
// at every step took it (step 1162, 18 steps after it came within his range), though the guns
// looked for enemies seldom while none could have closed to them.
TEST_F(GunsTest, TheRearGunnerTakesAnEnemyClosingFromBeyondReachInTheStepItComesInRange) {
  VisionRecord& vision = SimulationXML().ai.vis;
  const VisionRecord saved = vision;
  vision.imperfect = XmlBool{1, 0};
  Aircraft* bristol = Plane("BristolF2B_Sqd", kHome, 0);
  Aircraft* enemy = Plane("SE5_Sqd", kHome + KdVec3{-120.0, 0.0, -1400.0, 0.0}, 1, false, 75.0);
  GunStation& lewis = *Guns(bristol).stations[1];
  ASSERT_FALSE(lewis.IsFixed());
  int inRangeAt = -1, takenAt = -1;
  for (int step = 0; step < 16 * 90 && takenAt < 0; ++step) {
    world_->Tick();
    if (inRangeAt < 0 && lewis.InShootingRange(bristol->SurfaceDistanceTo(*enemy))) inRangeAt = step;
    if (lewis.ex->aim.target == enemy) takenAt = step;
  }
  ASSERT_GT(inRangeAt, 16 * 5) << "the enemy starts beyond reach";
  EXPECT_EQ(inRangeAt, 1144);
  EXPECT_EQ(takenAt, 1162);
  vision = saved;
}

// The rounds the guns carry weigh on the aircraft through the payload's refresh (the production
// wiring), and it lightens as they are fired. The bundled rounds carry no unit mass, so the
// round is given its .303 weight of 11.3 g.
TEST_F(GunsTest, TheGunsRoundsWeighOnTheAircraftAndLightenItAsTheyAreFired) {
  const AircraftServices saved = TheAircraftServices();
  WireAircraftPayload();
  Aircraft* se5 = Plane("SE5_Sqd", kHome, 0, true);
  OwnGunManager& guns = Guns(se5);
  UnitDefinition* round = const_cast<UnitDefinition*>(guns.stations.front()->roundUnit);
  ASSERT_NE(round, nullptr);
  const float unitMass = round->mass_kg;
  round->mass_kg = 0.0113f;
  guns.LoadGuns(100.0, 0);
  const auto rounds_lbs = [&guns] {
    double kgs = 0.0;
    for (const auto& station : guns.stations) kgs += station->RoundsWeight_kgs();
    return kgs * 2.204622621;
  };
  const double full = rounds_lbs();
  ASSERT_GT(full, 0.0);
  TheAircraftServices().refreshPayload(*se5);
  EXPECT_NEAR(se5->fd->payloadWeight_lbs, full, 1e-3);
  se5->ACCmd(0x10002, 0, 1);
  Run(2.0);
  se5->ACCmd(0x10005, 0, 1);
  Run(1.0);  // to the next once-a-second refresh
  EXPECT_LT(rounds_lbs(), full);
  EXPECT_NEAR(se5->fd->payloadWeight_lbs, rounds_lbs(), 1e-3);
  round->mass_kg = unitMass;
  TheAircraftServices() = saved;
}

// The rear gunner cannot aim while his aircraft pulls beyond the G limit, though it turns within
// the rate limits: the Bristol, air-started at 70 m/s, pulls up to about 1.4 G before its drone
// holds it level (the host's physics gives the load factor); with a limit of 1.25 G the gunner
// waits out the pull, and he aims again once it eases.
TEST_F(GunsTest, TheRearGunnerCannotAimWhileHisAircraftPullsBeyondTheGLimit) {
  WeaponsRecord& weapons = SimulationXML().weapons;
  const WeaponsRecord saved = weapons;
  weapons.trainableGunGLimit = 1.25;
  Aircraft* bristol = Plane("BristolF2B_Sqd", kHome, 0, false, 70.0);
  Plane("SE5_Sqd", kHome + KdVec3{-257.0, 0.0, -306.0, 0.0}, 1, false, 70.0);
  GunStation& lewis = *Guns(bristol).stations[1];
  ASSERT_FALSE(lewis.IsFixed());
  int pulling = 0, heldByG = 0, freeAfterPull = 0;
  for (int step = 0; step < 16 * 10; ++step) {
    world_->Tick();
    const FlightData& fd = *bristol->fd;
    const bool ratesWithin = std::fabs(fd.angRates_rad.x * 180.0 / M_PI) <= 15.0 &&
                             std::fabs(fd.angRates_rad.z * 180.0 / M_PI) <= 15.0;
    if (!ratesWithin) continue;
    if (std::fabs(fd.G) > 1.25) {
      ++pulling;
      heldByG += lewis.ex->cannotAim ? 1 : 0;
    } else if (pulling > 0) {
      freeAfterPull += lewis.ex->cannotAim ? 0 : 1;
    }
  }
  weapons = saved;
  EXPECT_GE(pulling, 5);
  EXPECT_EQ(heldByG, pulling);
  EXPECT_GT(freeAfterPull, 16 * 5);
}

// Two "WWI" rockets of one S.E.5a and one of another, launched in one step: the step after, the
// scatter throws the first one's two off their course, moves the end of their burn by up to a
// second either way and counts them off; the other's, and a later step, it leaves alone.
TEST_F(GunsTest, TheScatterThrowsAnAircraftsRocketsOffInTheStepAfterTheirLaunch) {
  Aircraft* se5 = Plane("SE5_Sqd", kHome, 0);
  Aircraft* other = Plane("SE5_Sqd", KdVec3{kHome.x + 300.0, kHome.y, kHome.z, 0.0}, 0);
  Run(1.0);
  LaunchOrdnance(*se5, "rocket_lepr", true, 2);
  LaunchOrdnance(*other, "rocket_lepr", true, 1);
  // As the release of the two counts them under "WWI".
  se5->inaccurateRocketsCount = 2;
  Run(kWorldStep);
  struct Before {
    Ordnance* rocket;
    KdVec3 velocity;
    double burn_secs;
  };
  std::vector<Before> rockets;
  for (WorldObject* object : world_->Objects())
    if (auto* rocket = dynamic_cast<Ordnance*>(object))
      rockets.push_back({rocket, rocket->velocity, rocket->burn_secs});
  ASSERT_EQ(rockets.size(), 3u);
  ScatterFiredRockets(*se5, world_->Objects());
  EXPECT_EQ(se5->inaccurateRocketsCount, 0);
  const double launch = rockets[0].rocket->launchTime256 / 256.0 + kWorldStep;
  EXPECT_EQ(launch, TheObjectWorld().gameClock);
  for (const Before& b : rockets) {
    const Ordnance& r = *b.rocket;
    if (r.launcherId != se5->objectId) {
      EXPECT_EQ(r.velocity.x, b.velocity.x);
      EXPECT_EQ(r.burn_secs, b.burn_secs);
      continue;
    }
    EXPECT_NE(r.velocity.x, b.velocity.x);
    for (double d : {r.velocity.x - b.velocity.x, r.velocity.y - b.velocity.y, r.velocity.z - b.velocity.z})
      EXPECT_LE(std::fabs(d), 12.25);
    // The host block's burn time, from the step after the launch, give or take a second.
    const double burn = TheOrdnanceParameters().rocketBurn_secs + kWorldStep;
    EXPECT_GE(r.burn_secs, burn - 1.0 - 1.0 / 256);
    EXPECT_LE(r.burn_secs, burn + 1.0);
  }
  // A step later nothing is left to scatter.
  Run(kWorldStep);
  const KdVec3 kept = rockets[0].rocket->velocity;
  const double keptBurn = rockets[0].rocket->burn_secs;
  ScatterFiredRockets(*se5, world_->Objects());
  EXPECT_EQ(rockets[0].rocket->velocity.x, kept.x);
  EXPECT_EQ(rockets[0].rocket->burn_secs, keptBurn);
}

TEST_F(GunsTest, RoundsChargeDamageBoxesAndABurstBringsABalloonDownCreditedToTheShooter) {
  struct Recorder : DestructionRecorder {
    std::vector<std::pair<uint32_t, uint32_t>> reports;
    void ObjectDestroyed(int32_t, uint32_t victim, uint32_t destroyer, uint32_t, bool) override {
      reports.push_back({victim, destroyer});
    }
  } recorder;
  SetDestructionRecorder(&recorder);
  Aircraft* se5 = Plane("SE5_Sqd", kHome, 0, true);
  Balloon* balloon = Balloon::Factory(nullptr);
  balloon->SetUnitData(FindUnitData("g_obs_balloon"));
  balloon->countryIndex = 1;
  balloon->SetPosition_met(kHome + KdVec3{0, 0, 150, 0});
  DamageData* damage = balloon->GetDamageData();
  ASSERT_NE(damage, nullptr);
  // Each round that strikes is one hit message on the balloon, from the S.E.5 with the round as
  // its weapon, heard before the balloon's destruction is reported.
  int hits = 0;
  size_t reportsAtFirstHit = 1;
  TheObjectWorld().onGameMessage = [&](const GameAtom& message) {
    if (message.messageClass != kHitMessage) return;
    const auto* hit = dynamic_cast<const HitPayload*>(message.payload.get());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(message.senderId, balloon->objectId);
    EXPECT_EQ(hit->words[0], kHitKindRound);
    EXPECT_EQ(static_cast<uint32_t>(hit->words[2]), se5->objectId);
    EXPECT_TRUE(CAST::isaBulletObject(TheObjectWorld().GetObjectByID(static_cast<uint32_t>(hit->words[3]))));
    if (hits++ == 0) reportsAtFirstHit = recorder.reports.size();
  };
  Run(0.5);
  se5->ACCmd(0x10002, 0, 1);
  Run(4.0);
  SetDestructionRecorder(nullptr);
  TheObjectWorld().onGameMessage = nullptr;
  EXPECT_GT(hits, 0);
  EXPECT_EQ(reportsAtFirstHit, 0u);
  EXPECT_EQ(Guns(se5).RoundsHit(), hits);
  EXPECT_EQ(Guns(se5).RoundsFired(), launched_);
  EXPECT_GT(damage->totalPointsScored, 0);
  ASSERT_FALSE(damage->boxStates.empty());
  EXPECT_GT(damage->boxStates.front().absorbed.front(), 0);
  EXPECT_EQ(damage->overallDamage, 10);
  ASSERT_EQ(recorder.reports.size(), 1u);
  EXPECT_EQ(recorder.reports[0].first, balloon->objectId);
  EXPECT_EQ(recorder.reports[0].second, se5->objectId);
}

// A round's path through the bundled S.E.5 and DFW C.V strikes the part it enters first and charges
// the damage box of that part (the body's aft box in its rear third, where the model has one); a
// part without a box of its own charges the box at its place along the machine, and a path
// through the air between the parts strikes nothing. In the rear third of the S.E.5, whose model
// has no aft box, the strike is marked as behind the crew.
TEST_F(GunsTest, ARoundStrikesThePartItEntersAndChargesThatPartsDamageBox) {
  struct Case {
    const char* what;
    const char* type;
    double x, y0, y1, z0, z1;  // the path in the aircraft's frame: x right, from y0 z0 to y1 z1
    const char* part;          // empty: no strike
    const char* box;
    bool behindCrew = false;
  };
  // The S.E.5's wings span 8.1 m, 0.2 to 0.4 m up, from 0.6 m behind the reference point to 1 m
  // ahead; its body is 1 m wide, from 1 m below the reference point, its engine 0.3 m below to
  // 0.7 m above it and 2 m to 3.2 m ahead, its tailplane 3 m behind 2.9 m wide. The DFW's
  // tailplane, 3.8 m behind, is 4.8 m wide.
  const Case cases[] = {
      {"down through the left wing by the body", "SE5_Sqd", -1, 3, -3, 0.2, 0.2, "fuselage.l_wing",
       "damagebox_l_wing"},
      {"down through the right wing", "SE5_Sqd", 2.5, 3, -3, 0.2, 0.2, "fuselage.r_wing", "damagebox_r_wing"},
      {"from dead ahead", "SE5_Sqd", 0, 0.2, 0.2, 10, 0, "fuselage.engine0", "damagebox_engine0"},
      {"up through the body below the engine", "SE5_Sqd", 0, -3, 3, 2.5, 2.5, "fuselage",
       "damagebox_fuselage"},
      {"down through the tailplane", "SE5_Sqd", 1, 3, -3, -3, -3, "fuselage.tailplane", "damagebox_fuselage",
       true},
      {"down through the tailplane 2 m out", "DFWC5_Sqd", 2, 3, -3, -3.8, -3.8, "fuselage.tailplane",
       "damagebox_fuselage_aft"},
      {"down between the wing and the tailplane", "SE5_Sqd", 2.5, 3, -3, -2, -2, "", ""},
      // The DFW's body is divided: its crew's box ahead, its aft box (no crew) in the rear third.
      {"from dead astern into the DFW's body", "DFWC5_Sqd", 0, 0, 0, -10, 0, "fuselage",
       "damagebox_fuselage_aft"},
      {"down through the DFW's body by the tail", "DFWC5_Sqd", 0, 3, -3, -3, -3, "fuselage",
       "damagebox_fuselage_aft"},
      {"down through the DFW's body behind the wings", "DFWC5_Sqd", 0, 3, -3, -1, -1, "fuselage",
       "damagebox_fuselage"},
      {"from dead astern into the S.E.5's body", "SE5_Sqd", 0, 0, 0, -10, 0, "fuselage", "damagebox_fuselage",
       true},
  };
  // Each case its own aircraft, a kilometre apart, in one world.
  std::vector<Aircraft*> planes;
  for (size_t i = 0; i < std::size(cases); ++i)
    planes.push_back(Plane(cases[i].type, kHome + KdVec3{1000.0 * static_cast<double>(i), 0, 0, 0}, 1));
  Run(0.25);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    KdVec3 local;
    KdString part;
    const KdVec3 from = planes[i]->LocalToWorld({c.x, c.y0, c.z0, 0}),
                 to = planes[i]->LocalToWorld({c.x, c.y1, c.z1, 0});
    WorldObject* struck = StruckOnPath(from, to, 0, local, &part);
    if (!*c.part) {
      EXPECT_EQ(struck, nullptr);
      continue;
    }
    ASSERT_EQ(struck, planes[i]);
    EXPECT_STREQ(part.CStr(), c.part);
    bool behindCrew = !c.behindCrew;
    EXPECT_STREQ(DamageBoxCodeToName(StruckBox(*struck, local, part, &behindCrew)).CStr(), c.box);
    EXPECT_EQ(behindCrew, c.behindCrew);
  }
}

// Rounds charged to the S.E.5's body box strike its pilot now and then (a share of that box); the
// same rounds behind the crew strike its structure alone.
TEST_F(GunsTest, RoundsBehindTheCrewStrikeTheStructureAndNeverThePilot) {
  const int32_t body = DamageBoxNameToCode("GunsTest", "damagebox_fuselage", false);
  const int32_t pilot = DamageSystemFromName("GunsTest.", "pilot", true);
  const int32_t structure = DamageSystemFromName("GunsTest.", "fuselage_structure", true);
  for (const bool behind : {false, true}) {
    SCOPED_TRACE(behind ? "behind the crew" : "by the crew");
    Aircraft* se5 = Plane("SE5_Sqd", kHome + KdVec3{behind ? 1000.0 : 0.0, 0, 0, 0}, 1);
    DamageData& dd = *se5->GetDamageData();
    // Each round of 1 point: 40 of them would break the structure, which holds 40.
    for (int round = 0; round < 30; ++round) ChargeRound(dd, body, 1, behind);
    EXPECT_EQ(GetSystemDamage_frac(dd, pilot) > 0.0, !behind);
    if (behind) {
      EXPECT_NEAR(GetSystemDamage_frac(dd, structure), 30.0 / 40.0, 1e-9);
    }
  }
}

// A round in a new world's step strikes that world's aircraft, also at the step at which a round
// of the world before last looked for its targets.
TEST_F(GunsTest, ARoundInANewWorldStrikesItsAircraftAtTheStepTheLastWorldEndedAt) {
  const KdVec3 down0{0, 3, 0.2, 0}, down1{0, -3, 0.2, 0};  // down through the body
  Aircraft* first = Plane("SE5_Sqd", kHome, 1);
  Run(0.25);
  KdVec3 local;
  EXPECT_EQ(StruckOnPath(first->LocalToWorld(down0), first->LocalToWorld(down1), 0, local), first);
  NewWorld();
  Aircraft* second = Plane("SE5_Sqd", kHome + KdVec3{1000, 0, 0, 0}, 1);
  Run(0.25);
  EXPECT_EQ(StruckOnPath(second->LocalToWorld(down0), second->LocalToWorld(down1), 0, local), second);
}

TEST_F(GunsTest, TheLewisCommandsAnswerAsTheFosterMountAndTheDrumsAllow) {
  // The player's S.E.5, its Lewis on the Foster mount over the wing, with two spare drums of 97
  // rounds.
  Aircraft* se5 = Plane("SE5_Sqd", kHome, 0, true);
  OwnGunManager& guns = Guns(se5);
  ASSERT_EQ(guns.stations.size(), 2u);
  GunStation& lewis = *guns.stations[1];
  ASSERT_EQ(std::string(lewis.GunName().CStr()), "Lewis");
  CrewSupplies& supplies = TheCrewSupplies();
  TheCockpitStock().lewisSpareDrums = 2;
  TheCockpitStock().lewisRoundsPerDrum = 97;
  std::string position;
  TheGunServices().playerPosition = [&] { return KdString(position.c_str()); };
  const auto ask = [&](int32_t command) { return std::string(guns.CrewTask(command).CStr()); };

  EXPECT_EQ(ask(CMD_RELOAD_GUN), "Lewis not at reload position");
  EXPECT_EQ(ask(CMD_RAISE_GUN), "Lewis at Firing position");
  for (int i = 0; i < 58; ++i) ASSERT_EQ(ask(CMD_LOWER_GUN), "Lewis moved down") << i;
  EXPECT_EQ(ask(CMD_LOWER_GUN), "Lewis at Reload position");
  lewis.barrels.front().roundsLeft = 3;
  EXPECT_EQ(ask(CMD_RELOAD_GUN), "Lewis reloaded 1 of 2");
  EXPECT_EQ(lewis.barrels.front().roundsLeft, 97);
  EXPECT_EQ(ask(CMD_RELOAD_GUN), "Lewis reloaded 2 of 2");
  EXPECT_EQ(ask(CMD_RELOAD_GUN), "no more spare Lewis drums");
  EXPECT_EQ(ask(CMD_RAISE_GUN), "Lewis moved up");
  EXPECT_FALSE(supplies.lewisAtReloadPosition);
  EXPECT_EQ(ask(CMD_RELOAD_GUN), "Lewis not at reload position");
  position = "Gunner";
  EXPECT_EQ(ask(CMD_RELOAD_GUN), "failed");
  position.clear();

  // Not Foster mounted, and no Lewis at all.
  Aircraft* bristol = Plane("BristolF2B_Sqd", kHome + KdVec3{0, 0, 500, 0}, 0);
  bristol->flags |= kWorldObjectPlayer;
  EXPECT_EQ(Guns(bristol).CrewTask(CMD_RELOAD_GUN).CStr(), std::string("no Lewis to reload"));
  EXPECT_EQ(Guns(bristol).CrewTask(CMD_LOWER_GUN).CStr(), std::string("Lewis not Foster mounted"));
  EXPECT_EQ(Guns(se5).stations.size(), 2u);
}

TEST_F(GunsTest, ASeatNamingAGunStationTheUnitLacksLeavesTheAircraftWithoutGunsAfterOneLine) {
  UnitDefinition* bristol = FindUnitData("BristolF2B_Sqd");
  const std::vector<Seat> seats = bristol->seats;
  bristol->seats[1].stations[0].gunStationIDs = {5};
  Aircraft* plane = Plane("BristolF2B_Sqd", kHome, 0);
  bristol->seats = seats;
  EXPECT_TRUE(Guns(plane).stations.empty());
  EXPECT_TRUE(Guns(plane).refused);
  EXPECT_TRUE(Logged("Seat name='Gunner' GunStation ID=5 is out of bounds. Max ID is 1"));
  Run(1.0);  // a step of an aircraft without guns does nothing
  EXPECT_FALSE(Guns(plane).HasFixedGun());
  // The bundled seats are all in bounds; the Vickers is the fixed gun, at its barrel.
  Aircraft* sound = Plane("BristolF2B_Sqd", kHome + KdVec3{0, 0, 500, 0}, 0);
  EXPECT_EQ(Guns(sound).stations.size(), 2u);
  KdVec3 centre;
  EXPECT_EQ(Guns(sound).FixedGunCentre(centre), Guns(sound).stations[0].get());
  EXPECT_EQ(centre.z, Guns(sound).stations[0]->record->gunBarrels[0].xform.m[3][2]);
  EXPECT_TRUE(Guns(sound).HasFixedGun());
}

TEST_F(GunsTest, AStationsRulesOfAimRangeBurstsAndTracers) {
  Aircraft* bristol = Plane("BristolF2B_Sqd", kHome, 0);
  GunStation& lewis = *Guns(bristol).stations[1];
  GunStation& vickers = *Guns(bristol).stations[0];
  // Limits -90..90 and a rate of 5 degrees a step, the gun at rest.
  lewis.ex->leftLimit = -90;
  lewis.ex->rightLimit = 90;
  lewis.ex->turnRate = 5;
  struct Clamp {
    double wanted, commanded, remaining;
    const char* text;
  };
  for (const Clamp& c :
       {Clamp{20, 5, 15, "rate_clamped"}, Clamp{120, 5, 115, "range_clamped"}, Clamp{3, 3, 0, ""}}) {
    AimingData aim;
    aim.ballisticAzimuth_deg = c.wanted;
    EXPECT_EQ(std::string(lewis.ClampGunAngles(aim).CStr()), c.text) << c.wanted;
    EXPECT_DOUBLE_EQ(aim.commandedTurn_deg, c.commanded);
    EXPECT_DOUBLE_EQ(aim.turnError_deg, c.remaining);
  }
  lewis.ex->muzzleVelocity = 800;
  EXPECT_DOUBLE_EQ(lewis.CalcBulletDrop_met(400), -1.22625);
  EXPECT_DOUBLE_EQ(lewis.CalcBulletDrop_met(800), -4.905);
  // 500 m is beyond a gunner's shooting range; a fixed gun reaches twice as far.
  EXPECT_TRUE(lewis.InShootingRange(499));
  EXPECT_FALSE(lewis.InShootingRange(500));
  EXPECT_TRUE(vickers.InShootingRange(999));
  EXPECT_FALSE(vickers.InShootingRange(1000));
  lewis.ClearBurst();
  EXPECT_EQ(lewis.GetBurstState(), kBurstAfter);
  EXPECT_EQ(std::string(lewis.GetGunSoundName("").CStr()), "gun/lewis/no_damage");
  EXPECT_EQ(std::string(lewis.GetGunSoundName("hit").CStr()), "gun/lewis/hit");

  // Two barrels and 20 % tracers: each barrel adds 10 a round, its eleventh round is a tracer.
  XdpGunStation record = *vickers.record;
  record.gunBarrels.assign(2, GunBarrel{});
  record.gunBarrels[0].xform.SetIdentity();
  record.gunBarrels[1].xform.SetIdentity();
  record.tracer_pct = 20;
  GunStation pair;
  pair.InitStation(bristol, &record, 0);
  pair.LoadRounds(100, false);
  StationBarrel& barrel = pair.barrels[0];
  barrel.tracerAccumulator = 0;
  std::vector<int> tracers;
  for (int round = 1; round <= 21; ++round) {
    barrel.nextFireTick = 0;
    Bullet* bullet = nullptr;
    ASSERT_EQ(pair.FireRound(barrel, bullet), 1);
    if (bullet->tracer) tracers.push_back(round);
    delete bullet;
  }
  EXPECT_EQ(tracers, (std::vector<int>{11, 21}));
  // An empty barrel gives no round; a barrel that waits for its interval gives "not now".
  barrel.roundsLeft = 0;
  Bullet* none = nullptr;
  EXPECT_EQ(pair.FireRound(barrel, none), 0);
  barrel.roundsLeft = 5;
  barrel.nextFireTick = static_cast<int32_t>(TheObjectWorld().timeCounter) + 100;
  EXPECT_EQ(pair.FireRound(barrel, none), 2);
  EXPECT_EQ(none, nullptr);
}

TEST_F(GunsTest, TheTriggerGroupsAndJamsFollowTheWeaponsSettings) {
  Aircraft* se5 = Plane("SE5_Sqd", kHome, 0, true);
  OwnGunManager& guns = Guns(se5);
  GunStation& vickers = *guns.stations.front();
  ASSERT_EQ(vickers.record->trigger, 0);
  // The index mode: the second trigger group leaves the Vickers (group 0) alone.
  guns.SetTrigger(0x2000, 1, true);
  EXPECT_FALSE(vickers.IsFiring());
  guns.SetTrigger(0x1000, 0, true);
  EXPECT_TRUE(vickers.IsFiring());
  guns.SetTrigger(0x1000, 0, false);
  EXPECT_FALSE(vickers.IsFiring());
  // The player's guns starting and stopping give the host one signal each.
  std::vector<std::pair<int32_t, int32_t>> signals;
  TheGunServices().gunfireSignal = [&](int32_t what, int32_t on) { signals.push_back({what, on}); };
  // Each firing step tells the host's firing effect whether the station fired in it.
  int effectOn = 0, effectOff = 0;
  TheGunServices().firingEffect = [&](const GunStation& station, bool on) {
    if (&station == &vickers) ++(on ? effectOn : effectOff);
  };
  const int64_t roundsBefore = vickers.roundsFired;
  se5->ACCmd(0x10002, 0, 1);
  Run(1.0);
  se5->ACCmd(0x10005, 0, 1);
  Run(1.0);
  EXPECT_EQ(signals, (std::vector<std::pair<int32_t, int32_t>>{{10, 1}, {10, 0}}));
  EXPECT_GT(effectOn, 0);
  EXPECT_LE(effectOn, vickers.roundsFired - roundsBefore);
  EXPECT_GT(effectOff, 0);
  // With jams off no station ever jams, however long the trigger is held.
  XmlBool& jams = SimulationXML().weapons.gunsJam;
  const XmlBool saved = jams;
  jams.unset = 0;
  jams.value = 0;
  heard_ = Heard{};
  se5->ACCmd(0x10002, 0, 1);
  Run(20.0);
  jams = saved;
  EXPECT_EQ(Count("JammedGun"), 0);
  EXPECT_TRUE(vickers.IsFiring());
  EXPECT_GT(vickers.roundsFired, 140);
}

// The line-of-fire walk over a model of its own: the gun's own nodes are passed over in any letter
// case, a box wholly behind the muzzle or one the muzzle lies deep inside is no hit, one entered
// ahead of it or less than half a metre behind it is, a small part is taken whole and a larger one
// part by part, and the walk stops at the first part hit.
TEST(LineOfFireTest, TheWalkTestsEachPartOfTheModelAsTheMuzzleSeesIt) {
  M3DWriter w;
  // Model axes: forward, up, right. The body holds the muzzle at its centre.
  const M3DWriter::Box body{-10, -1, -1, 10, 1, 1};
  const M3DWriter::Box barrel{-0.2f, -0.2f, -0.2f, 0.2f, 0.2f, 0.2f};
  const M3DWriter::Box plate{-0.1f, -1, -1, 0.1f, 1, 1};
  const M3DWriter::Box off{-0.2f, -0.2f, -0.2f, 0.2f, 0.2f, 0.2f};
  w.AddNode("body", 12.0f, &body);
  w.AddChild(0, w.AddNode("GUN1_barrel", 0.4f, &barrel), 1, 0, 0);
  w.AddChild(0, w.AddNode("plate", 1.5f, &plate), 8, 0, 0);
  const int knob = w.AddNode("knob", 0.05f);  // a small part: its box is a cube of its radius
  w.AddChild(0, knob, 0, 3, 0);
  w.AddChild(knob, w.AddNode("beside_knob", 0.3f, &off), 0, 0, 2);
  const int arm = w.AddNode("arm", 1.0f);
  w.AddChild(0, arm, 0, -3, 0);
  w.AddChild(arm, w.AddNode("beside_arm", 0.3f, &off), 0, 0, 2);
  const std::vector<uint8_t> bytes = w.Bytes();
  const ModelImage image(bytes.data(), static_cast<uint32_t>(bytes.size()));

  struct Case {
    const char* name;
    const char* prefix;
    double forward_met;  // the muzzle along the body's axis
    KdVec3 direction;    // library axes: right, up, forward
    int32_t result;
    const char* hitPath;
  };
  const KdVec3 ahead{0, 0, 1, 0}, astern{0, 0, -1, 0}, up{0, 1, 0, 0}, down{0, -1, 0, 0};
  const Case cases[] = {
      {"the gun's own barrel passed over, the plate ahead hit", "gun1_", 0.0, ahead, 2, "body.plate"},
      {"another gun's barrel is a part, and the first hit", "gun2_", 0.0, ahead, 2, "body.GUN1_barrel"},
      {"the plate astern of the muzzle", "gun1_", 0.0, astern, 0, ""},
      {"the muzzle just inside the plate", "gun1_", 8.0, ahead, 2, "body.plate"},
      {"the plate left 0.05 m behind", "gun1_", 8.25, ahead, 0, ""},
      {"a small part taken whole", "gun1_", 0.0, up, 2, "body.knob"},
      {"a larger part tested part by part", "gun1_", 0.0, down, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GunAngles test;
    test.prefix = c.prefix;
    test.origin = KdVec3{0, 0, c.forward_met, 0};
    test.direction = c.direction;
    test.Search(nullptr, image);
    EXPECT_EQ(test.result, c.result);
    EXPECT_EQ(std::string(test.hitPath.CStr()), c.hitPath);
  }
}

// The bundled Bristol's rear gun: its own wings, engine and tail stop its trigger where they lie in
// the line of fire.
TEST_F(GunsTest, TheRearGunSeesItsOwnWingsEngineAndTailInTheLineOfFire) {
  Aircraft* bristol = Plane("BristolF2B_Sqd", kHome, 0);
  GunStation& lewis = *Guns(bristol).stations[1];
  ASSERT_FALSE(lewis.IsFixed());
  struct Case {
    double turn_deg, elevation_deg;  // turn to the right of the nose, elevation above level
    const char* hitPath;
  };
  // In the model's frame the gun stands 1.5 m behind the reference point and 1.1 m up, above the
  // fuselage (0.5 m to either side, up to 0.8 m) that holds the engine 3.2 m ahead; the wings lie
  // 0.2 to 0.4 m up, from 0.6 m behind it to 1 m ahead, the tailplane 3.8 m behind at 0.25 to
  // 0.35 m up, the fin up to 1.3 m.
  const Case cases[] = {
      {0, -10, "fuselage"},
      {45, -10, "fuselage.r_wing"},
      {-45, -10, "fuselage.l_wing"},
      {0, 30, ""},
      {140, -5, ""},
      {90, -10, ""},
      {180, 0, "fuselage.fin"},
      {135, -12, "fuselage.tailplane"},
      {160, -20, "fuselage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.turn_deg << " right, " << c.elevation_deg << " up");
    lewis.SetGunAngles(c.turn_deg, c.elevation_deg);
    GunAngles test;
    EXPECT_EQ(test.Test(lewis), *c.hitPath ? 2 : 0);
    EXPECT_EQ(std::string(test.hitPath.CStr()), c.hitPath);
  }
}

// In the world step the gunner holds his fire at an enemy he would hit through his own wing, and
// fires at one clear of it.
TEST_F(GunsTest, TheRearGunnerHoldsFireAtAnEnemySeenThroughHisOwnWing) {
  struct Case {
    const char* name;
    double up_met;  // the enemy's height over the Bristol, 300 m off at 60 degrees right of the nose
    bool fires;
  };
  const Case cases[] = {{"9 degrees below, through the right wing", -47.0, false},
                        {"9 degrees above", 47.0, true}};
  // The gunner takes the enemy at once, not at a draw of his crew's sighting.
  VisionRecord& vision = SimulationXML().ai.vis;
  const VisionRecord saved = vision;
  vision.imperfect = XmlBool{0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    Aircraft* bristol = Plane("BristolF2B_Sqd", kHome, 0);
    Plane("SE5_Sqd", kHome + KdVec3{260.0, c.up_met, 150.0, 0.0}, 1);
    GunStation& lewis = *Guns(bristol).stations[1];
    bool refused = false;
    for (int i = 0; i < 16 * 20; ++i) {
      world_->Tick();
      refused = refused || lewis.ex->ownPartInLineOfFire;
    }
    EXPECT_EQ(lewis.roundsFired > 0, c.fires) << lewis.roundsFired;
    EXPECT_EQ(refused, !c.fires);
  }
  vision = saved;
}

}  // namespace

namespace {

constexpr XmlBool kOwnBuild{1, 0};
constexpr XmlBool kHostBuild{0, 0};

double RoundsWeight(const GunStation& station) {
  double rounds = 0.0;
  for (const StationBarrel& barrel : station.barrels) rounds += barrel.roundsLeft;
  return station.roundUnit ? rounds * station.roundUnit->mass_kg : 0.0;
}

}  // namespace

TEST_F(GunsTest, TheHostBuildsLoadsAndWeighsTheStationsAndTheLibraryAddsTheirGunners) {
  GlobalBuildCfg().JEX_XDP = kHostBuild;
  Aircraft* ai = Plane("BristolF2B_Sqd", kHome, 0);
  OwnGunManager& guns = Guns(ai);
  ASSERT_TRUE(guns.HostBuilt());
  ASSERT_EQ(guns.stations.size(), 2u);
  const UnitDefinition& unit = *ai->unitData;
  for (int32_t i = 0; i < 2; ++i) {
    const GunStation& station = *guns.stations[static_cast<size_t>(i)];
    EXPECT_EQ(station.number, i);
    EXPECT_EQ(station.record, &(*unit.xdpGunStations)[static_cast<size_t>(i)]);
    ASSERT_EQ(station.barrels.size(), 1u);
    EXPECT_EQ(station.barrels[0].record, &station.record->gunBarrels[0]);
    EXPECT_EQ(station.effectClock, -256);
    EXPECT_EQ(station.effectIndex, -1);
    EXPECT_EQ(station.control, kGunAIControl);
    ASSERT_NE(station.roundUnit, nullptr);
    ASSERT_NE(station.ex, nullptr);
    EXPECT_EQ(station.ex->lastJamState, kJamNone);
    EXPECT_EQ(station.ex->muzzleVelocity, station.record->udg->muzzleVel_met);
  }
  const GunStation& vickers = *guns.stations[0];
  const GunStation& lewis = *guns.stations[1];
  // The unit data's MaxAmmo of each gun, and the Lewis's limits in degrees.
  EXPECT_EQ(vickers.barrels[0].roundsLeft, 500);
  EXPECT_EQ(lewis.barrels[0].roundsLeft, 388);
  EXPECT_EQ(vickers.ex->upLimit, 0.0);
  EXPECT_NEAR(lewis.ex->upLimit, 80.0, 1e-9);
  EXPECT_NEAR(lewis.ex->downLimit, -10.0, 1e-9);
  EXPECT_NEAR(std::fabs(lewis.ex->leftLimit), 150.0, 1e-9);
  EXPECT_NEAR(std::fabs(lewis.ex->rightLimit), 150.0, 1e-9);
  EXPECT_EQ(lewis.ex->readyBarrels, 1);
  EXPECT_GT(lewis.ex->noiseShift, 0.0);
  EXPECT_DOUBLE_EQ(guns.ammunitionWeight_kgs, RoundsWeight(vickers) + RoundsWeight(lewis));

  // The player's aircraft at 45 % of its rounds, each barrel rounded half up (388 x 0.45 = 174.6);
  // he fires the fixed gun, and its rounds leave the weight the host gives.
  Aircraft* player = Plane("BristolF2B_Sqd", kHome + KdVec3{0, 0, 500, 0}, 0, true);
  player->gunManager = std::make_unique<OwnGunManager>(*player);
  OwnGunManager& mine = Guns(player);
  mine.LoadGuns(45.0, 0);
  ASSERT_TRUE(mine.HostBuilt());
  EXPECT_EQ(mine.stations[0]->barrels[0].roundsLeft, 225);
  EXPECT_EQ(mine.stations[1]->barrels[0].roundsLeft, 175);
  EXPECT_EQ(mine.stations[0]->control, 0);
  EXPECT_EQ(mine.stations[1]->control, kGunAIControl);
  EXPECT_DOUBLE_EQ(mine.ammunitionWeight_kgs,
                   RoundsWeight(*mine.stations[0]) + RoundsWeight(*mine.stations[1]));
  Run(1.0);
  player->ACCmd(0x10002, 0, 1);
  Run(2.0);
  const int32_t left = mine.stations[0]->barrels[0].roundsLeft;
  EXPECT_LT(left, 225);
  EXPECT_EQ(mine.stations[0]->roundsFired, 225 - left);
  EXPECT_DOUBLE_EQ(mine.ammunitionWeight_kgs,
                   RoundsWeight(*mine.stations[0]) + RoundsWeight(*mine.stations[1]));
}

TEST_F(GunsTest, EachBuildsRoutinesEndInTheirFatalReportUnderTheOtherBuild) {
  OwnGunManager& own = Guns(Plane("BristolF2B_Sqd", kHome, 0));
  GlobalBuildCfg().JEX_XDP = kHostBuild;
  OwnGunManager& hosted = Guns(Plane("BristolF2B_Sqd", kHome + KdVec3{0, 0, 500, 0}, 0));
  ASSERT_FALSE(own.HostBuilt());
  ASSERT_TRUE(hosted.HostBuilt());
  // The stations are looked up at each call: a set-up that runs remakes them.
  const auto ownStation = [&own]() -> GunStation& { return *own.stations.at(0); };
  const auto hostedStation = [&hosted]() -> GunStation& { return *hosted.stations.at(0); };
  struct Case {
    XmlBool build;
    std::function<void()> call;
    const char* report;
  };
  const Case cases[] = {
      {kHostBuild, [&] { own.InitializeGuns(); }, "build error in GunManager::InitializeGuns"},
      {kHostBuild, [&] { own.LoadGuns(100.0, 0); }, "build error in GunManager::LoadGuns"},
      {kHostBuild, [&] { own.SetGunControl(); }, "build error in GunManager::SetGunControl"},
      {kHostBuild, [&] { own.WeighBullets_kgs(); }, "build error in GunManager::WeighBullets_kgs"},
      {kHostBuild, [&] { ownStation().InitStation(ownStation().owner, ownStation().record, 0); },
       "build error in GunStation::InitStation"},
      {kHostBuild, [&] { ownStation().LoadRounds(100, false); }, "build error in GunStation::InitStation"},
      {kHostBuild, [&] { ownStation().RoundsWeight_kgs(); }, "build error in GunStation::InitStation"},
      {kOwnBuild, [&] { hosted.InitializeGuns_G(0); }, "build error in GunManager::InitializeGuns_G"},
      {kOwnBuild, [&] { hosted.LoadGuns_G(100, false); }, "build error in GunManager::LoadGuns_G"},
      {kOwnBuild, [&] { hosted.WeighBullets_kgs_G(); }, "build error in GunManager::WeighBullets_kgs_G"},
      {kOwnBuild, [&] { hosted.SetGunControl_G(false); }, "build error in GunManager::SetGunControl_G"},
      {kOwnBuild, [&] { hosted.CheckSeatGunStationIDs(); }, "build error in GunStation::InitGunStationEx()"},
      {kOwnBuild, [&] { hosted.InitGunStationsEx(); }, "build error in GunStation::InitGunStationEx()"},
      {kOwnBuild, [&] { hostedStation().InitGunStationEx(); },
       "build error in GunStation::InitGunStationEx()"},
  };
  for (const Case& c : cases) {
    GlobalBuildCfg().JEX_XDP = c.build;
    EXPECT_EQ(FatalOf(c.call), c.report);
    // An unset switch lets either build's routines run.
    GlobalBuildCfg().JEX_XDP = XmlBool{};
    EXPECT_EQ(FatalOf(c.call), "") << c.report;
  }
}

TEST_F(GunsTest, TheHostsBuildRefusesABrokenSeatAndReportsATrainableStationWithoutGuns) {
  GlobalBuildCfg().JEX_XDP = kHostBuild;
  UnitDefinition* bristol = FindUnitData("BristolF2B_Sqd");
  const std::vector<Seat> seats = bristol->seats;
  bristol->seats[1].stations[0].gunStationIDs = {5};
  const std::string seatReport = FatalOf([&] { Plane("BristolF2B_Sqd", kHome, 0); });
  bristol->seats = seats;
  EXPECT_EQ(seatReport, "\tbristolf2b_sqd\tSeat name='Gunner' GunStation ID=5 is out of bounds. Max ID is 1");

  // The Lewis without its barrel: fatal for a developer, one line for a player.
  std::vector<XdpGunStation>& records = *bristol->xdpGunStations;
  const std::vector<GunBarrel> barrels = records[1].gunBarrels;
  records[1].gunBarrels.clear();
  const std::string developer = FatalOf([&] { Plane("BristolF2B_Sqd", kHome + KdVec3{0, 0, 500, 0}, 0); });
  SimulationXML().dev.customer = XmlBool{1, 0};
  Aircraft* player = Plane("BristolF2B_Sqd", kHome + KdVec3{0, 0, 1000, 0}, 0);
  records[1].gunBarrels = barrels;
  const std::string line = "\tInitGunStationEx:\ttail_gun\tgun_grp1 has no guns\tbristolf2b_sqd\t0x";
  EXPECT_EQ(developer.rfind(line, 0), 0u) << developer;
  EXPECT_TRUE(Logged(line + TextF("%08X", player->objectId).CStr()));
  ASSERT_EQ(Guns(player).stations.size(), 2u);
  EXPECT_EQ(Guns(player).stations[1]->CountReadyBarrels(), 0);
  EXPECT_GT(Guns(player).stations[0]->CountReadyBarrels(), 0);
}
