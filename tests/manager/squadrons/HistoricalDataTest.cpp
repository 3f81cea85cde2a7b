// The shipped war checked across its files: every ace carries a service record that ends by his
// death or capture; each medal the award tables and the sample pilot hold is his nation's own,
// instituted by its date and of his rank; and every squadron period and ace names its sources.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "manager/evaluation/MedalRules.h"
#include "manager/evaluation/PlayerMedals.h"

namespace {

namespace fs = std::filesystem;
using Record = std::vector<std::string>;

const fs::path kCampaign = fs::path(DRAV_SOURCE_DIR) / "data/campaign";

std::vector<std::string> Lines(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// A plain record file: the count, the lines per record, the records.
std::vector<Record> Records(const fs::path& file) {
  const std::vector<std::string> lines = Lines(file);
  std::vector<Record> out;
  if (lines.size() < 2) return out;
  const std::size_t n = std::stoul(lines[0]), per = std::stoul(lines[1]);
  for (std::size_t i = 0; i < n && 2 + (i + 1) * per <= lines.size(); ++i)
    out.emplace_back(lines.begin() + static_cast<long>(2 + i * per),
                     lines.begin() + static_cast<long>(2 + (i + 1) * per));
  return out;
}

// Days since the epoch of a day, month and year.
int Day(int d, int m, int y) {
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{1}};
  const int last = static_cast<int>(static_cast<unsigned>(
      year_month_day_last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}}.day()));
  return sys_days{ymd}.time_since_epoch().count() + std::min(d, last) - 1;
}
int Day(const Record& r, int k) { return Day(std::stoi(r[k]), std::stoi(r[k + 1]), std::stoi(r[k + 2])); }
std::string Text(int day) {
  using namespace std::chrono;
  const year_month_day ymd{sys_days{days{day}}};
  return std::to_string(static_cast<unsigned>(ymd.day())) + "/" +
         std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
         std::to_string(static_cast<int>(ymd.year()));
}

struct Span {
  int from, to;
};

struct Period {
  std::string unit;
  Span span;
  std::string source;
};

struct Ace {
  std::string name;
  int died = 0;  // the last day of his service: death or capture, or after the armistice
  std::map<std::string, std::vector<Span>> service;  // unit -> spells
  std::string source;
};

const char* const kNations[] = {"Britain", "Germany", "France"};

std::map<std::string, std::vector<Period>> Squadrons() {
  std::map<std::string, std::vector<Period>> out;
  for (const auto& entry : fs::directory_iterator(kCampaign / "Squadrons")) {
    const std::string unit = entry.path().stem().string();
    if (entry.path().extension() != ".txt" || unit.find("Training") != std::string::npos) continue;
    for (const Record& r : Records(entry.path())) {
      out[unit].push_back({unit, {Day(r, 5), Day(r, 8)}, r[59]});
    }
  }
  return out;
}

// "Service: 56Sqn 13/3/1917-7/5/1917; 60Sqn ..." (field 10 of the aces record).
std::map<std::string, std::vector<Span>> Service(const std::string& text) {
  std::map<std::string, std::vector<Span>> out;
  static const std::regex spell(R"(([A-Za-z0-9]+) (\d+)/(\d+)/(\d+)-(\d+)/(\d+)/(\d+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), spell); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    out[m[1]].push_back({Day(std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])),
                         Day(std::stoi(m[5]), std::stoi(m[6]), std::stoi(m[7]))});
  }
  return out;
}

std::map<std::string, Ace> Aces() {
  std::map<std::string, Ace> out;
  for (const char* nation : kNations)
    for (const Record& r : Records(kCampaign / (std::string(nation) + "Aces.txt"))) {
      Ace a{r[1] + " " + r[2], r[6] == "xx" ? 0 : Day(r, 6), Service(r[10]), r[15]};
      out[r[0]] = a;
    }
  return out;
}

TEST(HistoricalData, EveryAceHasAServiceRecordEndingByHisLastDay) {
  const std::map<std::string, Ace> aces = Aces();
  ASSERT_GT(aces.size(), 50u);
  for (const auto& [number, ace] : aces) {
    EXPECT_FALSE(ace.service.empty()) << number << " " << ace.name << " has no service record";
    for (const auto& [unit, spells] : ace.service)
      for (const Span& s : spells)
        EXPECT_TRUE(s.from <= s.to && s.to <= ace.died)
            << ace.name << " serves " << unit << " to " << Text(s.to) << ", after his last day "
            << Text(ace.died);
  }
}

TEST(HistoricalData, EveryMedalIsOfItsNationInstitutedByItsDateAndOfItsRank) {
  // The award tables: each medal its nation's own, instituted before the armistice.
  for (const char* nation : {"Britain", "Germany", "France", "Belgium", "USA"})
    for (const std::string& medal : drav::evaluation::AwardableMedals(nation))
      EXPECT_TRUE(drav::evaluation::MayReceiveMedal(medal, nation, "", 11, 11, 1918))
          << nation << ": " << medal;
  // The sample pilot's dossier: his medals (dated) and his squadron's airmen's (by the dossier's date).
  const std::vector<std::string> dossier = Lines(kCampaign / "Pilots/Pilot1Dossier.txt");
  ASSERT_GT(dossier.size(), 78u);
  const std::string nation = dossier[1];
  static const std::regex slot(R"((.+);(\d+)/(\d+)/(\d+))");
  int medals = 0;
  for (int k = 19; k <= 27; ++k) {
    std::smatch m;
    if (!std::regex_match(dossier[k], m, slot)) continue;
    EXPECT_TRUE(drav::evaluation::MayReceiveMedal(m[1], nation, dossier[3], std::stoi(m[2]), std::stoi(m[3]),
                                                  std::stoi(m[4])))
        << dossier[k];
    ++medals;
  }
  for (int k = 63; k <= 78; ++k) {
    std::vector<std::string> f;
    std::stringstream in(dossier[k]);
    for (std::string part; std::getline(in, part, ';');) f.push_back(part);
    if (f.size() < 34) continue;
    for (int i = 28; i <= 33; ++i)
      if (f[i] != "Null" && !f[i].empty()) {
        EXPECT_TRUE(drav::evaluation::MayReceiveMedal(f[i], nation, f[0], std::stoi(dossier[6]),
                                                      std::stoi(dossier[7]), std::stoi(dossier[8])))
            << f[0] << " " << f[2] << ": " << f[i];
        ++medals;
      }
  }
  EXPECT_GE(medals, 2);
}

TEST(HistoricalData, EverySquadronPeriodAndAceNamesItsSources) {
  for (const auto& [unit, periods] : Squadrons())
    for (const Period& p : periods)
      EXPECT_EQ(p.source.rfind("Source: ", 0), 0u) << unit << " " << Text(p.span.from) << ": " << p.source;
  for (const auto& [number, ace] : Aces())
    EXPECT_EQ(ace.source.rfind("Source: ", 0), 0u) << number << " " << ace.name;
}

}  // namespace
