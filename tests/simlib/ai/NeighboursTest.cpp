// The neighbour lists: the survey's stagger by aircraft id, its filters, the range order of the
// three lists, and the ids the contact checks and collision avoidance read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "PilotTestSupport.h"
#include "simlib/ai/pilot/Neighbours.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/mission/MissionRecords.h"
#include "simlib/prep/Facility.h"
#include "simlib/worldlists/FacilityMasterList.h"

namespace vrt::test {
namespace {

class NeighboursTest : public PilotFixture {
 protected:
  std::vector<uint32_t> Ids(const NeighbourList<AINeighbourObject>& list) {
    std::vector<uint32_t> ids;
    for (const AINeighbourObject& entry : list) ids.push_back(entry.objectID);
    return ids;
  }
  std::vector<double> Ranges(const NeighbourList<AINeighbourObject>& list) {
    std::vector<double> ranges;
    for (const AINeighbourObject& entry : list) ranges.push_back(entry.range_met);
    return ranges;
  }
};

// A pilot whose tactic is the take-off in its alert state.
class AlertPilot : public AIPilot {
 public:
  using AIPilot::AIPilot;
  int32_t CurrentTactic() const override { return TACS_TAKEOFF; }
  int32_t CurrentTacticState() const override { return kTakeoffAlert; }
};

TEST_F(NeighboursTest, SurveysAreStaggeredByIdOverTheFiveSecondCycle) {
  // Ids 80 and 160 survey in the same step, 81 one step later; each once per 5 s from 2 s on.
  struct Pilot {
    uint32_t id;
    std::vector<double> times;
  } pilots[] = {{80, {}}, {81, {}}, {160, {}}, {79, {}}};
  Aircraft self[4];
  NeighbourLists lists[4];
  for (int i = 0; i < 4; ++i) self[i].objectId = pilots[i].id;
  for (int step = 0; step <= 12 * 16; ++step) {
    const double t = step * kWorldStep;
    for (int i = 0; i < 4; ++i)
      if (lists[i].Scan(self[i], t)) pilots[i].times.push_back(t);
  }
  EXPECT_EQ(pilots[0].times, (std::vector<double>{2.0, 7.0, 12.0}));
  EXPECT_EQ(pilots[1].times, (std::vector<double>{2.0625, 7.0625}));
  EXPECT_EQ(pilots[2].times, pilots[0].times);
  EXPECT_EQ(pilots[3].times, (std::vector<double>{2.0 + 79 * kWorldStep, 7.0 + 79 * kWorldStep}));
}

TEST_F(NeighboursTest, ALateOrWaitingPilotKeepsItsPlaceInTheCycle) {
  Aircraft self;
  self.objectId = 81;
  NeighbourLists lists;
  Aircraft* other = PlaceAircraft(100, 0, 0);
  // Waiting for take-off: no survey, the lists keep what they held.
  self.waitingToTakeOff = true;
  lists.neighbourObjects.AddByRange({5.0, 0x1234, 0});
  EXPECT_FALSE(lists.Scan(self, 3.0));
  EXPECT_EQ(Ids(lists.neighbourObjects), std::vector<uint32_t>{0x1234});
  // A first survey at 100 s surveys once, then again 5 s after its own slot, not every step.
  self.waitingToTakeOff = false;
  NeighbourIds ids;
  EXPECT_TRUE(lists.Scan(self, 100.0, &ids));
  EXPECT_EQ(ids.Ids(), std::vector<uint32_t>{other->objectId});
  int surveys = 0;
  double last = 0;
  for (double t = 100.0625; t < 106.0; t += kWorldStep)
    if (lists.Scan(self, t)) {
      ++surveys;
      last = t;
    }
  EXPECT_EQ(surveys, 1);
  EXPECT_DOUBLE_EQ(last, 102.0 + kWorldStep);  // the slot of id 81: 2.0625 s past a multiple of 5
}

TEST_F(NeighboursTest, TheSurveyListsWhatItMaySeeNearestFirst) {
  Aircraft* self = PlaceAircraft(0, 1000, 0, 7.5f, 0);
  AirFormationRecord ownFlight, enemyFlight;
  self->afr = &ownFlight;
  TheObjectWorld().sideTable[1] = 1;
  // Two members of one enemy flight: the flight is listed once, with the range of the member
  // found first (the search walks in id order).
  Aircraft* enemyFar = PlaceAircraft(0, 1000, 3000, 7.5f, 1);
  Aircraft* enemyNear = PlaceAircraft(0, 1000, 1000, 7.5f, 1);
  enemyFar->afr = enemyNear->afr = &enemyFlight;
  Aircraft* wingman = PlaceAircraft(200, 1000, 0, 7.5f, 0);
  wingman->afr = &ownFlight;
  // Seen out to the vision range scaled by model radius / 7.5 m: 15 m out to 10 km (but the
  // survey reaches 5 km), 1.5 m only out to 1 km.
  Aircraft* small = PlaceAircraft(0, 1000, -1500, 1.5f, 1);
  Aircraft* smallNear = PlaceAircraft(0, 1000, -900, 1.5f, 1);
  Aircraft* large = PlaceAircraft(4500, 1000, 0, 15.0f, 1);
  Aircraft* beyond = PlaceAircraft(5100, 1000, 0, 15.0f, 1);
  Aircraft* hidden = PlaceAircraft(0, 1000, 500, 7.5f, 1);
  hidden->flags |= 0x80;  // never listed
  // Kinds: an airbase is listed, a combatant ground kind is not, a pure noncombatant only within
  // four collision ranges (2000 m).
  auto placeStatic = [&](double north, UnitTypeMask mask) {
    auto* object = new StaticObject();
    object->SetPosition_met(KdVec3::FromXYZ(0, 1000, north));
    object->SetUnitData(Unit(50.0f, mask));
    TheObjectWorld().AddObject(object);
    return object;
  };
  WorldObject* airbase = placeStatic(-2500, {0, 4});
  placeStatic(-600, {0, 2});
  WorldObject* shed = placeStatic(-1900, {0, 1});
  placeStatic(-2100, {0, 1});

  NeighbourLists lists;
  lists.Survey(*self, 42.0);
  const auto near = [](const Aircraft* a) { return a->objectId; };
  EXPECT_EQ(Ids(lists.neighbourObjects),
            (std::vector<uint32_t>{wingman->objectId, near(smallNear), enemyNear->objectId, shed->objectId,
                                   airbase->objectId, enemyFar->objectId, large->objectId}));
  const std::vector<double> ranges = Ranges(lists.neighbourObjects);
  EXPECT_TRUE(std::is_sorted(ranges.begin(), ranges.end()));
  EXPECT_NEAR(ranges.front(), 200.0, 0.01);
  ASSERT_EQ(lists.neighbourFlights.Count(), 2);
  EXPECT_EQ(lists.neighbourFlights.Front().afr, &ownFlight);
  EXPECT_EQ(lists.neighbourFlights.Back().afr, &enemyFlight);
  EXPECT_NEAR(lists.neighbourFlights.Back().range_met, 3000.0, 0.01);  // enemyFar came first
  // The world time is stamped on every object looked at.
  EXPECT_DOUBLE_EQ(enemyNear->aiNotes_000C->time, 42.0);
  EXPECT_DOUBLE_EQ(small->aiNotes_000C->time, 42.0);
  EXPECT_DOUBLE_EQ(beyond->aiNotes_000C->time, 0.0);
  EXPECT_DOUBLE_EQ(self->aiNotes_000C->time, 0.0);
  EXPECT_EQ(lists.ObjectIds(), Ids(lists.neighbourObjects));

  // A new survey starts from empty lists.
  TheObjectWorld().RemoveObject(wingman);
  lists.Survey(*self, 47.0);
  EXPECT_EQ(lists.neighbourObjects.Count(), 6);
  EXPECT_EQ(lists.neighbourFlights.Count(), 1);
  const std::vector<uint32_t> fewer{near(smallNear),   enemyNear->objectId, shed->objectId,
                                    airbase->objectId, enemyFar->objectId,  large->objectId};
  EXPECT_EQ(Ids(lists.neighbourObjects), fewer);
  EXPECT_EQ(lists.neighbourObjects.Back().objectID, large->objectId);
  // One more in sight lengthens the list again, in its place by range.
  Aircraft* newcomer = PlaceAircraft(0, 1000, 250, 7.5f, 1);
  lists.Survey(*self, 48.0);
  std::vector<uint32_t> more = fewer;
  more.insert(more.begin(), newcomer->objectId);
  EXPECT_EQ(Ids(lists.neighbourObjects), more);
  EXPECT_EQ(lists.neighbourObjects.Back().objectID, large->objectId);
  TheObjectWorld().RemoveObject(newcomer);
  // Nor is a dead aircraft its own neighbour.
  self->flags |= kWorldObjectDead;
  lists.Survey(*self, 52.0);
  const std::vector<uint32_t> ids = lists.ObjectIds();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), self->objectId), 0);
  EXPECT_EQ(ids.size(), 6u);
}

