#pragma once
// A small hand-built world for the region collations: every nation's index files, airfields a given
// number of miles north of the centre of operations, and scrambled squadron files of chosen periods.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/campaign/RegionCollation.h"
#include "manager/records/SquadronField.h"
#include "platform/runtime/Strings.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

namespace drav::collation_world {

namespace fs = std::filesystem;

namespace squadron_field = records::squadron_field;

struct Period {
  std::string from = "1;1;1917";  // day;month;year
  std::string to = "31;12;1917";
  std::string status = "Operational";
  std::string region = "Flanders";
  std::string airbase = "Field1";
  std::string display = "No. 1 Squadron";
  std::string craft = "Camel";
  std::string reach = "350", bottom = "3000", top = "10000";
  std::string activity = "High";
};

std::vector<std::string> Record(const Period& p) {
  std::vector<std::string> r(squadron_field::kSquadronRecordLines, "");
  r[squadron_field::kStatusLine] = p.status;
  r[squadron_field::kHomeField] = "Home " + p.airbase;
  r[squadron_field::kAirbaseId] = p.airbase;
  const auto from = runtime::Split(p.from, ";"), to = runtime::Split(p.to, ";");
  for (int i = 0; i < 3; ++i) {
    r[static_cast<std::size_t>(squadron_field::kFromDay + i)] = from[static_cast<std::size_t>(i)];
    r[static_cast<std::size_t>(squadron_field::kToDay + i)] = to[static_cast<std::size_t>(i)];
  }
  r[squadron_field::CraftSlot(1, squadron_field::kSlotBaseName)] = p.craft;
  r[squadron_field::CraftSlot(1, squadron_field::kSlotSkin)] = "skin1";
  r[squadron_field::CraftSlot(1, squadron_field::kSlotSkinStem)] = "stem1";
  r[squadron_field::AceSlot(1, squadron_field::kSlotBaseName)] = "Camel_AC1";
  for (int a = 1; a <= squadron_field::kAces; ++a) r[squadron_field::AceNumber(a)] = "Null";
  r[squadron_field::AceNumber(1)] = "101";
  r[squadron_field::kRegion] = p.region;
  r[squadron_field::kDisplayName] = p.display;
  r[squadron_field::kServiceType] = "Fighter";
  r[squadron_field::kPosture] = "Offensive";
  r[squadron_field::kQuality] = "Good";
  r[squadron_field::kMissionKinds] = "CAP,Escort";
  r[squadron_field::kFrequency] = p.activity;
  r[squadron_field::kSkillModifier] = "fair";
  r[squadron_field::kReachMiles] = p.reach;
  r[squadron_field::kAltMinFeet] = p.bottom;
  r[squadron_field::kAltMaxFeet] = p.top;
  r[squadron_field::kEndOfRecord] = "EOR";
  return r;
}

class Checks : public drav::records::RegionCollationNeighbours {
 public:
  explicit Checks(GlobalVars& g) : g_(g) {}
  void AircraftDataCheck(const std::string& craft, const std::string&) override {
    if (craft.empty()) return;
    SquadronFieldsByHand(g_).GCraftTypeUsable = craft == "Broken" ? 0 : -1;
  }

 private:
  GlobalVars& g_;
};

class CollationWorld {
 public:
  CollationWorld() : t_(drive_.Path()), checks_(t_.G()) {
    GlobalVars& g = G();
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Data\\";
    g.SetCampaignDate(1917, 6, 15);
    g.SetPlayerNation("Britain");
    drav::world::EnemyNationHandOver(g).Nation("Britain");  // the enemy collation of a German player
    SquadronFieldsByHand(g).GPlayerRegion = "Flanders";
    SquadronFieldsByHand(g).GCentreOfOperationsLat = "N50*00'00.000";
    SquadronFieldsByHand(g).GCentreOfOperationsLon = "E03*00'00.000";
    SquadronFieldsByHand(g).GRegionalRadius = 400;
    SquadronFieldsByHand(g).GSquadronPatrolRange = 350;
    SquadronFieldsByHand(g).GCraftTypeUsable = -1;
    // Every nation's index file exists, empty unless a test fills it.
    for (const char* nation : {"Britain", "France", "USA", "Belgium", "Germany"})
      for (const char* role : {"Fighter", "Bomber", "Home Defence"})
        Write(std::string(nation) + role + "Squadrons.txt", {"0"});
    Fields({{"Field1", 60}, {"Far400", 400}, {"Far399", 399}, {"Centre", 0}});
  }
  GlobalVars& G() { return t_.G(); }

  void Write(const std::string& rel, const std::vector<std::string>& lines) {
    const fs::path p = drive_.Path() / "Data" / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    for (const auto& l : lines) out << l << "\r\n";
  }

  // Airfields of both sides in Flanders, each the given number of miles north of the centre.
  void Fields(const std::map<std::string, int>& miles) {
    std::vector<std::string> lines{std::to_string(miles.size()), "5"};
    for (const auto& [id, m] : miles) {
      const int deg = 50 + m / 60, min = m % 60;
      const std::string lat =
          "N" + std::to_string(deg) + "*" + (min < 10 ? "0" : "") + std::to_string(min) + "'00.000";
      for (const std::string& l : {id, id, lat, std::string("E03*00'00.000"), std::string("EOR")})
        lines.push_back(l);
    }
    Write("Targets/EntenteAirfieldsFlanders.txt", lines);
    Write("Targets/CentralPowersAirfieldsFlanders.txt", lines);
    Write("Targets/EntenteAirfieldsEngland.txt", lines);
  }

  void Squadron(const std::string& name, const std::vector<Period>& periods, bool marker = true) {
    std::string plain = std::to_string(periods.size()) + "\r\n" +
                        std::to_string(squadron_field::kSquadronRecordLines) + "\r\n";
    for (const Period& p : periods)
      for (const auto& l : Record(p)) plain += l + "\r\n";
    const ScrambleResult r =
        EncodeFile(plain, ScrambledKind::kRecord, name,
                   ScramblerKeys{std::string(kDefaultScramblerKeyText),
                                 marker ? std::string(kDefaultScramblerMarkerText) : std::string("Other")});
    ASSERT_TRUE(r.ok) << r.reason;
    const fs::path p = drive_.Path() / "Data/Squadrons" / (name + ".txt");
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << r.bytes;
  }

  std::vector<std::string> Listed(const RegionSquadList& list, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(list[i].squadron);
    return names;
  }

  using Names = std::vector<std::string>;
  Names Region() { return Listed(G().GFriendlyRegionSquads, G().GFriendlySquadCounts[0]); }
  Names Local() { return Listed(G().GFriendlyLocalSquads, G().GFriendlySquadCounts[1]); }

  void Friendly() {
    drav::records::CollateFriendlySquads(t_.ctx, {t_.G(), t_.G(), t_.G().World()}, checks_, "Fighter");
  }

  ScratchFolder drive_{"collation"};
  TestAppContext t_;
  Checks checks_;
};

}  // namespace drav::collation_world
