// The physics step of the flight data.
#include "simlib/aircraft/PhysicsStep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/aircraft/Attitude.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/aircraft/HealthFuel.h"
#include "simlib/aircraft/SurfaceCrash.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/HookTable.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/worldobjects/TerrainQueries.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// Set while this thread runs a step beside others, and whether that step was refused.
thread_local bool steppingApart = false;
thread_local bool refusedApart = false;

// The world clock that the sub-steps move through their times: a step run beside others keeps
// its sub-step times to itself.
double& SubStepClock(double& own) {
  double& world = TheObjectWorld().gameClock;
  if (!steppingApart) return world;
  own = world;
  return own;
}

// Systems whose damage the bypass leaves visible: engines, pilot and the four wing panels.
bool KeptByBypass(int system) {
  switch (system) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 23:
    case 28:
    case 30:
    case 35:
      return true;
    default:
      return false;
  }
}

constexpr int kBypassSystems = 74;

int16_t* DamageEntry(FlightData& fd, int system) {
  int entry = fd.systemMap_2D70[system + 11];
  return entry < 0 ? nullptr : &fd.damageEntries_0472[entry * 4 + 1];
}

bool Finite(const KdVec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void ClampWorldAccel(FlightData& fd) {
  fd.accel_world.x = Clamp(-kMaxWorldAccel_fps2, kMaxWorldAccel_fps2, fd.accel_world.x);
  fd.accel_world.y = Clamp(-kMaxWorldAccel_fps2, kMaxWorldAccel_fps2, fd.accel_world.y);
  fd.accel_world.z = Clamp(-kMaxWorldAccel_fps2, kMaxWorldAccel_fps2, fd.accel_world.z);
}

// Once the crash tape's period is shorter than the step, every sub-step writes a row; the sub-step
// that comes to rest ends the loop before its row.
void CrashTapeHighFrequency(FlightData& fd, double dt, double h) {
  DevRecord& dev = SimulationXML().dev;
  const double period = dev.crashTapeFreq_secs == kUnsetDouble ? kWorldStep : dev.crashTapeFreq_secs;
  if (!(dt > period)) return;
  FlightStepStages& stages = TheFlightStepStages();
  dev.crashTapeFreq_secs = h;
  dev.crashTapePlayer = XmlTrue();
  dev.crashTapeAI = XmlTrue();
  stages.crashTapeRow(fd, "phys hiFreq");
  dev.crashTapePlayer = XmlFalse();
  dev.crashTapeAI = XmlFalse();
}

void WriteAutopilotValues(FlightData& fd, double dt) {
  AutopilotSetState& ap = fd.autopilotSet;
  const float* m = fd.bodyMatrixF;
  ap.apPitch_deg = -std::asin(Clamp(-1.0, 1.0, m[8])) * kRadToDeg;
  ap.apHeading_deg = std::atan2(m[4], m[0]) * kRadToDeg;
  ap.apBank_deg = std::atan2(m[9], m[10]) * kRadToDeg;
  ap.apTrack_deg = std::atan2(fd.vel_world_ft.x, fd.vel_world_ft.z) * kRadToDeg;
  ap.apBankRate_dps = WrapAngle180(ap.apBank_deg - ap.apPrevBank_deg) / dt;
  ap.apPrevBank_deg = ap.apBank_deg;
  ap.apPitchRate_dps = WrapAngle180(ap.apPitch_deg - ap.apPrevPitch_deg) / dt;
  ap.apPrevPitch_deg = ap.apPitch_deg;
  ap.apHeadingRate_dps = WrapAngle180(ap.apHeading_deg - ap.apPrevHeading_deg) / dt;
  ap.apPrevHeading_deg = ap.apHeading_deg;
  // Standing still the path has no direction to turn.
  const bool moving = std::hypot(fd.vel_world_ft.x, fd.vel_world_ft.z) > 1.0;
  ap.apTrackRate_dps = moving ? WrapAngle180(ap.apTrack_deg - ap.apPrevTrack_deg) / dt : 0.0;
  ap.apPrevTrack_deg = ap.apTrack_deg;
  const double tas = fd.trueAirspeed_fps * kMetresPerFoot;
  ap.apAccel_mps2 = (tas - ap.apPrevTAS_mps) / dt;
  ap.apPrevTAS_mps = tas;
  ap.apOnGroundAvg = (ap.apOnGroundAvg * 15.0 + fd.onGround) / 16.0;
}

// The contact step clears the wheel brakes and the parking brake at every sub-step unless they are
// held. The AI sets its brakes between physics steps and means them to stand until it changes them,
// so they are held while it flies; the player's brakes are left to the host's control stage, which
// runs after this.
void HoldAIBrakes(FlightData& fd) { fd.brakeHold = fd.playerHasControls ? 0 : 1; }

// Puts the aircraft back where the step found it, still, and takes it out of the fight.
void RefuseInvalidState(FlightData& fd) {
  char line[160];
  std::snprintf(line, sizeof line,
                "PhysPlane::Update(0x%08X): the step left a state that is not a number or beyond any speed; "
                "the aircraft "
                "is taken out of the fight",
                static_cast<uint32_t>(fd.ownerID));
  MissionLog().Error(line);
  fd.stateInvalid = 1;
  fd.posNorth_fx = fd.apd_g.prevPosition[0];
  fd.posEast_fx = fd.apd_g.prevPosition[1];
  fd.posAlt_fx = fd.apd_g.prevPosition[2];
  for (KdVec3* v : {&fd.vel_craft_ft, &fd.vel_world_ft, &fd.angRates_rad, &fd.accel_world, &fd.curr_accel,
                    &fd.curr_angAcc, &fd.velRelWind_physics_ft})
    *v = KdVec3{};
  const double pitch = static_cast<int32_t>(fd.apd_g.prevAttitude32[0]) / kAng32PerRadian * kRadToDeg;
  const double bank = static_cast<int32_t>(fd.apd_g.prevAttitude32[1]) / kAng32PerRadian * kRadToDeg;
  const double heading = static_cast<int32_t>(fd.apd_g.prevAttitude32[2]) / kAng32PerRadian * kRadToDeg;
  for (double& q : fd.quatRate) q = 0.0;
  SetAttitude_deg(fd, pitch, bank, heading);
  fd.trueAirspeed_fps = fd.tasSquared = fd.dynPressure_psf = 0.0;
  if (steppingApart)
    refusedApart = true;
  else
    TheFlightStepStages().takeOutOfFight(fd);
}

}  // namespace

