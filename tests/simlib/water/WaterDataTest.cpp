// Water data: a hand-made index and archive read as known, loose files before archive members,
// cells read once, the position-to-cell rule at the bounds, a table of damaged files that are
// refused with their reports, and the sample tool's archive read back cell by cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/water/WaterData.h"
#include "simlib/water/tools/WaterWriter.h"

using namespace vrt;

namespace {

std::string FixtureFolder() { return std::string(DRAV_SOURCE_DIR) + "/tests/simlib/water/fixtures/water/"; }

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Put32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}
void Put16(std::vector<uint8_t>& bytes, size_t at, int16_t value) {
  std::memcpy(bytes.data() + at, &value, 2);
}

// Fixture layout (laid out by hand): index entries "cells.idx" (archive 16, 40 bytes),
// "hyp00001x00002.cel" (56, 114 bytes: 3 vertices, 1 triangle), "HYP00003x00000.cel" (170, 12
// bytes: empty); bounds 0..1 east, 0..0.5 north, cells of 0.25 degree.
constexpr size_t kEntry0 = 12;
constexpr size_t kEntry1 = 12 + 304;
constexpr size_t kEntry2 = 12 + 2 * 304;

class WaterDataTest : public LogFixture {
 protected:
  // A copy of the fixture in the scratch folder, with the given changes applied.
  std::string CopyFixture(
      const std::function<void(std::vector<uint8_t>& zx, std::vector<uint8_t>& zip)>& change = {}) {
    std::vector<uint8_t> zx = ReadBytes(FixtureFolder() + "ved3hyp.zx");
    std::vector<uint8_t> zip = ReadBytes(FixtureFolder() + "ved3hyp.zip");
    if (change) change(zx, zip);
    const std::string folder = (Folder() / "terrains").string() + "/";
    std::filesystem::create_directories(folder);
    WriteBytes(folder + "ved3hyp.zx", zx);
    WriteBytes(folder + "ved3hyp.zip", zip);
    return folder;
  }
};

TEST_F(WaterDataTest, ReadsTheHandMadeArchiveAsKnown) {
  WaterData water;
  water.Init("HYP", FixtureFolder().c_str(), "ved3hyp");
  EXPECT_EQ(water.Nx(), 5);
  EXPECT_EQ(water.Nz(), 3);
  EXPECT_DOUBLE_EQ(water.Bounds().east, 1.0);
  EXPECT_DOUBLE_EQ(water.Bounds().north, 0.5);

  const WaterCell& cell = water.GetCell(1, 2);
  ASSERT_NE(cell.data, nullptr);
  EXPECT_EQ(cell.lookedUp, 1);
  EXPECT_EQ(cell.size, 114);
  EXPECT_EQ(cell.vertexCount, 3);
  EXPECT_EQ(cell.triangleCount, 1);
  EXPECT_EQ(cell.firstArray, cell.data + 12);
  EXPECT_EQ(cell.vertices, cell.data + 48);
  EXPECT_EQ(cell.triangles, cell.data + 108);
  EXPECT_FLOAT_EQ(cell.VertexEast(0), 0.1f);
  EXPECT_FLOAT_EQ(cell.VertexNorth(1), 0.4f);
  EXPECT_FLOAT_EQ(cell.VertexNorth(2), -0.25f);
  EXPECT_EQ(cell.Corner(0, 0), 2);
  EXPECT_EQ(cell.Corner(0, 2), 1);

  // The index holds this name in upper case; an empty cell of 12 bytes is valid.
  const WaterCell& empty = water.GetCell(3, 0);
  ASSERT_NE(empty.data, nullptr);
  EXPECT_EQ(empty.vertexCount, 0);
  EXPECT_EQ(empty.triangleCount, 0);

  const WaterCell& none = water.GetCell(0, 0);
  EXPECT_EQ(none.lookedUp, 1);
  EXPECT_EQ(none.data, nullptr);
}

