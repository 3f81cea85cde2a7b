// The airfield facility rewrite: the year's limits, trees by complexity and region, flags and
// windsocks to the wind (their other attributes kept), grass copies, lorries and parking by side,
// and nothing written when any source is unclosed or a host file is missing.

#include <gtest/gtest.h>

#include <fstream>

#include "manager/handover/AirfieldFacilities.h"
#include "simlib/core/Log.h"
#include "simlib/mission/FacilityDocument.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;
using drav::handover::AirfieldInputs;

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A rewritten facility file loaded by the library's own reader: its fatal report, empty when it loads.
std::string LibraryLoad(const std::string& text, vrt::FacilityXML& doc) {
  vrt::MissionLog().enabled = false;
  vrt::LogThrowMode guard;
  doc.filePath = "facility.xml";
  try {
    doc.ParseDocument(vrt::KdString(text.c_str()));
  } catch (const vrt::KdString& message) {
    return message.CStr();
  }
  return "";
}

class AirfieldFacilitiesTest : public ::testing::Test {
 protected:
  AirfieldFacilitiesTest() {
    t.ctx.shell.SetSceneryStore("C:\\Store");
    t.ctx.shell.SetInstallFolder("C:\\Sim");
    driveC.Write("Sim/campaigns/campaigndata/britainfightercraft.txt", "1\r\nSE5a\r\n");
    driveC.Write("Sim/campaigns/campaigndata/britainbombercraft.txt", "1\r\nDH4\r\n");
    driveC.Write("Sim/campaigns/campaigndata/germanyfightercraft.txt",
                 "3\r\nAlbatrosD3\r\nAlbatrosD5\r\nPfalzD3\r\n");
    driveC.Write("Sim/campaigns/campaigndata/germanybombercraft.txt", "0\r\n");
    driveC.Write("Sim/campaigns/campaigndata/francefightercraft.txt", "1\r\nSpad13\r\n");
    driveC.Write("Sim/campaigns/campaigndata/francebombercraft.txt", "0\r\n");
    in.playerNation = "Britain";
    in.playerRegion = "Flanders";
    in.windDirection = 245;
    in.playerCraftSlotName = "SE5a_Sqd";
  }
  // A store facility and the host file it replaces.
  void Facility(const std::string& name, const std::vector<std::string>& units, bool closed = true) {
    std::vector<std::string> lines{R"(<Facility Type="Airbase">)"};
    lines.insert(lines.end(), units.begin(), units.end());
    if (closed) lines.push_back("</Facility>");
    driveC.Write("Store/Facilities/Infrastructure/Airfields/" + name, Lines(lines));
    driveC.Write("Sim/facilities/" + name, "old\r\n");
  }
  bool Run() { return drav::handover::PopulateAirfieldFacility(t.ctx, in); }
  std::string Host(const std::string& name) const { return driveC.Read("Sim/facilities/" + name); }

  ScratchFolder driveC{"airfields"};
  drav::TestAppContext t{driveC.Path()};
  AirfieldInputs in;
};