TEST_F(NeighboursTest, CloudHidesAndAnAlertPilotNoticesEnemiesClose) {
  Aircraft* self = PlaceAircraft(0, 0, 0);
  TheObjectWorld().sideTable[1] = 1;
  // Tiny models: out of the ordinary sight even at 40 m.
  Aircraft* enemy = PlaceAircraft(40, 0, 0, 0.01f, 1);
  PlaceAircraft(0, 0, 30, 0.01f, 0);  // a friend
  Aircraft* enemyFar = PlaceAircraft(60, 0, 0, 0.01f, 1);
  self->ai = std::make_unique<AlertPilot>(self);
  AirFormationRecord flight;
  flight.route.waypoints.push_back(std::make_shared<AirWaypointRecord>());
  flight.route.waypoints[0]->outerDistance_met = 45.0;
  self->afr = &flight;
  EXPECT_DOUBLE_EQ(NeighbourLists::AlertRadius_met(*self), 45.0);

  NeighbourLists lists;
  lists.Survey(*self, 1.0);
  EXPECT_EQ(Ids(lists.neighbourObjects), std::vector<uint32_t>{enemy->objectId});
  (void)enemyFar;
  // Thick cloud between them hides him.
  weather.density = 0.995;
  lists.Survey(*self, 2.0);
  EXPECT_EQ(lists.neighbourObjects.Count(), 0);
  weather.density = 0.99;
  lists.Survey(*self, 3.0);
  EXPECT_EQ(lists.neighbourObjects.Count(), 1);
  // Without the alert state the radius is 0.
  self->ai = std::make_unique<AIPilot>(self);
  EXPECT_DOUBLE_EQ(NeighbourLists::AlertRadius_met(*self), 0.0);
}

