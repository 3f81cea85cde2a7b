#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "manager/base/RecordLineBuffer.h"
#include "manager/base/ScramblerDefaults.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/VbArray.h"

namespace drav {

// The two sides' nations lists and the player's side, as the nations file gives them (positions 0
// to 63 of each list, bounds-checked).
struct NationSides {
  drav::runtime::VbArray<std::string> allied{0, 63};
  int16_t alliedNum = 0;
  drav::runtime::VbArray<std::string> cp{0, 63};
  int16_t cpNum = 0;
  std::string playerSide;
  int16_t playerAllied = 0;
};

// Program-wide variables of the manager shell: record files, line scrambler, nations lists,
// calendar, folders and the player's identity. Texts are 8-bit Windows-1252; flags are -1/0.
struct ShellVars {
  static constexpr std::size_t kRecordLinesSize = 50000;
  static constexpr std::size_t kFileLinesSize = 100001;
  static constexpr long kNationsListSize = 64;

  // Record files. GRecordLines holds field k of the record read last at index k; indices beyond
  // the record's length keep what a longer record left there.
  RecordLineBuffer GRecordLines{kRecordLinesSize};
  std::string GRecordLinesPerRecord;
  std::vector<std::string> GFileLines = std::vector<std::string>(kFileLinesSize);
  // Host files whose failed update has been reported this run: said once, not at every write.
  std::vector<std::string> hostFilesReported;
  int16_t GCriticalFileError = 0;

  // Line scrambler: the stored key text and the marker text come from the settings store
  // (defaults until the initialisation has read it); never logged or shown.
  std::string GScramblerKeyStore{kDefaultScramblerKeyText};
  std::string GScramblerMarkerText{kDefaultScramblerMarkerText};
  std::string GScramblerKeyWork;
  std::string GScramblerKey;
  uint8_t GScramblerSeparator = 128;
  int16_t GDossierScrambled = -1;
  // The manager writes and reads its dossiers scrambled.
  void ScrambleDossiers() { GDossierScrambled = -1; }

  // Nations lists.
  // Positions 0 to 63, bounds-checked.
  drav::runtime::VbArray<std::string> GAlliedNations{0, kNationsListSize - 1};
  int16_t GAlliedNationsNum = 0;
  drav::runtime::VbArray<std::string> GCPNations{0, kNationsListSize - 1};
  int16_t GCPNationsNum = 0;
  std::string GPlayerSide;
  int16_t GPlayerAllied = 0;
  // The lists and the side as held, and as a read of the nations file leaves them.
  NationSides Nations() const {
    return {GAlliedNations, GAlliedNationsNum, GCPNations, GCPNationsNum, GPlayerSide, GPlayerAllied};
  }
  void SetNations(const NationSides& n) {
    GAlliedNations = n.allied;
    GAlliedNationsNum = n.alliedNum;
    GCPNations = n.cp;
    GCPNationsNum = n.cpNum;
    GPlayerSide = n.playerSide;
    GPlayerAllied = n.playerAllied;
  }

  // Player identity (filled from the dossier).
  std::string GPlayerNation;
  std::string GPlayerRank;
  // A new career's nation and first day, as the squadron finder chose them.
  void EnlistAt(const std::string& nation, int16_t year, int16_t month, int16_t day) {
    GPlayerNation = nation;
    SetCampaignDate(year, month, day);
  }
  // The player's rank: chosen on the enlistment form, or the first of his squadron's service.
  void SetPlayerRank(const std::string& rank) { GPlayerRank = rank; }
  // A pilot who has no nation yet is shown as British.
  void DefaultPlayerNation() {
    if (GPlayerNation.empty()) GPlayerNation = "Britain";
  }
  std::string GPlayerFirstName;
  std::string GPlayerLastName;
  // The nation and rank that the player's dossier gives.
  void SetPlayerNation(const std::string& nation) { GPlayerNation = nation; }

  // Campaign date (set by the campaign clock).
  int16_t GCampaignYear = 0;
  int16_t GCampaignMonth = 0;
  int16_t GCampaignDay = 0;

  // Calendar results.
  std::string GSeasonOfMonth;
  int16_t GColdSeason = 0;
  int16_t GMonthMaxDays = 0;
  std::string GShortMonthName;
  std::string GLongMonthName;
  std::string GAlphaHex;
  int16_t GWarEnded = 0;
  // A pilot whose dossier is loaded is at war until the calendar's check says otherwise.
  void ClearWarEnded() { GWarEnded = 0; }

