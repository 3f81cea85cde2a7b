// The flight-model and autopilot-data printouts of the sample fighter, whose climb gains in the
// host copy differ by band: line counts and columns, the published roll figures, the blend
// weights, and the bicubic table against the gains it interpolates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DevTestsSupport.h"
#include "simlib/program/devtests/DevTests.h"

namespace {

using vrt::test::SampleARG;
using vrt::test::SamplePRG;

class FlightModelChecksTest : public vrt::test::DevTestsFixture {
 protected:
  static KdArray<KdString> Names(std::initializer_list<const char*> names) {
    KdArray<KdString> list;
    for (const char* n : names) list.Append(n);
    return list;
  }
  // The entry that starts with the title line "\t" + title.
  std::string Table(const std::string& title) const {
    for (const std::string& e : Entries())
      if (e.rfind("\t" + title + "\n", 0) == 0) return e;
    return "";
  }
  static std::vector<std::vector<std::string>> Rows(const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    std::stringstream in(table);
    for (std::string line; std::getline(in, line);) rows.push_back(Fields(line));
    return rows;
  }
};

TEST_F(FlightModelChecksTest, RollRateTableEndsAtThePublishedRollSpeed) {
  RollRateTableList(Names({"SE5_Sqd", "BristolF2B_Sqd"}));
  const std::vector<std::string> e = Entries();
  ASSERT_EQ(e.size(), 2u * 62u);
  EXPECT_EQ(Fields(e[0]), (std::vector<std::string>{"", "SE5_Sqd", "0.000000", Fields(e[0])[3]}));
  EXPECT_EQ(Fields(e[60])[2], "300.000000");
  // The sample's .xfm Perf record: 90 degrees per second at 100 mph.
  const std::vector<std::string> last = Fields(e[61]);
  ASSERT_EQ(last.size(), 5u);
  EXPECT_EQ(last[2], "100.000000");
  EXPECT_EQ(last[4], "90.000000");
  // The estimate at the roll speed is the table's own at 100 mph.
  EXPECT_EQ(last[3], Fields(e[20])[3]);
  EXPECT_EQ(Fields(e[62])[1], "BristolF2B_Sqd");
}

TEST_F(FlightModelChecksTest, GainBlendWeightsSumToOneAndStayInTheGainsRange) {
  CosineInterpTest("SE5_Sqd");
  const std::vector<std::string> e = Entries();
  ASSERT_EQ(e.size(), 75u);
  double lowArg = 1e9, highArg = -1e9, lowPrg = 1e9, highPrg = -1e9;
  for (int a = 1; a <= 3; ++a) {
    for (int s = 1; s <= 3; ++s) {
      lowArg = std::min(lowArg, SampleARG(a, s));
      highArg = std::max(highArg, SampleARG(a, s));
      lowPrg = std::min(lowPrg, SamplePRG(a, s));
      highPrg = std::max(highPrg, SamplePRG(a, s));
    }
  }
  for (size_t i = 0; i < e.size(); ++i) {
    const std::vector<std::string> f = Fields(e[i]);
    ASSERT_EQ(f.size(), 12u) << e[i];
    EXPECT_EQ(f[1], "CosineInterp");
    EXPECT_DOUBLE_EQ(Number(f[2]), 50.0 * (i + 1));
    EXPECT_EQ(f[3], "27.550000");
    EXPECT_NEAR(Number(f[4]) + Number(f[5]) + Number(f[6]), 1.0, 2e-6) << e[i];
    EXPECT_NEAR(Number(f[7]) + Number(f[8]) + Number(f[9]), 1.0, 2e-6) << e[i];
    EXPECT_GE(Number(f[10]), lowArg - 1e-6);
    EXPECT_LE(Number(f[10]), highArg + 1e-6);
    EXPECT_GE(Number(f[11]), lowPrg - 1e-6);
    EXPECT_LE(Number(f[11]), highPrg + 1e-6);
  }
  // Low down only the low band weighs; higher up the blend moves towards the higher bands' gains.
  EXPECT_EQ(Fields(e[0])[6], "1.000000");
  EXPECT_LT(Number(Fields(e[74])[10]), Number(Fields(e[0])[10]));
}

TEST_F(FlightModelChecksTest, BicubicTablesReproduceTheGainsAtTheGridPoints) {
  struct Case {
    void (*run)(const KdString&);
    const char* label;
    double (*gain)(int, int);
  };
  for (const Case& c : {Case{BicubicArgTest, "arg", SampleARG}, Case{BicubicPrgTest, "prg", SamplePRG}}) {
    std::filesystem::resize_file(LogPath(), 0);
    c.run("SE5_Sqd");
    for (const char* d : {"z", "dx", "dy", "dxy"})
      EXPECT_FALSE(Table(std::string("SE5_Sqd\t") + d).empty()) << d;
    const std::vector<std::vector<std::string>> rows = Rows(Table(std::string("SE5_Sqd\t") + c.label));
    // Title, header, 33 rows of a leading tab, the row coordinate and 33 values.
    ASSERT_EQ(rows.size(), 35u) << c.label;
    ASSERT_EQ(rows[1].size(), 35u);
    EXPECT_EQ(rows[1][2], "0.000000");
    EXPECT_EQ(rows[1][34], "1.000000");
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        const std::vector<std::string>& row = rows[2 + 16 * i];
        EXPECT_DOUBLE_EQ(Number(row[1]), 0.5 * i);
        // Rows low, mid, high altitude; columns slow, mid, fast speed.
        EXPECT_NEAR(Number(row[2 + 16 * j]), c.gain(i + 1, j + 1), 1e-6) << c.label << " " << i << "," << j;
      }
    }
    // Between the grid points the patch stays near its corners.
    const double mid = Number(rows[2 + 8][2 + 8]);
    EXPECT_GT(mid, std::min(c.gain(1, 1), c.gain(2, 2)) - 0.05);
    EXPECT_LT(mid, std::max(c.gain(1, 1), c.gain(2, 2)) + 0.05);
  }
}

