// The loop base, the gain grids and the direction conversions shared by the loops.
#include <cmath>
#include <numbers>

#include "simlib/ai/autopilot/AutopilotInternal.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"

namespace vrt {

namespace {
constexpr double kDeg = 180.0 / std::numbers::pi;
}

void AP_Controller::Init() {
  Reset();
  controlMove_frac = 0;
  settingsSource = 0;
  effort = 1.0;
}

void AP_Controller::Reset() {
  effort = 1.0;
  active = false;
}

FlightData& AP_Controller::fd() const { return *owner->flightData; }

bool AP_Controller::OutputUsable(const char* loopName) {
  if (std::isfinite(controlMove_frac)) return true;
  if (!reportedNonFinite_) {
    reportedNonFinite_ = true;
    KdString line = loopName;
    line += ": control move is not a number; the control is held";
    MissionLog().Error(line);
  }
  controlMove_frac = 0;
  return false;
}

void AP_Controller::MoveThrottle() { MoveThrottle_pct(fd(), controlMove_frac * 100.0, 100.0); }
void AP_Controller::MoveElevator() { MoveElevator_pct(fd(), controlMove_frac * 100.0, 100.0); }
void AP_Controller::MoveAilerons() { MoveAilerons_pct(fd(), controlMove_frac * 100.0, 100.0); }
void AP_Controller::MoveRudder() { MoveRudder_pct(fd(), controlMove_frac * 100.0, 100.0); }

namespace ap {

const AutopilotSettings* AutopilotOf(const FlightData& fd) {
  return fd.flightModel ? fd.flightModel->autopilotSettings : nullptr;
}

bool AdaptToDamage() { return SimulationXML().ai.damage.adaptControlsToDamage.IsTrue(); }

double DegreesPerSecond(double radiansPerSecond) { return radiansPerSecond * kDeg; }

}  // namespace ap

APAttitude::APAttitude(double pitch_deg, double roll_deg, double heading_deg) {
  const double p = pitch_deg / kDeg, b = roll_deg / kDeg, h = heading_deg / kDeg;
  forward = KdVec3{std::sin(h) * std::cos(p), -std::sin(p), std::cos(h) * std::cos(p), 0.0};
  const KdVec3 levelRight{std::cos(h), 0.0, -std::sin(h), 0.0};
  const KdVec3 levelUp{std::sin(h) * std::sin(p), std::cos(p), std::cos(h) * std::sin(p), 0.0};
  // A positive bank lifts the right wing.
  right = KdVec3{levelRight.x * std::cos(b) + levelUp.x * std::sin(b),
                 levelRight.y * std::cos(b) + levelUp.y * std::sin(b),
                 levelRight.z * std::cos(b) + levelUp.z * std::sin(b), 0.0};
  up = KdVec3{levelUp.x * std::cos(b) - levelRight.x * std::sin(b),
              levelUp.y * std::cos(b) - levelRight.y * std::sin(b),
              levelUp.z * std::cos(b) - levelRight.z * std::sin(b), 0.0};
}

namespace {
double Dot(const KdVec3& a, const KdVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

void APAttitude::WorldToBody(double pitch_deg, double heading_deg, double& elevation_deg,
                             double& azimuth_deg) const {
  const double e = pitch_deg / kDeg, a = heading_deg / kDeg;
  const KdVec3 u{std::cos(e) * std::sin(a), -std::sin(e), std::cos(e) * std::cos(a), 0.0};
  const double vr = Dot(right, u), vu = Dot(up, u), vf = Dot(forward, u);
  elevation_deg = std::asin(std::clamp(vu, -1.0, 1.0)) * kDeg;
  azimuth_deg = WrapAngle180(std::atan2(vr, vf) * kDeg);
}

void APAttitude::BodyToWorld(double elevation_deg, double azimuth_deg, double& pitch_deg,
                             double& heading_deg) const {
  const double e = elevation_deg / kDeg, a = azimuth_deg / kDeg;
  const double ur = std::cos(e) * std::sin(a), uu = std::sin(e), uf = std::cos(e) * std::cos(a);
  const KdVec3 w{right.x * ur + up.x * uu + forward.x * uf, right.y * ur + up.y * uu + forward.y * uf,
                 right.z * ur + up.z * uu + forward.z * uf, 0.0};
  pitch_deg = -std::asin(std::clamp(w.y, -1.0, 1.0)) * kDeg;
  heading_deg = WrapAngle360(std::atan2(w.x, w.z) * kDeg);
}

}  // namespace vrt
