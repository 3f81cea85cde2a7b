// Lift and speed answers of a loaded flight model: the lift equation from the lift curve and the
// band speeds of the autopilot envelope, with estimates from the lift curve and the maximum speed
// where the autopilot document has no records.
#include <algorithm>
#include <cmath>

#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/PistonPropeller.h"

namespace vrt {

namespace {
constexpr double kMpsPerMph = 0.447040894081788;

double DynamicPressure(const FlightModel& fm, double alt_met, double speed_mps) {
  // The lift equation works in feet, pounds and square feet, while callers pass metres per second,
  // so the speed is converted before it is squared.
  double v = speed_mps * kFeetPerMetre;
  return 0.5 * fm.AirDensity(alt_met) * v * v;
}

// Returns metres per second: the stored top speed is in mph and the factor converts it. Answers
// without speed records fall back on this.
double Vmph(const FlightModel& fm) { return fm.maxSpeed_mph * kMpsPerMph; }

bool HasMinSpeedRecords(const FlightModel& fm) { return fm.envelope.minSpeedRecs[0] != nullptr; }
bool HasMaxSpeedRecords(const FlightModel& fm) {
  // Both weight classes must have their low-altitude record, because MaxSpeedFromWeights blends
  // across the two.
  return fm.envelope.maxSpeedRecs[0][0] != nullptr && fm.envelope.maxSpeedRecs[1][0] != nullptr;
}
bool HasDiveRecords(const FlightModel& fm) {
  const DiveSpeedGrid& high = fm.diveSpeedGrids[vavHighAlt - 1];
  // The emptiness test has to come first, since the first cell of an empty grid cannot be read.
  return !high.cells.IsEmpty() && high.cells[0] != nullptr;
}
}  // namespace

double FlightModel::StallSpeed_mps(double alt_met, double weight_lbs) const {
  return SpeedForLiftCoef_mps(alt_met, weight_lbs, clMax);
}

double FlightModel::SpeedForLiftCoef_mps(double alt_met, double weight_lbs, double liftCoefficient) const {
  // With 3000 lb, 180 sq ft, a coefficient of 1.5 and density 0.002377 the root is about 96.7
  // ft/s, or 29.5 m/s. Wing area and coefficient must be above 0, and the speed grows with the
  // root of the weight.
  return std::sqrt(weight_lbs / (0.5 * AirDensity(alt_met) * geometry->wing_area * liftCoefficient)) *
         kMetresPerFoot;
}

double FlightModel::LiftCoefficient(double alt_met, double lift_lbs, double speed_mps) const {
  // Divides without a test, so speed, density and wing area must not be 0. Callers that can meet a
  // standing aircraft use LiftCoefficientOrZero.
  return lift_lbs / (DynamicPressure(*this, alt_met, speed_mps) * geometry->wing_area);
}

double FlightModel::LiftCoefficientOrZero(double alt_met, double lift_lbs, double speed_mps) const {
  double qs = DynamicPressure(*this, alt_met, speed_mps) * geometry->wing_area;
  return qs > 0.0 ? lift_lbs / qs : 0.0;
}

double FlightModel::Lift_lbs(double alt_met, double speed_mps, double liftCoefficient) const {
  return DynamicPressure(*this, alt_met, speed_mps) * geometry->wing_area * liftCoefficient;
}

double FlightModel::InducedDragCoefficient(double alt_met, double lift_lbs, double speed_mps) const {
  double cl = LiftCoefficient(alt_met, lift_lbs, speed_mps);
  return cl * cl * geometry->inducedDragFactor;
}

double FlightModel::SolveLiftEqn(double alt_met, double lift_lbs, double speed_mps) const {
  double cl = LiftCoefficient(alt_met, lift_lbs, speed_mps);
  // The slope divides below, so one within 0.0001 of zero is reported as fatal. With a slope of
  // 0.1 per degree and a zero-lift angle of -2, a coefficient of 0.5 gives 3 degrees.
  if (NearlyEqual(liftSlope_perDeg, 0.0, 0.0001))
    MissionLog().Exception("FlightModel::SolveLiftEqn: liftSlope_perDeg==0");
  return cl / liftSlope_perDeg + zeroLiftAlpha_deg;
}

double FlightModel::AlphaForLiftCoefficient_deg(double liftCoefficient) const {
  // A straight line from the zero-lift angle at 0 to the stall angle at clMax, held at both ends.
  // With clMax 1.5 and angles of -2 and 16 degrees, 0.75 gives 7. Unlike SolveLiftEqn it never
  // passes the stall angle.
  return InterpClamped(liftCoefficient, 0.0, clMax, zeroLiftAlpha_deg, stallAlpha_deg);
}

double FlightModel::PowerAltitudeFactor(double alt_met) const {
  return PistonPowerAltitudeFactor(turbocharged != 0, critical_altitude, alt_met);
}

double FlightModel::PowerAltitudeFactorLinear(double alt_met) const {
  double h = alt_met;
  if (turbocharged != 0) {
    // A turbocharged engine loses nothing up to its critical altitude, which is kept in feet. At
    // 5048 m with a critical altitude of 10000 ft, 2000 m count and the factor is 0.968.
    h = alt_met - critical_altitude * kMetresPerFoot;
    if (h <= 0.0) h = 0.0;
  }
  return 1.0 - 0.000016 * h;
}

double FlightModel::SpeedAltitudeFactor(double alt_met) const {
  // The power needed against drag grows with the cube of speed, so a power factor of 0.512 lowers
  // the top speed to 0.8 of its value.
  return std::cbrt(PowerAltitudeFactor(alt_met));
}

bool FlightModel::EstimateSpeedRange(double alt_met, double weight_lbs, double& maximum_mps,
                                     double& stall_mps) const {
  stall_mps = StallSpeed_mps(alt_met, weight_lbs);
  maximum_mps = SpeedAltitudeFactor(alt_met) * maxSpeed_mph * kMpsPerMph;
  // True means a narrow range, with the top speed below twice the stall speed.
  // EstimateSlowSpeed_mps then cannot add the usual margin and goes by the range instead.
  return 2.0 * stall_mps > maximum_mps;
}

double FlightModel::EstimateSlowSpeed_mps(double alt_met, double weight_lbs) const {
  if (isAirship) return 0.0;
  double maximum = 0.0;
  double stall = 0.0;
  // With stall 30 and maximum 50 the slow speed is 36 and not 1.3 x 30 = 39. With stall 20 the
  // range is wide enough and the plain margin gives 26.
  if (EstimateSpeedRange(alt_met, weight_lbs, maximum, stall)) return stall + 0.3 * (maximum - stall);
  return 1.3 * stall;
}

double FlightModel::EstimateSpeedAtPercent_mps(double percent, double alt_met, double weight_lbs,
                                               const EnvelopeWeights& /*w*/) const {
  double s = 1.3 * StallSpeed_mps(alt_met, weight_lbs);
  double m = MaxSpeed_mps(alt_met, weight_lbs);
  // High up or heavily loaded, the slow end can reach the maximum. There is no range left then,
  // and every percentage gives the slow speed.
  if (s >= m) return s;
  return InterpClamped(percent, 0.0, 100.0, s, m);
}

double FlightModel::EstimateSpeedAtPercentWithWeights(double percent, double alt_met,
                                                      double weight_lbs) const {
  EnvelopeWeights w;
  MakeBandWeights(w, alt_met, weight_lbs);
  return EstimateSpeedAtPercent_mps(percent, alt_met, weight_lbs, w);
}

double FlightModel::MinSpeedFromWeights(double alt_met, double weight_lbs, const EnvelopeWeights& w) const {
  if (!HasMinSpeedRecords(*this)) return EstimateSlowSpeed_mps(alt_met, weight_lbs);
  double sum = 0.0;
  // The records differ by altitude band alone, so weight_lbs matters just for the estimate used
  // when there are none.
  for (int a = vavLowAlt; a <= vavHighAlt; ++a)
    if (const MinSpeedRecord* r = envelope.minSpeedRecs[a - 1]) sum += r->minSpeed_met * AltitudeWeight(w, a);
  return sum;
}

double FlightModel::MinSpeed_mps(double alt_met, double weight_lbs) const {
  if (!HasMinSpeedRecords(*this)) return EstimateSlowSpeed_mps(alt_met, weight_lbs);
  EnvelopeWeights w;
  MakeBandWeights(w, alt_met, 0.0);
  return MinSpeedFromWeights(alt_met, weight_lbs, w);
}

double FlightModel::MaxSpeedFromWeights(const EnvelopeWeights& w) const {
  if (!HasMaxSpeedRecords(*this)) return Vmph(*this);
  double sum = 0.0;
  // Blends over two weight classes and three altitude bands, each record by the product of its two
  // weights. w must therefore come from MakeBandWeights with the real weight, not with 0 as for
  // the minimum speed.
  for (int c = vavLightWt; c <= vavHeavyWt; ++c)
    for (int a = vavLowAlt; a <= vavHighAlt; ++a)
      if (const MaxSpeedRecord* r = envelope.maxSpeedRecs[c - 1][a - 1])
        sum += r->maxSpeed_met * AltitudeWeight(w, a) * WeightClassWeight(w, c);
  return sum;
}

double FlightModel::MaxSpeed_mps(double alt_met, double weight_lbs) const {
  if (!HasMaxSpeedRecords(*this)) return Vmph(*this);
  EnvelopeWeights w;
  MakeBandWeights(w, alt_met, weight_lbs);
  return MaxSpeedFromWeights(w);
}

double FlightModel::SlowSpeedFromWeights(double alt_met, double weight_lbs, const EnvelopeWeights& w) const {
  // An airship can stand still, so its slow speed is 0 before any record is looked at; a trainer
  // drone is treated like an aeroplane.
  if (isAirship && !isTrainerDrone) return 0.0;
  if (HasMinSpeedRecords(*this)) return MinSpeedFromWeights(alt_met, weight_lbs, w);
  return EstimateSlowSpeed_mps(alt_met, weight_lbs);
}

double FlightModel::SlowSpeed_mps(double alt_met, double weight_lbs) const {
  if (isAirship && !isTrainerDrone) return 0.0;
  if (!HasMinSpeedRecords(*this)) return EstimateSlowSpeed_mps(alt_met, weight_lbs);
  EnvelopeWeights w;
  MakeBandWeights(w, alt_met, weight_lbs);
  return SlowSpeedFromWeights(alt_met, weight_lbs, w);
}

double FlightModel::FastSpeedFromWeights(double alt_met, double weight_lbs, const EnvelopeWeights& w) const {
  if (!HasMaxSpeedRecords(*this) || !HasMinSpeedRecords(*this)) return Vmph(*this);
  double slow = 0.0, fast = 0.0;
  // Goes through the shared function, so that the fast speed is raised to the minimum speed here
  // just as it is for the percentages.
  SlowAndFastFromWeights(alt_met, weight_lbs, w, slow, fast);
  return fast;
}

void FlightModel::SlowAndFastFromWeights(double alt_met, double weight_lbs, const EnvelopeWeights& w,
                                         double& slow_mps, double& fast_mps) const {
  const bool noSlowSpeed = isAirship && !isTrainerDrone;
  if (!HasMinSpeedRecords(*this)) {
    slow_mps = noSlowSpeed ? 0.0 : EstimateSlowSpeed_mps(alt_met, weight_lbs);
    fast_mps = Vmph(*this);
    return;
  }
  // With the records the slow speed is the minimum speed, and the fast speed is at least both.
  const double minimum = MinSpeedFromWeights(alt_met, weight_lbs, w);
  slow_mps = noSlowSpeed ? 0.0 : minimum;
  // Records of different kinds can cross, so the fast speed is lifted to the minimum where needed.
  // For an airship the slow speed is 0, yet a minimum of 10 and a maximum record of 8 still give
  // 10.
  fast_mps =
      HasMaxSpeedRecords(*this) ? std::max(std::max(slow_mps, minimum), MaxSpeedFromWeights(w)) : Vmph(*this);
}

double FlightModel::SpeedAtPercentBetween(double percent, double slow_mps, double fast_mps) {
  if (percent <= 100.0) return InterpClamped(percent, 0.0, 100.0, slow_mps, fast_mps);
  // Carries the same line on past 100 percent, up to 1000. With slow 40 and fast 100 the end point
  // is 640, so 150 percent gives 130. Percentages below 0 take the branch above and stay at the
  // slow speed.
  return InterpClamped(percent, 0.0, 1000.0, slow_mps, fast_mps + 9.0 * (fast_mps - slow_mps));
}

double FlightModel::FastSpeed_mps(double alt_met, double weight_lbs) const {
  if (!HasMaxSpeedRecords(*this) || !HasMinSpeedRecords(*this)) return Vmph(*this);
  EnvelopeWeights w;
  MakeBandWeights(w, alt_met, weight_lbs);
  return FastSpeedFromWeights(alt_met, weight_lbs, w);
}

double FlightModel::SpeedAtPercentFromWeights(double percent, double alt_met, double weight_lbs,
                                              const EnvelopeWeights& w) const {
  double s = 0.0, f = 0.0;
  // Both ends come from one call, so the minimum-speed records are blended once and the two ends
  // cannot disagree.
  SlowAndFastFromWeights(alt_met, weight_lbs, w, s, f);
  return SpeedAtPercentBetween(percent, s, f);
}

double FlightModel::SpeedAtPercent_mps(double percent, double alt_met, double weight_lbs) const {
  EnvelopeWeights w;
  MakeBandWeights(w, alt_met, weight_lbs);
  return SpeedAtPercentFromWeights(percent, alt_met, weight_lbs, w);
}

double FlightModel::DiveSpeedFromWeights(double throttle_pct, double pitch_deg,
                                         const EnvelopeWeights& w) const {
  const double fallback = 1.25 * Vmph(*this);
  if (!HasDiveRecords(*this)) return fallback;
  // A cell without a record (no band trained that throttle and pitch) counts as the fallback.
  auto dive = [&](const DiveSpeedGrid& grid, int row, int column) {
    const DiveSpeedRecord* r = grid.At(row, column);
    return r ? r->diveSpeed_met : fallback;
  };
  double sum = 0.0;
  for (int a = vavLowAlt; a <= vavHighAlt; ++a) {
    const DiveSpeedGrid& grid = diveSpeedGrids[a - 1];
    // Throttle below 50 takes row 0, from 50 row 1 and at 100 row 2, held to the rows the grid
    // has. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow, when a grid has no rows.
    int row = std::clamp(static_cast<int>(throttle_pct / 50.0), 0, std::max(grid.rowCount - 1, 0));
    double value;
    if (pitch_deg > 15.0) {
      // Columns 0 to 3 stand for 15, 30, 45 and 60 degrees. A pitch of 40 takes column 1 and h =
      // 10 / 15, so two thirds of the value comes from the 45-degree column. Beyond 60 degrees h
      // stays at 1.
      int lower = pitch_deg > 45.0 ? 2 : pitch_deg > 30.0 ? 1 : 0;
      double h = InterpClamped(pitch_deg, 15.0 * (lower + 1), 15.0 * (lower + 2), 0.0, 1.0);
      value = (1.0 - h) * dive(grid, row, lower) + h * dive(grid, row, lower + 1);
    } else {
      double h = InterpClamped(pitch_deg, 0.0, 15.0, 0.0, 1.0);
      // Below 15 degrees the speed runs from the level maximum of the heavy class to the first
      // dive column: 7.5 degrees is their mean. A pitch of 0 or less gives the level speed.
      const MaxSpeedRecord* heavy = envelope.maxSpeedRecs[vavHeavyWt - 1][a - 1];
      double level = heavy ? heavy->maxSpeed_met : Vmph(*this);
      value = (1.0 - h) * level + h * dive(grid, row, 0);
    }
    sum += AltitudeWeight(w, a) * value;
  }
  return sum;
}

double FlightModel::DiveSpeed_mps(double alt_met, double throttle_pct, double pitch_deg) const {
  if (!HasDiveRecords(*this)) return 1.25 * Vmph(*this);
  EnvelopeWeights w;
  MakeBandWeights(w, alt_met, 0.0);
  return DiveSpeedFromWeights(throttle_pct, pitch_deg, w);
}

// The dive words ask for full throttle and take no account of weight_lbs. An unknown word is
// fatal; no value is returned after the report, so it relies on Exception not coming back.
double FlightModel::VavSpeedToValue(int speedWord, double alt_met, double weight_lbs) const {
  switch (speedWord) {
    case vavSlowSpeed:
      return SlowSpeed_mps(alt_met, weight_lbs);
    case vavMidSpeed:
      return SpeedAtPercent_mps(50.0, alt_met, weight_lbs);
    case vavFastSpeed:
      return FastSpeed_mps(alt_met, weight_lbs);
    case vavDive15Speed:
      return DiveSpeed_mps(alt_met, 100.0, 15.0);
    case vavDive30Speed:
      return DiveSpeed_mps(alt_met, 100.0, 30.0);
    case vavDive45Speed:
      return DiveSpeed_mps(alt_met, 100.0, 45.0);
    default:
      MissionLog().Exception("FlightModel::VavSpeedToValue: invalid speedWord " +
                             KdString(speedWord, "0x%08X"));
  }
}

// The angles must match those that VavSpeedToValue passes for the same words, so a change to one
// belongs in both.
double FlightModel::VavSpeedToDivePitch(int speedWord) const {
  switch (speedWord) {
    case vavSlowSpeed:
    case vavMidSpeed:
    case vavFastSpeed:
      return 0.0;
    case vavDive15Speed:
      return 15.0;
    case vavDive30Speed:
      return 30.0;
    case vavDive45Speed:
      return 45.0;
    default:
      MissionLog().Exception("FlightModel::VavSpeedToDivePitch: invalid speedWord " +
                             KdString(speedWord, "0x%08X"));
  }
}

double FlightModel::FindMaxSafeDive_deg(bool warn) const {
  // Tries 45, 30 and 15 degrees, steepest first, in the low band at zero throttle. The first
  // record found that is not marked oob decides, and its own pitch_deg is returned, not the
  // loop's. No such record leads to 15 degrees.
  for (double pitch = 45.0; pitch > 0.0; pitch -= 15.0) {
    const DiveSpeedRecord* r = autopilotSettings->FindDiveSpeedRecord(vavLowAlt, 0.0, pitch, true);
    if (r && !r->oob.IsTrue()) return r->pitch_deg;
  }
  if (warn)
    MissionLog().Warning(autopilotSettings->aircraftName +
                         ": FindMaxSafeDive_deg has no data. Using 15 degrees");
  return 15.0;
}

}  // namespace vrt
