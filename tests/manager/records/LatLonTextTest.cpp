#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "manager/records/LatLonText.h"
#include "manager/records/MapDistance.h"

using namespace drav;

using namespace drav::records;

namespace {

struct ReadCase {
  const char* text;
  bool longitude;
  double degrees;
};

TEST(SimLatLonToDegrees, ReadsTheNotationWithSecondsAsDecimals) {
  const ReadCase cases[] = {
      {"N51*57'33.287", false, 51.95924638888889},
      {"E1*13'35.351", true, 1.226486388888889},
      {"W1*13'35.351", true, -1.226486388888889},
      {"N50*30'15", false, 50.50416666666667},
      {"N50*30'15.5", false, 50.504305555555554},
      {"N50*30'33.5", false, 50.5 + 33.5 / 3600.0},  // 33.5 seconds, not 33.005
      {"N50*30'33.05", false, 50.5 + 33.05 / 3600.0},
      {"N51*57'33.2871", false, 51.0 + 57.0 / 60.0 + 33.2871 / 3600.0},
      {"N43*30'00.0000", false, 43.5},
      {"N 43 * 030 '  0 ", false, 43.5},
      {"S48*0'0", false, 48.0},  // a latitude's letter is never read
      {"W48*0'0", false, 48.0},  // ... not even a west
      {"w0*30'0", true, 0.5},    // only an upper-case W makes a longitude west
      {"N50*59'60", false, 51.0},
      {"51*57'33.287", false, 1.0 + 57.0 / 60.0 + 33.287 / 3600.0},  // no letter: first digit dropped
  };
  for (const ReadCase& c : cases) {
    std::string text = c.text;
    EXPECT_NEAR(SimLatLonToDegrees(text, c.longitude), c.degrees, 1e-12) << c.text;
    EXPECT_EQ(text, c.text) << "a text without comma stays as it was";
  }
}

TEST(SimLatLonToDegrees, MendsADecimalCommaInTheCallersText) {
  std::string text = "N51*57'33,287";
  EXPECT_NEAR(SimLatLonToDegrees(text, false), 51.95924638888889, 1e-12);
  EXPECT_EQ(text, "N51*57'33.287");

  std::string bad = "N51*57'33,";  // mended even though the read then fails
  EXPECT_THROW(SimLatLonToDegrees(bad, false), LatLonTextError);
  EXPECT_EQ(bad, "N51*57'33.");
}

TEST(SimLatLonToDegrees, RefusesTextsThatAreNotPositions) {
  const char* bad[] = {
      "",                     // empty
      "N",                    // letter only
      "N51*57'33.287&quot;",  // the mission file's seconds sign left on
      "N51*57'33.287\"",      // a plain double quote
      "N51*57'",              // nothing after the minute sign
      "N51*57'33.",           // a point with no digits
      "N5157'33.287",         // no degree sign
      "N51*5733.287",         // no minute sign
      "N51'57*33",            // signs the wrong way round
      "N5x*57'33",            // letters for digits
      "N51*57'3a.5",          //
      "N51*57'33.2b7",        //
      "N40000*0'0",           // beyond 16 bits
      "N51.5*57'33",          // a point before the minute sign
  };
  for (const char* text : bad) {
    std::string t = text;
    EXPECT_THROW(SimLatLonToDegrees(t, true), LatLonTextError) << text;
  }
}

TEST(DegreesToSimText, WritesShortestSecondsWithoutCarry) {
  struct WriteCase {
    double degrees;
    bool longitude;
    const char* text;
  };
  const WriteCase cases[] = {
      {51.95924638888889, false, "N51*57'33.287"},
      {-1.226486388888889, true, "W1*13'35.351"},
      {1.226486388888889, true, "E1*13'35.351"},
      {-0.5, true, "W0*30'0"},
      {0.0, true, "E0*0'0"},
      {2.3522, true, "E2*21'7.92"},
      {-0.1278, true, "W0*7'40.08"},
      {50.25, false, "N50*15'0"},
      {48.8566, false, "N48*51'23.76"},
      {50.0 + 59.0 / 60.0 + 59.99996 / 3600.0, false, "N50*59'60"},
  };
  for (const WriteCase& c : cases)
    EXPECT_EQ(c.longitude ? DegreesToSimLon(c.degrees) : DegreesToSimLat(c.degrees), c.text) << c.degrees;
}

TEST(DegreesToSimText, RefusesValuesItCannotWriteWithAnEmptyText) {
  const double refused[] = {NAN, -NAN, INFINITY, -INFINITY, 32768.0, -32768.0, 1e19, -9.3e18, 1e300, DBL_MAX};
  for (double v : refused) {
    EXPECT_EQ(DegreesToSimLat(v), "") << v;
    EXPECT_EQ(DegreesToSimLon(v), "") << v;
  }
  // The widest values the reader takes back are still written, and read back.
  std::string edge = DegreesToSimLon(-32767.5);
  EXPECT_EQ(edge, "W32767*30'0");
  EXPECT_EQ(SimLatLonToDegrees(edge, true), -32767.5);
  edge = DegreesToSimLat(32767.25);
  EXPECT_EQ(edge, "N32767*15'0");
  EXPECT_EQ(SimLatLonToDegrees(edge, false), 32767.25);
  std::string empty = DegreesToSimLat(NAN);
  EXPECT_THROW(SimLatLonToDegrees(empty, false), LatLonTextError);
}

TEST(DegreesToSimText, RoundTripsWithinAFractionOfASecond) {
  for (double v = -3.0; v < 3.0; v += 0.0137) {
    std::string lon = DegreesToSimLon(v);
    EXPECT_NEAR(SimLatLonToDegrees(lon, true), v, 1.5e-8) << lon;
    std::string lat = DegreesToSimLat(50.0 + v);
    EXPECT_NEAR(SimLatLonToDegrees(lat, false), 50.0 + v, 1.5e-8) << lat;
  }
}

TEST(MapDistance, MeasuresMinutesOnAFlatGrid) {
  struct DistanceCase {
    const char *lat1, *lon1, *lat2, *lon2;
    double miles;
  };
  const DistanceCase cases[] = {
      {"N50*0'0", "E2*0'0", "N50*0'0", "E2*0'0", 0.0},
      {"N50*0'0", "E2*0'0", "N50*30'0", "E2*0'0", 30.0},
      {"N50*0'0", "E2*0'0", "N50*30'0", "E2*40'0", 50.0},
      {"N50*0'0", "E2*0'0", "N50*0'0", "E3*0'0", 60.0},  // 59.999988 before rounding
      {"N60*0'0", "E2*0'0", "N60*0'0", "E3*0'0", 60.0},  // no shrinking towards the pole
      {"N50*0'0", "W0*30'0", "N50*0'0", "E0*30'0", 60.0},
      {"N50*0'0", "E0*30'0", "N50*0'0", "W0*30'0", 60.0},
      {"N50*0'0", "W1*0'0", "N50*0'0", "W0*30'0", 30.0},
      {"N50*0'0", "W0*30'0", "N50*0'0", "W1*0'0", 30.0},
      {"N50*0'0", "E2*0'0", "N50*0'3.5", "E2*0'0", 0.1},   // 3.5 seconds: 0.0583 minutes
      {"N50*0'0", "E2*0'0", "N50*0'33.5", "E2*0'0", 0.6},  // 33.5 s, read as a decimal
  };
  for (const DistanceCase& c : cases) {
    std::string a = c.lat1, b = c.lon1, d = c.lat2, e = c.lon2;
    EXPECT_DOUBLE_EQ(MapDistance(a, b, d, e), c.miles) << c.lat1 << c.lon1 << " " << c.lat2 << c.lon2;
  }
}

TEST(MapDistance, ReadsCommasAndRefusesTheSecondsSign) {
  std::string a = "N50*0'0", b = "E2*0'0", c = "N50*30'0,0", d = "E2*0'0";
  EXPECT_DOUBLE_EQ(MapDistance(a, b, c, d), 30.0);
  EXPECT_EQ(c, "N50*30'0.0");

  std::string e = "N50*30'0&quot;";
  EXPECT_THROW(MapDistance(a, b, e, d), LatLonTextError);
}

}  // namespace
