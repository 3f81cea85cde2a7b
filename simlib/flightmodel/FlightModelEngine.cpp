// The piston engine and the fixed-pitch propeller of a flight-model document: a fixed engine of
// eight cylinders scaled to the document's power and rpm, and a propeller whose blade angle puts
// the aircraft's speed range on a normalised efficiency curve.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "simlib/core/ExactMemo.h"
#include "simlib/core/Log.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocumentEnums.h"
#include "simlib/host/PistonPropeller.h"

namespace vrt {

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
constexpr double kMpsPerMph = 0.447040894081788;
constexpr double kRankine = 459.67;
constexpr double kPsfPerAtmosphere = 2116.2;

void SetTable(Air_tbldb_2F& table, std::initializer_list<XYPair> points) {
  table.count = 0;
  for (const XYPair& p : points) table.Add(p.x, p.y);
}
}  // namespace

void FlightModel::SetPistonEngineFromXFM() {
  const xFM_PowerRecord& p = xfm->power;
  double power = UsableValue(*this, "XFM.Power.powerPerEngine_hp", p.powerPerEngine_hp);
  double rpm = UsableDivisor(*this, "XFM.Power.maxRPM", p.maxRPM);
  double idle = rpm / 4.0 > 400.0 ? rpm / 4.0 : 400.0;
  auto q = [&](double c) { return c * power * 1600.0 / rpm; };

  engineDataValid = 1;
  engineType = 0;
  int engines = p.numEngines;
  if (engines > 4) {
    // Four engine places exist; more would write past the engine positions.
    MissionLog().Warning(xfm->fileName + ".XFM.Power.numEngines: more than four engines, four used");
    engines = 4;
  }
  if (engines < 0 || p.numEngines == kUnsetInt) engines = 0;
  engineCount = static_cast<int16_t>(engines);
  cylinder_displacement = 150.0 / 1728.0;
  compression_ratio = 5.0;
  number_of_cylinders = 8;
  fuel_metering_type = 1;
  cooling_type = 1;
  normalized_starter_torque = 0.1;
  max_rated_rpm = rpm;
  max_rated_hp = power;
  ratedPower_hp = static_cast<int32_t>(power);

  SetTable(engineTable0506, {{0.0, 0.2}, {1.0, 0.98}});
  image0322 = {};
  int32_t one = 1;
  std::memcpy(image0322.data(), &one, sizeof one);

  if (p.turboCriticalAlt_ft != kUnsetDouble && p.turboManifoldPresure_atmos != kUnsetDouble) {
    turbocharged = 1;
    max_design_mp = p.turboManifoldPresure_atmos * kPsfPerAtmosphere;
    min_design_mp = 0.1 * kPsfPerAtmosphere;
    critical_altitude = p.turboCriticalAlt_ft;
    double a = std::min(critical_altitude, 36089.238845144355);
    double pressure = kPsfPerAtmosphere * std::pow(1.0 - 0.003566 * a / 518.7, 5.2561);
    double d = engineTable0506.points[1].y;
    if (pressure > 0.0 && d > 0.0) designMpRatio = max_design_mp / pressure / d;
    fuel_air_auto_mixture = 0;
    auto_ignition = 0;
  }

  // Cylinder values derived from displacement, compression and cylinder count.
  SetCompressionRatio(compression_ratio);

  fuel_flow_scalar = p.fuelConsumption_frac;
  power_scalar = 1.0;
  max_rpm_mechanical_efficiency_scalar = idle_rpm_mechanical_efficiency_scalar = 1.0;
  max_rpm_friction_scalar = idle_rpm_friction_scalar = 1.0;

  double friction = q(0.0014009);
  SetTable(engineTable0508,
           {{0.0, 0.77}, {idle, 0.77}, {1.25 * idle, friction}, {0.8 * rpm, friction}, {rpm, friction}});
  frictionEndValue = friction;
  SetTable(
      engineTable0509,
      {{-0.75 * idle, q(-0.082063)}, {0.75 * idle, q(0.082063)}, {idle, q(0.02051575)}, {rpm, q(0.082063)}});
  SetTable(engineTable0507,
           {{0.055, 0.0}, {0.06, 0.98}, {0.067, 1.0}, {0.095, 1.0}, {0.118, 0.9}, {0.13, 0.0}});

  const double limits0540[3] = {1.0, 1201.0 + kRankine, 2.0};
  const double limits0541[4] = {1.0, 0.65, 501.0 + kRankine, 0.015};
  const double limits0542[4] = {1.0, 0.015, 211.0 + kRankine, 0.02};
  const double limits0543[4] = {1.0, 0.21, 241.0 + kRankine, 0.03};
  const double values0544[3] = {1.0, 29.0 * 144.0, 2.0};
  std::memcpy(engineLimits0540, limits0540, sizeof limits0540);
  std::memcpy(engineLimits0541, limits0541, sizeof limits0541);
  std::memcpy(engineLimits0542, limits0542, sizeof limits0542);
  std::memcpy(engineLimits0543, limits0543, sizeof limits0543);
  std::memcpy(engineValues0544, values0544, sizeof values0544);
  std::memcpy(engineValues0545, values0544, sizeof values0544);
}

