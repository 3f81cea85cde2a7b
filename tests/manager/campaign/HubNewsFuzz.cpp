// libFuzzer target: arbitrary bytes as one of the files the hub's newspaper reads (HubNews), beside
// the bundled others, each input with a context of its own: bit 0 of the first byte clear, the
// year's news file (News\News1917.txt); set, Britain's aces file (BritainAces.txt). Bit 1 searches
// the latest item up to the campaign date rather than today's, bits 2-3 move the campaign date
// through the bundled year (1 February, 7 May, 6 July, 24 November 1917). A warning told for a
// damaged news file, a fatal report for a damaged aces file, is the expected answer; a crash, a
// sanitizer report or an escaping exception is a finding, and so are these broken promises: a
// page of today's item, or of the latest, whose heading and text are not those of a record of the
// news file dated today (or, for the latest, dated no later than today); a latest item found while
// the file holds none dated up to today; an ace's death notice without a record of the aces files
// whose date of death is the date searched (today, or the latest item's).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/RecordFileReader.h"
#include "manager/campaign/HubNews.h"
#include "manager/globals/GlobalVars.h"
#include "platform/runtime/Convert.h"
#include "support/FuzzScratch.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

using namespace drav;
namespace fs = std::filesystem;

namespace {

void Check(bool ok, const char* what) { fuzzing::Check(ok, "hub_news_fuzz", what); }

struct Scratch : fuzzing::ScratchDrive {
  fs::path data = root / "Data";
  std::string news = fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign/News/News1917.txt");
  std::string aces = fuzzing::ReadBytes(fs::path(DRAV_SOURCE_DIR) / "data/campaign/BritainAces.txt");
  Scratch() : ScratchDrive("drav-hub-news-fuzz") { fs::create_directories(data / "News"); }
};

// A file's records as the hub's reader reads plain records, up to the first that does not read.
std::vector<std::vector<std::string>> Records(AppContext& ctx, const std::string& path) {
  RecordFileReader reader(ctx);
  std::vector<std::vector<std::string>> records;
  if (!reader.Open(path, false)) return records;
  for (int r = 1; r <= reader.Count(); ++r) {
    if (reader.ReadRecord() != RecordRead::kDone) break;
    records.push_back(reader.Lines());
  }
  reader.Close();
  return records;
}

// A record's number as the newspaper reads it: a whole number, or -1.
int Number(const std::string& text) {
  const auto n = runtime::TryCInt(text);
  return n ? *n : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch drive;
  if (size == 0) return 0;
  const bool acesFile = (data[0] & 1) != 0, latest = (data[0] & 2) != 0;
  static constexpr int16_t kDates[4][2] = {{1, 2}, {7, 5}, {6, 7}, {24, 11}};
  const int16_t day = kDates[(data[0] >> 2) & 3][0], month = kDates[(data[0] >> 2) & 3][1];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzzing::WriteBytes(drive.data / "News/News1917.txt", acesFile ? std::string_view(drive.news) : bytes);
  fuzzing::WriteBytes(drive.data / "BritainAces.txt", acesFile ? bytes : std::string_view(drive.aces));

  TestAppContext app(drive.root);
  GlobalVars& g = app.G();
  ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
  g.SetPlayerNation("Britain");
  g.SetCampaignDate(1917, month, day);
  campaign::HubNews news(app.ctx, g, g, [] { return std::vector<std::string>{"Britain"}; });
  latest ? news.CheckForLatestNews() : news.CheckForNews();
  if (!app.dialogs->Shown().empty() && g.Shell().GCriticalFileError != 0) return 0;  // a fatal report

  const campaign::NewsState& st = news.State();
  const std::vector<std::vector<std::string>> items = Records(app.ctx, "C:\\Data\\News\\News1917.txt");
  const auto dated = [&](const std::vector<std::string>& r, bool upTo) {
    if (r.size() < 7) return false;
    const int d = Number(r[0]), m = Number(r[1]);
    return upTo ? (m < month || (m == month && d <= day)) : (d == day && m == month && Number(r[2]) == 1917);
  };
  const campaign::NewsPage& page = news.Page();
  const bool itemPage = st.GNewsPageRecord != 0;
  if (itemPage) {
    bool found = false;
    for (const auto& r : items)
      found = found || (dated(r, latest) && r[4] == page.heading && r[5] == page.text);
    Check(found, "a news page that is no item of its day");
  }
  if (latest && st.GLatestNewsFound == -1 && itemPage) {
    bool any = false;
    for (const auto& r : items) any = any || dated(r, true);
    Check(any, "a latest item found while the file holds none up to today");
  }
  if (!st.GAceNewsText.empty()) {
    const std::vector<std::vector<std::string>> aces = Records(app.ctx, "C:\\Data\\BritainAces.txt");
    // Today's search looks for the aces who died today; the latest's, on the latest item's date.
    const int d = latest ? st.GNewsDay : day, m = latest ? st.GNewsMonth : month,
              y = latest ? st.GNewsYear : 1917;
    bool died = false;
    for (const auto& r : aces)
      died = died ||
             (r.size() > 8 && r[6] != "xx" && Number(r[6]) == d && Number(r[7]) == m && Number(r[8]) == y);
    Check(died, "an ace's death notice without an ace who died that day");
  }
  return 0;
}
