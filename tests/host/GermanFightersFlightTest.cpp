// The German fighters added after the Albatros D.III (Fokker D.VII, Fokker Dr.I, Albatros D.V,
// Fokker E.III) flown in the stand-in host: a campaign mission of two fighter flights with every
// machine on the type, the library flying the player's machine too; both flights decide to fight,
// the guns fire and hit.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "HostFlightSupport.h"

namespace {

struct German {
  const char* type;
  const char* gun;
  const char* clock;
};

class GermanFightersFlightTest : public HostFlightFixture, public ::testing::WithParamInterface<German> {};

TEST_P(GermanFightersFlightTest, TwoFlightsOnTheTypeFightShootAndHit) {
  const German& g = GetParam();
  const HostRun run = Fly(WithType(g.type, "air_fight_mission.xml", {"1001", "1002", "2001", "2002"}),
                          std::string("--fps 16 --clock ") + g.clock, g.type, 9600, AiFightsToTheEnd);
  ASSERT_EQ(run.exitCode, 0) << Text(run.out);
  EXPECT_EQ(Find(run.log, "EXCEPTION"), -1) << Text(run.log);
  EXPECT_GE(Find(run.log, std::string("\tAircraft::Init\t") + g.type + "\t0x04010001\t"), 0) << Text(run.log);
  const FightTally t = TallyFight(run);
  for (const auto& [gun, lines] : t.guns) EXPECT_EQ(gun, g.gun) << lines << " rounds lines";
  ExpectEachFlightDecided(run, t);
  EXPECT_GT(t.fired.size(), 1u) << Text(run.log);
  int hits = 0;
  for (const auto& [unit, n] : t.hit) hits += n;
  EXPECT_GT(hits, 0) << Text(run.log);
}

INSTANTIATE_TEST_SUITE_P(Types, GermanFightersFlightTest,
                         ::testing::Values(German{"FokkerD7_Sqd", "Spandau", "1918-07-15T14:00"},
                                           German{"FokkerDr1_Sqd", "Spandau", "1918-03-15T14:00"},
                                           German{"AlbatrosD5_Sqd", "Spandau", "1917-09-15T14:00"},
                                           German{"FokkerE3_Sqd", "LMG 08", "1916-09-15T14:00"}),
                         [](const ::testing::TestParamInfo<German>& info) {
                           std::string name = info.param.type;
                           return name.substr(0, name.find('_'));
                         });

}  // namespace
