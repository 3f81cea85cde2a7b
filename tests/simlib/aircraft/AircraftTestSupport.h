// Test support for aircraft: one hand-built aircraft type "scout" (unit definition and flight
// model with known weights, inertias and geometry) in a small unit list, on the world fixture's
// recording host and throwing mission log.
#pragma once

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "simlib/aircraft/FlightData.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/units/UnitDataMasterList.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/UnitDataLookups.h"
#include "simlib/worldobjects/WorldObjectTestSupport.h"

// Hand-built units whose file name is their name (the aircraft's name and log lines show it).
class TestUnits : public HandBuiltUnits {
 public:
  UnitDefinition& Add(UnitKind kind, const char* name) {
    UnitDefinition& unit = HandBuiltUnits::Add(kind, name);
    unit.fileName = name;
    return unit;
  }
};

// .air file bytes: records of (number, size, data).
class AirBytes {
 public:
  AirBytes& Record(int32_t number, const std::vector<uint8_t>& data) {
    Word(number);
    Word(static_cast<int32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }
  static std::vector<uint8_t> Doubles(int32_t size, std::initializer_list<std::pair<int, double>> at) {
    std::vector<uint8_t> data(static_cast<size_t>(size), 0);
    for (auto [offset, value] : at) std::memcpy(data.data() + offset, &value, sizeof value);
    return data;
  }
  std::vector<uint8_t> bytes;

 private:
  void Word(int32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  }
};

class AircraftFixture : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    scout_ = &units_.Add(UnitKind::kAircraft, "scout");
    scout_->aircraft.fuelFlowPerTick_frac = 0.25f;
    // Every loaded unit type carries a damage model (here an empty one).
    scout_->DM = std::make_shared<DamageModel>();
    units_.Add(UnitKind::kVehicle, "pilotfigure");
    SetUnitDataMasterList(&units_);
    fm_ = FlightModel::Create(false);
    fm_->aircraftName = "scout";
    WeightBalance& w = *fm_->weights;
    w.emptyWeight_lbs = 1000.0;
    w.lightWeight_lbs = 1150.0;
    w.emptyCg_ft = KdVec3::FromXYZ(0.0, 1.0, 2.0);
    w.emptyMoment = KdVec3::FromXYZ(0.0, 1000.0, 2000.0);
    w.rollMoi = 1000.0;
    w.pitchMoi = 2000.0;
    w.yawMoi = 3000.0;
    w.coupledMoi = 100.0;
    AirframeGeometry& g = *fm_->geometry;
    g.wing_area = 200.0;
    g.meanChord_ft = 5.0;
    g.macLeadingEdge_ft = 3.0;
    g.inducedDragFactor = 0.05;
    g.elevator_up_limit = 0.4;
    g.elevator_down_limit = 0.3;
    g.aileron_up_limit = 0.35;
    g.aileron_down_limit = 0.25;
    g.rudder_limit = 0.5;
    fm_->engineCount = 1;
    fm_->staticCgHeight_ft = 3.0f;
    fm_->staticPitch_rad = 0.2f;
    for (int i = 0; i < kFuelTankCount; ++i) fm_->fuelTanks[i].position_ft = KdVec3::FromXYZ(i, 0.0, 0.0);
    AttachFlightModel(scout_, fm_);
  }
  void TearDown() override {
    AttachFlightModel(scout_, nullptr);
    SetUnitDataMasterList(nullptr);
    FlightModel::Release(fm_);
    WorldFixture::TearDown();
  }

  TestUnits units_;
  UnitDefinition* scout_ = nullptr;
  FlightModel* fm_ = nullptr;
};
