// The quick combat's player flights as the library's mission check reads them: every route shape
// goes through the check in refuse mode without an error.
#include <gtest/gtest.h>

#include <string>

#include "manager/app/QuickCombatStateOf.h"
#include "manager/quickcombat/mission/QCMission.h"
#include "support/StartupByHand.h"
#include "tests/manager/quickcombat/StoredChoices.h"
#include "tests/manager/quickcombat/mission/QCLookUpsSupport.h"
#include "tests/simlib/mission/MissionTestSupport.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/TestAppContext.h"

namespace {

std::string PlayerFlightText(const std::string& role, int16_t groundAttack, const std::string& type,
                             const std::string& situation, const std::string& location) {
  drav::TestAppContext t;
  drav::quickcombat::QCMissionState state;
  drav::quickcombat::QCScreenView screen;
  drav::handover::HandoverVars own;
  drav::quickcombat::QCMissionRun run{t.ctx, drav::QuickCombatStateOf(t.G()),
                                      state, screen,
                                      own,   drav::quickcombat::FindsNoCraftButTheEnemys(t.ctx, screen)};
  drav::GlobalVars& g = t.G();
  SquadronFieldsByHand(g).GPlayerSquadron = "No. 56 Sqn";
  g.SetPlayerNation("Britain");
  g.ChooseSkillLevel(2);
  drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleA = 5;
  drav::startup::StartupFieldsByHand(g).GFormationOffsetScaleB = 7;
  drav::startup::StartupFieldsByHand(g).GMissionStartWaypoint = "takeoff";
  drav::quickcombat::TakeChoices(g, [&](auto& ch) { ch.GQCNumWingmen = 2; });
  g.ChoosePlayerLoadout(role == "Bomber" ? 1 : 0);
  state.StartLat = "N50*30'0.000";
  state.StartLon = "E2*45'0.000";
  screen.QCType = type;
  screen.SituationList = situation;
  screen.LocationList = location;
  screen.PayloadList = "None";
  screen.FriendlyFormationType = "Vic";
  drav::quickcombat::CraftFound craft;
  craft.simName = "SE5a_QC1";
  craft.squadSimName = "SE5a_SQ1";
  craft.role = role;
  craft.cruise = 95;
  craft.altitudeMetres = 5000;
  craft.groundAttack = groundAttack;
  craft.loadoutA = 1;
  craft.loadouts.hasModel[1] = -1;
  run.lookUps.UserAircraftData = [craft] { return std::optional(craft); };
  MissionPlayerFlight(run);
  EXPECT_EQ(state.MissionFileError, 0);
  return state.MissionText;
}

}  // namespace

TEST(QCPlayerFlightLibrary, EveryRouteShapePassesTheMissionCheck) {
  struct Case {
    const char* role;
    int16_t groundAttack;
    const char* type;
    const char* situation;
    const char* location;
  };
  const Case cases[] = {
      {"Fighter", 0, "Free Flight", "Head to Head", "Field"},
      {"Fighter", 0, "Free Flight", "Head to Head", "Landing"},
      {"Fighter", 0, "Free Flight", "Head to Head", "Random"},
      {"Fighter", 0, "Turkey Shoot", "Head to Head", "2000"},
      {"Fighter", 1, "Combat Flight", "Head to Head", "Field"},
      {"Reconnaissance", 0, "Combat Flight", "Disadvantage", "4000"},
      {"Bomber", 0, "Railyards", "Attack", "6000"},
      {"Fighter", 1, "Observation Balloons", "Attack", "6000"},
      {"Fighter", 1, "Airfields", "Attack", "6000"},
      {"Fighter", 1, "Factories", "Defend", "6000"},
      {"Reconnaissance", 0, "Factories", "Reccy", "6000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.role) + " " + c.type + " " + c.situation + " " + c.location);
    const std::string flight = PlayerFlightText(c.role, c.groundAttack, c.type, c.situation, c.location);
    MissionParts parts;
    const std::string mission = "<Mission>\r\n" + flight + parts.frontLine + "</Mission>";
    const CheckResult r = CheckMission(mission, false);
    EXPECT_EQ(r.fatal, "");
    EXPECT_FALSE(r.hasError) << r.findings;
    EXPECT_EQ(r.findings, "");
  }
}