  // Heading handed to the campaign dialogue box.
  std::string GDialogueText;

  // Folders, Windows form with backslashes; the file layer translates them.
  std::string GProductFolder{"JDXWW1 Brellmoor"};
  std::string GInstallPath;
  std::string GToolboxPath;
  std::string GSimExePath;
  std::string GSimMPExePath;
  std::string GCampaignDataPath;
  std::string GAppDataPath;
  std::string GSceneryStorePath;
  std::string GLogsPath;

  void SetProductFolder(const std::string& product) { GProductFolder = product; }
  // The installation's folder (given without its closing backslash) and the campaign data in it.
  void SetInstallFolder(const std::string& folder) {
    GInstallPath = folder + "\\";
    GCampaignDataPath = GInstallPath + "Campaigns\\CampaignData\\";
  }
  // At start-up: the installation's folders, the toolbox beside the product and the host's programs.
  void SetUpInstallFolders(const std::string& folder) {
    SetInstallFolder(folder);
    GToolboxPath = runtime::Replace(GInstallPath + "Toolbox\\", GProductFolder + "\\", "");
    GSimExePath = GInstallPath + "VED3.exe";
    GSimMPExePath = GInstallPath + "VED3MP.exe";
  }
  void SetAppDataFolder(const std::string& folder) { GAppDataPath = folder; }
  void SetSceneryStore(const std::string& folder) { GSceneryStorePath = folder; }
  // At start-up: the player's data folder, then the scenery store and the logs beside the product's
  // folder; false (and neither set) when the installation is not in the product's folder.
  bool SetUpDataFolders(const std::string& appData) {
    SetAppDataFolder(appData);
    const auto at = GInstallPath.find(GProductFolder + "\\");
    if (at == std::string::npos) return false;
    const std::string parent = GInstallPath.substr(0, at);
    GSceneryStorePath = parent + "DRAVScenery";
    GLogsPath = parent + "Logs";
    return true;
  }

  // The campaign's date, set whole: a mode that flies at a date of its own, and its way back.
  void SetCampaignDate(int16_t year, int16_t month, int16_t day) {
    GCampaignYear = year;
    GCampaignMonth = month;
    GCampaignDay = day;
  }
};

// The one way the mission writer leaves the front-line file it copies in the record buffer
// (GRecordLines), as the reading of a record file leaves its lines there.
class RecordLinesHandOver {
 public:
  explicit RecordLinesHandOver(ShellVars& vars) : vars_(vars) {}
  std::size_t Size() const { return vars_.GRecordLines.size(); }
  void Line(std::size_t k, const std::string& line) { vars_.GRecordLines.at(k) = line; }

 private:
  ShellVars& vars_;
};

// The one way another subsystem raises the critical file error flag (GCriticalFileError -1) after it
// has told the player of a file it could not read.
class CriticalFileErrorFlag {
 public:
  explicit CriticalFileErrorFlag(ShellVars& vars) : vars_(vars) {}
  void Raise() { vars_.GCriticalFileError = -1; }
  // A mode's entry starts with the flag down (GCriticalFileError 0).
  void Clear() { vars_.GCriticalFileError = 0; }

 private:
  ShellVars& vars_;
};

// The one way another subsystem fills the shared line buffers that the record readers use as
// scratch: GRecordLines (a record's fields, or the lines of a file read line by line) and
// GFileLines (a whole file's lines).
class LineBuffersHandOver {
 public:
  explicit LineBuffersHandOver(ShellVars& vars) : vars_(vars) {}
  RecordLineBuffer& RecordLines() { return vars_.GRecordLines; }
  std::vector<std::string>& FileLines() { return vars_.GFileLines; }

 private:
  ShellVars& vars_;
};

// The one way the menu's entries give a pilot without a dossier a nation (GPlayerNation) for the
// notice's photo.
class PlayerNationDefault {
 public:
  explicit PlayerNationDefault(ShellVars& vars) : vars_(vars) {}
  void Set(const std::string& nation) { vars_.GPlayerNation = nation; }

 private:
  ShellVars& vars_;
};

// The one way another subsystem names the heading that the campaign dialogue box shows next
// (GDialogueText).
class DialogueHeadingHandOver {
 public:
  explicit DialogueHeadingHandOver(ShellVars& vars) : vars_(vars) {}
  void Set(const std::string& heading) { vars_.GDialogueText = heading; }

 private:
  ShellVars& vars_;
};

}  // namespace drav
