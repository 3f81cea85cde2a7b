// The piston engine and fixed-pitch propeller as one working pair, shared by the performance
// queries of the flight model and by the stand-in host's thrust, so that both answer alike:
//
// - The propeller turns at the engine's rpm divided by `gear_reduction_ratio` (engine turns per
//   propeller turn); its efficiency and power tables are built and read at that speed.
// - At full throttle the engine gives its rated power at rated rpm times the density ratio to the
//   power `PowerLapseExponent` of the altitude (a supercharged one: `PistonPowerAltitudeFactor`),
//   and its power falls with its rpm (constant torque).
// - The rpm settles where the engine's power meets the power the propeller absorbs (its power
//   table): a fixed-pitch propeller holds the engine below its rated rpm at low forward speed.
// - Below the type's maximum speed the propeller's thrust power falls towards
//   `ClimbEfficiencyAt` the altitude of the table's figure (slip of a fixed pitch at climbing
//   speed). The loader takes that share and the power lapse from the type's own figures at height.
// - Thrust is the thrust power over the speed, bounded by momentum theory at low speed.
//
// Header-only and on the host's view of the flight model: the host's flight model reads the
// values without calling the library. Both sides pass their own two-dimensional table look-up.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simlib/core/UnitConstants.h"
#include "simlib/host/HostFlightModel.h"

