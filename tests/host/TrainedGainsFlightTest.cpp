// The developer build's training run on a bundled type in a copy of the host folder: it trains
// the type from an empty autopilot file, writes each band's best gains into the type's file as its
// training log shows them, its bank experiments start from the air-launch stage's pattern drones,
// and the type then flies the loops' own tests on those gains alone and trains its take-off on them.
// DRAV_TRAINED_GAINS_TYPES (names, comma-separated) trains other bundled types instead of the
// S.E.5; each test prints its bands' scores.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "simlib/ai/autopilot/Autopilot.h"
#include "simlib/ai/trainers/AxisTrainers.h"
#include "simlib/ai/trainers/Drone.h"
#include "simlib/ai/trainers/SpeedTrainer.h"
#include "simlib/ai/trainers/YawTrainers.h"
#include "simlib/aircraft/PhysicsTestSupport.h"
#include "simlib/flightmodel/AutopilotDocument.h"
#include "simlib/flightmodel/BandWords.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;

namespace vrt::test {
namespace {

// The bundled types with a flight model of their own and the slice of the training run's aircraft
// list that trains each (a slice holds two or three of the list's units, the first slices three).
struct BundledType {
  const char* name;
  int slice;
};
constexpr BundledType kBundled[] = {{"AlbatrosD3_Sqd", 1},  {"AlbatrosD5_Sqd", 2}, {"Avro504_Sqd", 3},
                                    {"BristolF2B_Sqd", 4},  {"Camel_Sqd", 5},      {"DFWC5_Sqd", 6},
                                    {"DH2_Sqd", 8},         {"FE2b_Sqd", 9},       {"FokkerD7_Sqd", 11},
                                    {"FokkerDr1_Sqd", 12},  {"FokkerE3_Sqd", 14},  {"LVGC2_Sqd", 16},
                                    {"Nieuport17_Sqd", 17}, {"SE5_Sqd", 19},       {"Spad13_Sqd", 20}};
constexpr int kAircraftInTheList = 21;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, sep)) fields.push_back(field);
  if (!line.empty() && line.back() == sep) fields.emplace_back();
  return fields;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int AltitudeWord(const std::string& word) {
  const std::map<std::string, int> words{
      {"LowAlt", vavLowAlt}, {"MidAlt", vavMidAlt}, {"HighAlt", vavHighAlt}};
  const auto it = words.find(word);
  return it == words.end() ? 0 : it->second;
}

int SpeedWord(const std::string& word) {
  const std::map<std::string, int> words{{"SlowSpeed", vavSlowSpeed},     {"MidSpeed", vavMidSpeed},
                                         {"FastSpeed", vavFastSpeed},     {"Dive15Speed", vavDive15Speed},
                                         {"Dive30Speed", vavDive30Speed}, {"Dive45Speed", vavDive45Speed}};
  const auto it = words.find(word);
  return it == words.end() ? 0 : it->second;
}

// The two gains of each band's last "best" row of one trainer in a training log, by band
// (altitude word x 10 + speed word). The columns are found by the trainer's header.
std::map<int, std::pair<double, double>> BestGains(const std::string& log, const std::string& tag,
                                                   const std::string& gain, const std::string& rateGain) {
  std::map<int, std::pair<double, double>> best;
  size_t gainColumn = 0, rateColumn = 0, noteColumn = 0;
  std::stringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() <= 20) continue;
    const std::vector<std::string> f = Split(line.substr(20), '\t');
    if (f.size() < 5 || !f[0].empty() || f[2] != tag) continue;
    if (f[1] == "type") {
      for (size_t i = 0; i < f.size(); ++i) {
        if (f[i] == gain) gainColumn = i;
        if (f[i] == rateGain) rateColumn = i;
        if (f[i] == "note") noteColumn = i;
      }
      continue;
    }
    if (gainColumn == 0 || noteColumn >= f.size() || f[noteColumn] != "best") continue;
    best[AltitudeWord(f[3]) * 10 + SpeedWord(f[4])] = {std::stod(f[gainColumn]), std::stod(f[rateColumn])};
  }
  return best;
}

// The column of a header row's field, or 0 when it has none.
size_t Column(const std::vector<std::string>& header, const std::string& name) {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return i;
  return 0;
}

// The log's rows of one trainer tag (the time stamp and the leading tab taken off): its header row
// first when it has one.
std::vector<std::vector<std::string>> TagRows(const std::string& log, const std::string& tag) {
  std::vector<std::vector<std::string>> rows;
  std::stringstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() <= 20) continue;
    std::vector<std::string> f = Split(line.substr(20), '\t');
    if (f.size() >= 6 && f[0].empty() && f[2] == tag) rows.push_back(std::move(f));
  }
  return rows;
}

