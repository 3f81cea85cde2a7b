// The claim form's assessment, and its lines filed through the evaluation.

#include "EvaluationFixture.h"
#include "manager//evaluation/ClaimAssessment.h"
#include "manager/app/ProgramJudged.h"
#include "manager/globals/GlobalVars.h"
#include "support/RosterPutBack.h"
#include "tests/support/PilotByHand.h"

namespace {

using drav::evaluation::AssessClaims;
using drav::evaluation::ClaimFormEntries;

class ClaimAssessmentTest : public EvaluationFixture {
 protected:
  ClaimAssessmentTest() {
    auto& g = G();
    drav::FlightUnitHandOver(g).Name("Flight");
    PutBackRoster(g, [&](auto& r) {
      r.GFlightBAcesNum = 1;
      r.GFlightBPilotsNum = 2;
      r.GFlightBFirstNames[1] = "James", r.GFlightBLastNames[1] = "McCudden";
      r.GFlightBFirstNames[2] = "Arthur", r.GFlightBLastNames[2] = "Rhys Davids";
      r.GFlightBFirstNames[3] = "Robert", r.GFlightBLastNames[3] = "Sloley";
      r.GFlightAPilotsNum = 1;
      r.GFlightAFirstNames[1] = "Richard", r.GFlightALastNames[1] = "Maybery";
    });
    form.lines[0] = {"Albatros D.V", 0, "Shot down in flames at 3000 feet, crashed behind enemy lines"};
    form.lines[1] = {"Single Seater Type", -1, "Craft hit"};
    form.lines[2] = {"Observation Balloon", 1, "burning, fire and smoke"};
    form.witness = "Lt Arthur Rhys Davids";
    form.craftModels = {"AlbatrosD5", "Observation Balloon"};
  }
  ClaimFormEntries form;
};

TEST_F(ClaimAssessmentTest, LinesAreScoredByCraftWordsAndWitness) {
  auto a = AssessClaims(drav::ProgramJudgedView(G()), form, 3, false);
  EXPECT_EQ(a.linesUsed, 3);
  EXPECT_FALSE(a.erroneous);
  EXPECT_EQ(a.witnessBonus, 20);
  // named type 10; feet, crashed, shot down, flames, enemy lines 2 each; witness 20
  EXPECT_EQ(a.score[1], 40);
  EXPECT_EQ(a.score[2], 20);  // a generic type and the form's own text: the witness alone
  EXPECT_EQ(a.score[3], 36);  // named 10; burning, fire, smoke; witness
  EXPECT_EQ(a.score[4], 20);  // unused lines get the witness bonus too, as the form leaves them
  EXPECT_EQ(a.craftModel[1], "AlbatrosD5");
  EXPECT_EQ(a.description[2],
            "Craft hit. Witnessed by: Lt Arthur Rhys Davids (This is probable - witness was flying in B "
            "Flight at the "
            "time, and this pilot was reportedly in the area)");

  form.witness = "Richard Maybery";
  G().SetPlayerNation("Germany");
  drav::FlightUnitHandOver(G()).Name("Kette");
  a = AssessClaims(drav::ProgramJudgedView(G()), form, 3, true);
  EXPECT_NE(a.description[1].find("flying in Kette  Eins at the time"), std::string::npos);
  EXPECT_EQ(a.score[1], 42);  // realism Easy adds 2

  form.witness = "Nobody Known";
  a = AssessClaims(drav::ProgramJudgedView(G()), form, 2, false);
  EXPECT_EQ(a.witnessBonus, 0);
  EXPECT_TRUE(a.tooManyClaims);
  EXPECT_TRUE(a.erroneous);
  EXPECT_TRUE(drav::evaluation::FiledClaims(a).rejected);
  EXPECT_NE(a.description[1].find("(This is improbable, as witness was not flying at the time.)"),
            std::string::npos);

  form.witness = "No Witness";
  a = AssessClaims(drav::ProgramJudgedView(G()), ClaimFormEntries{{}, "No Witness", {}}, 0, false);
  EXPECT_TRUE(a.noClaims && a.noVictories && a.erroneous);
  EXPECT_EQ(a.count, 1);
}

TEST_F(ClaimAssessmentTest, AssessedLinesAreFiledPendingThroughTheEvaluation) {
  LayPilot();
  nb.claimForm = drav::evaluation::FiledClaims(AssessClaims(drav::ProgramJudgedView(G()), form, 3, false));
  drav::evaluation::EvaluationOptions o;
  o.claims = drav::evaluation::ClaimsOption::kEasy;
  ASSERT_TRUE(chain.Evaluate(o).judged);
  ASSERT_TRUE(stats.SavePilotDossier());
  const std::string claims = FileText(PilotFile("Claims.txt"));
  EXPECT_NE(
      claims.find(
          ";Albatros D.V;Shot down in flames at 3000 feet, crashed behind enemy lines. Witnessed by: Lt "
          "Arthur Rhys Davids (This is probable"),
      std::string::npos)
      << claims;
  EXPECT_NE(claims.find("Status : Pending ;40;SE5a;56Sqn;AlbatrosD5;AlbatrosD5,Rumpler,;Drachen,"),
            std::string::npos);
  EXPECT_NE(claims.find("Status : Pending ;36;SE5a;56Sqn;Observation Balloon;"), std::string::npos);
}

}  // namespace
