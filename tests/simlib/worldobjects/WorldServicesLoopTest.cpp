// The world loop keeps the object world's clock and delivers its queued messages each step.
#include <gtest/gtest.h>

#include "WorldObjectTestSupport.h"
#include "simlib/program/World.h"

namespace {

class WorldServicesLoop : public WorldFixture {};

TEST_F(WorldServicesLoop, StepsMoveTheClockAndDispatchMessages) {
  World world;
  ObjectWorld& objects = TheObjectWorld();
  int delivered = 0;
  objects.onGameMessage = [&](const GameAtom&) { ++delivered; };
  objects.gameAtoms.emplace_back();
  for (int step = 1; step <= 8; ++step) {
    world.Tick();
    EXPECT_EQ(objects.ClockIsMultipleOf(0.5), step == 8) << step;
  }
  EXPECT_DOUBLE_EQ(objects.gameClock, 0.5);
  EXPECT_EQ(objects.timeCounter, 128u);
  EXPECT_EQ(delivered, 1);
  EXPECT_TRUE(objects.gameAtoms.empty());
  objects.onGameMessage = nullptr;
}

}  // namespace
