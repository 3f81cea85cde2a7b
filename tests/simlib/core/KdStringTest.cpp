/*
 * Covers KdString from storage growth through searching, trimming and splitting to number, time
 * and date parsing and file loading. Parsers report failure through marker values or an unset flag
 * instead of stopping the program, and the lenient ones fall back to 0. Some parsers rewrite the
 * text they read, so tests that need the original use a fresh string. Only exhausted storage and a
 * file that cannot be opened are fatal here.
 */
#include "simlib/core/KdString.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "simlib/core/CoreFatal.h"
#include "simlib/core/CoreTestSupport.h"
#include "simlib/core/KdVec3.h"
#include "simlib/core/Storage.h"
#include "support/ScratchFolder.h"

using namespace vrt;

namespace {

TEST(KdString, AppendGrowthDoublesOnceStorageExists) {
  KdString s;
  s.Append('a');
  // Capacity includes the closing zero. The first append takes just 2; the next needs 3 and gets
  // twice that, 6, so the third fits without a new allocation.
  EXPECT_EQ(s.Capacity(), 2);
  s.Append('b');
  EXPECT_EQ(s.Capacity(), 6);
  s.Append('c');
  EXPECT_EQ(s.Capacity(), 6);
  EXPECT_STREQ(s.CStr(), "abc");

  KdString exact("hello");
  EXPECT_EQ(exact.Capacity(), 6);
  exact.Assign("");
  // Assigning an empty text gives the storage back.
  EXPECT_EQ(exact.Capacity(), 0);
  EXPECT_TRUE(exact.IsEmpty());
}

TEST(KdString, ReserveTestsLengthNotCapacity) {
  KdString s("ab");
  s.Reserve(10);
  EXPECT_EQ(s.Capacity(), 11);
  EXPECT_STREQ(s.CStr(), "ab");
  s.Reserve(1);
  // The text is already longer than 1 character, so nothing happens; Reserve never shrinks.
  EXPECT_EQ(s.Capacity(), 11);
}

TEST(KdString, ComparisonsHonourCaseFlag) {
  KdString empty;
  EXPECT_TRUE(empty.Equals("", kNoCase));
  EXPECT_TRUE(empty.Equals("", kExactCase));
  // Null compares equal to an empty text.
  EXPECT_TRUE(empty.Equals(nullptr, kExactCase));
  KdString abc("ABC");
  EXPECT_TRUE(abc.Equals("abc", kNoCase));
  EXPECT_FALSE(abc.Equals("abc", kExactCase));
  EXPECT_TRUE(abc.NotEquals("abd", kNoCase));
  EXPECT_TRUE(abc.StartsWith("", kExactCase));
  EXPECT_TRUE(abc.StartsWith("ab", kNoCase));
  // The two ends differ: an empty prefix matches, an empty suffix does not.
  EXPECT_FALSE(abc.EndsWith("", kNoCase));
  EXPECT_TRUE(abc.EndsWith("bc", kNoCase));
  EXPECT_FALSE(abc.EndsWith("xabc", kNoCase));
  EXPECT_TRUE(KdString("MISSING_VALUE").IsMissing());
  EXPECT_FALSE(KdString("missing_value").IsMissing());
}

TEST(KdString, SearchAndParts) {
  KdString s("Hello World");
  EXPECT_EQ(s.Find('o'), 4);
  EXPECT_EQ(s.Find('o', 5), 7);
  // A start at or past the end finds nothing.
  EXPECT_EQ(s.Find('o', 11), -1);
  EXPECT_EQ(s.ReverseFind('o'), 7);
  EXPECT_EQ(s.FindNoCase("WORLD"), 6);
  EXPECT_EQ(s.FindNoCase("world", 7), -1);
  EXPECT_EQ(s.FindNoCase("d", 11), -1);
  EXPECT_STREQ(s.Mid(6).CStr(), "World");
  EXPECT_STREQ(s.Mid(0, 5).CStr(), "Hello");
  EXPECT_STREQ(s.Mid(20).CStr(), "");
  // The arguments are start and count: three characters from index 2.
  EXPECT_STREQ(KdString("abcdef", 2, 3).CStr(), "cde");
  // The cast makes the null a text pointer; a null source gives an empty string whatever the
  // count.
  EXPECT_STREQ(KdString(static_cast<const char*>(nullptr), 0, 3).CStr(), "");
}

TEST(KdString, ReplaceIgnoresCaseAndResumesAfterReplacement) {
  KdString s("aXbxc");
  // The search goes on behind the inserted text. If it went over it again, replacing x by xx would
  // never end.
  s.Replace("x", "xx");
  EXPECT_STREQ(s.CStr(), "axxbxxc");
  KdString exact("aXbxc");
  exact.Replace("x", "-", 0, kExactCase);
  EXPECT_STREQ(exact.CStr(), "aXb-c");
  KdString from("x.x.x");
  // The third argument is where the search starts, so the x at index 0 is kept.
  from.Replace("x", "y", 1);
  EXPECT_STREQ(from.CStr(), "x.y.y");
  KdString unchanged("abc");
  // An empty search text changes nothing.
  unchanged.Replace("", "z");
  EXPECT_STREQ(unchanged.CStr(), "abc");
  KdString chars("a-b-c");
  chars.ReplaceChar('-', '+', 2);
  EXPECT_STREQ(chars.CStr(), "a-b+c");
}

TEST(KdString, TrimForms) {
  KdString s(" \t a b \r\n");
  EXPECT_STREQ(s.Trim().CStr(), "a b");
  // The line end is still there, so Trim returned a copy and left the string as it was.
  EXPECT_STREQ(s.TrimLeft().CStr(), "a b \r\n");
  EXPECT_STREQ(KdString("  x ").Trim(' ').CStr(), "x");
  EXPECT_STREQ(KdString(" \t ").Trim().CStr(), "");
}

TEST(KdString, NumberConstructorsPrintMarkers) {
  EXPECT_STREQ(KdString(42, "%d").CStr(), "42");
  // Markers are printed as words, so an unset value in a report cannot pass for a real number.
  EXPECT_STREQ(KdString(kUnsetInt, "%d").CStr(), "MISSING_VALUE");
  EXPECT_STREQ(KdString(kBadInt, "%d").CStr(), "BAD_INT");
  EXPECT_STREQ(KdString(kUnsetDouble, "%f").CStr(), "MISSING_VALUE");
  EXPECT_STREQ(KdString(kBadDouble, "%f").CStr(), "BAD_DBL");
  EXPECT_STREQ(KdString(kBadFloat, "%f").CStr(), "BAD_FLT");
  EXPECT_STREQ(KdString(1.5, "%.2f").CStr(), "1.50");
  EXPECT_STREQ(KdString(static_cast<long long>(0xBB0000BBu), "%lld").CStr(), "MISSING_VALUE");
  // The low 32 bits equal those of the value above, but the whole number differs, so it is printed
  // as a number.
  EXPECT_STREQ(KdString(0x1BB0000BBLL, "%llx").CStr(), "1bb0000bb");
  KdString f;
  f.Format("%s-%d", "a", 3);
  EXPECT_STREQ(f.CStr(), "a-3");
  f.Format("%s", "");
  EXPECT_TRUE(f.IsEmpty());
}

TEST(KdString, ToIntTable) {
  struct Case {
    // Only spaces around the number are allowed, not tabs, and only a minus sign. 4294967297 is
    // 2^32 + 1 and would turn into 1 if it wrapped, so it must be refused.
    const char* text;
    int expected;
  } cases[] = {
      {" 42 ", 42},
      {"-7", -7},
      {"4 2", kBadInt},
      {"+4", kBadInt},
      {"0x10", kBadInt},
      {"", kBadInt},
      {"-", kBadInt},
      {"4\t", kBadInt},
      {"1-", kBadInt},
      // The 32-bit range and no further: past it a number is bad, never wrapped.
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", kBadInt},
      {"-2147483649", kBadInt},
      {"4294967297", kBadInt},
      {"99999999999999", kBadInt},
      {"3137339579", kBadInt},
      {"7432306875", kBadInt},
      {"99999999999999999999999", kBadInt},
  };
  for (const Case& c : cases) EXPECT_EQ(KdString(c.text).ToInt(), c.expected) << c.text;
  // The argument is the index where parsing starts.
  EXPECT_EQ(KdString("ab12").ToInt(2), 12);
  EXPECT_EQ(KdString("ff").ToHex(), 255);
  EXPECT_EQ(KdString(" B00BB00B ").ToHex(), kBadInt);
  EXPECT_EQ(KdString("0x10").ToHex(), kBadInt);
  EXPECT_EQ(KdString("-1").ToHex(), kBadInt);
  // Eight hex digits fill all 32 bits and may come out negative; 100000001 needs a 33rd bit and is
  // refused.
  EXPECT_EQ(KdString("FFFFFFFF").ToHex(), -1);
  EXPECT_EQ(KdString("100000001").ToHex(), kBadInt);
}

TEST(KdString, ToDoubleStrict) {
  KdString comma("3,5");
  EXPECT_DOUBLE_EQ(comma.ToDouble(), 3.5);
  // Parsing turns the decimal comma into a point in the string itself.
  EXPECT_STREQ(comma.CStr(), "3.5");
  struct Case {
    // Strict means that the whole text must be one number: a second point or exponent, a plus sign
    // or an inner space spoils it. Digits are needed, but not before the point, so .5 passes and a
    // lone point does not.
    const char* text;
    double expected;
  } cases[] = {
      {"1.2.3", kBadDouble}, {"1e5e2", kBadDouble}, {"-1.5e-3", -0.0015}, {" 2.25 ", 2.25},
      {"", kBadDouble},      {".", kBadDouble},     {"-", kBadDouble},    {"e", kBadDouble},
      {"+1", kBadDouble},    {"1 2", kBadDouble},   {".5", 0.5},          {"7", 7.0},
  };
  for (const Case& c : cases) {
    KdString s(c.text);
    EXPECT_DOUBLE_EQ(s.ToDouble(), c.expected) << c.text;
  }
  KdString f("oops");
  EXPECT_EQ(f.ToFloat(), kBadFloat);
}

// A number the double cannot hold is a failed parse, not 0 or infinity; one the float cannot
// hold is a failed float parse.
TEST(KdString, NumbersBeyondTheRangeAreBad) {
  struct Case {
    // 1e-400 would become 0 in a double and counts as bad. 4e-320 is still a tiny double, and as a
    // float it becomes 0 without being called bad.
    const char* text;
    double strict;
    float single;
  } cases[] = {
      {"1e999", kBadDouble, kBadFloat},
      {"-1e999", kBadDouble, kBadFloat},
      {"1e-400", kBadDouble, kBadFloat},
      {"1e39", 1e39, kBadFloat},
      {"-1e39", -1e39, kBadFloat},
      {"1e308", 1e308, kBadFloat},
      {"3e38", 3e38, 3e38f},
      {"4e-320", 4e-320, 0.0f},
  };
  for (const Case& c : cases) {
    // Each parse gets its own copy, since parsing may rewrite the text.
    KdString a(c.text), b(c.text);
    EXPECT_EQ(a.ToDouble(), c.strict) << c.text;
    EXPECT_EQ(b.ToFloat(), c.single) << c.text;
  }
  KdString lenient("1e999 ft");
  // The lenient form has no marker: a number out of range gives 0, like a text without a number.
  EXPECT_EQ(lenient.ToDoubleLenient(), 0.0);
  EXPECT_DOUBLE_EQ(KdString("1e99 ft").ToDoubleLenient(), 1e99);
  KdVec3 v = KdString("1,1e999,3").ToKdVec3(',');
  // One component out of range is marked on its own.
  EXPECT_EQ(v.y, kBadDouble);
}

TEST(KdString, ToDoubleLenient) {
  KdString a("12abc"), b("abc"), c("");
  EXPECT_DOUBLE_EQ(a.ToDoubleLenient(), 12.0);
  EXPECT_DOUBLE_EQ(b.ToDoubleLenient(), 0.0);
  EXPECT_DOUBLE_EQ(c.ToDoubleLenient(), 0.0);
  KdString d(" 1,5 ft");
  EXPECT_DOUBLE_EQ(d.ToDoubleLenient(), 1.5);
  KdString cut("2.5kg");
  EXPECT_DOUBLE_EQ(cut.ParseDouble(true), 2.5);
  // With true the string is cut down to the part that was read as a number.
  EXPECT_STREQ(cut.CStr(), "2.5");
}

TEST(KdString, ToBool) {
  for (const char* t : {"y", "YES", "1", "t", "True"}) {
    XmlBool b = KdString(t).ToBool();
    EXPECT_EQ(b.value, 1) << t;
    EXPECT_EQ(b.unset, 0) << t;
  }
  for (const char* t : {"n", "No", "0", "F", "false"}) {
    XmlBool b = KdString(t).ToBool();
    EXPECT_EQ(b.value, 0) << t;
    EXPECT_EQ(b.unset, 0) << t;
  }
  // Unknown text gives value 0 with unset 1, so a caller must look at unset to tell it from a real
  // no. Spaces are not trimmed: a blank before the y makes it unknown.
  for (const char* t : {"", "maybe", " y"}) {
    XmlBool b = KdString(t).ToBool();
    EXPECT_EQ(b.value, 0) << t;
    EXPECT_EQ(b.unset, 1) << t;
  }
}

TEST(KdString, TimesAndDates) {
  // A lone number counts as minutes, so 2 gives 120. Two parts are hours and minutes in both
  // forms, and only the second accepts three: 1:2:3 is 3600 + 120 + 3 = 3723. Fields that are too
  // large are capped, hours at 99 and minutes at 59, so 5:75 reads as 5:59.
  struct Case {
    const char* text;
    int hm;
    int hms;
  } cases[] = {
      {"1:2:3", kBadInt, 3723},      {"100:00:00", kBadInt, 99 * 3600},
      {"1:2:3:4", kBadInt, kBadInt}, {"2", 120, 120},
      {"1:30", 5400, 5400},          {"", kBadInt, kBadInt},
      {"1:x", kBadInt, kBadInt},     {"5:75", (5 * 60 + 59) * 60, (5 * 60 + 59) * 60},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KdString(c.text).ToSecondsHM(), c.hm) << c.text;
    EXPECT_EQ(KdString(c.text).ToSecondsHMS(), c.hms) << c.text;
  }
  // The order is month, day, year, and the result is year * 10000 + month * 100 + day. Days are
  // checked against 31 whatever the month, so 2/31/1918 passes. 1899 and 2101 are out of range.
  struct DateCase {
    const char* text;
    int expected;
  } dates[] = {
      {"0/1/1918", kBadInt},   {"13/1/1918", kBadInt}, {"1/0/1918", kBadInt},  {"1/32/1918", kBadInt},
      {"1/1/1899", kBadInt},   {"1/1/2101", kBadInt},  {"1/1/2100", 21000101}, {"11/11/1918", 19181111},
      {"2/31/1918", 19180231}, {"1/1", kBadInt},
  };
  for (const DateCase& d : dates) EXPECT_EQ(KdString(d.text).ToDateNumber(), d.expected) << d.text;
}

