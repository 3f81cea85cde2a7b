#include "simlib/ai/trainers/Drone.h"

#include <cmath>
#include <numbers>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/tape/CrashTape.h"
#include "simlib/ai/trainers/Training.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr int32_t kClockCountsPerStep = 16;   // the world clock counts 1/256 s
constexpr int32_t kSlowFlightBudget = 57600;  // one hour
// A dive's phase 0 lasts at least this many samples, so the dive is established.
constexpr int32_t kMinDiveSteps = 192;
constexpr int32_t kBootstrapSteps = 3000;

bool Ww2() { return GlobalBuildCfg().WWII.IsTrue(); }

// An explicit "0" in the file; unset reads as neither on nor off.
bool ExplicitlyOff(const XmlBool& b) { return b.IsSet() && !b.IsTrue(); }

// The roll of a launch's start: the ailerons held level, or the roll loop asked for wings level.
void HoldWingsLevel(AP_ControllerSet& ap, bool airLaunch) {
  if (airLaunch && Ww2() && ExplicitlyOff(GlobalBuildCfg().airLaunchNeedsBasicGains))
    ap.SetAilerons(0.0, 100.0);
  else
    ap.rollLoop.SetDesiredRoll(0.0);
}

void ResetWorldClock() {
  TheObjectWorld().gameClock = 0.0;
  TheObjectWorld().timeCounter = 0;
}

void AdvanceWorldClock() {
  TheObjectWorld().gameClock += kWorldStep;
  TheObjectWorld().timeCounter += kClockCountsPerStep;
}

}  // namespace

AP_InitialConditions DiveStartFor(AP_InitialConditions c, double test_secs) {
  constexpr double kFloor_met = 200.0;
  if (!c.IsDive()) return c;
  const double height = test_secs * c.cmdSpeed * std::sin(c.divePitch / kDegPerRad);
  const double raise = kFloor_met + height - c.cmdAlt;
  if (raise > 0.0) {
    c.cmdAlt += raise;
    c.launchPos.y += raise;
  }
  return c;
}

const DRONE* PatternForDive(const DRONE* pattern, const AP_InitialConditions& c, double test_secs) {
  return DiveStartFor(c, test_secs).launchPos.y == c.launchPos.y ? pattern : nullptr;
}

DRONE::DRONE(const KdString& aircraftType, const AP_InitialConditions& startConditions, const DRONE* pattern)
    : TrainerDrone(startConditions), acType(aircraftType) {
  if (pattern) CopyPatternValues(*pattern);
  conditions = startConditions;
  recordCrashTape = false;
  CreateDroneAircraft();
  if (pattern) TakeOverFlight(*pattern);
  elevator.tolerance = 5.0;
  aileron.tolerance = 5.0;
  minStallRatio = 1.0;
  minAoAMargin_deg = 1.0;
}

void DRONE::CopyPatternValues(const DRONE& p) {
  conditions = p.conditions;
  totalSteps = p.totalSteps;
  recordCrashTape = p.recordCrashTape;
  tgtSpeedSet = p.tgtSpeedSet;
  stepLimit = p.stepLimit;
  endPitch = p.endPitch;
  tgtAlt = p.tgtAlt;
  prevTgtAlt = p.prevTgtAlt;
  pitchCmd = p.pitchCmd;
  speed_mps = p.speed_mps;
  alt_met = p.alt_met;
  stepped = p.stepped;
  workingForAirLaunch = p.workingForAirLaunch;
  timeOutPass = p.timeOutPass;
  minStallRatio = p.minStallRatio;
  minAoAMargin_deg = p.minAoAMargin_deg;
  for (int s = 0; s < kSeriesCount; ++s)
    Series(static_cast<DroneSeries>(s)) = p.Series(static_cast<DroneSeries>(s));
}

void DRONE::TakeOverFlight(const DRONE& p) {
  fd_->CopyFlightStateFrom(*p.fd_);
  ap_->CopyLoopsFrom(*p.ap_);
  // The copied loops' gain records may be gone: a trainer replaces a loop's records as it learns.
  AP_ControllerSet& ap = *ap_;
  for (AP_Controller* loop :
       {static_cast<AP_Controller*>(&ap.speed), static_cast<AP_Controller*>(&ap.pitchLoop),
        static_cast<AP_Controller*>(&ap.rollLoop), static_cast<AP_Controller*>(&ap.coordination),
        static_cast<AP_Controller*>(&ap.altitude), static_cast<AP_Controller*>(&ap.alpha),
        static_cast<AP_Controller*>(&ap.heading), static_cast<AP_Controller*>(&ap.glideSlope),
        static_cast<AP_Controller*>(&ap.range)})
    loop->LoadGainRecords();
  fd_->SetPosition_met(conditions.launchPos);
  SyncAircraft();
}

