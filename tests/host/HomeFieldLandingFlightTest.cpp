// Each bundled type lands a pair at its home field in the stand-in host: an ordinary three-point
// landing and roll-out, the tail carried by its skid. A Nieuport and a Spad once broke their skids
// on the tail's first touch and struck the tail, a crash that stopped them on the field (and that
// at a faster roll removes and destroys the aircraft).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

struct HomeField {
  const char* type;
  const char* country;
  const char* lat;    // the field's latitude, degrees and minutes
  const char* start;  // the air start's, two minutes south
  const char* lon;
};

// The global layer's fields of the squadrons that fly each type (Camel, D.H.2, Avro and the
// Fokkers at a field of their side).
const HomeField kFields[] = {
    {"SE5_Sqd", "Britain", "N50*46'30", "N50*44'30", "E2*18'10"},
    {"Spad13_Sqd", "France", "N50*57'50", "N50*55'50", "E2*24'40"},
    {"BristolF2B_Sqd", "Britain", "N50*46'30", "N50*44'30", "E2*18'10"},
    {"FE2b_Sqd", "Britain", "N50*46'30", "N50*44'30", "E2*18'10"},
    {"Camel_Sqd", "Britain", "N50*46'30", "N50*44'30", "E2*18'10"},
    {"DH2_Sqd", "Britain", "N50*43'10", "N50*41'10", "E2*43'30"},
    {"Avro504_Sqd", "Britain", "N50*47'10", "N50*45'10", "E2*30'30"},
    {"AlbatrosD3_Sqd", "Germany", "N50*55'40", "N50*53'40", "E3*08'30"},
    {"AlbatrosD5_Sqd", "Germany", "N50*47'40", "N50*45'40", "E3*14'00"},
    {"DFWC5_Sqd", "Germany", "N51*07'30", "N51*05'30", "E3*05'06"},
    {"LVGC2_Sqd", "Germany", "N50*55'40", "N50*53'40", "E3*08'30"},
    {"FokkerD7_Sqd", "Germany", "N50*47'40", "N50*45'40", "E3*14'00"},
    {"FokkerDr1_Sqd", "Germany", "N50*53'40", "N50*51'40", "E3*02'10"},
    {"FokkerE3_Sqd", "Germany", "N50*53'40", "N50*51'40", "E3*02'10"},
};
const HomeField kNieuport = {"Nieuport17_Sqd", "Britain", "N50*43'10", "N50*41'10", "E2*43'30"};

class HomeFieldLandingFlightTest : public HostFlightFixture {
 protected:
  fs::path AtHome(const HomeField& field) {
    std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/home_field_landing_mission.xml",
                     std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReplaceAll(text, "\"SE5_Sqd\"", std::string("\"") + field.type + "\"");
    ReplaceAll(text, "Country=\"Britain\"", std::string("Country=\"") + field.country + "\"");
    ReplaceAll(text, "N50*44'30", field.start);
    ReplaceAll(text, "N50*46'30", field.lat);
    ReplaceAll(text, "E2*18'10", field.lon);
    const fs::path mission = scratch_.Path() / (std::string(field.type) + "_home.xml");
    std::ofstream(mission, std::ios::binary) << text;
    return mission;
  }
  // The pair flown home; each aircraft that lands rolls out and parks with no crash.
  void LandsWhole(const HomeField& field) {
    SCOPED_TRACE(field.type);
    const HostRun run = Fly(AtHome(field), "--fps 16", field.type, 16 * 60 * 60, AiFliesForPlayer);
    ASSERT_EQ(run.exitCode, 0) << Text(run.log);
    EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
    // The run ends once the player's aircraft is down: the leader always lands.
    EXPECT_GE(Find(run.log, std::string("0x04010001\t") + field.type + "\tDONE\t"), 0) << Text(run.log);
    for (const char* id : {"0x04010001", "0x04010002"}) {
      const int onField = Find(run.log, std::string(id) + "\t" + field.type + "\tON_FIELD\t");
      if (onField < 0) continue;
      EXPECT_EQ(Find(run.log, std::string("CrashStopAndRemove\t") + id, onField), -1) << id << Text(run.log);
      EXPECT_EQ(Find(run.log, std::string("StopSmashedAircraft\t") + id, onField), -1) << id << Text(run.log);
      EXPECT_EQ(Find(run.log, std::string("\t") + id + "\tdestroyed\t"), -1) << id << Text(run.log);
    }
  }
};