TEST_F(AirfieldFacilitiesTest, TheYearDecidesHowManyCrewsGunsLightsAndPlatformsStay) {
  std::vector<std::string> units;
  for (int i = 0; i < 6; ++i)
    units.push_back(R"(    <Unit Type="vrt_b_mg_crew" Position="1 2" Angle="0" />)");
  for (int i = 0; i < 6; ++i) units.push_back(R"(    <Unit Type="vrt_b_AA_gun" Position="1 2" Angle="0" />)");
  for (int i = 0; i < 3; ++i)
    units.push_back(R"(    <Unit Type="vrt_b__Search_Light" Position="1 2" Angle="0" />)");
  for (int i = 0; i < 2; ++i)
    units.push_back(R"(    <Unit Type="a_obsplatform" Position="1 2" Angle="0" />)");
  Facility("airbase_ageneric_1.xml", units);
  struct Case {
    int year, crews, guns, lights, platforms;
  };
  for (const Case& c : {Case{1914, 1, 1, 0, 0}, Case{1915, 2, 2, 0, 0}, Case{1916, 3, 3, 0, 1},
                        Case{1917, 4, 4, 1, 1}, Case{1918, 5, 5, 2, 1}, Case{1920, 1, 1, 0, 0}}) {
    SCOPED_TRACE(c.year);
    in.campaignYear = c.year;
    ASSERT_TRUE(Run());
    const std::string out = Host("airbase_ageneric_1.xml");
    EXPECT_EQ(Count(out, "mg_crew"), c.crews);
    EXPECT_EQ(Count(out, "AA_gun"), c.guns);
    EXPECT_EQ(Count(out, "_Search_Light"), c.lights);
    EXPECT_EQ(Count(out, "obsplatform"), c.platforms);
    EXPECT_EQ(out.find("GrassPatch"), std::string::npos);
  }
  // With grass, every kept unit has its patch at its place; a dropped one none.
  in.campaignYear = 1914;
  in.grassOn = true;
  ASSERT_TRUE(Run());
  const std::string out = Host("airbase_ageneric_1.xml");
  EXPECT_EQ(Count(out, "mg_crew"), 1);
  EXPECT_EQ(Count(out, R"(Type="GrassPatch)"), 2);
  EXPECT_NE(out.find(R"(<Unit Type="vrt_b_mg_crew" Position="1 2" Angle="0" />)"
                     "\r\n"
                     R"(    <Unit Type="GrassPatch)"),
            std::string::npos);
}

TEST_F(AirfieldFacilitiesTest, FlagsTurnToTheWindAndParkingFollowsTheSide) {
  const std::vector<std::string> units{R"(    <Unit Type="b_flag" Position="5 5" Angle="90" Scale="2" />)",
                                       R"(    <Unit Type="Windsock" Position="6 6" Angle=" 10" />)",
                                       R"(    <Unit Type="vrt_Vulcan_Truck" Position="7 7" Angle="0" />)",
                                       R"(    <Unit Type="#fighters#1" Position="8 8" Angle="0" />)",
                                       R"(    <Unit Type="#fighters#1" Position="9 9" Angle="0" />)",
                                       R"(    <Unit Type="#bombers#1" Position="10 10" Angle="0" />)"};
  Facility("airbase_aplayer_1.xml", units);
  Facility("airbase_ageneric_1.xml", units);
  Facility("airbase_ggeneric_1.xml", units);
  ASSERT_TRUE(Run());
  const std::string player = Host("airbase_aplayer_1.xml");
  // Only the heading's value changes; what follows it stays.
  EXPECT_NE(player.find(R"(<Unit Type="b_flag" Position="5 5" Angle="245" Scale="2" />)"), std::string::npos);
  EXPECT_NE(player.find(R"(<Unit Type="Windsock" Position="6 6" Angle="245" />)"), std::string::npos);
  EXPECT_EQ(Count(player, R"(<Unit Type="SE5a_Sqd")"), 2);
  EXPECT_NE(player.find(R"(<Unit Type="DH4")"), std::string::npos);
  // Another British airfield parks the quick combat's machine, none set up: crates.
  EXPECT_EQ(Count(Host("airbase_ageneric_1.xml"), R"(<Unit Type="crates")"), 2);
  // A German airfield: the German lorry, one model of the list on both fighter spots, an empty
  // bomber list gives crates.
  const std::string german = Host("airbase_ggeneric_1.xml");
  EXPECT_NE(german.find(R"(<Unit Type="vrt_Daimler_Truck")"), std::string::npos);
  int same = 0;
  for (const char* model : {"AlbatrosD3", "AlbatrosD5", "PfalzD3"})
    same = std::max(same, Count(german, model));
  EXPECT_EQ(same, 2);
  EXPECT_EQ(Count(german, R"(<Unit Type="crates")"), 1);
  // A German player's own German airfield never parks a Gotha.
  in.playerNation = "Germany";
  in.playerCraftSlotName = "GothaGV";
  Facility("airbase_gplayer_1.xml", units);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Count(Host("airbase_gplayer_1.xml"), R"(<Unit Type="crates")"), 3);
}

// A craft list's name goes into its spot's attribute escaped: the file still loads in the library.
TEST_F(AirfieldFacilitiesTest, ACraftNameOfTheListIsWrittenEscapedIntoItsSpot) {
  driveC.Write("Sim/campaigns/campaigndata/britainbombercraft.txt", "1\r\nDH4\"/><Bad a=\"&\r\n");
  std::ifstream bundled(fs::path(DRAV_SOURCE_DIR) / "data/scenery/Facilities/Infrastructure/Airfields" /
                            "airbase_ageneric_1.xml",
                        std::ios::binary);
  driveC.Write("Store/Facilities/Infrastructure/Airfields/airbase_ageneric_1.xml",
               std::string(std::istreambuf_iterator<char>(bundled), {}));
  driveC.Write("Sim/facilities/airbase_ageneric_1.xml", "old\r\n");
  ASSERT_TRUE(Run());
  const std::string out = Host("airbase_ageneric_1.xml");
  EXPECT_NE(out.find(R"(<Unit Type="DH4&quot;/&gt;&lt;Bad a=&quot;&amp;" Position="-135 210")"),
            std::string::npos)
      << out;
  vrt::FacilityXML doc;
  EXPECT_EQ(LibraryLoad(out, doc), "");
  // A name with a control character cannot be written into the file at all: the list is refused.
  driveC.Write("Sim/campaigns/campaigndata/britainbombercraft.txt", std::string("1\r\nDH4\0x\r\n", 10));
  EXPECT_FALSE(Run());
  EXPECT_EQ(Host("airbase_ageneric_1.xml"), out);
}

TEST_F(AirfieldFacilitiesTest, TreesFollowTheComplexityAndTheRegion) {
  Facility("airbase_fdamaged_1.xml", {R"(    <Unit Type="Deciduous1" Position="1 1" Angle="0" />)",
                                      R"(    <Unit Type="Deciduous10" Position="1 1" Angle="0" />)",
                                      R"(    <Unit Type="Deciduous4" Position="1 1" Angle="0" />)",
                                      R"(    <Unit Type="Coniferous3" Position="1 1" Angle="0" />)",
                                      R"(    <Unit Type="House_Smoke" Position="2 2" Angle="0" />)"});
  driveC.Write("Sim/campaigns/campaigndata/francefightercraft.txt", "0\r\n");
  driveC.Write("Sim/campaigns/campaigndata/francebombercraft.txt", "0\r\n");
  ASSERT_TRUE(Run());
  std::string out = Host("airbase_fdamaged_1.xml");
  EXPECT_NE(out.find("BlownTreeFac01"), std::string::npos);  // Deciduous1 on a damaged field
  EXPECT_NE(out.find("Deciduous10"), std::string::npos);
  EXPECT_NE(out.find("Ground_Smoke"), std::string::npos);
  EXPECT_NE(out.find("FireLight"), std::string::npos);
  in.complexityMedium = true;
  in.playerRegion = "Verdun";
  ASSERT_TRUE(Run());
  out = Host("airbase_fdamaged_1.xml");
  EXPECT_EQ(out.find("Deciduous10"), std::string::npos);
  EXPECT_EQ(out.find("Coniferous3"), std::string::npos);
  EXPECT_NE(out.find("Coniferous2"), std::string::npos);  // Deciduous4 in Verdun
  in.complexityLow = true;
  ASSERT_TRUE(Run());
  out = Host("airbase_fdamaged_1.xml");
  EXPECT_EQ(out.find("Deciduous"), std::string::npos);
  EXPECT_EQ(out.find("Coniferous"), std::string::npos);
}

TEST_F(AirfieldFacilitiesTest, AnUnclosedSourceOrAMissingHostFileWritesNothingAndLongFilesStayWhole) {
  std::vector<std::string> many(2500, R"(    <Unit Type="hangar" Position="1 1" Angle="0" />)");
  Facility("airbase_ageneric_1.xml", many);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Count(Host("airbase_ageneric_1.xml"), "hangar"), 2500);
  EXPECT_NE(Host("airbase_ageneric_1.xml").find("</Facility>"), std::string::npos);

  Facility("airbase_ageneric_1.xml", many);
  Facility("airbase_bgeneric_2.xml", many, false);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Host("airbase_ageneric_1.xml"), "old\r\n");
  EXPECT_EQ(t.ctx.shell.Shell().GCriticalFileError, -1);
  EXPECT_NE(t.dialogs->Texts().back().find("airbase_bgeneric_2.xml"), std::string::npos);

  Facility("airbase_bgeneric_2.xml", many);
  fs::remove(driveC.Path() / "Sim/facilities/airbase_bgeneric_2.xml");
  EXPECT_FALSE(Run());
  EXPECT_EQ(Host("airbase_ageneric_1.xml"), "old\r\n");
  EXPECT_FALSE(fs::exists(driveC.Path() / "Sim/facilities/airbase_bgeneric_2.xml"));
}

