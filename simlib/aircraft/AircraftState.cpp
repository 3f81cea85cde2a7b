// Aircraft state tests and the per-step loops: forced landing, idle state, Move, Think, the copy
// of the plane object's state into the world object, and the contact check against neighbours.
#include <cmath>
#include <numbers>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/StepPrefetch.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/CProfile.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/core/Prefetch.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr int32_t kSurfaceWater = 2;
constexpr int32_t kContactFloats = 8;
constexpr int32_t kDamageStageDisabled = 5;
// Height of the centre of gravity above the ground, off the ground, that counts as having taken
// off: well above the bounces of a taxiing aircraft.
constexpr double kTakenOffHeight_ft = 20.0;
// Objects whose surfaces come this close are checked for contact.
constexpr double kContactReach_met = 4.0;

void ForcedDownLine(const Aircraft& aircraft, const char* event) {
  KdString line;
  line.Format("\t%f\t%s\t0x%08X\t%s", TheObjectWorld().gameClock, event, aircraft.objectId,
              aircraft.name.c_str());
  MissionLog().Write(line.CStr());
}

bool AnyEngineStopped(const FlightData& fd) {
  const int engines = fd.flightModel ? std::min<int>(fd.flightModel->engineCount, kMaxEngines) : 0;
  for (int i = 0; i < engines; ++i)
    if (fd.engineBlock[i].running == 0) return true;
  return false;
}

bool EngineStartingOrRunning(const FlightData& fd) {
  if (fd.engineStarting) return true;
  for (const EngineBlock& engine : fd.engineBlock)
    if (engine.running) return true;
  return false;
}

}  // namespace

double Aircraft::GetAGL_met() const { return fd ? fd->heightAboveGround_ft * kMetresPerFoot : 0.0; }

bool Aircraft::IsInvincible() const { return fd && fd->playerInvincible != 0; }

bool Aircraft::IsAirship(const WorldObject* object) {
  const Aircraft* aircraft = CAST::isaAircraft(object) ? static_cast<const Aircraft*>(object) : nullptr;
  return aircraft && aircraft->fd && aircraft->fd->flightModel && aircraft->fd->flightModel->isAirship;
}

bool Aircraft::CheckForcedDown() {
  if (forcedDown) return true;
  if (IsGone_WO(this)) return false;
  const int32_t tactic = ai ? ai->CurrentTactic() : TACS_NONE;
  const int32_t state = ai ? ai->CurrentTacticState() : 0;
  if (tactic == TACS_TAKEOFF || tactic == TACS_END_GAME) return false;
  if (tactic == TACS_LAND && (state == kLandingDone || state == kLandingPark || state == kLandingStopAirship))
    return false;
  if (fd == nullptr || !fd->isStill) return false;
  // An aircraft at rest that never took off (parked, or waiting with its engine stopped) has
  // come down nowhere.
  if (!hasFlown) return false;
  AircraftServices& services = TheAircraftServices();
  if (fd->surfaceType == kSurfaceWater && (fd->contactFlags & kContactFloats) == 0) {
    forcedDown = true;
    if (services.ditched) services.ditched(*this);
    return true;
  }
  const DamageData* damage = GetDamageData();
  const bool disabled = (services.isCrippled && services.isCrippled(*this)) ||
                        (damage && damage->overallDamage >= kDamageStageDisabled) || AnyEngineStopped(*fd);
  if (!disabled) return false;
  AirfieldMgr* field = services.findAirfield ? services.findAirfield(*this, countryIndex, GetPosition_met(),
                                                                     1000.0, "Aircraft::CheckForcedDown")
                                             : nullptr;
  if (field == nullptr) {
    forcedDown = true;
    ForcedDownLine(*this, "forced down");
    if (services.forcedDown) services.forcedDown(*this);
    return true;
  }
  if (ai) ai->SetLanding(kLandingDone);
  if (services.landed) services.landed(*this, field);
  ForcedDownLine(*this, "forced landing on friendly field");
  return false;
}

bool Aircraft::IsOutOfFormation(const AirFormationRecord* formation) {
  return IsGone_WO(this) || CheckForcedDown() || (formation != nullptr && formationLeft == formation);
}

