// libFuzzer target: arbitrary bytes as the maker's skin-usage list (JDXAircraftSkins.txt), read as the
// briefing's skin copiers and the quick combat's skin lists read it (`ReadMakerSkinList`). A file that
// cannot be opened gives nothing, which the callers log; a crash, a sanitizer report or an escaping
// exception is a finding, and so are these broken promises: more craft than the file counts, a craft
// that is on no line of the file, or a second reading of the same file that answers otherwise.
// Bit 0 of the first byte scrambles the rest first, as the installation keeps the list (so the reader
// sees well-formed lines with arbitrary content); clear, the rest is the file as it is.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/records/MakerSkinList.h"
#include "platform/runtime/Convert.h"
#include "support/FuzzApp.h"
#include "support/FuzzLines.h"
#include "support/ShellByHand.h"

using namespace drav;

namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "skins_list_fuzz", what); }

struct Scratch : fuzzing::ScratchDrive {
  fs::path data = root / "Campaigns/CampaignData";
  Scratch() : ScratchDrive("drav-skins-list-fuzz") { fs::create_directories(data / "Skins"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool scrambleFirst = (data[0] & 1) != 0;
  const std::string plain(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string file = plain;
  if (scrambleFirst) {
    const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
    const ScrambleResult scrambled = EncodeFile(plain, ScrambledKind::kRecord, "JDXAircraftSkins", keys);
    if (!scrambled.ok) return 0;
    file = scrambled.bytes;
  }
  const Scratch& drive = fuzzing::TheDrive<Scratch>();
  fuzzing::WriteBytes(drive.data / "JDXAircraftSkins.txt", file);
  TestAppContext& app = fuzzing::FreshApp<Scratch>();
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Campaigns\\CampaignData\\";
  const auto crafts = records::ReadMakerSkinList(app.ctx);
  Check(crafts == records::ReadMakerSkinList(app.ctx), "a second reading answers otherwise");
  if (crafts && scrambleFirst) {
    const std::vector<std::string> lines = fuzzing::Lines(plain);
    const auto count = lines.empty() ? std::nullopt : runtime::TryCInt(lines[0]);
    Check(count && crafts->size() <= static_cast<std::size_t>(std::max<int>(*count, 0)),
          "more craft listed than the file counts");
    const std::set<std::string> onLines(lines.begin() + std::min<std::size_t>(lines.size(), 2), lines.end());
    for (const std::string& craft : *crafts)
      Check(onLines.count(craft) > 0, "a craft on no line of the file");
  }
  app.dialogs->Clear();
  app.log->lines.clear();
  return 0;
}
