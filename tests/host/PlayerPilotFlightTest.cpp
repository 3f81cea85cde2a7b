// The player's machine flown by the library in the stand-in host, beside his flight's own pilots:
// one mission is flown twice, its fifth machine far off the player's the first time and the
// F.E.2b of the fight the player's the second; the library flying for him, his machine's crew
// fights as the same machine's AI crew does.
#include <gtest/gtest.h>

#include <string>

#include "HostFlightSupport.h"

namespace {

class PlayerPilotFlightTest : public HostFlightFixture {
 protected:
  // The mission of two fighter flights and a lone S.E.5 far off, the British pair on the F.E.2b
  // and the German pair on the Fokker E.III; with `playerInFight` the British flight's second
  // F.E.2b is the player's in place of the lone S.E.5. Either way the same five machines fly.
  fs::path Mission(bool playerInFight) {
    const fs::path mission = WithType("FE2b_Sqd", "air_fight_player_apart_mission.xml", {"1001", "1002"});
    EditFile(mission, [playerInFight](std::string& text) {
      for (const char* id : {"2001", "2002"})
        ReplaceAll(text, std::string("<Unit ID=\"") + id + "\" Type=\"SE5_Sqd\"",
                   std::string("<Unit ID=\"") + id + "\" Type=\"FokkerE3_Sqd\"");
      if (!playerInFight) return;
      ReplaceAll(text, "<Unit ID=\"901\" Type=\"SE5_Sqd\" IsPlayer=\"y\"/>",
                 "<Unit ID=\"901\" Type=\"SE5_Sqd\"/>");
      ReplaceAll(text, "<Unit ID=\"1002\" Type=\"FE2b_Sqd\"/>",
                 "<Unit ID=\"1002\" Type=\"FE2b_Sqd\" IsPlayer=\"y\"/>");
    });
    return mission;
  }
};

// Over sixteen draws of the library's random numbers, the observer of the player's F.E.2b fires his
// Lewis at the Fokkers above and below him as often as the observer of the same machine flown by
// the AI: his flexible mount is aimed by its elevation, not held to the pilot's firing position.
TEST_F(PlayerPilotFlightTest, ThePlayersObserverFiresAsTheAIMachinesObserverDoes) {
  int rounds[2] = {0, 0};
  for (const bool player : {false, true}) {
    for (int draw = 0; draw < 16; ++draw) {
      const std::string minute = (draw < 10 ? "0" : "") + std::to_string(draw);
      SCOPED_TRACE(std::string(player ? "player " : "ai ") + minute);
      const HostRun run = Fly(Mission(player), "--fps 16 --clock 1916-09-15T14:" + minute,
                              std::string(player ? "player" : "ai") + minute, 9600, AiFightsToTheEnd);
      ASSERT_EQ(run.exitCode, 0) << Text(run.out);
      EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
      EXPECT_GE(
          Find(run.log, std::string("\tAircraft::Init\tFE2b_Sqd\t0x04010002\t") + (player ? "player" : "ai")),
          0)
          << Text(run.log);
      for (const RoundsLine& r : RoundsOf(run, "0x04010002")) {
        EXPECT_EQ(r.gun, "Lewis");
        rounds[player] += r.launched;
      }
    }
  }
  EXPECT_GT(rounds[0], 0);
  // The two flights part at the first ground query, for the player's machine draws no interval to
  // the next one as an AI machine does, and each flight then fights its own fight: the totals are
  // compared, not matched. A gunner's Lewis held to the firing position fires about a third of the
  // AI's rounds; aimed by its elevation, about two thirds.
  EXPECT_GE(rounds[1], rounds[0] / 2) << "the player's observer " << rounds[1] << ", the AI's " << rounds[0];
}

}  // namespace
