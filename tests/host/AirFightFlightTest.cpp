// Two flights of two S.E.5s, British and German, on routes that cross at 2000 m, flown in the
// stand-in host with the bundled settings (sighting made certain): they sight each other, decide
// as flights to fight, break into their own fights, decide every 10 s whether to go on, shoot
// with their guns, break off once one is shot down and form up again or go home, and the same
// flight flown twice is the same flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

class AirFightFlightTest : public HostFlightFixture {
 protected:
  // `allPilots`: the outcome file lists the pilots of every formation, not the player's alone;
  // `minute`: the minute of the clock, which draws the library's random numbers afresh; `trace`:
  // the seconds between trace samples.
  HostRun FlyFight(const std::string& run, const char* mission = "air_fight_mission.xml", int frames = 9600,
                   bool allPilots = false, const std::string& minute = "00", const std::string& trace = "2") {
    return Fly(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures" / mission,
               "--fps 16 --clock 1917-04-23T14:" + minute + " --trace " + trace, run, frames,
               [allPilots](const fs::path& install) {
                 AiFightsToTheEnd(install);
                 if (!allPilots) return;
                 EditFile(install / "simulation.xml", [](std::string& text) {
                   ReplaceAll(text, "finalStatusDataSet=\"playersField\"",
                              "finalStatusDataSet=\"allFormations\"");
                 });
               });
  }
};

