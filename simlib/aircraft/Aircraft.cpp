// Aircraft, balloon and plane objects: construction, the aircraft factory with its parts, the
// plane object's own operations and its host pass-throughs, the balloon's fall, and the makers
// that hand these objects to the world and to mission preparation.
#include "simlib/aircraft/Aircraft.h"

#include <cstdarg>
#include <cstdio>
#include <new>

#include "simlib/aircraft/InstructorChannel.h"
#include "simlib/aircraft/Payload.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/HookTable.h"
#include "simlib/core/LibraryState.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/SimulationPrepServices.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

KdString TextF(const char* format, ...) {
  va_list args;
  va_start(args, format);
  KdString text;
  text.FormatV(format, args);
  va_end(args);
  return text;
}

AircraftServices& TheAircraftServices() { return CurrentTable<AircraftServices>::Get(); }

CockpitStock& TheCockpitStock() { return CurrentLibraryState<CockpitStock>(); }

// ---------------------------------------------------------------------------------------------
// Plane object

PhysPlane::PhysPlane() { classTag = ClassTag::kPhysPlane; }

PhysPlane::~PhysPlane() = default;

bool PhysPlane::InitFM(const HostAircraftDescription* description) {
  if (description == nullptr || description->name == nullptr) return false;
  const UnitDefinition* aircraft = FindUnitDataAircraft(description->name);
  fm_000C = FlightModel::Create(true);
  return fm_000C->Load(GetCurrentFolder(), KdString(description->name), description->maxSpeed_mps,
                       description->maxAlt_met, aircraft ? MaxLoadoutWeight_lbs(*aircraft) : 0.0,
                       aircraft ? GunWeight_lbs(*aircraft) : 0.0, aircraft ? AmmoWeight_lbs(*aircraft) : 0.0);
}

double PhysPlane::Host(const char* operation, double* values, int count) {
  HostFlightRoutines* host = vrt::Hosts().flight;
  return host ? host->PlaneOperation(static_cast<uint32_t>(objectID), flightData, operation, values, count)
              : 0.0;
}

void PhysPlane::SetObjectID(int32_t id) {
  objectID = id;
  if (flightData) flightData->ownerID = id;
}

void PhysPlane::SetFuel_frac(double fraction) {
  const XmlBool& xdp = GlobalBuildCfg().JEX_XDP;
  if (xdp.IsSet() && xdp.IsTrue())
    flightData->SetFuelLoad(fraction, 0);
  else
    flightData->HostFuelCall(fraction, 0);
  flightData->CalcMassProperties();
}

void PhysPlane::SettleIfOnGround() {
  if (flightData->onGround) flightData->SettleOnGround();
}

int32_t PhysPlane::IsOnGround() const { return (flightData && flightData->onGround == 1) ? 1 : 0; }

double PhysPlane::SqrtDensityRatio() const { return flightData ? flightData->sqrtDensityRatio : 1.0; }

void PhysPlane::CmdInput(int32_t command, int32_t value) {
  if (command == CMD_ENGINE_AUTO_START)
    MissionLog().Exception("PhysPlane::CmdInput(CMD_ENGINE_AUTO_START_00010132)  S.N.O");
  if (command == CMD_WAR_EMERGENCY_POWER)
    MissionLog().Exception("PhysPlane::CmdInput(CMD_WAR_EMERGENCY_POWER_00010130)  S.N.O");
  double values[2] = {static_cast<double>(command), static_cast<double>(value)};
  Host("CmdInput", values, 2);
}

int32_t PhysPlane::GetPosition(double out[3]) {
  out[0] = kUnansweredQuery;
  out[1] = out[2] = 0.0;
  return static_cast<int32_t>(Host("GetPosition", out, 3));
}

double PhysPlane::GetPitch() { return Host("GetPitch", nullptr, 0); }
double PhysPlane::GetBank() { return Host("GetBank", nullptr, 0); }
double PhysPlane::GetHeading() { return Host("GetHeading", nullptr, 0); }

namespace {

void Unanswered(double* out, int count) {
  out[0] = kUnansweredQuery;
  for (int i = 1; i < count; ++i) out[i] = 0.0;
}

KdString TimeAndId(int32_t id) {
  KdString text;
  text.Format("\t%f\t0x%08X", TheObjectWorld().gameClock, static_cast<uint32_t>(id));
  return text;
}

}  // namespace

