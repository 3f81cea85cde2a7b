#pragma once
// The quick combat's mission: the state its writers share while they build the mission text from
// the screen's choices, what they read of the screen, the writers themselves (head and frame,
// player flight, top covers, enemy flights, course points) and the run of all of them in their
// fixed order, which both the fly button and the scenario save use. Each writer appends whole
// lines ending in CR LF, without indentation; a writer that fails tells the player itself, sets
// MissionFileError to -1 and returns, and the caller looks at the flag once, after the last one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "manager/base/AppContext.h"
#include "manager/handover/HandoverVars.h"
#include "manager/quickcombat/CraftLookUps.h"
#include "manager/quickcombat/QuickCombatState.h"

namespace drav::quickcombat {

inline constexpr const char* kCrLf = "\r\n";

// The mission's state for one build: the text, the error flag and directive, the id counters, the
// two flight altitudes and the course points. The launch and the save start it afresh.
struct QCMissionState {
  std::string MissionText;
  int16_t MissionFileError = 0;
  std::string FlightDirective{"cap"};
  // Set to 6000, 5000 and 9570 by the player flight, the first flight writer; every flight writer
  // writes the current values and advances them.
  int32_t FormationID = 0, RouteID = 0, UnitID = 0;
  // Metres; the top covers fly 500 m above them.
  int32_t PlayerAltitude = 0, EnemyAltitude = 0;
  // The chosen location (shared position text without the seconds mark), the offsets in degrees
  // and the four course points; each writer uses the points as the one before left them unless
  // it computes them anew.
  std::string StartLat, StartLon;
  // The chosen location's name: a balloon attack names its balloon by it.
  std::string TargetName;
  double LatOffset = 0, LonOffset = 0;
  std::string CourseLat1, CourseLat2, CourseLat3, CourseLat4;
  std::string CourseLon1, CourseLon2, CourseLon3, CourseLon4;
  // The folder the mission file is written into (the installation's Missions\Historical\).
  std::string MissionFolder;
  // The display names of the player's and the enemy's craft as the screen shows them.
  std::string PlayerCraftName, EnemyCraftName;
};

// What the writers read of the screen: its lists' texts, the two top-cover buttons and the
// look-ups' results that the screen keeps. The launch fills it from the screen; tests fill it
// directly. The params writer puts a season back into SeasonsList.
struct QCScreenView {
  std::string QCType, SituationList, NationsList, SeasonsList;
  std::string AircraftList, EnemyAircraftList, EnemyCoverAircraftList, CoverAircraftList;
  std::string PayloadList, EnemyPayloadList, LocationList, QCEnemyAltitude;
  std::string PlayerSkinList, EnemySkinList;
  bool FriendlyTopCoverVisible = false, EnemyTopCoverVisible = false;
  // The enemy craft's role ("Fighter", ...), as the enemy look-up left it; the enemy flight's own
  // look-up puts its finding here.
  std::string EnemyCraftRole;
  // The craft the enemy lists offered, the pools of "A Random Aircraft".
  std::vector<std::string> EnemyCraftNames, EnemyCoverCraftNames;
  bool EnemyRandomCraft = false, EnemyCoverRandomCraft = false;
  // The skin lists' file-name prefixes and whether they listed an optional skin.
  std::string PlayerSkinPrefix, EnemySkinPrefix;
  bool PlayerSkinsListed = false, EnemySkinsListed = false;
  // The formation types of the friendly and the enemy flights ("Vic", "Chevron", ...).
  std::string FriendlyFormationType{"Chevron"}, EnemyFormationType{"Chevron"};
  // The enemy distance's box; the player flight puts a redrawn distance here.
  std::string EnemyDistanceDisplay;
};

// The aircraft record look-ups of the four craft, as the screen does them; each gives the record
// found, or nullopt when there is none (the player's sides have told the player then). Made with
// all four: an empty one is refused with std::logic_error "QCLookUps: <look-up> was not given".
struct QCLookUps {
  QCLookUps(std::function<std::optional<CraftFound>()> user,
            std::function<std::optional<CraftFound>()> userCover,
            std::function<std::optional<CraftFound>()> enemy,
            std::function<std::optional<CraftFound>()> enemyCover);
  std::function<std::optional<CraftFound>()> UserAircraftData, UserCoverAircraftData, EnemyAircraftData,
      EnemyCoverAircraftData;
};

// The record look-ups by the view's names and the player's and the enemy's nations, at the
// squadron's altitude safety margins.
QCLookUps LookUpsFromRecords(AppContext& ctx, const SquadronStateVars& squadron, const QCScreenView& screen);

// One build: the program's services, quick combat's state and what it works with, the mission's,
// the screen's, the hand-over's (the weather file the mission names, the host's season and the
// mission file's name), and the look-ups.
struct QCMissionRun {
  AppContext& ctx;
  QuickCombatState qc;
  QCMissionState& state;
  QCScreenView& screen;
  handover::HandoverVars& own;
  QCLookUps lookUps;
};

// --- The frame and the file.
void MissionHeader(QCMissionRun& run);
void MissionParams(QCMissionRun& run);
void MissionFrontLines(QCMissionRun& run);
void SpawnFacilities(QCMissionRun& run);
void CloseMission(QCMissionRun& run);
// Writes the text as the installation's Missions\Historical\VRT_QC_Mission.xml (through a work
// file) and removes the campaign's mission file there.
void WriteMissionFile(QCMissionRun& run);

// --- The flights.
void MissionPlayerFlight(QCMissionRun& run);
void PlayerTopCoverFlight(QCMissionRun& run);
void EnemyTopCoverFlight(QCMissionRun& run);
void EnemyFlight(QCMissionRun& run);
void EnemyGAIFlight(QCMissionRun& run);

// --- The course points around the start location, from StartLat/StartLon and the offsets.
void CoursePointsAroundHomeField(QCMissionRun& run);
void RandomCoursePointsAroundHomeField(QCMissionRun& run);

// Sets the directive to "cap" and the error flag to 0, then runs the writers in their fixed order,
// from the head to the closing tag: player flight, friendly top cover (its button shown), and
// unless the type is "Free Flight" the enemy flight, the airfield attack ("Airfields", "Attack",
// an enemy fighter) and the enemy top cover (its button shown). The file is not written.
void BuildMissionText(QCMissionRun& run);

}  // namespace drav::quickcombat
