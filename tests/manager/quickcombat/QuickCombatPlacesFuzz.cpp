// libFuzzer target: arbitrary bytes as one of the files the quick combat's place picker reads: a
// region's target file or its sights file (ReadTargetFile, then the location list, ListLocations), or
// the British ownership list of the period's airfields (SquadFieldOwner); each input with a context of
// its own. A refusal is the expected answer to a damaged file; a crash, a sanitizer report, an
// escaping exception or a hang is a finding, and so are these broken promises:
//   - a target or sights file read gives one place per record its count line counts, each with its
//     record's name, identifier and position, and a record of nine lines or fewer no kind and the
//     squadron's owner;
//   - the location list holds the targets' names in order (a Gotha's only its bomber and zeppelin
//     fields), then the sights', the first target is the file's first record and the home field's
//     number is a record of its name, or nought when none is;
//   - an airfield is British when a line of the list is its name or its identifier, and otherwise the
//     side's default.
// The first byte chooses: bit 0 the ownership list (bit 1 an attack, bit 2 a German player, bit 3 a
// field whose name the list does not hold, found by its identifier only); else the target file, or with bit 1
// the sights file beside the bundled target file, bit 2 a Gotha's flight.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "manager/globals/GlobalVars.h"
#include "manager/quickcombat/RegionTargets.h"
#include "platform/runtime/Convert.h"
#include "support/FuzzApp.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/ShellByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "quickcombat_places_fuzz", what); }

struct Drive : fuzzing::ScratchDrive {
  fs::path data = root / "Data";
  std::string targets;
  Drive() : ScratchDrive("drav-quickcombat-places-fuzz") {
    fs::create_directories(data / "Targets");
    fs::create_directories(data / "Ownership");
    targets =
        fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign/Targets/EntenteAirfieldsFlanders.txt");
  }
};

// The records of a plain record file as its two count lines lay them out; nullopt when it has none.
std::optional<std::vector<std::vector<std::string>>> Records(const std::string& bytes) {
  const std::vector<std::string> lines = fuzzing::Lines(bytes);
  if (lines.size() < 2) return std::nullopt;
  const auto count = runtime::TryCInt(lines[0]), per = runtime::TryCInt(lines[1]);
  // No record needs no length: a count of nought (or below, which the record reader counts as none)
  // lays out an empty file whatever its second line.
  std::vector<std::vector<std::string>> out;
  if (count && *count <= 0) return out;
  if (!count || !per || *per < 1) return std::nullopt;
  for (std::size_t at = 2, k = 0; k < static_cast<std::size_t>(*count);
       ++k, at += static_cast<std::size_t>(*per)) {
    if (at + static_cast<std::size_t>(*per) > lines.size()) return std::nullopt;
    out.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     lines.begin() + static_cast<std::ptrdiff_t>(at) + *per);
  }
  return out;
}

void Places(const Drive& drive, uint8_t choice, const std::string& input) {
  const bool sightsInput = (choice & 2) != 0;
  const bool gotha = (choice & 4) != 0;
  fuzzing::WriteBytes(drive.data / "Targets/EntenteAirfieldsFlanders.txt",
                      sightsInput ? drive.targets : input);
  fuzzing::WriteBytes(drive.data / "Targets/SightsFrance.txt",
                      sightsInput ? input : std::string("0\r\n12\r\n"));
  TestAppContext& app = fuzzing::FreshApp<Drive>();
  const auto targets =
      quickcombat::ReadTargetFile(app.ctx, "C:\\Data\\Targets\\EntenteAirfieldsFlanders.txt");
  const auto sights = quickcombat::ReadTargetFile(app.ctx, "C:\\Data\\Targets\\SightsFrance.txt");
  const auto& read = sightsInput ? sights : targets;
  if (!read) return;
  const auto records = Records(input);
  Check(records.has_value(), "a place file was read whose count lines do not lay out its records");
  if (!records) return;
  Check(read->size() == records->size(), "a place file gives another number of places than its records");
  for (std::size_t k = 0; k < read->size() && k < records->size(); ++k) {
    const quickcombat::TargetPlace& p = (*read)[k];
    const std::vector<std::string>& r = (*records)[k];
    const auto line = [&](std::size_t i) { return i < r.size() ? r[i] : std::string(); };
    Check(p.name == line(0) && p.id == line(1) && p.lat == line(2) && p.lon == line(3),
          "a place's name, identifier or position is not its record's");
    if (r.size() <= 9)
      Check(p.kind.empty() && p.owner == quickcombat::kBySquad,
            "an airfield record names a kind or an owner");
  }
  if (!targets || !sights) return;
  const std::string home = "Bailleul";
  const quickcombat::LocationListFill fill =
      quickcombat::ListLocations(*targets, *sights, {}, gotha, gotha, home);
  std::vector<std::string> expected;
  for (const quickcombat::TargetPlace& p : *targets)
    if (!gotha || p.kind == "Zeppelin" || p.kind == "Bomber") expected.push_back(p.name);
  for (const quickcombat::TargetPlace& p : *sights) expected.push_back(p.name);
  Check(fill.entries == expected, "the location list is not the targets' names and then the sights'");
  Check(targets->empty() ? !fill.first : fill.first && fill.first->name == targets->front().name,
        "the first target is not the file's first record");
  if (fill.homeFieldIndex == 0) {
    for (const quickcombat::TargetPlace& p : *targets)
      Check(p.name != home, "a home field listed is not found");
  } else {
    Check(fill.homeFieldIndex >= 1 && static_cast<std::size_t>(fill.homeFieldIndex) <= targets->size() &&
              (*targets)[static_cast<std::size_t>(fill.homeFieldIndex - 1)].name == home,
          "the home field's number is no record of its name");
  }
}

void Ownership(const Drive& drive, uint8_t choice, const std::string& input) {
  const bool attack = (choice & 2) != 0, german = (choice & 4) != 0, byId = (choice & 8) != 0;
  fuzzing::WriteBytes(drive.data / "Ownership/BritainAirfields1917+6.txt", input);
  TestAppContext& app = fuzzing::FreshApp<Drive>();
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Data\\";
  const std::string name = byId ? "St Omer" : "Estree Blanche", id = "EstreeBlanche";
  const auto owner = quickcombat::SquadFieldOwner(app.ctx, name, id, "1917+6", german ? "Germany" : "Britain",
                                                  attack ? "Attack" : "Defend");
  bool listed = false;
  for (const std::string& line : fuzzing::Lines(input))
    listed = listed || line == id || (!name.empty() && line == name);
  const bool germanField = german != attack;
  if (listed)
    Check(owner.first == "Britain" && owner.second == "British", "an airfield the list names is not British");
  else
    Check(owner.first == (germanField ? "Germany" : "France"),
          "an airfield the list does not name is not the side's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Drive& drive = fuzzing::TheDrive<Drive>();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) != 0)
    Ownership(drive, data[0], input);
  else
    Places(drive, data[0], input);
  return 0;
}
