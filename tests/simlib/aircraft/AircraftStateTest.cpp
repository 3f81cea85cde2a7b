// Aircraft state tests and loops (forced landing, idle state, Move, Think) and the message trace
// of collisions, blasts and bullet strikes.
#include <gtest/gtest.h>

#include "AircraftTestSupport.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace {

// An AI pilot whose tactic the test sets and whose calls it counts.
class ScriptedPilot : public AIPilot {
 public:
  using AIPilot::AIPilot;
  void Think() override { ++thinks; }
  int32_t CurrentTactic() const override { return tactic; }
  int32_t CurrentTacticState() const override { return state; }
  void SetLanding(int32_t s) override {
    tactic = TACS_LAND;
    state = s;
  }
  void OnBulletStrike(uint32_t shooter) override { strikes.push_back(shooter); }
  int32_t tactic = TACS_NONE;
  int32_t state = 0;
  int thinks = 0;
  std::vector<uint32_t> strikes;
};

class CountingGuns : public GunManager {
 public:
  void Think() override { ++thinks; }
  int thinks = 0;
};

class AircraftLoops : public AircraftFixture {
 protected:
  void SetUp() override {
    AircraftFixture::SetUp();
    AircraftServices& s = TheAircraftServices();
    s = AircraftServices{};
    s.makeAIPilot = [](Aircraft& a) -> std::unique_ptr<AIPilot> {
      return std::make_unique<ScriptedPilot>(&a);
    };
    s.makeGunManager = [](Aircraft&) -> std::unique_ptr<GunManager> {
      return std::make_unique<CountingGuns>();
    };
    s.findAirfield = [this](Aircraft&, int32_t, const KdVec3&, double radius, const char* caller) {
      searches.push_back(std::string(caller) + " " + std::to_string(static_cast<int>(radius)));
      return field;
    };
    s.ditched = [this](Aircraft&) { outcomes.push_back("ditched"); };
    s.forcedDown = [this](Aircraft&) { outcomes.push_back("forced down"); };
    s.landed = [this](Aircraft&, AirfieldMgr*) { outcomes.push_back("landed"); };
    s.crashTapeRecord = [this](Aircraft&) { ++tapeRows; };
    record_.type = "scout";
    aircraft = Aircraft::Factory(&record_);
    pilot = static_cast<ScriptedPilot*>(aircraft->ai.get());
    guns = static_cast<CountingGuns*>(aircraft->gunManager.get());
    fm_->engineCount = 1;
    aircraft->fd->engineBlock[0].running = 1;
  }
  void TearDown() override {
    SimulationXML().dev.crashTape = XmlBool{};
    AircraftFixture::TearDown();
  }

  AirUnitRecord record_;
  Aircraft* aircraft = nullptr;
  ScriptedPilot* pilot = nullptr;
  CountingGuns* guns = nullptr;
  AirfieldMgr* field = nullptr;
  std::vector<std::string> searches;
  std::vector<std::string> outcomes;
  int tapeRows = 0;
};

