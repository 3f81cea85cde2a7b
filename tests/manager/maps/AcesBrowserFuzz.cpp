// libFuzzer target: arbitrary bytes as one of the files the aces browser reads: a nation's aces file
// (BritainAces.txt, or BritainTopAces.txt while the all-aces option is off), read by ReadAceFile and
// searched by name (SearchAces), or an ace's victories file, read by ReadVictories up to the campaign
// date; each input with a context of its own. A refusal is the expected answer to a damaged file; a
// crash, a sanitizer report, an escaping exception or a hang is a finding, and so are these broken
// promises:
//   - an aces file read holds its records' lines in the file's order after the two count lines, each
//     record as long as the second line says, and a refused one stops at a record it counts;
//   - a search finds every record whose surname or given names hold the text (letter case aside),
//     each once, in file order, and no other;
//   - a victories file read lists at most 100 victories, each a record's date, type and note in the
//     file's order, none after the campaign date, and says the ace is no longer active exactly when
//     no victory lies after the date; one refused lists nothing;
//   - an ace's biography (Aces\McCuddenBio.txt, read by BiographyWords) is its file's first 55 lines,
//     each closed by CR LF, or the note of limited intelligence when it cannot be read; its pages going
//     forward show every word once in order, none more than 801 words and the last not empty, and a
//     page going back shows its page's words from the one before.
// The first byte chooses: bit 0 the victories file, with bits 2-3 the campaign date (from 1915 to
// 1918); else bit 4 the biography, else the aces file with bit 1 the top aces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "manager/globals/GlobalVars.h"
#include "manager/maps/AcesBrowser.h"
#include "platform/runtime/Strings.h"
#include "support/FuzzApp.h"
#include "support/FuzzLines.h"
#include "support/FuzzScratch.h"
#include "support/ShellByHand.h"
#include "support/SquadronByHand.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "aces_browser_fuzz", what); }

struct Drive : fuzzing::ScratchDrive {
  fs::path data = root / "Data";
  Drive() : ScratchDrive("drav-aces-browser-fuzz") { fs::create_directories(data / "Aces"); }
};

void AcesFile(const Drive& drive, uint8_t choice, const std::string& input) {
  const bool top = (choice & 2) != 0;
  fuzzing::WriteBytes(drive.data / (top ? "BritainTopAces.txt" : "BritainAces.txt"), input);
  TestAppContext& app = fuzzing::FreshApp<Drive>();
  GlobalVars& g = app.G();
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
  SquadronFieldsByHand(g).GAllAcesOn = top ? 0 : -1;
  maps::AceFile file;
  const bool read = maps::ReadAceFile(app.ctx, g, "Britain", file);
  const std::vector<std::string> lines = fuzzing::Lines(input);
  if (!read) {
    // A head that counts no records (a negative count, a length below one) stops at record 0.
    Check(file.failedAt.record >= 0 && (file.failedAt.record == 0 || lines.size() < 2 ||
                                        file.failedAt.record <= std::atoi(lines[0].c_str())),
          "a refused aces file stops at a record it does not count");
    return;
  }
  std::vector<std::string> flat;
  const std::size_t length = file.records.empty() ? 0 : file.records.front().size();
  for (const auto& record : file.records) {
    Check(record.size() == length && length >= 2, "an aces record is not as long as its file says");
    Check(record.front().empty(), "an aces record's unused line 0 holds text");
    flat.insert(flat.end(), record.begin() + 1, record.end());
  }
  Check(flat.size() + 2 <= lines.size() && std::equal(flat.begin(), flat.end(), lines.begin() + 2),
        "an aces file's records are not its lines in order");
  Check(file.Line(0, 1).empty() && file.Line(file.Count() + 1, 1).empty(),
        "a record outside the file holds text");

  for (const std::string& text : {std::string("Mannock"), std::string("a"), std::string()}) {
    const std::vector<int> found = maps::SearchAces(file, text);
    std::vector<int> expected;
    for (int r = 1; r <= file.Count(); ++r)
      if (runtime::ContainsNoCase(file.Line(r, 3), text) || runtime::ContainsNoCase(file.Line(r, 2), text))
        expected.push_back(r);
    Check(found == expected, "a search does not find exactly the matching aces once each in file order");
  }
}

