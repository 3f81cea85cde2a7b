// The shipped war checked across its files, where one record alone cannot show a fault: each ace
// listed only in the units and periods his own service record gives, in every period he served through
// and in no two units' records on one day; no squadron period flying a type before the aircraft list
// has it in service, nor from a field after the other side took its ground, and each ace's own craft a
// type his unit flew then; each side's airfields, the
// home regions' too, in their region's country and behind their own period's front line and clear of
// it, each airfield target on its field, and every other target and layer facility on its own side of
// that line; each medal the tables and the sample pilot hold his nation's own, instituted by its date
// and of his rank; every listed victory within the ace's service over a type already at the front, and
// a list whole or empty; no ace's rank dated before the commission his record states; every squadron
// period and ace naming its sources, and no record naming a source the data rejects.

#include "support/TestRegex.h"  // first: it quiets a warning of <regex>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "manager/evaluation/MedalRules.h"
#include "manager/evaluation/PlayerMedals.h"
#include "manager/records/DossierLine.h"
#include "manager/records/RecordFields.h"
#include "manager/records/SquadronField.h"

namespace dossier_line = drav::records::dossier_line;

namespace {

namespace fs = std::filesystem;
namespace ace_field = drav::records::ace_field;
namespace aircraft_field = drav::records::aircraft_field;
namespace airfield_field = drav::records::airfield_field;
namespace squadron_field = drav::records::squadron_field;
namespace target_field = drav::records::target_field;
using Record = std::vector<std::string>;

const fs::path kCampaign = fs::path(DRAV_SOURCE_DIR) / "data/campaign";
const fs::path kPeriods = fs::path(DRAV_SOURCE_DIR) / "data/scenery/Period";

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
int Overlap(Span a, Span b) { return std::max(0, std::min(a.to, b.to) - std::max(a.from, b.from) + 1); }

struct Period {
  std::string unit;
  Span span;
  std::set<std::string> aces;
  std::string source;
  std::string nation;               // of the names file (kNamesFile): "Names\\BritainNames"
  std::vector<std::string> models;  // the three aircraft slots' and three ace slots' base names
  std::string field;                // the airfield it flies from (kAirbaseId)
};

// A slot's base name as the aircraft list keys it ("SE5_AC1" -> "SE5").
std::string Model(std::string name) {
  const std::size_t ac = name.find("_AC1");
  if (ac != std::string::npos) name.erase(ac, 4);
  return name;
}

struct Ace {
  std::string name;
  int total = 0;  // his career victories (field 3)
  int died = 0;   // the last day of his service: death or capture, or after the armistice
  std::map<std::string, std::vector<Span>> service;  // unit -> spells
  std::string source;
  std::string nation, code;  // code: the kill file's name without "Kill.txt", which names his craft file
};

const char* const kNations[] = {"Britain", "Germany", "France"};

std::map<std::string, std::vector<Period>> Squadrons() {
  std::map<std::string, std::vector<Period>> out;
  for (const auto& entry : fs::directory_iterator(kCampaign / "Squadrons")) {
    const std::string unit = entry.path().stem().string();
    if (entry.path().extension() != ".txt" || unit.find("Training") != std::string::npos) continue;
    for (const Record& r : Records(entry.path())) {
      const auto f = [&r](int k) -> const std::string& { return r.at(static_cast<std::size_t>(k)); };
      const std::string& names = f(squadron_field::kNamesFile);
      const drav::records::CheckDates d =
          drav::records::PeriodDatesOf(f, [](const std::string& t) { return std::stoi(t); });
      Period p{unit,
               {Day(d.fromDay, d.fromMonth, d.fromYear), Day(d.toDay, d.toMonth, d.toYear)},
               {},
               f(squadron_field::kSource),
               names.substr(names.find('\\') + 1),
               {},
               f(squadron_field::kAirbaseId)};
      if (p.nation.size() > 5) p.nation.resize(p.nation.size() - 5);  // "BritainNames" -> "Britain"
      for (int a = 1; a <= squadron_field::kAces; ++a)
        if (const std::string& ace = f(squadron_field::AceNumber(a)); ace != "Null" && !ace.empty())
          p.aces.insert(ace);
      for (int s = 1; s <= squadron_field::kSlots; ++s)
        p.models.push_back(Model(f(squadron_field::CraftSlot(s, squadron_field::kSlotBaseName))));
      for (int s = 1; s <= squadron_field::kSlots; ++s)
        p.models.push_back(Model(f(squadron_field::AceSlot(s, squadron_field::kSlotBaseName))));
      out[unit].push_back(p);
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
      Ace a{r[ace_field::kFirstName] + " " + r[ace_field::kLastName],
            std::stoi(r[ace_field::kVictories]),
            r[ace_field::kDeathDay] == "xx" ? 0 : Day(r, ace_field::kDeathDay),
            Service(r[ace_field::kService]),
            r[ace_field::kSource],
            nation,
            r[ace_field::kKillFile].substr(0, r[ace_field::kKillFile].rfind("Kill.txt"))};
      out[r[ace_field::kNumber]] = a;
    }
  return out;
}

TEST(HistoricalData, EveryAceIsListedWhereAndWhenHisServiceRecordHasHim) {
  const std::map<std::string, Ace> aces = Aces();
  const auto squadrons = Squadrons();
  ASSERT_GT(aces.size(), 50u);
  for (const auto& [number, ace] : aces) {
    EXPECT_FALSE(ace.service.empty()) << number << " " << ace.name << " has no service record";
    for (const auto& [unit, spells] : ace.service)
      for (const Span& s : spells)
        EXPECT_TRUE(s.from <= s.to && s.to <= ace.died)
            << ace.name << " serves " << unit << " to " << Text(s.to) << ", after his last day "
            << Text(ace.died);
  }
  for (const auto& [unit, periods] : squadrons)
    for (const Period& p : periods) {
      const int length = p.span.to - p.span.from + 1;
      for (const auto& [number, ace] : aces) {
        const auto spells = ace.service.find(unit);
        int served = 0;
        bool diedServing = false;
        if (spells != ace.service.end())
          for (const Span& s : spells->second) {
            served += Overlap(s, p.span);
            diedServing |= s.to == ace.died && ace.died >= p.span.from && ace.died <= p.span.to;
          }
        const std::string where = unit + " " + Text(p.span.from) + "-" + Text(p.span.to) + ": " + ace.name;
        if (p.aces.count(number)) {
          EXPECT_LE(p.span.from, ace.died) << where << " is listed after his death or capture";
          EXPECT_TRUE(served >= std::min(45, (length + 1) / 2) || diedServing)
              << where << " is listed but served " << served << " days of it";
        } else {
          EXPECT_FALSE(served >= std::min(45, (length + 1) / 2) || diedServing)
              << where << " served " << served << " days of it but is not listed";
        }
      }
    }
}

// Two units' records sharing an ace on one day fly him in two places at once: a unit's period
// ends on the day an ace leaves it, so that the next one lists him only where he went.
TEST(HistoricalData, NoAceIsInTwoUnitsRecordsOnOneDay) {
  std::vector<Period> all;
  for (const auto& [unit, periods] : Squadrons()) all.insert(all.end(), periods.begin(), periods.end());
  const std::map<std::string, Ace> aces = Aces();
  int listings = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    listings += static_cast<int>(all[i].aces.size());
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Period &a = all[i], &b = all[j];
      if (a.unit == b.unit || Overlap(a.span, b.span) == 0) continue;
      for (const std::string& number : a.aces)
        if (b.aces.count(number)) {
          const auto ace = aces.find(number);
          ADD_FAILURE() << (ace == aces.end() ? number : ace->second.name) << " is in " << a.unit << "'s and "
                        << b.unit << "'s records from " << Text(std::max(a.span.from, b.span.from)) << " to "
                        << Text(std::min(a.span.to, b.span.to));
        }
    }
  }
  EXPECT_GT(listings, 100);
}

