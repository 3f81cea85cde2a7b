#pragma once
// A replay engine over a scratch installation: the player Lt John Smith of "No. 3 Squadron"
// flying a Camel, the nation's aircraft file, and an event table written as the test gives it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/replay/ReplayEngine.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

class ReplayFixture : public ::testing::Test {
 protected:
  ReplayFixture() {
    auto& g = t.G();
    g.SetAppDataFolder("C:\\AppData");
    ShellFieldsByHand(g).GCampaignDataPath = "C:\\Campaign\\";
    drav::ShellFieldsByHand(g).GLogsPath = "C:\\Logs";
    g.SetPlayerNation("Britain");
    SquadronFieldsByHand(g).GPlayerSquadron = "No. 3 Squadron";
    g.SetPlayerRank("Lt");
    g.SetPlayerName("John", "Smith");
    SquadronFieldsByHand(g).GSoundsOn = -1;
    std::string plain = "1\r\n11\r\nCamel\r\n";
    for (int k = 2; k <= 9; ++k) plain += "Null\r\n";
    plain += "Sopwith Camel\r\nEOR\r\n";
    const drav::ScrambleResult r =
        drav::EncodeFile(plain, drav::ScrambledKind::kRecord, "BritainAircraft",
                         drav::ScramblerKeys{std::string(drav::kDefaultScramblerKeyText),
                                             std::string(drav::kDefaultScramblerMarkerText)});
    EXPECT_TRUE(r.ok) << r.reason;
    driveC.Write("Campaign/BritainAircraft.txt", r.bytes);
  }

  static std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/tests/manager/replay/fixtures/" + name,
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void Table(const std::string& text) { driveC.Write("AppData/vrtData.dat", text); }

  // Plays the table to its end, continuing at every halt; the action line's sentence at each halt
  // (after the clock line), or the whole line at the mission's end.
  std::vector<std::string> Halts(int maxTicks = 5000) {
    std::vector<std::string> said;
    engine.Play();
    for (int i = 0; i < maxTicks && engine.Active(); ++i) {
      engine.Tick();
      if (engine.InPauseLoop()) {
        const std::size_t cut = engine.action.find("\r\n");
        said.push_back(cut == std::string::npos ? engine.action : engine.action.substr(cut + 2));
        engine.Continue();
      }
    }
    return said;
  }

  // The texts of the boxes shown, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& d : t.dialogs->Shown()) texts.push_back(d.text);
    return texts;
  }

  ScratchFolder driveC{"replay"};
  drav::TestAppContext t{driveC.Path()};
  drav::replay::ReplayEngine engine{t.ctx, t.G(), t.G(), drav::replay::NoReplayScreen()};
};

// Rows of a table around one event row: the title row, the player's first row at his field, the
// event, and the mission's end.
inline std::string Around(const std::string& event) {
  const std::string at = "N50*43'09.3721;E02*43'46.6436";
  return "STAMP;TITLES\n"
         "S;Periodic;4;5;1917;9;5;7;0x04010001;Camel;Camel_Sqd;No. 3 Squadron;" +
         at + ";500;45.0;500;0;99.9;0;0\n" + event + "\n" +
         "S;MissionEnded;4;5;1917;9;30;0;0x04010001;Camel;Camel_Sqd;No. 3 Squadron;" + at +
         ";0;0.0;500;0;50.0;0;0\n";
}
