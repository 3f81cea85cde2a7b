// libFuzzer target: arbitrary bytes as one of the squadron finder's per-nation squadron lists, beside
// the bundled others, read by every reader of the lists: the names the search draws by
// (`SquadronListNames`), the history browser's list (`ReadSquadronList`), the criteria panel's
// columns (`SquadronBlocks`) and the automatic search's first tries (`SquadronSearch`, over a campaign
// folder without histories). A refusal told with its box is the expected answer to a bad list; a
// crash, a sanitizer report or an escaping exception is a finding, and so are these broken promises:
//   - the names read are the file's lines after the count, in order, and no more than the count;
//   - the browser's list is refused, with the critical error and a box naming the file, exactly when
//     its count is no number, negative, over 200 or more than the lines that follow; a list it reads
//     whole is what the search draws by;
//   - the panel's columns are given only when every list of the nation reads, then as one block a
//     list under its heading, each the list's shown squadrons in file order (or "None"), within 300
//     lines; refused, a box names the file;
//   - a search over no histories never offers a squadron, and a try it cannot make is told.
// The first byte chooses: bits 0-2 the list (Britain's fighters, bombers and home defence, Germany's
// fighters and bombers, the count taken round); bit 5 the search runs too (its rejection looks for
// the nation's pictures, which costs far more than the readers), bit 3 England offered, bit 4 the
// search's role the random one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "manager/squadrons/SquadronLists.h"
#include "manager/squadrons/SquadronSearch.h"
#include "platform/runtime/Convert.h"
#include "support/FuzzApp.h"
#include "support/ShellByHand.h"

using namespace drav;
using namespace drav::squadrons;

namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "squadron_lists_fuzz", what); }

struct ListFile {
  const char* nation;
  const char* role;  // the file is <nation><role>Squadrons.txt
};
constexpr ListFile kLists[] = {{"Britain", "Fighter"},
                               {"Britain", "Bomber"},
                               {"Britain", "Home Defence"},
                               {"Germany", "Fighter"},
                               {"Germany", "Bomber"}};

struct Scratch : fuzzing::ScratchDrive {
  fs::path data = root / "Campaigns/CampaignData";
  std::vector<std::string> bundled;  // each list's bundled bytes, by kLists
  Scratch() : ScratchDrive("drav-squadron-lists-fuzz") {
    fs::create_directories(data / "Squadrons");
    for (const ListFile& l : kLists)
      bundled.push_back(fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign" /
                                           (std::string(l.nation) + l.role + "Squadrons.txt")));
  }
};

const Scratch& Drive() { return fuzzing::TheDrive<Scratch>(); }
TestAppContext& App() { return fuzzing::FreshApp<Scratch>(); }

std::string ListPath(const ListFile& l) {
  return "C:\\Campaigns\\CampaignData\\" + std::string(l.nation) + l.role + "Squadrons.txt";
}

// The names a list holds after its count line, up to `count`.
std::vector<std::string> NamesAfterCount(const std::vector<std::string>& lines, std::size_t count) {
  const std::size_t n = lines.empty() ? 0 : std::min(count, lines.size() - 1);
  return {lines.begin() + (lines.empty() ? 0 : 1), lines.begin() + (lines.empty() ? 0 : 1 + n)};
}

bool BoxNames(const TestAppContext& app, const std::string& path) {
  for (const auto& shown : app.dialogs->Shown())
    if (shown.text.find(path) != std::string::npos) return true;
  return false;
}

// Shown squadrons for the columns: a fixed half of the names, so the filter is seen to be kept.
bool Shown(const std::string& name) { return name.size() % 2 == 0; }

