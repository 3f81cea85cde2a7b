// The formation and attitude printouts: the sides of a layout from the sample formations, the
// suite's columns, the elevation and azimuth conversions against worked figures, and the map of
// angle classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DevTestsSupport.h"
#include "simlib/program/devtests/DevTests.h"
#include "support/CommaLocale.h"

namespace {

// Runs the formation and angle printouts and checks them through the mission log, read back as
// entries and split at tabs. Each value line starts with a tab, so field 0 is empty and the first
// value is field 1. The log grows through a test: a check either counts entries from the start,
// takes the last one, or empties the file between two runs.
class GeometryTest : public vrt::test::DevTestsFixture {
 protected:
  // Only the speed is given, with no percentage, so field 9 of the printed line reads
  // MISSING_VALUE and field 10 repeats 43.7.
  static FormationCase Case(const char* layout, double scale, bool mirror) {
    FormationCase c;
    c.aircraft = "SE5_Sqd";
    c.layout = layout;
    c.count = 4;
    c.scale = scale;
    c.mirror = mirror;
    c.alt_met = 2460;
    c.speed_mps = 43.7;
    return c;
  }
};

TEST_F(GeometryTest, FormationSidesComeFromTheLayoutAndSwapWhenMirrored) {
  // Fingertip: four slots at 0, -60, 60 and 120 m right of the leader.
  const double radius = FormationExtentTest(Case("fingertip", 0.5, false));
  FormationExtentTest(Case("fingertip", 0.5, true));
  // Trail: every slot behind the leader.
  FormationExtentTest(Case("trail", 1.0, false));
  FormationExtentTest(Case("trail", 1.0, true));
  const std::vector<std::string> e = Entries();
  ASSERT_EQ(e.size(), 4u);
  const std::vector<std::string> plain = Fields(e[0]), mirrored = Fields(e[1]);
  ASSERT_EQ(plain.size(), 14u);
  EXPECT_EQ(plain[1], "SE5_Sqd");
  EXPECT_EQ(plain[2], "fingertip");
  EXPECT_EQ(plain[3], "4");
  EXPECT_EQ(plain[4], "0.500000");
  EXPECT_EQ(plain[5], "0");
  // Scale 0.5 halves the outermost offsets: 120 m on the right becomes 60, and 60 m on the left
  // becomes 30.
  EXPECT_EQ(plain[6], "60.000000");
  EXPECT_EQ(plain[7], "30.000000");
  EXPECT_EQ(plain[9], "MISSING_VALUE");
  EXPECT_EQ(plain[10], "43.700000");
  // The returned radius is also printed, to six decimals, which sets the tolerance.
  EXPECT_NEAR(Number(plain[12]), radius, 1e-6);
  EXPECT_EQ(mirrored[5], "1");
  EXPECT_EQ(mirrored[6], plain[7]);
  EXPECT_EQ(mirrored[7], plain[6]);
  EXPECT_EQ(Fields(e[2])[6], "0.000000");
  EXPECT_EQ(Fields(e[2])[7], "0.000000");
  // Compared as text, so a mirrored zero printed as "-0.000000" would fail.
  EXPECT_EQ(Fields(e[3])[6], "0.000000");
}

TEST_F(GeometryTest, SuiteWritesFiveFixedCasesThenTheSpeedGrid) {
  FormationExtentSuite("SE5_Sqd");
  const std::vector<std::string> e = Entries();
  // Five fixed cases plus 6 altitudes times 21 percentages make 131.
  ASSERT_EQ(e.size(), 131u);
  // The fifth speed is 95 percent of the others: 43.7 * 0.95 = 41.515.
  const char* speeds[5] = {"43.700000", "43.700000", "43.700000", "43.700000", "41.515000"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Fields(e[i])[9], "MISSING_VALUE") << i;
    EXPECT_EQ(Fields(e[i])[10], speeds[i]) << i;
  }
  EXPECT_EQ(Fields(e[2])[2], "diamond");
  EXPECT_EQ(Fields(e[3])[4], "0.400000");
  // Altitude 0, 1000, ..., 5000 outside, percent 0, 5, ..., 100 inside; the speed rises with the
  // percentage.
  for (int k = 0; k < 126; ++k) {
    // Integer division picks the altitude and the remainder the percentage: k = 22 is altitude
    // 1000 at 5 percent.
    const std::vector<std::string> f = Fields(e[5 + k]);
    EXPECT_DOUBLE_EQ(Number(f[8]), 1000.0 * (k / 21)) << k;
    EXPECT_DOUBLE_EQ(Number(f[9]), 5.0 * (k % 21)) << k;
    EXPECT_NE(f[10], "MISSING_VALUE");
    // The first line of an altitude is skipped, since the entry before it belongs to the previous
    // altitude at 100 percent.
    if (k % 21 > 0) {
      EXPECT_GT(Number(f[10]), Number(Fields(e[4 + k])[10])) << k;
    }
  }
}