bool Aircraft::IsOutOfAction() {
  if (IsGone_WO(this) || CheckForcedDown()) return true;
  if (ai && ai->CurrentTactic() == TACS_LAND) {
    const int32_t state = ai->CurrentTacticState();
    return state == kLandingDone || state == kLandingPark;
  }
  return false;
}

void Aircraft::UpdateIdleState() {
  onAlert = waitingToTakeOff = idle = false;
  if ((flags & kHostOutOfPlayFlag) != 0 || CheckForcedDown()) {
    idle = outOfAction = true;
    return;
  }
  const bool takingOff = ai && ai->CurrentTactic() == TACS_TAKEOFF;
  if (IsPlayer() && fd && fd->playerHasControls) {
    if (!takingOff || EngineStartingOrRunning(*fd)) return;
  } else if (!takingOff) {
    return;
  }
  const int32_t state = ai->CurrentTacticState();
  if (state == kTakeoffAlert) idle = onAlert = true;
  if (state == kTakeoffWait) idle = waitingToTakeOff = true;
}

namespace {

// With simulation.xml's frame profiling on, the aircraft's physics, AI and guns are timed apart;
// the program's end writes the totals to the profile summary.
ProfileLog* physicsLog = nullptr;
ProfileLog* aiLog = nullptr;
ProfileLog* gunsLog = nullptr;

bool ProfileFrames() { return SimulationXML().dev.profileFrames.IsTrue(); }

}  // namespace

void Aircraft::Move() {
  if (!BeginMove()) return;
  TimeWhen(ProfileFrames(), "Physics", physicsLog, [&] { physPlane->Update(kWorldStep); });
  EndMove();
}

namespace {

// A stamp of what the damage model has done to the object: any new damage changes it.
uint64_t DamageStamp(WorldObject& object) {
  const DamageData* damage = object.GetDamageData();
  if (!damage) return 0;
  const auto word = [](int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); };
  return (word(damage->lastDamageTime) << 32) ^ word(damage->totalPointsScored) ^
         (word(damage->fireDamagePoints) << 16) ^ (word(damage->overallDamage) << 56);
}

}  // namespace

bool Aircraft::RestsInPlace() {
  if (!fd || !fd->isStill || fd->firstStepPending || fd->settlePending) return false;
  // A landed aircraft whose landing is done stands with its engines stopped and its brakes on
  // until a new order takes it out of its landing.
  const bool parked =
      !IsPlayer() && ai && ai->CurrentTactic() == TACS_LAND && ai->CurrentTacticState() == kLandingDone;
  if (!idle && !parked) return false;
  // One put at rest without a step of its own rests with the damage it has.
  const uint64_t damage = DamageStamp(*this);
  if (!damageStampTaken) damageAtLastStep = damage;
  damageStampTaken = true;
  return damage == damageAtLastStep;
}

bool Aircraft::BeginMove() {
  if (!physPlane) return false;
  if (RestsInPlace()) return false;
  AircraftServices& services = TheAircraftServices();
  if (services.payloadMove) services.payloadMove(*this);
  if (TheObjectWorld().ClockIsMultipleOf(1.0) && services.refreshPayload) services.refreshPayload(*this);
  return true;
}

void Aircraft::EndMove() {
  // Only a step that left the aircraft at rest may be followed by a rest.
  damageStampTaken = fd && fd->isStill;
  if (damageStampTaken) damageAtLastStep = DamageStamp(*this);
  if (fd && fd->onGround == 0 && fd->heightAboveGround_ft > kTakenOffHeight_ft) hasFlown = true;
  HostObjects* host = Hosts().objects;
  if (host && host->AircraftNeedsRefresh(objectId)) {
    HostRefresh();
    host->AircraftRefresh(objectId);
  }
  SyncHostObject();
}

void Aircraft::SyncHostObject() {
  double p[3];
  physPlane->GetPosition(p);
  SetPosition(HostPosition{p[0], p[1], p[2]});
  double m[16];
  physPlane->GetOrientation(m);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) orientation.m[r][c] = m[4 * r + c];
  double v[4];
  physPlane->GetVelocity(v);
  velocity = KdVec3{v[0], v[1], v[2], 0.0};
  speed = velocity.Length();
  // The further host vector is the object's acceleration, which motion prediction reads.
  double vector4[4];
  physPlane->GetVector4(vector4);
  if (vector4[0] != kUnansweredQuery) acceleration = KdVec3{vector4[0], vector4[1], vector4[2], 0.0};
  double rates[4];
  physPlane->GetAngRates(rates);
  if (rates[0] != kUnansweredQuery) angularRates = KdVec3{rates[0], rates[1], rates[2], 0.0};
  if (fd) {
    pitch = fd->pitch_rad;
    roll = fd->bank_rad;
    heading = fd->heading_rad;
  }
  ApplyPlacement();
}

