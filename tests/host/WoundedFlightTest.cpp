// A wounded pilot on his way home, flown in the stand-in host: an S.E.5 out of Clairmarais whose
// pilot is left bleeding (past 20 % pilot damage, which the condition monitor worsens while his
// machine moves) 26 km from home and 4 km from Bailleul goes down at Bailleul, losing height on
// the way, and stops there alive, whether he was wounded on his route or already on his way home;
// unhurt, he flies home to Clairmarais as before. He once flew back to Clairmarais climbing to
// 1500 m, and was still circling down over it 16 minutes after the wound. Wounded at 3000 m some
// 20 km from a field, he comes down toward it steeply and is down there within ten minutes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

constexpr const char* kWounded = "0x04010001";
// The fields' places in the world's metres (east, north), from the global layer's rows.
constexpr double kBailleul[2] = {2.725 * 74360.8573360513,
                                 (50.0 + 43.0 / 60 + 10.0 / 3600) * 111130.555555555};
constexpr double kEstreeBlanche[2] = {(2.0 + 18.0 / 60 + 52.0 / 3600) * 74360.8573360513,
                                      (50.0 + 35.0 / 60 + 28.0 / 3600) * 111130.555555555};
constexpr double kClairmarais[2] = {(2.0 + 18.0 / 60 + 10.0 / 3600) * 74360.8573360513,
                                    (50.0 + 46.0 / 60 + 30.0 / 3600) * 111130.555555555};

struct Point {
  double time = 0, east = 0, north = 0, alt = 0, speed = 0;
  std::string doing;
};

class WoundedFlightTest : public HostFlightFixture {
 protected:
  // The fixture `mission` flown for `secs` with the pilot of `who` (the lone S.E.5 by default) given
  // `wound` pilot damage at `at` s (none when 0), traced every 5 s.
  HostRun FlyWounded(const std::string& run, double at, double wound, double secs,
                     const char* mission = "wounded_far_from_home_mission.xml", const char* who = kWounded) {
    const fs::path script = scratch_.Path() / (run + ".txt");
    std::ofstream lines(script);
    if (wound > 0.0) lines << static_cast<int>(at * 16) << " damage " << who << " pilot " << wound << "\n";
    lines.close();
    return Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures" / mission,
               "--fps 16 --clock 1917-04-23T14:00 --trace 5 --script '" + script.string() + "'", run,
               static_cast<int>(secs * 16), AiFliesForPlayer);
  }
  static std::vector<Point> Track(const HostRun& run, const std::string& id = kWounded) {
    std::vector<Point> track;
    for (const std::string& line : run.out) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() < 9 || f[0] != "TRACE" || f[2] != id) continue;
      track.push_back(
          {std::stod(f[1]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]), std::stod(f[7]), f[8]});
    }
    return track;
  }
  static double From(const Point& p, const double (&field)[2]) {
    return std::hypot(p.east - field[0], p.north - field[1]);
  }
};

// Wounded 35 s before his route's end, or 45 s after he turned for home at it.
TEST_F(WoundedFlightTest, ABleedingPilotGoesDownAtTheNearestFriendlyField) {
  for (const double at : {540.0, 620.0}) {
    SCOPED_TRACE(at);
    const HostRun run = FlyWounded("wounded-" + std::to_string(static_cast<int>(at)), at, 0.3, 1100.0);
    ASSERT_EQ(run.exitCode, 0) << Text(run.out);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    const std::vector<Point> track = Track(run);
    ASSERT_FALSE(track.empty()) << Text(run.out);
    // His height when the wound came, and the first point where he stood still after it.
    const auto hit = std::find_if(track.begin(), track.end(), [at](const Point& p) { return p.time >= at; });
    ASSERT_NE(hit, track.end());
    const auto stop = std::find_if(hit, track.end(), [](const Point& p) { return p.speed < 1.0; });
    ASSERT_NE(stop, track.end()) << "never down";
    // He stopped at Bailleul, within ten minutes of the wound, alive.
    EXPECT_LT(From(*stop, kBailleul), 1500.0) << stop->east << " " << stop->north;
    EXPECT_LT(stop->time - at, 600.0);
    EXPECT_EQ(Find(run.log, std::string("AIPilot::ENDGAME!\tSE5_Sqd\t") + kWounded), -1) << Text(run.log);
    // Never higher than he was when he was hit.
    for (auto p = hit; p != stop; ++p) EXPECT_LT(p->alt, hit->alt + 30.0) << p->time << " " << p->doing;
    // His way to Bailleul is the go-home's nearest field.
    EXPECT_GE(Find(run.log, std::string(kWounded) + "\tgoFriendly\t"), 0) << Text(run.log);
  }
}

