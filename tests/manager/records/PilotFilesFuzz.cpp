// libFuzzer target: arbitrary bytes as one of the files kept beside a pilot's dossier, read and
// saved as the hub does: the dossier loaded, the record of the flight last judged looked up, the
// whole pilot saved in one commit. A refusal with its message is the expected answer to a bad
// file; a crash, a sanitizer report or an escaping exception is a finding, and so is a save that
// reports success after which the pilot no longer loads or his judged flight reads otherwise, after
// either of two load-save cycles.
//
// The first byte chooses the file the rest becomes (the others are absent, as for a new pilot):
//   0: the pilot's log, 1: his claims, 2: the squadron log, 3: the record of the judged flight.
// The three logs are also read as the dossier book shows them, on their spread (`DossierPages`),
// every page turned down to the last: a log that cannot be shown says so once; one shown has its
// count line's number of entries, each the file's line after the count, drawn row by row in order,
// no page holding more rows than its spread's, and a row drawn from each entry.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/pilots/DossierPages.h"
#include "manager/records/PilotStats.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/QuietPilotScreens.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"
#include "support/TestAppContext.h"

using namespace drav;

namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "pilot_files_fuzz", what); }

using QuietNeighbours = drav::testing::QuietPilotScreens;

// One scratch drive "C:\" per fuzzing process, and what each input's pilots folder starts from: the
// rank tables and the sample pilot's dossier, scrambled as the manager keeps it.
struct Scratch : fuzzing::ScratchDrive {
  fs::path pilots = root / "Campaigns/CampaignData/Pilots";
  std::vector<std::pair<std::string, std::string>> ranks;
  std::string dossier;
  Scratch() : ScratchDrive("drav-pilot-files-fuzz") {
    for (const auto& entry : fs::directory_iterator(fs::path(DRAV_SOURCE_DIR) / "data/campaign/Pilots"))
      if (entry.path().filename().string().find("Ranks") != std::string::npos)
        ranks.emplace_back(entry.path().filename().string(), fuzzing::ReadBytes(entry.path()));
    std::ifstream in(fs::path(DRAV_SOURCE_DIR) / "tests/manager/base/fuzz_corpus/dossier-plain",
                     std::ios::binary);
    std::stringstream plain;
    plain << in.rdbuf();
    const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
    const ScrambleResult scrambled =
        EncodeFile(plain.str().substr(1), ScrambledKind::kDossier, "Pilot1Dossier", keys);
    Check(scrambled.ok, "the sample dossier cannot be scrambled");
    dossier = scrambled.bytes;
  }
  // The pilots folder as it was before any input: whatever an earlier input's load and saves left
  // (backups, commit records, other files) is gone, so each input replays alone as it ran.
  void Reset() const {
    fs::remove_all(root / "Campaigns");
    fs::create_directories(pilots);
    for (const auto& [name, bytes] : ranks) fuzzing::WriteBytes(pilots / name, bytes);
    fuzzing::WriteBytes(pilots / "Pilot1Dossier.txt", dossier);
  }
};

// The log `kind` (0-2) on its spread of the dossier book, every page turned.
void ShowLog(TestAppContext& app, const records::PilotStats& stats, int kind, std::string_view bytes) {
  static constexpr pilots::Spread kSpreads[] = {pilots::Spread::kFlightLog, pilots::Spread::kClaims,
                                                pilots::Spread::kSquads};
  const pilots::Spread spread = kSpreads[kind];
  pilots::DossierPages pages(app.ctx);
  pages.Show(spread, 1, stats.PilotDossierLines);
  if (!pages.Failure().empty()) return;
  const std::vector<std::string> lines = fuzzing::Lines(bytes);
  const int count = pages.LogEntryCount();
  // The number the count line begins with (a minus sign and leading zeros aside, at most 9 digits).
  const std::string head = lines.empty() ? std::string() : lines[0];
  std::size_t digit = !head.empty() && head[0] == '-' ? 1 : 0;  // "-0" is a count of none
  while (digit + 1 < head.size() && head[digit] == '0' &&
         std::isdigit(static_cast<unsigned char>(head[digit + 1])))
    ++digit;
  long counted = 0;
  const std::size_t first = digit;
  for (; digit < head.size() && digit - first < 9 && std::isdigit(static_cast<unsigned char>(head[digit]));
       ++digit)
    counted = counted * 10 + (head[digit] - '0');
  Check(digit > first && counted == count && static_cast<long>(lines.size()) > counted,
        "a log shown has another number of entries than its count line");
  const int per = pilots::DossierPages::RowsPerPage(spread);
  int drawn = 0;
  for (int page = 1;; ++page) {
    if (!pages.Failure().empty()) return;
    Check(pages.LogPage() == page, "a page turned to another page than the next");
    const int rows = static_cast<int>(pages.Rows().size());
    Check(rows <= per, "a page holds more rows than its spread's");
    for (int row = 0; row < rows; ++row)
      Check(drawn + row < count && pages.EntryAt(row) == lines[static_cast<std::size_t>(drawn + row + 1)],
            "a row drawn is not the log's entry in order");
    drawn += rows;
    if (!pages.PageDn()) break;
  }
  Check(drawn == count, "the pages drew another number of rows than the log's entries");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kFiles[] = {"Log.txt", "Claims.txt", "Squads.txt", "Judged.txt"};
  static const Scratch drive;
  drive.Reset();
  fuzzing::WriteBytes(drive.pilots / (std::string("Pilot1") + kFiles[data[0] & 3]),
                      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  // A context of its own for each input: the program-wide variables, the random numbers and the
  // settings an earlier input's load left would otherwise steer this one.
  TestAppContext app(drive.root);
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Campaigns\\CampaignData\\";
  app.ctx.shell.ScrambleDossiers();
  SquadronFieldsByHand(app.G()).GCampaignPilotID = 1;
  QuietNeighbours neighbours;
  records::PilotStats stats(app.ctx, {app.G(), app.G(), app.G()}, neighbours);
  Check(stats.GetPilotDossier(1), "the sample dossier does not load");
  if ((data[0] & 3) != 3)
    ShowLog(app, stats, data[0] & 3, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::string judged = stats.LastJudgedFlight(1);
  (void)stats.NextMissionDue(1);
  // Two load-save cycles: a fault may show only once a saved file is read and saved again.
  for (int cycle = 0; cycle < 2 && stats.SavePilotDossier(); ++cycle) {
    records::PilotStats again(app.ctx, {app.G(), app.G(), app.G()}, neighbours);
    Check(again.GetPilotDossier(1), "a saved pilot does not load");
    Check(again.LastJudgedFlight(1) == judged, "a save changed the judged flight");
    Check(stats.GetPilotDossier(1), "a saved pilot does not load again");
  }
  return 0;
}
