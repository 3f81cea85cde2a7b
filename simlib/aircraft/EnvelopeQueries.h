// What an aircraft can do right now, asked of its flight model at its current altitude, weight
// and envelope weights (refreshed once per physics step), in metres, seconds and degrees; the
// stall-danger measure of the flight data; and the position setter that places an aircraft.
#pragma once

#include "simlib/core/KdVec3.h"

namespace vrt {

class FlightData;

double Altitude_met(const FlightData& fd);
double StallSpeed_mps(const FlightData& fd);
double SlowSafeSpeed_mps(const FlightData& fd);
double SpeedAtPercent_mps(const FlightData& fd, double percent);
// The same at another altitude, at the current weight, from that altitude's envelope bands.
double SpeedAtPercentAt_mps(const FlightData& fd, double percent, double alt_met);
double FastSpeed_mps(const FlightData& fd);
bool EstimateSpeedRange(const FlightData& fd, double& maximum_mps, double& stall_mps);
double TurnRadius_met(const FlightData& fd, double factor);
double TurnDistanceIn_met(const FlightData& fd);
double TurnDistanceOut_met(const FlightData& fd);
double RollLimit_deg(const FlightData& fd);
double TurnRateFactor(const FlightData& fd);
double RateOfTurn_deg(const FlightData& fd);
double RateOfClimb_met(const FlightData& fd);
double RollRateAtControl_dps(const FlightData& fd, double aileron_pct);
double PitchRateAtControl_dps(const FlightData& fd, double elevator_pct);
double MinControlTableSpeed_mps(const FlightData& fd, double x);
// Both envelope-weight blocks for the current altitude, true airspeed and weight.
void MakeEnvelopeWeights(FlightData& fd);
double WingDamage_frac(const FlightData& fd);
// Stall danger 0..1 at a speed (m/s) and angle of attack (degrees): the larger of the speed
// danger (1 at the damaged stall speed, 0 from 1.1 times it) and the angle danger (0 at the stall
// angle / 1.25, 1 at the stall angle).
double StallDanger(const FlightData& fd, double speed_mps, double alpha_deg, double* speedDanger = nullptr,
                   double* angleDanger = nullptr);
double StallDangerNow(const FlightData& fd, double* speedDanger = nullptr, double* angleDanger = nullptr);
double StallDangerAfter(const FlightData& fd, double t, double* speedDanger = nullptr,
                        double* angleDanger = nullptr);
// Places the aircraft at (east, altitude, north) metres.
void SetPosition_met(FlightData& fd, const KdVec3& position);

}  // namespace vrt
