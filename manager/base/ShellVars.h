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

struct AppContext;
class CampaignDialogue;
class RecordFileReader;
class RecordLinesHandOver;
class LineBuffersHandOver;
class DialogueHeadingHandOver;
class CriticalFileErrorFlag;
struct ShellByHand;
namespace dialogs {
class DialogService;
}
namespace records {
class PilotStats;
}
namespace settings {
class SettingsStore;
}

// The fields of the manager shell that its own services (the record reader, the calendar, the
// scrambler settings, the nations, the dossier's load) write: record files, line scrambler, nations
// lists, the player's identity and the campaign date, calendar results, the dialogue heading, the product's
// own folders and the installation's, and the critical file flag, which another subsystem raises through
// CriticalFileErrorFlag. Texts are 8-bit Windows-1252; flags are -1/0.
struct ShellFields {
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

  // Nations lists.
  // Positions 0 to 63, bounds-checked.
  drav::runtime::VbArray<std::string> GAlliedNations{0, kNationsListSize - 1};
  int16_t GAlliedNationsNum = 0;
  drav::runtime::VbArray<std::string> GCPNations{0, kNationsListSize - 1};
  int16_t GCPNationsNum = 0;
  std::string GPlayerSide;
  int16_t GPlayerAllied = 0;

  // The player's identity: the nation, rank and name his dossier gives, or the enlistment's choices.
  std::string GPlayerNation;
  std::string GPlayerRank;
  std::string GPlayerFirstName;
  std::string GPlayerLastName;

  // The campaign's date: the dossier's, as the campaign clock moves it on, or a mode's own date.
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

  // Heading handed to the campaign dialogue box.
  std::string GDialogueText;

  // The product's folder name, and the folders the start-up derives beside the installation's.
  std::string GProductFolder{"JDXWW1 Brellmoor"};
  std::string GToolboxPath;
  std::string GSimExePath;
  std::string GSimMPExePath;
  std::string GLogsPath;

  // The installation's folders, Windows form with backslashes; the file layer translates them.
  std::string GInstallPath;
  std::string GCampaignDataPath;
  std::string GAppDataPath;
  std::string GSceneryStorePath;
};

// Program-wide variables of the manager shell. The shell's own services (the calendar, the
// scrambler settings, the record reader and its hand-overs, the dossier's load) write the fields of
// ShellFields, named as friends; everyone else changes them through the named operations and reads
// them through Shell().
struct ShellVars {
  static constexpr std::size_t kRecordLinesSize = ShellFields::kRecordLinesSize;
  static constexpr std::size_t kFileLinesSize = ShellFields::kFileLinesSize;
  static constexpr long kNationsListSize = ShellFields::kNationsListSize;

  const ShellFields& Shell() const { return f_; }

  // The manager writes and reads its dossiers scrambled.
  void ScrambleDossiers() { f_.GDossierScrambled = -1; }

  // The lists and the side as held, and as a read of the nations file leaves them.
  NationSides Nations() const {
    return {f_.GAlliedNations, f_.GAlliedNationsNum, f_.GCPNations,
            f_.GCPNationsNum,  f_.GPlayerSide,       f_.GPlayerAllied};
  }
  void SetNations(const NationSides& n) {
    f_.GAlliedNations = n.allied;
    f_.GAlliedNationsNum = n.alliedNum;
    f_.GCPNations = n.cp;
    f_.GCPNationsNum = n.cpNum;
    f_.GPlayerSide = n.playerSide;
    f_.GPlayerAllied = n.playerAllied;
  }

  // The player's identity (Shell().GPlayerNation, ...), filled from the dossier.
  // A new career's nation and first day, as the squadron finder chose them.
  void EnlistAt(const std::string& nation, int16_t year, int16_t month, int16_t day) {
    f_.GPlayerNation = nation;
    SetCampaignDate(year, month, day);
  }
  // The player's rank: chosen on the enlistment form, or the first of his squadron's service.
  void SetPlayerRank(const std::string& rank) { f_.GPlayerRank = rank; }
  // A pilot who has no nation yet is shown as British.
  void DefaultPlayerNation() {
    if (f_.GPlayerNation.empty()) f_.GPlayerNation = "Britain";
  }
  // The nation that the player's dossier gives.
  void SetPlayerNation(const std::string& nation) { f_.GPlayerNation = nation; }
  // The player's first and last name, as his dossier gives them.
  void SetPlayerName(const std::string& first, const std::string& last) {
    f_.GPlayerFirstName = first;
    f_.GPlayerLastName = last;
  }

  // A pilot whose dossier is loaded is at war until the calendar's check says otherwise.
  void ClearWarEnded() { f_.GWarEnded = 0; }

  // A host file whose failed update has been reported this run (Shell().hostFilesReported).
  void MarkHostFileReported(const std::string& path) { f_.hostFilesReported.push_back(path); }

