#include "simlib/worldobjects/WorldObject.h"

#include <cmath>
#include <new>
#include <set>

#include "simlib/config/SimulationXML.h"
#include "simlib/core/HookTable.h"
#include "simlib/core/Log.h"
#include "simlib/host/HostInterface.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDegPerRad = 180.0 / 3.14159265358979323846;

UnitDefinition* gDefaultUnitData = nullptr;

struct MaskName {
  uint32_t word;
  const char* name;
};

constexpr MaskName kTypeNames[] = {
    {0x2, "level_bomber"},     {0x10, "tactical_bomber"}, {0x200, "fighter_bomber"}, {0x1000, "carrier"},
    {0x2000, "cruiser"},       {0x4000, "destroyer"},     {0x8000, "submarine"},     {0x10000, "battle"},
    {0x20000, "patrol"},       {0x40000, "auxiliary"},    {0x100000, "tracked"},     {0x200000, "wheeled"},
    {0x400000, "rail"},        {0x800000, "amphibious"},  {0x1000000, "bailout"},    {0x2000000, "balloon"},
    {0x10000000, "artillery"}, {0x20000000, "equipment"}, {0x40000000, "structure"}, {0x80000000, "factory"},
};

constexpr MaskName kKindNames[] = {
    {0x1, "noncombatant"}, {0x2, "runway"},     {0x4, "airbase"},
    {0x10, "weapon"},      {0x400, "facility"}, {0x1000, "formation"},
};

