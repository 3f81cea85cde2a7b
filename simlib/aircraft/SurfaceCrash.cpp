#include "simlib/aircraft/SurfaceCrash.h"

#include "simlib/aircraft/ContactForces.h"
#include "simlib/aircraft/ContactPoints.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/HookTable.h"
#include "simlib/core/Markers.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/flightmodel/FlightModelDocument.h"
#include "simlib/host/HostInterface.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

bool IsAirship(const FlightData& fd) { return fd.flightModel && fd.flightModel->isAirship; }

void Invincible(FlightData& fd) {
  if (const auto& invincible = TheContactHooks().invincibleCollision) invincible(fd, 2000.0);
}

}  // namespace

ForceFeedbackHooks& TheForceFeedbackHooks() { return CurrentTable<ForceFeedbackHooks>::Get(); }

void CheckStressDamage(FlightData& fd, double dt) {
  if (!fd.playerHasControls || !fd.stressDamageEnabled || fd.playerInvincible || IsAirship(fd)) return;
  const FlightModel* fm = fd.flightModel;
  if (!fm) return;
  const StressRecord& rules = SimulationXML().damageRules.stressRules;
  LcgRand& rand = TheLcgRand();

  const auto& second = TheForceFeedbackHooks().secondLimitPair;
  const bool useSecond = second && second(fd);
  const double upper = (useSecond ? fm->image1101_44 : fm->image1101_40) / 1024.0;
  const double lower = (useSecond ? fm->image1101_46 : fm->image1101_42) / 1024.0;
  fd.overG = (fd.G > upper || fd.G < lower) ? 1 : 0;
  // The allowed seconds are those of one spell beyond the limits: a spell that ends takes its
  // seconds with it, so that brief pulls and dives over a whole flight do not add up to a broken
  // wing. The damage a spell did stays with the wings.
  if (!fd.overG) fd.overGTime = 0.0;
  if (fd.overG) {
    fd.overGTime += dt;
    const double allowed = (1.0 - 0.75 * fd.overGRealismFactor) * SettingOr(rules.overG_secs, 20.0);
    if (fd.overGTime > allowed && !fd.overGDamaged && rand.CoinFlip()) {
      ChargeDamage(fd, DC_OVER_G_05, rand.CoinFlip() ? CSS_RIGHT_WING_03 : CSS_LEFT_WING_01, 1.0, -1,
                   0x30FF0001);
      fd.overGDamaged = 1;
    }
  }

  const double damageSpeed_mph = fm->xfm ? fm->xfm->perf.damageSpeed_mph : kUnsetDouble;
  if (damageSpeed_mph == kUnsetDouble) return;
  const double v = damageSpeed_mph * 0.447040894081788;
  const double a = fd.trueAirspeed_fps * kMetresPerFoot;
  fd.overspeedWarning = a > 0.95 * v ? 1 : 0;
  fd.overspeed = a > v ? 1 : 0;
  if (!fd.overspeed) {
    fd.overspeedTime = 0.0;
    return;
  }
  fd.overspeedTime += dt;
  const double tipSecs = SettingOr(rules.overspeed_wingTip_secs, 20.0);
  const double h = InterpClamped(fd.overspeedTime, 0.25 * tipSecs, tipSecs, 0.0, 1.0);
  const double k = fd.overspeedTime > SettingOr(rules.overspeed_wing_secs, 30.0) ? 1.0 : 0.0;
  const bool right = rand.CoinFlip() != 0;
  const char* tip = right ? "right_wing_tip" : "left_wing_tip";
  // A type without wing tips has none to lose first: its wing takes the over-speed.
  const double t = HasNamedSystem(fd, tip) ? NamedSystemDamage_frac(fd, tip) : 1.0;
  const double w = NamedSystemDamage_frac(fd, right ? "right_wing" : "left_wing");
  if (t + 0.15 < h || (h >= 1.0 && t < 1.0))
    ChargeDamage(fd, DC_OVER_SPEED_06, right ? CSS_RIGHT_WING_TIP_04 : CSS_LEFT_WING_TIP_02, h, -1,
                 0x40FF0001);
  else if (w + 0.15 < k || (k >= 1.0 && w < 1.0))
    ChargeDamage(fd, DC_OVER_SPEED_06, right ? CSS_RIGHT_WING_03 : CSS_LEFT_WING_01, k, -1, 0x40FF0002);
}

void CheckWaterDitching(FlightData& fd, double /*dt*/) {
  if (!fd.onGround || !(fd.groundSpeed_ft > 5.0) || fd.surfaceType != kSurfaceWater || (fd.contactFlags & 8))
    return;
  if (fd.playerInvincible)
    Invincible(fd);
  else
    fd.crashFadeActive = 1;
}