// An ace's rank file: records in date order, each within his service (none before his first unit;
// a sergeant pilot's first unit comes before his commission, which the test of commissions below
// bounds) and each rank one of his nation's list, the naval list for an ace of the naval flights
// (units named "MFJ"), as the squadron's own list is.
TEST(HistoricalData, EveryAcesRankIsOfHisNationAndDatedWithinHisService) {
  const std::map<std::string, Ace> aces = Aces();
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kCampaign / "Aces/Ranks")) {
    const std::string name = entry.path().filename().string();
    const std::string code = name.substr(0, name.rfind("Rank.txt"));
    const auto ace =
        std::find_if(aces.begin(), aces.end(), [&](const auto& a) { return a.second.code == code; });
    ASSERT_NE(ace, aces.end()) << name << " names no ace";
    const bool naval =
        std::any_of(ace->second.service.begin(), ace->second.service.end(),
                    [](const auto& unit) { return unit.first.find("MFJ") != std::string::npos; });
    std::set<std::string> ranks;
    for (const Record& r :
         Records(kCampaign / "Pilots" / (ace->second.nation + (naval ? "NavalRanks.txt" : "Ranks.txt"))))
      ranks.insert(r[0]);
    int first = Day(1, 1, 1919), last = 0;
    for (const auto& [unit, spells] : ace->second.service)
      for (const Span& s : spells) first = std::min(first, s.from), last = std::max(last, s.to);
    int previous = Day(1, 1, 1900);
    for (const Record& r : Records(entry.path())) {
      const Span span{Day(r, 1), Day(r, 4)};
      const std::string where = name + " " + r[7] + " " + Text(span.from) + "-" + Text(span.to);
      EXPECT_TRUE(ranks.count(r[7])) << where << ": not a rank of " << ace->second.nation;
      EXPECT_LE(span.from, span.to) << where;
      EXPECT_GT(span.from, previous) << where << ": out of order";
      EXPECT_GE(span.from, first) << where << ": before his first unit, " << Text(first);
      EXPECT_LE(span.to, std::max(last, ace->second.died)) << where << ": after his service";
      previous = span.to;
    }
    ++files;
  }
  EXPECT_GE(files, 8);
}

// Each nation's aircraft list: model -> the first day of its month of introduction.
std::map<std::string, int> InService(const std::string& nation) {
  std::map<std::string, int> out;
  for (const Record& r : Records(kCampaign / (nation + "Aircraft.txt")))
    out[r[aircraft_field::kModel]] =
        Day(1, std::stoi(r[aircraft_field::kFromMonth]), std::stoi(r[aircraft_field::kFromYear]));
  return out;
}

TEST(HistoricalData, NoSquadronPeriodFliesATypeBeforeItEnteredService) {
  std::map<std::string, std::map<std::string, int>> lists;
  int checked = 0;
  for (const auto& [unit, periods] : Squadrons())
    for (const Period& p : periods) {
      if (!lists.count(p.nation)) lists[p.nation] = InService(p.nation);
      const auto& list = lists[p.nation];
      ASSERT_FALSE(list.empty()) << unit << ": no aircraft list for " << p.nation;
      for (const std::string& model : p.models) {
        if (model == "Null") continue;
        const auto found = list.find(model);
        const std::string where = unit + " " + Text(p.span.from) + "-" + Text(p.span.to) + ": " + model;
        if (found == list.end()) {
          ADD_FAILURE() << where << " is not in the " << p.nation << " aircraft list";
          continue;
        }
        EXPECT_LE(found->second, p.span.from) << where << " in service only from " << Text(found->second);
        ++checked;
      }
    }
  EXPECT_GT(checked, 500);
}

// A field the front overran: no period of the side that lost it runs there on or after the day the
// other side took its ground. The table gives the day each was lost only; a field taken back and
// flown from again would need the day it came back as well.
TEST(HistoricalData, NoSquadronPeriodFliesFromAFieldAfterItsGroundFell) {
  struct Lost {
    std::string field, owner;  // the records' field name and the nation whose units flew from it
    int fell;                  // the first day the other side held it
  };
  const std::vector<Lost> lost = {
      // Bailleul taken by the Germans on 15 April 1918 ("Bailleul East", Anciens Aerodromes,
      // http://www.anciens-aerodromes.com/?p=22914).
      {"Bailleul", "Britain", Day(15, 4, 1918)},
      // Marcke by Courtrai, which the offensive of 14-19 October 1918 took ("Battle of Courtrai (1918)",
      // https://en.wikipedia.org/wiki/Battle_of_Courtrai_(1918)).
      {"Marcke", "Germany", Day(19, 10, 1918)},
      // Rumbeke, Roulers's airfield, freed with the town on 14 October 1918 ("Roeselare-Beveren-Oekene-
      // Rumbeke", http://veertienachttien.be/fr/carte/roeselare-beveren-oekene-rumbeke).
      {"Rumbeke", "Germany", Day(14, 10, 1918)},
      // Aertrycke by Thourout, enveloped on 15 October 1918 and left by the Germans that night ("The
      // Reconquest of Western Flanders", The Great War part 237, 1 March 1919, p. 481,
      // https://www.forces-war-records.co.uk/documents/2265/the-great-war-part-237-march-1st-1919/page-3/),
      // counted lost from 17 October, a day after.
      {"Aertrycke", "Germany", Day(17, 10, 1918)},
  };
  int judged = 0;
  for (const auto& [unit, periods] : Squadrons())
    for (const Period& p : periods)
      for (const Lost& l : lost) {
        if (p.field != l.field || p.nation != l.owner) continue;
        EXPECT_LT(p.span.to, l.fell) << unit << " " << Text(p.span.from) << "-" << Text(p.span.to)
                                     << " flies from " << l.field << ", taken by " << Text(l.fell);
        ++judged;
      }
  EXPECT_GE(judged, 60);
}

