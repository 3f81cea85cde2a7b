// The flight data record: creation and the fill from the aircraft type's flight model.
#include "simlib/aircraft/FlightData.h"

#include <algorithm>
#include <cstring>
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
