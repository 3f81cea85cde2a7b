// The crash tape of flights through the stand-in host: a line per aircraft and step at the set
// period, the player's and the AI's lines as set, positions and speeds as the host's trace shows
// them, the physics sub-step lines, and no file when the tape is off.
#include <cmath>
#include <set>

#include "HostFlightSupport.h"
#include "simlib/core/UnitConstants.h"

namespace {

using Row = std::vector<std::string>;

Row Split(const std::string& line) {
  Row fields;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(line.substr(from, tab - from));
  fields.push_back(line.substr(from));
  return fields;
}

struct Tape {
  bool exists = false;
  Row header;
  std::vector<Row> rows;
};

class CrashTapeFlight : public HostFlightFixture {
 protected:
  // A flight of three seconds of the route fixture with the tape settings given as
  // simulation.xml's attribute texts.
  Tape FlyWith(const std::string& run, const std::string& tape, const std::string& freq,
               const std::string& player, const std::string& ai) {
    flight_ =
        Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/flight_route_mission.xml", "--trace 0.5", run,
            180, [&](const fs::path& install) {
              EditFile(install / "simulation.xml", [&](std::string& text) {
                ReplaceAll(text, "crashTape=\"n\"", "crashTape=\"" + tape + "\"");
                ReplaceAll(text, "crashTapeFreq_secs=\"0.0625\"", "crashTapeFreq_secs=\"" + freq + "\"");
                ReplaceAll(text, "crashTapePlayer=\"n\"", "crashTapePlayer=\"" + player + "\"");
                ReplaceAll(text, "crashTapeAI=\"n\"", "crashTapeAI=\"" + ai + "\"");
              });
            });
    EXPECT_EQ(flight_.exitCode, 0);
    Tape result;
    const fs::path file = scratch_.Path() / run / "logs/mission.ct";
    result.exists = fs::exists(file);
    const std::vector<std::string> lines = Lines(file, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Row fields = Split(lines[i]);
      EXPECT_EQ(fields.size(), 212u) << "line " << i;
      if (i == 0)
        result.header = fields;
      else
        result.rows.push_back(fields);
    }
    return result;
  }
  // Each clock's rows, by clock text.
  static std::map<double, std::vector<const Row*>> ByClock(const Tape& tape) {
    std::map<double, std::vector<const Row*>> at;
    for (const Row& row : tape.rows) at[std::stod(row[1])].push_back(&row);
    return at;
  }
  // The identifiers of the trace's aircraft, and the player's.
  std::set<std::string> TraceIds(std::string* player = nullptr) const {
    std::set<std::string> ids;
    for (const std::string& line : flight_.out) {
      if (line.rfind("TRACE\t", 0) != 0) continue;
      const Row fields = Split(line);
      ids.insert(fields[2]);
      if (player && fields.back().rfind("pl|", 0) == 0) *player = fields[2];
    }
    return ids;
  }

  HostRun flight_;
};

TEST_F(CrashTapeFlight, EveryAircraftEveryStepMatchesTheTrace) {
  const Tape tape = FlyWith("all", "y", "0.0625", "y", "y");
  ASSERT_TRUE(tape.exists);
  ASSERT_EQ(tape.header.size(), 212u);
  EXPECT_EQ(tape.header[1], "clock");
  EXPECT_EQ(tape.header[5], "lon");
  EXPECT_EQ(tape.header[211], "tto->climbOutDesAlt_met");
  std::string player;
  const std::set<std::string> ids = TraceIds(&player);
  ASSERT_EQ(ids.size(), 4u);
  ASSERT_FALSE(player.empty());

  // One line per aircraft at every step, the steps without a gap.
  const auto at = ByClock(tape);
  ASSERT_GT(at.size(), 40u);
  double previous = at.begin()->first - vrt::kWorldStep;
  for (const auto& [clock, rows] : at) {
    EXPECT_DOUBLE_EQ(clock, previous + vrt::kWorldStep);
    previous = clock;
    std::set<std::string> seen;
    for (const Row* row : rows) {
      seen.insert((*row)[2]);
      EXPECT_EQ((*row)[4].rfind("pl|", 0) == 0, (*row)[2] == player) << (*row)[2];
    }
    EXPECT_EQ(seen, ids) << clock;
  }

  // The trace's east, north, altitude, heading and speed of the same step. The trace reads the
  // world object, which follows the flight data a fraction of a step behind.
  int compared = 0;
  for (const std::string& line : flight_.out) {
    if (line.rfind("TRACE\t", 0) != 0) continue;
    const Row t = Split(line);
    const auto step = at.find(std::stod(t[1]));
    if (step == at.end()) continue;
    for (const Row* row : step->second) {
      if ((*row)[2] != t[2]) continue;
      const Row& r = *row;
      EXPECT_NEAR(std::stod(r[5]), std::stod(t[3]), 0.25) << line;
      EXPECT_NEAR(std::stod(r[6]), std::stod(t[4]), 0.25) << line;
      EXPECT_NEAR(std::stod(r[7]), std::stod(t[5]), 0.1) << line;
      EXPECT_NEAR(std::remainder(std::stod(r[16]) - std::stod(t[6]), 360.0), 0.0, 0.05) << line;
      const double speed = std::hypot(std::stod(r[9]), std::stod(r[10]), std::stod(r[11]));
      EXPECT_NEAR(speed, std::stod(t[7]), 0.05) << line;
      ++compared;
    }
  }
  EXPECT_GE(compared, 16);
}

