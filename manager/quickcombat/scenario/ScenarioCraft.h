#pragma once
// The scenario's player aircraft: the record of the base name that the scenario reading left in
// GPlayerCraft, looked up in the player nation's aircraft record file, fills the player-craft
// variables; a craft the file does not hold, or one only the computer may fly, refuses the
// scenario.

#include <cstdint>
#include <string>

#include "manager/quickcombat/QuickCombatState.h"
#include "manager/quickcombat/scenario/ScenarioVars.h"

namespace drav {
struct AppContext;
}

namespace drav::scenario {

enum class CraftCheck {
  kAccepted,    // the variables hold the record; GPlayerCraft is the craft's quick-combat copy
  kMissing,     // no record: GPlayerCraftModelName is emptied, the screen shows the blank profile
  kNotFlyable,  // an AI-only craft: GCriticalFileError is raised, the profile stays as it was
  kFileError,   // the file is damaged: reported, GCriticalFileError raised
};

// `scenarioName` is the chosen entry of the scenario list (named in the refusal); `year` and
// `month` the scenario's date, which picks the dated variants of the craft's loadouts.
CraftCheck UserAircraftData(AppContext& ctx, const quickcombat::QuickCombatState& qc, ScenarioVars& vars,
                            const std::string& scenarioName, int16_t year, int16_t month);

// The two quick-combat model names of a craft: its copies, or the bare name of a craft that has
// no copies (a zeppelin, a bicycle, the Model T).
struct QCModels {
  std::string player, squad;
};
QCModels QCModelsOf(const std::string& baseName);

}  // namespace drav::scenario
