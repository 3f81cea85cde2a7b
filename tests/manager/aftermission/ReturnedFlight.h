#pragma once
// A returned flight for the after-mission screens' tests, as the evaluation reads and judges it:
// the golden outcomes file with the player's own reconnaissance records (notes, bag drops, plates,
// messages) in place of the golden ones, read by the outcomes reader and, where a case needs the
// verdicts of the evaluation (the bag's), judged by the evaluation chain.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../evaluation/EvaluationFixture.h"
#include "manager/globals/GlobalVars.h"
#include "support/PlannerByHand.h"
#include "support/ScratchFolder.h"
#include "support/TestAppContext.h"

namespace drav::testing {

// The planned target, where the bag is to be dropped too.
constexpr const char* kTargetLat = "N50*20'10.0000";
constexpr const char* kTargetLon = "E02*45'30.0000";
// 10 minutes of latitude north of the target: 10000 m on the evaluation's scale.
constexpr const char* kFarLat = "N50*30'10.0000";
// A visibility whose allowed distance is 1000 m (1650 - 1.5 x 433, to even).
constexpr const char* kClear = "0.433";

// A golden flight file of the evaluation's tests.
inline std::string GoldenFlightFile(const std::string& name) {
  std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/tests/manager/evaluation/fixtures/" + name,
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The flight clock at h:mm, as the outcomes give it.
inline std::string Time(int h, int m) {
  return std::to_string(h) + (m < 10 ? ":0" : ":") + std::to_string(m);
}

// One reconnaissance record of the player's in the outcomes file, level, east of the target's
// longitude at `lat`.
inline std::string ReconRecord(const char* kind, const std::string& time, int alt,
                               const std::string& lat = kTargetLat, const char* vis = kClear) {
  return std::string("\t\t<") + kind + " Type=\"Airfield\" Alt=\"" + std::to_string(alt) +
         "\" Pitch=\"1\" Roll=\"1\" Lat=\"" + lat + "\" Lon=\"" + kTargetLon + "\" Vis=\"" + vis +
         "\" time=\"" + time + "\"/>\n";
}

// How many of each kind the player's summary counts.
struct ReconCounts {
  int notes = 0, drops = 0, photos = 0, radio = 0;
};

using Changes = std::vector<std::pair<std::string, std::string>>;

// The golden flight with the player of `squadName` unhurt, his machine `damagePct` damaged, no
// kills, and `records` for his reconnaissance, counted as `counts` says; `changes` then change
// attributes of his, and `others` are more airmen after him.
inline std::string PlayerOutcomes(const std::string& records, ReconCounts counts, int damagePct = 0,
                                  const std::string& squadName = "20Sqn-B", const Changes& changes = {},
                                  const std::string& others = "") {
  const std::string golden = GoldenFlightFile("Outcomes.xml");
  const auto start = golden.find("\t<Pilot IsPlayer");
  const auto open = golden.find(">\n", start) + 2;
  const auto close = golden.find("\t</Pilot>\n", start);
  std::string tag = golden.substr(start, open - start);
  const auto n = [](int v) { return "\"" + std::to_string(v) + "\""; };
  Changes all{{"SquadName=\"56Sqn-B\"", "SquadName=\"" + squadName + "\""},
              {"PilotDamage_pct=\"12\"", "PilotDamage_pct=\"0\""},
              {"AircraftDamage_pct=\"55\"", "AircraftDamage_pct=" + n(damagePct)},
              {"aircraftDestroyedSummary=\"2;AlbatrosD5;Rumpler\"", "aircraftDestroyedSummary=\"0\""},
              {"aircraftDestroyedFriendlySummary=\"1;Camel_SQ2\"", "aircraftDestroyedFriendlySummary=\"0\""},
              {"balloonsDestroyedSummary=\"1;Drachen\"", "balloonsDestroyedSummary=\"0\""},
              {"notesTakenSummary=\"2\"", "notesTakenSummary=" + n(counts.notes)},
              {"notesDroppedSummary=\"0\"", "notesDroppedSummary=" + n(counts.drops)},
              {"photosTakenSummary=\"1\"", "photosTakenSummary=" + n(counts.photos)},
              {"radioMessagesSentSummary=\"0\"", "radioMessagesSentSummary=" + n(counts.radio)}};
  all.insert(all.end(), changes.begin(), changes.end());
  for (const auto& [from, to] : all) {
    const auto at = tag.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) tag.replace(at, from.size(), to);
  }
  const auto after = close + std::string("\t</Pilot>\n").size();
  return golden.substr(0, start) + tag + records + golden.substr(close, after - close) + others +
         golden.substr(after);
}

// The planned target and drop point at kTargetLat/kTargetLon, flown at `altitude`.
inline void PlannedReconTarget(GlobalVars& g, int16_t altitude) {
  drav::world::PlannedTargetHandOver(g).Position(kTargetLat, kTargetLon);
  drav::planner::ByHand(g).GTargetAlt = altitude;
  drav::planner::ByHand(g).GNoteDropLat = kTargetLat;
  drav::planner::ByHand(g).GNoteDropLon = kTargetLon;
}

// What the reader drew for a plate: a blurred plate, an over-exposed one, a damaged one.
struct PlateDraws {
  bool blurred = false, exposed = false, damaged = false;
};
inline bool Drew(const EvaluationFields& j, std::size_t k, PlateDraws d) {
  return (j.GReconPhotoPlateFault[k] == -1) == d.blurred &&
         (j.GReconPhotoExposureFault[k] == -1) == d.exposed &&
         (j.GReconPhotoDamageFault[k] == -1) == d.damaged;
}

// The evaluation over a test's installation: the flight files in its "C:\AppData" folder, read,
// or read and judged, on the first seed whose draws give what the case wants of the record.
class FlightJudge {
 public:
  FlightJudge(TestAppContext& t, const ScratchFolder& driveC) : t_(t), driveC_(driveC) {}