// The length of the first phase of each pattern drone the air-launch stage kept, as its launch row
// prints it, by band and weight words ("MidAlt MidSpeed HeavyWt"): the band's last row that kept
// its drone.
std::map<std::string, std::string> PatternFirstPhases(const std::string& log) {
  std::map<std::string, std::string> phases;
  size_t note = 0, duration = 0;
  for (const std::vector<std::string>& f : TagRows(log, "AL")) {
    if (f[3] == "alt") {
      note = Column(f, "note");
      duration = Column(f, "altDur");
      continue;
    }
    if (note == 0 || duration >= f.size()) continue;
    const std::string& n = f[note];
    if (n == "RunOneICSimple ok" || n.ends_with(", but accepted"))
      phases[f[3] + " " + f[4] + " " + f[5]] = f[duration];
  }
  return phases;
}

// A trainer whose drone and score a test may use.
template <class Trainer>
struct Open : Trainer {
  using Trainer::MakeDrone;
  using Trainer::ScoreX;
  using Trainer::Trainer;
};

class TrainedGainsFlightTest : public FlightFixture {
 protected:
  void SetUp() override {
    FlightFixture::SetUp();
    install_ = scratch_.Path() / "JDXWW1 Brellmoor";
    fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/host", install_, fs::copy_options::recursive);
    const fs::path user = scratch_.Path() / "AppData/JDX_Games/JDXWW1 Brellmoor";
    fs::create_directories(user);
    fs::copy(fs::path(DRAV_SOURCE_DIR) / "data/user", user, fs::copy_options::recursive);
  }

  // Runs the developer build's training of one slice; its exit code.
  int Train(int slice) {
    const std::string command = "cd '" + install_.string() + "' && DRAV_HOME='" + scratch_.Path().string() +
                                "' DRAV_SETTINGS_DIR='" + (scratch_.Path() / "settings").string() + "' '" +
                                DRAV_BINARY_DIR + "/bin/developer/VED3' -window -trainer_" +
                                std::to_string(slice) + "_" + std::to_string(kAircraftInTheList) +
                                " >/dev/null 2>&1";
    return ExitCode(command);
  }

  // Runs the developer tool's take-off trainer on one type of the folder, as a developer trains
  // its take-off after the training run; its exit code.
  int TrainTakeoff(const char* type) {
    const std::string command = "'" + std::string(DRAV_BINARY_DIR) + "/bin/vrt-devtest' --host '" +
                                install_.string() + "' --log '" + (scratch_.Path() / "devtest.log").string() +
                                "' TrainerWIP " + type + " >/dev/null 2>&1";
    return ExitCode(command);
  }