TEST(KdString, ToVectors) {
  // A separator of -1 stands for white space, here a blank and a tab.
  KdVec3 v = KdString("1 2\t3").ToKdVec3(-1);
  EXPECT_DOUBLE_EQ(v.x, 1);
  EXPECT_DOUBLE_EQ(v.y, 2);
  EXPECT_DOUBLE_EQ(v.z, 3);
  KdVec3 two = KdString("1 2").ToKdVec3(-1);
  // With too few parts all three components are bad, even those that could be read; with enough
  // parts only the unreadable one is.
  EXPECT_EQ(two.x, kBadDouble);
  EXPECT_EQ(two.y, kBadDouble);
  EXPECT_EQ(two.z, kBadDouble);
  KdVec3 bad = KdString("1,x,3").ToKdVec3(',');
  EXPECT_DOUBLE_EQ(bad.x, 1);
  EXPECT_EQ(bad.y, kBadDouble);
  EXPECT_DOUBLE_EQ(bad.z, 3);
  double x = 0, y = 0;
  KdString("4 5").ToVec2(-1, &x, &y);
  EXPECT_DOUBLE_EQ(x, 4);
  EXPECT_DOUBLE_EQ(y, 5);
}

std::vector<std::string> Parts(const KdArray<KdString>& a) {
  std::vector<std::string> out;
  for (const KdString& s : a) out.emplace_back(s.CStr());
  return out;
}

