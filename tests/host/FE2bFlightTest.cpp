// The F.E.2b flown in the stand-in host: a campaign mission in which a pair of F.E.2bs meets a lone
// Fokker E.III, the library flying the player's machine too; the Fokker fights the two-seaters,
// which hold on and defend themselves: the pusher's observer fires his Lewis from the
// nacelle's flexible mount and hits. (A pair of Fokkers, the wingman keeping station on his
// leader's turns, shoots both down within a minute, before the observers have fired much.)
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

class FE2bFlightTest : public HostFlightFixture {
 protected:
  // The mission of two fighter flights with the British pair on the F.E.2b and the German flight
  // one Fokker E.III.
  fs::path Mission() {
    const fs::path britons = WithType("FE2b_Sqd", "air_fight_mission.xml", {"1001", "1002"});
    std::ifstream in(britons, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ReplaceAll(text, "<Unit ID=\"2001\" Type=\"SE5_Sqd\"", "<Unit ID=\"2001\" Type=\"FokkerE3_Sqd\"");
    const std::string second = "<Unit ID=\"2002\" Type=\"SE5_Sqd\"/>";
    EXPECT_NE(text.find(second), std::string::npos);
    ReplaceAll(text, second, "");
    const fs::path mission = scratch_.Path() / "fe2b_against_e3.xml";
    std::ofstream(mission, std::ios::binary) << text;
    return mission;
  }
};

TEST_F(FE2bFlightTest, APairMeetsAFokkerAndItsObserversLewisHits) {
  const HostRun run =
      Fly(Mission(), "--fps 16 --clock 1916-09-15T14:00", "fe2b_fight", 9600, AiFightsToTheEnd);
  ASSERT_EQ(run.exitCode, 0) << Text(run.out);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  EXPECT_GE(Find(run.log, "\tAircraft::Init\tFE2b_Sqd\t0x04010001\tai"), 0) << Text(run.log);
  const FightTally t = TallyFight(run);
  // The Fokker fights them (whether he fights on once the Lewis has hit him is a draw): he decides
  // 10 s into his fight, or the Lewis has shot him down before.
  EXPECT_GE(Find(run.log, "\tFokkerE3_Sqd\t0x04010003\tA2A StartFight\tFE2b_Sqd\t"), 0) << Text(run.log);
  EXPECT_TRUE(Find(run.log, "\tShouldFight\tFokkerE3_Sqd\t0x04010003\t") >= 0 ||
              Find(run.log, "\tAIPilot::ENDGAME!\tFokkerE3_Sqd\t0x04010003") >= 0)
      << Text(run.log);
  // The pair's only gun is the observer's Lewis.
  int fired = 0, hits = 0;
  for (const char* id : {"0x04010001", "0x04010002"}) {
    fired += t.fired.count(id) ? t.fired.at(id) : 0;
    hits += t.hit.count(id) ? t.hit.at(id) : 0;
  }
  EXPECT_GT(fired, 0) << Text(run.log);
  EXPECT_GT(hits, 0) << Text(run.log);
  EXPECT_GT(t.guns.count("Lewis"), 0u) << Text(run.log);
}

}  // namespace