// The first match's group of a file's text.
std::string Attribute(const fs::path& file, const std::string& pattern) {
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

// Where an installed type flies figures far from those its aircraft list gives (the S.E.5 flies the
// S.E.5a's), every period flying it says so in its source, naming the type it really flies.
TEST(HistoricalData, APeriodFlyingAnInstalledTypeOfOtherFiguresSaysSo) {
  const fs::path host = fs::path(DRAV_SOURCE_DIR) / "data/host/aircraft";
  // Each installed type's top speed and long name, read once: none for a type not installed.
  struct Figures {
    int topSpeed = 0;
    std::string longName;
  };
  std::map<std::string, std::optional<Figures>> installed;
  const auto figures = [&](const std::string& model) -> const std::optional<Figures>& {
    auto [it, fresh] = installed.try_emplace(model);
    const fs::path dir = host / (model + "_Sqd");
    if (!fresh || !fs::exists(dir)) return it->second;
    const std::string speed = Attribute(dir / (model + "_Sqd.xfm"), "<Perf maxSpeed_mph=\"([0-9]+)\"");
    if (!speed.empty())
      it->second = Figures{std::stoi(speed), Attribute(dir / (model + "_Sqd.xdp"), "LongName=\"([^\"]*)\"")};
    return it->second;
  };
  std::map<std::string, std::map<std::string, Record>> lists;
  int differing = 0, checked = 0;
  for (const auto& [unit, periods] : Squadrons())
    for (const Period& p : periods) {
      if (!lists.count(p.nation))
        for (const Record& r : Records(kCampaign / (p.nation + "Aircraft.txt")))
          lists[p.nation][r[aircraft_field::kModel]] = r;
      for (const std::string& model : std::set<std::string>(p.models.begin(), p.models.end())) {
        const auto listed = lists[p.nation].find(model);
        const std::optional<Figures>& flown = figures(model);
        if (!flown || listed == lists[p.nation].end()) continue;
        const int listSpeed = std::stoi(listed->second[aircraft_field::kMaxSpeedMph]);
        ++checked;
        if (std::abs(flown->topSpeed - listSpeed) * 20 <= listSpeed) continue;
        ++differing;
        const std::string& name = listed->second[aircraft_field::kDisplayName];
        EXPECT_NE(p.source.find("installed " + name), std::string::npos)
            << unit << " " << Text(p.span.from) << ": flies the installed " << name << " without saying so";
        EXPECT_NE(p.source.find(flown->longName), std::string::npos)
            << unit << " " << Text(p.span.from) << ": does not say the installed " << name << " flies the "
            << flown->longName << "'s figures";
      }
    }
  EXPECT_GT(checked, 150);
  EXPECT_GT(differing, 20);  // the S.E.5's periods
}

// An ace's craft file: one record per spell, the first whose to-date is not before the day holding
// (so a record reaches back to the day after the one before it, and the last one on to the end).
struct Craft {
  Span span;
  std::string model;
};

std::vector<Craft> CraftOf(const fs::path& file) {
  std::vector<Craft> out;
  int from = Day(1, 1, 1914);
  for (const Record& r : Records(file)) {
    const int to = Day(r, 4);
    out.push_back({{from, to}, Model(r[8])});
    from = to + 1;
  }
  if (!out.empty()) out.back().span.to = Day(1, 1, 1919);
  return out;
}

TEST(HistoricalData, EveryAcesOwnCraftIsInServiceAndOfHisUnitWhereHeIsListed) {
  const std::map<std::string, Ace> aces = Aces();
  const auto squadrons = Squadrons();
  int files = 0, checked = 0;
  for (const auto& entry : fs::directory_iterator(kCampaign / "Aces/Aircraft")) {
    const std::string name = entry.path().filename().string();
    const std::string code = name.substr(0, name.rfind("Craft.txt"));
    const auto ace = std::find_if(aces.begin(), aces.end(),
                                  [&](const auto& a) { return a.second.code == code || a.first == code; });
    ASSERT_NE(ace, aces.end()) << name << " names no ace";
    const std::map<std::string, int> list = InService(ace->second.nation);
    ++files;
    for (const Craft& c : CraftOf(entry.path())) {
      const auto found = list.find(c.model);
      ASSERT_NE(found, list.end()) << name << ": " << c.model << " is not in the aircraft list";
      for (const auto& [unit, periods] : squadrons)
        for (const Period& p : periods) {
          if (!p.aces.count(ace->first) || Overlap(p.span, c.span) == 0) continue;
          const int first = std::max(p.span.from, c.span.from);
          const std::string where = name + " " + c.model + " in " + unit + " " + Text(first);
          EXPECT_LE(found->second, first) << where << ", in service only from " << Text(found->second);
          EXPECT_NE(std::find(p.models.begin(), p.models.end(), c.model), p.models.end())
              << where << ": a type the squadron does not fly then";
          ++checked;
        }
    }
  }
  EXPECT_GE(files, 3);
  EXPECT_GE(checked, 6);
}

// "N50*53'40.000" to degrees (south and west negative).
double Degrees(const std::string& text) {
  static const std::regex form(R"(([NSEW])(\d+)\*(\d+)'([\d.]+))");
  std::smatch m;
  if (!std::regex_search(text, m, form)) return NAN;
  const double v = std::stod(m[2]) + std::stod(m[3]) / 60 + std::stod(m[4]) / 3600;
  return m[1] == "S" || m[1] == "W" ? -v : v;
}

struct Point {
  double lat, lon;
};

std::vector<Point> FrontLine(const fs::path& file) {
  std::vector<Point> out;
  static const std::regex point(R"re(Lat="([^&"]+)[^L]*Lon="([^&"]+))re");
  for (const std::string& line : Lines(file)) {
    std::smatch m;
    if (std::regex_search(line, m, point)) out.push_back({Degrees(m[1]), Degrees(m[2])});
  }
  return out;
}

// Kilometres on a flat map about the front's latitude.
double Km(Point a, Point b, double& cross, Point c) {
  const double kx = 111.32 * std::cos(50.5 * M_PI / 180), ky = 110.57;
  const double ax = a.lon * kx, ay = a.lat * ky, bx = b.lon * kx, by = b.lat * ky, px = c.lon * kx,
               py = c.lat * ky;
  const double dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
  const double t = len > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len, 0.0, 1.0) : 0.0;
  cross = dx * (py - ay) - dy * (px - ax);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Whether a point lies inside a closed outline (even-odd rule on the flat degrees).
bool Inside(const std::vector<Point>& shape, Point p) {
  bool inside = false;
  for (std::size_t i = 0, j = shape.size() - 1; i < shape.size(); j = i++)
    if ((shape[i].lat > p.lat) != (shape[j].lat > p.lat) &&
        p.lon < shape[i].lon +
                    (p.lat - shape[i].lat) * (shape[j].lon - shape[i].lon) / (shape[j].lat - shape[i].lat))
      inside = !inside;
  return inside;
}

// The field's distance from the line, and whether it lies on the line's eastern (German) side:
// the line is closed far to the north, south and east, and the field tested inside that shape.
std::pair<double, bool> FromTheFront(const std::vector<Point>& line, Point field) {
  double best = 1e9, cross = 0;
  for (std::size_t i = 0; i + 1 < line.size(); ++i)
    best = std::min(best, Km(line[i], line[i + 1], cross, field));
  std::vector<Point> shape = {{53, line.front().lon}};
  shape.insert(shape.end(), line.begin(), line.end());
  shape.push_back({47, line.back().lon});
  shape.push_back({47, 12});
  shape.push_back({53, 12});
  return {best, Inside(shape, field)};
}

// Coarse outlines of the countries a field list may lie in, drawn to about ten kilometres from
// the published maps (written from memory: coasts and the frontiers of 1914, Alsace-Lorraine and
// Eupen-Malmedy German), enough to tell a field well inside from one across a frontier.
// Germany west of its frontier with the Netherlands, Belgium, Luxembourg and France, closed east.
const std::vector<Point> kGermany = {
    {53.35, 7.20}, {52.25, 7.05}, {51.83, 6.10}, {51.37, 6.22}, {51.05, 5.90}, {50.754, 6.021}, {50.60, 5.93},
    {50.40, 5.93}, {50.13, 6.13}, {49.71, 6.50}, {49.47, 6.37}, {49.47, 6.00}, {49.10, 5.95},   {48.95, 6.10},
    {48.80, 6.30}, {48.62, 6.85}, {48.50, 7.17}, {48.30, 7.10}, {48.05, 7.00}, {47.82, 6.85},   {47.60, 7.05},
    {47.50, 7.10}, {47.50, 16.0}, {55.50, 16.0}, {55.50, 8.00}};
// France and Belgium, the theatre's countries: the Dutch frontier, the German and Luxembourg
// frontiers south to Switzerland, closed far to the south and west, and the Channel coast.
const std::vector<Point> kFranceAndBelgium = {
    {51.37, 3.37}, {51.20, 3.80}, {51.27, 4.25}, {51.37, 4.30},   {51.45, 5.00},  {51.25, 5.50},
    {51.15, 5.85}, {50.85, 5.64}, {50.76, 5.70}, {50.754, 6.021}, {50.60, 5.93},  {50.40, 5.93},
    {50.13, 6.13}, {49.80, 5.75}, {49.55, 5.82}, {49.47, 6.00},   {49.10, 5.95},  {48.95, 6.10},
    {48.80, 6.30}, {48.62, 6.85}, {48.50, 7.17}, {48.30, 7.10},   {48.05, 7.00},  {47.82, 6.85},
    {47.60, 7.05}, {47.50, 7.10}, {46.00, 6.00}, {46.00, -2.00},  {49.70, -1.90}, {49.33, -0.30},
    {49.50, 0.10}, {49.93, 1.08}, {50.20, 1.55}, {50.72, 1.60},   {50.87, 1.58},  {50.96, 1.85},
    {51.05, 2.37}, {51.15, 2.72}, {51.23, 2.92}, {51.33, 3.20}};
// Great Britain by its coasts.
const std::vector<Point> kBritain = {
    {50.05, -5.70}, {50.20, -3.65}, {50.60, -2.45}, {50.72, -0.78}, {50.73, 0.25},
    {50.91, 0.98},  {51.14, 1.38},  {51.38, 1.45},  {51.60, 0.95},  {52.08, 1.60},
    {52.48, 1.76},  {52.93, 1.30},  {53.58, 0.12},  {54.12, -0.08}, {55.77, -2.00},
    {57.70, -2.00}, {58.64, -3.02}, {58.60, -5.00}, {55.30, -5.80}, {54.64, -4.86},
    {54.50, -3.60}, {53.40, -4.60}, {51.88, -5.30}, {51.55, -4.30}, {51.02, -4.53}};

// A list's region ("England" of "EntenteAirfieldsEngland.txt") and the country its fields lie in.
const std::vector<Point>* Territory(const std::string& region) {
  if (region == "England") return &kBritain;
  if (region == "Germany") return &kGermany;
  if (region == "Flanders" || region == "Marne") return &kFranceAndBelgium;
  return nullptr;
}

// Every airfield list of a period, the home regions' too: each field in its region's country, on
// its own side of the period's one line and clear of it where the line reaches its latitude.
void CheckFields(const std::string& period, const fs::path& frontFile, const fs::path& targets) {
  const std::vector<Point> line = FrontLine(frontFile);
  ASSERT_GE(line.size(), 10u) << frontFile;
  double north = -90, south = 90;
  for (const Point& p : line) north = std::max(north, p.lat), south = std::min(south, p.lat);
  std::set<std::string> regions;
  int judged = 0;
  for (const char* side : {"Entente", "CentralPowers"})
    for (const auto& entry : fs::directory_iterator(targets)) {
      const std::string name = entry.path().filename().string(), prefix = std::string(side) + "Airfields";
      if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".txt") continue;
      const std::string region = name.substr(prefix.size(), name.size() - prefix.size() - 4);
      const std::vector<Point>* country = Territory(region);
      if (!country) {
        ADD_FAILURE() << period << " " << name << ": no country known for its region";
        continue;
      }
      regions.insert(region);
      for (const Record& r : Records(entry.path())) {
        const Point field{Degrees(r[airfield_field::kLat]), Degrees(r[airfield_field::kLon])};
        const std::string where = period + " " + name + " " + r[airfield_field::kName];
        EXPECT_TRUE(Inside(*country, field)) << where << " lies outside the country of its region " << region;
        if (field.lat > north || field.lat < south) continue;  // the line does not reach it
        const auto [km, german] = FromTheFront(line, field);
        EXPECT_GE(km, 5.0) << where << " lies " << km << " km from the front";
        EXPECT_EQ(german, std::string(side) == "CentralPowers")
            << where << " lies on the other side of the front";
        ++judged;
      }
    }
  EXPECT_GE(judged, 5) << period;
  EXPECT_EQ(regions, (std::set<std::string>{"England", "Flanders", "Germany", "Marne"})) << period;
}

TEST(HistoricalData, EverySidesAirfieldsLieInTheirCountryBehindTheirOwnLinesAndClearOfThem) {
  int periods = 0;
  for (const auto& entry : fs::directory_iterator(kPeriods)) {
    if (!fs::exists(entry.path() / "Frontlines/Frontlines.txt")) continue;
    CheckFields(entry.path().filename().string(), entry.path() / "Frontlines/Frontlines.txt",
                entry.path() / "targets");
    ++periods;
  }
  EXPECT_EQ(periods, 10);
  CheckFields("installed", kCampaign / "MissionData/Frontlines.txt", kCampaign / "Targets");
}

// Each period's line leaves the towns its source note names on the side their pages give for the
// period's date: the line is drawn by hand, and these are what it was checked against.
TEST(HistoricalData, EachPeriodsFrontLeavesTheTownsOfItsDateOnTheirSides) {
  const std::map<std::string, Point> places = {
      {"Albert", {50.0028, 2.6528}},        {"Armentieres", {50.6881, 2.8811}},
      {"Arras", {50.2897, 2.7808}},         {"Bailleul", {50.7392, 2.7333}},
      {"Bapaume", {50.1044, 2.8519}},       {"Beaumont-Hamel", {50.0839, 2.6572}},
      {"Cambrai", {50.1767, 3.2356}},       {"Douai", {50.3714, 3.0800}},
      {"Langemarck", {50.9167, 2.9167}},    {"Le Cateau", {50.1042, 3.5444}},
      {"Lens", {50.4322, 2.8333}},          {"Lille", {50.6278, 3.0583}},
      {"Messines", {50.7642, 2.8989}},      {"Mons", {50.4500, 3.9500}},
      {"Passchendaele", {50.9003, 3.0214}}, {"Peronne", {49.9292, 2.9325}},
      {"St Quentin", {49.8486, 3.2864}},    {"Villers-Bretonneux", {49.8675, 2.5208}},
      {"Ypres", {50.8450, 2.8839}}};
  using Names = std::vector<std::string>;
  const Names somme1916 = {"Lens",    "Lille",   "Douai",    "Cambrai",    "Beaumont-Hamel",
                           "Bapaume", "Peronne", "Messines", "Langemarck", "Passchendaele"};
  const Names afterYpres = {"Ypres",   "Armentieres", "Arras",      "Bapaume",
                            "Peronne", "Messines",    "Langemarck", "Passchendaele"};
  const Names afterLys = {"Armentieres", "Bailleul", "Messines", "Langemarck", "Passchendaele",
                          "Albert",      "Bapaume",  "Peronne",  "Lens",       "Lille"};
  const Names german1917 = {"Lens", "Lille", "Douai", "Cambrai", "St Quentin"};
  struct Case {
    std::string period;
    fs::path file;
    Names allied, german;
  };
  const auto line = [](const std::string& period) { return kPeriods / period / "Frontlines/Frontlines.txt"; };
  const std::vector<Case> cases = {
      {"1916", line("1916"), {"Ypres", "Armentieres", "Arras", "Albert"}, somme1916},
      {"1916+6", line("1916+6"), {"Ypres", "Armentieres", "Arras", "Albert"}, somme1916},
      {"1917",
       line("1917"),
       {"Ypres", "Armentieres", "Arras", "Albert", "Beaumont-Hamel", "Bapaume", "Peronne"},
       {"Lens", "Lille", "Douai", "Cambrai", "St Quentin", "Messines", "Langemarck", "Passchendaele"}},
      {"1917+6", line("1917+6"), afterYpres, german1917},
      {"installed", kCampaign / "MissionData/Frontlines.txt", afterYpres, german1917},
      {"1918", line("1918"), afterYpres, german1917},
      {"1918+2", line("1918+2"), afterYpres, german1917},
      {"1918+4", line("1918+4"), {"Ypres", "Arras", "Villers-Bretonneux"}, afterLys},
      {"1918+6", line("1918+6"), {"Ypres", "Arras", "Villers-Bretonneux"}, afterLys},
      {"1918+9",
       line("1918+9"),
       {"Ypres", "Arras", "Albert", "Armentieres", "Lens", "Messines", "Passchendaele", "St Quentin"},
       {"Lille", "Douai", "Cambrai", "Le Cateau"}},
      {"1918+11", line("1918+11"), {"Mons", "Lille", "Douai", "Cambrai", "Le Cateau"}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<Point> front = FrontLine(c.file);
    ASSERT_GE(front.size(), 10u) << c.file;
    for (const bool german : {false, true})
      for (const std::string& name : german ? c.german : c.allied)
        EXPECT_EQ(FromTheFront(front, places.at(name)).second, german)
            << c.period << ": " << name << " lies on the wrong side of the line";
  }
}

// A global layer's rows after its two heading lines, split at their commas: type, variant, number,
// latitude, longitude, heading, height, name, key, ..., the owning country in the twelfth field.
std::vector<std::vector<std::string>> LayerRows(const fs::path& layer) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> lines = Lines(layer);
  for (std::size_t i = 2; i < lines.size(); ++i) {
    std::vector<std::string> f(1);
    for (char c : lines[i])
      if (c == ',')
        f.emplace_back();
      else
        f.back().push_back(c);
    rows.push_back(std::move(f));
  }
  return rows;
}

// A target list keeps its source note in a spare field of its first record: the kind field is read
// (the quick flight's status line shows it, an airfield's bomber filter picks by it), and a note
// there showed on the screen as the first place's kind.
TEST(HistoricalData, ATargetListsSourceNoteStandsInASpareFieldNeverInTheKind) {
  std::vector<fs::path> folders = {kCampaign / "Targets"};
  for (const auto& entry : fs::directory_iterator(kPeriods)) folders.push_back(entry.path() / "targets");
  int lists = 0;
  for (const fs::path& folder : folders)
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() != ".txt") continue;
      const std::vector<Record> records = Records(entry.path());
      if (records.empty() || records.front().size() != static_cast<std::size_t>(target_field::kRecordLines))
        continue;
      bool noted = false;
      for (const Record& r : records) {
        EXPECT_EQ(r[target_field::kKind].find("Source:"), std::string::npos)
            << entry.path() << " " << r[target_field::kName] << ": a note in the kind field";
        for (int spare = target_field::kLon + 1; spare < target_field::kKind; ++spare)
          noted = noted || r[static_cast<std::size_t>(spare)].rfind("Source: ", 0) == 0;
      }
      EXPECT_TRUE(noted) << entry.path() << " names no source";
      ++lists;
    }
  EXPECT_GE(lists, 100);
}

// Every target a period's lists hold, sectors, balloons, troops, towns and the rest, and every
// facility of its global layer, lies on its own side of that period's line where the line reaches
// its latitude: a list copied from an earlier month keeps ground the front has since taken.
TEST(HistoricalData, EveryPeriodsTargetsLieOnTheirOwnSideOfItsFront) {
  struct Lists {
    std::string period;
    fs::path front, targets, layer;
  };
  std::vector<Lists> all = {{"installed", kCampaign / "MissionData/Frontlines.txt", kCampaign / "Targets",
                             fs::path(DRAV_SOURCE_DIR) / "data/host/global_layer/global_layer.csv"}};
  for (const auto& entry : fs::directory_iterator(kPeriods))
    all.push_back({entry.path().filename().string(), entry.path() / "Frontlines/Frontlines.txt",
                   entry.path() / "targets", entry.path() / "global_layer/global_layer.csv"});
  int judged = 0;
  for (const Lists& l : all) {
    const std::vector<Point> line = FrontLine(l.front);
    ASSERT_GE(line.size(), 10u) << l.front;
    double north = -90, south = 90;
    for (const Point& p : line) north = std::max(north, p.lat), south = std::min(south, p.lat);
    for (const auto& entry : fs::directory_iterator(l.targets)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".txt") continue;
      const bool german = name.rfind("CentralPowers", 0) == 0;
      if (!german && name.rfind("Entente", 0) != 0) continue;
      for (const Record& r : Records(entry.path())) {
        // The airfield lists' records begin as the target lists' do.
        const Point at{Degrees(r[target_field::kLat]), Degrees(r[target_field::kLon])};
        if (at.lat > north || at.lat < south) continue;  // the line does not reach it
        EXPECT_EQ(FromTheFront(line, at).second, german)
            << l.period << " " << name << " " << r[target_field::kName]
            << " lies on the other side of the front";
        ++judged;
      }
    }
    const std::vector<std::vector<std::string>> rows = LayerRows(l.layer);
    ASSERT_FALSE(rows.empty()) << l.layer;
    for (const std::vector<std::string>& f : rows) {
      if (f.size() < 12) continue;
      const bool german = f[11] == "Germany";
      if (!german && f[11] != "Britain" && f[11] != "France" && f[11] != "Belgium") continue;
      const Point at{Degrees(f[3]), Degrees(f[4])};
      if (at.lat > north || at.lat < south) continue;
      EXPECT_EQ(FromTheFront(line, at).second, german)
          << l.period << " global layer " << f[7] << " (" << f[11] << ") lies on the other side of the front";
      ++judged;
    }
  }
  EXPECT_EQ(all.size(), 11u);
  EXPECT_GE(judged, 600);
}

// An airfield a period's target lists name stands on that field as its global layer lays it, so that
// an attack on it finds its sheds: each target's point within 500 m of the field's row.
TEST(HistoricalData, EveryPeriodsAirfieldTargetsStandOnTheirFields) {
  int judged = 0;
  for (const auto& period : fs::directory_iterator(kPeriods)) {
    std::map<std::string, Point> fields;
    for (const std::vector<std::string>& f : LayerRows(period.path() / "global_layer/global_layer.csv"))
      if (f.size() > 8 && f[0] == "airbase") fields[f[7]] = fields[f[8]] = {Degrees(f[3]), Degrees(f[4])};
    for (const auto& entry : fs::directory_iterator(period.path() / "targets")) {
      if (entry.path().filename().string().find("Airfields") == std::string::npos) continue;
      for (const Record& r : Records(entry.path())) {
        const std::string where = period.path().filename().string() + " " + entry.path().filename().string() +
                                  " " + r[airfield_field::kName];
        const auto field = fields.count(r[airfield_field::kAirbaseId])
                               ? fields.find(r[airfield_field::kAirbaseId])
                               : fields.find(r[airfield_field::kName]);
        if (field == fields.end()) {
          ADD_FAILURE() << where << ": no airfield of that name in the period's global layer";
          continue;
        }
        double cross = 0;
        EXPECT_LT(Km(field->second, field->second, cross,
                     {Degrees(r[airfield_field::kLat]), Degrees(r[airfield_field::kLon])}),
                  0.5)
            << where;
        ++judged;
      }
    }
  }
  EXPECT_GE(judged, 140);
}

// A front sector, body of troops, headquarters, town or rail yard of a period's lists (the
// installation's too) stands in its global layer as a facility under its ID, at its point, of a
// kind the host's facilities define: an attack sent to it finds what the search looks for there.
TEST(HistoricalData, EveryGroundTargetStandsInItsGlobalLayer) {
  const fs::path facilities = fs::path(DRAV_SOURCE_DIR) / "data/host/facilities";
  std::vector<std::pair<fs::path, fs::path>> all = {
      {kCampaign / "Targets", fs::path(DRAV_SOURCE_DIR) / "data/host/global_layer/global_layer.csv"}};
  for (const auto& period : fs::directory_iterator(kPeriods))
    all.emplace_back(period.path() / "targets", period.path() / "global_layer/global_layer.csv");
  int judged = 0;
  for (const auto& [targets, layer] : all) {
    std::map<std::string, std::vector<std::string>> byId;
    for (const std::vector<std::string>& f : LayerRows(layer))
      if (f.size() > 8) byId[f[8]] = f;
    for (const auto& entry : fs::directory_iterator(targets)) {
      const std::string name = entry.path().filename().string();
      if (name.find("FrontSectors") == std::string::npos && name.find("Troops") == std::string::npos &&
          name.find("HQs") == std::string::npos && name.find("Towns") == std::string::npos &&
          name.find("Railyards") == std::string::npos)
        continue;
      for (const Record& r : Records(entry.path())) {
        const std::string where = layer.string() + " " + name + " " + r[target_field::kTargetId];
        const auto row = byId.find(r[target_field::kTargetId]);
        if (row == byId.end()) {
          ADD_FAILURE() << where << ": no facility of that ID";
          continue;
        }
        const std::vector<std::string>& f = row->second;
        EXPECT_TRUE(fs::exists(facilities / (f[0] + "_" + f[1] + "_" + f[2] + ".xml"))) << where;
        const Point at{Degrees(r[target_field::kLat]), Degrees(r[target_field::kLon])};
        double cross = 0;
        EXPECT_LT(Km(at, at, cross, {Degrees(f[3]), Degrees(f[4])}), 0.5) << where;
        ++judged;
      }
    }
  }
  EXPECT_GE(judged, 300);
}

// Every field whose place a published page gives stands within a few kilometres of it in every
// global layer that lays it (the installation's too): the pages each layer's note names. A row
// farther off than that stood in the wrong place and was moved to the published one.
TEST(HistoricalData, EveryCheckedFieldStandsWithinAFewKilometresOfItsPublishedPlace) {
  const auto at = [](double d, double m, double s) { return d + m / 60 + s / 3600; };
  const std::map<std::string, Point> published = {
      {"Clairmarais", {at(50, 46, 20), at(2, 19, 30)}}, {"Bekesbourne", {at(51, 15, 12), at(1, 9, 36)}},
      {"NorthWeald", {at(51, 43, 18), at(0, 9, 15)}},   {"Bailleul", {at(50, 44, 42.5), at(2, 44, 56.3)}},
      {"AbeeleWest", {at(50, 49, 0), at(2, 39, 20)}},   {"Aertrycke", {at(51, 6, 42), at(3, 5, 26)}},
      {"Marcke", {at(50, 48, 58), at(3, 14, 25)}},      {"Douai", {at(50, 22, 4), at(3, 2, 4)}},
      {"Bertangles", {at(49, 58, 15), at(2, 18, 2)}},   {"Baizieux", {at(49, 59, 37), at(2, 31, 11)}},
      {"Lechelle", {at(50, 3, 27), at(2, 58, 29)}},     {"Roucourt", {at(50, 20, 0), at(3, 9, 0)}},
      {"Proville", {at(50, 9, 42), at(3, 12, 24)}},     {"Lavieville", {at(49, 59, 30), at(2, 34, 36)}},
      {"Bellevue", {at(50, 10, 28), at(2, 30, 22)}},    {"VertGalant", {at(50, 2, 59), at(2, 19, 49)}}};
  std::vector<fs::path> layers = {fs::path(DRAV_SOURCE_DIR) / "data/host/global_layer/global_layer.csv"};
  for (const auto& period : fs::directory_iterator(kPeriods))
    layers.push_back(period.path() / "global_layer/global_layer.csv");
  std::set<std::string> seen;
  for (const fs::path& layer : layers)
    for (const std::vector<std::string>& f : LayerRows(layer)) {
      if (f.size() < 9 || f[0] != "airbase" || !published.count(f[8])) continue;
      const Point place = published.at(f[8]);
      double cross = 0;
      EXPECT_LT(Km(place, place, cross, {Degrees(f[3]), Degrees(f[4])}), 3.5)
          << layer.parent_path().parent_path().filename().string() << " " << f[8];
      seen.insert(f[8]);
    }
  EXPECT_EQ(seen.size(), published.size());
}

// The host reports a layer row's name as the field a machine landed at, and a field's name is also
// its town's: a German field named, keyed or placed like an Entente field of the same layer (or the
// other way round) is read as the other side's, and a Jasta landing there is not home.
TEST(HistoricalData, NoFieldOfALayerIsNamedLikeAFieldOfTheOtherSide) {
  std::vector<fs::path> layers = {fs::path(DRAV_SOURCE_DIR) / "data/host/global_layer/global_layer.csv"};
  for (const auto& period : fs::directory_iterator(kPeriods))
    layers.push_back(period.path() / "global_layer/global_layer.csv");
  for (const fs::path& layer : layers) {
    std::map<std::string, std::set<std::string>> sidesOf;  // name, key or town: the sides using it
    for (const std::vector<std::string>& f : LayerRows(layer)) {
      if (f.size() < 13 || f[0] != "airbase") continue;
      const std::string side = f[11] == "Germany" ? "Central Powers" : "Entente";
      for (const std::size_t i : {7, 8, 12})
        if (!f[i].empty()) sidesOf[f[i]].insert(side);
    }
    EXPECT_GT(sidesOf.size(), 2u) << layer;
    for (const auto& [name, sides] : sidesOf)
      EXPECT_EQ(sides.size(), 1u) << layer.parent_path().parent_path().filename().string() << ": " << name
                                  << " names a field of each side";
  }
}

// A squadron at home patrols over its own ground: the home defence squadrons in England over its
// airfields or its towns (each drawn half the time), so both lists ship, each in Britain.
TEST(HistoricalData, EnglandHasTheAirfieldsAndTownsItsHomePatrolsFlyOver) {
  for (const char* list : {"EntenteAirfieldsEngland.txt", "EntenteTownsEngland.txt"}) {
    const fs::path file = kCampaign / "Targets" / list;
    ASSERT_TRUE(fs::exists(file)) << list;
    const std::vector<Record> records = Records(file);
    EXPECT_FALSE(records.empty()) << list;
    for (const Record& r : records)
      EXPECT_TRUE(Inside(kBritain, {Degrees(r[target_field::kLat]), Degrees(r[target_field::kLon])}))
          << list << " " << r[target_field::kName];
  }
}

// The outlines themselves, on towns whose country is not in doubt: a frontier drawn on the wrong
// side of one would pass a field across it.
TEST(HistoricalData, TheCountryOutlinesHoldTheirOwnTownsAndNotTheirNeighbours) {
  struct Town {
    const char* name;
    Point at;
    const std::vector<Point>* country;
  };
  const Town towns[] = {
      {"Cologne", {50.94, 6.96}, &kGermany},        {"Metz", {49.12, 6.18}, &kGermany},
      {"Strasbourg", {48.58, 7.75}, &kGermany},     {"Aachen", {50.78, 6.08}, &kGermany},
      {"Lille", {50.63, 3.06}, &kFranceAndBelgium}, {"Nancy", {48.69, 6.18}, &kFranceAndBelgium},
      {"Liege", {50.63, 5.57}, &kFranceAndBelgium}, {"Bruges", {51.21, 3.22}, &kFranceAndBelgium},
      {"Paris", {48.86, 2.35}, &kFranceAndBelgium}, {"Dover", {51.13, 1.31}, &kBritain},
      {"London", {51.51, -0.13}, &kBritain},        {"Norwich", {52.63, 1.30}, &kBritain}};
  const Town abroad[] = {{"Maastricht", {50.85, 5.69}, nullptr},
                         {"Flushing", {51.44, 3.57}, nullptr},
                         {"Luxembourg", {49.61, 6.13}, nullptr}};
  for (const std::vector<Point>* country : {&kGermany, &kFranceAndBelgium, &kBritain}) {
    for (const Town& t : towns) EXPECT_EQ(Inside(*country, t.at), t.country == country) << t.name;
    for (const Town& t : abroad) EXPECT_FALSE(Inside(*country, t.at)) << t.name;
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
  const std::string nation = dossier[dossier_line::kNation];
  static const std::regex slot(R"((.+);(\d+)/(\d+)/(\d+))");
  int medals = 0;
  for (int k = 19; k <= 27; ++k) {
    std::smatch m;
    if (!std::regex_match(dossier[k], m, slot)) continue;
    EXPECT_TRUE(drav::evaluation::MayReceiveMedal(m[1], nation, dossier[dossier_line::kRank], std::stoi(m[2]),
                                                  std::stoi(m[3]), std::stoi(m[4])))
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
        EXPECT_TRUE(drav::evaluation::MayReceiveMedal(
            f[i], nation, f[0], std::stoi(dossier[dossier_line::kDay]),
            std::stoi(dossier[dossier_line::kMonth]), std::stoi(dossier[dossier_line::kYear])))
            << f[0] << " " << f[2] << ": " << f[i];
        ++medals;
      }
  }
  EXPECT_GE(medals, 2);
}

// Every aces file of every nation, both the full list and the top aces.
std::vector<fs::path> AcesFiles() {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(kCampaign)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 8 && name.compare(name.size() - 8, 8, "Aces.txt") == 0) out.push_back(entry.path());
  }
  return out;
}

