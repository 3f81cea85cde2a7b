// The cruise and stall speeds of the campaign's aircraft records are what the manager writes as a
// waypoint's Speed, which the host flies in metres per second: for every bundled host type, its
// record's cruise lies inside the type's own slow-to-fast range at sea level, and its stall below
// the cruise. A record in miles per hour would ask every flight for well over its top speed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "simlib/core/LogTestFixture.h"
#include "simlib/flightmodel/FlightModel.h"

using namespace vrt;

namespace {

namespace fs = std::filesystem;

struct RecordSpeeds {
  int cruise = 0;
  int stall = 0;
};

// Model -> speeds, from the plain record files: a count line, a record-size line, then the records.
std::map<std::string, RecordSpeeds> ShippedRecordSpeeds() {
  std::map<std::string, RecordSpeeds> speeds;
  for (const auto& entry : fs::directory_iterator(DRAV_SOURCE_DIR "/data/campaign")) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with("Aircraft.txt")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    const int count = std::stoi(lines.at(0)), size = std::stoi(lines.at(1));
    for (int r = 0; r < count; ++r) {
      const std::size_t at = 2 + static_cast<std::size_t>(r) * size;
      speeds[lines.at(at)] = {std::stoi(lines.at(at + 22)), std::stoi(lines.at(at + 23))};
    }
  }
  return speeds;
}

class ShippedSpeedsTest : public LogFixture {};

TEST_F(ShippedSpeedsTest, EveryBundledTypesCruiseLiesInsideItsFlyingRange) {
  const auto records = ShippedRecordSpeeds();
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(DRAV_SOURCE_DIR "/data/host/aircraft")) {
    const std::string folder = entry.path().filename().string();
    if (!folder.ends_with("_Sqd")) continue;
    const std::string model = folder.substr(0, folder.size() - 4);
    SCOPED_TRACE(model);
    const auto record = records.find(model);
    ASSERT_NE(record, records.end()) << "no aircraft record";
    FlightModelPtr fm(
        FlightModel::CreateAndLoad(DRAV_SOURCE_DIR "/data/host", folder.c_str(), 0, 0, 0, 0, 0));
    ASSERT_NE(fm, nullptr);
    const double weight = fm->weights->grossWeight_lbs;
    const double slow = fm->SlowSpeed_mps(0.0, weight), fast = fm->FastSpeed_mps(0.0, weight);
    EXPECT_GE(record->second.cruise, slow);
    EXPECT_LE(record->second.cruise, fast);
    EXPECT_LT(record->second.stall, record->second.cruise);
    ++checked;
  }
  EXPECT_GE(checked, 6);
}

}  // namespace
