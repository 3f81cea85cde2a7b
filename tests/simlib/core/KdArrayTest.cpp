/*
 * Pins down how KdArray grows, copies, inserts and fails, and how the storage routines beneath it
 * treat null and exhaustion. The growth figures are exact, so a change of policy shows up here
 * even when the contents stay right. The exhaustion test swaps the process-wide allocator and must
 * put it back before anything else needs storage.
 */
#include "simlib/core/KdArray.h"

#include <gtest/gtest.h>

#include "simlib/core/CoreTestSupport.h"
#include "simlib/core/KdString.h"
#include "simlib/core/Storage.h"

using namespace vrt;

namespace {

TEST(KdArray, GrowthRules) {
  KdArray<int> a;
  a.SetSize(3);
  EXPECT_EQ(a.Size(), 3);
  EXPECT_EQ(a.Capacity(), 3);
  // One element past the capacity of 3 doubles it to 6.
  a.SetSize(4);
  EXPECT_EQ(a.Capacity(), 6);
  a.SetSize(2);
  // SetSize only grows: asking for 2 leaves all four elements in place.
  EXPECT_EQ(a.Size(), 4);

  KdArray<int> r;
  r.Reserve(5);
  // A small first Reserve is rounded up to 16, while 40 is more than twice 16 and is taken as it
  // is.
  EXPECT_EQ(r.Capacity(), 16);
  r.Reserve(40);
  EXPECT_EQ(r.Capacity(), 40);

  KdArray<int> appended;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(appended.Append(i * 10), i);
  EXPECT_EQ(appended.Capacity(), 8);
  EXPECT_EQ(appended[4], 40);
  EXPECT_EQ(KdArray<double>().Capacity(), 0);
}

TEST(KdArray, NewElementsAreZeroedAndTextsCopied) {
  KdArray<double> d;
  d.SetSize(4);
  for (double v : d) EXPECT_EQ(v, 0.0);

  KdArray<KdString> texts;
  texts.Append("one");
  texts.Append(texts[0]);  // value from its own storage, which the append reallocates
  KdArray<KdString> copy;
  copy.Assign(texts);
  // Changing the source after Assign shows that the copy holds texts of its own.
  texts[0].Append("!");
  EXPECT_STREQ(copy[0].CStr(), "one");
  EXPECT_STREQ(copy[1].CStr(), "one");
  EXPECT_EQ(copy.Size(), 2);
  copy.Clear();
  EXPECT_EQ(copy.Size(), 0);
  EXPECT_EQ(copy.Capacity(), 0);
}

TEST(KdArray, InsertAtShiftsOrAppends) {
  KdArray<int> a;
  a.Append(1);
  a.Append(3);
  a.InsertAt(1, 2);
  a.InsertAt(0, 0);
  // An index past the end appends without leaving a gap, so 4 lands at index 4.
  a.InsertAt(99, 4);
  ASSERT_EQ(a.Size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], i);
}

TEST(KdArray, ExhaustedStorageIsFatal) {
  SetHostAllocator([](std::size_t) -> void* { return nullptr; }, [](void*) {});
  std::string message = FatalMessageOf([] {
    // The array lives inside the lambda, so it is gone before the allocator is restored.
    KdArray<int> a;
    a.Append(1);
  });
  SetHostAllocator(nullptr, nullptr);
  // The report carries Reserve's name although the caller used Append.
  EXPECT_EQ(message, "KdArray::Reserve() out of storage");
}

TEST(Storage, GameStorageFreeOfNullDoesNothing) {
  EXPECT_EQ(GameStorage_Free(nullptr, "test"), 0);
  void* block = GameStorage_Alloc(16, "test");
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GameStorage_Free(block, "test"), 1);
  StorageFree(nullptr);
}

}  // namespace

namespace {

TEST(Storage, OutOfStorageNamesTheSite) {
  EXPECT_EQ(FatalMessageOf([] { OutOfStorage("StaticObject::Factory"); }),
            "StaticObject::Factory: out of storage");
}

}  // namespace