FlightStepStages::FlightStepStages()
    : updateGroundContact(&UpdateGroundContact),
      calcMassProperties([](FlightData& fd) { fd.CalcMassProperties(); }),
      hostControlUpdates(&HostControlUpdates),
      playerInputsAirship(&PlayerInputsAirship),
      stepContacts(&StepContacts),
      checkAtRest(&CheckAtRest),
      checkStressDamage(&CheckStressDamage),
      checkWaterDitching(&CheckWaterDitching),
      calcCollisionDamageOnSurface(&CalcCollisionDamage_AircraftOnSurface),
      crashTapeRow([](FlightData&, const char*) {}),
      takeOutOfFight([](FlightData& fd) {
        WorldObject* object = TheObjectWorld().GetObjectByID(static_cast<uint32_t>(fd.ownerID));
        if (Aircraft* aircraft = CAST::isaAircraft(object) ? static_cast<Aircraft*>(object) : nullptr)
          aircraft->idle = aircraft->outOfAction = true;
      }) {}

FlightStepStages& TheFlightStepStages() { return CurrentTable<FlightStepStages>::Get(); }

bool FlightStateIsSound(const FlightData& fd) {
  for (double q : fd.quat)
    if (!std::isfinite(q)) return false;
  return Finite(fd.vel_craft_ft) && Finite(fd.vel_world_ft) && Finite(fd.angRates_rad) &&
         Finite(fd.accel_world) && std::isfinite(fd.trueAirspeed_fps) && std::isfinite(fd.altitude_ft) &&
         fd.vel_world_ft.Length() < kMaxSoundSpeed_fps;
}

