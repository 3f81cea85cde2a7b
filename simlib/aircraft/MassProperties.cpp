// Mass properties of the flight state (weight, centre of gravity, inertia), the air launch, the
// flap list and the small set-up operations of the initial flight condition.
#include <algorithm>
#include <cmath>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/Log.h"
#include "simlib/core/Markers.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDropTankDragFactor = 0.047;
constexpr int kFirstDropTank = 9;

// Circuit ratings in order; circuits 6 and 12 (from 1) hang on bus B.
constexpr double kCircuitRatings[32] = {20, 10, 15, 15, 15, 15, 15, 15, 15, 15, 15, 2, 2, 2, 5, 5,
                                        5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5,  5, 5, 5, 3, 3};

// (density ratio, mixture) points of the air launch.
constexpr double kMixturePoints[][2] = {{0.0, 0.2},    {0.713, 0.5}, {0.77, 0.6},
                                        {0.805, 0.65}, {0.954, 0.9}, {1.0, 1.0}};

double MixtureForDensityRatio(double ratio) {
  constexpr int n = sizeof(kMixturePoints) / sizeof(kMixturePoints[0]);
  if (ratio <= kMixturePoints[0][0]) return kMixturePoints[0][1];
  for (int i = 1; i < n; ++i) {
    if (ratio <= kMixturePoints[i][0]) {
      const double t = (ratio - kMixturePoints[i - 1][0]) / (kMixturePoints[i][0] - kMixturePoints[i - 1][0]);
      return kMixturePoints[i - 1][1] + t * (kMixturePoints[i][1] - kMixturePoints[i - 1][1]);
    }
  }
  return kMixturePoints[n - 1][1];
}

KdString TypeName(const FlightData& fd) {
  if (fd.unitData) return KdString(fd.unitData->fileName.c_str());
  return fd.flightModel ? fd.flightModel->aircraftName : KdString("");
}

[[noreturn]] void Refuse(const FlightData& fd, const char* field, const char* reason) {
  MissionLog().Exception(KdString("FlightData(") + TypeName(fd) + ") " + field + ": " + reason);
}

}  // namespace

void FlightData::CheckFlightModelValues() const {
  if (flightModel == nullptr) Refuse(*this, "flightModel", "missing");
  const FlightModel& fm = *flightModel;
  if (fm.weights == nullptr) Refuse(*this, "weights", "missing");
  if (fm.geometry == nullptr) Refuse(*this, "geometry", "missing");
  const WeightBalance& w = *fm.weights;
  const struct {
    const char* name;
    double value;
    bool positive;
  } checks[] = {
      {"weights.emptyWeight_lbs", w.emptyWeight_lbs, true},
      {"weights.rollMoi", w.rollMoi, true},
      {"weights.pitchMoi", w.pitchMoi, true},
      {"weights.yawMoi", w.yawMoi, true},
      {"weights.coupledMoi", w.coupledMoi, false},
      {"weights.lightWeight_lbs", w.lightWeight_lbs, false},
      {"weights.emptyMoment.x", w.emptyMoment.x, false},
      {"weights.emptyMoment.y", w.emptyMoment.y, false},
      {"weights.emptyMoment.z", w.emptyMoment.z, false},
      {"geometry.wing_area", fm.geometry->wing_area, true},
      {"geometry.inducedDragFactor", fm.geometry->inducedDragFactor, false},
      {"geometry.elevator_up_limit", fm.geometry->elevator_up_limit, false},
      {"geometry.elevator_down_limit", fm.geometry->elevator_down_limit, false},
      {"geometry.aileron_up_limit", fm.geometry->aileron_up_limit, false},
      {"geometry.aileron_down_limit", fm.geometry->aileron_down_limit, false},
      {"geometry.rudder_limit", fm.geometry->rudder_limit, false},
      {"staticCgHeight_ft", fm.staticCgHeight_ft, false},
      {"staticPitch_rad", fm.staticPitch_rad, false},
  };
  for (const auto& check : checks) {
    if (check.value == kUnsetDouble) Refuse(*this, check.name, "value not set");
    if (!std::isfinite(check.value)) Refuse(*this, check.name, "value not a finite number");
    if (check.positive && !(check.value > 0.0)) Refuse(*this, check.name, "value is 0 or missing");
  }
}

// ---------------------------------------------------------------------------------------------
// Mass properties

void FlightData::ClearPayloadMoments() {
  std::fill(std::begin(payloadStations), std::end(payloadStations), uint8_t{0});
  payloadMoment = KdVec3{};
  payloadWeight_lbs = 0.0;
  std::fill(std::begin(payloadInertia), std::end(payloadInertia), 0.0);
  std::fill(std::begin(bytes_0863), std::end(bytes_0863), uint8_t{0});
}

