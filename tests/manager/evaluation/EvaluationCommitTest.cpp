// A judged flight reaches disk in one commit with the dossier save: flight log, claims log,
// squadron log and dossier all old or all new, whatever step of the commit fails, and a restart
// finishes a commit that was cut after it was decided. A campaign that ends while the flight is
// judged reaches disk with that save, judged.

#include <map>

#include "EvaluationFixture.h"
#include "manager/base/CampaignDialogue.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/globals/GlobalVars.h"
#include "platform/runtime/Strings.h"
#include "tests/support/SquadronByHand.h"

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
    for (std::string line; std::getline(log, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find("Claims Submitted") != std::string::npos) entry = drav::runtime::Split(line, ";");
    }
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
  const int pending = G().Career().GClaimsPending;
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
  EXPECT_NE(
      Bytes(File("Squads.txt"))
          .find("Injured and spent " + std::to_string(G().Judgement().GHospitalDays) + " days in hospital."),
      std::string::npos);
  EXPECT_NE(Bytes(File("Log.txt")).find(" Sustained serious injuries and had to be hospitalised for "),
            std::string::npos);
  EXPECT_EQ(G().Career().GClaimsPending, pending + 3);
  EXPECT_EQ(G().Career().GFlightLogPending, 0);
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
  EXPECT_EQ(entry[9], G().Career().GFlightResultText);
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

// The flight log's summary, its last field, is the flight's final status followed by the commander's
// report of the debrief, each once, and nothing after the report; the dossier loaded and saved again
// leaves the log as it is.
TEST_F(EvaluationCommit, TheFlightLogSummaryEndsWithTheCommandersReport) {
  ASSERT_TRUE(Evaluate());
  const std::string report = G().Judgement().GDebriefReport;
  ASSERT_NE(report.find(" Report: "), std::string::npos) << report;
  ASSERT_TRUE(stats.SavePilotDossier());
  const std::vector<std::string> entry = FlightEntry();
  ASSERT_GT(entry.size(), 15u);
  ASSERT_EQ(entry.back(), "");  // the entry's closing ";"
  const std::string summary = entry[entry.size() - 2];
  EXPECT_NE(summary.find("Final Status: "), std::string::npos) << summary;
  ASSERT_GE(summary.size(), report.size());
  EXPECT_EQ(summary.substr(summary.size() - report.size()), report) << summary;
  EXPECT_EQ(summary.find(" Report: "), summary.rfind(" Report: ")) << summary;

  const std::string log = Bytes(File("Log.txt"));
  ASSERT_TRUE(stats.GetPilotDossier(1));
  ASSERT_TRUE(stats.SavePilotDossier());
  EXPECT_EQ(Bytes(File("Log.txt")), log);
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
      G().SetPlayerNation("Britain");
      SquadronFieldsByHand(G()).GPlayerSquadron = "56Sqn";
      ASSERT_TRUE(Evaluate());
      int calls = 0;
      t.ctx.files.SetRewriteFault([&](RewriteStep s) { return s == step && ++calls == nth; });
      stats.SavePilotDossier();
      t.ctx.files.SetRewriteFault({});
      // A restart: the next load finishes a decided commit or drops an undecided one.
      NoPilotScreens screens;
      drav::records::PilotStats restarted(t.ctx, {t.G(), t.G(), t.G()}, screens);
      ASSERT_TRUE(restarted.GetPilotDossier(1));
      const int changed = Changed();
      EXPECT_TRUE(changed == 0 || changed == 4) << changed << " of 4 files changed";
      if (step == RewriteStep::kCommitRename && calls >= nth) finishedByRestart += changed == 4;
      stats.DropHeldSquadLog();
    }
  }
  EXPECT_GT(finishedByRestart, 0);  // a commit cut after its record was finished by the restart
}

