#pragma once
// The user selection file uisel.xml: the live copy in the per-user folder that the host reads, made
// for each flight from the default copy that carries the player's realism and sound options.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "manager/base/AppContext.h"
#include "manager/handover/HandoverVars.h"
#include "manager/records/PilotVars.h"
#include "manager/records/RecordsVars.h"
#include "manager/shell/entry/EntryVars.h"
#include "manager/shell/install/InstallVars.h"

namespace drav::handover {

inline constexpr std::string_view kUiselTooLong =
    "Uisel File exceeds expected length...aborting - Goto Workshops and Reset DRAV!!";
inline constexpr std::string_view kUiselNotFound =
    "UISEL file not found Check for path setup error in Mission Pilot Path - Goto Workshops and Reset DRAV!!";
inline constexpr std::string_view kUiselMissingEntry =
    "UnlimitedPilot.xml file error - Goto Workshops and Reset DRAV!!";
inline constexpr std::string_view kUiselFileError = "UISEL.xml file error - Goto Workshops and Reset DRAV!!";

// Stages the world of the flight (season, lighting, facilities); false after a failure it has
// already reported.
using WorldPreparation = std::function<bool()>;

// The mission file of the flight from the mode flags: the campaign's, a scenario's or a quick
// combat's (the quick combat wins when both modes are set).
std::string FlightMissionFile(const ShellVars& shell, const entry::EntryVars& entry, const HandoverVars& own);
// The folder the campaign's mission file is written into, where the library finds
// FlightMissionFile's "Historical\VRT_Camp_Mission.xml": the installation's "Missions\Historical\".
std::string FlightMissionFolder(const ShellVars& shell);

// What the flight's entries read of the program's state besides the shell's (read through the
// context).
struct SelectionReads {
  const entry::EntryVars& entry;        // the mode flags: quick combat, custom mission
  const SquadronStateVars& squadron;    // the player's machine and home airbase
  const PilotVars& pilot;               // the flight's fuel and ammunition
  const install::InstallVars& install;  // the quick combat's enemy bomber and escort
};

// Prepares every flight: chooses own.GMissionXMLFile, stages the world, points simulation.xml at
// the mission and writes the flight's entries into a fresh live copy made from the default copy,
// in one write. Any failure is reported to the player and the run log and raises
// GCriticalFileError; false then, and the host must not start.
bool Setup_SimXml(AppContext& ctx, const SelectionReads& reads, HandoverVars& own,
                  const WorldPreparation& prepare);

// The workshop's options that the default copy carries.
struct RealismChoices {
  int16_t engineSL = 20, cockpitSL = 100, effectsSL = 100, userInterfaceSL = 100;
  bool autoMixture = false, forceFeedback = false, unlimitedFuelAmmo = false, invincible = false;
  bool gEffects = false, sunGlare = false;
  int16_t fmLevel = 2, weaponsLevel = 0;
};

// Writes `choices` into the default copy (realism entries of the first-level realism block only)
// and copies it over the live copy. Both copies stay as they were after a failure.
void WriteUiselToCurrentSettings(AppContext& ctx, const RealismChoices& choices);

}  // namespace drav::handover
