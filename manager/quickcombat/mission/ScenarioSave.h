#pragma once
// The quick-combat screen's Save: the mission the choices on the screen would fly, built by the
// same writers in the same order as the launch, stored under a name the user types as a scenario
// of the player's nation (the host's "Missions\Scenarios\<nation>\<name>.xml"), which the scenario
// screen lists and flies. It installs no skins, builds no weather file and hands nothing over.
//
// The typed name loses every "&", "<", ">", "'" and double quote; a name that is then empty or
// blank, or still holds a character no file name may hold (a folder separator, ":", "*", "?",
// "|", a control character), is refused with the invalid-name message, so the file always lands
// in the nation's folder under a name. Only the ".xml" file of the name is ever written.

#include <functional>
#include <string>

class QWidget;

namespace drav {
struct AppContext;
}

namespace drav::quickcombat {

class VRTQuickCombat;
struct QuickCombatState;
struct QCMissionState;

// What the save needs of the rest of the program; an empty hook is skipped.
struct ScenarioSaveHooks {
  // The day's weather without a weather file: a chosen weather XML becomes the mission's weather
  // file name, a generated one keeps the name an earlier flight left.
  std::function<void()> WeatherStep;
  // Lets the interface run once.
  std::function<void()> YieldToUi;
  // Runs the mission writers in their fixed order on the screen's choices into the state (its
  // directive and error flag already set); the mission file is not written.
  std::function<void(QCMissionState& mission)> BuildMission;
};

// The typed name with the five characters taken out.
std::string ScenarioFileName(const std::string& typed);
// Whether a name (after ScenarioFileName) may be used as a file name inside the nation's folder.
bool ScenarioNameAllowed(const std::string& name);

// The click on SaveMission; `mission` keeps the built text afterwards.
void SaveMission_Click(AppContext& ctx, VRTQuickCombat& screen, QCMissionState& mission,
                       const ScenarioSaveHooks& hooks);
// Asks for the name and stores `missionText`; reports its own failures and tells the caller nothing.
void SaveScenarioFile(AppContext& ctx, const QuickCombatState& qc, QWidget& screen,
                      const std::string& missionText, const ScenarioSaveHooks& hooks);

}  // namespace drav::quickcombat
