// Attitude kinematics of an aeroplane on its flight data. The quaternion (w, a1, a2, a3) has a1
// on the forward, a2 on the right and a3 on the up axis; the matrix element m[4 r + c] has rows
// north, east, up and columns forward, right, up.
#include "simlib/aircraft/Attitude.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/WorldPos.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kDegToRad = kPi / 180.0;

void StoreEuler(FlightData& fd, double pitch, double bank, double heading) {
  fd.pitch_rad = pitch;
  fd.bank_rad = bank;
  fd.heading_rad = heading;
  fd.pitch32 = Angle32(pitch);
  fd.bank32 = Angle32(bank);
  fd.heading32 = Angle32(heading);
  fd.attitude32Copy[0] = fd.pitch32;
  fd.attitude32Copy[1] = fd.bank32;
  fd.attitude32Copy[2] = fd.heading32;
}

// CosDeg and SinDeg of one angle, on the same argument so that one sine-cosine call serves both.
void CosSinDeg(double degrees, double& cosine, double& sine) {
  const double radians = degrees * kPi / 180.0;
  cosine = std::cos(radians);
  sine = std::sin(radians);
}
}  // namespace

uint32_t Angle32(double radians) { return TruncatedWord(radians * kAng32PerRadian); }

int16_t Angle16(double radians) {
  double v = radians * kAng16PerRadian;
  if (!(v > -2.0e9 && v < 2.0e9)) return 0;
  return static_cast<int16_t>(static_cast<int32_t>(v));
}

void UpdateAngleRates(FlightData& fd) {
  const double u = fd.velRelWind_physics_ft.x;
  const double v = fd.velRelWind_physics_ft.y;
  const double w = fd.velRelWind_physics_ft.z;
  const double ax = fd.curr_accel.x, ay = fd.curr_accel.y, az = fd.curr_accel.z;
  const double s = u * u + w * w;
  fd.alphaRate = NearlyEqual(s, 0.0, 1e-7) ? 0.0 : (az * w - ay * u) / s;
  const double d = fd.cosBeta * fd.tasSquared;
  const double V = fd.trueAirspeed_fps;
  fd.betaRate =
      (NearlyEqual(d, 0.0, 1e-7) || V == 0.0) ? 0.0 : (ax * V - v * (v * ax + w * ay + u * az) / V) / d;
}

void UpdateKinematics(FlightData& fd) {
  const double u = fd.velRelWind_physics_ft.x;
  const double v = fd.velRelWind_physics_ft.y;
  const double w = fd.velRelWind_physics_ft.z;
  const double V = fd.trueAirspeed_fps;

  double alpha;
  if (std::fabs(u) * kMetresPerFoot > 1e-7) {
    alpha = std::atan(-w / u);
    if (u < 0.0) alpha = w > 0.0 ? alpha - kPi : (w < 0.0 ? alpha + kPi : kPi);
  } else {
    alpha = w >= 0.0 ? -kPi / 2.0 : kPi / 2.0;
  }
  fd.aoa_rad = alpha;
  fd.alpha_deg = alpha * kRadToDeg;
  if (fd.isPlayer)
    fd.aoaSmoothed_deg += (fd.alpha_deg - fd.aoaSmoothed_deg) * kWorldStep * 8.0;
  else
    fd.aoaSmoothed_deg = fd.alpha_deg;
  CosSinDeg(fd.alpha_deg, fd.cos_A, fd.sin_A);
  fd.alpha16 = Angle16(alpha);
  fd.sinAlpha16 = static_cast<int16_t>(fd.sin_A * 32767.0);
  fd.cosAlpha16 = static_cast<int16_t>(fd.cos_A * 32767.0);

  const bool moving = V * kMetresPerFoot > 1e-7;
  double beta = moving ? std::asin(Clamp(-1.0, 1.0, v / V)) : (v >= 0.0 ? kPi / 2.0 : -kPi / 2.0);
  fd.beta_rad = beta;
  CosSinDeg(beta * kRadToDeg, fd.cosBeta, fd.sinBeta);
  fd.beta16 = Angle16(beta);
  fd.flowAngle_rad = moving ? std::asin(Clamp(-1.0, 1.0, -w / V)) : -kPi / 2.0;

  double tailArm = 0.0;
  if (fd.flightModel && fd.flightModel->geometry) tailArm = -fd.flightModel->geometry->vtail_pos_lon;
  fd.tailBeta_rad = std::atan2(v + tailArm * fd.angRates_rad.y, u);
  fd.cosTailBeta = std::cos(fd.tailBeta_rad);

  UpdateAngleRates(fd);

  fd.liftEffect16 = 0;
  if (u > 40.0 && fd.flightModel && fd.flightModel->stallAlpha_deg != 0.0) {
    double t = Clamp(0.0, 1.0, 0.65 * fd.alpha_deg / fd.flightModel->stallAlpha_deg);
    fd.liftEffect16 = static_cast<int16_t>((1.0 - t) * 32767.0);
  }
}

