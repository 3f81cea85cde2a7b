// The stand-in host's object store: ids of the host's form, re-keying, removal, and the end of
// the id range.
#include <gtest/gtest.h>

#include "host/HostObjectStore.h"

using drav::host::HostObjectStore;

namespace {

TEST(HostObjectStore, HandsOutHostIdsAndFindsObjects) {
  HostObjectStore store;
  int a = 0, b = 0;
  uint32_t first = store.NewId();
  store.Added(first, &a);
  uint32_t second = store.NewId();
  store.Added(second, &b);
  EXPECT_EQ(first, 0x04010001u);
  EXPECT_EQ(second, 0x04010002u);
  EXPECT_EQ(store.Find(second), &b);
  EXPECT_EQ(store.Find(0x04010003), nullptr);

  store.Rekeyed(77, first);
  EXPECT_EQ(store.Find(77), &a);
  EXPECT_EQ(store.Find(first), nullptr);
  store.Removed(second);
  EXPECT_EQ(store.Find(second), nullptr);
  // A removed object's id is not handed out again at once.
  EXPECT_EQ(store.NewId(), 0x04010003u);
}

TEST(HostObjectStore, WrapsToAFreeIdAndReportsAFullRange) {
  HostObjectStore store;
  int object = 0;
  for (uint32_t id = HostObjectStore::kFirstId; id <= HostObjectStore::kLastId; ++id) {
    ASSERT_EQ(store.NewId(), id);
    store.Added(id, &object);
  }
  EXPECT_EQ(store.NewId(), 0u);
  store.Removed(0x04010010);
  EXPECT_EQ(store.NewId(), 0x04010010u);
}

}  // namespace