TEST_F(AirFightFlightTest, TwoFlightsSightEachOtherFightShootAndOneIsShotDown) {
  // Long enough for the survivors to break off: a far pursuit of an equal type flies on until the
  // pursuer finds it does not gain on him.
  constexpr int kFrames = 14400;
  // Two equal flights of two may part with nobody shot down, each going home damaged or low (the
  // clock's minutes 01 to 06 brought a kill at one of six): the fight looked at is the first of six
  // minutes' that ends in one.
  HostRun run;
  std::string minute, first;
  for (const char* m : {"00", "01", "02", "03", "04", "05"}) {
    minute = m;
    first = "first" + minute;
    run = FlyFight(first, "air_fight_player_apart_mission.xml", kFrames, true, minute);
    ASSERT_EQ(run.exitCode, 0) << Text(run.out);
    if (Find(run.log, "AIPilot::ENDGAME!") >= 0) break;
  }
  // The four that fight; the player's aircraft flies alone 30 km away, so that his loss does not
  // end the run.
  const std::set<std::string> fighters{"0x04010001", "0x04010002", "0x04010003", "0x04010004"};
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  // Both flights' leaders decide by the fighters' record to fight and push their fight.
  std::set<std::string> decidedToFight;
  int pushed = 0;
  for (const std::string& line : run.log) {
    if (const std::vector<std::string> f = Fields(line); f.size() > 7 && f[4] == "A2AF::ShouldFight:" &&
                                                         f[6] == "Formation_fighter_v_fighter" &&
                                                         f[7] == "AIF_FIGHT")
      decidedToFight.insert(f[3]);
    if (line.find("TacsPush(TACS_A2A_F)") != std::string::npos) ++pushed;
  }
  // A survivor left alone leads a flight of his own and may decide again, to defend himself.
  EXPECT_TRUE(decidedToFight.count("0x04010001") && decidedToFight.count("0x04010003")) << Text(run.log);
  EXPECT_GE(pushed, 2);
  // Every aircraft starts its own fight; each fight's decision follows every 10 s. A fight begun
  // anew (after a break-off, or a new opponent) starts its own run of decisions.
  std::map<std::string, std::vector<double>> starts;
  std::map<std::string, std::vector<std::vector<double>>> decisions;
  int rounds = 0, hits = 0;
  std::map<std::pair<std::string, std::string>, int> struck;  // (shooter, victim) of each round
  for (const std::string& line : run.log) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() > 4 && f[4] == "A2A StartFight") {
      starts[f[3]].push_back(std::stod(f[1]));
      decisions[f[3]].emplace_back();
    }
    if (f.size() > 5 && f[2] == "A2A" && f[3] == "ShouldFight") {
      std::vector<std::vector<double>>& fights = decisions[f[5]];
      if (fights.empty()) fights.emplace_back();
      fights.back().push_back(std::stod(f[1]));
    }
    if (f.size() > 3 && f[3] == "rounds") ++rounds;
    if (f.size() > 4 && f[3] == "hit") {
      ++hits;
      ++struck[{f[2].substr(2), f[4].substr(2)}];
    }
  }
  // The event table holds one "RoundHit" row for every round that struck, naming its shooter and
  // its victim (all of them fight within the recording radius of the player's place).
  std::map<std::pair<std::string, std::string>, int> rows;
  std::ifstream table(scratch_.Path() / first / "AppData/JDX_Games/JDXWW1 Brellmoor/vrtData.dat");
  for (std::string line; std::getline(table, line);) {
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ';');) f.push_back(field);
    if (f.size() > 17 && f[1] == "RoundHit") ++rows[{f[17], f[9]}];
  }
  EXPECT_EQ(rows, struck);
  // The shooter's pilot counts them once each; the file lists every formation's pilots.
  int counted = 0;
  std::ifstream outcomes(scratch_.Path() / first / "AppData/JDX_Games/JDXWW1 Brellmoor/outcomes.xml");
  for (std::string line; std::getline(outcomes, line);)
    if (const size_t at = line.find(" RoundHits=\""); at != std::string::npos)
      counted += std::stoi(line.substr(at + 12));
  EXPECT_EQ(counted, hits);
  // A pilot reads the same in both rows of his record: his damage and his health add up to a
  // whole (less the truncation of the damage), a killed pilot shot down and gone included.
  std::ifstream rowsFile(scratch_.Path() / first / "AppData/JDX_Games/JDXWW1 Brellmoor/outcomes.xml");
  int pilotDamage = -1, killedPilots = 0;
  for (std::string line; std::getline(rowsFile, line);) {
    if (const size_t at = line.find(" PilotDamage_pct=\""); at != std::string::npos)
      pilotDamage = std::stoi(line.substr(at + 18));
    if (const size_t at = line.find("<HealthReport displayName=\"Pilot\" Health_pct=\"");
        at != std::string::npos && pilotDamage >= 0) {
      const double health = std::stod(line.substr(at + 46));
      EXPECT_NEAR(pilotDamage + health, 100.0, 1.0) << line;
      killedPilots += pilotDamage == 100;
    }
  }
  EXPECT_GE(killedPilots, 1);
  EXPECT_EQ(starts.size(), 4u);
  ASSERT_FALSE(decisions.empty());
  // Never sooner than 10 s; later by the steps the collision avoider held the controls, or the
  // fight spent searching or recovering instead.
  size_t intervals = 0, onTime = 0;
  for (const auto& [id, fights] : decisions)
    for (const std::vector<double>& times : fights)
      for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 10.0 - 1e-9) << id;
        ++intervals;
        onTime += std::fabs(times[i] - times[i - 1] - 10.0) < 1e-9;
      }
  EXPECT_GE(onTime * 10, intervals * 9);
  EXPECT_GT(rounds, 0);
  EXPECT_GT(hits, 0);
  const int killed = Find(run.log, "AIPilot::ENDGAME!");
  EXPECT_GE(killed, 0) << Text(run.log);
  // The survivors break off: they form up again or go home, a far pursuit of an opponent that
  // is not gained on included.
  std::map<std::string, std::string> lastStatus;
  for (const std::string& line : run.out)
    if (const std::vector<std::string> f = Fields(line); f.size() > 8 && f[0] == "TRACE")
      if (fighters.count(f[2])) lastStatus[f[2]] = f[8];
  ASSERT_EQ(lastStatus.size(), 4u);
  for (const auto& [id, status] : lastStatus)
    for (const char* fighting : {"A2A|fight", "A2A|seek", "A2A|run", "A2A|friendly"})
      EXPECT_EQ(status.find(fighting), std::string::npos) << id << " " << status;
  // Each survivor left the fight for his flight or for home: a wound or damage may send him home
  // before the kill, as a single round seldom kills a pilot outright.
  const std::string shotDown = Fields(run.log[static_cast<size_t>(std::max(killed, 0))]).back();
  for (const std::string& id : fighters) {
    if (id == shotDown) continue;
    bool left = false;
    for (const std::string& line : run.log)
      left = left || (line.find(id) != std::string::npos &&
                      (line.find("FormUpAfterAction_Init") != std::string::npos ||
                       line.find("TacticsGoHome::InitGoHome") != std::string::npos));
    EXPECT_TRUE(left) << id << Text(run.log);
  }

  const HostRun again = FlyFight(first, "air_fight_player_apart_mission.xml", kFrames, true, minute);
  ExpectSameFlight(run, again, 300);
}