void QuatToMatrix(FlightData& fd) {
  const double a = fd.quat[0], b = fd.quat[1], c = fd.quat[2], d = fd.quat[3];
  float* m = fd.bodyMatrixF;
  m[0] = static_cast<float>(a * a + b * b - c * c - d * d);
  m[4] = static_cast<float>(2.0 * (b * c + a * d));
  m[8] = static_cast<float>(2.0 * (b * d - a * c));
  m[1] = static_cast<float>(2.0 * (b * c - a * d));
  m[5] = static_cast<float>(a * a - b * b + c * c - d * d);
  m[9] = static_cast<float>(2.0 * (c * d + a * b));
  m[2] = static_cast<float>(2.0 * (b * d + a * c));
  m[6] = static_cast<float>(2.0 * (c * d - a * b));
  m[10] = static_cast<float>(a * a - b * b - c * c + d * d);
}

KdVec3 TransformToBody(const KdVec3& in, const float* m) {
  const double x = in.x, y = in.y, z = in.z;
  return KdVec3{m[5] * x + m[9] * y + m[1] * z, m[6] * x + m[10] * y + m[2] * z,
                m[4] * x + m[8] * y + m[0] * z, 0.0};
}

KdVec3 TransformToWorld(const KdVec3& in, const float* m) {
  const double x = in.x, y = in.y, z = in.z;
  return KdVec3{m[5] * x + m[6] * y + m[4] * z, m[9] * x + m[10] * y + m[8] * z,
                m[1] * x + m[2] * y + m[0] * z, 0.0};
}

void UpdateEulerTrig(FlightData& fd) {
  const double angles[3] = {fd.pitch_rad, fd.bank_rad, fd.heading_rad};
  for (int i = 0; i < 3; ++i) {
    CosSinDeg(angles[i] * kRadToDeg, fd.eulerTrig[2 * i], fd.eulerTrig[2 * i + 1]);
  }
}

void SetAttitude_deg(FlightData& fd, double pitch, double bank, double heading) {
  StoreEuler(fd, pitch * kDegToRad, bank * kDegToRad, heading * kDegToRad);
  const double P = pitch / 2.0, B = bank / 2.0, H = heading / 2.0;
  const double sP = SinDeg(P), cP = CosDeg(P), sB = SinDeg(B), cB = CosDeg(B), sH = SinDeg(H), cH = CosDeg(H);
  fd.quat[0] = sB * sP * sH + cB * cP * cH;
  fd.quat[1] = sB * cP * cH - cB * sP * sH;
  fd.quat[2] = sB * cP * sH + cB * sP * cH;
  fd.quat[3] = cB * cP * sH - sB * sP * cH;
  UpdateEulerTrig(fd);
  QuatToMatrix(fd);
}