// An officer's rank dates from his commission at the earliest: a man who first flew as a sergeant
// pilot served with his first unit before it, so his first unit's day alone does not bound his rank
// file. The commission is the one his record states, by day ("commissioned on 1/1/1917", "his
// commission in the Royal Garrison Artillery on 28/2/1917") or by month ("commissioned in July
// 1915", read as the month's first day); of several, the earliest.
std::optional<int> Commission(const std::string& text) {
  static const std::regex date(
      R"((\d{1,2})/(\d{1,2})/(\d{4})|(January|February|March|April|May|June|July|August|September|October|November|December) (\d{4}))");
  static const char* const kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
  std::optional<int> out;
  for (std::size_t at = text.find("ommission"); at != std::string::npos;
       at = text.find("ommission", at + 1)) {
    // The date within the same clause: up to the next ';', '(' or ')', and near the word.
    std::string clause = text.substr(at, 90);
    clause = clause.substr(0, clause.find_first_of(";()"));
    std::smatch m;
    if (!std::regex_search(clause, m, date)) continue;
    int day = 0;
    if (m[1].matched) {
      day = Day(std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]));
    } else {
      const int month = static_cast<int>(std::find(std::begin(kMonths), std::end(kMonths), m[4].str()) -
                                         std::begin(kMonths)) +
                        1;
      day = Day(1, month, std::stoi(m[5]));
    }
    out = out ? std::min(*out, day) : day;
  }
  return out;
}

