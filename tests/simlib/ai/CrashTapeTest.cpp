// The crash tape on one hand-built aircraft: its known-answer line, which requests write a line,
// and the file of a run.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "simlib/ai/tape/CrashTape.h"
#include "simlib/aircraft/Aircraft.h"
#include "simlib/aircraft/AircraftTestSupport.h"
#include "simlib/config/SimulationXML.h"
#include "simlib/core/UnitConstants.h"
#include "simlib/core/XmlRuntime.h"
#include "simlib/mission/MissionRecords.h"
#include "support/CommaLocale.h"
#include "support/ScratchFolder.h"

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

class CrashTapeTest : public AircraftFixture {
 protected:
  void SetUp() override {
    AircraftFixture::SetUp();
    TheAircraftServices() = AircraftServices{};
    record_.type = "scout";
    aircraft = Aircraft::Factory(&record_);
    SetLogFolder((scratch_.Path().string() + "/logs/").c_str());
    DevRecord& dev = SimulationXML().dev;
    saved_ = dev;
    dev.crashTapeFreq_secs = kWorldStep;
    dev.crashTapePlayer = XmlTrue();
    dev.crashTapeAI = XmlTrue();
    dev.crashTapeStart_secs = 0.0;
    dev.crashTapeStop_secs = 999999.0;
    tape.log.hooks.localTime = [] {
      std::tm t{};
      t.tm_year = 118;
      t.tm_mon = 10;
      t.tm_mday = 11;
      t.tm_hour = 11;
      return t;
    };
  }
  void TearDown() override {
    SimulationXML().dev = saved_;
    SetLogFolder("..\\logs\\");
    AircraftFixture::TearDown();
  }
  std::vector<std::string> Lines() const {
    std::ifstream in(scratch_.Path() / "logs/mission.ct", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  bool FileExists() const { return std::filesystem::exists(scratch_.Path() / "logs/mission.ct"); }
  void At(double clock) { TheObjectWorld().gameClock = clock; }

  ScratchFolder scratch_{"crashtape"};
  AirUnitRecord record_;
  Aircraft* aircraft = nullptr;
  CrashTape tape;
  DevRecord saved_;
};

TEST_F(CrashTapeTest, KnownAnswerLineWhateverTheLocale) {
  FlightData& fd = *aircraft->fd;
  fd.posEast_fx = std::llround(2000.0 * kLongitudeUnitsPerMetre * kFixedPerMetre);
  fd.posNorth_fx = static_cast<int64_t>(1500.25 * kFixedPerMetre);
  fd.posAlt_fx = static_cast<int64_t>(300.5 * kFixedPerMetre);
  fd.groundLevel_met = 25.0;
  fd.vel_world_ft = KdVec3::FromXYZ(10.0, -5.0, 100.0);
  fd.trueAirspeed_fps = 100.0;
  fd.groundSpeed_ft = 100.5;
  fd.pitch_rad = 0.1;
  fd.bank_rad = 0.0;
  fd.heading_rad = std::numbers::pi / 2;
  for (int i : {0, 5, 10, 15}) fd.bodyMatrixF[i] = 1.0f;
  fd.elevator_rad = 0.2;
  fd.aileronRight_rad = -0.05;
  fd.rudder_rad = 0.1;
  fd.beta_rad = 0.01;
  fd.betaRate = 0.0;
  fd.G = 2.5;
  fd.surfaceType = 1;
  fd.engineBlock[0].power_ftlbps = 55000.0;
  fd.engineBlock[0].thrust_lbs = 350.0;
  fd.engineBlock[0].rightMagneto = 1;
  fd.engineBlock[0].fuelAirRatio = 0.08;
  fd.accel_mavg = 1.5;
  At(2.5);

  const bool comma = MakeCommaLocaleAvailable();
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (comma) std::setlocale(LC_NUMERIC, kCommaLocale);
  tape.RecordStep(aircraft, "");
  std::setlocale(LC_NUMERIC, before.c_str());

  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  char id[16];
  std::snprintf(id, sizeof id, "0x%08X", aircraft->objectId);
  const std::string expected = std::string("2018/11/11 11:00:00 \t2.500000\t") + id +
                               "\tscout\tdunno\t2000.000000\t1500.250000\t300.500000\t25.000000"
                               "\t3.048000\t30.480000\t-1.524000\t30.480000\t30.632400\t5.729578\t0.000000"
                               "\t90.000000\t5.710593\t0.000000\t0.000000\t1.000000";
  EXPECT_EQ(lines[1].substr(0, expected.size()), expected);

  const std::vector<std::string> header = Fields(lines[0]), row = Fields(lines[1]);
  ASSERT_EQ(header.size(), 212u);
  ASSERT_EQ(row.size(), 212u);
  EXPECT_EQ(header[0], "2018/11/11 11:00:00 ");
  EXPECT_EQ(header[1], "clock");
  EXPECT_EQ(header[180], "cp[0]AGL_ft_0010");
  EXPECT_EQ(header[211], "tto->climbOutDesAlt_met");
  // Column n is field n: elevator, rudder and aileron over their limits (0.2/0.4, -0.05/0.25,
  // 0.1/0.5); no loop set, so the loop columns are empty.
  EXPECT_EQ(row[34], "0.500000");
  EXPECT_EQ(row[36], "-0.200000");
  EXPECT_EQ(row[37], "0.200000");
  for (int i = 21; i <= 33; ++i) EXPECT_EQ(row[i], "") << i;
  // Sideslip to fifteen places; the last field before a chunk ends in a blank.
  EXPECT_EQ(row[58], "0.572957795130823");
  EXPECT_EQ(row[59], "0.000000000000000 ");
  EXPECT_EQ(row[60], "2.500000 ");
  EXPECT_EQ(row[162], "grass");
  // The host's engine figures and moving average; an unset use-WEP switch and no take-off tactic.
  EXPECT_EQ(row[42], "100.000000");
  EXPECT_EQ(row[43], "350.000000");
  EXPECT_EQ(row[44], "0");
  EXPECT_EQ(row[45], "1");
  EXPECT_EQ(row[47], "0.080000");
  EXPECT_EQ(row[141], "1.50000000000000000000 ");
  EXPECT_EQ(row[203], "-1");
  EXPECT_EQ(row[207], "TOSTATE???");
}

TEST_F(CrashTapeTest, WhichRequestsWriteALine) {
  DevRecord& dev = SimulationXML().dev;
  struct Case {
    const char* name;
    double period, start, stop, clock;
    bool player, ai, isPlayer;
    bool written;
  };
  const Case cases[] = {
      {"every step", kWorldStep, 0, 999999, 0.1875, false, true, false, true},
      {"every second step, odd step", 0.125, 0, 999999, 0.1875, false, true, false, false},
      {"every second step, even step", 0.125, 0, 999999, 0.25, false, true, false, true},
      {"once a second", 1.0, 0, 999999, 3.0, false, true, false, true},
      {"a period that no step meets", 0.1, 0, 999999, 0.5, false, true, false, false},
      {"before the start", kWorldStep, 1.0, 999999, 0.9375, false, true, false, false},
      {"at start and stop", kWorldStep, 1.0, 1.0, 1.0, false, true, false, true},
      {"after the stop", kWorldStep, 1.0, 1.0, 1.0625, false, true, false, false},
      {"AI aircraft, AI lines off", kWorldStep, 0, 999999, 0.5, true, false, false, false},
      {"player's aircraft, player lines on", kWorldStep, 0, 999999, 0.5, true, false, true, true},
      {"player's aircraft, player lines off", kWorldStep, 0, 999999, 0.5, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CrashTape fresh;
    dev.crashTapeFreq_secs = c.period;
    dev.crashTapeStart_secs = c.start;
    dev.crashTapeStop_secs = c.stop;
    dev.crashTapePlayer = c.player ? XmlTrue() : XmlFalse();
    dev.crashTapeAI = c.ai ? XmlTrue() : XmlFalse();
    aircraft->flags =
        c.isPlayer ? (aircraft->flags | kWorldObjectPlayer) : (aircraft->flags & ~kWorldObjectPlayer);
    std::filesystem::remove(scratch_.Path() / "logs/mission.ct");
    At(c.clock);
    fresh.RecordStep(aircraft, "");
    EXPECT_EQ(FileExists(), c.written);
    EXPECT_EQ(fresh.playerFlag, c.player);
    EXPECT_EQ(fresh.aiFlag, c.ai);
  }
}

TEST_F(CrashTapeTest, ARunEmptiesTheFileOnItsFirstLineAndAMessageTakesTheIdColumn) {
  {
    CrashTape earlier;
    At(kWorldStep);
    earlier.RecordStep(aircraft, "");
    At(0.125);
    earlier.RecordStep(aircraft, "");
    earlier.RecordStep(nullptr, "");
    EXPECT_EQ(Lines().size(), 3u);
  }
  At(0.5);
  tape.RecordStep(aircraft, "phys hiFreq");
  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Fields(lines[1])[1], "0.500000");
  EXPECT_EQ(Fields(lines[1])[2], "phys hiFreq");
}

TEST(CrashTapeTexts, TakeoffAndSurfaceTexts) {
  EXPECT_EQ(std::string(TakeoffStateText(0).CStr()), "TAKEOFF_NONE");
  EXPECT_EQ(std::string(TakeoffStateText(7).CStr()), "TAKEOFF_WAIT_LIFTOFF");
  EXPECT_EQ(std::string(TakeoffStateText(10).CStr()), "TAKEOFF_FORM_UP");
  EXPECT_EQ(std::string(TakeoffStateText(11).CStr()), "TOSTATE???");
  EXPECT_EQ(std::string(SurfaceTypeText(0).CStr()), "concrete");
  EXPECT_EQ(std::string(SurfaceTypeText(23).CStr()), "tarmac");
  EXPECT_EQ(std::string(SurfaceTypeText(24).CStr()), "_");
  EXPECT_EQ(std::string(SurfaceTypeText(255).CStr()), "none");
  EXPECT_EQ(std::string(SurfaceTypeText(kBadInt).CStr()), "invalid");
  EXPECT_EQ(std::string(SurfaceTypeText(40).CStr()), "missing");
}

}  // namespace
