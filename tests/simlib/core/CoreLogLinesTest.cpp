// Utility routines that report through the mission log.

#include <gtest/gtest.h>

#include <fstream>

#include "simlib/core/Bicubic.h"
#include "simlib/core/KdPathParts.h"
#include "simlib/core/LogTestFixture.h"

using namespace vrt;

namespace {

using CoreLogLines = LogFixture;

// The plain file called blocker stands where a folder is needed, so the first folder that cannot
// be made is blocker itself, not sub below it. Exactly one line is expected, which means the
// routine gives up at the first failure instead of trying the deeper folder too.
TEST_F(CoreLogLines, MakeFolderPathLogsTheFolderItCannotCreate) {
  std::ofstream(Folder() / "blocker") << "a file, not a folder";
  std::string path = Folder().string() + "\\blocker\\sub\\x.log";
  KdPathParts parts{KdString(path.c_str())};
  EXPECT_FALSE(parts.MakeFolderPath());
  std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  // Folder(1) leaves out the last folder, sub, so the text ends in blocker and a back-slash, the
  // path the log must name.
  std::string folder = parts.Folder(1).CStr();
  std::string expected = "2018/11/11 11:00:00 ERROR CreateDirectory(" + folder + ") failed. error ";
  // rfind with position 0 tests for a prefix, so the system's error number after it may vary.
  EXPECT_EQ(lines[0].rfind(expected, 0), 0u) << lines[0];
}

TEST_F(CoreLogLines, BuildBicubicTablesAdjustsFirstColumnsAndLogsFourTables) {
  KdArray<double> r, C;
  for (double v : {0.0, 1.0, 2.0}) {
    r.Append(v);
    C.Append(v);
  }
  Array2D<double> y(3, 3);
  // Row 0 rises then stays flat (dC[0][2] = 0); row 1 rises ever less steeply
  // (0 < dC[1][2] < dC[1][1]); row 2 rises ever more steeply (left as it is).
  const double values[3][3] = {{0, 4, 4}, {0, 4, 6}, {0, 1, 4}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) y.At(i, j) = values[i][j];
  Array2D<double> dC, dR, dRC;
  BuildBicubicTables("elevator", r, C, y, dC, dR, dRC);
  // Before the adjustment the middle slope of row 0 would be (4 - 0) / 2 = 2.
  EXPECT_DOUBLE_EQ(dC.At(0, 1), 0);  // c2 = 0
  EXPECT_DOUBLE_EQ(dC.At(0, 0), 8);
  EXPECT_DOUBLE_EQ(dC.At(1, 1), 2);  // takes c2
  // In both adjusted rows the first slope is 8, twice the first step of 4. Row 2 keeps its plain
  // first step, 1 - 0 = 1.
  EXPECT_DOUBLE_EQ(dC.At(1, 0), 8);
  EXPECT_DOUBLE_EQ(dC.At(2, 1), 2);  // unchanged
  EXPECT_DOUBLE_EQ(dC.At(2, 0), 1);
  std::vector<std::string> titles;
  for (const std::string& line : LogLines()) {
    size_t at = line.find("\televator");
    // The tab and the eight letters of elevator make 9 characters, so what is left is the tab and
    // the table's own title.
    if (at != std::string::npos) titles.push_back(line.substr(at + 9));
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"\tz", "\tdx", "\tdy", "\tdxy"}));
}

// A table that is not square, or whose sides differ from its coordinate lists, would be read
// past its end: it is refused before anything is computed or logged.
TEST_F(CoreLogLines, TablesThatAreNotSquareAreFatal) {
  auto list = [](int n) {
    KdArray<double> a;
    for (int i = 0; i < n; ++i) a.Append(i);
    return a;
  };
  struct Case {
    int rows, columns, rCount, cCount;
    const char* message;
  } cases[] = {
      {3, 2, 3, 2, "BuildBicubicTables: table pitch is not square (3 x 2 values, lists of 3 and 2)"},
      {2, 3, 2, 3, "BuildBicubicTables: table pitch is not square (2 x 3 values, lists of 2 and 3)"},
      {3, 3, 2, 3, "BuildBicubicTables: table pitch is not square (3 x 3 values, lists of 2 and 3)"},
      {3, 3, 3, 4, "BuildBicubicTables: table pitch is not square (3 x 3 values, lists of 3 and 4)"},
  };
  for (const Case& c : cases) {
    Array2D<double> y(c.rows, c.columns), dC, dR, dRC;
    std::string message;
    try {
      BuildBicubicTables("pitch", list(c.rCount), list(c.cCount), y, dC, dR, dRC);
    } catch (const KdString& m) {
      message = m.CStr();
    }
    EXPECT_EQ(message, c.message);
    // The output table must still be unsized, which shows that the refusal comes before any output
    // is touched.
    EXPECT_TRUE(dC.IsEmpty());
  }
  std::string message;
  try {
    Array2DText("t", list(2), list(3), Array2D<double>(3, 2));
  } catch (const KdString& m) {
    message = m.CStr();
  }
  EXPECT_EQ(message, "Array2DText: table t is not square (3 x 2 values, lists of 2 and 3)");
  std::vector<std::string> lines = LogLines();
  // Four refusals in the loop and one from Array2DText, each logged once.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[4],
            "2018/11/11 11:00:00 EXCEPTION Array2DText: table t is not square (3 x 2 values, "
            "lists of 2 and 3)");
  // An empty table with two empty lists counts as square and gives just the two header lines.
  EXPECT_STREQ(Array2DText("e", list(0), list(0), Array2D<double>()).CStr(), "\te\n\t\n");
}

}  // namespace