// Wounded at 3000 m, 20 km from Estree Blanche, he comes down toward it at a steep rate and is
// stopped there alive within ten minutes, the time a pilot wounded 76 % has on the average (the
// wound bleeds on a point at a time, at random; this one, 50 %, leaves him more). He once came
// down at the altitude loop's own 4.5 m/s, reached the field at 1600 m and circled down over it
// for four minutes more, stopped there 13 minutes after the wound.
TEST_F(WoundedFlightTest, ABleedingPilotHighAndFarComesDownSteeply) {
  const double at = 2.0;
  const HostRun run = FlyWounded("high", at, 0.5, 1200.0, "wounded_high_mission.xml");
  ASSERT_EQ(run.exitCode, 0) << Text(run.out);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const std::vector<Point> track = Track(run);
  ASSERT_FALSE(track.empty()) << Text(run.out);
  const auto hit = std::find_if(track.begin(), track.end(), [at](const Point& p) { return p.time >= at; });
  ASSERT_NE(hit, track.end());
  ASSERT_GT(hit->alt, 2900.0);
  // Down through 600 m (the field lies at 26 m, his run's floor some 300 m over the ground) at
  // 7 m/s or more on the average, never climbing.
  const auto low = std::find_if(hit, track.end(), [](const Point& p) { return p.alt < 600.0; });
  ASSERT_NE(low, track.end()) << "never low";
  EXPECT_GT((hit->alt - low->alt) / (low->time - hit->time), 7.0) << low->time;
  for (auto p = hit; p != low; ++p) EXPECT_LT(p->alt, hit->alt + 30.0) << p->time << " " << p->doing;
  // Stopped at Estree Blanche, alive, within ten minutes of the wound; levelled off at his run's
  // floor until his landing took him lower.
  const auto stop = std::find_if(low, track.end(), [](const Point& p) { return p.speed < 1.0; });
  ASSERT_NE(stop, track.end()) << "never down";
  for (auto p = low; p != stop && p->doing.rfind("landing|", 0) != 0; ++p)
    EXPECT_GT(p->alt, 290.0) << p->time << " " << p->doing;
  EXPECT_LT(From(*stop, kEstreeBlanche), 1500.0) << stop->east << " " << stop->north;
  EXPECT_LT(stop->time - at, 600.0);
  EXPECT_EQ(Find(run.log, std::string("AIPilot::ENDGAME!\tSE5_Sqd\t") + kWounded), -1) << Text(run.log);
}

// Unhurt, he goes home at the route's end to the field he took off from, climbing to its height.
TEST_F(WoundedFlightTest, AnUnhurtPilotGoesHomeToHisOwnField) {
  const HostRun run = FlyWounded("unhurt", 0.0, 0.0, 1000.0);
  ASSERT_EQ(run.exitCode, 0) << Text(run.out);
  const std::vector<Point> track = Track(run);
  ASSERT_FALSE(track.empty()) << Text(run.out);
  EXPECT_GE(Find(run.log, std::string(kWounded) + "\tgoHome\tnormal\t"), 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, std::string(kWounded) + "\tgoFriendly\t"), -1) << Text(run.log);
  EXPECT_LT(From(track.back(), kClairmarais), 10000.0);
  EXPECT_GT(track.back().alt, 1400.0);
}

