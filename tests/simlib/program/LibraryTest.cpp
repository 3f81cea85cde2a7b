#include "simlib/program/Library.h"

#include <gtest/gtest.h>

namespace vrt {
namespace {

// A library object made inside another has empty hook tables of its own (its physics step stages
// are the library's own routines); when it ends, the tables of the outer one are current again
// with what was connected into them.
TEST(LibraryTest, AFreshObjectHasEmptyTablesAndTheOuterOneReturns) {
  Library outer;
  TheContactHooks().systemDamage_frac = [](const FlightData&, const char*) { return 0.5; };
  TheMissionPrepServices().scheduleAllTakeoffs = [] {};
  TheProgramServices().closeTrackIR = [] {};
  {
    Library inner;
    EXPECT_EQ(&TheContactHooks(), &inner.contacts);
    EXPECT_FALSE(TheContactHooks().systemDamage_frac);
    EXPECT_FALSE(TheMissionPrepServices().scheduleAllTakeoffs);
    EXPECT_FALSE(TheProgramServices().closeTrackIR);
    EXPECT_EQ(&TheFlightStepStages(), &inner.flightStages);
  }
  EXPECT_EQ(&TheContactHooks(), &outer.contacts);
  EXPECT_EQ(&TheAircraftServices(), &outer.aircraft);
  EXPECT_EQ(&TheWorldObjectMakers(), &outer.objectMakers);
  EXPECT_EQ(&TheFormationTacticFactories(), &outer.formationTactics);
  EXPECT_TRUE(TheContactHooks().systemDamage_frac);
  EXPECT_TRUE(TheMissionPrepServices().scheduleAllTakeoffs);
  EXPECT_TRUE(TheProgramServices().closeTrackIR);
}

}  // namespace
}  // namespace vrt