TEST(HistoricalData, NoAcesRankIsDatedBeforeHisCommission) {
  EXPECT_EQ(Commission("a sergeant pilot, commissioned on 1/1/1917 and a captain from 14/8/1917"),
            Day(1, 1, 1917));
  EXPECT_EQ(Commission("commissioned a second lieutenant in October 1914 and in France from 15/2/1916"),
            Day(1, 10, 1914));
  EXPECT_EQ(Commission("his return in February 1917 with a commission; his posting on 1/6/1917"),
            std::nullopt);
  std::map<std::string, std::optional<int>> commissions;  // file code -> the commission his record states
  for (const fs::path& file : AcesFiles())
    for (const Record& r : Records(file)) {
      const std::string code = r[ace_field::kKillFile].substr(0, r[ace_field::kKillFile].rfind("Kill.txt"));
      const std::optional<int> stated = Commission(r[ace_field::kService] + " " + r[ace_field::kSource]);
      std::optional<int>& known = commissions[code];
      if (stated) known = known ? std::min(*known, *stated) : *stated;
    }
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(kCampaign / "Aces/Ranks")) {
    const std::string name = entry.path().filename().string();
    const auto commission = commissions.find(name.substr(0, name.rfind("Rank.txt")));
    if (commission == commissions.end() || !commission->second) continue;
    for (const Record& r : Records(entry.path()))
      EXPECT_GE(Day(r, 1), *commission->second) << name << " " << r[7] << " from " << Text(Day(r, 1))
                                                << ": before his commission of " << Text(*commission->second);
    ++checked;
  }
  EXPECT_GE(checked, 6);
}