  // The installation's folders (Shell().GInstallPath, ...), as the start-up derives them.
  void SetProductFolder(const std::string& product) { f_.GProductFolder = product; }
  // The installation's folder (given without its closing backslash) and the campaign data in it.
  void SetInstallFolder(const std::string& folder) {
    f_.GInstallPath = folder + "\\";
    f_.GCampaignDataPath = f_.GInstallPath + "Campaigns\\CampaignData\\";
  }
  // At start-up: the installation's folders, the toolbox beside the product and the host's programs.
  void SetUpInstallFolders(const std::string& folder) {
    SetInstallFolder(folder);
    f_.GToolboxPath = runtime::Replace(f_.GInstallPath + "Toolbox\\", f_.GProductFolder + "\\", "");
    f_.GSimExePath = f_.GInstallPath + "VED3.exe";
    f_.GSimMPExePath = f_.GInstallPath + "VED3MP.exe";
  }
  void SetAppDataFolder(const std::string& folder) { f_.GAppDataPath = folder; }
  void SetSceneryStore(const std::string& folder) { f_.GSceneryStorePath = folder; }
  // At start-up: the player's data folder, then the scenery store and the logs beside the product's
  // folder; false (and neither set) when the installation is not in the product's folder.
  bool SetUpDataFolders(const std::string& appData) {
    SetAppDataFolder(appData);
    const auto at = f_.GInstallPath.find(f_.GProductFolder + "\\");
    if (at == std::string::npos) return false;
    const std::string parent = f_.GInstallPath.substr(0, at);
    f_.GSceneryStorePath = parent + "DRAVScenery";
    f_.GLogsPath = parent + "Logs";
    return true;
  }

  // The campaign's date (Shell().GCampaignYear, ...), set whole: the campaign clock's next day, a
  // mode that flies at a date of its own, and its way back.
  void SetCampaignDate(int16_t year, int16_t month, int16_t day) {
    f_.GCampaignYear = year;
    f_.GCampaignMonth = month;
    f_.GCampaignDay = day;
  }

 private:
  friend void DetSeason(ShellVars& g, int16_t month);
  friend void DetMonthMaxDays(ShellVars& g, int16_t year, int16_t month);
  friend void DetShortMonth(ShellVars& g, int16_t month);
  friend void DetLongMonth(ShellVars& g, int16_t month);
  friend void DetermineAlpha(ShellVars& g, int16_t level);
  friend void CheckHistoricalDates(ShellVars& g, CampaignDialogue& dialogue, dialogs::DialogService& dialogs);
  friend void LoadScramblerSettings(settings::SettingsStore& settings, ShellVars& g);
  friend class RecordFileReader;
  friend class RecordLinesHandOver;
  friend class LineBuffersHandOver;
  friend class DialogueHeadingHandOver;
  friend class CriticalFileErrorFlag;
  friend class records::PilotStats;
  friend struct ShellByHand;
  ShellFields f_;
};

// The one way the mission writer leaves the front-line file it copies in the record buffer
// (GRecordLines), as the reading of a record file leaves its lines there.
class RecordLinesHandOver {
 public:
  explicit RecordLinesHandOver(ShellVars& vars) : vars_(vars) {}
  std::size_t Size() const { return vars_.f_.GRecordLines.size(); }
  void Line(std::size_t k, const std::string& line) { vars_.f_.GRecordLines.at(k) = line; }

 private:
  ShellVars& vars_;
};

// The one way another subsystem raises the critical file error flag (GCriticalFileError -1) after it
// has told the player of a file it could not read.
class CriticalFileErrorFlag {
 public:
  explicit CriticalFileErrorFlag(ShellVars& vars) : vars_(vars) {}
  void Raise() { vars_.f_.GCriticalFileError = -1; }
  // A mode's entry starts with the flag down (GCriticalFileError 0).
  void Clear() { vars_.f_.GCriticalFileError = 0; }

 private:
  ShellVars& vars_;
};

// The one way another subsystem fills the shared line buffers that the record readers use as
// scratch: GRecordLines (a record's fields, or the lines of a file read line by line) and
// GFileLines (a whole file's lines).
class LineBuffersHandOver {
 public:
  explicit LineBuffersHandOver(ShellVars& vars) : vars_(vars) {}
  RecordLineBuffer& RecordLines() { return vars_.f_.GRecordLines; }
  std::vector<std::string>& FileLines() { return vars_.f_.GFileLines; }

 private:
  ShellVars& vars_;
};

// The one way the menu's entries give a pilot without a dossier a nation (GPlayerNation) for the
// notice's photo.
class PlayerNationDefault {
 public:
  explicit PlayerNationDefault(ShellVars& vars) : vars_(vars) {}
  void Set(const std::string& nation) { vars_.SetPlayerNation(nation); }

 private:
  ShellVars& vars_;
};

// The one way another subsystem names the heading that the campaign dialogue box shows next
// (GDialogueText).
class DialogueHeadingHandOver {
 public:
  explicit DialogueHeadingHandOver(ShellVars& vars) : vars_(vars) {}
  void Set(const std::string& heading) { vars_.f_.GDialogueText = heading; }

 private:
  ShellVars& vars_;
};

}  // namespace drav