// Every column of the tape carries a value of the flight in some line: none holds the unset
// marker throughout. The engines run, their switches are on and they give power and thrust.
TEST_F(CrashTapeFlight, NoColumnHoldsOnlyTheUnsetMarker) {
  const Tape tape = FlyWith("columns", "y", "0.0625", "y", "y");
  ASSERT_FALSE(tape.rows.empty());
  const auto unset = [](const std::string& value) {
    return value.rfind("MISSING_VALUE", 0) == 0 || value.rfind("3137339579", 0) == 0;
  };
  for (std::size_t column = 1; column < tape.header.size(); ++column) {
    bool valued = false;
    for (const Row& row : tape.rows) valued = valued || !unset(row[column]);
    EXPECT_TRUE(valued) << tape.header[column];
  }
  int running = 0;
  for (const Row& row : tape.rows) {
    if (std::stod(row[41]) < 500.0) continue;  // rpm[0]
    ++running;
    EXPECT_GT(std::stod(row[42]), 10.0) << "curr_HP";
    EXPECT_GT(std::stod(row[43]), 10.0) << "thrust";
    for (int column : {44, 45, 46}) EXPECT_EQ(row[column], "1") << tape.header[column];
    EXPECT_GT(std::stod(row[47]), 0.0) << "currFuelAirRatio_";
    EXPECT_GT(std::stod(row[204]), 0.0) << "tto->tailAngle_deg";
  }
  EXPECT_GT(running, 40);
}

TEST_F(CrashTapeFlight, PlayerAndAiLinesAsSet) {
  std::string player;
  const Tape playerOnly = FlyWith("player", "y", "0.0625", "y", "n");
  const std::set<std::string> ids = TraceIds(&player);
  ASSERT_FALSE(playerOnly.rows.empty());
  for (const Row& row : playerOnly.rows) EXPECT_EQ(row[2], player);

  const Tape aiOnly = FlyWith("ai", "y", "0.125", "n", "y");
  const auto at = ByClock(aiOnly);
  ASSERT_GT(at.size(), 15u);
  for (const auto& [clock, rows] : at) {
    EXPECT_EQ(std::fmod(clock, 0.125), 0.0) << clock;
    EXPECT_EQ(rows.size(), ids.size() - 1) << clock;
    for (const Row* row : rows) EXPECT_NE((*row)[2], player);
  }
}

TEST_F(CrashTapeFlight, NoFileWhenOffOrBothKindsOff) {
  EXPECT_FALSE(FlyWith("off", "n", "0.0625", "y", "y").exists);
  EXPECT_FALSE(FlyWith("nobody", "y", "0.0625", "n", "n").exists);
}

// A period shorter than the step: the physics writes a line after every sub-step of every
// aircraft, whether the think step's lines are on or not.
TEST_F(CrashTapeFlight, SubStepLinesWhenThePeriodIsShorterThanTheStep) {
  const Tape tape = FlyWith("substeps", "n", "0.03125", "n", "n");
  ASSERT_TRUE(tape.exists);
  ASSERT_GT(tape.rows.size(), 100u);
  bool betweenSteps = false;
  for (const Row& row : tape.rows) {
    EXPECT_EQ(row[2], "phys hiFreq");
    betweenSteps = betweenSteps || std::fmod(std::stod(row[1]), vrt::kWorldStep) != 0.0;
  }
  EXPECT_TRUE(betweenSteps);
}

}  // namespace