TEST(HistoricalData, EveryFileARecordNamesExists) {
  int named = 0;
  for (const fs::path& file : AcesFiles())
    for (const Record& r : Records(file)) {
      ++named;
      const fs::path list = kCampaign / "Aces" / r[ace_field::kKillFile];
      EXPECT_TRUE(fs::is_regular_file(list))
          << file.filename().string() << " " << r[ace_field::kNumber] << " " << r[ace_field::kFirstName]
          << " " << r[ace_field::kLastName] << " names " << r[ace_field::kKillFile] << ", which is not there";
    }
  EXPECT_GT(named, 60);
  // Each squadron period's names file and picture.
  for (const auto& entry : fs::directory_iterator(kCampaign / "Squadrons")) {
    if (entry.path().extension() != ".txt" ||
        entry.path().stem().string().find("Training") != std::string::npos)
      continue;
    for (const Record& r : Records(entry.path())) {
      const std::string& namesFile = r.at(squadron_field::kNamesFile);
      const std::string& emblem = r.at(squadron_field::kEmblem);
      std::string names = namesFile;
      std::replace(names.begin(), names.end(), '\\', '/');
      EXPECT_TRUE(fs::is_regular_file(kCampaign / (names + ".txt")))
          << entry.path().filename() << ": " << namesFile;
      EXPECT_TRUE(emblem == "Null" || fs::is_regular_file(kCampaign / "Squadrons" / emblem))
          << entry.path().filename() << ": " << emblem;
    }
  }
}