DRONE::~DRONE() { ReleaseAircraft(); }

void DRONE::ReleaseAircraft() {
  if (!aircraft_) return;
  (void)pilot_->autopilot.release();
  aircraft_->ai.reset();
  aircraft_->fd = nullptr;
  aircraft_.reset();
  pilot_ = nullptr;
}

void DRONE::CreateDroneAircraft() {
  ReleaseAircraft();
  ap_.reset();
  fd_ = std::make_unique<FlightData>();
  FlightData& f = *fd_;
  f.apd_g_0004 = &f.apd_g;
  f.apd_g.autopilot_0004 = std::make_unique<HostAutopilotRecord>();
  // The flight data reads its model's figures. The drone changes one flag of the model: a test
  // drone of an airship flies down to the airship's real slow speed, not the 0 the world's
  // airships answer.
  f.flightModel = const_cast<FlightModel*>(conditions.fm);
  if (f.flightModel) f.flightModel->isTrainerDrone = true;
  f.CopyFlightModelParams();
  f.autopilotSet.isDrone = 1;
  const bool heavy = conditions.weightWord == 2;
  f.SetupFlightConditions(nullptr, conditions.launchSpeed, conditions.launchPos, conditions.launchHdg,
                          heavy ? 1.0 : 0.1, false, true);
  f.isPlayer = 0;
  f.playerHasControls = 0;
  ap_ = std::make_unique<AP_ControllerSet>(nullptr, f);
  aircraft_ = std::make_unique<Aircraft>();
  // The pilot is made before the aircraft has its flight data, so it makes no loop set of its
  // own: it flies the drone's.
  auto pilot = std::make_unique<FullAIPilot>(aircraft_.get());
  pilot_ = pilot.get();
  aircraft_->ai = std::move(pilot);
  aircraft_->fd = &f;
  pilot_->autopilot.reset(ap_.get());
  SyncAircraft();
}

void DRONE::SyncAircraft() {
  const FlightData& f = *fd_;
  Aircraft& a = *aircraft_;
  a.SetPosition_met(f.GetPosition_met());
  a.velocity = f.vel_world_ft * kMetresPerFoot;
  a.speed = a.velocity.Length();
  a.pitch = f.pitch_rad;
  a.roll = f.bank_rad;
  a.heading = f.heading_rad;
}

DroneData& DRONE::Series(DroneSeries s) {
  DroneData* all[kSeriesCount] = {&speed, &pitch,    &roll,    &alt,    &aoa,      &beta,
                                  &hdg,   &elevator, &aileron, &rudder, &throttles};
  return *all[s];
}

const DroneData& DRONE::Series(DroneSeries s) const { return const_cast<DRONE*>(this)->Series(s); }

SegmentView DRONE::Segment(DroneSeries series, int index) const {
  const DroneData& d = Series(series);
  if (index < 0 || index >= d.SegmentCount()) return SegmentView{};
  return ViewOf(d.segments[index]);
}

void DRONE::Sample(bool withAoaAndBeta, bool withRoll) {
  const FlightData& f = *fd_;
  const AP_ControllerSet& ap = *ap_;
  speed_mps = f.trueAirspeed_fps * kMetresPerFoot;
  alt_met = f.GetHostAltitude_met();
  speed.Step(speed_mps);
  pitch.Step(ap.pitch());
  hdg.Step(ap.headingNose());
  alt.Step(alt_met);
  if (withAoaAndBeta) {
    aoa.Step(f.alpha_deg);
    beta.Step(f.beta_rad * kDegPerRad);
  }
  if (withRoll) {
    roll.Step(ap.roll());
    aileron.Step(Aileron_pct(f));
  }
  elevator.Step(Elevator_pct(f));
  rudder.Step(Rudder_pct(f));
  throttles.Step(Throttle_pct(f, 0));
}

void DRONE::SetPhaseState(int32_t state) {
  for (DroneData* d :
       {static_cast<DroneData*>(&speed), static_cast<DroneData*>(&pitch), static_cast<DroneData*>(&roll),
        &alt, static_cast<DroneData*>(&hdg), &elevator, &aileron, &rudder, &throttles})
    d->Seg().state = state;
}

