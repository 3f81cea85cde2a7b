// A returned flight's evaluation and commit killed with SIGKILL at every file and settings step and
// at random moments, each kill followed by a restart and a campaign entry: the flight is judged
// exactly once or clearly not counted, the pilot's files are all as before the flight or all as
// after it, and his flight log holds one entry for it. So are a flight in which the pilot dies (his
// career ends in the same commit), a flight whose outcomes are refused, and a flight whose manager
// is killed while its host flies on. The flight runs in a child process, so the kill is a real one.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "manager/app/HandOverReads.h"
#include "manager/evaluation/EvaluationFixture.h"
#include "manager/evaluation/HomeOffice.h"
#include "manager/handover/FlightHandOver.h"
#include "platform/settings/IniSettingsStore.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/TestAppContext.h"

namespace {

namespace fs = std::filesystem;
using drav::handover::FlightHandOver;
using drav::handover::FlightJudgement;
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
  FlightJudgement Evaluate() override {
    const drav::evaluation::EvaluationOptions options;
    return drav::handover::Judgement(chain.Evaluate(options));
  }
  bool SaveDossier() override { return stats.SavePilotDossier(); }
  // As the program's hub: the career's end runs inside the save.
  bool SaveDossierEndingCareer(const std::function<void()>& endCareer) override {
    return stats.SavePilotDossierSettling(endCareer);
  }
  void JudgeFlightInCommit(const std::string& mark) override { stats.JudgedFlight = mark; }
  std::string LastJudgedFlight(int pilot) override { return stats.LastJudgedFlight(pilot); }
  void ProcessClaims() override {
    drav::evaluation::HomeOffice(ctx, WholeStateOf(ctx), WholeStateOf(ctx), WholeStateOf(ctx), stats, [] {
      return 0.5f;
    }).ProcessClaims({});
  }
  // The campaign's flag in the settings, after the commit.
  void EndCampaign() override {
    (void)ctx.settings->SaveSetting(drav::settings::kManagerApp, "Campaign", "Started", "0");
  }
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
    EXPECT_FALSE(drav::handover::MarkFlightSentOut(t.ctx, t.G(), drav::handover::kCampaignMode,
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
  // with `after`, by the parent after that time (counted from its host's start with
  // `afterHostStart`). With a host in `flyWith`, the child first flies the flight with it, as the
  // hand-over does, and judges it once it came back. The child's exit code is its step count when
  // the flight ended as `expected`, 250 when it ended otherwise; -signal after a kill.
  int JudgeInChild(int killAt, std::chrono::microseconds after = {}, bool afterHostStart = false) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      UseFileSettings();
      killPoint = {killAt, 0};
      t.ctx.files.SetRewriteFault([](drav::files::RewriteStep) {
        killPoint.Step();
        return false;
      });
      CommitHub hub(t.ctx, stats, chain);
      HandOverResult r = HandOverResult::kHostFailed;
      if (flyWith.program.empty()) {
        r = FlightHandOver(t.ctx, HandOverStateOf(t.G()), hub, runner, {}).EvaluateReturnedFlight();
      } else {
        const auto outcome = drav::handover::RunHostFlight(t.ctx, runner, flyWith, [] {});
        if (drav::handover::HostReturnFault(t.ctx, flyWith, outcome).empty())
          r = FlightHandOver(t.ctx, HandOverStateOf(t.G()), hub, runner, {}).EvaluateReturnedFlight();
      }
      ::_exit(r == expected ? std::min(killPoint.steps, 200) : 250);
    }
    if (after.count() > 0) {
      // The host says it started in its log, whatever the machine's speed.
      for (int k = 0; afterHostStart && k < 5000 && !fs::exists(Install() / "fakehost.log"); ++k)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      std::this_thread::sleep_for(after);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
  }

  // A restarted manager's campaign entry and a second one after it, in a child process. What the
  // first did: 1 judged the flight, 2 said the flight is not counted, 3 said the flight waits for its
  // host (its mark kept; no second entry then), 4 said the flight did not come back complete, 0 did
  // and said nothing; 9: the second entry judged or said anything.
  int EnterInChild() {
    const pid_t pid = ::fork();
    if (pid == 0) {
      UseFileSettings();
      if (!stats.GetPilotDossier(1)) ::_exit(8);
      // As the fixture's load left them.
      G().SetPlayerNation("Britain");
      SquadronFieldsByHand(G()).GPlayerSquadron = "56Sqn";
      SquadronFieldsByHand(G()).GPlayerCraft = "SE5a";
      CommitHub hub(t.ctx, stats, chain);
      const std::size_t asked = t.dialogs->Texts().size();
      const HandOverResult r =
          FlightHandOver(t.ctx, HandOverStateOf(t.G()), hub, runner, {}).OfferAwaitingFlight();
      std::string said;
      const std::vector<std::string> texts = t.dialogs->Texts();
      for (std::size_t k = asked; k < texts.size(); ++k) said += texts[k] + "\n";
      const auto saying = [&said](const char* part) { return said.find(part) != std::string::npos; };
      int code = 6;
      if (r == HandOverResult::kReturned || r == HandOverResult::kCareerOver)
        code = 1;
      else if (r == HandOverResult::kNotCounted && saying("is not counted"))
        code = 2;
      else if (r != HandOverResult::kNotAccepted)
        code = 7;
      else if (said.empty())
        code = 0;
      else if (saying("still in the air") && !Mark().empty())
        ::_exit(3);
      else if (saying("did not come back complete") && Mark().empty())
        code = 4;
      const std::size_t askedAgain = t.dialogs->Texts().size();
      const HandOverResult second =
          FlightHandOver(t.ctx, HandOverStateOf(t.G()), hub, runner, {}).OfferAwaitingFlight();
      ::_exit(second != HandOverResult::kNotAccepted || t.dialogs->Texts().size() != askedAgain ? 9 : code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
  }

  std::string Mark() {
    UseFileSettings();
    return t.ctx.settings->GetSetting(drav::settings::kManagerApp, "Flight", "SentOut");
  }

  // Waits until the last host started has ended (its lock free, its process gone); a host the kill
  // left without its manager is this test's to reap.
  void WaitForHost() {
    for (int k = 0; k < 2000; ++k) {
      while (::waitpid(-1, nullptr, WNOHANG) > 0) {
      }
      const std::string log = FileText(Install() / "fakehost.log");
      const bool running = !log.empty() && ::kill(static_cast<pid_t>(std::stol(log)), 0) == 0;
      if (!running && !drav::handover::HostStillFlying(t.ctx)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    FAIL() << "the host did not end";
  }

  fs::path Install() const { return driveC.Path() / "Install"; }
  // The host that flies the flight: the stand-in leaves a flight under way's files at once and the
  // finished flight's after `flyMs`.
  void FlyWithHost(int flyMs) {
    driveC.Write("Canned/Outcomes.xml", outcomes);
    driveC.Write("Canned/vrtData.dat", events);
    fs::create_directories(Install());
    driveC.Write("Install/fakehost.txt", "flying\n" + (driveC.Path() / "Canned").string() + "\n" +
                                             (driveC.Path() / "AppData").string() + "\n" +
                                             std::to_string(flyMs) + "\n");
    flyWith.program = FAKE_HOST;
    flyWith.workingFolder = Install();
    flyWith.timeoutMs = 20000;
    // Orphaned by a kill of its manager, the host comes to this test.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  }

  // The flight as laid, judged without a kill and then killed before each of its steps and at
  // random moments until `wanted` kills, each kill followed by a restart and campaign entries:
  // every run ends judged exactly once, or clearly not counted with the pilot's files as before.
  // `counted`: an uncut run counts the flight. Kills at random land anywhere in a run or, with a
  // `flight` time, mostly within that time of the host's start. What the entries after the kills
  // did, by EnterInChild's codes.
  std::map<int, int> KillEverywhere(int wanted, bool counted, std::chrono::microseconds flight = {}) {
    std::map<int, int> ends;
    const Files oldPilots = Snapshot(Pilots());
    const Files oldSettings = Snapshot(SettingsFolder());
    const std::string mark = Mark();
    EXPECT_EQ(mark.rfind("Campaign;1;", 0), 0u) << mark;
    const auto reset = [&] {
      if (!flyWith.program.empty()) {
        WaitForHost();
        fs::remove(Install() / "fakehost.log");
        fs::remove(driveC.Path() / "AppData" / "Outcomes.xml");
        fs::remove(driveC.Path() / "AppData" / "vrtData.dat");
      }
      Restore(Pilots(), oldPilots);
      Restore(SettingsFolder(), oldSettings);
    };

    // The flight without a kill: the files after it, and how many steps it takes.
    reset();
    const auto start = std::chrono::steady_clock::now();
    const int steps = JudgeInChild(0);
    const auto took =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 200);
    const Files newPilots = Snapshot(Pilots());
    judged = newPilots;
    if (counted) {
      // Its first line names the flight; a second may say the day was flown.
      EXPECT_EQ(newPilots.at("Pilot1Judged.txt").rfind(mark + "\r\n", 0), 0u)
          << newPilots.at("Pilot1Judged.txt");
      EXPECT_NE(newPilots.at("Pilot1Dossier.txt"), oldPilots.at("Pilot1Dossier.txt"));
    } else {
      EXPECT_TRUE(newPilots == oldPilots) << Differences(newPilots, oldPilots, oldPilots);
    }
    EXPECT_EQ(Mark(), "");
    if (::testing::Test::HasFailure()) return ends;

    int kills = 0;
    std::mt19937 dice(58);
    auto check = [&](const std::string& where) {
      SCOPED_TRACE(where);
      // What a restart reads: a commit the kill cut short finished or undone first.
      (void)stats.LastJudgedFlight(1);
      const Files afterKill = Snapshot(Pilots());
      const bool wasJudged = counted && afterKill == newPilots;
      ASSERT_TRUE(afterKill == newPilots || afterKill == oldPilots)
          << "the pilot's files are neither all old nor all new: "
          << Differences(afterKill, oldPilots, newPilots);
      int entry = EnterInChild();
      if (entry == 3) {
        // The host flew on: once it has ended, the next entry judges its flight.
        WaitForHost();
        entry = EnterInChild();
        ++ends[3];
      }
      ++ends[entry];
      if (wasJudged)
        ASSERT_EQ(entry, 0);
      else if (counted)
        ASSERT_TRUE(entry == 1 || (entry == 4 && !flyWith.program.empty())) << entry;
      else
        ASSERT_TRUE(entry == 2 || entry == 0) << entry;
      const Files afterEntry = Snapshot(Pilots());
      if (counted && entry != 4) {
        ASSERT_TRUE(afterEntry == newPilots) << "the flight was not judged exactly once";
        EXPECT_EQ(LogCount(afterEntry), LogCount(newPilots));
      } else {
        ASSERT_TRUE(afterEntry == oldPilots) << "a flight not counted changed the pilot's files";
      }
      // A flight told as not come back never comes back later.
      if (entry == 4) {
        WaitForHost();
        EXPECT_NE(drav::handover::UnfinishedFlightFault(t.ctx), "")
            << "the host finished a flight told as lost";
      }
      EXPECT_EQ(Mark(), "");
    };

    // A kill before every step, the last of them the clearing of the mark after the commit.
    for (int k = 1; k <= steps; ++k) {
      reset();
      EXPECT_EQ(JudgeInChild(k), -SIGKILL) << "step " << k;
      ++kills;
      check("kill before step " + std::to_string(k));
      if (::testing::Test::HasFatalFailure()) return ends;
    }
    // Kills at random moments of the run; with a host, nine of ten while it flies.
    std::uniform_int_distribution<long> moment(0, std::max<long>(1, took.count()));
    std::uniform_int_distribution<long> inFlight(0, std::max<long>(1, flight.count()));
    for (int tries = 0; kills < wanted && tries < 10 * wanted; ++tries) {
      reset();
      const bool whileFlying = flight.count() > 0 && tries % 10 != 0;
      const long at = whileFlying ? inFlight(dice) : moment(dice);
      const int result = JudgeInChild(0, std::chrono::microseconds(at), whileFlying);
      if (result == -SIGKILL) ++kills;
      check("kill after " + std::to_string(at) + " us" + (whileFlying ? " of the host's flight" : ""));
      if (::testing::Test::HasFatalFailure()) return ends;
    }
    reset();
    std::cout << steps << " steps, " << kills << " kills, entries:";
    for (const auto& [code, n] : ends) std::cout << " " << code << "x" << n;
    std::cout << "\n";
    EXPECT_GE(kills, wanted);
    return ends;
  }

  drav::missiongen::ProcessToolRunner runner;
  drav::missiongen::ToolRun flyWith;
  HandOverResult expected = HandOverResult::kReturned;
  Files judged;  // the pilot's files after the uncut run
};

TEST_F(FlightKillTest, AFlightKilledAnywhereInItsCommitIsJudgedExactlyOnce) {
  const long logged = LogCount(Snapshot(Pilots()));
  const std::map<int, int> ends = KillEverywhere(220, true);
  EXPECT_EQ(LogCount(judged), logged + 1);
  // Both sides of the commit were hit.
  EXPECT_GT(ends.count(1) ? ends.at(1) : 0, 0);
  EXPECT_GT(ends.count(0) ? ends.at(0) : 0, 0);
}

// Killed in the air with a claim pending: the claims settled, the confirmation logged and the last
// status are the flight's commit, or none of them is.
TEST_F(FlightKillTest, ADeathInTheAirEndsTheCareerInTheFlightsOneCommit) {
  const std::string alive = "FinalStatus=\"LandedAtDestination\"";
  outcomes.replace(outcomes.find(alive), alive.size(), "FinalStatus=\"FatalFire\"");
  Lay();
  expected = HandOverResult::kCareerOver;
  const std::string claims = FileText(Pilots() / "Pilot1Claims.txt");
  ASSERT_NE(claims.find("Status : Pending"), std::string::npos);
  const std::map<int, int> ends = KillEverywhere(200, true);
  EXPECT_GT(ends.count(1) ? ends.at(1) : 0, 0);
  EXPECT_GT(ends.count(0) ? ends.at(0) : 0, 0);
  // The uncut run: the career ended with the pending claim judged.
  EXPECT_EQ(judged.at("Pilot1Claims.txt").find("Status : Pending"), std::string::npos);
}

// Outcomes the evaluation refuses: said, not counted, and never offered again.
TEST_F(FlightKillTest, ARefusedFlightIsNotCountedWhereverItIsKilled) {
  std::string open, close;
  for (int k = 0; k < 300; ++k) {
    open += "<a>";
    close += "</a>";
  }
  outcomes = "<Outcomes>" + open + close + "</Outcomes>\r\n";
  Lay();
  expected = HandOverResult::kNotCounted;
  const std::map<int, int> ends = KillEverywhere(200, false);
  // Cut before its mark went, the flight was said again at the restart, and only then.
  EXPECT_GT(ends.count(2) ? ends.at(2) : 0, 0);
}

// The manager killed while its host flies on: the restart waits for the host, and once the host has
// ended the flight is judged, once; a manager killed before its host started has a flight that
// never comes back, told so.
TEST_F(FlightKillTest, AManagerKilledWhileItsHostFliesLosesNoFlight) {
  FlyWithHost(150);
  const std::map<int, int> ends = KillEverywhere(280, true, std::chrono::milliseconds(100));
  // At least half the kills came while the host flew (how many more depends on when a loaded
  // machine gets the host started).
  EXPECT_GE(ends.count(3) ? ends.at(3) : 0, 140);
}

}  // namespace
