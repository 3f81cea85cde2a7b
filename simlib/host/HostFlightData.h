#pragma once
// What the host's flight-model routines (`HostFlightRoutines`) read and write of an aircraft's
// flight data beyond its position and motion: the flight model, air data, control inputs and
// deflections, forces and moments, mass and inertia, engines, fuel tanks and contact points. The
// library's flight data is built on it, so the routines work on these members in place, by name,
// and nothing is copied in the step.
//
// Units: feet, feet per second, pounds, slugs and radians unless a name says otherwise. Body axes:
// x right, y up, z forward; world axes: x east, y up, z north. Control inputs: 16384 = 100 %.

#include <cstdint>
#include <vector>

#include "simlib/core/KdVec3.h"
#include "simlib/host/HostFlightModel.h"
#include "simlib/host/HostFlightState.h"

namespace vrt {

struct ContactPoint;
struct GearState;

inline constexpr int kMaxEngines = 4;
inline constexpr int kFlightFuelTanks = 11;

// One contact point of the flight state, in flight-model order.
struct FDContactPoint {
  const ContactPoint* fmPoint = nullptr;
  GearState* gearState = nullptr;  // retractable points only; owned by `FlightData::gearStates`
  double prevAGL_ft_0008 = 0;
  double AGL_ft_0010 = 0;  // negative = penetration
  double compression_frac = 0;
  double wheelAngle_rad = 0;
  double wheelSlipAngle_rad = 0;
  KdVec3 pointVel_fps;  // surface frame: right, up, forward
  KdVec3 force;         // body axes, lbs
  double normalForce_lbs = 0;
  KdVec3 surfaceForce;  // lateral, normal, longitudinal
  int32_t broken = 0;
  // The terrain under the point as the host's physics found it in this sub-step (when the flight
  // data's `terrainChecked` is set): the library gives the point's body offset from the aircraft's
  // position, gear extension applied; the host answers the ground's height (metres), its upward
  // unit normal (east, up, north) and its kind (a host ground code).
  KdVec3 bodyOffset_ft;
  double terrainHeight_met = 0;
  double terrainNormal[3] = {0, 1, 0};
  int32_t terrainKind = 0;
};

// One engine's block.
struct EngineBlock {
  const void* fmEngine = nullptr;  // the flight model's engine entry
  int32_t wepBlocked = 0;
  int32_t running = 0;
  double throttle_frac = 0;
  double mixture_frac = 0;
  double engineSwitch = 0;
  double propSetting = 0;
  double propWash_fps = 0;
  double rpm = 0;
  double rpm_frac = 0;
  double temperatureA_R = 0;
  double temperatureB_R = 0;
  double value_1827 = 0;
  int32_t runningIndicator_183F = 0;
  double value_1847 = 0;
  int32_t value_184F = 0;
  uint8_t bytes_1853[8] = {};
  int32_t feedingTank = 0;
  int32_t startValue = 0;
  int32_t value_1883 = 0;
  double value_188B = 0;
  int32_t stepWord_16AF = 0;  // the per-engine word cleared by the step-state reset
  // Host-layout words of the engine description.
  uint8_t kindByte_0119 = 0;
  int16_t descriptionWord_014F = 0;
  // What the host's engine made of the step: the power it delivers (foot-pounds per second), its
  // thrust (pounds), its ignition and magneto switches (1 on) and its fuel-air ratio.
  double power_ftlbps = 0;
  double thrust_lbs = 0;
  int32_t ignition = 0, rightMagneto = 0, leftMagneto = 0;
  double fuelAirRatio = 0;
};

// One of the eleven fuel tanks.
struct FuelTankEntry {
  const FuelTank* tankRecord = nullptr;  // position and capacity
  double content_lbs = 0;
  int32_t flags = 0;
  int32_t tankBit = 0;
  // Drop tanks (9 and 10): nonzero once released; and a nonzero value while one is carried.
  int32_t dropTankReleased = 0;
  double dropTankCarried = 0;
};

struct HostFlightData : HostFlightState {
  // The aircraft type's flight model; the host reads it through `flightModel.View()`.
  FlightModelLink flightModel;
  uint8_t onGround = 0;
  int32_t playerHasControls = 0;
  int32_t unlimitedFuel = 0;

  // Attitude matrix (body to world, four by four) and air data.
  float bodyMatrixF[16] = {};
  double altitude_ft = 0;
  KdVec3 velRelWind_physics_ft;  // forward, right, up
  KdVec3 vel_craft_ft;           // right, up, forward
  KdVec3 prevVelWorld_fps;
  double horzSpeed_ft = 0;
  double trueAirspeed_fps = 0;
  double airspeed_kt = 0;
  double aoa_rad = 0;
  double alpha_deg = 0;
  double beta_rad = 0;
  double dynPressure_psf = 0;
  double airDensity = 0;  // slug per cubic foot
  double densityRatio = 0;
  double wingPanelTotal = 4;  // the sum of the four wing panels' intact fractions
  double rollOffFactor = 0;

  // Control inputs, the deflections the host AI control commands and the surfaces' deflections.
  int16_t elevatorTrimInput = 0, elevatorInput = 0, aileronInput = 0, rudderInput = 0;
  double cmdDeflection_2E4E = 0, cmdElevator_2E56 = 0, cmdAileronRight_2E5E = 0, cmdAileronLeft_2E66 = 0,
         cmdRudder_2E6E = 0, cmdDeflection_2E76 = 0, cmdDeflection_2E7E = 0;
  double elevator_rad = 0, aileronLeft_rad = 0, aileronRight_rad = 0, rudder_rad = 0;

  // Forces (body axes, pounds) and moments (foot-pounds).
  double sideForce = 0, liftForce = 0, dragForce = 0;
  double lift = 0, drag = 0;
  KdVec3 engineForce;
  KdVec3 totalForce;
  KdVec3 aeroMoment, totalMoment, engineMoment;

  // Accelerations, mass and inertia.
  KdVec3 curr_accel;  // body axes
  KdVec3 curr_angAcc;
  // The host's moving averages of the lengths of the two, over its last steps.
  double accel_mavg = 0, angAcc_mavg = 0;
  double mass_slug = 0;
  double roll_MOI_ft = 0, pitch_MOI_ft = 0, yaw_MOI_ft = 0, coupled_MOI_ft = 0;
  double G = 1.0;  // load factor

  // Engines, fuel tanks and contact points.
  EngineBlock engineBlock[kMaxEngines];
  FuelTankEntry fuelTanks[kFlightFuelTanks];
  std::vector<FDContactPoint> FDContactPoints_0ACF;
  // Set by a host whose physics answered the terrain under every contact point in this sub-step.
  int32_t terrainChecked = 0;
  int32_t ContactPointCount() const { return static_cast<int32_t>(FDContactPoints_0ACF.size()); }
};

}  // namespace vrt