TEST_F(AirfieldFacilitiesTest, WithGrassTheRunwayGetsItsBedAfterTheAirbaseLine) {
  driveC.Write("Sim/objects/airbase_650_grass.xdp",
               "<UnitData>\r\n<Runway Start=\"0 0 -350\" Stop=\"0 0 350\" Width=\"40\" Turn=\"0\" "
               "SurfaceType=\"grass\"/>\r\n"
               "</UnitData>\r\n");
  Facility("airbase_ageneric_1.xml", {R"(    <Unit Type="airbase_650_grass" Position="5 5" Angle="0" />)",
                                      R"(    <Unit Type="hangar" Position="1 1" Angle="0" />)"});
  in.grassOn = true;
  ASSERT_TRUE(Run());
  const std::string out = Host("airbase_ageneric_1.xml");
  // The generic field's fixed airbase line, normalised, then its 105 patches, then the hangar.
  const std::size_t base = out.find(R"(    <Unit Type="airbase_650_grass" Position="-20  0" Angle="180"/>)");
  ASSERT_NE(base, std::string::npos) << out;
  EXPECT_EQ(Count(out, "<Unit Type=\"Grass"), 105);
  EXPECT_LT(out.find("GrassCnr"), out.find("hangar"));
  EXPECT_GT(out.find("GrassCnr"), base);
  in.grassOn = false;
  ASSERT_TRUE(Run());
  EXPECT_EQ(Count(Host("airbase_ageneric_1.xml"), "Grass\""), 0);
  EXPECT_EQ(Count(Host("airbase_ageneric_1.xml"), "<Unit Type=\"Grass"), 0);
}