TEST_F(HomeFieldLandingFlightTest, EachBundledTypeLandsAtItsHomeFieldAndParksWithItsTailWhole) {
  for (const HomeField& field : kFields) LandsWhole(field);
}

// The bundled S.E.5 has no wheel brakes. Given brakes on its main wheels, the AI brakes on the
// landing's roll-out and stops in a fraction of the distance it rolls without them, whole and on
// its wheels. The brakes it ordered were once cleared by the next contact sub-step, and both
// landings rolled out alike.
TEST_F(HomeFieldLandingFlightTest, WithWheelBrakesTheLeaderRollsOutShorterAndStaysWhole) {
  const HomeField& field = kFields[0];
  ASSERT_STREQ(field.type, "SE5_Sqd");
  const std::string leader = std::string("0x04010001\t") + field.type;
  // The lane's length rolled from the touch-down to the end of the braked roll at taxiing speed.
  const auto rollOut = [&](const HostRun& run) {
    const auto rangeAt = [&](const char* event) {
      const int at = Find(run.log, leader + "\t" + event + "\t");
      EXPECT_GE(at, 0) << event << Text(run.log);
      if (at < 0) return -1.0;
      const std::vector<std::string> f = Fields(run.log[static_cast<size_t>(at)]);
      for (size_t i = 0; i + 1 < f.size(); ++i)
        if (f[i] == "rangeFromEnd") return std::stod(f[i + 1]);
      return -1.0;
    };
    return rangeAt("ON_FIELD") - rangeAt("TAXI");
  };
  const auto braked = [](const fs::path& install) {
    AiFliesForPlayer(install);
    EditFile(install / "aircraft/SE5_Sqd/SE5_Sqd.xfm", [](std::string& text) {
      ReplaceAll(text, "wheelBrakes_frac=\"0\"", "wheelBrakes_frac=\"0.8\"");
    });
  };
  const HostRun without = Fly(AtHome(field), "--fps 16", "unbraked", 16 * 60 * 60, AiFliesForPlayer);
  const HostRun with = Fly(AtHome(field), "--fps 16", "braked", 16 * 60 * 60, braked);
  for (const HostRun* run : {&without, &with}) {
    ASSERT_EQ(run->exitCode, 0) << Text(run->log);
    EXPECT_EQ(Find(run->log, "EXCEPTION"), -1) << Text(run->log);
    EXPECT_GE(Find(run->log, leader + "\tDONE\t"), 0) << Text(run->log);
    for (const char* crash :
         {"CrashStopAndRemove\t0x04010001", "StopSmashedAircraft\t0x04010001", "\t0x04010001\tdestroyed\t"})
      EXPECT_EQ(Find(run->log, crash), -1) << crash << Text(run->log);
  }
  const double free = rollOut(without), stopped = rollOut(with);
  std::printf("roll-out without brakes %.1f m, with brakes %.1f m\n", free, stopped);
  EXPECT_GT(free, 0.0);
  EXPECT_GT(stopped, 0.0);
  EXPECT_LT(stopped, 0.75 * free);
}