// ---------------------------------------------------------------------------------------------
// Propeller

namespace {
constexpr int kCurvePoints = 13;
constexpr double kAdvanceRatioGrid[kCurvePoints] = {0,      0.143,  0.2867, 0.43,   0.5144, 0.5987, 0.6831,
                                                    0.7675, 0.8254, 0.8834, 0.9413, 0.9993, 1.0572};
constexpr double kNormalizedEfficiency[kCurvePoints] = {0.3,  0.55,   0.7843, 0.9313, 0.9803, 1.0, 0.99,
                                                        0.93, 0.8823, 0.8039, 0.7156, 0.56,   0.0};
constexpr double kNormalizedPower[kCurvePoints] = {1.095,  1.0722, 1.0494, 1.0268, 1.0133, 1.0, 0.9866,
                                                   0.9732, 0.9635, 0.9548, 0.9191, 0.6893, 0.0};
constexpr double kPeakEfficiency = 0.86;

// The advance ratio where the efficiency curve crosses `level`, rising or falling; the last
// qualifying segment wins. Unset when no segment crosses.
double Crossing(double level, bool rising, bool peak) {
  double j = kUnsetDouble;
  for (int k = 1; k < kCurvePoints; ++k) {
    double a = kNormalizedEfficiency[k - 1];
    double b = kNormalizedEfficiency[k];
    bool crosses = rising ? (a <= level && level < b) : (a >= level && level > b);
    if (peak) crosses = a >= 1.0 && 1.0 > b;
    if (crosses) j = InterpClamped(level, a, b, kAdvanceRatioGrid[k - 1], kAdvanceRatioGrid[k]);
  }
  return j;
}

void FillPropTable(AirTable2D& table, double scale, double blade_deg, const double* curve, double factor) {
  table = AirTable2D{};
  table.rows = 12;
  table.columns = 14;
  for (int c = 1; c <= kCurvePoints; ++c) table.cells[0][c] = kAdvanceRatioGrid[c - 1] * scale;
  for (int r = 1; r <= 11; ++r) {
    table.cells[r][0] = blade_deg - 1.0 + 0.2 * (r - 1);
    for (int c = 1; c <= kCurvePoints; ++c) table.cells[r][c] = curve[c - 1] * factor;
  }
}
}  // namespace