void VictoriesFile(const Drive& drive, uint8_t choice, const std::string& input) {
  static const int kYears[] = {1915, 1916, 1917, 1918};
  const int year = kYears[(choice >> 2) & 3];
  fuzzing::WriteBytes(drive.data / "Aces/McCuddenKill.txt", input);
  TestAppContext& app = fuzzing::FreshApp<Drive>();
  GlobalVars& g = app.G();
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
  g.SetCampaignDate(static_cast<int16_t>(year), 8, 15);
  const maps::Victories v = maps::ReadVictories(app.ctx, "C:\\Data\\Aces\\McCuddenKill.txt");
  if (v.failed) {
    Check(v.entries.empty() && !v.ended && v.lastNote.empty(), "a refused victories file lists victories");
    return;
  }
  Check(v.entries.size() <= maps::kMaxVictoriesListed, "more than 100 victories listed");
  const std::vector<std::string> lines = fuzzing::Lines(input);
  const int count = lines.empty() ? 0 : std::atoi(lines[0].c_str());
  const int length = lines.size() < 2 ? 0 : std::atoi(lines[1].c_str());
  Check(count >= 0 && length >= 1, "a victories file without its counts was read");
  Check(v.none == (count == 0), "a victories file's emptiness is not its count's");
  // The records as the file lays them out; a victory listed is one of them in order.
  std::size_t at = 2;
  std::size_t listed = 0;
  bool later = false;
  for (int r = 0; r < count && !later; ++r, at += static_cast<std::size_t>(length)) {
    Check(at + static_cast<std::size_t>(length) <= lines.size() && length >= 7,
          "a victories record past the file was read");
    const auto field = [&](int k) -> const std::string& {
      return lines[at + static_cast<std::size_t>(k) - 1];
    };
    const int y = std::atoi(field(4).c_str()), m = std::atoi(field(3).c_str()),
              d = std::atoi(field(2).c_str());
    later = y != year ? y > year : m != 8 ? m > 8 : d > 15;
    if (later) break;
    Check(listed < v.entries.size() && v.entries[listed] == "    " + field(2) + "/" + field(3) + "/" +
                                                                field(4) + "  " + field(5) + "     Notes:- " +
                                                                field(7) + "\r\n",
          "a victory listed is not its record's, in the file's order");
    ++listed;
  }
  Check(listed == v.entries.size(), "more victories listed than the file holds up to the date");
  Check(v.ended == (!later && count > 0),
        "the ace is said to be no longer active otherwise than his victories say");
}

void Biography(const Drive& drive, const std::string& input) {
  fuzzing::WriteBytes(drive.data / "Aces/McCuddenBio.txt", input);
  TestAppContext& app = fuzzing::FreshApp<Drive>();
  const std::vector<std::string> words = maps::BiographyWords(app.ctx, "C:\\Data\\Aces\\McCuddenBio.txt");
  std::string text;
  for (std::size_t k = 0; k < words.size(); ++k) text += (k == 0 ? "" : " ") + words[k];
  const std::vector<std::string> lines = fuzzing::Lines(input);
  std::string expected;
  for (std::size_t k = 0; k < lines.size() && k < maps::kBiographyLines; ++k) expected += lines[k] + "\r\n";
  Check(text == expected, "a biography is not its file's first lines");

  const int pages = maps::BiographyPages(words);
  Check(pages >= 1, "a biography without a page");
  std::string shown;
  for (int p = 1; p <= pages; ++p) {
    const std::string page = maps::BiographyPage(words, p, false);
    const std::vector<std::string> pageWords =
        page.empty() ? std::vector<std::string>{} : runtime::Split(page, " ");
    Check(pageWords.size() <= static_cast<std::size_t>(maps::kBiographyPageWords) + 2,
          "a biography page holds more than its words");
    Check(!words.empty() == !page.empty() || p < pages, "a biography's last page is empty");
    shown += page;
    if (p > 1) {
      const std::string back = maps::BiographyPage(words, p, true);
      const std::size_t from = static_cast<std::size_t>((p - 1) * maps::kBiographyPageWords);
      Check(back == words[from] + " " + page, "a page going back does not start a word earlier");
    }
  }
  std::string all;
  for (const std::string& w : words) all += w + " ";
  Check(shown == all, "the pages going forward do not show every word once in order");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Drive& drive = fuzzing::TheDrive<Drive>();
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  if ((data[0] & 1) != 0)
    VictoriesFile(drive, data[0], input);
  else if ((data[0] & 16) != 0)
    Biography(drive, input);
  else
    AcesFile(drive, data[0], input);
  return 0;
}