TEST_F(WaterDataTest, PositionsMapToCellsWithTheBoundsInside) {
  WaterData water;
  water.Init("hyp", FixtureFolder().c_str(), "ved3hyp");
  const double e = water::kMetresPerDegreeEast;
  const double n = water::kMetresPerDegreeNorth;
  struct Case {
    double x, z;
    int i, j;
  } cases[] = {
      {0.0, 0.0, 0, 0},          {0.26 * e, 0.51 * n / 2, 1, 1},
      {0.3 * e, 0.45 * n, 1, 1}, {1.0 * e, 0.5 * n, 4, 2},  // on the east and north bounds: the last cells
      {0.999 * e, 0.0, 3, 0},
  };
  for (const Case& c : cases) {
    const WaterCellIndex cell = water.Pos_to_Cell(KdVec3::FromXYZ(c.x, 100.0, c.z));
    EXPECT_EQ(cell.i, c.i) << c.x << " " << c.z;
    EXPECT_EQ(cell.j, c.j) << c.x << " " << c.z;
  }
  EXPECT_EQ(water.CellAtPosition(KdVec3::FromXYZ(0.3 * e, 0.0, 0.5 * n)).vertexCount, 3);
  const char* outside = "WaterData::Pos_to_Cell: position outside theatre";
  for (const KdVec3& p :
       {KdVec3::FromXYZ(e + 1.0, 0, 0), KdVec3::FromXYZ(0, 0, 0.5 * n + 1.0), KdVec3::FromXYZ(-1.0, 0, 0),
        KdVec3::FromXYZ(0, 0, -1.0), KdVec3::FromXYZ(std::nan(""), 0, 0)})
    EXPECT_EQ(FatalOf([&] { water.Pos_to_Cell(p); }), outside);
  EXPECT_EQ(FatalOf([&] { water.GetCell(5, 0); }), "WaterData::GetCell: cell outside theatre");
  EXPECT_EQ(FatalOf([&] { water.GetCell(0, -1); }), "WaterData::GetCell: cell outside theatre");
  WaterData uninitialised;
  EXPECT_EQ(FatalOf([&] { uninitialised.Pos_to_Cell(KdVec3{}); }), outside);
}

TEST_F(WaterDataTest, TheTypeIsOneOfTwoIgnoringCase) {
  for (const char* type : {"hyp", "HyL"}) {
    WaterData water;
    EXPECT_EQ(FatalOf([&] { water.Init(type, FixtureFolder().c_str(), "ved3hyp"); }), "") << type;
  }
  for (const char* type : {"hyx", "", "hypp"}) {
    WaterData water;
    EXPECT_EQ(FatalOf([&] { water.Init(type, FixtureFolder().c_str(), "ved3hyp"); }),
              std::string("WaterData: invalid water type '") + type + "'");
  }
}

TEST_F(WaterDataTest, LooseFilesComeBeforeTheArchiveAndCellsAreReadOnce) {
  const std::string folder = CopyFixture();
  // A loose header with a wider theatre and a loose, empty cell in place of the archived one.
  std::vector<uint8_t> header(40, 0);
  const double bounds[5] = {0.0, 0.0, 2.0, 0.5, 0.25};
  std::memcpy(header.data(), bounds, 40);
  WriteBytes(folder + "cells.idx", header);
  std::vector<uint8_t> cell(12, 0);
  WriteBytes(folder + "hyp00001x00002.cel", cell);

  WaterData water;
  water.Init("hyp", folder.c_str(), "ved3hyp");
  EXPECT_EQ(water.Nx(), 9);
  const WaterCell& first = water.GetCell(1, 2);
  ASSERT_NE(first.data, nullptr);
  EXPECT_EQ(first.vertexCount, 0);
  // Gone from the folder and the archive: the cell already read stays as it was.
  std::filesystem::remove(folder + "hyp00001x00002.cel");
  std::filesystem::remove(folder + "ved3hyp.zip");
  const WaterCell& again = water.GetCell(1, 2);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.data, first.data);
  EXPECT_EQ(again.size, 12);
}