int ChooseSubSteps(const FlightData& fd) {
  const DevRecord& dev = SimulationXML().dev;
  if (dev.alwaysUseHiResPhysics.IsTrue()) return 4;
  if (dev.neverUseHiResPhysics.IsTrue()) return 2;
  if (fd.currWeight_lbs < 1400.0) return 4;
  // Standing or rolling on its gear the contact springs need the shorter sub-step.
  if (fd.onGround) return 4;
  if (fd.flightModel && 1.1 * FastSpeed_mps(fd) < fd.trueAirspeed_fps * kMetresPerFoot) return 4;
  return 2;
}

void PhysPlaneUpdate(FlightData& fd, double dt) {
  if (fd.stateInvalid) return;
  const int n = ChooseSubSteps(fd);
  fd.subSteps = n;
  if (fd.flightModel) {
    MakeEnvelopeWeights(fd);
    fd.speed75_mps = SpeedAtPercent_mps(fd, 75.0);
    fd.turnRateFactor = TurnRateFactor(fd);
  }
  fd.apd_g.prevPosition[0] = fd.posNorth_fx;
  fd.apd_g.prevPosition[1] = fd.posEast_fx;
  fd.apd_g.prevPosition[2] = fd.posAlt_fx;
  fd.apd_g.prevAttitude32[0] = fd.pitch32;
  fd.apd_g.prevAttitude32[1] = fd.bank32;
  fd.apd_g.prevAttitude32[2] = fd.heading32;
  if (fd.autopilotSet.isDrone) {
    fd.isPlayer = 0;
    fd.playerHasControls = 0;
  }

  // The damage bypass hides most system damage from the physics for this step.
  std::vector<int16_t> saved;
  if (fd.damageBypass) {
    if (!HasDamageData(fd)) return;
    saved.reserve(kBypassSystems);
    for (int system = 1; system <= kBypassSystems; ++system) {
      int16_t* entry = DamageEntry(fd, system);
      saved.push_back(entry ? *entry : int16_t{0});
      if (entry && !KeptByBypass(system)) *entry = 0;
    }
  }

  if (fd.flightModel && fd.flightModel->isAirship)
    StepAirship(fd, dt);
  else
    StepAeroplane(fd, dt);

  if (fd.damageBypass) {
    for (int system = 1; system <= kBypassSystems; ++system)
      if (int16_t* entry = DamageEntry(fd, system)) *entry = saved[system - 1];
  }

  if (!FlightStateIsSound(fd)) {
    RefuseInvalidState(fd);
    return;
  }
  WriteAutopilotValues(fd, dt);
}

bool PhysicsStepsMayRunApart() {
  HostFlightRoutines* host = Hosts().flight;
  if (!host || !host->StepsMayRunSideBySide()) return false;
  const DevRecord& dev = SimulationXML().dev;
  if (dev.profileFrames.IsTrue()) return false;
  // A tape faster than the step changes the settings and writes rows from inside the sub-steps.
  if (dev.crashTapeFreq_secs != kUnsetDouble && kWorldStep > dev.crashTapeFreq_secs) return false;
  // The first evaluation of the gusts draws their field from the world's generator.
  if (!NoiseTablesReady()) return false;
  // A stage put in the library's place (a test's gate or counter) is not known to keep to its
  // record. The crash tape's row stage is left out: it writes only from the fast tape above.
  static const FlightStepStages library;
  const FlightStepStages& now = TheFlightStepStages();
  return now.updateGroundContact == library.updateGroundContact &&
         now.calcMassProperties == library.calcMassProperties &&
         now.hostControlUpdates == library.hostControlUpdates &&
         now.playerInputsAirship == library.playerInputsAirship && now.stepContacts == library.stepContacts &&
         now.checkAtRest == library.checkAtRest && now.checkStressDamage == library.checkStressDamage &&
         now.checkWaterDitching == library.checkWaterDitching &&
         now.calcCollisionDamageOnSurface == library.calcCollisionDamageOnSurface &&
         now.takeOutOfFight == library.takeOutOfFight;
}