// Letters and digits only, lower case: "Bristol F.2b" and "Bristol F2B" are one type.
std::string Plain(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (std::isalnum(static_cast<unsigned char>(c))) out += static_cast<char>(std::tolower(c));
  return out;
}

// A victory: day, month, year (fields 1 to 3), the victim's type and the result (field 4), the ace's
// unit (field 5, "Null" when the list gives none) and the place (field 6). The type is the longest
// name or key of an enemy aircraft list that starts field 4; a type no list holds has no date to
// check against. A list is whole or empty: a part of one would misstate the ace's tally by date.
TEST(HistoricalData, EveryVictoryFallsInTheAcesServiceOverATypeAlreadyAtTheFront) {
  const std::map<std::string, std::vector<std::string>> enemies = {
      {"Britain", {"Germany"}}, {"France", {"Germany"}}, {"Germany", {"Britain", "France"}}};
  for (const auto& [number, ace] : Aces()) {
    std::map<std::string, int> types;  // plain name or key -> first day at the front
    for (const std::string& enemy : enemies.at(ace.nation))
      for (const Record& r : Records(kCampaign / (enemy + "Aircraft.txt"))) {
        const int from =
            Day(1, std::stoi(r[aircraft_field::kFromMonth]), std::stoi(r[aircraft_field::kFromYear]));
        for (const std::string& name : {r[aircraft_field::kModel], r[aircraft_field::kDisplayName]}) {
          const auto [it, fresh] = types.try_emplace(Plain(name), from);
          if (!fresh) it->second = std::min(it->second, from);
        }
      }
    const std::vector<Record> list = Records(kCampaign / "Aces" / (ace.code + "Kill.txt"));
    if (!list.empty()) {
      EXPECT_EQ(static_cast<int>(list.size()), ace.total) << ace.name << ": his list is not his total";
    }
    for (const Record& v : list) {
      const int day = Day(v, 1);
      const std::string where = ace.name + " " + Text(day) + " " + v[4];
      const auto within = [&](const std::vector<Span>& spells) {
        return std::any_of(spells.begin(), spells.end(),
                           [&](Span s) { return s.from <= day && day <= s.to; });
      };
      if (v[5] == "Null" || v[5].empty()) {
        EXPECT_TRUE(std::any_of(ace.service.begin(), ace.service.end(),
                                [&](const auto& unit) { return within(unit.second); }))
            << where << ": outside his service";
      } else {
        const auto spells = ace.service.find(v[5]);
        EXPECT_TRUE(spells != ace.service.end() && within(spells->second))
            << where << ": not in his service with " << v[5];
      }
      const std::string text = Plain(v[4]);
      std::size_t longest = 0;
      int from = 0;
      for (const auto& [type, first] : types)
        if (type.size() > longest && text.rfind(type, 0) == 0) longest = type.size(), from = first;
      if (longest > 0) {
        EXPECT_LE(from, day) << where << ": that type is at the front only from " << Text(from);
      }
    }
  }
}

