#include "simlib/aircraft/GroundContact.h"

#include <cmath>
#include <initializer_list>

#include "simlib/aircraft/Attitude.h"
#include "simlib/aircraft/ContactForces.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/aircraft/SurfaceCrash.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/Atmosphere.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kFeetPerMetreGround = 3.280839895;
// The speed (m/s) from which a wing striking the land cartwheels the aircraft: the speed at which
// the damage rules' speed factor (speed / 100 x 3) makes a whole body strike a crash.
constexpr double kWingStrikeSpeed_mps = 100.0 / 3.0;

bool OnWater(const FlightData& fd) { return fd.surfaceType == kSurfaceWater; }

double Magnitude(const KdVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The damage fraction of a sink speed above a limit: 0 at the limit, 1 at three times it.
double Ramp(double sink, double limit) {
  const double q = limit > 0.0 ? (sink - limit) / (2.0 * limit) : 1.0;
  return q < 0.0 ? 0.0 : (q > 1.0 ? 1.0 : q);
}

double ScaleSetting(double value) { return value == kUnsetDouble ? 100.0 : value; }

// Rolling, lateral, braking by point class and surface type.
struct FrictionTable {
  double values[5][kSurfaceTypes][3] = {};
  FrictionTable();
};

FrictionTable::FrictionTable() {
  static const double kWheel[kSurfaceTypes][3] = {
      {0.03, 0.64, 0.7}, {0.08, 0.64, 0.5}, {1.0, 1.0, 0},     {0.09, 0.64, 0.4}, {0.03, 0.64, 0.7},
      {0.05, 0.64, 0.5}, {0.09, 0.64, 0.5}, {0.04, 0.64, 0.5}, {0.02, 0.3, 0.05}, {0.02, 0.2, 0.05},
      {0.05, 0.64, 0.7}, {0.09, 0.64, 0.5}, {0.04, 0.64, 0.5}, {0.08, 0.64, 0.5}, {0.08, 0.64, 0.5},
      {0.05, 0.64, 0.5}, {0.08, 0.64, 0.5}, {0.05, 0.55, 0.7}, {0.05, 0.64, 0.7}, {0.05, 0.55, 0.7},
      {0.05, 0.64, 0.7}, {0.05, 0.55, 0.7}, {0.05, 0.64, 0.7}, {0.05, 0.64, 0.7},
  };
  // Skid, scrape, float: rolling and lateral; braking 0.
  static const double kSliding[kSurfaceTypes][3][2] = {
      {{0.7, 0.9}, {0.7, 0.7}, {0.7, 0.7}},    {{0.8, 0.8}, {0.8, 0.8}, {0.8, 0.8}},
      {{0.4, 0.8}, {1.0, 2.2}, {0.2, 0.6}},    {{0.8, 0.85}, {0.8, 0.85}, {0.8, 0.85}},
      {{0.7, 0.7}, {0.7, 0.7}, {0.7, 0.7}},    {{0.8, 0.8}, {0.8, 0.8}, {0.8, 0.8}},
      {{0.8, 0.85}, {0.8, 0.85}, {0.9, 0.85}}, {{0.7, 0.8}, {0.7, 0.8}, {0.7, 0.8}},
      {{0.3, 0.5}, {0.3, 0.5}, {0.3, 0.5}},    {{0.3, 0.5}, {0.3, 0.5}, {0.3, 0.5}},
      {{0.7, 0.7}, {0.7, 0.7}, {0.7, 0.7}},    {{0.9, 0.85}, {0.9, 0.85}, {0.9, 0.85}},
      {{0.7, 0.8}, {0.7, 0.8}, {0.7, 0.8}},    {{0.8, 0.8}, {0.8, 0.8}, {0.8, 0.8}},
      {{0.8, 0.8}, {0.8, 0.8}, {0.8, 0.8}},    {{0.7, 0.8}, {0.7, 0.8}, {0.7, 0.8}},
      {{0.8, 0.8}, {0.8, 0.8}, {0.8, 0.8}},    {{0.8, 0.9}, {0.8, 0.7}, {0.7, 0.7}},
      {{0.7, 0.9}, {0.7, 0.7}, {0.7, 0.7}},    {{0.8, 0.9}, {0.8, 0.7}, {0.7, 0.7}},
      {{0.7, 0.9}, {0.7, 0.7}, {0.7, 0.7}},    {{0.8, 0.9}, {0.8, 0.7}, {0.7, 0.7}},
      {{0.7, 0.9}, {0.7, 0.7}, {0.7, 0.7}},    {{0.7, 0.9}, {0.7, 0.7}, {0.7, 0.7}},
  };
  for (int s = 0; s < kSurfaceTypes; ++s) {
    for (int k = 0; k < 3; ++k) values[0][s][k] = kWheel[s][k];
    for (int c = 0; c < 3; ++c) {
      values[c + 1][s][0] = kSliding[s][c][0];
      values[c + 1][s][1] = kSliding[s][c][1];
    }
  }
  values[4][kSurfaceWater][1] = 0.00045;
}

const FrictionTable& Friction() {
  static const FrictionTable table;
  return table;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Ground query and surface frame

bool UpdateGroundContact(FlightData& fd, double dt) {
  if (fd.firstStepPending)
    QueryGround(fd, 0.0, true);
  else
    QueryGround(fd, dt, false);
  fd.timeSinceSetup_secs += dt;
  if (!fd.groundInfoValid) {
    if (!fd.isPlayer && fd.firstStepPending && fd.timeSinceSetup_secs > 5.0) fd.flatGroundFallback = 1;
    return false;
  }
  if (fd.settlePending) {
    PlaceOnGround(fd);
    fd.settlePending = 0;
  }
  return true;
}

bool QueryGround(FlightData& fd, double dt, bool force) {
  const bool due = force || !fd.groundInfoValid || GroundQueryDue(fd, dt);
  if (fd.flatGroundFallback) {
    fd.groundLevel_met = 0.0;
    fd.surfaceType = 0;
    fd.inContactQ = 0;
    fd.groundNormal[0] = fd.groundNormal[2] = 0.0;
    fd.groundNormal[1] = 1.0;
    fd.groundMotion_mps = KdVec3{};
    fd.groundAngVel = KdVec3{};
    fd.groundInfoValid = 1;
  } else if (due) {
    GroundInfo info;
    fd.groundInfoValid = GroundInfoAt(fd.GetPosition_met(), info) ? 1 : 0;
    if (fd.groundInfoValid) {
      fd.groundLevel_met = info.height_met;
      fd.surfaceType = info.groundKind;
      fd.inContactQ = info.secondCode;
      for (int k = 0; k < 3; ++k) fd.groundNormal[k] = info.normal[k];
      fd.groundMotion_mps = KdVec3{info.spareA[0], info.spareA[1], info.spareA[2], 0.0};
      fd.groundAngVel = KdVec3{info.spareB[0], info.spareB[1], info.spareB[2], 0.0};
    }
  }
  if (fd.groundInfoValid) {
    fd.groundLevel_ft = fd.groundLevel_met * kFeetPerMetreGround;
    fd.groundMotion_fps = fd.groundMotion_mps * kFeetPerMetreGround;
  }
  fd.heightAboveGround_ft = fd.altitude_ft - fd.groundLevel_ft;
  fd.nearGround = (fd.heightAboveGround_ft < 500.0 || due) ? 1 : 0;
  fd.highAboveGround = fd.heightAboveGround_ft >= 100.0 ? 1 : 0;
  if (fd.autopilotSet.isDrone)
    UpdateSurfaceFrame(fd, 0.0);
  else if (dt > 0.0)
    UpdateSurfaceFrame(fd, dt);
  return fd.groundInfoValid != 0;
}

bool GroundQueryDue(FlightData& fd, double dt) {
  if (fd.groundQueryTimer > 0.0f) {
    fd.groundQueryTimer -= static_cast<float>(dt);
    return false;
  }
  if (fd.onGround) {
    fd.groundQueryTimer = 0.0f;
    return true;
  }
  const double restHeight = fd.flightModel ? fd.flightModel->staticCgHeight_ft : 0.0;
  if (fd.isPlayer) {
    const double h = fd.heightAboveGround_ft;
    if (h < 7.0 * restHeight) {
      fd.groundQueryTimer = 0.0f;
      return true;
    }
    if (h < 300.0) {
      const double vertical = fd.vel_world_ft.y;
      double t = vertical < 0.0 ? 0.5 + 0.007 * vertical : 0.5;
      if (t < 0.0) t = 0.0;
      fd.groundQueryTimer = static_cast<float>(t);
    } else if (h < -100.0 || fd.groundNormal[1] < 0.707) {
      fd.groundQueryTimer = 0.0f;
      return true;
    } else {
      fd.groundQueryTimer = 2.0f;
    }
    return true;
  }
  fd.groundQueryTimer = static_cast<float>(
      fd.heightAboveGround_ft > 300.0 ? TheLcgRand().RandomDbl(4.0, 7.0) : TheLcgRand().RandomDbl(2.0, 4.0));
  return true;
}

void SurfaceFrameFromAngles(double p, double r, float out[16]) {
  const double cp = std::cos(p), sp = std::sin(p), cr = std::cos(r), sr = std::sin(r);
  const double rows[16] = {cp, sr * sp, sp * cr, 0, 0, cr, -sr, 0, -sp, sr * cp, cr * cp, 0, 0, 0, 0, 1};
  for (int k = 0; k < 16; ++k) out[k] = static_cast<float>(rows[k]);
}

KdVec3 SurfaceBumps(FlightData& fd, double dt) {
  const int type = fd.surfaceType;
  double rate = 0.0;
  double tilt = 0.00349;
  double height = 0.2;
  double increments[3] = {};
  switch (type) {
    case 1:
    case 5:
    case 12:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
      rate = 4.188790205;
      break;
    case 3:
    case 6:
    case 7:
    case 10:
    case 11:
    case 14:
      rate = 3.141592654;
      break;
    case kSurfaceWater: {
      const double w = fd.seaState;
      tilt = (1.0 - 0.8 * (w < 1.0 ? w : 1.0)) * 0.008726646;
      height = 0.5;
      increments[0] = increments[1] = dt * 1.570796327;
      if (w >= 1.0)
        increments[2] = -fd.bumpAngles[2];
      else if (w >= 0.7)
        increments[2] = (1.0 - w) * 5.235987756 - fd.bumpAngles[2];
      else
        increments[2] = w;
      break;
    }
    default:
      return KdVec3{};
  }
  if (rate != 0.0) {
    increments[0] = dt * rate * fd.vel_world_ft.z;
    increments[1] = dt * rate * fd.vel_world_ft.x;
    increments[2] = dt * rate * fd.groundSpeed_ft;
  }
  double bumps[3];
  for (int k = 0; k < 3; ++k) {
    double a = std::fmod(fd.bumpAngles[k] + increments[k], kTwoPi);
    if (a < 0.0) a += kTwoPi;
    fd.bumpAngles[k] = a;
    bumps[k] = CosDeg(a * 180.0 / kPi) * (k < 2 ? tilt : height);
  }
  return KdVec3{bumps[0], bumps[1], bumps[2], 0.0};
}

void UpdateSurfaceFrame(FlightData& fd, double dt) {
  double a = 0.0;
  double b = 0.0;
  const double up = fd.groundNormal[1];
  const double forward = fd.groundNormal[2];
  const double right = fd.groundNormal[0];
  if (!fd.highAboveGround) {
    if (up > 1e-7) {
      a = std::atan2(forward / up, 1.0);
      b = std::atan2(right / up, 1.0);
    } else if (up >= 0.0) {
      a = forward >= 0.0 ? kPi / 2 : -kPi / 2;
      b = forward >= 0.0 ? -kPi / 2 : kPi / 2;
    }
    if (fd.onGround && fd.bumpSwitch == 0) {
      const KdVec3 bump = SurfaceBumps(fd, dt);
      a += bump.x;
      b += bump.y;
      fd.heightAboveGround_ft -=
          bump.z * ScaleSetting(SimulationXML().bumps.groundBumpsVerticalScale_pct) / 100.0;
    }
  }
  const BumpsRecord& scales = SimulationXML().bumps;
  const double ch = fd.eulerTrig[4], sh = fd.eulerTrig[5];
  fd.surfaceTilt_rad[0] = (a * ch + b * sh) * ScaleSetting(scales.groundBumpsPitchScale_pct) / 100.0;
  fd.surfaceTilt_rad[1] = (a * sh - b * ch) * ScaleSetting(scales.groundBumpsRollScale_pct) / 100.0;
  FollowAttitude(fd);
}

void FollowAttitude(FlightData& fd) {
  SurfaceFrameFromAngles(fd.pitch_rad - fd.surfaceTilt_rad[0], fd.bank_rad - fd.surfaceTilt_rad[1], fd.XForm);
}

// ---------------------------------------------------------------------------------------------
// Sub-step

void StepContacts(FlightData& fd, double h) {
  fd.onGround = 0;
  for (int32_t& c : fd.contactCounts) c = 0;
  fd.hostTally = 0.0;
  if (!fd.brakeHold) {
    fd.brakeLeft = fd.brakeRight = 0.0;
    fd.parkingBrake = 0;
  }
  // The host's physics answers the terrain under every point at every sub-step that the terrain
  // may reach; where that terrain departs from the plane of the last ground look-up, the plane is
  // taken from it.
  fd.terrainChecked = 0;
  if (TerrainWithinReach(fd, fd.contactReach_ft)) {
    for (FDContactPoint& p : fd.FDContactPoints_0ACF) p.bodyOffset_ft = PointOffset_ft(p);
    HostContactCall(fd, kHostSurfaceSubStep, -1, h);
  }
  // The contact points stand where the attitude of this sub-step puts them: a frame left at the
  // step's start lets a pitching aircraft's tail sink through its skid in one sub-step.
  FollowAttitude(fd);
  if (fd.terrainChecked) FitGroundToTerrain(fd);
  fd.prevBodyVel_fps = fd.vel_craft_ft;
  fd.vel_ground_ft = TransformToWorld(fd.vel_craft_ft, fd.XForm);
  fd.cpForce = KdVec3{};
  fd.cpMoment = KdVec3{};
  if (!fd.nearGround) return;
  StepContactPoints(fd, h);
  bool checkScenery = false;
  for (const FDContactPoint& p : fd.FDContactPoints_0ACF)
    if (!IsRetracted(p) && p.AGL_ft_0010 < 250.0) checkScenery = true;
  if (fd.crashFadeActive) {
    fd.crashFadeTime += h;
    double f = fd.crashFadeTime <= 1.0 ? 1.0 : 1.0 - (fd.crashFadeTime - 1.0) / 9.0;
    fd.crashFadeFactor = f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f);
  } else {
    fd.crashFadeTime = 0.0;
    fd.crashFadeFactor = 1.0;
  }
  if (fd.isPlayer) fd.hostStepDivisor /= 2;
  if (checkScenery) {
    if (const auto& check = TheContactHooks().checkSceneryContacts) check(fd);
  }
}

bool TerrainWithinReach(FlightData& fd, double reach_ft) {
  // Below this height (feet) of a point over the plane or the terrain the plane may be taken from
  // the terrain; the margin (metres) covers the host's rounding of its highest ground.
  constexpr double kFitBelow_ft = 50.0;
  constexpr double kMargin_met = 1.0;
  // The circle whose highest ground is kept: wide enough that an aircraft crosses it in tens of
  // seconds, so the host's answer is asked for seldom.
  constexpr double kClearRadius_met = 2000.0;
  if (!fd.groundInfoValid || fd.heightAboveGround_ft - reach_ft < kFitBelow_ft) return true;
  const KdVec3 at = fd.GetPosition_met();
  const double reach_met = reach_ft * kMetresPerFoot;
  if (std::hypot(at.x - fd.terrainClearEast_met, at.z - fd.terrainClearNorth_met) + reach_met >
      fd.terrainClearRadius_met) {
    const double highest = TerrainHeightAtScale_met(at, kClearRadius_met);
    // Without the host's answer every sub-step asks.
    fd.terrainClearRadius_met = highest == kNoTerrainValue ? 0.0 : kClearRadius_met;
    fd.terrainClearEast_met = at.x;
    fd.terrainClearNorth_met = at.z;
    fd.terrainClearHighest_met = highest;
    if (fd.terrainClearRadius_met <= reach_met) return true;
  }
  return at.y - reach_met - fd.terrainClearHighest_met < kFitBelow_ft * kMetresPerFoot + kMargin_met;
}

KdVec3 PointOffset_ft(const FDContactPoint& p) {
  if (!p.fmPoint) return KdVec3{};
  double e = p.gearState ? p.gearState->retracted_frac : 1.0;
  if (p.broken && e > 0.0) e = 0.2;
  const KdVec3& at = p.fmPoint->position_ft;
  return KdVec3{at.x, at.y * e, at.z, 0.0};
}

double LowestPointHeight_ft(const FlightData& fd) {
  const float* m = fd.XForm;
  double lowest = 0.0;
  bool any = false;
  for (const FDContactPoint& p : fd.FDContactPoints_0ACF) {
    if (!p.fmPoint || !(p.fmPoint->flags & kCpActive) || IsRetracted(p)) continue;
    const KdVec3 at = PointOffset_ft(p);
    const double agl = m[8] * at.z + m[9] * at.x + m[10] * at.y + fd.heightAboveGround_ft;
    if (!any || agl < lowest) lowest = agl;
    any = true;
  }
  return any ? lowest : fd.heightAboveGround_ft;
}

namespace {

// The height (feet) of the lowest active, extended, whole contact point over the terrain the world
// answers under that point itself; false when it answers under none.
bool LowestPointOverTerrain_ft(const FlightData& fd, double& lowest) {
  const KdVec3 position = fd.GetPosition_met();
  bool any = false;
  for (const FDContactPoint& p : fd.FDContactPoints_0ACF) {
    if (!p.fmPoint || !(p.fmPoint->flags & kCpActive) || IsRetracted(p) || p.broken) continue;
    const KdVec3 offset_ft = TransformToWorld(PointOffset_ft(p), fd.bodyMatrixF);
    GroundInfo info;
    if (!GroundInfoAt(position + offset_ft * kMetresPerFoot, info)) continue;
    const double height = fd.altitude_ft + offset_ft.y - info.height_met * kFeetPerMetreGround;
    if (!any || height < lowest) lowest = height;
    any = true;
  }
  return any;
}

}  // namespace

double RestOnGround(FlightData& fd) {
  FollowAttitude(fd);
  // On a slope, and more on a curved face, the ground plane is true only near the point whose
  // terrain it was taken from: the wreck rests on the terrain under each of its points instead.
  double lowest = LowestPointHeight_ft(fd);
  if (double overTerrain = 0.0; !fd.flatGroundFallback && LowestPointOverTerrain_ft(fd, overTerrain))
    lowest = overTerrain;
  fd.altitude_ft -= lowest;
  fd.posAlt_fx = static_cast<int64_t>(fd.altitude_ft * kMetresPerFoot * kFixedPerMetre);
  fd.heightAboveGround_ft -= lowest;
  return lowest * kMetresPerFoot;
}

bool FitGroundToTerrain(FlightData& fd) {
  if (!fd.groundInfoValid || fd.flatGroundFallback) return false;
  // Below this height over the ground (feet) the plane must hold; a departure of the terrain from
  // it by more than the surface's own bumps (feet) takes the plane from the terrain.
  constexpr double kFitBelow_ft = 50.0;
  constexpr double kFitTolerance_ft = 0.5;
  const float* m = fd.XForm;
  const FDContactPoint* deepest = nullptr;
  double deepestTrue = 0.0, lowest = kFitBelow_ft, departure = 0.0;
  for (const FDContactPoint& p : fd.FDContactPoints_0ACF) {
    if (!p.fmPoint || !(p.fmPoint->flags & kCpActive) || p.broken) continue;
    const KdVec3& at = p.bodyOffset_ft;
    const double plane = m[8] * at.z + m[9] * at.x + m[10] * at.y + fd.heightAboveGround_ft;
    const double world = fd.altitude_ft + TransformToWorld(at, fd.bodyMatrixF).y;
    const double terrain = world - p.terrainHeight_met * kFeetPerMetreGround;
    if (!deepest || terrain < deepestTrue) {
      deepest = &p;
      deepestTrue = terrain;
    }
    lowest = std::fmin(lowest, std::fmin(plane, terrain));
    departure = std::fmax(departure, std::fabs(plane - terrain));
  }
  if (!deepest || lowest >= kFitBelow_ft || departure <= kFitTolerance_ft) return false;
  const double* n = deepest->terrainNormal;
  if (!(n[1] > 0.1)) return false;
  // The plane through the terrain under the deepest point, with the terrain's normal there, at
  // the aircraft's own position.
  const KdVec3 offset = TransformToWorld(deepest->bodyOffset_ft, fd.bodyMatrixF) * kMetresPerFoot;
  fd.groundLevel_met = deepest->terrainHeight_met + (n[0] * offset.x + n[2] * offset.z) / n[1];
  for (int k = 0; k < 3; ++k) fd.groundNormal[k] = n[k];
  if (deepest->terrainKind > 0) fd.surfaceType = deepest->terrainKind;
  fd.groundLevel_ft = fd.groundLevel_met * kFeetPerMetreGround;
  fd.heightAboveGround_ft = fd.altitude_ft - fd.groundLevel_ft;
  fd.highAboveGround = fd.heightAboveGround_ft >= 100.0 ? 1 : 0;
  fd.nearGround = 1;
  UpdateSurfaceFrame(fd, 0.0);
  // The points' heights over the plane are measured across it, from a height over the ground taken
  // upright and a frame tilted by the slope's angles: on a steep face, banked, that leaves the
  // deepest point some way above the plane though it is in the terrain, and its strike comes a
  // sub-step late and deeper. The plane is moved so that this point stands at its own depth.
  const KdVec3& at = deepest->bodyOffset_ft;
  const double across = deepestTrue * n[1] / std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  const float* frame = fd.XForm;
  fd.heightAboveGround_ft = across - (frame[8] * at.z + frame[9] * at.x + frame[10] * at.y);
  fd.groundLevel_ft = fd.altitude_ft - fd.heightAboveGround_ft;
  fd.groundLevel_met = fd.groundLevel_ft / kFeetPerMetreGround;
  fd.highAboveGround = fd.heightAboveGround_ft >= 100.0 ? 1 : 0;
  return true;
}

bool CheckAtRest(FlightData& fd) {
  if (fd.takeoffRun) return false;
  const double linear = Magnitude(fd.curr_accel);
  const double angular = Magnitude(fd.curr_angAcc);
  double angularLimit, linearLimit, speedLimit;
  if (fd.contactCounts[kScrapeContacts] > 1 || fd.crashed) {
    angularLimit = std::sqrt(40.0);
    linearLimit = 10.0;
    speedLimit = 0.5;
  } else {
    if (fd.engineStarting) return false;
    if (fd.engineBlock[0].running && fd.engineBlock[0].throttle_frac * 100.0 > 10.5) return false;
    const double b = 1.0 + (fd.brakeLeft + fd.brakeRight) / 2.0;
    angularLimit = 3.0 * b;
    linearLimit = 20.2 * b;
    speedLimit = 0.2 * b;
  }
  bool engineRuns = false;
  for (const EngineBlock& e : fd.engineBlock)
    if (e.running) engineRuns = true;
  bool still = fd.crashed != 0;
  if (fd.contactCounts[kAllContacts] >= 3 &&
      ((!engineRuns && fd.groundSpeed_ft < 0.02) ||
       (fd.groundSpeed_ft < speedLimit && angular < angularLimit && linear < linearLimit)))
    still = true;
  if (!still) return false;
  MatchGroundVelocity(fd, false);
  fd.accel_world = KdVec3{};
  fd.stepStarted = 1;
  return true;
}

// ---------------------------------------------------------------------------------------------
// Friction and forces

int FrictionPointClass(int32_t flags) {
  if (flags & kCpWheel) return 0;
  if (flags & kCpSkid) return 1;
  if (flags & kCpScrape) return 2;
  if (flags & kCpFloat) return 3;
  if (flags & kCpWaterRudder) return 4;
  return 1;
}

void FrictionTableEntry(int pointClass, int surfaceType, double out[3]) {
  if (pointClass < 0 || pointClass > 4 || surfaceType < 0 || surfaceType >= kSurfaceTypes) {
    // A surface code outside the table rubs like grass.
    surfaceType = kSurfaceGrass;
    if (pointClass < 0 || pointClass > 4) pointClass = 1;
  }
  for (int k = 0; k < 3; ++k) out[k] = Friction().values[pointClass][surfaceType][k];
}

void FrictionCoefficients(FlightData& fd, int32_t flags, double out[3]) {
  FrictionTableEntry(FrictionPointClass(flags), fd.surfaceType, out);
  if (!OnWater(fd)) return;
  if (flags & kCpWheel) {
    double k = 1.0 - (33.761112 - fd.groundSpeed_ft) * 0.03949317;
    k = k < 0.0 ? 0.0 : (k > 1.0 ? 1.0 : k);
    out[0] *= k;
    out[1] *= k;
    out[2] = 0.0;
  } else if (flags & kCpFloat) {
    static const Air_tbldb_2F kPlaning = MakeContactTable(
        {{0, 1}, {0.4, 0.7}, {0.6, 0.57}, {0.8, 0.53}, {1.0, 0.57}, {1.2, 0.65}, {1.4, 0.7}});
    const double p = fd.planingValue;
    out[0] *= fd.curr_accel.z > 0.0 ? InterpAirTable(kPlaning, p) : (p > 1.0 ? p : 1.0);
  }
}

double LateralFrictionFactor(double slipAngle_deg) {
  static const Air_tbldb_2F kLateral = MakeContactTable({{0, 0},
                                                         {10, 0.6},
                                                         {15, 0.32},
                                                         {20, 0.91},
                                                         {30, 1},
                                                         {35, 1},
                                                         {40, 1},
                                                         {60, 1},
                                                         {90, 1},
                                                         {120, 1},
                                                         {140, 1},
                                                         {145, 1},
                                                         {150, 1},
                                                         {160, 0.91},
                                                         {165, 0.32},
                                                         {170, 0.6},
                                                         {180, 0}});
  return InterpAirTable(kLateral, slipAngle_deg);
}

void UpdatePlaningSpeed(FlightData& fd) {
  if (!fd.onGround && !(fd.heightAboveGround_ft < 50.0)) return;
  fd.planingValue = fd.groundSpeed_ft > 0.0 ? fd.groundSpeed_ft * 0.02194065 : 0.0;
}

// Each slow point's sideways friction is held to the force that would stop that point in one
// sub-step, its share of the weight's mass times its sideways speed. The points stand apart along
// the body, so together those forces also turn it about its vertical axis; where their masses at
// their arms outweigh its yaw inertia, they reverse a standing aircraft's turn at every sub-step,
// and under a steady side force it never comes to rest. This share keeps their turning no more
// than enough to stop the turn.
namespace {
double LateralStopShare(const FlightData& fd) {
  double turning = 0.0;
  for (const FDContactPoint& q : fd.FDContactPoints_0ACF) {
    if (!q.fmPoint || !(q.normalForce_lbs > 0.0)) continue;
    const double arm = q.fmPoint->position_ft.z - fd.CoG_ft.z;
    turning += q.normalForce_lbs / 32.174 * arm * arm;
  }
  return turning > fd.yaw_MOI_ft && fd.yaw_MOI_ft > 0.0 ? fd.yaw_MOI_ft / turning : 1.0;
}
}  // namespace

double CalcLateralForce_lbs(FlightData& fd, FDContactPoint& p, double dt) {
  const int32_t flags = p.fmPoint->flags;
  const double slip = p.wheelSlipAngle_rad;
  const double f = LateralFrictionFactor(std::fabs(slip) * 180.0 / kPi) * fd.frictionValues[1];
  double force;
  if (flags & kCpWaterRudder) {
    force = 0.0;
    const double e = GearRetracted_frac(p);
    if (OnWater(fd) && e > 0.0) {
      static const Air_tbldb_2F kSpeed = MakeContactTable({{0, 1}, {10, 1}, {50, 1}, {75, 0.1}, {100, 0.1}});
      const double v = fd.groundSpeed_ft;
      const double h =
          fd.flightModel && fd.flightModel->aeroCoefficients ? fd.flightModel->aeroCoefficients->Cn_dr : 0.0;
      force = v * v * p.fmPoint->dampingRatio * h * InterpAirTable(kSpeed, v) * f * e;
    }
  } else {
    force = f * p.surfaceForce.y;
  }
  if (slip < 0.0) force = -force;
  if (p.pointVel_fps.z >= 1.0) return force;
  const double lateral = p.pointVel_fps.x;
  if (!OnWater(fd)) {
    fd.stepStarted = 1;
    if (p.fmPoint->castoring || fd.tailWheelLocked) return 0.0;
    const double limit = LateralStopShare(fd) * std::fabs(p.normalForce_lbs / 32.174 / dt * lateral);
    return force < -limit ? -limit : (force > limit ? limit : force);
  }
  if ((flags & kCpFloat) && std::fabs(lateral) < 3.0) return std::fabs(lateral) * force * 0.333333333;
  return 0.0;
}

void CalcContactPointForces(FlightData& fd, FDContactPoint& p, double dt) {
  const bool airship = fd.flightModel && fd.flightModel->isAirship;
  double a = LongitudinalFriction_lbs(fd, p, dt);
  double l = CalcLateralForce_lbs(fd, p, dt);
  if (airship) {
    a *= 8.0;
    l *= 8.0;
  }
  const double w = p.wheelAngle_rad;
  p.surfaceForce.z = std::cos(w) * a - std::sin(w) * l;
  p.surfaceForce.x = std::sin(w) * a + std::cos(w) * l;
  if (p.fmPoint->castoring && !(fd.tailWheelLocked && p.fmPoint->position_ft.z <= 0.0))
    p.surfaceForce.x = 0.0;
}

void AddContactPointForce(FlightData& fd, const FDContactPoint& p) {
  const KdVec3& f = p.force;
  fd.cpForce += KdVec3{f.x, f.y, f.z, 0.0};
  const KdVec3 d = p.fmPoint->position_ft - fd.CoG_ft;
  fd.cpMoment.x += d.y * f.z - d.z * f.y;
  fd.cpMoment.z += d.x * f.y - d.y * f.x;
  fd.cpMoment.y += d.z * f.x - d.x * f.z;
  if (fd.flightModel && fd.flightModel->hasTailWheel && fd.tailWheelFactor >= 1.0)
    fd.cpMoment.x += d.y * fd.eulerTrig[0] * p.surfaceForce.y * fd.brakeCoefficient;
}

void AnalyseCPDamage(FlightData& fd, FDContactPoint& p) {
  if (fd.autopilotSet.isDrone || fd.crashed || fd.crashFadeActive || !(p.fmPoint->flags & kCpActive)) return;
  const int index = ContactPointIndex(fd, p);
  const int s = ContactPointSystem(fd, p);
  const double v = -p.pointVel_fps.y;
  double h = p.fmPoint->impactDamageThreshold_fps;
  if (fd.playerHasControls) h *= 2.0 - fd.overGRealismFactor;
  if (OnWater(fd)) h *= 2.0;
  int kind = 0;
  double q = 0.0;
  if (p.fmPoint->flags & (kCpWheel | kCpSkid)) {
    // A damaged main wheel gives way from its reduced limit on.
    if (s == CSS_LEFT_GEAR_10 || s == CSS_RIGHT_GEAR_11) {
      const double limit =
          (1.0 - NamedSystemDamage_frac(fd, s == CSS_LEFT_GEAR_10 ? "left_gear" : "right_gear")) * h;
      if (v > limit) {
        q = Ramp(v, limit);
        kind = 3;
      }
    }
    if (v > h) {
      q = Ramp(v, h);
      kind = 3;
    }
  } else {
    if (v > h) {
      q = Ramp(v, h);
    } else {
      q = TheLcgRand().RandomDbl(0.001, 0.03);
    }
    kind = 1;
  }
  if (p.AGL_ft_0010 < -2.0) {
    q = 1.0;
    kind = 1;
  }
  if (index >= 0 && static_cast<size_t>(index) < fd.cpDamage_frac.size())
    fd.cpDamage_frac[static_cast<size_t>(index)] = q;
  if (kind == 0) return;
  if (fd.playerInvincible) {
    if (const auto& invincible = TheContactHooks().invincibleCollision) invincible(fd, 2000.0);
    return;
  }
  if (q < 1e-7) return;
  const bool body = s == CSS_FUSELAGE_00 || s == CSS_CENTRE_FWD_06;
  if (kind == 3) {
    if (!body) {
      ChargeDamage(fd, DC_GEAR_OVERCOMP_03, s, q, index, 0xFF0001);
      p.broken = 1;
    } else {
      ChargeDamage(fd, DC_GEAR_OVERCOMP_03, s, q, index, 0xFF0002);
    }
    return;
  }
  const uint32_t tag = !body ? 0xFF0003u : (OnWater(fd) ? 0xFF0004u : 0xFF0005u);
  ChargeDamage(fd, OnWater(fd) ? DC_CP_WATER_02 : DC_CP_TERRAIN_04, s, q, index, tag);
  // A wing that strikes the land (faster into it than its point takes, or driven deep) at speed
  // digs in: the aircraft cartwheels, a body strike on the land, from the speed at which the
  // damage rules make a body strike a crash.
  const bool wing = s == CSS_LEFT_WING_01 || s == CSS_LEFT_WING_TIP_02 || s == CSS_RIGHT_WING_03 ||
                    s == CSS_RIGHT_WING_TIP_04;
  const bool struck = v > h || p.AGL_ft_0010 < -2.0;
  if (wing && struck && !OnWater(fd) && !fd.crashed &&
      Magnitude(fd.vel_world_ft) * kMetresPerFoot >= kWingStrikeSpeed_mps)
    ChargeDamage(fd, DC_BODY_TERRAIN_00, CSS_FUSELAGE_00, 1.0, index, 0xFF000A);
}

// ---------------------------------------------------------------------------------------------
// Placement

void MatchGroundVelocity(FlightData& fd, bool refresh) {
  if (refresh) QueryGround(fd, 0.0, true);
  fd.vel_world_ft = fd.groundMotion_fps;
  fd.prevVelWorld_fps = fd.groundMotion_fps;
  fd.G = 1.0;
  fd.vel_craft_ft = TransformToBody(fd.groundMotion_fps, fd.bodyMatrixF);
  const KdVec3& w = fd.groundAngVel;
  fd.angRates_rad = (w.x != 0.0 || w.y != 0.0 || w.z != 0.0) ? TransformToBody(w, fd.bodyMatrixF) : KdVec3{};
}

void StopDead(FlightData& fd) {
  fd.curr_accel = KdVec3{};
  fd.velRelWind_physics_ft = KdVec3{};
  MatchGroundVelocity(fd, true);
  fd.vel_world_ft = KdVec3{};
  for (EngineBlock& e : fd.engineBlock) e.propSetting = 0.0;
  fd.alphaRate = 0.0;
  fd.accel_world = KdVec3{};
  fd.curr_angAcc = KdVec3{};
  fd.horzSpeed_ft = 0.0;
  fd.groundSpeed_ft = 0.0;
  fd.prevBodyVel_fps = KdVec3{};
  fd.vel_ground_ft = KdVec3{};
}

void PlaceOnGround(FlightData& fd) {
  if (fd.apd_g_0004) fd.apd_g_0004->value_0496 = fd.groundLevel_met;
  if ((fd.contactFlags & 8) || !OnWater(fd)) SetGearExtension(fd, 2);
  fd.onGround = 1;
  const double rest = fd.flightModel ? fd.flightModel->staticCgHeight_ft : 0.0;
  fd.heightAboveGround_ft = rest;
  fd.altitude_ft = fd.groundLevel_ft + rest;
  fd.posAlt_fx = static_cast<int64_t>(fd.altitude_ft * kMetresPerFoot * 65535.0) * 65536;
  if (std::fabs(fd.vel_craft_ft.z) < 5.0) {
    const double restPitch = fd.flightModel ? fd.flightModel->staticPitch_rad : 0.0;
    fd.pitch32 = static_cast<uint32_t>(static_cast<int64_t>(restPitch * kAng32PerRadian));
    fd.bank32 = 0;
    MatchGroundVelocity(fd, false);
    ResetBumpAngles(fd);
    if (const auto& placed = TheContactHooks().aircraftPlaced) placed(fd);
  }
}

void SettleOnGround(FlightData& fd) {
  const double kept = fd.heightAboveGround_ft;
  QueryGround(fd, 0.0, true);
  fd.heightAboveGround_ft = kept;
  if (fd.apd_g_0004) fd.apd_g_0004->value_0496 = fd.groundLevel_met;
  fd.altitude_ft = fd.groundLevel_ft + fd.heightAboveGround_ft;
  fd.posAlt_fx = static_cast<int64_t>(fd.altitude_ft * kMetresPerFoot * 65535.0) * 65536;
  if (std::fabs(fd.vel_craft_ft.z) < 0.1) {
    MatchGroundVelocity(fd, false);
    ResetBumpAngles(fd);
    if (const auto& placed = TheContactHooks().aircraftPlaced) placed(fd);
  }
}

bool FlightData::QueryGround(double dt, bool force) { return vrt::QueryGround(*this, dt, force); }
void FlightData::SettleOnGround() { vrt::SettleOnGround(*this); }

}  // namespace vrt