void DRONE::StartDrone() {
  AP_ControllerSet& ap = *ap_;
  const bool ww2 = Ww2();
  ap.coordination.Engage(false);
  HoldWingsLevel(ap, workingForAirLaunch);
  if (ww2 && conditions.altitudeWord == 3 && conditions.speedWord == 3)
    ap.SetThrottle(100.0);
  else
    ap.speed.SetDesiredSpeed(conditions.launchSpeed);
  const double launchAlt = conditions.LaunchAlt();
  speed.tolerance = 0.1;
  alt.tolerance = 0.25;
  alt.upperBound = launchAlt + 100.0;
  alt.lowerBound = launchAlt - 300.0;
  if (IsDive()) {
    pitchCmd = conditions.divePitch;
    ap.pitchLoop.SetDesiredPitch(pitchCmd);
    pitch.tolerance = 0.5;
    pitch.upperBound = pitchCmd + 25.0;
    pitch.lowerBound = -Fd().flightModel->stallAlpha_deg;
    ap.SetThrottle(0.0);
    alt.lowerBound = 1.0;
    stepLimit = kDiveBudget;
    return;
  }
  if (ww2 && conditions.altitudeWord == 3) {
    pitchCmd = ap.pitch();
    ap.pitchLoop.SetDesiredPitch(pitchCmd);
    ap.pitchLoop.stallSafetyOn = true;
  } else {
    pitchCmd = 0.0;
    ap.pitchLoop.SetDesiredPitch(pitchCmd);
  }
  tgtSpeedSet = false;
  stepLimit = workingForAirLaunch ? kAirLaunchBudget : kLevelBudget;
  endPitch = 0.0;
  tgtAlt = prevTgtAlt = launchAlt;
}

void DRONE::StartDroneAirship() {
  AP_ControllerSet& ap = *ap_;
  ap.coordination.Reset();
  ap.rollLoop.Reset();
  ap.pitchLoop.Reset();
  ap.speed.SetDesiredSpeed(conditions.launchSpeed);
  speed.tolerance = 0.1;
  pitchCmd = 0.0;
  tgtSpeedSet = false;
  stepLimit = kAirLaunchBudget;
  endPitch = 0.0;
  tgtAlt = prevTgtAlt = conditions.LaunchAlt();
}

bool DRONE::IsStalled() const {
  const FlightData& f = *fd_;
  if (f.flightModel->isAirship) return false;
  if (!Ww2()) {
    const double stall = StallSpeed_mps(f);
    if (stall > 0.0 && minStallRatio > speed_mps / stall) return true;
  }
  return minAoAMargin_deg > f.flightModel->stallAlpha_deg - f.alpha_deg;
}

int DRONE::EndPhase(bool keepPrevTgtAlt) {
  if (!keepPrevTgtAlt) prevTgtAlt = tgtAlt;
  tgtAlt = alt_met;
  endPitch = ap_->pitch();
  stepLimit = kPhaseBudget;
  EndSegment();
  return kDroneNextSegment;
}

int DRONE::DroneStep() {
  // A stage filter that says stop ends the flight here; going on without sampling would never
  // reach the budget that ends it.
  if (const StageFilter& filter = TrainingStageFilter(); filter && !filter("keepAlive")) return kDroneStop;
  Sample(true);
  if (speed.Seg().steps > stepLimit) {
    SetPhaseState(kSegTimeOut);
    return kDroneStop;
  }
  if (IsStalled()) {
    SetPhaseState(kSegStalled);
    return kDroneStop;
  }
  if (Phase() > 0) return kDroneGoOn;
  AP_ControllerSet& ap = *ap_;
  if (IsDive()) {
    if (SegFailed(pitch.Seg().state)) return kDroneStop;
    if (alt_met < conditions.cmdAlt && pitch.Seg().steps > kMinDiveSteps) return EndPhase(true);
    return kDroneGoOn;
  }
  if (SegFailed(speed.Seg().state) || SegFailed(alt.Seg().state)) return kDroneStop;
  pitchCmd = CalcPitchToAltitude_deg(tgtAlt, *fd_);
  ap.pitchLoop.SetDesiredPitch(pitchCmd);
  if (alt.Seg().state != kSegConverged) return kDroneGoOn;
  if (!tgtSpeedSet) {
    // The altitude holds: now the band's own speed, judged from here on.
    tgtSpeedSet = true;
    ap.speed.SetDesiredSpeed(conditions.tgtSpeed);
    speed.Seg().Reset();
  }
  if (speed.Seg().state != kSegConverged) return kDroneGoOn;
  return EndPhase(false);
}