// The squadron procedures' neighbours as the program gives them while a flight is judged: the
// dossier saved and the squadron log appended through the program's dossier, the rest quiet.
struct SquadronSide : drav::records::SquadronNeighbours {
  explicit SquadronSide(drav::records::PilotStats& s) : stats(s) {}
  struct Box : drav::CampaignDialogue {
    bool DisplayDialogueData(const std::string&, const std::string&, const std::string&, const std::string&,
                             int16_t, const std::string&) override {
      return true;
    }
    bool ShowModal() override { return true; }
  } box;
  drav::records::PilotStats& stats;
  bool CraftInstalled(const std::string&) override { return true; }
  drav::CampaignDialogue& Dialogue() override { return box; }
  void UnloadDialogue() override {}
  void Exits_Click() override {}
  void SquadronCraftAccounting(const std::string&) override {}
  void CheckSquadTypicalComplements() override {}
  void SquadronTransferCheck(int16_t) override {}
  void HomeFieldCoords() override {}
  void ProcessSquadLog() override { stats.ProcessSquadLog(); }
  void SavePilotDossier() override { stats.SavePilotDossier(); }
  void ShowAircraftStats(const std::string&, const std::string&) override {}
  std::string GetAircraftFriendlyName(const std::string&, const std::string& model) override { return model; }
  void YieldToUi() override {}
  void ShowBackdrop(bool) override {}
  void PlaySoundOpening() override {}
};

// The flight is judged the day after the sample squadron's history ends (11 November 1918), so a
// load of the squadron on the way ends the campaign and asks for a save.
class RecordsEndBeforeTheJudgement : public EvaluationCommit {
 protected:
  RecordsEndBeforeTheJudgement() {
    const drav::ScrambleResult r =
        drav::EncodeFile(Bytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign/Squadrons/56Sqn.txt"),
                         drav::ScrambledKind::kRecord, "56Sqn",
                         drav::ScramblerKeys{std::string(drav::kDefaultScramblerKeyText),
                                             std::string(drav::kDefaultScramblerMarkerText)});
    EXPECT_TRUE(r.ok) << r.reason;
    driveC.Write("Campaign/Squadrons/56Sqn.txt", r.bytes);
    G().SetCampaignDate(1918, 11, 12);
  }
  void Load(drav::SquadronStateVars& squadron, drav::PilotVars& career) {
    drav::records::SquadronHub hub(t.ctx, squadron, career, G(), side);
    hub.SquadronData();
  }
  bool Judge() {
    drav::evaluation::EvaluationOptions o;
    o.transfersAlwaysApproved = true;
    return chain.Evaluate(o).judged;
  }
  static int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
  SquadronSide side{stats};
};

// The load that ends the campaign: the squadron's reload for the day on what the evaluation hands
// (true), or the load of the squadron an approved transfer joins.
class CampaignEndsWhileJudged : public RecordsEndBeforeTheJudgement,
                                public ::testing::WithParamInterface<bool> {
 protected:
  CampaignEndsWhileJudged() {
    if (GetParam()) {
      nb.reload = [this](drav::PilotVars& career, drav::SquadronStateVars& squadron) {
        Load(squadron, career);
      };
    } else {
      SquadronFieldsByHand(G()).GTransferRequestState = "Requested";
      SquadronFieldsByHand(G()).GTransferTargetSquadron = "56Sqn";
      SquadronFieldsByHand(G()).GTransferWaitDays = 1;
      nb.join = [this] { Load(G(), G()); };
    }
  }
};

