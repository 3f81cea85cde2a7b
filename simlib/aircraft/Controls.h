// Control inputs and engines of an aircraft's flight data: the percent interface over the 16-bit
// inputs (16384 = 100 %), the rate-limited moves of the autopilot, the engine state set-up, the
// per-step engine calculation, war emergency power and the engine start toggle.
#pragma once

#include <cstdint>

namespace vrt {

class FlightData;

inline constexpr double kControlUnitsPerPercent = 163.84;
// Every control moves at most 100 % per second at a rate scale of 100.
inline constexpr double kElevatorRate = 100.0, kAileronRate = 100.0, kRudderRate = 100.0,
                        kThrottleRate = 100.0;

// The percent clamped to low..high as a 16-bit input: rounded to the nearest unit with the
// newer control switches, else truncated toward zero.
int16_t ToControlUnits(double low, double high, double percent);
double StepTowardTarget(double target, double scale, double current, double rate);
double StepAtRate(double requestedRate, double scale, double current, double rate);
// The rudder's 100 % is 16384 units (full scale) or 8192 (half scale).
bool RudderFullScale(const FlightData& fd);

double Elevator_pct(const FlightData& fd);
double Aileron_pct(const FlightData& fd);
double Rudder_pct(const FlightData& fd);
double Throttle_pct(const FlightData& fd, int engine);
void SetElevator_pct(FlightData& fd, double percent);
void SetAileron_pct(FlightData& fd, double percent);
void SetElevatorTrim_pct(FlightData& fd, double percent);
void SetRudder_pct(FlightData& fd, double percent);
void SetAllThrottles_pct(FlightData& fd, double percent);
void MoveElevatorToward_pct(FlightData& fd, double target, double scale);
void MoveAileronsToward_pct(FlightData& fd, double target, double scale);
void MoveRudderToward_pct(FlightData& fd, double target, double scale);
void MoveThrottleToward_pct(FlightData& fd, double target, double scale);
void MoveElevator_pct(FlightData& fd, double rate, double scale);
void MoveAilerons_pct(FlightData& fd, double rate, double scale);
void MoveRudder_pct(FlightData& fd, double rate, double scale);
void MoveThrottle_pct(FlightData& fd, double rate, double scale);
double ElevatorDeflection_pct(const FlightData& fd);
double AileronDeflection_pct(const FlightData& fd);
double RudderDeflection_pct(const FlightData& fd);
double EngineThrottle_pct(const FlightData& fd, int engine);
// Commands the flaps to a position (0 = up, held to the aircraft's last position).
void SetFlaps(FlightData& fd, int position);
// The first flap set travels toward its commanded angle over dt, its whole range in its extending
// time.
void MoveFlaps(FlightData& fd, double dt);
bool CanExtendGear(const FlightData& fd);
bool HasRetractableGear(const FlightData& fd);
// A contact point with a left or right wheel brake.
bool HasWheelBrakes(const FlightData& fd);

// Engines.
int EngineCount(const FlightData& fd);
bool IsEngineStartingOrRunning(const FlightData& fd);
bool IsEngineTurning(const FlightData& fd);
void InitEngineLinks(FlightData& fd);
void InitPropellers(FlightData& fd);
void ResetEngineState(FlightData& fd);
void InitEngineTemperatures(FlightData& fd);
void SetEnginesFromRpm(FlightData& fd);
// Power states: 1 stopped, 2 idling, 3 running, 4 full power.
void InitEngines(FlightData& fd, int powerState, bool withPower);
void InitEnginePowerState(FlightData& fd, int state, int engine);
void SetEnginesRunning(FlightData& fd);
// One physics step of an AI engine start under way (Calc_Engine runs it).
void AdvanceEngineStart(FlightData& fd, double dt);
void Calc_Engine(FlightData& fd, double dt);
bool HasWEP(const FlightData& fd);
bool IsWEPEngaged(const FlightData& fd);
bool ToggleWEP(FlightData& fd);
bool ToggleEngineStart(FlightData& fd);

}  // namespace vrt