void NotifyPlaced(const WorldObject& object) {
  if (HostObjects* host = Hosts().objects)
    host->ObjectPlaced(object.objectId, object.position.north, object.position.longitude,
                       object.position.altitude, object.pitch, object.roll, object.heading);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

HostPosition MetresToHostPosition(const KdVec3& v) {
  return HostPosition{v.z * kHostUnitsPerMetre, v.x * kLongitudeUnitsPerMetre, v.y * kHostUnitsPerMetre};
}

const char* UnitTypeName(const UnitTypeMask& mask) {
  if (mask.high == 0) {
    for (const MaskName& n : kTypeNames)
      if (mask.low == n.word) return n.name;
  } else if (mask.low == 0) {
    for (const MaskName& n : kKindNames)
      if (mask.high == n.word) return n.name;
  }
  return "";
}

KdString UnitTypeMaskToText(const UnitTypeMask& mask) { return KdString(UnitTypeName(mask)); }

void SetDefaultUnitData(UnitDefinition* unit) { gDefaultUnitData = unit; }
UnitDefinition* DefaultUnitData() { return gDefaultUnitData; }

WorldObjectMakers& TheWorldObjectMakers() { return CurrentTable<WorldObjectMakers>::Get(); }

// ---------------------------------------------------------------------------------------------

WorldObject::WorldObject() {
  classTag = ClassTag::kHostWorldObject;
  orientation.SetIdentity();
  SetUnitData(gDefaultUnitData);
  aiNotes_000C.reset(new (std::nothrow) AiNotes());
  if (!aiNotes_000C) MissionLog().Exception("WorldObject: out of storage");
}

namespace {

// Never freed: objects that end at program exit still take themselves out.
std::set<const void*>& LiveDamageData() {
  static auto* live = new std::set<const void*>;
  return *live;
}

}  // namespace

WorldObject::~WorldObject() {
  if (damage_00FC) LiveDamageData().erase(damage_00FC.get());
}

WorldObject::Kind WorldObject::ObjectKind() const {
  switch (classTag) {
    case ClassTag::kAircraft:
      return Kind::kAircraft;
    case ClassTag::kEffectMgr:
      return Kind::kEffectManager;
    case ClassTag::kBulletObject:
      return Kind::kBullet;
    case ClassTag::kBombObject:
      return Kind::kBomb;
    case ClassTag::kRocketObject:
      return Kind::kRocket;
    case ClassTag::kGroundFormation:
    case ClassTag::kGenericFormation:
      return Kind::kFormation;
    default:
      return Kind::kOther;
  }
}

int32_t WorldObject::OnDamageModelNotice(int32_t value) {
  HostObjects* host = Hosts().objects;
  return host ? host->DamageModelNotice(objectId, value) : 0;
}

void WorldObject::SetUnitData(UnitDefinition* unit) {
  unitData = unit;
  unitTypeMask = unit ? unit->category : UnitTypeMask{};
  if (inPlayWorld) inPlayWorld->NoteMoved(*this);
}

double WorldObject::GetPitch_deg() const { return pitch * kDegPerRad; }
double WorldObject::GetRoll_deg() const { return roll * kDegPerRad; }
double WorldObject::GetHeading_deg() const { return heading * kDegPerRad; }

bool IsLiveDamageData(const void* pointer) {
  return pointer != nullptr && LiveDamageData().count(pointer) != 0;
}

DamageData* WorldObject::PrepareDamageData() {
  if (!damage_00FC) {
    auto damage = std::make_unique<DamageData>();
    damage->owner = this;
    damage->model = unitData ? unitData->DM.get() : nullptr;
    if (damage->model == nullptr) {
      // An object of no unit type at all has nothing to be damaged; a unit type without a
      // model is worth the error line.
      if (unitData)
        MissionLog().Error(KdString("DamageData::InitStructures failed for '") + unitData->fileName.c_str() +
                           "'");
      damage->ownModel = std::make_shared<DamageModel>();
      damage->model = damage->ownModel.get();
    }
    damage->systemStates.resize(damage->model->systems.size());
    damage->boxStates.resize(damage->model->boxes.size());
    for (const auto& [code, box] : damage->model->boxes)
      damage->boxStates[static_cast<size_t>(box.boxScoresIx)].absorbed.assign(box.maps.size(), 0);
    damage->rawPoints.assign(damage->systemStates.size(), 0.0);
    damage_00FC = std::move(damage);
    LiveDamageData().insert(damage_00FC.get());
  }
  // The rules are loaded once per model; this is asked many times a step.
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  if (makers.loadDamageRules && !damage_00FC->model->damageRulesInitialized)
    makers.loadDamageRules(*damage_00FC);
  if (damage_00FC->model->damageRulesInitialized) damageReady_ = damage_00FC.get();
  return damage_00FC.get();
}

bool WorldObject::IsDestroyed() { return GetDamageData()->overallDamage == kDamageStageDestroyed; }

KdVec3 WorldObject::LocalToWorld(const KdVec3& local) const {
  return orientation.RotateByColumns(local) + GetPosition_met();
}

KdVec3 WorldObject::WorldToLocal(const KdVec3& world) const {
  return orientation.RotateByRows(world - GetPosition_met());
}

double WorldObject::SurfaceDistanceTo(const WorldObject& other) const {
  double radii =
      (unitData ? unitData->modelRadius_met : 0.0) + (other.unitData ? other.unitData->modelRadius_met : 0.0);
  return GetPosition_met().DistanceTo(other.GetPosition_met()) - radii;
}

void WorldObject::SetPosition_met(const KdVec3& metres) { SetPosition(MetresToHostPosition(metres)); }

void WorldObject::SetPosition(const HostPosition& p) {
  position.north = static_cast<int32_t>(TruncatedWord(p.north));
  position.longitude = TruncatedWord(p.longitude);
  position.altitude = static_cast<int32_t>(TruncatedWord(p.altitude));
  if (inPlayWorld) inPlayWorld->NoteMoved(*this);
}

void WorldObject::SetOrientation_deg(double pitch_deg, double bank_deg, double heading_deg) {
  orientation.SetRotation(pitch_deg, bank_deg, heading_deg);
  // The angle fields follow the matrix, as the host's placement keeps them.
  pitch = pitch_deg / kDegPerRad;
  roll = bank_deg / kDegPerRad;
  heading = heading_deg / kDegPerRad;
}

void WorldObject::ApplyPlacement() const { NotifyPlaced(*this); }

void WorldObject::StartEffect(const HostEffect* effect, const KdVec3& at, int32_t partIndex, int32_t gun,
                              int32_t flag) const {
  if (HostObjects* host = Hosts().objects)
    host->StartObjectEffect(objectId, effect ? effect->name.c_str() : "", at.x, at.y, at.z, partIndex, gun,
                            flag);
}

void WorldObject::StopEffect(int32_t index) const {
  if (HostObjects* host = Hosts().objects) host->StopObjectEffect(objectId, index);
}

void WorldObject::HostRefresh() const {
  if (HostObjects* host = Hosts().objects) host->RefreshObject(objectId);
}

KdVec3 WorldObject::PredictMotion(double seconds, int /*mode*/) const { return velocity * seconds; }

// ---------------------------------------------------------------------------------------------

MObj::MObj() {
  classTag = ClassTag::kHostMObj;
  flags |= kWorldObjectMoving;
}

StaticObject::StaticObject() { classTag = ClassTag::kStaticObject; }

GroundFormation::GroundFormation() {
  classTag = ClassTag::kGroundFormation;
  unitTypeMask = UnitTypeMask{};
}

StaticObject* StaticObject::Factory(GlobalLayerUnit* unit) {
  auto* object = new (std::nothrow) StaticObject();
  if (object == nullptr) MissionLog().Exception("StaticObject::Factory: out of storage");
  object->flags |= kWorldObjectLibraryStatic;
  if (unit != nullptr) {
    unit->InitObject(*object);
    if (object->model && object->model->partCount > 0)
      object->GetDamageData()->modelCount = object->model->partCount;
    if (unit->unitData) object->SetName(KdString(unit->unitData->fileName.c_str()));
    object->GetDamageData();
  }
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  object->countryIndex =
      makers.territoryCountryForStatic ? makers.territoryCountryForStatic(*object, unit) : -1;
  TheObjectWorld().AddObject(object);
  return object;
}

int32_t StaticObject::OnDamageModelNotice(int32_t value) {
  if (model && model->hostFlags == 0) {
    const DeadPlanesRecord& dead = SimulationXML().deadPlanes;
    KdString unitName(unitData ? unitData->fileName.c_str() : name.c_str());
    bool marked = unitName.StartsWith(dead.craterModelNamePrefix.CStr(), kNoCase) ||
                  unitName.StartsWith(dead.destroyedModelNamePrefix.CStr(), kNoCase) ||
                  unitName.StartsWith(dead.damagedModelNamePrefix.CStr(), kNoCase);
    if (!marked)
      if (HostObjects* host = Hosts().objects) host->SwapModelForDamage(objectId, value);
  }
  return WorldObject::OnDamageModelNotice(value);
}

void StaticObject::InitFromUnitRecord(const SingleUnitRecord& record, double pitch_deg, double bank_deg) {
  SetPosition_met(record.position);
  SetOrientation_deg(pitch_deg, bank_deg, record.heading_deg);
  TheObjectWorld().AssignObjectID(static_cast<uint32_t>(record.iXMLID), objectId);
  SetName(record.type);
  GetDamageData();
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  countryIndex = makers.countryIndex ? makers.countryIndex(record.country) : -1;
  inHostWorld = true;
  if (model) ApplyPlacement();
}

bool StaticObject::PlaceFromRecord(const WorldPos* where, double heading_rad, const char* placeName) {
  if (where == nullptr || placeName == nullptr) return false;
  SetName(KdString(placeName));
  GetDamageData();
  SetPosition_met(where->ToMetres());
  SetOrientation_deg(0.0, 0.0, heading_rad * kDegPerRad);
  inHostWorld = true;
  if (model) ApplyPlacement();
  return true;
}

// ---------------------------------------------------------------------------------------------

const char* WorldObjectClassName(const WorldObject* object) {
  if (object == nullptr) return "NULL";
  switch (object->classTag) {
    case ClassTag::kAircraft:
      return "Aircraft";
    case ClassTag::kBalloon:
      return "Balloon";
    case ClassTag::kStaticObject:
      return "StaticObject";
    case ClassTag::kWheeledVehicle:
      return "WheeledVehicle";
    case ClassTag::kTrackedVehicle:
      return "TrackedVehicle";
    case ClassTag::kShipVehicle:
      return "ShipVehicle";
    case ClassTag::kBombObject:
      return "BombObject";
    case ClassTag::kRocketObject:
      return "RocketObject";
    case ClassTag::kBulletObject:
      return "BulletObject";
    case ClassTag::kFacility:
    case ClassTag::kHostFacility:
      return "Facility";
    case ClassTag::kFacilityUnit:
      return "FacilityUnit";
    case ClassTag::kDynamicObject:
      return "DynamicObject";
    case ClassTag::kDamagePartObject:
      return "DamagePartObject";
    case ClassTag::kGroundFormation:
      return "GroundFormation";
    case ClassTag::kRailVehicle:
      return "RailVehicle";
    case ClassTag::kAirbaseObject:
      return "AirbaseObject";
    case ClassTag::kEffectMgr:
      return "EffectMgr";
    case ClassTag::kGlobalLayerUnit:
      return "GlobalLayerUnit";
    case ClassTag::kGlobalLayerFacility:
      return "GlobalLayerFacility";
    case ClassTag::kBomberStation:
      return "BomberStation";
    default:
      return "dunno";
  }
}

bool IsLive(const WorldObject* object) {
  return CAST::isaWorldObject(object) != nullptr && (object->flags & kWorldObjectDead) == 0;
}

bool IsLiveUnit(const WorldObject* object) {
  return CAST::isaUnit(object) != nullptr && (object->flags & kWorldObjectDead) == 0;
}

bool IsGone_WO(WorldObject* object) {
  if (object == nullptr || object->IsDestroyed() || (object->flags & kWorldObjectDead) != 0) return true;
  if ((object->flags & kWorldObjectDying) != 0) {
    KdString line;
    line.Format("\tWorldObject::IsGone_WO\t0x%08X\tWOBJ_DEAD_06", object->objectId);
    MissionLog().Write(line.CStr());
    return true;
  }
  return (object->flags & kWorldObjectGone) != 0;
}

void PredictMotion(const MotionInputs& in, double t, int mode, KdVec3* displacement, KdVec3* newVelocity) {
  const KdVec3& v = in.velocity;
  KdVec3 move;
  KdVec3 w;
  if (mode == 0) {
    move = v * t;
    w = v;
  } else {
    w.x = v.x + in.acceleration.x * t;
    w.z = v.z + in.acceleration.z * t;
    if (!in.horizontalOnly) w.y = v.y + in.acceleration.y * t;
    move.x = (v.x + w.x) / 2.0 * t;
    move.z = (v.z + w.z) / 2.0 * t;
    if (!in.horizontalOnly) move.y = (v.y + w.y) / 2.0 * t;
    if (mode == 3) {
      KdMatrix4 turn = in.horizontalOnly ? KdMatrix4(in.turnRate_dps * t)
                                         : KdMatrix4(in.pitchRate_dps * t, 0.0, in.turnRate_dps * t);
      move = turn.RotateByColumnsW0(move);
      w = turn.RotateByColumnsW0(w);
    }
  }
  if (displacement) *displacement = move;
  if (newVelocity) *newVelocity = w;
}

// ---------------------------------------------------------------------------------------------

namespace {

bool IsBridge(const GlobalLayerUnit& facility) {
  return KdString(facility.name.c_str()).Equals("bridge", kNoCase);
}

[[noreturn]] void InvalidUnit(const char* text, const GlobalLayerUnit* unit) {
  KdString line;
  line.Format("%s '0x%08X'", text, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(unit)));
  MissionLog().Exception(line);
}

}  // namespace