bool PhysicsStepStandsAlone(const FlightData& fd) {
  // A refused state is not stepped at all.
  if (fd.stateInvalid) return true;
  // The player's step runs the host's player stages, the force feedback and the stress damage.
  if (fd.isPlayer || fd.playerHasControls) return false;
  // The first step looks the ground up and may place the aircraft on it.
  if (fd.firstStepPending || fd.settlePending) return false;
  // A due ground look-up draws the time of the next from the world's generator.
  if (!fd.groundInfoValid || !(fd.groundQueryTimer > 0.0f)) return false;
  // High enough that the step stays clear of the ground's contacts, of the scenery check and of
  // a crash on the surface: the height the step reckons with keeps it out of the near-ground
  // stages, and the true ground within reach of one step (at most 375 ft at the highest speed
  // the step lets stand, and the aircraft's own size) lies well below every contact point.
  constexpr double kApartHeight_ft = 1000.0;
  constexpr double kApartClearance_met = 200.0;
  constexpr double kApartReach_met = 150.0;
  if (fd.crashed || fd.crashFadeActive || fd.onGround || fd.nearGround) return false;
  if (fd.altitude_ft - fd.groundLevel_ft < kApartHeight_ft || !(fd.groundNormal[1] > 0.0)) return false;
  const KdVec3 at = fd.GetPosition_met();
  return at.y - MaxTerrainHeightNear_met(at, kApartReach_met) > kApartClearance_met;
}

bool PhysPlaneUpdateApart(FlightData& fd, double dt) {
  // Cleared however the step ends (a fatal report thrown in a test's throw mode).
  struct Apart {
    Apart() { steppingApart = true; }
    ~Apart() { steppingApart = false; }
  } apart;
  refusedApart = false;
  PhysPlaneUpdate(fd, dt);
  return refusedApart;
}

