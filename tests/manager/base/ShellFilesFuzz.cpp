// libFuzzer target: arbitrary bytes to the line scrambler's decoder, the record file reader and
// the pilot dossier load. A refused line or file (with its report) is the expected answer to bad
// input; a crash, a leak, a sanitizer report or an escaping exception is a finding, and so is a
// line the decoder accepts that the encoder would not write exactly so.
//
// The first byte chooses how the rest is used:
//   even: the rest as it is (a scrambled line, a record file, a dossier file);
//   odd:  the rest as plain text, scrambled first, so the readers behind the scrambler see
//         well-formed lines with arbitrary content.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/LineScrambler.h"
#include "manager/base/RecordFileReader.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/records/PilotStats.h"
#include "support/FuzzApp.h"
#include "support/QuietPilotScreens.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"
#include "support/TestAppContext.h"

using namespace drav;

namespace fs = std::filesystem;

namespace {

using QuietNeighbours = drav::testing::QuietPilotScreens;

// One scratch drive "C:\" per fuzzing process, with the rank tables the dossier load reads;
// removed when the process ends.
struct Scratch {
  fs::path root = fs::temp_directory_path() / ("drav-shell-fuzz-" + std::to_string(::getpid()));
  Scratch() {
    fs::remove_all(root);
    const fs::path pilots = root / "Campaigns/CampaignData/Pilots";
    fs::create_directories(pilots);
    for (const auto& entry : fs::directory_iterator(fs::path(DRAV_SOURCE_DIR) / "data/campaign/Pilots"))
      if (entry.path().filename().string().find("Ranks") != std::string::npos)
        fs::copy_file(entry.path(), pilots / entry.path().filename());
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
};

const fs::path& ScratchDrive() {
  static const Scratch scratch;
  return scratch.root;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A line Decrypt accepts is exactly what Encrypt writes for its plain text at that separator.
void CheckDecrypt(std::string_view line, uint8_t start) {
  ScramblerState state;
  state.Prepare(kDefaultScramblerKeyText, "Pilot1Dossier");
  state.Separator = start;
  std::optional<std::string> plain = state.Decrypt(line);
  if (!plain) {
    if (state.Separator != start) std::abort();
    return;
  }
  ScramblerState again;
  again.Prepare(kDefaultScramblerKeyText, "Pilot1Dossier");
  again.Separator = start;
  if (again.Encrypt(*plain) != line || again.Separator != state.Separator) std::abort();
}

void ReadRecordFile(AppContext& ctx, bool scrambled) {
  RecordFileReader reader(ctx);
  const auto report = RecordFailureReport::Fatal("Fuzz File Error EOR Check = ", "Fuzz", "ReadRecordFile");
  if (!reader.Open("C:\\Campaigns\\CampaignData\\No56Squadron.txt", scrambled, "No56Squadron"))
    return reader.ReportFailure(report);
  for (int r = 1; r <= reader.Count(); ++r) {
    if (reader.ReadRecord() != RecordRead::kDone || !reader.RecordEndsWell())
      return reader.ReportFailure(report);
  }
  std::string rest;
  while (reader.ReadLine(rest)) {
  }
  reader.Close();
}

void LoadDossier(TestAppContext& app, std::string_view bytes) {
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Campaigns\\CampaignData\\";
  app.ctx.shell.ScrambleDossiers();
  SquadronFieldsByHand(app.G()).GCampaignPilotID = 1;
  WriteFile(ScratchDrive() / "Campaigns/CampaignData/Pilots/Pilot1Dossier.txt", bytes);
  QuietNeighbours neighbours;
  drav::records::PilotStats stats(app.ctx, {app.G(), app.G(), app.G()}, neighbours);
  (void)stats.GetPilotDossier(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool scrambleFirst = (data[0] & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};

  // Decoder: every line of the input on its own, each at a separator taken from the mode byte.
  std::size_t pos = 0;
  while (pos <= rest.size()) {
    std::size_t end = rest.find('\n', pos);
    if (end == std::string_view::npos) end = rest.size();
    CheckDecrypt(rest.substr(pos, end - pos), static_cast<uint8_t>(128 | data[0]));
    pos = end + 1;
  }

  // Record reader, plain and scrambled, and the dossier load.
  std::string recordFile(rest), DossierFile(rest);
  if (scrambleFirst) {
    ScrambleResult record = EncodeFile(rest, ScrambledKind::kRecord, "No56Squadron", keys);
    ScrambleResult dossier = EncodeFile(rest, ScrambledKind::kDossier, "Pilot1Dossier", keys);
    if (!record.ok || !dossier.ok) return 0;
    recordFile = record.bytes;
    DossierFile = dossier.bytes;
  }
  WriteFile(ScratchDrive() / "Campaigns/CampaignData/No56Squadron.txt", recordFile);
  // A context of its own for each input, so that an input replays alone.
  TestAppContext& app = fuzzing::FreshContext(ScratchDrive());
  ReadRecordFile(app.ctx, false);
  ReadRecordFile(app.ctx, true);
  LoadDossier(app, DossierFile);
  return 0;
}