TEST_F(AirFightFlightTest, FightersOnAlertScrambleWhenAnEnemyFlightComesWithinReachAndGoForIt) {
  // 350 s: the scramble comes at 102 s and the pair has formed up and set off some 210 s later.
  const HostRun run = FlyFight("alert", "alert_mission.xml", 5600);
  ASSERT_EQ(run.exitCode, 0) << Text(run.out);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  const int scrambled = Find(run.log, "\tInitA2A_FromAlert\tAirFormation #1000 ");
  ASSERT_GE(scrambled, 0) << Text(run.log);
  EXPECT_NE(run.log[static_cast<size_t>(scrambled)].find("\tBailleul"), std::string::npos);
  // Nothing moves before the enemy comes within reach; then both roll and the flight heads for
  // the enemy by the waypoint the scramble put after the take-off.
  EXPECT_LT(scrambled, Find(run.log, "HoldForTakeoffRoll"));
  for (const char* id : {"0x04010001", "0x04010002"})
    EXPECT_GT(Find(run.log, std::string("TAKEOFF_ROLLING\t") + id, scrambled), scrambled) << id;
  EXPECT_GT(Find(run.log, "AirFormation #1000 \t0x04010001\tSE5_Sqd\t1\tSearchIntercept", scrambled),
            scrambled)
      << Text(run.log);
  // Till then the flight waits on alert; the German leader is within 4 km of it at the scramble
  // and was not 20 s before.
  const double at = std::stod(Fields(run.log[static_cast<size_t>(scrambled)])[1]);
  int onAlert = 0;
  std::map<double, std::map<std::string, std::pair<double, double>>> where;
  for (const std::string& line : run.out) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() <= 8 || f[0] != "TRACE") continue;
    const double t = std::stod(f[1]);
    where[t][f[2]] = {std::stod(f[3]), std::stod(f[4])};
    if (f[2] == "0x04010001" && t < at - 1.0) onAlert += f[8] == "takeoff|alert";
  }
  EXPECT_GT(onAlert, 20);
  const auto apart = [&](double t) {
    const auto& w = std::prev(where.upper_bound(t))->second;
    return std::hypot(w.at("0x04010001").first - w.at("0x04010003").first,
                      w.at("0x04010001").second - w.at("0x04010003").second);
  };
  EXPECT_LT(apart(at), 4000.0 + 250.0);
  EXPECT_GT(apart(at - 20.0), 4000.0);
}

TEST_F(AirFightFlightTest, FightersMeetingTacticalBombersDecideByTheirRecordsAndTheBombersCarryOn) {
  const HostRun run = FlyFight("bombers", "bomber_fight_mission.xml", 1800);
  ASSERT_EQ(run.exitCode, 0) << Text(run.out);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  // The decision lines: leader, record, decision, score and the eight factors.
  int fighters = -1, bombers = -1;
  for (int i = 0; i < static_cast<int>(run.log.size()); ++i) {
    const std::vector<std::string> f = Fields(run.log[static_cast<size_t>(i)]);
    if (f.size() != 17 || f[4] != "A2AF::ShouldFight:") continue;
    if (f[2] == "SE5_Sqd" && f[6] == "Formation_fighter_v_bomber" && fighters < 0) fighters = i;
    if (f[2] == "BristolF2B_Sqd" && f[6] == "Formation_tactical_v_fighter" && bombers < 0) {
      bombers = i;
      EXPECT_EQ(f[7], "AIF_CONTINUE_ON");
    }
  }
  ASSERT_GE(fighters, 0) << Text(run.log);
  ASSERT_GE(bombers, 0) << Text(run.log);
  EXPECT_EQ(Fields(run.log[static_cast<size_t>(fighters)])[7], "AIF_FIGHT");
  // The fighters' leader finds its speed advantage over the Bristol, which finds the same
  // figure against it.
  const std::vector<std::string> a = Fields(run.log[static_cast<size_t>(fighters)]);
  const std::vector<std::string> b = Fields(run.log[static_cast<size_t>(bombers)]);
  EXPECT_GT(std::stod(a[16]), 0.0);
  EXPECT_NEAR(std::stod(a[16]), -std::stod(b[16]), 0.5);
}