int DRONE::DroneStepSeg0() {
  Sample(false);
  if (speed.Seg().steps > stepLimit) {
    SetPhaseState(kSegTimeOut);
    return kDroneStop;
  }
  if (Phase() > 0) return kDroneGoOn;
  if (IsDive()) {
    if (SegFailed(pitch.Seg().state)) return kDroneStop;
    if (alt_met < conditions.cmdAlt && pitch.Seg().steps > kMinDiveSteps) return EndPhase(true);
    return kDroneGoOn;
  }
  if (IsStalled()) {
    speed.Seg().state = alt.Seg().state = kSegStalled;
    return kDroneStop;
  }
  if (workingForAirLaunch) {
    // The launch tolerates oscillation while the aircraft settles.
    if (speed.Seg().state == kSegOscillated) speed.Seg().state = kSegNotComplete;
    if (alt.Seg().state == kSegOscillated) alt.Seg().state = kSegNotComplete;
  }
  if (SegFailed(speed.Seg().state) || SegFailed(alt.Seg().state)) return kDroneStop;
  AP_ControllerSet& ap = *ap_;
  FlightData& f = *fd_;
  const int32_t speedWord = conditions.speedWord;
  if (Ww2()) {
    const double levelPitch = -f.flightModel->SolveLiftEqn(alt_met, f.currWeight_lbs, speed_mps);
    pitchCmd =
        InterpClamped(TheObjectWorld().gameClock, 0.0, 30.0, levelPitch, CalcPitchToAltitude_deg(tgtAlt, f));
    ap.pitchLoop.SetDesiredPitch(pitchCmd);
    ap.pitchLoop.stallSafetyOn = true;
    if (GlobalBuildCfg().trainerBootstrap.IsTrue() && alt.Seg().state != kSegConverged &&
        workingForAirLaunch && speed.Seg().steps > kBootstrapSteps) {
      MissionLog().Write(
          "DroneStepSeg0: trainerBootstrap and workingForAirLaunch. Alt not converged. Timeout ignored using "
          "recent average speed and alt");
      alt.Seg().state = kSegConverged;
      tgtSpeedSet = true;
    }
    if (alt.Seg().state == kSegConverged && !tgtSpeedSet) {
      tgtSpeedSet = true;
      if (conditions.altitudeWord == 3 && speedWord == 3)
        ap.SetThrottle(100.0);
      else
        ap.speed.SetDesiredSpeed(conditions.tgtSpeed);
      if (workingForAirLaunch && speedWord == 2) ap.speed.effort = 0.25;
      if (workingForAirLaunch && speedWord == 1) ap.speed.effort = 0.125;
      speed.Seg().Reset();
      speed.tolerance = 0.025;
    }
    if (!tgtSpeedSet) return kDroneGoOn;
    if (workingForAirLaunch) {
      if (speedWord == 1) {
        ap.speed.SetDesiredSpeed(conditions.tgtSpeed);
        ap.speed.effort = 1.0;
      }
      speed.tolerance = 0.1;
    }
    if (speed.Seg().state != kSegConverged) return kDroneGoOn;
    if (speedWord != 3) {
      const double e = (speed_mps - conditions.tgtSpeed) / conditions.tgtSpeed;
      if (e > 0.1 || e < -0.1) {
        speed.Seg().state = e > 0.1 ? kSegOobHigh : kSegOobLow;
        return kDroneStop;
      }
    }
  } else {
    pitchCmd = CalcPitchToAltitude_deg(tgtAlt, f);
    ap.pitchLoop.SetDesiredPitch(pitchCmd);
    ap.pitchLoop.stallSafetyOn = true;
    if (alt.Seg().state != kSegConverged) return kDroneGoOn;
    if (!tgtSpeedSet) {
      tgtSpeedSet = true;
      ap.speed.SetDesiredSpeed(conditions.tgtSpeed);
      if (workingForAirLaunch && speedWord == 1) ap.speed.effort = 0.125;
      speed.Seg().Reset();
      speed.tolerance = 0.025;
    }
    if (speed.Seg().state != kSegConverged) return kDroneGoOn;
    if (speedWord != 3 && SpeedMissed(workingForAirLaunch ? 2.0 : 1.0)) return kDroneStop;
  }
  return EndLevelLaunch();
}

