// VED3's flight model: the host's plane-physics routines that the library's physics step calls,
// as a compact rigid body driven by the values of the aircraft type's flight model (lift curve,
// drag, stability and control coefficients, engine power and propeller, mass and inertia).
//
// It reads and writes only the flight data's named members and the flight model's loaded
// values, never the library's code: VED3 loads the library at run time.
#pragma once

namespace vrt {
class FlightData;
class FlightModel;
}  // namespace vrt

namespace drav::host {

// Deflections (radians) the computer pilot's control inputs command.
void FlightAIControl(vrt::FlightData& fd, double dt);
// Stage 0: the player's deflections; stage 1: lift, drag and side force; stage 2: the
// aerodynamic moments; the others add nothing.
void FlightAeroStage(vrt::FlightData& fd, int stage);
// Thrust, propeller wash, engine speed and fuel burn over dt.
void FlightEngine(vrt::FlightData& fd, double dt);
// Thrust of one engine at a throttle 0..1, density (slug per cubic foot), altitude (metres, for
// the engine's power lapse) and true airspeed.
double PropellerThrust_lbs(const vrt::FlightModel& fm, double density, double alt_met, double speed_fps,
                           double throttle);
// Body and world accelerations and angular accelerations from the total force and moment.
void FlightAccelerations(vrt::FlightData& fd);
// Phase 1: velocities and rates over h; phase 2: position.
void FlightIntegrate(vrt::FlightData& fd, int phase, double h);
// The host's own fuel loading: every tank (the drop tanks only when asked) to the fraction of its
// capacity.
void FlightFuelLoad(vrt::FlightData& fd, double fraction, int dropTanks);
// End of a step: the indicated airspeed.
void FlightStepEnd(vrt::FlightData& fd);
// The host's share of the contact step, by routine code: for a touching point (routine B) the
// angle between its rolling direction and its velocity over the surface, which the lateral
// friction is read with.
void FlightContactRoutine(vrt::FlightData& fd, int routine, int point);

}  // namespace drav::host
