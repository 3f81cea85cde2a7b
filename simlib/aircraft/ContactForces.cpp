#include "simlib/aircraft/ContactForces.h"

#include <cmath>
#include <initializer_list>

#include "simlib/aircraft/AirshipContacts.h"
#include "simlib/aircraft/Attitude.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/flightmodel/Atmosphere.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

namespace {

bool OnWater(const FlightData& fd) { return fd.surfaceType == kSurfaceWater; }

// The point's forward and lateral speed over the surface.
double ForwardSpeed(const FDContactPoint& p) { return p.pointVel_fps.z; }

}  // namespace

Air_tbldb_2F MakeContactTable(std::initializer_list<std::pair<double, double>> points) {
  Air_tbldb_2F table;
  for (const auto& [x, y] : points) table.Add(x, y);
  return table;
}

void HostContactCall(FlightData& fd, int32_t routine, int32_t point, double dt) {
  if (HostFlightRoutines* host = Hosts().flight) host->FlightContactRoutine(fd, routine, point, dt);
}

void StepContactPoints(FlightData& fd, double dt) {
  // Airships touch down through their own contact rules.
  if (fd.flightModel && fd.flightModel->isAirship) return StepAirshipContacts(fd, fd.XForm, dt);
  for (int i = 0; i < fd.ContactPointCount(); ++i) {
    FDContactPoint& p = fd.FDContactPoints_0ACF[static_cast<size_t>(i)];
    HostContactCall(fd, kHostPointPrepare, i, dt);
    if (p.fmPoint && (p.fmPoint->flags & kCpActive) && !p.broken) StepContactPoint(fd, fd.XForm, p, dt);
  }
}

void StepContactPoint(FlightData& fd, const float* m, FDContactPoint& p, double dt) {
  const int index = ContactPointIndex(fd, p);
  UpdatePlaningSpeed(fd);
  UpdatePointHeight(fd, p, m);
  const double s = UpdateCompression(fd, p);
  HostContactCall(fd, kHostContactA, index, dt);
  if (p.fmPoint->flags & kCpWaterRudder) HostContactCall(fd, kHostWaterRudder, index, dt);
  // A point exactly at the surface does not touch (it was not counted either).
  if (IsRetracted(p) || p.AGL_ft_0010 >= 0.0) {
    p.wheelAngle_rad = p.wheelSlipAngle_rad = 0.0;
    p.pointVel_fps = KdVec3{};
    p.force = KdVec3{};
    p.normalForce_lbs = 0.0;
    p.surfaceForce = KdVec3{};
  } else {
    UpdatePointVelocity(fd, p);
    UpdateNormalForce(fd, p, s);
    HostContactCall(fd, kHostContactB, index, dt);
    FrictionCoefficients(fd, p.fmPoint->flags, fd.frictionValues);
    UpdateSurfaceNormalForce(fd, p, m);
    CalcContactPointForces(fd, p, dt);
    p.force = TransformToBody(p.surfaceForce, m);
    AddContactPointForce(fd, p);
    if (!(p.fmPoint->flags & kCpNoHostFriction)) HostContactCall(fd, kHostFriction, index, dt);
    if (fd.isPlayer) HostContactCall(fd, kHostPlayerContact, index, dt);
    AnalyseCPDamage(fd, p);
  }
  HostContactCall(fd, kHostStepEnd, -1, dt);
  HostContactCall(fd, kHostPointEnd, index, dt);
}

void UpdatePointHeight(FlightData& fd, FDContactPoint& p, const float* m) {
  const int index = ContactPointIndex(fd, p);
  p.prevAGL_ft_0008 = p.AGL_ft_0010;
  double e = p.gearState ? p.gearState->retracted_frac : 1.0;
  if (p.broken && e > 0.0) {
    ChargeDamage(fd, DC_BODY_TERRAIN_00, CSS_PROP_12, 1.0, index, 0xFF0006);
    e = 0.2;
  }
  // In the frame's own order (forward, right, up): the extension scales the point's height.
  const KdVec3& at = p.fmPoint->position_ft;
  p.AGL_ft_0010 = m[8] * at.z + m[9] * at.x + m[10] * at.y * e + fd.heightAboveGround_ft;
  if (p.AGL_ft_0010 >= 0.0) return;
  ++fd.contactCounts[kAllContacts];
  fd.onGround = 1;
  const int32_t flags = p.fmPoint->flags;
  if (flags & (kCpWheel | kCpSkid)) {
    ++fd.contactCounts[kGearContacts];
    if (at.x != 0.0) {
      ++fd.contactCounts[kSideGearContacts];
      if (OnWater(fd)) ChargeDamage(fd, DC_BODY_WATER_01, CSS_FUSELAGE_00, 1.0, index, 0xFF0009);
    }
  } else if (flags & kCpScrape) {
    if (++fd.contactCounts[kScrapeContacts] > 1) {
      if (OnWater(fd))
        ChargeDamage(fd, DC_CP_WATER_02, CSS_PROP_12, 1.0, index, 0xFF0007);
      else
        ChargeDamage(fd, DC_BODY_TERRAIN_00, CSS_PROP_12, 1.0, index, 0xFF0008);
    }
  }
}

