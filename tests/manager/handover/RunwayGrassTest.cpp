// The runway grass bed: the runway read from its unit data, the bed's columns and ends with their
// edge and corner pieces, the centre shift, and every patch laid however many.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>

#include "manager/handover/RunwayGrass.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;

struct Laid {
  std::string name;
  int x, y, heading;
};

class RunwayGrassTest : public ::testing::Test {
 protected:
  RunwayGrassTest() { t.ctx.shell.SetInstallFolder("C:\\Sim"); }
  void Runway(const std::string& object, const std::string& start, const std::string& stop, int width) {
    const fs::path p = driveC.Path() / "Sim/objects" / (object + ".xdp");
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        << "<UnitData>\r\n  <Runway Start=\"" << start << "\" Stop=\"" << stop << "\" Width=\"" << width
        << "\" Turn=\"0\" SurfaceType=\"grass\"/>\r\n</UnitData>\r\n";
  }
  std::vector<Laid> Lay(std::string line, std::string* normalised = nullptr) {
    std::vector<std::string> out;
    EXPECT_TRUE(drav::handover::LayRunwayGrass(t.ctx, line, "airbase_ageneric_1.xml", out));
    if (normalised) *normalised = line;
    std::vector<Laid> laid;
    for (const std::string& l : out) {
      // Each line exactly: <Unit Type="T" Position="x y" Angle=" a" />, four spaces in.
      char type[64] = {};
      int x = 0, y = 0, angle = 0, used = -1;
      const int read =
          std::sscanf(l.c_str(), "    <Unit Type=\"%63[A-Za-z0-9_]\" Position=\"%d %d\" Angle=\" %d\" />%n",
                      type, &x, &y, &angle, &used);
      EXPECT_TRUE(read == 4 && used == static_cast<int>(l.size())) << l;
      laid.push_back({type, x, y, angle});
    }
    return laid;
  }
  static const Laid* At(const std::vector<Laid>& laid, int x, int y) {
    for (const Laid& l : laid)
      if (l.x == x && l.y == y) return &l;
    return nullptr;
  }

  ScratchFolder driveC{"runway-grass"};
  drav::TestAppContext t{driveC.Path()};
};

TEST_F(RunwayGrassTest, ARunwayOfSevenHundredMetresGetsFiveColumnsOfTwentyOne) {
  Runway("airbase_650_grass", "0 0 -350", "0 0 350", 40);
  const auto r = drav::handover::GetRunwayData(t.ctx, "airbase_650_grass");
  EXPECT_EQ(r.length, 700);
  EXPECT_EQ(r.shift, 0);
  EXPECT_EQ(r.width, 40);
  EXPECT_EQ(r.surface, "grass");
  std::string line;
  const auto laid = Lay(R"(    <Unit Type="airbase_650_grass" Position=" 0  0" Angle=" 0" />)", &line);
  EXPECT_EQ(line, R"(    <Unit Type="airbase_650_grass" Position="0  0" Angle="0"/>)");
  ASSERT_EQ(laid.size(), 105u);
  // Columns 35 m apart across the runway, patches 35 m apart along it, 350 m each way.
  std::set<std::pair<int, int>> places;
  for (const Laid& l : laid) places.insert({l.x, l.y});
  EXPECT_EQ(places.size(), 105u);
  for (int x : {-70, -35, 0, 35, 70})
    for (int y = -350; y <= 350; y += 35) EXPECT_TRUE(places.count({x, y})) << x << " " << y;
  // The border: edges along both sides, corners at the four ends, edges across the ends.
  const auto is = [&](int x, int y, const std::string& kind, int heading) {
    const Laid* l = At(laid, x, y);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->name.substr(0, l->name.size() - 1), kind) << x << " " << y;
    EXPECT_EQ(l->heading, heading) << x << " " << y;
  };
  is(70, 0, "GrassEdge", 0);
  is(-70, 0, "GrassEdge", 180);
  is(70, 350, "GrassCnr", 270);
  is(70, -350, "GrassCnr", 0);
  is(-70, 350, "GrassCnr", 180);
  is(-70, -350, "GrassCnr", 90);
  is(0, 350, "GrassEdge", 270);
  is(0, -350, "GrassEdge", 90);
  EXPECT_EQ(At(laid, 0, 0)->name.substr(0, 5), "Grass");
  // Never the same heading twice in a row inside, nor the same piece twice in a row on the border.
  for (std::size_t i = 1; i < laid.size(); ++i) {
    const bool inner = laid[i].name.size() == 6;
    if (inner) {
      EXPECT_NE(laid[i].heading, laid[i - 1].heading) << i;
    } else {
      EXPECT_NE(laid[i].name, laid[i - 1].name) << i;
    }
    EXPECT_GE(laid[i].name.back(), '1');
    EXPECT_LE(laid[i].name.back(), '4');
  }
}

TEST_F(RunwayGrassTest, AShiftedRunwayMovesTheBedAndAHeadingOf270LaysTheSameBedAs90) {
  Runway("airbase_650_grass", "0 0 -400", "0 0 300", 40);
  const auto r = drav::handover::GetRunwayData(t.ctx, "airbase_650_grass");
  EXPECT_EQ(r.shift, 100);
  EXPECT_EQ(r.length, 700);
  const auto at90 = Lay(R"(    <Unit Type="airbase_650_grass" Position="500 200" Angle="90" />)");
  const auto at270 = Lay(R"(    <Unit Type="airbase_650_grass" Position="500 200" Angle="270" />)");
  // The middle column's middle patch stands 50 m behind the object along its heading.
  ASSERT_EQ(at90.size(), 105u);
  EXPECT_EQ(at90[42].x, 450);
  EXPECT_EQ(at90[42].y, 200);
  ASSERT_EQ(at270.size(), at90.size());
  for (std::size_t i = 0; i < at90.size(); ++i) {
    EXPECT_EQ(at270[i].x, at90[i].x);
    EXPECT_EQ(at270[i].y, at90[i].y);
  }
}

TEST_F(RunwayGrassTest, EveryPatchOfALongRunwayIsLaid) {
  Runway("airbase_long_grass", "0 0 -1000", "0 0 995", 105);
  EXPECT_EQ(Lay(R"(    <Unit Type="airbase_long_grass" Position="0 0" Angle="30" />)").size(), 7u * 59u);
}

TEST_F(RunwayGrassTest, AnObjectWithoutGrassOrRunwayGetsNoBedAndIsNamed) {
  std::string line;
  EXPECT_TRUE(Lay(R"(    <Unit Type="airbase_650_tarmac" Position="0 0" Angle="0" />)", &line).empty());
  EXPECT_EQ(line, R"(    <Unit Type="airbase_650_tarmac" Position="0 0" Angle="0"/>)");
  const std::vector<std::string> told = t.dialogs->Texts();
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].find("GetRunwayData: Error Trying to read runway object file"), 0u);
  EXPECT_EQ(told[1], "Runway Data Error: airbase_ageneric_1.xml Object: airbase_650_tarmac");
  // A grass object without runway data gets the margins alone: four columns of one patch.
  t.dialogs->Clear();
  EXPECT_EQ(Lay(R"(    <Unit Type="airbase_x_grass" Position="0 0" Angle="0" />)").size(), 4u);
}

}  // namespace
