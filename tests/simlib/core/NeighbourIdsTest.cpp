// The neighbour ids' index: the places it gives for a set of ids are those a walk of the list
// finds them at, whichever way the list was filled.
#include "simlib/core/NeighbourIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using vrt::NeighbourIds;

// The places the index gives for the ids, in increasing order.
std::vector<uint32_t> Indexed(const NeighbourIds& list, const std::vector<uint32_t>& ids) {
  std::vector<uint32_t> places;
  for (uint32_t id : ids) list.ForEachPlace(id, [&](uint32_t place) { places.push_back(place); });
  std::sort(places.begin(), places.end());
  return places;
}

// The places a walk of the list finds the ids at.
std::vector<uint32_t> Walked(const NeighbourIds& list, const std::vector<uint32_t>& ids) {
  std::vector<uint32_t> places;
  for (size_t i = 0; i < list.size(); ++i)
    if (std::binary_search(ids.begin(), ids.end(), list[i])) places.push_back(static_cast<uint32_t>(i));
  return places;
}

TEST(NeighbourIds, PlacesAreTheWalksWhateverTheIds) {
  std::mt19937 draw(7);
  for (int round = 0; round < 300; ++round) {
    const size_t n = draw() % 300;
    // Ids handed out one after another (some gone since) or spread wide, listed in a shuffled order
    // as a survey lists them by range; some rounds list one twice.
    std::vector<uint32_t> entries;
    uint32_t id = round % 7 == 0 ? 0xFFFFFF00u : draw() % 5;
    for (size_t i = 0; i < n && id >= entries.size(); ++i) {
      entries.push_back(id);
      id += 1 + draw() % (round % 3 ? 3 : 100000);
    }
    std::shuffle(entries.begin(), entries.end(), draw);
    if (round % 5 == 0 && !entries.empty()) entries.push_back(entries[draw() % entries.size()]);
    NeighbourIds list;
    list.Refill(entries, [](uint32_t e) { return e; });
    ASSERT_EQ(list.Ids(), entries);
    // A few ids near the aircraft, some of them in no list.
    std::vector<uint32_t> near;
    for (int k = 0; k < 40; ++k)
      near.push_back(draw() % 2 && !list.empty() ? list[draw() % list.size()]
                     : draw() % 2                ? id - draw() % 8
                                                 : draw());
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    ASSERT_EQ(Indexed(list, near), Walked(list, near)) << "round " << round;
  }
}

TEST(NeighbourIds, ListsSetByHand) {
  NeighbourIds list = {9, 4, 0xFFFFFFFFu, 4, 0};
  list.push_back(7);
  EXPECT_EQ(Indexed(list, {0, 4, 7, 8, 0xFFFFFFFFu}), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
  list = {};
  EXPECT_TRUE(Indexed(list, {4}).empty());
}

}  // namespace
