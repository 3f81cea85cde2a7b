// The loop set: construction, the per-step dispatch by control group and the direct setters.
#include "simlib/ai/autopilot/AutopilotInternal.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"

namespace vrt {

AP_ControllerSet::AP_ControllerSet(Aircraft* ac, FlightData& data) : aircraft(ac), flightData(&data) {
  AP_Controller* loops[] = {&flaps, &coordination, &yaw,     &pitchLoop, &ascent, &altitude,   &descent,
                            &alpha, &rollLoop,     &heading, &speed,     &range,  &glideSlope, &vector};
  for (AP_Controller* l : loops) {
    l->aircraft = ac;
    l->owner = this;
  }
  headingByRudder = IsAirship();
  // The altitude loop initialises the climb and descent loops itself.
  AP_Controller* order[] = {&coordination, &pitchLoop, &alpha, &altitude,   &rollLoop, &yaw,
                            &heading,      &speed,     &range, &glideSlope, &flaps,    &vector};
  for (AP_Controller* l : order) l->Init();
  ResetAll();
  flightData->autopilotSet.controllers = this;
}

AP_ControllerSet::~AP_ControllerSet() {
  if (flightData->autopilotSet.controllers == this) flightData->autopilotSet.controllers = nullptr;
}

void AP_ControllerSet::CopyLoopsFrom(const AP_ControllerSet& other) {
  if (&other == this) return;
  headingByRudder = other.headingByRudder;
  altitudeGainScalingOff = other.altitudeGainScalingOff;
  flaps = other.flaps;
  coordination = other.coordination;
  yaw = other.yaw;
  pitchLoop = other.pitchLoop;
  ascent = other.ascent;
  altitude = other.altitude;
  descent = other.descent;
  alpha = other.alpha;
  rollLoop = other.rollLoop;
  heading = other.heading;
  speed = other.speed;
  range = other.range;
  glideSlope = other.glideSlope;
  vector = other.vector;
  AP_Controller* loops[] = {&flaps, &coordination, &yaw,     &pitchLoop, &ascent, &altitude,   &descent,
                            &alpha, &rollLoop,     &heading, &speed,     &range,  &glideSlope, &vector};
  for (AP_Controller* l : loops) {
    l->aircraft = aircraft;
    l->owner = this;
  }
}

double AP_ControllerSet::roll() const { return flightData->autopilotSet.apBank_deg; }
double AP_ControllerSet::pitch() const { return flightData->autopilotSet.apPitch_deg; }
double AP_ControllerSet::headingNose() const { return flightData->autopilotSet.apHeading_deg; }
double AP_ControllerSet::headingVel() const { return flightData->autopilotSet.apTrack_deg; }
double AP_ControllerSet::rollRate_world() const { return flightData->autopilotSet.apBankRate_dps; }
double AP_ControllerSet::pitchRate_world() const { return flightData->autopilotSet.apPitchRate_dps; }
double AP_ControllerSet::headingRate_world() const { return flightData->autopilotSet.apHeadingRate_dps; }
double AP_ControllerSet::trackRate_world() const { return flightData->autopilotSet.apTrackRate_dps; }
double AP_ControllerSet::speedRate() const { return flightData->autopilotSet.apAccel_mps2; }
double AP_ControllerSet::airspeed_mps() const { return flightData->autopilotSet.apPrevTAS_mps; }
double AP_ControllerSet::onGroundAvg() const { return flightData->autopilotSet.apOnGroundAvg; }
APAttitude AP_ControllerSet::Attitude() const { return APAttitude(pitch(), roll(), headingNose()); }
bool AP_ControllerSet::IsAirship() const {
  return flightData->flightModel && flightData->flightModel->isAirship;
}

void AP_ControllerSet::ResetAll() {
  AP_Controller* loops[] = {&coordination, &yaw,      &pitchLoop, &ascent, &altitude, &descent,
                            &alpha,        &rollLoop, &heading,   &speed,  &range,    &glideSlope};
  for (AP_Controller* l : loops) l->Reset();
}

void AP_ControllerSet::Update() {
  if (speed.active)
    speed.Update();
  else if (range.active)
    range.Update();
  else if (glideSlope.active)
    glideSlope.Update();

  if (flaps.active) flaps.Update();

  if (altitude.active)
    altitude.Update();
  else if (alpha.active)
    alpha.Update();
  else if (pitchLoop.active)
    pitchLoop.Update();

  if (rollLoop.active)
    rollLoop.Update();
  else if (heading.active && !headingByRudder)
    heading.Update();

  if (heading.active && headingByRudder)
    heading.Update();
  else if (yaw.active)
    yaw.Update();
  else if (coordination.active && !headingByRudder && !flightData->onGround)
    coordination.Update();
}

void AP_ControllerSet::SetThrottle(double percent) {
  speed.Reset();
  glideSlope.Reset();
  range.Reset();
  SetAllThrottles_pct(*flightData, percent);
}

void AP_ControllerSet::CloseThrottle() {
  // Range keeping and the glide slope would open the throttle again on the next step.
  speed.Reset();
  range.Reset();
  glideSlope.Reset();
  SetAllThrottles_pct(*flightData, 0.0);
  for (int e = 0; e < 4 && e < kMaxEngines; ++e) flightData->engineBlock[e].mixture_frac = 0;
}

void AP_ControllerSet::SetElevator(double target_pct, double rate_pct) {
  pitchLoop.Reset();
  altitude.Reset();
  alpha.Reset();
  glideSlope.Reset();
  MoveElevatorToward_pct(*flightData, target_pct, rate_pct);
}

void AP_ControllerSet::SetAilerons(double target_pct, double rate_pct) {
  rollLoop.Reset();
  heading.Reset();
  MoveAileronsToward_pct(*flightData, target_pct, rate_pct);
}

void AP_ControllerSet::SetRudder(double target_pct, double rate_pct) {
  if (headingByRudder) heading.Reset();
  yaw.Reset();
  coordination.Reset();
  MoveRudderToward_pct(*flightData, target_pct, rate_pct);
}

}  // namespace vrt
