/*
 * Exercises KdList first as an open chain and then as a closed ring, which has its own insert,
 * unlink and delete calls. Nodes are handed out as raw pointers, so the tests also show who frees
 * them: Delete and RemoveAll do it themselves, while a node taken out by Unlink or Replace is left
 * to the caller.
 */
#include "simlib/core/KdList.h"

#include <gtest/gtest.h>

#include <vector>

#include "simlib/core/CoreTestSupport.h"
#include "simlib/core/KdString.h"

using namespace vrt;

namespace {

template <class T>
std::vector<T> Walk(const KdList<T>& list) {
  std::vector<T> out;
  auto* node = list.First();
  // Bounded by the count, since in a ring next never becomes null; the null test ends the walk if
  // the count is too high.
  for (int i = 0; i < list.Count() && node; ++i, node = node->next) out.push_back(node->value);
  return out;
}

TEST(KdList, LinearOperations) {
  KdList<int> list;
  auto* one = list.Append(1);
  EXPECT_EQ(list.First(), one);
  EXPECT_EQ(list.Last(), one);
  EXPECT_EQ(one->prev, nullptr);
  EXPECT_EQ(one->next, nullptr);
  auto* three = list.Append(3);
  // Insert puts the new value in front of the given node.
  list.Insert(three, 2);
  auto* zero = list.Insert(one, 0);
  EXPECT_EQ(list.First(), zero);
  EXPECT_EQ(Walk(list), (std::vector<int>{0, 1, 2, 3}));
  list.Delete(three);
  EXPECT_EQ(list.Last()->value, 2);
  // Unlink returns the number of nodes left, here 2 of 3, and the node stays valid until FreeNode.
  EXPECT_EQ(list.Unlink(zero), 2);
  KdList<int>::FreeNode(zero);
  EXPECT_EQ(Walk(list), (std::vector<int>{1, 2}));
  auto* five = KdList<int>::NewNode(5);
  // The new node takes over the place of the old one, which is then detached and must be freed
  // separately.
  list.Replace(one, five);
  KdList<int>::FreeNode(one);
  EXPECT_EQ(Walk(list), (std::vector<int>{5, 2}));
  list.RemoveAll();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.First(), nullptr);
  list.RemoveAll();
  EXPECT_EQ(list.Count(), 0);
}

TEST(KdList, RingOperations) {
  KdList<KdString> ring;
  ring.Append("a");
  auto* b = ring.Append("b");
  ring.Append("c");
  ring.MakeRing();
  // A ring has no last node; the end is reached as First()->prev.
  EXPECT_EQ(ring.Last(), nullptr);
  EXPECT_EQ(ring.First()->prev->value.CStr(), std::string("c"));
  auto* a = ring.First();
  ring.RingUnlink(a);
  // Unlinking the first node moves the start to its successor.
  EXPECT_EQ(ring.First(), b);
  EXPECT_EQ(ring.Count(), 2);
  // An unlinked node can go back in without a new allocation.
  ring.RingInsertBefore(a, b);
  EXPECT_EQ(ring.Count(), 3);
  EXPECT_EQ(b->prev, a);
  ring.RingDelete(b);
  EXPECT_EQ(ring.Count(), 2);
  // Freed by the count, not by following the closed chain.
  ring.RemoveAll();
  EXPECT_EQ(ring.Count(), 0);
  EXPECT_EQ(ring.First(), nullptr);
}

TEST(KdList, ExhaustedStorageIsFatal) {
  KdList<int> list;
  SetHostAllocator([](std::size_t) -> void* { return nullptr; }, [](void*) {});
  std::string message = FatalMessageOf([&] { list.Append(1); });
  SetHostAllocator(nullptr, nullptr);
  EXPECT_EQ(message, "KdList::Append() out of storage");
}

}  // namespace
