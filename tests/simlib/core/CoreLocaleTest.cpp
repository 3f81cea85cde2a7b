// Number text of the library under a comma-decimal process locale: a host process may set one,
// and the library's files and messages must stay point-decimal.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simlib/config/SimulationXML.h"
#include "simlib/core/Bicubic.h"
#include "simlib/core/KdIni.h"
#include "simlib/core/KdString.h"
#include "simlib/core/LogTestFixture.h"
#include "support/CommaLocale.h"

using namespace vrt;

namespace {

// Sets a comma-decimal LC_NUMERIC; false when none could be had.
bool SetCommaLocale() {
  return MakeCommaLocaleAvailable() && std::setlocale(LC_NUMERIC, kCommaLocale) != nullptr;
}

std::string PlainPrintf(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

class CommaLocale : public LogFixture {
 protected:
  void SetUp() override {
    LogFixture::SetUp();
    // Without a comma locale these tests would prove nothing: fail rather than pass quietly.
    ASSERT_TRUE(SetCommaLocale()) << "no " << kCommaLocale << " locale, and localedef made none";
    ASSERT_EQ(PlainPrintf(1.5), "1,5") << "the C library does not follow the locale";
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, "C");
    LogFixture::TearDown();
  }
};

TEST_F(CommaLocale, FormattedNumbersKeepThePoint) {
  KdString s;
  s.Format("%f|%g|%e|%.2f|%d", 1.5, 0.25, 1250.0, -3.125, 7);
  EXPECT_STREQ(s.CStr(), "1.500000|0.25|1.250000e+03|-3.12|7");
  EXPECT_STREQ(KdString(2.5, "%.3f").CStr(), "2.500");
  EXPECT_STREQ(KdString(0.5f, "%g").CStr(), "0.5");

  KdString line;
  LOG::AppendText(line, "%.1f", 3.0);
  LOG::AppendField(line, "%g", 0.75);
  EXPECT_STREQ(line.CStr(), "3.0;0.75");

  KdArray<double> A;
  A.Append(0.5);
  Array2D<double> table(1, 1);
  table.At(0, 0) = -1.25;
  EXPECT_STREQ(Array2DText("t", A, A, table).CStr(), "\tt\n\t\t0.500000\n\t0.500000\t-1.250000\n");
  MissionLog().Write(KdString(0.5, "%.1f").CStr(), "WARNING");
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"2018/11/11 11:00:00 WARNING 0.5"}));
}

TEST_F(CommaLocale, NumberTextReadsWithThePoint) {
  KdString point("2.5"), comma("3,5"), lenient("1.75 ft");
  EXPECT_EQ(point.ToDouble(), 2.5);
  EXPECT_EQ(comma.ToDouble(), 3.5);
  EXPECT_EQ(lenient.ToDoubleLenient(), 1.75);

  std::filesystem::path file = Folder() / "a.cfg";
  std::ofstream(file, std::ios::binary) << "[S]\r\nf = 1.25\r\nlist = 1.5, 2.5\r\nn = 12.9\r\n";
  KdIni ini(KdString(file.string().c_str()));
  ASSERT_TRUE(ini.Read(false));
  EXPECT_EQ(ini.GetFloat("S", "f", 0.0), 1.25);
  EXPECT_EQ(ini.GetFloat("S", "f", 0.0f), 1.25f);
  EXPECT_EQ(ini.GetInt("S", "n", 0), 12);
  KdArray<double> numbers;
  ASSERT_TRUE(ini.GetDoubles("S", "list", numbers, true));
  ASSERT_EQ(numbers.Size(), 2);
  EXPECT_EQ(numbers[1], 2.5);
}

TEST_F(CommaLocale, ValidationMessagesKeepThePoint) {
  std::ifstream in(DRAV_SOURCE_DIR "/data/host/simulation.xml", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  SimulationXMLDocument doc;
  // Read in the C locale: this test is about the message text alone.
  std::setlocale(LC_NUMERIC, "C");
  doc.ParseDocument(text.str().c_str());
  ASSERT_TRUE(SetCommaLocale());
  doc.damageRules.stressRules.overspeed_wingTip_secs = -1.5;
  std::string message;
  try {
    doc.Validate();
  } catch (const KdString& m) {
    message = m.CStr();
  }
  EXPECT_EQ(message,
            "simulation.xml: damageRules.stressRules.overspeed_wingTip_secs='-1.500000' not valid. "
            "Must be >= 0. Default is '20'.\n\n");
}

}  // namespace
