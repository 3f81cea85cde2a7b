// The evaluation chain over variants of the golden flight, with the chain's draws scripted.

#include "EvaluationFixture.h"

namespace {

using drav::evaluation::ClaimsOption;
using drav::evaluation::EvaluationOptions;
using drav::evaluation::OutcomeRead;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class EvaluationChain : public EvaluationFixture {
 protected:
  EvaluationChain() {
    auto& g = G();
    g.GCampaignPilotID = 1;
    g.GPlayerCraft = "SE5a";
    g.GPilotPoints = 1000;
    g.GMissionsFlown = 10;
    g.GPilotStatus = "In Service";
  }
  // The golden player with other values for some of his attributes.
  void Player(const std::vector<std::pair<std::string, std::string>>& changes) {
    outcomes = Golden("Outcomes.xml");
    for (const auto& [from, to] : changes) outcomes = Replaced(outcomes, from, to);
    Lay();
  }
  drav::evaluation::EvaluationResult Evaluate(EvaluationOptions o = {}) {
    o.reconNormal = false;  // no random photo faults
    o.claims = ClaimsOption::kEasiest;
    return chain.Evaluate(o);
  }
};

const std::pair<std::string, std::string> kUnhurt{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"0\""};
const std::pair<std::string, std::string> kIntact{"AircraftDamage_pct=\"55\"", "AircraftDamage_pct=\"0\""};
const std::pair<std::string, std::string> kBehindLines{
    "LocationSOL=\"Friendly\" AirfieldName=\"Estree Blanchen\" RangeToSafety_km=\"0\"",
    "LocationSOL=\"Enemy\" AirfieldName=\"None\" RangeToSafety_km=\"8\""};
const std::pair<std::string, std::string> kOnGround{"FinalStatus=\"LandedAtDestination\"",
                                                    "FinalStatus=\"OnGround\""};

TEST_F(EvaluationChain, LandedHomeScoresKillsAndGoodReconnaissance) {
  Player({kUnhurt, kIntact});
  const auto r = Evaluate();
  ASSERT_TRUE(r.judged);
  const auto& g = G();
  // 2 aircraft x 50 + 1 balloon x 100 + 20 for the flight + 25 for each of one note and one plate,
  // less 100 for the first report of a friendly machine downed
  EXPECT_EQ(g.GPilotPoints, 1000 + 100 + 100 + 20 + 50 - 100);
  EXPECT_EQ(g.GFriendlyFireIncidents, 1);
  EXPECT_EQ(g.GLandingsHome, 1);
  EXPECT_EQ(g.GMissionsFlown, 11);
  EXPECT_EQ(g.GClaimsAvailable, 3);
  EXPECT_EQ(g.GClaimsPending, 3);
  EXPECT_EQ(g.GClaimLinesCount, 3);
  EXPECT_EQ(g.GClaimEnemyCraft[1], "Unreported Craft");
  EXPECT_EQ(g.GRoundsFired, 600);
  EXPECT_EQ(g.GPlayerDied + g.GPlayerCaptured + g.GPlayerWounded, 0);
  EXPECT_EQ(g.GTimeAdvancePending, -1);
  EXPECT_EQ(g.GFlightResultTag, "Claims Submitted");
  EXPECT_TRUE(nb.accounting.empty());
  EXPECT_EQ(nb.statusUpdates, 1);
  EXPECT_EQ(nb.debriefHeading, "SQUADRON DEBRIEF");
  // Remark 4 (draw 0.5: 3.5 rounds to 4), then the claims note, then the two recon sentences.
  EXPECT_EQ(nb.debriefBody,
            "Total flying time was 107 minutes. \r\n"
            " Despite our losses we are making headway - get ready for your next sortie.\r\n"
            " Congratulations on your claim(s)... your claims will be investigated.... a Report Form has "
            "been filled "
            "in on your behalf!"
            " You were responsible for downing a friendly Sopwith Camel\r\n"
            " You have been reported for this dubious action... This is a warning!"
            " You managed to succesfully photograph the target region. \r\n");
}

TEST_F(EvaluationChain, FixedDrawsDecideCaptureEscapeWoundsAndDeath) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> changes;
    std::vector<float> draws;
    std::function<void(const drav::GlobalVars&, const RecordingEvaluationNeighbours&)> check;
  };
  const std::vector<Case> cases = {
      {"captured, draw 6: for good",
       {kUnhurt, kIntact, kBehindLines, kOnGround},
       {0.65f},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours& nb) {
         EXPECT_EQ(g.GPlayerCaptured, -1);
         EXPECT_EQ(g.GPlayerEscaped, 0);
         EXPECT_EQ(g.GPilotStatus, "Captured");
         EXPECT_EQ(g.GCapturedCount, 1);
         EXPECT_EQ(g.GForcedLandings, 1);
         EXPECT_EQ(g.GCraftLost, 1);
         EXPECT_EQ(g.GFlightResultTag, "CapturedClaims Submitted");
         EXPECT_EQ(g.GSquadLogText, "Captured.");
         ASSERT_EQ(nb.accounting.size(), 1u);
         EXPECT_TRUE(nb.accounting[0].lost);
         EXPECT_NE(g.GFlightLogText.find("Unfortunately in enemy held territory - 5 miles B.E.L. "),
                   std::string::npos);
         EXPECT_NE(g.GFlightLogText.find(" Aircraft Lost to Enemy."), std::string::npos);
       }},
      {"captured, draw 5: escapes after 17 days",
       {kUnhurt, kIntact, kBehindLines, kOnGround},
       {0.55f},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours&) {
         EXPECT_EQ(g.GPlayerCaptured, 0);
         EXPECT_EQ(g.GPlayerEscaped, -1);
         EXPECT_EQ(g.GCaptivityDays, 17);
         EXPECT_EQ(g.GPilotStatus, "In Service");
         EXPECT_EQ(g.GSquadLogText, "Spent 17 days in captivity.");
         EXPECT_EQ(g.GFlightResultTag, "Captured & EscapedClaims Submitted");
       }},
      {"severely wounded, machine to the workshop",
       {{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\""}},
       {},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours& nb) {
         EXPECT_EQ(g.GPlayerWounded, -1);
         EXPECT_EQ(g.GWoundedCount, 1);  // one wound, counted once
         EXPECT_EQ(g.GHospitalDays, g.GOutcomeHospitalDays);
         EXPECT_GE(g.GHospitalDays, 5);
         EXPECT_EQ(g.GLastRecoveryDays, g.GHospitalDays);
         EXPECT_EQ(g.GCraftBadlyDamaged, 1);
         EXPECT_EQ(g.GSquadLogText,
                   "Injured and spent " + std::to_string(g.GHospitalDays) + " days in hospital.");
         EXPECT_EQ(g.GFlightResultTag, "Injured & Hospitalised.Claims Submitted");
         ASSERT_EQ(nb.accounting.size(), 1u);
         EXPECT_TRUE(nb.accounting[0].repair);
         EXPECT_EQ(nb.accounting[0].days, g.GOutcomeRepairTime);
         EXPECT_EQ(g.GPilotPoints, 1000 + 200 + 20 - 100);  // no recon credit when wounded
       }},
      {"killed in a fire",
       {{"FinalStatus=\"LandedAtDestination\"", "FinalStatus=\"FatalFire\""}},
       {},
       [](const drav::GlobalVars& g, const RecordingEvaluationNeighbours& nb) {
         EXPECT_EQ(g.GPlayerDied, -1);
         EXPECT_EQ(g.GPilotStatus, "Deceased");
         EXPECT_EQ(g.GDeathCount, 1);
         EXPECT_EQ(g.GFatalCrashes, 1);
         EXPECT_EQ(g.GWoundedCount + g.GLightlyWoundedCount, 0);
         EXPECT_EQ(g.GFlightResultTag, " Died in line of dutyClaims Submitted");
         EXPECT_NE(nb.debriefNarrative.find("YOU HAVE DIED IN COMBAT. YOUR CURRENT CAMPAIGN HAS ENDED"),
                   std::string::npos);
       }},
  };
  // A mission type without a squadron debrief, so that the first draw is the capture's.
  G().GMissionType = "Transfer";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const drav::GlobalVars start = G();
    Player(c.changes);
    draws = c.draws;
    drawn = 0;
    nb = RecordingEvaluationNeighbours{};
    ASSERT_TRUE(Evaluate().judged);
    c.check(G(), nb);
    G() = start;
    stats.DropHeldSquadLog();
  }
}

