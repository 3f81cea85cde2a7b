#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/KeptFields.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbArray.h"
#include "platform/runtime/VbError.h"

using namespace drav;

using namespace drav::runtime;

namespace {

std::optional<VbErrorCode> ErrorOf(auto&& f) {
  try {
    f();
  } catch (const VbError& e) {
    return e.Code();
  }
  return std::nullopt;
}

}  // namespace

TEST(Convert, CIntRoundsHalvesToEvenAndFailsOnOverflow) {
  struct Case {
    double in;
    std::optional<int16_t> out;
  };
  const Case cases[] = {{0.5, 0},
                        {1.5, 2},
                        {2.5, 2},
                        {-1.5, -2},
                        {-2.5, -2},
                        {0.49999, 0},
                        {2.5000001, 3},
                        {32767.4, 32767},
                        {32767.5, std::nullopt},
                        {-32768.5, -32768},
                        {-32768.6, std::nullopt},
                        {1e300, std::nullopt},
                        {NAN, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(TryCInt(c.in), c.out) << c.in;
    if (!c.out) {
      EXPECT_EQ(ErrorOf([&] { CInt(c.in); }), VbErrorCode::kOverflow) << c.in;
    }
  }
}

TEST(Convert, CIntOfTextNeedsAWholeNumber) {
  struct Case {
    const char* in;
    std::optional<int16_t> out;
    VbErrorCode error;
  };
  const Case cases[] = {
      {"12", 12, {}},
      {" -7 ", -7, {}},
      {"2.5", 2, {}},
      {"3.5", 4, {}},
      {"1e3", 1000, {}},
      {"&H10", 16, {}},
      {"+4", 4, {}},
      {".5", 0, {}},
      {"abc", std::nullopt, VbErrorCode::kTypeMismatch},
      {"12abc", std::nullopt, VbErrorCode::kTypeMismatch},
      {"", std::nullopt, VbErrorCode::kTypeMismatch},
      {"-", std::nullopt, VbErrorCode::kTypeMismatch},
      {"1,5", std::nullopt, VbErrorCode::kTypeMismatch},
      {"40000", std::nullopt, VbErrorCode::kOverflow},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryCInt(std::string_view(c.in)), c.out) << c.in;
    if (c.out) {
      EXPECT_EQ(CInt(std::string_view(c.in)), *c.out) << c.in;
    } else {
      EXPECT_EQ(ErrorOf([&] { CInt(std::string_view(c.in)); }), c.error) << c.in;
    }
  }
  EXPECT_EQ(CLng(std::string_view("40000")), 40000);
  EXPECT_EQ(ErrorOf([] { CDbl("x1"); }), VbErrorCode::kTypeMismatch);
  EXPECT_TRUE(CBool("true"));
  EXPECT_TRUE(CBool("-1"));
  EXPECT_FALSE(CBool("0"));
  EXPECT_EQ(ErrorOf([] { CBool("yes"); }), VbErrorCode::kTypeMismatch);
}

TEST(Convert, IntFixAndVal) {
  EXPECT_EQ(Int(-2.5), -3);
  EXPECT_EQ(Fix(-2.5), -2);
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_EQ(Fix(2.7), 2);
  struct Case {
    const char* in;
    double out;
  };
  const Case cases[] = {{"12abc", 12}, {" 1 2 3", 123},  {"-3.25x", -3.25}, {"abc", 0},
                        {"", 0},       {"1.5e2 m", 150}, {"2e", 2},         {"&H1F", 31},
                        {"&O17", 15},  {"3.", 3},        {"1,5", 1}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.in), c.out) << c.in;
}

