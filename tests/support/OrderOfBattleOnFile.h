#pragma once
// A day of the order of battle set up for a test as the program sets it up: the day's record
// written as the order-of-battle file holds it (scrambled), in a scratch folder, and read into the
// staging state by the staging's own GetOOB. Only the fields a case names carry values: no battle,
// no named air war, and even air ratings unless it says otherwise.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "manager/base/tools/ScrambleFile.h"
#include "manager/globals/GlobalVars.h"
#include "manager/missiongen/staging/OrderOfBattle.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "tests/support/SquadronByHand.h"
#include "tests/support/TestAppContext.h"

namespace drav::testing {

// A battle of the day: its sector, its name and where it is fought.
struct BattleLine {
  std::string sector, name;
  std::string lat = "N50*00'00.000", lon = "E03*00'00.000";
};

// The home field's position, which the squadron's history load leaves and the day's battles are
// measured from.
inline void HomeFieldAt(GlobalVars& g, const std::string& lat = "N50*00'00.000",
                        const std::string& lon = "E03*00'00.000") {
  SquadronFieldsByHand(g).GCoordLat = lat;
  SquadronFieldsByHand(g).GCoordLon = lon;
}

class OrderOfBattleOnFile {
 public:
  std::vector<BattleLine> battles;
  std::string airwar = "none";     // the air war's name ("none": no named air war)
  std::string activity = "Quiet";  // the sector's activity on a day without a battle there
  std::vector<int> ratings = {5, 5, 5, 5, 5, 5, 5, 5};
  std::string report = "No news";  // the battles' report
  int initiative = 0;              // who holds the battles' initiative (1: the Allies)

  // A battle `miles` due north of the state's home field (GCoordLat, GCoordLon), whole minutes of
  // latitude being the distance's miles.
  static BattleLine North(const GlobalVars& g, const std::string& sector, const std::string& name,
                          int miles) {
    const std::string& lat = g.Squadron().GCoordLat;  // "N50*00'00.000"
    if (lat.find('*') == std::string::npos) throw std::logic_error("the home field has no position");
    const int degrees = std::stoi(lat.substr(1, lat.find('*') - 1));
    const int minutes = std::stoi(lat.substr(lat.find('*') + 1, 2)) + miles;
    return {sector, name,
            "N" + std::to_string(degrees + minutes / 60) + "*" + std::to_string(minutes % 60) + "'00.000",
            g.Squadron().GCoordLon};
  }

  // Writes the record of the state's campaign date and has GetOOB read it; the campaign data path
  // is the state's own again afterwards. Throws when the read shows a message (it refused the file).
  void Load(TestAppContext& app) const {
    GlobalVars& g = app.G();
    std::string plain = "1\r\n30\r\n";
    for (const std::string& line : Fields(g)) plain += line + "\r\n";
    const ScrambleResult s = EncodeFile(plain, ScrambledKind::kRecord, "VRTWW1OOB",
                                        {g.Shell().GScramblerKeyStore, g.Shell().GScramblerMarkerText});
    if (!s.ok) throw std::logic_error("the order of battle does not scramble: " + s.reason);
    const ScratchFolder folder{"order-of-battle"};
    folder.Write("VRTWW1OOB.txt", s.bytes);
    const std::string dataPath = g.Shell().GCampaignDataPath;
    ShellFieldsByHand(g).GCampaignDataPath = folder.Path().string() + "/";
    const std::size_t shown = app.dialogs->Shown().size();
    missiongen::GetOOB(app.ctx, g, g, g, records::OpsFrequencyHandOver(g), FriendlyAceActivityHandOver(g));
    ShellFieldsByHand(g).GCampaignDataPath = dataPath;
    if (app.dialogs->Shown().size() != shown)
      throw std::logic_error("the order of battle does not read back");
  }

 private:
  // The record's 29 fields and its end mark; fields 6 and 18 hold one pair per battle.
  std::vector<std::string> Fields(const GlobalVars& g) const {
    std::vector<std::string> f(30, "0");
    f[3] = std::to_string(g.Shell().GCampaignDay);
    f[4] = std::to_string(g.Shell().GCampaignMonth);
    f[5] = std::to_string(g.Shell().GCampaignYear);
    std::string positions, names;
    for (const BattleLine& b : battles) {
      positions += (positions.empty() ? "" : ";") + b.lat + "," + b.lon;
      names += (names.empty() ? "" : ";") + b.sector + "," + b.name;
    }
    f[6] = battles.empty() ? "0;0" : positions;
    for (std::size_t i = 0; i < 8; ++i) f[7 + i] = std::to_string(ratings.at(i));
    f[15] = airwar;
    f[16] = activity;
    f[17] = battles.empty() ? "None" : "Battle.bmp";
    f[18] = battles.empty() ? "Null" : names;
    f[23] = report;
    f[24] = std::to_string(initiative);
    f[27] = f[28] = "5";
    f[29] = "EOR";
    return f;
  }
};

}  // namespace drav::testing
