// A sample type brought to where the training run's loop trainers start: an empty autopilot file,
// the air launch's envelope (whose ceiling places the bands) and its dive speeds, flown with the
// wheels on the ground as the library connects them; and the verdict on a dive band's search there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "simlib/ai/trainers/AirLaunchTrainer.h"
#include "simlib/ai/trainers/DiveSpeedTrainer.h"
#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/TrainerBase.h"
#include "simlib/aircraft/GroundContact.h"
#include "simlib/flightmodel/FlightModel.h"

namespace vrt::test {

inline void StartAsTheTrainingRunDoes(const char* type, FlightModel* fm) {
  fm->ClearAutopilotData();
  {
    AP_AirLaunchTrainer launch(type, fm);
    launch.TrainAirLaunch(true);
  }
  fm->ClearDiveSpeedRecords();
  RunDiveSpeedTrainer(type, fm, nullptr);
}

// The search's best X (found by `search` into the conditions and result) passes the trainer's own
// test, which flew `phases` phases and ended over the ground, in the band's own conditions.
template <class Trainer, class Search>
void ExpectTheBandsGainsFoundOverTheGround(Trainer& trainer, const AP_InitialConditions& band, int phases,
                                           Search search) {
  AP_InitialConditions c;
  XResult best;
  ASSERT_TRUE(search(c, best)) << band.speedWord;
  EXPECT_LT(best.score, kScoreEdge) << band.speedWord;
  const auto& d = static_cast<const DRONE&>(*trainer.GetX(best.index)->drone);
  ASSERT_EQ(d.alt.SegmentCount(), phases) << band.speedWord;
  EXPECT_GT(d.alt.segments[phases - 1].min, 0.0) << band.speedWord;
  EXPECT_DOUBLE_EQ(c.cmdAlt, band.cmdAlt);
}

}  // namespace vrt::test