int32_t PhysPlane::GetVector4(double out[4]) {
  Unanswered(out, 4);
  return static_cast<int32_t>(Host("GetVector4", out, 4));
}

int32_t PhysPlane::GetAngRates(double out[4]) {
  Unanswered(out, 4);
  return static_cast<int32_t>(Host("GetAngRates", out, 4));
}

int32_t PhysPlane::GetVelocity(double out[4]) {
  Unanswered(out, 4);
  return static_cast<int32_t>(Host("GetVelocity", out, 4));
}

int32_t PhysPlane::GetOrientation(double out[16]) {
  out[0] = kUnansweredQuery;
  return static_cast<int32_t>(Host("GetOrientation", out, 16));
}

void PhysPlane::TraceLine(const char* operation, const uintptr_t* pointer) {
  KdString line = KdString("\t") + operation + TimeAndId(objectID);
  if (pointer) line += TextF("\t0x%08X", static_cast<uint32_t>(*pointer));
  MissionLog().Write(line.CStr());
}

void PhysPlane::SetPosition_geod_Game(int32_t argument) {
  auto positionText = [this](KdString& line) {
    const KdVec3 p = flightData->GetPosition_met();
    line += TextF("\t%f\t%f\t%f", p.x, p.z, p.y);
    line = line + "\t" + KdVec3::LatitudeText(p) + "\t" + KdVec3::LongitudeText(p);
  };
  KdString line = KdString("\tSetPosition_geod_Game") + TimeAndId(objectID) + "\tbefore";
  positionText(line);
  double values[1] = {static_cast<double>(argument)};
  Host("SetPosition_geod_Game", values, 1);
  line = line + "\tafter";
  positionText(line);
  MissionLog().Write(line.CStr());
}

void PhysPlane::SetAngRates_rad_Game(int32_t argument) {
  TraceLine("SetAngRates_rad_Game", nullptr);
  double values[1] = {static_cast<double>(argument)};
  Host("SetAngRates_rad_Game", values, 1);
}

void PhysPlane::SetVelocity_met_Game(int32_t argument) {
  TraceLine("SetVelocity_met_Game", nullptr);
  double values[1] = {static_cast<double>(argument)};
  Host("SetVelocity_met_Game", values, 1);
}

void PhysPlane::SetPRY_rad_Game(double pitch, double roll, double yaw) {
  TraceLine("SetPRY_rad_Game", nullptr);
  double values[3] = {pitch, roll, yaw};
  Host("SetPRY_rad_Game", values, 3);
}

void PhysPlane::SetByCode_Game(uintptr_t pointer, int32_t code, double value) {
  TraceLine("SetByCode_Game", &pointer);
  double values[3] = {static_cast<double>(pointer), static_cast<double>(code), value};
  Host("SetByCode_Game", values, 3);
}

int32_t PhysPlane::ReplaceFD_InitMFD_Game(int32_t argument) {
  KdString line;
  line.Format("\t%f\tReplaceFD_InitMFD_Game\t0x%08X", TheObjectWorld().gameClock,
              static_cast<uint32_t>(objectID));
  MissionLog().Write(line.CStr());
  double values[1] = {static_cast<double>(argument)};
  return static_cast<int32_t>(Host("ReplaceFD_InitMFD_Game", values, 1));
}

void PhysPlane::LaunchAircraft_Game() {
  TraceLine("LaunchAircraft_Game", nullptr);
  Host("LaunchAircraft_Game", nullptr, 0);
}

void PhysPlane::SetPosPRYVelData_Game(int32_t a, int32_t b) {
  TraceLine("SetPosPRYVelData_Game", nullptr);
  double values[2] = {static_cast<double>(a), static_cast<double>(b)};
  Host("SetPosPRYVelData_Game", values, 2);
}

void PhysPlane::SetSomething_Game(uintptr_t pointer, int32_t a, int32_t b) {
  TraceLine("SetSomething_Game", &pointer);
  double values[3] = {static_cast<double>(pointer), static_cast<double>(a), static_cast<double>(b)};
  Host("SetSomething_Game", values, 3);
}

// ---------------------------------------------------------------------------------------------
// Aircraft

Aircraft::Aircraft() {
  classTag = ClassTag::kAircraft;
  AircraftServices& services = TheAircraftServices();
  if (services.makeGunManager) gunManager = services.makeGunManager(*this);
  if (!gunManager) gunManager.reset(new (std::nothrow) GunManager());
  if (!gunManager) MissionLog().Exception("Aircraft::ctor: out of storage");
}