TEST_F(AirfieldFacilitiesTest, TheBundledAirfieldRewrittenLoadsInTheLibrarysReader) {
  const fs::path store = fs::path(DRAV_SOURCE_DIR) / "data/scenery/Facilities/Infrastructure/Airfields";
  for (const auto& entry : fs::directory_iterator(store)) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    driveC.Write("Store/Facilities/Infrastructure/Airfields/" + name,
                 std::string(std::istreambuf_iterator<char>(in), {}));
    driveC.Write("Sim/facilities/" + name, "old\r\n");
  }
  in.campaignYear = 1918;
  in.grassOn = true;
  ASSERT_TRUE(Run());
  for (const auto& entry : fs::directory_iterator(store)) {
    SCOPED_TRACE(entry.path().filename().string());
    vrt::FacilityXML doc;
    EXPECT_EQ(LibraryLoad(Host(entry.path().filename().string()), doc), "");
    EXPECT_FALSE(doc.units.empty());
    // A field the library can land on: one of its units is an object with a runway (without one
    // every flight homing there went to the nearest other field of its side).
    bool runway = false;
    for (const auto& unit : doc.units) {
      std::ifstream object(fs::path(DRAV_SOURCE_DIR) / "data/host/objects" /
                           (std::string(unit->type.CStr()) + ".xdp"));
      const std::string text((std::istreambuf_iterator<char>(object)), {});
      runway = runway || text.find("<Runway ") != std::string::npos;
    }
    EXPECT_TRUE(runway);
  }
}

}  // namespace