void IntegrateAttitude(FlightData& fd, double dt) {
  const double p1 = fd.angRates_rad.x, p2 = fd.angRates_rad.y, p3 = fd.angRates_rad.z;
  double* q = fd.quat;
  const double w = q[0], x = q[1], y = q[2], z = q[3];
  double next[4] = {-(p1 * y + p2 * z + p3 * x) / 2.0, (-p1 * z + p2 * y + p3 * w) / 2.0,
                    (p1 * w - p2 * x + p3 * z) / 2.0, (p1 * x + p2 * w - p3 * y) / 2.0};
  double previous[4];
  for (int i = 0; i < 4; ++i)
    previous[i] = (fd.stepStarted && fd.firstStepPending) ? next[i] : fd.quatRate[i];
  double length = 0.0;
  for (int i = 0; i < 4; ++i) {
    fd.quatRate[i] = next[i];
    q[i] += dt / 2.0 * (next[i] + previous[i]);
    length += q[i] * q[i];
  }
  length = std::sqrt(length);
  if (length > 0.0)
    for (int i = 0; i < 4; ++i) q[i] /= length;
  QuatToMatrix(fd);

  fd.prevVelWorld_fps = fd.vel_world_ft;
  fd.vel_world_ft = TransformToWorld(fd.vel_craft_ft, fd.bodyMatrixF);
  // Speeds are far from overflow: the plain root serves.
  const auto horizontal = [](const KdVec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); };
  fd.horzSpeed_ft = horizontal(fd.vel_world_ft);
  fd.groundSpeed_ft = horizontal(fd.vel_ground_ft);

  const float* m = fd.bodyMatrixF;
  const double sp = -Clamp(-1.0, 1.0, m[8]);
  const double pitch = std::asin(sp);
  const double cp = std::cos(pitch);
  // Each angle's cosine is the matrix term it is read from and its sine follows with the angle's
  // sign: the kept sines and cosines come without a further sine or cosine.
  double heading = 0.0, bank = 0.0, ch = 1.0, sh = 0.0, cb = 1.0, sb = 0.0;
  const auto fromCosine = [cp](float cosTerm, float signTerm, double& angle, double& c, double& s) {
    if (cosTerm == 0.0f) return;
    c = Clamp(-1.0, 1.0, cosTerm / cp);
    angle = std::acos(c);
    s = std::sqrt(1.0 - c * c);
    if (signTerm < 0.0f) {
      angle = -angle;
      s = -s;
    }
  };
  fromCosine(m[0], m[4], heading, ch, sh);
  fromCosine(m[10], m[9], bank, cb, sb);
  StoreEuler(fd, pitch, bank, heading);
  const double trig[6] = {cp, sp, cb, sb, ch, sh};
  for (int i = 0; i < 6; ++i) fd.eulerTrig[i] = trig[i];
}

void UpdateStallWarning(FlightData& fd) {
  fd.stallPreWarning = 0;
  fd.stallWarning = 0;
  if (!fd.playerHasControls || fd.onGround || !fd.flightModel) return;
  const FlightModel& fm = *fd.flightModel;
  const double vs = fm.vsi_fps;
  if (!(fd.velRelWind_physics_ft.x > 0.6 * vs)) return;
  const double incidence = fm.geometry ? fm.geometry->wing_incidence * kRadToDeg : 0.0;
  const double total = incidence + fd.alpha_deg;
  const double limit = fm.stallAlpha_deg - (1.0 - fd.fmRealismFactor) * 2.0;
  HostFlightRoutines* host = Hosts().flight;
  if (limit < total) {
    fd.stallWarning = 1;
    SendHudMessage("stall", nullptr);
    if (host) host->FlightWarningIndicator(fd, 4, true);
  } else {
    if (host) host->FlightWarningIndicator(fd, 4, false);
    if (limit - 1.0 < total) fd.stallPreWarning = 1;
  }
}

void UpdateRollOff(FlightData& fd) {
  UpdateStallWarning(fd);
  const DevRecord& dev = SimulationXML().dev;
  const double onFrac = SettingOr(dev.rollOffAlphaThreshold_on_frac, 0.55);
  const double offFrac = SettingOr(dev.rollOffAlphaThreshold_off_frac, 1.0 / 3.0);
  const double betaOn = SettingOr(dev.rollOffBetaThreshold_on_deg, 2.0);
  const double betaOff = SettingOr(dev.rollOffBetaThreshold_off_deg, 0.1);
  const double S = fd.flightModel ? fd.flightModel->stallAlpha_deg : 0.0;
  const double a = std::fabs(fd.aoaSmoothed_deg);
  const double beta = fd.beta_rad * kRadToDeg;
  double target;
  if (a > onFrac * S) {
    if (beta > betaOn)
      target = -1.0;
    else if (beta < -betaOn)
      target = 1.0;
    else
      target = std::fabs(beta) >= betaOff ? fd.rollOffFactor : 0.0;
  } else if (a >= offFrac * S) {
    target = fd.rollOffFactor;
  } else {
    target = 0.0;
  }
  fd.rollOffFactor = fd.rollOffFactor * 2.0 / 3.0 + target / 3.0;
}

void FlightData::SetAttitude_deg(double pitch, double bank, double heading) {
  vrt::SetAttitude_deg(*this, pitch, bank, heading);
}
KdVec3 FlightData::TransformToBody(const KdVec3& world) const {
  return vrt::TransformToBody(world, bodyMatrixF);
}
KdVec3 FlightData::TransformToWorld(const KdVec3& body) const {
  return vrt::TransformToWorld(body, bodyMatrixF);
}
void FlightData::UpdateKinematics() { vrt::UpdateKinematics(*this); }

double PredictedControlAngle(const FlightData& fd, double t) {
  return CosDeg(fd.bank_rad * kRadToDeg) * (fd.alpha_deg + fd.alphaRate * kRadToDeg * t);
}

}  // namespace vrt