// The AI pilot goes first: its autopilot loop set takes itself off the flight data as it goes, so
// the plane object (with that flight data) must still be there. Then the plane and the gun manager.
Aircraft::~Aircraft() {
  ai.reset();
  physPlane.reset();
  fd = nullptr;
  gunManager.reset();
}

Aircraft* Aircraft::Factory(AirUnitRecord* record) {
  // Held until the world takes it, so that a fatal report in a test's throw mode frees it.
  std::unique_ptr<Aircraft> made(new (std::nothrow) Aircraft());
  if (!made) MissionLog().Exception("Aircraft::Factory: out of storage");
  Aircraft* aircraft = made.get();
  aircraft->aur = record;
  const bool player = record && record->isPlayer.IsSet() && record->isPlayer.IsTrue();
  if (!PartsFactory(aircraft, player)) {
    TheObjectWorld().DiscardObject(made.release());
    MissionLog().Exception("Aircraft::PartsFactory failed");
  }
  made.release();
  if (record) aircraft->SetName(record->type);
  TheObjectWorld().AddObject(aircraft);
  // The id exists once the world has the aircraft.
  if (record) record->objectId = static_cast<int32_t>(aircraft->objectId);
  aircraft->physPlane->SetObjectID(static_cast<int32_t>(aircraft->objectId));
  if (HostObjects* host = Hosts().objects; host && aircraft->unitData)
    aircraft->payload = host->MakePayload(aircraft->objectId, HostLoadoutsOf(*aircraft->unitData));
  return aircraft;
}

bool Aircraft::PartsFactory(Aircraft* aircraft, bool player) {
  if (player) {
    aircraft->flags |= kWorldObjectPlayer;
    TheObjectWorld().SetPlayerObject(aircraft);
  } else {
    aircraft->flags &= ~kWorldObjectPlayer;
  }
  const KdString type = aircraft->aur ? aircraft->aur->type : KdString("");
  FlightData* fd = Init_FlightData(aircraft, type.CStr(), 0);
  if (fd == nullptr) return false;
  fd->ownerID = static_cast<int32_t>(aircraft->objectId);
  aircraft->SetUnitData(fd->unitData);
  std::unique_ptr<FlightData> owned(fd);
  PhysPlane* plane = PPFactory(aircraft);
  if (plane == nullptr) return false;
  aircraft->physPlane.reset(plane);
  plane->ownedFlightData = std::move(owned);
  plane->flightData = fd;
  plane->SetObjectID(static_cast<int32_t>(aircraft->objectId));
  return AIPilotFactory(aircraft) != nullptr;
}

FlightData* Aircraft::Init_FlightData(Aircraft* aircraft, const char* type, int32_t /*flag*/) {
  std::unique_ptr<FlightData> made(new (std::nothrow) FlightData());
  if (!made) MissionLog().Exception("Aircraft::Init_FlightData: out of storage");
  made->apd_g_0004 = &made->apd_g;
  made->GetFlightModelData_Etc(type);
  FlightData* fd = made.release();
  aircraft->fd = fd;
  // The autopilot loop set arrives with the autopilot work; its state starts cleared.
  fd->autopilotSet = AutopilotSetState{};
  fd->envWeights.Clear();
  fd->envWeightsDive.Clear();
  return fd;
}

PhysPlane* Aircraft::PPFactory(Aircraft* /*aircraft*/) {
  PhysPlane* plane = new (std::nothrow) PhysPlane();
  if (plane == nullptr) MissionLog().Exception("Aircraft::PPFactory: out of storage");
  return plane;
}

AIPilot* Aircraft::AIPilotFactory(Aircraft* aircraft) {
  AircraftServices& services = TheAircraftServices();
  if (services.makeAIPilot) aircraft->ai = services.makeAIPilot(*aircraft);
  if (!aircraft->ai) aircraft->ai.reset(new (std::nothrow) AIPilot(aircraft));
  if (!aircraft->ai) MissionLog().Exception("Aircraft::AIPilotFactory: out of storage");
  return aircraft->ai.get();
}

