#pragma once
// The bundled sample campaign world laid out in a scratch folder (record files scrambled as the
// data build scrambles them) and recorders for what the squadron procedures ask of the hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "manager/globals/ScramblerDefaults.h"
#include "manager/records/SquadronHub.h"
#include "manager/shell/CampaignDialogue.h"
#include "manager/shell/tools/ScrambleFile.h"

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Lays data/campaign out under `root`, scrambling the record files and dossiers that
// data/scrambled.txt names.
inline void layOutSampleWorld(const fs::path& root) {
  const fs::path data = fs::path(DRAV_SOURCE_DIR) / "data";
  std::map<std::string, std::string> scrambled;  // path under data/ -> kind
  std::istringstream list(readFile(data / "scrambled.txt"));
  for (std::string line; std::getline(list, line);) {
    if (line.rfind("record ", 0) == 0) scrambled[line.substr(7)] = "record";
    if (line.rfind("dossier ", 0) == 0) scrambled[line.substr(8)] = "dossier";
  }
  for (const auto& entry : fs::recursive_directory_iterator(data / "campaign")) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), data / "campaign");
    const std::string key = "campaign/" + rel.generic_string();
    std::string bytes = readFile(entry.path());
    if (scrambled.count(key)) {
      const ScrambleResult r =
          EncodeFile(bytes, scrambled[key] == "dossier" ? ScrambledKind::Dossier : ScrambledKind::Record,
                     entry.path().stem().string(),
                     ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
      ASSERT_TRUE(r.ok) << key << ": " << r.reason;
      bytes = r.bytes;
    }
    writeFile(root / rel, bytes);
  }
}

class RecordingDialogue : public CampaignDialogue {
 public:
  bool DisplayDialogueData(const std::string& heading, const std::string& message, const std::string&,
                           const std::string& picturePath, int16_t, const std::string&) override {
    this->heading = heading;
    this->message = message;
    this->picture = picturePath;
    return true;
  }
  bool ShowModal() override {
    ++shown;
    return true;
  }
  std::string heading, message, picture;
  int shown = 0;
};

class RecordingSquadronNeighbours : public drav::records::SquadronNeighbours {
 public:
  std::set<std::string> installed{"SE5", "SE5a", "Pup", "Camel", "FE2b", "BristolF2B", "DH4", "Avro504",
                                  "AlbatrosD3", "AlbatrosD5", "FokkerDr1", "FokkerD7", "HalberstadtD2",
                                  "RumplerC4", "DFWC5", "LVGC2"};
  std::map<std::string, std::string> friendlyNames{{"SE5", "S.E.5"}, {"SE5a", "S.E.5a"}, {"Pup", "Sopwith Pup"}};
  RecordingDialogue dialogue;
  int exits = 0, saves = 0, squadLogs = 0, stats = 0;
  std::vector<std::string> scrapped;

  bool CraftInstalled(const std::string& baseName) override { return installed.count(baseName) > 0; }
  CampaignDialogue& Dialogue() override { return dialogue; }
  void Exits_Click() override { ++exits; }
  void SquadronCraftAccounting(const std::string& type) override { scrapped.push_back(type); }
  void CheckSquadTypicalComplements() override {}
  void SquadronTransferCheck(int16_t) override {}
  void HomeFieldCoords() override {}
  void ProcessSquadLog() override {
    ++squadLogs;
    ctx->g.GSquadLogPending = 0;
  }
  void SavePilotDossier() override { ++saves; }
  void ShowAircraftStats(const std::string&, const std::string&) override { ++stats; }
  void GetAircraftFriendlyName(const std::string&, const std::string& model) override {
    ctx->g.GCraftFriendlyNameResult = friendlyNames.count(model) ? friendlyNames[model] : "Unknown";
  }
};

