#pragma once
// The player's machine set up for a test as the program sets it up: its record written as the
// nation's aircraft file holds it (scrambled) in the campaign data folder, and read into the
// squadron state by the hub's own aircraft record load. Only the lines a case names carry values;
// the rest are a plain fighter's.

#include <array>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "manager/base/tools/ScrambleFile.h"
#include "manager/campaign/SquadronHub.h"
#include "manager/globals/GlobalVars.h"

namespace drav::testing {

class AircraftOnFile {
 public:
  std::string model = "Testplane", name = "Test Plane";
  int speed = 120, range = 300;
  std::string role = "Fighter";  // the machine's service, which the load gives the squadron
  // Loadouts A and B ("payload;name", or "Null"), then the further loadouts 3 to 9: "code;name",
  // or for a camera, a radio or a notebook "code;name:month/year:model" (its first month in force).
  std::string loadoutA = "Null", loadoutB = "Null";
  std::array<std::string, 7> further{"Null", "Null", "Null", "Null", "Null", "Null", "Null"};

  // Writes the nation's aircraft file of this one record into `dataFolder` (the real folder behind
  // the state's campaign data path) and has the hub read it as the player's machine. Throws when the
  // load refuses the file.
  void LoadPlayer(records::SquadronHub& hub, GlobalVars& g, const std::filesystem::path& dataFolder) const {
    const std::string nation = g.Shell().GPlayerNation;
    std::string plain = "1\r\n32\r\n";
    for (const std::string& line : Record(nation)) plain += line + "\r\n";
    const ScrambleResult s = EncodeFile(plain, ScrambledKind::kRecord, nation + "Aircraft",
                                        {g.Shell().GScramblerKeyStore, g.Shell().GScramblerMarkerText});
    if (!s.ok) throw std::logic_error("the aircraft file does not scramble: " + s.reason);
    std::filesystem::create_directories(dataFolder);
    std::ofstream(dataFolder / (nation + "Aircraft.txt"), std::ios::binary | std::ios::trunc) << s.bytes;
    hub.SquadronAircraftData("Player", model, 0);
    if (g.Squadron().GCraftFriendlyName != name) throw std::logic_error("the aircraft record does not read");
  }

 private:
  // The record's 31 lines and its end mark.
  std::vector<std::string> Record(const std::string& nation) const {
    std::vector<std::string> r = {model,
                                  std::to_string(speed),
                                  std::to_string(range),
                                  "18000",
                                  loadoutA,
                                  loadoutB,
                                  "0;0",
                                  "16000",
                                  "Normal",
                                  name,
                                  nation,
                                  "1",
                                  "1915",
                                  "Null",
                                  "12",
                                  "1918",
                                  role,
                                  "Null",
                                  "Null",
                                  "Inline",
                                  "Engine",
                                  "Guns",
                                  "100",
                                  "50"};
    r.insert(r.end(), further.begin(), further.end());
    r.push_back("EOR");
    return r;
  }
};

}  // namespace drav::testing