  void Lay(const std::string& outcomes) const {
    t_.G().SetAppDataFolder("C:\\AppData");
    driveC_.Write("AppData/Outcomes.xml", outcomes);
    driveC_.Write("AppData/vrtData.dat", GoldenFlightFile("vrtData.dat"));
  }
  // The outcomes reader alone.
  void Read(const std::function<bool(const EvaluationFields&)>& wanted = {}) {
    Seeded(wanted, [this] {
      const GlobalVars& g = t_.G();
      return evaluation::GetOutcomesData(
                 t_.ctx, t_.G(), t_.G(),
                 {.shell = g, .entry = g, .squadron = g, .mission = g, .world = g.World()}, names_,
                 {}) == evaluation::OutcomeRead::kRead;
    });
  }
  // The whole evaluation of the flight, which reads it first.
  void Evaluate(const std::function<bool(const EvaluationFields&)>& wanted = {}) {
    Seeded(wanted, [this] {
      nb_ = RecordingEvaluationNeighbours{};
      stats_.DropHeldSquadLog();
      return chain_.Evaluate({}).judged;
    });
  }

 private:
  void Seeded(const std::function<bool(const EvaluationFields&)>& wanted, const std::function<bool()>& run) {
    const GlobalVars before = t_.G();
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
      t_.G() = before;
      t_.ctx.random.Randomize(seed);
      if (!run()) {
        for (const auto& l : t_.log->lines) ADD_FAILURE() << l;
        FAIL() << "the evaluation refused the flight";
      }
      if (!wanted || wanted(t_.G().Judgement())) return;
    }
    FAIL() << "no seed gives the draws the case wants";
  }

  TestAppContext& t_;
  const ScratchFolder& driveC_;
  evaluation::AircraftNames names_{t_.ctx};
  NoPilotScreens pilotScreens_;
  records::PilotStats stats_{t_.ctx, {t_.G(), t_.G(), t_.G()}, pilotScreens_};
  RecordingEvaluationNeighbours nb_;
  evaluation::MissionEvaluation chain_{t_.ctx, EvaluationStateOf(t_.G()), names_, stats_,
                                       nb_,    [] { return 0.5f; }};
};

}  // namespace drav::testing