TEST_F(WaterDataTest, AnUnsortedIndexHidesSomeMembers) {
  // Entries in the order HYP00003, cells.idx, hyp00001: the bisection still finds the middle and
  // the last entry, but never the first.
  const std::string folder = CopyFixture([](std::vector<uint8_t>& zx, std::vector<uint8_t>&) {
    const std::vector<uint8_t> copy = zx;
    zx.assign(copy.begin(), copy.begin() + kEntry0);
    for (size_t from : {kEntry2, kEntry0, kEntry1})
      zx.insert(zx.end(), copy.begin() + from, copy.begin() + from + 304);
  });
  WaterData water;
  water.Init("hyp", folder.c_str(), "ved3hyp");
  EXPECT_EQ(water.GetCell(1, 2).vertexCount, 3);
  EXPECT_EQ(water.GetCell(3, 0).data, nullptr);
}

TEST_F(WaterDataTest, DamagedFilesAreRefusedWithTheirReports) {
  using Change = std::function<void(std::vector<uint8_t>&, std::vector<uint8_t>&)>;
  struct Case {
    const char* name;
    Change change;
    const char* report;  // "%s" stands for the scratch terrains folder
    bool atCell;         // the fault shows when cell (1, 2) is read, not at Init
  };
  const std::vector<Case> cases = {
      {"magic", [](auto& zx, auto&) { zx[0] = 5; }, "WaterData: FEED0004 error on zx file", false},
      {"short index", [](auto& zx, auto&) { zx.resize(6); }, "WaterData: damaged zx file '%sved3hyp.zx'",
       false},
      {"count past the end", [](auto& zx, auto&) { Put32(zx, 8, 4); },
       "WaterData: damaged zx file '%sved3hyp.zx'", false},
      {"negative count", [](auto& zx, auto&) { Put32(zx, 8, -1); },
       "WaterData: damaged zx file '%sved3hyp.zx'", false},
      {"name length", [](auto& zx, auto&) { Put32(zx, kEntry1 + 298, 265); },
       "WaterData: damaged zx file '%sved3hyp.zx'", false},
      {"negative offset", [](auto& zx, auto&) { Put32(zx, kEntry0 + 264, -4); },
       "WaterData: can't seek file '%sved3hyp.zip'", false},
      {"range past the archive", [](auto& zx, auto&) { Put32(zx, kEntry1 + 294, 200); },
       "WaterData: can't read file '%sved3hyp.zip'", true},
      {"negative size", [](auto& zx, auto&) { Put32(zx, kEntry1 + 294, -1); },
       "WaterData: can't read file '%sved3hyp.zip'", true},
      {"cell one byte short", [](auto& zx, auto&) { Put32(zx, kEntry1 + 294, 113); },
       "WaterData: .cel size wrong", true},
      {"cell one byte long", [](auto& zx, auto&) { Put32(zx, kEntry1 + 294, 115); },
       "WaterData: .cel size wrong", true},
      {"negative vertex count",
       [](auto&, auto& zip) {
         Put16(zip, 56 + 8, -3);
         Put16(zip, 56 + 10, 33);  // 12 - 3 * 32 + 33 * 6 = 114, the member's size
       },
       "WaterData: .cel size wrong", true},
      {"triangle corner", [](auto&, auto& zip) { Put16(zip, 56 + 108 + 2, 3); },
       "WaterData: .cel triangle index out of range", true},
      {"header size", [](auto& zx, auto&) { Put32(zx, kEntry0 + 294, 39); },
       "WaterData: 'cells.idx' size wrong", false},
      {"zero cell size", [](auto&, auto& zip) { std::memset(zip.data() + 16 + 32, 0, 8); },
       "WaterData: 'cells.idx' bounds wrong", false},
      {"reversed bounds", [](auto&, auto& zip) { zip[16 + 16 + 7] = 0xBF; },
       "WaterData: 'cells.idx' bounds wrong", false},
      {"no header", [](auto& zx, auto&) { zx[kEntry0] = 'd'; }, "WaterData: 'cells.idx' not found", false},
      {"empty archive", [](auto&, auto& zip) { zip.clear(); }, "WaterData: empty file '%sved3hyp.zip'",
       false},
  };
  for (const Case& c : cases) {
    const std::string folder = CopyFixture(c.change);
    std::string report = c.report;
    if (const size_t at = report.find("%s"); at != std::string::npos) report.replace(at, 2, folder);
    WaterData water;
    const std::string atInit = FatalOf([&] { water.Init("hyp", folder.c_str(), "ved3hyp"); });
    if (!c.atCell) {
      EXPECT_EQ(atInit, report) << c.name;
      continue;
    }
    ASSERT_EQ(atInit, "") << c.name;
    EXPECT_EQ(FatalOf([&] { water.GetCell(1, 2); }), report) << c.name;
  }
}