void StepAeroplane(FlightData& fd, double dt) {
  FlightStepStages& stages = TheFlightStepStages();
  HostFlightRoutines* host = Hosts().flight;
  const int n = fd.subSteps > 0 ? fd.subSteps : 2;
  const double h = dt / n;
  const bool player = fd.isPlayer != 0;

  fd.stepStarted = 1;
  if (!stages.updateGroundContact(fd, dt)) return;
  CalcAtmosphere(fd, dt);
  if (!player || SimulationXML().bumps.windAffectsPlayerAircraft.IsTrue() ||
      !SimulationXML().bumps.windAffectsPlayerAircraft.IsSet())
    CalcWind(fd);
  UpdateAirData(fd, dt);
  if (player && host) host->FlightPlayerPreStep(fd);
  stages.calcMassProperties(fd);
  HoldAIBrakes(fd);
  if (fd.playerHasControls) {
    stages.hostControlUpdates(fd);
  } else if (host) {
    host->FlightAIControl(fd, dt);
  }
  Calc_Engine(fd, dt);
  if (player && host) host->FlightPlayerEngine(fd);
  MoveFlaps(fd, dt);

  double ownClock = 0.0;
  double& clock = SubStepClock(ownClock);
  const double remembered = clock;
  clock -= dt;
  for (int i = 0; i < n; ++i) {
    clock += h;
    UpdateKinematics(fd);
    UpdateRollOff(fd);
    if (!fd.playerHasControls) {
      fd.elevator_rad = fd.cmdElevator_2E56;
      fd.aileronLeft_rad = fd.cmdAileronLeft_2E66;
      fd.aileronRight_rad = fd.cmdAileronRight_2E5E;
      fd.rudder_rad = fd.cmdRudder_2E6E;
      fd.hostValue_08FB = fd.cmdDeflection_2E4E;
      fd.hostDeflection_0903 = 0.0;
      fd.hostDeflection_0913 = fd.cmdDeflection_2E7E;
      fd.hostDeflection_091B = fd.cmdDeflection_2E76;
    }
    if (host) host->FlightAeroStage(fd, 0);

    // Reference terms of the aerodynamics.
    const AirframeGeometry* g = fd.flightModel ? fd.flightModel->geometry : nullptr;
    const double S = g ? g->wing_area : 0.0, b = g ? g->wing_span : 0.0, c = g ? g->meanChord_ft : 0.0;
    const double rho = fd.airDensity, V = fd.trueAirspeed_fps, q = fd.dynPressure_psf;
    fd.QS = q * S;
    fd.QSb = q * S * b;
    fd.QSc = q * S * c;
    if (fd.flightModel && fd.flightModel->engineCount == 1) {
      const double w = fd.engineBlock[0].propWash_fps;
      fd.propWashQ = 0.5 * rho * (2.0 * V * w + w * w);
    }
    const double w0 = fd.engineBlock[0].propWash_fps;
    fd.rateTerms_2DDC[0] = 0.25 * rho * V * S * b;
    fd.rateTerms_2DDC[1] = 0.25 * rho * V * S * b * b;
    fd.rateTerms_2DDC[2] = 0.25 * rho * V * S * c;
    fd.rateTerms_2DDC[3] = 0.25 * rho * V * S * c * c;
    fd.rateTerms_2DDC[4] = 0.25 * rho * (V + w0) * S * c * c;
    fd.rateTerms_2DDC[5] = 0.25 * rho * (V + w0) * S * b * c;

    const int panels[4] = {kSysLeftWingTip, kSysLeftWing, kSysRightWing, kSysRightWingTip};
    fd.wingPanelTotal = 0.0;
    for (int k = 0; k < 4; ++k) {
      fd.wingPanel_frac[k] = 1.0 - SystemDamage_frac(fd, panels[k]);
      fd.wingPanelTotal += fd.wingPanel_frac[k];
    }
    if (host)
      for (int stage = 1; stage <= 8; ++stage) host->FlightAeroStage(fd, stage);
    stages.stepContacts(fd, h);
    if (host) {
      if (player) host->FlightPlayerAero(fd);
      host->FlightAeroAfterContacts(fd);
    }
    SumForcesAndMoments(fd, h);
    if (host) host->FlightAccelerations(fd);
    ClampWorldAccel(fd);
    if (host) host->FlightIntegrate(fd, 1, h);
    fd.isStill = stages.checkAtRest(fd) ? 1 : 0;
    IntegrateAttitude(fd, h);
    if (host) host->FlightIntegrate(fd, 2, h);
    // The attitude integration has already left the sines and cosines of the new angles.
    fd.heightAboveGround_ft = fd.altitude_ft - fd.groundLevel_ft;
    if (fd.isStill) {
      clock = remembered;
      break;
    }
    if (host) host->FlightSubStepEnd(fd);
    CrashTapeHighFrequency(fd, dt, h);
  }

  if (!fd.autopilotSet.isDrone) {
    stages.checkStressDamage(fd, dt);
    stages.checkWaterDitching(fd, dt);
    stages.calcCollisionDamageOnSurface(fd);
  }
  if (host) {
    if (player)
      for (int k = 1; k <= 5; ++k) host->FlightPlayerStepEnd(fd, k);
    host->FlightStepEnd(fd, 0);
    if (player)
      for (int k = 6; k <= 7; ++k) host->FlightPlayerStepEnd(fd, k);
    host->FlightTrim(fd);
    if (player)
      for (int k = 8; k <= 11; ++k) host->FlightPlayerStepEnd(fd, k);
  }
  fd.firstStepPending = 0;
}

