// Eight meetings of four S.E.5s and four Albatros D.IIIs head-on, flown for 20 minutes in the
// stand-in host (sighting made certain): the first pass goes by with no collision, every fight ends
// within 15 minutes but one fought down low, every aircraft destroyed after rounds struck it is
// credited to a shooter, in the event table and in outcomes.xml, and the same flight flown twice
// writes the same files. In sixteen such meetings no two mates of a flight touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "HostFlightSupport.h"
#include "MeetingsMission.h"

namespace {

namespace m = drav::meetings;

constexpr int kMeetings = 8;
constexpr double kMinutes = 20.0;
// The flights meet about 25 s after the start; the first pass is over well before 45 s.
constexpr double kFirstPassEnd_secs = 45.0;
// How long the outcome recording credits a loss to the last enemy who struck it.
constexpr double kCreditWindow_secs = 600.0;
// A fight may outlast 15 minutes only low over the ground (25 m), where the ground avoidance's
// pull-ups keep breaking off its attacks (docs/limits.md): its fighters there at the end, under
// this height above sea level.
constexpr double kLowFight_met = 25.0 + 400.0;

class MeetingsFlightTest : public HostFlightFixture {
 protected:
  HostRun FlyMeetings(const std::string& run, int meetings = kMeetings, double minutes = kMinutes) {
    const fs::path mission = scratch_.Path() / (run + ".mis");
    std::ofstream(mission) << m::Mission(meetings);
    return Fly(mission, "--fps 16 --clock 1917-04-23T14:00 --trace 2", run,
               static_cast<int>(minutes * 60 * 16), [](const fs::path& install) {
                 EditFile(install / "simulation.xml", [](std::string& text) {
                   for (const auto& [from, to] : m::Switches()) ReplaceAll(text, from, to);
                 });
               });
  }
  fs::path UserFile(const std::string& run, const char* name) const {
    return scratch_.Path() / run / "AppData/JDX_Games/JDXWW1 Brellmoor" / name;
  }
  // A file's lines without the time stamp that the event table's rows begin with.
  std::vector<std::string> Rows(const std::string& run, const char* name) const {
    return Lines(UserFile(run, name), 0);
  }
};

TEST_F(MeetingsFlightTest, MeetingsHeadOnEndTheirFightsCreditEveryKillAndFlyTheSameTwice) {
  // Flown twice at once: the second is the first's double.
  HostRun first, second;
  std::thread other([&] { second = FlyMeetings("second"); });
  first = FlyMeetings("first");
  other.join();
  ASSERT_EQ(first.exitCode, 0) << Text(first.log);
  EXPECT_EQ(Find(first.log, "EXCEPTION"), -1) << Text(first.log);

  const std::vector<std::string> table = Rows("first", "vrtData.dat");
  const m::Tally t = m::TallyOf(first.log, table, first.out, 20 * 60.0);
  // They fought: each side fired and struck.
  EXPECT_GT(t.sides.at(true).hits, 0);
  EXPECT_GT(t.sides.at(false).hits, 0);
  // The first pass goes by with no collision.
  for (double when : t.collisions) EXPECT_GT(when, kFirstPassEnd_secs) << "a collision in the first pass";
  // Each aircraft's last trace line of the flight: those still fighting are low.
  std::map<std::string, std::pair<double, std::string>> last;
  for (const std::string& line : first.out) {
    const std::vector<std::string> f = m::Fields(line);
    if (f.size() > 8 && f[0] == "TRACE") last[f[2]] = {std::atof(f[5].c_str()), f[8]};
  }
  int open = 0;
  for (const auto& [id, at] : last) {
    if (!m::InFight(at.second)) continue;
    ++open;
    EXPECT_LT(at.first, kLowFight_met) << id << " " << at.second;
  }
  EXPECT_EQ(open, t.openAt);
  // A few fights, each low, may still be open at 20 minutes; how many moves with any change to the
  // draws the world shares (five in this flight).
  EXPECT_LE(t.openAt, 5);
  // A fight past 15 minutes is one carried down low, whether it ends before the flight or not.
  if (t.longestFight_secs > 15 * 60.0) {
    EXPECT_LT(t.longestFightLast_met, kLowFight_met) << t.longestFighter;
  }

  // Every aircraft destroyed after rounds struck it has a destroyer in the event table; of the
  // player's flight (the pilots outcomes.xml lists), its final status names an enemy or friend.
  // The outcome recording credits a loss to the last shooter for 600 s after his last hit: a
  // damaged aircraft that flew home and crashed on landing a quarter of an hour later is nobody's.
  std::map<std::string, double> lastHit, destroyedAt;
  for (const std::string& line : first.log) {
    const std::vector<std::string> f = m::Fields(line);
    if (f.size() > 4 && f[3] == "hit") lastHit[f[4].substr(2)] = std::atof(f[1].c_str());
  }
  for (const std::string& row : table) {
    const std::vector<std::string> f = m::Fields(row, ';');
    if (f.size() > 16 && t.destroyer.count(f[8])) destroyedAt[f[8]] = m::RowTime(f, 5);
  }
  int destroyedHit = 0;
  for (const auto& [victim, destroyer] : t.destroyer) {
    // The row's time is cut to the whole second: a loss in the second after the window's end reads
    // as within it (an Albatros hit last at 60.3 s crashed at 660.5 s, its row at 660 s).
    if (t.hitsOn.count(victim) == 0 || destroyedAt[victim] + 1.0 - lastHit[victim] > kCreditWindow_secs)
      continue;
    ++destroyedHit;
    EXPECT_NE(destroyer, "00000000") << victim;
    EXPECT_NE(destroyer, victim) << victim;
  }
  EXPECT_GT(destroyedHit, 0);
  std::ifstream outcomes(UserFile("first", "outcomes.xml"));
  int pilots = 0;
  for (std::string line; std::getline(outcomes, line);) {
    if (line.find("<Pilot ") == std::string::npos) continue;
    ++pilots;
    const bool struck = line.find(" HitByRound=\"0\"") == std::string::npos;
    for (const char* uncredited : {"FinalStatus=\"FatalCrash\"", "FinalStatus=\"FatalFire\"",
                                   "FinalStatus=\"FatalExplosion\"", "FinalStatus=\"DestroyedBySelf\""})
      if (struck) {
        EXPECT_EQ(line.find(uncredited), std::string::npos) << line;
      }
  }
  EXPECT_EQ(pilots, 4);
  // The kills of the player's flight stand in its pilots' records, one for each row.
  int flightKills = 0;
  for (const std::string& row : table) {
    const std::vector<std::string> f = m::Fields(row, ';');
    if (f.size() > 16 && f[1] == "DestroyedByEnemy" && f[16] >= "04010001" && f[16] <= "04010004")
      ++flightKills;
  }
  int records = 0;
  std::ifstream again(UserFile("first", "outcomes.xml"));
  for (std::string line; std::getline(again, line);)
    records += line.find("<AircraftDestroyed ") != std::string::npos;
  EXPECT_EQ(records, flightKills);

  ASSERT_EQ(second.exitCode, 0);
  // The log names the installation's folder, which differs by the run's.
  std::string secondLog = FlightText(second.log);
  ReplaceAll(secondLog, (scratch_.Path() / "second").string(), (scratch_.Path() / "first").string());
  EXPECT_EQ(FlightText(first.log), secondLog);
  EXPECT_EQ(Text(m::WithoutStamps(table)), Text(m::WithoutStamps(Rows("second", "vrtData.dat"))));
  EXPECT_EQ(Text(Rows("first", "outcomes.xml")), Text(Rows("second", "outcomes.xml")));
}

// Sixteen meetings flown for 14 minutes, with the pilots thinking apart or not: no two mates of a
// flight ever touch, as the event table's collision rows give each aircraft's squadron. Two S.E.5s
// rejoining their leader after the fight crossed each other's tracks 66 degrees apart, turned from
// each other only by the gentle turn kept for a mate in formation, and met at 813 s.
TEST_F(MeetingsFlightTest, MatesOfAFlightNeverTouchInTheMeetings) {
  for (const char* apart : {"0", "1"}) {
    SCOPED_TRACE(std::string("apart ") + apart);
    environment_ = std::string("DRAV_PILOTS_APART=") + apart;
    const std::string run = std::string("mates") + apart;
    const HostRun flown = FlyMeetings(run, 16, 14.0);
    ASSERT_EQ(flown.exitCode, 0) << Text(flown.log);
    // Each aircraft's squadron, from every row that names one: a flight may end with no collision
    // at all.
    std::map<std::string, std::string> squadron;
    std::set<std::pair<std::string, std::string>> collided;
    for (const std::string& row : Rows(run, "vrtData.dat")) {
      const std::vector<std::string> f = m::Fields(row, ';');
      if (f.size() < 17) continue;
      for (const char* kind :
           {"Collision", "DestroyedByEnemy", "DestroyedByFriendly", "FatalCrash", "LandedAtFriendly"})
        if (f[1] == kind) squadron[f[8]] = f[15];
      if (f[1] == "Collision") collided.emplace(std::min(f[8], f[16]), std::max(f[8], f[16]));
    }
    EXPECT_FALSE(squadron.empty()) << "no aircraft's squadron read from the rows";
    for (const auto& [a, b] : collided)
      if (squadron.count(a) && squadron.count(b)) {
        EXPECT_NE(squadron[a], squadron[b]) << a << " " << b;
      }
  }
}

}  // namespace
