// Number text under a comma-decimal locale taken from the environment, as a Qt application takes
// it. Its own program, because the locale is process-wide.
#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/runtime/Convert.h"
#include "platform/runtime/Dates.h"
#include "platform/settings/IniSettingsStore.h"
#include "platform/settings/SettingsValues.h"
#include "support/CommaLocale.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

// Sets the environment so that setlocale(LC_ALL, "") picks a comma locale.
void PrepareCommaLocale() {
  ::setenv("LC_ALL", kCommaLocale, 1);
  MakeCommaLocaleAvailable();  // SetUp fails every test when this could not
}

class CommaLocale : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    PrepareCommaLocale();
    static int argc = 1;
    static char name[] = "platform_locale_test";
    static char* argv[] = {name, nullptr};
    app_ = new QCoreApplication(argc, argv);  // sets the process locale from the environment
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
    std::setlocale(LC_ALL, "C");
  }
  void SetUp() override {
    // Without a comma locale these tests would prove nothing: fail rather than pass quietly.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "no comma-decimal locale could be made";
    ASSERT_EQ(std::strtod("600.5", nullptr), 600.0) << "the C library does not follow the locale";
  }
  static QCoreApplication* app_;
};
QCoreApplication* CommaLocale::app_ = nullptr;

}  // namespace

TEST_F(CommaLocale, NumberTextStaysPointDecimal) {
  EXPECT_EQ(runtime::CDbl("600.5"), 600.5);
  EXPECT_EQ(runtime::TryCDbl(" -2.25E1 "), -22.5);
  EXPECT_EQ(runtime::TryCDbl("1,5"), std::nullopt);
  EXPECT_EQ(runtime::CInt("2.5"), 2);
  EXPECT_EQ(runtime::CInt("3.5"), 4);
  EXPECT_EQ(runtime::CLng("70000.5"), 70000);
  EXPECT_EQ(runtime::Val(" 600.75 ft"), 600.75);
  EXPECT_EQ(runtime::Val("1.5D2"), 150.0);

  struct Case {
    double value;
    const char* cstr;
    const char* str;
  };
  const Case cases[] = {
      {0.75, "0.75", " .75"},    {-2.25, "-2.25", "-2.25"},        {3, "3", " 3"},
      {1e15, "1E+15", " 1E+15"}, {1.5e-16, "1.5E-16", " 1.5E-16"}, {123456.789, "123456.789", " 123456.789"}};
  for (const auto& c : cases) {
    EXPECT_EQ(runtime::CStr(c.value), c.cstr) << c.cstr;
    EXPECT_EQ(runtime::Str(c.value), c.str) << c.cstr;
  }
  EXPECT_EQ(runtime::CStrSingle(0.1f), "0.1");
  EXPECT_EQ(runtime::PlainDecimal(1234.5678, 2), "1234.57");
  EXPECT_EQ(runtime::PlainDecimal(-0.5), "-0.5");
  EXPECT_EQ(runtime::PlainDecimal(1e20), "100000000000000000000");
}

TEST_F(CommaLocale, SettingsAndDatesKeepTheirText) {
  EXPECT_EQ(settings::DoubleText(0.75), "0.75");
  EXPECT_EQ(settings::ParseDouble("600.5"), 600.5);
  EXPECT_EQ(settings::ParseBoolean("0.5"), true);
  EXPECT_EQ(settings::ParseInteger("12.5"), 12);

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  {
    settings::IniSettingsStore store(folder);
    ASSERT_TRUE(store.SaveSetting("VRTManager4", "Settings", "GEngineSL", settings::DoubleText(0.75)));
  }
  settings::IniSettingsStore again(folder);
  EXPECT_EQ(settings::ParseDouble(again.GetSetting("VRTManager4", "Settings", "GEngineSL")), 0.75);
  std::ifstream in(folder / "VRTManager4.ini", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("GEngineSL=0.75"), std::string::npos) << text;

  const auto date = runtime::ParseDate("5/4/1917 10:30");
  ASSERT_TRUE(date);
  EXPECT_EQ(runtime::GeneralDate(*date), "05/04/1917 10:30:00");
  EXPECT_EQ(runtime::FormatDate(*date, "d mmmm yyyy"), "5 April 1917");
}