TEST(Convert, NumbersToText) {
  struct Case {
    double in;
    const char* cstr;
    const char* str;
  };
  const Case cases[] = {{3, "3", " 3"},
                        {0.5, "0.5", " .5"},
                        {-2.25, "-2.25", "-2.25"},
                        {-0.25, "-0.25", "-.25"},
                        {0, "0", " 0"},
                        {0.1 + 0.2, "0.3", " .3"},
                        {1e15, "1E+15", " 1E+15"},
                        {123456.789, "123456.789", " 123456.789"}};
  for (const auto& c : cases) {
    EXPECT_EQ(CStr(c.in), c.cstr) << c.in;
    EXPECT_EQ(Str(c.in), c.str) << c.in;
  }
  EXPECT_EQ(Str(7), " 7");
  EXPECT_EQ(Str(-7), "-7");
  EXPECT_EQ(CStrSingle(0.1f), "0.1");
  EXPECT_EQ(PlainDecimal(1e-5), "0.00001");
  EXPECT_EQ(PlainDecimal(2.0), "2");
  EXPECT_EQ(PlainDecimal(33.456, 2), "33.46");
  EXPECT_EQ(PlainDecimal(-0.0001, 2), "0");
  EXPECT_EQ(PlainDecimal(123456.789), "123456.789");
  EXPECT_EQ(VbFlag(true), -1);
  EXPECT_EQ(VbFlag(false), 0);
}

TEST(Strings, PositionsAreOneBased) {
  EXPECT_EQ(Left("Camel", 3), "Cam");
  EXPECT_EQ(Left("Camel", 30), "Camel");
  EXPECT_EQ(Right("Camel", 2), "el");
  EXPECT_EQ(Mid("Camel", 2, 3), "ame");
  EXPECT_EQ(Mid("Camel", 4), "el");
  EXPECT_EQ(Mid("Camel", 9), "");
  EXPECT_EQ(ErrorOf([] { Mid("Camel", 0); }), VbErrorCode::kInvalidProcedureCall);
  EXPECT_EQ(InStr("Sopwith Camel", "Camel"), 9);
  EXPECT_EQ(InStr("Sopwith Camel", "camel"), 0);
  EXPECT_EQ(InStr("Sopwith Camel", "CAMEL", Compare::kText), 9);
  EXPECT_EQ(InStr(3, "a;b;c", ";"), 4);
  EXPECT_EQ(InStrRev("a;b;c", ";"), 4);
  EXPECT_TRUE(ContainsNoCase("Nieuport_N17_Bis", "n17_bis"));
  // Found at the end, after a false start, in Windows-1252 letters; an empty text is in every text.
  for (const auto& [text, find, found] :
       std::vector<std::tuple<std::string, std::string, bool>>{{"aaab", "AAB", true},
                                                               {"W\xDCRTTEMBERG", "w\xFCrt", true},
                                                               {"Camel", "camels", false},
                                                               {"Camel", "", true},
                                                               {"", "", true},
                                                               {"", "a", false},
                                                               {"Camel", "lemac", false}})
    EXPECT_EQ(ContainsNoCase(text, find), found) << text << " / " << find;
}