TEST(KdString, Splitting) {
  using V = std::vector<std::string>;
  KdArray<KdString> parts;
  KdString("a\r\nb\rc\n").SplitLines(parts);
  // A carriage return with a line feed is one break, and either alone is a break too. The final
  // break leaves an empty last line, but an empty text has no lines at all.
  EXPECT_EQ(Parts(parts), (V{"a", "b", "c", ""}));
  KdString("").SplitLines(parts);
  EXPECT_EQ(parts.Size(), 0);
  KdString("a,,b").Split(',', parts);
  // Split keeps empty parts, also after a final separator, and each call replaces what the array
  // held.
  EXPECT_EQ(Parts(parts), (V{"a", "", "b"}));
  KdString("a,").Split(",", parts);
  EXPECT_EQ(Parts(parts), (V{"a", ""}));
  // Each character of the separator text separates on its own.
  KdString("a,b;c").Split(KdString(",;"), parts);
  EXPECT_EQ(Parts(parts), (V{"a", "b", "c"}));
  // Start 2 and count 3 limit the split to the characters a,b in the middle.
  KdString("x:a,b,c").Split(',', parts, 2, 3);
  EXPECT_EQ(Parts(parts), (V{"a", "b"}));
  KdString("ab").Split(',', parts, 5);
  EXPECT_EQ(parts.Size(), 0);
  KdString(" \ta  b\r\n c ").SplitWhitespace(parts);
  // Runs of white space count as one separator, so no empty parts appear.
  EXPECT_EQ(Parts(parts), (V{"a", "b", "c"}));
  KdString("-x \"two words\" \"\" x\"y\"z \"open end").SplitArgs(parts);
  // Quotes group words and are removed. An empty pair still gives an argument, a quote inside a
  // word ends that word, and an unclosed quote runs to the end of the text.
  EXPECT_EQ(Parts(parts), (V{"-x", "two words", "", "x", "y", "z", "open end"}));
}