TEST_F(FlightModelChecksTest, SpeedEnvelopeListingHasElevenColumnsPerName) {
  SpeedEnvelopeListing(KdArray<KdString>{});
  EXPECT_TRUE(Entries().empty());
  SpeedEnvelopeListing(Names({"SE5_Sqd", "DFWC5_Sqd"}));
  const std::vector<std::string> e = Entries();
  ASSERT_EQ(e.size(), 2u);
  const std::vector<std::string> f = Fields(e[0]);
  ASSERT_EQ(f.size(), 12u);
  EXPECT_EQ(f[1], "SE5_Sqd");
  EXPECT_NEAR(Number(f[7]), 1.5 * Number(f[4]), 1e-5);
  EXPECT_EQ(f[8], f[4]);
  // A dive at full throttle is faster than with the engine idling, and a steeper one faster still.
  EXPECT_GT(Number(f[5]), Number(f[9]));
  EXPECT_GT(Number(f[6]), Number(f[5]));
  EXPECT_EQ(Fields(e[1])[1], "DFWC5_Sqd");
}

TEST_F(FlightModelChecksTest, AirDensityFollowsTheStandardAtmosphere) {
  AirDensityTest("SE5_Sqd");
  const std::vector<std::string> e = Entries();
  ASSERT_EQ(e.size(), 3u);
  // Standard atmosphere in slugs per cubic foot at sea level, 3000 ft and 10000 ft (printed to six
  // decimals).
  const double expected[3] = {0.0023769, 0.0021751, 0.0017556};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(Number(Fields(e[i])[1]), expected[i], expected[i] * 0.005) << i;
  // The test's own type is not in the sample host.
  EXPECT_EQ(FatalOf([] { AirDensityTest(); }), "GetFM(Morane_L_Sqd) type not found");
}

TEST_F(FlightModelChecksTest, ATypeWithoutAscentRecordsIsNamed) {
  FlightModel* fm = GetFM("DFWC5_Sqd");
  auto saved = fm->autopilotSettings->ascentRecords;
  fm->ClearAscentRecords();
  auto bound = fm->envelope;
  for (auto& row : fm->envelope.ascentRecs)
    for (auto*& r : row) r = nullptr;
  EXPECT_EQ(FatalOf([] { CosineInterpTest("DFWC5_Sqd"); }),
            "CosineInterpTest: 'DFWC5_Sqd' has no Ascent records");
  EXPECT_EQ(FatalOf([] { BicubicArgTest("DFWC5_Sqd"); }), "BicubicTest: 'DFWC5_Sqd' has no Ascent records");
  fm->autopilotSettings->ascentRecords = saved;
  fm->envelope = bound;
}

}  // namespace