TEST_F(GeometryTest, LevelAttitudeConvertsWithoutChange) {
  struct Case {
    double elevation, azimuth, wrapped;
  };
  // The last case shows the wrap into -180 to 180: 200 - 360 = -160.
  for (const Case& c : {Case{-10, 0, 0}, Case{25, 30, 30}, Case{5, -120, -120}, Case{0, 200, -160}}) {
    double e = 1, a = 1;
    EleAziTest(0, 0, 0, c.elevation, c.azimuth, e, a);
    const std::vector<std::string> f = Fields(Entries().back());
    ASSERT_EQ(f.size(), 19u);
    EXPECT_EQ(f[1], "EleAziTest");
    EXPECT_EQ(f[7], "FromWorld");
    // "FromWorld" gives the elevation with its sign turned, 25 as -25, and "ToWorld" turns it
    // back.
    EXPECT_NEAR(Number(f[8]), -c.elevation, 1e-6);
    EXPECT_NEAR(Number(f[9]), c.wrapped, 1e-6);
    EXPECT_EQ(f[10], "ToWorld");
    EXPECT_NEAR(Number(f[11]), c.elevation, 1e-6);
    EXPECT_NEAR(Number(f[12]), c.wrapped, 1e-6);
    EXPECT_EQ(f[13], "FromWorldEx");
    EXPECT_EQ(f[16], "ToWorld");
    EXPECT_NEAR(Number(f[17]), c.elevation, 1e-6);
    EXPECT_NEAR(Number(f[18]), c.wrapped, 1e-6);
    // The two output arguments carry the "FromWorldEx" pair, fields 14 and 15.
    EXPECT_NEAR(e, Number(f[14]), 1e-6);
    EXPECT_NEAR(a, Number(f[15]), 1e-6);
  }
}

TEST_F(GeometryTest, AHeadingTurnsTheAzimuthAndEveryAttitudeConvertsBack) {
  double e = 0, a = 0;
  EleAziTest(0, 0, 10, 0, 30, e, a);
  // The heading of 10 is taken off the azimuth: 30 - 10 = 20.
  EXPECT_NEAR(a, 20.0, 1e-9);
  EXPECT_NEAR(e, 0.0, 1e-9);
  // With all three attitude angles non-zero, the check is the round trip: "ToWorld" must return
  // the elevation and azimuth put in.
  EleAziTest(8.127683, 22.0761, -122.363013, 45.62, 81.45, e, a);
  const std::vector<std::string> f = Fields(Entries().back());
  EXPECT_NEAR(Number(f[11]), 45.62, 1e-5);
  EXPECT_NEAR(Number(f[12]), 81.45, 1e-5);
}

TEST_F(GeometryTest, NumbersKeepTheirPointUnderACommaLocale) {
  if (!MakeCommaLocaleAvailable()) GTEST_SKIP() << "no comma-decimal locale";
  // Copied into a string because a later setlocale call may overwrite the text the returned
  // pointer refers to.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, kCommaLocale);
  double e = 0, a = 0;
  EleAziTest(0, 0, 0, -2.5, 30, e, a);
  EleAziTable(0, 0);
  // The old locale must return before other tests run: Number uses strtod, which under a decimal
  // comma would stop at the point and read "2.5" as 2.
  std::setlocale(LC_NUMERIC, before.c_str());
  const std::vector<std::string> entries = Entries();
  EXPECT_EQ(Fields(entries[0])[5], "-2.500000");
  // The comma here separates elevation from azimuth; with decimal commas the cell would read
  // "2,5,0,0".
  EXPECT_NE(entries.back().find("\t-2.5\t2.5,0.0"), std::string::npos) << entries.back();
}

