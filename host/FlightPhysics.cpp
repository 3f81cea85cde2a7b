// The stand-in host's rigid-body flight model.
//
// Dynamics run in body index order (forward, right, up), in which the record's quaternion and
// matrix are the usual right-handed ones: a positive rate about the right axis lowers the nose,
// about the up axis turns the nose right and about the forward axis lifts the right wing.
#include "host/FlightPhysics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "simlib/host/HostFlightData.h"
#include "simlib/host/HostFlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/host/PistonPropeller.h"
#include "simlib/host/WingSeparation.h"

namespace drav::host {

using vrt::HostFlightData;
using vrt::HostFlightModel;
using vrt::KdVec3;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kGravity_fps2 = 32.174;
constexpr double kSeaLevelDensity = 0.0023769;
// Fuel flow of a piston engine, pounds per horsepower-hour of the power it delivers.
constexpr double kFuelPerHpHour = 0.5;
// The fuel-air ratio of a piston engine at full rich mixture; leaner settings give less in
// proportion.
constexpr double kFullRichFuelAirRatio = 0.08;
// Steps of the moving averages of the accelerations' lengths.
constexpr double kAverageSteps = 16.0;
// Highest body rate the model lets build up, radians per second.
constexpr double kMaxRate = 20.0;

struct V3 {
  double f = 0, r = 0, u = 0;
};

V3 FromBody(const KdVec3& b) { return V3{b.z, b.x, b.y}; }
KdVec3 ToBody(const V3& v) { return KdVec3{v.r, v.u, v.f, 0.0}; }
V3 Cross(const V3& a, const V3& b) {
  return V3{a.r * b.u - a.u * b.r, a.u * b.f - a.f * b.u, a.f * b.r - a.r * b.f};
}

// World (east, up, north) to body (right, up, forward) through the record's matrix and back.
KdVec3 WorldToBody(const KdVec3& w, const float* m) {
  return KdVec3{m[5] * w.x + m[9] * w.y + m[1] * w.z, m[6] * w.x + m[10] * w.y + m[2] * w.z,
                m[4] * w.x + m[8] * w.y + m[0] * w.z, 0.0};
}
KdVec3 BodyToWorld(const KdVec3& b, const float* m) {
  return KdVec3{m[5] * b.x + m[6] * b.y + m[4] * b.z, m[9] * b.x + m[10] * b.y + m[8] * b.z,
                m[1] * b.x + m[2] * b.y + m[0] * b.z, 0.0};
}

bool Usable(double v) { return std::isfinite(v) && v != 0.0; }

// The air the host flies its aircraft in: the standard atmosphere at the true altitude (the
// troposphere's lapse of 1.98 degrees per 1,000 ft to 36,089 ft, constant temperature above).
// The library's own air data stay as the library sets them; only the host's forces use this.
double StandardDensity(double altitude_ft) {
  // Asked several times in one aircraft's step at the same altitude: the last answer is kept.
  thread_local double lastAltitude_ft = std::numeric_limits<double>::quiet_NaN(), density = 0.0;
  if (altitude_ft == lastAltitude_ft) return density;
  lastAltitude_ft = altitude_ft;
  constexpr double kTropopause_ft = 36089.0;
  const double h = std::clamp(std::isfinite(altitude_ft) ? altitude_ft : 0.0, -2000.0, 100000.0);
  const double theta = 1.0 - 6.8756e-6 * std::min(h, kTropopause_ft);
  const double sigma = std::pow(theta, 4.2559) * std::exp(-std::max(h - kTropopause_ft, 0.0) / 20806.0);
  density = kSeaLevelDensity * sigma;
  return density;
}
double HostDynamicPressure_psf(const HostFlightData& fd) {
  return 0.5 * StandardDensity(fd.altitude_ft) * fd.trueAirspeed_fps * fd.trueAirspeed_fps;
}

// y(x) of a count-and-points table, linear between points and held at both ends.
double TableAt(const vrt::Air_tbldb_2F& t, double x) {
  if (t.count <= 0) return 0.0;
  if (x <= t.points[0].x) return t.points[0].y;
  for (int i = 1; i < t.count; ++i) {
    const vrt::XYPair& a = t.points[i - 1];
    const vrt::XYPair& b = t.points[i];
    if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
  }
  return t.points[t.count - 1].y;
}

// The propeller table at (advance ratio, blade angle), bilinear, held at the edges.
double Table2DAt(const vrt::AirTable2D& t, double column, double row) {
  if (t.rows < 2 || t.columns < 2) return 0.0;
  // `header(k)` is the k-th header of the bracketed axis, read in place in the table.
  auto bracket = [](double v, auto header, int n, int& i, double& f) {
    i = 0;
    f = 0.0;
    if (v <= header(0)) return;
    if (v >= header(n - 1)) {
      i = n - 2;
      f = 1.0;
      return;
    }
    while (i < n - 2 && v > header(i + 1)) ++i;
    const double span = header(i + 1) - header(i);
    f = span > 0.0 ? (v - header(i)) / span : 0.0;
  };
  const int nc = std::min(t.columns - 1, vrt::AirTable2D::kColumns - 1);
  const int nr = std::min(t.rows - 1, vrt::AirTable2D::kMaxRows - 1);
  if (nc < 1 || nr < 1) return 0.0;
  if (nc == 1 && nr == 1) return t.cells[1][1];
  int ci = 0, ri = 0;
  double cf = 0.0, rf = 0.0;
  const auto columnHeader = [&t](int c) { return t.cells[0][c + 1]; };
  const auto rowHeader = [&t](int r) { return t.cells[r + 1][0]; };
  if (nc > 1) bracket(column, columnHeader, nc, ci, cf);
  if (nr > 1) bracket(row, rowHeader, nr, ri, rf);
  auto cell = [&](int r, int c) { return t.cells[std::min(r, nr - 1) + 1][std::min(c, nc - 1) + 1]; };
  const double top = cell(ri, ci) * (1 - cf) + cell(ri, ci + 1) * cf;
  const double bottom = cell(ri + 1, ci) * (1 - cf) + cell(ri + 1, ci + 1) * cf;
  return top * (1 - rf) + bottom * rf;
}

// Stability and control of the type, taken from its coefficients where they are usable and
// kept in a range the rigid body flies stably.
struct Derivatives {
  double cmAlpha = -0.7;  // per radian, nose up positive
  double cmElevator = 1.0;
  double cmQ = -10.0;
  double clP = -0.45;  // roll right positive, per p b / 2V
  double clAileron = 0.15;
  double clBeta = 0.05;
  double clR = 0.1;  // roll right per r b / 2V: the outer wing of a yaw is faster
  double cnBeta = 0.06;
  double cnR = -0.1;
  double cnRudder = 0.08;
  double cyBeta = -0.3;
};

// Sideslip (radians) driven by the rudder at which the fin stalls and the rudder's yawing moment
// has gone.
constexpr double kFinStallSlip_rad = 20.0 * kDegToRad;

Derivatives DerivativesOf(const HostFlightModel& fm) {
  Derivatives d;
  const double liftSlope = Usable(fm.liftSlope_perRad) ? std::fabs(fm.liftSlope_perRad) : 4.5;
  d.cmAlpha = -0.15 * liftSlope;
  const double stall = Usable(fm.stallAlpha_deg) ? fm.stallAlpha_deg : 15.0;
  const double upLimit = fm.geometry && Usable(fm.geometry->elevator_up_limit)
                             ? fm.geometry->elevator_up_limit
                             : 25.0 * kDegToRad;
  // Full up elevator would hold the angle of attack well past the stall, so that stick held
  // back stalls the wing even against the pitch damping of a loop.
  d.cmElevator = -d.cmAlpha * (stall + 12.0) * kDegToRad / upLimit;
  if (const vrt::AeroCoefficients* c = fm.aeroCoefficients) {
    if (Usable(c->Cm_q)) d.cmQ = -std::clamp(std::fabs(c->Cm_q), 4.0, 30.0);
    if (Usable(c->Cl_p)) d.clP = -std::clamp(std::fabs(c->Cl_p), 0.2, 0.8);
    if (Usable(c->Cl_da)) d.clAileron = std::clamp(std::fabs(c->Cl_da), 0.05, 0.5);
    if (Usable(c->Cl_beta)) d.clBeta = std::clamp(std::fabs(c->Cl_beta), 0.0, 0.2);
    if (Usable(c->Cl_r)) d.clR = std::clamp(std::fabs(c->Cl_r), 0.0, 0.3);
    if (Usable(c->Cn_beta)) d.cnBeta = std::clamp(std::fabs(c->Cn_beta), 0.02, 0.3);
    if (Usable(c->Cn_r)) d.cnR = -std::clamp(std::fabs(c->Cn_r), 0.05, 0.5);
    if (Usable(c->Cn_dr)) d.cnRudder = std::clamp(std::fabs(c->Cn_dr), 0.02, 0.3);
    if (Usable(c->CY_beta)) d.cyBeta = -std::clamp(std::fabs(c->CY_beta), 0.1, 1.0);
  }
  return d;
}

// Lift coefficient at a body angle of attack, from the type's lift curve (radians).
double LiftCoefficient(const HostFlightModel& fm, double alpha_rad) {
  const double a = alpha_rad + (fm.geometry ? fm.geometry->wing_incidence : 0.0);
  if (fm.CL_A.count > 1) return TableAt(fm.CL_A, a);
  const double slope = Usable(fm.liftSlope_perRad) ? fm.liftSlope_perRad : 4.5;
  return std::clamp((a - fm.zeroLiftAlpha_deg * kDegToRad) * slope, -fm.clMax, fm.clMax);
}

double Deflection(int16_t input, double positiveLimit, double negativeLimit) {
  const double fraction = input / 16384.0;
  return fraction * (fraction >= 0.0 ? positiveLimit : negativeLimit);
}

// Deflections in radians, trailing edge down positive. Stick to the right (a positive input)
// lowers the left aileron by up to its down limit and raises the right one by up to its up limit.
struct ControlDeflections {
  double elevator = 0.0, aileronLeft = 0.0, aileronRight = 0.0, rudder = 0.0;
};

ControlDeflections DeflectionsFromInputs(const HostFlightData& fd) {
  const HostFlightModel* fm = fd.flightModel.View();
  const vrt::AirframeGeometry* g = fm ? fm->geometry : nullptr;
  const double eUp = g && Usable(g->elevator_up_limit) ? g->elevator_up_limit : 25.0 * kDegToRad;
  const double eDown = g && Usable(g->elevator_down_limit) ? g->elevator_down_limit : 20.0 * kDegToRad;
  const double aUp = g && Usable(g->aileron_up_limit) ? g->aileron_up_limit : 20.0 * kDegToRad;
  const double aDown = g && Usable(g->aileron_down_limit) ? g->aileron_down_limit : 15.0 * kDegToRad;
  const double rLimit = g && Usable(g->rudder_limit) ? g->rudder_limit : 30.0 * kDegToRad;
  const double trimLimit = g && Usable(g->elevator_trim_limit) ? g->elevator_trim_limit : 5.0 * kDegToRad;
  ControlDeflections d;
  d.elevator = Deflection(fd.elevatorInput, eUp, eDown) + fd.elevatorTrimInput / 16384.0 * trimLimit;
  d.aileronLeft = Deflection(fd.aileronInput, aDown, aUp);
  d.aileronRight = -Deflection(fd.aileronInput, aUp, aDown);
  // An aeroplane's rudder input has 8192 units to full travel, an airship's 16384.
  const bool airship = fm && fm->isAirship;
  d.rudder = std::clamp(fd.rudderInput / (airship ? 16384.0 : 8192.0) * rLimit, -rLimit, rLimit);
  return d;
}

void Lift(HostFlightData& fd) {
  fd.sideForce = fd.liftForce = fd.dragForce = 0.0;
  fd.lift = fd.drag = 0.0;
  const HostFlightModel* fm = fd.flightModel.View();
  const double V = fd.trueAirspeed_fps;
  if (!fm || !fm->geometry || !(V > 1.0)) return;
  const double S = fm->geometry->wing_area;
  const double q = HostDynamicPressure_psf(fd);
  const double alpha = fd.aoa_rad;
  const double panels = std::clamp(fd.wingPanelTotal / 4.0, 0.0, 1.0);
  const double cl = LiftCoefficient(*fm, alpha) * panels;
  const double cd0 =
      fm->aeroCoefficients && Usable(fm->aeroCoefficients->Cd0) ? fm->aeroCoefficients->Cd0 : 0.04;
  const double k = Usable(fm->geometry->inducedDragFactor) ? fm->geometry->inducedDragFactor : 0.05;
  // Past the stall the wing is a flat plate broadside to the flow.
  const double cd = cd0 + k * cl * cl + vrt::SeparatedFlowDragCoefficient(*fm, alpha);
  const double cy = DerivativesOf(*fm).cyBeta * fd.beta_rad;

  const V3 rel{fd.velRelWind_physics_ft.x, fd.velRelWind_physics_ft.y, fd.velRelWind_physics_ft.z};
  const V3 along{rel.f / V, rel.r / V, rel.u / V};
  const double planar = std::hypot(rel.f, rel.u);
  const V3 liftDir = planar > 1e-6 ? V3{-rel.u / planar, 0.0, rel.f / planar} : V3{0.0, 0.0, 1.0};
  const double qS = q * S;
  fd.lift = cl * qS;
  fd.drag = cd * qS;
  const V3 force{-fd.drag * along.f + fd.lift * liftDir.f, -fd.drag * along.r + cy * qS,
                 -fd.drag * along.u + fd.lift * liftDir.u};
  fd.dragForce = force.f;
  fd.sideForce = force.r;
  fd.liftForce = force.u;
}

void Moments(HostFlightData& fd) {
  fd.aeroMoment = KdVec3{};
  const HostFlightModel* fm = fd.flightModel.View();
  const double V = fd.trueAirspeed_fps;
  if (!fm || !fm->geometry || !(V > 1.0)) return;
  const Derivatives d = DerivativesOf(*fm);
  const double S = fm->geometry->wing_area, b = fm->geometry->wing_span, c = fm->geometry->meanChord_ft;
  const double q = HostDynamicPressure_psf(fd);
  const V3 w = FromBody(fd.angRates_rad);
  const double stall = Usable(fm->stallAlpha_deg) ? fm->stallAlpha_deg : 15.0;

  // Pitch, nose up positive; the record's rate about the right axis is nose down.
  const double noseUpRate = -w.r;
  const double alpha = std::clamp(fd.aoa_rad, -0.8, 0.8);
  const double cm = d.cmAlpha * alpha + d.cmElevator * fd.elevator_rad + d.cmQ * noseUpRate * c / (2.0 * V);

  // Roll, right wing down positive; damping fades and reverses past the stall (autorotation).
  const double rollRight = -w.f;
  // The damping is the lift slope's, whole while the flow is attached: up to half the stall angle
  // it is the table's at zero, from there to the stall the table is read at twice the angle's
  // excess over that half (reaching the stall angle at the stall), past the stall as it stands.
  double damping = 1.0;
  if (fm->Cl_B_A.count > 1) {  // a table over degrees
    const double a = std::fabs(fd.alpha_deg);
    const double read = a >= stall ? a : std::max(2.0 * a - stall, 0.0);
    damping = TableAt(fm->Cl_B_A, std::copysign(read, fd.alpha_deg));
  }
  // Past the type's roll speed the ailerons lose power with the dynamic pressure, as the model's
  // table gives it; a model without the table keeps their whole power.
  const double aileronPower = fm->Cl_da_Q.count > 1 ? TableAt(fm->Cl_da_Q, q) : 1.0;
  const double aileron = 0.5 * (fd.aileronLeft_rad - fd.aileronRight_rad) * aileronPower;
  const double beyondStall = std::clamp((std::fabs(fd.alpha_deg) - stall) / 4.0, 0.0, 1.0);
  // Past the stall the down-going wing loses more lift than the rising one: a roll once started
  // drives itself up to a spin rate (p b / 2V about 0.3), where the damping catches it.
  const double pHat = rollRight * b / (2.0 * V);
  const double autorotation = 0.3 * beyondStall * (pHat < 0.0 ? -1.0 : 1.0) *
                              std::min(std::fabs(pHat) / 0.05, 1.0) *
                              std::max(0.0, 1.0 - std::fabs(pHat) / 0.6);
  const double rHat = w.u * b / (2.0 * V);
  const double cl = d.clAileron * aileron + d.clP * damping * pHat + d.clR * rHat - d.clBeta * fd.beta_rad -
                    0.05 * beyondStall * fd.rollOffFactor + autorotation;

  // Yaw, nose right positive. In flight the rudder turns the fin into the wind: the sideslip it
  // drives takes that angle back off the fin, whose moment falls to nothing as the slip nears the
  // fin's stall, so full rudder holds a sideslip of about 20 degrees at most whatever the ratio of
  // rudder power to weathercock stability. Near the wing's stall (a spin entry, where the fin
  // works in the wing's broken wake and slip comes with the autorotation) and on the wheels (a
  // ground loop, where the gear holds the track) the rudder keeps its whole power.
  const double drivenSlip = fd.rudder_rad > 0.0 ? -fd.beta_rad : fd.beta_rad;
  const double finStall = std::clamp(1.0 - std::max(drivenSlip, 0.0) / kFinStallSlip_rad, 0.0, 1.0);
  const double nearStall = std::clamp((std::fabs(fd.alpha_deg) - 0.6 * stall) / (0.3 * stall), 0.0, 1.0);
  const double finLeft = fd.onGround ? 1.0 : finStall + (1.0 - finStall) * nearStall;
  const double cn = d.cnBeta * fd.beta_rad + d.cnR * rHat + d.cnRudder * fd.rudder_rad * finLeft;

  const V3 moment{-cl * q * S * b, -cm * q * S * c, cn * q * S * b};
  fd.aeroMoment = ToBody(moment);
}

double Length3(const KdVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

void AverageAccelerations(HostFlightData& fd) {
  fd.accel_mavg += (Length3(fd.curr_accel) - fd.accel_mavg) / kAverageSteps;
  fd.angAcc_mavg += (Length3(fd.curr_angAcc) - fd.angAcc_mavg) / kAverageSteps;
}

}  // namespace

void FlightAIControl(HostFlightData& fd, double /*dt*/) {
  const ControlDeflections d = DeflectionsFromInputs(fd);
  fd.cmdElevator_2E56 = d.elevator;
  fd.cmdAileronLeft_2E66 = d.aileronLeft;
  fd.cmdAileronRight_2E5E = d.aileronRight;
  fd.cmdRudder_2E6E = d.rudder;
}

void FlightAeroStage(HostFlightData& fd, int stage) {
  switch (stage) {
    case 0:
      if (fd.playerHasControls) {
        const ControlDeflections d = DeflectionsFromInputs(fd);
        fd.elevator_rad = d.elevator;
        fd.aileronLeft_rad = d.aileronLeft;
        fd.aileronRight_rad = d.aileronRight;
        fd.rudder_rad = d.rudder;
      }
      break;
    case 1:
      Lift(fd);
      break;
    case 2:
      Moments(fd);
      break;
    default:
      break;
  }
}

double PropellerThrust_lbs(const HostFlightModel& fm, double density, double alt_met, double speed_fps,
                           double throttle) {
  return vrt::PistonPropeller(fm, density, alt_met, speed_fps * vrt::kMetresPerFoot, throttle, Table2DAt)
      .thrust_lbs;
}

void FlightEngine(HostFlightData& fd, double dt) {
  fd.engineForce = KdVec3{};
  fd.engineMoment = KdVec3{};
  const HostFlightModel* fm = fd.flightModel.View();
  if (!fm) return;
  const int engines = std::clamp<int>(fm->engineCount, 0, vrt::kMaxEngines);
  const double V = std::max(fd.trueAirspeed_fps, 0.0);
  const double rho = StandardDensity(fd.altitude_ft);
  const double diameter = Usable(fm->propeller_diameter) ? fm->propeller_diameter : 8.0;
  const double disc = kPi * diameter * diameter / 4.0;
  const double maxRpm = Usable(fm->max_rated_rpm) ? fm->max_rated_rpm : 2000.0;
  double thrust = 0.0;
  for (int i = 0; i < engines; ++i) {
    vrt::EngineBlock& e = fd.engineBlock[i];
    bool feeds = fd.unlimitedFuel != 0;
    if (!feeds && e.feedingTank >= 0 && e.feedingTank < vrt::kFlightFuelTanks) {
      if (fd.fuelTanks[e.feedingTank].content_lbs <= 0.0) {
        // Switch to the first tank that still holds fuel.
        for (int t : {6, 7, 8, 0, 1, 2, 3, 4, 5, 9, 10})
          if (fd.fuelTanks[t].content_lbs > 0.0) {
            e.feedingTank = t;
            break;
          }
      }
      feeds = fd.fuelTanks[e.feedingTank].content_lbs > 0.0;
    }
    if (!feeds) e.running = 0;
    const double throttle = std::clamp(e.throttle_frac, 0.0, 1.0);
    // The stand-in's engine has one switch, for its ignition and both magnetos.
    e.ignition = e.rightMagneto = e.leftMagneto = e.engineSwitch != 0.0 ? 1 : 0;
    e.power_ftlbps = e.thrust_lbs = e.fuelAirRatio = 0.0;
    if (!e.running) {
      e.rpm = std::max(0.0, e.rpm - maxRpm * dt);
      e.rpm_frac = e.rpm / maxRpm;
      e.propWash_fps = 0.0;
      continue;
    }
    const vrt::PropellerOutput out = vrt::PistonPropeller(*fm, rho, fd.altitude_ft * vrt::kMetresPerFoot,
                                                          V * vrt::kMetresPerFoot, throttle, Table2DAt);
    // A closed throttle leaves the engine idling.
    e.rpm_frac = std::max(out.rpm_frac, 0.3);
    e.rpm = maxRpm * e.rpm_frac;
    const double t = out.thrust_lbs;
    thrust += t;
    e.power_ftlbps = out.power_hp * 550.0;
    e.thrust_lbs = t;
    e.fuelAirRatio = kFullRichFuelAirRatio * std::clamp(e.mixture_frac, 0.0, 1.0);
    e.propWash_fps = std::sqrt(V * V + 2.0 * t / (rho * disc)) - V;
    if (!fd.unlimitedFuel && e.feedingTank >= 0 && e.feedingTank < vrt::kFlightFuelTanks) {
      double& content = fd.fuelTanks[e.feedingTank].content_lbs;
      // The engine burns for the power it gives, which falls with the air's density as it climbs.
      content = std::max(0.0, content - kFuelPerHpHour * out.power_hp * dt / 3600.0);
    }
  }
  fd.engineForce = KdVec3{0.0, 0.0, thrust, 0.0};
}

void FlightEngineStart(HostFlightData& fd, int code) {
  const HostFlightModel* fm = fd.flightModel.View();
  if (code != 0 || !fm) return;
  const int engines = std::clamp<int>(fm->engineCount, 0, vrt::kMaxEngines);
  for (int i = 0; i < engines; ++i) {
    vrt::EngineBlock& e = fd.engineBlock[i];
    const bool fuel = fd.unlimitedFuel != 0 || (e.feedingTank >= 0 && e.feedingTank < vrt::kFlightFuelTanks &&
                                                fd.fuelTanks[e.feedingTank].content_lbs > 0.0);
    if (e.running || !fuel) continue;
    e.running = 1;
    e.mixture_frac = 1.0;
    e.engineSwitch = 1.0;
    e.throttle_frac = 0.0;
  }
}

void FlightAccelerations(HostFlightData& fd) {
  const double mass = fd.mass_slug;
  if (!(mass > 0.0)) {
    fd.curr_accel = fd.accel_world = fd.curr_angAcc = KdVec3{};
    AverageAccelerations(fd);
    return;
  }
  const KdVec3 specific = fd.totalForce / mass;
  const KdVec3 gravityBody = WorldToBody(KdVec3{0.0, -kGravity_fps2, 0.0, 0.0}, fd.bodyMatrixF);
  const KdVec3 body = specific + gravityBody;
  fd.accel_world = BodyToWorld(body, fd.bodyMatrixF);
  fd.G = specific.y / kGravity_fps2;
  const V3 w = FromBody(fd.angRates_rad);
  const V3 a = FromBody(body);
  const V3 turn = Cross(w, FromBody(fd.vel_craft_ft));
  fd.curr_accel = ToBody(V3{a.f - turn.f, a.r - turn.r, a.u - turn.u});

  const double If = fd.roll_MOI_ft, Ir = fd.pitch_MOI_ft, Iu = fd.yaw_MOI_ft, Ifu = fd.coupled_MOI_ft;
  if (!(If > 0.0 && Ir > 0.0 && Iu > 0.0)) {
    fd.curr_angAcc = KdVec3{};
    AverageAccelerations(fd);
    return;
  }
  // I w with the product of inertia of the forward and up axes.
  const V3 Iw{If * w.f - Ifu * w.u, Ir * w.r, Iu * w.u - Ifu * w.f};
  const V3 gyro = Cross(w, Iw);
  const V3 M = FromBody(fd.totalMoment);
  const V3 net{M.f - gyro.f, M.r - gyro.r, M.u - gyro.u};
  const double det = If * Iu - Ifu * Ifu;
  V3 acc;
  acc.r = net.r / Ir;
  if (det > 0.0) {
    acc.f = (Iu * net.f + Ifu * net.u) / det;
    acc.u = (Ifu * net.f + If * net.u) / det;
  } else {
    acc.f = net.f / If;
    acc.u = net.u / Iu;
  }
  fd.curr_angAcc = ToBody(acc);
  AverageAccelerations(fd);
}

void FlightIntegrate(HostFlightData& fd, int phase, double h) {
  if (phase == 1) {
    // The velocity is integrated in world axes, where the body's turn does not change it: the
    // new world velocity (which the at-rest test may replace with the ground's) and, until the
    // attitude integration has turned the axes, the body velocity in the old axes.
    fd.vel_world_ft = BodyToWorld(fd.vel_craft_ft, fd.bodyMatrixF) + fd.accel_world * h;
    fd.vel_world_ft.w = 0.0;
    fd.vel_craft_ft = WorldToBody(fd.vel_world_ft, fd.bodyMatrixF);
    fd.angRates_rad += fd.curr_angAcc * h;
    fd.angRates_rad.x = std::clamp(fd.angRates_rad.x, -kMaxRate, kMaxRate);
    fd.angRates_rad.y = std::clamp(fd.angRates_rad.y, -kMaxRate, kMaxRate);
    fd.angRates_rad.z = std::clamp(fd.angRates_rad.z, -kMaxRate, kMaxRate);
    fd.angRates_rad.w = 0.0;
    return;
  }
  if (phase != 2) return;
  // The attitude integration kept the world velocity of phase 1 and turned the body axes, taking
  // the body velocity along: the world velocity stands, the body velocity is it in the new axes.
  fd.vel_world_ft = fd.prevVelWorld_fps;
  fd.vel_craft_ft = WorldToBody(fd.vel_world_ft, fd.bodyMatrixF);
  fd.horzSpeed_ft = std::hypot(fd.vel_world_ft.x, fd.vel_world_ft.z);
  // A broken state (not a number, or beyond any flight) moves nothing: the library catches the
  // state after the step and takes the aircraft out; the fixed-point position must stay valid.
  const auto fixedStep = [](double units) {
    return std::isfinite(units) && std::fabs(units) < 1e15 ? static_cast<int64_t>(units) : int64_t{0};
  };
  const KdVec3 move = fd.vel_world_ft * (vrt::kMetresPerFoot * h);
  fd.posEast_fx += fixedStep(move.x * vrt::kLongitudeUnitsPerMetre * vrt::kFixedPerMetre);
  fd.posAlt_fx += fixedStep(move.y * vrt::kFixedPerMetre);
  fd.posNorth_fx += fixedStep(move.z * vrt::kFixedPerMetre);
  fd.altitude_ft = std::min(fd.posAlt_fx / vrt::kFixedPerMetre * vrt::kFeetPerMetre, 100000.0);
}

void FlightFuelLoad(HostFlightData& fd, double fraction, int dropTanks) {
  const HostFlightModel* fm = fd.flightModel.View();
  const double perGallon = fm ? fm->fuelWeight_lbPerGal : 0.0;
  const double f = std::clamp(fraction, 0.0, 1.0);
  for (int i = 0; i < vrt::kFlightFuelTanks; ++i) {
    const vrt::FuelTank* tank = fd.fuelTanks[i].tankRecord;
    const bool dropTank = i >= 9;
    fd.fuelTanks[i].content_lbs =
        (tank && (!dropTank || dropTanks)) ? f * perGallon * tank->capacity_gal : 0.0;
  }
}

void FlightContactRoutine(HostFlightData& fd, int routine, int point) {
  if (routine != vrt::kHostContactB || point < 0 || point >= fd.ContactPointCount()) return;
  vrt::FDContactPoint& p = fd.FDContactPoints_0ACF[static_cast<size_t>(point)];
  const double lateral = p.pointVel_fps.x, forward = p.pointVel_fps.z;
  // From the velocity's direction to the rolling direction, in (-pi, pi]: a point sliding to the
  // right has a negative angle, and its friction pushes it to the left.
  double slip = 0.0;
  if (std::hypot(lateral, forward) > 0.01) {
    slip = p.wheelAngle_rad - std::atan2(lateral, forward);
    slip = std::remainder(slip, 2.0 * kPi);
  }
  p.wheelSlipAngle_rad = slip;
}

TerrainCheck CheckContactTerrain(HostFlightData& fd, const HostWorld& world) {
  TerrainCheck deepest;
  const double east = fd.posEast_fx / vrt::kFixedPerMetre / vrt::kLongitudeUnitsPerMetre;
  const double north = fd.posNorth_fx / vrt::kFixedPerMetre;
  const double altitude = fd.posAlt_fx / vrt::kFixedPerMetre;
  for (vrt::FDContactPoint& p : fd.FDContactPoints_0ACF) {
    const KdVec3 offset = BodyToWorld(p.bodyOffset_ft, fd.bodyMatrixF) * vrt::kMetresPerFoot;
    const double e = east + offset.x, n = north + offset.z;
    p.terrainHeight_met = world.HeightAt(e, n);
    world.NormalAt(e, n, p.terrainNormal);
    p.terrainKind = world.GroundKindAt(e, n);
    const double depth = p.broken ? 0.0 : p.terrainHeight_met - (altitude + offset.y);
    if (depth > deepest.depth_met) deepest = TerrainCheck{depth, e, n};
  }
  fd.terrainChecked = 1;
  return deepest;
}

void FlightStepEnd(HostFlightData& fd) {
  fd.airspeed_kt =
      fd.trueAirspeed_fps * std::sqrt(StandardDensity(fd.altitude_ft) / kSeaLevelDensity) * 0.592483801;
}

}  // namespace drav::host
