// The AI pilot's view of its surroundings: three range-sorted lists (the objects within its
// notice, the flights those aircraft belong to, the facilities nearby), rebuilt from scratch
// every 5 s by a survey of the world around the aircraft and left untouched in between. The
// surveys of different aircraft are spread over the 80 world steps of the 5 s cycle by aircraft
// id, so that about one eightieth of the aircraft survey in any step.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>
#include "simlib/core/UnitConstants.h"

#include "simlib/core/NeighbourIds.h"

namespace vrt {

class Aircraft;
class AirFormationRecord;
class WorldObject;

// One neighbour: its range from the surveying aircraft at the survey and its object id.
struct AINeighbourObject {
  double range_met = FLT_MAX;
  uint32_t objectID = 0;
  uint32_t spare = 0;
};

// One neighbouring flight: the range of its member found first and its mission record.
struct AINeighbourFormation {
  double range_met = FLT_MAX;
  const AirFormationRecord* afr = nullptr;
  uint32_t spare = 0;
};

// Sorts `values` nearest first, those of equal range in their order in it, as a stable sort by
// range does. A survey in a crowded sky sorts hundreds, where a comparison sort's branches go
// astray: ranges neither negative nor a number's absence rise as their bit patterns do. They are
// sorted by the high four bytes of those patterns (the exponent and the leading bits, a byte at a
// time, a byte all share passed over), which order ranges to some parts in a million; the few runs
// that share those bytes are then put in order by the whole range. Any other range takes the
// stable sort.
template <class V>
void SortNearestFirst(std::vector<V>& values) {
  constexpr size_t kFewest = 48;  // below this the comparison sort is as quick
  const size_t n = values.size();
  const auto byRange = [](const V& a, const V& b) { return a.range_met < b.range_met; };
  bool byBits = n >= kFewest;
  for (size_t i = 0; byBits && i < n; ++i)
    byBits = values[i].range_met >= 0.0 && !std::signbit(values[i].range_met);
  if (!byBits) {
    std::stable_sort(values.begin(), values.end(), byRange);
    return;
  }
  const auto high = [](const V& v) {
    uint64_t b;
    std::memcpy(&b, &v.range_met, sizeof b);
    return static_cast<uint32_t>(b >> 32);
  };
  // Each thread's own: pilots thinking side by side survey at once.
  thread_local std::vector<V> scratch;
  scratch.resize(n);
  // The bytes in which any two differ; only those are counted and sorted by (ranges of one sky
  // share their leading byte, whose one count would make each increment wait for the last).
  uint32_t differ = 0;
  const uint32_t firstHigh = high(values[0]);
  for (const V& v : values) differ |= high(v) ^ firstHigh;
  thread_local uint32_t counts[4][256];
  std::memset(counts, 0, sizeof counts);
  for (const V& v : values) {
    const uint32_t b = high(v);
    for (int d = 0; d < 4; ++d)
      if ((differ >> (8 * d)) & 255) ++counts[d][(b >> (8 * d)) & 255];
  }
  V* from = values.data();
  V* to = scratch.data();
  for (int d = 0; d < 4; ++d) {
    uint32_t* count = counts[d];
    if (((differ >> (8 * d)) & 255) == 0) continue;
    uint32_t sum = 0;
    for (int k = 0; k < 256; ++k) sum += std::exchange(count[k], sum);
    for (size_t i = 0; i < n; ++i) to[count[(high(from[i]) >> (8 * d)) & 255]++] = from[i];
    std::swap(from, to);
  }
  if (from != values.data()) std::copy(from, from + n, values.data());
  // Each run sharing the high bytes, in its order of arrival so far, by the whole range.
  for (size_t i = 0; i + 1 < n;) {
    size_t end = i + 1;
    while (end < n && high(values[end]) == high(values[i])) ++end;
    if (end - i > kFewest) {
      std::stable_sort(values.begin() + static_cast<std::ptrdiff_t>(i),
                       values.begin() + static_cast<std::ptrdiff_t>(end), byRange);
    } else {
      // Insertion, which moves an entry only past greater ones: equal ranges keep their order.
      for (size_t j = i + 1; j < end; ++j) {
        const V v = values[j];
        size_t k = j;
        for (; k > i && byRange(v, values[k - 1]); --k) values[k] = values[k - 1];
        values[k] = v;
      }
    }
    i = end;
  }
}

// A list kept nearest first; entries of equal range keep their order of arrival. The entries lie
// side by side in one block: a survey in a crowded sky lists hundreds, and a node apiece would
// cost each aircraft three times the memory, scattered.
template <class V>
class NeighbourList {
 public:
  using const_iterator = typename std::vector<V>::const_iterator;
  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }
  int Count() const { return static_cast<int>(values_.size()); }
  bool Empty() const { return values_.empty(); }
  const V& operator[](size_t index) const { return values_[index]; }
  const V& Front() const { return values_.front(); }
  const V& Back() const { return values_.back(); }

