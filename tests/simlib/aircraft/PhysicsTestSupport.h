// A flight of one sample aircraft in the stand-in host's flight model: the flight data set up
// by hand (mass, fuel, engines, atmosphere, position, attitude and speed) and stepped by the
// library's physics step at 16 steps a second, with a small autopilot to fly it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "simlib/aircraft/AtmosphereWind.h"
#include "simlib/aircraft/Attitude.h"
#include "simlib/aircraft/Controls.h"
#include "simlib/aircraft/EnvelopeQueries.h"
#include "simlib/aircraft/FlightData.h"
#include "simlib/aircraft/FuelTanks.h"
#include "simlib/aircraft/PhysicsStep.h"
#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"
#include "simlib/host/HostInterface.h"
#include "simlib/program/Library.h"
#include "simlib/worldobjects/WorldServices.h"

namespace vrt::test {

// One loaded sample type from the host data, kept for the whole test program.
inline std::map<std::string, FlightModelPtr>& SampleTypes() {
  static std::map<std::string, FlightModelPtr> loaded;
  return loaded;
}

inline FlightModel* SampleType(const char* name) {
  auto& fm = SampleTypes()[name];
  if (!fm) fm.reset(FlightModel::CreateAndLoad(DRAV_SOURCE_DIR "/data/host", name, 0, 0, 0, 0, 0));
  return fm.get();
}

// A test that trains a sample type's records leaves the tests after it the type as its documents
// give it: the next SampleType loads it afresh. The trained one is kept, as flights made from it
// may still point at it.
inline void ReloadSampleTypeAfter(const char* name) {
  static std::vector<FlightModelPtr> retired;
  auto found = SampleTypes().find(name);
  if (found == SampleTypes().end()) return;
  retired.push_back(std::move(found->second));
  SampleTypes().erase(found);
}

struct TestFlight {
  TestFlight(const char* type, double altitude_met, double speed_mps, double heading_deg = 0.0)
      : fm(SampleType(type)), fd(std::make_unique<FlightData>()) {
    FlightData& f = *fd;
    f.flightModel = fm;
    f.currWeight_lbs = fm->LoadedWeight_lbs();
    f.mass_slug = f.currWeight_lbs / 32.174;
    f.roll_MOI_ft = fm->weights->rollMoi;
    f.pitch_MOI_ft = fm->weights->pitchMoi;
    f.yaw_MOI_ft = fm->weights->yawMoi;
    f.CoG_ft = KdVec3{fm->image1547[0], fm->image1547[1], fm->image1547[2], 0.0};
    InitFuelTanks(f);
    SetFuelLoad(f, 1.0, 0);
    InitEngineLinks(f);
    InitEngines(f, 3, true);
    SetEnginesRunning(f);
    SetPosition_met(f, KdVec3{0.0, altitude_met, 0.0, 0.0});
    SetAttitude_deg(f, 0.0, 0.0, heading_deg);
    f.vel_craft_ft = KdVec3{0.0, 0.0, speed_mps * kFeetPerMetre, 0.0};
    f.vel_world_ft = TransformToWorld(f.vel_craft_ft, f.bodyMatrixF);
    f.heightAboveGround_ft = f.altitude_ft;
    InitAtmosphere(f);
    UpdateAirData(f, 0.0);
    UpdateKinematics(f);
    f.firstStepPending = 1;
    // The mass and inertia above are the type's loaded figures, set by hand: the step keeps them
    // (an aircraft made by the library weighs its own crew, stores and fuel).
    TheFlightStepStages().calcMassProperties = [](FlightData&) {};
  }

  // The throttle at which the type's own drag and thrust figures balance at a speed.
  double CruiseThrottle_pct(double speed_mps) const {
    const double alt = Altitude();
    return 100.0 * fm->Drag_lbs(alt, fd->currWeight_lbs, speed_mps) / fm->ThrustAvailable_lbs(alt, speed_mps);
  }

  double Altitude() const { return fd->posAlt_fx / kFixedPerMetre; }
  double Speed() const { return fd->trueAirspeed_fps * kMetresPerFoot; }
  double ClimbRate() const { return fd->vel_world_ft.y * kMetresPerFoot; }
  KdVec3 Position() const { return fd->GetPosition_met(); }

