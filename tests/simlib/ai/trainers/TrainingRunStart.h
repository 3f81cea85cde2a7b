// A sample type brought to where the training run's loop trainers start: an empty autopilot file,
// the air launch's envelope (whose ceiling places the bands) and its dive speeds, flown with the
// wheels on the ground as the library connects them.
#pragma once

#include "simlib/ai/trainers/AirLaunchTrainer.h"
#include "simlib/ai/trainers/DiveSpeedTrainer.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt::test {

inline void StartAsTheTrainingRunDoes(const char* type, FlightModel* fm) {
  InstallContactStages();
  fm->ClearAutopilotData();
  {
    AP_AirLaunchTrainer launch(type, fm);
    launch.TrainAirLaunch(true);
  }
  fm->ClearDiveSpeedRecords();
  RunDiveSpeedTrainer(type, fm, nullptr);
}

}  // namespace vrt::test