// Flown at three minutes of the clock (three draws of the library's random numbers). The observers
// mostly win: a round into a DFW's tail charges its aft box, which holds no crew, so the few hits
// the S.E.5s score may down none.
TEST_F(AirFightFlightTest, FightersMeetingTwoSeatersGetUnderTheObserversGunsAndBothSidesHit) {
  // The S.E.5s (the first flight's four) attack the DFWs (the second's); an observer cannot fire
  // down through his own fuselage, so a fighter below his tail gets its shots in, and a round
  // strikes only where it enters a part of the machine it is fired at.
  const std::set<std::string> se5s{"0x04010001", "0x04010002", "0x04010003", "0x04010004"};
  const std::set<std::string> dfws{"0x04010005", "0x04010006", "0x04010007", "0x04010008"};
  std::map<std::string, std::pair<std::string, int>> sides;
  for (const std::string& se5 : se5s) sides[se5] = {"SE5_Sqd", 0};
  for (const std::string& dfw : dfws) sides[dfw] = {"DFWC5_Sqd", 1};
  // The S.E.5's pilot's points: simulation.xml destroys an aircraft whose pilot is lost.
  std::ifstream unit(fs::path(DRAV_SOURCE_DIR) / "data/host/aircraft/SE5_Sqd/SE5_Sqd.xdp");
  const std::string text((std::istreambuf_iterator<char>(unit)), std::istreambuf_iterator<char>());
  const size_t pilot = text.find("SystemID=\"pilot\"");
  ASSERT_NE(pilot, std::string::npos);
  const int pilotPoints = std::stoi(text.substr(text.find("Points=\"", pilot) + 8));
  int se5Hits = 0, dfwHits = 0, fired = 0;
  for (const char* minute : {"00", "01", "02"}) {
    SCOPED_TRACE(minute);
    const HostRun run =
        FlyFight(std::string("two-seaters") + minute, "two_seater_fight_mission.xml", 9600, false, minute);
    ASSERT_EQ(run.exitCode, 0) << Text(run.out);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    int observers = 0;
    for (const std::string& se5 : se5s)
      for (const RoundsLine& line : RoundsOf(run, se5)) fired += line.launched;
    for (const std::string& dfw : dfws)
      for (const RoundsLine& line : RoundsOf(run, dfw))
        observers += line.gun == "Parabellum" ? line.launched : 0;
    EXPECT_GT(observers, 0) << Text(run.log);
    // Hits each way, and the points each aircraft took before it was destroyed.
    std::map<std::string, int> points;
    std::set<std::string> gone;
    for (const std::string& line : run.log) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() > 6 && f[3] == "hit" && !gone.count(f[4])) {
        ++(se5s.count(f[2]) ? se5Hits : dfwHits);
        points[f[4]] += std::stoi(f[6]);
      }
      if (f.size() > 5 && f[3] == "destroyed") gone.insert(f[2]);
    }
    // An S.E.5 shot down took at least the points that its weakest system breaks at.
    for (const std::string& line : run.log) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() > 5 && f[3] == "destroyed" && f[4] == "cause 1" && se5s.count(f[2])) {
        EXPECT_GE(points[f[2]], pilotPoints) << line;
      }
    }
    // Every kill either way is one that the hits and the victim's damage model allow.
    std::cout << ExpectKillsExplained(run, sides);
  }
  EXPECT_GE(fired, 20);
  EXPECT_GT(se5Hits, 0);
  EXPECT_GT(dfwHits, 0);
}

