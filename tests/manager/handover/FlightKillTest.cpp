// A returned flight's evaluation and commit killed with SIGKILL at every file and settings step and
// at random moments, each kill followed by a restart and a campaign entry: the flight is judged
// exactly once, the pilot's files are all as before the flight or all as after it, and his flight
// log holds one entry for it. The flight runs in a child process, so the kill is a real one.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "manager/evaluation/EvaluationFixture.h"
#include "manager/handover/FlightHandOver.h"
#include "platform/settings/IniSettingsStore.h"

namespace {

namespace fs = std::filesystem;
using drav::handover::FlightHandOver;
using drav::handover::HandOverResult;

// Counts the steps that change what is on disk and kills the process just before step `killAt`
// (0: never).
struct KillPoint {
  int killAt = 0;
  int steps = 0;
  void Step() {
    if (++steps == killAt) ::raise(SIGKILL);
  }
};
KillPoint killPoint;

// The program's settings store on its file, with a kill point before each write.
class KillingSettings final : public drav::settings::SettingsStore {
 public:
  explicit KillingSettings(const fs::path& folder) : store_(folder) {}
  std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                         std::string_view defaultValue) override {
    return store_.GetSetting(app, section, key, defaultValue);
  }
  bool SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value) override {
    killPoint.Step();
    return store_.SaveSetting(app, section, key, value);
  }
  bool DeleteSetting(std::string_view app, std::string_view section, std::string_view key) override {
    killPoint.Step();
    return store_.DeleteSetting(app, section, key);
  }
  std::vector<std::string> GetAllKeys(std::string_view app, std::string_view section) override {
    return store_.GetAllKeys(app, section);
  }
  std::string Location(std::string_view app) const override { return store_.Location(app); }
  void BeginBatch() override { store_.BeginBatch(); }
  bool CommitBatch() override {
    killPoint.Step();
    return store_.CommitBatch();
  }

 private:
  drav::settings::IniSettingsStore store_;
};

// The campaign hub around the hand-over, reduced to the evaluation and the dossier's commit.
struct CommitHub : drav::handover::HandOverNeighbours {
  CommitHub(drav::AppContext& c, drav::records::PilotStats& s, drav::evaluation::MissionEvaluation& e)
      : ctx(c), stats(s), chain(e) {}
  void ShowCover(bool) override {}
  void LockHub() override {}
  void ShowExitOnly() override {}
  void ShowReturnedHub() override {}
  void ShowCareerOver(const std::string&) override {}
  void HubExit() override {}
  void PlaySound(const std::string&) override {}
  bool Evaluate() override {
    const drav::evaluation::EvaluationOptions options;
    return chain.Evaluate(options).judged;
  }
  bool SaveDossier() override { return stats.SavePilotDossier(); }
  void JudgeFlightInCommit(const std::string& mark) override { stats.JudgedFlight = mark; }
  std::string LastJudgedFlight() override { return stats.LastJudgedFlight(ctx.g.GCampaignPilotID); }
  void ProcessClaims() override {}
  void EndCampaign() override {}
  drav::AppContext& ctx;
  drav::records::PilotStats& stats;
  drav::evaluation::MissionEvaluation& chain;
};

using Files = std::map<std::string, std::string>;

class FlightKillTest : public EvaluationFixture {
 protected:
  FlightKillTest() {
    LayPilot();
    fs::create_directories(SettingsFolder());
    UseFileSettings();
    EXPECT_FALSE(drav::handover::MarkFlightSentOut(t.ctx, drav::handover::kCampaignMode,
                                                   "C:\\Missions\\Historical\\VRT_Camp_Mission.xml")
                     .empty());
  }

  fs::path SettingsFolder() const { return driveC.Path() / "Settings"; }
  fs::path Pilots() const { return driveC.Path() / "Campaign" / "Pilots"; }
  // A fresh store over the settings file, as a started program makes it.
  void UseFileSettings() { t.ctx.settings = std::make_unique<KillingSettings>(SettingsFolder()); }