TEST(Strings, CaseTrimReplaceSplit) {
  EXPECT_EQ(UCase("w\xFCrttemberg"), "W\xDCRTTEMBERG");  // Windows-1252 u umlaut
  EXPECT_EQ(LCase("\xC9TAT"), "\xE9tat");
  EXPECT_EQ(UCase("\xF7"), "\xF7");  // the division sign has no case
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(Trim("\ta "), "\ta");
  EXPECT_EQ(Replace("a&b&c", "&", ""), "abc");
  EXPECT_EQ(Replace("Vic VIC", "vic", "Chevron", Compare::kText), "Chevron Chevron");
  EXPECT_EQ(Split("a;;b", ";"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(Split("", ";").empty());
  EXPECT_EQ(Join({"a", "b"}, ";"), "a;b");
  EXPECT_EQ(StrComp("abc", "ABC", Compare::kText), 0);
  EXPECT_EQ(StrComp("abc", "ABC"), 1);
}

TEST(Dates, SerialsMatchTheToolkitsDayCount) {
  EXPECT_EQ(DateSerial(1899, 12, 30), 0);
  EXPECT_EQ(DateSerial(1900, 1, 1), 2);
  EXPECT_EQ(DateSerial(1917, 4, 1), 6301);
  EXPECT_EQ(DateSerial(2000, 1, 1), 36526);
  EXPECT_EQ(DateSerial(17, 1, 1), DateSerial(2017, 1, 1));
  EXPECT_EQ(DateSerial(45, 1, 1), DateSerial(1945, 1, 1));
}

TEST(Dates, DateSerialNormalisesMonthAndDay) {
  struct Case {
    int y, m, d;
    int ey, em, ed;
  };
  const Case cases[] = {{1917, 13, 1, 1918, 1, 1},    {1917, 0, 1, 1916, 12, 1}, {1917, 3, 0, 1917, 2, 28},
                        {1916, 3, 0, 1916, 2, 29},    {1917, 1, 32, 1917, 2, 1}, {1917, 14, 0, 1918, 1, 31},
                        {1917, -1, 15, 1916, 11, 15}, {1918, 2, 29, 1918, 3, 1}, {1917, 25, 1, 1919, 1, 1},
                        {1917, 1, -1, 1916, 12, 30}};
  for (const auto& c : cases) {
    const Date d = DateSerial(c.y, c.m, c.d);
    EXPECT_EQ(Year(d), c.ey) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(Month(d), c.em) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(Day(d), c.ed) << c.y << "-" << c.m << "-" << c.d;
  }
  EXPECT_EQ(ErrorOf([] { DateSerial(10000, 1, 1); }), VbErrorCode::kInvalidProcedureCall);
}

TEST(Dates, DaysInMonth) {
  EXPECT_EQ(daysInMonth(1916, 2), 29);
  EXPECT_EQ(daysInMonth(1900, 2), 28);
  EXPECT_EQ(daysInMonth(2000, 2), 29);
  EXPECT_EQ(daysInMonth(1917, 12), 31);
  // A month from a damaged date text is no month, not a read outside the table.
  for (int month : {0, 13, -1}) EXPECT_EQ(daysInMonth(1917, month), 0) << month;
}

TEST(Dates, WeekdayAddDiffAndFormat) {
  EXPECT_EQ(Weekday(DateSerial(1918, 11, 11)), 2);  // a Monday
  EXPECT_EQ(Weekday(DateSerial(1899, 12, 30)), 7);  // a Saturday
  EXPECT_EQ(Weekday(DateSerial(1916, 7, 1)), 7);
  EXPECT_EQ(DateAdd(DateInterval::kMonth, 1, DateSerial(1917, 1, 31)), DateSerial(1917, 2, 28));
  EXPECT_EQ(DateAdd(DateInterval::kMonth, 1, DateSerial(1916, 1, 31)), DateSerial(1916, 2, 29));
  EXPECT_EQ(DateAdd(DateInterval::kMonth, -2, DateSerial(1917, 1, 15)), DateSerial(1916, 11, 15));
  EXPECT_EQ(DateAdd(DateInterval::kYear, 1, DateSerial(1916, 2, 29)), DateSerial(1917, 2, 28));
  EXPECT_EQ(DateAdd(DateInterval::kDay, 40, DateSerial(1917, 12, 1)), DateSerial(1918, 1, 10));
  EXPECT_EQ(DateDiffDays(DateSerial(1917, 12, 31), DateSerial(1918, 1, 2)), 2);
  EXPECT_EQ(DateDiffDays(DateSerial(1918, 1, 2) + 0.9, DateSerial(1917, 12, 31) + 0.1), -2);

  const Date d = DateSerial(1917, 4, 5) + TimeSerial(14, 3, 9);
  EXPECT_EQ(Hour(d), 14);
  EXPECT_EQ(Minute(d), 3);
  EXPECT_EQ(Second(d), 9);
  EXPECT_EQ(FormatDate(d, "dd/mm/yyyy"), "05/04/1917");
  EXPECT_EQ(FormatDate(d, "d mmmm yyyy, dddd"), "5 April 1917, Thursday");
  EXPECT_EQ(FormatDate(d, "mmm yy hh:nn"), "Apr 17 14:03");
  EXPECT_EQ(GeneralDate(d), "05/04/1917 14:03:09");
  EXPECT_EQ(GeneralDate(DateSerial(1917, 4, 5)), "05/04/1917");
  EXPECT_EQ(ParseDate("5/4/1917 14:03:09"), d);
  EXPECT_EQ(ParseDate("05/04/1917"), DateSerial(1917, 4, 5));
  EXPECT_EQ(ParseDate("31/02/1917"), std::nullopt);
  EXPECT_EQ(ParseDate("1917-04-05"), std::nullopt);
  EXPECT_EQ(ParseDate("05/04/1917 x"), std::nullopt);
}

TEST(VbArrayTest, BoundsAreCheckedAndReDimPreserves) {
  VbArray<int> a(1, 3);
  a(1) = 10;
  a[3] = 30;
  EXPECT_EQ(a.LBound(), 1);
  EXPECT_EQ(a.UBound(), 3);
  EXPECT_EQ(ErrorOf([&] { a(0); }), VbErrorCode::kSubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { a[4]; }), VbErrorCode::kSubscriptOutOfRange);
  a.ReDim(1, 5, true);
  EXPECT_EQ(a(1), 10);
  EXPECT_EQ(a(3), 30);
  EXPECT_EQ(a(5), 0);
  VbArray<std::string> zero(0, 2);
  zero(0) = "x";
  EXPECT_EQ(zero(0), "x");
  a.ReDim(1, 0);
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(ErrorOf([&] { a(1); }), VbErrorCode::kSubscriptOutOfRange);
}

namespace {

struct Worked {
  int count = 0;
  std::string text;
  std::array<std::array<int, 2>, 2> grid{};
  VbArray<std::string> list{1, 2};
  bool operator==(const Worked&) const = default;
};
using WorkedKept = KeptFields<&Worked::count, &Worked::text, &Worked::grid, &Worked::list>;
static_assert(WorkedKept::kCount == FieldCount<Worked>());

}  // namespace

// Keep writes into the state each field the copy changed from the snapshot it was taken from, and
// leaves as they stand the fields only the state changed meanwhile: field by field, and arrays
// element by element unless their bounds moved.
TEST(KeptFieldsTest, TheCopysChangesAreKeptAndTheStatesOwnSurvive) {
  Worked from;
  from.text = "from";
  from.list[1] = "a";
  Worked now = from, worked = from;
  worked.count = 3;        // changed on the copy only
  now.text = "meanwhile";  // changed on the state only
  worked.grid[0][1] = 7;   // both changed, in other elements
  now.grid[1][0] = 8;
  worked.list[2] = "work";  // the copy's element beside the state's
  now.list[1] = "now";
  WorkedKept::Keep(now, from, worked);
  EXPECT_EQ(now.count, 3);
  EXPECT_EQ(now.text, "meanwhile");
  EXPECT_EQ(now.grid[0][1], 7);
  EXPECT_EQ(now.grid[1][0], 8);
  EXPECT_EQ(now.list[1], "now");
  EXPECT_EQ(now.list[2], "work");

  // A field changed on both sides takes the copy's value; bounds moved on either side keep the
  // array whole, the copy's when the copy changed it.
  Worked both = from, bothWorked = from;
  both.count = 1;
  bothWorked.count = 2;
  both.list.ReDim(1, 4, true);
  bothWorked.list[2] = "work";
  WorkedKept::Keep(both, from, bothWorked);
  EXPECT_EQ(both.count, 2);
  EXPECT_EQ(both.list, bothWorked.list);
  Worked redimmed = from;
  redimmed.list.ReDim(1, 4, true);
  WorkedKept::Keep(redimmed, from, from);
  EXPECT_EQ(redimmed.list.size(), 4u);
}
