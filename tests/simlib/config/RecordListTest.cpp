// Pointer lists of records: copy, growth, append and band-record replacement.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "simlib/config/RecordList.h"

using namespace vrt;

namespace {

struct BandRecord {
  int32_t altitudeWord = 0;
  int32_t speedWord = 0;
  int32_t weightWord = 0;
};

std::vector<BandRecord*> Items(const KdArray<BandRecord*>& list) {
  return std::vector<BandRecord*>(list.begin(), list.end());
}

TEST(RecordListTest, GrowsExactlyThenDoubles) {
  KdArray<BandRecord*> list;
  BandRecord r;
  EXPECT_EQ(list.Append(&r), 0);
  EXPECT_EQ(list.Capacity(), 1);
  EXPECT_EQ(list.Append(&r), 1);
  EXPECT_EQ(list.Capacity(), 2);
  list.Append(&r);
  EXPECT_EQ(list.Capacity(), 4);

  KdArray<BandRecord*> sized;
  sized.SetSize(3);
  EXPECT_EQ(sized.Capacity(), 3);
  sized.SetSize(2);  // never shrinks
  EXPECT_EQ(sized.Size(), 3);
  sized.SetSize(4);
  EXPECT_EQ(sized.Capacity(), 6);
}

TEST(RecordListTest, AssignCopiesIntoTheSizedArrayOnly) {
  BandRecord a, b, c;
  BandRecord* source[] = {&a, &b, &c};
  KdArray<BandRecord*> target;
  target.SetSize(2);
  EXPECT_EQ(KdArrayAssign(target, 0, source), 0);
  EXPECT_EQ(KdArrayAssign(target, -2, source), 0);
  EXPECT_EQ(target[0], nullptr);
  // Asked for more than the target holds: copies what fits and nothing beyond.
  EXPECT_EQ(KdArrayAssign(target, 3, source), 3);
  EXPECT_EQ(Items(target), (std::vector<BandRecord*>{&a, &b}));

  KdArray<BandRecord*> list;
  list.Append(&a);
  list.Append(&c);
  KdArray<BandRecord*> copy;
  copy.Append(&b);
  CopyRecordList(copy, list);
  EXPECT_EQ(Items(copy), Items(list));
  EXPECT_EQ(copy.Capacity(), 2);
}

TEST(RecordListTest, ReplaceTakesOutTheWholeBand) {
  BandRecord low1{1, 1, 1}, low2{1, 1, 1}, mid{2, 1, 1}, lowFast{1, 2, 1};
  KdArray<BandRecord*> list;
  for (BandRecord* r : {&low1, &low2, &mid, &lowFast}) list.Append(r);

  BandRecord fresh{1, 1, 1};
  EXPECT_EQ(ReplaceAPRecord(list, &fresh), 2);
  EXPECT_EQ(Items(list), (std::vector<BandRecord*>{&mid, &lowFast, &fresh}));

  // Already in the list: moved to the end, no other record of its band stays.
  EXPECT_EQ(ReplaceAPRecord(list, &mid), 2);
  EXPECT_EQ(Items(list), (std::vector<BandRecord*>{&lowFast, &fresh, &mid}));

  // Speed and weight words 0 replace the whole altitude band.
  BandRecord anyLow{1, 0, 0};
  EXPECT_EQ(ReplaceAPRecord(list, &anyLow), 1);
  EXPECT_EQ(Items(list), (std::vector<BandRecord*>{&mid, &anyLow}));

  KdArray<BandRecord*> empty;
  EXPECT_EQ(ReplaceAPRecord(empty, &fresh), 0);
}

}  // namespace
