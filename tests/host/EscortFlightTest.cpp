// An escort flown in the stand-in host: two Bristols wait a minute at their rendezvous and fly
// north; two S.E.5as meet them there, keep their station above and behind the Bristols' leader and
// detach at their EscortingDetach waypoint, going on alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

class EscortFlightTest : public HostFlightFixture {
 protected:
  // The mission log's world time of a line.
  static double TimeOf(const std::string& line) {
    std::istringstream in(line.substr(line.find('\t') + 1));
    double t = 0;
    in >> t;
    return t;
  }
};

// With the bundled formations.xml the escort keeps the second station of its "escort" layout (100 m
// right); with a formations.xml without that layout, 300 m above and 300 m behind the leader.
TEST_F(EscortFlightTest, TheEscortMeetsItsBombersHoldsItsStationAndDetaches) {
  struct Case {
    bool withLayout;
    double right, up, behind;
  };
  for (const Case c : {Case{false, 0.0, 300.0, 300.0}, Case{true, 100.0, 300.0, 300.0}}) {
    const auto edit = [&c](const fs::path& install) {
      AiFliesForPlayer(install);
      if (c.withLayout) return;
      EditFile(install / "formations.xml", [](std::string& text) {
        const size_t from = text.find("<FormationLayout name=\"escort\">");
        const size_t to = text.find("</FormationLayout>", from);
        ASSERT_NE(from, std::string::npos);
        text.erase(from, to + std::string("</FormationLayout>").size() - from);
      });
    };
    const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/escort_mission.xml",
                            "--fps 16 --trace 1", c.withLayout ? "layout" : "default", 11000, edit);
    ASSERT_EQ(run.exitCode, 0) << Text(run.log);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    const int met = Find(run.log, "SE5_Sqd\tix 1\tEscortingRendezvous");
    ASSERT_GE(met, 0) << Text(run.log);
    const int attached = Find(run.log, "TacsChange(TACS_ESCORT)\tAirFormation #2000", met);
    ASSERT_GE(attached, 0) << Text(run.log);
    EXPECT_GE(Find(run.log, "TacticsEscort::InitEscort", attached), 0);
    // Both flights hold at the rendezvous until they see each other, the S.E.5as 2 km off: the
    // Bristols leave within their minute.
    const int left = Find(run.log, "BristolF2B_Sqd\tix 0\tEscortedRendezvous");
    ASSERT_GE(left, 0);
    EXPECT_LT(TimeOf(run.log[static_cast<size_t>(left)]), 60.0);
    EXPECT_LT(TimeOf(run.log[static_cast<size_t>(met)]), 60.0);
    const int complete =
        Find(run.log, "TacticsEscort::Terminated(ESCORT_COMPLETE)\tAirFormation #2000", attached);
    ASSERT_GE(complete, 0) << Text(run.log);
    const int detach = Find(run.log, "SE5_Sqd\tix 3\tEscortingDetach", complete);
    ASSERT_GE(detach, 0) << Text(run.log);
    EXPECT_GE(Find(run.log, "SE5_Sqd\tix 4\tTurn", detach), 0);

    // From two and a half minutes after the Bristols left (the escort needs them to close up)
    // until the detach: the escort leader's offset from the station in the
    // Bristols' leader's frame (heading from the trace).
    const double from = TimeOf(run.log[static_cast<size_t>(left)]) + 150.0;
    const double to = TimeOf(run.log[static_cast<size_t>(complete)]);
    const auto samples = TraceSamples(run.out);
    int counted = 0, near = 0;
    double rightSum = 0.0;
    for (const auto& [t, at] : samples) {
      if (t < from || t > to || !at.count("0x04010001") || !at.count("0x04010003")) continue;
      const Sample& b = at.at("0x04010001");
      const Sample& e = at.at("0x04010003");
      const double h = b.heading * M_PI / 180.0;
      const double east = b.east + c.right * std::cos(h) - c.behind * std::sin(h);
      const double north = b.north - c.right * std::sin(h) - c.behind * std::cos(h);
      const double off =
          std::hypot(std::hypot(e.east - east, e.north - north), e.altitude - b.altitude - c.up);
      ++counted;
      near += off < 100.0;
      rightSum += (e.east - b.east) * std::cos(h) - (e.north - b.north) * std::sin(h);
    }
    EXPECT_GT(counted, 150) << c.withLayout;
    EXPECT_GE(near, 0.8 * counted) << c.withLayout << ": " << near << " of " << counted;
    // The station's side, which 100 m alone would not tell apart.
    EXPECT_NEAR(rightSum / std::max(counted, 1), c.right, 40.0) << c.withLayout;
  }
}

// An escort that starts 20 km south is not seen from the rendezvous within the Bristols' minute:
// they leave when it has run out.
TEST_F(EscortFlightTest, TheBombersLeaveTheRendezvousWhenTheirTimeRunsOut) {
  const auto edit = [](const fs::path& install) {
    AiFliesForPlayer(install);
    EditFile(install / "missions/Missions/Campaign/campaign.mis",
             [](std::string& text) { ReplaceAll(text, "Lat=\"N50*18'55\"", "Lat=\"N50*09'13\""); });
  };
  const HostRun run = Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/escort_mission.xml",
                          "--fps 16 --trace 1", "late", 1600, edit);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  const int left = Find(run.log, "BristolF2B_Sqd\tix 0\tEscortedRendezvous");
  ASSERT_GE(left, 0) << Text(run.log);
  EXPECT_GE(TimeOf(run.log[static_cast<size_t>(left)]), 60.0);
  EXPECT_EQ(Find(run.log, "SE5_Sqd\tix 1\tEscortingRendezvous"), -1);
}

}  // namespace