void FlightModel::LoaderXFM_Prop() {
  const XFMBase& d = *xfm;
  const xFM_PowerRecord& p = d.power;

  double rise75 = Crossing(0.75, true, false);
  double rise975 = Crossing(0.975, true, false);
  double peak = Crossing(1.0, false, true);
  double fall975 = Crossing(0.975, false, false);
  double fall80 = Crossing(0.8, false, false);
  for (double j : {rise75, rise975, peak, fall975, fall80})
    if (j == kUnsetDouble) MissionLog().Exception("LoaderXFM_Prop tables are rubbish");

  Air_tbldb_2F blades;
  for (const XYPair& pt : {XYPair{10, 0.65}, XYPair{15, 0.8}, XYPair{20, 1.06}, XYPair{25, 1.28},
                           XYPair{30, 1.55}, XYPair{35, 1.84}, XYPair{40, 2.2}, XYPair{45, 2.62}})
    blades.Add(pt.x, pt.y);
  double minBlade = blades.First().x;
  double maxBlade = blades.Last().x;

  double diameter = UsableDivisor(*this, "XFM.Power.propDia_ft", p.propDia_ft);
  int32_t bladeCount = p.propBlades;
  double gearRatio = UsableDivisor(*this, "XFM.Power.propGearRatio", p.propGearRatio);
  propellerValid = 1;
  propeller_type = 1;
  propeller_diameter = diameter;
  propeller_blades = bladeCount;
  // The document gives the propeller's turns per engine turn (0.59 for a reduction gear, as its
  // makers state it); the host's field counts engine turns per propeller turn.
  gear_reduction_ratio = 1.0 / gearRatio;
  low_speed_theory_limit = 80.0;
  double n = bladeCount;
  propeller_moi = 0.0002485 * std::pow(diameter, 5) * (-0.0691 * n * n + 0.5909 * n + 0.0948);

  bool altitudeKnown =
      d.perf.trainingLimit_ft != kUnsetDouble || d.perf.ceiling_ft != kUnsetDouble || ceiling_ft != 0.0;
  if (!altitudeKnown) MissionLog().Exception("LoaderXFM_Prop: no value for max altitude");

  double propRpm = PropellerRpm(*this, max_rated_rpm);
  double vMax = UsableValue(*this, "XFM.Perf.maxSpeed_mph", d.perf.maxSpeed_mph) * kMpsPerMph;
  double vSlow = EstimateSlowSpeed_mps(200.0, BasicWeight_lbs());
  if (isAirship) vSlow = std::max(vSlow, low_speed_theory_limit * kMetresPerFoot);

  double jMax = AdvanceRatio(vMax, propRpm, diameter * kMetresPerFoot);
  double jSlow = UsableDivisor(*this, "slow-speed advance ratio",
                               AdvanceRatio(vSlow, propRpm, diameter * kMetresPerFoot));
  double range = std::max(jMax / jSlow, 1.0);
  if (range > fall80 / rise75)
    MissionLog().Exception("LoaderXFM_Prop: no prop exists for this speed/engine/diameter");

  double s = 0.0;
  if (fall975 / rise975 > range || p.propType == kPropTypeAverage) {
    s = InterpClamped(peak, rise975, fall975, jSlow, jMax) / peak;
    if (rise75 > jSlow / s)
      MissionLog().Exception("LoaderXFM_Prop: propType 'Average' will provide very poor climb");
    else if (fall80 < jMax / s)
      s = ((jSlow + jMax) / 2.0) / ((rise75 + fall80) / 2.0);
  } else if (p.propType == kPropTypeClimb) {
    s = jSlow / peak;
    if (fall80 < jMax / s) s *= (jMax / s) / fall80;
  } else {
    s = jMax / peak;
    if (rise75 > jSlow / s)
      MissionLog().Exception("LoaderXFM_Prop: propType 'Speed' will provide very poor climb");
  }

  double blade_deg = Clamp(minBlade, maxBlade, InterpAirTableInverse(blades, s));
  fixed_pitch_beta = blade_deg * kDegToRad;
  beta_max = (blade_deg + 1.0) * kDegToRad;
  beta_min = (blade_deg - 1.0) * kDegToRad;

  FillPropTable(propEfficiencyTable, s, blade_deg, kNormalizedEfficiency, kPeakEfficiency);
  propEfficiency = InterpAirTable2D(propEfficiencyTable, jMax, fixed_pitch_beta);
  if (propEfficiency <= 0.0) MissionLog().Exception("LoaderXFM_Prop: PropEfficiency is zero!");

  double k = 0.0;
  if (!NearlyEqual(propRpm, 0.0, 0.0001) && !NearlyEqual(diameter, 0.0, 0.0001))
    k = 550.0 * max_rated_hp / (AirDensity(200.0) * IntPower(propRpm / 60.0, 3) * IntPower(diameter, 5));
  FillPropTable(propPowerTable, s, blade_deg, kNormalizedPower, k);
  double atMax = InterpAirTable2D(propPowerTable, jMax, fixed_pitch_beta);
  double atPeak = InterpAirTable2D(propPowerTable, peak * s, fixed_pitch_beta);
  double rescale = atPeak / UsableDivisor(*this, "power coefficient at maximum speed", atMax);
  for (int r = 1; r <= 11; ++r)
    for (int c = 1; c <= kCurvePoints; ++c) propPowerTable.cells[r][c] *= rescale;
  thrust_scalar = 1.0;

  if (static_cast<int>(d.layout.props.size()) < engineCount)
    MissionLog().Exception(xfm->fileName + ".XFM.Layout.Prop: fewer Prop elements than engines");
  for (int i = 0; i < engineCount; ++i) {
    const xFM_PropRecord& prop = *d.layout.props[i];
    enginePositions_ft[i] = KdVec3::FromXYZ(prop.right_ft, prop.up_ft, prop.fwd_ft);
    propRotation[i] = prop.clockwise.IsTrue() ? 1 : -1;
  }
}