TEST(KdString, TextHelpers) {
  EXPECT_STREQ(IndentText(0).CStr(), "");
  EXPECT_STREQ(IndentText(2).CStr(), "        ");
  struct Case {
    const char* in;
    // Zeros go only after a decimal point, so 100 stays whole, and a point left bare goes too. An
    // exponent is kept and its own zeros are not touched.
    const char* out;
  } zeros[] = {{"2.500", "2.5"}, {"3.000", "3"},           {"100", "100"},
               {"0.000", "0"},   {"1.500e+20", "1.5e+20"}, {"-0.250", "-0.25"}};
  for (const Case& c : zeros) EXPECT_STREQ(TrimTrailingZeros(c.in).CStr(), c.out) << c.in;
  EXPECT_STREQ(XmlQuotedText("a<b&c").CStr(), "\"a&lt;b&amp;c\"");
  EXPECT_STREQ(XmlQuotedText("say \"x\" 'y'>").CStr(), "\"say &quot;x&quot; 'y'&gt;\"");
  // Only the start is compared, since the rest is the system's own wording.
  EXPECT_TRUE(SystemErrorText(2).StartsWith("error 2. ", kExactCase));
  EXPECT_EQ(GetCurrentFolder().CStr(), std::filesystem::current_path().string());
  EXPECT_STREQ(("a" + KdString("b") + "c").CStr(), "abc");
}

class KdStringFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_.Path() / name, std::ios::binary) << bytes;
    return (dir_.Path() / name).string();
  }
  ScratchFolder dir_;
};

TEST_F(KdStringFile, LoadsUtf16AndRawBytes) {
  KdString s;
  // The length is given because the text holds zero bytes and would otherwise end at the first
  // one. The literal is split so that the letter a is not read as another hex digit of the escape
  // before it.
  std::string littleEndian(
      "\xFF\xFE"
      "a\0b\0",
      6);
  ASSERT_TRUE(s.LoadFile(Write("le.txt", littleEndian).c_str(), false, true));
  EXPECT_STREQ(s.CStr(), "ab");
  ASSERT_TRUE(s.LoadFile(Write("be.txt", std::string("\xFE\xFF\0a\0b", 6)).c_str(), false, true));
  EXPECT_STREQ(s.CStr(), "ab");
  ASSERT_TRUE(s.LoadFile(Write("raw.bin", std::string("\xFF\xFE"
                                                      "a\0",
                                                      4))
                             .c_str(),
                         false, false));
  // With the last flag false nothing is decoded: the two mark bytes and the zero byte all count.
  EXPECT_EQ(s.Length(), 4);
  KdString keep("kept");
  ASSERT_TRUE(keep.LoadFile(Write("empty.txt", "").c_str(), false, true));
  // Loading an empty file succeeds but leaves the old text in place.
  EXPECT_STREQ(keep.CStr(), "kept");
}