void FlightData::InitMassFromFlightModel() {
  const WeightBalance& w = *flightModel->weights;
  currWeight_lbs = w.emptyWeight_lbs;
  baseWeightExtra_lbs = w.lightWeight_lbs;
  momentOffset = KdVec3{};
  massMoment = w.emptyMoment + momentOffset;
  massMoment.w = 0.0;
  CoG_ft = massMoment / currWeight_lbs + ReferencePoint_ft();
  ClearPayloadMoments();
}

void FlightData::AddPointMass(double weight_lbs, const KdVec3& position) {
  if (weight_lbs == 0.0) return;
  const KdVec3 cg = CoG_ft;
  currWeight_lbs += weight_lbs;
  massMoment += (position - ReferencePoint_ft()) * weight_lbs;
  massMoment.w = 0.0;
  const double m = weight_lbs / kGravityFps2;
  const KdVec3 d = position - cg;
  roll_MOI_ft += m * (d.x * d.x + d.y * d.y);
  pitch_MOI_ft += m * (d.y * d.y + d.z * d.z);
  yaw_MOI_ft += m * (d.x * d.x + d.z * d.z);
  coupled_MOI_ft += m * d.y * d.z;
}

void FlightData::CalcMassProperties() {
  const FlightModel& fm = *flightModel;
  const WeightBalance& w = *fm.weights;
  currWeight_lbs = w.emptyWeight_lbs;
  extraMoment = KdVec3{};
  massMoment = momentOffset + w.emptyMoment;
  massMoment.w = 0.0;
  roll_MOI_ft = w.rollMoi;
  pitch_MOI_ft = w.pitchMoi;
  yaw_MOI_ft = w.yawMoi;
  coupled_MOI_ft = w.coupledMoi;
  dropTankDrag = 0.0;
  AddPointMass(crewWeight_lbs, KdVec3{});
  for (int i = 0; i < kFlightFuelTanks; ++i) {
    const FuelTankEntry& tank = fuelTanks[i];
    const KdVec3 position = tank.tankRecord ? tank.tankRecord->position_ft : KdVec3{};
    AddPointMass(tank.content_lbs, position);
    if (i >= kFirstDropTank && tank.dropTankReleased == 0 && tank.dropTankCarried != 0.0) {
      dropTankDrag += dynPressure_psf * kDropTankDragFactor;
      extraMoment.y += dynPressure_psf * kDropTankDragFactor * tank.content_lbs;
    }
  }
  massMoment += payloadMoment;
  massMoment.w = 0.0;
  currWeight_lbs += payloadWeight_lbs;
  roll_MOI_ft += payloadInertia[0];
  pitch_MOI_ft += payloadInertia[1];
  yaw_MOI_ft += payloadInertia[2];
  coupled_MOI_ft += payloadInertia[3];
  extraMoment.x += payloadInertia[4];
  extraMoment.y += payloadInertia[5];
  extraMoment.z += payloadInertia[6];
  mass_slug = currWeight_lbs / kGravityFps2;
  CoG_ft = massMoment / currWeight_lbs + ReferencePoint_ft();
  CoG_ft.w = 0.0;
  if (fm.geometry == nullptr) {
    cgMarginFactor = 0.0;
  } else if (!(fm.geometry->meanChord_ft > 0.0)) {
    cgMarginFactor = 0.1;
  } else {
    cgMarginFactor = (fm.geometry->macLeadingEdge_ft - CoG_ft.z) / fm.geometry->meanChord_ft;
  }
}

// ---------------------------------------------------------------------------------------------
// Air launch

void FlightData::AirLaunch(double speed_mps, double altitude_met) {
  const FlightModel& fm = *flightModel;
  const double power = fm.engineCount * 550.0 * fm.ratedPower_hp;
  if (!(power > 0.0)) return;
  const double v = speed_mps * kFeetPerMetre;
  const double rho = fm.AirDensity(altitude_met);
  const double qS = 0.5 * rho * v * v * fm.geometry->wing_area;
  const double cl = qS > 0.0 ? currWeight_lbs / qS : 0.0;
  const double cd = cl * cl * fm.geometry->inducedDragFactor + DragCoefficientWithDamage(mach_06FD);
  const double f = v * qS * cd / power;
  const double throttle = 0.5 * f + 0.5;
  const bool still = std::fabs(v) <= 1e-8;
  for (EngineBlock& engine : engineBlock) {
    engine.throttle_frac = std::clamp(throttle, 0.0, 1.0);
    engine.propSetting = still ? 0.0 : (power * 0.85 / v) * densityRatio;
  }
  SetAllThrottles_pct(throttle * 100.0);
  if (mixtureControl == 0) return;
  const double mixture = MixtureForDensityRatio(rho / 0.0023769);
  KdString line = KdString("\t") + TypeName(*this) + "\tAirLaunch\taltitude_met";
  line += TextF("\t%f\tfuelMixture_setting\t%f", altitude_met, mixture);
  MissionLog().Write(line.CStr());
  for (EngineBlock& engine : engineBlock) engine.mixture_frac = mixture;
}