void Aircraft::CheckObjectContacts() {
  AircraftServices& services = TheAircraftServices();
  contactObject = nullptr;
  // The contact points' sweep is wanted only by an object within reach: built once, for the first.
  bool swept = false;
  if (!ai) return;
  // Unset, the walk would never stop early: the neighbour lists' own default holds.
  const double range = SettingOr(SimulationXML().ai.COLLISION_RANGE_met, 500.0);
  // Only an object within reach is checked: with none near, the walk of the neighbours (each
  // read where it lies in memory) would find nothing.
  if (!TheObjectWorld().AnyObjectNear(*this, kContactReach_met)) return;
  for (uint32_t id : ai->neighbourAircraft) {
    WorldObject* other = TheObjectWorld().GetObjectByID(id);
    if (other == nullptr) continue;
    if (other->unitData) {
      // Bits 33 to 47 of the definition's 64-bit type mask, or definition type 3.
      if ((other->unitData->category.high & 0xFFFEu) != 0 || other->unitData->type == 3) continue;
    }
    const double distance = SurfaceDistanceTo(*other);
    if (distance > 2.0 * range) break;
    if (!IsLiveUnit(other) || distance > kContactReach_met || !services.checkObjectContact) continue;
    if (!swept && services.checkSceneryContacts) services.checkSceneryContacts(*this);
    swept = true;
    if (services.checkObjectContact(*this, *other)) contactObject = other;
  }
}

void PrefetchStep(const Aircraft& aircraft) {
  PrefetchBytes(&aircraft, sizeof(Aircraft));
  PrefetchBytes(aircraft.fd, sizeof(FlightData));
  if (aircraft.ai)
    for (const AIPilot::StepBlock& block : aircraft.ai->stepBlocks) PrefetchBytes(block.at, block.bytes);
}

void Aircraft::Think() {
  if (fd && fd->firstStepPending) return;
  if (!CAST::isaAIPilot(ai.get())) MissionLog().Exception("Aircraft::Think()  !CAST::isaAIPilot(ai)");
  const bool profile = ProfileFrames();
  auto gunsThink = [&] {
    if (gunManager) TimeWhen(profile, "Guns", gunsLog, [&] { gunManager->Think(); });
  };
  if (outOfAction) {
    gunsThink();
    return;
  }
  UpdateIdleState();
  if (outOfAction) return;
  AircraftServices& services = TheAircraftServices();
  if (!idle) {
    CheckObjectContacts();
    if (!CAST::isaAIPilot(ai.get())) MissionLog().Exception("Aircraft::Think()  !CAST::isaAIPilot(ai)");
    gunsThink();
  }
  if (IsPlayer() && fd) {
    HostObjects* host = Hosts().objects;
    if (host && host->PlayerPositionTest(*fd) == 0) ai->AddUrgentMessage(1, 2, 1.0);
  }
  TimeWhen(profile, "AI", aiLog, [&] { ai->Think(); });
  if (!idle) {
    if (inaccurateRocketsCount > 0 && services.disperseRockets) services.disperseRockets(*this);
    if (payloadAttached == 0 && services.payloadAttach)
      payloadAttached = services.payloadAttach(*this, payloadIndex);
    if (services.payloadThink) services.payloadThink(*this);
  }
  if (idle && fd && fd->isStill) return;
  const XmlBool& crashTape = SimulationXML().dev.crashTape;
  if (crashTape.IsSet() && crashTape.IsTrue() && services.crashTapeRecord) services.crashTapeRecord(*this);
}

void Aircraft::HostCall(const UnitDefinition* pilotFigure) {
  if (HostObjects* host = Hosts().objects)
    host->PilotFigure(objectId, pilotFigure ? pilotFigure->fileName.c_str() : nullptr);
}

}  // namespace vrt
