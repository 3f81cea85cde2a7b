// The flight data record: creation and the fill from the aircraft type's flight model.
#include "simlib/aircraft/FlightData.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <numbers>
#include <set>

#include "simlib/core/Log.h"
#include "simlib/core/WorldPos.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/UnitDataLookups.h"

namespace vrt {

namespace {

// .air records of the autopilot constants.
constexpr int kAutopilotGainsRecord = 0x1199;
constexpr int kAutopilotGainsSize = 896;
constexpr int kAutopilotAngleRecord = 0x1203;
constexpr int kAutopilotAngleMinSize = 36;
// A bank word the host would take as exactly level is nudged off zero.
constexpr uint32_t kSmallBank32 = 0x000B0000;

}  // namespace

namespace {
std::set<const void*>& LiveFlightData() {
  static std::set<const void*> live;
  return live;
}
}  // namespace

FlightData::FlightData() {
  apd_g_0004 = &apd_g;
  LiveFlightData().insert(this);
}

FlightData::~FlightData() { LiveFlightData().erase(this); }

namespace {

// A pointer into `from`'s n elements, moved to the same element of `own`; any other pointer (into
// the flight model, or null) is given back as it is.
template <class T, class U>
T* Repoint(T* p, const U* from, U* own, size_t n) {
  const std::less<const U*> before;
  if (p == nullptr || from == nullptr || before(p, from) || !before(p, from + n)) return p;
  return own + (p - from);
}

}  // namespace

void FlightData::CopyFlightStateFrom(const FlightData& other) {
  if (&other == this) return;
  const int32_t ownIsPlayer = isPlayer;
  const int32_t ownControls = playerHasControls;
  const int32_t ownOwner = ownerID;
  AP_ControllerSet* const ownControllers = autopilotSet.controllers;
  int16_t* const ownHostDamage = damageEntries_0472;
  const int32_t* const ownHostSystemMap = systemMap_2D70;
  const FDContactPoint* const ownPoints = FDContactPoints_0ACF.data();
  std::shared_ptr<ContactSweep> ownSweep = contactSweep;
  std::shared_ptr<SceneryContactQuery> ownScenery = sceneryQuery;

  *this = other;

  isPlayer = ownIsPlayer;
  playerHasControls = ownControls;
  ownerID = ownOwner;
  autopilotSet.controllers = ownControllers;
  apd_g_0004 = other.apd_g_0004 == &other.apd_g ? &apd_g : apd_g_0004;
  // The copied parts: each pointer to the other record's part now points to this record's copy.
  for (FDContactPoint& p : FDContactPoints_0ACF) {
    for (size_t i = 0; i < gearStates.size(); ++i)
      if (p.gearState == other.gearStates[i].get()) p.gearState = gearStates[i].get();
  }
  const size_t points = FDContactPoints_0ACF.size();
  for (FDContactPoint*& slot : gearSlots)
    slot = Repoint(slot, other.FDContactPoints_0ACF.data(), FDContactPoints_0ACF.data(), points);
  for (FDContactPoint*& slot : waterRudderSlots)
    slot = Repoint(slot, other.FDContactPoints_0ACF.data(), FDContactPoints_0ACF.data(), points);
  for (UnitFactorRecord*& slot : unitFactorSlots) slot = Repoint(slot, other.unitFactors, unitFactors, 4);
  for (const double*& bus : electrics.auxBuses)
    bus = Repoint(bus, other.electrics.busVolts, electrics.busVolts, 8);
  for (ElectricCircuit& c : electrics.circuits)
    c.bus = Repoint(c.bus, other.electrics.busVolts, electrics.busVolts, 8);
  flapList = other.flapList == other.flapListStorage.get() ? flapListStorage.get() : nullptr;
  // The library's own damage table is copied with the record; a host's table stays the aircraft's.
  if (other.damageEntries_0472 == other.ownDamageEntries.data() && other.damageEntries_0472 != nullptr) {
    damageEntries_0472 = ownDamageEntries.data();
    systemMap_2D70 = ownSystemMap.data();
  } else {
    damageEntries_0472 = ownHostDamage;
    systemMap_2D70 = ownHostSystemMap;
  }
  // The sweeps point at contact points: this record's own, while they stayed where they were.
  const bool pointsStayed = FDContactPoints_0ACF.data() == ownPoints;
  contactSweep = pointsStayed ? ownSweep : nullptr;
  sceneryQuery = pointsStayed ? ownScenery : nullptr;
}

bool IsLiveFlightData(const void* pointer) {
  return pointer != nullptr && LiveFlightData().count(pointer) != 0;
}

KdVec3 FlightData::GetPosition_met() const {
  return KdVec3{posEast_fx / kFixedPerMetre / kLongitudeUnitsPerMetre, posAlt_fx / kFixedPerMetre,
                posNorth_fx / kFixedPerMetre, 0.0};
}

void FlightData::GetFlightModelData_Etc(const char* name) {
  const KdString type(name ? name : "");
  apd_g.autopilot_0004.reset(new (std::nothrow) HostAutopilotRecord());
  if (!apd_g.autopilot_0004) MissionLog().Exception("FlightData::GetFlightModelData_Etc: out of storage");

  unitData = FindUnitDataAircraft(type.CStr());
  if (unitData == nullptr)
    MissionLog().Exception(KdString("FlightData::GetFlightModelData(") + type + ") type not found");
  // The type's physics object is its flight-model attachment; it must hold a flight model.
  FlightModel* fm = nullptr;
  if (!FindAttachedFlightModel(unitData, fm))
    MissionLog().Exception(KdString("FlightData::GetFlightModelData(") + type + ") uda->sud_01F8==NULL");
  if (fm == nullptr)
    MissionLog().Exception(KdString("FlightData::GetFlightModelData(") + type +
                           ") uda->sud_01F8->fm_000C==NULL");
  flightModel = fm;

  CopyFlightModelParams();
  LoadAirAutopilotConstants();
  apd_g.value_04A0 = unitData->aircraft.fuelFlowPerTick_frac;
}

void FlightData::CopyFlightModelParams() {
  const FlightModel& fm = *flightModel;
  hostInt_00AA = fm.image1101_4;
  hostInt_00B2 = fm.image1101_38;
  hostInt_00B6 = fm.image1101_40;
  hostInt_00BE = fm.image1101_42;
  hostInt_00C2 = fm.image1101_44;
  hostInt_00C6 = fm.image1101_46;
  hostWord_037F = fm.image1101_8;
  hostInt_0381 = fm.image1101_34;
  hostFlag_00A9 = fm.image1101_0;
  hostInt_22E9 = 1;
  hostFloat_000C = 0;
  hostValue_0010 = 0;
  hostInt_1F9B = 0;
  hostFloat_0393 = hostFloat_0397 = hostFloat_039B = 0;
  if (fm.image1101_1 == 0) hostFloat_038F = 0;
  const double minimumThrottle = hostWord_037F * 16383.0;
  for (EngineBlock& engine : engineBlock)
    engine.throttle_frac = std::max(engine.throttle_frac, minimumThrottle);
  hostInt_00BA = (fm.geometry && fm.geometry->spoiler_limit > 0.0) ? 1 : 0;
  for (EngineBlock& engine : engineBlock) {
    engine.descriptionWord_014F = fm.engineType;
    if (fm.engineType == 0 && engine.kindByte_0119 > 4) engine.kindByte_0119 = 3;
    if (fm.engineType == 1 && engine.kindByte_0119 > 2) engine.kindByte_0119 = 2;
  }
  hostStepDivisor = 16;
  if (bank32 != 0) bank32 = kSmallBank32;
}

void FlightData::LoadAirAutopilotConstants() {
  const AirRecordStore& air = flightModel->airStore;
  apd_g.value_0496 = 0;
  HostAutopilotRecord& autopilot = *apd_g.autopilot_0004;
  if (air.GetAirRecordSize(kAutopilotGainsRecord) == kAutopilotGainsSize) {
    const uint8_t* record = air.GetAirRecord(kAutopilotGainsRecord, kAutopilotGainsSize);
    for (int i = 0; i < 7; ++i) {
      autopilot.blockA_0014[i] = AirDouble(record + 56 + 8 * i);
      autopilot.blockB_004C[i] = AirDouble(record + 672 + 8 * i);
    }
    autopilot.blockA_0014[0] *= 2.0;
    autopilot.blockA_0014[3] = 0.0;
  }
  if (const uint8_t* record = air.GetAirRecord(kAutopilotAngleRecord, kAutopilotAngleMinSize)) {
    const double angle = AirDouble(record) * std::numbers::pi / 180.0;
    hostValue_100F = angle;
    autopilot.value_00CC = angle;
  }
}

}  // namespace vrt