  // Before the first entry of greater range; appended when there is none.
  void AddByRange(const V& value) {
    if (values_.empty() || values_.back().range_met <= value.range_met) {
      values_.push_back(value);
      return;
    }
    const auto greater = std::find_if(values_.begin(), values_.end(),
                                      [&value](const V& v) { return v.range_met > value.range_met; });
    values_.insert(greater, value);
  }
  // Every entry of `values` in the order AddByRange would give them, in one pass.
  void AddAllByRange(std::vector<V>& values) {
    SortNearestFirst(values);
    for (const V& v : values) AddByRange(v);
  }
  // The list made to hold `values` (reordered nearest first), as emptying it and adding them by
  // range would. Ranges that do not rise by `<=` (none do, distances being finite) take the
  // entry-by-entry way, whose insertion they would change. `values` is left holding what the
  // list held before, or the sorted entries: the list takes them over rather than copying them.
  void Refill(std::vector<V>& values) {
    SortNearestFirst(values);
    bool rising = true;
    for (size_t i = 1; rising && i < values.size(); ++i)
      rising = values[i - 1].range_met <= values[i].range_met;
    if (rising) {
      values_.swap(values);
      return;
    }
    values_.clear();
    for (const V& v : values) AddByRange(v);
  }
  void RemoveAll() { values_.clear(); }

 private:
  std::vector<V> values_;
};

class NeighbourLists {
 public:
  static constexpr double kScanPeriod_secs = 5.0;
  static constexpr int kStaggerSteps = 80;  // world steps of 1/16 s in the period
  static constexpr double kFirstScan_secs = 2.0;

  NeighbourLists() = default;
  NeighbourLists(const NeighbourLists&) = delete;
  NeighbourLists& operator=(const NeighbourLists&) = delete;

  // The first survey's base time for a new mission.
  void InitForMission() { nextNeighbourScan = kFirstScan_secs; }
  // When the survey of the aircraft with this id falls due.
  double DueTime(uint32_t aircraftId) const {
    return static_cast<double>(aircraftId % kStaggerSteps) * kWorldStep + nextNeighbourScan;
  }

  // The think step's entry, once per world step: when the survey is due, empties the lists and
  // fills them anew around the aircraft; true when it did. An aircraft waiting for take-off keeps
  // its lists. `ids`, when given, receives the ids of `neighbourObjects` nearest first.
  bool Scan(const Aircraft& self, double worldTime, NeighbourIds* ids = nullptr);
  // One survey now, whatever the time.
  void Survey(const Aircraft& self, double worldTime);
  // The ids of `neighbourObjects` nearest first.
  std::vector<uint32_t> ObjectIds() const;
  void RemoveAll();

  // The radius within which an aircraft on alert notices enemy aircraft it would not otherwise
  // list: the smaller of 50 m and the outer distance of its route's first waypoint; 0 unless its
  // tactic is the take-off in its alert state.
  static double AlertRadius_met(const Aircraft& self);

  double nextNeighbourScan = kFirstScan_secs;
  NeighbourList<AINeighbourObject> neighbourObjects;
  NeighbourList<AINeighbourFormation> neighbourFlights;
  NeighbourList<AINeighbourObject> neighbourFacilities;

  // What the survey hands each object found, and what it gathers before sorting by range.
  struct Context {
    std::vector<AINeighbourObject> objects, facilities;
    std::vector<AINeighbourFormation> flights;
    // The records of `flights`, in increasing order.
    std::vector<const AirFormationRecord*> flightsListed;
    const Aircraft* self = nullptr;
    double worldTime = 0.0;
    double alertRadius_met = 0.0;
    double maxRange_met = 5000.0;
    double collisionRange_met = 500.0;
  };
  // The filter of one object found by the survey (the search's callback).
  static void Consider(WorldObject* object, void* context, int32_t kind);
};

}  // namespace vrt
