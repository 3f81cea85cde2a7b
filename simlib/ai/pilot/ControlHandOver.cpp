// Who flies the player's aircraft: the AI takes the controls from where they stand, the player
// takes them back, and the player's level drone switches on and off.
#include <cmath>

#include "simlib/ai/pilot/Pilot.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt {

namespace {

void SetRealism(FlightData& fd, int32_t level) {
  if (const auto& set = TheAircraftServices().setFlightModelRealism) set(fd, level);
}

// A deflection as a share of its limit; a zero (or unusable) limit gives no input.
double Share(double deflection, double limit) {
  const double share = limit != 0.0 ? deflection / limit : 0.0;
  return std::isfinite(share) ? share : 0.0;
}

}  // namespace

void FullAIPilot::TakeControls() {
  if (droneToggle) ToggleDrone();
  aiFlies = 1;
  if (!aircraft || !aircraft->fd) return;
  FlightData& fd = *aircraft->fd;
  fd.playerHasControls = 0;
  const AirframeGeometry* g = fd.flightModel ? fd.flightModel->geometry : nullptr;
  if (g) {
    SetElevator_pct(fd, 100.0 * Share(fd.elevator_rad,
                                      fd.elevator_rad > 0 ? g->elevator_up_limit : g->elevator_down_limit));
    SetAileron_pct(fd, 100.0 * Share(fd.aileronLeft_rad,
                                     fd.aileronLeft_rad > 0 ? g->aileron_up_limit : g->aileron_down_limit));
    const bool fullScale = RudderFullScale(fd);
    SetRudder_pct(fd, (fullScale ? 100.0 : 200.0) * Share(fd.rudder_rad, g->rudder_limit));
  }
  SetElevatorTrim_pct(fd, 0.0);
  SetRealism(fd, 0);
}

void FullAIPilot::GiveControls() {
  aiFlies = 0;
  if (!aircraft || !aircraft->fd) return;
  aircraft->fd->playerHasControls = 1;
  SetRealism(*aircraft->fd, -1);
}

void FullAIPilot::SwitchControls() {
  if (aiFlies)
    GiveControls();
  else
    TakeControls();
}

void FullAIPilot::ToggleDrone() {
  droneToggle = droneToggle ? 0 : 1;
  AirUnitDroneRecord* r = DroneRecord();
  FlightData* fd = aircraft ? aircraft->fd : nullptr;
  if (!r || !fd) return;
  if (!droneToggle) {
    r->type = kDroneMissing;
    fd->playerHasControls = 1;
    SetRealism(*fd, -1);
    return;
  }
  r->type = kDroneLevel;
  r->start_secs = TheObjectWorld().gameClock + kWorldStep;
  r->duration_secs = 999999;
  droneStarted = false;
  droneEndTime = 0;
  fd->playerHasControls = 0;
  SetRealism(*fd, 0);
}

}  // namespace vrt
