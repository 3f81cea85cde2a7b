// libFuzzer target: arbitrary bytes as a nation's aircraft record file (BritainAircraft.txt) read by
// the quick combat: its two craft catalogues (the own and cover lists, the enemy list) and the
// look-ups of the four craft of a flight; and by the aircraft data sheet. Each input has a context
// of its own over the host's bundled craft. A refusal told with its boxes (the enemy's look-up: silently) is
// the expected answer to a bad file; a crash, a sanitizer report or an escaping exception is a finding, and
// so are these broken promises:
//   - a catalogue is complete exactly when it shows no box, and a file that does not read whole
//     gives no complete catalogue; a refusal's boxes name the file;
//   - the own and the enemy catalogues of one file agree whether it reads (but for the enemy list's
//     bound of 200 craft);
//   - every craft listed is the display name of a record of the file, of a craft the host holds,
//     flyable for the own list, flyable or computer-flown for the cover and enemy lists; every own
//     craft is a cover craft; the enemy list is its craft and the random choice;
//   - a look-up that finds a craft gives the first record of its display name (the enemy's by
//     model: a record of that model in any letter case); an own-side look-up that fails raises the
//     critical error and is told, an enemy's look-up shows nothing;
//   - the data sheet of a craft shows the first record of its model (in any letter case), or raises
//     the critical error and keeps what it showed.
// The first byte chooses: bit 0, the rest is scrambled first (as the installation keeps the file,
// so the readers see well-formed lines with arbitrary content), else it is the file as it is;
// bits 1-2 the year filter (none, 1916, 1917, 1918); bits 3-4 the enemy list's type (All, Fighter,
// 2 Seater, All).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/RecordFileReader.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/pilots/AircraftSheetLogic.h"
#include "manager/quickcombat/CraftCatalogues.h"
#include "manager/quickcombat/CraftLookUps.h"
#include "platform/runtime/Strings.h"
#include "support/FuzzScratch.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
using namespace drav::quickcombat;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "quickcombat_craft_fuzz", what); }

constexpr const char* kPath = "C:\\Data\\BritainAircraft.txt";

// The scratch drive "C:\" and the craft the host holds: every "_Sqd" folder of its bundled aircraft.
struct Scratch : fuzzing::ScratchDrive {
  fs::path data = root / "Data";
  std::vector<std::string> installed;
  Scratch() : ScratchDrive("drav-quickcombat-craft-fuzz") {
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(fs::path(DRAV_SOURCE_DIR) / "data/host/aircraft")) {
      const std::string folder = entry.path().filename().string();
      if (folder.ends_with("_Sqd")) installed.push_back(folder.substr(0, folder.size() - 4));
    }
  }
};

struct Record {
  std::string model, type, display;
};

// What the file holds, read with the record reader alone; nothing when it does not read whole.
std::optional<std::vector<Record>> Records(AppContext& ctx) {
  RecordFileReader reader(ctx);
  if (!reader.Open(kPath, true, "BritainAircraft")) return std::nullopt;
  std::vector<Record> records;
  for (int r = 1; r <= reader.Count(); ++r) {
    if (reader.ReadRecord() != RecordRead::kDone) return std::nullopt;
    records.push_back({reader.Field(0), reader.Field(8), reader.Field(9)});
  }
  reader.Close();
  return records;
}

