// The Airco D.H.2 flown in the stand-in host: as the player's machine its one Lewis fires from the
// drum on the gun and the drum change loads the four spare drums, each of 97 rounds; flown by the
// AI in a campaign mission, a flight of two meets a German flight, fights and shoots.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

using DH2FlightTest = HostFlightFixture;

// The player flying himself (the crew's commands wait while the AI flies for him): the trigger held
// from 10 s to 30 s fires from the drum on the gun (until it is empty or the gun jams); a drum
// change refills it, the trigger held again fires no more than the new drum holds (a jam may stop
// it), and after the four spare drums the change says there are none.
TEST_F(DH2FlightTest, ThePlayersLewisFiresItsDrumAndChangesTheFourSpareDrums) {
  const fs::path script = scratch_.Path() / "drums.txt";
  std::ofstream(script) << "160 cmd 0x10002\n"
                           "480 cmd 0x10005\n"
                           "490 cmd 0x1011B\n"
                           "500 cmd 0x10002\n"
                           "820 cmd 0x10005\n"
                           "830 cmd 0x1011B\n"
                           "831 cmd 0x1011B\n"
                           "832 cmd 0x1011B\n"
                           "833 cmd 0x1011B\n";
  const HostRun run = Fly(WithType("DH2_Sqd", "damage_mission.xml", {"1001", "1002", "1003"}),
                          "--fps 16 --script '" + script.string() + "'", "drums", 840);
  ASSERT_EQ(run.exitCode, 0) << Text(run.log);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  EXPECT_GE(Find(run.log, "\tAircraft::Init\tDH2_Sqd\t0x04010001\tplayer"), 0) << Text(run.log);
  // The player's rounds lines: the gun, rounds launched, rounds left in the drum.
  int before = 0, after = 0;
  for (const RoundsLine& r : RoundsOf(run, "0x04010001")) {
    EXPECT_EQ(r.gun, "Lewis");
    EXPECT_GE(r.left, 0);
    EXPECT_LT(r.left, 97);
    (r.time < 31.0 ? before : after) += r.launched;
  }
  EXPECT_GT(before, 0) << Text(run.log);
  EXPECT_LE(before, 97);
  EXPECT_LE(after, 97);
  const std::vector<std::string> expected{"Lewis reloaded 1 of 4", "Lewis reloaded 2 of 4",
                                          "Lewis reloaded 3 of 4", "Lewis reloaded 4 of 4",
                                          "no more spare Lewis drums"};
  std::vector<std::string> reloads;
  for (const std::string& response : Responses(run))
    if (response.rfind("Reload Gun - ", 0) == 0) reloads.push_back(response.substr(13));
  EXPECT_EQ(reloads, expected) << Text(run.out);
}

// The campaign mission of two fighter flights with the British pair on D.H.2s, the library flying
// the player's machine too: both flights decide to fight, the D.H.2s fire their Lewis guns and hit.
TEST_F(DH2FlightTest, TheAIFliesADH2FlightIntoAFightAndShoots) {
  const HostRun run = Fly(WithType("DH2_Sqd", "air_fight_mission.xml", {"1001", "1002"}),
                          "--fps 16 --clock 1916-09-15T14:00", "fight", 9600, AiFightsToTheEnd);
  ASSERT_EQ(run.exitCode, 0) << Text(run.out);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  EXPECT_GE(Find(run.log, "\tAircraft::Init\tDH2_Sqd\t0x04010001\tai"), 0) << Text(run.log);
  FightTally t = TallyFight(run);
  EXPECT_EQ(t.decided.size(), 2u) << Text(run.log);
  EXPECT_GT(t.fired["0x04010001"] + t.fired["0x04010002"], 0) << Text(run.log);
  EXPECT_GT(t.hit["0x04010001"] + t.hit["0x04010002"], 0) << Text(run.log);
}

}  // namespace
