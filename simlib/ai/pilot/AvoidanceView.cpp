// The pilot as collision avoidance sees it: its aircraft, neighbours, attitude, brakes and the
// autopilot commands the avoidance steers with.
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/PlayerCommands.h"
#include "simlib/core/MathUtil.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/units/UnitDefinition.h"
#include "simlib/worldobjects/TypeTests.h"

namespace vrt {

namespace {

const vrt::Aircraft* PlaneOf(const WorldObject& object) {
  return static_cast<const vrt::Aircraft*>(CAST::isaAircraft(&object));
}

}  // namespace

WorldObject& PilotAvoidanceView::Aircraft() { return *pilot_.aircraft; }
const NeighbourIds& PilotAvoidanceView::Neighbours() { return pilot_.neighbourAircraft; }
int32_t PilotAvoidanceView::TacticCode() { return pilot_.CurrentTactic(); }
uint32_t PilotAvoidanceView::TargetId() { return pilot_.opponentId; }
double PilotAvoidanceView::GroundContact() { return pilot_.aircraft->fd->autopilotSet.apOnGroundAvg; }
double PilotAvoidanceView::Bank_deg() { return pilot_.aircraft->fd->autopilotSet.apBank_deg; }
double PilotAvoidanceView::Pitch_deg() { return pilot_.aircraft->fd->autopilotSet.apPitch_deg; }
bool PilotAvoidanceView::HasWheelBrakes() {
  const FlightModel* fm = pilot_.aircraft->fd->flightModel;
  return fm && fm->image0332[0] != 0;
}
double PilotAvoidanceView::BrakeLeft() { return pilot_.aircraft->fd->brakeLeft; }
double PilotAvoidanceView::BrakeRight() { return pilot_.aircraft->fd->brakeRight; }
void PilotAvoidanceView::SetBrakes(double left, double right) {
  pilot_.aircraft->fd->brakeLeft = left;
  pilot_.aircraft->fd->brakeRight = right;
}
double PilotAvoidanceView::Elevator_pct() { return vrt::Elevator_pct(*pilot_.aircraft->fd); }
double PilotAvoidanceView::FastSpeed_mps() { return vrt::FastSpeed_mps(*pilot_.aircraft->fd); }

void PilotAvoidanceView::SetDesiredAzimuth(double relative_deg, double effort) {
  AP_Heading& heading = pilot_.autopilot->heading;
  heading.SetDesiredAzimuth(relative_deg, effort, false, true);
  heading.Update();
}
// Banked by the turn's size up to the roll limit, and pulled round once the bank is on that side
// (a bank to the right is negative), the pull eased off as the stall comes near; on the wrong side
// the elevator is eased to neutral, so that the roll goes through quickly.
void PilotAvoidanceView::BreakTurn(double relative_deg) {
  AP_ControllerSet& ap = *pilot_.autopilot;
  FlightData& fd = *pilot_.aircraft->fd;
  const double side = relative_deg > 0.0 ? -1.0 : 1.0;
  ap.rollLoop.SetDesiredRoll(side * std::min(std::fabs(relative_deg), vrt::RollLimit_deg(fd)));
  ap.rollLoop.Update();
  const double bank = ap.roll();
  double pull = bank * side > 0.0
                    ? std::min(1.0, 1.5 * std::fabs(std::sin(bank * 3.141592653589793 / 180.0))) * 100.0
                    : 0.0;
  const double danger = StallDangerAfter(fd, 0.25);
  if (danger > 0.5) pull = std::min(pull, InterpClamped(danger, 0.5, 1.0, vrt::Elevator_pct(fd), -100.0));
  ap.SetElevator(pull, 100.0);
}
void PilotAvoidanceView::SetElevator(double value, double rate) {
  pilot_.autopilot->SetElevator(value, rate);
}
void PilotAvoidanceView::SetThrottle(double value) { pilot_.autopilot->SetThrottle(value); }
void PilotAvoidanceView::SetDesiredSpeed(double speed_mps) {
  pilot_.autopilot->speed.SetDesiredSpeed(speed_mps);
}
// Every roll is flown: the plans from the trained rates arrive with the pitch planning.
bool PilotAvoidanceView::PlanRoll(double /*angle_deg*/) { return true; }

bool PilotAvoidanceView::IsAirship(const WorldObject& object) { return vrt::Aircraft::IsAirship(&object); }
double PilotAvoidanceView::AGL_met(const WorldObject& object) {
  const vrt::Aircraft* plane = PlaneOf(object);
  return plane ? plane->GetAGL_met() : object.GetPosition_met().y;
}
bool PilotAvoidanceView::OnGround(const WorldObject& object) {
  const vrt::Aircraft* plane = PlaneOf(object);
  return plane && plane->physPlane && plane->physPlane->IsOnGround() != 0;
}
MotionInputs PilotAvoidanceView::Motion(const WorldObject& object) {
  MotionInputs in;
  in.velocity = object.GetVelocity_mps();
  if (const vrt::Aircraft* plane = PlaneOf(object)) {
    in.acceleration = plane->acceleration;
    if (plane->fd) {
      in.pitchRate_dps = plane->fd->angRates_rad.x * 57.29577951308232;
      in.turnRate_dps = plane->fd->angRates_rad.y * 57.29577951308232;
      in.horizontalOnly = plane->fd->onGround != 0;
    }
  }
  return in;
}
// A neighbour's parts are its unit's model's; a unit loaded without a model file has none to sweep.
const ModelImage* PilotAvoidanceView::Model(const WorldObject& object) {
  return object.unitData ? object.unitData->ModelImageOf() : nullptr;
}
const CollisionAvoider* PilotAvoidanceView::AvoidanceOf(const WorldObject& object) {
  const vrt::Aircraft* plane = PlaneOf(object);
  const auto* pilot = plane ? dynamic_cast<const FullAIPilot*>(plane->ai.get()) : nullptr;
  return pilot && pilot->aiFlies ? &pilot->collisionAvoidance : nullptr;
}
bool PilotAvoidanceView::IsFlightMate(const WorldObject& object) {
  const vrt::Aircraft* plane = PlaneOf(object);
  return plane && plane != pilot_.aircraft && plane->afr && plane->afr == pilot_.aircraft->afr;
}

bool PilotAvoidanceView::InFormationWith(const WorldObject& object) {
  if (!IsFlightMate(object)) return false;
  const vrt::Aircraft* plane = PlaneOf(object);
  return pilot_.CurrentTactic() == TACS_FOLLOWER ||
         (plane->ai && plane->ai->CurrentTactic() == TACS_FOLLOWER);
}

}  // namespace vrt