namespace {

// The aircraft as the command processor sees it, as far as its parts exist.
class AircraftCommandTarget : public PlayerCommandTarget {
 public:
  explicit AircraftCommandTarget(Aircraft& aircraft) : a_(aircraft) {
    if (const auto& flight = TheAircraftServices().flightCommands) flight_ = flight(aircraft);
  }
  // The flight's queries and orders, from the flight's side when there is one.
  bool IsFlightLeader() const override { return flight_ && flight_->IsFlightLeader(); }
  int32_t FlightTacticsDepth() const override { return flight_ ? flight_->FlightTacticsDepth() : 0; }
  int32_t FlightTopTactic() const override { return flight_ ? flight_->FlightTopTactic() : TACS_NONE; }
  void FlightTacsPop(const char* label) override {
    if (flight_) flight_->FlightTacsPop(label);
  }
  int32_t CountMembersInPlay() const override { return flight_ ? flight_->CountMembersInPlay() : 1; }
  int32_t CurrentWaypointIndex() const override { return flight_ ? flight_->CurrentWaypointIndex() : 0; }
  int32_t RouteWaypointCount() const override { return flight_ ? flight_->RouteWaypointCount() : 0; }
  int32_t CurrentWaypointType() const override { return flight_ ? flight_->CurrentWaypointType() : 1; }
  void ArrivedAtWaypoint(int32_t skip) override {
    if (flight_) flight_->ArrivedAtWaypoint(skip);
  }
  KdString OnAttack() override { return flight_ ? flight_->OnAttack() : KdString(""); }
  KdString OnRejoin() override { return flight_ ? flight_->OnRejoin() : KdString(""); }
  KdString OnSplit() override { return flight_ ? flight_->OnSplit() : KdString(""); }
  KdString OnLand() override { return flight_ ? flight_->OnLand() : KdString(""); }
  KdString OnRTB() override { return flight_ ? flight_->OnRTB() : KdString(""); }
  void InitGoHome(int32_t mode) override {
    if (flight_) flight_->InitGoHome(mode);
  }
  KdString EscortArrivedAtWaypoint(int32_t from, int32_t to) override {
    return flight_ ? flight_->EscortArrivedAtWaypoint(from, to) : KdString("");
  }
  FlightData* Flight() override { return a_.fd; }
  uint32_t ObjectId() const override { return a_.objectId; }
  bool IsGone() const override { return IsGone_WO(&a_); }
  bool IsOutOfAction() const override { return a_.IsOutOfAction(); }
  bool ForcedDown() const override { return a_.forcedDown; }
  bool AiFlying() const override { return a_.ai && a_.ai->AiFlies(); }
  bool LevelAutopilot() const override { return a_.ai && a_.ai->LevelDroneOn(); }
  void ToggleAIPilot() override {
    if (a_.ai) a_.ai->SwitchControls();
  }
  void ToggleLevelAutopilot() override {
    if (a_.ai) a_.ai->ToggleDrone();
  }
  bool HasCurrentTactic() const override { return a_.ai && a_.ai->CurrentTactic() != TACS_NONE; }
  int32_t CurrentTacticCode() const override { return a_.ai ? a_.ai->CurrentTactic() : TACS_NONE; }
  int32_t TakeoffState() const override {
    return a_.ai && a_.ai->CurrentTactic() == TACS_TAKEOFF ? a_.ai->CurrentTacticState() : 0;
  }
  KdString SelectNextWeaponText() override { return vrt::SelectNextWeaponText(a_); }
  KdString UseSelectedWeaponText() override { return vrt::UseSelectedWeaponText(a_); }
  KdString ReleaseWeaponText(int32_t weaponType) override { return vrt::ReleaseWeaponText(a_, weaponType); }
  double BombBayPosition() const override { return a_.payload ? a_.payload->BombBayPosition() : 0.0; }
  int32_t BombBayMotion() const override { return a_.payload ? a_.payload->BombBayMotion() : 0; }
  void SetTrigger(int32_t mask, int32_t group, bool pressed) override {
    if (a_.gunManager) a_.gunManager->SetTrigger(mask, group, pressed);
  }
  // The guns answer their own commands (unjam, the Lewis's); the observer's crew tasks the rest.
  KdString CrewTask(int32_t command) override {
    if (a_.gunManager) {
      const KdString answer = a_.gunManager->CrewTask(command);
      if (!answer.IsEmpty()) return answer;
    }
    const auto& crewTask = TheAircraftServices().crewTask;
    return crewTask ? crewTask(a_, command) : KdString("");
  }
  void SetResponseText(const KdString& text) override {
    if (const auto& respond = TheInstructorChannel().setResponse) respond(a_, text);
    if (HostObjects* host = Hosts().objects) host->ResponseText(a_.objectId, text.CStr());
  }

