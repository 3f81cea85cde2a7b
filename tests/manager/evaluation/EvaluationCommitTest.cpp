// A judged flight reaches disk in one commit with the dossier save: flight log, claims log,
// squadron log and dossier all old or all new, whatever step of the commit fails, and a restart
// finishes a commit that was cut after it was decided.

#include <map>

#include "EvaluationFixture.h"
#include "manager/globals/GlobalVars.h"
#include "platform/runtime/Strings.h"

namespace {

namespace fs = std::filesystem;
using drav::evaluation::ClaimsOption;
using drav::files::RewriteStep;

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class EvaluationCommit : public EvaluationFixture {
 protected:
  EvaluationCommit() {
    LayPilot();
    outcomes = Replaced(outcomes, "PilotDamage_pct=\"12\"", "PilotDamage_pct=\"55\"");
    Lay();
    nb.claimForm.claims = {{"Albatros D.V", "over Lens at 3000 m", 80, "AlbatrosD5"},
                           {"Rumpler C.IV", "south of Douai", 60, "Rumpler"},
                           {"Drachen", "burned near Vitry", 40, "Observation Balloon"}};
    for (const char* f : kFiles) before[f] = Bytes(File(f));
  }
  static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  }
  fs::path File(const std::string& suffix) const { return PilotFile(suffix); }
  // The fields of the flight log's entry of this flight, whose claims it remarks.
  std::vector<std::string> FlightEntry() const {
    std::istringstream log(Bytes(File("Log.txt")));
    std::vector<std::string> entry;
    for (std::string line; std::getline(log, line);)
      if (line.find("Claims Submitted") != std::string::npos) entry = drav::runtime::Split(line, ";");
    return entry;
  }
  bool Evaluate() {
    drav::evaluation::EvaluationOptions o;
    o.claims = ClaimsOption::kEasy;
    return chain.Evaluate(o).judged;
  }
  // How many of the four files differ from what they were before the flight.
  int Changed() {
    int n = 0;
    for (const char* f : kFiles) n += Bytes(File(f)) != before[f];
    return n;
  }

  static constexpr const char* kFiles[] = {"Dossier.txt", "Log.txt", "Claims.txt", "Squads.txt"};
  std::map<std::string, std::string> before;
};

TEST_F(EvaluationCommit, ThreeFiledClaimsWaitPendingAndEverythingLandsTogether) {
  const int pending = G().GClaimsPending;
  ASSERT_TRUE(Evaluate());
  EXPECT_EQ(nb.claimForms, 1);
  EXPECT_EQ(Changed(), 0);  // judged, not yet saved
  ASSERT_TRUE(stats.SavePilotDossier());
  EXPECT_EQ(Changed(), 4);
  const std::string claims = Bytes(File("Claims.txt"));
  for (const char* c : {"Albatros D.V;over Lens at 3000 m Status : Pending ;80;",
                        "Rumpler C.IV;south of Douai Status : Pending ;60;",
                        "Drachen;burned near Vitry Status : Pending ;40;"})
    EXPECT_NE(claims.find(c), std::string::npos) << c;
  EXPECT_NE(Bytes(File("Squads.txt"))
                .find("Injured and spent " + std::to_string(G().GHospitalDays) + " days in hospital."),
            std::string::npos);
  EXPECT_NE(Bytes(File("Log.txt")).find(" Sustained serious injuries and had to be hospitalised for "),
            std::string::npos);
  EXPECT_EQ(G().GClaimsPending, pending + 3);
  EXPECT_EQ(G().GFlightLogPending, 0);
}

