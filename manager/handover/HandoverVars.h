#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace drav::handover {

// Program-wide variables of the sim hand-over: the flight's mission file as simulation.xml points at
// it, and the inputs of the user selection file that no other subsystem declares yet (the quick
// combat's skills, situation and crafts, the weather's name). Flags are -1/0.
struct HandoverVars {
  using Text = std::string;

  // The mission file of the flight, relative to the host's Missions folder.
  Text GMissionXMLFile;
  // The quick combat's or the chosen scenario's mission file name.
  Text GSelectedMissionFile;
  void SelectMissionFile(Text file) { GSelectedMissionFile = std::move(file); }

  int16_t GPlayerPayloadIdx = 0;
  int16_t GFlakSkillType = 0;
  int16_t GEnemyGroundSkillType = 0;
  int16_t GEnemyPilotSkillType = 0;
  // 0 spring and summer, 1 autumn and winter.
  int16_t GQCSeasonCode = 0;
  void SetQuickCombatSeason(int16_t code) { GQCSeasonCode = code; }
  int16_t GQCSituationType = 0;
  int16_t GQCTODType = 0;
  // The quick combat's wingmen beside the player, and the aircraft of its enemy flight; 0 before
  // any quick combat.
  int16_t GQCNumWingmen = 0;
  int16_t GQCEnemyNumWingmen = 0;
  // The weather file's name without ".xml" ("VRTDynamicWeather" for generated weather), and the file.
  Text GWeatherName;
  Text GWeatherFileName;
  void NameWeatherFile(Text file) {
    if (file == "VRTDynamicMissionWeather.xml")
      GWeatherName = "VRTDynamicWeather";
    else if (file.size() >= 4 && file.compare(file.size() - 4, 4, ".xml") == 0)
      GWeatherName = file.substr(0, file.size() - 4);
    else
      GWeatherName = file;
    GWeatherFileName = std::move(file);
  }
  Text GEnemyFlightCraft;
  int16_t GMissionEnemyGroundSkill = 3;
  int16_t GMissionEnemySkill = 4;
};

}  // namespace drav::handover