// Sent home by the player's return order a second into the flight, the pair lands at Clairmarais,
// the nearest field, not at Bailleul where its route ends: the event table and the outcomes call
// that a landing at a friendly field, never at the destination, and name Clairmarais as where the
// player came down (the field added to the route by going home is no destination).
TEST_F(HomeFieldLandingFlightTest, APairSentHomeToTheNearestFieldHasNotLandedAtItsDestination) {
  std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/home_field_landing_mission.xml",
                   std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string landing = "<Waypoint Type=\"landing\" Lat=\"N50*46'30\" Lon=\"E2*18'10\"";
  ASSERT_NE(text.find(landing), std::string::npos);
  ReplaceAll(text, landing, "<Waypoint Type=\"landing\" Lat=\"N50*43'10\" Lon=\"E2*43'30\"");
  const fs::path mission = scratch_.Path() / "sent_home.xml";
  std::ofstream(mission, std::ios::binary) << text;
  const fs::path script = scratch_.Path() / "rtb.txt";
  std::ofstream(script) << "16 cmd 0x10193\n";
  const HostRun run = Fly(mission, "--fps 16 --script '" + script.string() + "'", "sent_home", 16 * 60 * 60,
                          AiFliesForPlayer);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  ASSERT_GE(Find(run.log, "RTB - ok"), 0) << Text(run.log);
  const fs::path user = scratch_.Path() / "sent_home/AppData/JDX_Games/JDXWW1 Brellmoor";
  const std::vector<std::string> table = Lines(user / "vrtData.dat", 0);
  int landed = 0;
  for (const std::string& row : table) {
    if (row.find(";Landed") == std::string::npos) continue;
    ++landed;
    EXPECT_NE(row.find(";LandedAtFriendly;"), std::string::npos) << row;
    EXPECT_EQ(row.substr(row.rfind(';') + 1), "Clairmarais") << row;
  }
  EXPECT_GE(landed, 1) << Text(table);
  const std::vector<std::string> outcomes = Lines(user / "outcomes.xml", 0);
  const int player = Find(outcomes, "IsPlayer=\"y\"");
  ASSERT_GE(player, 0) << Text(outcomes);
  EXPECT_NE(outcomes[static_cast<size_t>(player)].find("FinalStatus=\"LandedAtFriendly\""), std::string::npos)
      << outcomes[static_cast<size_t>(player)];
  EXPECT_NE(outcomes[static_cast<size_t>(player)].find("AirfieldName=\"Clairmarais\""), std::string::npos)
      << outcomes[static_cast<size_t>(player)];
}

// Two L.V.G.s home to Rumbeke touch in the approach; a minute later the wingman's pilot is killed
// and it crashes short of the field. The touch did not destroy it: the crash is its own (FatalCrash),
// no loss by a friend, and the leader is credited with no friendly kill. The same touch destroying
// it at once is still the mate's (the recorder's tests).
TEST_F(HomeFieldLandingFlightTest, AMatesTouchAMinuteBeforeACrashIsNotItsLoss) {
  const fs::path mission = AtHome({"LVGC2_Sqd", "Germany", "N50*55'40", "N50*53'40", "E3*08'30"});
  const fs::path script = scratch_.Path() / "touch.txt";
  std::ofstream(script) << "480 collide 0x04010002 0x04010001\n1440 damage 0x04010002 pilot 1\n";
  const HostRun run =
      Fly(mission, "--fps 16 --script '" + script.string() + "'", "touch", 16 * 60 * 60, AiFliesForPlayer);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  const fs::path user = scratch_.Path() / "touch/AppData/JDX_Games/JDXWW1 Brellmoor";
  const std::vector<std::string> table = Lines(user / "vrtData.dat", 0);
  ASSERT_GE(Find(table, ";Collision;"), 0) << Text(table);
  EXPECT_EQ(Find(table, "DestroyedByFriendly"), -1) << Text(table);
  const int crash = Find(table, ";FatalCrash;");
  ASSERT_GE(crash, 0) << Text(table);
  EXPECT_NE(table[static_cast<size_t>(crash)].find(";04010002;"), std::string::npos) << table[crash];
  const std::vector<std::string> outcomes = Lines(user / "outcomes.xml", 0);
  const int player = Find(outcomes, "IsPlayer=\"y\"");
  ASSERT_GE(player, 0) << Text(outcomes);
  EXPECT_NE(outcomes[static_cast<size_t>(player)].find("aircraftDestroyedFriendlySummary=\"0\""),
            std::string::npos)
      << outcomes[static_cast<size_t>(player)];
}

