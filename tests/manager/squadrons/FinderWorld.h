#pragma once
// A generated world for the squadron finder: role squadron lists and scrambled history files of
// `count` squadrons over 1916 to 1918, written under a campaign data folder.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/records/SquadronField.h"

namespace finder_world {

namespace fs = std::filesystem;

struct Period {
  int fromDay, fromMonth, fromYear, toDay, toMonth, toYear;
  std::string region, model1, model2, model3, principalRole = "Fighter";
};

struct Squadron {
  std::string name, displayName, field;
  std::vector<Period> periods;
  std::vector<std::string> aces;  // ace keys of every period
};

inline void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The lines of one history record.
inline std::vector<std::string> RecordLines(const Squadron& s, const Period& p) {
  namespace squadron_field = drav::records::squadron_field;
  std::vector<std::string> l(squadron_field::kSquadronRecordLines, "Null");
  l[squadron_field::kStatusLine] = "Operational : " + p.region;
  l[squadron_field::kCaption] = s.displayName + " RFC";
  l[squadron_field::kNamesFile] = "Names\\BritainNames";
  l[squadron_field::kHomeField] = s.field;
  l[squadron_field::kAirbaseId] = s.field;
  const int dates[6] = {p.fromDay, p.fromMonth, p.fromYear, p.toDay, p.toMonth, p.toYear};
  for (int k = 0; k < 6; ++k)
    l[static_cast<std::size_t>(squadron_field::kFromDay + k)] = std::to_string(dates[k]);
  const std::string models[3] = {p.model1, p.model2, p.model3};
  for (int slot = 1; slot <= squadron_field::kSlots; ++slot) {
    const std::string& model = models[slot - 1];
    l[squadron_field::CraftSlot(slot, squadron_field::kSlotDisplayName)] = model + " display";
    l[squadron_field::CraftSlot(slot, squadron_field::kSlotBaseName)] = model;
    l[squadron_field::CraftSlot(slot, squadron_field::kSlotSkin)] = model + "_skin";
  }
  for (int a = 1; a <= static_cast<int>(s.aces.size()) && a <= squadron_field::kAces; ++a)
    l[squadron_field::AceNumber(a)] = s.aces[static_cast<std::size_t>(a - 1)];
  l[squadron_field::kRegion] = p.region;
  l[squadron_field::kEmblem] = s.name + ".bmp";
  l[squadron_field::kDisplayName] = s.displayName;
  l[squadron_field::kServiceType] = p.principalRole;
  l[squadron_field::kPosture] = "Offensive patrols";
  l[squadron_field::kQuality] = "Average";
  l[squadron_field::kMissionKinds] = "CAP,Reccy";
  l[squadron_field::kEndOfRecord] = "EOR";
  return l;
}

inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

inline void WriteSquadron(const fs::path& data, const Squadron& s) {
  std::vector<std::string> plain{std::to_string(s.periods.size()),
                                 std::to_string(drav::records::squadron_field::kSquadronRecordLines)};
  for (const auto& p : s.periods) {
    auto rec = RecordLines(s, p);
    plain.insert(plain.end(), rec.begin(), rec.end());
  }
  const drav::ScrambleResult r =
      drav::EncodeFile(Crlf(plain), drav::ScrambledKind::kRecord, s.name,
                       drav::ScramblerKeys{std::string(drav::kDefaultScramblerKeyText),
                                           std::string(drav::kDefaultScramblerMarkerText)});
  Write(data / "Squadrons" / (s.name + ".txt"), r.bytes);
}

inline void WriteList(const fs::path& data, const std::string& file, const std::vector<std::string>& names) {
  std::vector<std::string> lines{std::to_string(names.size())};
  lines.insert(lines.end(), names.begin(), names.end());
  Write(data / file, Crlf(lines));
}

// One aircraft record of the fields the finder reads.
struct Craft {
  std::string model, typeTag, name;
  int firstYear, lastYear;
  std::string kind;
};

// The nation's scrambled aircraft file: 18 lines a record, the last "EOR".
inline void WriteAircraft(const fs::path& data, const std::string& nation, const std::vector<Craft>& craft,
                          const std::string& close = "EOR") {
  std::vector<std::string> plain{std::to_string(craft.size()), "18"};
  for (const Craft& c : craft) {
    std::vector<std::string> l(18, "Null");
    l[0] = c.model;
    l[8] = c.typeTag;
    l[9] = c.name;
    l[12] = std::to_string(c.firstYear);
    l[15] = std::to_string(c.lastYear);
    l[16] = c.kind;
    l[17] = close;
    plain.insert(plain.end(), l.begin(), l.end());
  }
  const drav::ScrambleResult r =
      drav::EncodeFile(Crlf(plain), drav::ScrambledKind::kRecord, nation + "Aircraft",
                       drav::ScramblerKeys{std::string(drav::kDefaultScramblerKeyText),
                                           std::string(drav::kDefaultScramblerMarkerText)});
  Write(data / (nation + "Aircraft.txt"), r.bytes);
}

// The aircraft of every nation in the generated world: the three slot models, a computer-only
// two-seater and a ground-attack machine of 1916 alone.
inline const std::vector<Craft>& WorldAircraft() {
  static const std::vector<Craft> craft{
      {"SE5", "Normal", "S.E.5", 1916, 1918, "Fighter"},
      {"BE2", "AIOnly", "B.E.2c", 1916, 1917, "Reconnaissance"},
      {"Camel", "Normal", "Sopwith Camel", 1917, 1918, "Fighter"},
      {"Strutter", "Normal", "Sopwith Strutter", 1916, 1916, "Ground Attack"},
      {"DH4", "Normal", "Airco D.H.4", 1917, 1918, "Bomber"},
  };
  return craft;
}

// The British aces file in the aces layout (18 lines a record, "EOF" after the last): ace "A<i>",
// Captain Ace<i> Pilot<i>, in service until 1 January 1919, for each of `count` squadrons.
inline void WriteAces(const fs::path& data, int count) {
  std::vector<std::string> lines{std::to_string(count), "18"};
  for (int i = 1; i <= count; ++i) {
    const std::string n = std::to_string(i);
    lines.insert(lines.end(), {"A" + n, "Ace" + n, "Pilot" + n, "0", n + "Sqn", "Null", "1", "1", "1919",
                               "Null", "Null", "Null", "Null", "Null", "Null", "Null", "Captain", "EOR"});
  }
  lines.push_back("EOF");
  Write(data / "BritainAces.txt", Crlf(lines));
}

// `count` British squadrons, alternately fighters and bombers. Squadron i starts in 1916 + i % 3;
// its three periods run from the 1st of month 1 + i % 4 for four months each (to the 31st, which
// the date test shortens); regions cycle
// over Flanders, Marne and Verdun. Slot models "SE5", "Camel", "DH4"; squadron 5's third slot
// is "NotInstalled"; squadron i's ace is "A<i>" of WriteAces. Every nation gets the aircraft file
// of WorldAircraft.
inline std::vector<Squadron> Generate(const fs::path& data, int count) {
  const char* regions[3] = {"Flanders", "Marne", "Verdun"};
  std::vector<Squadron> all;
  std::vector<std::string> fighters, bombers;
  for (int i = 0; i < count; ++i) {
    Squadron s;
    s.name = std::to_string(i + 1) + "Sqn";
    s.displayName = "No. " + std::to_string(i + 1) + " Squadron";
    s.field = "Field" + std::to_string(i + 1);
    const bool fighter = i % 2 == 0;
    s.aces = {"A" + std::to_string(i + 1)};
    int month = 1 + i % 4, year = 1916 + i % 3;
    for (int p = 0; p < 3; ++p) {
      const int toMonth = month + 3 > 12 ? month - 9 : month + 3;
      const int toYear = month + 3 > 12 ? year + 1 : year;
      Period per{1,
                 month,
                 year,
                 31,
                 toMonth,
                 toYear,
                 regions[(i + p) % 3],
                 fighter ? "SE5" : "DH4",
                 "Camel",
                 i == 5 ? "NotInstalled" : "SE5",
                 fighter ? "Fighter" : "Bomber"};
      s.periods.push_back(per);
      month += 4;
      if (month > 12) {
        month -= 12;
        ++year;
      }
    }
    WriteSquadron(data, s);
    (fighter ? fighters : bombers).push_back(s.name);
    all.push_back(s);
  }
  WriteList(data, "BritainFighterSquadrons.txt", fighters);
  WriteList(data, "BritainBomberSquadrons.txt", bombers);
  WriteList(data, "BritainHome DefenceSquadrons.txt", {});
  for (const char* nation : {"Britain", "France", "Germany", "USA", "Belgium"})
    WriteAircraft(data, nation, WorldAircraft());
  WriteAces(data, count);
  return all;
}

// An order-of-battle record of the fields the battle table reads; the file scrambled as shipped.
struct OOBRecord {
  int day, month, year;
  std::string title, positions = "N50*30'00.000,E2*40'00.000", regions = "Flanders,Ypres";
  std::string close = "EOR";
};

inline constexpr int kOOBLines = 30;

inline std::string OOBFile(const std::vector<OOBRecord>& records) {
  std::vector<std::string> plain{std::to_string(records.size()), std::to_string(kOOBLines)};
  for (const OOBRecord& r : records) {
    std::vector<std::string> l(kOOBLines, "0");
    l[0] = std::to_string(r.day);
    l[1] = std::to_string(r.month);
    l[2] = std::to_string(r.year);
    l[6] = r.positions;
    l[16] = r.title;
    l[17] = r.title + "Key";
    l[18] = r.regions;
    l[19] = "Britain;Germany";
    l[23] = "About " + r.title;
    l[kOOBLines - 1] = r.close;
    plain.insert(plain.end(), l.begin(), l.end());
  }
  return drav::EncodeFile(Crlf(plain), drav::ScrambledKind::kRecord, "VRTWW1OOB",
                          drav::ScramblerKeys{std::string(drav::kDefaultScramblerKeyText),
                                              std::string(drav::kDefaultScramblerMarkerText)})
      .bytes;
}

// The campaign periods' keys, from 1916 to the armistice.
inline constexpr const char* kPeriodKeys[] = {"1916",   "1916+6", "1917",   "1917+6", "1918",
                                              "1918+2", "1918+4", "1918+6", "1918+9", "1918+11"};

// An empty folder for every campaign period under `store`: each date the world offers is installed.
inline void WritePeriodFolders(const fs::path& store) {
  for (const char* key : kPeriodKeys) fs::create_directories(store / "Period" / key);
}

// A front line for every period folder under `store` (its fifth point 20 minutes east of the
// home fields, the others farther), the home fields "Field1" to "Field12" of every region at one
// place, and the British rank file under `data` ("2nd Lieutenant" first).
inline void WritePlaces(const fs::path& store, const fs::path& data) {
  const auto point = [](int minutes) {
    return "    <Point Lat=\"N50*00'00.000&quot;\" Lon=\"E2*" + std::to_string(minutes) +
           "'00.000&quot;\" />";
  };
  for (const char* key : kPeriodKeys) {
    const fs::path folder = store / "Period" / key;
    Write(folder / "frontlines" / "frontlines.txt", Crlf({"<FrontLine>", point(60), point(60), point(60),
                                                          point(60), point(22), point(50), "</FrontLine>"}));
    for (const char* region : {"Flanders", "Marne", "Verdun"}) {
      std::vector<std::string> lines{"12", "5"};
      for (int i = 1; i <= 12; ++i)
        lines.insert(lines.end(), {"x", "Field" + std::to_string(i), "N50*00'00.000", "E2*02'00.000", "EOR"});
      Write(folder / "targets" / (std::string("EntenteAirfields") + region + ".txt"), Crlf(lines));
    }
  }
  Write(data / "Pilots" / "BritainRanks.txt",
        Crlf({"2", "3", "2nd Lieutenant", "x", "EOR", "Lieutenant", "x", "EOR"}));
}

}  // namespace finder_world