// ---------------------------------------------------------------------------------------------
// Flap list

void FlightData::InitFlapsData() {
  if (flightModel->flapSystems.empty()) return;
  flapListStorage = std::make_unique<FlapList>();
  flapList = flapListStorage.get();
  for (const FlapSystem& flap : flightModel->flapSystems) {
    flapList->nodes.push_back(FlapListNode{&flap});
    flapList->mostPositions = std::max(flapList->mostPositions, flap.positionCount);
  }
  flapList->current = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Small set-up operations

void FlightData::InitControlAxes() {
  static constexpr ControlAxisEntry kEntries[6] = {{-1, 0, 0}, {1, 0, 1},  {-1, 0, 1},
                                                   {-1, 0, 0}, {-1, 0, 0}, {0, 0, 0}};
  for (ControlAxisBlock& block : controlAxisBlock)
    std::copy(std::begin(kEntries), std::end(kEntries), block.entries);
  for (double& offset : riggingOffset) offset = (1.0 - 2.0 * WorldUniform()) * 0.25;
  const double upLimit = flightModel->geometry ? flightModel->geometry->elevator_up_limit : 0.0;
  // An aircraft without elevator travel gets no trim term rather than a division by zero.
  pitchTrimTerm = upLimit != 0.0 ? -PitchMomentCoefB() / upLimit : 0.0;
  hostInt_215B = 1;
}

void FlightData::InitUnitFactors() {
  for (int i = 0; i < 4; ++i) unitFactorSlots[i] = &unitFactors[i];
  const int units = std::clamp<int>(flightModel->engineCount, 0, 4);
  for (int i = 0; i < units; ++i) {
    unitFactors[i].type = flightModel->engineType;
    unitFactors[i].factor = 1.0 - WorldUniform() / 30.0;
  }
}

void FlightData::InitElectrics() {
  ElectricsBlock& e = electrics;
  switch (flightModel->engineCount) {
    case 1:
      e.generatorMask = 1;
      break;
    case 2:
      e.generatorMask = 3;
      break;
    case 3:
      e.generatorMask = 7;
      break;
    case 4:
      e.generatorMask = 15;
      break;
    default:
      break;
  }
  e.batteryVolts = 24.0;
  e.generatorVolts = 28.0;
  e.capacity = 60.0;
  e.value_24 = 24.0;
  std::fill(std::begin(e.busVolts), std::end(e.busVolts), 24.0);
  for (int i = 0; i < 4; ++i) e.auxBuses[i] = &e.busVolts[4 + i];
  for (int i = 0; i < 32; ++i) {
    ElectricCircuit& c = e.circuits[i];
    c.current = 0.0;
    c.rating = kCircuitRatings[i];
    c.bus = (i == 5 || i == 11) ? &e.busVolts[1] : &e.busVolts[0];
    c.limit = 16.8;
  }
}

void FlightData::ClearGearState() {
  std::fill(std::begin(gearBlock.values_2CD0), std::end(gearBlock.values_2CD0), 0.0);
  gearBlock.word_2D6C = -1;
  if (flightModel->hasRetractableGear) {
    gearBlock.word_2D40 = 0;
    gearBlock.value_2D44 = gearBlock.value_2D4C = 0.0;
    gearBlock.word_2D54 = 0;
  }
}

void FlightData::ResetGauges() {
  gauges.value_2D94 = 0.0;
  gauges.word_2D9C = 0;
  gauges.value_2DA0 = 100.0;
  std::fill(std::begin(gauges.words_2DCC), std::end(gauges.words_2DCC), 0);
}

void FlightData::ResetStepState() {
  crashed = 0;
  overGTime = 0;
  hostInt_1F9B = 0;
  G = 1.0;
  for (EngineBlock& engine : engineBlock) {
    engine.stepWord_16AF = 0;
    engine.value_188B = 0.0;
  }
  for (FDContactPoint& point : FDContactPoints_0ACF) point.broken = 0;
}

void FlightData::SetSystemFlags() {
  uint32_t bits = 0x1;
  if (flightModel->engineType != 2) bits |= 0x1 | 0x2 | 0x8;
  if (engineBlock[0].descriptionWord_014F != 3) bits |= 0x4;
  if (electrics.Present()) bits |= 0x10;
  systemFlags_2F84 |= bits;
}

}  // namespace vrt
