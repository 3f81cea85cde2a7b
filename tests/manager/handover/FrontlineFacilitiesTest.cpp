// The front's defence facilities thinned for the year from the store's full set: a later year
// gets its lines back, other files stay, and an unclosed source writes nothing.

#include <gtest/gtest.h>

#include <fstream>

#include "manager/handover/FrontlineFacilities.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class FrontlineFacilitiesTest : public ::testing::Test {
 protected:
  FrontlineFacilitiesTest() {
    t.ctx.shell.SetSceneryStore("C:\\Store");
    t.ctx.shell.SetInstallFolder("C:\\Sim");
    std::string text = "<Facility Type=\"Defence\">\r\n";
    for (int i = 0; i < 3; ++i)
      text += "    <Unit Type=\"vrt_b_mg_crew\" Position=\"1 1\" Angle=\"0\" />\r\n";
    for (int i = 0; i < 3; ++i)
      text += "    <Unit Type=\"vrt_b_aa_crew\" Position=\"1 1\" Angle=\"0\" />\r\n";
    for (int i = 0; i < 6; ++i) text += "    <Unit Type=\"vrt_b_AA_gun\" Position=\"1 1\" Angle=\"0\" />\r\n";
    for (int i = 0; i < 1500; ++i) text += "    <Unit Type=\"sandbags\" Position=\"1 1\" Angle=\"0\" />\r\n";
    text += "</Facility>\r\n";
    driveC.Write("Store/Facilities/Infrastructure/Day/military_defence_1.xml", text);
    driveC.Write("Store/Facilities/Infrastructure/Day/depot_1.xml",
                 "<Facility>\r\n<Unit Type=\"mg_crew\"/>\r\n</Facility>\r\n");
    driveC.Write("Sim/facilities/depot_1.xml", "host depot\r\n");
  }

  ScratchFolder driveC{"frontline"};
  drav::TestAppContext t{driveC.Path()};
};

TEST_F(FrontlineFacilitiesTest, EachYearThinsTheFullSetAndALaterYearGetsItsLinesBack) {
  for (const auto& [year, kept] :
       std::vector<std::pair<int, int>>{{1918, 4}, {1914, 0}, {1916, 2}, {1918, 4}, {1913, 0}}) {
    SCOPED_TRACE(year);
    ASSERT_TRUE(drav::handover::PopulateFrontlineFacility(t.ctx, year, false));
    const std::string out = driveC.Read("Sim/facilities/military_defence_1.xml");
    EXPECT_EQ(Count(out, "_crew"), kept);
    EXPECT_EQ(Count(out, "AA_gun"), kept);
    // Every other line, past the old cap of 1000, and the closing line.
    EXPECT_EQ(Count(out, "sandbags"), 1500);
    EXPECT_NE(out.find("</Facility>"), std::string::npos);
  }
  EXPECT_EQ(driveC.Read("Sim/facilities/depot_1.xml"), "host depot\r\n");
  EXPECT_TRUE(t.dialogs->Texts() == std::vector<std::string>(5, "Setting Up Frontlines"));
}

TEST_F(FrontlineFacilitiesTest, AnUnclosedSourceWritesNothing) {
  driveC.Write("Store/Facilities/Infrastructure/Day/military_defence_2.xml", "<Facility>\r\n</facility>\r\n");
  EXPECT_FALSE(drav::handover::PopulateFrontlineFacility(t.ctx, 1917, false));
  EXPECT_FALSE(fs::exists(driveC.Path() / "Sim/facilities/military_defence_1.xml"));
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_NE(t.dialogs->Texts().back().find("military_defence_2.xml"), std::string::npos);
  // No night set in the store: the folder is named.
  EXPECT_FALSE(drav::handover::PopulateFrontlineFacility(t.ctx, 1917, true));
  EXPECT_NE(t.dialogs->Texts().back().find("Night"), std::string::npos);
}

TEST_F(FrontlineFacilitiesTest, AClosingLineThatAlsoHoldsAUnitEndsTheFacility) {
  // The crew beyond the year's count shares the closing line; the lines after it are no facility's.
  driveC.Write("Store/Facilities/Infrastructure/Day/military_defence_2.xml",
               "<Facility>\r\n<Unit Type=\"mg_crew\"/></Facility>\r\n<Unit Type=\"lorry\"/>\r\n");
  ASSERT_TRUE(drav::handover::PopulateFrontlineFacility(t.ctx, 1914, false));
  EXPECT_EQ(driveC.Read("Sim/facilities/military_defence_2.xml"),
            "<Facility>\r\n<Unit Type=\"mg_crew\"/></Facility>\r\n");
}

}  // namespace
