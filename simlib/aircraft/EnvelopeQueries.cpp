// Performance envelope queries and the position setter of the flight data.
#include "simlib/aircraft/EnvelopeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/WorldPos.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt {

namespace {
constexpr double kMetresPerDegreeLatitude = 111130.555555555;
constexpr double kMetresPerDegreeLongitude = 74360.8573360513;
constexpr double kDegToRad = std::numbers::pi / 180.0;

int64_t ToFixed(double value) {
  double v = value * kFixedPerMetre;
  if (!(v > -9.2e18 && v < 9.2e18)) return 0;
  return static_cast<int64_t>(v);
}
}  // namespace

double Altitude_met(const FlightData& fd) { return fd.posAlt_fx / kFixedPerMetre; }

double StallSpeed_mps(const FlightData& fd) {
  return fd.flightModel->StallSpeed_mps(Altitude_met(fd), fd.currWeight_lbs);
}

double SlowSafeSpeed_mps(const FlightData& fd) {
  const FlightModel& fm = *fd.flightModel;
  if (fm.isAirship) return 0.0;
  return fm.SlowSpeedFromWeights(Altitude_met(fd), fd.currWeight_lbs, fd.envWeights);
}

double SpeedAtPercent_mps(const FlightData& fd, double percent) {
  return fd.flightModel->SpeedAtPercentFromWeights(percent, Altitude_met(fd), fd.currWeight_lbs,
                                                   fd.envWeights);
}

double SpeedAtPercentAt_mps(const FlightData& fd, double percent, double alt_met) {
  return fd.flightModel->SpeedAtPercent_mps(percent, alt_met, fd.currWeight_lbs);
}

double FastSpeed_mps(const FlightData& fd) {
  return fd.flightModel->FastSpeedFromWeights(Altitude_met(fd), fd.currWeight_lbs, fd.envWeights);
}

bool EstimateSpeedRange(const FlightData& fd, double& maximum_mps, double& stall_mps) {
  return fd.flightModel->EstimateSpeedRange(Altitude_met(fd), fd.currWeight_lbs, maximum_mps, stall_mps);
}

double TurnRadius_met(const FlightData& fd, double factor) {
  return fd.flightModel->TurnRadius180FromWeights(fd.envWeights, factor);
}
double TurnDistanceIn_met(const FlightData& fd) {
  return fd.flightModel->TurnDistanceInFromWeights(fd.envWeights);
}
double TurnDistanceOut_met(const FlightData& fd) {
  return fd.flightModel->TurnDistanceOutFromWeights(fd.envWeights);
}
double RollLimit_deg(const FlightData& fd) {
  return fd.flightModel->RollLimitFromWeights_deg(fd.envWeightsDive);
}
double TurnRateFactor(const FlightData& fd) {
  return fd.flightModel->TurnRateFactorFromWeights(fd.envWeightsDive);
}
double RateOfTurn_deg(const FlightData& fd) {
  return fd.flightModel->RateOfTurnFromWeights_deg(fd.envWeightsDive);
}
double RateOfClimb_met(const FlightData& fd) {
  return fd.flightModel->RateOfClimbFromWeights_met(fd.envWeights);
}

double RollRateAtControl_dps(const FlightData& fd, double aileron_pct) {
  return fd.flightModel->RollRateAtDeflection_deg(fd.envWeights, aileron_pct);
}

double PitchRateAtControl_dps(const FlightData& fd, double elevator_pct) {
  return fd.flightModel->PitchRateAtDeflection_deg(fd.envWeights, Clamp(-100.0, 100.0, elevator_pct));
}

double MinControlTableSpeed_mps(const FlightData& fd, double x) {
  return fd.flightModel->MinControlTableSpeed_mps(Altitude_met(fd), x);
}

void MakeEnvelopeWeights(FlightData& fd) {
  fd.flightModel->MakeEnvelopeWeightsWithDive(fd.envWeights, fd.envWeightsDive, Altitude_met(fd),
                                              fd.trueAirspeed_fps * kMetresPerFoot, fd.currWeight_lbs);
}

double WingDamage_frac(const FlightData& fd) {
  if (!HasDamageData(fd)) return 0.0;
  return 0.1 * SystemDamage_frac(fd, kSysLeftWingTip) + 0.4 * SystemDamage_frac(fd, kSysLeftWing) +
         0.4 * SystemDamage_frac(fd, kSysRightWing) + 0.1 * SystemDamage_frac(fd, kSysRightWingTip);
}

double StallDanger(const FlightData& fd, double speed_mps, double alpha_deg, double* speedDanger,
                   double* angleDanger) {
  const FlightModel& fm = *fd.flightModel;
  const double rho = fm.AirDensity(Altitude_met(fd));
  const double w = WingDamage_frac(fd);
  const double lift = 0.5 * rho * (fm.geometry ? fm.geometry->wing_area : 0.0) * fm.clMax * (1.0 - w);
  // Wings with no lift left stall at any speed.
  const double vs = lift > 0.0 ? std::sqrt(fd.currWeight_lbs / lift) * kMetresPerFoot
                               : std::numeric_limits<double>::infinity();
  double speed;
  if (std::isinf(vs))
    speed = 1.0;
  else
    speed = InterpClamped(speed_mps, 1.1 * vs, vs, 0.0, 1.0);
  const double amax = fm.stallAlpha_deg;
  const double angle = InterpClamped(alpha_deg, amax / 1.25, amax, 0.0, 1.0);
  if (speedDanger) *speedDanger = speed;
  if (angleDanger) *angleDanger = angle;
  return angle > speed ? angle : speed;
}

double StallDangerNow(const FlightData& fd, double* speedDanger, double* angleDanger) {
  return StallDanger(fd, fd.trueAirspeed_fps * kMetresPerFoot, fd.alpha_deg, speedDanger, angleDanger);
}

double StallDangerAfter(const FlightData& fd, double t, double* speedDanger, double* angleDanger) {
  const double speed = fd.trueAirspeed_fps * kMetresPerFoot + fd.autopilotSet.apAccel_mps2 * t;
  const double alpha = fd.alpha_deg + fd.alphaRate * 180.0 / std::numbers::pi * t;
  return StallDanger(fd, speed, alpha, speedDanger, angleDanger);
}

void SetPosition_met(FlightData& fd, const KdVec3& position) {
  fd.posEast_fx = ToFixed(position.x * kLongitudeUnitsPerMetre);
  fd.posNorth_fx = ToFixed(position.z);
  fd.posAlt_fx = ToFixed(position.y);
  const double latitude = Clamp(-89.5, 89.5, position.z / kMetresPerDegreeLatitude);
  fd.latitude_rad = latitude * kDegToRad;
  fd.longitude_rad = position.x / kMetresPerDegreeLongitude * kDegToRad;
  fd.altitude_ft = std::min(position.y * kFeetPerMetre, 100000.0);
}

void FlightData::SetPosition_met(const KdVec3& position_met) { vrt::SetPosition_met(*this, position_met); }

}  // namespace vrt