void SumForcesAndMoments(FlightData& fd, double h) {
  double m1 = 0.0, m2 = 0.0, m3 = 0.0;
  if (fd.collisionForceTimer > 0.0) {
    const double X = fd.collisionForce.x, Y = fd.collisionForce.y, Z = fd.collisionForce.z;
    m1 = 2.0 * std::sqrt(Y * Y + Z * Z);
    if (Y * Z < 0.0) m1 = -m1;
    m2 = 2.0 * std::sqrt(X * X + Y * Y);
    if (X * Y < 0.0) m2 = -m2;
    m3 = 2.0 * std::sqrt(X * X + Z * Z);
    if (X * Z <= 0.0) m3 = -m3;
    fd.collisionForceTimer = std::max(0.0, fd.collisionForceTimer - h);
  } else {
    fd.collisionForce = KdVec3{};
  }
  const KdVec3& X3 = fd.collisionForce;

  KdVec3 reference;
  if (fd.flightModel) {
    const double* r = fd.flightModel->image1547;
    reference = KdVec3{r[0], r[1], r[2], 0.0};
  }
  fd.CoLMomentArm_ft = fd.CoG_ft - reference;
  const KdVec3& d = fd.CoLMomentArm_ft;
  const double Fx = fd.sideForce, Fy = fd.liftForce, Fz = fd.dragForce;
  fd.CoLMoment = KdVec3{d.z * Fy - d.y * Fz, Fz * d.x - d.z * Fx, d.y * Fx - Fy * d.x, 0.0};

  // A ditched aircraft's contact forces fade out so that it settles instead of bouncing.
  const double fade = fd.crashFadeActive ? fd.crashFadeFactor : 1.0;
  const KdVec3 cpForce = fd.cpForce * fade, cpMoment = fd.cpMoment * fade;
  fd.totalForce.x = fd.sideForce + fd.hostForce_2F50.x + cpForce.x + fd.force.x + fd.engineForce.x +
                    fd.hostForce_04E5.x + X3.x;
  fd.totalForce.y = fd.liftForce + fd.hostForce_2F50.y + cpForce.y + fd.force.y + fd.engineForce.y +
                    fd.hostForce_04E5.y + X3.y;
  fd.totalForce.z = fd.dragForce + fd.hostForce_2F50.z + cpForce.z + fd.force.z + fd.engineForce.z +
                    fd.hostForce_04E5.z + X3.z;
  fd.totalMoment.x = fd.engineMoment.x + fd.aeroMoment.x + cpMoment.x + fd.moment.x + fd.CoLMoment.x +
                     fd.hostMoment_0575.x + fd.extraMoment.x + fd.hostMoment_2F68.x + m1;
  fd.totalMoment.y = fd.engineMoment.y + fd.aeroMoment.y + cpMoment.y + fd.moment.y + fd.CoLMoment.y +
                     fd.hostMoment_0575.y + fd.extraMoment.y + fd.hostMoment_2F68.y + m3;
  fd.totalMoment.z = fd.engineMoment.z + fd.aeroMoment.z + cpMoment.z + fd.moment.z + fd.CoLMoment.z +
                     fd.hostMoment_0575.z + fd.extraMoment.z + fd.hostMoment_2F68.z + m2;
}