 private:
  Aircraft& a_;
  std::unique_ptr<PlayerCommandTarget> flight_;
};

}  // namespace

void Aircraft::ACCmd(int32_t command, uintptr_t data, int32_t value) {
  AircraftCommandTarget target(*this);
  ProcessPlayerCommand(target, command, data, value);
}

uint32_t Aircraft::GetTargetID() { MissionLog().Exception("Aircraft::GetTargetID"); }

bool Aircraft::virtFn00A4() {
  MissionLog().Exception("Aircraft::virtFn00A4");
  return false;
}

KdVec3 Aircraft::PredictMotion(double seconds, int mode) const {
  // Straight on needs nothing of the flight data (the fight asks it many times a step).
  if (mode == 0) return velocity * seconds;
  MotionInputs in;
  in.velocity = velocity;
  in.acceleration = acceleration;
  if (fd) {
    in.pitchRate_dps = fd->angRates_rad.x * 180.0 / 3.14159265358979323846;
    in.turnRate_dps = fd->angRates_rad.y * 180.0 / 3.14159265358979323846;
    in.horizontalOnly = fd->onGround != 0;
  }
  KdVec3 displacement;
  KdVec3 newVelocity;
  vrt::PredictMotion(in, seconds, mode, &displacement, &newVelocity);
  return displacement;
}

// ---------------------------------------------------------------------------------------------
// Balloon

Balloon::Balloon() { classTag = ClassTag::kBalloon; }

Balloon* Balloon::Factory(GlobalLayerUnit* unit) {
  Balloon* balloon = new (std::nothrow) Balloon();
  if (balloon == nullptr) MissionLog().Exception("Balloon::Factory: out of storage");
  if (unit) {
    // The unit places the balloon: a layer balloon hangs at its height over its winch.
    unit->InitObject(*balloon);
    if (unit->unitData) balloon->SetUnitData(unit->unitData);
    if (balloon->unitData) balloon->SetName(KdString(balloon->unitData->fileName.c_str()));
    balloon->GetDamageData();
  }
  WorldObjectMakers& makers = TheWorldObjectMakers();
  if (makers.territoryCountryForStatic) {
    // The territory rule reads the object's position.
    StaticObject probe;
    probe.position = balloon->position;
    balloon->countryIndex = makers.territoryCountryForStatic(probe, unit);
  }
  TheObjectWorld().AddObject(balloon);
  return balloon;
}

void Balloon::InitFromUnitRecord(const SingleUnitRecord& record) {
  SetPosition_met(record.position);
  SetOrientation_deg(0.0, 0.0, record.heading_deg);
  TheObjectWorld().AssignObjectID(static_cast<uint32_t>(record.iXMLID), objectId);
  SetName(record.type);
  GetDamageData();
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  countryIndex = makers.countryIndex ? makers.countryIndex(record.country) : -1;
}

void Balloon::Think() {
  if (falling) return;
  DamageData* damage = GetDamageData();
  if (damage && damage->overallDamage >= kDamageStageDestroyed) {
    falling = true;
    fallSpeed_mps = 0.125;
  }
}

void Balloon::Move() {
  if (!falling) return;
  KdVec3 p = GetPosition_met();
  p.y -= fallSpeed_mps * kWorldStep;
  SetPosition_met(p);
  ApplyPlacement();
  if (fallSpeed_mps < 15.0) fallSpeed_mps *= 2.0;
}

// ---------------------------------------------------------------------------------------------

void SendHudMessage(const char* sound, const WorldObject* object) {
  SendHudMessageAt(sound, object, 0.0, 0.0, 0.0, 0.0, 0.0);
}

void SendHudMessageAt(const char* sound, const WorldObject* object, double x, double y, double z,
                      double /*spare*/, double value) {
  HostObjects* host = Hosts().objects;
  if (host == nullptr) return;
  const WorldObject* target = object ? object : TheObjectWorld().GetPlayerObject().first;
  const float xyz[3] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  host->NamedSound(sound, target ? target->objectId : 0, 0x80, xyz, value, target && target->IsPlayer());
}

}  // namespace vrt