TEST_F(GeometryTest, FixedSetsWriteTheirLinesInGroups) {
  EleAziTestSet();
  std::vector<std::string> e = Entries();
  ASSERT_EQ(e.size(), 18u);
  // Empty entries close the groups: four groups of three lines, then a single line at 16.
  for (int i : {3, 7, 11, 15, 17}) EXPECT_EQ(e[i], "") << i;
  EXPECT_EQ(Fields(e[4])[3], "10.000000");
  EXPECT_EQ(Fields(e[16])[2], "8.127683");
  std::filesystem::resize_file(LogPath(), 0);
  EleAziBankTests();
  e = Entries();
  ASSERT_EQ(e.size(), 12u);
  // Four lines share each value: 15 for entries 0 to 3, then 30, then 45.
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(Number(Fields(e[i])[3]), 15.0 * (1 + i / 4)) << i;
}

TEST_F(GeometryTest, TableFollowsItsFiftyTestLines) {
  EleAziTable(0, 30);
  const std::vector<std::string> e = Entries();
  // Five elevations times ten azimuths give 50 test lines; the whole table is one further entry
  // with line breaks inside.
  ASSERT_EQ(e.size(), 51u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Fields(e[i])[1], "EleAziTest");
  std::stringstream table(e[50]);
  std::vector<std::string> lines;
  for (std::string line; std::getline(table, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "\t0,30");
  EXPECT_EQ(lines[3], "\t\t0\t10\t20\t30\t40\t50\t60\t70\t80\t90");
  const char* elevations[5] = {"-5.0", "-2.5", "0.0", "2.5", "5.0"};
  for (int r = 0; r < 5; ++r) {
    const std::vector<std::string> f = Fields(lines[4 + r]);
    ASSERT_EQ(f.size(), 12u) << r;
    EXPECT_EQ(f[1], elevations[r]);
    for (int c = 2; c < 12; ++c) EXPECT_NE(f[c].find(','), std::string::npos);
  }
  // The cell of elevation -5 and azimuth 0 holds that test line's "FromWorldEx" pair.
  char cell[64];
  // The table prints one decimal where the test line prints six, so the pair is formatted again
  // before comparing.
  std::snprintf(cell, sizeof cell, "%.1f,%.1f", Number(Fields(e[0])[14]), Number(Fields(e[0])[15]));
  EXPECT_EQ(Fields(lines[4])[2], cell);
}

TEST_F(GeometryTest, AngleClassesByRowAndColumn) {
  AngleClassMap();
  const std::vector<std::string> e = Entries();
  ASSERT_EQ(e.size(), 37u);
  for (int row = 0; row < 37; ++row) {
    const std::vector<std::string> f = Fields(e[row]);
    ASSERT_EQ(f.size(), 39u);
    const int p = -90 + 5 * row;
    EXPECT_DOUBLE_EQ(Number(f[1]), p);
    for (int col = 0; col < 37; ++col) {
      const int q = -90 + 5 * col;
      const std::string& code = f[2 + col];
      // "___" marks a pair without a class. It fills the rows at 90 and -90, never appears within
      // 15 degrees of row zero, and at exactly 15 appears only in column zero.
      if (p == 90 || p == -90) {
        EXPECT_EQ(code, "___") << p << " " << q;
      }
      if (std::abs(p) < 15) {
        EXPECT_NE(code, "___") << p << " " << q;
      }
      if (std::abs(p) == 15) {
        EXPECT_EQ(code == "___", q == 0) << p << " " << q;
      }
    }
  }
  struct Case {
    int p, q;
    const char* code;
  };
  // An angle maps to its index by (angle + 90) / 5, plus 2 fields for the leading tab and the row
  // label: p = 20, q = 40 is row 22, field 28.
  for (const Case& c : {Case{0, 0, "I_G"}, Case{10, -70, "I_G"}, Case{-10, 75, "P_G"}, Case{20, 40, "INT"},
                        Case{30, 40, "___"}, Case{30, 80, "PUR"}, Case{-20, -80, "PUR"}, Case{40, 85, "___"}})
    EXPECT_EQ(Fields(e[(c.p + 90) / 5])[2 + (c.q + 90) / 5], c.code) << c.p << " " << c.q;
}

}  // namespace
