// The acceptance rules as a table: role x mission type x weather x date x attitude -> verdict.

#include <gtest/gtest.h>

#include "PlannerFixture.h"
#include "manager/globals/GlobalVars.h"
#include "support/PlannerByHand.h"
#include "support/RosterPutBack.h"
#include "tests/support/PilotByHand.h"
#include "tests/support/SquadronByHand.h"

namespace drav::planner {
namespace {

constexpr Acceptance A = Acceptance::kAccept;
constexpr Acceptance R = Acceptance::kReject;

struct RuleCase {
  const char* label;
  const char* role = "Fighter";
  const char* squadRole = "Fighter";
  const char* type = "Patrol Behind Enemy Front Lines";
  const char* category = "CAP";
  const char* fileType = "Fighter";
  const char* nation = "Britain";
  const char* seats = "Single Seater";
  bool poor = false;
  int16_t year = 1917, month = 6, hour = 10;
  int16_t enemyAttitude = 7, friendlyAttitude = 7;
  int16_t offensive = -1, large = 0, flown = 30, frontMiles = 10;
  int16_t groundAttack = 1, aFlies = -1, bCanBomb = -1, secondType = 0, reconOnly = 0;
  int16_t historical = 0, tries = 1;
  const char* lastType = "";
  const char* activities = "CAP,Escort,Intercept";
  std::vector<float> draws = {0.5f, 0.5f};  // r5 = 4, a roll of 6
  Acceptance expected = A;
};

Acceptance RunRules(const RuleCase& c, PlannerHarness& h) {
  GlobalVars& g = h.G();
  SquadronFieldsByHand(g).GPlayerRole = c.role;
  SquadronFieldsByHand(g).GSquadronRole = c.squadRole;
  g.RestoreMissionType(c.type);
  ByHand(g).GMissionCategory = c.category;
  ByHand(g).GSquadMissionsFileType = c.fileType;
  g.SetPlayerNation(c.nation);
  SquadronFieldsByHand(g).GCraftSeats = c.seats;
  ByHand(g).GPoorWeatherOps = c.poor ? -1 : 0;
  g.SetCampaignDate(c.year, c.month, g.Shell().GCampaignDay);
  g.SetCampaignTime(c.hour, g.Career().GCampaignMinute);
  missiongen::OrderOfBattleDay oob = g.Staging();
  oob.EnemyAttitude = c.enemyAttitude;
  (std::string(c.nation) == "Germany" ? oob.GGermanAttitude : oob.GAlliedAttitude) = c.friendlyAttitude;
  g.TakeOrderOfBattle(oob);
  SquadronFieldsByHand(g).GSquadronOffensive = c.offensive;
  PutBackRoster(g, [&](auto& r) { r.GLargeFormationDay = c.large; });
  SquadronFieldsByHand(g).GMissionsFlown = c.flown;
  SquadronFieldsByHand(g).GFrontDistanceMiles = c.frontMiles;
  SquadronFieldsByHand(g).GPlayerCraftGroundAttack = c.groundAttack;
  PutBackRoster(g, [&](auto& r) {
    r.GFlightAFlies = c.aFlies;
    r.GFlightBCanBomb = c.bCanBomb;
  });
  SquadronFieldsByHand(g).GSquadronSecondType = c.secondType;
  PutBackRoster(g, [&](auto& r) { r.GNoBombingToday = c.reconOnly; });
  ByHand(g).GLastMissionType = c.lastType;
  SquadronFieldsByHand(g).GSquadronMissionTypes = c.activities;
  SquadronFieldsByHand(g).GCommanderTitle = "C.O.";
  h.settings.Gameplay().Choose(&shell::GameplayFields::GHistoricalMissionTypes, c.historical);
  h.form.MissionTypeTries = c.tries;
  h.form.SquadActivities = {"CAP", "Escort", "Intercept"};
  if (std::string(c.activities) != "CAP,Escort,Intercept")
    h.form.SquadActivities = {"Reccy", "Bombing", "Reccy"};
  h.FixDraws(c.draws);
  return h.planner.ApplyAcceptanceRules();
}

TEST(AcceptanceRules, Table) {
  const RuleCase cases[] = {
      // Fighter pilots.
      {.label = "fighter recon", .type = "Reconnaisance", .expected = R},
      {.label = "fighter ground forces",
       .type = "Ground Forces Attack",
       .category = "GroundAttack",
       .expected = R},
      {.label = "scramble near", .type = "Scramble", .frontMiles = 40},
      {.label = "scramble far", .type = "Scramble", .frontMiles = 41, .expected = R},
      {.label = "scramble rain", .type = "Scramble", .poor = true, .expected = R},
      {.label = "lone wolf 1916", .type = "Lone Wolf Mission", .year = 1916},
      {.label = "lone wolf 1917", .type = "Lone Wolf Mission", .expected = R},
      {.label = "lone wolf green", .type = "Lone Wolf Mission", .year = 1916, .flown = 19, .expected = R},
      {.label = "cas roll 8", .type = "Close Air Support", .category = "CAS", .draws = {0.5f, 0.7f}},
      {.label = "cas roll 7",
       .type = "Close Air Support",
       .category = "CAS",
       .draws = {0.5f, 0.6f},
       .expected = R},
      {.label = "cas 1915",
       .type = "Close Air Support",
       .category = "CAS",
       .year = 1915,
       .draws = {0.5f, 0.9f},
       .expected = R},
      {.label = "pbefl defensive", .offensive = 0, .expected = R},
      {.label = "pbefl r5 2", .friendlyAttitude = 4, .draws = {0.3f}, .expected = R},
      {.label = "pbefl r5 4", .friendlyAttitude = 4, .draws = {0.5f}},
      {.label = "pbefl attitude 5", .friendlyAttitude = 5, .draws = {0.3f}},
      {.label = "pbefl rain", .poor = true, .expected = R},
      {.label = "airfield defense 5", .type = "Airfield Defense", .enemyAttitude = 5, .expected = R},
      {.label = "airfield defense 6", .type = "Airfield Defense", .enemyAttitude = 6},
      {.label = "intercept large", .type = "Intercept", .category = "Intercept", .large = -1, .expected = R},
      {.label = "pbffl large", .type = "Patrol Behind Friendly Front Lines", .large = -1, .expected = R},
      {.label = "pbffl large late", .type = "Patrol Behind Friendly Front Lines", .large = -1, .tries = 901},
      {.label = "airfield attack no guns", .type = "Airfield Attack", .groundAttack = 0, .expected = R},
      {.label = "railyard attack", .type = "Railyard Attack"},
      {.label = "transfer type", .type = "Squadron Transfer", .expected = R},
      {.label = "repeat", .type = "Scramble", .lastType = "Scramble", .expected = R},
      // A hard day's fallback flown the day before is still let through once the lenient tries are
      // past; before them it is refused as a repeat.
      {.label = "pbffl repeat",
       .type = "Patrol Behind Friendly Front Lines",
       .large = -1,
       .tries = 900,
       .lastType = "Patrol Behind Friendly Front Lines",
       .expected = R},
      {.label = "pbffl repeat late",
       .type = "Patrol Behind Friendly Front Lines",
       .large = -1,
       .tries = 901,
       .lastType = "Patrol Behind Friendly Front Lines"},
      {.label = "airworthiness", .type = "Engine Test", .category = "AirWorthinessTest"},
      // Home defence file.
      {.label = "home defence 16h", .type = "Intercept", .fileType = "HomeDefence", .hour = 16},
      {.label = "home defence 17h",
       .type = "Intercept",
       .fileType = "HomeDefence",
       .hour = 17,
       .expected = R},
      {.label = "home defence patrol 17h", .type = "Routine Patrol", .fileType = "HomeDefence", .hour = 17},
      // Bomber pilots.
      {.label = "bomber recon fair",
       .role = "Bomber",
       .squadRole = "Bomber",
       .type = "Reconnaisance",
       .category = "Reccy",
       .fileType = "Bomber",
       .seats = "Two Seater",
       .expected = R},
      {.label = "bomber recon rain",
       .role = "Bomber",
       .squadRole = "Bomber",
       .type = "Reconnaisance",
       .category = "Reccy",
       .fileType = "Bomber",
       .seats = "Two Seater",
       .poor = true},
      {.label = "bomber recon late",
       .role = "Bomber",
       .squadRole = "Bomber",
       .type = "Reconnaisance",
       .category = "Reccy",
       .fileType = "Bomber",
       .seats = "Two Seater",
       .tries = 901},
      {.label = "bomber no bombs",
       .role = "Bomber",
       .squadRole = "Bomber",
       .type = "Bombing Enemy Front Lines",
       .category = "Bombing",
       .fileType = "Bomber",
       .seats = "Two Seater",
       .bCanBomb = 0,
       .expected = R},
      {.label = "bomber bombs",
       .role = "Bomber",
       .squadRole = "Bomber",
       .type = "Bombing Enemy Front Lines",
       .category = "Bombing",
       .fileType = "Bomber",
       .seats = "Two Seater"},
      {.label = "bomber behind defensive",
       .role = "Bomber",
       .squadRole = "Bomber",
       .type = "Bombing Behind Enemy Front Lines",
       .category = "Bombing",
       .fileType = "Bomber",
       .seats = "Two Seater",
       .offensive = 0,
       .expected = R},
      {.label = "bomber behind second type",
       .role = "Bomber",
       .squadRole = "Bomber",
       .type = "Bombing Behind Enemy Front Lines",
       .category = "Bombing",
       .fileType = "HeavyBomber",
       .seats = "Two Seater",
       .offensive = 0,
       .secondType = -1},
      {.label = "bomber artillery recon day",
       .role = "Bomber",
       .squadRole = "Bomber",
       .type = "Artillery Spotting",
       .category = "Reccy",
       .fileType = "Bomber",
       .seats = "Two Seater",
       .reconOnly = -1,
       .expected = R},
      // Ground-attack squadrons and pilots.
      {.label = "ground balloon defense",
       .role = "GroundAttack",
       .squadRole = "Ground Attack",
       .type = "Balloon Defense",
       .expected = R},
      {.label = "ground recon rain",
       .role = "GroundAttack",
       .squadRole = "GroundAttack",
       .type = "Reconnaisance",
       .poor = true},
      {.label = "ground recon fair",
       .role = "GroundAttack",
       .squadRole = "GroundAttack",
       .type = "Reconnaisance",
       .expected = R},
      {.label = "ground lone wolf 1917",
       .role = "GroundAttack",
       .squadRole = "GroundAttack",
       .type = "Lone Wolf Mission",
       .expected = R},
      {.label = "ground in bombers scramble",
       .role = "GroundAttack",
       .squadRole = "Bomber",
       .type = "Scramble"},
      {.label = "ground in bombers scramble rain",
       .role = "GroundAttack",
       .squadRole = "Bomber",
       .type = "Scramble",
       .poor = true,
       .expected = R},
      {.label = "ground in bombers strafe",
       .role = "GroundAttack",
       .squadRole = "Bomber",
       .type = "Trench Ground Strafe"},
      {.label = "ground in bombers other",
       .role = "GroundAttack",
       .squadRole = "Bomber",
       .type = "Balloon Defense",
       .expected = R},
      // Recce pilots.
      {.label = "recce single seat bombing",
       .role = "Recce",
       .squadRole = "Reconnaissance",
       .type = "Bombing Enemy Front Lines",
       .category = "Bombing",
       .fileType = "Bomber",
       .aFlies = 0,
       .expected = R},
      {.label = "recce recon day",
       .role = "Recce",
       .squadRole = "Reconnaissance",
       .type = "Reconnaisance",
       .category = "Reccy",
       .fileType = "Bomber",
       .reconOnly = -1},
      // Special assignments (Historical Mission Types on, no matching activity).
      {.label = "special cas britain",
       .category = "CAS",
       .historical = -1,
       .activities = "Reccy,Bombing,Reccy"},
      {.label = "special cas germany",
       .category = "CAS",
       .nation = "Germany",
       .historical = -1,
       .activities = "Reccy,Bombing,Reccy",
       .expected = R},
      {.label = "special intercept march 1917",
       .type = "Intercept",
       .category = "Intercept",
       .month = 3,
       .historical = -1,
       .activities = "Reccy,Bombing,Reccy",
       .expected = R},
      {.label = "special intercept april 1917",
       .type = "Intercept",
       .category = "Intercept",
       .month = 4,
       .historical = -1,
       .activities = "Reccy,Bombing,Reccy"},
      {.label = "no special without option",
       .category = "CAS",
       .nation = "Germany",
       .activities = "Reccy,Bombing,Reccy"},
  };
  for (const RuleCase& c : cases) {
    PlannerHarness h("rules");
    EXPECT_EQ(RunRules(c, h), c.expected) << c.label;
  }
}

TEST(AcceptanceRules, SpecialAssignmentSentenceAndBalloonFlights) {
  {
    PlannerHarness h("rules_special");
    h.form.MissionDetailText = "Attack";
    RunRules({.label = "", .category = "CAS", .historical = -1, .activities = "Reccy,Bombing,Reccy"}, h);
    EXPECT_EQ(
        h.form.MissionDetailText,
        "Attack. This is a special assignment! The C.O. has chosen B Flight to carry out this vital mission");
    EXPECT_EQ(h.G().Plan().GMissionActivityMatch, 0);
  }
  {
    // A rejected balloon mission still leaves flight A dropped and flight B at two.
    PlannerHarness h("rules_balloon");
    PutBackRoster(h.G(), [&](auto& r) { r.GFlightSize = {6, 6}; });
    EXPECT_EQ(RunRules({.label = "", .type = "Balloon Busting", .poor = true}, h), R);
    EXPECT_EQ(h.G().Roster().GFlightAFlies, 0);
    EXPECT_EQ(h.G().Roster().GFlightSize[0], 0);
    EXPECT_EQ(h.G().Roster().GFlightSize[1], 2);
    // The patrol accepted next lists only the two airmen who fly, not the roster's six.
    GlobalVars& g = h.G();
    g.RestoreMissionType("Patrol Behind Friendly Front Lines");
    PutBackRoster(g, [&](auto& r) { r.GFlightBRosterText = "the roster's six airmen"; });
    g.SetFormationPlace(0, g.Roster().GPlayerNeverLeads);
    g.SetPlayerRank("Capt");
    g.SetPlayerName("James", "McCudden");
    for (std::size_t i = 1; i <= 6; ++i) {
      PutBackRoster(g, [&](auto& r) {
        r.GFlightBRank[i] = "Lt";
        r.GFlightBFirstNames[i] = "Airman";
        r.GFlightBLastNames[i] = std::to_string(i);
      });
    }
    h.planner.FlightCaptions();
    EXPECT_EQ(g.Roster().GFlightBRosterText, "Capt James McCudden\r\nLt Airman 1\r\nLt Airman 2\r\n");
  }
}

TEST(AcceptanceRules, UndefinedRoleEndsTheChoice) {
  PlannerHarness h("rules_role");
  EXPECT_EQ(RunRules({.label = "", .role = "Observer", .squadRole = "Reconnaissance"}, h),
            Acceptance::kUndefinedRole);
  EXPECT_EQ(h.G().World().GNextEventAdvance, -1);
  EXPECT_EQ(h.t.dialogs->Last().text,
            "Undefined Pilot Role - Dual Role Squad cannot determine Role for this mission");
}

TEST(AcceptanceRules, RecommendationsOfTwoSeaters) {
  struct Case {
    int16_t fitted, unavailable;
    bool recce;
    const char* detail;
    const char* note;
  };
  const Case cases[] = {
      {-1, 0, false, "Relay via R/T fall of shot for battery ranging.",
       "RE8  Recommended Loadout: Radio Telegraph Set"},
      {-1, -1, false, "Your R/T set is in for repairs.\r\nMake notes of fall of shot for battery ranging.",
       "RE8  Recommended Loadout: NoteBook (Radio Not Available Today)"},
      {-1, -1, true, "Your R/T set is in for repairs.\r\nMake notes fall of shot for battery ranging.",
       "RE8  Recommended Loadout: NoteBook (Radio Not Available Today)"},
      {0, 0, true, "Make notes of fall of shot for battery ranging.", "RE8  Recommended Loadout: NoteBook"},
  };
  for (const Case& c : cases) {
    PlannerHarness h("recommend");
    h.G().ChooseCraft("RE8");
    SquadronFieldsByHand(h.G()).GRadioFitted = c.fitted;
    SquadronFieldsByHand(h.G()).GRadioUnavailable = c.unavailable;
    h.FixDraws({0.45f});  // CInt(5.5) = 6: the headquarters drop
    h.planner.ArtilleryRecommendation(c.recce);
    EXPECT_EQ(h.form.MissionDetailText, c.detail);
    EXPECT_EQ(h.form.LoadoutNote, c.note);
    const bool notebook = !(c.fitted == -1 && c.unavailable == 0);
    EXPECT_EQ(h.G().Plan().GRecommendNotebook, notebook ? -1 : 0);
    EXPECT_EQ(h.G().Plan().GFlightsPlanned, notebook ? -1 : 0);
  }
  PlannerHarness h("recommend_recon");
  h.G().ChooseCraft("RE8");
  ByHand(h.G()).GPoorWeatherOps = -1;
  h.form.TargetTerritory = "Enemy";
  h.FixDraws({0.1f});
  h.planner.ReconnaissanceRecommendation();
  EXPECT_EQ(h.form.TargetTerritory, "Friendly");
  EXPECT_EQ(h.form.LoadoutNote,
            "RE8  Recommended Loadout: None - poor visibility prevents meaningful observations.");
}

}  // namespace
}  // namespace drav::planner