  // The files a reader sees: the temporaries of a cut write (".<name>...") are no one's file.
  static Files Snapshot(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().starts_with(".")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      files[entry.path().filename().string()] = s.str();
    }
    return files;
  }
  static void Restore(const fs::path& folder, const Files& files) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    for (const auto& [name, bytes] : files) std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  // The files that are neither as before nor as after, for the failure message.
  static std::string Differences(const Files& files, const Files& before, const Files& after) {
    std::string out;
    std::map<std::string, int> names;
    for (const Files* f : {&files, &before, &after})
      for (const auto& [name, bytes] : *f) names[name] = 0;
    const auto get = [](const Files& f, const std::string& name) {
      const auto at = f.find(name);
      return at == f.end() ? std::string("<none>") : at->second;
    };
    for (const auto& [name, unused] : names) {
      const std::string now = get(files, name);
      out += name + (now == get(before, name) ? " old" : "") + (now == get(after, name) ? " new" : "") + "; ";
    }
    return out;
  }
  static long LogCount(const Files& files) {
    const auto log = files.find("Pilot1Log.txt");
    return log == files.end() ? -1 : std::stol(log->second.substr(0, log->second.find('\r')));
  }

  // The flight judged in a child process, killed before its step `killAt` (0: not by a step) or,
  // with `after`, by the parent after that time. The child's exit code is its step count after a
  // good return; -signal after a kill.
  int JudgeInChild(int killAt, std::chrono::microseconds after = {}) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      UseFileSettings();
      killPoint = {killAt, 0};
      t.ctx.files.SetRewriteFault([](drav::files::RewriteStep) {
        killPoint.Step();
        return false;
      });
      CommitHub hub(t.ctx, stats, chain);
      FlightHandOver handOver(t.ctx, hub, runner, {});
      const HandOverResult r = handOver.EvaluateReturnedFlight();
      ::_exit(r == HandOverResult::kReturned ? std::min(killPoint.steps, 200) : 250);
    }
    if (after.count() > 0) {
      std::this_thread::sleep_for(after);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  }

  // A restart and two campaign entries in a child process: 1 when the first entry judged the
  // flight, 0 when it judged nothing; 9 when the second entry judged or offered anything.
  int RestartAndEnter() {
    const pid_t pid = ::fork();
    if (pid == 0) {
      UseFileSettings();
      if (!stats.GetPilotDossier(1)) ::_exit(8);
      // As the fixture's load left them.
      G().GPlayerNation = "Britain";
      G().GPlayerSquadron = "56Sqn";
      G().GPlayerCraft = "SE5a";
      CommitHub hub(t.ctx, stats, chain);
      const std::size_t asked = t.dialogs->Texts().size();
      const HandOverResult first = FlightHandOver(t.ctx, hub, runner, {}).OfferAwaitingFlight();
      const std::size_t askedAfterFirst = t.dialogs->Texts().size();
      const HandOverResult second = FlightHandOver(t.ctx, hub, runner, {}).OfferAwaitingFlight();
      if (second != HandOverResult::kNotAccepted || t.dialogs->Texts().size() != askedAfterFirst) ::_exit(9);
      if (first == HandOverResult::kReturned) ::_exit(1);
      ::_exit(first == HandOverResult::kNotAccepted && askedAfterFirst == asked ? 0 : 7);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  }

  std::string Mark() {
    UseFileSettings();
    return t.ctx.settings->GetSetting(drav::settings::kManagerApp, "Flight", "SentOut");
  }

  drav::missiongen::ProcessToolRunner runner;
};

TEST_F(FlightKillTest, AFlightKilledAnywhereInItsCommitIsJudgedExactlyOnce) {
  const Files oldPilots = Snapshot(Pilots());
  const Files oldSettings = Snapshot(SettingsFolder());
  const std::string mark = Mark();
  ASSERT_EQ(mark.rfind("Campaign;1;", 0), 0u) << mark;

  // The flight judged without a kill: the files after it, and how many steps it takes.
  const auto start = std::chrono::steady_clock::now();
  const int steps = JudgeInChild(0);
  const auto took =
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  ASSERT_GT(steps, 5);
  ASSERT_LT(steps, 200);
  const Files newPilots = Snapshot(Pilots());
  ASSERT_EQ(LogCount(newPilots), LogCount(oldPilots) + 1);
  ASSERT_EQ(newPilots.at("Pilot1Judged.txt"), mark + "\r\n");
  ASSERT_NE(newPilots.at("Pilot1Dossier.txt"), oldPilots.at("Pilot1Dossier.txt"));
  EXPECT_EQ(Mark(), "");

  int kills = 0, judgedAtRestart = 0;
  std::mt19937 dice(58);
  auto check = [&](const std::string& where) {
    SCOPED_TRACE(where);
    // What a restart reads: a commit the kill cut short finished or undone first.
    (void)stats.LastJudgedFlight(1);
    const Files afterKill = Snapshot(Pilots());
    const bool wasJudged = afterKill == newPilots;
    ASSERT_TRUE(wasJudged || afterKill == oldPilots) << "the pilot's files are neither all old nor all new: "
                                                     << Differences(afterKill, oldPilots, newPilots);
    const int entry = RestartAndEnter();
    ASSERT_EQ(entry, wasJudged ? 0 : 1);
    judgedAtRestart += entry;
    const Files afterEntry = Snapshot(Pilots());
    ASSERT_TRUE(afterEntry == newPilots) << "the flight was not judged exactly once";
    EXPECT_EQ(LogCount(afterEntry), LogCount(oldPilots) + 1);
    EXPECT_EQ(Mark(), "");
  };
  auto reset = [&] {
    Restore(Pilots(), oldPilots);
    Restore(SettingsFolder(), oldSettings);
  };

  // A kill before every step, the last of them the clearing of the mark after the commit.
  for (int k = 1; k <= steps; ++k) {
    reset();
    ASSERT_EQ(JudgeInChild(k), -SIGKILL) << "step " << k;
    ++kills;
    check("kill before step " + std::to_string(k));
    if (HasFatalFailure()) return;
  }
  // Kills at random moments of the flight's judging.
  std::uniform_int_distribution<long> moment(0, std::max<long>(1, took.count()));
  for (int tries = 0; kills < 220 && tries < 2000; ++tries) {
    reset();
    const long at = moment(dice);
    const int result = JudgeInChild(0, std::chrono::microseconds(at));
    if (result == -SIGKILL) ++kills;
    check("kill after " + std::to_string(at) + " us");
    if (HasFatalFailure()) return;
  }
  std::cout << steps << " steps, " << kills << " kills, " << judgedAtRestart << " judged at the restart\n";
  EXPECT_GE(kills, 220);
  // Both sides of the commit were hit.
  EXPECT_GT(judgedAtRestart, 0);
  EXPECT_LT(judgedAtRestart, kills);
}

}  // namespace