TEST_F(AircraftLoops, ForcedDownRules) {
  AirfieldMgr* const friendly = reinterpret_cast<AirfieldMgr*>(0x10);
  struct Case {
    const char* name;
    bool flown;
    int32_t tactic, state;
    uint8_t still;
    int32_t surface, contactFlags, damageStage, engineRunning;
    AirfieldMgr* field;
    bool result;
    const char* outcome;
  };
  const Case cases[] = {
      {"moving with a dead engine", true, TACS_NONE, 0, 0, 0, 0, 0, 0, nullptr, false, ""},
      {"at rest, sound", true, TACS_NONE, 0, 1, 0, 0, 0, 1, nullptr, false, ""},
      {"at rest on water without floats", true, TACS_NONE, 0, 1, 2, 0, 0, 1, nullptr, true, "ditched"},
      {"at rest on water with floats", true, TACS_NONE, 0, 1, 2, 8, 0, 1, nullptr, false, ""},
      {"dead engine far from a field", true, TACS_NONE, 0, 1, 0, 0, 0, 0, nullptr, true, "forced down"},
      {"badly damaged far from a field", true, TACS_NONE, 0, 1, 0, 0, 5, 1, nullptr, true, "forced down"},
      {"dead engine near a friendly field", true, TACS_NONE, 0, 1, 0, 0, 0, 0, friendly, false, "landed"},
      {"taking off", true, TACS_TAKEOFF, 1, 1, 2, 0, 0, 0, nullptr, false, ""},
      {"end game", true, TACS_END_GAME, 0, 1, 2, 0, 0, 0, nullptr, false, ""},
      {"landing parked", true, TACS_LAND, kLandingPark, 1, 2, 0, 0, 0, nullptr, false, ""},
      {"landing, still rolling out", true, TACS_LAND, 3, 1, 2, 0, 0, 0, nullptr, true, "ditched"},
      // Standing where it started, engine not yet started: it has come down nowhere.
      {"never flown, engine stopped on its field", false, TACS_NONE, 0, 1, 0, 0, 0, 0, friendly, false, ""},
      {"never flown, engine stopped far from a field", false, TACS_NONE, 0, 1, 0, 0, 0, 0, nullptr, false,
       ""},
      {"never flown, badly damaged", false, TACS_NONE, 0, 1, 0, 0, 5, 1, nullptr, false, ""},
      {"never flown, on water without floats", false, TACS_NONE, 0, 1, 2, 0, 0, 1, nullptr, false, ""},
  };
  for (const Case& c : cases) {
    AirUnitRecord record;
    record.type = "scout";
    Aircraft* a = Aircraft::Factory(&record);
    auto* p = static_cast<ScriptedPilot*>(a->ai.get());
    p->tactic = c.tactic;
    p->state = c.state;
    a->hasFlown = c.flown;
    a->fd->isStill = c.still;
    a->fd->surfaceType = c.surface;
    a->fd->contactFlags = c.contactFlags;
    a->GetDamageData()->overallDamage = c.damageStage;
    a->fd->engineBlock[0].running = c.engineRunning;
    field = c.field;
    outcomes.clear();
    EXPECT_EQ(a->CheckForcedDown(), c.result) << c.name;
    EXPECT_EQ(a->forcedDown, c.result) << c.name;
    EXPECT_EQ(outcomes.empty() ? std::string() : outcomes.front(), c.outcome) << c.name;
  }
}

TEST_F(AircraftLoops, ForcedLandingOnAFriendlyFieldPutsTheAircraftOutOfAction) {
  field = reinterpret_cast<AirfieldMgr*>(0x10);
  aircraft->hasFlown = true;
  aircraft->fd->isStill = 1;
  aircraft->fd->engineBlock[0].running = 0;
  EXPECT_FALSE(aircraft->CheckForcedDown());
  EXPECT_EQ(searches, std::vector<std::string>{"Aircraft::CheckForcedDown 1000"});
  EXPECT_EQ(pilot->state, kLandingDone);
  EXPECT_TRUE(aircraft->IsOutOfAction());
  EXPECT_FALSE(aircraft->CheckForcedDown());  // the landing state holds it from now on
  EXPECT_NE(LogLines().back().find("\tforced landing on friendly field\t"), std::string::npos);
}

// The plain pilot that flies nothing holds the finished landing: it is recorded once, not again at
// every step.
TEST_F(AircraftLoops, ForcedLandingOfThePlainPilotIsRecordedOnce) {
  field = reinterpret_cast<AirfieldMgr*>(0x10);
  aircraft->ai = std::make_unique<AIPilot>(aircraft);
  aircraft->hasFlown = true;
  aircraft->fd->isStill = 1;
  aircraft->fd->engineBlock[0].running = 0;
  EXPECT_FALSE(aircraft->CheckForcedDown());
  EXPECT_FALSE(aircraft->CheckForcedDown());
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(searches.size(), 1u);
  EXPECT_TRUE(aircraft->IsOutOfAction());
  EXPECT_FALSE(aircraft->forcedDown);
}

TEST_F(AircraftLoops, IdleStateOfTheTakeOff) {
  struct Case {
    bool player;
    int32_t state;
    int32_t engineRunning;
    bool idle, alert, wait;
  };
  const Case cases[] = {
      {false, kTakeoffAlert, 1, true, true, false}, {false, kTakeoffWait, 1, true, false, true},
      {false, 3, 0, false, false, false},           {true, kTakeoffAlert, 0, true, true, false},
      {true, kTakeoffWait, 0, true, false, true},   {true, kTakeoffAlert, 1, false, false, false},
  };
  for (const Case& c : cases) {
    aircraft->flags =
        c.player ? (aircraft->flags | kWorldObjectPlayer) : (aircraft->flags & ~kWorldObjectPlayer);
    aircraft->fd->playerHasControls = c.player ? 1 : 0;
    aircraft->fd->engineBlock[0].running = c.engineRunning;
    pilot->tactic = TACS_TAKEOFF;
    pilot->state = c.state;
    aircraft->UpdateIdleState();
    EXPECT_EQ(aircraft->idle, c.idle) << c.player << c.state;
    EXPECT_EQ(aircraft->onAlert, c.alert) << c.player << c.state;
    EXPECT_EQ(aircraft->waitingToTakeOff, c.wait) << c.player << c.state;
    EXPECT_FALSE(aircraft->outOfAction);
  }
  aircraft->flags |= kHostOutOfPlayFlag;
  aircraft->UpdateIdleState();
  EXPECT_TRUE(aircraft->idle && aircraft->outOfAction);
}