  static int ExitCode(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The bands of the trained file's records and the log's best rows agree, gain for gain.
  template <class Record>
  void ExpectRecordsOfTheBestRows(const std::string& log, const char* tag, const char* gain,
                                  const char* rateGain, const XmlRecordList<Record>& records,
                                  double Record::*g, double Record::*rg, size_t atLeast) {
    const auto best = BestGains(log, tag, gain, rateGain);
    EXPECT_GE(best.size(), atLeast) << tag;
    EXPECT_EQ(records.size(), best.size()) << tag;
    for (const auto& r : records) {
      const auto it = best.find(r->altitudeWord * 10 + r->speedWord);
      ASSERT_NE(it, best.end()) << tag << " band " << r->altitudeWord << "/" << r->speedWord;
      // The rows print four decimals, cut toward zero as the program rounds.
      EXPECT_NEAR((*r).*g, it->second.first, 1.5e-4) << tag;
      EXPECT_NEAR((*r).*rg, it->second.second, 1.5e-4) << tag;
    }
  }

  // Flies a trainer's test of every band that has a record on the type's records alone (no gains
  // set by a trainer, so the loop blends them as an AI flight does) and expects the trainer's own
  // verdict, a score below the edge, in every level band; the dives' scores are printed only.
  // With a loop's two gains and the record's fields, each band's line also shows the gains the
  // blend gave at the end of the flight beside the band's own and the speed weights of the dive set.
  template <class Trainer, class Record>
  void ExpectEveryRecordedBandFlies(
      const char* name, const char* tag, FlightModel* fm, const XmlRecordList<Record>& records,
      const std::function<void(Trainer&, const AP_InitialConditions&)>& prepare,
      const std::function<std::pair<double, double>(const AP_ControllerSet&)>& blended = nullptr,
      double Record::*g = nullptr, double Record::*rg = nullptr) {
    Open<Trainer> trainer(name, fm, nullptr);
    int flown = 0, passed = 0;
    for (const auto& r : records) {
      AP_InitialConditions c;
      c.SetupInitialConditions(name, fm, r->altitudeWord, r->speedWord, 0);
      if (prepare) prepare(trainer, c);
      std::unique_ptr<TrainerDrone> drone = trainer.MakeDrone(c, nullptr);
      drone->RunTest();
      const int32_t score = trainer.ScoreX(*drone, XId{});
      ++flown;
      passed += score < kScoreEdge;
      std::printf("%s\t%s\tband %d/%d\tscore %d", name, tag, r->altitudeWord, r->speedWord, score);
      if (auto* d = dynamic_cast<DRONE*>(drone.get()); d && blended && g && rg) {
        const auto [gain, rateGain] = blended(d->Ap());
        const EnvelopeWeights& w = d->Fd().envWeightsDive;
        std::printf(
            "\tblended %.4f %.4f\town %.4f %.4f\tdive set slow..d60 %.2f %.2f %.2f %.2f %.2f %.2f %.2f", gain,
            rateGain, (*r).*g, (*r).*rg, w.weights[kWtSlowSpeed], w.weights[kWtMidSpeed],
            w.weights[kWtFastSpeed], w.weights[kWtDive15Speed], w.weights[kWtDive30Speed],
            w.weights[kWtDive45Speed], w.weights[kWtDive60Speed]);
      }
      std::printf("\n");
      if (r->speedWord <= vavFastSpeed) {
        EXPECT_LT(score, kScoreEdge) << name << " " << tag << " band " << r->altitudeWord << "/"
                                     << r->speedWord;
      }
    }
    std::printf("%s\t%s\t%d of %d recorded bands fly within the test's tolerances\n", name, tag, passed,
                flown);
  }

  ScratchFolder scratch_{"drav-gains"};
  fs::path install_;
};

std::vector<BundledType> TypesToTrain() {
  const char* chosen = std::getenv("DRAV_TRAINED_GAINS_TYPES");
  std::vector<BundledType> types;
  for (const BundledType& t : kBundled)
    if (chosen ? std::string("," + std::string(chosen) + ",").find("," + std::string(t.name) + ",") !=
                     std::string::npos
               : std::string(t.name) == "SE5_Sqd")
      types.push_back(t);
  return types;
}

TEST_F(TrainedGainsFlightTest, ATrainedTypeFliesTheLoopsOwnTestsOnTheGainsItsTrainingWrote) {
  const std::vector<BundledType> types = TypesToTrain();
  ASSERT_FALSE(types.empty());
  for (const BundledType& type : types) {
    ASSERT_EQ(Train(type.slice), 0) << type.name;
    const std::string mission = ReadFile(scratch_.Path() / "logs/mission.log");
    const std::string lower = Lower(type.name);
    ASSERT_NE(mission.find(" " + lower + " begins"), std::string::npos) << "slice " << type.slice << "\n"
                                                                        << mission;
    EXPECT_NE(mission.find(" " + lower + " ends"), std::string::npos);
    EXPECT_EQ(mission.find("training failed"), std::string::npos) << mission;
    const std::string log = ReadFile(install_ / "aircraft" / type.name / "xfm/training.log");
    ASSERT_FALSE(log.empty()) << type.name;

    // The file the run saved, read as a flight loads it.
    FlightModelPtr fm(FlightModel::CreateAndLoad(install_.string().c_str(), type.name, 0, 0, 0, 0, 0));
    ASSERT_TRUE(fm && fm->autopilotSettings) << type.name;
    const AutopilotSettings& doc = *fm->autopilotSettings;
    // Speed and coordination: the nine level bands; bank and pitch also most of the six dives.
    ExpectRecordsOfTheBestRows(log, "S", "sg", "srg", doc.speedRecords, &SpeedRecord::sg, &SpeedRecord::srg,
                               9);
    ExpectRecordsOfTheBestRows(log, "C", "bg", "brg", doc.coordinationRecords, &CoordinationRecord::bg,
                               &CoordinationRecord::brg, 9);
    ExpectRecordsOfTheBestRows(log, "R", "rg", "rrg", doc.rollRecords, &RollRecord::rg, &RollRecord::rrg, 13);
    ExpectRecordsOfTheBestRows(log, "P", "pg", "prg", doc.pitchRecords, &PitchRecord::pg, &PitchRecord::prg,
                               13);

    // Every bank experiment of a level band started where its band's pattern drone stopped: its
    // first phase is the pattern's launch, as long as the launch row says.
    const std::map<std::string, std::string> patterns = PatternFirstPhases(log);
    EXPECT_GE(patterns.size(), 18u);
    size_t rollDuration = 0, startedFromPatterns = 0;
    for (const std::vector<std::string>& f : TagRows(log, "R")) {
      if (f[3] == "alt") {
        rollDuration = Column(f, "r.dur");
        continue;
      }
      if (rollDuration == 0 || rollDuration >= f.size() || SpeedWord(f[4]) > vavFastSpeed) continue;
      const auto it = patterns.find(f[3] + " " + f[4] + " " + f[5]);
      ASSERT_NE(it, patterns.end()) << f[3] << " " << f[4] << " " << f[5];
      EXPECT_EQ(f[rollDuration], it->second) << "bank experiment of " << it->first;
      ++startedFromPatterns;
    }
    EXPECT_GE(startedFromPatterns, 9u);

    // The steepest bank held on those gains: every band of the bank loop has one, and none stopped at
    // the first bank of the high band's sweep (2.5 degrees), where a swinging aileron ends it.
    std::map<int, double> limits;
    for (const auto& r : doc.rollLimitRecords) limits[r->altitudeWord * 10 + r->speedWord] = r->limit_deg;
    for (const auto& r : doc.rollRecords) {
      const auto it = limits.find(r->altitudeWord * 10 + r->speedWord);
      std::printf("%s\troll limit\tband %d/%d\t%s\n", type.name, r->altitudeWord, r->speedWord,
                  it == limits.end() ? "none" : std::to_string(it->second).c_str());
      if (it == limits.end()) {
        ADD_FAILURE() << type.name << " no roll limit in band " << r->altitudeWord << "/" << r->speedWord;
        continue;
      }
      EXPECT_GT(it->second, 2.5) << type.name << " roll limit band " << r->altitudeWord << "/"
                                 << r->speedWord;
    }

    ExpectEveryRecordedBandFlies<AP_SpeedTrainer>(type.name, "speed", fm.get(), doc.speedRecords, nullptr);
    ExpectEveryRecordedBandFlies<AP_PitchTrainer>(
        type.name, "pitch", fm.get(), doc.pitchRecords, nullptr,
        [](const AP_ControllerSet& ap) {
          return std::pair{ap.pitchLoop.pitchGain, ap.pitchLoop.pitchRateGain};
        },
        &PitchRecord::pg, &PitchRecord::prg);
    ExpectEveryRecordedBandFlies<AP_RollTrainer>(
        type.name, "bank", fm.get(), doc.rollRecords,
        [](AP_RollTrainer& t, const AP_InitialConditions& c) { t.ChooseBanks(c); },
        [](const AP_ControllerSet& ap) {
          return std::pair{ap.rollLoop.rollGain, ap.rollLoop.rollRateGain};
        },
        &RollRecord::rg, &RollRecord::rrg);
    ExpectEveryRecordedBandFlies<AP_CoordinationTrainer>(type.name, "coordination", fm.get(),
                                                         doc.coordinationRecords, nullptr);

    // The take-off trained on those gains: its best run climbs out with every series settled (a
    // score below the edge), and the type's file keeps that run's runway.
    ASSERT_EQ(TrainTakeoff(type.name), 0) << type.name;
    const std::string takeoffLog = ReadFile(install_ / "aircraft" / type.name / "xfm/TrainerWIP2.log");
    std::vector<std::string> best;
    std::stringstream rows(takeoffLog);
    for (std::string line; std::getline(rows, line);)
      if (line.size() > 5 && line.compare(line.size() - 5, 5, "\tbest") == 0) best = Split(line, '\t');
    ASSERT_EQ(best.size(), 13u) << takeoffLog;
    std::printf("%s\ttake-off\trunway %s\tscore %s\n", type.name, best[8].c_str(), best[10].c_str());
    EXPECT_LT(std::stol(best[10]), kScoreEdge) << takeoffLog;
    FlightModelPtr trained(FlightModel::CreateAndLoad(install_.string().c_str(), type.name, 0, 0, 0, 0, 0));
    ASSERT_TRUE(trained && trained->autopilotSettings) << type.name;
    EXPECT_NEAR(trained->autopilotSettings->tacsTakeoff.minRunway_met, std::stod(best[8]), 1e-3);
  }
}

}  // namespace
}  // namespace vrt::test