WorldObject* InstantiateGlobalLayerUnit(GlobalLayerUnit* unit) {
  if (unit == nullptr) return nullptr;
  if (unit->worldObject != nullptr) return unit->worldObject;
  unit->PrepareForInstance();
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  WorldObject* object = nullptr;
  if (CAST::isaGlobalLayerFacility(unit)) {
    object = makers.facility ? makers.facility(unit) : nullptr;
  } else if (unit->unitData && unit->unitData->category == UnitTypeMask{kBalloonType, 0}) {
    object = makers.balloon ? makers.balloon(unit) : nullptr;
  } else {
    object = StaticObject::Factory(unit);
  }
  unit->worldObject = object;
  return object;
}

WorldObject* GlobalLayerDB::InstantiateEmptyFac(GlobalLayerUnit* facility) {
  if (!CAST::isaGlobalLayerFacility(facility))
    InvalidUnit("GlobalLayerDB::InstantiateEmptyFac: received invalid glFac ptr", facility);
  if (facility->worldObject) return facility->worldObject;
  if (IsBridge(*facility)) return nullptr;
  return InstantiateGlobalLayerUnit(facility);
}

WorldObject* GlobalLayerDB::InstantiateFacility(GlobalLayerUnit* facility) {
  if (!CAST::isaGlobalLayerFacility(facility))
    InvalidUnit("GlobalLayerDB::InstantiateFacility: received invalid glFac ptr", facility);
  if (IsBridge(*facility)) return nullptr;
  WorldObject* object = CAST::isaFacility(facility->worldObject);
  if (object == nullptr) object = InstantiateGlobalLayerUnit(facility);
  if (object == nullptr) {
    MissionLog().Error(KdString("InstantiateWorld: failed to create Facility for \t") +
                       facility->name.c_str() + "\t" + facility->secondName.c_str());
    return nullptr;
  }
  if (facility->memberUnits.empty()) facility->FinishFacility();
  for (GlobalLayerUnit* member : facility->memberUnits) {
    if (member == nullptr) continue;
    if (member->worldObject == nullptr) InstantiateGlobalLayerUnit(member);
    if (member->worldObject) member->worldObject->facilityId = object->objectId;
  }
  return object;
}