TEST_F(AircraftLoops, ThinkOrder) {
  SimulationXML().dev.crashTape = XmlBool{1, 0};
  aircraft->fd->firstStepPending = 1;
  aircraft->Think();
  EXPECT_EQ(pilot->thinks, 0);  // not yet stepped: nothing
  aircraft->fd->firstStepPending = 0;
  aircraft->Think();
  EXPECT_EQ(pilot->thinks, 1);
  EXPECT_EQ(guns->thinks, 1);
  EXPECT_EQ(tapeRows, 1);
  // Idle and at rest: the pilot still thinks, the guns and the tape do not.
  pilot->tactic = TACS_TAKEOFF;
  pilot->state = kTakeoffAlert;
  aircraft->fd->isStill = 1;
  aircraft->Think();
  EXPECT_EQ(pilot->thinks, 2);
  EXPECT_EQ(guns->thinks, 1);
  EXPECT_EQ(tapeRows, 1);
  // Out of action: only the guns.
  aircraft->outOfAction = true;
  aircraft->Think();
  EXPECT_EQ(pilot->thinks, 2);
  EXPECT_EQ(guns->thinks, 2);
}

TEST_F(AircraftLoops, WithoutAnAIPilotTheControlsHold) {
  TheAircraftServices().makeAIPilot = nullptr;
  AirUnitRecord record;
  record.type = "scout";
  Aircraft* plain = Aircraft::Factory(&record);
  ASSERT_TRUE(CAST::isaAIPilot(plain->ai.get()));
  plain->fd->elevatorInput = 1234;
  plain->fd->throttleInput[0] = 8000;
  plain->Think();
  plain->Think();
  EXPECT_EQ(plain->fd->elevatorInput, 1234);
  EXPECT_EQ(plain->fd->throttleInput[0], 8000);
  plain->ai.reset();
  EXPECT_EQ(FatalText([&] { plain->Think(); }), "Aircraft::Think()  !CAST::isaAIPilot(ai)");
}

TEST_F(AircraftLoops, IdleAircraftAtRestDoesNotMove) {
  int moves = 0;
  TheAircraftServices().payloadMove = [&](Aircraft&) { ++moves; };
  aircraft->idle = true;
  aircraft->fd->isStill = 1;
  aircraft->Move();
  EXPECT_EQ(moves, 0);
  Aircraft bare;
  bare.Move();  // no plane object: nothing
}