void CalcAirshipAngles(FlightData& fd) {
  const double u = fd.velRelWind_physics_ft.x, v = fd.velRelWind_physics_ft.y, w = fd.velRelWind_physics_ft.z;
  const double V = fd.trueAirspeed_fps;
  const double length = std::sqrt(u * u + v * v + w * w);
  const bool still = NearlyEqual(length, 0.0, 0.001);
  double alpha = 0.0;
  if (!still && std::fabs(u) * kMetresPerFoot > 1e-7) {
    alpha = std::atan2(-w / u, 1.0);
    if (u < 0.0)
      alpha = w > 0.0 ? alpha - std::numbers::pi : (w < 0.0 ? alpha + std::numbers::pi : std::numbers::pi);
  }
  fd.aoa_rad = alpha;
  fd.alpha_deg = alpha * kRadToDeg;
  fd.aoaSmoothed_deg = fd.isPlayer
                           ? fd.aoaSmoothed_deg + (fd.alpha_deg - fd.aoaSmoothed_deg) * kWorldStep * 8.0
                           : fd.alpha_deg;
  fd.cos_A = CosDeg(fd.alpha_deg);
  fd.sin_A = SinDeg(fd.alpha_deg);
  fd.alpha16 = Angle16(alpha);
  fd.sinAlpha16 = static_cast<int16_t>(fd.sin_A * 32767.0);
  fd.cosAlpha16 = static_cast<int16_t>(fd.cos_A * 32767.0);
  fd.beta_rad =
      (still || std::fabs(v) * kMetresPerFoot <= 1e-7 || V == 0.0) ? 0.0 : std::asin(Clamp(-1.0, 1.0, v / V));
  fd.cosBeta = CosDeg(fd.beta_rad * kRadToDeg);
  fd.sinBeta = SinDeg(fd.beta_rad * kRadToDeg);
  fd.beta16 = Angle16(fd.beta_rad);
  fd.flowAngle_rad = V * kMetresPerFoot > 1e-7 ? std::asin(Clamp(-1.0, 1.0, -w / V)) : 0.0;
  const double tailArm =
      fd.flightModel && fd.flightModel->geometry ? -fd.flightModel->geometry->vtail_pos_lon : 0.0;
  fd.tailBeta_rad = std::atan2(tailArm * fd.angRates_rad.y + v, u);
  fd.cosTailBeta = CosDeg(fd.tailBeta_rad * kRadToDeg);
  UpdateAngleRates(fd);
  fd.liftEffect16 = 0;
  if (u > 40.0 && fd.flightModel && fd.flightModel->stallAlpha_deg != 0.0) {
    const double t = Clamp(0.0, 1.0, fd.alpha_deg * 0.65 / fd.flightModel->stallAlpha_deg);
    fd.liftEffect16 = static_cast<int16_t>((1.0 - t) * 0x7FFF);
  }
}

void AirshipForcesAndMoments(FlightData& fd) {
  AirshipForces& z = fd.airshipForces;
  const double W = fd.currWeight_lbs;
  const double k = static_cast<double>(fd.airshipCells.size());
  z.zep_gas_force_lbs = 0.0;
  z.zep_m_gas = 0.0;
  for (AirshipCell& cell : fd.airshipCells) {
    cell.intact_frac = 1.0 - SystemDamage_frac(fd, cell.damageSystem);
    cell.lift_lbs = cell.intact_frac * W / k;
    cell.moment = -cell.position_ft * cell.lift_lbs / 5.0;
    z.zep_gas_force_lbs += cell.lift_lbs;
    z.zep_m_gas += cell.moment;
  }
  const double L = z.zep_gas_force_lbs;
  const double q = fd.dynPressure_psf, rho = fd.airDensity, V = fd.trueAirspeed_fps;
  const double cosPitch = fd.eulerTrig[0], sinPitch = fd.eulerTrig[1];
  // The flight model's aerodynamic values; without an airship record the cross-flow ratio is 1.
  const AeroCoefficients* c = fd.flightModel ? fd.flightModel->aeroCoefficients : nullptr;
  const double D = c ? c->Cd0 : 0.0, Me = c ? c->Cm_de : 0.0, Mq = c ? c->Cm_q : 0.0,
               Ma = c ? c->Cm_adot : 0.0;
  const double Nr = c ? c->Cn_dr : 0.0, Nrate = c ? c->Cn_r : 0.0, Nb = c ? c->Cn_beta : 0.0;
  const double X = 1.0;
  z.zep_L_gas = L * cosPitch;
  z.zep_D_gas = -L * sinPitch;
  z.zep_L_A = D * X * fd.sin_A * q;
  z.zep_Y_B = -D * X * fd.sinBeta * q;
  z.zep_m_de = Me * fd.elevator_rad * q;
  z.zep_m_q = Mq * fd.angRates_rad.x * 0.25 * rho * V;
  z.zep_m_A = Ma * fd.aoa_rad * q;
  z.zep_n_dr = Nr * fd.rudder_rad * q;
  z.zep_n_r = Nrate * fd.angRates_rad.y * 0.25 * rho * V;
  z.zep_n_B = Nb * fd.beta_rad * q;
  fd.lift = z.zep_L_A;
  fd.drag = -D * fd.cos_A * fd.cosBeta * q;
  fd.sideForce = z.zep_Y_B;
  fd.liftForce = z.zep_L_gas + fd.lift;
  fd.dragForce = z.zep_D_gas + fd.drag;
  fd.aeroMoment =
      KdVec3{z.zep_m_de + z.zep_m_q + z.zep_m_A + z.zep_m_gas, z.zep_n_dr + z.zep_n_r + z.zep_n_B, 0.0, 0.0};
}