WorldObject* GlobalLayerDB::InstantiateUnit(GlobalLayerUnit* unit) {
  if (CAST::isaGlobalLayerFacility(unit)) return InstantiateFacility(unit);
  if (!CAST::isaGlobalLayerUnit(unit)) InvalidUnit("InstantiateWorld: received invalid glUnit ptr", unit);
  if (unit->worldObject) return unit->worldObject;
  return InstantiateGlobalLayerUnit(unit);
}

WorldObject* ObjectFactory(ClassTag hostClass) {
  auto* object = new (std::nothrow) MObj();
  if (object == nullptr) MissionLog().Exception("ObjectFactory: out of storage");
  object->classTag = hostClass;
  return object;
}

WorldObject* WorldObjectFactory(const UnitTypeMask* maskPointer) {
  if (maskPointer == nullptr) return nullptr;
  const UnitTypeMask mask = *maskPointer;
  auto only = [&](uint32_t typeWord) { return mask.low == typeWord && mask.high == 0; };
  const WorldObjectMakers& makers = TheWorldObjectMakers();
  if ((mask.low & kStaticTypeBits) != 0 || (mask.high & kStaticKindBits) != 0) return StaticObject::Factory();
  if (only(kWheeledType)) return ObjectFactory(ClassTag::kWheeledVehicle);
  if (only(kTrackedType)) return ObjectFactory(ClassTag::kTrackedVehicle);
  if (only(kRailType)) return ObjectFactory(ClassTag::kRailVehicle);
  if (mask.high == kFacilityKind && mask.low == 0 && makers.facility) return makers.facility(nullptr);
  if (only(kBalloonType) && makers.balloon) return makers.balloon(nullptr);
  if (only(kBailoutType)) return ObjectFactory(ClassTag::kBailoutObject);
  if ((mask.low & kShipTypeBits) != 0) return ObjectFactory(ClassTag::kShipVehicle);
  if ((mask.low & kAircraftTypeBits) != 0)
    MissionLog().Exception("WorldObjectFactory does not make Aircraft");
  MissionLog().Exception(KdString("WorldObjectFactory does not make '") + UnitTypeMaskToText(mask) + "'");
}

}  // namespace vrt
