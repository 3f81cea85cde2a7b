// libFuzzer target: arbitrary bytes to the evaluation's readers of what the host leaves after a
// flight, the outcomes file ("Outcomes.xml") and the event table ("vrtData.dat"). A refusal with
// its message is the expected answer to a bad file; a crash, a hang, a sanitizer report or an
// escaping exception is a finding, and so is a file that is read but leaves in the outcome record
// a text that would split a line or a field of the logs, or a number outside what a flight gives.
// The manager writes neither format, so there is no round trip to check.
//
// The first byte chooses how the rest is used:
//   bit 0 clear: the rest is the outcomes file, beside the golden event table;
//   bit 0 set:   the rest is the event table, beside the golden outcomes file;
//   bit 1:       the flight is a quick combat (the reader skips the campaign's records).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/evaluation/AircraftNames.h"
#include "manager/evaluation/OutcomesReader.h"
#include "support/FuzzApp.h"
#include "support/PlannerByHand.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"
#include "support/TestAppContext.h"
#include "support/WorldByHand.h"

using namespace drav;

namespace fs = std::filesystem;

namespace {

std::string Golden(const char* name) {
  std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "tests/manager/evaluation/fixtures" / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One scratch drive "C:\" per fuzzing process with the British aircraft file; removed at the end.
struct Scratch {
  fs::path root = fs::temp_directory_path() / ("drav-outcomes-fuzz-" + std::to_string(::getpid()));
  std::string outcomes = Golden("Outcomes.xml");
  std::string events = Golden("vrtData.dat");
  Scratch() {
    fs::remove_all(root);
    fs::create_directories(root / "AppData");
    fs::create_directories(root / "Campaign");
    std::string plain = "2\r\n11\r\n";
    for (const char* key : {"SE5a", "Camel"}) {
      plain += std::string(key) + "\r\n";
      for (int k = 2; k <= 9; ++k) plain += "Null\r\n";
      plain += std::string("Craft ") + key + "\r\nEOR\r\n";
    }
    const ScrambleResult r = EncodeFile(
        plain, ScrambledKind::kRecord, "BritainAircraft",
        ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
    if (!r.ok) std::abort();
    WriteFile(root / "Campaign/BritainAircraft.txt", r.bytes);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

Scratch& Drive() {
  static Scratch scratch;
  return scratch;
}

// A context of its own for each input (called once at its start), so that an input replays alone.
TestAppContext& App() { return fuzzing::FreshContext(Drive().root); }

// A text of the record that reaches a log: no control character, and no ";" unless it is one of
// the texts kept whole as the file gave them.
void CheckText(const std::string& text, bool semicolons = false) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || (c == ';' && !semicolons)) std::abort();
  }
}

template <class Array>
void CheckTexts(const Array& texts) {
  for (const std::string& t : texts) CheckText(t);
}

void CheckRange(double v, double low, double high) {
  if (!(v >= low && v <= high)) std::abort();
}

template <class Array>
void CheckRanges(const Array& values, double low, double high) {
  for (auto v : values) CheckRange(v, low, high);
}

void CheckRead(const GlobalVars& g) {
  CheckRange(g.Career().GMissionDurationMinutes, 0, 99 * 60 + 60);
  for (const std::string* t : {&g.Judgement().GOutcomeFinalStatus, &g.Judgement().GOutcomeAirfieldName,
                               &g.Judgement().GOutcomeFinalLat, &g.Judgement().GOutcomeFinalLon,
                               &g.Judgement().GKillsAircraftTypesText, &g.Judgement().GKillsBalloonTypesText})
    CheckText(*t);
  CheckText(g.Judgement().GKillsGroundSummary, true);
  CheckTexts(g.Judgement().GKillsAircraftTypes);
  CheckTexts(g.Judgement().GKillsGroundTypes);
  CheckTexts(g.Judgement().GKillsBalloonTypes);
  CheckTexts(g.Judgement().GKillsShipTypes);
  CheckTexts(g.Judgement().GKillsSquadName);
  CheckTexts(g.Judgement().GKillsPilotFirstName);
  CheckTexts(g.Judgement().GKillsPilotLastName);
  CheckTexts(g.Judgement().GReconNoteTime);
  CheckTexts(g.Judgement().GReconPhotoTime);
  CheckTexts(g.Judgement().GOutcomeSquadFirstName);
  CheckTexts(g.Judgement().GOutcomeSquadLastName);
  CheckTexts(g.Judgement().GOutcomeSquadName);
  CheckTexts(g.Judgement().GOutcomeSquadFinalStatus);
  CheckTexts(g.Judgement().GOutcomeSquadAirfield);
  for (const auto* flight : {&g.Judgement().GFlightA, &g.Judgement().GFlightB}) {
    CheckTexts(flight->WpType);
    CheckText(flight->FinalStatus);
    CheckRanges(flight->WpTimeMinutes, 0, 99 * 60 + 59);
    CheckRanges(flight->WpSurvivors, 0, 1000);
  }
  for (int16_t n :
       {g.Judgement().GOutcomeAircraftKills, g.Judgement().GOutcomeBalloonKills,
        g.Judgement().GOutcomeGroundKills, g.Judgement().GOutcomeShipKills, g.Judgement().GReconNotesCount,
        g.Judgement().GReconPhotosCount, g.Judgement().GReconDropsCount, g.Judgement().GReconRadioCount})
    CheckRange(n, 0, 1000);
  CheckRange(g.Judgement().GOutcomeFuelPct, 0, 100);
  CheckRange(g.Judgement().GOutcomePilotDamagePct, 0, 100);
  CheckRange(g.Judgement().GOutcomeCraftDamagePct, 0, 100);
  for (double n :
       {g.Judgement().GOutcomeHitByRound, g.Judgement().GOutcomeRoundsFired, g.Judgement().GOutcomeRoundsHit,
        g.Judgement().GOutcomeRocketsFired, g.Judgement().GOutcomeRocketsHit,
        g.Judgement().GOutcomeBombsDropped, g.Judgement().GOutcomeBombsHit})
    CheckRange(n, 0, 32767);
  CheckRanges(g.Judgement().GOutcomeSquadRoundsFired, 0, 32767);
  CheckRanges(g.Judgement().GOutcomeSquadAircraftKills, 0, 1000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool eventTable = (data[0] & 1) != 0;
  Scratch& drive = Drive();
  TestAppContext& app = App();
  GlobalVars& g = app.G();
  g.SetAppDataFolder("C:\\AppData");
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Campaign\\";
  g.SetPlayerNation("Britain");
  SquadronFieldsByHand(g).GPlayerSquadron = "56Sqn";
  SquadronFieldsByHand(g).GHomeAirbaseID = "Estree Blanchen";
  world::WorldFieldsByHand(g).GTargetLat = "N50*00'00.0000";
  world::WorldFieldsByHand(g).GTargetLon = "E03*00'00.0000";
  drav::planner::ByHand(g).GTargetAlt = 3000;
  if ((data[0] & 2) != 0)
    g.EnterQuickCombat();
  else
    g.LeaveQuickCombat();
  g.LeaveCustomMissions();
  SquadronFieldsByHand(g).GPilotInTraining = 0;
  WriteFile(drive.root / "AppData/Outcomes.xml", eventTable ? std::string_view(drive.outcomes) : rest);
  WriteFile(drive.root / "AppData/vrtData.dat", eventTable ? rest : std::string_view(drive.events));

  // The display names are cached across runs, as the aircraft file does not change.
  static evaluation::AircraftNames names(app.ctx);
  const evaluation::OutcomeRead read = evaluation::GetOutcomesData(
      app.ctx, g, g, {.shell = g, .entry = g, .squadron = g, .mission = g, .world = g.World()}, names, {});
  if (read == evaluation::OutcomeRead::kRead) {
    CheckRead(g);
  } else if (g.Judgement().GOutcomePlayerFound != 0 || g.Judgement().GOutcomeSquadCount != 0 ||
             g.Career().GMissionDurationMinutes != 0) {
    std::abort();  // a refused file leaves the record reset
  }
  // The scripted dialogs and the memory run log keep what they were given; keep them small.
  app.dialogs->Clear();
  app.log->lines.clear();
  return 0;
}