void StepAirship(FlightData& fd, double dt) {
  FlightStepStages& stages = TheFlightStepStages();
  HostFlightRoutines* host = Hosts().flight;
  const int n = fd.subSteps > 0 ? fd.subSteps : 2;
  const double h = dt / n;
  fd.stepStarted = 1;
  if (!fd.autopilotSet.isDrone && !stages.updateGroundContact(fd, dt)) return;
  CalcAtmosphere(fd, dt);
  CalcWind(fd);
  UpdateAirData(fd, dt);
  stages.calcMassProperties(fd);
  HoldAIBrakes(fd);
  if (fd.playerHasControls) {
    stages.playerInputsAirship(fd);
  } else if (host) {
    host->FlightAIControl(fd, dt);
  }
  Calc_Engine(fd, dt);
  if (host) host->FlightSubStepEnd(fd);

  double ownClock = 0.0;
  double& clock = SubStepClock(ownClock);
  const double remembered = clock;
  clock -= dt;
  for (int i = 0; i < n; ++i) {
    clock += h;
    CalcAirshipAngles(fd);
    if (!fd.playerHasControls) {
      fd.elevator_rad = fd.cmdElevator_2E56;
      fd.rudder_rad = fd.cmdRudder_2E6E;
    }
    fd.aileronLeft_rad = fd.aileronRight_rad = 0.0;
    AirshipForcesAndMoments(fd);
    if (!fd.autopilotSet.isDrone) stages.stepContacts(fd, h);
    fd.totalForce = KdVec3{fd.sideForce, fd.liftForce, fd.dragForce, 0.0} + fd.engineForce + fd.cpForce;
    fd.totalMoment = fd.aeroMoment + fd.cpMoment;
    fd.totalForce.w = fd.totalMoment.w = 0.0;
    if (host) host->FlightAccelerations(fd);
    fd.curr_angAcc.y = 0.0;
    ClampWorldAccel(fd);
    if (host) host->FlightIntegrate(fd, 1, h);
    fd.isStill = stages.checkAtRest(fd) ? 1 : 0;
    IntegrateAttitude(fd, h);
    // The airship keeps level in bank.
    SetAttitude_deg(fd, fd.pitch_rad * kRadToDeg, 0.0, fd.heading_rad * kRadToDeg);
    if (host) host->FlightIntegrate(fd, 2, h);
    fd.heightAboveGround_ft = fd.altitude_ft - fd.groundLevel_ft;
    if (fd.isStill) {
      clock = remembered;
      break;
    }
    CrashTapeHighFrequency(fd, dt, h);
  }
  if (!fd.autopilotSet.isDrone) {
    stages.checkStressDamage(fd, dt);
    stages.checkWaterDitching(fd, dt);
    stages.calcCollisionDamageOnSurface(fd);
  }
  if (host) host->FlightStepEnd(fd, 0);
  fd.firstStepPending = 0;
}

void PhysPlane::Update(double dt) {
  if (flightData) PhysPlaneUpdate(*flightData, dt);
}

}  // namespace vrt
