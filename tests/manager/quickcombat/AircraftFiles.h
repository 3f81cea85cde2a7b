#pragma once
// Aircraft record files for the quick combat's tests, scrambled as an installation holds them, in
// the folder "C:\Data\" of a scratch drive.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "manager/base/ScramblerDefaults.h"
#include "manager/base/tools/ScrambleFile.h"
#include "support/ScratchFolder.h"
#include "support/ShellByHand.h"
#include "support/TestAppContext.h"

namespace drav::quickcombat {

class AircraftFiles {
 public:
  AircraftFiles() { ShellFieldsByHand(t.ctx.shell).GCampaignDataPath = "C:\\Data\\"; }

  static std::string Scrambled(const std::string& plain, const std::string& baseName) {
    const ScrambleResult r = EncodeFile(
        plain, ScrambledKind::kRecord, baseName,
        ScramblerKeys{std::string(kDefaultScramblerKeyText), std::string(kDefaultScramblerMarkerText)});
    EXPECT_TRUE(r.ok) << r.reason;
    return r.bytes;
  }
  void WriteRaw(const std::string& name, const std::string& bytes) {
    const std::filesystem::path file = drive.Path() / "Data" / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // Writes nation + "Aircraft.txt" with these records of `lines` lines each; the host holds the
  // craft of every record.
  void Write(const std::string& nation, const std::vector<std::vector<std::string>>& records,
             int lines = 32) {
    std::string plain = std::to_string(records.size()) + "\r\n" + std::to_string(lines) + "\r\n";
    for (const auto& r : records) {
      for (const auto& l : r) plain += l + "\r\n";
      if (!r.empty()) Install(r.front());
    }
    WriteRaw(nation + "Aircraft.txt", Scrambled(plain, nation + "Aircraft"));
  }
  // The host holds this craft, as the program's start finds its "_Sqd" folder.
  void Install(const std::string& model) {
    auto& g = t.G();
    if (!g.CraftInstalled(model)) g.AddInstalledCraft(model);
  }
  // Lays the sample data's aircraft files of these nations out, with the host's bundled craft.
  void LayOutSample(const std::vector<std::string>& nations) {
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(DRAV_SOURCE_DIR) + "/data/host/aircraft")) {
      const std::string folder = entry.path().filename().string();
      if (folder.ends_with("_Sqd")) Install(folder.substr(0, folder.size() - 4));
    }
    for (const std::string& nation : nations) {
      std::ifstream in(std::string(DRAV_SOURCE_DIR) + "/data/campaign/" + nation + "Aircraft.txt",
                       std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      WriteRaw(nation + "Aircraft.txt", Scrambled(s.str(), nation + "Aircraft"));
    }
  }

  ScratchFolder drive{"qc-craft"};
  TestAppContext t{drive.Path()};
};

}  // namespace drav::quickcombat
