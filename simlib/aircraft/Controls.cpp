// Control inputs and engines of the flight data.
#include "simlib/aircraft/Controls.h"

#include <algorithm>
#include <cmath>

#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/FuelTanks.h"
#include "simlib/config/BuildCfg.h"
#include "simlib/core/Log.h"
#include "simlib/core/MathUtil.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"

namespace vrt {

namespace {

constexpr double kRankineStandard = 518.69;

bool NewerControls() {
  const BuildCfg& cfg = GlobalBuildCfg();
  return cfg.WWII.IsTrue() || cfg.wwi_ver4219_aiControlsFixes.IsTrue();
}

int16_t Truncated16(double v) { return static_cast<int16_t>(static_cast<int32_t>(std::trunc(v))); }

[[noreturn]] void Unsupported(const FlightData& fd, const char* where) {
  KdString name = fd.flightModel ? fd.flightModel->aircraftName : KdString("");
  MissionLog().Exception(KdString(where) + "(" + name + ") unsupported engine type");
}

double Limit(double limit) { return limit == 0.0 ? 1.0 : limit; }

}  // namespace

int16_t ToControlUnits(double low, double high, double percent) {
  double v = Clamp(low, high, percent) / 100.0 * 16384.0;
  return NewerControls() ? static_cast<int16_t>(std::floor(v + 0.5)) : Truncated16(v);
}

double StepTowardTarget(double target, double scale, double current, double rate) {
  const double limit = rate * scale / 100.0 * kWorldStep;
  return current + Clamp(-limit, limit, target - current);
}

double StepAtRate(double requestedRate, double scale, double current, double rate) {
  const double limit = rate * scale / 100.0;
  return current + Clamp(-limit, limit, requestedRate) * kWorldStep;
}

bool RudderFullScale(const FlightData& fd) {
  const BuildCfg& cfg = GlobalBuildCfg();
  return cfg.WWII.IsTrue() || cfg.wwi_ver4202_rudderFix.IsTrue() ||
         (fd.flightModel && fd.flightModel->isAirship);
}

double Elevator_pct(const FlightData& fd) { return fd.elevatorInput * 100.0 / 16384.0; }
double Aileron_pct(const FlightData& fd) { return fd.aileronInput * 100.0 / 16384.0; }
double Rudder_pct(const FlightData& fd) {
  return fd.rudderInput * 100.0 / (RudderFullScale(fd) ? 16384.0 : 8192.0);
}
double Throttle_pct(const FlightData& fd, int engine) {
  if (engine < 0 || engine >= kMaxEngines) return 0.0;
  return fd.throttleInput[engine] * 100.0 / 16384.0;
}

void SetElevator_pct(FlightData& fd, double percent) {
  fd.elevatorInput = ToControlUnits(-100, 100, percent);
}
void SetAileron_pct(FlightData& fd, double percent) { fd.aileronInput = ToControlUnits(-100, 100, percent); }
void SetElevatorTrim_pct(FlightData& fd, double percent) {
  fd.elevatorTrimInput = ToControlUnits(-100, 100, percent);
}

void SetRudder_pct(FlightData& fd, double percent) {
  if (RudderFullScale(fd)) {
    fd.rudderInput = ToControlUnits(-100, 100, percent);
    return;
  }
  double v = percent * 81.92;
  if (GlobalBuildCfg().wwi_ver4219_aiControlsFixes.IsTrue()) v += 0.5;
  fd.rudderInput = Truncated16(Clamp(-8192.0, 8192.0, v));
}

void SetAllThrottles_pct(FlightData& fd, double percent) {
  const int16_t units = ToControlUnits(-10, 100, percent);
  for (int16_t& input : fd.throttleInput) input = units;
}

void MoveElevatorToward_pct(FlightData& fd, double target, double scale) {
  SetElevator_pct(fd, StepTowardTarget(target, scale, Elevator_pct(fd), kElevatorRate));
}
void MoveAileronsToward_pct(FlightData& fd, double target, double scale) {
  SetAileron_pct(fd, StepTowardTarget(target, scale, Aileron_pct(fd), kAileronRate));
}
void MoveRudderToward_pct(FlightData& fd, double target, double scale) {
  SetRudder_pct(fd, StepTowardTarget(target, scale, Rudder_pct(fd), kRudderRate));
}
void MoveThrottleToward_pct(FlightData& fd, double target, double scale) {
  SetAllThrottles_pct(fd, StepTowardTarget(target, scale, Throttle_pct(fd, 0), kThrottleRate));
}
void MoveElevator_pct(FlightData& fd, double rate, double scale) {
  SetElevator_pct(fd, StepAtRate(rate, scale, Elevator_pct(fd), kElevatorRate));
}
void MoveAilerons_pct(FlightData& fd, double rate, double scale) {
  SetAileron_pct(fd, StepAtRate(rate, scale, Aileron_pct(fd), kAileronRate));
}
void MoveRudder_pct(FlightData& fd, double rate, double scale) {
  SetRudder_pct(fd, StepAtRate(rate, scale, Rudder_pct(fd), kRudderRate));
}
void MoveThrottle_pct(FlightData& fd, double rate, double scale) {
  SetAllThrottles_pct(fd, StepAtRate(rate, scale, Throttle_pct(fd, 0), kThrottleRate));
}

double ElevatorDeflection_pct(const FlightData& fd) {
  if (!fd.flightModel || !fd.flightModel->geometry) return 0.0;
  const AirframeGeometry& g = *fd.flightModel->geometry;
  const double d = fd.elevator_rad;
  return d * 100.0 / Limit(d >= 0.0 ? g.elevator_up_limit : g.elevator_down_limit);
}

double AileronDeflection_pct(const FlightData& fd) {
  if (!fd.flightModel || !fd.flightModel->geometry) return 0.0;
  const AirframeGeometry& g = *fd.flightModel->geometry;
  const double d = fd.aileronLeft_rad;
  return d * 100.0 / Limit(d >= 0.0 ? g.aileron_up_limit : g.aileron_down_limit);
}

double RudderDeflection_pct(const FlightData& fd) {
  if (!fd.flightModel || !fd.flightModel->geometry) return 0.0;
  return fd.rudder_rad * 100.0 / Limit(fd.flightModel->geometry->rudder_limit);
}

double EngineThrottle_pct(const FlightData& fd, int engine) {
  if (engine < 0 || engine >= kMaxEngines) return 0.0;
  return fd.engineBlock[engine].throttle_frac * 100.0;
}

void SetFlaps(FlightData& fd, int position) {
  if (fd.flapList != nullptr && !fd.flapList->nodes.empty() && fd.flapList->nodes[0].definition != nullptr) {
    const FlapSystem& first = *fd.flapList->nodes[0].definition;
    fd.flapCommand = std::clamp(position, 0, std::max(fd.flapList->mostPositions - 1, 0));
    fd.flapTarget_rad =
        first.positionCount > 0 ? first.positions[std::min(fd.flapCommand, first.positionCount - 1)].y : 0.0;
  }
  if (HostFlightRoutines* host = Hosts().flight) host->FlightFlaps(fd, 0, position);
}

void MoveFlaps(FlightData& fd, double dt) {
  if (fd.flapList == nullptr || fd.flapList->nodes.empty() || fd.flapList->nodes[0].definition == nullptr)
    return;
  const FlapSystem& first = *fd.flapList->nodes[0].definition;
  // The loader keeps the extending time at 0.1 s or more; a hand-made set without one moves at once.
  const double travel = first.extendingTime_s > 0.0
                            ? std::fabs(first.maxAngle_rad) / first.extendingTime_s * dt
                            : std::fabs(fd.flapTarget_rad - fd.flapExtension_rad);
  fd.flapExtension_rad += std::clamp(fd.flapTarget_rad - fd.flapExtension_rad, -travel, travel);
}

bool HasWheelBrakes(const FlightData& fd) {
  if (!fd.flightModel) return false;
  for (const ContactPoint& p : fd.flightModel->contactPoints)
    if ((p.flags & 0x6) != 0) return true;
  return false;
}

bool HasRetractableGear(const FlightData& fd) { return fd.flightModel && fd.flightModel->hasRetractableGear; }

bool CanExtendGear(const FlightData& fd) {
  return HasRetractableGear(fd) &&
         fd.flightModel->minGearDamageSpeed_mph * 0.447040894081788 >= fd.trueAirspeed_fps * kMetresPerFoot;
}

int EngineCount(const FlightData& fd) {
  if (!fd.flightModel) return 0;
  return std::clamp<int>(fd.flightModel->engineCount, 0, kMaxEngines);
}

bool IsEngineStartingOrRunning(const FlightData& fd) {
  if (fd.engineStarting) return true;
  for (int i = 0; i < EngineCount(fd); ++i)
    if (fd.engineBlock[i].running) return true;
  return false;
}

bool IsEngineTurning(const FlightData& fd) {
  if (fd.engineStarting) return true;
  for (int i = 0; i < EngineCount(fd); ++i)
    if (fd.engineBlock[i].rpm > 1.0) return true;
  return false;
}

void InitEngineLinks(FlightData& fd) {
  if (!fd.flightModel) return;
  const FlightModel& fm = *fd.flightModel;
  for (EngineBlock& block : fd.engineBlock) block.fmEngine = &fm;
  fd.maxRPM = fm.max_rated_rpm;
}

void InitPropellers(FlightData& fd) {
  for (EngineBlock& block : fd.engineBlock)
    block.propSetting = fd.flightModel ? fd.flightModel->fixed_pitch_beta : 0.0;
}

void ResetEngineState(FlightData& fd) {
  for (int i = 0; i < kMaxEngines; ++i) {
    fd.wepEngaged[i] = 0;
    fd.wepValue[i] = 0.0;
    EngineBlock& e = fd.engineBlock[i];
    e.propWash_fps = 0.0;
    e.value_1847 = 0.0;
    e.value_188B = 0.0;
    e.value_184F = 0;
  }
}

void InitEngineTemperatures(FlightData& fd) {
  for (int i = 0; i < kMaxEngines; ++i) {
    fd.engineBlock[i].value_1827 = 0.0;
    fd.engineBlock[i].temperatureA_R = kRankineStandard;
    fd.engineBlock[i].temperatureB_R = kRankineStandard;
    fd.wepEngaged[i] = 0;
    fd.wepValue[i] = 0.0;
  }
}

void SetEnginesFromRpm(FlightData& fd) {
  const double maxRpm = fd.flightModel ? fd.flightModel->max_rated_rpm : 0.0;
  for (int i = 0; i < EngineCount(fd); ++i) {
    EngineBlock& e = fd.engineBlock[i];
    e.rpm = e.rpm_frac * maxRpm;
    e.temperatureA_R = e.temperatureB_R = kRankineStandard;
    if (e.rpm_frac * 100.0 > 19.0 && e.mixture_frac > 0.0) {
      e.running = 1;
      e.value_1883 = 1;
    }
    e.value_1883 = EngineFeeds(fd, i) ? 1 : 0;
  }
}

void InitEngines(FlightData& fd, int powerState, bool withPower) {
  ResetEngineState(fd);
  if (!withPower) return;
  for (int i = 0; i < EngineCount(fd); ++i) {
    fd.engineBlock[i].feedingTank = InitialEngineState(fd);
    InitEnginePowerState(fd, powerState, i);
  }
}

void InitEnginePowerState(FlightData& fd, int state, int engine) {
  if (!fd.flightModel || fd.flightModel->engineType != 0) Unsupported(fd, "FlightData::InitEnginePowerState");
  if (engine < 0 || engine >= kMaxEngines) return;
  EngineBlock& e = fd.engineBlock[engine];
  const double maxRpm = fd.flightModel->max_rated_rpm;
  switch (state) {
    case 1:
      e.running = 0;
      e.mixture_frac = 0.0;
      e.rpm = 0.0;
      std::fill(std::begin(e.bytes_1853), std::end(e.bytes_1853), uint8_t{0});
      break;
    case 2:
    case 3:
    case 4:
      e.running = 1;
      e.throttle_frac = state == 2 ? 0.0 : (state == 3 ? 0.9 : 1.0);
      e.mixture_frac = 1.0;
      e.engineSwitch = 1.0;
      e.rpm = state == 2 ? 700.0 : maxRpm;
      break;
    default:
      break;
  }
  e.rpm_frac = fd.maxRPM != 0.0 ? e.rpm / fd.maxRPM : 0.0;
}

void SetEnginesRunning(FlightData& fd) {
  fd.enginesRunning_2375 = 1;
  for (int i = 0; i < EngineCount(fd); ++i) fd.engineBlock[i].runningIndicator_183F = 1;
  fd.enginesRunning_2355 = 1;
}

void AdvanceEngineStart(FlightData& fd, double dt) {
  // An AI start sequence (the player's is the host's): the timer counts milliseconds, and once
  // it reaches the start time every engine with fuel idles.
  constexpr int32_t kEngineStart_ms = 4000;
  if (!fd.engineStarting || fd.isPlayer) return;
  fd.engineStartTimer += static_cast<int32_t>(std::lround(dt * 1000.0));
  if (fd.engineStartTimer < kEngineStart_ms) return;
  for (int i = 0; i < EngineCount(fd); ++i)
    if (!fd.engineBlock[i].running && EngineFeeds(fd, i)) InitEnginePowerState(fd, 2, i);
  SetEnginesRunning(fd);
  fd.engineStarting = 0;
  fd.engineStartTimer = 0;
}

void Calc_Engine(FlightData& fd, double dt) {
  if (!fd.flightModel || fd.flightModel->engineType != 0) Unsupported(fd, "FlightData::Calc_Engine");
  HostFlightRoutines* host = Hosts().flight;
  if (host) {
    host->FlightEnginePrepare(fd, 0);
    host->FlightEnginePrepare(fd, 1);
  }
  AdvanceEngineStart(fd, dt);
  int16_t saved[kMaxEngines];
  const bool ai = !fd.playerHasControls;
  if (ai) {
    for (int i = 0; i < kMaxEngines; ++i) {
      saved[i] = fd.throttleInput[i];
      fd.engineBlock[i].throttle_frac = Clamp(0.0, 100.0, fd.throttleInput[i] / 16383.0);
    }
  }
  if (host) host->FlightEngine(fd, dt);
  if (ai && NewerControls())
    for (int i = 0; i < kMaxEngines; ++i) fd.throttleInput[i] = saved[i];
  if (host) host->FlightEngineComplete(fd);
}

bool HasWEP(const FlightData& fd) { return fd.flightModel && fd.flightModel->emergency_boost_type != 0; }

bool IsWEPEngaged(const FlightData& fd) {
  if (!HasWEP(fd)) return false;
  for (int i = 0; i < EngineCount(fd); ++i)
    if (fd.wepEngaged[i]) return true;
  return false;
}

bool ToggleWEP(FlightData& fd) {
  if (!HasWEP(fd)) return false;
  bool answer = false;
  for (int i = 0; i < EngineCount(fd); ++i) {
    if (fd.wepEngaged[i]) {
      fd.wepEngaged[i] = 0;
      answer = false;
    } else if (fd.engineBlock[i].wepBlocked != 0 || !fd.engineBlock[i].running) {
      fd.wepEngaged[i] = 0;
      answer = false;
    } else {
      fd.wepEngaged[i] = 1;
      answer = true;
    }
  }
  return answer;
}

bool ToggleEngineStart(FlightData& fd) {
  fd.startRequestLatched = fd.startRequest != 0 ? 1 : 0;
  fd.startRequest = 0;
  if (fd.isPlayer) {
    HostFlightRoutines* host = Hosts().flight;
    if (fd.engineStarting) {
      if (host) host->FlightEngineStart(fd, 2);
      return false;
    }
    if (host) host->FlightEngineStart(fd, 0);
    return true;
  }
  if (fd.engineStarting) {
    fd.engineStarting = 0;
    fd.engineStartTimer = 0;
    return false;
  }
  fd.engineStarting = 1;
  fd.engineStartTimer = 0;
  return true;
}

void FlightData::SetElevator_pct(double percent) { vrt::SetElevator_pct(*this, percent); }
void FlightData::SetAileron_pct(double percent) { vrt::SetAileron_pct(*this, percent); }
void FlightData::SetRudder_pct(double percent) { vrt::SetRudder_pct(*this, percent); }
void FlightData::SetAllThrottles_pct(double percent) { vrt::SetAllThrottles_pct(*this, percent); }
void FlightData::InitEngineLinks() { vrt::InitEngineLinks(*this); }
void FlightData::InitPropellers() { vrt::InitPropellers(*this); }
void FlightData::InitEngineTemperatures() { vrt::InitEngineTemperatures(*this); }
void FlightData::SetEnginesFromRpm() { vrt::SetEnginesFromRpm(*this); }
void FlightData::InitEngines(int powerState, int withPower, int /*spare*/) {
  vrt::InitEngines(*this, powerState, withPower != 0);
}
void FlightData::SetEnginesRunning() { vrt::SetEnginesRunning(*this); }

}  // namespace vrt
