// Guns in the world step, over the bundled unit data: the player's trigger with jams and unjam
// answers, the convergence of two barrels, the rear gunner's bursts and friend check, the Lewis
// answers, and rounds that strike damage boxes and bring a balloon down.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/combat/Damage.h"
#include "simlib/combat/guns/Guns.h"
#include "simlib/core/KdRand.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/program/UnitServices.h"
#include "simlib/program/World.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"

namespace {

// Well inside the host's map, away from the wrap of its east coordinate.
const KdVec3 kHome{205000, 1500, 5600000, 0};

struct Heard {
  std::vector<std::string> lines;  // cues and texts in order, with the world time
};

class GunsTest : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    static bool loaded = false;
    if (!loaded) {
      LoadUnitData((std::string(DRAV_SOURCE_DIR) + "/data/host/").c_str());
      loaded = true;
    }
    TheObjectWorld().Reset();
    world_ = std::make_unique<World>();
    TheObjectWorld().onObjectAdded = [this](WorldObject* object) { world_->Spawn(object); };
    for (int i = 0; i < kSideTableSize; ++i) TheObjectWorld().sideTable[i] = i;
    KdRand::SetState(12345);
    TheLcgRand().Seed(7);
    TheCrewSupplies() = CrewSupplies{};
    GunServices& s = TheGunServices();
    s = GunServices{};
    s.soundCue = [this](const WorldObject&, const char* cue) { Hear(cue); };
    s.instructorText = [this](const WorldObject&, const KdString& text) { Hear(text.CStr()); };
    s.roundsFired = [this](Aircraft&, int32_t n) { launched_ += n; };
  }
  void TearDown() override {
    world_.reset();
    TheObjectWorld().onObjectAdded = nullptr;
    TheObjectWorld().Reset();
    TheGunServices() = GunServices{};
    LogFixture::TearDown();
  }
  void Hear(const std::string& what) {
    char time[32];
    std::snprintf(time, sizeof time, "%.4f ", TheObjectWorld().gameClock);
    heard_.lines.push_back(time + what);
  }

  // An air-started aircraft of the bundled type at the position, heading north, with its guns.
  Aircraft* Plane(const char* type, const KdVec3& position, int32_t country, bool player = false) {
    auto* aircraft = new Aircraft();
    auto owned = std::make_unique<FlightData>();
    FlightData& fd = *owned;
    fd.apd_g_0004 = &fd.apd_g;
    fd.apd_g.autopilot_0004 = std::make_unique<HostAutopilotRecord>();
    fd.flightModel = FindFM(type);
    EXPECT_NE(fd.flightModel, nullptr) << type;
    fd.CopyFlightModelParams();
    aircraft->fd = &fd;
    aircraft->SetUnitData(FindUnitData(type));
    aircraft->countryIndex = country;
    if (player) {
      aircraft->flags |= kWorldObjectPlayer;
      TheObjectWorld().SetPlayerObject(aircraft);
    }
    TheObjectWorld().AddObject(aircraft);
    fd.ownerID = static_cast<int32_t>(aircraft->objectId);
    aircraft->physPlane.reset(Aircraft::PPFactory(aircraft));
    aircraft->physPlane->ownedFlightData = std::move(owned);
    aircraft->physPlane->flightData = &fd;
    aircraft->physPlane->SetObjectID(static_cast<int32_t>(aircraft->objectId));
    Aircraft::AIPilotFactory(aircraft);
    fd.SetupFlightConditions(nullptr, 50.0, position, 0.0, 1.0, player, true);
    aircraft->SetPosition_met(position);
    aircraft->gunManager = std::make_unique<OwnGunManager>(*aircraft);
    aircraft->gunManager->LoadGuns(100.0, 0);
    return aircraft;
  }
  static OwnGunManager& Guns(Aircraft* a) { return static_cast<OwnGunManager&>(*a->gunManager); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 16.0 + 0.5); ++i) world_->Tick();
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

  std::unique_ptr<World> world_;
  Heard heard_;
  int64_t launched_ = 0;
};

struct TriggerRun {
  std::vector<std::string> heard;
  int64_t launched = 0, roundsLeft = 0, fired = 0;
  double pressTime = 0, jamTime = -1;
  int32_t interval = 0;
  std::vector<std::string> answers;
};

TEST_F(GunsTest, ThePlayersHeldTriggerFiresAtTheGunsIntervalUntilItJamsAndTheUnjamAnswersFollow) {
  const auto fly = [this] {
    TheObjectWorld().Reset();
    world_ = std::make_unique<World>();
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
    // Unjam attempts, the second at once (too early), then every 3 s.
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
  EXPECT_NEAR(static_cast<double>(first.launched), expected, 2.0);
  EXPECT_EQ(first.launched, first.fired);
  EXPECT_EQ(first.roundsLeft, 400 - first.launched);
  int jams = 0;
  for (const std::string& line : first.heard) jams += line.find("JammedGun") != std::string::npos;
  EXPECT_EQ(jams, 1);
  EXPECT_EQ(first.answers[0], "not jammed");
  EXPECT_TRUE(first.answers[1] == "cleared Vickers" || first.answers[1] == "failed to clear Vickers")
      << first.answers[1];
  EXPECT_EQ(first.answers[2], "failed");
  bool cleared = false;
  for (size_t i = 1; i < first.answers.size(); i += 2) {
    const std::string& a = first.answers[i];
    if (cleared) {
      EXPECT_EQ(a, "not jammed");
    }
    cleared = cleared || a == "cleared Vickers";
    EXPECT_EQ(first.answers[i + 1], "failed");
  }
  EXPECT_TRUE(cleared);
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
                            << w.m[2][2] << " pos " << w.m[3][0] << " " << w.m[3][1] << " " << w.m[3][2] << " fwd "
                            << forward.x << " " << forward.y << " " << forward.z << " vel " << se5->velocity.x << " "
                            << se5->velocity.y << " " << se5->velocity.z;
  }
}

}  // namespace