// Camels home to Clairmarais, the AI flying for the player (the leader's wingman), each pilot
// drawing from the world's generator or from his own streams: all of them land and roll out whole.
// The flight's size and where it starts change who draws what (the gusts and each pilot's
// streams), so each is another draw. The final is flown at 20 to 24 m/s, where the lane's loop once
// ran on gains never tried that slow: Camels weaved across the lane and swerved as they touched, or
// swung wide, came to the threshold high and sank onto the wheels; the tail skid broke and the tail
// struck.
TEST_F(HomeFieldLandingFlightTest, CamelsLandWholeOnEveryDrawWithThePilotsApartOrNot) {
  struct Flight {
    int size;
    const char* startLon;  // the air start's longitude, two minutes south of the field
  };
  const Flight kFlights[] = {
      {2, "E2*18'10"}, {3, "E2*18'10"}, {4, "E2*18'10"}, {4, "E2*16'10"}, {4, "E2*20'10"}};
  const std::vector<std::string> ids = {"0x04010001", "0x04010002", "0x04010003", "0x04010004"};
  for (const Flight& flight : kFlights) {
    std::string text =
        FileText(fs::path(DRAV_SOURCE_DIR) / "tests/host/fixtures/home_field_landing_mission.xml");
    ReplaceAll(text, "\"SE5_Sqd\"", "\"Camel_Sqd\"");
    ReplaceAll(text, " IsPlayer=\"y\"", "");
    const std::string start = "Type=\"turn\" Lat=\"N50*44'30\" Lon=\"E2*18'10\"";
    ASSERT_NE(text.find(start), std::string::npos);
    ReplaceAll(text, start, std::string("Type=\"turn\" Lat=\"N50*44'30\" Lon=\"") + flight.startLon + "\"");
    const std::string wingman = "<Unit ID=\"1002\" Type=\"Camel_Sqd\"/>";
    ASSERT_NE(text.find(wingman), std::string::npos);
    std::string units = "<Unit ID=\"1002\" Type=\"Camel_Sqd\" IsPlayer=\"y\"/>";
    for (int n = 3; n <= flight.size; ++n)
      units += "<Unit ID=\"100" + std::to_string(n) + "\" Type=\"Camel_Sqd\"/>";
    ReplaceAll(text, wingman, units);
    const std::string name = std::to_string(flight.size) + "_" + std::string(flight.startLon).substr(3, 2);
    const fs::path mission = scratch_.Path() / ("camels_" + name + ".xml");
    std::ofstream(mission, std::ios::binary) << text;
    for (const bool apart : {false, true}) {
      const std::string run = name + (apart ? "_apart" : "_shared");
      SCOPED_TRACE(run);
      environment_ = apart ? "DRAV_PILOTS_APART=1" : "";
      const HostRun flown = Fly(mission, "--fps 16", run, 16 * 60 * 60, AiFliesForPlayer);
      ASSERT_EQ(flown.exitCode, 0) << Text(flown.log);
      EXPECT_EQ(Find(flown.log, "EXCEPTION"), -1) << Text(flown.log);
      // The player lands after those behind him, so the run, ending once he is down, sees all land.
      for (int n = 0; n < flight.size; ++n) {
        const std::string& id = ids[static_cast<size_t>(n)];
        EXPECT_GE(Find(flown.log, id + "\tCamel_Sqd\tDONE\t"), 0) << id;
        for (const std::string& crash :
             {"CrashStopAndRemove\t" + id, "StopSmashedAircraft\t" + id, "\t" + id + "\tdestroyed\t"})
          EXPECT_EQ(Find(flown.log, crash), -1) << crash;
      }
    }
  }
}

