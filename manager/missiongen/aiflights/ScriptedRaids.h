#pragma once
// The raids of the day's AI script: one flight per scripted squadron (at most eight), on the side
// that the script's country gives, flown to the script's target (and secondary target) and home.

#include <cstdint>
#include <string>
#include <vector>

#include "manager/missiongen/aiflights/AiBuilders.h"

namespace drav::aiflights {

// The day's AI script as the script check leaves it. The script's country, region, aircraft and
// base airfield are program-wide (GAIScriptNation, GAIScriptRegion, GAIScriptCraft,
// GAIScriptAirbaseID). The activity is the script's description, named in each flight's log line.
// The raid builder cuts the squadron count to eight, may lower the altitude text and sets the
// secondary target to "NULL" when it cannot be found; these changes stay for the rest of the day.
struct AIScriptValues {
  std::vector<std::string> GAIScriptSquads;
  int16_t GAIScriptSquadCount = 0;
  std::string GAIScriptActivity;
  std::string GAIScriptDirective;  // "Bombing" lets bomb carriers fly bombing runs
  std::string GAIScriptStart;      // "Ground": every flight takes off from its own field
  std::string GAIScriptStartLat, GAIScriptStartLon;
  std::string GAIScriptTargetSide, GAIScriptTargetFile, GAIScriptTargetName;
  std::string GAIScriptSecondary{"NULL"};
  std::string GAIScriptMachines;    // machines of each flight, as text
  std::string GAIScriptAltitude;    // base altitude in metres, as text
  std::string GAIScriptBaseRegion;  // the region whose airfield list holds an airship's base
};

// The turn point of a German raid on England over the Channel coast.
inline constexpr const char* kChannelCrossingLat = "N51*57'33.287";
inline constexpr const char* kChannelCrossingLon = "E1*13'35.351";

// Scripted flights fly for the player's side when both or neither of the player's nation and the
// script's country are "Germany".
bool ScriptFlightsFriendly(const std::string& playerNation, const std::string& scriptCountry);

// The pilots' nationality word of a scripted flight: "German" for a player who is not German;
// for a German player "British", "French" for a squadron named with "Esc", "American" for one
// named with "nd" or "th" (the last test wins).
std::string ScriptPilotNationality(const std::string& playerNation, const std::string& squadron);

// How a scripted aircraft is manned: the number of Unit lines and their last name. Airships fly
// alone; heavy bombers carry their squadron's name. `units` is 0 for an aircraft that names one of
// the heavy types without starting with it.
struct ScriptManning {
  int units = 0;
  std::string lastName;
};
ScriptManning ScriptUnits(const std::string& craft, const std::string& squadron, int machines);

// The formation's offset scale and type: bombers and reconnaissance machines fly the wider scale,
// heavy bombers two tenths wider again in their own formation, airships at 1.5.
struct ScriptFormationShape {
  std::string offsetScale;
  std::string formType;
  bool heavy = false;
};
ScriptFormationShape ScriptFormation(const std::string& craft, const std::string& role,
                                     const std::string& sideFormType, int16_t scaleA, int16_t scaleB);

// The raid builder: one flight per scripted squadron, each committed whole; a squadron that cannot
// fly is skipped with its reason in the run log.
void SetupMissionAIScriptFlights(AIFlightContext& c, missiongen::MissionForm& form, AIScriptValues& script);

}  // namespace drav::aiflights
