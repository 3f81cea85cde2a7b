// Gradient noise against figures worked out apart from the library (the reference algorithm over a
// fixed draw sequence), its zeros at whole numbers, the printouts' shapes and ranges, and one seed
// giving one printout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DevTestsSupport.h"
#include "simlib/core/GradientNoise.h"
#include "simlib/program/devtests/DevTests.h"
#include "simlib/worldobjects/WorldServices.h"

namespace {

// The C library's textbook generator from seed 12345: the draws behind the worked figures.
std::function<int32_t()> TextbookDraws() {
  // The state is shared because std::function copies its lambda; copies then continue one sequence
  // instead of each restarting it. The 32-bit wrap does no harm, as only the low 31 bits are kept.
  auto state = std::make_shared<uint32_t>(12345);
  return [state] {
    *state = (*state * 1103515245u + 12345u) & 0x7fffffffu;
    // The upper 15 of the 31 bits give draws from 0 to 32767; the first is 1406932606 >> 16 =
    // 21468.
    return static_cast<int32_t>(*state >> 16);
  };
}

TEST(GradientNoiseField, MatchesTheReferenceAlgorithm) {
  GradientNoiseField field;
  // The worked figures hold only for this draw sequence taken in this order, so the test fills a
  // field of its own and leaves the shared tables alone.
  field.Fill(TextbookDraws());
  struct One {
    double x, expected;
  };
  for (const One& c : {One{0.5, 0.3525390625}, One{1.25, -0.189422607421875}, One{-3.7, 0.09056249999998525},
                       One{100.3, 0.29111250000012534}})
    EXPECT_NEAR(field.Noise1(c.x), c.expected, 1e-12) << c.x;
  struct Three {
    KdVec3 v;
    double expected;
  };
  for (const Three& c :
       {Three{{0.5, 0.5, 0.5, 0}, -0.24933559999421848}, Three{{1.25, -2.5, 3.75, 0}, 0.13304518888391037},
        Three{{-7.1, 0.3, 12.9, 0}, 0.11307936903626753}})
    EXPECT_NEAR(field.Noise3(c.v), c.expected, 1e-12) << c.v.x;
}

class NoiseTest : public vrt::test::DevTestsFixture {
 protected:
  void SetUp() override {
    DevTestsFixture::SetUp();
    // The seed comes before the request, so that the tables are built from known draws.
    TheLcgRand().Seed(7);
    RequestGradientNoiseTables();
  }
};

TEST_F(NoiseTest, NoiseIsZeroAtWholeNumbers) {
  // Gradient noise weights each gradient by the distance to its grid point, which is zero here, so
  // the comparison can be exact whatever the seed.
  for (double x : {0.0, 1.0, -1.0, 17.0, -4096.0, 255.0, 256.0, 100000.0})
    EXPECT_EQ(GradientNoise1(x), 0.0) << x;
  for (const KdVec3& v : {KdVec3{0, 0, 0, 0}, KdVec3{3, -8, 255, 0}, KdVec3{-1000, 42, 7, 0}})
    EXPECT_EQ(GradientNoise3(v), 0.0) << v.x;
  // Rules out a noise that is zero everywhere, which would pass the checks above.
  EXPECT_NE(GradientNoise1(0.5), 0.0);
}

TEST_F(NoiseTest, OneSeedGivesOnePrintout) {
  Noise1Test();
  const std::vector<std::string> first = Entries();
  ASSERT_EQ(first.size(), 1000u);
  EXPECT_EQ(first[0], "\t0.000000\t0.000000\t0.000000\t0.000000");
  // Steps of 0.0625: 999 * 0.0625 = 62.4375.
  EXPECT_EQ(Fields(first[999])[1], "62.437500");

  // A repeat needs all three steps: an empty log so that only the new lines are compared, the
  // seed, and fresh tables.
  std::filesystem::resize_file(LogPath(), 0);
  TheLcgRand().Seed(7);
  RequestGradientNoiseTables();
  Noise1Test();
  EXPECT_EQ(Entries(), first);

  std::filesystem::resize_file(LogPath(), 0);
  TheLcgRand().Seed(8);
  RequestGradientNoiseTables();
  Noise1Test();
  EXPECT_NE(Entries(), first);
}

TEST_F(NoiseTest, ShapedNoiseStaysInRangeAndItsTableComesLast) {
  ShapedNoiseTest();
  const std::vector<std::string> e = Entries();
  // Five minimum and maximum pairs, then the table as one entry.
  ASSERT_EQ(e.size(), 11u);
  std::stringstream table(e[10]);
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(table, line);)
    if (!line.empty()) rows.push_back(Fields(line));
  ASSERT_EQ(rows.size(), 3000u);
  // Row i starts with (i + 1) * sqrt(10). Table rows have no leading tab, so their values count
  // from field 0.
  EXPECT_NEAR(Number(rows[0][0]), std::sqrt(10.0), 1e-6);
  EXPECT_NEAR(Number(rows[1][0]), 2.0 * std::sqrt(10.0), 1e-6);
  // Start values outside -1 to 1, so the first row replaces both.
  double gMin = 9, gMax = -9;
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 6u);
    EXPECT_LE(std::fabs(Number(r[2])), 1.0);
    const double g = Number(r[3]);
    EXPECT_LE(std::fabs(g), 1.0);
    gMin = std::fmin(gMin, g);
    gMax = std::fmax(gMax, g);
    // The shaped value and the fine noise add up.
    EXPECT_NEAR(Number(r[5]), g + Number(r[4]), 2e-6);
  }
  // Minimum and maximum of a, c, g, h and m, in that order.
  for (int i = 0; i < 10; i += 2) EXPECT_LE(Number(Fields(e[i])[1]), Number(Fields(e[i + 1])[1])) << i;
  // The shaped value g is the third pair, entries 4 and 5, and must match the extremes found in
  // the table.
  EXPECT_NEAR(Number(Fields(e[4])[1]), gMin, 1e-6);
  EXPECT_NEAR(Number(Fields(e[5])[1]), gMax, 1e-6);
}

TEST_F(NoiseTest, ShapingChannelsAlongAStraightFlight) {
  ShapingNoiseTest();
  const std::vector<std::string> e = Entries();
  // One line per step, six minimum and maximum pairs, then the table.
  ASSERT_EQ(e.size(), 19999u + 12u + 1u);
  EXPECT_EQ(Fields(e[0])[1], "0.000000");
  // The step is 0.0625 again: 19998 * 0.0625 = 1249.875.
  EXPECT_EQ(Fields(e[19998])[1], "1249.875000");
  // Samples every 97th line, 207 in all.
  for (int i = 0; i < 19999; i += 97) {
    const std::vector<std::string> f = Fields(e[i]);
    ASSERT_EQ(f.size(), 5u);
    EXPECT_LE(std::fabs(Number(f[2])), 2.0);
    EXPECT_LE(std::fabs(Number(f[3])), 1.0);
  }
  for (int i = 19999; i < 19999 + 12; i += 2)
    EXPECT_LE(Number(Fields(e[i])[1]), Number(Fields(e[i + 1])[1])) << i;
  // The shaped gust is within its four-metre scale plus the fine part.
  EXPECT_GE(Number(Fields(e[19999 + 10])[1]), -5.0);
  // The last of the six pairs, entries 20009 and 20010, belongs to the gust.
  EXPECT_LE(Number(Fields(e[19999 + 11])[1]), 5.0);
  std::stringstream table(e.back());
  int rows = 0;
  for (std::string line; std::getline(table, line);) rows += !line.empty();
  EXPECT_EQ(rows, 10000);
}

}  // namespace
