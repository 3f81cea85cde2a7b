// Attitude, air angles and stall warning of an aeroplane's flight data: the quaternion attitude
// with its single-precision matrix and Euler angles, the body and world transforms, the angle of
// attack and sideslip with their rates, the player's stall warning and the roll-off tendency
// near the stall.
#pragma once

#include <cstdint>

#include "simlib/core/KdVec3.h"

namespace vrt {

class FlightData;

// Air angles, their sines, cosines and 16-bit copies, the angle rates and the lift effect.
void UpdateKinematics(FlightData& fd);
void UpdateAngleRates(FlightData& fd);
// Sets the attitude from pitch (positive nose down), bank and heading in degrees.
void SetAttitude_deg(FlightData& fd, double pitch, double bank, double heading);
// `bodyMatrixF` from `quat`.
void QuatToMatrix(FlightData& fd);
// Body (x right, y up, z forward) to world (x east, y up, z north) through a matrix of rows
// north, east, up and columns forward, right, up, and back.
KdVec3 TransformToBody(const KdVec3& in, const float* m);
KdVec3 TransformToWorld(const KdVec3& in, const float* m);
// One trapezoidal quaternion step over dt, then the matrix, world velocity and Euler angles.
void IntegrateAttitude(FlightData& fd, double dt);
void UpdateEulerTrig(FlightData& fd);
// The stall warning of the player's aircraft, then the smoothed roll-off factor.
void UpdateStallWarning(FlightData& fd);
void UpdateRollOff(FlightData& fd);
// Cosine of the bank times the angle of attack predicted t seconds ahead, degrees.
double PredictedControlAngle(const FlightData& fd, double t);

// Radians to the host's 32-bit and 16-bit angle words (truncated toward zero).
uint32_t Angle32(double radians);
int16_t Angle16(double radians);

}  // namespace vrt