bool Has(const std::vector<std::string>& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

bool ToldNaming(TestAppContext& app, std::string_view file) {
  for (const std::string& text : app.dialogs->Texts())
    if (text.find(file) != std::string::npos) return true;
  return false;
}

// Whether `name` is the display name of a record of a held craft of the given use.
bool Listable(const std::vector<Record>& records, const AppContext& ctx, const std::string& name,
              bool aiToo) {
  return std::any_of(records.begin(), records.end(), [&](const Record& r) {
    const bool use =
        runtime::ContainsNoCase(r.type, "Normal") || (aiToo && runtime::ContainsNoCase(r.type, "AIOnly"));
    return r.display == name && use && WholeStateOf(ctx).CraftInstalled(r.model);
  });
}

// The look-up of one member; its promises against the records when the file reads whole.
void LookUp(TestAppContext& app, const std::optional<std::vector<Record>>& records, Member member,
            const std::string& display, const std::string& model) {
  app.dialogs->Clear();
  drav::CriticalFileErrorFlag(app.ctx.shell).Clear();
  CraftLookUpRequest request;
  request.nation = "Britain";
  request.displayName = display;
  request.modelName = model;
  request.year = 1917, request.month = 4;
  request.safetyFighters = 10, request.safetyOthers = 20;
  const std::optional<CraftFound> found = LookUpCraft(app.ctx, member, request);
  const bool enemy = member == Member::kEnemy || member == Member::kEnemyCover;
  if (!found) {
    if (enemy) {
      Check(app.dialogs->Shown().empty(), "an enemy look-up that fails shows a box");
    } else {
      Check(app.ctx.shell.Shell().GCriticalFileError != 0,
            "an own look-up that fails raises no critical error");
      Check(ToldNaming(app, "BritainAircraft.txt"), "an own look-up that fails is not told with its file");
    }
    return;
  }
  Check(app.dialogs->Shown().empty() && app.ctx.shell.Shell().GCriticalFileError == 0,
        "a look-up that finds is told");
  if (!records) return;
  // Only the enemy's look-up keys on the model when the display name is empty; an own look-up of a
  // record listed with an empty display name still matches that empty name.
  if (member == Member::kEnemy && display.empty()) {
    Check(runtime::EqualsNoCase(found->model, model), "an enemy found by model is of another model");
    return;
  }
  const auto first =
      std::find_if(records->begin(), records->end(), [&](const Record& r) { return r.display == display; });
  Check(first != records->end(), "a look-up finds a craft the file does not name");
  Check(found->displayName == display && found->model == first->model,
        "a look-up finds another record than the first of its name");
}

// The data sheet of the craft of model `key`, as the workshops or the quick combat open it.
void Sheet(TestAppContext& app, const std::optional<std::vector<Record>>& records, const std::string& key) {
  app.dialogs->Clear();
  drav::CriticalFileErrorFlag(app.ctx.shell).Clear();
  pilots::AircraftSheetLogic sheet(app.ctx, app.G(), app.G(), pilots::ClosesNothingUnder());
  const std::string before = sheet.View().name;
  sheet.Show("Britain", key);
  if (app.ctx.shell.Shell().GCriticalFileError != 0) {
    Check(sheet.View().name == before, "a data sheet refused shows another craft");
    Check(ToldNaming(app, "BritainAircraft.txt"), "a data sheet refused is not told with its file");
    return;
  }
  if (!records) return;
  const auto first = std::find_if(records->begin(), records->end(), [&](const Record& r) {
    return runtime::LCase(r.model) == runtime::LCase(key);
  });
  Check(first != records->end() && sheet.View().name == first->display,
        "a data sheet shows another record than the first of its model");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const Scratch drive;
  std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    const ScramblerKeys keys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)};
    const ScrambleResult scrambled = EncodeFile(file, ScrambledKind::kRecord, "BritainAircraft", keys);
    if (!scrambled.ok) return 0;
    file = scrambled.bytes;
  }
  fuzzing::WriteBytes(drive.data / "BritainAircraft.txt", file);
  const int16_t years[] = {0, 1916, 1917, 1918};
  const int16_t year = years[(data[0] >> 1) & 3];
  const char* types[] = {"All", "Fighter", "2 Seater", "All"};
  const std::string_view type = types[(data[0] >> 3) & 3];

  TestAppContext app(drive.root);
  AppContext& ctx = app.ctx;
  ShellFieldsByHand(ctx.shell).GCampaignDataPath = "C:\\Data\\";
  for (const std::string& model : drive.installed) WholeStateOf(ctx).AddInstalledCraft(model);

  const std::optional<std::vector<Record>> records = Records(ctx);
  app.dialogs->Clear();
  const std::optional<PlayerCatalogue> own = FillPlayerCraftLists(ctx, WholeStateOf(ctx), "Britain", year);
  Check(own.has_value(), "a nation's own lists not filled");
  Check(own->complete == app.dialogs->Shown().empty(),
        "an own catalogue's boxes do not say whether it is complete");
  Check(own->complete || ToldNaming(app, "BritainAircraft.txt"),
        "an own catalogue's refusal does not name its file");
  Check(!own->complete || records, "an own catalogue complete from a file that does not read whole");
  app.dialogs->Clear();
  const EnemyCatalogue enemy = FillEnemyCraftList(ctx, WholeStateOf(ctx), "Britain", type, year);
  Check(enemy.complete == app.dialogs->Shown().empty(),
        "the enemy catalogue's boxes do not say whether it is complete");
  Check(enemy.complete || ToldNaming(app, "BritainAircraft.txt"),
        "the enemy catalogue's refusal does not name its file");
  Check(enemy.complete == own->complete || enemy.names.size() == 200,
        "the own and enemy catalogues disagree whether the file reads");

  if (records) {
    for (const std::string& name : own->own) {
      Check(Listable(*records, ctx, name, false), "an own craft that is no flyable held record's");
      Check(Has(own->cover, name), "an own craft that is no cover craft");
    }
    for (const std::string& name : own->cover)
      Check(Listable(*records, ctx, name, true), "a cover craft that is no held record's");
    for (const std::string& name : enemy.held)
      Check(Listable(*records, ctx, name, true), "an enemy craft held that is no held record's");
    Check(own->cover.size() <= records->size() && enemy.held.size() <= records->size(),
          "more craft listed than records");
  }
  Check(enemy.names.size() <= 200, "more than 200 enemy craft remembered");
  for (const std::string& name : enemy.names)
    Check(Has(enemy.held, name), "an enemy craft listed that is not held");
  if (enemy.complete) {
    Check(enemy.entries.size() == enemy.names.size() + 1 && Has(enemy.entries, std::string(kRandomAircraft)),
          "the enemy list is not its craft and the random choice");
  }

  // The four craft of a flight, each the first of its list (the enemy's also by model).
  if (!own->own.empty()) LookUp(app, records, Member::kPlayer, own->own.front(), "");
  if (!own->cover.empty()) LookUp(app, records, Member::kPlayerCover, own->cover.back(), "");
  if (!enemy.names.empty()) LookUp(app, records, Member::kEnemy, enemy.names.front(), "");
  if (!enemy.names.empty()) LookUp(app, records, Member::kEnemyCover, enemy.names.back(), "");
  if (records && !records->empty())
    LookUp(app, records, Member::kEnemy, "", runtime::UCase(records->front().model));
  LookUp(app, records, Member::kPlayer, "No Such Craft", "");
  if (records && !records->empty()) Sheet(app, records, records->back().model);
  Sheet(app, records, "SE5");
  return 0;
}
