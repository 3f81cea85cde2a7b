// One pair of pilot-station view limits for every aircraft, loaded by the library's unit data reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manager/handover/PilotStationViews.h"
#include "simlib/config/ConfigDocsTestSupport.h"
#include "simlib/units/UnitDataDocument.h"
#include "support/TestAppContext.h"

namespace {

using drav::handover::SetAircraftFOVs;

class PilotStationViewsTest : public ConfigDocsTest {
 protected:
  PilotStationViewsTest() {
    t_.ctx.shell.SetInstallFolder("C:\\Sim");
    Scratch("Sim/aircraft/SE5_AC3/SE5_AC3.xdp",
            ReadAll(HostFile("aircraft/SE5_AC3/SE5_AC3.xdp")) + "after\r\n");
    Scratch("Sim/aircraft/SE5_AC3/SE5_AC3.bdp", "binary");
    Scratch("Sim/aircraft/shared/Shared.xdp",
            Join({"<UnitData>", "<Station Name=\"Pilot\">", "</UnitData>"}));
  }
  static std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }
  drav::TestAppContext t_{Folder()};
};

TEST_F(PilotStationViewsTest, EveryPilotStationGetsTheLimitsAndTheLibraryLoadsIt) {
  Scratch("Sim/aircraft/Camel/a.xdp",
          Join({"<UnitData>", "  <Station  Name=\"Pilot\" View=\"0\">", "</unitdata>", "x"}));
  Scratch("Sim/aircraft/Camel/b.xdp", "untouched");
  ASSERT_TRUE(SetAircraftFOVs(t_.ctx, 40, 0));  // limited to 30 and 13
  const std::string se5 = ReadAll(ScratchPath("Sim/aircraft/SE5_AC3/SE5_AC3.xdp"));
  EXPECT_NE(
      se5.find("<Station Name=\"Pilot\" Type=\"pilot_station\" View=\"0\" FovUp=\"30\" FovDown=\"13\">\r\n"),
      std::string::npos);
  EXPECT_EQ(se5.substr(se5.size() - 13), "</UnitData>\r\n");
  EXPECT_FALSE(std::filesystem::exists(ScratchPath("Sim/aircraft/SE5_AC3/SE5_AC3.bdp")));
  // A station line written otherwise stays; the file is still rewritten up to its end tag.
  EXPECT_EQ(ReadAll(ScratchPath("Sim/aircraft/Camel/a.xdp")),
            Join({"<UnitData>", "  <Station  Name=\"Pilot\" View=\"0\">", "</unitdata>"}));
  EXPECT_EQ(ReadAll(ScratchPath("Sim/aircraft/Camel/b.xdp")), "untouched");
  EXPECT_EQ(ReadAll(ScratchPath("Sim/aircraft/shared/Shared.xdp")),
            Join({"<UnitData>", "<Station Name=\"Pilot\">", "</UnitData>"}));

  vrt::UnitDataBase unit;
  ASSERT_EQ(
      FatalOf([&] { unit.LoadDocument(ScratchPath("Sim/aircraft/SE5_AC3/SE5_AC3.xdp").c_str(), true); }), "");
  EXPECT_FALSE(LogHasFinding()) << ::testing::PrintToString(LogLines());
}

// Only the station's tag is rewritten: a self-closed one (as eleven bundled aircraft write it)
// stays self-closed and a closing tag on its line stays, so the library still loads the file and
// the next flight's rewrite still finds its end.
TEST_F(PilotStationViewsTest, TheStationTagIsRewrittenInItsLineAndTheFileStaysWellFormed) {
  Scratch("Sim/aircraft/LVGC2_AC1/LVGC2_AC1.xdp", ReadAll(HostFile("aircraft/LVGC2_AC1/LVGC2_AC1.xdp")));
  Scratch("Sim/aircraft/OneLine/OneLine.xdp",
          "<UnitData><Station Name=\"Pilot\" View=\"0\"></Station></UnitData>\r\n");
  const std::string tag =
      "<Station Name=\"Pilot\" Type=\"pilot_station\" View=\"0\" FovUp=\"20\" FovDown=\"13\"";
  for (int flight = 1; flight <= 2; ++flight) {
    ASSERT_TRUE(SetAircraftFOVs(t_.ctx)) << flight;
    EXPECT_EQ(ReadAll(ScratchPath("Sim/aircraft/OneLine/OneLine.xdp")),
              "<UnitData>" + tag + "></Station></UnitData>\r\n")
        << flight;
    const std::string lvg = ReadAll(ScratchPath("Sim/aircraft/LVGC2_AC1/LVGC2_AC1.xdp"));
    EXPECT_NE(lvg.find("                " + tag + "/>\r\n"), std::string::npos) << flight;
    vrt::UnitDataBase unit;
    ASSERT_EQ(FatalOf([&] {
                unit.LoadDocument(ScratchPath("Sim/aircraft/LVGC2_AC1/LVGC2_AC1.xdp").c_str(), true);
              }),
              "")
        << flight;
  }
  EXPECT_FALSE(LogHasFinding()) << ::testing::PrintToString(LogLines());
}

TEST_F(PilotStationViewsTest, AnUnclosedFileChangesNoAircraft) {
  const std::string se5 = ReadAll(ScratchPath("Sim/aircraft/SE5_AC3/SE5_AC3.xdp"));
  // Never closed, or a pilot station tag not closed on its line.
  for (const char* damaged : {"<UnitData>\r\n<Station Name=\"Pilot\">\r\n",
                              "<UnitData>\r\n<Station Name=\"Pilot\"\r\n View=\"0\">\r\n</UnitData>\r\n",
                              "<UnitData>\r\n<Station Name=\"Pilot\" View=\"0\"</UnitData>\r\n"}) {
    Scratch("Sim/aircraft/ZZ/ZZ.xdp", damaged);
    EXPECT_FALSE(SetAircraftFOVs(t_.ctx)) << damaged;
    EXPECT_EQ(ReadAll(ScratchPath("Sim/aircraft/ZZ/ZZ.xdp")), damaged);
  }
  EXPECT_EQ(ReadAll(ScratchPath("Sim/aircraft/SE5_AC3/SE5_AC3.xdp")), se5);
  EXPECT_TRUE(std::filesystem::exists(ScratchPath("Sim/aircraft/SE5_AC3/SE5_AC3.bdp")));
  EXPECT_EQ(t_.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_EQ(
      t_.log->lines.back().rfind("!!!! FATAL ERROR!: SceneryManager SetAcraftFOVs : Error setting FOVs", 0),
      0u);
  EXPECT_NE(t_.dialogs->Last().text.find("ZZ.xdp"), std::string::npos);
}

}  // namespace
