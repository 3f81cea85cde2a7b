#pragma once
// The campaign mission document as the briefing builds it: one text in memory (head, parameters,
// the flights, the front lines, the ground spawn facilities, the close), put on disk whole.
// Every line ends with CR LF; the text is Windows-1252; every value is escaped (MissionXmlText.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "manager/missiongen/writer/FlightBlock.h"
#include "manager/missiongen/writer/WriterState.h"

namespace drav {
struct AppContext;
}  // namespace drav

namespace drav::missiongen {

inline constexpr int16_t kFirstFacilityId = 9550;
inline constexpr std::size_t kDeployedListSize = 500;

inline constexpr std::string_view kCampaignMissionFile = "VRT_Camp_Mission.xml";
inline constexpr std::string_view kCampaignMissionWorkFile = "VRT_Camp_Mission.txt";
inline constexpr std::string_view kQuickCombatMissionFile = "VRT_QC_Mission.xml";

// One of the lists of placed squadrons and aces kept beside the document: at most 500 entries,
// numbered from 1.
class DeployedList {
 public:
  std::size_t Count() const { return entries_.size(); }
  const std::string& Entry(std::size_t number) const { return entries_.at(number - 1); }
  bool HasRoomFor(std::size_t more) const { return entries_.size() + more <= kDeployedListSize; }
  // Throws MissionWriteError past the 500th entry.
  void Add(std::string entry);
  void Clear() { entries_.clear(); }

 private:
  std::vector<std::string> entries_;
};

// The briefing's form variables of the mission text and its bookkeeping.
struct MissionForm {
  std::string MissionXmlText;
  MissionIds Ids;
  int16_t NextFacilityId = kFirstFacilityId;
  std::string GeneratorLogText;
  std::string AITargetLogText;
  std::string AIFlightStartMode;
  DeployedList FriendlySquadsDeployed;
  DeployedList FriendlyAcesDeployed;
  DeployedList EnemySquadsDeployed;
  DeployedList EnemyAcesDeployed;
  // Player units in the flights appended so far (a mission needs exactly one).
  int PlayerUnitsWritten = 0;
  // The player's loadout as his flight's writer gave his machine (0 for none), which the host's
  // user selections name beside the mission.
  int16_t PlayerPayload = 0;
};

// Appends a closed flight block to the mission text and takes over its counters and list entries,
// all together or (on a failure, a block not closed or lists full) nothing at all.
void AppendFlight(MissionForm& form, const FlightBlock& block);

// Values of the head and the Params line.
struct MissionHeadValues {
  std::string GCampaignDateText;
  int16_t GCampaignHour = 0;
  int16_t GCampaignMinute = 0;
  std::string GPlayerNation;
  std::string GPlayerSquadron;
  std::string GMissionType;
  std::string MissiondetailCaption;  // the briefing panel's text, the mission's overview
  std::string PlayerDirective;
  std::string GPlayerCraftSimName;
  std::string GHomeAirbaseID;
  std::string GCampaignDateNumeric;
  std::string GWeatherFileName;
};

// Values of the spawn facilities.
struct FacilityValues {
  std::string GPlayerNation;
  std::string GAllegiance;
  std::string GMissionType;
  std::string TargetTerritory;  // "Friendly" or "Enemy"
  LatLon HomeField1;            // GCoordLat, GCoordLon
  LatLon HomeField2;            // the home airfield's second coordinate pair
  LatLon HomeField3;            // the home airfield's third coordinate pair
  LatLon Waypoint1;
  LatLon Target;  // GTargetLat, GTargetLon
};

// "9:05": the hour without and the minute with a leading zero.
std::string MissionTimeText(int16_t hour, int16_t minute);

// Starts the text anew with the comment line, "<Mission>" and the five head lines.
void MissionHeader(MissionForm& form, const MissionHeadValues& values);
void MissionParams(MissionForm& form, const MissionHeadValues& values);
// Reads the staged front lines (GCampaignDataPath + "MissionData\Frontlines.txt") up to the "EOF"
// line into `lines`, each followed by CR LF, all of them or none: returns why a file is refused (the
// file and line, then the cause), empty when it is taken.
std::string ReadStagedFrontLines(AppContext& ctx, const ShellVars& shell, RecordLinesHandOver recordLines,
                                 std::string& lines);
// Copies the staged front lines (GCampaignDataPath + "MissionData\Frontlines.txt") up to the "EOF"
// line, all of them or none: a file without "EOF", with a line that is not a front-line element (or
// a point whose position cannot be read), or with a front line left open is refused with
// "Frontline Text File Error: " + the file + the line + why. In 1913 only the message
// "Current year too early!" and no lines.
void MissionFrontLines(AppContext& ctx, WriterState& state, MissionForm& form);
// "<Facilities>" and the facility lines from 9550, and "</Facilities>". Built from values already
// checked, they meet no data failure of their own.
void SpawnFacilities(MissionForm& form, const FacilityValues& values);
void SetupMiscellaneousFacilities(MissionForm& form);
void CloseMission(MissionForm& form);

// Puts the text on disk as missionsFolder + "VRT_Camp_Mission.xml" (followed by CR LF), written
// whole and renamed into place, and removes a work file and a quick-combat mission left there.
// Returns false after reporting "Campaign or Frontend Mission File was not created properly".
bool WriteMissionFile(AppContext& ctx, WriterState& state, const MissionForm& form,
                      std::string_view missionsFolder);

// The report of a failed writing step: critical message box, run-log line, GNextEventAdvance -1.
void ReportMissionFailure(AppContext& ctx, WriterState& state, const std::string& text);

}  // namespace drav::missiongen