// Waiting to take off, out of action or parked after its landing, an aircraft at rest stays out
// of the move until something may move it: a new damage (a hit, a collision) wakes it for one
// step, a take-off order or the end of its rest for good; flying, or the player's, it moves.
TEST_F(AircraftLoops, AnAircraftAtRestMovesOnlyWhenWoken) {
  int moves = 0;
  TheAircraftServices().payloadMove = [&](Aircraft&) { ++moves; };
  DamageData& damage = *aircraft->GetDamageData();
  struct Case {
    const char* what;
    int32_t tactic, state;
    bool still, player, outOfAction;
    int damageAt;  // the step at which new damage comes (-1 none)
    int moves;     // of three steps
  };
  const Case cases[] = {
      {"waiting", TACS_TAKEOFF, kTakeoffWait, true, false, false, -1, 0},
      {"waiting and hit", TACS_TAKEOFF, kTakeoffWait, true, false, false, 1, 1},
      {"ordered to take off", TACS_TAKEOFF, 3, true, false, false, -1, 3},
      {"parked", TACS_LAND, kLandingDone, true, false, false, -1, 0},
      {"parked and hit", TACS_LAND, kLandingDone, true, false, false, 0, 1},
      {"parked, not yet at rest", TACS_LAND, kLandingDone, false, false, false, -1, 3},
      {"stopping on the field", TACS_LAND, kLandingPark, true, false, false, -1, 3},
      {"the player's, parked", TACS_LAND, kLandingDone, true, true, false, -1, 3},
      {"a wreck", TACS_NONE, 0, true, false, true, -1, 0},
      {"a burning wreck", TACS_NONE, 0, true, false, true, 2, 1},
      {"flying", TACS_NONE, 0, false, false, false, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pilot->tactic = c.tactic;
    pilot->state = c.state;
    aircraft->flags =
        c.player ? (aircraft->flags | kWorldObjectPlayer) : (aircraft->flags & ~kWorldObjectPlayer);
    aircraft->outOfAction = c.outOfAction;
    aircraft->UpdateIdleState();
    if (c.outOfAction) aircraft->idle = true;
    moves = 0;
    for (int step = 0; step < 3; ++step) {
      // The step leaves the aircraft as the case has it.
      aircraft->fd->isStill = c.still ? 1 : 0;
      if (step == c.damageAt) {
        damage.lastDamageTime = 256 * (10 + step);
        damage.totalPointsScored += 5;
      }
      aircraft->Move();
    }
    EXPECT_EQ(moves, c.moves);
  }
}

TEST_F(AircraftLoops, StateQueries) {
  aircraft->fd->heightAboveGround_ft = 100.0;
  EXPECT_DOUBLE_EQ(aircraft->GetAGL_met(), 30.48);
  EXPECT_FALSE(aircraft->IsInvincible());
  aircraft->fd->playerInvincible = 1;
  EXPECT_TRUE(aircraft->IsInvincible());
  EXPECT_FALSE(Aircraft::IsAirship(aircraft));
  fm_->isAirship = true;
  EXPECT_TRUE(Aircraft::IsAirship(aircraft));
  StaticObject other;
  EXPECT_FALSE(Aircraft::IsAirship(&other));
  AirFormationRecord left;
  aircraft->formationLeft = &left;
  EXPECT_TRUE(aircraft->IsOutOfFormation(&left));
  AirFormationRecord other2;
  EXPECT_FALSE(aircraft->IsOutOfFormation(&other2));
}

// ---------------------------------------------------------------------------------------------
// Message trace

class MessageTrace : public AircraftLoops {
 protected:
  GameAtom Message(int32_t messageClass, int32_t kind, std::unique_ptr<GamePayload> payload) {
    GameAtom atom;
    atom.senderId = 0x11;
    atom.receiverId = aircraft->objectId;
    atom.messageClass = messageClass;
    atom.kind = kind;
    atom.payload = std::move(payload);
    return atom;
  }
  size_t LinesWith(const char* text) {
    size_t n = 0;
    for (const auto& line : LogLines()) n += line.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(MessageTrace, CollisionWithARemovedSubjectShowsTheNullLookUp) {
  auto payload = std::make_unique<CollisionObjectPayload>();
  payload->id_0003 = 0x0BADBEEF;  // not in the world
  payload->pos_subject = WorldPos{1280, 0, 256};
  payload->vel_subject[0] = 1.5f;
  payload->ID_object = aircraft->objectId;
  aircraft->ReceiveMessage(Message(kDataMessage, kMessageCollisionObject, std::move(payload)));
  EXPECT_EQ(LinesWith("\tMsg::Data_CollisionObject\tAircraft \t"), 3u);  // line, look-up, other object
  EXPECT_EQ(LinesWith("\tw->GetObjectByID(0x0BADBEEF) = 0x00000000"), 1u);
  EXPECT_EQ(
      LinesWith("\tpos_subject\t0.000000\t2.000000\t10.000000\tvel_subject\t1.500000\t0.000000\t0.000000"),
      3u);
  EXPECT_EQ(LinesWith("\tflags\t"), 1u);
}

TEST_F(MessageTrace, BlastOfAnUnknownShooterHasNoShooterName) {
  auto payload = std::make_unique<BlastPayload>();
  payload->id_0003 = 0x0BADBEEF;
  payload->ID_weapon_0007 = 0x22;
  payload->blast_0017 = -3;
  aircraft->ReceiveMessage(Message(kDataMessage, kMessageBlast, std::move(payload)));
  EXPECT_EQ(LinesWith("\tID_shooter_0003\t0x0BADBEEF\tID_weapon_0007\t0x00000022\tpos_subject\t"), 1u);
  EXPECT_EQ(LinesWith("\tblast_0017\t-3"), 1u);
}

TEST_F(MessageTrace, BulletStrikesAndOtherClasses) {
  // The reaction to strikes has its own switch, on when the settings leave it out; the search
  // switch does not stop it.
  XmlBool& reaction = SimulationXML().ai.vis.defensiveReaction;
  XmlBool& search = SimulationXML().ai.vis.defensiveSearch;
  const XmlBool savedReaction = reaction, savedSearch = search;
  auto strike = [&] {
    auto payload = std::make_unique<ObjectDataPayload>();
    payload->code = kPayloadBulletStrike;
    payload->id_0003 = 0x00001234;
    return Message(kDataMessage, 5, std::move(payload));
  };
  reaction = XmlBool{0, 0};  // set to n
  search = XmlBool{1, 0};
  const size_t before = LogLines().size();
  aircraft->ReceiveMessage(strike());
  EXPECT_EQ(LogLines().size(), before);  // no trace line
  EXPECT_TRUE(pilot->strikes.empty());
  search = XmlBool{0, 0};
  for (const XmlBool on : {XmlBool{1, 0}, XmlBool{}}) {
    reaction = on;
    aircraft->ReceiveMessage(strike());
  }
  ASSERT_EQ(pilot->strikes.size(), 2u);
  EXPECT_EQ(pilot->strikes[0], (aircraft->objectId & 0xFFFF0000u) | 0x1234u);
  reaction = savedReaction;
  search = savedSearch;

  aircraft->ReceiveMessage(Message(0, 0, nullptr));
  EXPECT_EQ(LinesWith("ERROR"), 1u);
  EXPECT_EQ(LinesWith("\tmsgNum\t0\t. not interesting."), 1u);
}

}  // namespace

namespace {

TEST_F(AircraftLoops, ContactWithTheNearestLiveNeighbour) {
  const double savedRange = SimulationXML().ai.COLLISION_RANGE_met;
  SimulationXML().ai.COLLISION_RANGE_met = 50.0;
  std::vector<uint32_t> checked;
  TheAircraftServices().checkObjectContact = [&](Aircraft&, WorldObject& other) {
    checked.push_back(other.objectId);
    return true;
  };
  int sweeps = 0;
  TheAircraftServices().checkSceneryContacts = [&](Aircraft&) { ++sweeps; };
  auto place = [&](double east) {
    AirUnitRecord* record = new AirUnitRecord;
    record->type = "scout";
    Aircraft* other = Aircraft::Factory(record);
    other->aur = nullptr;
    other->SetPosition_met(KdVec3::FromXYZ(east, 0.0, 0.0));
    delete record;
    return other;
  };
  aircraft->SetPosition_met(KdVec3::FromXYZ(0.0, 0.0, 0.0));
  scout_->modelRadius_met = 1.0f;
  Aircraft* touching = place(5.0);  // surface distance 3 m
  Aircraft* near = place(20.0);     // 18 m: too far for contact
  Aircraft* far = place(300.0);     // beyond twice the range: the walk stops
  Aircraft* beyond = place(6.0);    // after the stop: never looked at
  pilot->neighbourAircraft = {0x0BADBEEF, touching->objectId, near->objectId, far->objectId,
                              beyond->objectId};
  aircraft->CheckObjectContacts();
  EXPECT_EQ(aircraft->contactObject, touching);
  EXPECT_EQ(checked, std::vector<uint32_t>{touching->objectId});
  EXPECT_EQ(sweeps, 1);
  // The contact points are swept only for a neighbour within reach.
  pilot->neighbourAircraft = {near->objectId, far->objectId};
  aircraft->CheckObjectContacts();
  EXPECT_EQ(aircraft->contactObject, nullptr);
  EXPECT_EQ(sweeps, 1);
  SimulationXML().ai.COLLISION_RANGE_met = savedRange;
}

TEST_F(AircraftLoops, FuelThroughThePlaneObjectUpdatesTheMass) {
  GlobalBuildCfg().JEX_XDP = XmlBool{1, 0};
  fm_->fuelTanks[kTankCenter1].capacity_gal = 100.0;
  fm_->fuelWeight_lbPerGal = 6.0f;
  FlightData& fd = *aircraft->fd;
  fd.InitFuelTanks();
  fd.InitMassFromFlightModel();
  aircraft->physPlane->SetFuel_frac(0.5);
  EXPECT_NEAR(fd.currWeight_lbs, 1000.0 + 300.0, 1e-6);
  GlobalBuildCfg().JEX_XDP = XmlBool{};
}

}  // namespace
