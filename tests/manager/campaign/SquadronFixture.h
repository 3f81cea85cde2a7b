#pragma once
// The bundled sample campaign world laid out in a scratch folder (record files scrambled as the
// data build scrambles them) and recorders for what the squadron procedures ask of the hub.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "manager/base/CampaignDialogue.h"
#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "manager/campaign/SquadronHub.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"
#include "tests/support/SquadronByHand.h"

using namespace drav;

namespace fs = std::filesystem;

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Lays data/campaign out under `root`, scrambling the record files and dossiers that
// data/scrambled.txt names.
inline void LayOutSampleWorld(const fs::path& root) {
  const fs::path data = fs::path(DRAV_SOURCE_DIR) / "data";
  std::map<std::string, std::string> scrambled;  // path under data/ -> kind
  std::istringstream list(ReadFile(data / "scrambled.txt"));
  for (std::string line; std::getline(list, line);) {
    if (line.rfind("record ", 0) == 0) scrambled[line.substr(7)] = "record";
    if (line.rfind("dossier ", 0) == 0) scrambled[line.substr(8)] = "dossier";
  }
  for (const auto& entry : fs::recursive_directory_iterator(data / "campaign")) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), data / "campaign");
    const std::string key = "campaign/" + rel.generic_string();
    std::string bytes = ReadFile(entry.path());
    if (scrambled.count(key)) {
      const ScrambleResult r = EncodeFile(
          bytes, scrambled[key] == "dossier" ? ScrambledKind::kDossier : ScrambledKind::kRecord,
          entry.path().stem().string(),
          ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
      ASSERT_TRUE(r.ok) << key << ": " << r.reason;
      bytes = r.bytes;
    }
    WriteFile(root / rel, bytes);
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
  std::set<std::string> installed{
      "SE5",        "SE5a",       "Pup",       "Camel",    "FE2b",          "BristolF2B", "DH4",   "Avro504",
      "AlbatrosD3", "AlbatrosD5", "FokkerDr1", "FokkerD7", "HalberstadtD2", "RumplerC4",  "DFWC5", "LVGC2"};
  std::map<std::string, std::string> friendlyNames{
      {"SE5", "S.E.5"}, {"SE5a", "S.E.5a"}, {"Pup", "Sopwith Pup"}};
  RecordingDialogue dialogue;
  int exits = 0, saves = 0, squadLogs = 0, stats = 0, sounds = 0;
  // The hub's backdrop as the procedures left it, and each change of it in order.
  bool backdrop = false;
  std::vector<bool> backdrops;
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
    SquadronFieldsByHand(WholeStateOf(*ctx)).GSquadLogPending = 0;
  }
  void SavePilotDossier() override { ++saves; }
  void ShowAircraftStats(const std::string&, const std::string&) override { ++stats; }
  void UnloadDialogue() override {}
  void YieldToUi() override {}
  void ShowBackdrop(bool visible) override { backdrops.push_back(backdrop = visible); }
  void PlaySoundOpening() override { ++sounds; }
  std::string GetAircraftFriendlyName(const std::string&, const std::string& model) override {
    return friendlyNames.count(model) ? friendlyNames[model] : "Unknown";
  }
};

namespace drav::records {

// Runs single steps of the squadron procedures on hand-built records and values.
struct SquadronStepProbe {
  SquadronHub& hub;

  // Record field k of the load in progress (before the end line).
  std::string& Line(int k) { return hub.record_.at(static_cast<std::size_t>(k)); }
  void SlotTable() { hub.SlotTable(); }
  void MachineChanges() { hub.MachineChanges(); }
  // False when the step ended the load.
  bool PlayerSlot() { return hub.PlayerSlot() == SquadronHub::Step::kGo; }
  bool DualRoleRule() const { return hub.DualRoleRule(); }
  void FlightTypes() { hub.FlightTypes(); }
  bool AreaRules() { return hub.AreaRules() == SquadronHub::Step::kGo; }
  void LoneWolfRule() { hub.LoneWolfRule(); }
  void EquipmentOfTheDay() { hub.EquipmentOfTheDay(); }
  void BalanceSlotMachines() { hub.BalanceSlotMachines(); }
  void AllocateMachines() { hub.AllocateMachines(); }
};

}  // namespace drav::records

// A hub over a scratch drive "C:\" with nothing in it but what a test writes there.
class ScratchHubTest : public ::testing::Test {
 protected:
  void SetUp() override {
    t = std::make_unique<TestAppContext>(driveC.Path());
    hub = std::make_unique<drav::records::SquadronHub>(t->ctx, t->G(), t->G(), t->G(), nb);
    ShellFieldsByHand(t->ctx.shell).GCampaignDataPath = "C:\\World\\";
    t->ctx.shell.SetPlayerNation("Britain");
  }
  void TearDown() override {
    hub.reset();
    t.reset();
  }
  GlobalVars& G() { return t->G(); }
  void SetDate(int16_t d, int16_t m, int16_t y) { G().SetCampaignDate(y, m, d); }
  drav::records::SquadronStepProbe Probe() { return drav::records::SquadronStepProbe{*hub}; }
  // Writes a file under the world folder, lines joined with CR LF.
  void WriteWorldFile(const std::string& relative, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    WriteFile(driveC.Path() / "World" / relative, bytes);
  }
  void WriteScrambledWorldFile(const std::string& relative, const std::string& baseName,
                               const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    const ScrambleResult r = EncodeFile(
        bytes, ScrambledKind::kRecord, baseName,
        ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
    ASSERT_TRUE(r.ok) << r.reason;
    WriteFile(driveC.Path() / "World" / relative, r.bytes);
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : t->log->lines)
      if (l == line) return true;
    return false;
  }

  ScratchFolder driveC{"squadron-scratch"};
  RecordingSquadronNeighbours nb;
  std::unique_ptr<TestAppContext> t;
  std::unique_ptr<drav::records::SquadronHub> hub;
};