void FlightModel::FitDeferredClimb() {
  climbFitPending_ = false;
  FitClimbToDocument();
}

namespace {

// What the climb fit sets.
struct ClimbFit {
  double efficiency = 1.0, lapse = 1.0;
  int32_t lapseKnots = 0, climbKnots = 0;
  XYPair lapseByAlt[HostFlightModel::kPowerLapseKnots] = {};
  XYPair climbByAlt[HostFlightModel::kPowerLapseKnots] = {};
};

// The fits made in this run, by what each was worked out from. Every aircraft that starts loads
// its own flight model, from its type's document with the type's weights, and the fit is most of
// the load: one fit serves them all.
std::map<std::string, ClimbFit>& ClimbFits() {
  static std::map<std::string, ClimbFit> fits;
  return fits;
}

}  // namespace

void FlightModel::FitClimbToDocument() {
  // The fit reads the document as loaded and the weights it was given, nothing else.
  std::string key(xfm->DocumentText().CStr());
  for (double weight : {loadoutWeight_lbs, gunWeight_lbs, ammoWeight_lbs, LoadedWeight_lbs()}) {
    char bytes[sizeof weight];
    std::memcpy(bytes, &weight, sizeof weight);
    key.append(bytes, sizeof bytes);
  }
  auto [at, made] = ClimbFits().try_emplace(std::move(key));
  ClimbFit& fit = at->second;
  if (made) {
    FitClimbAnew();
    fit.efficiency = propClimbEfficiency_frac;
    fit.lapse = enginePowerLapse_exp;
    fit.lapseKnots = powerLapseKnotCount;
    fit.climbKnots = climbEfficiencyKnotCount;
    std::copy_n(powerLapse_byAlt, powerLapseKnotCount, fit.lapseByAlt);
    std::copy_n(climbEfficiency_byAlt, climbEfficiencyKnotCount, fit.climbByAlt);
    return;
  }
  propClimbEfficiency_frac = fit.efficiency;
  enginePowerLapse_exp = fit.lapse;
  powerLapseKnotCount = fit.lapseKnots;
  climbEfficiencyKnotCount = fit.climbKnots;
  std::copy_n(fit.lapseByAlt, fit.lapseKnots, powerLapse_byAlt);
  std::copy_n(fit.climbByAlt, fit.climbKnots, climbEfficiency_byAlt);
}