// Each claim names the enemy aircraft of the flight's outcomes that it matches, once: its squadron
// and pilot; a claim that matches none (the balloon) names nobody.
TEST_F(EvaluationCommit, AClaimNamesTheDestroyedAircraftItMatches) {
  ASSERT_TRUE(Evaluate());
  ASSERT_TRUE(stats.SavePilotDossier());
  const std::string claims = Bytes(File("Claims.txt"));
  for (const char* c : {";Jasta 11-A;Karl;Allmenroeder", ";FA 5-A;Otto;Baer"})
    EXPECT_NE(claims.find(c), std::string::npos) << c << "\n" << claims;
  const std::size_t balloon = claims.find("Drachen;burned near Vitry");
  ASSERT_NE(balloon, std::string::npos);
  const std::string line = claims.substr(balloon, claims.find('\n', balloon) - balloon);
  EXPECT_EQ(line.find("Jasta"), std::string::npos) << line;
}

// The flight log's entry carries the flight's results in its claims remark, the tenth field, from
// which the dossier book tells them.
TEST_F(EvaluationCommit, TheFlightLogEntryRemarksTheFlightsResults) {
  ASSERT_TRUE(Evaluate());
  ASSERT_TRUE(stats.SavePilotDossier());
  const std::vector<std::string> entry = FlightEntry();
  ASSERT_GT(entry.size(), 9u);
  EXPECT_EQ(entry[9], G().GFlightResultText);
  EXPECT_NE(entry[9].find("Injured & Hospitalised"), std::string::npos) << entry[9];
  EXPECT_NE(entry[9].find("Claims Submitted"), std::string::npos) << entry[9];
}

// The flight log's flying time (its eleventh field) is the debrief's "Total flying time" of the
// same flight: the golden flight lasted 1:47.
TEST_F(EvaluationCommit, TheFlightLogGivesTheDebriefsFlyingTime) {
  outcomes = Replaced(outcomes, "PilotDamage_pct=\"55\"", "PilotDamage_pct=\"0\"");
  Lay();
  ASSERT_TRUE(Evaluate());
  EXPECT_NE(nb.debriefBody.find("Total flying time was 107 minutes. "), std::string::npos) << nb.debriefBody;
  ASSERT_TRUE(stats.SavePilotDossier());
  const std::vector<std::string> entry = FlightEntry();
  ASSERT_GT(entry.size(), 10u);
  EXPECT_EQ(entry[10], "107");
}

TEST_F(EvaluationCommit, AFailureAtAnyStepOfTheCommitLeavesAllOldOrAllNew) {
  const std::map<std::string, std::string> start = before;
  int finishedByRestart = 0;
  for (RewriteStep step : {RewriteStep::kCreateTemp, RewriteStep::kWrite, RewriteStep::kSync,
                           RewriteStep::kRename, RewriteStep::kCommitRename}) {
    for (int nth = 1; nth <= 5; ++nth) {
      SCOPED_TRACE(std::to_string(static_cast<int>(step)) + " #" + std::to_string(nth));
      for (const char* f : kFiles) driveC.Write(std::string("Campaign/Pilots/Pilot1") + f, start.at(f));
      ASSERT_TRUE(stats.GetPilotDossier(1));
      G().GPlayerNation = "Britain";
      G().GPlayerSquadron = "56Sqn";
      ASSERT_TRUE(Evaluate());
      int calls = 0;
      t.ctx.files.SetRewriteFault([&](RewriteStep s) { return s == step && ++calls == nth; });
      stats.SavePilotDossier();
      t.ctx.files.SetRewriteFault({});
      // A restart: the next load finishes a decided commit or drops an undecided one.
      NoPilotScreens screens;
      drav::records::PilotStats restarted(t.ctx, {t.ctx.g, t.ctx.g, t.ctx.g}, screens);
      ASSERT_TRUE(restarted.GetPilotDossier(1));
      const int changed = Changed();
      EXPECT_TRUE(changed == 0 || changed == 4) << changed << " of 4 files changed";
      if (step == RewriteStep::kCommitRename && calls >= nth) finishedByRestart += changed == 4;
      stats.DropHeldSquadLog();
    }
  }
  EXPECT_GT(finishedByRestart, 0);  // a commit cut after its record was finished by the restart
}

}  // namespace