TEST_F(AirFightFlightTest, RearGunnersOpenFireOnlyWithinTheShootingRangeAndHitAtTheRangesTheyFireAt) {
  // The DFWs' observers against the S.E.5s, traced every step: each burst of a Parabellum begins
  // with an enemy within the AI's shooting range (500 m between the two machines' surfaces, here
  // measured between their centres, so with 20 m for the two radii), and every hit is logged with its
  // range and its deflection (the angle between the target's path and the line of sight).
  const std::set<std::string> se5s{"0x04010001", "0x04010002", "0x04010003", "0x04010004"};
  const std::set<std::string> dfws{"0x04010005", "0x04010006", "0x04010007", "0x04010008"};
  constexpr double kReach_met = 500.0 + 2 * 10.0;
  int bursts = 0, rounds = 0, hits = 0;
  double hitRange = 0, hitDeflection = 0;
  for (const char* minute : {"00", "01", "02"}) {
    SCOPED_TRACE(minute);
    const HostRun run = FlyFight(std::string("gunners") + minute, "two_seater_fight_mission.xml", 9600, false,
                                 minute, "0.0625");
    ASSERT_EQ(run.exitCode, 0) << Text(run.out);
    const auto samples = TraceSamples(run.out);
    // The samples of the step at `t` and of the step before it.
    const auto at = [&samples](double t) {
      auto now = samples.upper_bound(t + 1e-6);
      if (now != samples.begin()) --now;
      return std::pair{now, now == samples.begin() ? now : std::prev(now)};
    };
    const auto distance = [](const Sample& a, const Sample& b) {
      return std::hypot(std::hypot(b.east - a.east, b.north - a.north), b.altitude - a.altitude);
    };
    std::map<std::string, double> lastRound;
    for (const std::string& line : run.log) {
      const std::vector<std::string> f = Fields(line);
      if (f.size() < 7 || !dfws.count(f[2])) continue;
      const double t = std::stod(f[1]);
      const auto [now, before] = at(t);
      if (!now->second.count(f[2])) continue;
      const Sample& gunner = now->second.at(f[2]);
      if (f[3] == "rounds" && f[4] == "Parabellum") {
        ++rounds;
        const bool opens = !lastRound.count(f[2]) || t - lastRound[f[2]] > 1.0;
        lastRound[f[2]] = t;
        if (!opens) continue;
        ++bursts;
        double nearest = 1e9;
        for (const auto& [id, s] : now->second)
          if (se5s.count(id)) nearest = std::min(nearest, distance(gunner, s));
        EXPECT_LT(nearest, kReach_met) << line;
      }
      if (f[3] == "hit" && se5s.count(f[4]) && now->second.count(f[4]) && before->second.count(f[4])) {
        const Sample& target = now->second.at(f[4]);
        const Sample& was = before->second.at(f[4]);
        const double dt = now->first - before->first;
        const double vx = (target.east - was.east) / dt, vy = (target.north - was.north) / dt,
                     vz = (target.altitude - was.altitude) / dt;
        const double lx = target.east - gunner.east, ly = target.north - gunner.north,
                     lz = target.altitude - gunner.altitude;
        const double range = distance(gunner, target);
        const double deflection =
            std::acos(std::clamp((vx * lx + vy * ly + vz * lz) / (std::hypot(std::hypot(vx, vy), vz) * range),
                                 -1.0, 1.0)) *
            180.0 / M_PI;
        std::cout << "gunner hit\t" << minute << "\t" << f[2] << "\t" << f[4] << "\t" << t << "\trange "
                  << range << "\tdeflection " << deflection << "\n";
        ++hits;
        hitRange += range;
        hitDeflection += deflection;
        // A gunner's aim refuses a target beyond half as far again as his open-fire range (the
        // shooting range, wider only while a target closes fast): no hit comes from farther.
        EXPECT_LT(range, 1.5 * kReach_met) << line;
      }
    }
  }
  ASSERT_GT(hits, 0);
  std::cout << "gunners: " << bursts << " bursts, " << rounds << " rounds, " << hits << " hits, mean range "
            << hitRange / hits << " m, mean deflection " << hitDeflection / hits << " degrees\n";
  EXPECT_GE(bursts, 10);
}

}  // namespace