TEST_F(NeighboursTest, FacilitiesAreListedButNeverBridges) {
  Aircraft* self = PlaceAircraft(0, 500, 0);
  FacilityXML_Game depot, bridge;
  depot.type = "Depot";
  bridge.type = "BRIDGE";
  auto place = [&](double north, const FacilityXML_Game* type) {
    auto* facility = new Facility();
    facility->state.entry = type;
    facility->SetPosition_met(KdVec3::FromXYZ(0, 0, north));
    facility->SetUnitData(Unit(100.0f, {kFacilityKind, 0}));
    TheObjectWorld().AddObject(facility);
    return facility;
  };
  Facility* far = place(3000, &depot);
  place(1000, &bridge);
  Facility* near = place(2000, &depot);
  NeighbourLists lists;
  lists.Survey(*self, 1.0);
  EXPECT_EQ(Ids(lists.neighbourFacilities), (std::vector<uint32_t>{near->objectId, far->objectId}));
}

TEST_F(NeighboursTest, EqualRangesKeepTheirOrderOfArrival) {
  NeighbourList<AINeighbourObject> list;
  const AINeighbourObject unset;
  EXPECT_FLOAT_EQ(static_cast<float>(unset.range_met), FLT_MAX);
  EXPECT_EQ(unset.objectID, 0u);
  for (auto [range, id] : {std::pair{5.0, 1u}, {3.0, 2u}, {5.0, 3u}, {1.0, 4u}, {3.0, 5u}, {9.0, 6u}})
    list.AddByRange({range, id, 0});
  EXPECT_EQ(Ids(list), (std::vector<uint32_t>{4, 2, 5, 1, 3, 6}));
  list.RemoveAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.Empty());
}

TEST_F(NeighboursTest, TheSortOfACrowdedSkyMatchesAStableSortByRange) {
  // Hundreds of ranges with many ties (a few distinct values each repeated), as a crowded sky
  // gives; then with a negative zero and with a missing number, which take the stable sort.
  const auto stable = [](std::vector<AINeighbourObject> values) {
    std::stable_sort(values.begin(), values.end(),
                     [](const auto& a, const auto& b) { return a.range_met < b.range_met; });
    return values;
  };
  const auto ids = [](const std::vector<AINeighbourObject>& values) {
    std::vector<uint32_t> out;
    for (const auto& v : values) out.push_back(v.objectID);
    return out;
  };
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (size_t count : {5u, 47u, 48u, 700u}) {
    std::vector<AINeighbourObject> values;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t r = next() >> 8;
      // Every third range one of eight shared values; every fifth a few units of the last place
      // above one of them (ranges that differ only in their low bytes); the rest spread over 0 to
      // 5 km, some at 0.
      double range = i % 3 == 0 ? 250.0 * (r % 8) : r % 17 == 0 ? 0.0 : (r % 5000000) / 1000.0;
      if (i % 5 == 1) {
        range = 250.0 * (r % 8 + 1);
        for (uint32_t step = 0; step < r % 4; ++step) range = std::nextafter(range, 1e9);
      }
      values.push_back({range, i, 0});
    }
    values.push_back({FLT_MAX, static_cast<uint32_t>(count), 0});
    for (int variant = 0; variant < 3; ++variant) {
      std::vector<AINeighbourObject> sorted = values;
      if (variant == 1) sorted[count / 2].range_met = -0.0;
      if (variant == 2) sorted[count / 3].range_met = std::nan("");
      const std::vector<AINeighbourObject> expected = stable(sorted);
      SortNearestFirst(sorted);
      EXPECT_EQ(ids(sorted), ids(expected)) << count << " ranges, variant " << variant;
    }
  }
}

}  // namespace
}  // namespace vrt::test