  void Step() {
    PhysPlaneUpdate(*fd, kWorldStep);
    TheObjectWorld().gameClock += kWorldStep;
  }

  // A small autopilot: the elevator flies a pitch attitude that gives the wanted climb rate (or
  // holds an altitude), the ailerons the wanted bank (positive: right wing down), the rudder
  // gently against sideslip.
  void Fly(double seconds, double wantedClimb_mps, double wantedBank_deg = 0.0, bool holdAltitude = false,
           double altitude = 0.0) {
    const int steps = static_cast<int>(std::lround(seconds / kWorldStep));
    for (int i = 0; i < steps; ++i) {
      FlightData& f = *fd;
      double climb = wantedClimb_mps;
      if (holdAltitude) climb = std::clamp((altitude - Altitude()) * 0.1, -3.0, 3.0);
      const double error = climb - ClimbRate();
      pitchBias_ = std::clamp(pitchBias_ + 0.0005 * error, -0.5, 0.5);
      const double pitchWanted = std::clamp(0.02 * error + pitchBias_, -0.5, 0.5);
      const double pitchUp = -f.pitch_rad;
      const double pitchRateUp = -f.angRates_rad.x;
      double elevator = 200.0 * (pitchWanted - pitchUp) - 60.0 * pitchRateUp;
      // Below the flying speed the nose comes down before the wing stalls.
      if (alphaLimit_deg > 0.0 && f.alpha_deg > alphaLimit_deg) {
        elevator = std::min(elevator, -20.0 * (f.alpha_deg - alphaLimit_deg));
        pitchBias_ = std::min(pitchBias_, pitchUp);
      }
      SetElevator_pct(f, std::clamp(elevator, -100.0, 100.0));
      const double rightBank = -f.autopilotSet.apBank_deg;
      const double rollRateRight = -f.autopilotSet.apBankRate_dps;
      SetAileron_pct(f, std::clamp((wantedBank_deg - rightBank) * 2.0 - rollRateRight * 0.5, -100.0, 100.0));
      SetRudder_pct(f, std::clamp(f.beta_rad * 57.2957795 * 3.0, -50.0, 50.0));
      Step();
    }
  }

  // The elevator holds an airspeed (a climb or glide at that speed), wings level.
  void FlySpeed(double seconds, double speed_mps) {
    const int steps = static_cast<int>(std::lround(seconds / kWorldStep));
    for (int i = 0; i < steps; ++i) {
      FlightData& f = *fd;
      const double error = Speed() - speed_mps;
      pitchBias_ = std::clamp(pitchBias_ + 0.0003 * error, -0.5, 0.5);
      const double pitchWanted = std::clamp(0.03 * error + pitchBias_, -0.5, 0.5);
      const double pitchUp = -f.pitch_rad;
      const double pitchRateUp = -f.angRates_rad.x;
      SetElevator_pct(f, std::clamp(200.0 * (pitchWanted - pitchUp) - 60.0 * pitchRateUp, -100.0, 100.0));
      const double rightBank = -f.autopilotSet.apBank_deg;
      SetAileron_pct(f, std::clamp(-rightBank * 2.0 + f.autopilotSet.apBankRate_dps * 0.5, -100.0, 100.0));
      Step();
    }
  }

  FlightModel* fm;
  std::unique_ptr<FlightData> fd;
  // When above 0: the angle of attack (degrees) that Fly keeps below.
  double alphaLimit_deg = 0.0;
  double pitchBias_ = 0.0;
};

// The flight tests' host and log: the stand-in host's flight model answers the physics step.
class FlightFixture : public LogFixture {
 protected:
  // Fresh hook tables for each test.
  vrt::Library library_;
  void SetUp() override {
    LogFixture::SetUp();
    SetHost(&host_);
    TheObjectWorld().gameClock = 0.0;
    // Every flight starts in the gust field of a fresh process, whichever test ran before.
    TheLcgRand().Seed(0);
    RequestNoiseTables();
  }
  void TearDown() override {
    SetHost(nullptr);
    LogFixture::TearDown();
  }

  drav::host::HeadlessHost host_{0, 16, {}};
};

}  // namespace vrt::test