// A flight of three home to Clairmarais at 300 m, one of them bleeding from the start or none:
// the bleeding pilot lands first and at once, flying from the circle to a short final as soon as
// he is down to it, and his mates land after him in their order, each on a lane of his own. They
// once kept their order (the leader last, 17 s after the first), and the bleeding pilot circled
// until the circuit's downwind point came ahead and flew the long final like the others, some
// 250 s from his landing's start to his wheels on the field.
TEST_F(WoundedFlightTest, ABleedingPilotOfAFlightLandsFirstAndAtOnce) {
  struct Case {
    const char* run;
    const char* bleeding;  // none when empty
    std::vector<std::string> order;
  };
  const std::vector<Case> cases = {
      {"none", "", {"0x04010003", "0x04010002", "0x04010001"}},
      {"leader", "0x04010001", {"0x04010001", "0x04010003", "0x04010002"}},
      {"wingman", "0x04010002", {"0x04010002", "0x04010003", "0x04010001"}},
  };
  std::map<std::string, double> unhurtSecs;  // start to wheels on the field, with none bleeding
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    const bool wound = *c.bleeding != '\0';
    const HostRun run = FlyWounded(std::string("flight-") + c.run, 2.0, wound ? 0.3 : 0.0, 500.0,
                                   "wounded_leader_home_mission.xml", wound ? c.bleeding : kWounded);
    ASSERT_EQ(run.exitCode, 0) << Text(run.out);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    // Each one's landing start and wheels on the field, from the landing's own lines.
    std::map<std::string, double> start, down;
    for (const std::string& line : run.log) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() > 3 && f[2] == "TacticsLand::Start:") start.emplace(f[3], std::stod(f[1]));
      if (f.size() > 4 && f[4] == "ON_FIELD") down.emplace(f[2], std::stod(f[1]));
    }
    ASSERT_EQ(down.size(), 3u) << Text(run.log);
    std::vector<std::string> landed = {"0x04010001", "0x04010002", "0x04010003"};
    std::sort(landed.begin(), landed.end(), [&](const auto& a, const auto& b) { return down[a] < down[b]; });
    EXPECT_EQ(landed, c.order);
    // His mates keep their spacing behind him, and none dies or comes down on another (parked side
    // by side on neighbouring lanes they stand 14 m apart).
    for (size_t k = 1; k < landed.size(); ++k) EXPECT_GE(down[landed[k]] - down[landed[k - 1]], 8.0);
    EXPECT_EQ(Find(run.log, "ENDGAME"), -1) << Text(run.log);
    std::map<double, std::vector<Point>> onTheGround;
    for (const std::string& id : landed)
      for (const Point& p : Track(run, id))
        if (p.doing.rfind("landing|", 0) == 0 && p.doing != "landing|orbit" && p.time > down[id] - 1.0)
          onTheGround[p.time].push_back(p);
    for (const auto& [time, points] : onTheGround)
      for (size_t a = 0; a < points.size(); ++a)
        for (size_t b = a + 1; b < points.size(); ++b)
          EXPECT_GT(std::hypot(points[a].east - points[b].east, points[a].north - points[b].north), 10.0)
              << time;
    if (!wound) {
      for (const std::string& id : landed) unhurtSecs[id] = down[id] - start[id];
      continue;
    }
    // Straight from the circle to his final, once down to the circuit: a quarter of a circle or less.
    double circling = 0.0;
    for (const Point& p : Track(run, c.bleeding)) circling += p.doing == "landing|orbit" ? 5.0 : 0.0;
    EXPECT_LE(circling, 20.0);
    EXPECT_LT(down[c.bleeding] - start[c.bleeding], unhurtSecs[c.bleeding] - 45.0)
        << down[c.bleeding] << " " << start[c.bleeding];
  }
}

}  // namespace
