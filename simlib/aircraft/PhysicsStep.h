// The physics step of an aircraft's flight data, once per world step: 2 or 4 sub-steps of the
// library's own stages (atmosphere, wind, air data, engines, kinematics, force and moment sums,
// attitude) interleaved with the host's flight-model routines, then the attitude, rates and
// acceleration the autopilot loops read. A step that leaves a state that is not a number is
// caught: the aircraft is put back where it was, logged and taken out of the fight.
#pragma once

namespace vrt {

class FlightData;

// Stages of the step that other parts of the library supply (contacts, damage, mass
// properties, the player's controls, the crash tape). A stage left null is skipped; the ground
// gate then lets every step run.
struct FlightStepStages {
  bool (*updateGroundContact)(FlightData& fd, double dt) = nullptr;
  void (*calcMassProperties)(FlightData& fd) = nullptr;
  void (*hostControlUpdates)(FlightData& fd) = nullptr;
  void (*playerInputsAirship)(FlightData& fd) = nullptr;
  void (*stepContacts)(FlightData& fd, double h) = nullptr;
  bool (*checkAtRest)(FlightData& fd) = nullptr;
  void (*checkStressDamage)(FlightData& fd, double dt) = nullptr;
  void (*checkWaterDitching)(FlightData& fd, double dt) = nullptr;
  void (*calcCollisionDamageOnSurface)(FlightData& fd) = nullptr;
  // One row of the crash tape for the aircraft of the record, with its label.
  void (*crashTapeRow)(FlightData& fd, const char* label) = nullptr;
  // The aircraft whose step left an invalid state leaves the fight.
  void (*takeOutOfFight)(FlightData& fd) = nullptr;
};
FlightStepStages& TheFlightStepStages();

// The whole step over dt seconds (the plane object's update).
void PhysPlaneUpdate(FlightData& fd, double dt);
// The two step bodies.
void StepAeroplane(FlightData& fd, double dt);
void StepAirship(FlightData& fd, double dt);
// An airship's air angles, and its buoyancy, hull forces and moments (the twelve terms).
void CalcAirshipAngles(FlightData& fd);
void AirshipForcesAndMoments(FlightData& fd);
// Number of sub-steps this step takes: 2 or 4.
int ChooseSubSteps(const FlightData& fd);
// Total force and moment of an aeroplane sub-step.
void SumForcesAndMoments(FlightData& fd, double h);
// Every value of the state that the step integrates is a finite number and the speed is below
// any that an aircraft can reach.
bool FlightStateIsSound(const FlightData& fd);
inline constexpr double kMaxSoundSpeed_fps = 6000.0;

// The world-axis acceleration limit the step clamps to, feet per second squared.
inline constexpr double kMaxWorldAccel_fps2 = 216.7;

}  // namespace vrt
