#pragma once
// A returned flight's files laid out in a scratch installation: the golden outcomes file and event
// table in the per-user data folder and a British aircraft file in the campaign data folder.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "manager/app/EvaluationStateOf.h"
#include "manager/base/LineScrambler.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/evaluation/MissionEvaluation.h"
#include "manager/evaluation/OutcomesReader.h"
#include "manager/records/PilotStats.h"
#include "support/PlannerByHand.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

// What the chain asked of the squadron and the screens.
struct RecordingEvaluationNeighbours : drav::evaluation::EvaluationNeighbours {
  struct Accounting {
    std::string craft;
    bool lost;
    bool repair;
    int days;
  };
  std::vector<Accounting> accounting;
  int statusUpdates = 0;
  std::string debriefBody, debriefNarrative, debriefHeading;
  drav::evaluation::ClaimFormAnswer claimForm;
  int claimForms = 0;
  int flightSetupsCleared = 0;
  int squadronsJoined = 0;

  void SquadronCraftAccounting(drav::SquadronStateVars&, drav::EvaluationVars&, const std::string& craft,
                               bool lost, bool repair, int16_t days) override {
    accounting.push_back({craft, lost, repair, days});
  }
  void SquadronStatusUpdate(drav::EvaluationVars&, drav::PilotVars& career,
                            drav::SquadronStateVars& squadron) override {
    ++statusUpdates;
    if (reload) reload(career, squadron);
  }
  // The squadron's reload for the day on what the evaluation hands, when a test runs one.
  std::function<void(drav::PilotVars&, drav::SquadronStateVars&)> reload;
  void ShowDebrief(const drav::evaluation::JudgedState&, const std::string& heading, const std::string& body,
                   const std::string& narrative, const std::string&, const std::string&) override {
    debriefHeading = heading;
    debriefBody = body;
    debriefNarrative = narrative;
  }
  drav::evaluation::ClaimFormAnswer ShowClaimForm(const drav::evaluation::JudgedState&, const std::string&,
                                                  int16_t, int16_t) override {
    ++claimForms;
    return claimForm;
  }
  void ClearFlightSetup() override { ++flightSetupsCleared; }
  void JoinNewSquadron() override {
    ++squadronsJoined;
    if (join) join();
  }
  std::function<void()> join;  // the new squadron's load on the program's state, when a test runs one
  drav::evaluation::ResultsVideoPlayer* video = nullptr;
  drav::evaluation::ResultsVideoPlayer* ResultsVideo() override { return video; }
};

struct NoPilotScreens : drav::records::PilotStatsNeighbours {
  void ShowPilotSummary() override {}
  void SetPlayerFieldData() override {}
  void TimeAdvance() override {
    if (timeAdvance) timeAdvance();
  }
  std::function<void()> timeAdvance;  // the clock's advance that a save runs, when a test wants one
  void HideHubCover() override {}
};

class EvaluationFixture : public ::testing::Test {
 protected:
  EvaluationFixture() {
    auto& g = G();
    g.SetAppDataFolder("C:\\AppData");
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Campaign\\";
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerSquadron = "56Sqn";
    drav::world::PlannedTargetHandOver(g).Position("N50*00'00.0000", "E03*00'00.0000");
    drav::planner::ByHand(g).GTargetAlt = 3000;  // the planned altitude of the player's flight
    WriteAircraft({{"SE5a", "S.E.5a"}, {"Camel", "Sopwith Camel"}});
    outcomes = Golden("Outcomes.xml");
    events = Golden("vrtData.dat");
    Lay();
  }