TEST_F(WaterDataTest, WithoutTheIndexTheFirstArchivedMemberIsFatal) {
  const std::string folder = CopyFixture();
  std::filesystem::remove(folder + "ved3hyp.zx");
  std::vector<uint8_t> header(40, 0);
  const double bounds[5] = {0.0, 0.0, 1.0, 0.5, 0.25};
  std::memcpy(header.data(), bounds, 40);
  WriteBytes(folder + "cells.idx", header);
  WaterData water;
  water.Init("hyp", folder.c_str(), "ved3hyp");
  // Cell (4, 2) is in no archive either; the missing index is still the report.
  EXPECT_EQ(FatalOf([&] { water.GetCell(4, 2); }), "WaterData: can't access file '" + folder + "ved3hyp.zx'");
  std::ofstream(folder + "ved3hyp.zx", std::ios::binary).flush();
  WaterData again;
  again.Init("hyp", folder.c_str(), "ved3hyp");
  EXPECT_EQ(FatalOf([&] { again.GetCell(4, 2); }), "WaterData: empty file '" + folder + "ved3hyp.zx'");
}

TEST_F(WaterDataTest, TheSampleArchiveReadsBackCellByCellAndIsTheBundledOne) {
  const WaterArchiveFiles files = WriteWaterArchive(SampleWaterMembers());
  const std::string folder = (Folder() / "terrains").string() + "/";
  std::filesystem::create_directories(folder);
  WriteBytes(folder + "ved3hyp.zx", files.index);
  WriteBytes(folder + "ved3hyp.zip", files.archive);
  WaterData water;
  water.Init("hyp", folder.c_str(), "ved3hyp");
  EXPECT_EQ(water.Nx(), 15);
  EXPECT_EQ(water.Nz(), 10);
  int present = 0;
  int triangles = 0;
  for (int j = 0; j < water.Nz(); ++j) {
    for (int i = 0; i < water.Nx(); ++i) {
      const WaterCell& cell = water.GetCell(i, j);
      if (!cell.data) continue;
      ++present;
      triangles += cell.triangleCount;
      // Every vertex lies in its own cell.
      for (int k = 0; k < cell.vertexCount; ++k) {
        const double east = cell.VertexEast(k) + (water.Bounds().west + water.Bounds().east) / 2;
        const double north = cell.VertexNorth(k) + (water.Bounds().south + water.Bounds().north) / 2;
        EXPECT_NEAR(east, (i + 0.5) * 0.25, 0.1251) << i << "," << j;
        EXPECT_NEAR(north, (j + 0.5) * 0.25, 0.1251) << i << "," << j;
      }
    }
  }
  EXPECT_EQ(present, 7);
  EXPECT_EQ(triangles, 3 * 2 + 3 * 1 + 6);
  // The archive is a stored zip: its end record names a central directory of eight members.
  const std::vector<uint8_t>& zip = files.archive;
  ASSERT_GE(zip.size(), 22u);
  const size_t end = zip.size() - 22;
  EXPECT_EQ(zip[end], 'P');
  EXPECT_EQ(zip[end + 1], 'K');
  EXPECT_EQ(zip[end + 10], 8);  // the header and seven cells
  // Bundled files are the tool's output (regenerate with vrt-watermake data/host).
  const std::string bundled = std::string(DRAV_SOURCE_DIR) + "/data/host/terrains/";
  EXPECT_EQ(ReadBytes(bundled + "ved3hyp.zx"), files.index);
  EXPECT_EQ(ReadBytes(bundled + "ved3hyp.zip"), files.archive);
}

}  // namespace