namespace vrt {

// Share of the rated power a piston engine gives at an altitude (metres); a supercharged engine
// keeps its full power up to its critical altitude.
inline double PistonPowerAltitudeFactor(bool turbocharged, double criticalAltitude_ft, double alt_met) {
  double h = alt_met;
  if (turbocharged) h = std::max(alt_met - criticalAltitude_ft * kMetresPerFoot, 0.0);
  return 1.0 - 0.00013639 * h + 6.40782e-9 * h * h;
}

// A knot table's value at an altitude (metres): linear between its knots and held beyond them.
inline double KnotTableAt(const XYPair* k, int32_t count, double alt_met) {
  const int n = std::clamp<int>(count, 1, HostFlightModel::kPowerLapseKnots);
  if (alt_met <= k[0].x) return k[0].y;
  for (int i = 1; i < n; ++i)
    if (alt_met <= k[i].x)
      return k[i].x > k[i - 1].x
                 ? k[i - 1].y + (k[i].y - k[i - 1].y) * (alt_met - k[i - 1].x) / (k[i].x - k[i - 1].x)
                 : k[i].y;
  return k[n - 1].y;
}

// The exponent of the density ratio that an unsupercharged engine's full-throttle power goes with
// at an altitude (metres).
inline double PowerLapseExponent(const HostFlightModel& fm, double alt_met) {
  if (fm.powerLapseKnotCount <= 0) return fm.enginePowerLapse_exp;
  return KnotTableAt(fm.powerLapse_byAlt, fm.powerLapseKnotCount, alt_met);
}

// The share of the propeller table's thrust power left at low speed at an altitude (metres).
inline double ClimbEfficiencyAt(const HostFlightModel& fm, double alt_met) {
  if (fm.climbEfficiencyKnotCount <= 0) return fm.propClimbEfficiency_frac;
  return KnotTableAt(fm.climbEfficiency_byAlt, fm.climbEfficiencyKnotCount, alt_met);
}

// The propeller's rpm at an engine rpm.
inline double PropellerRpm(const HostFlightModel& fm, double engineRpm) {
  const double g = fm.gear_reduction_ratio;
  return std::isfinite(g) && g > 0.0 ? engineRpm / g : engineRpm;
}

struct PropellerOutput {
  double rpm_frac = 0.0;  // engine rpm over rated rpm
  double power_hp = 0.0;  // engine power delivered to the propeller
  double advanceRatio = 0.0;
  double efficiency = 0.0;  // thrust power over engine power
  double thrust_lbs = 0.0;
};

// One engine at a throttle (0..1), air density (slug per cubic foot), altitude (metres, for the
// power lapse) and true airspeed (metres per second). `lookup(table, advanceRatio, bladeAngle)`
// reads a propeller table.
template <class Lookup>
PropellerOutput PistonPropeller(const HostFlightModel& fm, double density, double alt_met, double speed_mps,
                                double throttle, Lookup lookup) {
  PropellerOutput out;
  const auto usable = [](double v) { return std::isfinite(v) && v > 0.0; };
  const double rho = usable(density) ? density : 0.0023769;
  const double V = std::max(std::isfinite(speed_mps) ? speed_mps : 0.0, 0.0);
  const double diameter_ft = usable(fm.propeller_diameter) ? fm.propeller_diameter : 8.0;
  const double ratedRpm = usable(fm.max_rated_rpm) ? fm.max_rated_rpm : 2000.0;
  const double ratedPropRps = PropellerRpm(fm, ratedRpm) / 60.0;
  // A supercharged engine keeps its power to its critical altitude; an unsupercharged one loses it
  // with the density as the type's own climb figures say (`enginePowerLapse_exp`).
  const double sigma = std::min(rho / 0.0023769, 2.0);
  const double lapse = fm.turbocharged != 0
                           ? std::max(PistonPowerAltitudeFactor(true, fm.critical_altitude, alt_met), 0.0)
                           : std::pow(sigma, PowerLapseExponent(fm, alt_met));
  const double fullPower = std::max(fm.max_rated_hp, 0.0) * lapse * std::clamp(throttle, 0.0, 1.0);
  const auto advance = [&](double rpmFrac) {
    return V / std::max(ratedPropRps * rpmFrac * diameter_ft * kMetresPerFoot, 1e-6);
  };

  // The rpm where the engine's power meets the propeller's: x^2 = P / (Cp rho n^3 D^5) at rated n.
  double x = 1.0;
  const bool powerTable = fm.propPowerTable.rows >= 2 && fm.propPowerTable.columns >= 2;
  if (powerTable && fullPower > 0.0) {
    const double absorbedAtRated =
        rho * ratedPropRps * ratedPropRps * ratedPropRps * std::pow(diameter_ft, 5) / 550.0;
    for (int i = 0; i < 6; ++i) {
      const double cp = lookup(fm.propPowerTable, advance(x), fm.fixed_pitch_beta);
      const double wanted = cp > 0.0 ? std::sqrt(fullPower / (cp * absorbedAtRated)) : 1.2;
      x = std::clamp(0.5 * (x + wanted), 0.3, 1.2);
    }
  }
  out.rpm_frac = fullPower > 0.0 ? x : 0.0;
  out.power_hp = fullPower * x;
  out.advanceRatio = advance(x);

  const bool efficiencyTable = fm.propEfficiencyTable.rows >= 2 && fm.propEfficiencyTable.columns >= 2;
  double eta = efficiencyTable ? lookup(fm.propEfficiencyTable, out.advanceRatio, fm.fixed_pitch_beta)
                               : (usable(fm.propEfficiency) ? fm.propEfficiency : 0.7);
  eta = std::clamp(eta, 0.0, 0.9);
  const double climb = ClimbEfficiencyAt(fm, alt_met);
  const double vMax = fm.maxSpeed_mph * 0.447040894081788;
  if (climb > 0.0 && climb < 1.0 && usable(vMax)) {
    const double share = std::min(V / vMax, 1.0);
    eta *= climb + (1.0 - climb) * share * share;
  }
  out.efficiency = eta;

  const double power_ftlbs = out.power_hp * 550.0;
  const double disc = std::numbers::pi * diameter_ft * diameter_ft / 4.0;
  // Momentum theory with a figure of merit of 0.75 bounds the thrust at low speed.
  const double staticThrust = 0.75 * std::cbrt(2.0 * rho * disc * power_ftlbs * power_ftlbs);
  const double V_fps = V * kFeetPerMetre;
  out.thrust_lbs = std::min(V_fps > 1.0 ? eta * power_ftlbs / V_fps : staticThrust, staticThrust);
  return out;
}

}  // namespace vrt