// Nieuports home to Bailleul in flights of two to four from three starts, the pilots drawing from
// the world's generator or from their own streams: all of them land and roll out whole. The
// Nieuport flies its final on some 90 % up elevator; the threshold's half throttle once took it to
// the stop, so its nose dropped and it arrived on its wheels sinking 8 to 9 ft/s, and the tail's
// fall onto the skid broke the skid (11 of these 30 landings, in 5 of the 12 flights). The engine
// given back the throttle it crossed with once the elevator is at the stop brings it down in its
// three-point attitude.
TEST_F(HomeFieldLandingFlightTest, NieuportsLandWholeInFlightsOfTwoToFourWithThePilotsApartOrNot) {
  struct Flight {
    int size;
    const char* startLon;  // the air start's longitude, two minutes south of the field
  };
  const Flight kFlights[] = {{2, "E2*43'30"}, {2, "E2*45'30"}, {3, "E2*41'30"},
                             {3, "E2*43'30"}, {4, "E2*43'30"}, {4, "E2*45'30"}};
  const std::vector<std::string> ids = {"0x04010001", "0x04010002", "0x04010003", "0x04010004"};
  const std::string type = kNieuport.type;
  for (const Flight& flight : kFlights) {
    std::string text = FileText(AtHome(kNieuport));
    const std::string start =
        std::string("Type=\"turn\" Lat=\"") + kNieuport.start + "\" Lon=\"" + kNieuport.lon + "\"";
    ASSERT_NE(text.find(start), std::string::npos);
    ReplaceAll(text, start,
               std::string("Type=\"turn\" Lat=\"") + kNieuport.start + "\" Lon=\"" + flight.startLon + "\"");
    const std::string wingman = "<Unit ID=\"1002\" Type=\"" + type + "\"/>";
    ASSERT_NE(text.find(wingman), std::string::npos);
    std::string units = wingman;
    for (int n = 3; n <= flight.size; ++n)
      units += "<Unit ID=\"100" + std::to_string(n) + "\" Type=\"" + type + "\"/>";
    ReplaceAll(text, wingman, units);
    const std::string name = std::to_string(flight.size) + "_" + std::string(flight.startLon).substr(3, 2);
    const fs::path mission = scratch_.Path() / ("nieuports_" + name + ".xml");
    std::ofstream(mission, std::ios::binary) << text;
    for (const bool apart : {false, true}) {
      const std::string run = "nieuports_" + name + (apart ? "_apart" : "_shared");
      SCOPED_TRACE(run);
      environment_ = apart ? "DRAV_PILOTS_APART=1" : "";
      const HostRun flown = Fly(mission, "--fps 16", run, 16 * 60 * 60, AiFliesForPlayer);
      ASSERT_EQ(flown.exitCode, 0) << Text(flown.log);
      EXPECT_EQ(Find(flown.log, "EXCEPTION"), -1) << Text(flown.log);
      // The player leads and lands last, so the run, ending once he is down, sees all land.
      for (int n = 0; n < flight.size; ++n) {
        const std::string& id = ids[static_cast<size_t>(n)];
        EXPECT_GE(Find(flown.log, id + "\t" + type + "\tDONE\t"), 0) << id;
        for (const std::string& crash :
             {"CrashStopAndRemove\t" + id, "StopSmashedAircraft\t" + id, "\t" + id + "\tdestroyed\t"})
          EXPECT_EQ(Find(flown.log, crash), -1) << crash;
      }
    }
  }
}

}  // namespace

// With the engine's running failure started at once and striking every second (a small wear each
// time), each S.E.5 of the pair wears its engine while it flies home and lands, and no more once it
// stands parked, while the run goes on around it. A machine parked while a smashed mate held the
// run open once wore its engine on every minute for half an hour until it caught fire, its pilot
// counted killed.
TEST_F(HomeFieldLandingFlightTest, AParkedMachineWearsNoMore) {
  const auto wearing = [](const fs::path& install) {
    AiFliesForPlayer(install);
    EditFile(install / "simulation.xml", [](std::string& text) {
      ReplaceAll(
          text, "SystemID=\"engine_one\" average_hrs=\"15\" damageAmount_pct=\"1\" frequency_secs=\"60\"",
          "SystemID=\"engine_one\" average_hrs=\"0.0001\" damageAmount_pct=\"0.05\" frequency_secs=\"1\"");
    });
  };
  const HostRun run = Fly(AtHome(kFields[0]), "--fps 16", "wearing", 16 * 60 * 60, wearing);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  int parked = 0;
  for (const char* id : {"0x04010001", "0x04010002"}) {
    SCOPED_TRACE(id);
    const std::string failure = std::string("\t") + id + "\tRunFailure\t";
    const int done = Find(run.log, std::string(id) + "\tSE5_Sqd\tDONE\t");
    EXPECT_GE(Find(run.log, failure), 0) << Text(run.log);
    if (done < 0) continue;
    ++parked;
    // The run goes on at least half a minute after the player's machine is parked.
    EXPECT_EQ(Find(run.log, failure, done), -1) << run.log[static_cast<size_t>(Find(run.log, failure, done))];
  }
  EXPECT_GE(parked, 1) << Text(run.log);
}