namespace {

// A crash on the surface is charged once: the aircraft is marked crashed, which holds it at rest
// from its next sub-step on, and an aircraft that went through the surface lies on it, its lowest
// contact point on the surface.
void SurfaceCrash(FlightData& fd, int damageCase, uint32_t tag, bool onSurface) {
  fd.crashed = 1;
  if (onSurface) RestOnGround(fd);
  ChargeDamage(fd, damageCase, CSS_FUSELAGE_00, 1.0, -1, tag);
}

}  // namespace

void CalcCollisionDamage_AircraftOnSurface(FlightData& fd) {
  if (fd.crashed) return;
  const bool water = fd.surfaceType == kSurfaceWater;
  if (fd.heightAboveGround_ft <= 0.0) {
    if (fd.playerInvincible)
      Invincible(fd);
    else
      SurfaceCrash(fd, water ? DC_BODY_WATER_01 : DC_BODY_TERRAIN_00, 0x50FF0001, true);
  } else if (fd.crashFadeTime > 20.0) {
    SurfaceCrash(fd, DC_DITCHED_0A, 0x50FF0002, false);
  } else if (fd.groundNormal[1] < 0.0) {
    SurfaceCrash(fd, water ? DC_BODY_WATER_01 : DC_BODY_TERRAIN_00, 0x50FF0003, false);
  }
}

void CalcForceFeedback(FlightData& fd) {
  ControlAxisEntry& elevator = fd.controlAxisBlock[0].entries[0];
  ControlAxisEntry& ailerons = fd.controlAxisBlock[1].entries[0];
  const ForceFeedbackHooks& hooks = TheForceFeedbackHooks();
  if (!hooks.devicepresent || !hooks.devicepresent()) {
    elevator.mode = ailerons.mode = -1;
    elevator.value = ailerons.value = 0.0;
    elevator.scale = ailerons.scale = 0.0;
    return;
  }
  elevator.mode = ailerons.mode = 1;
  elevator.scale = ailerons.scale = 0.1;
  const FlightModel* fm = fd.flightModel;
  const double area = fm && fm->geometry && fm->geometry->wing_area != 0.0 ? fm->geometry->wing_area : 1.0;
  double e = 0.0;
  double a = 0.0;
  if (fm) {
    e = (fd.hostValue_08FB * fm->image0320_76 + fd.elevator_rad * fm->image0320_84 +
         fd.aoa_rad * fm->image0320_92) /
        area * fm->image0320_100 * fd.QS;
    a = (fd.aileronLeft_rad + fd.aileronRight_rad) / 2.0 * fm->image0320_108 / area * fm->image0320_116 *
        fd.QS;
  }
  elevator.value = -e / 16384.0;
  ailerons.value = -a / 16384.0;
  fd.ffLoads[0] += (a - fd.ffLoads[0]) * kWorldStep * 7.0;
  fd.ffLoads[1] += (e - fd.ffLoads[1]) * kWorldStep * 7.0;
  if (hooks.send) hooks.send(fd.ffLoads[0], fd.ffLoads[1]);
}

namespace {

// The player's control stage: until the player's first inputs the host's control values start
// from their middle and the saved throttles come back; then the force-feedback loads, the host's
// `count` routines of kind `routine` and its auto-trim; the throttles (and the gear lever's
// position) are saved for the next step.
void PlayerControlStage(FlightData& fd, int32_t routine, int count, bool gearLever) {
  if (!fd.apd_g.playerInputsReady) {
    for (double& input : fd.controlInputs) input = -0.5;
    for (int k = 0; k < kMaxEngines; ++k) fd.engineBlock[k].throttle_frac = fd.savedThrottles[k];
    if (gearLever) fd.savedGearLever = fd.gearExtentionAmt;
  }
  CalcForceFeedback(fd);
  if (HostFlightRoutines* host = Hosts().flight) {
    for (int i = 1; i <= count; ++i) host->FlightContactRoutine(fd, routine, i, kWorldStep);
    if (fd.playerHasControls && fd.autoTrim) host->FlightContactRoutine(fd, kHostAutoTrim, -1, kWorldStep);
  }
  for (int k = 0; k < kMaxEngines; ++k) fd.savedThrottles[k] = fd.engineBlock[k].throttle_frac;
  if (gearLever) fd.savedGearLever = fd.gearExtentionAmt;
}

}  // namespace

void HostControlUpdates(FlightData& fd) { PlayerControlStage(fd, kHostControlUpdate, 13, true); }

void PlayerInputsAirship(FlightData& fd) { PlayerControlStage(fd, kHostAirshipInput, 5, false); }

}  // namespace vrt