TEST_P(CampaignEndsWhileJudged, TheJudgedFlightIsSavedOnceAfterTheEvaluation) {
  // An evaluation that fails after the squadron's load saves nothing of the flight.
  chain.FailAtStage(26);
  EXPECT_FALSE(Judge());
  EXPECT_EQ(Changed(), 0);

  chain.FailAtStage(-1);
  ASSERT_TRUE(Judge());
  EXPECT_EQ(GetParam() ? nb.statusUpdates : nb.squadronsJoined, GetParam() ? 2 : 1);
  EXPECT_EQ(G().Squadron().GPilotStatus, drav::kCareerEndStatus);
  EXPECT_EQ(Changed(), 0);  // the campaign's end waits for the judged flight's save

  ASSERT_TRUE(stats.SavePilotDossier());
  EXPECT_EQ(Changed(), 4);
  const std::string hospital =
      "Injured and spent " + std::to_string(G().Judgement().GHospitalDays) + " days in hospital.";
  EXPECT_EQ(Count(Bytes(File("Squads.txt")), hospital), 1);
  EXPECT_EQ(Count(Bytes(File("Log.txt")), " Sustained serious injuries and had to be hospitalised for "), 1);
  NoPilotScreens screens;
  drav::records::PilotStats restarted(t.ctx, {t.G(), t.G(), t.G()}, screens);
  ASSERT_TRUE(restarted.GetPilotDossier(1));
  EXPECT_EQ(G().Squadron().GPilotStatus, drav::kCareerEndStatus);
}

INSTANTIATE_TEST_SUITE_P(InTheReloadOrTheJoin, CampaignEndsWhileJudged, ::testing::Bool());

// A neighbour that changes the program's own state while the flight is judged (here the squadron's
// reload for the day run on the program's state, not on what the evaluation hands, which ends the
// campaign there): what it changed survives the keeping of the judgement beside everything the
// evaluation judged, and the save after the evaluation writes both.
TEST_F(RecordsEndBeforeTheJudgement, WhatTheProgramsStateGainedWhileJudgedSurvivesTheKeeping) {
  const int pending = G().Career().GClaimsPending;
  const int32_t lastDayBefore = G().Squadron().GRecordsLastDay;
  std::string statusLoaded;
  int32_t lastDayLoaded = 0;
  nb.reload = [&](drav::PilotVars&, drav::SquadronStateVars&) {
    Load(G(), G());
    statusLoaded = G().Squadron().GPilotStatus;
    lastDayLoaded = G().Squadron().GRecordsLastDay;
  };
  ASSERT_TRUE(Judge());
  ASSERT_EQ(nb.statusUpdates, 1);
  ASSERT_EQ(statusLoaded, drav::kCareerEndStatus);
  ASSERT_NE(lastDayLoaded, lastDayBefore);
  EXPECT_EQ(G().Squadron().GPilotStatus, drav::kCareerEndStatus);
  EXPECT_EQ(G().Squadron().GRecordsLastDay, lastDayLoaded);
  EXPECT_EQ(G().Career().GClaimsPending, pending + 3);
  EXPECT_GT(G().Judgement().GHospitalDays, 0);
  EXPECT_EQ(Changed(), 0);  // the save the campaign's end asked for waits for the judged flight's

  ASSERT_TRUE(stats.SavePilotDossier());
  EXPECT_EQ(Changed(), 4);
  EXPECT_EQ(Count(Bytes(File("Log.txt")), " Sustained serious injuries and had to be hospitalised for "), 1);
  NoPilotScreens screens;
  drav::records::PilotStats restarted(t.ctx, {G(), G(), G()}, screens);
  ASSERT_TRUE(restarted.GetPilotDossier(1));
  EXPECT_EQ(G().Squadron().GPilotStatus, drav::kCareerEndStatus);
  EXPECT_EQ(G().Career().GClaimsPending, pending + 3);

  // A second load-save cycle writes the same files and reads the same career back.
  std::map<std::string, std::string> saved;
  for (const char* f : kFiles) saved[f] = Bytes(File(f));
  ASSERT_TRUE(restarted.SavePilotDossier());
  for (const char* f : kFiles) EXPECT_EQ(Bytes(File(f)), saved[f]) << f;
  drav::records::PilotStats again(t.ctx, {G(), G(), G()}, screens);
  ASSERT_TRUE(again.GetPilotDossier(1));
  EXPECT_EQ(G().Squadron().GPilotStatus, drav::kCareerEndStatus);
  EXPECT_EQ(G().Career().GClaimsPending, pending + 3);
}

}  // namespace