TEST(HistoricalData, EverySquadronPeriodAndAceNamesItsSources) {
  for (const auto& [unit, periods] : Squadrons())
    for (const Period& p : periods)
      EXPECT_EQ(p.source.rfind("Source: ", 0), 0u) << unit << " " << Text(p.span.from) << ": " << p.source;
  for (const auto& [number, ace] : Aces())
    EXPECT_EQ(ace.source.rfind("Source: ", 0), 0u) << number << " " << ace.name;
}

// The hosts a record's source note may not name: each copies, translates or summarises another
// site's articles, is a partisan wiki, or holds copies of printed books and magazines made without
// their publishers, so a fact cited to it has no publisher of its own behind it; a fact from a
// book names the book, its publisher, year and page or chapter. The test below fails on any data
// line that names one, giving its file, line and host.
struct RejectedHost {
  const char* host;
  const char* what;
};
const RejectedHost kRejectedHosts[] = {
    {"wikisum.wiki", "an AI-written summary of Wikipedia"},
    {"grokipedia.com", "an AI-written encyclopedia"},
    {"metapedia.org", "a partisan wiki"},
    {"zxc.wiki", "a machine translation of Wikipedia"},
    {"hmong.es", "a machine translation of Wikipedia"},
    {"wikial.top", "a machine translation of Wikipedia"},
    {"knowledgr.com", "a machine translation of Wikipedia"},
    {"knowledger.de", "a machine translation of Wikipedia"},
    {"xcv.wiki", "a machine translation of Wikipedia"},
    {"frwiki.wiki", "a machine translation of Wikipedia"},
    {"eth.link", "a copy of Wikipedia"},
    {"cf-ipfs.com", "a copy of Wikipedia"},
    {"wikipedia-on-ipfs.org", "a copy of Wikipedia"},
    {"wikimili.com", "a copy of Wikipedia"},
    {"the-uncensored-wiki.com", "a copy of Wikipedia"},
    {"liquisearch.com", "a copy of Wikipedia"},
    {"de-academic.com", "a copy of Wikipedia"},
    {"en-academic.com", "a copy of Wikipedia"},
    {"fr-academic.com", "a copy of Wikipedia"},
    {"en.academic.ru", "a copy of Wikipedia"},
    {"profilbaru.com", "a copy of Wikipedia"},
    {"profilpelajar.com", "a copy of Wikipedia"},
    {"detailedpedia.com", "a copy of Wikipedia"},
    {"wikiclassic.com", "a copy of Wikipedia"},
    {"wiki.av1.space", "a copy of Wikipedia"},
    {"primidi.com", "a copy of Wikipedia"},
    {"piglix.com", "a copy of Wikipedia"},
    {"findatwiki.com", "a copy of Wikipedia"},
    {"wiki-gateway.eudic.net", "a copy of Wikipedia"},
    {"askwikinow.com", "a copy of Wikipedia"},
    {"thefullwiki.org", "a copy of Wikipedia"},
    {"theinfolist.com", "a copy of Wikipedia"},
    {"wikipedia.ddns.net", "a copy of Wikipedia"},
    {"review.clateway.com", "a copy of Wikipedia"},
    {"jmedia.wiki", "a copy of Wikipedia"},
    {"jmediawiki.org", "a copy of Wikipedia"},
    {"wiki.li", "a copy of Wikipedia"},
    {"absoluteastronomy.com", "a copy of Wikipedia"},
    {"wikiwand.com", "a copy of Wikipedia"},
    {"kiwix.casplantje.nl", "a copy of Wikipedia"},
    {"kids.kiddle.co", "a children's rewrite of Wikipedia"},
    {"qa.edu.vn", "a copy of Wikipedia"},
    {"iiab.me", "a copy of Wikipedia"},
    {"classicistranieri.com", "a copy of Wikipedia"},
    {"wikiland.org", "a copy of Wikipedia"},
    {"enwikipedia.net", "a copy of Wikipedia"},
    {"nearbywiki.org", "a copy of Wikipedia"},
    {"a.osmarks.net", "a copy of Wikipedia"},
    {"wiki.livda.fr", "a copy of Wikipedia"},
    {"defzone.net", "a copy of Wikipedia"},
    {"nzbot.com", "a copy of Wikipedia"},
    {"hessslslslsls.azureedge.net", "a copy of Wikipedia"},
    {"military-history.fandom.com", "a copy of Wikipedia"},
    {"familypedia.fandom.com", "a copy of Wikipedia"},
    {"refract.global.ssl.fastly.net", "a copy of Wikipedia"},
    {"jablog.org", "a copy of Wikipedia"},
    {"trantor.is", "a library of unlicensed copies of printed books"},
    {"bitlit.ru", "a library of unlicensed copies of printed books"},
    {"topnovel.cc", "a library of unlicensed copies of printed books"},
    {"vdoc.pub", "a library of unlicensed copies of printed books"},
    {"zoboko.com", "a library of unlicensed copies of printed books"},
    {"bookreadfree.com", "a library of unlicensed copies of printed books"},
    {"epdf.tips", "a library of unlicensed copies of printed books"},
    {"epdf.mx", "a library of unlicensed copies of printed books"},
    {"pdfhost.io", "a host of uploaded copies of printed books"},
    {"yumpu.com", "a host of uploaded copies of printed books and magazines"},
    {"issuhub.com", "a copy of uploaded magazines"},
    {"flyingmachines.ru", "a library of unlicensed copies of books and magazines"},
    {"aviadejavu.ru", "a library of unlicensed copies of books and magazines"},
    {"wunderwaffe.narod.ru", "a library of unlicensed copies of magazines"},
    {"docslib.org", "a host of uploaded copies of documents and books"},
    {"studylib.net", "a host of uploaded copies of documents"},
    {"pdfslide.net", "a host of uploaded copies of documents and books"},
    {"pdfslide.us", "a host of uploaded copies of documents and books"},
    {"fdocuments.in", "a host of uploaded copies of documents and books"},
    {"dokumen.pub", "a host of uploaded copies of books"},
    {"pdfcoffee.com", "a host of uploaded copies of documents and books"},
    {"scribd.com", "a host of uploaded copies of documents and books"},
    {"flipbuilder.com", "a host of uploaded flip-book copies of documents"},
    {"discmaster.textfiles.com", "a copy of old discs' files, their pages cut from their sites"},
};

// Whether a lower-case line names `host` as a host: after "//" or a dot, before a path or a stop.
bool NamesHost(const std::string& line, const std::string& host) {
  for (std::size_t at = line.find(host); at != std::string::npos; at = line.find(host, at + 1)) {
    const char before = at == 0 ? ' ' : line[at - 1];
    const std::size_t end = at + host.size();
    const char after = end < line.size() ? line[end] : ' ';
    if ((before == '/' || before == '.') &&
        (after == '/' || after == ':' || after == ' ' || after == ',' || after == ')' || after == ';'))
      return true;
  }
  return false;
}

TEST(HistoricalData, NoRecordNamesARejectedSource) {
  EXPECT_TRUE(NamesHost("x (https://de.zxc.wiki/wiki/a): y", "zxc.wiki"));
  EXPECT_TRUE(NamesHost("see https://nzt.eth.link/wiki/a.html", "eth.link"));
  EXPECT_FALSE(NamesHost("the wikisum.wiki.example.org copy", "wikisum.wiki"));
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(DRAV_SOURCE_DIR) / "data")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".txt" && ext != ".csv" && ext != ".xfm")) continue;
    ++files;
    int number = 0;
    for (std::string line : Lines(entry.path())) {
      ++number;
      std::transform(line.begin(), line.end(), line.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      for (const RejectedHost& rejected : kRejectedHosts)
        EXPECT_FALSE(NamesHost(line, rejected.host))
            << fs::relative(entry.path(), DRAV_SOURCE_DIR).string() << ":" << number << " cites "
            << rejected.host << ", " << rejected.what;
    }
  }
  EXPECT_GT(files, 500);
}

}  // namespace
