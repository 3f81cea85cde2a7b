#pragma once
// The data folder check run before the initialisation: derives the folders, creates the missing
// per-user and asset folders, copies the missing default files, and adds the product's key
// definitions to the controls file once per user. It creates and copies only, never overwrites.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "manager/base/AppContext.h"

namespace drav::install {

inline constexpr std::string_view kIntegrityFatalText =
    "DRAV: Fatal Error On Integrity Check of DRAV - DRAV will now exit! Try un-installing and "
    "re-installing DRAV or follow any additional advice that may be given after this message!";
inline constexpr std::string_view kLastActionPrefix = "Last Integrity Check Action: ";

// What the check needs of other parts of the manager. Unset members do nothing (or, for the two
// folder reads, give the empty text, which fails the check).
struct IntegrityHooks {
  std::function<std::string()> GetInstallPath;    // installation folder, no final "\"
  std::function<std::string()> GetAppDataFolder;  // roaming application data folder
  // Adds one key definition to the controls file and appends its own report to GStartupText; false
  // when the file could not take it (told), so that the next start tries again.
  std::function<bool(const std::string& key, const std::string& oldText, const std::string& newText)>
      Add_Key_Settings;
  std::function<void(const std::string& prompt)> SetSplashPrompt;
  std::function<void(bool shown)> ShowMenuImages;
  // The hourglass over the whole screen while the check runs; the arrow again at its end.
  std::function<void(bool busy)> ShowBusyPointer;
  bool hardCoreHud = false;  // GHardCoreHUD: which ViewUI.xml variant restores a missing one
  // The mission set is to be set up again (GMissionSetInitialized cleared): the default files are restored.
  std::function<void()> forgetMissionSet;
};

struct IntegrityResult {
  bool ok = true;
  std::string lastAction;
};

// One key definition that the check adds.
struct NewKeyDefinition {
  const char* key;
  const char* oldText;
  const char* newText;
};
const std::vector<NewKeyDefinition>& NewKeyDefinitions();

// Runs the check, appending its report lines to `startupText` (GStartupText). On a failure both
// fatal boxes have been shown and the result says so; the caller then ends the program at once.
IntegrityResult Integrity_Check(AppContext& ctx, std::string& startupText, const IntegrityHooks& hooks);

// Copies GInstallPath + "simulation.xml" to GLogsPath + "\ParamsLog.txt"; failures are ignored.
void Log_Simulation_Settings(AppContext& ctx);

}  // namespace drav::install
