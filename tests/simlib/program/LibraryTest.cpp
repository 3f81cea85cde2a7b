#include "simlib/program/Library.h"

#include <gtest/gtest.h>

#include <string>

#include "simlib/program/World.h"
#include "simlib/worldobjects/WorldServices.h"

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

// Each library answers its own objects; an entry makes one current for its length and puts the
// one before back.
TEST(LibraryTest, AnEntryMakesItsLibrarysObjectsCurrentAndPutsTheOthersBack) {
  Library first;
  TheObjectWorld().gameClock = 1.0;
  Library second;
  EXPECT_EQ(TheObjectWorld().gameClock, 0.0);
  TheObjectWorld().gameClock = 2.0;
  {
    Library::Entry entry(first);
    EXPECT_EQ(TheObjectWorld().gameClock, 1.0);
    EXPECT_EQ(&TheWorld(), &first.state.Get<World>());
    EXPECT_EQ(&TheContactHooks(), &first.contacts);
  }
  EXPECT_EQ(TheObjectWorld().gameClock, 2.0);
  EXPECT_EQ(&TheContactHooks(), &second.contacts);
}

std::string ended;
// Notes its end, and uses the one made before it as it ends.
template <char kName, class Before>
struct Noted {
  Noted() { CurrentLibraryState<Before>(); }
  ~Noted() {
    ended += kName;
    (void)CurrentLibraryState<Before>();
  }
};
struct First {
  ~First() { ended += 'a'; }
};

// A library's objects end with it, the last made first, each while the library is still current;
// the library around it holds none of them.
TEST(LibraryTest, ALibrarysObjectsEndWithItTheLastMadeFirst) {
  ended.clear();
  {
    Library outer;
    {
      Library inner;
      CurrentLibraryState<Noted<'c', Noted<'b', First>>>();
      EXPECT_EQ(ended, "");
    }
    EXPECT_EQ(ended, "cba");
    ended.clear();
  }
  EXPECT_EQ(ended, "");
}

}  // namespace
}  // namespace vrt