int DRONE::DroneStepSeg0Airship() {
  Sample(false, false);
  if (speed.Seg().steps > stepLimit) {
    for (DroneData* d : {static_cast<DroneData*>(&speed), static_cast<DroneData*>(&pitch), &alt,
                         static_cast<DroneData*>(&hdg), &throttles})
      d->Seg().state = kSegTimeOut;
    return kDroneStop;
  }
  if (Phase() > 0) return kDroneGoOn;
  // A hull rides its speed and height slowly: swinging about them is no failure yet.
  if (speed.Seg().state == kSegOscillated) speed.Seg().state = kSegNotComplete;
  if (alt.Seg().state == kSegOscillated) alt.Seg().state = kSegNotComplete;
  if (SegFailed(speed.Seg().state) || SegFailed(alt.Seg().state)) return kDroneStop;
  AP_ControllerSet& ap = *ap_;
  ap.speed.SetDesiredSpeed(conditions.tgtSpeed);
  if (conditions.speedWord == 1) ap.speed.effort = 0.125;
  speed.tolerance = 0.025;
  HoldWingsLevel(ap, workingForAirLaunch);
  if (speed.Seg().state != kSegConverged) return kDroneGoOn;
  if (conditions.speedWord != 3 && SpeedMissed(1.0)) return kDroneStop;
  // The altitude need not have settled, only not have fallen away.
  return EndLevelLaunch();
}

bool DRONE::SpeedMissed(double margin_mps) {
  const double d = speed_mps - conditions.tgtSpeed;
  if (d <= margin_mps && d >= -margin_mps) return false;
  speed.Seg().state = d > margin_mps ? kSegOobHigh : kSegOobLow;
  return true;
}

int DRONE::EndLevelLaunch() {
  if (alt_met - tgtAlt < -5.0) {
    alt.Seg().state = kSegOobLow;
    return kDroneStop;
  }
  if (workingForAirLaunch) ap_->speed.effort = 1.0;
  return EndPhase(false);
}

int DRONE::DroneStepSeg1() {
  Sample(false);
  if (speed.Seg().steps > stepLimit) {
    SetPhaseState(kSegTimeOut);
    return kDroneStop;
  }
  if (Phase() != 1) return kDroneGoOn;
  if (IsStalled()) {
    speed.Seg().state = alt.Seg().state = kSegStalled;
    return kDroneStop;
  }
  if (SegFailed(speed.Seg().state) || SegFailed(alt.Seg().state)) return kDroneStop;
  // Nose up while faster than the slowest safe speed, gently down otherwise.
  if (SlowSafeSpeed_mps(*fd_) < speed_mps)
    pitchCmd -= 0.001;
  else
    pitchCmd += 0.00025;
  ap_->pitchLoop.SetDesiredPitch(pitchCmd);
  if (alt.Seg().state != kSegConverged) return kDroneGoOn;
  speed.Seg().state = alt.Seg().state = kSegConverged;
  EndSegment();
  return kDroneNextSegment;
}

void DRONE::EndSegment() {
  totalSteps += speed.Seg().steps;
  for (int s = 0; s < kSeriesCount; ++s) Series(static_cast<DroneSeries>(s)).NewSegment();
}

int DRONE::AccumulateScore() {
  totalSteps += speed.Seg().steps;
  return totalSteps;
}

void DRONE::MoveOneStep() {
  ap_->Update();
  PhysPlaneUpdate(*fd_, kWorldStep);
  SyncAircraft();
  if (recordCrashTape && !fd_->firstStepPending) TheCrashTape().RecordStep(aircraft_.get(), "");
  stepped = true;
  AdvanceWorldClock();
}

void DRONE::RunTest() {
  if (pitch.SegmentCount() <= 1) StartDrone();
  FlySteps();
}

void DRONE::FlySteps() {
  ResetWorldClock();
  stepped = false;
  for (;;) {
    // The first sample follows the aircraft's first physics step.
    if (!fd_->firstStepPending) {
      const int r = DroneStep();
      if (r == kDroneStop || r == kDroneFinished) {
        AccumulateScore();
        return;
      }
    }
    MoveOneStep();
  }
}

int DRONE::RunSeg0() {
  const bool airship = fd_->flightModel->isAirship && workingForAirLaunch;
  if (airship)
    StartDroneAirship();
  else
    StartDrone();
  ResetWorldClock();
  for (;;) {
    if (!fd_->firstStepPending) {
      const int r = airship ? DroneStepSeg0Airship() : DroneStepSeg0();
      if (r != kDroneGoOn) return r;
    }
    MoveOneStep();
  }
}

int DRONE::RunSeg1() {
  alt.upperBound = kDroneDataHuge;
  stepLimit = kSlowFlightBudget;
  for (;;) {
    const int r = DroneStepSeg1();
    if (r != kDroneGoOn) return r;
    MoveOneStep();
  }
}

}  // namespace vrt