TEST_F(EvaluationChain, NoPlayerRecordIsReportedAndChangesNothing) {
  Player({{"IsPlayer=\"y\" ", ""}});
  const auto r = Evaluate();
  EXPECT_EQ(r.read, OutcomeRead::kRead);
  EXPECT_FALSE(r.judged);
  EXPECT_EQ(G().GPilotPoints, 1000);
  EXPECT_EQ(G().GMissionsFlown, 10);
  EXPECT_EQ(G().GTimeAdvancePending, 0);
  EXPECT_EQ(G().GFlightLogPending, 0);
  EXPECT_EQ(nb.statusUpdates, 0);
  EXPECT_TRUE(Logged("!!Mission Evaluation: the outcomes file holds no record of the player"));
}

TEST_F(EvaluationChain, AFailedStagePutsEverythingBack) {
  Player({{"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\""}});
  for (int stage : {6, 11, 13, 26}) {
    SCOPED_TRACE(stage);
    t.dialogs->Clear();
    chain.FailAtStage(stage);
    const auto r = Evaluate();
    EXPECT_FALSE(r.judged);
    EXPECT_EQ(r.failedStage, stage);
    const auto& g = G();
    EXPECT_EQ(g.GPilotPoints, 1000);
    EXPECT_EQ(g.GMissionsFlown, 10);
    EXPECT_EQ(g.GWoundedCount, 0);
    EXPECT_EQ(g.GClaimsPending, 0);
    EXPECT_EQ(g.GTimeAdvancePending, 0);
    EXPECT_EQ(g.GFlightLogPending, 0);
    EXPECT_EQ(t.dialogs->Texts(),
              std::vector<std::string>{"Fatal Error Mission Evaluation at Stage " + std::to_string(stage)});
  }
}