  static std::string Golden(const std::string& name) {
    std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/tests/manager/evaluation/fixtures/" + name,
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Writes the two flight files as `outcomes` and `events` hold them (an empty text: no file).
  void Lay() {
    std::filesystem::remove(driveC.Path() / "AppData" / "Outcomes.xml");
    std::filesystem::remove(driveC.Path() / "AppData" / "vrtData.dat");
    if (!outcomes.empty()) driveC.Write("AppData/Outcomes.xml", outcomes);
    if (!events.empty()) driveC.Write("AppData/vrtData.dat", events);
  }

  void WriteAircraft(const std::vector<std::pair<std::string, std::string>>& craft,
                     const std::string& end = "EOR", const std::string& nation = "Britain") {
    std::string plain = std::to_string(craft.size()) + "\r\n11\r\n";
    for (const auto& [key, name] : craft) {
      plain += key + "\r\n";
      for (int k = 2; k <= 9; ++k) plain += "Null\r\n";
      plain += name + "\r\n" + end + "\r\n";
    }
    const drav::ScrambleResult r =
        drav::EncodeFile(plain, drav::ScrambledKind::kRecord, nation + "Aircraft",
                         drav::ScramblerKeys{std::string(drav::kDefaultScramblerKeyText),
                                             std::string(drav::kDefaultScramblerMarkerText)});
    ASSERT_TRUE(r.ok) << r.reason;
    driveC.Write("Campaign/" + nation + "Aircraft.txt", r.bytes);
  }

  // The bundled sample pilot as pilot 1, loaded (his dossier scrambled as the data build does).
  void LayPilot() {
    namespace fs = std::filesystem;
    const fs::path pilots = driveC.Path() / "Campaign" / "Pilots";
    fs::create_directories(pilots);
    for (const auto& entry : fs::directory_iterator(fs::path(DRAV_SOURCE_DIR) / "data/campaign/Pilots"))
      fs::copy_file(entry.path(), pilots / entry.path().filename(), fs::copy_options::overwrite_existing);
    std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "data/campaign/Pilots/Pilot1Dossier.txt", std::ios::binary);
    std::string line, out;
    drav::ScramblerState s;
    s.Prepare(G().Shell().GScramblerKeyStore, "Pilot1Dossier");
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out += s.Encrypt(line) + "\r\n";
      s.Change_Key();
    }
    driveC.Write("Campaign/Pilots/Pilot1Dossier.txt", out);
    SquadronFieldsByHand(G()).GCampaignPilotID = 1;
    G().ScrambleDossiers();
    ASSERT_TRUE(stats.GetPilotDossier(1));
    G().SetPlayerNation("Britain");
    SquadronFieldsByHand(G()).GPlayerSquadron = "56Sqn";
    SquadronFieldsByHand(G()).GPlayerCraft = "SE5a";
  }
  std::filesystem::path PilotFile(const std::string& suffix) const {
    return driveC.Path() / "Campaign" / "Pilots" / ("Pilot1" + suffix);
  }
  std::string FileText(const std::filesystem::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // A real event table cut to a flight of `minutes`: its rows up to then, and its "MissionEnded" row
  // at that time.
  static std::string EventsEndingAfter(const std::string& table, double minutes) {
    std::istringstream in(table);
    std::string line, kept, ended;
    long start = -1;
    const auto clockOf = [](const std::vector<std::string>& f) -> long {
      if (f.size() < 8 || f[2].empty() || f[2].find_first_not_of("0123456789") != std::string::npos)
        return -1;
      return std::stol(f[5]) * 3600 + std::stol(f[6]) * 60 + std::stol(f[7]);
    };
    while (std::getline(in, line)) {
      std::vector<std::string> f;
      std::stringstream fields(line);
      for (std::string field; std::getline(fields, field, ';');) f.push_back(field);
      const long at = clockOf(f);
      if (at >= 0 && start < 0) start = at;
      const long end = start + static_cast<long>(minutes * 60);
      if (f.size() > 1 && f[1] == "MissionEnded") {
        f[5] = std::to_string(end / 3600), f[6] = std::to_string(end / 60 % 60),
        f[7] = std::to_string(end % 60);
        for (std::size_t k = 0; k < f.size(); ++k) ended += (k ? ";" : "") + f[k];
        ended += "\n";
      } else if (at <= end) {
        kept += line + "\n";
      }
    }
    return kept + ended;
  }

  drav::evaluation::OutcomeRead Read(drav::evaluation::OutcomeReadOptions options = {}) {
    return drav::evaluation::GetOutcomesData(t.ctx, G(), G(), Reads(), names, options);
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : t.log->lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  drav::GlobalVars& G() { return t.G(); }
  drav::evaluation::OutcomeReads Reads() {
    const drav::GlobalVars& g = G();
    return {.shell = g, .entry = g, .squadron = g, .mission = g, .world = g.World()};
  }

  ScratchFolder driveC{"evaluation"};
  drav::TestAppContext t{driveC.Path()};
  drav::evaluation::AircraftNames names{t.ctx};
  NoPilotScreens pilotScreens;
  drav::records::PilotStats stats{t.ctx, {t.G(), t.G(), t.G()}, pilotScreens};
  RecordingEvaluationNeighbours nb;
  // The chain's draws: the scripted ones first, then 0.5.
  std::vector<float> draws;
  std::size_t drawn = 0;
  drav::evaluation::MissionEvaluation chain{
      t.ctx, drav::EvaluationStateOf(t.G()),
      names, stats,
      nb,    [this] { return drawn < draws.size() ? draws[drawn++] : 0.5f; }};
  std::string outcomes;
  std::string events;
};
