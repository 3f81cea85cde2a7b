/*
 * Writes small configuration files to a scratch folder and reads them back through KdIni in two
 * ways. Calling Read first uses the full reader, which strips comments and joins continued lines.
 * Calling a getter without Read makes the object load the file by itself under simpler rules. The
 * getters then turn the stored text into numbers, lists and vectors, and the default passed in
 * decides whether a missing value is tolerated or fatal.
 */
#include "simlib/core/KdIni.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "simlib/core/CoreTestSupport.h"
#include "simlib/core/Markers.h"
#include "support/ScratchFolder.h"

using namespace vrt;

namespace {

class KdIniTest : public ::testing::Test {
 protected:
  KdString Write(const std::string& text) {
    // Binary mode keeps the line ends and zero bytes as given. The temporary stream closes at the
    // end of the statement, so the file is complete before a reader opens it. A second call in one
    // test would overwrite the first file.
    std::ofstream(dir_.Path() / "aircraft.cfg", std::ios::binary) << text;
    return KdString((dir_.Path() / "aircraft.cfg").string().c_str());
  }
  ScratchFolder dir_;
};

// Most lines carry one oddity each: a key before any section, spaces inside the brackets, three
// comment marks, a continued line, a list with a gap, a header without its closing bracket and an
// empty header. The key named still follows the broken header to show which section is then
// current.
const char* const kSample =
    "; header comment\r\n"
    "orphan = 1\r\n"
    "[ Engine ]\r\n"
    "key = value ; note\r\n"
    ";key2=1\r\n"
    "hashed = a#b\r\n"
    "slashed = c//d\r\n"
    "joined = one\\\r\n"
    "two\r\n"
    "power = 1.5 hp\r\n"
    "word = abc\r\n"
    "list = 1, 2, , 4\r\n"
    "vec = 1,2\r\n"
    "vec3 = 1,2,3,4\r\n"
    "bad = 1,x\r\n"
    "empty =\r\n"
    "[broken\r\n"
    "still = engine\r\n"
    "[]\r\n"
    "[Other]\r\n"
    "key = second\r\n";

TEST_F(KdIniTest, FullReaderCommentsAndContinuation) {
  KdIni ini(Write(kSample));
  ASSERT_TRUE(ini.Read(false));
  EXPECT_STREQ(ini.GetString("Engine", "key", "").CStr(), "value");
  // The line starts with a semicolon, so the key does not exist and the default comes back.
  EXPECT_STREQ(ini.GetString("ENGINE", "key2", "none").CStr(), "none");
  EXPECT_STREQ(ini.GetString("engine", "hashed", "").CStr(), "a");
  EXPECT_STREQ(ini.GetString("engine", "slashed", "").CStr(), "c");
  // Joining drops the line break but keeps the back-slash.
  EXPECT_STREQ(ini.GetString("engine", "joined", "").CStr(), "one\\two");
  EXPECT_STREQ(ini.GetString("engine", "still", "").CStr(), "engine");
  // A key that is present but empty wins over the default.
  EXPECT_STREQ(ini.GetString("engine", "empty", "x").CStr(), "");
  EXPECT_STREQ(ini.GetString("other", "key", "").CStr(), "second");
  EXPECT_STREQ(ini.GetString("none", "orphan", "dflt").CStr(), "dflt");
  // Only Engine and Other count: the broken and the empty header open no section.
  EXPECT_EQ(ini.Sections().Size(), 2);
}

TEST_F(KdIniTest, TypedGetters) {
  KdIni ini(Write(kSample));
  ASSERT_TRUE(ini.Read(false));
  EXPECT_EQ(ini.GetInt("Engine", "power", 0), 1);
  EXPECT_FLOAT_EQ(ini.GetFloat("Engine", "power", 0.0f), 1.5f);
  // The default of 9 is for a missing key only; text without a number reads as 0.
  EXPECT_DOUBLE_EQ(ini.GetFloat("Engine", "word", 9.0), 0.0);
  EXPECT_EQ(ini.GetInt("Engine", "missing", 7), 7);
  EXPECT_DOUBLE_EQ(ini.GetFloat("Nowhere", "x", 0.0), 0.0);

  KdArray<double> numbers;
  EXPECT_TRUE(ini.GetDoubles("Engine", "list", numbers, true));
  // The list ends at its empty third item, so 4 is never reached, and even the strict flag accepts
  // this.
  ASSERT_EQ(numbers.Size(), 2);
  EXPECT_DOUBLE_EQ(numbers[1], 2);
  EXPECT_FALSE(ini.GetDoubles("Engine", "missing", numbers, false));

  KdVec3 fallback{9, 8, 7, 0};
  KdVec3 v = ini.GetKdVec3("Engine", "vec", &fallback);
  // Two numbers are too few for a vector, so the whole fallback is used and x is 9, not 1. In vec3
  // the fourth number is ignored.
  EXPECT_DOUBLE_EQ(v.x, 9);
  KdVec3 v3 = ini.GetKdVec3("Engine", "vec3", nullptr);
  EXPECT_DOUBLE_EQ(v3.z, 3);
}

// A value beyond the range of the getter's type reads as 0, like a value with no number.
TEST_F(KdIniTest, NumbersBeyondTheRangeReadAsZero) {
  KdIni ini(
      Write("[R]\r\nbig = 3e9\r\nlow = -2147483649\r\nmax = 2147483647.9\r\n"
            "min = -2147483648.5\r\nhuge = 1e39 ft\r\nover = 1e999\r\n"
            "list = 1, 1e999, 3\r\n"));
  ASSERT_TRUE(ini.Read(false));
  // The integer getter cuts the fraction before it tests the range: 2147483647.9 gives 2147483647,
  // while 3e9 gives 0. 1e39 fits a double but not a float, and 1e999 fits neither.
  struct Case {
    const char* key;
    int integer;
    float single;
    double wide;
  } cases[] = {
      {"big", 0, 3e9f, 3e9},
      {"low", 0, -2147483649.0f, -2147483649.0},
      {"max", 2147483647, 2147483647.9f, 2147483647.9},
      {"min", -2147483647 - 1, -2147483648.5f, -2147483648.5},
      {"huge", 0, 0.0f, 1e39},
      {"over", 0, 0.0f, 0.0},
  };
  for (const Case& c : cases) {
    // The default of 7 differs from each expected value, so a 0 cannot be mistaken for the
    // default.
    EXPECT_EQ(ini.GetInt("R", c.key, 7), c.integer) << c.key;
    EXPECT_EQ(ini.GetFloat("R", c.key, 7.0f), c.single) << c.key;
    EXPECT_EQ(ini.GetFloat("R", c.key, 7.0), c.wide) << c.key;
  }
  KdArray<double> numbers;
  EXPECT_TRUE(ini.GetDoubles("R", "list", numbers, false));
  // Without the strict flag the list stops at the number it cannot hold and keeps what came
  // before; with it, the same list is fatal.
  ASSERT_EQ(numbers.Size(), 1);
  EXPECT_EQ(numbers[0], 1.0);
  EXPECT_EQ(FatalMessageOf([&] { ini.GetDoubles("R", "list", numbers, true); }),
            "KdIni::GetDoubles: field [R].list has invalid data");
}

TEST_F(KdIniTest, RequiredValuesAreFatal) {
  KdIni ini(Write(kSample));
  ASSERT_TRUE(ini.Read(false));
  // A bad-value marker as the default, or a null one for texts and vectors, makes the value
  // required.
  EXPECT_EQ(FatalMessageOf([&] { ini.GetInt("Engine", "missing", kBadInt); }),
            "KdIni: field [Engine].missing not found");
  EXPECT_EQ(FatalMessageOf([&] { ini.GetFloat("Nowhere", "x", kBadDouble); }),
            "KdIni: section [Nowhere] not found");
  EXPECT_EQ(FatalMessageOf([&] { ini.GetString("Engine", "missing", nullptr); }),
            "KdIni: field [Engine].missing not found");
  EXPECT_EQ(FatalMessageOf([&] { ini.GetKdVec3("Engine", "vec", nullptr); }),
            "KdIni::GetKdVec3: field [Engine].vec has invalid data");
  KdArray<double> numbers;
  EXPECT_EQ(FatalMessageOf([&] { ini.GetDoubles("Engine", "bad", numbers, true); }),
            "KdIni::GetDoubles: field [Engine].bad has invalid data");
  // A key with nothing after the equals sign has its own message, apart from unreadable data.
  EXPECT_EQ(FatalMessageOf([&] { ini.GetDoubles("Engine", "empty", numbers, true); }),
            "KdIni::GetDoubles: field [Engine].empty has no data");
}

TEST_F(KdIniTest, LazyLoaderKeepsCommentsAndSkipsOddLines) {
  KdIni ini(Write("[Engine]\r\nratio = 2.5 ; note\r\ntriple=a=b\r\nname = x ; y\r\n"));
  // There is no Read call here, so the getter itself loads the file. This loader leaves the
  // comment in the value: the number parser stops before it, but a text getter returns it.
  EXPECT_DOUBLE_EQ(ini.GetFloat("engine", "ratio", 0.0), 2.5);
  EXPECT_STREQ(ini.GetString("engine", "name", "").CStr(), "x ; y");
  // A line with two equals signs is dropped, so the default is returned.
  EXPECT_STREQ(ini.GetString("engine", "triple", "skipped").CStr(), "skipped");
}

TEST_F(KdIniTest, MissingFile) {
  KdIni ini(KdString((dir_.Path() / "none.cfg").string().c_str()));
  // True asks for a quiet failure, reported by the result alone; false makes the same failure
  // fatal.
  EXPECT_FALSE(ini.Read(true));
  EXPECT_NE(FatalMessageOf([&] { ini.Read(false); }).find("can't access file '"), std::string::npos);
}

TEST_F(KdIniTest, Utf16File) {
  std::string text = "[S]\r\nk = 5\r\n";
  // FF FE marks little-endian UTF-16, in which each of these plain characters is followed by a
  // zero byte.
  std::string utf16 = "\xFF\xFE";
  for (char c : text) {
    utf16 += c;
    utf16 += '\0';
  }
  KdIni ini(Write(utf16));
  ASSERT_TRUE(ini.Read(false));
  EXPECT_EQ(ini.GetInt("s", "K", 0), 5);
}

}  // namespace