void Readers(TestAppContext& app, const ListFile& list) {
  const std::string path = ListPath(list);
  const auto file = app.ctx.files.ReadLines(path);
  const std::vector<std::string> lines = file ? file.value : std::vector<std::string>{};
  const auto count = lines.empty() ? std::nullopt : runtime::TryCInt(lines[0]);

  const std::vector<std::string> drawn = SquadronListNames(app.ctx, path);
  const bool countable = count && *count >= 0;
  Check(drawn == (countable ? NamesAfterCount(lines, static_cast<std::size_t>(*count))
                            : std::vector<std::string>{}),
        "the search's names are not the lines after the count");

  app.dialogs->Clear();
  drav::CriticalFileErrorFlag(app.ctx.shell).Clear();
  const std::vector<std::string> browsed = ReadSquadronList(app.ctx, path);
  const bool whole = countable && *count <= 200 && static_cast<std::size_t>(*count) < lines.size();
  const bool told = !app.dialogs->Shown().empty();
  Check(told == !whole, "the browser's list is refused otherwise than its count tells");
  if (told) {
    Check(app.ctx.shell.Shell().GCriticalFileError != 0, "a refused browser list raises no critical error");
    Check(BoxNames(app, path), "a refused browser list's box does not name it");
  } else {
    Check(browsed == drawn, "the browser reads another list than the search draws by");
  }
  Check(browsed == NamesAfterCount(lines, browsed.size()), "the browser's names are not the file's lines");

  app.dialogs->Clear();
  const std::vector<SquadronBlock> blocks = SquadronBlocks(app.ctx, list.nation, Shown);
  if (blocks.empty()) {
    Check(!app.dialogs->Shown().empty(), "the columns are refused without a box");
    return;
  }
  Check(app.dialogs->Shown().empty(), "columns given with a box");
  const std::vector<ListFile> nationLists = list.nation == std::string("Britain")
                                                ? std::vector<ListFile>{kLists[0], kLists[1], kLists[2]}
                                                : std::vector<ListFile>{kLists[3], kLists[4]};
  Check(blocks.size() == nationLists.size(), "another number of column blocks than the nation's lists");
  std::size_t total = 0;
  for (std::size_t b = 0; b < blocks.size() && b < nationLists.size(); ++b) {
    total += blocks[b].names.size() + (b == 0 ? 2 : 3);
    if (nationLists[b].role != std::string(list.role) || nationLists[b].nation != std::string(list.nation))
      continue;
    Check(countable && static_cast<std::size_t>(*count) < lines.size(),
          "columns from a list that does not read");
    std::vector<std::string> shown;
    for (const std::string& n : NamesAfterCount(lines, static_cast<std::size_t>(*count)))
      if (Shown(n)) shown.push_back(n);
    if (shown.empty() && (b == 1 || *count > 0)) shown.push_back("None");
    Check(blocks[b].names == shown, "a column block is not its list's shown squadrons");
  }
  Check(total <= 300, "the columns hold more than 300 lines");
}

struct Neighbours : SearchNeighbours {
  int rejections = 0;
  bool CraftInstalled(const std::string&) override { return true; }
  void ShowRejection(const std::string&, const std::string&, const std::string&) override { ++rejections; }
};

void Search(TestAppContext& app, const ListFile& list, bool england, bool random) {
  Neighbours nb;
  SquadronSearch search(app.ctx, nb);
  FinderCriteria criteria;
  criteria.nation = list.nation;
  criteria.role = random ? "Random" : list.role;
  criteria.englandRegionOn = england;
  criteria.year = 1917;
  search.Start(criteria);
  for (int step = 0; step < 4 && search.Current() == SquadronSearch::State::kSearching; ++step) {
    const SquadronSearch::State s = search.Step();
    Check(s != SquadronSearch::State::kOffer && s != SquadronSearch::State::kAccepted,
          "a squadron offered without its history");
  }
  if (search.Current() == SquadronSearch::State::kRejected)
    Check(nb.rejections == 1, "a rejected search is not told once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const ListFile& list = kLists[(data[0] & 7) % std::size(kLists)];
  const bool england = (data[0] & 8) != 0, random = (data[0] & 16) != 0;
  const Scratch& drive = Drive();
  for (std::size_t k = 0; k < std::size(kLists); ++k)
    fuzzing::WriteBytes(drive.data / (std::string(kLists[k].nation) + kLists[k].role + "Squadrons.txt"),
                        drive.bundled[k]);
  fuzzing::WriteBytes(drive.data / (std::string(list.nation) + list.role + "Squadrons.txt"),
                      std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  TestAppContext& app = App();
  ShellFieldsByHand(app.ctx.shell).GCampaignDataPath = "C:\\Campaigns\\CampaignData\\";
  Readers(app, list);
  if ((data[0] & 32) != 0) Search(app, list, england, random);
  app.dialogs->Clear();
  app.log->lines.clear();
  drav::CriticalFileErrorFlag(app.ctx.shell).Clear();
  return 0;
}
