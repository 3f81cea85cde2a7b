// A tactics stack entry keeps what it is given and is always active.

#include <gtest/gtest.h>

#include "simlib/aircraft/FormationAI.h"

namespace {

using vrt::TacsStackEntry;

TEST(TacsStackEntryTest, GivenFieldsAreKeptAndTheEntryIsActive) {
  const TacsStackEntry entry(5, 3, "", 1500.0, 60.0, 2, nullptr);
  EXPECT_EQ(entry.code, 5);
  EXPECT_EQ(entry.wayptType, 3);
  EXPECT_TRUE(entry.targetID.IsEmpty());
  EXPECT_EQ(entry.outerDistance_met, 1500.0);
  EXPECT_EQ(entry.time_secs, 60.0);
  EXPECT_EQ(entry.passes, 2);
  EXPECT_TRUE(entry.active);
  const TacsStackEntry named(1, 0, "Field 7", 0.0, 0.0, 0, nullptr);
  EXPECT_STREQ(named.targetID.CStr(), "Field 7");
}

TEST(TacsStackEntryTest, AnEntryOfNothingHasModeOneAndUnsetValues) {
  const TacsStackEntry entry;
  EXPECT_EQ(entry.code, 0);
  EXPECT_EQ(entry.wayptType, 1);
  EXPECT_TRUE(entry.targetID.IsEmpty());
  EXPECT_EQ(entry.outerDistance_met, 3137339579.0);
  EXPECT_EQ(entry.time_secs, 3137339579.0);
  EXPECT_EQ(static_cast<uint32_t>(entry.passes), 0xBB0000BBu);
  EXPECT_EQ(entry.waypt, nullptr);
  EXPECT_TRUE(entry.active);
}

}  // namespace
