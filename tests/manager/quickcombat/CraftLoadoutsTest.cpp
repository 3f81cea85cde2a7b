#include "manager/quickcombat/CraftLoadouts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/VbError.h"

using namespace drav::quickcombat;

namespace {

struct DatedCase {
  int16_t year, month;
  int16_t slotCode;
  std::string name;
  int16_t hasModel;
};

// Variants in force from June 1916 and from March 1917.
constexpr std::string_view kCamera = "4;Camera:6/1916:NoModel;Camera Mk2:3/1917:camera2";

}  // namespace

TEST(ReadPayloadEntry, APlainEntryFillsItsSlotAndCarriesAModel) {
  CraftLoadouts l;
  ReadPayloadEntry("3;4x 20lb Cooper bombs;whatever follows", 5, 1917, 1, l);
  EXPECT_EQ(l.ids[5], 3);
  EXPECT_EQ(l.names[5], "4x 20lb Cooper bombs");
  EXPECT_EQ(l.hasModel[3], -1);  // under the code, not the slot
  EXPECT_EQ(l.hasModel[5], 0);
}

TEST(ReadPayloadEntry, ADatedEntryTakesTheVariantInForceAtTheFlightsDate) {
  const DatedCase cases[] = {
      {1916, 5, 0, "", 0},        // before the first variant: nothing offered
      {1916, 6, 4, "Camera", 0},  // first month in force; "NoModel" carries nothing
      {1917, 2, 4, "Camera", 0},
      {1917, 3, 4, "Camera Mk2", -1},  // the later variant, listed first
      {1918, 1, 4, "Camera Mk2", -1},
  };
  for (const DatedCase& c : cases) {
    CraftLoadouts l;
    l.hasModel[4] = -1;
    l.names[7] = "old";
    ReadPayloadEntry(kCamera, 7, c.year, c.month, l);
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
    EXPECT_EQ(l.ids[7], c.slotCode);
    EXPECT_EQ(l.names[7], c.name);
    EXPECT_EQ(l.hasModel[4], c.hasModel);
  }
}

TEST(ReadPayloadEntry, TheLastListedVariantInForceWinsOutOfDateOrder) {
  CraftLoadouts l;
  ReadPayloadEntry("4;Camera Mk2:3/1917:camera2;Camera:6/1916:NoModel", 3, 1918, 1, l);
  EXPECT_EQ(l.names[3], "Camera");
  EXPECT_EQ(l.hasModel[4], 0);
  ReadPayloadEntry("4;Camera Mk2:3/1917:camera2;Camera:6/1916:NoModel", 3, 1916, 12, l);
  EXPECT_EQ(l.names[3], "Camera");
}

TEST(ReadPayloadEntry, NoModelIsMatchedExactly) {
  CraftLoadouts l;
  ReadPayloadEntry("6;Radio:1/1915:nomodel", 9, 1918, 1, l);
  EXPECT_EQ(l.names[9], "Radio");
  EXPECT_EQ(l.hasModel[6], -1);
}

TEST(ReadPayloadEntry, DamagedEntriesAreReportedToTheLookUp) {
  for (std::string_view bad : {
           "x;Bombs",  // code no number
           "0;Bombs",  // code outside 1 to 9
           "10;Bombs",
           "3",                          // plain entry without a name
           "3;Extra radio set",          // a plain name with "Radio" reads as dated, then lacks its date
           "5;Camera:1916:NoModel",      // date without "/"
           "5;Camera:6/1916",            // variant without its model
           "5;Notebook:x/1916:NoModel",  // month no number
       }) {
    CraftLoadouts l;
    EXPECT_THROW(ReadPayloadEntry(bad, 3, 1918, 6, l), drav::runtime::VbError) << bad;
  }
}