TEST_F(KdStringFile, WindowsPathAndCaseOfNameAreResolved) {
  Write("Simulation.XML", "<x/>");
  // The file is asked for with a back-slash and in lower case, unlike the name it was written
  // under.
  std::string windowsPath = dir_.Path().string() + "\\simulation.xml";
  KdString s;
  ASSERT_TRUE(s.LoadFile(windowsPath.c_str(), false, false));
  EXPECT_STREQ(s.CStr(), "<x/>");
}

TEST_F(KdStringFile, MissingFileQuietOrFatal) {
  std::string missing = (dir_.Path() / "nope.txt").string();
  KdString s;
  // The second argument makes a missing file a quiet failure; without it the path is named in a
  // fatal report.
  EXPECT_FALSE(s.LoadFile(missing.c_str(), true, true));
  EXPECT_EQ(FatalMessageOf([&] { s.LoadFile(missing.c_str(), false, true); }),
            "can't access file '" + missing + "'");
}

TEST(KdStringStorage, ExhaustedStorageIsFatal) {
  SetHostAllocator([](std::size_t) -> void* { return nullptr; }, [](void*) {});
  // Both failures are collected while the allocator gives nothing, and are compared only after it
  // is restored. Each path reports its own name: Set for the constructor, AppendWorker for Append.
  std::string message = FatalMessageOf([] { KdString s("abc"); });
  std::string append = FatalMessageOf([] {
    KdString s;
    s.Append('x');
  });
  SetHostAllocator(nullptr, nullptr);
  EXPECT_EQ(message, "KdString::Set() out of storage");
  EXPECT_EQ(append, "KdString::AppendWorker() out of storage");
}

}  // namespace