void FlightModel::FitClimbAnew() {
  propClimbEfficiency_frac = 1.0;
  enginePowerLapse_exp = 1.0;
  powerLapseKnotCount = 0;
  climbEfficiencyKnotCount = 0;
  // The two lowest performance points with climb times give the document's climb rate between them.
  const xFM_PerfDataPoint* low = nullptr;
  const xFM_PerfDataPoint* next = nullptr;
  for (const auto& point : xfm->perf.dataPoints) {
    if (point->altitude_ft == kUnsetDouble || point->climbTime_secs == kUnsetDouble) continue;
    if (!low || point->altitude_ft < low->altitude_ft) {
      next = low;
      low = point.get();
    } else if (!next || point->altitude_ft < next->altitude_ft) {
      next = point.get();
    }
  }
  if (!low || !next || !(next->climbTime_secs > low->climbTime_secs) || turbocharged != 0) return;
  const double rate =
      (next->altitude_ft - low->altitude_ft) * kMetresPerFoot / (next->climbTime_secs - low->climbTime_secs);
  const double rateAlt = 0.5 * (next->altitude_ft + low->altitude_ft) * kMetresPerFoot;
  const double weight = LoadedWeight_lbs();
  // What the fit changes reaches the thrust only as the power lapse's exponent and the climb share
  // at the altitude asked: a best climb or a top speed at an altitude where both are as before is
  // read back, not worked out again. A knot's search moves them only near its knot, and the climb
  // times of the figures share their lower steps, so most are read back.
  struct Climb {
    double speed = 0.0, rate = 0.0;
  };
  const auto climbs = std::make_unique<ExactMemo<4, Climb, 4096>>();
  const auto topSpeeds = std::make_unique<ExactMemo<4, double, 1024>>();
  const auto inputsAt = [&](double alt, double(&in)[4]) {
    in[0] = alt;
    in[1] = weight;
    in[2] = PowerLapseExponent(*this, alt);
    in[3] = ClimbEfficiencyAt(*this, alt);
  };
  auto bestClimbAt = [&](double alt) -> Climb {
    double in[4];
    inputsAt(alt, in);
    bool hit = false;
    Climb& answer = climbs->Lookup(in, hit);
    if (!hit) BestClimb(alt, weight, answer.speed, answer.rate);
    return answer;
  };
  auto bestClimb = [&](double alt) { return bestClimbAt(alt).rate; };
  // The climb efficiency that gives the document's low climb rate; 1 when even the propeller's
  // full figure climbs no faster.
  auto fitEfficiency = [&] {
    propClimbEfficiency_frac = 1.0;
    if (bestClimb(rateAlt) <= rate) return;
    double lo = 0.05, hi = 1.0;
    for (int i = 0; i < 16; ++i) {
      propClimbEfficiency_frac = 0.5 * (lo + hi);
      (bestClimb(rateAlt) > rate ? hi : lo) = propClimbEfficiency_frac;
    }
    propClimbEfficiency_frac = 0.5 * (lo + hi);
  };

  // The figures at height: the climb times above the lowest climb figure, the top speeds above the
  // lowest speed figure and the service ceiling (climb under 0.5 m/s).
  struct Figure {
    double alt_met;
    double climbTime_s;  // from the lowest climb figure, or 0
    double speed_mps;    // or 0
  };
  std::vector<Figure> figures;
  double lowestSpeed_ft = kUnsetDouble;
  for (const auto& point : xfm->perf.dataPoints)
    if (point->altitude_ft != kUnsetDouble && point->maxSpeed_mph != kUnsetDouble &&
        (lowestSpeed_ft == kUnsetDouble || point->altitude_ft < lowestSpeed_ft))
      lowestSpeed_ft = point->altitude_ft;
  for (const auto& point : xfm->perf.dataPoints) {
    if (point->altitude_ft == kUnsetDouble) continue;
    Figure f{point->altitude_ft * kMetresPerFoot, 0.0, 0.0};
    if (point->climbTime_secs != kUnsetDouble && point->altitude_ft > low->altitude_ft &&
        point->climbTime_secs > low->climbTime_secs)
      f.climbTime_s = point->climbTime_secs - low->climbTime_secs;
    if (point->maxSpeed_mph != kUnsetDouble && point->altitude_ft > lowestSpeed_ft)
      f.speed_mps = point->maxSpeed_mph * kMpsPerMph;
    if (f.climbTime_s > 0.0 || f.speed_mps > 0.0) figures.push_back(f);
  }
  const double ceiling = xfm->perf.ceiling_ft != kUnsetDouble ? xfm->perf.ceiling_ft * kMetresPerFoot : 0.0;
  auto serviceCeiling = [&] {
    double lo = 0.0, hi = 15000.0;
    if (bestClimb(hi) >= 0.5) return hi;
    for (int i = 0; i < 12; ++i) {
      const double mid = 0.5 * (lo + hi);
      (bestClimb(mid) >= 0.5 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  };
  // The level speed where the thrust meets the drag, above the best climb speed.
  auto topSpeed = [&](double alt) {
    double in[4];
    inputsAt(alt, in);
    bool hit = false;
    double& answer = topSpeeds->Lookup(in, hit);
    if (hit) return answer;
    double lo = 10.0, hi = 1.5 * maxSpeed_mph * kMpsPerMph;
    const double climbSpeed = bestClimbAt(alt).speed;
    if (climbSpeed != kUnsetDouble) lo = climbSpeed;
    for (int i = 0; i < 20; ++i) {
      const double mid = 0.5 * (lo + hi);
      (ThrustAvailable_lbs(alt, mid) > Drag_lbs(alt, weight, mid) ? lo : hi) = mid;
    }
    answer = 0.5 * (lo + hi);
    return answer;
  };
  const double base = low->altitude_ft * kMetresPerFoot;
  auto climbTime = [&](double top) {
    constexpr double kStep = 250.0;
    double time = 0.0;
    for (double h = base; h < top; h += kStep) {
      const double dh = std::min(kStep, top - h);
      time += dh / std::max(bestClimb(h + 0.5 * dh), 0.01);
    }
    return time;
  };
  // Golden-section search of a value in [a, b] for the least miss, the value set by `set`.
  auto search = [&](double a, double b, auto set, auto cost) {
    constexpr double kGolden = 0.6180339887498949;
    double x1 = b - kGolden * (b - a), x2 = a + kGolden * (b - a);
    set(x1);
    double f1 = cost();
    set(x2);
    double f2 = cost();
    for (int i = 0; i < 14; ++i) {
      if (f1 <= f2) {
        b = x2;
        x2 = x1;
        f2 = f1;
        x1 = b - kGolden * (b - a);
        set(x1);
        f1 = cost();
      } else {
        a = x1;
        x1 = x2;
        f1 = f2;
        x2 = a + kGolden * (b - a);
        set(x2);
        f2 = cost();
      }
    }
    set(0.5 * (a + b));
  };

  // The knots of a table: each altitude of the figures chosen, and the ceiling if asked for
  // (figures within 100 m share one).
  auto knotsOf = [&](auto chosen, bool withCeiling) {
    std::vector<double> knots;
    for (const Figure& f : figures)
      if (chosen(f)) knots.push_back(f.alt_met);
    if (withCeiling && ceiling > 0.0) knots.push_back(ceiling);
    std::sort(knots.begin(), knots.end());
    std::vector<double> merged;
    for (double k : knots)
      if (merged.empty() || k - merged.back() > 100.0) merged.push_back(k);
    if (merged.size() > static_cast<size_t>(kPowerLapseKnots)) merged.resize(kPowerLapseKnots);
    return merged;
  };
  // The top speeds at height fix the power lapse (its knots at their altitudes), and the climb
  // times and the ceiling fix the climb share by altitude (its knots at theirs): the speeds tell how
  // the engine's power falls, the climbs how much of it the propeller turns into climb as the rpm
  // and the climbing speed change with height. Above the highest speed figure (or with none) only
  // the climbs tell the lapse: its knots there are the climbs' too.
  const std::vector<double> speedKnots = knotsOf([](const Figure& f) { return f.speed_mps > 0.0; }, false);
  const std::vector<double> climbKnots = knotsOf([](const Figure& f) { return f.climbTime_s > 0.0; }, true);
  std::vector<double> lapseKnots = speedKnots;
  const double highestSpeed = speedKnots.empty() ? -1e9 : speedKnots.back();
  for (double k : climbKnots)
    if (k > highestSpeed + 100.0 && lapseKnots.size() < static_cast<size_t>(kPowerLapseKnots))
      lapseKnots.push_back(k);
  powerLapseKnotCount = static_cast<int32_t>(lapseKnots.size());
  for (size_t i = 0; i < lapseKnots.size(); ++i) powerLapse_byAlt[i] = XYPair{lapseKnots[i], 1.0};
  if (lapseKnots.empty()) {
    fitEfficiency();
    return;
  }
  // The sums of the squared relative misses of the speeds, and of the climb times and the ceiling,
  // up to an altitude.
  auto speedMiss = [&](double upTo) {
    double sum = 0.0;
    for (const Figure& f : figures)
      if (f.speed_mps > 0.0 && f.alt_met <= upTo + 1.0) {
        const double m = (topSpeed(f.alt_met) - f.speed_mps) / f.speed_mps;
        sum += m * m;
      }
    return sum;
  };
  auto climbMiss = [&](double upTo) {
    double sum = 0.0;
    if (ceiling > 0.0 && ceiling <= upTo + 1.0) {
      const double m = (serviceCeiling() - ceiling) / ceiling;
      sum += m * m;
    }
    for (const Figure& f : figures)
      if (f.climbTime_s > 0.0 && f.alt_met <= upTo + 1.0) {
        const double m = (climbTime(f.alt_met) - f.climbTime_s) / f.climbTime_s;
        sum += m * m;
      }
    return sum;
  };
  // A rotary engine loses power at least as fast as the air's density (exponent 1 and up); a
  // stationary one, whose figures at height were taken with its altitude mixture control set, may
  // keep more, down to the square root of the density. The power never rises with height: a
  // knot's exponent is at least the one that keeps the power of the knot below.
  const double leastExponent = xfm->power.rotaryEngine.IsTrue() ? 1.0 : 0.5;
  auto lowestExponent = [&](size_t i) {
    if (i == 0) return leastExponent;
    const double below = std::log(AirDensity(lapseKnots[i - 1]) / AirDensity(0.0));
    const double here = std::log(AirDensity(lapseKnots[i]) / AirDensity(0.0));
    return std::max(leastExponent, here < 0.0 ? powerLapse_byAlt[i - 1].y * below / here : leastExponent);
  };
  // A speed knot's exponent for the speeds; one above them for the climbs.
  auto fitLapse = [&](int round) {
    for (size_t i = 0; i < lapseKnots.size(); ++i) {
      const double upTo = round == 0 ? lapseKnots[i] : 1e9;
      const bool forSpeed = lapseKnots[i] <= highestSpeed + 1.0;
      search(
          lowestExponent(i), 3.0, [&](double x) { powerLapse_byAlt[i].y = x; },
          [&] { return forSpeed ? speedMiss(upTo) : climbMiss(upTo); });
      for (size_t j = i + 1; j < lapseKnots.size(); ++j)
        powerLapse_byAlt[j].y = std::max(powerLapse_byAlt[j].y, lowestExponent(j));
    }
  };
  // The low climb share first, as the start of the climb table; then by turns the lapse and the
  // climb share, knot by knot from the lowest, each for the figures up to it in the first round
  // and for all of them in the next two, since each bears a little on the other's figures.
  climbEfficiencyKnotCount = 0;
  fitEfficiency();
  climbEfficiencyKnotCount = static_cast<int32_t>(climbKnots.size());
  for (size_t i = 0; i < climbKnots.size(); ++i)
    climbEfficiency_byAlt[i] = XYPair{climbKnots[i], propClimbEfficiency_frac};
  for (int round = 0; round < 3; ++round) {
    fitLapse(round);
    for (size_t i = 0; i < climbKnots.size(); ++i) {
      const double upTo = round == 0 ? climbKnots[i] : 1e9;
      search(
          0.05, 1.0, [&](double x) { climbEfficiency_byAlt[i].y = x; }, [&] { return climbMiss(upTo); });
    }
  }
  if (!climbKnots.empty()) propClimbEfficiency_frac = climbEfficiency_byAlt[0].y;
  enginePowerLapse_exp = powerLapse_byAlt[lapseKnots.size() - 1].y;
}

}  // namespace vrt