double UpdateCompression(FlightData& fd, FDContactPoint& p) {
  double s = -p.AGL_ft_0010;
  const int32_t flags = p.fmPoint->flags;
  if (OnWater(fd) && (flags & (kCpWheel | kCpSkid)) && !(flags & kCpFloat)) s = 0.0;
  const double maximum = p.fmPoint->maxCompression_ft;
  if (std::fabs(maximum) < 0.0001) return s;
  const double f = s / maximum;
  p.compression_frac = f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f);
  return s;
}

void UpdatePointVelocity(FlightData& fd, FDContactPoint& p) {
  // The body's surface-frame velocity plus its turn about the centre of gravity at the point's
  // full offset (height included), turned into the surface frame as well: body-frame turn terms
  // added to a surface-frame velocity reverse the damping of a banked or inverted aircraft and
  // feed its rotation.
  const KdVec3 d = p.fmPoint->position_ft - fd.CoG_ft;
  const double p1 = fd.angRates_rad.x, p2 = fd.angRates_rad.y, p3 = fd.angRates_rad.z;
  const KdVec3 turn{p2 * d.z - p3 * d.y, p3 * d.x - p1 * d.z, p1 * d.y - p2 * d.x, 0.0};
  KdVec3 surface = fd.vel_ground_ft + TransformToWorld(turn, fd.XForm);
  // The surface's own turn.
  const double g = fd.groundAngVel.x;
  surface.x -= d.z * g;
  surface.z += d.x * g;
  p.pointVel_fps = surface;
}

void UpdateNormalForce(FlightData& fd, FDContactPoint& p, double s) {
  const int32_t flags = p.fmPoint->flags;
  if (flags & kCpWaterRudder) {
    p.normalForce_lbs = 0.0;
    return;
  }
  double sink = -p.pointVel_fps.y;
  if (OnWater(fd)) {
    if (flags & kCpWheel) {
      sink = 0.0;
    } else if (flags & kCpScrape) {
      if (sink > 3.0) sink = 3.0;
    } else if (flags & kCpFloat) {
      static const Air_tbldb_2F kAhead = MakeContactTable({{0, 1}, {1, 1.35}});
      static const Air_tbldb_2F kBehind = MakeContactTable({{0, 1}, {1, 1.5}, {1.5, 1}, {2, 0.5}, {3, 0.2}});
      const bool ahead = p.fmPoint->position_ft.z - fd.CoG_ft.z > 0.0;
      s *= InterpAirTable(ahead ? kAhead : kBehind, fd.planingValue);
    }
  }
  const double f = s * p.fmPoint->springConstant + sink * p.fmPoint->dampingConstant;
  p.normalForce_lbs = f > 0.0 ? f : 0.0;
}

void UpdateSurfaceNormalForce(FlightData& /*fd*/, FDContactPoint& p, const float* /*m*/) {
  // The spring and damper push along the surface normal, the direction in which the penetration
  // is measured. Sizing the normal force so that its share along the body's up axis equals the
  // spring force divides by that axis's tilt from the normal: it grows without bound as the bank
  // nears 90 degrees and pulls an inverted aircraft into the ground.
  p.surfaceForce.y = p.normalForce_lbs;
}

double BrakeCoefficient(const FlightData& fd, const FDContactPoint& p) {
  const int32_t flags = p.fmPoint->flags;
  const double strength = fd.flightModel ? fd.flightModel->image1101_38 : 0.0;
  const double braking = fd.frictionValues[2];
  if (flags & kCpBrakeRight) return strength * fd.brakeRight * braking * 3.0518e-05;
  if (flags & kCpBrakeLeft) return strength * fd.brakeLeft * braking * 3.0518e-05;
  return 0.0;
}

double LongitudinalFriction_lbs(FlightData& fd, FDContactPoint& p, double dt) {
  if (p.fmPoint->flags & kCpWaterRudder) return 0.0;
  static const Air_tbldb_2F kRolling = MakeContactTable({{0, 1.2}, {6.76, 1.1}, {20.28, 1}, {999.99, 1}});
  const double forward = ForwardSpeed(p);
  const double k = InterpAirTable(kRolling, std::fabs(forward));
  const double b = BrakeCoefficient(fd, p);
  fd.brakeCoefficient = b;
  double f = -(k * fd.frictionValues[0] + b) * p.surfaceForce.y;
  if (forward < 0.0) f = -f;
  if (forward >= 1.0) return f;
  fd.stepStarted = 1;
  // No more than stops the point within the sub-step.
  const double limit = std::fabs(p.normalForce_lbs / 32.174 / dt * forward);
  return f < -limit ? -limit : (f > limit ? limit : f);
}

}  // namespace vrt
