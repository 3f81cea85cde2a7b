// VED3's flight model: the host's plane-physics routines that the library's physics step calls,
// as a compact rigid body driven by the values of the aircraft type's flight model (lift curve,
// drag, stability and control coefficients, engine power and propeller, mass and inertia).
//
// It reads and writes only the flight data's named members (`HostFlightData`) and the flight
// model's loaded values (`HostFlightModel`), never the library's code: VED3 loads the library at
// run time.
#pragma once

#include "host/HostWorld.h"
#include "simlib/host/HostFlightData.h"

namespace drav::host {

// Deflections (radians) the computer pilot's control inputs command.
void FlightAIControl(vrt::HostFlightData& fd, double dt);
// Stage 0: the player's deflections; stage 1: lift, drag and side force; stage 2: the
// aerodynamic moments; the others add nothing.
void FlightAeroStage(vrt::HostFlightData& fd, int stage);
// Thrust, propeller wash, engine speed and fuel burn over dt.
void FlightEngine(vrt::HostFlightData& fd, double dt);
// The player's engine start: code 0 sets every engine with fuel idling at once; any other code
// (a start broken off) leaves the engines as they are.
void FlightEngineStart(vrt::HostFlightData& fd, int code);
// Thrust of one engine at a throttle 0..1, density (slug per cubic foot), altitude (metres, for
// the engine's power lapse) and true airspeed.
double PropellerThrust_lbs(const vrt::HostFlightModel& fm, double density, double alt_met, double speed_fps,
                           double throttle);
// Body and world accelerations and angular accelerations from the total force and moment.
void FlightAccelerations(vrt::HostFlightData& fd);
// Phase 1: velocities and rates over h; phase 2: position.
void FlightIntegrate(vrt::HostFlightData& fd, int phase, double h);
// The host's own fuel loading: every tank (the drop tanks only when asked) to the fraction of its
// capacity.
void FlightFuelLoad(vrt::HostFlightData& fd, double fraction, int dropTanks);
// End of a step: the indicated airspeed.
void FlightStepEnd(vrt::HostFlightData& fd);
// The host's share of the contact step, by routine code: for a touching point (routine B) the
// angle between its rolling direction and its velocity over the surface, which the lateral
// friction is read with.
void FlightContactRoutine(vrt::HostFlightData& fd, int routine, int point);
// The host's terrain check of a sub-step: the ground under every contact point (its height, normal
// and kind) written into the point, and the flight data marked as checked. The answer is how deep
// the deepest point lies inside the ground (metres, 0 when none does), where (east, north) it lies.
struct TerrainCheck {
  double depth_met = 0.0, east = 0.0, north = 0.0;
};
TerrainCheck CheckContactTerrain(vrt::HostFlightData& fd, const HostWorld& world);

}  // namespace drav::host
