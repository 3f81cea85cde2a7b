// An AI pilot flying a sample aircraft on the stand-in host's flight model: the aircraft object
// with its plane object and mission record, stepped as the world steps it (think, then move).
#pragma once

#include <memory>

#include "AutopilotTestSupport.h"
#include "simlib/ai/pilot/Pilot.h"
#include "simlib/ai/pilot/Realism.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/mission/MissionRecords.h"

namespace vrt::test {

struct PilotFlight {
  PilotFlight(const char* type, double altitude_met, double speed_mps, double bank_deg = 0.0)
      : flight(type, altitude_met, speed_mps) {
    unit.type = type;
    unit.skill = 2;
    SetAttitude_deg(*flight.fd, 0.0, bank_deg, 0.0);
    SetAllThrottles_pct(*flight.fd, flight.CruiseThrottle_pct(speed_mps));
    SetElevator_pct(*flight.fd, 10.0);
    aircraft.aur = &unit;
    aircraft.physPlane = std::make_unique<PhysPlane>();
    aircraft.fd = flight.fd.get();
    aircraft.physPlane->flightData = aircraft.fd;
    aircraft.physPlane->ownedFlightData = std::move(flight.fd);
    aircraft.ai = MakeFullAIPilot(aircraft);
    pilot = static_cast<FullAIPilot*>(aircraft.ai.get());
    aircraft.SyncHostObject();
    pilot->InitForMission();
  }
  FlightData& fd() { return *aircraft.fd; }
  double Altitude() const { return aircraft.fd->posAlt_fx / kFixedPerMetre; }
  double Bank() const { return aircraft.fd->autopilotSet.apBank_deg; }
  double Pitch() const { return aircraft.fd->autopilotSet.apPitch_deg; }
  double Heading() const { return aircraft.fd->autopilotSet.apHeading_deg; }
  double Speed() const { return aircraft.fd->trueAirspeed_fps * kMetresPerFoot; }
  // One world step: the pilot thinks, the aircraft moves, the clock goes on.
  void Step() {
    pilot->Think();
    aircraft.Move();
    TheObjectWorld().gameClock += kWorldStep;
  }

  TestFlight flight;
  AirUnitRecord unit;
  vrt::Aircraft aircraft;
  FullAIPilot* pilot = nullptr;
};

// The flight fixture with the library's pilot services in place.
class PilotFlightFixture : public FlightFixture {
 protected:
  void SetUp() override {
    FlightFixture::SetUp();
    library_.aircraft.setFlightModelRealism = [](FlightData& fd, int32_t level) {
      SetFlightModelRealism(fd, level);
    };
    ResetDroneValuesForMission();
  }
};

}  // namespace vrt::test