TEST_F(EvaluationChain, ClaimsAreCappedAtEightKeepingTheirKinds) {
  struct Cap {
    const char* aircraft;
    const char* balloons;
    int wantAircraft, wantBalloons, points;
  };
  for (const Cap& c : std::vector<Cap>{{"6;A;B;C;D;E;F", "4;a;b;c;d", 4, 4, 600},
                                       {"0", "12;a;b;c;d;e;f;g;h;i;j;k;l", 0, 8, 800},
                                       {"2;A;B", "1;a", 2, 1, 200}}) {
    SCOPED_TRACE(c.balloons);
    G().GPilotPoints = 0;
    G().GClaimsPending = 0;
    Player({kUnhurt,
            {"aircraftDestroyedFriendlySummary=\"1;Camel_SQ2\"", "aircraftDestroyedFriendlySummary=\"0\""},
            {"aircraftDestroyedSummary=\"2;AlbatrosD5;Rumpler\"",
             std::string("aircraftDestroyedSummary=\"") + c.aircraft + "\""},
            {"balloonsDestroyedSummary=\"1;Drachen\"",
             std::string("balloonsDestroyedSummary=\"") + c.balloons + "\""}});
    ASSERT_TRUE(Evaluate().judged);
    EXPECT_EQ(G().GOutcomeAircraftKills, c.wantAircraft);
    EXPECT_EQ(G().GOutcomeBalloonKills, c.wantBalloons);
    EXPECT_EQ(G().GClaimsAvailable, c.wantAircraft + c.wantBalloons);
    EXPECT_EQ(G().GPilotPoints - 20 - 50, c.points);  // less the flight's 20 and the recon's 50
    stats.DropHeldSquadLog();
  }
}

}  // namespace
